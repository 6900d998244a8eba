/*
 * Shows an owner's saved style states as a table and reports which one the user accepted. The
 * constructor keeps the states in their given order and adds one row per state, so row i always
 * belongs to states_[i]; chosen() relies on this to map the current row back to a state. Each row
 * shows the time, the colors as hex with a drawn swatch, the font, the size and the effects.
 * Accepting is possible only when there is at least one state.
 */
#include "gui/app/HistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/icq/StyleStore.h"

namespace tintora {

namespace {

// Reads the low byte as red, the next as green and the next as blue, so 0x0000FF is pure red and
// 0xFF0000 pure blue; any bits above the third byte are ignored.
QColor colorOf(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString hexOf(std::int32_t value) {
    // name() gives "#rrggbb"; dropping the '#' and upper-casing turns 0x0080FF into "FF8000".
    return colorOf(value).name(QColor::HexRgb).mid(1).toUpper();
}

// The state's back color with "Ab" in its pen color, framed in the palette's text color
// so that a back color like the list's own still shows its edge.
QIcon swatch(const StoredStyle& style, const QPalette& palette) {
    QPixmap picture(28, 16);
    picture.fill(colorOf(style.back));
    QPainter painter(&picture);
    painter.setPen(colorOf(style.pen));
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Ab"));
    painter.setPen(palette.color(QPalette::Text));
    // Shrunk by one pixel on the right and bottom because drawRect with a one-pixel pen paints one
    // pixel past the rectangle's width and height, which would fall outside the 28 by 16 picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

}  // namespace

HistoryDialog::HistoryDialog(QWidget* owner, const QString& ownerName,
                             std::vector<history::State> states)
    : QDialog(owner), states_(std::move(states)) {
    setObjectName("HistoryDialog");
    setWindowTitle(QStringLiteral("History of %1").arg(ownerName));

    auto* heading = new QLabel(
        states_.empty() ? QStringLiteral("No save has replaced a style of %1 yet.").arg(ownerName)
                        : QStringLiteral("&Styles that saves replaced, newest first:"),
        this);
    list_ = new QTreeWidget(this);
    list_->setObjectName("LstHistory");
    list_->setAccessibleName(QStringLiteral("Saved styles"));
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({QStringLiteral("Time (UTC)"), QStringLiteral("Back / Pen"),
                            QStringLiteral("Font"), QStringLiteral("Size"),
                            QStringLiteral("Effects")});
    heading->setBuddy(list_);
    for (const history::State& state : states_) {
        const QString colors = hexOf(state.style.back) + " / " + hexOf(state.style.pen);
        // A stamp with a 'T' between date and time and a trailing 'Z' is shown with a space
        // instead, because the column header already says UTC.
        const QString time = QString::fromStdString(state.time).replace('T', ' ').remove('Z');
        // Rows are appended in the order of states_; sorting or reordering the list would break
        // the row-to-state match that chosen() uses.
        auto* item = new QTreeWidgetItem(
            list_, {time + (state.chat ? QStringLiteral(" (Chat)") : QString()), colors,
                    QString::fromStdString(state.style.fontName),
                    QString::fromStdString(style::sizeText(state.style.fontHeight)),
                    QString::fromStdString(history::effectsText(state.style.fontEffects))});
        item->setIcon(1, swatch(state.style, palette()));
        // Screen readers get the colors spelled out, because the swatch icon carries no text they
        // can read.
        item->setData(
            1, Qt::AccessibleTextRole,
            QStringLiteral("back %1, pen %2").arg(hexOf(state.style.back), hexOf(state.style.pen)));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Preselects the newest state so that Restore or Enter works without a click first.
    if (!states_.empty())
        list_->setCurrentItem(list_->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    restore_ = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    restore_->setObjectName("CmdRestore");
    // With nothing to restore, Close is the only way out; the itemActivated handler below refuses
    // to accept as well.
    restore_->setEnabled(!states_.empty());
    restore_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemActivated, this, [this] {
        if (!states_.empty())
            accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 320);
    list_->setFocus();
}

// Returns nothing when the dialog was not accepted, no row is current, or the row lies outside
// states_; otherwise it returns a copy of that state.
std::optional<history::State> HistoryDialog::chosen() const {
    if (result() != QDialog::Accepted)
        return std::nullopt;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row >= static_cast<int>(states_.size()))
        return std::nullopt;
    return states_[static_cast<std::size_t>(row)];
}

}  // namespace tintora
