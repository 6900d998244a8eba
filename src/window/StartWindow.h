#pragma once

namespace tintora {

// Starts the program's window (runWindow) once the command line has asked for no command.
int startWindow(int argc, char** argv);

}  // namespace tintora
