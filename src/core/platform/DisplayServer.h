#pragma once

namespace tintora {

// Whether the session names a display that windows could be shown on. False on a Unix
// run from cron or ssh without X11 or Wayland; a Windows session always has its desktop.
bool displayServerNamed();

}  // namespace tintora
