#include "core/platform/AtomicFile.h"
#include "core/platform/AtomicFileHook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tintora {
namespace {

bool fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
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

bool replaceFileContents(const std::filesystem::path& file,
                         const std::vector<std::string_view>& pieces, std::string* error,
                         FileIdentity* written) {
    const std::optional<std::filesystem::path> resolved = replaceTarget(file);
    if (!resolved) {
        errno = ENOENT;
        return fail(error, "cannot follow link " + file.string());
    }
    const std::filesystem::path& target = *resolved;

    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;

    removeStaleTempFiles(target);
    const std::filesystem::path temp = tempFileFor(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(error, "cannot create a file in " + target.parent_path().string());
    TempFileGuard guard(temp);
    if (!writeAll(fd, pieces) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        bool r = fail(error, "cannot write " + temp.string());
        ::close(fd);
        return r;
    }
    // A rename keeps the identity.
    const auto id = written ? openFileIdentity(fd) : std::nullopt;
    if (written && !id) {
        bool r = fail(error, "cannot examine " + temp.string());
        ::close(fd);
        return r;
    }
    if (::close(fd) != 0)
        return fail(error, "cannot write " + temp.string());
    runBeforeReplaceHook(temp);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(error, "cannot replace " + target.string());
    guard.renamed();
    if (written)
        *written = *id;
    // Make the rename itself durable.
    int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool readFileContents(const std::filesystem::path& file, std::string& bytes, std::string* error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = std::strerror(errno);
        return false;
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
            if (error)
                *error = errno == EISDIR ? "it is a folder" : std::strerror(errno);
            ::close(fd);
            return false;
        }
        break;
    }
    ::close(fd);
    bytes = std::move(content);
    return true;
}

}  // namespace tintora
