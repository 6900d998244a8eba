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
#include "core/settings/Misc.h"
#include "core/settings/ShellTarget.h"
#include "core/settings/TintIni.h"
#include "gui/app/About.h"
#include "gui/app/GeneralFrame.h"
#include "gui/app/KeyCodes.h"
#include "gui/app/MainMenu.h"
#include "gui/app/MenuStrip.h"
#include "gui/app/Platform.h"
#include "gui/color/ColorFrame.h"
#include "gui/controls/AppFont.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/controls/Twips.h"
#include "gui/controls/cTooltip.h"
#include "gui/fonts/FontFrame.h"
#include "gui/icq/EditFrame.h"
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

constexpr int kClientWidth = 4950;  // twips
constexpr int kClientHeight = 3795;

// What the platform gets for an empty caption.
const QString kBlankCaption = QStringLiteral(" ");

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FormMain::FormMain(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform) {
    setObjectName("FormMain");
    setFont(windowFont());
    setWindowTitle(QString());
    move(twipsToPixels(tintini::kDesignedWindowX), twipsToPixels(tintini::kDesignedWindowY));
    // Icon 1 is the window's built-in icon.
    setWindowIcon(appIcon(1));
    // Before anything is loaded the previews show the window's own font.
    newSettings_.fontName = currentSettings_.fontName = "Tahoma";
    buildFrames();
    connectHandlers();
    showNewSettings();
    CopySettings();
}

FormMain::~FormMain() = default;

void FormMain::buildFrames() {
    userData_ = new UserDataFrame(this);
    general_ = new GeneralFrame(this);
    color_ = new ColorFrame(newSettings_, *general_->CheckAutoSet(), platform_.clipboard(), this);
    preview_ = new PreviewFrame(this);
    saving_ = new SavingFrame(this);
    edit_ = new EditFrame(this);
    font_ = new FontFrame(newSettings_, platform_.programFolder(), platform_.dialogs(),
                          *general_->CheckOnTop(), this);
    presets_ = new PresetsFrame({newSettings_, *font_->TxtSize(), sub_.presetsFolder,
                                 *general_->CheckOnTop(), platform_.dialogs()},
                                this);
    menuStrip_ = new MenuStrip(this);
    menu_ = new MainMenu(this);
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
    setFixedSize(twipsSize(kClientWidth, kClientHeight) + extra);
}

void FormMain::connectHandlers() {
    connect(userData_, &UserDataFrame::ownerPicked, this, [this] { CmbUserName_Click(); });
    connect(general_->BtnSaveSettings(), &OrvelBtn::Click, this,
            [this] { BtnSaveSettings_Click(); });
    connect(general_->BtnUndo(), &OrvelBtn::Click, this, [this] { BtnUndo_Click(); });
    connect(edit_, &EditFrame::chosen, this, &FormMain::OptSave_Click);
    connect(general_->CheckOnTop(), &OrvelBtn::Change, this, &FormMain::CheckOnTop_Change);
    connect(color_, &ColorFrame::edited, this, &FormMain::showNewSettings);
    connect(preview_, &PreviewFrame::roomChanged, this, &FormMain::placeFrames);
    connect(font_, &FontFrame::edited, this, &FormMain::showNewSettings);
    connect(presets_, &PresetsFrame::presetChosen, this, &FormMain::SetPresetValues);
    connect(general_->BtnAbout(), &OrvelBtn::Click, this, &FormMain::BtnAbout_Click);
    connect(menuStrip_->BtnPopUpMenu(), &OrvelBtn::Click, this, &FormMain::BtnPopUpMenu_Click);

    connect(menu_->MnuAbout(), &QAction::triggered, this, [this] { MnuAbout_Click(); });
    connect(menu_->MnuOnline(), &QAction::triggered, this, [this] { MnuOnline_Click(); });
    connect(menu_->MnuHelp(), &QAction::triggered, this, [this] { MnuHelp_Click(); });
    connect(menu_->MnuICQVer(), &QAction::triggered, this, [this] { MnuICQVer_Click(); });
    connect(menu_->MnuRunIcq(), &QAction::triggered, this, [this] { MnuRunIcq_Click(); });
    connect(menu_->MnuLastOwner(), &QAction::triggered, this, [this] { MnuLastOwner_Click(); });
    connect(menu_->MnuSave(), &QAction::triggered, this, [this] { MnuSave_Click(); });
    connect(menu_->MnuUndo(), &QAction::triggered, this, [this] { MnuUndo_Click(); });
    connect(menu_->MnuRefresh(), &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(menu_->MnuCopy(), &QAction::triggered, this, [this] { MnuCopy_Click(); });
    connect(menu_->MnuPaste(), &QAction::triggered, this, [this] { MnuPaste_Click(); });
    connect(menu_->MnuExit(), &QAction::triggered, this, [this] { MnuExit_Click(); });
}

// ---- Start-up and shutdown ----

bool FormMain::Form_Load() {
    OpenSettings(false);
    // No question yet: New Settings hold only the window's own font until a style is
    // loaded, and that load asks for its font.
    font_->LoadFonts(false);
    LoadUsers();
    if (platform_.anotherInstanceRunning()) {
        exitCode_ = 0;
        return false;
    }
    LoadPresets();
    InitToolTips();
    loaded_ = true;
    return true;
}

void FormMain::Form_Unload() {
    if (ownerSelected())
        OpenUserSettings(userData_->TxtUserNumber()->text(), true);
    OpenSettings(true);
    if (tooltip_)
        tooltip_->Destroy();
}

void FormMain::closeEvent(QCloseEvent* event) {
    if (loaded_) {
        loaded_ = false;
        Form_Unload();
    }
    event->accept();
}

void FormMain::OpenSettings(bool Output) {
    const auto& folder = platform_.programFolder();
    if (Output) {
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
    sub_.icqVersion = general.icqVersion;
    if (icq::versionChosen(sub_.icqVersion))
        return;
    VersionCheck dialog(this, windowIcon(), sub_.icqVersion, general_->CheckOnTop()->Value());
    // Without a display the question can't be asked: nothing is chosen, nothing stored.
    if (platform_.dialogs().exec(dialog) != QDialog::Accepted)
        return;
    sub_.icqVersion = dialog.version();
    tintini::writeIcqVersion(folder, sub_.icqVersion);
}

void FormMain::SetIcon(std::int16_t IconID) {
    const QIcon icon = appIcon(IconID);
    setWindowIcon(icon.isNull() ? appIcon(1) : icon);
}

void FormMain::DebugMsg(const QString& Msg) {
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
    bool number = false;
    userData_->TxtUserNumber()->text().toLongLong(&number);
    return number;
}

void FormMain::LoadUsers() {
    const BusyCursor busy;
    userData_->clearOwners();
    const icq::OwnerList read = icq::readOwners(platform_.registry());
    for (const icq::Owner& owner : read.owners)
        userData_->addOwner(fromUtf8(owner.displayName), owner.uin);
    if (!read.result) {
        reportReadFailure("The ICQ owners could not be read.", read.result);
        return;
    }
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
    QLineEdit* uinBox = userData_->TxtUserNumber();
    if (ownerSelected())
        OpenUserSettings(uinBox->text(), true);
    const std::int32_t uin = userData_->ownerUin(index);
    sub_.ownerKey = icq::ownerKey(uin);
    uinBox->setText(QString::number(uin));
    OpenUserSettings(uinBox->text(), false);
    const std::string caption = ReplaceText(
        ReplaceText("$app [$u]", "$u", userData_->ownerName(index).toStdString()), "$app", kTitle);
    setWindowTitle(fromUtf8(caption));
    // Selecting the Message Box loads its style by itself when the Chat Box was selected.
    edit_->OptSave(0)->setChecked(true);
    LoadCSettings(false);
}

bool FormMain::SetLastICQOwner(std::int32_t UIN) {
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
    platform_.dialogs().message(this, kTitle, fromUtf8(icq::ownerMissingText(std::to_string(UIN))));
    return false;
}

void FormMain::MnuLastOwner_Click() {
    bool number = false;
    const qint64 uin = userData_->TxtUserNumber()->text().toLongLong(&number);
    if (number)
        SetLastICQOwner(static_cast<std::int32_t>(uin));
}

bool FormMain::MnuRunIcq_Click() {
    if (platform_.startProgram(std::string(icq::kProgramName)))
        return true;
    platform_.dialogs().message(this, kTitle, QString::fromUtf8(icq::kProgramNotFound),
                                Dialogs::Icon::Warning);
    return false;
}

void FormMain::MnuICQVer_Click() {
    VersionCheck dialog(this, windowIcon(), sub_.icqVersion, general_->CheckOnTop()->Value());
    if (platform_.dialogs().exec(dialog) != QDialog::Accepted)
        return;
    sub_.icqVersion = dialog.version();
    tintini::writeIcqVersion(platform_.programFolder(), sub_.icqVersion);
    LoadUsers();
}

// ---- Per-owner options ----

void FormMain::OpenUserSettings(const QString& uin, bool Output) {
    const std::string section = uin.toStdString();
    const auto& folder = platform_.programFolder();
    if (Output) {
        tintini::OwnerOptions options;
        options.autoValues = general_->CheckAutoSet()->Value();
        options.onTop = general_->CheckOnTop()->Value();
        options.locked = color_->CheckLock()->Value();
        options.colorEdit = color_->CheckPenColor()->Value();
        for (int i = 0; i < 4; ++i)
            options.save[i] = saving_->state(i);
        tintini::writeOwnerOptions(folder, section, options);
        return;
    }
    const tintini::OwnerOptions options = tintini::readOwnerOptions(folder, section);
    general_->CheckAutoSet()->setValue(options.autoValues);
    general_->CheckOnTop()->setValue(options.onTop);
    color_->CheckLock()->setValue(options.locked);
    color_->CheckPenColor()->setValue(options.colorEdit);
    for (int i = 0; i < 4; ++i)
        saving_->setState(i, options.save[i]);
}

// ---- Window style ----

const WindowStyle& FormMain::NewSettings() const {
    return newSettings_;
}

const WindowStyle& FormMain::CurrentSettings() const {
    return currentSettings_;
}

void FormMain::setNewSettings(const WindowStyle& style) {
    newSettings_ = style;
    showNewSettings();
}

void FormMain::showNewSettings() {
    preview_->setStyle(PreviewFrame::kNew, newSettings_);
}

void FormMain::LoadCSettings(bool Param) {
    const BusyCursor busy;
    const std::string key =
        icq::styleLoadKey(sub_.ownerKey, sub_.icqVersion, Param).value_or(std::string());
    const StoredStyle stored = style::load(platform_.registry(), key);
    // A style that could not be read is not shown as if it were the stored one: the edit
    // stays as it was.
    if (const StoreResult read = platform_.store().lastReadResult(); !key.empty() && !read) {
        reportReadFailure("The window style could not be read.", read);
        return;
    }

    newSettings_.back = stored.back;
    newSettings_.pen = stored.pen;
    newSettings_.fontName = stored.fontName;
    showNewSettings();

    // The size box clamps what it is given; New Settings keeps a loaded half point.
    font_->TxtSize()->setText(fromUtf8(style::sizeText(stored.fontHeight)));
    newSettings_.size = font_->sizeValue();
    showNewSettings();

    font_->LoadFontFX(stored.fontEffects);

    sub_.undo = UndoColors{newSettings_.back, newSettings_.pen};
    CopySettings();
    color_->SetColorValues();
    font_->SetFontValues();
}

bool FormMain::SaveSettings(bool Param) {
    if (!saveHasKey(Param))
        return false;
    const BusyCursor busy;
    const std::vector<std::string> keys = icq::styleSaveKeys(sub_.ownerKey, sub_.icqVersion, Param);
    const SaveChoice choice = saving_->choice();
    WindowStyle edited = newSettings_;
    edited.size = font_->sizeValue();

    // No owner or no key for the version: nothing is written, which is no failure.
    const StoreResult result =
        style::save(platform_.registry(), keys, edited, CurrentSettings(), choice, sub_.undo);
    if (!result) {
        reportWriteFailure("The settings could not be saved.", result);
        return false;
    }
    CopySettings();
    return true;
}

bool FormMain::saveHasKey(bool Param) {
    if (icq::styleKeyKnown(sub_.icqVersion, Param))
        return true;
    const QString text =
        QString::fromUtf8(icq::kVersionNotChosen) + "\nChoose the version, then save again.";
    if (!platform_.dialogs().offer(this, kTitle, text, "Select ICQ Version"))
        return false;
    // The version changes which keys the owner's style is read from, so the owners are read
    // again, as the menu's item does; the edit stays, to be saved under the version chosen.
    const presets::Applied edit = currentEdit();
    MnuICQVer_Click();
    showEdit(edit, false);
    return false;
}

void FormMain::CopySettings() {
    currentSettings_ = newSettings_;
    preview_->setStyle(PreviewFrame::kCurrent, currentSettings_);
}

bool FormMain::BtnSaveSettings_Click() {
    return SaveSettings(!edit_->OptSave(0)->isChecked());
}

bool FormMain::BtnUndo_Click() {
    // Told before the colors change, so a refused Undo leaves the edit as it was.
    if (!saveHasKey(!edit_->OptSave(0)->isChecked()))
        return false;
    const WindowStyle before = NewSettings();
    WindowStyle restored = before;
    restored.back = sub_.undo.back;
    restored.pen = sub_.undo.pen;
    setNewSettings(restored);
    if (!BtnSaveSettings_Click()) {
        // Nothing was saved, so nothing is undone either.
        setNewSettings(before);
        return false;
    }
    color_->SetColorValues();
    return true;
}

void FormMain::MnuCopy_Click() {
    color_->MnuCopy_Click();
}

void FormMain::MnuPaste_Click() {
    color_->MnuPaste_Click();
}

void FormMain::CheckOnTop_Change(bool NewValue) {
    SetOnTop(this, NewValue);
}

void FormMain::MnuRefresh_Click() {
    LoadCSettings(!edit_->OptSave(0)->isChecked());
}

void FormMain::OptSave_Click(int Index) {
    LoadCSettings(Index != 0);
}

// ---- Presets ----

void FormMain::LoadPresets() {
    presets_->LoadPresets();
}

void FormMain::SetPresetValues(const std::filesystem::path& FileName) {
    std::array<bool, 4> toggles{};
    for (int i = 0; i < 4; ++i)
        toggles[i] = font_->CheckFontSettings(i)->Value();
    showEdit(presets::applied(presets::readPreset(FileName), newSettings_, toggles), true);
}

presets::Applied FormMain::currentEdit() const {
    presets::Applied edit;
    edit.back = newSettings_.back;
    edit.pen = newSettings_.pen;
    edit.fontName = newSettings_.fontName;
    edit.sizeText = font_->TxtSize()->text().toStdString();
    for (int i = 0; i < 4; ++i)
        edit.effects[i] = font_->CheckFontSettings(i)->Value();
    return edit;
}

void FormMain::showEdit(const presets::Applied& edit, bool askToAddFont) {
    newSettings_.back = edit.back;
    newSettings_.pen = edit.pen;
    newSettings_.fontName = edit.fontName;
    showNewSettings();
    // The size box clamps the size; each toggle applies its effect.
    font_->TxtSize()->setText(fromUtf8(edit.sizeText));
    for (int i = 0; i < 4; ++i)
        font_->CheckFontSettings(i)->setValue(edit.effects[i]);
    color_->SetColorValues();
    font_->SetFontValues(askToAddFont);
}

// ---- The pop-up menu, the keys and the commands that only forward ----

void FormMain::BtnPopUpMenu_Click() {
    const OrvelBtn* strip = menuStrip_->BtnPopUpMenu();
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
    for (KeyCommand command : keyCommands(KeyCode, Shift))
        menu_->item(command)->trigger();
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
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
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool FormMain::focusUsesSpace() const {
    const QWidget* focus = focusWidget();
    return qobject_cast<const OrvelBtn*>(focus) || qobject_cast<const QAbstractButton*>(focus) ||
           qobject_cast<const QComboBox*>(focus);
}

void FormMain::BtnAbout_Click() {
    About about(this, general_->CheckOnTop()->Value());
    platform_.dialogs().exec(about);
}

void FormMain::MnuAbout_Click() {
    BtnAbout_Click();
}

void FormMain::MnuOnline_Click() {
    if (platform_.openPath)
        platform_.openPath(QString::fromUtf8(build::kWebSite));
}

void FormMain::MnuHelp_Click() {
    const std::filesystem::path page = helpPage(sub_.helpPath);
    const QString shown = QString::fromStdU16String(page.u16string());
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

bool FormMain::MnuSave_Click() {
    return BtnSaveSettings_Click();
}

bool FormMain::MnuUndo_Click() {
    return BtnUndo_Click();
}

void FormMain::MnuExit_Click() {
    close();
}

void FormMain::showEvent(QShowEvent* event) {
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
    const QString shown = windowTitle().isEmpty() ? kBlankCaption : windowTitle();
    if (handle->title() != shown)
        handle->setTitle(shown);
}

void FormMain::reportWriteFailure(const QString& what, const StoreResult& result) {
    platform_.dialogs().message(this, kTitle,
                                fromUtf8(storeFailureText(what.toStdString(), result)),
                                Dialogs::Icon::Warning);
}

void FormMain::reportReadFailure(const QString& what, const StoreResult& result) {
    platform_.dialogs().message(this, kTitle,
                                fromUtf8(storeReadFailureText(what.toStdString(), result)),
                                Dialogs::Icon::Warning);
}

}  // namespace tintora
