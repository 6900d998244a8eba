#include "gui/platform/FontFallbacks.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tintora {

namespace {

struct Kind {
    QStringList families;  // as Windows names them
    QStringList standIns;  // the first installed one is used
};

}  // namespace

void addFontFallbacks() {
    const Kind kinds[] = {
        {{"Arial", "Helvetica", "Verdana", "Tahoma", "MS Sans Serif", "Microsoft Sans Serif",
          "Segoe UI", "Trebuchet MS", "Comic Sans MS", "Lucida Sans Unicode", "MS Shell Dlg",
          "MS Shell Dlg 2"},
         {"Liberation Sans", "DejaVu Sans", "Tahoma", "Arial"}},
        {{"Times New Roman", "Times", "Georgia", "MS Serif", "Book Antiqua", "Garamond"},
         {"Liberation Serif", "DejaVu Serif", "Times New Roman"}},
        {{"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys"},
         {"Liberation Mono", "DejaVu Sans Mono", "Courier New"}},
    };
    const QStringList installed = QFontDatabase::families();
    const auto has = [&installed](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    for (const Kind& kind : kinds) {
        QStringList standIns;
        for (const QString& family : kind.standIns) {
            if (has(family))
                standIns << family;
        }
        for (const QString& family : kind.families) {
            if (!has(family) && !standIns.isEmpty())
                QFont::insertSubstitutions(family, standIns);
        }
    }
}

}  // namespace tintora
