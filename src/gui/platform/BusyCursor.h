#pragma once

namespace tintora {

// The busy cursor over every window of the program while it lives; for work that may
// wait on another program (Wine can take seconds). Nests.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace tintora
