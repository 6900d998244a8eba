/*
 * Builds the main window's pop-up menu tree and hands out its items. The constructor fills
 * PopUpMnu with two submenus and the plain items in the order they show. Every item, submenu and
 * separator gets an object name, so it can be looked up by name. item() maps a key-table command
 * to the action that command triggers.
 */
#include "gui/app/MainMenu.h"

#include <QAction>
#include <QMenu>

namespace tintora {

namespace {

// The caption is UTF-8 and its & marks the mnemonic letter; the object name is Latin-1.
QAction* addItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// The submenu and the action that opens it from the parent both carry the name, so a search by
// name finds it among the parent's actions or among the child widgets.
QMenu* addSubmenu(QMenu* menu, const char* name, const char* caption) {
    QMenu* submenu = menu->addMenu(QString::fromUtf8(caption));
    submenu->setObjectName(QString::fromLatin1(name));
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    return submenu;
}

}  // namespace

// The owner widget is the parent of both this object and the menu, so both are deleted with it.
// The menu stays hidden until something shows it as a pop-up.
MainMenu::MainMenu(QWidget* owner) : QObject(owner), popUpMnu_(new QMenu("PopUpMenu", owner)) {
    popUpMnu_->setObjectName("PopUpMnu");

    mnuTintora_ = addSubmenu(popUpMnu_, "MnuTintora", "&Tintora");
    mnuAbout_ = addItem(mnuTintora_, "MnuAbout", "&About Tintora");
    mnuOnline_ = addItem(mnuTintora_, "MnuOnline", "Orvel &On-line");
    addSeparator(mnuTintora_, "Space1");
    mnuHelp_ = addItem(mnuTintora_, "MnuHelp", "&Help Pages");

    addSeparator(popUpMnu_, "Space2");
    icqOptsMnu_ = addSubmenu(popUpMnu_, "ICQOptsMnu", "ICQ Options");
    mnuICQVer_ = addItem(icqOptsMnu_, "MnuICQVer", "&Select ICQ Version");
    addSeparator(icqOptsMnu_, "Space6");
    mnuRunIcq_ = addItem(icqOptsMnu_, "MnuRunIcq", "&Run ICQ");
    mnuLastOwner_ = addItem(icqOptsMnu_, "MnuLastOwner", "Set Last &Owner");

    addSeparator(popUpMnu_, "Space3");
    mnuPaste_ = addItem(popUpMnu_, "MnuPaste", "&Paste Hex Color");
    mnuCopy_ = addItem(popUpMnu_, "MnuCopy", "&Copy Hex Color");
    addSeparator(popUpMnu_, "Space4");
    mnuSave_ = addItem(popUpMnu_, "MnuSave", "&Save Settings");
    mnuUndo_ = addItem(popUpMnu_, "MnuUndo", "&Undo Changes");
    mnuRefresh_ = addItem(popUpMnu_, "MnuRefresh", "&Refresh");
    addSeparator(popUpMnu_, "Space5");
    mnuExit_ = addItem(popUpMnu_, "MnuExit", "&Close");
    addSeparator(popUpMnu_, "SpaceHistory");
    mnuReadable_ = addItem(popUpMnu_, "MnuReadable", "&Make Readable");
    mnuHistory_ = addItem(popUpMnu_, "MnuHistory", "&History...");
}

// A command not listed here gives nullptr. About, On-line, Select ICQ Version, History and Make
// Readable have no command at all.
QAction* MainMenu::item(KeyCommand command) const {
    switch (command) {
        case KeyCommand::Copy:
            return mnuCopy_;
        case KeyCommand::Paste:
            return mnuPaste_;
        case KeyCommand::Save:
            return mnuSave_;
        case KeyCommand::Undo:
            return mnuUndo_;
        case KeyCommand::Exit:
            return mnuExit_;
        case KeyCommand::Refresh:
            return mnuRefresh_;
        case KeyCommand::Help:
            return mnuHelp_;
        case KeyCommand::LastOwner:
            return mnuLastOwner_;
        case KeyCommand::RunIcq:
            return mnuRunIcq_;
    }
    return nullptr;
}

}  // namespace tintora
