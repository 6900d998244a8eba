#pragma once

namespace tintora {

// With no display to show windows on, the program runs on Qt's offscreen platform. Call
// before the application object is made.
void chooseDisplayPlatform();

}  // namespace tintora
