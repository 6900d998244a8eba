#include "gui/fonts/InstalledFonts.h"

#include <QFontDatabase>
#include <QSet>

namespace tintora {

namespace {

// Qt tells a family found at several foundries apart as "Family [Foundry]".
QString fontName(const QString& family) {
    const qsizetype foundry = family.lastIndexOf(" [");
    return foundry > 0 && family.endsWith(']') ? family.left(foundry) : family;
}

}  // namespace

QStringList installedFonts() {
    QStringList names;
    QSet<QString> listed;
    for (const QString& family : QFontDatabase::families()) {
        const QString name = fontName(family);
        if (!listed.contains(name)) {
            listed.insert(name);
            names.append(name);
        }
    }
    return names;
}

bool fontInstalled(const QString& name) {
    // Not QFontDatabase::hasFamily: it resolves the desktop's aliases, so a name that
    // fontconfig maps to another family would count as installed.
    return installedFonts().contains(name, Qt::CaseInsensitive);
}

}  // namespace tintora
