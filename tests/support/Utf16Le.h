#pragma once

#include <string>
#include <string_view>

namespace tintora::test {

// UTF-16LE bytes of `text`, built here rather than by the code under test.
inline std::string utf16le(std::u16string_view text) {
    std::string bytes;
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

}  // namespace tintora::test
