#include "core/platform/FileEdit.h"

#include <utility>

#include "core/platform/AtomicFile.h"

namespace tintora {

FileOutcome<FileEdit> FileEdit::begin(const std::filesystem::path& file,
                                      std::chrono::milliseconds lockWait) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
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
    // Through a link the lock made the file the link leads to; the link itself stays. Still
    // under the lock, so no writer of ours has filled it meanwhile; one that is not empty
    // is someone else's.
    std::error_code ec;
    const std::filesystem::path made =
        std::filesystem::is_symlink(file_, ec) ? std::filesystem::canonical(file_, ec) : file_;
    if (!ec && std::filesystem::file_size(made, ec) == 0 && !ec)
        std::filesystem::remove(made, ec);
}

}  // namespace tintora
