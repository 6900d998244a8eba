#pragma once

#include <QGroupBox>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace tintora {

// "User Data": the UIN box and the owner list.
class UserDataFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit UserDataFrame(QWidget* parent = nullptr);

    QLineEdit* TxtUserNumber() const { return txtUserNumber_; }
    QComboBox* CmbUserName() const { return cmbUserName_; }

    void clearOwners();
    void addOwner(const QString& displayName, std::int32_t uin);
    int ownerCount() const;
    std::int32_t ownerUin(int index) const;
    QString ownerName(int index) const;
    int selectedIndex() const;
    // Selects without raising ownerPicked: the form runs its own handler.
    void selectOwner(int index);

  signals:
    // The user picked an item of the owner list.
    void ownerPicked(int index);

  private:
    QLineEdit* txtUserNumber_;
    QComboBox* cmbUserName_;
};

}  // namespace tintora
