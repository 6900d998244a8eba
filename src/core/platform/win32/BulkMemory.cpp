#include "core/platform/BulkMemory.h"

#include <new>

namespace tintora {

// Large pages need a privilege that users don't have: plain memory.
void* allocateBulk(std::size_t bytes) {
    return ::operator new(bytes);
}

void freeBulk(void* room, std::size_t) {
    ::operator delete(room);
}

}  // namespace tintora
