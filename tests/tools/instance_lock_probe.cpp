// Takes the instance lock of a program folder the way a second Tintora would.
//   instance_lock_probe FOLDER        exits 3 when another instance holds it, 0 when it
//                                     got the lock, 2 when neither
//   instance_lock_probe FOLDER crash  takes the lock and ends at once while holding it,
//                                     running no destructor (exit code 9)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/platform/InstanceLock.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: instance_lock_probe FOLDER [crash]\n");
        return 64;
    }
    tintora::InstanceLock lock(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "crash") == 0) {
        if (!lock.held())
            return 2;
        std::_Exit(9);  // only the operating system can let go of the lock now
    }
    if (lock.anotherInstanceRunning())
        return 3;
    return lock.held() ? 0 : 2;
}
