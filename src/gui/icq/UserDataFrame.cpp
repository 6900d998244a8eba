/*
 * Shows a read-only "ICQ UIN" caption beside a combo box of owners, where each item carries its
 * UIN as item data. Clearing, adding and selecting from code run with the combo's signals blocked.
 * So only the user's activation of an item reaches ownerPicked, with that item's index.
 */
#include "gui/icq/UserDataFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "gui/controls/Twips.h"

namespace tintora {

UserDataFrame::UserDataFrame(QWidget* parent)
    : QGroupBox(tr("User Data"), parent),
      txtUserNumber_(new QLineEdit(this)),
      cmbUserName_(new QComboBox(this)) {
    txtUserNumber_->setObjectName("TxtUserNumber");
    txtUserNumber_->setGeometry(twipsRect(60, 300, 855, 210));
    txtUserNumber_->setReadOnly(true);
    txtUserNumber_->setFrame(false);
    txtUserNumber_->setFocusPolicy(Qt::ClickFocus);
    txtUserNumber_->setText("ICQ UIN");
    txtUserNumber_->setAccessibleName("ICQ UIN");
    // The field's base takes the button color, so the read-only field reads as a caption on the
    // frame rather than as an input box.
    QPalette face = txtUserNumber_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtUserNumber_->setPalette(face);
    txtUserNumber_->setTextMargins(0, 0, 0, 0);
    txtUserNumber_->setContentsMargins(0, 0, 0, 0);

    cmbUserName_->setObjectName("CmbUserName");
    cmbUserName_->setGeometry(twipsRect(960, 240, 1485, 315));
    cmbUserName_->setToolTip("Local ICQ Users List");
    // activated is raised only by the user's choice, not by setCurrentIndex, which matches the
    // blocking done in the methods below.
    connect(cmbUserName_, &QComboBox::activated, this, &UserDataFrame::ownerPicked);
}

void UserDataFrame::clearOwners() {
    const QSignalBlocker block(cmbUserName_);
    cmbUserName_->clear();
}

void UserDataFrame::addOwner(const QString& displayName, std::int32_t uin) {
    const QSignalBlocker block(cmbUserName_);
    cmbUserName_->addItem(displayName, QVariant::fromValue<qint32>(uin));
    // Each add clears the selection: after three addOwner calls currentIndex is -1 until
    // selectOwner picks one.
    cmbUserName_->setCurrentIndex(-1);
}

int UserDataFrame::ownerCount() const {
    return cmbUserName_->count();
}

std::int32_t UserDataFrame::ownerUin(int index) const {
    // An index out of range gives an invalid QVariant, which converts to 0.
    return cmbUserName_->itemData(index).value<qint32>();
}

QString UserDataFrame::ownerName(int index) const {
    return cmbUserName_->itemText(index);
}

int UserDataFrame::selectedIndex() const {
    return cmbUserName_->currentIndex();
}

void UserDataFrame::selectOwner(int index) {
    const QSignalBlocker block(cmbUserName_);
    cmbUserName_->setCurrentIndex(index);
}

}  // namespace tintora
