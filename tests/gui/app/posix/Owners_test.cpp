// The owners and starting ICQ where Wine runs, the program runs without a display, and
// ICQ is a program on a Unix search path.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <cstdlib>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/support/FormHarness.h"
#include "gui/support/posix/FakeWineServer.h"
#include "support/posix/ScopedEnv.h"

namespace tintora::test {
namespace {

TEST(OwnerList, AUserRegThatCannotBeReadIsToldWithWhichFileAndWhy) {
    FormHarness h;
    h.writeTintIni("[General]\r\nICQVer=2\r\n");
    // Opens, then fails to read, for every user, root included.
    std::filesystem::create_symlink("/proc/self/mem", h.hive());
    FormMain& form = h.start();
    EXPECT_EQ(control<QComboBox>(&form, "CmbUserName")->count(), 0);
    const QStringList shown = h.platform().dialogs().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The ICQ owners could not be read.\n\n" +
                                    QString::fromStdString(h.hive().string()) +
                                    " could not be read ("))
        << shown[0].toStdString();
}

TEST(LastOwner, AWriteThatCantBeDoneIsToldAndChangesNothing) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(111).owner(111, "First").owner(222, "Second"));
    FormMain& form = h.start();
    const std::string before = readFile(h.hive());
    FakeWineServer wine(h.prefix(), h.prefix().parent_path() / "wine-server-root");

    EXPECT_FALSE(form.SetLastICQOwner(222));
    ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
    EXPECT_TRUE(h.platform().dialogs().shown()[0].contains("running under Wine"));
    EXPECT_EQ(readFile(h.hive()), before);
}

TEST(OwnerList, WithoutADisplayTheReasonGoesToStandardError) {
    FormHarness h;
    h.writeTintIni("[General]\r\nICQVer=2\r\n");
    std::filesystem::create_directory(h.hive());
    h.start();
    // The program itself, as a second instance: it reads the owners, says why it could
    // not, and ends.
    const ProcessResult second = h.runProgram();
    EXPECT_EQ(second.status, ProcessResult::Status::Exited);
    EXPECT_NE(second.err.find("The ICQ owners could not be read."), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find(h.hive().string() + " is a folder"), std::string::npos) << second.err;
}

TEST(RunIcq, StartsTheProgramNamedIcqFromTheSearchPath) {
    FormHarness h;
    h.prepare(HiveText());
    const auto bin = h.home() / "bin";
    std::filesystem::create_directories(bin);
    const auto marker = h.home() / "icq-ran";
    writeFile(bin / "Icq", "#!/bin/sh\necho started > '" + marker.string() + "'\n");
    std::filesystem::permissions(bin / "Icq", std::filesystem::perms::owner_all);

    FormMain& form = h.start();
    bool started = false;
    {
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ScopedEnv searchPath("PATH", bin.string() + ":" + path);
        started = form.MnuRunIcq_Click();
    }
    ASSERT_TRUE(started);

    // It runs on its own; wait for its mark.
    EXPECT_TRUE(eventually(
        [&] { return std::filesystem::exists(marker) && readFile(marker) == "started\n"; }));
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

}  // namespace
}  // namespace tintora::test
