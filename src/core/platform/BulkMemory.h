#pragma once

#include <cstddef>

namespace tintora {

// Room for many small objects that are made together and freed together. Where the system
// offers huge pages the room comes in them, so that filling it costs a page fault per 2 MB
// rather than one per 4 KB. Throws std::bad_alloc when there is no room.
void* allocateBulk(std::size_t bytes);
void freeBulk(void* room, std::size_t bytes);

}  // namespace tintora
