/*
 * Tests shellTargetExists and helpPage on real temp folders. A path without a trailing separator
 * exists only as a normal, non-hidden file. With a trailing separator, it needs a folder that
 * directly holds such a file; subfolders do not count. A hidden folder along the path does not
 * matter. helpPage turns a folder path into its index.html and leaves other paths as given.
 */
#include "core/settings/ShellTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// Listed files get their parent folders created, and listed folders are created empty.
struct TargetCase {
    const char* name;
    std::vector<std::string> files;    // below the temp folder
    std::vector<std::string> folders;  // below the temp folder
    std::string path;                  // below the temp folder, '/' as separator
    bool expected;
};

// Dot files stand for hidden entries: hidden on POSIX by name, and Wine gives them the
// hidden attribute when the Windows build runs there.
TEST(ShellTargetExists, FindsOnlyNormalFiles) {
    // "Help" without a separator is false even though the folder holds a file, because a folder
    // named directly is not a file. "Help//" still counts as a folder.
    const TargetCase cases[] = {
        {"existing file", {"help.html"}, {}, "help.html", true},
        {"missing file", {}, {}, "help.html", false},
        {"missing folder", {}, {}, "Help/", false},
        {"file in a missing folder", {}, {}, "Help/index.html", false},
        {"folder with a file", {"Help/index.html"}, {}, "Help/", true},
        {"folder with a file, no trailing separator", {"Help/index.html"}, {}, "Help", false},
        {"folder with a file, doubled separator", {"Help/index.html"}, {}, "Help//", true},
        {"empty folder", {}, {"Help"}, "Help/", false},
        {"folder with only subfolders", {"Help/en/index.html"}, {"Help/de"}, "Help/", false},
        {"folder with a hidden file only", {"Help/.index.html"}, {}, "Help/", false},
        {"folder with a hidden and a normal file", {"Help/.a", "Help/b"}, {}, "Help/", true},
        {"hidden file named directly", {".help.html"}, {}, ".help.html", false},
        {"normal file in a hidden folder", {".Help/index.html"}, {}, ".Help/index.html", true},
        {"normal file in a hidden folder, as folder", {".Help/index.html"}, {}, ".Help/", true},
        {"file named with a trailing separator", {"help.html"}, {}, "help.html/", false},
        {"empty path", {"help.html"}, {}, "", false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        for (const std::string& folder : c.folders)
            fs::create_directories(dir.path() / fs::path(folder));
        for (const std::string& file : c.files) {
            const fs::path full = dir.path() / fs::path(file);
            fs::create_directories(full.parent_path());
            test::writeFile(full, "<html></html>");
        }
        // An empty path stays empty, because dir / "" would instead name the temp folder with a
        // trailing separator.
        const fs::path path = c.path.empty() ? fs::path() : dir.path() / fs::path(c.path);
        EXPECT_EQ(shellTargetExists(path), c.expected) << path.string();
    }
}

// A backslash separates names only where it is the preferred separator. Elsewhere "Help\" names an
// entry that does not exist.
TEST(ShellTargetExists, TrailingSeparatorFormsOfThePlatform) {
    test::TempDir dir;
    fs::create_directories(dir / "Help");
    test::writeFile(dir / "Help/index.html", "x");
    const std::string folder = (dir / "Help").string();
    std::vector<std::pair<std::string, bool>> forms = {
        {folder + "/", true},
        {folder, false},
        {folder + "/.", false},  // names the folder itself, not its contents
    };
    if (fs::path::preferred_separator == '\\')
        forms.push_back({folder + "\\", true});
    else
        forms.push_back({folder + "\\", false});  // an ordinary character of a name here
    for (const auto& [form, expected] : forms)
        EXPECT_EQ(shellTargetExists(fs::path(form)), expected) << form;
}

// Both a trailing separator and an existing folder get index.html appended. A missing folder
// written with a separator still does, while a file path, missing or not, comes back unchanged.
TEST(HelpPage, IsTheIndexPageOfAFolderOrTheFileNamed) {
    test::TempDir dir;
    fs::create_directories(dir / "Help");
    const fs::path help = dir / "Help";
    EXPECT_EQ(helpPage(help / ""), help / "index.html");
    EXPECT_EQ(helpPage(help), help / "index.html") << "a folder without a trailing separator";
    EXPECT_EQ(helpPage(help / "window.html"), help / "window.html");
    EXPECT_EQ(helpPage(dir / "Gone" / ""), dir / "Gone" / "index.html");
    EXPECT_EQ(helpPage(dir / "gone.html"), dir / "gone.html");
    EXPECT_EQ(helpPage(fs::path()), fs::path());
}

}  // namespace
}  // namespace tintora
