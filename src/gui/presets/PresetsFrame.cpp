/*
 * Builds the Presets group box: a button that opens the presets editor, a button that opens the
 * save dialog, and a combo box listing the presets folder. LoadPresets reads the folder into
 * entries_, which stays row-aligned with the combo's items and is read again after each dialog
 * closes. Picking an item checks that its file is still in the folder and is not refused, then
 * emits presetChosen. Saving passes the trimmed name through the name, contrast and folder checks
 * before writing. Warnings are parented to the open modal dialog when there is one.
 */
#include "gui/presets/PresetsFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <system_error>

#include "core/presets/PresetFile.h"
#include "core/presets/PresetName.h"
#include "gui/color/StyleContrast.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/Dialogs.h"
#include "gui/presets/PresetMark.h"
#include "gui/presets/PresetsEdit.h"
#include "gui/presets/PresetsFolderReady.h"
#include "gui/presets/SavPreset.h"

namespace tintora {

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

PresetsFrame::PresetsFrame(const Links& links, QWidget* parent)
    : QGroupBox(tr("Presets"), parent),
      links_(links),
      btnPresets_(makeToolButton(this, "BtnPresets", 0, ToolPicture::Presets, 60, 240)),
      btnSavePreset_(makeToolButton(this, "BtnSavePreset", 0, ToolPicture::SavePreset, 420, 240)),
      cmbPreset_(new QComboBox(this)) {
    cmbPreset_->setObjectName("CmbPreset");
    cmbPreset_->setToolTip("Presets list");
    placeAt(cmbPreset_, 825, 240, 1545, 315);

    connect(btnPresets_, &OrvelBtn::Click, this, &PresetsFrame::BtnPresets_Click);
    connect(btnSavePreset_, &OrvelBtn::Click, this, &PresetsFrame::BtnSavePreset_Click);
    connect(cmbPreset_, &QComboBox::activated, this, &PresetsFrame::CmbPreset_Click);
}

QWidget* PresetsFrame::dialogParent() {
    // Over the preset dialog when it is open, so an on-top dialog can't hide a message.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : window();
}

void PresetsFrame::tell(const QString& message) {
    links_.dialogs.message(dialogParent(), Dialogs::kTitle, message, Dialogs::Icon::Warning);
}

void PresetsFrame::LoadPresets() {
    entries_ = presets::listPresets(links_.folder);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries_.size()));
    for (const presets::Entry& e : entries_)
        texts.append(text(e.text));
    // All at once, already sorted: thousands of presets must not mean thousands of inserts.
    cmbPreset_->clear();
    cmbPreset_->addItems(texts);
    markBelowAA();
    // Leaves no item shown as chosen, so a reloaded list never claims a preset is applied.
    cmbPreset_->setCurrentIndex(-1);
}

void PresetsFrame::markBelowAA() {
    const QPalette palette = cmbPreset_->palette();
    std::vector<std::optional<QString>> marks;
    marks.reserve(entries_.size());
    for (const presets::Entry& e : entries_)
        marks.push_back(PresetMark::belowAA(e, palette));
    QAbstractItemView* view = cmbPreset_->view();
    // Reset first, so a width set for an earlier list with marks does not carry over to a list
    // that has none.
    view->setMinimumWidth(0);
    if (std::none_of(marks.begin(), marks.end(), [](const auto& m) { return m.has_value(); }))
        return;
    cmbPreset_->setIconSize(PresetMark::size(*cmbPreset_));
    const QIcon mark = PresetMark::icon(palette, QPalette::Base);
    // Unmarked rows get a blank icon of the same size, so every name starts at the same indent.
    const QIcon blank = PresetMark::icon(palette, QPalette::Base, true);
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        cmbPreset_->setItemIcon(i, marks[i] ? mark : blank);
        if (marks[i]) {
            cmbPreset_->setItemData(i, *marks[i], Qt::ToolTipRole);
            cmbPreset_->setItemData(i, *marks[i], Qt::AccessibleDescriptionRole);
        }
    }
    // The popup is as wide as the box, which the names alone fill; with the marks beside
    // them it takes what its rows ask for, so no name is cut.
    int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
    // A scroll bar appears only when there are more items than the popup shows; with
    // maxVisibleItems at 10, twelve presets add its width and eight do not.
    if (cmbPreset_->count() > cmbPreset_->maxVisibleItems())
        width += view->verticalScrollBar()->sizeHint().width();
    view->setMinimumWidth(width);
}

void PresetsFrame::CmbPreset_Click(int index) {
    // The row index must fall inside entries_, which is filled in the same order as the combo's
    // items.
    if (index < 0 || index >= static_cast<int>(entries_.size()) ||
        cmbPreset_->currentText().isEmpty())
        return;
    // A copy, because LoadPresets below replaces entries_.
    const presets::Entry entry = entries_[index];
    std::error_code ec;
    // A file outside the configured folder or no longer on disk means the list is stale, so it is
    // reloaded.
    if (!presets::inFolder(links_.folder, entry.file) || !std::filesystem::exists(entry.file, ec)) {
        tell("The preset " + text(entry.text) +
             " is no longer in the presets folder. The list shows the folder as it is now.");
        LoadPresets();
        return;
    }
    if (const auto refusal = presets::presetRefusal(entry.file, entry.text)) {
        tell(text(*refusal));
        // Nothing was applied, so nothing is shown as chosen.
        cmbPreset_->setCurrentIndex(-1);
        return;
    }
    emit presetChosen(entry.file);
}

PresetsFrame::PresetSave PresetsFrame::SavePreset(const QString& PresetName) {
    const std::string name = presets::presetName(PresetName.toStdString());
    // A refused name writes nothing anywhere, not even the folder.
    if (const auto refusal = presets::refusedName(name)) {
        tell(text(*refusal));
        return PresetSave::Failed;
    }
    // The contrast question is skipped for an empty name, which writes nothing; declining it gives
    // Skipped, which closes the save dialog.
    if (!name.empty() && !saveDespiteContrast(ContrastSave::Preset, links_.newSettings, palette(),
                                              links_.dialogs, dialogParent()))
        return PresetSave::Skipped;
    const std::filesystem::path& folder = links_.folder;
    // Declined gives Skipped, which closes the save dialog; Failed keeps it open for another name.
    switch (PresetsFolderReady(folder, links_.dialogs, dialogParent())) {
        case FolderReady::Ready:
            break;
        case FolderReady::Declined:
            return PresetSave::Skipped;
        case FolderReady::Failed:
            return PresetSave::Failed;
    }
    // Tested only after the folder step, so even a blank name can lead to the offer to create the
    // folder, yet nothing is written.
    if (name.empty())
        return PresetSave::Skipped;
    if (const FileResult written = presets::writePreset(presets::presetFile(folder, name), name,
                                                        links_.newSettings, links_.sizeText);
        !written) {
        tell("The preset " + text(name) + " could not be saved: " + text(written.why) + ".");
        return PresetSave::Failed;
    }
    return PresetSave::Saved;
}

void PresetsFrame::BtnSavePreset_Click() {
    QStringList texts;
    for (int i = 0; i < cmbPreset_->count(); ++i)
        texts.append(cmbPreset_->itemText(i));
    // After a refusal or a failed write the dialog stays, to take another name.
    SavPreset dialog(window(), texts, onTop_, [this](const QString& name) {
        // Only Failed keeps the dialog open; Saved and Skipped both close it.
        return SavePreset(name) != PresetSave::Failed;
    });
    links_.dialogs.exec(dialog);
    // Read again whatever the outcome, so a newly written preset shows in the list.
    LoadPresets();
}

void PresetsFrame::BtnPresets_Click() {
    // The editor works on a copy of the entries; the list is read again afterwards because presets
    // may have been deleted, renamed or imported.
    PresetsEdit dialog(window(), entries_, links_.folder, links_.dialogs, links_.clipboard, onTop_);
    links_.dialogs.exec(dialog);
    LoadPresets();
}

}  // namespace tintora
