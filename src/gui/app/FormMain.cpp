/*
 * The main window ties the edit session (New and Current Settings, owner, target, ICQ version) to
 * its frames and menus. The constructor builds and places the frames, connects their signals to
 * handlers named after their controls, and shows the start style; Form_Load then reads the General
 * settings, the fonts, the owners and the presets, and a close after a completed load writes the
 * owner's options and the window position. Choosing an owner writes the options of the owner
 * before it, reads the new owner's options and loads the Message Box style. Save, Undo and history
 * restore each pass through saveHasKey before the session writes, and CopySettings afterwards
 * makes Current Settings match what was written. Keys reach eventFilter on the window handle and
 * run menu actions through keyCommands.
 */
#include "gui/app/FormMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/app/BuildInfo.h"
#include "core/app/KeyTable.h"
#include "core/icq/IcqLayout.h"
#include "core/icq/IcqProgram.h"
#include "core/icq/StoreFailureText.h"
#include "core/icq/StyleStore.h"
#include "core/presets/PresetFile.h"
#include "core/session/SaveHistory.h"
#include "core/settings/Misc.h"
#include "core/settings/ShellTarget.h"
#include "core/settings/TintIni.h"
#include "gui/app/About.h"
#include "gui/app/GeneralFrame.h"
#include "gui/app/HistoryDialog.h"
#include "gui/app/KeyCodes.h"
#include "gui/app/MainMenu.h"
#include "gui/app/MenuStrip.h"
#include "gui/app/Platform.h"
#include "gui/color/ColorFrame.h"
#include "gui/color/StyleContrast.h"
#include "gui/controls/AppFont.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/controls/Twips.h"
#include "gui/controls/cTooltip.h"
#include "gui/fonts/FontFrame.h"
#include "gui/icq/EditFrame.h"
#include "gui/icq/ContrastLabel.h"
#include "gui/icq/PreviewFrame.h"
#include "gui/icq/SavingFrame.h"
#include "gui/icq/UserDataFrame.h"
#include "gui/icq/VersionCheck.h"
#include "gui/platform/BusyCursor.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/settings/SetOnTop.h"
#include "gui/settings/ShellOpen.h"

namespace tintora {

namespace {

// The client area as designed; placeFrames adds the preview's extra room to it.
constexpr int kClientWidth = 4950;  // twips
constexpr int kClientHeight = 3795;

// What the platform gets for an empty caption.
const QString kBlankCaption = QStringLiteral(" ");

// Uses the string's size rather than a terminator to mark where the text ends.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FormMain::FormMain(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform),
      session_(platform.registry(), platform.programFolder()) {
    setObjectName("FormMain");
    setFont(windowFont());
    setWindowTitle(QString());
    // The designed position holds until OpenSettings moves the window to the one stored in
    // tint.ini.
    move(twipsToPixels(tintini::kDesignedWindowX), twipsToPixels(tintini::kDesignedWindowY));
    // Icon 1 is the window's built-in icon.
    setWindowIcon(appIcon(1));
    // Before anything is loaded the previews show the window's own font.
    session_.newSettings().fontName = "Tahoma";
    buildFrames();
    connectHandlers();
    showNewSettings();
    // Current Settings start equal to New Settings, so both previews show the same start style.
    CopySettings();
}

FormMain::~FormMain() = default;

void FormMain::buildFrames() {
    userData_ = new UserDataFrame(this);
    general_ = new GeneralFrame(this);
    // The color frame is given the session's New Settings and announces its edits with edited,
    // which repaints the preview.
    color_ = new ColorFrame(session_.newSettings(), platform_.clipboard(), this);
    preview_ = new PreviewFrame(this);
    saving_ = new SavingFrame(this);
    edit_ = new EditFrame(this);
    font_ =
        new FontFrame(session_.newSettings(), platform_.programFolder(), platform_.dialogs(), this);
    presets_ = new PresetsFrame(
        {session_.newSettings(), session_.sizeText(), sub_.presetsFolder, platform_.dialogs(),
         platform_.clipboard()},
        this);
    menuStrip_ = new MenuStrip(this);
    menu_ = new MainMenu(this);
    // Runs after every frame exists, since it reads the preview's extra room and places the others
    // around it.
    placeFrames();
}

void FormMain::placeFrames() {
    // Where the preview needs more room for its captions, its row grows taller and the
    // right-hand column wider; the rows below move down. At the usual sizes every frame
    // is at its designed place.
    const QSize extra = preview_->extraRoom();
    const int dx = extra.width();
    const int dy = extra.height();
    userData_->setGeometry(twipsRect(30, 0, 2535, 675));
    // With an extra room of 120×40 pixels this frame grows 120 wider, the preview grows by 120×40,
    // and the rows below it move down 40.
    general_->setGeometry(twipsRect(2610, 0, 2295, 675).adjusted(0, 0, dx, 0));
    color_->setGeometry(twipsRect(30, 675, 2955, 1335).adjusted(0, 0, 0, dy));
    preview_->setGeometry(twipsRect(3030, 675, 1875, 1335).adjusted(0, 0, dx, dy));
    saving_->setGeometry(twipsRect(30, 2010, 2955, 795).translated(0, dy));
    edit_->setGeometry(twipsRect(3030, 2010, 1875, 795).translated(0, dy).adjusted(0, 0, dx, 0));
    font_->setGeometry(twipsRect(30, 2790, 2355, 975).translated(0, dy));
    presets_->setGeometry(twipsRect(2430, 2790, 2475, 735).translated(0, dy).adjusted(0, 0, dx, 0));
    menuStrip_->setGeometry(twipsRect(MenuStrip::kLeft, MenuStrip::kTop,
                                      kClientWidth - MenuStrip::kLeft,
                                      kClientHeight - MenuStrip::kTop)
                                .translated(0, dy)
                                .adjusted(0, 0, dx, 0));
    // The window keeps a fixed size, so the extra room is added to it here.
    setFixedSize(twipsSize(kClientWidth, kClientHeight) + extra);
}

void FormMain::connectHandlers() {
    connect(userData_, &UserDataFrame::ownerPicked, this, [this] { CmbUserName_Click(); });
    connect(general_->BtnSaveSettings(), &OrvelBtn::Click, this,
            [this] { BtnSaveSettings_Click(); });
    connect(general_->BtnUndo(), &OrvelBtn::Click, this, [this] { BtnUndo_Click(); });
    connect(edit_, &EditFrame::chosen, this, &FormMain::OptSave_Click);
    connect(general_, &GeneralFrame::onTopChanged, this, &FormMain::CheckOnTop_Change);
    connect(general_, &GeneralFrame::autoSetChanged, color_, &ColorFrame::setAutoSet);
    connect(color_, &ColorFrame::edited, this, &FormMain::showNewSettings);
    // A change in the room the preview's captions need places every frame again.
    connect(preview_, &PreviewFrame::roomChanged, this, &FormMain::placeFrames);
    connect(font_, &FontFrame::edited, this, &FormMain::showNewSettings);
    connect(font_, &FontFrame::sizeChanged, this,
            [this](const std::string& text) { session_.setSizeText(text); });
    connect(presets_, &PresetsFrame::presetChosen, this, &FormMain::SetPresetValues);
    connect(general_->BtnAbout(), &OrvelBtn::Click, this, &FormMain::BtnAbout_Click);
    connect(menuStrip_->BtnPopUpMenu(), &OrvelBtn::Click, this, &FormMain::BtnPopUpMenu_Click);

    // The items that only forward go straight to the handler that does the work.
    connect(menu_->MnuAbout(), &QAction::triggered, this, &FormMain::BtnAbout_Click);
    connect(menu_->MnuOnline(), &QAction::triggered, this, [this] { MnuOnline_Click(); });
    connect(menu_->MnuHelp(), &QAction::triggered, this, [this] { MnuHelp_Click(); });
    connect(menu_->MnuICQVer(), &QAction::triggered, this, [this] { MnuICQVer_Click(); });
    connect(menu_->MnuRunIcq(), &QAction::triggered, this, [this] { MnuRunIcq_Click(); });
    connect(menu_->MnuLastOwner(), &QAction::triggered, this, [this] { MnuLastOwner_Click(); });
    connect(menu_->MnuSave(), &QAction::triggered, this, [this] { BtnSaveSettings_Click(); });
    connect(menu_->MnuUndo(), &QAction::triggered, this, [this] { BtnUndo_Click(); });
    connect(menu_->MnuRefresh(), &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(menu_->MnuHistory(), &QAction::triggered, this, [this] { MnuHistory_Click(); });
    connect(menu_->MnuReadable(), &QAction::triggered, this, &FormMain::MnuReadable_Click);
    // Offered while New Settings read below AA, as the preview's contrast says.
    connect(menu_->PopUpMnu(), &QMenu::aboutToShow, this, [this] {
        menu_->MnuReadable()->setEnabled(preview_->LblContrast()->reading().belowAA());
    });
    connect(menu_->MnuCopy(), &QAction::triggered, color_, &ColorFrame::MnuCopy_Click);
    connect(menu_->MnuPaste(), &QAction::triggered, color_, &ColorFrame::MnuPaste_Click);
    connect(menu_->MnuExit(), &QAction::triggered, this, [this] { MnuExit_Click(); });
}

// ---- Start-up and shutdown ----

bool FormMain::Form_Load() {
    // The General settings come first: they set the presets folder and the ICQ version, and the
    // version decides which keys the owners' styles are read from.
    OpenSettings(SettingsIo::Read);
    // No question yet: New Settings hold only the window's own font until a style is
    // loaded, and that load asks for its font.
    font_->LoadFonts(false);
    LoadUsers();
    // Checked only once the owners are read; exit code 0 and false tell the caller to stop without
    // showing the window.
    if (platform_.anotherInstanceRunning()) {
        exitCode_ = 0;
        return false;
    }
    LoadPresets();
    InitToolTips();
    // Set last, so closeEvent writes the settings only after a completed load.
    loaded_ = true;
    return true;
}

void FormMain::Form_Unload() {
    // Writes the current owner's options first, then the window position.
    if (const auto owner = session_.owner())
        OpenUserSettings(*owner, SettingsIo::Write);
    OpenSettings(SettingsIo::Write);
    if (tooltip_)
        tooltip_->Destroy();
}

void FormMain::closeEvent(QCloseEvent* event) {
    // Clearing the flag first makes a second close event write nothing again.
    if (loaded_) {
        loaded_ = false;
        Form_Unload();
    }
    event->accept();
}

void FormMain::OpenSettings(SettingsIo Output) {
    const auto& folder = platform_.programFolder();
    if (Output == SettingsIo::Write) {
        // Only the position is written back; the other General keys are only read.
        tintini::writeWindowPosition(folder, pixelsToTwips(x()), pixelsToTwips(y()));
        return;
    }
    const tintini::General general = tintini::readGeneral(
        folder, pixelsToTwips(x()), pixelsToTwips(y()), platform_.installedHelp);
    sub_.presetsFolder = general.presetsFolder;
    sub_.helpPath = general.helpPath;
    move(twipsToPixels(general.windowX), twipsToPixels(general.windowY));
    SetIcon(general.icon);
    sub_.debug = general.debug;
    session_.setIcqVersion(general.icqVersion);
    // With a version already chosen, no question is asked.
    if (icq::versionChosen(general.icqVersion))
        return;
    VersionCheck dialog(this, windowIcon(), general.icqVersion, general_->onTop());
    // Without a display the question can't be asked: nothing is chosen, nothing stored.
    if (platform_.dialogs().exec(dialog) != QDialog::Accepted)
        return;
    session_.setIcqVersion(dialog.version());
    // The choice is kept in the session and stored in tint.ini, so the question is not asked
    // again.
    tintini::writeIcqVersion(folder, dialog.version());
}

void FormMain::SetIcon(std::int16_t IconID) {
    const QIcon icon = appIcon(IconID);
    // An icon number that gives no icon falls back to icon 1.
    setWindowIcon(icon.isNull() ? appIcon(1) : icon);
}

void FormMain::DebugMsg(const QString& Msg) {
    // Shown only while the debug flag read from tint.ini is set.
    if (sub_.debug)
        platform_.dialogs().message(this, QString(kTitle) + " Debugger", Msg,
                                    Dialogs::Icon::Information);
}

void FormMain::InitToolTips() {
    tooltip_ = std::make_unique<cTooltip>();
    tooltip_->Create(this);
    tooltip_->setMaxWidth(400);
    tooltip_->setVisibleTime(2000);
    tooltip_->setDelayTime(500);
    struct Tip {
        OrvelBtn* control;
        const char* text;
        bool centered;
    };
    // Each tip is centered except the one of the context-menu strip.
    const Tip tips[] = {
        {general_->BtnSaveSettings(), "Save Current Settings", true},
        {general_->BtnUndo(), "Undo Changes", true},
        {general_->CheckAutoSet(), "Auto-Set Color Values", true},
        {general_->CheckOnTop(), "Always On Top", true},
        {general_->BtnAbout(), "About Tintora", true},
        {color_->CheckLock(), "Lock Color Values", true},
        {color_->CheckPenColor(), "Toggle Pen/Back Color Edit", true},
        {color_->BtnInvert(), "Exchange Color Values", true},
        {font_->BtnFont(), "Edit Fonts List", true},
        {font_->CheckFontSettings(0), "Bold", true},
        {font_->CheckFontSettings(1), "Italic", true},
        {font_->CheckFontSettings(2), "Strikethru", true},
        {font_->CheckFontSettings(3), "Underline", true},
        {presets_->BtnSavePreset(), "Save as Preset", true},
        {presets_->BtnPresets(), "Edit Presets", true},
        {menuStrip_->BtnPopUpMenu(), "Context Menu", false},
    };
    for (const Tip& tip : tips) {
        tooltip_->AddControl(tip.control->hWnd(), QString::fromUtf8(tip.text), tip.centered);
        // Assistive technology names each tool button by what its tip says.
        tip.control->setAccessibleName(QString::fromUtf8(tip.text));
    }
}

// ---- Owners and version ----

bool FormMain::ownerSelected() const {
    return session_.owner().has_value();
}

void FormMain::LoadUsers() {
    const BusyCursor busy;
    userData_->clearOwners();
    const icq::OwnerList read = icq::readOwners(platform_.registry());
    // Owners are listed before the result is checked, so those read before a failure stay in the
    // list.
    for (const icq::Owner& owner : read.owners)
        userData_->addOwner(fromUtf8(owner.displayName), owner.uin);
    if (!read.result) {
        reportReadFailure("The ICQ owners could not be read.", read.result);
        return;
    }
    // Every listed owner whose UIN equals ICQ's last owner is selected and loaded; when none
    // matches, nothing is selected here.
    const std::int32_t last = icq::readLastOwner(platform_.registry());
    for (int i = 0; i < userData_->ownerCount(); ++i) {
        if (userData_->ownerUin(i) == last) {
            userData_->selectOwner(i);
            CmbUserName_Click();
        }
    }
}

void FormMain::CmbUserName_Click() {
    const int index = userData_->selectedIndex();
    if (index < 0)
        return;
    // The outgoing owner's options are written before the session switches, so they land in that
    // owner's section.
    if (const auto owner = session_.owner())
        OpenUserSettings(*owner, SettingsIo::Write);
    const std::int32_t uin = userData_->ownerUin(index);
    session_.selectOwner(uin);
    userData_->TxtUserNumber()->setText(QString::number(uin));
    OpenUserSettings(uin, SettingsIo::Read);
    // "$u" is replaced first, then "$app": an owner named "Ann" gives kTitle followed by " [Ann]".
    const std::string caption = ReplaceText(
        ReplaceText("$app [$u]", "$u", userData_->ownerName(index).toStdString()), "$app", kTitle);
    setWindowTitle(fromUtf8(caption));
    // Selecting the Message Box loads its style by itself when the Chat Box was selected.
    edit_->OptSave(0)->setChecked(true);
    LoadCSettings(Target::Message);
}

bool FormMain::SetLastICQOwner(std::int32_t UIN) {
    // Only a listed owner can be written as ICQ's last owner.
    for (int i = 0; i < userData_->ownerCount(); ++i) {
        if (userData_->ownerUin(i) != UIN)
            continue;
        const BusyCursor busy;
        const StoreResult result = icq::writeLastOwner(platform_.registry(), UIN);
        if (!result) {
            reportWriteFailure("ICQ's last owner could not be set.", result);
            return false;
        }
        return true;
    }
    // No listed owner has this UIN, so nothing is written.
    platform_.dialogs().message(this, kTitle, fromUtf8(icq::ownerMissingText(std::to_string(UIN))));
    return false;
}

void FormMain::MnuLastOwner_Click() {
    if (const auto owner = session_.owner())
        SetLastICQOwner(*owner);
}

bool FormMain::MnuRunIcq_Click() {
    // A false return lets the command line report the failure after the warning.
    if (platform_.startProgram(std::string(icq::kProgramName)))
        return true;
    platform_.dialogs().message(this, kTitle, QString::fromUtf8(icq::kProgramNotFound),
                                Dialogs::Icon::Warning);
    return false;
}

void FormMain::MnuICQVer_Click() {
    VersionCheck dialog(this, windowIcon(), session_.icqVersion(), general_->onTop());
    if (platform_.dialogs().exec(dialog) != QDialog::Accepted)
        return;
    session_.setIcqVersion(dialog.version());
    tintini::writeIcqVersion(platform_.programFolder(), dialog.version());
    // The owners are read again because the version changes the keys their styles are read from.
    LoadUsers();
}

// ---- Per-owner options ----

void FormMain::OpenUserSettings(std::int32_t UIN, SettingsIo Output) {
    // An owner's section is named by the UIN in decimal, such as "12345".
    const std::string section = std::to_string(UIN);
    const auto& folder = platform_.programFolder();
    if (Output == SettingsIo::Write)
        tintini::writeOwnerOptions(folder, section, ownerOptions());
    else
        showOwnerOptions(tintini::readOwnerOptions(folder, section));
}

tintini::OwnerOptions FormMain::ownerOptions() const {
    tintini::OwnerOptions options;
    options.autoValues = general_->autoSet();
    options.onTop = general_->onTop();
    options.locked = color_->locked();
    options.colorEdit = color_->penColorEdit();
    const SaveChoice choice = saving_->choice();
    // Each save check box becomes 1 when ticked and 0 otherwise.
    for (std::size_t i = 0; i < choice.size(); ++i)
        options.save[i] = choice[i] ? 1 : 0;
    return options;
}

void FormMain::showOwnerOptions(const tintini::OwnerOptions& options) {
    // In the order they are read: Auto-Set before the pen/back switch that follows it.
    general_->setAutoSet(options.autoValues);
    general_->setOnTop(options.onTop);
    color_->setLocked(options.locked);
    color_->setPenColorEdit(options.colorEdit);
    // Any nonzero number reads as ticked.
    saving_->setChoice(
        {options.save[0] != 0, options.save[1] != 0, options.save[2] != 0, options.save[3] != 0});
}

// ---- Window style ----

const WindowStyle& FormMain::NewSettings() const {
    return session_.newSettings();
}

const WindowStyle& FormMain::CurrentSettings() const {
    return session_.currentSettings();
}

void FormMain::setNewSettings(const WindowStyle& style) {
    session_.newSettings() = style;
    showNewSettings();
}

void FormMain::showNewSettings() {
    preview_->setStyle(PreviewFrame::kNew, session_.newSettings());
}

void FormMain::showSession(bool askToAddFont) {
    // The size box's rule takes the size whole; New Settings keep a loaded half point.
    const double size = session_.newSettings().size;
    font_->showSize(session_.sizeText());
    session_.newSettings().size = size;
    const WindowStyle& shown = session_.newSettings();
    font_->setEffects({shown.bold, shown.italic, shown.strikethru, shown.underline});
    preview_->setStyle(PreviewFrame::kCurrent, session_.currentSettings());
    color_->SetColorValues();
    // askToAddFont tells the font frame whether it may ask to add a loaded font that is not in the
    // list.
    font_->SetFontValues(askToAddFont);
    showNewSettings();
}

void FormMain::LoadCSettings(Target Param) {
    const BusyCursor busy;
    // A style that could not be read is not shown as if it were the stored one: the edit
    // stays as it was.
    if (const StoreResult read = session_.load(Param); !read) {
        reportReadFailure("The window style could not be read.", read);
        return;
    }
    showSession(true);
}

bool FormMain::SaveSettings(Target Param) {
    // The target is set even when the save is refused below.
    session_.setTarget(Param);
    if (!saveHasKey())
        return false;
    const SaveChoice choice = saving_->choice();
    // Only colors about to be written are judged.
    if (session_.owner() && (choice[0] || choice[1]) &&
        !saveDespiteContrast(ContrastSave::Settings, session_.newSettings(), preview_->palette(),
                             platform_.dialogs(), this))
        return false;
    const BusyCursor busy;
    const SaveResult result = session_.save(choice);
    if (!result) {
        reportWriteFailure("The settings could not be saved.", result);
        return false;
    }
    // The style was written; only the history entry may have failed, and that is reported on its
    // own.
    reportUnrecorded(result);
    // Current Settings now match what was written.
    CopySettings();
    return true;
}

bool FormMain::saveHasKey() {
    if (session_.saveHasKey())
        return true;
    const QString text =
        QString::fromUtf8(icq::kVersionNotChosen) + "\nChoose the version, then save again.";
    if (!platform_.dialogs().offer(this, kTitle, text, "Select ICQ Version"))
        return false;
    // The version changes which keys the owner's style is read from, so the owners are read
    // again, as the menu's item does; the edit stays, to be saved under the version chosen.
    const presets::Applied edit = session_.edit();
    MnuICQVer_Click();
    session_.setEdit(edit);
    showSession(false);
    // Always false, even with a version now chosen: the user saves again, as the message says.
    return false;
}

void FormMain::CopySettings() {
    session_.copySettings();
    preview_->setStyle(PreviewFrame::kCurrent, session_.currentSettings());
}

bool FormMain::BtnSaveSettings_Click() {
    return SaveSettings(session_.target());
}

bool FormMain::BtnUndo_Click() {
    // Told before the colors change, so a refused Undo leaves the edit as it was.
    if (!saveHasKey())
        return false;
    const BusyCursor busy;
    const SaveResult result = session_.undo(saving_->choice());
    // New Settings are shown whether or not the undo wrote.
    showNewSettings();
    if (!result) {
        // Nothing was saved, so nothing is undone either.
        reportWriteFailure("The settings could not be saved.", result);
        return false;
    }
    reportUnrecorded(result);
    CopySettings();
    // The color boxes are set again from the colors put back by the undo.
    color_->SetColorValues();
    return true;
}

void FormMain::CheckOnTop_Change(bool NewValue) {
    // The font and presets frames receive the same on-top state as the window.
    SetOnTop(this, NewValue);
    font_->setOnTop(NewValue);
    presets_->setOnTop(NewValue);
}

void FormMain::MnuRefresh_Click() {
    LoadCSettings(session_.target());
}

void FormMain::MnuHistory_Click() {
    const auto uin = session_.owner();
    if (!uin) {
        platform_.dialogs().message(this, kTitle, "No owner is selected.", Dialogs::Icon::Warning);
        return;
    }
    // The history is read from the program folder for this UIN.
    const auto states = history::readStates(platform_.programFolder(), *uin);
    if (!states) {
        platform_.dialogs().message(
            this, kTitle, fromUtf8("The save history could not be read. " + states.result().why),
            Dialogs::Icon::Warning);
        return;
    }
    // The dialog is titled with the name of the owner chosen in the list.
    HistoryDialog dialog(this, userData_->ownerName(userData_->selectedIndex()), *states);
    if (platform_.dialogs().exec(dialog) != QDialog::Accepted)
        return;
    const auto state = dialog.chosen();
    // An accepted dialog may still hold no chosen state.
    if (!state)
        return;
    // The window shows the target the state goes to; choosing it loads that target.
    edit_->OptSave(state->chat ? 1 : 0)->setChecked(true);
    // When the user refuses here, the target is already switched but nothing is restored.
    if (!saveHasKey())
        return;
    const BusyCursor busy;
    const SaveResult result = session_.restore(*state);
    showSession(false);
    if (!result) {
        reportWriteFailure("The settings could not be saved.", result);
        return;
    }
    reportUnrecorded(result);
}

void FormMain::MnuReadable_Click() {
    const WindowStyle readable = readableStyle(session_.newSettings(), preview_->palette());
    // A style that already reads as readable leaves everything as it is.
    if (readable == session_.newSettings())
        return;
    // An edit like choosing a pen color: the boxes, the preview and its ratio follow; the
    // undo colors stay those of the last load or save.
    session_.newSettings() = readable;
    color_->SetColorValues();
    showNewSettings();
}

void FormMain::OptSave_Click(int Index) {
    // Option 0 is the Message Box and any other index the Chat Box.
    LoadCSettings(Index != 0 ? Target::Chat : Target::Message);
}

// ---- Presets ----

void FormMain::LoadPresets() {
    presets_->LoadPresets();
}

void FormMain::SetPresetValues(const std::filesystem::path& FileName) {
    // The preset replaces the edit, and the frames are refreshed with the question about an
    // unknown font allowed.
    session_.applyPreset(presets::readPreset(FileName));
    showSession(true);
}

// ---- The pop-up menu, the keys and the commands that only forward ----

void FormMain::BtnPopUpMenu_Click() {
    const OrvelBtn* strip = menuStrip_->BtnPopUpMenu();
    // The strip button's bottom-left corner in window coordinates, so the menu opens just below
    // the button.
    const QPoint corner = strip->mapTo(this, QPoint(0, strip->height()));
    menu_->PopUpMnu()->popup(mapToGlobal(corner));
}

void FormMain::openMenuFromKeyboard() {
    QMenu* menu = menu_->PopUpMnu();
    // The platform may announce the same key press as a context-menu request as well.
    if (menu->isVisible())
        return;
    BtnPopUpMenu_Click();
    // Opened by a key, the menu starts at its first item, so the arrows go on from there.
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().constFirst());
}

void FormMain::Form_KeyDown(int KeyCode, int Shift) {
    // A key may map to several commands; each runs through its menu item, as a click on that item
    // would.
    for (KeyCommand command : keyCommands(KeyCode, Shift))
        menu_->item(command)->trigger();
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    // showEvent installs this filter on the window handle; other objects get the default handling.
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    // Every key press reaches the window itself first, here, before the focused control.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space on a control that uses it (a button is pressed, a box ticked, a list opens)
        // is that control's key alone: reloading first would drop the edits.
        if (!(OrvelBtn::takesSpace(*key) && focusUsesSpace()))
            Form_KeyDown(virtualKeyCode(*key), shiftState(key->modifiers()));
        // The menu key and Shift+F10 open the pop-up menu, after what the table runs.
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier))
            openMenuFromKeyboard();
    } else if (event->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The platform's own menu request from the keyboard: this window's menu, not the
        // focused box's editing menu.
        openMenuFromKeyboard();
        // The request is consumed, so no focused box opens its own editing menu.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool FormMain::focusUsesSpace() const {
    const QWidget* focus = focusWidget();
    // QAbstractButton also covers check boxes and radio buttons.
    return qobject_cast<const OrvelBtn*>(focus) || qobject_cast<const QAbstractButton*>(focus) ||
           qobject_cast<const QComboBox*>(focus);
}

void FormMain::BtnAbout_Click() {
    About about(this, general_->onTop());
    // exec runs the dialog to its end before the handler returns.
    platform_.dialogs().exec(about);
}

void FormMain::MnuOnline_Click() {
    // Nothing opens when no openPath function is set.
    if (platform_.openPath)
        platform_.openPath(QString::fromUtf8(build::kWebSite));
}

void FormMain::MnuHelp_Click() {
    const std::filesystem::path page = helpPage(sub_.helpPath);
    const QString shown = QString::fromStdU16String(page.u16string());
    // The existence check comes first, so a missing page and a page the desktop can't open give
    // different messages.
    if (!shellTargetExists(page))
        platform_.dialogs().message(this, kTitle,
                                    "The help pages are not there: " + shown + " is missing.",
                                    Dialogs::Icon::Warning);
    else if (!ShellOpen(platform_.openPath, page))
        platform_.dialogs().message(this, kTitle,
                                    "The help page " + shown +
                                        " could not be opened by the "
                                        "desktop.",
                                    Dialogs::Icon::Warning);
}

void FormMain::MnuExit_Click() {
    close();
}

void FormMain::showEvent(QShowEvent* event) {
    // The window handle exists once the window is shown, which is why the filter is installed here
    // and not in the constructor.
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    keepCaptionAsWritten();
    QWidget::showEvent(event);
}

void FormMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange)
        keepCaptionAsWritten();
    QWidget::changeEvent(event);
}

void FormMain::keepCaptionAsWritten() {
    QWindow* handle = windowHandle();
    if (!handle)
        return;
    // An empty title is passed to the handle as kBlankCaption; any other title is passed as it is.
    const QString shown = windowTitle().isEmpty() ? kBlankCaption : windowTitle();
    // The title is set only when it differs, since a change comes back through changeEvent.
    if (handle->title() != shown)
        handle->setTitle(shown);
}

void FormMain::reportWriteFailure(const QString& what, const StoreResult& result) {
    platform_.dialogs().message(this, kTitle,
                                fromUtf8(storeFailureText(what.toStdString(), result)),
                                Dialogs::Icon::Warning);
}

void FormMain::reportUnrecorded(const SaveResult& result) {
    // The style was saved; this warns only that the history did not record it.
    if (!result.history)
        platform_.dialogs().message(this, kTitle, fromUtf8(history::unrecordedText(result.history)),
                                    Dialogs::Icon::Warning);
}

void FormMain::reportReadFailure(const QString& what, const StoreResult& result) {
    platform_.dialogs().message(this, kTitle,
                                fromUtf8(storeReadFailureText(what.toStdString(), result)),
                                Dialogs::Icon::Warning);
}

}  // namespace tintora
