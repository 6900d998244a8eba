/*
 * Points the offscreen platform at the Windows fonts folder.
 */
#include "gui/support/OffscreenFonts.h"

#include <QByteArray>
#include <QtGlobal>

namespace tintora::test {

void chooseOffscreenFonts() {
    // A QT_QPA_FONTDIR that is already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
}

}  // namespace tintora::test
