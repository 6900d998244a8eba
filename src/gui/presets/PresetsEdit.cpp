#include "gui/presets/PresetsEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "gui/controls/AppFont.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/Heading.h"
#include "gui/controls/SystemColor.h"
#include "gui/controls/Twips.h"
#include "gui/platform/Dialogs.h"
#include "gui/settings/SetOnTop.h"

namespace tintora {

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

PresetsEdit::PresetsEdit(QWidget* owner, std::vector<presets::Entry> entries,
                         std::filesystem::path folder, Dialogs& dialogs, bool onTop)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      folder_(std::move(folder)),
      dialogs_(dialogs),
      lstPresets_(new QListWidget(this)),
      lblPreview_(new QLabel("New Settings", this)),
      cmdDel_(new QPushButton("&Delete", this)),
      cmdRen_(new QPushButton("&Rename", this)),
      cmdOK_(new QPushButton("&Done", this)) {
    setObjectName("PresetsEdit");
    setWindowTitle("Presets Editor");
    setFont(windowFont());
    setFixedSize(twipsSize(3495, 2400));

    makeHeading(this, "Label(0)", "Presets List:", 60, 60);
    lstPresets_->setObjectName("LstPresets");
    placeAt(lstPresets_, 60, 300, 1695, 2010);
    lstPresets_->installEventFilter(this);
    connect(lstPresets_, &QListWidget::currentRowChanged, this, [this] { LstPresets_Click(); });

    makeHeading(this, "Label(1)", "Preset Settings:", 1800, 60);
    lblPreview_->setObjectName("LblPreview");
    lblPreview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblPreview_->setLineWidth(1);
    lblPreview_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPreview_->setAutoFillBackground(true);
    placeAt(lblPreview_, 1800, 300, 1635, 495);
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

    entries_ = std::move(entries);
    Form_Load(onTop);
}

void PresetsEdit::Form_Load(bool onTop) {
    if (onTop)
        SetOnTop(this, true);
    fill(std::move(entries_));
}

void PresetsEdit::fill(std::vector<presets::Entry> entries) {
    entries_ = std::move(entries);
    {
        const QSignalBlocker block(lstPresets_);
        lstPresets_->clear();
        for (const presets::Entry& e : entries_)
            lstPresets_->addItem(text(e.text));
        lstPresets_->setCurrentRow(-1);
    }
    if (!entries_.empty())
        lstPresets_->setCurrentRow(0);
}

void PresetsEdit::showEvent(QShowEvent* event) {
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
    const presets::Entry entry = entries_[row];
    if (!dialogs_.question(this, Dialogs::kTitle,
                           "Are you sure you want to delete the preset " + text(entry.text) + "?"))
        return;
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
    entries_.erase(entries_.begin() + row);
    {
        const QSignalBlocker block(lstPresets_);
        delete lstPresets_->takeItem(row);
        lstPresets_->setCurrentRow(-1);
    }
    if (!entries_.empty())
        lstPresets_->setCurrentRow(0);
}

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
