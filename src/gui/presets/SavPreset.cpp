#include "gui/presets/SavPreset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "gui/controls/AppFont.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/Heading.h"
#include "gui/controls/Twips.h"
#include "gui/settings/SetOnTop.h"

namespace tintora {

SavPreset::SavPreset(QWidget* owner, const QStringList& presets, bool onTop, Save save)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      save_(std::move(save)),
      cmbName_(new QComboBox(this)),
      cmdSave_(new QPushButton("&Save", this)),
      cmdCancel_(new QPushButton("&Cancel", this)) {
    setObjectName("SavPreset");
    setWindowTitle("Save Preset as...");
    setFont(windowFont());
    setFixedSize(twipsSize(4395, 1455));

    makeHeading(this, "Label1(0)", "Preset name:", 60, 60);

    cmbName_->setObjectName("cmbName");
    cmbName_->setEditable(true);
    // Enter saves; it must not add the typed text to the list first. The name goes to the
    // save as typed: no completion, and no listed name that differs in letter case only
    // takes its place.
    cmbName_->setInsertPolicy(QComboBox::NoInsert);
    cmbName_->setCompleter(nullptr);
    placeAt(cmbName_, 60, 300, 4275, 315);

    cmdSave_->setObjectName("cmdSave");
    cmdSave_->setDefault(true);
    placeAt(cmdSave_, 3240, 720, 1095, 315);
    connect(cmdSave_, &QPushButton::clicked, this, &SavPreset::cmdSave_Click);

    // Esc rejects the dialog, which is what Cancel does.
    cmdCancel_->setObjectName("cmdCancel");
    placeAt(cmdCancel_, 3240, 1080, 1095, 315);
    connect(cmdCancel_, &QPushButton::clicked, this, &SavPreset::cmdCancel_Click);

    Form_Load(presets, onTop);
}

void SavPreset::Form_Load(const QStringList& presets, bool onTop) {
    if (onTop)
        SetOnTop(this, true);
    cmbName_->addItems(presets);
    // Offered, not chosen: the name stays the initial one.
    cmbName_->setCurrentIndex(-1);
    cmbName_->setEditText("Untitled Preset");
    cmbName_->setFocus();
}

void SavPreset::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void SavPreset::cmdSave_Click() {
    if (save_(cmbName_->currentText())) {
        accept();
        return;
    }
    cmbName_->setFocus();
    cmbName_->lineEdit()->selectAll();
}

void SavPreset::cmdCancel_Click() {
    reject();
}

}  // namespace tintora
