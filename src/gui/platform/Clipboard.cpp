/*
 * Reads and writes plain text through Qt's application clipboard. Each access first consumes the
 * one-shot failure flag, so failNextAccess makes exactly one call fail, whether text or setText.
 */
#include "gui/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tintora {

std::optional<QString> Clipboard::text() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // takeFailure is evaluated first, so the flag is cleared even when there is no clipboard
    // object.
    if (takeFailure() || !clipboard)
        return std::nullopt;
    return clipboard->text();
}

bool Clipboard::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (takeFailure() || !clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

bool Clipboard::takeFailure() {
    const bool fail = failNext_;
    failNext_ = false;
    return fail;
}

}  // namespace tintora
