// The bookkeeping of a parse is small beside the file: a reader limited to a little
// address space still reads files of millions of lines. Address space limits and the
// sanitizers' shadow memory don't mix, so sanitized builds leave this out.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#define TINTORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINTORA_SANITIZED 1
#endif
#endif

namespace tintora {
namespace {

TEST(IniMemory, MillionsOfBlankLinesFitInLittleMemory) {
#ifdef TINTORA_SANITIZED
    GTEST_SKIP() << "no address space limit under the sanitizers";
#endif
    test::TempDir dir;
    const auto file = dir / "tint.ini";
    // 5 MB of bare CRs: five million blank lines.
    test::writeFile(file, "[General]" + std::string(5 * 1024 * 1024, '\r') + "Key=found\r");
    // 256 MB of address space: the program and the file fit many times over.
    const std::string limited = "ulimit -v 262144 && exec \"$0\" \"$@\"";
    EXPECT_EQ(test::runProcess({"/bin/sh", "-c", limited, test::toolPath("ini_writer").string(),
                                "read", file.string(), "General", "Key", "found"}),
              0);
}

}  // namespace
}  // namespace tintora
