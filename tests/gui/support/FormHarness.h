#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QWidget>
#include <ostream>

#include "core/platform/ProcessRunner.h"
#include "support/HiveText.h"
#include "support/TestSupport.h"

namespace tintora {
class FormMain;
class Platform;
class RegistryStore;
}  // namespace tintora

namespace tintora::test {

class StandInWine;

// A program folder and a Wine prefix in a temp folder, and a main window on them. On Linux
// the window gets the store the program uses; while a (fake) wineserver runs, its calls
// into Wine go to a stand-in `wine`, which answers within a timeout of a few seconds. On
// Windows, where the program's store is the real registry, it gets the hive file's store.
class FormHarness {
  public:
    FormHarness();
    ~FormHarness();

    const std::filesystem::path& home() const { return home_; }
    const std::filesystem::path& prefix() const { return prefix_; }
    std::filesystem::path hive() const { return prefix_ / "user.reg"; }
    std::filesystem::path tintIni() const { return home_ / "tint.ini"; }
    std::filesystem::path fontsIni() const { return home_ / "fonts.ini"; }

    void writeHive(const HiveText& hive);
    void writeTintIni(const std::string& text);
    // fonts.ini with the given favorites; a new harness has Arial, Courier New, Tahoma and
    // Verdana.
    void writeFonts(const std::string& list);
    // The usual start: ICQ2000 chosen, the given hive.
    void prepare(const HiveText& hive, int icqVersion = 2);

    // The `wine` the store calls while a wineserver runs for the prefix (Linux only).
    StandInWine& wine();
    static constexpr std::chrono::milliseconds kWineTimeout{2000};

    // Builds platform and window (once), then runs Form_Load and shows the window when it
    // says so.
    Platform& platform();
    FormMain& form();
    bool load();
    FormMain& start();
    void close();
    // Runs the built program on the same folders without a display; it ends on its own
    // only as a second instance.
    ProcessResult runProgram(const EnvironmentChanges& environment = {}) const;

    // Reads back through a fresh store on the file, as the next program would.
    std::optional<std::uint32_t> dword(const std::string& key, const std::string& name) const;
    std::optional<std::string> string(const std::string& key, const std::string& name) const;
    std::optional<StyleValues> style(std::int32_t uin, const std::string& suffix) const;
    std::string ini(const std::string& section, const std::string& key) const;

  private:
    // One file per OS: the prefix's own parts, and the window's store on it.
    void preparePrefix();
    std::unique_ptr<RegistryStore> makeStore();

    TempDir dir_;
    std::filesystem::path home_;
    std::filesystem::path prefix_;
    std::shared_ptr<StandInWine> wine_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<FormMain> form_;
};

// Finds a named child control, failing the test when there is none.
template <typename T>
T* control(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

void click(QWidget* widget);

}  // namespace tintora::test
