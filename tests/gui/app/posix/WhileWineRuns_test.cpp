// While a wineserver runs for the prefix, the window reads and saves ICQ's keys through
// Wine, here a stand-in `wine` beside a fake server lock. Whatever Wine does, the window
// comes up, says what went wrong and why, and user.reg stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QTimer>
#include <algorithm>

#include "core/platform/Utf16.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/support/posix/FakeWineServer.h"
#include "gui/support/FormHarness.h"
#include "support/posix/StandInWine.h"
#include "support/RegValues.h"

namespace tintora::test {
namespace {

using Behaviour = StandInWine::Behaviour;

// Owner 111's message style as the file holds it. The failed-save test also hands its back
// (0x00FFFFFF) to Wine's export, so after an import Wine still reports the old back and not the
// edited 0x00ABCDEF.
const StyleValues kFileStyle{0x00FFFFFF, 0x00000000, "Tahoma", 160, 0};

// What the file holds: stale while Wine runs.
HiveText fileHive() {
    // Owner 111 is the file's last owner, while Wine names 333. A title or list that shows 333
    // therefore proves the data came through Wine and not from user.reg.
    return HiveText()
        .lastOwner(111)
        .owner(111, "First")
        .owner(222, "Second")
        .style(111, "Windows\\Message", kFileStyle);
}

// The Owners key path as UTF-16, with `below` appended as it is, so it must start with a
// backslash: owners("\\333") gives Software\Mirabilis\ICQ\Owners\333.
std::u16string owners(const std::string& below = {}) {
    return utf8ToUtf16("Software\\Mirabilis\\ICQ\\Owners" + below);
}

// ASCII text as a string registry value, widened through UTF-16.
RegValue text(const std::string& ascii) {
    return sz(utf8ToUtf16(ascii));
}

// What Wine holds: an owner the file does not have yet, who is ICQ's last owner.
std::vector<RegeditKey> wineKeys(std::uint32_t back = 0x00123456) {
    // Owner 222 exists only in the file and 333 only here, so the list shows which source was
    // read. The default back 0x00123456 differs from the file's 0x00FFFFFF for the same reason.
    return {
        {owners(), {{u"LastOwner", dword(333)}}},
        {owners("\\111"), {{u"Name", text("First")}}},
        {owners("\\333"), {{u"Name", text("Only In Wine")}}},
        {owners("\\333\\Windows\\Message"),
         {{u"Back Color", dword(back)},
          {u"Font Effects", dword(0)},
          {u"New Font Height", dword(200)},
          {u"New Font Name", text("Arial")},
          {u"Pen Color", dword(0x00ABCDEF)}}},
    };
}

// The folder beside the prefix that FakeWineServer takes as its root; Owners_test builds the same
// path inline.
std::filesystem::path serverRoot(const FormHarness& h) {
    return h.prefix().parent_path() / "wine-server-root";
}

// Reads the owner combo box's items in order, so a whole list compares in one expectation.
QStringList listed(FormMain& form) {
    auto* list = control<QComboBox>(&form, "CmbUserName");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The window on the file's hive with New Settings' back edited, and what a save that does
// not happen must leave as it was.
struct EditedWindow {
    // Refers to the form that h.start() returned, so an EditedWindow must not outlive the harness
    // it came from.
    FormMain& form;
    WindowStyle current;
    UndoColors undo;
    std::string before;  // user.reg
};

// Starts with no Wine server, so start-up reads the file. The back is then edited from 0x00FFFFFF
// to 0x00ABCDEF so that a save would change user.reg. The snapshot is taken after the edit, so a
// save that does not happen must leave all four fields equal to it.
EditedWindow startWithAnEdit(FormHarness& h) {
    h.prepare(fileHive());
    FormMain& form = h.start();
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    form.setNewSettings(edited);
    return {form, form.CurrentSettings(), form.session().undoColors(), readFile(h.hive())};
}

TEST(WhileWineRuns, TheOwnersAndTheirStyleComeFromWine) {
    FormHarness h;
    h.prepare(fileHive());
    const std::string before = readFile(h.hive());
    // The server lock exists before start, so start-up has to read through Wine.
    FakeWineServer server(h.prefix(), serverRoot(h));
    h.wine().setExport(wineKeys());

    FormMain& form = h.start();
    EXPECT_EQ(listed(form), (QStringList{"First", "Only In Wine"}));
    // The title follows Wine's LastOwner 333, not the file's 111.
    EXPECT_EQ(form.windowTitle(), "Tintora [Only In Wine]");
    EXPECT_EQ(form.NewSettings().back, 0x00123456);
    EXPECT_EQ(form.NewSettings().fontName, "Arial");
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty())
        << h.platform().dialogs().shown().join(" | ").toStdString();
    EXPECT_EQ(h.wine().log().size(), 1u) << "one export serves the whole start-up";
    // Reading through Wine leaves user.reg byte for byte as it was.
    EXPECT_EQ(readFile(h.hive()), before);
}

struct Failing {
    Behaviour behaviour;
    const char* reason;
};

const Failing kFailing[] = {
    {Behaviour::Missing, "wine was not found on the search path"},
    {Behaviour::Hangs, "Wine did not answer within 2 s"},
    {Behaviour::Fails, "wine: could not load kernel32.dll"},
};

TEST(WhileWineRuns, AWineThatCannotAnswerAtStartUpIsToldOnceAndTheWindowComesUp) {
    for (const Failing& c : kFailing) {
        SCOPED_TRACE(c.reason);
        // A fresh harness per case, so dialogs, the Wine log and the hive do not carry over from
        // the case before.
        FormHarness h;
        h.prepare(fileHive());
        const std::string before = readFile(h.hive());
        FakeWineServer server(h.prefix(), serverRoot(h));
        h.wine().setBehaviour(c.behaviour);

        FormMain& form = h.start();
        EXPECT_TRUE(form.isVisible());
        // While Wine runs the file may be stale, so a failed read shows no owners at all rather
        // than the file's First and Second.
        EXPECT_TRUE(listed(form).isEmpty()) << "the stale file's owners are not shown";
        const QStringList shown = h.platform().dialogs().shown();
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].startsWith("The ICQ owners could not be read.\n\n"));
        EXPECT_TRUE(shown[0].contains("running under Wine (prefix " +
                                      QString::fromStdString(h.prefix().string()) + ")"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
        // One export at most: the failure holds for the rest of the start-up.
        const auto log = h.wine().log();
        // Zero exports also pass, so the check holds for a wine that could not be started at all.
        EXPECT_LE(
            std::count_if(log.begin(), log.end(),
                          [](const std::string& call) { return call.starts_with("reg export"); }),
            1);
        EXPECT_EQ(readFile(h.hive()), before);
    }
}

TEST(WhileWineRuns, ARefreshWhileWineHangsKeepsPaintingUnderABusyCursorAndKeepsTheEdit) {
    FormHarness h;
    h.prepare(fileHive());
    // Started before any server lock exists, so this read comes from the file and succeeds.
    FormMain& form = h.start();  // no Wine yet: the file is read
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    form.setNewSettings(edited);
    const WindowStyle current = form.CurrentSettings();

    // ICQ starts under Wine, which then hangs.
    FakeWineServer server(h.prefix(), serverRoot(h));
    h.wine().setBehaviour(Behaviour::Hangs);
    bool ranDuringTheCall = false;
    bool busy = false;
    // A zero-delay timer runs only when the event loop turns. If the refresh blocked the loop
    // until it returned, the lambda would not have run by the check below. It also records whether
    // the wait cursor was up at that moment.
    QTimer::singleShot(0, &form, [&] {
        ranDuringTheCall = true;
        busy = QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    form.MnuRefresh_Click();

    EXPECT_TRUE(ranDuringTheCall) << "the event loop stood still while Wine was asked";
    EXPECT_TRUE(busy);
    // The busy cursor is gone again once the refresh has returned.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QStringList shown = h.platform().dialogs().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The window style could not be read."))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Wine did not answer within 2 s")) << shown[0].toStdString();
    // A failed refresh keeps the unsaved edit and leaves Current Settings as they were.
    EXPECT_EQ(form.NewSettings().back, 0x00ABCDEF);
    EXPECT_EQ(form.CurrentSettings(), current);
}

TEST(WhileWineRuns, ASaveWineDidNotCarryOutIsToldAndChangesNothing) {
    // The three startup failures apply to a save as well. A fourth case adds a Wine that answers
    // but still reports the file's back after the import.
    std::vector<Failing> cases(std::begin(kFailing), std::end(kFailing));
    // Wine takes the import but then has the old value: it did not take the new one.
    cases.push_back({Behaviour::Answers, "Wine did not take the new \"Back Color\""});
    for (const Failing& c : cases) {
        SCOPED_TRACE(c.reason);
        FormHarness h;
        const EditedWindow w = startWithAnEdit(h);
        FormMain& form = w.form;

        FakeWineServer server(h.prefix(), serverRoot(h));
        // Wine's export carries kFileStyle.back, not the edited back, so the read-back after an
        // import shows that the new value was not taken.
        h.wine().setExport(wineKeys(kFileStyle.back));
        h.wine().setBehaviour(c.behaviour);
        click(control<OrvelBtn>(&form, "BtnSaveSettings"));

        const QStringList shown = h.platform().dialogs().shown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("The settings could not be saved.\n\n"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("repeat the save")) << shown[0].toStdString();
        EXPECT_EQ(readFile(h.hive()), w.before);
        EXPECT_EQ(form.CurrentSettings(), w.current);
        EXPECT_EQ(form.session().undoColors().back, w.undo.back);
        // The edit survives, so the user can repeat the same save.
        EXPECT_EQ(form.NewSettings().back, 0x00ABCDEF) << "the edit stays for another try";
    }
}

TEST(FailedSave, WhileWineRunsTheUserIsToldToCloseItAndSaveAgain) {
    FormHarness h;
    const EditedWindow w = startWithAnEdit(h);
    FormMain& form = w.form;

    {
        // The server lock exists only inside this block. Without setBehaviour the message still
        // says that ICQ runs under Wine.
        FakeWineServer wine(h.prefix(), serverRoot(h));
        click(control<OrvelBtn>(&form, "BtnSaveSettings"));
        ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
        const QString text = h.platform().dialogs().shown()[0];
        EXPECT_TRUE(text.contains("running under Wine")) << text.toStdString();
        EXPECT_TRUE(text.contains("repeat the save")) << text.toStdString();
        EXPECT_EQ(readFile(h.hive()), w.before);
        EXPECT_EQ(form.CurrentSettings(), w.current);
        EXPECT_EQ(form.session().undoColors().back, w.undo.back);
        EXPECT_EQ(form.session().undoColors().pen, w.undo.pen);
    }

    // Once Wine has ended, the same save goes through.
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    // Still one dialog: the save that succeeds adds no message of its own.
    EXPECT_EQ(h.platform().dialogs().shown().size(), 1);
    // With the lock gone, the save writes the edited back straight into user.reg.
    EXPECT_EQ(h.dword(ownerPath(111) + "\\Windows\\Message", "Back Color"), 0x00ABCDEFu);
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
}

}  // namespace
}  // namespace tintora::test
