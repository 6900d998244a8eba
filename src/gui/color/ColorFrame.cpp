#include "gui/color/ColorFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"

namespace tintora {

namespace {

constexpr std::array<const char*, 3> kLabels = {"R:", "G:", "B:"};
constexpr std::array<int, 3> kLabelTop = {270, 630, 1020};
constexpr std::array<int, 3> kBoxTop = {240, 600, 960};
constexpr std::array<int, 3> kBarTop = {270, 635, 995};

}  // namespace

ColorFrame::ColorFrame(WindowStyle& edited, QWidget* parent)
    : QGroupBox(tr("Color Settings"), parent),
      edited_(edited),
      checkLock_(makeToolButton(this, "CheckLock", 1, ToolPicture::Lock, 2535, 150)),
      checkPenColor_(makeToolButton(this, "CheckPenColor", 1, ToolPicture::PenColor, 2535, 525)),
      btnInvert_(makeToolButton(this, "BtnInvert", 0, ToolPicture::Invert, 2535, 900)) {
    for (int i = 0; i < 3; ++i) {
        labels_[i] = new QLabel(kLabels[i], this);
        placeAt(labels_[i], 120, kLabelTop[i], 195, 195);

        txtRGB_[i] = new QLineEdit("0", this);
        txtRGB_[i]->setObjectName(QString("TxtRGB(%1)").arg(i));
        txtRGB_[i]->setAlignment(Qt::AlignCenter);
        txtRGB_[i]->setMaxLength(3);
        placeAt(txtRGB_[i], 315, kBoxTop[i], 420, 285);

        srlRGB_[i] = new QScrollBar(Qt::Horizontal, this);
        srlRGB_[i]->setObjectName(QString("SrlRGB(%1)").arg(i));
        srlRGB_[i]->setRange(0, 255);
        srlRGB_[i]->setSingleStep(1);
        srlRGB_[i]->setPageStep(1);
        placeAt(srlRGB_[i], 795, kBarTop[i], 1695, 225);
    }
}

void ColorFrame::SetColorValues() {
    // The boxes' and bars' own change handling is not wired yet: set them quietly.
    const std::int32_t color = checkPenColor_->Value() ? edited_.pen : edited_.back;
    const std::array<int, 3> parts = {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker barBlock(srlRGB_[i]);
        const QSignalBlocker boxBlock(txtRGB_[i]);
        srlRGB_[i]->setValue(parts[i]);
        txtRGB_[i]->setText(QString::number(parts[i]));
    }
}

}  // namespace tintora
