#include "gui/platform/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace tintora {

void chooseDisplayPlatform() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
#endif
}

}  // namespace tintora
