#include "gui/settings/SetOnTop.h"

#include <QWidget>
#include <QWindow>

namespace tintora {

void SetOnTop(QWidget* window, bool onTop) {
    if (!window)
        return;
    QWidget* top = window->window();
    Qt::WindowFlags flags = top->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == top->windowFlags())
        return;
    // setWindowFlags() would recreate the native window, hiding and possibly moving it; this
    // records the flag for a window made later and hands it to the existing one directly.
    top->overrideWindowFlags(flags);
    if (QWindow* handle = top->windowHandle())
        handle->setFlags(flags);
}

}  // namespace tintora
