#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The lines of a Wine registry file from one position on, read as Wine's loader reads
// them: a value line whose hex data ends in a backslash takes the next line with it,
// whatever that line holds, so this is the one place that decides where lines belong.
class WineHiveLines {
  public:
    struct Line {
        std::size_t start = 0;
        std::size_t end = 0;    // after the line end
        std::string_view text;  // without line end, and cut at a NUL as Wine's C strings are
    };

    // Lines of `bytes` from `pos` (a line start) up to `end`.
    WineHiveLines(std::string_view bytes, std::size_t pos, std::size_t end)
        : bytes_(bytes.substr(0, end)), pos_(pos) {}

    static Line lineAt(std::string_view bytes, std::size_t pos);
    bool next(Line& line);
    std::size_t pos() const { return pos_; }

    // Reads the value line `text` (from its '@' or '"'), with any continuation lines.
    // False when Wine ignores the line (a malformed name, one too long, no '='); malformed
    // data gives a typeless empty value, as in Wine. `ranOut` tells that hex data was still
    // continued when the lines ended.
    bool parseValue(std::string_view text, std::u16string& name, RegValue& value,
                    bool* ranOut = nullptr);
    // Passes the value line `text` and the lines its data takes, as parseValue does, without
    // decoding the data: only hex data continues a line, so strings and numbers are left
    // unread and hex bytes are checked, not kept.
    void skipValue(std::string_view text, std::u16string& name, bool* ranOut = nullptr);

  private:
    bool parseName(std::string_view text, std::u16string& name, std::size_t& dataStart);
    bool parseData(std::string_view text, std::size_t i, RegValue* value);
    bool parseHex(std::string_view text, std::size_t p, std::vector<std::uint8_t>* data);

    std::string_view bytes_;
    std::size_t pos_;
    bool ranOut_ = false;
};

}  // namespace tintora
