#include "core/settings/IniCache.h"

#include <map>
#include <mutex>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileIdentity.h"

namespace tintora {
namespace {

// The program reads a handful of files; presets come and go, so the least recently used
// parse is dropped beyond this many.
constexpr std::size_t kMaxFiles = 16;

struct Entry {
    FileIdentity identity;
    std::shared_ptr<const IniFile> ini;
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::map<std::filesystem::path, Entry> files;
    std::uint64_t uses = 0;

    void put(const std::filesystem::path& file, const FileIdentity& identity,
             std::shared_ptr<const IniFile> ini) {
        files[file] = {identity, std::move(ini), ++uses};
        if (files.size() > kMaxFiles) {
            auto oldest = files.begin();
            for (auto it = files.begin(); it != files.end(); ++it) {
                if (it->second.lastUse < oldest->second.lastUse)
                    oldest = it;
            }
            files.erase(oldest);
        }
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const IniFile> IniCache::load(const std::filesystem::path& file) {
    Cache& c = cache();
    // The identity is taken before the read: the bytes read are at least as new as it, and
    // a later change gives the file another identity.
    const std::optional<FileIdentity> identity = fileIdentity(file);
    if (identity) {
        const std::lock_guard<std::mutex> lock(c.mutex);
        const auto it = c.files.find(file);
        if (it != c.files.end() && it->second.identity == *identity) {
            it->second.lastUse = ++c.uses;
            return it->second.ini;
        }
    }
    if (!identity)
        return std::make_shared<const IniFile>();
    const FileOutcome<std::string> bytes = readFileContents(file);
    if (!bytes)
        return std::make_shared<const IniFile>();
    auto ini = std::make_shared<const IniFile>(*bytes);
    const std::lock_guard<std::mutex> lock(c.mutex);
    c.put(file, *identity, ini);
    return ini;
}

void IniCache::remember(const std::filesystem::path& file, IniFile ini) {
    const std::optional<FileIdentity> identity = fileIdentity(file);
    if (!identity)
        return;
    Cache& c = cache();
    auto shared = std::make_shared<const IniFile>(std::move(ini));
    const std::lock_guard<std::mutex> lock(c.mutex);
    c.put(file, *identity, std::move(shared));
}

}  // namespace tintora
