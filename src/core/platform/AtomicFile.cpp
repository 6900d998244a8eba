#include "core/platform/AtomicFile.h"

#include <fstream>
#include <sstream>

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

bool readFileContents(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad())
        return false;
    bytes = std::move(buf).str();
    return true;
}

}  // namespace tintora
