/*
 * Sets up a temporary program folder and Wine prefix, with fonts.ini favorites already written,
 * and builds a main window on them. The Platform and the FormMain are created lazily on first use:
 * form() calls platform(), and platform() takes its store from the per-OS makeStore, so the hive
 * and ini files must be written before either is first touched. load and start run Form_Load and
 * show the window when it asks to be shown. The read-back helpers open a fresh WineHiveStore on
 * user.reg for every call. runProgram starts the built executable on the same folders with no
 * display.
 */
#include "gui/support/FormHarness.h"

#include <QTest>
#include <QWindow>
#include <cstdio>

#include "core/icq/Registry.h"
#include "core/registry/WineHiveStore.h"
#include "core/settings/Misc.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"

namespace tintora::test {

// Members are initialised in declaration order, so dir_ already holds the temp folder when home_
// and prefix_ are built from it.
FormHarness::FormHarness() : home_(dir_ / "home"), prefix_(dir_ / "prefix") {
    std::filesystem::create_directories(home_);
    std::filesystem::create_directories(prefix_);
    preparePrefix();
    // The favorites hold the fonts the tests' styles use, so no test meets the question
    // that offers to add a missing one unless it asks for it.
    writeFonts("Arial,Courier New,Tahoma,Verdana");
}

void FormHarness::writeFonts(const std::string& list) {
    writeFile(fontsIni(), "[Fonts]\r\nFonts_List=" + list + "\r\n");
}

FormHarness::~FormHarness() {
    form_.reset();
    platform_.reset();
}

void FormHarness::writeHive(const HiveText& hive) {
    writeFile(this->hive(), hive.text());
}

void FormHarness::writeTintIni(const std::string& text) {
    writeFile(tintIni(), text);
}

// For example, icqVersion 2 writes "[General]\r\nICQVer=2\r\n" next to the given hive.
void FormHarness::prepare(const HiveText& hive, int icqVersion) {
    writeHive(hive);
    writeTintIni("[General]\r\nICQVer=" + std::to_string(icqVersion) + "\r\n");
}

// The first call fixes the store; hive edits made after this point are seen only through that
// store.
Platform& FormHarness::platform() {
    if (!platform_)
        platform_ = std::make_unique<Platform>(home_, makeStore());
    return *platform_;
}

FormMain& FormHarness::form() {
    if (!form_)
        form_ = std::make_unique<FormMain>(platform());
    return *form_;
}

// The wait for exposure makes sure later pointer events go to a window that is actually mapped.
bool FormHarness::load() {
    const bool show = form().Form_Load();
    if (show) {
        form().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }
    return show;
}

FormMain& FormHarness::start() {
    EXPECT_TRUE(load());
    return form();
}

void FormHarness::close() {
    form().close();
}

ProcessResult FormHarness::runProgram(const EnvironmentChanges& environment) const {
    ProcessRequest request;
    request.program = TINTORA_EXE;
    // The display variables are given no value, which together with the offscreen platform keeps
    // the child off any real screen.
    request.environment = {{"TINTORA_HOME", home_.string()},
                           {"WINEPREFIX", prefix_.string()},
                           {"QT_QPA_PLATFORM", "offscreen"},
                           {"DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt}};
    // The caller's changes are appended after these defaults.
    request.environment.insert(request.environment.end(), environment.begin(), environment.end());
    // Only a program that failed to see the first instance would run this long.
    request.timeout = std::chrono::seconds(120);
    return tintora::runProgram(request);
}

std::optional<std::uint32_t> FormHarness::dword(const std::string& key,
                                                const std::string& name) const {
    WineHiveStore store(hive());
    return storedDword(store, key, name);
}

std::optional<std::string> FormHarness::string(const std::string& key,
                                               const std::string& name) const {
    WineHiveStore store(hive());
    return storedString(store, key, name);
}

std::optional<StyleValues> FormHarness::style(std::int32_t uin, const std::string& suffix) const {
    WineHiveStore store(hive());
    return storedStyle(store, uin, suffix);
}

std::string FormHarness::ini(const std::string& section, const std::string& key) const {
    // A missing section or key reads back as "<absent>".
    return ReadIni(home_ / "tint.ini", section, key, std::string_view("<absent>"));
}

void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QWidget* top = widget->window();
    QWindow* handle = top->windowHandle();
    // A hidden window, or one with no native handle, cannot take window-level events, so the
    // widget is clicked directly.
    if (!top->isVisible() || !handle) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        return;
    }
    // Through the window, as a real pointer: it comes in over the control first.
    // Qt drops a move to where the pointer already is, so it starts from a corner.
    const QPoint at = widget->mapTo(top, widget->rect().center());
    // The first move goes to the corner so that the move onto the control is a real change of
    // position.
    QTest::mouseMove(handle, QPoint(0, 0));
    QTest::mouseMove(handle, at);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace tintora::test
