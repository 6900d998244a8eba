/*
 * Builds the text shown when storing to the registry fails: the caller's what, a blank line, and a
 * reason. The two Wine cases give fixed advice. The other codes use the result's message, or a
 * stock reason for that code when the message is empty, followed by "Nothing was changed."
 */
#include "gui/icq/StoreFailureText.h"

namespace tintora {

QString storeFailureText(const QString& what, const StoreResult& result) {
    // The result's message is not used in this case.
    if (result.code == StoreError::WineRunning)
        return what +
               "\n\nICQ (or another Windows program) is running under Wine, which "
               "would overwrite the change when it ends. Nothing was written: close "
               "it, then repeat the save.";
    QString why = QString::fromStdString(result.message);
    if (result.code == StoreError::WineFailed)
        return what + "\n\n" + why +
               "\n\nWith ICQ (or the other Windows program) closed, Tintora writes the file "
               "itself: close it, then repeat the save.";
    // The stock reasons apply only when the result brought no message of its own.
    if (why.isEmpty()) {
        switch (result.code) {
            case StoreError::BadPath:
                why = "The registry key can't be named.";
                break;
            case StoreError::Unparseable:
                why = "The registry file is not in a form that can be safely rewritten.";
                break;
            case StoreError::Locked:
                why = "Another program kept the registry file locked.";
                break;
            case StoreError::Io:
                why = "The registry file could not be written.";
                break;
            // These are listed so the switch names every code. With None and an empty message, why
            // stays empty and the text is what, two newlines, then "\nNothing was changed."
            case StoreError::WineRunning:
            case StoreError::WineFailed:
            case StoreError::None:
                break;
        }
    }
    return what + "\n\n" + why + "\nNothing was changed.";
}

// Read failures get only what and the message: no stock reason and no "Nothing was changed".
QString storeReadFailureText(const QString& what, const StoreResult& result) {
    return what + "\n\n" + QString::fromStdString(result.message);
}

}  // namespace tintora
