/*
 * Shows a host window holding one OrvelBtn, with a label beside it that counts the pointer moves
 * it receives. Every signal the button emits is logged as text in events_, which takeEvents hands
 * out and empties. Pointer input goes through the window handle at pointer_, so press and release
 * happen wherever the last move left the pointer. Each harness starts with the pointer outside the
 * window and an empty log. grab and look classify the button's border ring by exact colours from
 * testPalette.
 */
#include "gui/support/OrvelBtnHarness.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWindow>

namespace tintora::test {

namespace {

// Counts mouse moves reaching the label and returns false, so the label still receives them.
class MoveCounter : public QObject {
  public:
    MoveCounter(int& count, QObject* parent) : QObject(parent), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a move and 0 for anything else.
        count_ += event->type() == QEvent::MouseMove;
        return false;
    }

  private:
    int& count_;
};

}  // namespace

QPalette testPalette() {
    QPalette palette;
    palette.setColor(QPalette::Button, kFace);
    palette.setColor(QPalette::Dark, kShadow);
    palette.setColor(QPalette::Light, kHighlight);
    return palette;
}

// The ring is the outermost pixels; corners on the right or bottom edge count as bottom-right. In
// a 23x23 image, (22,0) and (0,22) must be kShadow for "raised".
std::string ringLook(const QImage& image) {
    const int W = image.width();
    const int H = image.height();
    bool raised = true;
    bool sunken = true;
    bool flat = true;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool bottomRight = x == W - 1 || y == H - 1;
            const bool topLeft = !bottomRight && (x == 0 || y == 0);
            if (!bottomRight && !topLeft) {
                continue;
            }
            const QColor c = image.pixelColor(x, y);
            raised = raised && c == (topLeft ? kHighlight : kShadow);
            sunken = sunken && c == (topLeft ? kShadow : kHighlight);
            flat = flat && c == kFace;
        }
    }
    // Raised is tested first; an image with no pixels has no ring and comes out "raised".
    return raised ? "raised" : sunken ? "sunken" : flat ? "flat" : "mixed";
}

OrvelBtnHarness::OrvelBtnHarness(int style, bool value, QSize size) {
    host_.setPalette(testPalette());
    // With the default 23x23 size the window is 143x103, the button spans x 30..52, and the label
    // spans x 73..132, so outside() at (92,30) lands on the label.
    host_.resize(size.width() + 120, size.height() + 80);
    button_ = new OrvelBtn(&host_);
    button_->setGeometry(QRect(QPoint(30, 20), size));
    auto* label = new QLabel(QStringLiteral("beside"), &host_);
    label->setGeometry(size.width() + 50, 20, 60, 40);
    label->setMouseTracking(true);
    // The filter is parented to the label and is deleted with it.
    label->installEventFilter(new MoveCounter(besideMoves_, label));
    button_->setControlStyle(style);
    button_->setValue(value);

    // Each entry holds the signal's name and its first two arguments, for example "MouseDown 1 0";
    // the two float arguments are dropped.
    const auto log = [this](const char* name) {
        return [this, name](qint16 b, qint16 s, float, float) {
            events_ << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(b).arg(s);
        };
    };
    QObject::connect(button_, &OrvelBtn::MouseDown, &host_, log("MouseDown"));
    QObject::connect(button_, &OrvelBtn::MouseUp, &host_, log("MouseUp"));
    QObject::connect(button_, &OrvelBtn::MouseMove, &host_, log("MouseMove"));
    QObject::connect(button_, &OrvelBtn::MouseHover, &host_, log("MouseHover"));
    QObject::connect(button_, &OrvelBtn::MouseOut, &host_, log("MouseOut"));
    QObject::connect(button_, &OrvelBtn::Click, &host_, [this] { events_ << "Click"; });
    QObject::connect(button_, &OrvelBtn::Change, &host_,
                     [this](bool v) { events_ << (v ? "Change true" : "Change false"); });

    host_.show();
    if (!QTest::qWaitForWindowExposed(&host_)) {
        ADD_FAILURE() << "window not exposed";
    }
    // Qt drops a move to where the pointer already is; start every harness elsewhere.
    move(farAway() + QPoint(1, 1));
    move(farAway());
    events_.clear();
}

QPoint OrvelBtnHarness::inside() const {
    return button_->geometry().center();
}

QPoint OrvelBtnHarness::outside() const {
    return QPoint(button_->geometry().right() + 40, button_->geometry().top() + 10);
}

void OrvelBtnHarness::move(QPoint at) {
    // A second move to the same point nudges by a pixel, so that it is a move at all.
    if (at == pointer_) {
        at += QPoint(1, 1);
    }
    pointer_ = at;
    QTest::mouseMove(host_.windowHandle(), at);
}

void OrvelBtnHarness::press(Qt::MouseButton button) {
    QTest::mousePress(host_.windowHandle(), button, Qt::NoModifier, pointer_);
}

void OrvelBtnHarness::release(Qt::MouseButton button) {
    QTest::mouseRelease(host_.windowHandle(), button, Qt::NoModifier, pointer_);
}

QStringList OrvelBtnHarness::takeEvents() {
    QStringList taken;
    // The swap leaves events_ empty for the next batch.
    taken.swap(events_);
    return taken;
}

QImage OrvelBtnHarness::grab() {
    // Converting to RGB32 lets pixelColor be compared exactly with the palette colours.
    return button_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::string OrvelBtnHarness::look() {
    return ringLook(grab());
}

}  // namespace tintora::test
