/*
 * On Windows the answer is always yes.
 */
#include "core/platform/DisplayServer.h"

namespace tintora {

bool displayServerNamed() {
    return true;
}

}  // namespace tintora
