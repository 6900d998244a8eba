#pragma once

#include <QHash>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>

namespace tintora {

// The tooltip window behind `cTooltip`: one tip window for many tools, in the look of Qt's
// own tooltips. It watches each tool's pointer events itself. A tip comes up when the
// pointer has rested on a tool for the delay time and goes after the visible time, or
// when the pointer leaves or presses; it then stays away until the pointer leaves the
// tool. Tips show whether or not the window is active, and show "&" as it is.
class TipWindow : public QLabel {
    Q_OBJECT
  public:
    // Space between a tool's bottom edge and a tip centered below it, and between the
    // pointer and a tip shown at the pointer (below its hot spot, where the arrow ends).
    static constexpr int kCenteredGap = 2;
    static constexpr QPoint kPointerOffset{2, 20};

    explicit TipWindow(QWidget* owner);

    void setMaxTipWidth(int width) { maxTipWidth_ = width; }
    int maxTipWidth() const { return maxTipWidth_; }
    // Milliseconds, as the tip timers run them.
    void setVisibleTime(int time) { visibleTimer_.setInterval(time); }
    int visibleTime() const { return visibleTimer_.interval(); }
    void setDelayTime(int time) { delayTimer_.setInterval(time); }
    int delayTime() const { return delayTimer_.interval(); }

    void addTool(QWidget* tool, const QString& text, bool centered);

    // The tool whose tip is due or showing, and the two timers (for tests).
    QWidget* currentTool() const { return current_; }
    QTimer& delayTimer() { return delayTimer_; }
    QTimer& visibleTimer() { return visibleTimer_; }

    // Where the tip of `tool` goes: centered below it, or at `pointer` (global), kept on
    // the screen.
    QPoint tipPosition(QWidget* tool, QPoint pointer) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Tool {
        QString text;
        bool centered = false;
    };

    void pointerAt(QWidget* tool, QPoint global);
    void pointerGone();
    void showTip();
    void hideTip();
    // Sets the text, wrapped at the maximum width when it is longer.
    void layoutText(const QString& text);

    QHash<QWidget*, Tool> tools_;
    QPointer<QWidget> current_;
    QPoint pointer_;
    // After a tip went (time out, or a press), none until the pointer leaves the tool.
    bool spent_ = false;
    int maxTipWidth_ = 0;
    QTimer delayTimer_;
    QTimer visibleTimer_;
};

}  // namespace tintora
