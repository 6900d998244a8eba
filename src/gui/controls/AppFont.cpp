#include "gui/controls/AppFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include "core/platform/WineFonts.h"
#include "gui/platform/FontFallbacks.h"

namespace tintora {

namespace {

bool tahomaAvailable() {
    if (QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive))
        return true;
    // Wine ships a Tahoma that neither fontconfig nor, for a Windows program run by Wine,
    // Qt's list of the Windows fonts includes.
    const std::filesystem::path folder = wineFontFolder();
    if (folder.empty())
        return false;
    bool loaded = false;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = QString::fromStdU16String((folder / file).u16string());
        loaded = QFontDatabase::addApplicationFont(path) >= 0 || loaded;
    }
    return loaded && QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive);
}

bool prepareFonts() {
    const bool tahoma = tahomaAvailable();
    addFontFallbacks();
    return tahoma;
}

}  // namespace

QFont windowFont() {
    static const bool tahoma = prepareFonts();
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
