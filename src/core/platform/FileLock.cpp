/*
 * Moves keep one owner of the lock handle, with -1 marking none; move assignment releases the lock
 * it held before taking the other's.
 */
#include "core/platform/FileLock.h"

namespace tintora {

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) {
    other.handle_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

}  // namespace tintora
