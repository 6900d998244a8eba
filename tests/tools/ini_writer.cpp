// Started by the INI tests as a real process.
//   ini_writer write FILE SECTION PREFIX COUNT
//       writes PREFIX<i>=<i> and PREFIX-last=<i> for i = 0..COUNT-1; exit 1 on a failed write
//   ini_writer watch FILE SECTION KEY COUNT
//       reads KEY COUNT times; exit 1 if it ever reads a missing value after it had one,
//       or a smaller number than before
//   ini_writer read FILE SECTION KEY VALUE
//       reads KEY once; exit 0 when it is VALUE, 1 when not
//   ini_writer crash FILE SECTION KEY VALUE
//       writes one value but ends the process between the temp write and the rename (exit 42)
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/platform/AtomicFile.h"
#include "core/settings/Misc.h"

namespace {

int write(const std::string& file, const std::string& section, const std::string& prefix,
          int count) {
    for (int i = 0; i < count; ++i) {
        if (!tintora::WriteIni(file, section, prefix + std::to_string(i), i) ||
            !tintora::WriteIni(file, section, prefix + "-last", i)) {
            std::cerr << "write " << i << " failed\n";
            return 1;
        }
    }
    return 0;
}

int watch(const std::string& file, const std::string& section, const std::string& key, int count) {
    long long seen = -1;
    for (int i = 0; i < count; ++i) {
        const std::string text = tintora::ReadIni(file, section, key, "none");
        if (text == "none") {
            if (seen >= 0) {
                std::cerr << "value vanished after " << seen << "\n";
                return 1;
            }
            continue;
        }
        const long long value = std::stoll(text);
        if (value < seen) {
            std::cerr << "went back from " << seen << " to " << value << "\n";
            return 1;
        }
        seen = value;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: ini_writer write|watch|read|crash FILE SECTION KEY N\n";
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "write")
        return write(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    if (mode == "watch")
        return watch(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    if (mode == "read")
        return tintora::ReadIni(argv[2], argv[3], argv[4], "") == argv[5] ? 0 : 1;
    if (mode == "crash") {
        tintora::setBeforeReplaceHook([](const std::filesystem::path&) { std::_Exit(42); });
        tintora::WriteIni(argv[2], argv[3], argv[4], std::string(argv[5]));
        return 0;  // the hook did not run: the test sees 0, not 42
    }
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
}
