#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/app/SubMain.h"
#include "core/icq/WindowStyle.h"
#include "core/presets/PresetFile.h"
#include "core/registry/RegistryStore.h"
#include "core/session/EditSession.h"
#include "core/settings/TintIni.h"
#include "gui/platform/Dialogs.h"

namespace tintora {

class Platform;
class UserDataFrame;
class GeneralFrame;
class ColorFrame;
class PreviewFrame;
class SavingFrame;
class EditFrame;
class FontFrame;
class PresetsFrame;
class MenuStrip;
class MainMenu;
class cTooltip;

// Whether a settings routine reads the stored values or writes the shown ones.
enum class SettingsIo { Read, Write };

// The main window: shows an edit session and wires its frames together. Handlers are
// named after their control and event (`OptSave_Click`), as throughout the program.
class FormMain : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = Dialogs::kTitle;

    explicit FormMain(Platform& platform, QWidget* parent = nullptr);
    ~FormMain() override;

    // Start-up, before the window is shown. False when the program ends here instead
    // (another instance runs); exitCode() then says with what.
    bool Form_Load();
    int exitCode() const { return exitCode_; }
    // Shutdown; runs when the window closes after a completed start-up.
    void Form_Unload();

    void OpenSettings(SettingsIo Output);
    void SetIcon(std::int16_t IconID);
    void DebugMsg(const QString& Msg);

    // Owners and version.
    void LoadUsers();
    void CmbUserName_Click();
    // False when the owner is not listed or the registry refused the write (both told).
    bool SetLastICQOwner(std::int32_t UIN);

    void OpenUserSettings(std::int32_t UIN, SettingsIo Output);
    // The owner's eight options as the frames show them, and back.
    tintini::OwnerOptions ownerOptions() const;
    void showOwnerOptions(const tintini::OwnerOptions& options);

    // Window style load, save and undo, of the Message Box or the Chat Box.
    void LoadCSettings(Target Param);
    // False when the write failed (the user has been told; nothing changed).
    bool SaveSettings(Target Param);
    void CopySettings();
    void OptSave_Click(int Index);

    void InitToolTips();

    // Presets. The list's entries, each with the file it came from, are presetsFrame()->entries().
    void LoadPresets();
    // Applies a preset file to New Settings and the controls that show it; a missing file or
    // key takes its default.
    void SetPresetValues(const std::filesystem::path& FileName);

    // State.
    SubMain& subMain() { return sub_; }
    const SubMain& subMain() const { return sub_; }
    const WindowStyle& NewSettings() const;
    const WindowStyle& CurrentSettings() const;
    void setNewSettings(const WindowStyle& style);
    bool ownerSelected() const;
    const EditSession& session() const { return session_; }
    Platform& platform() { return platform_; }

    UserDataFrame* userDataFrame() const { return userData_; }
    GeneralFrame* generalFrame() const { return general_; }
    ColorFrame* colorFrame() const { return color_; }
    PreviewFrame* previewFrame() const { return preview_; }
    SavingFrame* savingFrame() const { return saving_; }
    EditFrame* editFrame() const { return edit_; }
    FontFrame* fontFrame() const { return font_; }
    PresetsFrame* presetsFrame() const { return presets_; }
    MenuStrip* menuStrip() const { return menuStrip_; }
    MainMenu* mainMenu() const { return menu_; }
    cTooltip* tooltip() const { return tooltip_.get(); }

  public slots:
    // The commands the pop-up menu, the shortcuts and the command line run.
    void MnuLastOwner_Click();
    // False when no ICQ program could be started (the user has been told).
    bool MnuRunIcq_Click();
    void MnuICQVer_Click();
    // False when the write failed (the user has been told; nothing changed).
    bool BtnSaveSettings_Click();
    bool BtnUndo_Click();
    void MnuRefresh_Click();
    // Lists the selected owner's save history; the state chosen is saved back, and shown.
    void MnuHistory_Click();
    // Moves New Settings' pen toward white or black, keeping its hue, until it reads at AA
    // for its size; nothing when it does already.
    void MnuReadable_Click();
    // Every assignment of the toggle, by a click or by an owner's options, applies it.
    void CheckOnTop_Change(bool NewValue);

    // The pop-up menu and the keys.
    void BtnPopUpMenu_Click();
    // Runs the key's commands (`KeyCode` a Windows virtual-key code, `Shift` the sum of
    // Shift 1, Ctrl 2, Alt 4). The key then goes on to the focused control all the same.
    void Form_KeyDown(int KeyCode, int Shift);
    void BtnAbout_Click();
    void MnuOnline_Click();
    void MnuHelp_Click();
    void MnuExit_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildFrames();
    // Every frame at its designed place, but for the room the preview needs.
    void placeFrames();
    // Whether a save of the session's target has a key to go to. When it has none, the
    // user is told and offered the version dialog.
    bool saveHasKey();
    // The one place the frames and previews take the session's state: New Settings (the
    // size box, the toggles, the color bars, the font list) and Current Settings.
    void showSession(bool askToAddFont);
    // The pop-up menu at the menu strip, with its first item chosen.
    void openMenuFromKeyboard();
    // Whether the focused control takes Space itself: a button, a check or option box, a
    // drop-down list.
    bool focusUsesSpace() const;
    // New Settings changed: the preview follows.
    void showNewSettings();
    void connectHandlers();
    // Tells the user that a write they asked for failed, and why.
    void reportWriteFailure(const QString& what, const StoreResult& result);
    // Tells the user that the registry could not be read, which file or call, and why.
    void reportReadFailure(const QString& what, const StoreResult& result);
    // A save that went on without its record in the owner's history says so.
    void reportUnrecorded(const SaveResult& result);
    // The screen shows the caption as written: an empty one stays empty (the platform
    // would show the program's file name instead), and an owner's name keeps a "[*]",
    // which a widget's title takes for its modified mark.
    void keepCaptionAsWritten();

    Platform& platform_;
    SubMain sub_;
    EditSession session_;
    int exitCode_ = 0;
    bool loaded_ = false;

    UserDataFrame* userData_ = nullptr;
    GeneralFrame* general_ = nullptr;
    ColorFrame* color_ = nullptr;
    PreviewFrame* preview_ = nullptr;
    SavingFrame* saving_ = nullptr;
    EditFrame* edit_ = nullptr;
    FontFrame* font_ = nullptr;
    PresetsFrame* presets_ = nullptr;
    MenuStrip* menuStrip_ = nullptr;
    MainMenu* menu_ = nullptr;
    std::unique_ptr<cTooltip> tooltip_;
};

}  // namespace tintora
