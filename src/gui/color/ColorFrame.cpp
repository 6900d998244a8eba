/*
 * Runs the color panel. Each of three rows ties a digits-only box to a 0..255 bar, and the rows
 * together set the pen or back color of the edited style. A box change moves its bar and rebuilds
 * the color from the three boxes. A bar change rewrites its box and, with the lock on, moves the
 * other bars by the same amount. The Loading guard counts changes the program makes so they skip
 * the lock, and SetColorValues shows a color in the bars, then restores the color unchanged.
 */
#include "gui/color/ColorFrame.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "core/color/Colors.h"
#include "core/color/ComponentText.h"
#include "gui/color/ColorBar.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/platform/Clipboard.h"

namespace tintora {

namespace {

constexpr std::array<const char*, 3> kLabels = {"R:", "G:", "B:"};
// What assistive technology calls each row's box and bar.
constexpr std::array<const char*, 3> kComponents = {"Red", "Green", "Blue"};
// Tops in twips of each row's label, box and bar; rows 0, 1 and 2 are red, green and blue.
constexpr std::array<int, 3> kLabelTop = {270, 630, 1020};
constexpr std::array<int, 3> kBoxTop = {240, 600, 960};
constexpr std::array<int, 3> kBarTop = {270, 635, 995};

int boxValue(const QLineEdit* box) {
    return componentValue(box->text().toStdString());
}

}  // namespace

// While the program puts a color in, the lock lets the other bars be.
class ColorFrame::Loading {
  public:
    // A counter rather than a flag lets guards nest: the lock stays out until the outermost guard
    // ends.
    explicit Loading(ColorFrame& frame) : frame_(frame) { ++frame_.loading_; }
    ~Loading() { --frame_.loading_; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

  private:
    ColorFrame& frame_;
};

ColorFrame::ColorFrame(WindowStyle& edited, Clipboard& clipboard, QWidget* parent)
    : QGroupBox(tr("Color Settings"), parent),
      edited_(edited),
      clipboard_(clipboard),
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
        txtRGB_[i]->setAccessibleName(kComponents[i]);
        placeAt(txtRGB_[i], 315, kBoxTop[i], 420, 285);
        txtRGB_[i]->installEventFilter(this);
        connect(txtRGB_[i], &QLineEdit::textChanged, this, [this, i] { TxtRGB_Change(i); });

        srlRGB_[i] = new ColorBar(this);
        srlRGB_[i]->setObjectName(QString("SrlRGB(%1)").arg(i));
        srlRGB_[i]->setAccessibleName(kComponents[i]);
        srlRGB_[i]->setRange(ColorLock::kLowest, ColorLock::kHighest);
        srlRGB_[i]->setSingleStep(1);
        // A page step of 1 makes PageUp and PageDown move the bar as little as the arrows do.
        srlRGB_[i]->setPageStep(1);
        // A bar takes the focus like the other controls: that makes it the lock's reference.
        srlRGB_[i]->setFocusPolicy(Qt::StrongFocus);
        // The drag is followed through sliderMoved; the value follows it from the box.
        srlRGB_[i]->setTracking(false);
        placeAt(srlRGB_[i], 795, kBarTop[i], 1695, 225);
        srlRGB_[i]->installEventFilter(this);
        // With tracking off, valueChanged arrives only when a drag ends. sliderMoved covers the
        // drag itself, and both reach SrlRGB_Change.
        connect(srlRGB_[i], &QScrollBar::valueChanged, this, [this, i] { SrlRGB_Change(i); });
        connect(srlRGB_[i], &QScrollBar::sliderMoved, this, [this, i] { SrlRGB_Scroll(i); });
    }
    // The column at the right comes after the rows when tabbing.
    setTabOrder(txtRGB_[0], srlRGB_[0]);
    setTabOrder(srlRGB_[0], txtRGB_[1]);
    setTabOrder(txtRGB_[1], srlRGB_[1]);
    setTabOrder(srlRGB_[1], txtRGB_[2]);
    setTabOrder(txtRGB_[2], srlRGB_[2]);
    setTabOrder(srlRGB_[2], checkLock_);
    setTabOrder(checkLock_, checkPenColor_);
    setTabOrder(checkPenColor_, btnInvert_);
    connect(checkPenColor_, &OrvelBtn::Change, this, &ColorFrame::CheckPenColor_Change);
    connect(btnInvert_, &OrvelBtn::Click, this, &ColorFrame::BtnInvert_Click);
}

// Returns a reference into the edited style, so an assignment writes the pen or back color
// directly.
std::int32_t& ColorFrame::editedColor() {
    return checkPenColor_->Value() ? edited_.pen : edited_.back;
}

int ColorFrame::barValue(int index) const {
    return srlRGB_[index]->sliderPosition();
}

bool ColorFrame::setBar(int index, int value) {
    if (!ColorLock::inRange(value))
        return false;
    // Qt emits valueChanged only when the value really changes, so setting a bar to its current
    // value runs no handler.
    srlRGB_[index]->setValue(value);
    return true;
}

// A true return makes eventFilter swallow the key, so the bar's own stepping, which runs the other
// way, never happens.
bool ColorFrame::barKey(int index, int key) {
    // Qt's scroll bar steps backwards on Right and Down; these go the way the bar reads.
    QScrollBar* bar = srlRGB_[index];
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return true;
        default:
            return false;
    }
}

void ColorFrame::applyBoxes() {
    // Red is the low byte: boxes of 255, 128 and 0 give 255 + 32768 = 33023.
    editedColor() =
        boxValue(txtRGB_[0]) + 256 * boxValue(txtRGB_[1]) + 65536 * boxValue(txtRGB_[2]);
    emit edited();
}

bool ColorFrame::TxtRGB_KeyPress(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace)
        return false;
    // Ctrl and a character key would be the box's own clipboard, undo and select commands.
    const bool character = event.key() >= Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde;
    if (character && (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Keys that insert nothing return true, so the box keeps its editing keys. A printing key
    // passes only as a single digit, so a letter, or several characters in one event, is refused.
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return true;  // inserts nothing: Delete, Enter, Escape, the arrows
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

void ColorFrame::TxtRGB_GotFocus(int Index) {
    txtRGB_[Index]->selectAll();
}

void ColorFrame::TxtRGB_KeyDown(int Index, int KeyCode) {
    QLineEdit* box = txtRGB_[Index];
    // Up on 255 writes 256. The new text goes through TxtRGB_Change like typed text, and that
    // decides what the box and the bar end with.
    if (KeyCode == Qt::Key_Up)
        box->setText(QString::number(boxValue(box) + 1));
    else if (KeyCode == Qt::Key_Down)
        box->setText(QString::number(boxValue(box) - 1));
}

void ColorFrame::TxtRGB_Change(int Index) {
    QLineEdit* box = txtRGB_[Index];
    const QString text = box->text();
    if (const auto correction = componentCorrection(text.toStdString())) {
        const QString corrected = QString::fromStdString(*correction);
        if (corrected != text) {
            // The new text runs this handling again and does the rest.
            box->setText(corrected);
            return;
        }
    }
    // If setBar refuses the value, the bar stays where it was, but applyBoxes still builds the
    // color from the three boxes.
    setBar(Index, boxValue(box));
    applyBoxes();
}

void ColorFrame::SrlRGB_GotFocus(int Index) {
    // Focusing a bar makes it the lock's reference and records its value as the starting point for
    // the next delta.
    lock_.focus(Index, barValue(Index));
}

void ColorFrame::SrlRGB_Change(int Index) {
    txtRGB_[Index]->setText(QString::number(barValue(Index)));
    if (checkLock_->Value() && loading_ == 0 && lock_.isReference(Index)) {
        // The other bars move by the reference bar's change since the last record; a bar that
        // follow gives no value for stays put. Setting a follower runs this handler again for it,
        // but that bar isn't the reference, so nothing cascades.
        const int delta = lock_.delta(barValue(Index));
        for (int j = 0; j < 3; ++j) {
            if (j == Index)
                continue;
            if (const auto moved = ColorLock::follow(barValue(j), delta))
                setBar(j, *moved);
        }
    }
    // This is recorded even while loading, so after a change made by the program the next user
    // move counts from the new value.
    lock_.record(barValue(lock_.referenceBar()));
}

void ColorFrame::SrlRGB_Scroll(int Index) {
    SrlRGB_Change(Index);
}

void ColorFrame::SetColorValues() {
    const std::int32_t c = editedColor();
    {
        // Each setBar runs SrlRGB_Change and then TxtRGB_Change, whose applyBoxes overwrites the
        // edited color; that is why it is restored below.
        const Loading loading(*this);
        setBar(0, ColorRed(c));
        setBar(1, ColorGreen(c));
        setBar(2, ColorBlue(c));
    }
    // A color with a top byte (a system color) has no three components to show: the
    // bars show what its digits give, and the color itself is kept.
    editedColor() = c;
    emit edited();
}

bool ColorFrame::locked() const {
    return checkLock_->Value();
}

bool ColorFrame::penColorEdit() const {
    return checkPenColor_->Value();
}

void ColorFrame::setLocked(bool on) {
    checkLock_->setValue(on);
}

void ColorFrame::setPenColorEdit(bool on) {
    checkPenColor_->setValue(on);
}

void ColorFrame::CheckPenColor_Change(bool /*NewValue*/) {
    // With Auto-Set off, switching between pen and back leaves the bars on the previous color.
    if (autoSet_)
        SetColorValues();
}

void ColorFrame::BtnInvert_Click() {
    std::swap(edited_.back, edited_.pen);
    SetColorValues();
}

void ColorFrame::MnuCopy_Click() {
    QString hex;
    // Copies red, green, then blue as the boxes read them rather than the stored color. A system
    // color therefore copies as the digits its bars show.
    for (const QLineEdit* box : txtRGB_)
        hex += QString::fromStdString(ByteToHex(static_cast<std::uint8_t>(boxValue(box))));
    clipboard_.setText(hex);
}

void ColorFrame::MnuPaste_Click() {
    const auto text = clipboard_.text();
    if (!text || text->size() != 6)
        return;
    // One byte per character, so the slices are the clipboard's characters.
    std::string hex;
    for (const QChar c : *text)
        hex += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    // The guard keeps the lock from moving the other bars while the boxes set their bars.
    const Loading loading(*this);
    txtRGB_[0]->setText(QString::number(HexRed(hex)));
    txtRGB_[1]->setText(QString::number(HexGreen(hex)));
    txtRGB_[2]->setText(QString::number(HexBlue(hex)));
    // Also when the boxes showed these values already, for the other color (Auto-Set off).
    applyBoxes();
}

bool ColorFrame::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 3; ++i) {
        if (watched == txtRGB_[i]) {
            if (event->type() == QEvent::FocusIn) {
                TxtRGB_GotFocus(i);
            } else if (event->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                TxtRGB_KeyDown(i, key->key());
                // KeyDown runs before the accept test, so Up and Down step the box although they
                // insert nothing; a true return swallows the key.
                return !TxtRGB_KeyPress(*key);
            } else if (event->type() == QEvent::ShortcutOverride) {
                // A key the box refuses is left to the window's shortcuts (Ctrl+C, Ctrl+V).
                return !TxtRGB_KeyPress(*static_cast<QKeyEvent*>(event));
            }
        } else if (watched == srlRGB_[i]) {
            if (event->type() == QEvent::FocusIn)
                SrlRGB_GotFocus(i);
            else if (event->type() == QEvent::KeyPress)
                return barKey(i, static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace tintora
