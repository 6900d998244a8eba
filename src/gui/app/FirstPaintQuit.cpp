#include "gui/app/FirstPaintQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace tintora {

void FirstPaintQuit::installIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet("TINTORA_QUIT_AT_FIRST_PAINT"))
        window.installEventFilter(new FirstPaintQuit(&window));
}

bool FirstPaintQuit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !quitting_) {
        quitting_ = true;
        // Once this paint has gone through the window's children too; what follows (the
        // shutdown) is not part of the start.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { std::_Exit(0); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tintora
