#pragma once

namespace tintora::test {

// File permissions hold for the calling thread for the scope, also when the tests run as
// root: the capabilities that let root pass them by leave its effective set, and come
// back at scope end. Capabilities belong to a thread; other threads keep theirs.
class PermissionsHold {
  public:
    PermissionsHold();
    ~PermissionsHold();
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

  private:
    unsigned effective_[2] = {};
    bool changed_ = false;
};

}  // namespace tintora::test
