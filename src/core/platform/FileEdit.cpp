#include "core/platform/FileEdit.h"

#include <utility>

#include "core/platform/AtomicFile.h"

namespace tintora {

FileOutcome<FileEdit> FileEdit::begin(const std::filesystem::path& file,
                                      std::chrono::milliseconds lockWait) {
    // A link counts as there, even one that leads nowhere: only what the lock made goes.
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    FileOutcome<FileLock> lock = FileLock::acquire(file, lockWait);
    if (!lock)
        return lock.result();
    return FileEdit(file, std::move(*lock), existed);
}

FileEdit::FileEdit(std::filesystem::path file, FileLock lock, bool existed)
    : file_(std::move(file)), lock_(std::move(lock)), existed_(existed) {}

FileEdit::FileEdit(FileEdit&& other) noexcept
    : file_(std::move(other.file_)),
      lock_(std::move(other.lock_)),
      existed_(other.existed_),
      replaced_(std::exchange(other.replaced_, true)) {}

FileOutcome<FileIdentity> FileEdit::replace(const std::vector<std::string_view>& pieces) {
    FileOutcome<FileIdentity> written = replaceFileContents(file_, pieces);
    replaced_ = written.ok();
    return written;
}

FileEdit::~FileEdit() {
    if (replaced_ || existed_)
        return;
    // Still under the lock, so no writer of ours has filled it meanwhile; one that is not
    // empty is someone else's.
    std::error_code ec;
    if (std::filesystem::file_size(file_, ec) == 0 && !ec)
        std::filesystem::remove(file_, ec);
}

}  // namespace tintora
