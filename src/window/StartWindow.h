#pragma once

namespace tintora {

// Starts the program's window (runWindow) once the command line has asked for no command.
// The registry is read ahead meanwhile: a big registry file takes about as long to index as
// Qt takes to load and start, and the two then run at once.
int startWindow(int argc, char** argv);

}  // namespace tintora
