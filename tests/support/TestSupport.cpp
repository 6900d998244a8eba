/*
 * Implements the shared test helpers: a uniquely named temp folder removed with its content, paths
 * into the build's configured data and tool folders, whole-file reads and writes that report
 * failure through gtest, a sorted folder listing, and a start-and-wait wrapper over Process.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace tintora::test {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        std::ostringstream name;
        // Two random draws in hex form the name; create_directory returns false when the folder
        // already exists, so a clash just draws again.
        name << "tintora-test-" << std::hex << rd() << rd();
        path_ = std::filesystem::temp_directory_path() / name.str();
        if (std::filesystem::create_directory(path_))
            break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing inside a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path dataPath(const std::string& relative) {
    return std::filesystem::path(TINTORA_TEST_DATA_DIR) / relative;
}

std::filesystem::path toolPath(const std::string& name) {
    return std::filesystem::path(TINTORA_TEST_TOOLS_DIR) / (name + TINTORA_TEST_TOOL_SUFFIX);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

std::vector<std::string> folderContents(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int runProcess(const std::vector<std::string>& argv) {
    Process p(argv);
    return p.wait();
}

}  // namespace tintora::test
