#pragma once

#include <QAccessibleWidget>

namespace tintora {

class OrvelBtn;

// What assistive technology sees of an OrvelBtn: a button named by its accessible name
// (the main window gives each its tip), which presses; a toggle is checkable and tells
// whether it is on. Without a name it has none, rather than the caption of its frame.
class OrvelBtnAccessible : public QAccessibleWidget {
  public:
    explicit OrvelBtnAccessible(OrvelBtn* button);

    // Makes Qt's accessibility ask this class for every OrvelBtn; once is enough.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

  private:
    OrvelBtn* button() const;
    bool toggle() const;
};

}  // namespace tintora
