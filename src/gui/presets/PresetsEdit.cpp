/*
 * A modal editor over one presets folder. entries_ stays in step with the list rows, and the
 * current row's look is previewed in a label. The Delete button and the Share menu delete, import,
 * export, rename, copy and paste presets. Each action on an entry first checks that its file is
 * still in the folder; if not, reportGone warns and relists the folder. After a write, showFolder
 * relists the folder and selects the new file. Messages go through Dialogs and text through
 * Clipboard, so tests can drive both.
 */
#include "gui/presets/PresetsEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <system_error>

#include "core/presets/PresetName.h"
#include "core/presets/PresetText.h"

#include "gui/controls/AppFont.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/Heading.h"
#include "gui/controls/SystemColor.h"
#include "gui/controls/Twips.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/Dialogs.h"
#include "gui/presets/PresetMark.h"
#include "gui/presets/PresetsFolderReady.h"
#include "gui/settings/SetOnTop.h"

namespace tintora {

namespace {

// The byte count is passed, so the whole string is decoded as UTF-8 and not cut at an embedded
// null.
QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Paths go through UTF-8 and presets::pathFromUtf8, the same conversion the presets code uses,
// rather than QString's own.
std::filesystem::path pathOf(const QString& file) {
    const QByteArray utf8 = file.toUtf8();
    return presets::pathFromUtf8(std::string_view(utf8.constData(), utf8.size()));
}

// Qt's filter syntax: entries separated by ";;", patterns in parentheses.
constexpr const char* kPresetFiles = "Presets (*.ini);;All files (*)";

}  // namespace

PresetsEdit::PresetsEdit(QWidget* owner, std::vector<presets::Entry> entries,
                         std::filesystem::path folder, Dialogs& dialogs, Clipboard& clipboard,
                         bool onTop)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      folder_(std::move(folder)),
      dialogs_(dialogs),
      clipboard_(clipboard),
      lstPresets_(new QListWidget(this)),
      lblPreview_(new QLabel("New Settings", this)),
      cmdDel_(new QPushButton("&Delete", this)),
      cmdRen_(new QPushButton("&Rename", this)),
      cmdOK_(new QPushButton("&Done", this)),
      cmdShare_(new QPushButton("&Share", this)),
      mnuShare_(new QMenu(this)) {
    setObjectName("PresetsEdit");
    setWindowTitle("Presets Editor");
    setFont(windowFont());
    setFixedSize(twipsSize(3495, 2400));

    makeHeading(this, "Label(0)", "Presets List:", 60, 60);
    lstPresets_->setObjectName("LstPresets");
    placeAt(lstPresets_, 60, 300, 1695, 2010);
    // The filter catches the Delete key before the list handles it.
    lstPresets_->installEventFilter(this);
    // Each change of the current row reloads the preview; fill and cmdDel_Click block this while
    // they rebuild the rows.
    connect(lstPresets_, &QListWidget::currentRowChanged, this, [this] { LstPresets_Click(); });

    makeHeading(this, "Label(1)", "Preset Settings:", 1800, 60);
    lblPreview_->setObjectName("LblPreview");
    lblPreview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblPreview_->setLineWidth(1);
    lblPreview_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPreview_->setAutoFillBackground(true);
    placeAt(lblPreview_, 1800, 300, 1635, 495);
    // The preview starts from the dialog's own font until a preset is read.
    look_.fontName = font().family().toStdString();
    look_.points = font().pointSizeF();
    render();

    cmdDel_->setObjectName("cmdDel");
    cmdDel_->setAutoDefault(false);
    placeAt(cmdDel_, 1800, 840, 795, 315);
    connect(cmdDel_, &QPushButton::clicked, this, &PresetsEdit::cmdDel_Click);

    // Renaming is not offered.
    cmdRen_->setObjectName("cmdRen");
    cmdRen_->setEnabled(false);
    placeAt(cmdRen_, 2640, 840, 795, 315);

    // Done is the default button, and Esc (which rejects) closes the dialog as well.
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    placeAt(cmdOK_, 2340, 1980, 1095, 315);
    connect(cmdOK_, &QPushButton::clicked, this, &PresetsEdit::cmdOK_Click);

    cmdShare_->setObjectName("cmdShare");
    cmdShare_->setAutoDefault(false);
    cmdShare_->setAccessibleDescription(
        "Import, export, rename, or copy and paste presets as text");
    placeAt(cmdShare_, 1800, 1200, 795, 315);
    mnuShare_->setObjectName("mnuShare");
    mnuShare_->setTitle("Share");
    mnuShare_->addAction("&Import...", this, &PresetsEdit::mnuImport_Click);
    // The actions that need a selected preset are kept so that enableShare can switch them.
    mnuExport_ = mnuShare_->addAction("&Export...", this, &PresetsEdit::mnuExport_Click);
    mnuRename_ = mnuShare_->addAction("Re&name...", this, &PresetsEdit::mnuRename_Click);
    mnuShare_->addSeparator();
    mnuCopyText_ = mnuShare_->addAction("&Copy as Text", this, &PresetsEdit::mnuCopyText_Click);
    mnuShare_->addAction("&Paste", this, &PresetsEdit::mnuPaste_Click);
    // Opened beside the button, not run as a loop of its own: the dialog keeps working.
    connect(cmdShare_, &QPushButton::clicked, this,
            [this] { mnuShare_->popup(cmdShare_->mapToGlobal(QPoint(0, cmdShare_->height()))); });
    // aboutToShow serves both the button and the list's context menu, so either path sees
    // up-to-date enablement.
    connect(mnuShare_, &QMenu::aboutToShow, this, &PresetsEdit::enableShare);
    lstPresets_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstPresets_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mnuShare_->popup(lstPresets_->viewport()->mapToGlobal(at));
    });
    setTabOrder(cmdDel_, cmdShare_);
    setTabOrder(cmdShare_, cmdOK_);

    entries_ = std::move(entries);
    Form_Load(onTop);
}

void PresetsEdit::Form_Load(bool onTop) {
    if (onTop)
        SetOnTop(this, true);
    // fill takes the vector and assigns it back to entries_, so moving from the member here is
    // sound.
    fill(std::move(entries_));
}

// Rebuilds the rows from entries, one row per entry, in the same order. Signals are blocked during
// the rebuild, so the preview and its checks run once, for the row selected at the end.
void PresetsEdit::fill(std::vector<presets::Entry> entries) {
    entries_ = std::move(entries);
    {
        const QSignalBlocker block(lstPresets_);
        lstPresets_->clear();
        // Marks are computed before any row is added, because the icon size and the blank icons
        // depend on whether any preset is marked.
        std::vector<std::optional<QString>> marks;
        for (const presets::Entry& e : entries_)
            marks.push_back(PresetMark::belowAA(e, lstPresets_->palette()));
        const bool anyMarked =
            std::any_of(marks.begin(), marks.end(), [](const auto& m) { return m.has_value(); });
        if (anyMarked)
            lstPresets_->setIconSize(PresetMark::size(*lstPresets_));
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            auto* item = new QListWidgetItem(text(entries_[i].text), lstPresets_);
            if (!anyMarked)
                continue;
            // Once one preset is marked, every row gets an icon: a blank one when unmarked, so
            // that all names start at the same x.
            item->setIcon(PresetMark::icon(lstPresets_->palette(), QPalette::Base, !marks[i]));
            if (marks[i]) {
                item->setToolTip(*marks[i]);
                item->setData(Qt::AccessibleDescriptionRole, *marks[i]);
            }
        }
        // The row is reset to -1 inside the block, so selecting row 0 below is a real change and
        // emits currentRowChanged.
        lstPresets_->setCurrentRow(-1);
    }
    // An empty folder leaves no row selected, and the preview keeps its last look.
    if (!entries_.empty())
        lstPresets_->setCurrentRow(0);
}

void PresetsEdit::showEvent(QShowEvent* event) {
    // The dialog is centered on its owner each time it is shown.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool PresetsEdit::eventFilter(QObject* watched, QEvent* event) {
    // LstPresets_KeyDown: the Delete key deletes, other keys work the list as usual.
    if (watched == lstPresets_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        cmdDel_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A row out of range (none selected) is ignored. A file that left the folder leads to a relist,
// and a refused file only warns. Otherwise previewed builds the new look from the file together
// with the current look.
void PresetsEdit::LstPresets_Click() {
    const int row = lstPresets_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    const presets::Entry& entry = entries_[row];
    std::error_code ec;
    if (!presets::inFolder(folder_, entry.file) || !std::filesystem::exists(entry.file, ec)) {
        reportGone(entry);
        return;
    }
    // The preview keeps its last look.
    if (const auto refusal = presets::presetRefusal(entry.file, entry.text)) {
        dialogs_.message(this, Dialogs::kTitle, text(*refusal), Dialogs::Icon::Warning);
        return;
    }
    look_ = presets::previewed(presets::readPreset(entry.file), look_);
    render();
}

void PresetsEdit::cmdDel_Click() {
    const int row = lstPresets_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    // The entry is copied, because reportGone and the erase below replace or shift entries_.
    const presets::Entry entry = entries_[row];
    if (!dialogs_.question(this, Dialogs::kTitle,
                           "Are you sure you want to delete the preset " + text(entry.text) + "?"))
        return;
    // A missing file means the list is stale, so it is relisted; any other failure keeps the list
    // and shows its reason.
    if (const FileResult removed = presets::removePreset(folder_, entry.file); !removed) {
        if (removed.kind == FileResult::Kind::Missing)
            reportGone(entry);
        else
            dialogs_.message(this, Dialogs::kTitle,
                             "The preset " + text(entry.text) +
                                 " could not be deleted: " + text(removed.why) + ".",
                             Dialogs::Icon::Warning);
        return;
    }
    // The vector and the list lose the same row, keeping them aligned. For example, deleting row 2
    // of 5 leaves 4 entries, and row 0 is then selected and previewed.
    entries_.erase(entries_.begin() + row);
    {
        const QSignalBlocker block(lstPresets_);
        delete lstPresets_->takeItem(row);
        lstPresets_->setCurrentRow(-1);
    }
    if (!entries_.empty())
        lstPresets_->setCurrentRow(0);
}

// Replaces entries_, so callers must not use an entry reference or row taken before this call;
// each caller returns right after it.
void PresetsEdit::reportGone(presets::Entry entry) {
    dialogs_.message(this, Dialogs::kTitle,
                     "The preset " + text(entry.text) +
                         " is no longer in the presets folder. The list shows the folder "
                         "as it is now.",
                     Dialogs::Icon::Warning);
    fill(presets::listPresets(folder_));
}

void PresetsEdit::cmdOK_Click() {
    accept();
}

// The pointer points into entries_ and stays valid only until the next fill. nullptr means no row
// is selected, or the folder was relisted.
const presets::Entry* PresetsEdit::chosen() {
    const int row = lstPresets_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return nullptr;
    const presets::Entry& entry = entries_[row];
    std::error_code ec;
    if (!presets::inFolder(folder_, entry.file) || !std::filesystem::exists(entry.file, ec)) {
        reportGone(entry);
        return nullptr;
    }
    return &entry;
}

void PresetsEdit::warn(const QString& message) {
    dialogs_.message(this, Dialogs::kTitle, message, Dialogs::Icon::Warning);
}

void PresetsEdit::warnFailed(const std::string& name, const char* done, const FileResult& why) {
    warn("The preset " + text(name) + " could not be " + done + ": " + text(why.why) + ".");
}

// symlink_status also counts a link, even a broken one, as an existing name, so the user is asked
// before it is replaced. A failed status check counts as no file. The folder must then be reported
// Ready.
bool PresetsEdit::mayWrite(const std::string& name) {
    std::error_code ec;
    if (std::filesystem::exists(
            std::filesystem::symlink_status(presets::presetFile(folder_, name), ec)) &&
        !dialogs_.question(
            this, Dialogs::kTitle,
            "A preset named " + text(name) + " exists already. Do you want to replace it?"))
        return false;
    return PresetsFolderReady(folder_, dialogs_, this) == FolderReady::Ready;
}

// When the file is not found after relisting, the list keeps row 0 selected by fill.
void PresetsEdit::showFolder(const std::filesystem::path& file) {
    fill(presets::listPresets(folder_));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].file == file) {
            lstPresets_->setCurrentRow(static_cast<int>(i));
            return;
        }
    }
}

// Export, Rename and Copy need a selected row; Import and Paste are always enabled.
void PresetsEdit::enableShare() {
    const bool any = lstPresets_->currentRow() >= 0;
    mnuExport_->setEnabled(any);
    mnuRename_->setEnabled(any);
    mnuCopyText_->setEnabled(any);
}

void PresetsEdit::mnuImport_Click() {
    const auto picked = dialogs_.openFileName(this, "Import Preset", kPresetFiles);
    if (!picked)
        return;
    const std::filesystem::path source = pathOf(*picked);
    // The source is checked under its own file name first. Only then is the preset name derived
    // from it, checked, and cleared for writing.
    if (const auto refusal = presets::presetRefusal(source, presets::nameText(source.filename()))) {
        warn(text(*refusal));
        return;
    }
    const std::string name = presets::presetName(presets::broughtName(source));
    if (const auto refusal = presets::refusedName(name)) {
        warn(text(*refusal));
        return;
    }
    // An empty derived name stops without a message; mayWrite shows its own questions.
    if (name.empty() || !mayWrite(name))
        return;
    const auto imported = presets::importPreset(folder_, source, name);
    if (!imported) {
        warnFailed(name, "imported", imported.result());
        return;
    }
    showFolder(*imported);
}

void PresetsEdit::mnuExport_Click() {
    const presets::Entry* entry = chosen();
    if (!entry)
        return;
    // The refusal check runs before the save dialog, so the user is not asked for a target that
    // cannot be written.
    if (const auto refusal = presets::presetRefusal(entry->file, entry->text)) {
        warn(text(*refusal));
        return;
    }
    const auto target = dialogs_.saveFileName(
        this, "Export Preset", text(presets::fileNameFor(entry->text)), kPresetFiles);
    if (!target)
        return;
    // Success shows nothing, and the list does not change.
    if (const FileResult exported = presets::exportPreset(entry->file, pathOf(*target)); !exported)
        warnFailed(entry->text, "exported", exported);
}

void PresetsEdit::mnuRename_Click() {
    const presets::Entry* chosenEntry = chosen();
    if (!chosenEntry)
        return;
    // Copied, because reportGone and showFolder below replace entries_, which chosenEntry points
    // into.
    const presets::Entry entry = *chosenEntry;
    const auto typed =
        dialogs_.textInput(this, "Rename Preset",
                           "New name of the preset " + text(entry.text) + ":", text(entry.text));
    if (!typed)
        return;
    const std::string name = presets::presetName(typed->toStdString());
    // An empty name, or one equal to the current name once normalized, does nothing.
    if (name.empty() || name == entry.text)
        return;
    if (const auto refusal = presets::refusedName(name)) {
        warn(text(*refusal));
        return;
    }
    const auto renamed = presets::renamePreset(folder_, entry.file, name);
    if (!renamed) {
        // As in cmdDel_Click, a missing file relists the folder; other failures only warn.
        if (renamed.result().kind == FileResult::Kind::Missing)
            reportGone(entry);
        else
            warnFailed(entry.text, "renamed", renamed.result());
        return;
    }
    showFolder(*renamed);
}

void PresetsEdit::mnuCopyText_Click() {
    const presets::Entry* entry = chosen();
    if (!entry)
        return;
    // The file is read and turned into a single text line; a read that fails warns with its reason
    // and leaves the clipboard alone.
    const presets::TextRead read = presets::textPreset(entry->file, entry->text);
    if (!read.preset) {
        warn(text(read.why));
        return;
    }
    if (!clipboard_.setText(text(presets::presetLine(*read.preset))))
        warn("The clipboard could not be opened; another program may be holding it.");
}

void PresetsEdit::mnuPaste_Click() {
    const auto held = clipboard_.text();
    // An unreadable clipboard and text that is not a preset get different warnings. An empty
    // clipboard reaches parsePresetLine as empty text.
    if (!held) {
        warn("The clipboard could not be opened; another program may be holding it.");
        return;
    }
    const presets::TextRead read = presets::parsePresetLine(held->toStdString());
    if (!read.preset) {
        warn("The clipboard's text is not a preset. " + text(read.why));
        return;
    }
    const std::string& name = read.preset->name;
    // The name comes from the pasted text. mayWrite asks before replacing a preset of that name.
    if (!mayWrite(name))
        return;
    const std::filesystem::path file = presets::presetFile(folder_, name);
    if (const FileResult written = presets::writeTextPreset(file, *read.preset); !written) {
        warnFailed(name, "saved", written);
        return;
    }
    showFolder(file);
}

// Colors are resolved against the dialog's palette, so system colors show as this dialog draws
// them. effects[0] to effects[3] set bold, italic, strike-out and underline, in that order.
void PresetsEdit::render() {
    QPalette palette = lblPreview_->palette();
    palette.setColor(QPalette::Window, ResolveColor(look_.back, this->palette()));
    palette.setColor(QPalette::WindowText, ResolveColor(look_.pen, this->palette()));
    lblPreview_->setPalette(palette);
    QFont font = this->font();
    font.setFamilies({text(look_.fontName)});
    font.setPointSizeF(look_.points);
    font.setBold(look_.effects[0]);
    font.setItalic(look_.effects[1]);
    font.setStrikeOut(look_.effects[2]);
    font.setUnderline(look_.effects[3]);
    lblPreview_->setFont(font);
}

}  // namespace tintora
