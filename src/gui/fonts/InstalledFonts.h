#pragma once

#include <QString>
#include <QStringList>

namespace tintora {

// The font names installed on this system (and the fonts the program loaded itself), each
// once, in the font database's order. A name is what ICQ is given: the family without the
// foundry that Qt adds to tell families of several foundries apart.
QStringList installedFonts();

// Whether a font of this name, in any letter case, is installed. Qt draws a missing family
// with a substitute; that substitute does not make it installed.
bool fontInstalled(const QString& name);

}  // namespace tintora
