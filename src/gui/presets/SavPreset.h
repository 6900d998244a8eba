#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;

namespace tintora {

// "Save Preset as...": asks for a name, offering the presets listed now, and hands it to
// the save. It closes after the save whatever came of it.
class SavPreset : public QDialog {
    Q_OBJECT
  public:
    using Save = std::function<void(const QString& PresetName)>;

    SavPreset(QWidget* owner, const QStringList& presets, bool onTop, Save save);

    QComboBox* cmbName() const { return cmbName_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    void cmdSave_Click();
    void cmdCancel_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Form_Load(const QStringList& presets, bool onTop);

    Save save_;
    QComboBox* cmbName_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

}  // namespace tintora
