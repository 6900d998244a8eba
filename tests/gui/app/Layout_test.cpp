// Every frame and control of the main window at its designed place and size.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGroupBox>
#include <filesystem>

#include "core/platform/WineFonts.h"
#include "gui/app/FormMain.h"
#include "gui/controls/AppFont.h"
#include "gui/controls/Twips.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// One expected rectangle in twips. A row with an empty frame is a frame itself, named by its
// caption and placed in the window; any other row is a control placed inside its frame.
struct Place {
    const char* frame;  // caption of the frame that holds it; "" for the window itself
    const char* name;   // object name, or the frame's caption for a frame
    int left, top, width, height;
};

// In twips, inside the frame (or the window's client area for frames).
const Place kPlaces[] = {
    {"", "User Data", 30, 0, 2535, 675},
    {"", "General", 2610, 0, 2295, 675},
    {"", "Color Settings", 30, 675, 2955, 1335},
    {"", "Preview", 3030, 675, 1875, 1335},
    {"", "Saving Settings", 30, 2010, 2955, 795},
    {"", "Edit..", 3030, 2010, 1875, 795},
    {"", "Font Settings", 30, 2790, 2355, 975},
    {"", "Presets", 2430, 2790, 2475, 735},
    {"User Data", "TxtUserNumber", 60, 300, 855, 210},
    {"User Data", "CmbUserName", 960, 240, 1485, 315},
    {"General", "BtnSaveSettings", 60, 240, 345, 345},
    {"General", "BtnUndo", 420, 240, 345, 345},
    {"General", "CheckAutoSet", 960, 240, 345, 345},
    {"General", "CheckOnTop", 1320, 240, 345, 345},
    {"General", "BtnAbout", 1860, 240, 345, 345},
    {"Color Settings", "TxtRGB(0)", 315, 240, 420, 285},
    {"Color Settings", "TxtRGB(1)", 315, 600, 420, 285},
    {"Color Settings", "TxtRGB(2)", 315, 960, 420, 285},
    {"Color Settings", "SrlRGB(0)", 795, 270, 1695, 225},
    {"Color Settings", "SrlRGB(1)", 795, 635, 1695, 225},
    {"Color Settings", "SrlRGB(2)", 795, 995, 1695, 225},
    {"Color Settings", "CheckLock", 2535, 150, 345, 345},
    {"Color Settings", "CheckPenColor", 2535, 525, 345, 345},
    {"Color Settings", "BtnInvert", 2535, 900, 345, 345},
    {"Preview", "LblPreview(0)", 120, 210, 1635, 495},
    {"Preview", "LblPreview(1)", 120, 750, 1635, 495},
    {"Font Settings", "BtnFont", 65, 240, 345, 345},
    {"Font Settings", "CmbFont", 420, 240, 1845, 315},
    {"Font Settings", "TxtSize", 420, 600, 400, 285},
    {"Font Settings", "CheckFontSettings(0)", 840, 565, 345, 345},
    {"Font Settings", "CheckFontSettings(1)", 1200, 565, 345, 345},
    {"Font Settings", "CheckFontSettings(2)", 1560, 565, 345, 345},
    {"Font Settings", "CheckFontSettings(3)", 1920, 565, 345, 345},
    {"Presets", "BtnPresets", 60, 240, 345, 345},
    {"Presets", "BtnSavePreset", 420, 240, 345, 345},
    {"Presets", "CmbPreset", 825, 240, 1545, 315},
};

// Finds the first group box whose title equals caption. When none matches it records a non-fatal
// failure and returns nullptr, so the caller's ASSERT_NE ends that row.
QGroupBox* frameCalled(QWidget& window, const QString& caption) {
    for (QGroupBox* frame : window.findChildren<QGroupBox*>())
        if (frame->title() == caption)
            return frame;
    ADD_FAILURE() << "no frame " << caption.toStdString();
    return nullptr;
}

// Geometry is compared in pixels after twipsRect converts the designed twips, so a change in
// either the layout or the conversion shows here.
TEST(Layout, EveryFrameAndControlIsAtItsDesignedPlace) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        const QRect expected = twipsRect(p.left, p.top, p.width, p.height);
        // Frame rows must be direct children of the window, so their geometry is in client-area
        // coordinates.
        if (*p.frame == '\0') {
            QGroupBox* frame = frameCalled(form, p.name);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->geometry(), expected);
            EXPECT_EQ(frame->parentWidget(), &form);
            continue;
        }
        // A control's geometry is relative to its parent, so the test first checks that the parent
        // is the named frame itself; a control nested deeper would fail here even with the right
        // numbers.
        QGroupBox* frame = frameCalled(form, p.frame);
        ASSERT_NE(frame, nullptr);
        QWidget* widget = control<QWidget>(frame, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), frame);
        EXPECT_EQ(widget->geometry(), expected);
    }

    // The menu strip and its label, in the window's client area.
    QWidget* strip = control<QWidget>(&form, "BtnPopUpMenu");
    // The strip is not checked as a child of the window, so its origin is mapped into window
    // coordinates before the compare.
    EXPECT_EQ(QRect(strip->mapTo(&form, QPoint(0, 0)), strip->size()),
              twipsRect(2430, 3555, 1635, 180));
    QWidget* label = control<QWidget>(&form, "LblMenu");
    // Only the label's top-left corner is fixed, since its size follows its bold text.
    EXPECT_EQ(label->mapTo(&form, QPoint(0, 0)), QPoint(twipsToPixels(4110), twipsToPixels(3525)));
    EXPECT_TRUE(label->font().bold());

    // The frames fill the client area but for a small margin.
    QRect filled;
    for (QGroupBox* frame : form.findChildren<QGroupBox*>())
        filled |= frame->geometry();
    EXPECT_LE(form.width() - filled.right() - 1, 3);
    EXPECT_LE(form.height() - filled.bottom() - 1, 2);
}

// Skipped where Wine's tahoma.ttf is absent, since QFontInfo would report a substitute family.
TEST(Layout, TheWindowFontIsTahomaWhereWineShipsIt) {
    if (!std::filesystem::exists(wineFontFolder() / "tahoma.ttf"))
        GTEST_SKIP() << "Wine's Tahoma is not installed";
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    EXPECT_EQ(QFontInfo(form.font()).family(), "Tahoma");
    // 8.25 points is the window's font size; the check box shows that controls take the window
    // font.
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 8.25);
    EXPECT_EQ(QFontInfo(control<QWidget>(&form, "ChkSave(3)")->font()).family(), "Tahoma");
}

}  // namespace
}  // namespace tintora::test
