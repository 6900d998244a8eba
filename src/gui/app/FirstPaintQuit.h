#pragma once

#include <QObject>

class QWidget;

namespace tintora {

// Ends the program once `window` has painted for the first time, when the environment
// asks for it: the start-up figures of ./bench.sh are taken that way.
class FirstPaintQuit : public QObject {
  public:
    static void installIfAsked(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
    bool quitting_ = false;
};

}  // namespace tintora
