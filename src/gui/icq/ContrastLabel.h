#pragma once

#include <QLabel>

#include "core/color/Contrast.h"

namespace tintora {

// The contrast of New Settings' pen on its back, "4.6:1 AA", beside the preview. It draws
// in the window's own colors, never the style's, so it reads when the style does not.
// Assistive technology reads it as "Contrast" with the reading in words.
class ContrastLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ContrastLabel(QWidget* parent = nullptr);

    const contrast::Reading& reading() const { return reading_; }
    void setReading(const contrast::Reading& reading);

  private:
    contrast::Reading reading_;
};

}  // namespace tintora
