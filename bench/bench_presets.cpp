// LoadPresets over a presets folder of COUNT files, made here when it has none yet; prints
// the seconds it took.
//   bench_presets FOLDER COUNT
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/icq/WindowStyle.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/DisplayPlatform.h"
#include "gui/presets/PresetsFrame.h"

// Makes any missing preset files, builds a PresetsFrame, and times only LoadPresets. Exit 64 is
// for wrong arguments and 1 for a wrong count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_presets FOLDER COUNT\n");
        return 64;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::stoi(argv[2]);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const auto file = folder / ("preset " + std::to_string(i) + ".ini");
        // Files already there are kept, so a rerun on the same folder reuses them instead of
        // rewriting them.
        if (std::filesystem::exists(file))
            continue;
        // Back_Color differs per file: i * 7919 % 16777216 gives 0, 7919, 15838 and so on, kept
        // below 16777216.
        std::ofstream(file, std::ios::binary)
            << "[Preset]\nPreset_Name=Preset " << i << "\nBack_Color=" << i * 7919 % 16777216
            << "\nPen_Color=0\nFont_Name=Arial\nFont_Size=10\nFont_Bold=0\nFont_Italic=0\n"
               "Font_Strikethru=0\nFont_Underline=0\n";
    }

    // Called before the QApplication is constructed.
    tintora::chooseDisplayPlatform();
    QApplication app(argc, argv);
    tintora::WindowStyle style;
    const std::string sizeText = "8";
    tintora::Dialogs dialogs;
    tintora::Clipboard clipboard;
    tintora::PresetsFrame frame({style, sizeText, folder, dialogs, clipboard});
    // Making the files, the application and the frame stays outside the measured time.
    const auto start = std::chrono::steady_clock::now();
    frame.LoadPresets();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // When the frame lists any other number of entries, no time is printed and the exit status is
    // 1.
    if (frame.entries().size() != static_cast<std::size_t>(count)) {
        std::fprintf(stderr, "bench_presets: %zu presets listed, not %d\n", frame.entries().size(),
                     count);
        return 1;
    }
    std::printf("%.9f\n", took);
    return 0;
}
