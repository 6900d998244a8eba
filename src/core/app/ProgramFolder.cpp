/*
 * Decides where the program keeps its files and makes that folder ready. locateProgramFolder
 * gathers facts from the environment, the executable's location and the file system, and
 * chooseProgramFolder makes the choice from those facts alone. prepareProgramFolder acts only on a
 * per-user folder: it creates the folder and, the first time, seeds Presets/ from the installed
 * copy through a temporary folder renamed into place. Errors come back as one-line reasons built
 * by reason rather than thrown.
 */
#include "core/app/ProgramFolder.h"

#include <system_error>

#include "core/platform/Environment.h"
#include "core/platform/ExecutableFolder.h"
#include "core/platform/ProcessId.h"
#include "core/platform/UserDataFolder.h"
#include "core/platform/WritableFolder.h"

namespace tintora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "tintora";
constexpr const char* kPresets = "Presets";
constexpr const char* kHelp = "Help";

// UTF-8, so that a folder name any code page lacks survives on Windows.
std::string reason(const std::string& what, const fs::path& path, const std::error_code& ec) {
    const std::u8string name = path.u8string();
    return what + " " + std::string(name.begin(), name.end()) + ": " + ec.message();
}

// Copies the shipped presets into a temp folder beside Presets/ and renames it into place,
// so an interrupted first start leaves no half-filled Presets/ that would never be filled.
std::optional<std::string> seedPresets(const fs::path& shipped, const fs::path& presets) {
    std::error_code ec;
    // The temp name carries this process's id, so two instances seeding at once don't share a
    // folder. remove_all first clears one left by an earlier process with the same id.
    const fs::path temp = presets.parent_path() /
                          (std::string(".") + kPresets + "-" + std::to_string(currentProcessId()));
    fs::remove_all(temp, ec);
    // create_directory clears ec when it succeeds, so an error from the remove_all above is
    // reported only if creation fails too.
    fs::create_directory(temp, ec);
    if (ec)
        return reason("Cannot create", temp, ec);
    // Every failure after the temp folder exists goes through this lambda, which deletes the
    // folder so no partial copy is left.
    const auto fail = [&temp](std::string why) {
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        return std::optional<std::string>(std::move(why));
    };
    fs::directory_iterator it(shipped, ec);
    // An error from opening or advancing the iterator ends the loop with ec set and is reported
    // below as unreadable shipped presets. Subfolders and other non-regular entries are not
    // copied.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        fs::copy_file(it->path(), temp / it->path().filename(), ec);
        if (ec)
            return fail(reason("Cannot copy", it->path(), ec));
    }
    if (ec)
        return fail(reason("Cannot read", shipped, ec));
    fs::rename(temp, presets, ec);
    if (ec) {
        auto failed = fail(reason("Cannot create", presets, ec));
        // Another instance started at the same moment and got there first.
        std::error_code ignored;
        // The other instance's Presets/ is then kept and no reason is returned; the temp folder is
        // removed either way.
        return fs::is_directory(presets, ignored) ? std::nullopt : failed;
    }
    return std::nullopt;
}

}  // namespace

fs::path ProgramFolder::installedHelp() const {
    if (installed.empty())
        return {};
    // Appending an empty component adds the trailing separator, as in <installed>/Help/.
    return installed / kHelp / "";
}

ProgramFolder chooseProgramFolder(const ProgramFolderFacts& facts) {
    if (facts.named) {
        // Absolute, so that a later change of the working folder can't move it.
        std::error_code ec;
        auto absolute = fs::absolute(*facts.named, ec);
        // When absolute fails, the named path is used as it was given.
        return {ProgramFolder::Kind::Named, ec ? *facts.named : absolute, facts.installed};
    }
    const bool installed = !facts.installed.empty();
    // Example: an installed program with a user data folder goes to <userData>/tintora even when
    // its own folder is writable. An uninstalled one in an unwritable folder, with no user data
    // folder, stays portable anyway.
    if ((installed || !facts.executableFolderWritable) && facts.userData)
        return {ProgramFolder::Kind::PerUser, *facts.userData / kFolderName, facts.installed};
    return {ProgramFolder::Kind::Portable, facts.executableFolder, facts.installed};
}

fs::path installedDataFolder(const fs::path& executableFolder) {
    if (executableFolder.empty())
        return {};
    // The macro path is joined to the executable's folder, and lexically_normal resolves its ".."
    // parts without touching the disk.
    const fs::path data = (executableFolder / TINTORA_DATA_FROM_BINDIR).lexically_normal();
    std::error_code ec;
    return fs::is_directory(data, ec) ? data : fs::path();
}

ProgramFolder locateProgramFolder() {
    ProgramFolderFacts facts;
    facts.named = pathFromEnvironment("TINTORA_HOME");
    facts.executableFolder = executableFolder();
    facts.installed = installedDataFolder(facts.executableFolder);
    // Writability and the user data folder matter only when TINTORA_HOME is unset, so they are
    // looked up only then.
    if (!facts.named) {
        facts.executableFolderWritable = folderWritable(facts.executableFolder);
        facts.userData = userDataFolder();
    }
    return chooseProgramFolder(facts);
}

fs::path programFolder() {
    return locateProgramFolder().folder;
}

std::optional<std::string> prepareProgramFolder(const ProgramFolder& where) {
    if (where.kind != ProgramFolder::Kind::PerUser)
        return std::nullopt;
    std::error_code ec;
    fs::create_directories(where.folder, ec);
    if (ec)
        return reason("Cannot create", where.folder, ec);
    const fs::path presets = where.folder / kPresets;
    const fs::path shipped = where.installed / kPresets;
    // Nothing is seeded for a program that is not installed, when Presets/ already exists, or when
    // no shipped Presets/ folder is found.
    if (where.installed.empty() || fs::exists(presets, ec) || !fs::is_directory(shipped, ec))
        return std::nullopt;
    return seedPresets(shipped, presets);
}

}  // namespace tintora
