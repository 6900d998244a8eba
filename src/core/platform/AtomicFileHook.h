#pragma once

#include <filesystem>
#include <optional>

namespace tintora {

// Called by each platform's replaceFileContents between the temp write and the rename.
void runBeforeReplaceHook(const std::filesystem::path& tempFile);

// The file a replace writes: a link's target, so the link itself survives. nullopt when
// the link can't be followed.
std::optional<std::filesystem::path> replaceTarget(const std::filesystem::path& file);

// A new temp file name for a replace of `target`, in its folder: ".<name>.<pid>.<hex>.tmp".
// The pid lets a later writer tell a temp file whose writer is gone.
std::filesystem::path tempFileFor(const std::filesystem::path& target);

// Removes the temp files of `target` that writers left when they were killed; those of
// running processes (this one included) stay.
void removeStaleTempFiles(const std::filesystem::path& target);

// Removes a temp file at scope end unless it was renamed into place, so that no way out
// of a replace, an exception included, leaves it behind.
class TempFileGuard {
  public:
    explicit TempFileGuard(std::filesystem::path temp) : temp_(std::move(temp)) {}
    ~TempFileGuard();
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    void renamed() { renamed_ = true; }

  private:
    std::filesystem::path temp_;
    bool renamed_ = false;
};

}  // namespace tintora
