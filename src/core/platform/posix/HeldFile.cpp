#include "core/platform/HeldFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tintora {
namespace {

// Sized for one read; a file that grew meanwhile is read to its end.
bool readAll(int fd, std::size_t expected, std::size_t spare, std::string& bytes) {
    std::string content;
    content.reserve(expected + 1 + spare);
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

std::optional<HeldFile> HeldFile::open(const std::filesystem::path& file, std::string* content,
                                       std::size_t spare, std::string* error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    HeldFile held(fd, {});
    const auto id = fd < 0 ? std::nullopt : openFileIdentity(fd);
    if (!id || (content && !readAll(fd, static_cast<std::size_t>(id->size), spare, *content))) {
        // A folder opens, and fails at the read.
        if (error)
            *error = errno == EISDIR ? "it is a folder" : std::strerror(errno);
        return std::nullopt;
    }
    held.identity_ = *id;
    return held;
}

bool HeldFile::keepsIdentity() {
    return true;
}

void HeldFile::close() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

}  // namespace tintora
