// The demo prefix that ./run.sh opens works as the README says.
#include <gtest/gtest.h>

#include <QLabel>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// The demo folder's registry and home files are copied into the harness before start(), because
// the form reads the owners, the last owner and the style as it starts; copying afterwards would
// leave the form showing the harness's own data.
TEST(Demo, ShowsTheLastOwnerAndSavesAndUndoesInItsHive) {
    FormHarness h;
    const auto demo = dataPath("../../demo");
    std::filesystem::copy_file(demo / "user.reg", h.hive());
    // The demo's fonts list replaces the harness's.
    std::filesystem::copy(demo, h.home(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    FormMain& form = h.start();

    EXPECT_EQ(form.windowTitle(), "Tintora [Alice]");
    // The demo's owner is 111111; its message-window style sits under that owner's key, and the
    // test reads the same value the form loaded.
    const std::string key = ownerPath(111111) + "\\Windows\\Message";
    const auto loaded = h.dword(key, "Back Color");
    ASSERT_TRUE(loaded);
    for (const char* name : {"LblPreview(0)", "LblPreview(1)"}) {
        const QColor back = control<QLabel>(&form, name)->palette().color(QPalette::Window);
        // The label colour is packed red in the low byte and blue in the high byte, as the hive
        // stores it: red 0x99, green 0x66 and blue 0x33 give 0x00336699.
        EXPECT_EQ(static_cast<std::uint32_t>(back.red() | back.green() << 8 | back.blue() << 16),
                  *loaded)
            << name;
    }

    WindowStyle edited = form.NewSettings();
    edited.back = 0x00336699;
    edited.pen = 0x00FFFFFF;  // reads on that back: the save asks nothing
    form.setNewSettings(edited);
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    EXPECT_EQ(h.dword(key, "Back Color"), 0x00336699u);
    // Undo must put back the value read at start, not just the form's edits.
    click(control<OrvelBtn>(&form, "BtnUndo"));
    EXPECT_EQ(h.dword(key, "Back Color"), *loaded);
    // Neither the save nor the undo may raise a dialog.
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

}  // namespace
}  // namespace tintora::test
