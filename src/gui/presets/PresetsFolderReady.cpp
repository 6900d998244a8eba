/*
 * Checks that the presets folder is a directory before a preset is written. When it is missing, it
 * asks the user and makes only its last level, and it reports why that failed. The result tells
 * the caller whether to go on (Ready), stop quietly (Declined), or stop after the user was told
 * (Failed).
 */
#include "gui/presets/PresetsFolderReady.h"

#include <system_error>

#include "gui/platform/Dialogs.h"

namespace tintora {

FolderReady PresetsFolderReady(const std::filesystem::path& folder, Dialogs& dialogs,
                               QWidget* parent) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return FolderReady::Ready;
    if (!dialogs.confirm(parent, Dialogs::kTitle,
                         "The specified Presets Folder does not exist on local "
                         "machine.\nWould you like Tintora to create it?"))
        return FolderReady::Declined;
    // The last level only: a folder configured under a missing one is a mistake to tell,
    // not a tree to make.
    std::filesystem::create_directory(folder, ec);
    // Checked again instead of trusting create_directory's return value; when no error code was
    // set, the message says that something else is in the folder's place.
    if (std::filesystem::is_directory(folder))
        return FolderReady::Ready;
    const std::u8string bytes = folder.u8string();
    const std::string why = ec ? ec.message() : std::string("something else is in its place");
    dialogs.message(parent, Dialogs::kTitle,
                    "The Presets Folder could not be created: " +
                        QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size())) +
                        "\n" + QString::fromStdString(why) + ".",
                    Dialogs::Icon::Warning);
    return FolderReady::Failed;
}

}  // namespace tintora
