/*
 * Wraps one TipWindow held by a QPointer. Create makes the window and hands it the stored maximum
 * width. Every other call forwards to the window only while it exists, so before Create or after
 * Destroy those calls do nothing.
 */
#include "gui/controls/cTooltip.h"

#include <algorithm>

#include "gui/controls/TipWindow.h"

namespace tintora {

namespace {

// The times travel in the positive half of 16 bits.
int clampTime(qint32 time) {
    // Example: 40000 becomes 32767, and -5 becomes 0.
    return std::clamp<qint32>(time, 0, 32767);
}

}  // namespace

void cTooltip::setMaxWidth(qint32 lngMaxWidth) {
    maxWidth_ = lngMaxWidth;
    if (window_)
        window_->setMaxTipWidth(maxWidth_);
}

qint32 cTooltip::VisibleTime() const {
    return window_ ? window_->visibleTime() : 0;
}

void cTooltip::setVisibleTime(qint32 lngTime) {
    if (window_)
        window_->setVisibleTime(clampTime(lngTime));
}

qint32 cTooltip::DelayTime() const {
    return window_ ? window_->delayTime() : 0;
}

void cTooltip::setDelayTime(qint32 lngTime) {
    if (window_)
        window_->setDelayTime(clampTime(lngTime));
}

void cTooltip::Create(QWidget* lngHwndParent) {
    window_ = new TipWindow(lngHwndParent);
    window_->setMaxTipWidth(maxWidth_);
}

void cTooltip::Destroy() {
    // Deleting through data() leaves the QPointer reading null, as it also does when the owner
    // deletes the window.
    delete window_.data();
}

TipWindow* cTooltip::hWnd() const {
    return window_;
}

void cTooltip::AddControl(QWidget* ctlTool, const QString& strCaption, bool blnCenterTip) {
    if (window_)
        window_->addTool(ctlTool, strCaption, blnCenterTip);
}

}  // namespace tintora
