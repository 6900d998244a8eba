/*
 * Shows two sample labels, New Settings above Current Settings, each drawn in a stored
 * WindowStyle's colors and font. setStyle stores a style and re-renders that label. render
 * resolves the style's colors against the frame's palette, so a palette change repaints both
 * labels.
 */
#include "gui/app/PreviewFrame.h"

#include <QEvent>
#include <QLabel>

#include "gui/app/FrameLayout.h"

namespace tintora {

namespace {

// Index 0 is the New Settings label and index 1 the Current Settings label; the tops are in twips.
constexpr std::array<const char*, 2> kCaptions = {"New Settings", "Current Settings"};
constexpr std::array<int, 2> kTop = {210, 750};

// Temporary until the shared system-color resolver lands.
QColor ResolveColor(qint32 color, const QPalette& palette) {
    const auto value = static_cast<quint32>(color);
    // With the top bit set, the low byte picks a palette role instead of giving an RGB value. A
    // low byte not listed draws black.
    if (value & 0x80000000u) {
        switch (value & 0xFFu) {
            case 5:
                return palette.color(QPalette::Base);
            case 8:
                return palette.color(QPalette::Text);
            case 15:
                return palette.color(QPalette::Button);
            default:
                return Qt::black;
        }
    }
    // Otherwise red is the low byte, green the next and blue the third: 0x0000FF gives pure red.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

PreviewFrame::PreviewFrame(QWidget* parent) : QGroupBox(tr("Preview"), parent) {
    for (int i = 0; i < 2; ++i) {
        labels_[i] = new QLabel(kCaptions[i], this);
        labels_[i]->setObjectName(QString("LblPreview(%1)").arg(i));
        labels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        labels_[i]->setLineWidth(1);
        labels_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        labels_[i]->setAutoFillBackground(true);
        labels_[i]->setContentsMargins(0, 1, 0, 0);
        placeAt(labels_[i], 120, kTop[i], 1635, 495);
        // Before anything is loaded the previews show the window's own font.
        styles_[i].fontName = "Tahoma";
        render(i);
    }
}

void PreviewFrame::setStyle(int index, const WindowStyle& style) {
    // at() throws std::out_of_range for an index other than 0 or 1.
    styles_.at(index) = style;
    render(index);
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
    palette.setColor(QPalette::Window, ResolveColor(s.back, system));
    palette.setColor(QPalette::WindowText, ResolveColor(s.pen, system));
    label->setPalette(palette);

    QFont font = this->font();
    // An empty or unknown name leaves the choice of a face to the platform.
    if (!s.fontName.empty())
        font.setFamilies({QString::fromStdString(s.fontName)});
    // The previews draw one point smaller than the size box says.
    const double points = s.size - 1;
    // A size of 1 or less keeps the frame's own point size; a size of 10 draws at 9 points.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setStrikeOut(s.strikethru);
    font.setUnderline(s.underline);
    label->setFont(font);
}

}  // namespace tintora
