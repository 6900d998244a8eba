/*
 * Builds the text shown to the user when a registry write or read fails, from a StoreResult. A
 * write while Wine is running gets a fixed explanation, and a failed call into Wine gets the
 * store's message plus advice. Other codes use the store's message, or a fallback for the code
 * when it is empty, and end with "Nothing was changed."
 */
#include "core/icq/StoreFailureText.h"

namespace tintora {

std::string storeFailureText(std::string_view what, const StoreResult& result) {
    // This case uses none of result.message.
    if (result.code == StoreError::WineRunning)
        return std::string(what) +
               "\n\nICQ (or another Windows program) is running under Wine, which "
               "would overwrite the change when it ends. Nothing was written: close "
               "it, then repeat the save.";
    std::string why = result.message;
    if (result.code == StoreError::WineFailed)
        return std::string(what) + "\n\n" + why +
               "\n\nWith ICQ (or the other Windows program) closed, Tintora writes the file "
               "itself: close it, then repeat the save.";
    // A fallback is used only when the store gave no message. For None, WineRunning and WineFailed
    // it stays empty, which leaves just `what`, a blank line and "Nothing was changed."
    if (why.empty()) {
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
            case StoreError::WineFailed:
            case StoreError::None:
                break;
        }
    }
    return std::string(what) + "\n\n" + why + "\nNothing was changed.";
}

std::string storeReadFailureText(std::string_view what, const StoreResult& result) {
    // The reason comes entirely from the store's message; when it is empty, only `what` and two
    // line breaks remain.
    return std::string(what) + "\n\n" + result.message;
}

}  // namespace tintora
