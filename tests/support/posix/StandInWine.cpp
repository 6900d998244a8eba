/*
 * Installs the fake wine as a script in a private bin folder that appends each call's arguments to
 * bin/log and rereads bin/behaviour on every call, so setBehaviour takes effect between calls.
 * Missing renames the script out of bin, and any other behaviour renames it back. setExport and
 * lastImport trade files with the script through that folder, and calls gives a PATH of that
 * folder alone.
 */
#include "support/posix/StandInWine.h"

#include <gtest/gtest.h>

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// Maps a Windows name through the prefix's drive links, as Wine does.
const char* const kScript = R"sh(#!/bin/sh
PATH=/usr/bin:/bin
here=$(dirname "$0")
printf '%s\n' "$*" >> "$here/log"
unix() {
    drive=$(printf '%s' "$1" | cut -c1 | tr 'A-Z' 'a-z')
    printf '%s/dosdevices/%s:%s' "$WINEPREFIX" "$drive" "$(printf '%s' "$1" | cut -c3- | tr '\\' '/')"
}
case $(cat "$here/behaviour") in
hangs) exec sleep 600 ;;
fails) echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 1 ;;
esac
case "$1 $2" in
"reg export")
    if [ -f "$here/export.reg" ]; then cp "$here/export.reg" "$(unix "$4")"; exit 0; fi
    echo "reg: Unable to find the specified registry key" >&2; exit 1 ;;
"reg query")
    if [ "$3" = HKEY_CURRENT_USER ] || [ -f "$here/export.reg" ]; then exit 0; fi
    echo "reg: Unable to find the specified registry key" >&2; exit 1 ;;
"regedit /S")
    cp "$(unix "$3")" "$here/import.reg"; exit 0 ;;
esac
exit 1
)sh";

}  // namespace

StandInWine::StandInWine() {
    fs::create_directory(dir_ / "bin");
    writeFile(dir_ / "bin" / "wine", kScript);
    // Without the execute bit, the search path would not run the script.
    fs::permissions(dir_ / "bin" / "wine", fs::perms::owner_all);
    setBehaviour(Behaviour::Answers);
}

void StandInWine::setBehaviour(Behaviour behaviour) {
    std::error_code ec;
    if (behaviour == Behaviour::Missing) {
        // The error_code overloads let a rename with no source pass quietly, as when Missing is
        // set twice or the script was never moved away.
        fs::rename(dir_ / "bin" / "wine", dir_ / "wine.away", ec);
        return;
    }
    fs::rename(dir_ / "wine.away", dir_ / "bin" / "wine", ec);
    const char* word = behaviour == Behaviour::Hangs   ? "hangs"
                       : behaviour == Behaviour::Fails ? "fails"
                                                       : "answers";
    writeFile(dir_ / "bin" / "behaviour", word);
}

void StandInWine::setExport(const std::vector<RegeditKey>& keys) {
    std::error_code ec;
    // Removing first means an empty list leaves no export.reg, and the script then answers as for
    // a missing key.
    fs::remove(dir_ / "bin" / "export.reg", ec);
    if (!keys.empty())
        writeFile(dir_ / "bin" / "export.reg", makeRegeditFile(keys));
}

WineCalls StandInWine::calls(std::chrono::milliseconds timeout) const {
    WineCalls calls;
    calls.firstTimeout = timeout;
    calls.timeout = timeout;
    calls.environment = {{"PATH", (dir_ / "bin").string()}};
    return calls;
}

std::vector<std::string> StandInWine::log() const {
    std::vector<std::string> lines;
    if (!fs::exists(dir_ / "bin" / "log"))
        return lines;
    const std::string text = readFile(dir_ / "bin" / "log");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string StandInWine::lastImport() const {
    return fs::exists(dir_ / "bin" / "import.reg") ? readFile(dir_ / "bin" / "import.reg") : "";
}

void StandInWine::addDrives(const fs::path& prefix) {
    fs::create_directories(prefix / "drive_c" / "windows" / "temp");
    fs::create_directories(prefix / "dosdevices");
    std::error_code ec;
    // The script maps C:\x to $WINEPREFIX/dosdevices/c:/x, so these links decide where exports and
    // imports land, and Z: at / reaches any absolute path. Errors are ignored, so links already
    // there stay.
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:", ec);
    fs::create_directory_symlink("/", prefix / "dosdevices" / "z:", ec);
}

}  // namespace tintora::test
