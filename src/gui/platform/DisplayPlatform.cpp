#include "gui/platform/DisplayPlatform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "core/platform/DisplayServer.h"
#include "gui/platform/Dialogs.h"

namespace tintora {

namespace {

// Without a display, standard error is where a script reads why a command failed, one line
// each; Qt's own notes about the missing desktop (no runtime folder, no mouse grab) would
// only bury them. Critical messages still pass.
void quietQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void chooseDisplayPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !displayServerNamed()) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        qInstallMessageHandler(quietQtNotes);
    }
}

bool windowCanBeShown() {
    if (!Dialogs::headless())
        return true;
    std::fprintf(stderr,
                 "%s: there is no display to show the window on. Give a command to run "
                 "without it (see --help).\n",
                 Dialogs::kTitle);
    std::fflush(stderr);
    return false;
}

}  // namespace tintora
