/*
 * Keeps named values in a vector searched in order, comparing names without regard to case. Reads
 * fall back to the caller's default, and a write equal to a given default removes the entry
 * instead of storing it.
 */
#include "gui/controls/PropertyBag.h"

#include <algorithm>

namespace tintora {

PropertyBag::Entries::const_iterator PropertyBag::find(const QString& name) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QVariant PropertyBag::ReadProperty(const QString& Name, const QVariant& DefaultValue) const {
    const auto it = find(Name);
    return it == entries_.end() ? DefaultValue : it->second;
}

void PropertyBag::WriteProperty(const QString& Name, const QVariant& Value,
                                const QVariant& DefaultValue) {
    // Turns the const iterator from find into a mutable one by its offset, so one lookup serves
    // both the erase and the overwrite.
    const auto it = entries_.begin() + (find(Name) - entries_.cbegin());
    if (DefaultValue.isValid() && Value == DefaultValue) {
        if (it != entries_.end()) {
            entries_.erase(it);
        }
        return;
    }
    if (it != entries_.end()) {
        it->second = Value;
    } else {
        entries_.emplace_back(Name, Value);
    }
}

QStringList PropertyBag::names() const {
    QStringList result;
    for (const auto& entry : entries_) {
        result << entry.first;
    }
    return result;
}

}  // namespace tintora
