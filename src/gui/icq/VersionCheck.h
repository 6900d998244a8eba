#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tintora {

// "ICQ Version Check": asks which ICQ version is installed. There is no way to cancel:
// the version is whatever option was chosen last when Done closes the dialog.
class VersionCheck : public QDialog {
    Q_OBJECT
  public:
    VersionCheck(QWidget* owner, const QIcon& icon, std::int16_t version, bool onTop);

    std::int16_t version() const { return version_; }

    QRadioButton* OptVersion(int index) const { return optVersion_.at(index - 1); }
    QPushButton* CmdDone() const { return cmdDone_; }
    QLabel* ImgIcon() const { return imgIcon_; }

    // Neither Esc nor the window's close button dismisses it: only Done does.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Form_Load(const QIcon& icon, bool onTop);
    void OptVersion_Click(int Index);
    void CmdDone_Click();

    std::int16_t version_;
    QLabel* imgIcon_;
    QLabel* question_;
    std::array<QRadioButton*, 2> optVersion_{};
    QPushButton* cmdDone_;
};

}  // namespace tintora
