/*
 * Holds the shared parts of a safe replace: the test hook, following a link, naming temp files,
 * sweeping away temp files whose writers died, and a guard that deletes an unused temp file. A
 * temp name is ".<name>.<pid>.<8 hex>.tmp" in the target's folder. tempFileFor builds that name,
 * and tempFileWriter reads the pid back so that removeStaleTempFiles spares running writers. The
 * single-piece replaceFileContents forwards its bytes as one piece.
 */
#include "core/platform/AtomicFile.h"

#include <random>

#include "core/platform/AtomicFileHook.h"
#include "core/platform/ProcessId.h"

namespace tintora {
namespace {

using NativeString = std::filesystem::path::string_type;

std::function<void(const std::filesystem::path&)>& hookSlot() {
    // A function-local static created on first use and empty until a hook is set, so
    // runBeforeReplaceHook does nothing by default.
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

NativeString tempPrefix(const std::filesystem::path& target) {
    // For "user.ini" this gives ".user.ini.", which every temp file of that target begins with.
    return (std::filesystem::path(".") += target.filename()).native() + NativeString(1, '.');
}

// The writer's pid in a temp file name of `target`; nullopt for any other name.
std::optional<std::uint64_t> tempFileWriter(const NativeString& name, const NativeString& prefix) {
    const NativeString suffix = std::filesystem::path(".tmp").native();
    // At least one character must lie between the prefix and ".tmp", and both must match exactly.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::size_t i = prefix.size();
    const std::size_t end = name.size() - suffix.size();
    std::uint64_t pid = 0;
    const std::size_t pidBegin = i;
    for (; i < end && name[i] >= '0' && name[i] <= '9'; ++i) {
        // Stops before pid * 10 + 9 could pass UINT64_MAX; a number that long is not taken as a
        // pid.
        if (pid > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        pid = pid * 10 + static_cast<std::uint64_t>(name[i] - '0');
    }
    // Needs one digit or more, then '.', then one hex digit or more; for example,
    // ".user.ini.123.0f3c.tmp" gives 123.
    if (i == pidBegin || i == end || name[i] != '.')
        return std::nullopt;
    const std::size_t hexBegin = ++i;
    for (; i < end; ++i) {
        const auto c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    }
    if (i == hexBegin)
        return std::nullopt;
    return pid;
}

}  // namespace

FileOutcome<FileIdentity> replaceFileContents(const std::filesystem::path& file,
                                              std::string_view bytes) {
    return replaceFileContents(file, std::vector<std::string_view>{bytes});
}

void setBeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook) {
    hookSlot() = std::move(hook);
}

std::optional<std::filesystem::path> replaceTarget(const std::filesystem::path& file) {
    std::error_code ec;
    // If the path is not a link, or is_symlink fails, the path is used as given.
    if (!std::filesystem::is_symlink(file, ec))
        return file;
    std::filesystem::path target = std::filesystem::canonical(file, ec);
    if (ec)
        return std::nullopt;
    return target;
}

void runBeforeReplaceHook(const std::filesystem::path& tempFile) {
    if (hookSlot())
        hookSlot()(tempFile);
}

std::filesystem::path tempFileFor(const std::filesystem::path& target) {
    static const char digits[] = "0123456789abcdef";
    std::random_device rd;
    std::string tail = std::to_string(currentProcessId()) + ".";
    // Takes the low four bits of r eight times, so all 32 bits of one random value become eight
    // hex digits.
    for (std::uint32_t r = rd(), n = 0; n < 8; ++n, r >>= 4)
        tail += digits[r & 15];
    tail += ".tmp";
    return target.parent_path() / (tempPrefix(target) + std::filesystem::path(tail).native());
}

void removeStaleTempFiles(const std::filesystem::path& target) {
    const NativeString prefix = tempPrefix(target);
    const std::uint64_t self = currentProcessId();
    std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent, so the current folder is searched instead.
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // An error opening or advancing the listing ends the sweep without a report.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::optional<std::uint64_t> writer =
            tempFileWriter(it->path().filename().native(), prefix);
        if (writer && *writer != self && !processIsRunning(*writer)) {
            std::error_code ignored;  // another writer may have taken it away first
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

TempFileGuard::~TempFileGuard() {
    if (!renamed_) {
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
    }
}

}  // namespace tintora
