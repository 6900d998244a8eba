// Started by the tests as a real process that saves as the program does.
//   settings_writer options FOLDER UIN SET
//       writes the eight options of owner UIN to FOLDER's tint.ini, the options of SET 0 or
//       1 (one write per value, as the program writes them)
//   settings_writer preset FILE SET
//       saves the preset of SET 0 or 1 as FILE (one write); exit 1 when it failed
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/presets/PresetFile.h"
#include "core/settings/TintIni.h"

namespace {

// The two sets differ in every value, so that each value read back tells which set it
// came from.
tintora::tintini::OwnerOptions options(int set) {
    tintora::tintini::OwnerOptions o;
    o.autoValues = set == 0;
    o.onTop = set == 1;
    o.locked = set == 0;
    o.colorEdit = set == 1;
    o.save = set == 0 ? std::array<int, 4>{1, 0, 1, 0} : std::array<int, 4>{0, 1, 0, 1};
    return o;
}

tintora::WindowStyle style(int set) {
    tintora::WindowStyle s;
    s.back = set == 0 ? 0x000080 : 0xE0FFFF;
    s.pen = set == 0 ? 0x102030 : 0x400000;
    s.fontName = set == 0 ? "Verdana" : "Tahoma";
    s.bold = set == 0;
    s.italic = set == 1;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "options" && argc == 5) {
        tintora::tintini::writeOwnerOptions(argv[2], argv[3], options(std::atoi(argv[4])));
        return 0;
    }
    if (mode == "preset" && argc == 4) {
        const int set = std::atoi(argv[3]);
        const tintora::FileResult written = tintora::presets::writePreset(
            argv[2], set == 0 ? "Night" : "Day", style(set), set == 0 ? "12" : "10");
        if (written)
            return 0;
        std::cerr << "the preset was not saved: " << written.why << "\n";
        return 1;
    }
    std::cerr << "usage: settings_writer options FOLDER UIN SET | preset FILE SET\n";
    return 2;
}
