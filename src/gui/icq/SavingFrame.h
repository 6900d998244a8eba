#pragma once

#include <QGroupBox>
#include <array>

#include "core/icq/StyleStore.h"

class QCheckBox;

namespace tintora {

// "Saving Settings": which parts of the style a save writes.
class SavingFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit SavingFrame(QWidget* parent = nullptr);

    QCheckBox* ChkSave(int index) const { return chkSave_.at(index); }

    // 0 clear, 1 ticked.
    int state(int index) const;
    void setState(int index, int state);
    SaveChoice choice() const;
    void setChoice(const SaveChoice& choice);

  private:
    std::array<QCheckBox*, 4> chkSave_{};
};

}  // namespace tintora
