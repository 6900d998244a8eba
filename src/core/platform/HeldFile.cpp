#include "core/platform/HeldFile.h"

namespace tintora {

HeldFile::HeldFile(HeldFile&& other) noexcept : handle_(other.handle_), identity_(other.identity_) {
    other.handle_ = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        identity_ = other.identity_;
        other.handle_ = -1;
    }
    return *this;
}

HeldFile::~HeldFile() {
    close();
}

}  // namespace tintora
