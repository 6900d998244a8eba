/*
 * Sends text to standard output, or for any other stream to standard error, and flushes it so it
 * shows at once.
 */
#include "core/platform/UserConsole.h"

#include <cstdio>

namespace tintora {

void writeToUser(ConsoleStream stream, std::string_view text, WithoutConsole) {
    std::FILE* file = stream == ConsoleStream::Output ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

}  // namespace tintora
