/*
 * Moves hand over the handle, the mapping and the read content, leaving the source with -1, no
 * mapping and no content. Move assignment releases what it held before taking these over.
 */
#include "core/platform/HeldFile.h"

#include <utility>

namespace tintora {

HeldFile::HeldFile(HeldFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)),
      identity_(other.identity_),
      map_(std::exchange(other.map_, nullptr)),
      mapSize_(std::exchange(other.mapSize_, 0)),
      read_(std::move(other.read_)),
      hasContent_(std::exchange(other.hasContent_, false)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, -1);
        identity_ = other.identity_;
        map_ = std::exchange(other.map_, nullptr);
        mapSize_ = std::exchange(other.mapSize_, 0);
        read_ = std::move(other.read_);
        hasContent_ = std::exchange(other.hasContent_, false);
    }
    return *this;
}

HeldFile::~HeldFile() {
    release();
}

}  // namespace tintora
