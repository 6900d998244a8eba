/*
 * Writes the names with fontsini::writeList. On failure it shows a warning with the file's path
 * and the result's reason, then returns false.
 */
#include "gui/fonts/SaveFontsList.h"

#include <QString>

#include "core/fonts/FontsIni.h"
#include "gui/platform/Dialogs.h"

namespace tintora {

bool saveFontsList(QWidget* parent, Dialogs& dialogs, const std::filesystem::path& programFolder,
                   const std::vector<std::string>& names) {
    const FileResult written = fontsini::writeList(programFolder, names);
    if (written)
        return true;
    dialogs.message(parent, Dialogs::kTitle,
                    QString("The fonts list could not be saved to %1: %2.")
                        .arg(QString::fromStdU16String(fontsini::file(programFolder).u16string()),
                             QString::fromStdString(written.why)),
                    Dialogs::Icon::Warning);
    return false;
}

}  // namespace tintora
