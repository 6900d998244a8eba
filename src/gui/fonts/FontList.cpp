/*
 * Builds and runs the fonts list editor dialog. The constructor lays out two lists, a preview and
 * four buttons at twip positions, wires their signals, then calls Form_Load, which fills the
 * system list with the installed fonts in sorted order and the favorites list with the given
 * entries. Choosing an entry in either list redraws the preview in that font through SetFont. Add
 * copies the current system font into the favorites at its sorted place, Rem or the Delete key
 * removes the chosen favorite, and OK writes the favorites through saveFontsList, closing only
 * when that write succeeds.
 */
#include "gui/fonts/FontList.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "gui/controls/AppFont.h"
#include "gui/controls/FrameLayout.h"
#include "gui/controls/Heading.h"
#include "gui/controls/SystemColor.h"
#include "gui/controls/Twips.h"
#include "gui/fonts/InstalledFonts.h"
#include "gui/fonts/SaveFontsList.h"
#include "gui/fonts/SortedNames.h"
#include "gui/platform/Dialogs.h"
#include "gui/settings/SetOnTop.h"

namespace tintora {

namespace {

// All four buttons share one size, 1095 by 345 twips; only the name, caption and place differ.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // No default button: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    placeAt(button, left, top, 1095, 345);
    return button;
}

}  // namespace

FontList::FontList(QWidget* owner, const QStringList& favorites, const WindowStyle& style,
                   bool onTop, std::filesystem::path programFolder, Dialogs& dialogs)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(std::move(programFolder)),
      dialogs_(dialogs),
      lstSys_(new QListWidget(this)),
      lstFL_(new QListWidget(this)),
      cmdAdd_(makeButton(this, "cmdAdd", "&Add", 2355, 900)),
      cmdRem_(makeButton(this, "cmdRem", "&Rem", 2355, 1335)),
      fmePrev_(new QGroupBox("Font Preview", this)),
      lblPrev_(new QLabel("Aa Bb Cc", fmePrev_)),
      cmdOK_(makeButton(this, "cmdOK", "&OK", 4065, 2550)),
      cmdCancel_(makeButton(this, "cmdCancel", "&Cancel", 4065, 2985)) {
    setObjectName("FontList");
    setWindowTitle("FontsList Editor");
    setFont(windowFont());
    // Together with the fixed-size window hint, this makes the dialog unresizable, so the twip
    // places below stay valid.
    setFixedSize(twipsSize(5280, 3450));

    label1_[0] = makeHeading(this, "Label1(0)", "System fonts:", 120, 120);
    label1_[1] = makeHeading(this, "Label1(1)", "FontsList:", 3570, 120);
    lstSys_->setObjectName("lstSys");
    placeAt(lstSys_, 120, 360, 2115, 2055);
    lstFL_->setObjectName("lstFL");
    placeAt(lstFL_, 3570, 360, 1590, 2055);
    // Single selection keeps currentItem the one entry that Add and Rem act on.
    for (QListWidget* list : {lstSys_, lstFL_})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    fmePrev_->setObjectName("fmePrev");
    placeAt(fmePrev_, 120, 2490, 3735, 840);
    lblPrev_->setObjectName("LblPrev");
    lblPrev_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblPrev_->setAlignment(Qt::AlignCenter);
    lblPrev_->setAutoFillBackground(true);
    // These coordinates are relative to fmePrev_, the label's parent.
    placeAt(lblPrev_, 120, 240, 3495, 480);

    // currentRowChanged also fires when a row is set by code. Form_Load's setCurrentRow(0) calls
    // therefore show the first system font in the preview, and then the first favorite if there is
    // one.
    connect(lstSys_, &QListWidget::currentRowChanged, this, [this] { lstSys_Click(); });
    connect(lstSys_, &QListWidget::itemDoubleClicked, this, [this] { lstSys_DblClick(); });
    connect(lstFL_, &QListWidget::currentRowChanged, this, [this] { lstFL_Click(); });
    // The filter sees key presses before the list does, so Delete reaches lstFL_KeyDown.
    lstFL_->installEventFilter(this);
    connect(cmdAdd_, &QPushButton::clicked, this, &FontList::cmdAdd_Click);
    connect(cmdRem_, &QPushButton::clicked, this, &FontList::cmdRem_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &FontList::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &FontList::cmdCancel_Click);

    // Called last, after the signals are connected, so the rows it selects already update the
    // preview.
    Form_Load(favorites, style, onTop);
}

void FontList::Form_Load(const QStringList& favorites, const WindowStyle& style, bool onTop) {
    if (onTop)
        SetOnTop(this, true);
    // The installed fonts are asked for only now, when the editor opens.
    for (const QString& name : installedFonts())
        insertSorted(lstSys_, name);
    // An empty list keeps no current row, and lstSys_Click then sets no font.
    if (lstSys_->count() > 0)
        lstSys_->setCurrentRow(0);
    lstFL_->addItems(favorites);
    if (lstFL_->count() > 0)
        lstFL_->setCurrentRow(0);
    // The preview takes the edited style's back and pen colors. ResolveColor gets the label's
    // palette to resolve colors that depend on it.
    QPalette palette = lblPrev_->palette();
    palette.setColor(QPalette::Window, ResolveColor(style.back, palette));
    palette.setColor(QPalette::WindowText, ResolveColor(style.pen, palette));
    lblPrev_->setPalette(palette);
}

void FontList::showEvent(QShowEvent* event) {
    // Centers over the owner each time the dialog is shown, not only the first time.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void FontList::keyPressEvent(QKeyEvent* event) {
    // Esc is no Cancel here.
    if (event->key() == Qt::Key_Escape) {
        // The key is swallowed here so QDialog never sees it and does not reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FontList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstFL_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        lstFL_KeyDown(key);
        // lstFL_KeyDown sees every key, but only Delete is consumed; arrows and other keys still
        // reach the list.
        return key == Qt::Key_Delete;
    }
    return QDialog::eventFilter(watched, event);
}

void FontList::lstSys_Click() {
    if (const QListWidgetItem* item = lstSys_->currentItem())
        SetFont(item->text());
}

void FontList::lstSys_DblClick() {
    cmdAdd_Click();
}

void FontList::lstFL_Click() {
    if (const QListWidgetItem* item = lstFL_->currentItem())
        SetFont(item->text());
}

void FontList::lstFL_KeyDown(int KeyCode) {
    if (KeyCode == Qt::Key_Delete)
        cmdRem_Click();
}

// The preview is always 8 points and plain, whatever the edited style's size and effects; only the
// family follows the chosen name.
void FontList::SetFont(const QString& name) {
    QFont font = lblPrev_->font();
    font.setFamilies({name});
    font.setPointSize(8);
    font.setItalic(false);
    font.setBold(false);
    font.setStrikeOut(false);
    font.setUnderline(false);
    lblPrev_->setFont(font);
}

void FontList::cmdAdd_Click() {
    lstSys_->setFocus();
    const QListWidgetItem* chosen = lstSys_->currentItem();
    if (!chosen)
        return;
    const QString name = chosen->text();
    // The match is case-sensitive, so "Arial" is refused only when "Arial" itself is listed, not
    // "arial".
    if (entries(lstFL_).contains(name, Qt::CaseSensitive))
        return;
    insertSorted(lstFL_, name);
    // Moving one row down lets repeated Add presses walk down the system list; on its last row the
    // selection stays put.
    if (lstSys_->currentRow() + 1 < lstSys_->count())
        lstSys_->setCurrentRow(lstSys_->currentRow() + 1);
    lstFL_->setCurrentRow(lstFL_->count() - 1);
}

void FontList::cmdRem_Click() {
    const int k = lstFL_->currentRow();
    // Needs a current row that is also selected; with none, nothing is removed.
    if (k < 0 || !lstFL_->currentItem()->isSelected())
        return;
    delete lstFL_->takeItem(k);
    // Removing row 3 selects row 2. Removing row 0 sets row -1, which leaves no favorite chosen.
    lstFL_->setCurrentRow(k - 1);
}

void FontList::cmdOK_Click() {
    const QStringList names = entries(lstFL_);
    // An empty favorites list is refused and the dialog stays open.
    if (names.isEmpty()) {
        dialogs_.message(this, Dialogs::kTitle, "You must add at least one font to the fonts list",
                         Dialogs::Icon::Critical);
        return;
    }
    std::vector<std::string> list;
    for (const QString& name : names)
        list.push_back(name.toStdString());
    // On failure the list stays here: the user can try again or cancel.
    if (!saveFontsList(this, dialogs_, programFolder_, list))
        return;
    // The dialog is accepted only after a successful write.
    accept();
}

void FontList::cmdCancel_Click() {
    // Closes without writing anything; every Add and Rem made here is dropped.
    reject();
}

}  // namespace tintora
