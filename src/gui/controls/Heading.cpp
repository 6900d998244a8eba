/*
 * Creates a bold, transparent heading label whose text color is GrayTextOn of its own palette,
 * placed in twips.
 */
#include "gui/controls/Heading.h"

#include <QLabel>

#include "gui/controls/SystemColor.h"
#include "gui/controls/Twips.h"

namespace tintora {

QLabel* makeHeading(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, GrayTextOn(palette));
    label->setPalette(palette);
    label->move(twipsToPixels(left), twipsToPixels(top));
    // Sized after the bold font is set, so the fitted width is that of the bold text.
    label->adjustSize();
    return label;
}

}  // namespace tintora
