// The presets editor's Share menu: import, export, rename, and a preset as a line of text,
// with real files and the real clipboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/SystemColor.h"
#include "gui/platform/Dialogs.h"
#include "gui/presets/PresetsEdit.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/support/PresetsHarness.h"

namespace tintora::test {
namespace {

// Dark blue and white, Tahoma 10 bold, saved as `name`.
std::string darkNamed(const std::string& name) {
    // Back_Color 8388608 is 0x800000, which the copied line writes as 000080 in kDarkLine, so the
    // line gives a color's bytes in the other order. Font_Bold -1 means on and 0 means off, as the
    // B among the line's effects shows.
    return presetText({{"Preset_Name", name},
                       {"Back_Color", "8388608"},
                       {"Pen_Color", "16777215"},
                       {"Font_Name", "Tahoma"},
                       {"Font_Size", "10"},
                       {"Font_Bold", "-1"},
                       {"Font_Italic", "0"},
                       {"Font_Strikethru", "0"},
                       {"Font_Underline", "0"}});
}
// These are the expected bytes of dark.ini. The export test, the declined import and the declined
// paste each compare a file with it byte for byte.
const std::string kDark = darkNamed("Dark");
const std::string kLight = presetText({{"Preset_Name", "Light"}, {"Back_Color", "16777215"}});
// This is the copied line up to its last field. It holds a prefix with a version, then name, back,
// pen, font, size and effects (B for bold), each closed by a bar. The check that follows is not
// fixed here, so the copy test matches only this prefix and counts the check's length.
const QString kDarkLine = "tintora-preset:1|Dark|000080|FFFFFF|Tahoma|10|B|";

// Opens the Share menu with the pointer and picks an item by its underlined letter.
void share(PresetsEdit& d, Qt::Key letter) {
    // The button is clicked with the mouse and the item is picked by a key, so both the click and
    // the menu's mnemonics are exercised. An ASSERT failing here leaves only this helper, and the
    // calling test goes on.
    QTest::mouseClick(d.cmdShare(), Qt::LeftButton);
    ASSERT_TRUE(d.mnuShare()->isVisible());
    QTest::keyClick(d.mnuShare(), letter);
    // Picking an item by its letter must close the menu, so each share() call starts from a closed
    // menu.
    EXPECT_FALSE(d.mnuShare()->isVisible());
}

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Starts from the presets Dark and Light, with an empty incoming folder under home() to import
// from and export to.
struct Shared : PresetsHarness {
    Shared() {
        // The preset files are written before start(), as every test here does, so they are in
        // place when the app starts.
        preset("dark.ini", kDark);
        preset("light.ini", kLight);
        start();
        // Files to import, and the export target, are put here rather than in folder().
        incoming = home() / "incoming";
        std::filesystem::create_directories(incoming);
    }
    Dialogs& dialogs() { return platform().dialogs(); }
    std::filesystem::path incoming;
};

TEST(PresetsShare, ImportTakesOnlyPresetsAndAsksBeforeReplacingOne) {
    Shared h;
    writeFile(h.incoming / "notes.ini", "Remember the milk.\n");
    writeFile(h.incoming / "Sunset.INI", presetText({{"Back_Color", "33023"}}));
    const std::string otherDark =
        presetText({{"Preset_Name", "DARK"}, {"Back_Color", "0"}, {"Pen_Color", "255"}});
    writeFile(h.incoming / "theirs.ini", otherDark);
    const auto before = tree(h.folder());
    editor(h, [&](PresetsEdit& d) {
        // A nullopt input is the user canceling the file prompt: nothing is shown and nothing
        // changes.
        h.dialogs().setNextInput(std::nullopt);
        share(d, Qt::Key_I);
        h.dialogs().setNextInput(pathText(h.incoming / "notes.ini"));
        share(d, Qt::Key_I);
        // Only the refusal of notes.ini is shown; the canceled import added no message.
        EXPECT_EQ(h.dialogs().shown(),
                  QStringList{"notes.ini is not a preset: it has no [Preset] section."});
        // before was taken after the incoming files were written, so this shows the presets folder
        // took nothing from either try.
        EXPECT_EQ(tree(h.folder()), before);

        // Named after its file, and chosen in the list.
        h.dialogs().setNextInput(pathText(h.incoming / "Sunset.INI"));
        // Sunset.INI has no Preset_Name, so the preset takes its name from the file's stem.
        share(d, Qt::Key_I);
        EXPECT_EQ(items(d.LstPresets()), QStringList({"Dark", "Light", "Sunset"}));
        // Sorted as Dark, Light, Sunset, the new preset is row 2, and it is also the one the
        // preview shows.
        EXPECT_EQ(d.LstPresets()->currentRow(), 2);
        EXPECT_EQ(backOf(d.LblPreview()), rgb(33023));
        // The file is saved under a lower-case name. The imported text is kept as it was, with
        // Preset_Name=Sunset appended using CRLF line ends.
        EXPECT_EQ(readFile(h.folder() / "sunset.ini"),
                  readFile(h.incoming / "Sunset.INI") + "Preset_Name=Sunset\r\n");

        // Another Dark: replaced only on Yes.
        h.dialogs().clearShown();
        h.dialogs().setNextInput(pathText(h.incoming / "theirs.ini"));
        // DARK matches the listed Dark whatever the letter case, so the import asks first;
        // answering No leaves dark.ini as it was.
        h.dialogs().setNextAnswer(false);
        share(d, Qt::Key_I);
        EXPECT_EQ(h.dialogs().shown(),
                  QStringList{"A preset named DARK exists already. Do you want to replace it?"});
        EXPECT_EQ(readFile(h.folder() / "dark.ini"), kDark);
        h.dialogs().setNextInput(pathText(h.incoming / "theirs.ini"));
        h.dialogs().setNextAnswer(true);
        share(d, Qt::Key_I);
        // Yes writes the imported text over dark.ini, which keeps its lower-case name, and the
        // list shows the incoming name DARK in Dark's place.
        EXPECT_EQ(readFile(h.folder() / "dark.ini"), otherDark);
        EXPECT_EQ(items(d.LstPresets()), QStringList({"DARK", "Light", "Sunset"}));
        d.accept();
    });
    // Once the editor is accepted, the main window's list holds the same names.
    EXPECT_EQ(h.listed(), QStringList({"DARK", "Light", "Sunset"}));
}

TEST(PresetsShare, ExportWritesTheChosenPresetsFileWhereTheUserSays) {
    Shared h;
    editor(h, [&](PresetsEdit& d) {
        // Row 0 is Dark. The export copies its file's bytes unchanged to a name with a blank in
        // it, and shows no message.
        clickRow(d.LstPresets(), 0);
        h.dialogs().setNextInput(pathText(h.incoming / "for a friend.ini"));
        share(d, Qt::Key_E);
        d.accept();
    });
    EXPECT_EQ(readFile(h.incoming / "for a friend.ini"), kDark);
    EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST(PresetsShare, RenameMovesTheFileAndItsNameOrRefusesAsASaveDoes) {
    // " Night Sky " is trimmed and moves dark.ini to night sky.ini with the new Preset_Name.
    // "../Night" is refused as a save would refuse it. "light" is refused because light.ini,
    // matched without regard to case, belongs to Light. A cancel changes nothing.
    const struct {
        const char* typed;  // nullptr: the user cancels
        QStringList listed;
        QStringList shown;
        std::map<std::string, std::string> files;
    } cases[] = {
        {" Night Sky ",
         {"Light", "Night Sky"},
         {},
         {{"light.ini", kLight}, {"night sky.ini", darkNamed("Night Sky")}}},
        {"../Night",
         {"Dark", "Light"},
         {"\"../Night\" cannot be a preset name: it holds a path separator (/ or \\). A preset "
          "name is the name of its file in the presets folder."},
         {{"dark.ini", kDark}, {"light.ini", kLight}}},
        {"light",
         {"Dark", "Light"},
         {"The preset Dark could not be renamed: another preset has its file, light.ini."},
         {{"dark.ini", kDark}, {"light.ini", kLight}}},
        {nullptr, {"Dark", "Light"}, {}, {{"dark.ini", kDark}, {"light.ini", kLight}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "canceled");
        // Each case starts from a fresh Shared, so a rename in one case cannot leave files behind
        // for the next.
        Shared h;
        editor(h, [&](PresetsEdit& d) {
            // With no row clicked, Dark is the current preset and so the one renamed.
            h.dialogs().setNextInput(c.typed ? std::optional<QString>(c.typed) : std::nullopt);
            share(d, Qt::Key_N);
            EXPECT_EQ(h.dialogs().shown(), c.shown);
            EXPECT_EQ(items(d.LstPresets()), c.listed);
            // Only an accepted rename moves the selection to Night Sky; a refusal or a cancel
            // leaves it on Dark.
            EXPECT_EQ(d.LstPresets()->currentItem()->text(),
                      c.typed && c.shown.isEmpty() ? QString("Night Sky") : QString("Dark"));
            d.accept();
        });
        // files lists the folder's whole tree, so a refused rename is also shown to leave no stray
        // file.
        EXPECT_EQ(tree(h.folder()), c.files);
        EXPECT_EQ(h.listed(), c.listed);
    }
}

TEST(PresetsShare, ACopiedLinePastesBackAsThePresetAndOtherTextIsRefused) {
    QString line;
    {
        // This harness is destroyed at the end of the block, so the paste below starts from a
        // second app whose folder holds only Light.
        Shared h;
        editor(h, [&](PresetsEdit& d) {
            // If the copy wrote nothing, the clipboard would still hold "before" and fail the
            // startsWith check below.
            QApplication::clipboard()->setText("before");
            share(d, Qt::Key_C);
            line = QApplication::clipboard()->text();
            d.accept();
        });
    }
    ASSERT_TRUE(line.startsWith(kDarkLine)) << line.toStdString();
    // The check is exactly 8 characters long, following the last bar of kDarkLine.
    EXPECT_EQ(line.size(), kDarkLine.size() + 8);

    PresetsHarness h;
    h.preset("light.ini", kLight);
    h.start();
    Dialogs& dialogs = h.platform().dialogs();
    editor(h, [&](PresetsEdit& d) {
        // "hello" lacks the prefix. Changing FFFFFF to FFFFFE alters the pen field, so the check
        // no longer matches. line.left(30) ends at tintora-preset:1|Dark|000080|F (17 + 5 + 7 + 1
        // characters), so it holds the three fields Dark, 000080 and F.
        const struct {
            QString text;
            QString shown;
        } refused[] = {
            {"hello",
             "The clipboard's text is not a preset. It does not hold tintora-preset:, which "
             "begins a preset's text."},
            {QString(line).replace("FFFFFF", "FFFFFE"),
             "The clipboard's text is not a preset. Its check does not match: the text was "
             "changed or cut after it was copied."},
            {line.left(30),
             "The clipboard's text is not a preset. It holds 3 of the 7 fields "
             "name|back|pen|font|size|effects|check: it was cut or changed."},
        };
        for (const auto& r : refused) {
            dialogs.clearShown();
            QApplication::clipboard()->setText(r.text);
            share(d, Qt::Key_P);
            EXPECT_EQ(dialogs.shown(), QStringList{r.shown});
        }
        // None of the three refused texts added a preset.
        EXPECT_EQ(items(d.LstPresets()), QStringList({"Light"}));

        dialogs.clearShown();
        // The line is found inside other text, with words before it and another line after it, as
        // a chat message would carry it.
        QApplication::clipboard()->setText("Mine: " + line + "\n-- sent from a chat");
        share(d, Qt::Key_P);
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(items(d.LstPresets()), QStringList({"Dark", "Light"}));
        // The pasted Dark sorts before Light, becomes the current row, and its back color reaches
        // the preview.
        EXPECT_EQ(d.LstPresets()->currentRow(), 0);
        EXPECT_EQ(backOf(d.LblPreview()), rgb(8388608));

        // Again: a preset of that name is replaced only when the user says so.
        dialogs.setNextAnswer(false);
        share(d, Qt::Key_P);
        EXPECT_EQ(dialogs.shown(),
                  QStringList{"A preset named Dark exists already. Do you want to replace it?"});
        d.accept();
    });
    // dark.ini, written from the pasted line, equals kDark byte for byte, so the line carried
    // everything the Dark file held.
    EXPECT_EQ(readFile(h.folder() / "dark.ini"), kDark);
}

// The presets whose colors read below AA for their size are marked, in the list and in the
// main window's presets list, with a mark drawn in the list's own colors.
TEST(PresetsShare, PresetsBelowAAAreMarkedInTheListsColors) {
    PresetsHarness h;
    // Faint's pen reads 4.48:1 on white, under the 4.5:1 that WCAG AA asks of normal text, so it
    // is marked. Large has the same colors, but at 14 bold it counts as large text, for which AA
    // asks only 3:1. Plain, at 4.54:1, passes. The notes file is no preset and gets no mark.
    h.preset("faint.ini", presetText({{"Preset_Name", "Faint"},
                                      {"Back_Color", "16777215"},
                                      {"Pen_Color", "7829367"},  // 777777: 4.48:1
                                      {"Font_Size", "10"}}));
    h.preset("large.ini", presetText({{"Preset_Name", "Large"},
                                      {"Back_Color", "16777215"},
                                      {"Pen_Color", "7829367"},
                                      {"Font_Size", "14"},
                                      {"Font_Bold", "-1"}}));
    h.preset("plain.ini", presetText({{"Preset_Name", "Plain"},
                                      {"Back_Color", "16777215"},
                                      {"Pen_Color", "7763574"}}));  // 767676: 4.54:1
    h.preset("zz notes.ini", "Remember the milk.\n");
    h.start();
    const QPalette before = QApplication::palette();
    // 4.48 appears as 4.4: it is cut to one decimal rather than rounded to 4.5, which would read
    // as passing.
    const QString mark = "Contrast 4.4:1, below AA";
    // There is one entry per listed row, in sorted order. Only Faint's holds a mark, and that mark
    // serves as both its tooltip and its accessible description.
    const QList<QVariant> marks = {mark, QVariant(), QVariant(), QVariant()};
    QComboBox* combo = h.CmbPreset();
    // The main window's preset box must carry the same marks as the editor's list.
    for (int i = 0; i < combo->count(); ++i) {
        SCOPED_TRACE(combo->itemText(i).toStdString());
        EXPECT_EQ(combo->itemData(i, Qt::ToolTipRole), marks[i]);
        EXPECT_EQ(combo->itemData(i, Qt::AccessibleDescriptionRole), marks[i]);
    }

    struct Scheme {
        const char* name;
        QColor base, text;
    };
    // The list is checked once on a light Base and once on a dark Base, so the mark must be drawn
    // from the palette in use rather than in fixed colors.
    for (const Scheme& s : {Scheme{"light", QColor(255, 255, 255), QColor(0, 0, 0)},
                            Scheme{"dark", QColor(0x2a, 0x2a, 0x2a), QColor(0xee, 0xee, 0xee)}}) {
        SCOPED_TRACE(s.name);
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Base, s.base);
        palette.setColor(QPalette::Text, s.text);
        QApplication::setPalette(palette);
        editor(h, [&](PresetsEdit& d) {
            QListWidget* list = d.LstPresets();
            ASSERT_EQ(items(list), QStringList({"Faint", "Large", "Plain", "zz notes.ini"}));
            for (int i = 0; i < list->count(); ++i) {
                EXPECT_EQ(list->item(i)->data(Qt::ToolTipRole), marks[i]);
                EXPECT_EQ(list->item(i)->data(Qt::AccessibleDescriptionRole), marks[i]);
                // Unmarked rows carry an icon too, so every name starts at the same indent.
                EXPECT_FALSE(list->item(i)->icon().isNull()) << "the names stay lined up";
            }
            // Enough of the mark stands out from the list's face to be seen.
            const QImage drawn = list->item(0)->icon().pixmap(16).toImage();
            int seen = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    seen += c.alpha() == 255 && contrastRatio(c, s.base) >= kMarkContrast;
                }
            }
            EXPECT_GE(seen, 20);
            const QImage blank = list->item(2)->icon().pixmap(16).toImage();
            // Plain's icon is blank: its center pixel is fully transparent.
            EXPECT_EQ(blank.pixelColor(8, 8).alpha(), 0);
            d.accept();
        });
    }
    // The palette is application-wide, so it is put back for any test that runs later in the
    // process.
    QApplication::setPalette(before);
}

TEST(PresetsShare, TheMenuIsReachedByKeyboardAndNamed) {
    Shared h;
    editor(h, [&](PresetsEdit& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // Focus is put on cmdDel so that a single Tab must reach cmdShare, which pins their tab
        // order.
        d.cmdDel()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d.cmdShare())
            << QApplication::focusWidget()->objectName().toStdString();
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(d.cmdShare());
        ASSERT_NE(button, nullptr);
        // Assistive tools get the name Share and a description that is not empty.
        EXPECT_EQ(button->text(QAccessible::Name), "Share");
        EXPECT_FALSE(button->text(QAccessible::Description).isEmpty());
        // Space on the focused button opens the menu, as a click does.
        QTest::keyClick(d.windowHandle(), Qt::Key_Space);
        ASSERT_TRUE(d.mnuShare()->isVisible());
        QStringList texts;
        for (QAction* a : d.mnuShare()->actions()) {
            if (!a->isSeparator())
                texts << a->text();
        }
        // Separators are skipped. Each item's text keeps its & mnemonic, which marks the letter
        // share() presses.
        EXPECT_EQ(texts, QStringList({"&Import...", "&Export...", "Re&name...", "&Copy as Text",
                                      "&Paste"}));
        // Escape closes only the menu; the dialog stays open.
        QTest::keyClick(d.mnuShare(), Qt::Key_Escape);
        EXPECT_FALSE(d.mnuShare()->isVisible());
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
}

// A mark makes no row higher than a decoration must (a pixel above and below it), so a
// marked list shows about as many presets as before, and its popup is wide enough for the
// names beside the marks.
TEST(PresetsShare, MarksKeepTheListsRowsAndNames) {
    // Row heights are indexed by marked: 0 for the plain run and 1 for the marked run.
    int comboRow[2] = {};
    int listRow[2] = {};
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "plain");
        PresetsHarness h;
        h.preset("amber.ini", presetText({{"Preset_Name", "Amber Terminal"},
                                          {"Back_Color", "0"},
                                          {"Pen_Color", "65535"}}));
        h.preset("classic.ini", presetText({{"Preset_Name", "Classic"},
                                            {"Back_Color", "16777215"},
                                            {"Pen_Color", marked ? "13421772" : "0"}}));
        h.start();
        QComboBox* combo = h.CmbPreset();
        ASSERT_EQ(combo->itemIcon(1).isNull(), !marked);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // This measures row 0, Amber Terminal, which has no mark in either run.
        comboRow[marked] = view->visualRect(view->model()->index(0, 0)).height();
        if (marked) {
            // With marks present, the popup must be at least as wide as the column's size hint, so
            // no name beside a mark is cut off.
            EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0));
        }
        combo->hidePopup();
        editor(h, [&](PresetsEdit& d) {
            QListWidget* list = d.LstPresets();
            listRow[marked] = list->visualItemRect(list->item(0)).height();
            d.accept();
        });
    }
    // A mark may add at most 2 pixels to a row: one above and one below.
    EXPECT_LE(comboRow[1], comboRow[0] + 2);
    EXPECT_LE(listRow[1], listRow[0] + 2);
}

}  // namespace
}  // namespace tintora::test
