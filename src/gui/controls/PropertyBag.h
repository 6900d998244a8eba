#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace tintora {

// The stored properties of one control instance: named values whose names compare
// without regard to letter case, kept in the order they were first written.
class PropertyBag {
  public:
    // The stored value, or DefaultValue when the name is not stored.
    QVariant ReadProperty(const QString& Name, const QVariant& DefaultValue = {}) const;

    // Stores Value, unless a DefaultValue is given and Value equals it: then the name is
    // left out (and dropped if it was stored), so the bag only holds what differs.
    void WriteProperty(const QString& Name, const QVariant& Value,
                       const QVariant& DefaultValue = {});

    bool contains(const QString& name) const { return find(name) != entries_.end(); }
    QStringList names() const;

  private:
    using Entries = std::vector<std::pair<QString, QVariant>>;
    Entries::const_iterator find(const QString& name) const;

    Entries entries_;
};

}  // namespace tintora
