/*
 * Checks that ShellOpen hands a path to the platform's open callback only in some cases: an
 * existing file, or a folder path ending in a separator that has a visible file directly inside
 * it. Each case runs against a fresh recording stub and compares what the stub received.
 */
#include "gui/settings/ShellOpen.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>

#include "gui/app/Platform.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// Converts through UTF-16, so a path with non-ASCII characters compares equal to the QString the
// stub records.
QString qpath(const fs::path& p) {
    return QString::fromStdU16String(p.u16string());
}

struct OpenCase {
    const char* name;
    fs::path path;  // below the program folder
    bool opened;    // the path itself reaches the desktop
};

TEST(ShellOpen, OpensWhatTheSearchFindsAndNothingElse) {
    FormHarness h;
    const fs::path home = h.home();
    fs::create_directories(home / "Help" / "en");
    writeFile(home / "Help" / "index.html", "<html></html>");
    fs::create_directories(home / "Empty");
    fs::create_directories(home / "Nested" / "Sub");
    writeFile(home / "Nested" / "Sub" / "page.html", "x");
    fs::create_directories(home / "Hidden");
    writeFile(home / "Hidden" / ".page.html", "x");

    // The empty last component gives a path ending in a separator, which is what separates "Help/"
    // (opened) from "Help" (not opened).
    const OpenCase cases[] = {
        {"existing file", home / "Help" / "index.html", true},
        {"missing file", home / "Help" / "missing.html", false},
        {"folder path with a file", home / "Help" / "", true},
        {"folder path, no trailing separator", home / "Help", false},
        {"empty folder", home / "Empty" / "", false},
        {"folder with only subfolders", home / "Nested" / "", false},
        {"folder with a hidden file only", home / "Hidden" / "", false},
        {"missing folder", home / "Gone" / "", false},
    };
    QStringList opened;
    // The stub records every path it is given and reports success, so nothing reaches a real
    // desktop.
    h.platform().openPath = [&opened](const QString& path) {
        opened << path;
        return true;
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so one case's opened paths cannot satisfy or fail the next case.
        opened.clear();
        ShellOpen(h.platform().openPath, c.path);
        if (c.opened)
            EXPECT_EQ(opened, QStringList{qpath(c.path)});
        else
            EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
    }
}

}  // namespace
}  // namespace tintora::test
