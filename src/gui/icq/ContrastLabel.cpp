/*
 * Shows a contrast reading as short text and as full words in the tooltip and the accessible
 * description. setReading stores a copy, refreshes all three, and then resizes the label to fit
 * the new text.
 */
#include "gui/icq/ContrastLabel.h"

namespace tintora {

ContrastLabel::ContrastLabel(QWidget* parent) : QLabel(parent) {
    setObjectName("LblContrast");
    setAccessibleName("Contrast");
    // Over the frame's line, in the window's face, so the line does not cross the text.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setMargin(0);
    setIndent(2);
    // Applies the default reading, so text and description exist before the first real reading
    // arrives.
    setReading(reading_);
}

void ContrastLabel::setReading(const contrast::Reading& reading) {
    reading_ = reading;
    setText(QString::fromStdString(contrast::readingText(reading)));
    QString words = "Contrast of the text color on the back color of New Settings: " +
                    QString::fromStdString(contrast::ratioText(reading.ratio)) + ", " +
                    QString::fromStdString(contrast::levelText(reading.level));
    // The needed ratio is added only when the reading is below AA.
    if (reading.belowAA())
        words += ", which needs " + QString::fromStdString(contrast::ratioText(reading.needed)) +
                 " at this size";
    setAccessibleDescription(words);
    setToolTip(words);
    adjustSize();
}

}  // namespace tintora
