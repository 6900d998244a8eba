#pragma once

#include <QGroupBox>
#include <array>

class QRadioButton;

namespace tintora {

// "Edit..": the target window, Message Box (OptSave(0)) or Chat Box (OptSave(1)).
class EditFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit EditFrame(QWidget* parent = nullptr);

    QRadioButton* OptSave(int index) const { return optSave_.at(index); }
    bool chatSelected() const;

  signals:
    // An option became selected, by the user or by the program.
    void chosen(int index);

  private:
    std::array<QRadioButton*, 2> optSave_{};
};

}  // namespace tintora
