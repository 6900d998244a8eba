#pragma once

#include <QGroupBox>
#include <array>

#include "core/icq/WindowStyle.h"

class QLabel;

namespace tintora {

class ContrastLabel;

// "Preview": LblPreview(0) shows New Settings (the style being edited), LblPreview(1)
// Current Settings (the style as last loaded or saved). The frame renders copies of the
// styles it is given; nobody reads a style back out of a label. Assistive technology reads
// each label as its caption, with the style it shows in words as its description. On the
// frame's top line, the contrast of New Settings (`LblContrast`) follows its style.
class PreviewFrame : public QGroupBox {
    Q_OBJECT
  public:
    static constexpr int kNew = 0;
    static constexpr int kCurrent = 1;

    explicit PreviewFrame(QWidget* parent = nullptr);

    QLabel* LblPreview(int index) const { return labels_.at(index); }
    ContrastLabel* LblContrast() const { return contrast_; }

    const WindowStyle& style(int index) const { return styles_.at(index); }
    void setStyle(int index, const WindowStyle& style);

    // How much wider and taller than designed the frame must be for both captions to show
    // whole in their fonts; none at the usual sizes.
    QSize extraRoom() const { return extraRoom_; }

  signals:
    // extraRoom() changed: the window makes the room.
    void roomChanged();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void render(int index);
    // Sizes and places the labels for their captions, from the designed places.
    void arrange();

    // Right-aligned with the previews, on the frame's top line.
    void placeContrast();

    std::array<QLabel*, 2> labels_{};
    ContrastLabel* contrast_ = nullptr;
    std::array<WindowStyle, 2> styles_{};
    QSize extraRoom_{0, 0};
};

}  // namespace tintora
