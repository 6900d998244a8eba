#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace tintora {

// The font lists keep their entries sorted the way the favorite fonts are stored: letter
// case ignored, then by bytes. Each returns the row the name went to.
int insertSorted(QComboBox* list, const QString& name);
int insertSorted(QListWidget* list, const QString& name);

QStringList entries(const QComboBox* list);
QStringList entries(const QListWidget* list);

}  // namespace tintora
