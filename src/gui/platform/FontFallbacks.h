#pragma once

namespace tintora {

// Gives the fonts that ICQ styles and favorites name, where they are not installed, a
// stand-in of their kind (sans, serif, fixed pitch) among the fonts that are. On Linux
// fontconfig already does; Qt's font list on Windows does not, and under Wine, where the
// Windows fonts are missing, every such name would come out in one unrelated font.
void addFontFallbacks();

}  // namespace tintora
