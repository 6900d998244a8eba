/*
 * Sets Qt's wait cursor for the whole application on construction and restores the previous cursor
 * on destruction; Qt stacks overrides, so nested instances unwind in order.
 */
#include "gui/platform/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace tintora {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace tintora
