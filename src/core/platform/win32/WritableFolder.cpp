#include "core/platform/WritableFolder.h"

#include <windows.h>

#include <string>

#include "core/platform/ProcessId.h"

namespace tintora {

bool folderWritable(const std::filesystem::path& folder) {
    // Access rights on Windows are too many to read; creating a file answers for sure.
    const std::filesystem::path probe =
        folder / (L".tintora-probe-" + std::to_wstring(currentProcessId()));
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace tintora
