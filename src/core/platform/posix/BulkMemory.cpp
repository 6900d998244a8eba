#include "core/platform/BulkMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace tintora {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* allocateBulk(std::size_t bytes) {
    if (bytes < kHugePage)
        return ::operator new(bytes);
    // Mapped with a huge page's worth to spare, then trimmed to start on a huge page.
    const std::size_t mapped = bytes + kHugePage;
    void* map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<char*>(map);
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    char* aligned = start + ((kHugePage - at % kHugePage) % kHugePage);
    if (aligned > start)
        ::munmap(start, static_cast<std::size_t>(aligned - start));
    if (const std::size_t tail = mapped - static_cast<std::size_t>(aligned - start) - bytes)
        ::munmap(aligned + bytes, tail);
#ifdef MADV_HUGEPAGE
    ::madvise(aligned, bytes, MADV_HUGEPAGE);  // only a wish: without it, plain pages
#endif
    return aligned;
}

void freeBulk(void* room, std::size_t bytes) {
    if (bytes < kHugePage)
        ::operator delete(room);
    else
        ::munmap(room, bytes);
}

}  // namespace tintora
