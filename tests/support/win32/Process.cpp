/*
 * Starts a test's child program with CreateProcessW and keeps its process handle in pid_ as an
 * integer. A pid_ above zero means a process was started, and a negative status_ means its exit
 * code is not yet collected. wait blocks and caches the code, so later calls to wait, running and
 * kill treat the process as finished. The destructor waits for a child still running before it
 * closes the handle.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "core/platform/win32/CommandLine.h"
#include "core/platform/win32/WideText.h"

namespace tintora::test {

Process::Process(const std::vector<std::string>& argv, const Options& options) {
    // No test on Windows needs them yet.
    if (!options.environment.empty() || !options.output.empty()) {
        ADD_FAILURE() << "Process: environment changes and an output file are POSIX-only";
        return;
    }
    std::wstring line = commandLine(argv);
    const std::wstring program = toWide(argv.at(0));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The program is named explicitly, so argv[0] must be the executable's path; no search is
    // made. On failure pid_ is left unset.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return;
    // Only the process handle is needed; the thread handle is closed at once.
    CloseHandle(info.hThread);
    pid_ = reinterpret_cast<std::intptr_t>(info.hProcess);
}

Process::~Process() {
    if (pid_ > 0 && status_ < 0)
        wait();
    if (pid_ > 0)
        CloseHandle(reinterpret_cast<HANDLE>(pid_));
}

bool Process::running() {
    return pid_ > 0 && status_ < 0 &&
           WaitForSingleObject(reinterpret_cast<HANDLE>(pid_), 0) == WAIT_TIMEOUT;
}

int Process::wait() {
    if (pid_ <= 0)
        return -1;
    if (status_ >= 0)
        return status_;
    HANDLE process = reinterpret_cast<HANDLE>(pid_);
    DWORD code = 0;
    if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process, &code))
        return -1;
    // For example, 0xC0000005 becomes 0x40000005, so a non-negative status_ still marks the
    // process as finished.
    status_ = static_cast<int>(code & 0x7fffffff);  // a crash code stays non-negative
    return status_;
}

std::uint64_t Process::id() const {
    return pid_ > 0 ? GetProcessId(reinterpret_cast<HANDLE>(pid_)) : 0;
}

void Process::kill() {
    // 137 is the code a POSIX shell reports for a process ended by signal 9.
    if (pid_ > 0 && status_ < 0)
        TerminateProcess(reinterpret_cast<HANDLE>(pid_), 128 + 9);
}

}  // namespace tintora::test
