// Regedit files: any bytes parse without harm, and what we write of the parsed keys
// parses back to the same keys.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "core/registry/RegeditFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<tintora::RegeditKey> keys = tintora::parseRegeditFile(bytes);
    const std::string written = tintora::makeRegeditFile(keys);
    if (tintora::parseRegeditFile(written) != keys) {
        std::cerr << "regedit fuzzer: the keys do not read back from the file we wrote\n";
        std::abort();
    }
    return 0;
}
