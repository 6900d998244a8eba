#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;

namespace tintora {

// "Save Preset as...": asks for a name, offering the presets listed now, and hands it to
// the save. It closes after the save unless the save says the name should be typed again;
// then it stays with the name selected.
class SavPreset : public QDialog {
    Q_OBJECT
  public:
    // False keeps the dialog open.
    using Save = std::function<bool(const QString& PresetName)>;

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
