// The hex color readers: any text gives three bytes and a color of at most 24 bits and is
// padded to six characters; any color gives six upper-case hex digits, which read back as
// the color when its top byte is zero.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/color/Colors.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "color fuzzer: " << what << "\n";
    std::abort();
}

std::string padded(const std::string& text) {
    return text.size() < 6 ? std::string(6 - text.size(), '0') + text : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::int32_t color = input.ConsumeIntegral<std::int32_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::string r = text, g = text, b = text, whole = text;
    const int red = tintora::HexRed(r);
    const int green = tintora::HexGreen(g);
    const int blue = tintora::HexBlue(b);
    if (r != padded(text) || g != r || b != r)
        fail("the text was not padded to six characters");
    const std::int32_t read = tintora::HexToColor(whole);
    if (whole != r || read != red + 256 * green + 65536 * blue || read < 0 || read > 0xFFFFFF)
        fail("the color is not made of its components");

    const std::string hex = tintora::ColorToHex(color);
    if (hex.size() != 6 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        fail("not six upper-case hex digits: " + hex);
    for (int part :
         {tintora::ColorRed(color), tintora::ColorGreen(color), tintora::ColorBlue(color)})
        if (part < 0 || part > 255)
            fail("a component out of range");
    std::string back = hex;
    if ((color & 0xFF000000) == 0 && tintora::HexToColor(back) != color)
        fail("a color does not read back from its hex text");
    return 0;
}
