#include "gui/controls/SystemColor.h"

#include <cmath>

namespace tintora {

namespace {

struct SystemRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows system-color indexes and the palette entries that play their part in Qt.
// Gray text is the disabled text color; the others use the widget's current group, so a
// face matches the frame around it.
constexpr QPalette::ColorGroup kCurrent = QPalette::NColorGroups;
constexpr SystemRole kRoles[] = {
    {0, kCurrent, QPalette::Button},                 // scroll bar
    {1, kCurrent, QPalette::Window},                 // desktop
    {2, kCurrent, QPalette::Highlight},              // active caption
    {3, kCurrent, QPalette::Window},                 // inactive caption
    {4, kCurrent, QPalette::Window},                 // menu
    {5, kCurrent, QPalette::Base},                   // window
    {6, kCurrent, QPalette::Shadow},                 // window frame
    {7, kCurrent, QPalette::WindowText},             // menu text
    {8, kCurrent, QPalette::Text},                   // window text
    {9, kCurrent, QPalette::HighlightedText},        // caption text
    {10, kCurrent, QPalette::Window},                // active border
    {11, kCurrent, QPalette::Window},                // inactive border
    {12, kCurrent, QPalette::Dark},                  // application workspace
    {13, kCurrent, QPalette::Highlight},             // highlight
    {14, kCurrent, QPalette::HighlightedText},       // highlight text
    {15, kCurrent, QPalette::Button},                // button face
    {16, kCurrent, QPalette::Dark},                  // button shadow
    {17, QPalette::Disabled, QPalette::WindowText},  // gray text
    {18, kCurrent, QPalette::ButtonText},            // button text
    {19, QPalette::Disabled, QPalette::WindowText},  // inactive caption text
    {20, kCurrent, QPalette::Light},                 // button highlight
    {21, kCurrent, QPalette::Shadow},                // dark shadow
    {22, kCurrent, QPalette::Midlight},              // light
    {23, kCurrent, QPalette::ToolTipText},           // info text
    {24, kCurrent, QPalette::ToolTipBase},           // info background
    {26, kCurrent, QPalette::Link},                  // hot light
    {27, kCurrent, QPalette::Highlight},             // gradient active caption
    {28, kCurrent, QPalette::Window},                // gradient inactive caption
    {29, kCurrent, QPalette::Highlight},             // menu highlight
    {30, kCurrent, QPalette::Window},                // menu bar
};

}  // namespace

QColor ResolveColor(qint32 color, const QPalette& palette) {
    const quint32 bits = static_cast<quint32>(color);
    if (bits & 0x80000000u) {
        const quint32 index = bits & 0x00FFFFFFu;
        for (const SystemRole& entry : kRoles) {
            if (static_cast<quint32>(entry.index) == index) {
                return entry.group == kCurrent ? palette.color(entry.role)
                                               : palette.color(entry.group, entry.role);
            }
        }
        return QColor(0, 0, 0);
    }
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

contrast::Rgb rgbOf(const QColor& color) {
    return {color.red(), color.green(), color.blue()};
}

double contrastRatio(const QColor& a, const QColor& b) {
    return contrast::contrastRatio(rgbOf(a), rgbOf(b));
}

QColor legibleOn(const QColor& text, const QColor& back, double ratio) {
    if (contrastRatio(text, back) >= ratio)
        return text;
    const QColor target =
        contrast::relativeLuminance(rgbOf(back)) > 0.18 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed(
            static_cast<int>(std::lround(text.red() + (target.red() - text.red()) * t)),
            static_cast<int>(std::lround(text.green() + (target.green() - text.green()) * t)),
            static_cast<int>(std::lround(text.blue() + (target.blue() - text.blue()) * t)));
        if (contrastRatio(mixed, back) >= ratio)
            return mixed;
    }
    return target;
}

QColor GrayTextOn(const QPalette& palette) {
    return legibleOn(ResolveColor(kSysGrayText, palette), palette.color(QPalette::Window));
}

}  // namespace tintora
