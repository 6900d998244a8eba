// The pop-up menu, the keys, Always On Top and the commands that only forward.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "core/icq/IcqProgram.h"
#include "gui/app/FormMain.h"
#include "gui/app/MainMenu.h"
#include "gui/app/MenuStrip.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/SystemColor.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// Separators become "-" so the expected lists show where each separator falls.
QStringList captions(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? "-" : action->text());
    return items;
}

TEST(PopUpMenu, HoldsTheTreeAndOpensBelowTheStrip) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    MainMenu& menu = *form.mainMenu();

    EXPECT_EQ(captions(menu.PopUpMnu()),
              QStringList({"&Tintora", "-", "ICQ Options", "-", "&Paste Hex Color",
                           "&Copy Hex Color", "-", "&Save Settings", "&Undo Changes", "&Refresh",
                           "-", "&Close", "-", "&Make Readable", "&History..."}));
    EXPECT_EQ(captions(menu.MnuTintora()),
              QStringList({"&About Tintora", "Orvel &On-line", "-", "&Help Pages"}));
    EXPECT_EQ(captions(menu.ICQOptsMnu()),
              QStringList({"&Select ICQ Version", "-", "&Run ICQ", "Set Last &Owner"}));
    // No item is checkable or carries a shortcut. The presses tested under Keys can therefore
    // reach the items only through the window's key table, not through QAction shortcuts.
    for (const QMenu* m : {menu.PopUpMnu(), menu.MnuTintora(), menu.ICQOptsMnu()}) {
        for (const QAction* action : m->actions()) {
            EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        }
    }

    auto* strip = control<OrvelBtn>(&form, "BtnPopUpMenu");
    EXPECT_FALSE(menu.PopUpMnu()->isVisible());
    click(strip);
    ASSERT_TRUE(menu.PopUpMnu()->isVisible());
    // The menu opens with its top-left corner at the strip's bottom-left, mapped to global
    // coordinates.
    EXPECT_EQ(menu.PopUpMnu()->pos(), strip->mapToGlobal(QPoint(0, strip->height())));
    menu.PopUpMnu()->close();
}

TEST(PopUpMenu, TheMenuLabelReadsWellOnTheWindow) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    auto* label = control<QLabel>(&form, "LblMenu");
    EXPECT_EQ(label->text(), "<< menu");
    EXPECT_TRUE(label->font().bold());
    EXPECT_FALSE(label->autoFillBackground());
    const QColor text = label->palette().color(QPalette::WindowText);
    // 4.5:1 is the WCAG 2.x minimum for normal text. The label keeps no background of its own, so
    // it is measured against the window color.
    EXPECT_GE(contrastRatio(text, form.palette().color(QPalette::Window)), 4.5);
    // Any darkening or lightening must keep the three channels equal.
    EXPECT_EQ(text.red(), text.green()) << "still a gray";
    EXPECT_EQ(text.green(), text.blue());
}

TEST(PopUpMenu, LegibleColorsKeepWhatReadsWellAndDarkenWhatDoesNot) {
    const QColor face(212, 208, 200);
    // Black already passes on the light face, so it comes back unchanged. A light gray is darkened
    // until it reaches 4.5:1, and on a dark face a dim gray is lightened instead.
    EXPECT_EQ(legibleOn(QColor(0, 0, 0), face), QColor(0, 0, 0));
    const QColor faint = legibleOn(QColor(160, 160, 160), face);
    EXPECT_GE(contrastRatio(faint, face), 4.5);
    EXPECT_LT(faint.lightness(), 160);
    const QColor onDark = legibleOn(QColor(90, 90, 90), QColor(40, 40, 40));
    EXPECT_GE(contrastRatio(onDark, QColor(40, 40, 40)), 4.5);
    EXPECT_GT(onDark.lightness(), 90);
}

// Real key presses through the window: which menu items they trigger, in order. The
// items' own handlers are disconnected, so only the key table is seen here.
TEST(Keys, PressesReachTheTableBeforeTheFocusedControl) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    QStringList triggered;
    // Only the form's own connections are removed, so save, exit and the other real handlers never
    // run. Each item instead records its object name.
    for (QAction* action : form.mainMenu()->PopUpMnu()->findChildren<QAction*>()) {
        QObject::disconnect(action, &QAction::triggered, &form, nullptr);
        QObject::connect(action, &QAction::triggered, &form,
                         [&triggered, action] { triggered << action->objectName(); });
    }
    auto* red = control<QLineEdit>(&form, "TxtRGB(0)");
    red->setFocus();
    QStringList reachedBox;
    // The filter returns false so the box still receives every key. It records keys as
    // QKeySequence text, matching the names built for each case.
    struct Recorder : QObject {
        QStringList* keys;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                *keys << QKeySequence(static_cast<QKeyEvent*>(e)->keyCombination()).toString();
            return false;
        }
    } recorder;
    recorder.keys = &reachedBox;
    red->installEventFilter(&recorder);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList items;
    };
    const auto Shift = Qt::ShiftModifier, Ctrl = Qt::ControlModifier, Alt = Qt::AltModifier;
    // Modifiers must match exactly: Ctrl+Shift+S does nothing, yet Ctrl+Shift+F1 still opens help.
    // Shift+F12 triggers two items in order, setting the last owner before running ICQ.
    const Case cases[] = {
        {Qt::Key_S, Ctrl, {"MnuSave"}},
        {Qt::Key_S, Ctrl | Shift, {}},
        {Qt::Key_C, Ctrl, {"MnuCopy"}},
        {Qt::Key_C, Ctrl | Shift, {}},
        {Qt::Key_V, Ctrl, {"MnuPaste"}},
        {Qt::Key_Z, Ctrl, {"MnuUndo"}},
        {Qt::Key_F1, {}, {"MnuHelp"}},
        {Qt::Key_F1, Ctrl | Shift, {"MnuHelp"}},
        {Qt::Key_F1, Ctrl, {}},
        {Qt::Key_Escape, Shift, {"MnuExit"}},
        {Qt::Key_Escape, Ctrl, {}},
        {Qt::Key_Space, {}, {"MnuRefresh"}},
        {Qt::Key_F10, Alt, {"MnuLastOwner"}},
        {Qt::Key_F12, Shift, {"MnuLastOwner", "MnuRunIcq"}},
        {Qt::Key_F12, Alt, {"MnuRunIcq"}},
        {Qt::Key_F12, {}, {"MnuRunIcq"}},
        {Qt::Key_F12, Ctrl, {}},
        {Qt::Key_A, Ctrl, {}},
    };
    for (const Case& c : cases) {
        const QString name = QKeySequence(c.key | c.modifiers).toString();
        SCOPED_TRACE(name.toStdString());
        triggered.clear();
        reachedBox.clear();
        QTest::keyClick(form.windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(triggered, c.items);
        // Every press, whether matched in the table or not, still goes on to the focused red box.
        EXPECT_TRUE(reachedBox.contains(name)) << "the key goes on to the focused control";
    }
}

TEST(Keys, SpaceInAColorBoxReloadsAndThenReachesTheBox) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(1).owner(1, "One").style(
        1, "Windows\\Message", {0x000080, 0xFFFFFF, "Tahoma", 160, 0}));
    FormMain& form = h.start();
    WindowStyle edited = form.NewSettings();
    edited.back = 0x123456;
    // The edited back color differs from the stored 0x000080, so a reload by Space is visible.
    form.setNewSettings(edited);
    auto* red = control<QLineEdit>(&form, "TxtRGB(0)");
    red->setFocus();
    bool boxSawSpace = false;
    struct Watch : QObject {
        FormMain* form;
        bool* saw;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
                // Checked inside the filter: by the time the box sees Space, the refresh has
                // already put back the stored color.
                EXPECT_EQ(form->NewSettings().back, 0x000080) << "reloaded before the box";
                *saw = true;
            }
            return false;
        }
    } watch;
    watch.form = &form;
    watch.saw = &boxSawSpace;
    red->installEventFilter(&watch);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(boxSawSpace);
}

// Space on a control that uses it (the owner list, which has the focus at start, or a
// check box) is that control's key alone: the list opens, the box is ticked, and the edit
// is not reloaded away.
TEST(Keys, SpaceOnAControlThatUsesItIsThatControlsKeyAlone) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(1).owner(1, "One").style(
        1, "Windows\\Message", {0x000080, 0xFFFFFF, "Tahoma", 160, 0}));
    FormMain& form = h.start();
    auto* owners = control<QComboBox>(&form, "CmbUserName");
    EXPECT_EQ(QApplication::focusWidget(), owners) << "the owner list has the focus at start";
    WindowStyle edited = form.NewSettings();
    edited.back = 0x123456;
    form.setNewSettings(edited);

    // Space goes to the owner list alone. It opens the list and leaves the edited color
    // unreloaded.
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(form.NewSettings().back, 0x123456) << "not reloaded";
    EXPECT_TRUE(owners->view()->isVisible()) << "the list opened";
    owners->hidePopup();

    auto* backBox = control<QCheckBox>(&form, "ChkSave(0)");
    backBox->setFocus();
    // The back-color box starts ticked, so Space on it must untick it.
    ASSERT_TRUE(backBox->isChecked());
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(backBox->isChecked());
    EXPECT_EQ(form.NewSettings().back, 0x123456) << "not reloaded";
}

TEST(Keys, ShiftF12SetsTheLastOwnerThenStartsIcq) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(1).owner(1, "One").owner(2, "Two"));
    FormMain& form = h.start();
    // Down moves the owner list from owner One to owner Two, number 2.
    QTest::keyClick(control<QComboBox>(&form, "CmbUserName"), Qt::Key_Down);
    QStringList started;
    h.platform().startProgram = [&](const std::string& name) {
        started << QString::fromStdString(name);
        // Reading the registry inside the start hook proves LastOwner was written before ICQ was
        // asked to start.
        EXPECT_EQ(h.dword("Software\\Mirabilis\\ICQ\\Owners", "LastOwner"), 2u)
            << "the owner is set before ICQ starts";
        return true;
    };
    QTest::keyClick(form.windowHandle(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(started, QStringList({"Icq"}));
}

TEST(RunIcq, WithNoIcqProgramFoundTheUserIsTold) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    bool found = false;
    // `found` is captured by reference, so changing it later changes what the hook reports.
    h.platform().startProgram = [&](const std::string&) { return found; };
    const QString told = QString::fromUtf8(icq::kProgramNotFound);
    QTest::keyClick(form.windowHandle(), Qt::Key_F12);
    form.mainMenu()->MnuRunIcq()->trigger();
    // F12 and the menu item each try once, and each failure is told with the same message.
    EXPECT_EQ(h.platform().dialogs().shown(), QStringList({told, told}));

    found = true;
    h.platform().dialogs().clearShown();
    QTest::keyClick(form.windowHandle(), Qt::Key_F12);
    form.mainMenu()->MnuRunIcq()->trigger();
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(Keys, EscClosesTheWindowWithItsShutdownSteps) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(1).owner(1, "One"));
    FormMain& form = h.start();
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // Closing by Esc runs the shutdown steps, which write the window position under General and
    // the owner's OnTop setting under section 1.
    EXPECT_NE(h.ini("General", "WindowX"), "<absent>");
    EXPECT_NE(h.ini("1", "OnTop"), "<absent>");
}

// F1 and "Help Pages" open the help folder's index.html, or the file the help path names;
// a page that is missing, or that the desktop can't open, is told.
TEST(HelpPages, OpenTheIndexPageOfTheHelpFolderOrTellWhyNot) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    QStringList opened;
    bool opens = true;
    h.platform().openPath = [&](const QString& path) {
        opened << path;
        return opens;
    };
    const auto press = [&] {
        h.platform().dialogs().clearShown();
        opened.clear();
        QTest::keyClick(form.windowHandle(), Qt::Key_F1);
        form.mainMenu()->MnuHelp()->trigger();
    };
    const auto help = h.home() / "Help";
    const QString index = QString::fromStdString((help / "index.html").string());
    std::filesystem::create_directories(help);
    // Only window.html exists, so the index is missing. Nothing is opened and each of the two
    // tries tells the missing path.
    writeFile(help / "window.html", "<html></html>");
    press();
    EXPECT_TRUE(opened.isEmpty());
    const QString missing = "The help pages are not there: " + index + " is missing.";
    EXPECT_EQ(h.platform().dialogs().shown(), QStringList({missing, missing}));

    writeFile(help / "index.html", "<html></html>");
    press();
    // Once the index exists, both F1 and the menu item open the index file itself.
    EXPECT_EQ(opened, QStringList({index, index})) << "the page, not the folder";
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());

    // From here the desktop refuses to open the page, and that refusal is told.
    opens = false;
    press();
    EXPECT_EQ(h.platform().dialogs().shown().value(0),
              "The help page " + index + " could not be opened by the desktop.");
}

TEST(HelpPages, TheHelpPathMayNameAFolderWithoutASeparatorOrAFile) {
    const struct {
        const char* helpIndex;
        const char* opens;  // below the program folder
    } cases[] = {
        {":\\Help", "Help/index.html"},
        {":\\Help\\", "Help/index.html"},
        {":\\Help\\window.html", "Help/window.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.helpIndex);
        FormHarness h;
        h.prepare(HiveText());
        // Each HelpIndex resolves below the program folder. A folder, with or without a trailing
        // separator, opens its index.html; a file is opened as named.
        h.writeTintIni(std::string("[General]\r\nICQVer=2\r\nHelpIndex=") + c.helpIndex + "\r\n");
        std::filesystem::create_directories(h.home() / "Help");
        writeFile(h.home() / "Help" / "index.html", "<html></html>");
        writeFile(h.home() / "Help" / "window.html", "<html></html>");
        FormMain& form = h.start();
        QStringList opened;
        h.platform().openPath = [&](const QString& path) {
            opened << path;
            return true;
        };
        form.mainMenu()->MnuHelp()->trigger();
        // make_preferred turns the separators into the platform's own, so the expected path
        // matches the one passed to openPath.
        const auto page = std::filesystem::path(h.home() / c.opens).make_preferred();
        EXPECT_EQ(opened, QStringList{QString::fromStdString(page.string())});
    }
}

// The help set in the repository is whole, and the build puts it beside the program.
TEST(HelpPages, EveryLinkLeadsToAFileOfTheSetAndTheBuildPlacesThem) {
    const fs::path source = dataPath("../../help");
    const fs::path placed = fs::path(TINTORA_EXE).parent_path() / "Help";
    ASSERT_TRUE(fs::exists(source / "index.html"));
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        // Every file of the set, not only the pages, must be placed byte for byte beside the
        // program.
        EXPECT_EQ(readFile(placed / name), readFile(entry.path())) << "placed as it is";
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const QString page = QString::fromStdString(readFile(entry.path()));
        // Only relative links are captured. Values containing '#' or ':' (anchors and links with a
        // scheme) are skipped.
        static const QRegularExpression link("(?:href|src)=\"([^\"#:]+)\"");
        for (auto it = link.globalMatch(page); it.hasNext();) {
            const std::string target = it.next().captured(1).toStdString();
            EXPECT_TRUE(fs::exists(source / target)) << target;
        }
        EXPECT_TRUE(page.contains("<title>Tintora Help")) << "titled";
    }
    // The set must hold at least six HTML pages.
    EXPECT_GE(pages, 6);
}

TEST(Online, OpensTheMakersWebSite) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    QStringList opened;
    h.platform().openPath = [&](const QString& path) {
        opened << path;
        return false;  // a failure is not reported
    };
    form.mainMenu()->MnuOnline()->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("https://")) << opened[0].toStdString();
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(OnTop, TheToggleKeepsTheWindowAndLaterDialogsOnTop) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(1).owner(1, "One"));
    // OnTop=-1 in section 1 is owner 1's stored option, so the window starts on top.
    h.writeTintIni("[General]\r\nICQVer=2\r\n[1]\r\nOnTop=-1\r\n");
    FormMain& form = h.start();
    auto onTop = [](const QWidget& w) {
        return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    EXPECT_TRUE(onTop(form)) << "the owner's stored option";

    auto* toggle = control<OrvelBtn>(&form, "CheckOnTop");
    click(toggle);
    EXPECT_FALSE(toggle->Value());
    EXPECT_FALSE(onTop(form));
    bool aboutOnTop = true;
    // The hook records the About box's on-top flag as it is shown, then closes it.
    h.platform().dialogs().setNextDialogAction([&](QDialog& about) {
        aboutOnTop = onTop(about);
        about.accept();
    });
    form.mainMenu()->MnuAbout()->trigger();
    EXPECT_FALSE(aboutOnTop);

    click(toggle);
    EXPECT_TRUE(onTop(form));
    h.platform().dialogs().setNextDialogAction([&](QDialog& about) {
        aboutOnTop = onTop(about);
        about.accept();
    });
    // After the toggle is turned back on, the About button must open the box on top as well, just
    // as the menu item did when the toggle was off.
    click(control<OrvelBtn>(&form, "BtnAbout"));
    EXPECT_TRUE(aboutOnTop);
}

TEST(Caption, AnEmptyCaptionIsBlankOnScreenNotTheProgramsName) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    EXPECT_EQ(form.windowTitle(), "");
    const QString shown = form.windowHandle()->title();
    // An empty window title would let the platform show the program's name instead. The shown
    // title must be non-empty yet made only of whitespace.
    EXPECT_FALSE(shown.isEmpty()) << "an empty title would show the program's name";
    EXPECT_TRUE(shown.trimmed().isEmpty()) << shown.toStdString();
}

}  // namespace
}  // namespace tintora::test
