/*
 * Edits the font part of a WindowStyle through three controls: a combo box of favourite fonts from
 * the program folder's list, a read-only size box and four effect toggles. Each handler writes its
 * value into the edited style and emits edited. LoadFonts fills the list and SetFontValues selects
 * the style's font, offering to add an unlisted one to the saved list. CmbFont_Click then pushes
 * the size, name and effects into the style together. The font button opens the font list dialog
 * and reloads the list afterwards.
 */
#include "gui/fonts/FontFrame.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/fonts/FontSize.h"
#include "core/fonts/FontsIni.h"
#include "core/icq/StyleStore.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/fonts/FontList.h"
#include "gui/fonts/InstalledFonts.h"
#include "gui/fonts/SaveFontsList.h"
#include "gui/fonts/SortedNames.h"
#include "gui/platform/Dialogs.h"

namespace tintora {

FontFrame::FontFrame(WindowStyle& edited, std::filesystem::path programFolder, Dialogs& dialogs,
                     QWidget* parent)
    : QGroupBox(tr("Font Settings"), parent),
      edited_(edited),
      programFolder_(std::move(programFolder)),
      dialogs_(dialogs),
      btnFont_(makeToolButton(this, "BtnFont", 0, ToolPicture::Fonts, 65, 240)),
      cmbFont_(new QComboBox(this)),
      txtSize_(new QLineEdit("8", this)) {
    cmbFont_->setObjectName("CmbFont");
    cmbFont_->setToolTip("Fonts list");
    placeAt(cmbFont_, 420, 240, 1845, 315);

    // Read-only, so no length limit: a load may put a half point such as "8.5" here.
    txtSize_->setObjectName("TxtSize");
    txtSize_->setAccessibleName("Font Size");
    txtSize_->setReadOnly(true);
    txtSize_->setAlignment(Qt::AlignCenter);
    placeAt(txtSize_, 420, 600, 400, 285);
    // Arrow keys reach TxtSize_KeyDown through this frame's event filter, since the box itself is
    // read-only.
    txtSize_->installEventFilter(this);

    constexpr std::array<ToolPicture, 4> kEffectPictures = {
        ToolPicture::Bold, ToolPicture::Italic, ToolPicture::Strikethru, ToolPicture::Underline};
    const std::array<int, 4> left = {840, 1200, 1560, 1920};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QString("CheckFontSettings(%1)").arg(i).toLatin1();
        // Toggle i stands for bold, italic, strikethru and underline in that order, as
        // CheckFontSettings_Change uses it.
        checkFontSettings_[i] =
            makeToolButton(this, name.constData(), 1, kEffectPictures[i], left[i], 565);
        connect(checkFontSettings_[i], &OrvelBtn::Change, this,
                [this, i](bool value) { CheckFontSettings_Change(i, value); });
    }
    connect(txtSize_, &QLineEdit::textChanged, this, [this] { TxtSize_Change(); });
    // A pick by the user, with the mouse, the keys or the wheel; the program's own
    // selections run the font choice themselves.
    connect(cmbFont_, &QComboBox::activated, this, [this] { CmbFont_Click(); });
    connect(btnFont_, &OrvelBtn::Click, this, &FontFrame::BtnFont_Click);
}

std::string FontFrame::sizeText() const {
    return txtSize_->text().toStdString();
}

void FontFrame::showSize(const std::string& text) {
    txtSize_->setText(QString::fromStdString(text));
}

void FontFrame::setEffects(const std::array<bool, 4>& on) {
    for (int i = 0; i < 4; ++i)
        checkFontSettings_[i]->setValue(on[i]);
}

void FontFrame::TxtSize_Change() {
    const std::string text = txtSize_->text().toStdString();
    if (const auto correction = fontsize::correction(text)) {
        // The new text runs this handling again and applies it.
        txtSize_->setText(QString::fromStdString(*correction));
        return;
    }
    // Only a text with no correction pending reaches this point, so the style's size and both
    // signals always see the settled text.
    edited_.size = fontsize::whole(text);
    emit sizeChanged(text);
    emit edited();
}

void FontFrame::TxtSize_KeyDown(int KeyCode) {
    const double size = fontsize::whole(txtSize_->text().toStdString());
    // Steps from the whole size, and the new text goes through TxtSize_Change by way of
    // textChanged; for a whole size of 8, Up gives "9".
    if (KeyCode == Qt::Key_Up)
        txtSize_->setText(QString::number(size + 1));
    else if (KeyCode == Qt::Key_Down)
        txtSize_->setText(QString::number(size - 1));
}

void FontFrame::LoadFontFX(std::int32_t FXVal) {
    // All four toggles are cleared first, so an effect missing from FXVal does not stay on from
    // before.
    for (OrvelBtn* toggle : checkFontSettings_)
        toggle->setValue(false);
    const std::array<bool, 4> on = style::decodeEffects(FXVal);
    // Strikethru and underline first, then bold and italic, as the value is taken apart.
    for (int i : {2, 3, 0, 1})
        if (on[i])
            checkFontSettings_[i]->setValue(true);
}

void FontFrame::RefreshFontFX() {
    for (int i = 0; i < 4; ++i)
        CheckFontSettings_Change(i, checkFontSettings_[i]->Value());
}

void FontFrame::CheckFontSettings_Change(int Index, bool NewValue) {
    switch (Index) {
        case 0:
            edited_.bold = NewValue;
            break;
        case 1:
            edited_.italic = NewValue;
            break;
        case 2:
            edited_.strikethru = NewValue;
            break;
        case 3:
            edited_.underline = NewValue;
            break;
        default:
            // An index outside 0 to 3 changes nothing and emits nothing.
            return;
    }
    emit edited();
}

void FontFrame::CmbFont_Click() {
    // The size text is applied again before the name and the effects, so picking a font writes the
    // whole visible state into the edited style.
    TxtSize_Change();
    edited_.fontName = cmbFont_->currentText().toStdString();
    RefreshFontFX();
}

void FontFrame::LoadFonts(bool askToAdd) {
    cmbFont_->clear();
    for (const std::string& name : fontsini::readList(programFolder_))
        insertSorted(cmbFont_, QString::fromStdString(fontsini::ProperCase(name)));
    // Filling a list selects its first entry; the list has no choice until one is made.
    cmbFont_->setCurrentIndex(-1);
    SetFontValues(askToAdd);
}

void FontFrame::SetFontValues(bool askToAdd) {
    const std::string& name = edited_.fontName;
    // Names match by fontsini::sameName, not by the exact combo text; a match is selected and
    // applied through CmbFont_Click.
    for (int i = 0; i < cmbFont_->count(); ++i) {
        if (fontsini::sameName(cmbFont_->itemText(i).toStdString(), name)) {
            cmbFont_->setCurrentIndex(i);
            CmbFont_Click();
            return;
        }
    }
    showUnlisted();
    // A style without a font name has nothing to offer for the list.
    if (name.empty() || !askToAdd)
        return;
    const QString font = QString::fromStdString(name);
    // Only a font that is really there is said to be; a missing one is drawn with another.
    const QString where = fontInstalled(font)
                              ? "' is present on your system, but not in your favorite fonts list."
                              : "' is not installed on your system, and not in your favorite "
                                "fonts list.";
    const QString question = "The font '" + font + where + "\nWould you like to add it and use it?";
    if (!dialogs_.question(this, Dialogs::kTitle, question))
        return;

    // The names are collected before the insert, and the new one is placed at the row insertSorted
    // returned, so the saved list keeps the combo's order.
    std::vector<std::string> names;
    for (const QString& entry : entries(cmbFont_))
        names.push_back(entry.toStdString());
    const int row = insertSorted(cmbFont_, font);
    names.insert(names.begin() + row, name);
    if (!saveFontsList(this, dialogs_, programFolder_, names)) {
        // Nothing was added: the list shows the file as it is.
        cmbFont_->removeItem(row);
        showUnlisted();
        return;
    }
    // Reloading reads the saved file again, so the list and the selection come from what was
    // written.
    LoadFonts();
}

void FontFrame::showUnlisted() {
    cmbFont_->setCurrentIndex(-1);
    cmbFont_->setPlaceholderText(QString::fromStdString(edited_.fontName));
}

void FontFrame::BtnFont_Click() {
    {
        // The dialog lives only within this block, so it is gone before the list is read again.
        FontList dialog(window(), entries(cmbFont_), edited_, onTop_, programFolder_, dialogs_);
        dialogs_.exec(dialog);
    }
    LoadFonts();
}

bool FontFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSize_ && event->type() == QEvent::KeyPress)
        TxtSize_KeyDown(static_cast<QKeyEvent*>(event)->key());
    // Keys handled above are not swallowed here; the result is left to the base class filter.
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace tintora
