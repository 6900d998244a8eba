/*
 * Builds the "Font Settings" group box: the fonts list button, the favorite fonts list, a
 * read-only size box that starts at "8", and four effect toggles in one row. Every child is placed
 * at fixed twip coordinates, and the toggles are named CheckFontSettings(0) to (3) so that they
 * can be found by index.
 */
#include "gui/app/FontFrame.h"

#include <QComboBox>
#include <QLineEdit>

#include "gui/app/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"

namespace tintora {

FontFrame::FontFrame(QWidget* parent)
    : QGroupBox(tr("Font Settings"), parent),
      btnFont_(makeToolButton(this, "BtnFont", 0, ToolPicture::Fonts, 65, 240)),
      cmbFont_(new QComboBox(this)),
      txtSize_(new QLineEdit("8", this)) {
    cmbFont_->setObjectName("CmbFont");
    cmbFont_->setToolTip("Fonts list");
    placeAt(cmbFont_, 420, 240, 1845, 315);

    // Read-only, so no length limit: a load may put a half point such as "8.5" here.
    txtSize_->setObjectName("TxtSize");
    txtSize_->setReadOnly(true);
    txtSize_->setAlignment(Qt::AlignCenter);
    placeAt(txtSize_, 420, 600, 400, 285);

    constexpr std::array<ToolPicture, 4> kEffectPictures = {
        ToolPicture::Bold, ToolPicture::Italic, ToolPicture::Strikethru, ToolPicture::Underline};
    // The toggles are 360 twips apart, each at the same top of 565.
    const std::array<int, 4> left = {840, 1200, 1560, 1920};
    for (int i = 0; i < 4; ++i) {
        // Index 2 gives "CheckFontSettings(2)"; the QByteArray lives through the call, so
        // constData stays valid.
        const QByteArray name = QString("CheckFontSettings(%1)").arg(i).toLatin1();
        checkFontSettings_[i] =
            makeToolButton(this, name.constData(), 1, kEffectPictures[i], left[i], 565);
    }
}

}  // namespace tintora
