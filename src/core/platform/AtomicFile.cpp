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

void runBeforeReplaceHook(const std::filesystem::path& tempFile) {
    if (hookSlot())
        hookSlot()(tempFile);
}

}  // namespace tintora
