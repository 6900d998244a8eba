// A preset as a line of text: any text is read or refused without harm, a preset read from
// it has a name the presets folder takes, and every preset's line reads back as that preset.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "core/presets/PresetName.h"
#include "core/presets/PresetText.h"

namespace {

using tintora::presets::TextPreset;

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "preset text fuzzer: " << what << "\n";
    std::abort();
}

void readsBack(const TextPreset& preset) {
    const std::string line = tintora::presets::presetLine(preset);
    if (line.find_first_of("\r\n") != std::string::npos)
        fail("a line breaks: " + line);
    const auto read = tintora::presets::parsePresetLine(line);
    if (!read.preset || !(*read.preset == preset))
        fail("a line does not read back: " + line + " (" + read.why + ")");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    TextPreset made;
    made.name = input.ConsumeRandomLengthString(40);
    made.fontName = input.ConsumeRandomLengthString(40);
    made.back = input.ConsumeIntegral<std::int32_t>() & 0x00FFFFFF;
    made.pen = input.ConsumeIntegral<std::int32_t>() & 0x00FFFFFF;
    made.sizeText = std::to_string(input.ConsumeIntegralInRange(1, 100));
    if (input.ConsumeBool())
        made.sizeText += ".5";
    for (bool& on : made.effects)
        on = input.ConsumeBool();

    if (!made.name.empty() && made.name == tintora::presets::presetName(made.name) &&
        !tintora::presets::refusedName(made.name) &&
        made.fontName.find_first_not_of(" \t") != std::string::npos && made.sizeText != "100.5")
        readsBack(made);

    // The whole input as the text, so that the seeds are lines.
    const auto read = tintora::presets::parsePresetLine(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.preset) {
        if (!read.why.empty())
            fail("a preset with a reason");
        if (read.preset->name.empty() || tintora::presets::refusedName(read.preset->name))
            fail("a preset with a name the folder can't take: " + read.preset->name);
        readsBack(*read.preset);
    } else if (read.why.empty()) {
        fail("a refusal without a reason");
    }
    return 0;
}
