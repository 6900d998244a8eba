#include "core/platform/AtomicFile.h"

#include "core/platform/AtomicFileHook.h"

namespace tintora {
namespace {

std::function<void(const std::filesystem::path&)>& hookSlot() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

}  // namespace

void setBeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook) {
    hookSlot() = std::move(hook);
}

std::optional<std::filesystem::path> replaceTarget(const std::filesystem::path& file) {
    std::error_code ec;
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

}  // namespace tintora
