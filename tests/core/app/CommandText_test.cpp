/*
 * Tests textAfterProgramName on raw Windows command lines. An unquoted program name ends at a
 * blank or tab, and a quoted name ends at its closing quote even with no blank after it. The
 * blanks after the name are skipped while trailing blanks stay. An unclosed quote swallows the
 * whole line, so nothing is left.
 */
#include "core/app/CommandText.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(CommandText, RawWindowsLineLosesOnlyTheProgramName) {
    struct Case {
        const char* line;
        const char* rest;
    };
    const Case cases[] = {
        {"tintora.exe", ""},
        {"tintora.exe /rndpreset", "/rndpreset"},
        {"tintora.exe    /setowner  12345 ", "/setowner  12345 "},
        {"tintora.exe\t/runicq", "/runicq"},
        {"\"C:\\Program Files\\Tintora\\tintora.exe\" /setpreset \"a b.ini\"",
         "/setpreset \"a b.ini\""},
        {"\"C:\\Tintora\\tintora.exe\"/runicq", "/runicq"},
        {"\"unclosed name /runicq", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(textAfterProgramName(c.line), c.rest);
    }
}

}  // namespace
}  // namespace tintora
