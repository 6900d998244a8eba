#pragma once

namespace tintora::test {

// Before the application starts: the fonts that Qt's offscreen platform, on which the
// tests run, is to list. On Linux it lists the system's through fontconfig; on Windows
// only those of one folder, so it is given the system's fonts folder.
void chooseOffscreenFonts();

}  // namespace tintora::test
