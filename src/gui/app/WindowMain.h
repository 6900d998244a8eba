#pragma once

namespace tintora {

// The program with its window: Qt, the main window, until the window closes. Gives the
// exit status.
int runWindow(int argc, char** argv);

}  // namespace tintora
