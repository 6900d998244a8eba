#pragma once

#include <QString>
#include <optional>

namespace tintora {

// The clipboard's plain text. Another program may hold the clipboard open, so every access
// can fail; tests make the next one fail on purpose.
class Clipboard {
  public:
    virtual ~Clipboard() = default;

    // Nothing when the clipboard could not be opened; an empty text when it holds no text.
    virtual std::optional<QString> text();
    // False when the clipboard could not be opened.
    virtual bool setText(const QString& text);

    // For tests: the next access fails as if another program held the clipboard.
    void failNextAccess() { failNext_ = true; }

  private:
    bool takeFailure();

    bool failNext_ = false;
};

}  // namespace tintora
