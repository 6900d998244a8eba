#pragma once

#include <cstdint>
#include <string_view>

#include "core/registry/RegistryStore.h"

namespace tintora::test {

// Registry values built here rather than by the code under test.
inline RegValue dword(std::uint32_t n) {
    return {regtype::Dword,
            {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)}};
}

// UTF-16LE data of `text` with the terminating NUL that a REG_SZ normally holds.
inline RegValue sz(std::u16string_view text, std::uint32_t type = regtype::Sz) {
    RegValue v{type, {}};
    for (char16_t c : text) {
        v.data.push_back(std::uint8_t(c));
        v.data.push_back(std::uint8_t(c >> 8));
    }
    v.data.insert(v.data.end(), {0, 0});
    return v;
}

}  // namespace tintora::test
