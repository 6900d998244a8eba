#include <algorithm>
#include <string>
#include <vector>

#include "core/app/CommandRun.h"
#include "window/StartWindow.h"

int main(int argc, char** argv) {
    // A command runs on its own, before anything of the window is loaded.
    if (const auto code = tintora::CommandRun::ReadCommandLine(
            std::vector<std::string>(argv + std::min(argc, 1), argv + argc)))
        return *code;
    return tintora::startWindow(argc, argv);
}
