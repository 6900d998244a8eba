// The favorite fonts editor, opened from the main window and driven by clicks and keys.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>

#include "core/fonts/FontsIni.h"
#include "gui/app/FormMain.h"
#include "gui/app/GeneralFrame.h"
#include "gui/app/Platform.h"
#include "gui/controls/AppFont.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/fonts/FontFrame.h"
#include "gui/fonts/FontList.h"
#include "gui/fonts/SortedNames.h"
#include "gui/support/FormHarness.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora::test {
namespace {

constexpr std::int32_t kUin = 12345;

// Every test starts from this one style, with Tahoma as its font, and with `favorites` written to
// fonts.ini before the window starts.
FormMain& startWith(FormHarness& h, const std::string& favorites) {
    h.writeFonts(favorites);
    h.prepare(HiveText()
                  .lastOwner(kUin)
                  .owner(kUin, "Alice")
                  .style(kUin, "Windows\\Message", {0x00336699, 0x00FFFFFF, "Tahoma", 160, 0}));
    return h.start();
}

// Opens the editor with the fonts button; `script` acts in it while it is shown.
void edit(FormHarness& h, FormMain& form, const std::function<void(FontList&)>& script) {
    bool ran = false;
    // The action runs on the next dialog the window shows, while that dialog is open. `ran` proves
    // that clicking the fonts button actually opened it. ASSERT_NE inside the lambda leaves only
    // the lambda.
    h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
        auto* editor = dynamic_cast<FontList*>(&dialog);
        ASSERT_NE(editor, nullptr);
        ran = true;
        script(*editor);
    });
    click(form.fontFrame()->BtnFont());
    EXPECT_TRUE(ran);
}

QListWidgetItem* item(QListWidget* list, const QString& name) {
    // The match is exact and case-sensitive, because "DejaVu Sans" and "Dejavu Sans" are separate
    // entries. Exactly one match is expected; with none, value(0) gives a null pointer.
    const auto found = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
}

void pick(QListWidget* list, const QString& name) {
    QListWidgetItem* it = item(list, name);
    ASSERT_NE(it, nullptr);
    // The list is scrolled first so that the item's visual rectangle lies in the viewport and the
    // click lands on it.
    list->scrollToItem(it);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(it).center());
    ASSERT_EQ(list->currentItem(), it);
}

void press(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

QString current(QListWidget* list) {
    return list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text()
                                                                    : QString("<none>");
}

std::string storedList(FormHarness& h) {
    return fontsini::joinList(fontsini::readList(h.home()));
}

// The installed fonts by name. Qt tells a family found at several foundries apart as
// "Family [Foundry]"; the font's name, the one stored for ICQ, is the family alone.
QStringList systemFonts() {
    QStringList names;
    // For example "Foo [Bar]" becomes "Foo", and a family found at several foundries is listed
    // once. The names are then sorted with the same nameLess the favorites use.
    for (QString family : QFontDatabase::families()) {
        if (family.endsWith(']') && family.contains(" ["))
            family.truncate(family.lastIndexOf(" ["));
        if (!names.contains(family))
            names.append(family);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return fontsini::nameLess(a.toStdString(), b.toStdString());
    });
    return names;
}

// The editor opens with the same entries as the main font box and with Arial chosen. The system
// list starts at its first row.
TEST(FontList, OpensOnTheMainListAndTheInstalledFonts) {
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Courier New,Tahoma,Verdana");
    edit(h, form, [&](FontList& e) {
        EXPECT_EQ(e.windowTitle(), "FontsList Editor");
        EXPECT_EQ(entries(e.lstFL()), entries(form.fontFrame()->CmbFont()));
        EXPECT_EQ(current(e.lstFL()), "Arial");
        EXPECT_EQ(entries(e.lstSys()), systemFonts());
        EXPECT_EQ(entries(e.lstSys()).filter(" [").size(), 0) << "no foundry in a font name";
        EXPECT_EQ(e.lstSys()->currentRow(), 0);
        // The style's first color, 0x00336699, shows as the preview's background red 0x99, green
        // 0x66, blue 0x33, so red is in the low byte. The second color, 0x00FFFFFF, becomes the
        // white text.
        const QPalette colors = e.LblPrev()->palette();
        EXPECT_EQ(colors.color(QPalette::Window), QColor(0x99, 0x66, 0x33));
        EXPECT_EQ(colors.color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(e.LblPrev()->text(), "Aa Bb Cc");
        EXPECT_EQ(e.LblPrev()->font().family(), "Arial");
        pick(e.lstSys(), "Tahoma");
        EXPECT_EQ(e.LblPrev()->font().family(), "Tahoma");
        // The preview follows the picked system font, at 8 points.
        EXPECT_EQ(e.LblPrev()->font().pointSize(), 8);
        press(e.cmdCancel());
    });
}

TEST(FontList, AddAndRemove) {
    // The window's font brings Wine's Tahoma into the installed fonts where Wine ships it.
    windowFont();
    const QStringList sys = systemFonts();
    ASSERT_GE(sys.size(), 3);
    const QString dejavu = "DejaVu Sans";
    ASSERT_TRUE(sys.contains(dejavu));
    // Adding a font moves the system list's selection one row down. The expected selection is
    // therefore the font after DejaVu Sans, found from this row.
    const int dejavuRow = static_cast<int>(sys.indexOf(dejavu));

    struct Case {
        const char* name;
        std::string favorites;
        std::function<void(FontList&)> act;
        QStringList favoritesAfter;
        QString favoriteSelected;
        QString systemSelected;
    };
    // Every case ends with Cancel. Each one checks the favorites and both selections as the editor
    // shows them, and that fonts.ini is left as it was.
    const Case cases[] = {
        {"add",
         "Arial,Verdana",
         [&](FontList& e) {
             pick(e.lstSys(), dejavu);
             press(e.cmdAdd());
         },
         {"Arial", dejavu, "Verdana"},
         "Verdana",  // the last favorite, not the added one
         sys.value(dejavuRow + 1)},
        {"double-click adds",
         "Arial",
         [&](FontList& e) {
             pick(e.lstSys(), dejavu);
             QTest::mouseDClick(e.lstSys()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                e.lstSys()->visualItemRect(item(e.lstSys(), dejavu)).center());
         },
         {"Arial", dejavu},
         dejavu,
         sys.value(dejavuRow + 1)},
        {"same case already there",
         "Tahoma,Verdana",
         [&](FontList& e) {
             // A font already among the favorites with the same case is not added again, and both
             // selections stay on Tahoma.
             pick(e.lstSys(), "Tahoma");
             press(e.cmdAdd());
         },
         {"Tahoma", "Verdana"},
         "Tahoma",
         "Tahoma"},
        {"other case is another name",
         "DEJAVU SANS",
         [&](FontList& e) {
             // The favorite "DEJAVU SANS" is shown proper-cased as "Dejavu Sans". The installed
             // "DejaVu Sans" differs from it by case, so it is added as a second entry.
             pick(e.lstSys(), dejavu);
             press(e.cmdAdd());
         },
         {dejavu, "Dejavu Sans"},
         "Dejavu Sans",
         sys.value(dejavuRow + 1)},
        {"the last system font stays selected", "Arial",
         [&](FontList& e) {
             // With no row after the last system font, the selection stays on it. Where the added
             // font sorts depends on nameLess, so the expected order and selection are computed
             // from it.
             pick(e.lstSys(), sys.last());
             press(e.cmdAdd());
         },
         fontsini::nameLess("Arial", sys.last().toStdString()) ? QStringList{"Arial", sys.last()}
                                                               : QStringList{sys.last(), "Arial"},
         fontsini::nameLess("Arial", sys.last().toStdString()) ? sys.last() : QString("Arial"),
         sys.last()},
        {"remove the first",
         "Arial,Courier New,Tahoma",
         [&](FontList& e) {
             // Removing the first favorite leaves nothing selected. Removing a later one selects
             // the entry before it, as the next two cases show.
             pick(e.lstFL(), "Arial");
             press(e.cmdRem());
         },
         {"Courier New", "Tahoma"},
         "<none>",
         sys.first()},
        {"remove the third",
         "Arial,Courier New,Tahoma",
         [&](FontList& e) {
             pick(e.lstFL(), "Tahoma");
             press(e.cmdRem());
         },
         {"Arial", "Courier New"},
         "Courier New",
         sys.first()},
        {"the delete key removes",
         "Arial,Courier New,Tahoma",
         [&](FontList& e) {
             pick(e.lstFL(), "Courier New");
             QTest::keyClick(e.lstFL(), Qt::Key_Delete);
         },
         {"Arial", "Tahoma"},
         "Arial",
         sys.first()},
        {"nothing selected removes nothing",
         "Arial,Courier New",
         [&](FontList& e) {
             pick(e.lstFL(), "Arial");
             press(e.cmdRem());
             // The first press removes Arial and leaves nothing selected, so the second press has
             // nothing to remove.
             press(e.cmdRem());
         },
         {"Courier New"},
         "<none>",
         sys.first()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        FormMain& form = startWith(h, c.favorites);
        // The file is read byte for byte before the editor opens, so the check after Cancel
        // catches any write at all.
        const std::string before = readFile(h.fontsIni());
        edit(h, form, [&](FontList& e) {
            c.act(e);
            EXPECT_EQ(entries(e.lstFL()), c.favoritesAfter);
            EXPECT_EQ(current(e.lstFL()), c.favoriteSelected);
            EXPECT_EQ(current(e.lstSys()), c.systemSelected);
            press(e.cmdCancel());
        });
        EXPECT_EQ(readFile(h.fontsIni()), before);
    }
}

TEST(FontList, OkWritesTheListAndTheMainWindowReadsItBack) {
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Courier New,Tahoma");
    edit(h, form, [&](FontList& e) {
        pick(e.lstFL(), "Arial");
        press(e.cmdRem());
        pick(e.lstFL(), "Courier New");
        press(e.cmdRem());
        press(e.cmdOK());
        EXPECT_FALSE(e.isVisible());
    });
    // OK writes the whole file in this exact form, with CRLF line ends. The main font box then
    // reloads from it and selects Tahoma, the style's font.
    EXPECT_EQ(readFile(h.fontsIni()), "[Fonts]\r\nFonts_List=Tahoma\r\n");
    EXPECT_EQ(entries(form.fontFrame()->CmbFont()), QStringList{"Tahoma"});
    EXPECT_EQ(form.fontFrame()->CmbFont()->currentText(), "Tahoma");
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

// An empty list is refused with a message. The editor stays open and nothing is written.
TEST(FontList, OkWithNoFavoriteIsRefused) {
    FormHarness h;
    FormMain& form = startWith(h, "Tahoma");
    const std::string before = readFile(h.fontsIni());
    edit(h, form, [&](FontList& e) {
        pick(e.lstFL(), "Tahoma");
        press(e.cmdRem());
        press(e.cmdOK());
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(h.platform().dialogs().shown(),
                  QStringList{"You must add at least one font to the fonts list"});
        press(e.cmdCancel());
    });
    EXPECT_EQ(readFile(h.fontsIni()), before);
}

// Cancel writes nothing but makes the main window read fonts.ini again. The main list therefore
// shows Georgia, written while the editor was open, sorted among the others, and keeps Tahoma, the
// style's font.
TEST(FontList, CancelWritesNothingAndTheMainListIsReadAgain) {
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Tahoma");
    edit(h, form, [&](FontList& e) {
        pick(e.lstFL(), "Arial");
        press(e.cmdRem());
        // Changed by other means meanwhile.
        h.writeFonts("Georgia,Arial,Tahoma");
        press(e.cmdCancel());
    });
    EXPECT_EQ(storedList(h), "Georgia,Arial,Tahoma");
    EXPECT_EQ(entries(form.fontFrame()->CmbFont()), (QStringList{"Arial", "Georgia", "Tahoma"}));
    EXPECT_EQ(form.fontFrame()->CmbFont()->currentText(), "Tahoma");
}

TEST(FontList, AFailedWriteAfterOkIsToldAndTheEditorStaysOpen) {
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Tahoma");
    edit(h, form, [&](FontList& e) {
        // A folder where the file should be can't be replaced.
        std::filesystem::remove(h.fontsIni());
        std::filesystem::create_directory(h.fontsIni());
        press(e.cmdOK());
        EXPECT_TRUE(e.isVisible());
        ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
        EXPECT_TRUE(
            h.platform().dialogs().shown()[0].startsWith("The fonts list could not be saved to "));
        press(e.cmdCancel());
    });
}

TEST(FontList, EnterAndEscPressNothing) {
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Tahoma");
    const std::string before = readFile(h.fontsIni());
    edit(h, form, [&](FontList& e) {
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        // Return and Escape close nothing and press nothing on any button. Even with Remove
        // focused and Arial chosen, both favorites are still there afterwards.
        for (QPushButton* button : {e.cmdOK(), e.cmdCancel(), e.cmdRem()}) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Escape);
            EXPECT_TRUE(e.isVisible());
        }
        EXPECT_EQ(entries(e.lstFL()), (QStringList{"Arial", "Tahoma"}));
        press(e.cmdCancel());
    });
    EXPECT_EQ(readFile(h.fontsIni()), before);
}

TEST(FontList, PutsItselfOnTopWhenTheMainWindowIsOnTop) {
    for (const bool onTop : {false, true}) {
        SCOPED_TRACE(onTop);
        FormHarness h;
        FormMain& form = startWith(h, "Arial,Tahoma");
        // Clicking CheckOnTop puts the main window on top. The editor must then carry the
        // stay-on-top flag, both as a widget flag and on its native window.
        if (onTop)
            click(form.generalFrame()->CheckOnTop());
        edit(h, form, [&](FontList& e) {
            EXPECT_EQ(e.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            ASSERT_NE(e.windowHandle(), nullptr);
            EXPECT_EQ(e.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            press(e.cmdCancel());
        });
    }
}

}  // namespace
}  // namespace tintora::test
