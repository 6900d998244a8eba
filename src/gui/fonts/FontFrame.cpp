#include "gui/fonts/FontFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "core/icq/StyleStore.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"

namespace tintora {

FontFrame::FontFrame(WindowStyle& edited, QWidget* parent)
    : QGroupBox(tr("Font Settings"), parent),
      edited_(edited),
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
    const std::array<int, 4> left = {840, 1200, 1560, 1920};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QString("CheckFontSettings(%1)").arg(i).toLatin1();
        checkFontSettings_[i] =
            makeToolButton(this, name.constData(), 1, kEffectPictures[i], left[i], 565);
        connect(checkFontSettings_[i], &OrvelBtn::Change, this,
                [this, i](bool value) { CheckFontSettings_Change(i, value); });
    }
    connect(txtSize_, &QLineEdit::textChanged, this, [this] { TxtSize_Change(); });
}

double FontFrame::sizeValue() const {
    bool ok = false;
    const double value = txtSize_->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void FontFrame::TxtSize_Change() {
    const double whole = std::nearbyint(sizeValue());
    if (whole < 6) {
        txtSize_->setText("6");
        return;
    }
    if (whole > 20) {
        txtSize_->setText("20");
        return;
    }
    edited_.size = whole;
    emit edited();
}

void FontFrame::LoadFontFX(std::int32_t FXVal) {
    for (OrvelBtn* toggle : checkFontSettings_)
        toggle->setValue(false);
    const std::array<bool, 4> on = style::decodeEffects(FXVal);
    // Strikethru and underline first, then bold and italic, as the value is taken apart.
    for (int i : {2, 3, 0, 1})
        if (on[i])
            checkFontSettings_[i]->setValue(true);
}

void FontFrame::CheckFontSettings_Change(int Index, bool NewValue) {
    switch (Index) {
        case 0:
            edited_.bold = NewValue;
            break;
        case 1:
            edited_.italic = NewValue;
            break;
        case 2:
            edited_.strikethru = NewValue;
            break;
        case 3:
            edited_.underline = NewValue;
            break;
        default:
            return;
    }
    emit edited();
}

void FontFrame::SetFontValues() {
    const QString name = QString::fromStdString(edited_.fontName);
    const int index = cmbFont_->findText(name, Qt::MatchFixedString);
    if (index >= 0) {
        const QSignalBlocker block(cmbFont_);
        cmbFont_->setCurrentIndex(index);
    }
}

}  // namespace tintora
