#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/platform/FileResult.h"

namespace tintora {

// Keys and their values, in the order they are written.
using IniValues = std::vector<std::pair<std::string, std::string>>;

// One INI file in memory, read and edited with the conventions of the Windows
// profile-string functions: sections in brackets, key=value lines, names matched
// ignoring the case of A-Z, only the first of duplicate sections and keys used, no
// comment syntax, blanks around names and values dropped, one pair of quotes removed.
//
// Unlike those functions, an edit is surgical: it changes the one line it must, or adds
// a key line (after the last line of its section) or a header and a key line (at the
// end); every other byte stays as it was. A new line gets the file's own line ending.
//
// Works on bytes. A file that starts with a UTF-8 mark keeps it, and a UTF-16LE file
// (FF FE) is handled as text and stays UTF-16LE; names and values given for those files
// are taken as UTF-8 when valid, else as Windows-1252. A name matches when it is the same
// as the file's bytes or the same as text (each side UTF-8 when valid, else
// Windows-1252), so names that entries() gives back are always found again.
//
// The file is parsed once, when it is made and after each edit; only lines that are not
// blank are kept track of.
class IniFile {
  public:
    enum class Encoding { Ansi, Utf8, Utf16Le };

    IniFile() = default;
    explicit IniFile(std::string_view fileBytes);
    // A missing or unreadable file reads as an empty one.
    static IniFile load(const std::filesystem::path& file);

    Encoding encoding() const { return encoding_; }
    std::string bytes() const;

    // The value of the first matching key line: trimmed, with one pair of quotes removed.
    // nullopt when the section or key is missing or the key's line has no '='. Text
    // comes back in the file's encoding (UTF-8 for marked and UTF-16LE files).
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Whether a header of this section is in the file, with keys or without.
    bool hasSection(std::string_view section) const;

    // What the profile functions' read returns: value(), or else the default (none =
    // empty) with its trailing spaces and one pair of quotes removed; then at most
    // `limit` characters (code points when the text is valid UTF-8, bytes otherwise).
    std::string profileString(std::string_view section, std::string_view key,
                              std::optional<std::string_view> defaultValue,
                              std::size_t limit = std::string_view::npos) const;

    // Why this value can't be written so that it reads back as itself and leaves the
    // other lines as they read: a line break anywhere, a key name with '=' or beginning
    // with '[', a section name with ']'. nullopt when it can. The edits below write what
    // they are given, as the profile functions do; the program's WriteIni refuses these.
    static std::optional<std::string> unstorable(std::string_view section, std::string_view key,
                                                 std::string_view value);

    // Edits; each returns whether the file's text changed. Writing the value that is
    // already stored changes nothing.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    struct Entry {
        std::string section;
        std::string key;
    };
    // Every key line (with or without '='), in file order.
    std::vector<Entry> entries() const;

    // Safe write of one change to a file (FileEdit): an exclusive lock for the
    // read-change-replace, the new content through a temp file and a rename, nothing
    // written when nothing changes. No key removes the section, no value removes the key.
    // Fails without creating anything when the folder is missing.
    static FileResult write(const std::filesystem::path& file, std::string_view section,
                            std::optional<std::string_view> key,
                            std::optional<std::string_view> value);
    // Several values of one section in one such write: all of them are stored, or none.
    static FileResult write(const std::filesystem::path& file, std::string_view section,
                            const IniValues& values);

  private:
    // Where a line's name is; the rest of the line is found again when an edit needs it.
    struct Line {
        enum class Kind : std::uint8_t { Header, Key, Bare };
        std::size_t begin = 0;  // first byte of the line
        std::size_t nameBegin = 0;
        std::size_t nameEnd = 0;
        Kind kind = Kind::Bare;
    };
    struct LineParts;
    struct Range;

    void parse();
    LineParts partsOf(const Line& line) const;
    Range findSection(std::string_view name) const;
    std::size_t findKey(const Range& range, std::string_view name) const;
    bool applyValue(std::string_view section, std::string_view key, std::string_view value);
    std::string internal(std::string_view text) const;
    std::string lineEnding() const;
    std::string_view slice(std::size_t begin, std::size_t end) const;
    std::string_view nameOf(const Line& line) const;

    Encoding encoding_ = Encoding::Ansi;
    std::string text_;         // the file after its mark; UTF-8 for a UTF-16LE file
    std::string tail_;         // an odd last byte of a UTF-16LE file
    std::vector<Line> lines_;  // every line of text_ that is not blank
};

}  // namespace tintora
