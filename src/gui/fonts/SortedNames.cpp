/*
 * insertSorted finds a row by binary search over a snapshot of the list's texts, compares them
 * with fontsini::nameLess on UTF-8 strings, and inserts the name there. entries supplies that
 * snapshot. The search is correct only while the list is already in nameLess order.
 */
#include "gui/fonts/SortedNames.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

#include "core/fonts/FontsIni.h"

namespace tintora {

namespace {

// After the last entry that does not sort after `name`: equal names keep their order.
int sortedRow(const QStringList& names, const QString& name) {
    const std::string key = name.toStdString();
    // upper_bound calls the comparator with the key first: the result is the first entry the key
    // sorts before. In a list of Arial and Tahoma, a name that sorts between them gets row 1.
    const auto at = std::upper_bound(names.begin(), names.end(), key,
                                     [](const std::string& k, const QString& entry) {
                                         return fontsini::nameLess(k, entry.toStdString());
                                     });
    return static_cast<int>(at - names.begin());
}

}  // namespace

int insertSorted(QComboBox* list, const QString& name) {
    const int row = sortedRow(entries(list), name);
    list->insertItem(row, name);
    return row;
}

int insertSorted(QListWidget* list, const QString& name) {
    const int row = sortedRow(entries(list), name);
    list->insertItem(row, name);
    return row;
}

QStringList entries(const QComboBox* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

QStringList entries(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

}  // namespace tintora
