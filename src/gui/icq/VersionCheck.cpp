/*
 * A fixed-size dialog asks which of two ICQ versions is in use. version_ starts from the caller's
 * value, each option click overwrites it with 1 or 2, and Done accepts. The constructor places the
 * widgets and then calls Form_Load, which applies the on-top setting and the icon and checks the
 * option matching the starting version. showEvent centers the dialog on its owner each time it
 * appears.
 */
#include "gui/icq/VersionCheck.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "gui/controls/FrameLayout.h"
#include "gui/controls/Twips.h"
#include "gui/settings/SetOnTop.h"

namespace tintora {

VersionCheck::VersionCheck(QWidget* owner, const QIcon& icon, std::int16_t version, bool onTop)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      version_(version),
      imgIcon_(new QLabel(this)),
      question_(new QLabel("Which ICQ Version are you using?", this)),
      cmdDone_(new QPushButton("&Done", this)) {
    setObjectName("VersionCheck");
    setWindowTitle("ICQ Version Check");
    if (owner)
        setFont(owner->font());
    // The size, like every placeAt call, is given in twips and converted for the screen.
    setFixedSize(twipsSize(3315, 1455));

    imgIcon_->setObjectName("ImgIcon");
    placeAt(imgIcon_, 60, 120, 315, 315);
    placeAt(question_, 660, 120, 2595, 255);
    question_->setFocusPolicy(Qt::NoFocus);

    const std::array<const char*, 2> captions = {"I am using ICQ99.", "I am using ICQ2000."};
    for (int i = 0; i < 2; ++i) {
        optVersion_[i] = new QRadioButton(captions[i], this);
        optVersion_[i]->setObjectName(QString("OptVersion(%1)").arg(i + 1));
        // Taller than designed (195): the indicator of this style needs 16 pixels.
        placeAt(optVersion_[i], 720, 420 + 240 * i, 2415, 240);
        // The lambda passes i + 1, so optVersion_[0] stores 1 and optVersion_[1] stores 2, the
        // same numbers that version() returns and OptVersion(index) takes.
        connect(optVersion_[i], &QRadioButton::clicked, this,
                [this, i] { OptVersion_Click(static_cast<int>(i + 1)); });
    }

    cmdDone_->setObjectName("CmdDone");
    cmdDone_->setDefault(true);
    cmdDone_->setAutoDefault(true);
    placeAt(cmdDone_, 2040, 1080, 1215, 315);
    connect(cmdDone_, &QPushButton::clicked, this, &VersionCheck::CmdDone_Click);

    setTabOrder(optVersion_[0], optVersion_[1]);
    setTabOrder(optVersion_[1], cmdDone_);
    Form_Load(icon, onTop);
}

void VersionCheck::Form_Load(const QIcon& icon, bool onTop) {
    if (onTop)
        SetOnTop(this, true);
    setWindowIcon(icon);
    // The pixmap is sized to the label's geometry, which placeAt set in the constructor before
    // Form_Load runs.
    imgIcon_->setPixmap(icon.pixmap(imgIcon_->size()));
    // A starting version other than 1 or 2 checks neither option; version_ keeps that value unless
    // the user clicks one, and Done returns it unchanged.
    if (version_ == 1 || version_ == 2)
        optVersion_[version_ - 1]->setChecked(true);
    // The first option takes focus even when the second is the one checked.
    optVersion_[0]->setFocus();
}

void VersionCheck::showEvent(QShowEvent* event) {
    // Centered on its owner, also while the owner is not shown yet (at start-up).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void VersionCheck::OptVersion_Click(int Index) {
    version_ = static_cast<std::int16_t>(Index);
}

void VersionCheck::CmdDone_Click() {
    accept();
}

}  // namespace tintora
