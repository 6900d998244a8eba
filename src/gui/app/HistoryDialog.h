#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/session/SaveHistory.h"

class QDialogButtonBox;
class QPushButton;
class QTreeWidget;

namespace tintora {

// The owner's save history, newest first: each state's time, a swatch of its back and pen
// colors, font, size and effects. Restore (or Enter, or a double click) accepts with the
// chosen state; the window then writes it back.
class HistoryDialog : public QDialog {
    Q_OBJECT
  public:
    HistoryDialog(QWidget* owner, const QString& ownerName, std::vector<history::State> states);

    // The state chosen when accepted; nothing before.
    std::optional<history::State> chosen() const;

    QTreeWidget* states() const { return list_; }
    QPushButton* restoreButton() const { return restore_; }

  private:
    std::vector<history::State> states_;
    QTreeWidget* list_;
    QPushButton* restore_;
};

}  // namespace tintora
