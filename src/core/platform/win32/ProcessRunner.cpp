/*
 * Runs a program to its end with a changed environment and captures what it prints. runProgram
 * builds a sorted environment block, resolves the program on that block's PATH, gives it NUL as
 * input and delete-on-close temp files for output and error, then starts it suspended, puts it in
 * a job object and resumes it. It waits, calling whileWaiting between slices if set, ends the job
 * once a positive timeout passes, then reads both captures and sorts the exit code into exited,
 * crashed or timed out.
 */
#include "core/platform/ProcessRunner.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "core/platform/win32/CommandLine.h"
#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

// The longest single wait, in milliseconds, while whileWaiting must be called between waits.
constexpr DWORD kSliceMs = 40;
// At most 4 MiB of each captured stream is read back; the rest is dropped.
constexpr std::size_t kMaxCapture = 4 << 20;

// Closes its handle on leaving scope; INVALID_HANDLE_VALUE is stored as null so one test catches
// both failure values, and no copies means no handle closes twice.
struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() {
        if (h)
            CloseHandle(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// Whether an entry is for that name, case ignored: L"Path=C:\bin" matches L"PATH", L"PATHEXT=.exe"
// does not, as '=' must follow the name.
bool sameName(const std::wstring& entry, const std::wstring& name) {
    return entry.size() > name.size() && entry[name.size()] == L'=' &&
           CompareStringOrdinal(entry.c_str(), static_cast<int>(name.size()), name.c_str(),
                                static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// Each change first drops every entry of its name, then adds NAME=value when it has a value, so a
// change without one unsets the variable.
std::vector<std::wstring> environmentWith(const EnvironmentChanges& changes) {
    std::vector<std::wstring> env;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* p = block; *p; p += wcslen(p) + 1)
            env.emplace_back(p);
        FreeEnvironmentStringsW(block);
    }
    for (const auto& [name, value] : changes) {
        const std::wstring wide = toWide(name);
        std::erase_if(env, [&](const std::wstring& entry) { return sameName(entry, wide); });
        if (value)
            env.push_back(wide + L"=" + toWide(*value));
    }
    // Windows expects the block sorted by name, regardless of case.
    std::stable_sort(env.begin(), env.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.find(L'=', 1)), b.c_str(),
                                    static_cast<int>(b.find(L'=', 1)), TRUE) == CSTR_LESS_THAN;
    });
    return env;
}

// A name with a slash, backslash or colon is used as given; otherwise it is searched for on the
// child's PATH, with .exe added to a name without an extension. Empty means not found, also when
// there is no PATH.
std::wstring findProgram(const std::string& program, const std::vector<std::wstring>& env) {
    const std::wstring name = toWide(program);
    if (name.find_first_of(L"\\/:") != std::wstring::npos)
        return name;
    std::wstring path;
    for (const std::wstring& entry : env) {
        if (sameName(entry, L"PATH"))
            path = entry.substr(5);
    }
    if (path.empty())
        return {};
    wchar_t found[MAX_PATH * 4];
    const DWORD n = SearchPathW(path.c_str(), name.c_str(), L".exe", MAX_PATH * 4, found, nullptr);
    // A result at or above the buffer size is the size SearchPathW would need, so it counts as not
    // found.
    return n > 0 && n < MAX_PATH * 4 ? std::wstring(found, n) : std::wstring();
}

// Output goes to a temp file rather than a pipe: nothing to drain while waiting, and a
// program it leaves running can't hold us up by keeping a pipe open.
HANDLE captureFile() {
    // A unique number of 0 makes GetTempFileNameW create an empty file under a fresh name; it is
    // reopened inheritable so the child can write to it, and goes away once the last handle
    // closes.
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"tin", 0, name))
        return INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// Reads a capture file from its start into a string of its size, capped at kMaxCapture; a failed
// or empty read stops early and the string is cut to what arrived.
std::string captured(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return {};
    std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart), kMaxCapture),
                      '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At an offset of its own: the child moved the shared file position.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD n = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n,
                      &at) ||
            n == 0)
            break;
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

ProcessResult runProgram(const ProcessRequest& request) {
    ProcessResult result;
    const std::vector<std::wstring> env = environmentWith(request.environment);
    const std::wstring program = findProgram(request.program, env);
    if (program.empty()) {
        result.status = ProcessResult::Status::NotFound;
        return result;
    }
    std::wstring block;
    for (const std::wstring& entry : env)
        block += entry + L'\0';
    block += L'\0';

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr));
    Handle out(captureFile());
    Handle err(captureFile());
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (!input.h || !out.h || !err.h || !job.h) {
        result.why = systemMessage(GetLastError());
        return result;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.h;
    startup.hStdOutput = out.h;
    startup.hStdError = err.h;
    // The child's first argument is the program as requested, not the resolved path.
    std::vector<std::string> argv = {request.program};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    std::wstring line = commandLine(argv);
    PROCESS_INFORMATION info{};
    // Suspended until it is in the job, so that whatever it starts is in the job too.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                        block.data(), nullptr, &startup, &info)) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            result.status = ProcessResult::Status::NotFound;
        else
            result.why = systemMessage(code);
        return result;
    }
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    AssignProcessToJobObject(job.h, process.h);
    ResumeThread(thread.h);

    const ULONGLONG deadline = GetTickCount64() + request.timeout.count();
    bool timedOut = false;
    for (;;) {
        // Without whileWaiting a pass blocks until exit or the deadline; with it each pass lasts
        // at most 40 ms. With a 100 ms timeout, passes last 40, 40 and 20 ms, the third ends the
        // job, and later passes wait 40 ms each for the process to be gone.
        DWORD wait = request.whileWaiting ? kSliceMs : INFINITE;
        if (request.timeout.count() > 0 && !timedOut) {
            const ULONGLONG now = GetTickCount64();
            wait = std::min<DWORD>(wait, now >= deadline ? 0 : static_cast<DWORD>(deadline - now));
        }
        const DWORD r = WaitForSingleObject(process.h, wait);
        if (r == WAIT_OBJECT_0)
            break;
        // A failed wait ends the job and the process and waits for it, so nothing is left running,
        // then reports a crash with the reason.
        if (r == WAIT_FAILED) {
            result.why = systemMessage(GetLastError());
            TerminateJobObject(job.h, 1);
            TerminateProcess(process.h, 1);
            WaitForSingleObject(process.h, INFINITE);
            result.status = ProcessResult::Status::Crashed;
            return result;
        }
        // Ending the job does not leave the loop: later passes wait for the process handle to
        // signal, so the captures are read only after the process is gone.
        if (request.timeout.count() > 0 && !timedOut && GetTickCount64() >= deadline) {
            TerminateJobObject(job.h, 1);
            TerminateProcess(process.h, 1);  // in case it could not join the job
            timedOut = true;
        }
        if (request.whileWaiting)
            request.whileWaiting();
    }
    result.out = captured(out.h);
    result.err = captured(err.h);
    DWORD code = 0;
    GetExitCodeProcess(process.h, &code);
    if (timedOut) {
        result.status = ProcessResult::Status::TimedOut;
    } else if (code >= 0xC0000000u) {
        char text[64];
        std::snprintf(text, sizeof text, "exception 0x%08lX", static_cast<unsigned long>(code));
        result.status = ProcessResult::Status::Crashed;
        result.why = text;
    } else {
        result.status = ProcessResult::Status::Exited;
        result.exitCode = static_cast<int>(code);
    }
    return result;
}

}  // namespace tintora
