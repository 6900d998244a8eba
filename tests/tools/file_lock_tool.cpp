// Started by the file lock tests as a real process.
//   file_lock_tool hold FILE   takes the lock of FILE, creates FILE.held, waits for
//                              FILE.release to appear, then lets go and exits 0
//   file_lock_tool die FILE    the same, but ends at once while holding the lock (exit 7)
//   file_lock_tool try FILE    exits 0 when it got the lock without waiting, 3 when not
//   file_lock_tool crash FILE  replaces FILE with "new" but ends between the temp write
//                              and the rename (exit 42)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileLock.h"

namespace {

int holdUntilReleased(const std::filesystem::path& file, bool die) {
    auto lock = tintora::FileLock::acquire(file, std::chrono::seconds(30));
    if (!lock)
        return 1;
    std::ofstream(file.string() + ".held") << "held";
    while (!std::filesystem::exists(file.string() + ".release"))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (die)
        std::_Exit(7);  // no destructor: only the operating system can let go now
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: file_lock_tool hold|die|try|crash FILE\n";
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path file = argv[2];
    if (mode == "hold" || mode == "die")
        return holdUntilReleased(file, mode == "die");
    if (mode == "try")
        return tintora::FileLock::acquire(file, std::chrono::milliseconds(0)) ? 0 : 3;
    if (mode == "crash") {
        tintora::setBeforeReplaceHook([](const std::filesystem::path&) { std::_Exit(42); });
        tintora::replaceFileContents(file, "new");
        return 0;
    }
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
}
