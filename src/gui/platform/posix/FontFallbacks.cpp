/*
 * Defines addFontFallbacks with an empty body, so calling it changes no fonts on this platform.
 */
#include "gui/platform/FontFallbacks.h"

namespace tintora {

void addFontFallbacks() {}

}  // namespace tintora
