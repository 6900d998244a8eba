/*
 * Leaves the environment untouched; no font folder is set.
 */
#include "gui/support/OffscreenFonts.h"

namespace tintora::test {

void chooseOffscreenFonts() {}

}  // namespace tintora::test
