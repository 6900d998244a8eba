/*
 * Manages the folder of preset files: lists them sorted for display, maps a preset name to its
 * lower-case file, and removes, imports, exports and renames preset files. listPresets and
 * presetFile share the rule that only plain, unhidden, non-link files count. removePreset and
 * renamePreset first check with inFolder that the file lies directly in the folder. Writes go
 * through replaceFileContents and WriteIni.
 */
#include "core/presets/PresetFolder.h"

#include <algorithm>
#include <numeric>
#include <system_error>

#include "core/platform/AtomicFile.h"
#include "core/platform/HiddenEntry.h"
#include "core/platform/Utf16.h"
#include "core/presets/PresetFile.h"
#include "core/presets/PresetName.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/settings/Misc.h"

namespace tintora::presets {

namespace {

// Checks the last four bytes, setting bit 0x20 on the letters so case is ignored: "Warm.INI"
// matches, while "ini" alone is shorter than four bytes and does not.
bool endsInIni(std::string_view name) {
    if (name.size() < 4)
        return false;
    const std::string_view tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'i' && (tail[2] | 0x20) == 'n' &&
           (tail[3] | 0x20) == 'i';
}

// A preset file is a plain file of its own, not a link to something elsewhere.
bool isPlainFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    // The error_code overloads make a failed query count as false, so an entry that can't be
    // examined is skipped.
    return !entry.is_symlink(ec) && entry.is_regular_file(ec) && !isHiddenEntry(entry.path());
}

}  // namespace

std::vector<Entry> listPresets(const std::filesystem::path& folder) {
    std::vector<Entry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A missing or unreadable folder gives an empty list.
    if (ec)
        return entries;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        // An error while advancing ends the listing, keeping the entries already gathered.
        if (ec)
            break;
        const std::filesystem::path name = it->path().filename();
        const std::string fileName = nameText(name);
        if (!endsInIni(fileName) || !isPlainFile(*it))
            continue;
        const std::filesystem::path file = folder / name;
        std::string text = ReadIni(file, kSection, kPresetName, std::string_view{});
        // A blank name could not be told apart in the list; the file's name can.
        if (text.find_first_not_of(' ') == std::string::npos)
            text = fileName;
        entries.push_back({std::move(text), file});
    }

    // One sort over keys made once: the list may hold thousands of presets.
    std::vector<std::u16string> keys;
    keys.reserve(entries.size());
    for (const Entry& e : entries)
        keys.push_back(utf8ToUtf16(e.text));
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Names are compared by compareRegistryNames first; when it reports them equal, the exact
    // UTF-16 units decide, and then the file path, so two presets named alike still sort in a
    // fixed order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (const int c = compareRegistryNames(keys[a], keys[b]); c != 0)
            return c < 0;
        if (keys[a] != keys[b])
            return keys[a] < keys[b];
        return entries[a].file < entries[b].file;
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

std::filesystem::path presetFile(const std::filesystem::path& folder, std::string_view name) {
    // For example "Warm Look" looks for "warm look.ini" first.
    const std::string wanted = fileNameFor(name);
    const std::filesystem::path lower = folder / pathFromUtf8(wanted);
    std::error_code ec;
    // symlink_status is used so that a link, even a broken one, at the lower-case name counts as
    // taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(lower, ec)))
        return lower;
    // Saved by another program, or renamed by hand, in other letters on a file system
    // that tells them apart.
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return lower;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        // The first directory entry whose name matches ignoring case wins, and only when it is a
        // plain file.
        if (sameName(nameText(it->path().filename()), wanted) && isPlainFile(*it))
            return folder / it->path().filename();
    }
    return lower;
}

bool inFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::filesystem::path name = file.filename();
    // A path ending in a separator, in "." or in ".." has no such file name, and ".." would lead
    // out of the folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    // A purely lexical comparison: folder "p" and file "p/sub/x.ini" give "p/x.ini" against
    // "p/sub/x.ini", which differ.
    return (folder / name).lexically_normal() == file.lexically_normal();
}

FileResult removePreset(const std::filesystem::path& folder, const std::filesystem::path& file) {
    using Kind = FileResult::Kind;
    if (!inFolder(folder, file))
        return FileResult::failure(Kind::Refused, "it is not in the presets folder");
    std::error_code ec;
    // A dangling link still exists here, since symlink_status does not follow it.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (!std::filesystem::exists(status))
        return FileResult::failure(Kind::Missing, "it is gone");
    if (std::filesystem::is_directory(status))
        return FileResult::failure(Kind::Refused, "it is a folder");
    // A link goes itself; what it points to stays.
    if (!std::filesystem::remove(file, ec)) {
        // remove returns false without an error when nothing was there, as when the file went
        // between the check and the call.
        return ec ? FileResult::failure(Kind::Io, ec.message())
                  : FileResult::failure(Kind::Missing, "it is gone");
    }
    return {};
}

std::string broughtName(const std::filesystem::path& file) {
    const std::string name = ReadIni(file, kSection, kPresetName, std::string_view{});
    if (name.find_first_not_of(' ') != std::string::npos)
        return name;
    std::string fileName = nameText(file.filename());
    // E.g. "Warm.INI" gives "Warm".
    if (endsInIni(fileName))
        fileName.resize(fileName.size() - 4);
    return fileName;
}

FileOutcome<std::filesystem::path> importPreset(const std::filesystem::path& folder,
                                                const std::filesystem::path& source,
                                                std::string_view name) {
    // The whole source is read before the folder is touched, so an unreadable source changes
    // nothing.
    const FileOutcome<std::string> bytes = readFileContents(source);
    if (!bytes)
        return bytes.result();
    const std::filesystem::path file = presetFile(folder, name);
    // A link there would have the copy land outside the folder.
    std::error_code ec;
    if (const auto status = std::filesystem::symlink_status(file, ec);
        std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return FileResult::failure(FileResult::Kind::Refused,
                                   "its file in the presets folder is not a plain file");
    // The bytes are copied unchanged; Preset_Name is set afterwards, so the imported file is
    // listed under `name` whatever it held.
    if (const auto written = replaceFileContents(file, *bytes); !written)
        return written.result();
    if (FileResult named = WriteIni(file, kSection, kPresetName, name); !named)
        return named;
    return file;
}

FileResult exportPreset(const std::filesystem::path& file, const std::filesystem::path& target) {
    const FileOutcome<std::string> bytes = readFileContents(file);
    // A read failure is passed on without touching the target.
    if (!bytes)
        return bytes.result();
    return replaceFileContents(target, *bytes).result();
}

FileOutcome<std::filesystem::path> renamePreset(const std::filesystem::path& folder,
                                                const std::filesystem::path& file,
                                                std::string_view name) {
    using Kind = FileResult::Kind;
    if (!inFolder(folder, file))
        return FileResult::failure(Kind::Refused, "it is not in the presets folder");
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return FileResult::failure(Kind::Missing, "it is gone");
    const std::filesystem::path target = presetFile(folder, name);
    // No move when the name maps to the same path, e.g. renaming the preset of "warm.ini" to
    // "WARM" finds that file itself and only rewrites its Preset_Name.
    const bool moves = target != file;
    // Another letter case of the same name is the same file where names ignore case.
    if (moves && std::filesystem::exists(std::filesystem::symlink_status(target, ec)) &&
        !std::filesystem::equivalent(target, file, ec))
        return FileResult::failure(Kind::Refused,
                                   "another preset has its file, " + nameText(target.filename()));
    if (moves) {
        std::filesystem::rename(file, target, ec);
        if (ec)
            return FileResult::failure(Kind::Io, ec.message());
    }
    if (FileResult named = WriteIni(target, kSection, kPresetName, name); !named) {
        if (moves)
            std::filesystem::rename(target, file, ec);
        return named;
    }
    return target;
}

}  // namespace tintora::presets
