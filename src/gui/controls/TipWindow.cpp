/*
 * Shows one plain-text tip for whichever registered tool holds the pointer, driven by the tools'
 * own events, which this window sees through an event filter. Pointer events feed pointerAt and
 * pointerGone, which set the current tool and start the delay timer. That timer's timeout runs
 * showTip, which lays out the text, places the window with tipPosition and starts the visible
 * timer. A tip hidden by a timeout or a press is marked spent, and only pointerGone, on leaving a
 * tool or switching to another, clears that.
 */
#include "gui/controls/TipWindow.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace tintora {

TipWindow::TipWindow(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName("TipWindow");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::NoFrame);
    // The margin is the style's tip frame width plus one pixel around the text; the opacity hint
    // runs 0 to 255 and is scaled to the 0 to 1 that setWindowOpacity takes.
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);

    // Until told otherwise, the times of the Windows tooltip window.
    delayTimer_.setInterval(500);
    visibleTimer_.setInterval(5000);
    delayTimer_.setSingleShot(true);
    visibleTimer_.setSingleShot(true);
    connect(&delayTimer_, &QTimer::timeout, this, &TipWindow::showTip);
    // A tip that timed out stays spent, so a pointer still resting on the tool does not bring it
    // straight back.
    connect(&visibleTimer_, &QTimer::timeout, this, [this] {
        hideTip();
        spent_ = true;
    });
}

void TipWindow::addTool(QWidget* tool, const QString& text, bool centered) {
    if (!tool)
        return;
    // Registering the same tool again only replaces its text and placement, without a second
    // filter or destroyed connection.
    if (!tools_.contains(tool)) {
        tool->installEventFilter(this);
        connect(tool, &QObject::destroyed, this, [this, tool] {
            tools_.remove(tool);
            // With no current tool left, the tip is hidden and the spent flag cleared.
            if (current_ == nullptr)
                pointerGone();
        });
    }
    tools_.insert(tool, Tool{text, centered});
}

bool TipWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* tool = qobject_cast<QWidget*>(watched);
    if (!tool || !tools_.contains(tool))
        return false;
    switch (event->type()) {
        case QEvent::Enter:
            pointerAt(tool, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // A tool that holds the pointer capture also sees moves outside itself.
            if (tool->rect().contains(move->position().toPoint()))
                pointerAt(tool, move->globalPosition().toPoint());
            else if (tool == current_)
                pointerGone();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (tool == current_) {
                hideTip();
                spent_ = true;
            }
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (tool == current_)
                pointerGone();
            break;
        default:
            break;
    }
    // Never consumes the event, so each tool still handles its own input.
    return false;
}

void TipWindow::pointerAt(QWidget* tool, QPoint global) {
    if (tool != current_) {
        // Moving straight onto another tool resets the old tool's state first, so a spent tip
        // there does not block the new one.
        pointerGone();
        current_ = tool;
    }
    pointer_ = global;
    // The pointer must rest for the delay time: a move while no tip shows starts it anew.
    if (!spent_ && !isVisible())
        delayTimer_.start();
}

void TipWindow::pointerGone() {
    hideTip();
    current_ = nullptr;
    spent_ = false;
}

void TipWindow::hideTip() {
    delayTimer_.stop();
    visibleTimer_.stop();
    hide();
}

void TipWindow::showTip() {
    if (!current_ || !current_->isVisible())
        return;
    layoutText(tools_.value(current_).text);
    // Placed by its client area: a frame, if the platform adds one, goes around it.
    setGeometry(QRect(tipPosition(current_, pointer_), size()));
    show();
    raise();
    visibleTimer_.start();
}

void TipWindow::layoutText(const QString& text) {
    ensurePolished();
    setWordWrap(false);
    setText(text);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    // A maximum width of 0 means no limit; otherwise a wider text is wrapped and given the height
    // it needs at that width.
    if (maxTipWidth_ > 0 && width() > maxTipWidth_) {
        setWordWrap(true);
        resize(maxTipWidth_, heightForWidth(maxTipWidth_));
    }
}

QPoint TipWindow::tipPosition(QWidget* tool, QPoint pointer) const {
    const QSize size = this->size();
    QPoint at;
    QRect area;
    const bool centered = tools_.value(tool).centered;
    if (centered) {
        const QRect box(tool->mapToGlobal(QPoint(0, 0)), tool->size());
        // Example: a tool at global (100, 200) sized 80 x 30 with a tip 60 wide has a box centre x
        // of 139, so the tip starts at x 110, 10 pixels in from each side, and at y 229 + 1 + 2 =
        // 232.
        at = QPoint(box.center().x() + 1 - size.width() / 2, box.bottom() + 1 + kCenteredGap);
        area = box;
    } else {
        at = pointer + kPointerOffset;
        area = QRect(pointer, QSize(1, 1));
    }
    const QScreen* screen = tool->screen();
    if (!screen)
        return at;
    // On the screen: pushed in from the sides, and above the tool (or the pointer) when
    // there is no room below it.
    const QRect avail = screen->availableGeometry();
    at.setX(
        std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - size.width())));
    if (at.y() + size.height() > avail.bottom() + 1)
        at.setY(area.top() - kCenteredGap - size.height());
    at.setY(std::max(at.y(), avail.top()));
    return at;
}

void TipWindow::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    // The frame painter is ended before QLabel paints the text with a painter of its own.
    painter.end();
    QLabel::paintEvent(event);
}

}  // namespace tintora
