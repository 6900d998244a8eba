// The dialogs' small gray headings: bold, transparent, sized to their text, and legible.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <memory>

#include "gui/controls/SystemColor.h"
#include "gui/fonts/FontList.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/Dialogs.h"
#include "gui/presets/PresetsEdit.h"
#include "gui/presets/SavPreset.h"
#include "support/TestSupport.h"

namespace tintora::test {
namespace {

// One expected heading: the dialog to build, the object name of its QLabel, and the text it must
// show.
struct HeadingCase {
    const char* dialog;
    const char* label;
    const char* text;
};

const HeadingCase kHeadings[] = {
    {"SavPreset", "Label1(0)", "Preset name:"},      {"PresetsEdit", "Label(0)", "Presets List:"},
    {"PresetsEdit", "Label(1)", "Preset Settings:"}, {"FontList", "Label1(0)", "System fonts:"},
    {"FontList", "Label1(1)", "FontsList:"},
};

// Builds the named dialog with empty or minimal contents; any name other than SavPreset or
// PresetsEdit falls through to a FontList with the single font "Arial".
std::unique_ptr<QDialog> makeDialog(const std::string& name, const std::filesystem::path& folder,
                                    Dialogs& dialogs) {
    if (name == "SavPreset")
        return std::make_unique<SavPreset>(nullptr, QStringList(), false,
                                           [](const QString&) { return true; });
    // Static, so one Clipboard lasts the whole run and every PresetsEdit built here is handed the
    // same one.
    static Clipboard clipboard;
    if (name == "PresetsEdit")
        return std::make_unique<PresetsEdit>(nullptr, std::vector<presets::Entry>(), folder,
                                             dialogs, clipboard, false);
    return std::make_unique<FontList>(nullptr, QStringList({"Arial"}), WindowStyle(), false, folder,
                                      dialogs);
}

TEST(Heading, EveryDialogHeadingIsABoldGrayThatReadsWell) {
    TempDir dir;
    Dialogs dialogs;
    for (const HeadingCase& c : kHeadings) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.label);
        const auto dialog = makeDialog(c.dialog, dir.path(), dialogs);
        // Looked up by object name, so renaming a label in a dialog breaks the match and the
        // ASSERT stops that case.
        const auto* label = dialog->findChild<QLabel*>(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_TRUE(label->font().bold());
        EXPECT_FALSE(label->autoFillBackground());
        // A size equal to the size hint means the label was sized to its text.
        EXPECT_EQ(label->size(), label->sizeHint());
        const QColor text = label->palette().color(QPalette::WindowText);
        // The text color must stand at least 4.5 to 1 against the dialog's Window color rather
        // than the label's, since the label paints no background of its own.
        EXPECT_GE(contrastRatio(text, dialog->palette().color(QPalette::Window)), 4.5);
        // Equal red, green and blue channels keep the color a gray whatever its shade.
        EXPECT_EQ(text.red(), text.green()) << "still a gray";
        EXPECT_EQ(text.green(), text.blue());
    }
}

}  // namespace
}  // namespace tintora::test
