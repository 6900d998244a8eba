#pragma once

namespace tintora {

// With no display to show windows on, the program runs on Qt's offscreen platform. Call
// before the application object is made.
void chooseDisplayPlatform();

// True when the window can be seen. Otherwise says so on standard error: a run without a
// display ends rather than wait for ever behind a window that no one can see.
bool windowCanBeShown();

}  // namespace tintora
