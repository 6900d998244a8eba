#include "gui/controls/AppFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace tintora {

namespace {

bool tahomaAvailable() {
    if (QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive))
        return true;
    // Debian's fonts-wine puts Wine's Tahoma here without registering it.
    const QStringList files = {"/usr/share/wine/fonts/tahoma.ttf",
                               "/usr/share/wine/fonts/tahomabd.ttf"};
    bool loaded = false;
    for (const QString& file : files)
        loaded = QFontDatabase::addApplicationFont(file) >= 0 || loaded;
    return loaded && QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive);
}

}  // namespace

QFont windowFont() {
    static const bool tahoma = tahomaAvailable();
    QFont font;
    if (tahoma) {
        font.setFamilies({"Tahoma"});
        font.setPointSizeF(8.25);
    } else {
        // A sans font of the usual width at this size runs wider than Tahoma.
        font.setFamilies({"DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial"});
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(7.5);
    }
    return font;
}

}  // namespace tintora
