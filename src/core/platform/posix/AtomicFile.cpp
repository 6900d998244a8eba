/*
 * Replaces a file's contents by writing them to a new temporary file beside the target, flushing
 * it and renaming it over the target, so the target holds either the old or the new contents.
 * Reading loads a whole file into a string. The resolved target, not a link to it, is what gets
 * replaced. The identity returned is the temporary file's, which the rename carries over.
 */
#include "core/platform/AtomicFile.h"
#include "core/platform/AtomicFileHook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tintora {
namespace {

FileResult fail(const std::string& what) {
    return FileResult::failure(FileResult::Kind::Io, what + ": " + std::strerror(errno));
}

bool writeAll(int fd, const std::vector<std::string_view>& pieces) {
    for (std::string_view bytes : pieces) {
        while (!bytes.empty()) {
            ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    return true;
}

}  // namespace

FileOutcome<FileIdentity> replaceFileContents(const std::filesystem::path& file,
                                              const std::vector<std::string_view>& pieces) {
    // A name that cannot be resolved is reported as a missing file: errno is set to ENOENT before
    // fail reads it.
    const std::optional<std::filesystem::path> resolved = replaceTarget(file);
    if (!resolved) {
        errno = ENOENT;
        return fail("cannot follow link " + file.string());
    }
    const std::filesystem::path& target = *resolved;

    // The new file takes the old one's permission bits, or 0644 when there is none yet.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;

    removeStaleTempFiles(target);
    const std::filesystem::path temp = tempFileFor(target);
    // O_EXCL makes the open fail rather than reuse a file already at that name; 0600 holds until
    // the fchmod below.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail("cannot create a file in " + target.parent_path().string());
    TempFileGuard guard(temp);
    // The mode is set and the data flushed before the rename, so the target never names a
    // half-written file.
    if (!writeAll(fd, pieces) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        FileResult r = fail("cannot write " + temp.string());
        ::close(fd);
        return r;
    }
    // A rename keeps the identity.
    const auto id = openFileIdentity(fd);
    if (!id) {
        FileResult r = fail("cannot examine " + temp.string());
        ::close(fd);
        return r;
    }
    // A failed close counts as a failed write.
    if (::close(fd) != 0)
        return fail("cannot write " + temp.string());
    runBeforeReplaceHook(temp);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail("cannot replace " + target.string());
    guard.renamed();
    // Make the rename itself durable.
    int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the call, since the rename already
    // happened.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return *id;
}

FileOutcome<std::string> readFileContents(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Only ENOENT maps to Missing; every other open failure is Io.
    if (fd < 0) {
        return FileResult::failure(
            errno == ENOENT ? FileResult::Kind::Missing : FileResult::Kind::Io,
            std::strerror(errno));
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // A folder opens, and fails here.
            FileResult r = FileResult::failure(
                FileResult::Kind::Io, errno == EISDIR ? "it is a folder" : std::strerror(errno));
            ::close(fd);
            return r;
        }
        break;
    }
    ::close(fd);
    return content;
}

}  // namespace tintora
