#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/HeldFile.h"
#include "core/registry/RegistryStore.h"
#include "core/registry/WineHiveOutput.h"
#include "core/registry/WineKey.h"

namespace tintora {

class WineHiveState;

// A Wine registry file (user.reg) in memory: the file's own bytes, an index of its
// sections by key, and the values of the keys that were asked for, read from their
// sections when first asked. A rewrite changes only the sections of the keys that were
// edited; every other byte is copied as it was.
class WineHive {
  public:
    static constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

    WineHive();
    WineHive(WineHive&&) noexcept;
    WineHive& operator=(WineHive&&) noexcept;
    ~WineHive();

    // Reads the file as tolerantly as Wine does; never fails. An empty file is an empty
    // hive, which the first write fills with Wine's header.
    static WineHive parse(std::string_view bytes);
    static WineHive load(std::string bytes);  // the same, keeping the bytes given
    static WineHive load(HeldFile file);      // the same, from the content of a held file

    // Why this file must not be rewritten (Wine itself would refuse it); empty if it may.
    const std::string& unwritableReason() const;
    bool writable() const { return unwritableReason().empty(); }

    const WineKey& root() const;
    // The key at `path` (components, matched regardless of case), or null.
    const WineKey* findKey(const std::vector<std::u16string>& path) const;

    // Creates the key and its missing parents, then sets the value. Returns false when
    // nothing changed (the value already held that data).
    bool setValue(const std::vector<std::u16string>& path, std::u16string_view name,
                  const RegValue& value);
    bool changed() const;

    // The file's new content; changed keys get `now` (a FILETIME) as their time.
    std::string serialize(std::uint64_t now) const { return render(now).text(); }
    // The same, as pieces that point into this hive, for writing without a copy. Valid
    // until the hive changes.
    WineHiveOutput render(std::uint64_t now) const;
    // After `output` (rendered from this hive) was written as `written`: the hive holds
    // that content, without reading it again (a file's mapped content costs nothing).
    void adopt(WineHiveOutput&& output, std::optional<HeldFile> written = std::nullopt);

    // FILETIME (100 ns ticks since 1601) of a Unix time in 100 ns ticks.
    static std::uint64_t filetimeFromUnixTicks(std::int64_t ticks);

  private:
    std::unique_ptr<WineHiveState> state_;
};

}  // namespace tintora
