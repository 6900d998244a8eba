#pragma once

namespace tintora {

// The value of a hex digit in either case; -1 for any other character. Inline: the hive's
// indexer asks it of nearly every byte of a file full of binary values.
inline int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
inline bool isHexDigit(char c) {
    return hexDigitValue(c) >= 0;
}

}  // namespace tintora
