#include "gui/icq/PreviewFrame.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "gui/controls/FrameLayout.h"
#include "gui/controls/SystemColor.h"
#include "gui/controls/Twips.h"
#include "gui/icq/ContrastLabel.h"

namespace tintora {

namespace {

constexpr std::array<const char*, 2> kCaptions = {"New Settings", "Current Settings"};
// The designed places, in twips: the frame's size, and each label's.
constexpr int kFrameWidth = 1875;
constexpr int kFrameHeight = 1335;
constexpr int kLeft = 120;
constexpr std::array<int, 2> kTop = {210, 750};
constexpr int kWidth = 1635;
constexpr int kHeight = 495;

// The hex color text, RRGGBB, as the clipboard has it.
QString hex(const QColor& color) {
    return QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue());
}

// What a preview shows, in words, for those who can't see it: "Tahoma, 8 points, Bold;
// Pen Color 000000, Back Color FFFFFF".
QString describe(const WindowStyle& s, const QColor& pen, const QColor& back) {
    QStringList font;
    if (!s.fontName.empty())
        font << QString::fromStdString(s.fontName);
    font << QString("%1 points").arg(s.size);
    const std::array<std::pair<bool, const char*>, 4> effects = {{{s.bold, "Bold"},
                                                                  {s.italic, "Italic"},
                                                                  {s.strikethru, "Strikethru"},
                                                                  {s.underline, "Underline"}}};
    for (const auto& [on, name] : effects)
        if (on)
            font << name;
    return font.join(", ") + "; Pen Color " + hex(pen) + ", Back Color " + hex(back);
}

}  // namespace

PreviewFrame::PreviewFrame(QWidget* parent)
    : QGroupBox(tr("Preview"), parent), contrast_(new ContrastLabel(this)) {
    for (int i = 0; i < 2; ++i) {
        labels_[i] = new QLabel(kCaptions[i], this);
        labels_[i]->setObjectName(QString("LblPreview(%1)").arg(i));
        labels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        labels_[i]->setLineWidth(1);
        labels_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A caption that does not fit breaks between its words: at 12 points and above
        // both words would otherwise be cut on both sides.
        labels_[i]->setWordWrap(true);
        labels_[i]->setAutoFillBackground(true);
        placeAt(labels_[i], kLeft, kTop[i], kWidth, kHeight);
    }
    render(kNew);
    render(kCurrent);
}

void PreviewFrame::setStyle(int index, const WindowStyle& style) {
    styles_.at(index) = style;
    render(index);
}

void PreviewFrame::placeContrast() {
    const QRect previews = labels_[kNew]->geometry();
    contrast_->move(previews.right() + 1 - contrast_->width(), 0);
}

void PreviewFrame::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        render(kNew);
        render(kCurrent);
    }
}

void PreviewFrame::render(int index) {
    const WindowStyle& s = styles_[index];
    QLabel* label = labels_[index];

    QPalette palette = label->palette();
    const QPalette system = this->palette();
    const QColor back = ResolveColor(s.back, system);
    const QColor pen = ResolveColor(s.pen, system);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, pen);
    label->setPalette(palette);
    label->setAccessibleDescription(describe(s, pen, back));
    if (index == kNew)
        contrast_->setReading(contrast::readingOf(rgbOf(pen), rgbOf(back), s.size, s.bold));

    QFont font = this->font();
    // An empty or unknown name leaves the choice of a face to the platform.
    if (!s.fontName.empty())
        font.setFamilies({QString::fromStdString(s.fontName)});
    // The previews draw one point smaller than the size box says.
    const double points = s.size - 1;
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setStrikeOut(s.strikethru);
    font.setUnderline(s.underline);
    // Widths as the font designs them, as on Linux: Windows' full hinting rounds each
    // letter up, and at the largest bold size the word "Settings" outgrew the caption.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    label->setFont(font);
    arrange();
}

void PreviewFrame::arrange() {
    // At large sizes a caption needs more than its label's designed place: the labels grow
    // to the widest word and to as many lines as the words take, the second moves down
    // below the first, and the frame grows by as much, keeping its margins.
    const QSize designed = twipsSize(kWidth, kHeight);
    int width = designed.width();
    for (const QLabel* label : labels_)
        width = std::max(width, label->minimumSizeHint().width());
    const int gap = twipsToPixels(kTop[kCurrent] - kTop[kNew] - kHeight);
    int top = twipsToPixels(kTop[kNew]);
    for (int i : {kNew, kCurrent}) {
        top = std::max(top, twipsToPixels(kTop[i]));
        const int height = std::max(designed.height(), labels_[i]->heightForWidth(width));
        labels_[i]->setGeometry(twipsToPixels(kLeft), top, width, height);
        top += height + gap;
    }
    placeContrast();
    const QSize frame = twipsSize(kFrameWidth, kFrameHeight);
    const QSize margins(frame.width() - twipsToPixels(kLeft) - designed.width(),
                        frame.height() - twipsToPixels(kTop[kCurrent]) - designed.height());
    const QRect last = labels_[kCurrent]->geometry();
    const QSize needed(last.right() + 1 + margins.width(), last.bottom() + 1 + margins.height());
    const QSize extra = (needed - frame).expandedTo(QSize(0, 0));
    if (extra != extraRoom_) {
        extraRoom_ = extra;
        emit roomChanged();
    }
}

}  // namespace tintora
