#pragma once

#include <QScrollBar>

namespace tintora {

// A scroll bar of the color panel. The style draws no focus on a scroll bar, and here the
// focus matters twice: it is where the keys go and which bar the lock follows. While it
// has the focus, a ring of the palette's accent shows around it.
class ColorBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit ColorBar(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tintora
