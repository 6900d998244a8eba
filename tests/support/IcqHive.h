#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/icq/Registry.h"
#include "core/registry/RegistryStore.h"
#include "core/registry/WineHiveStore.h"
#include "support/TestSupport.h"

namespace tintora::test {

// A user.reg in a temp folder, opened with our hive store, optionally starting as a copy
// of a fixture. reopen() drops the parse, so what follows reads what the file holds.
class IcqHive {
  public:
    explicit IcqHive(const std::string& fixture = {}) {
        if (!fixture.empty())
            std::filesystem::copy_file(dataPath(fixture), file_);
        reopen();
    }

    void reopen() {
        registry_.reset();
        store_ = std::make_unique<WineHiveStore>(file_);
        registry_ = std::make_unique<Registry>(*store_);
    }

    Registry& registry() { return *registry_; }
    const std::filesystem::path& file() const { return file_; }
    std::string text() const {
        return std::filesystem::exists(file_) ? readFile(file_) : std::string();
    }

    // The lines of one key's section as the file holds them (timestamps included), empty
    // when there is none. `keyPath` with single backslashes.
    std::string section(const std::string& keyPath) const {
        std::string header = "\n[";
        for (char c : keyPath) {
            header += c;
            if (c == '\\')
                header += '\\';
        }
        header += "] ";
        const std::string all = text();
        const auto start = all.find(header);
        if (start == std::string::npos)
            return {};
        const auto end = all.find("\n\n", start + 1);
        return all.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
    }

  private:
    TempDir dir_;
    std::filesystem::path file_ = dir_ / "user.reg";
    std::unique_ptr<RegistryStore> store_;
    std::unique_ptr<Registry> registry_;
};

}  // namespace tintora::test
