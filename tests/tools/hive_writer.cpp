// Started by the hive store tests as a real process.
//   hive_writer write FILE KEY PREFIX COUNT
//       sets the DWORD PREFIX<i> = i below KEY for i = 0..COUNT-1, each in its own write;
//       exit 1 on a failed write
//   hive_writer read FILE KEY NAME COUNT
//       reads the DWORD NAME below KEY COUNT times; exit 1 if it is ever missing
//   hive_writer crash FILE KEY NAME VALUE
//       sets one DWORD but ends the process between the temp write and the rename (exit 42)
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/platform/AtomicFile.h"
#include "core/registry/WineHiveStore.h"

namespace {

tintora::RegValue dword(std::uint32_t v) {
    return {tintora::regtype::Dword,
            {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

int write(tintora::WineHiveStore& store, const std::string& key, const std::string& prefix,
          int count) {
    for (int i = 0; i < count; ++i) {
        auto result = store.setValue(key, prefix + std::to_string(i), dword(i));
        if (!result) {
            std::cerr << "write " << i << " failed: " << result.message << "\n";
            return 1;
        }
    }
    return 0;
}

int read(tintora::WineHiveStore& store, const std::string& key, const std::string& name,
         int count) {
    for (int i = 0; i < count; ++i) {
        if (!store.queryValue(key, name)) {
            std::cerr << "read " << i << " found no " << name << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: hive_writer write|read|crash FILE KEY NAME COUNT|VALUE\n";
        return 64;
    }
    const std::string mode = argv[1];
    tintora::WineHiveStore store(argv[2]);
    const int number = std::atoi(argv[5]);
    if (mode == "write")
        return write(store, argv[3], argv[4], number);
    if (mode == "read")
        return read(store, argv[3], argv[4], number);
    if (mode == "crash") {
        tintora::setBeforeReplaceHook([](const std::filesystem::path&) { std::_Exit(42); });
        store.setValue(argv[3], argv[4], dword(static_cast<std::uint32_t>(number)));
        return 1;  // not reached when the write got as far as the rename
    }
    return 64;
}
