/*
 * Opens a file and keeps its descriptor and identity, and when asked its contents, either mapped
 * read-only or read into a string. release unmaps and closes. A mapping is tried only for a
 * non-empty regular file with one link whose path is not a symbolic link.
 */
#include "core/platform/HeldFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tintora {
namespace {

// Sized for one read; a file that grew meanwhile is read to its end.
bool readAll(int fd, std::size_t expected, std::string& bytes) {
    std::string content;
    // One byte past the expected size lets the ending zero-length read arrive without a resize:
    // for 10 bytes, reads fill 10 of 11 and the next returns 0.
    content.resize(expected + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == content.size())
            content.resize(content.size() * 2 + 4096);
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    bytes = std::move(content);
    return true;
}

}  // namespace

FileOutcome<HeldFile> HeldFile::open(const std::filesystem::path& file, Content content) {
    HeldFile held;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    held.handle_ = fd;
    struct stat st {};
    struct stat link {};
    const auto id = fd < 0 ? std::nullopt : openFileIdentity(fd);
    bool ok = id && ::fstat(fd, &st) == 0;
    if (ok && content != Content::None) {
        const bool mappable = S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size > 0 &&
                              ::lstat(file.c_str(), &link) == 0 && !S_ISLNK(link.st_mode);
        void* map = mappable ? ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                                      MAP_PRIVATE, fd, 0)
                             : MAP_FAILED;
        if (map != MAP_FAILED) {
            held.map_ = static_cast<const char*>(map);
            held.mapSize_ = static_cast<std::size_t>(st.st_size);
            held.hasContent_ = true;
        } else if (content == Content::Whole) {
            ok = readAll(fd, static_cast<std::size_t>(id->size), held.read_);
            held.hasContent_ = ok;
        }
    }
    if (!ok) {
        // A folder opens, and fails at the read.
        return FileResult::failure(
            fd < 0 && errno == ENOENT ? FileResult::Kind::Missing : FileResult::Kind::Io,
            errno == EISDIR ? "it is a folder" : std::strerror(errno));
    }
    held.identity_ = *id;
    return held;
}

bool HeldFile::keepsIdentity() {
    return true;
}

void HeldFile::release() {
    // Each step clears its member, so a second release does nothing.
    if (map_) {
        ::munmap(const_cast<char*>(map_), mapSize_);
        map_ = nullptr;
    }
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

}  // namespace tintora
