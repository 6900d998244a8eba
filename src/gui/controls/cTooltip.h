#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace tintora {

class TipWindow;

// One tooltip window and the controls registered with it, each with its tip text. The two
// times live in the window: before Create they are not kept, and read as 0; the maximum
// width is kept here and applied when the window is made.
class cTooltip {
  public:
    cTooltip() = default;
    cTooltip(const cTooltip&) = delete;
    cTooltip& operator=(const cTooltip&) = delete;

    qint32 MaxWidth() const { return maxWidth_; }
    void setMaxWidth(qint32 lngMaxWidth);
    // How long a tip stays up; 0 to 32767 ms.
    qint32 VisibleTime() const;
    void setVisibleTime(qint32 lngTime);
    // How long the pointer must rest on a control before its tip comes up; 0 to 32767 ms.
    qint32 DelayTime() const;
    void setDelayTime(qint32 lngTime);

    // Makes the tooltip window, owned by `lngHwndParent`; it goes with its owner too.
    void Create(QWidget* lngHwndParent);
    void Destroy();
    // A tip centered below the control, or else at the pointer.
    void AddControl(QWidget* ctlTool, const QString& strCaption, bool blnCenterTip);

    // The tooltip window; null before Create and after Destroy.
    TipWindow* hWnd() const;

  private:
    qint32 maxWidth_ = 300;
    QPointer<TipWindow> window_;
};

}  // namespace tintora
