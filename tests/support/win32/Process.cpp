#include "support/TestSupport.h"

#include <windows.h>

#include "core/platform/win32/WideText.h"

namespace tintora::test {
namespace {

// Quotes one argument so that the child's C run time splits it back out unchanged.
std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

}  // namespace

Process::Process(const std::vector<std::string>& argv) {
    std::wstring commandLine;
    for (const auto& a : argv) {
        if (!commandLine.empty())
            commandLine += L' ';
        commandLine += quoted(toWide(a));
    }
    const std::wstring program = toWide(argv.at(0));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info))
        return;
    CloseHandle(info.hThread);
    pid_ = reinterpret_cast<std::intptr_t>(info.hProcess);
}

Process::~Process() {
    if (pid_ > 0 && status_ < 0)
        wait();
    if (pid_ > 0)
        CloseHandle(reinterpret_cast<HANDLE>(pid_));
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
    status_ = static_cast<int>(code & 0x7fffffff);  // a crash code stays non-negative
    return status_;
}

std::uint64_t Process::id() const {
    return pid_ > 0 ? GetProcessId(reinterpret_cast<HANDLE>(pid_)) : 0;
}

void Process::kill() {
    if (pid_ > 0 && status_ < 0)
        TerminateProcess(reinterpret_cast<HANDLE>(pid_), 128 + 9);
}

}  // namespace tintora::test
