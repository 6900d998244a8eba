#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace tintora::test {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        std::ostringstream name;
        name << "tintora-test-" << std::hex << rd() << rd();
        path_ = std::filesystem::temp_directory_path() / name.str();
        if (std::filesystem::create_directory(path_))
            break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path dataPath(const std::string& relative) {
    return std::filesystem::path(TINTORA_TEST_DATA_DIR) / relative;
}

std::filesystem::path toolPath(const std::string& name) {
    return std::filesystem::path(TINTORA_TEST_TOOLS_DIR) / name;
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

Process::Process(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        pid = -1;
    pid_ = pid;
}

Process::~Process() {
    if (pid_ > 0 && status_ < 0)
        wait();
}

int Process::wait() {
    if (pid_ <= 0)
        return -1;
    if (status_ >= 0)
        return status_;
    int st = 0;
    if (waitpid(static_cast<pid_t>(pid_), &st, 0) < 0)
        return -1;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

int runProcess(const std::vector<std::string>& argv) {
    Process p(argv);
    return p.wait();
}

}  // namespace tintora::test
