#include "gui/icq/StoreFailureText.h"

namespace tintora {

QString storeFailureText(const QString& what, const StoreResult& result) {
    if (result.code == StoreError::WineRunning)
        return what +
               "\n\nICQ (or another Windows program) is running under Wine, which "
               "would overwrite the change when it ends. Nothing was written: close "
               "it, then repeat the save.";
    QString why = QString::fromStdString(result.message);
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
            case StoreError::WineRunning:
            case StoreError::None:
                break;
        }
    }
    return what + "\n\n" + why + "\nNothing was changed.";
}

}  // namespace tintora
