#include "core/settings/IniFile.h"

#include <chrono>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileEdit.h"
#include "core/settings/IniCache.h"
#include "core/settings/TextCodec.h"

namespace tintora {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::size_t npos = std::string_view::npos;

// Writers only hold the lock for a read and a small write; a long wait means something
// is wrong, but a busy disk must not make a save fail.
constexpr std::chrono::milliseconds kLockWait{10000};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trimFront(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

// Only A-Z fold; every other byte must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

bool hasHighBytes(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// The same bytes, or the same text once each side is read as UTF-8 when valid, else as
// Windows-1252: a name typed in UTF-8 finds one an older version wrote, and a name that
// is not valid UTF-8 finds itself in a UTF-8 or UTF-16 file.
bool sameText(std::string_view fileName, std::string_view query) {
    if (sameName(fileName, query))
        return true;
    if (!hasHighBytes(fileName) && !hasHighBytes(query))
        return false;
    return sameName(textcodec::toUtf8(fileName), textcodec::toUtf8(query));
}

std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\''))
        return s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

struct IniFile::LineParts {
    std::size_t contentEnd = 0;                // where its line ending starts
    std::size_t next = 0;                      // first byte after its line ending
    std::size_t afterEquals = 0;               // Key only
    std::size_t valueBegin = 0, valueEnd = 0;  // Key only: the value, trimmed
};

struct IniFile::Range {
    bool found = false;
    std::size_t header = npos;  // index in lines_ of the header; npos for the unnamed part
    std::size_t first = 0;      // indexes in lines_ of the section's body
    std::size_t end = 0;
};

IniFile::IniFile(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf16LeMark)) {
        encoding_ = Encoding::Utf16Le;
        fileBytes.remove_prefix(kUtf16LeMark.size());
        const std::size_t even = fileBytes.size() & ~std::size_t{1};
        text_ = textcodec::utf16LeToUtf8(fileBytes.substr(0, even));
        tail_ = std::string(fileBytes.substr(even));
    } else if (fileBytes.starts_with(kUtf8Mark)) {
        encoding_ = Encoding::Utf8;
        text_ = std::string(fileBytes.substr(kUtf8Mark.size()));
    } else {
        text_ = std::string(fileBytes);
    }
    parse();
}

IniFile IniFile::load(const std::filesystem::path& file) {
    const FileOutcome<std::string> bytes = readFileContents(file);
    return bytes ? IniFile(*bytes) : IniFile();
}

std::string IniFile::bytes() const {
    switch (encoding_) {
        case Encoding::Utf16Le:
            return std::string(kUtf16LeMark) + textcodec::utf8ToUtf16Le(text_) + tail_;
        case Encoding::Utf8:
            return std::string(kUtf8Mark) + text_;
        case Encoding::Ansi:
            break;
    }
    return text_;
}

std::string_view IniFile::slice(std::size_t begin, std::size_t end) const {
    return std::string_view(text_).substr(begin, end - begin);
}

std::string_view IniFile::nameOf(const Line& line) const {
    return slice(line.nameBegin, line.nameEnd);
}

std::string IniFile::internal(std::string_view text) const {
    // An ANSI file takes bytes as given; a Unicode file holds UTF-8 internally.
    return encoding_ == Encoding::Ansi ? std::string(text) : textcodec::toUtf8(text);
}

void IniFile::parse() {
    lines_.clear();
    const std::string_view text = text_;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = pos;
        std::size_t eol = text.find_first_of("\r\n", pos);
        if (eol == npos)
            eol = text.size();
        pos = eol + 1;
        if (eol < text.size() && text[eol] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;

        std::size_t tb = begin;
        std::size_t te = eol;
        while (tb < te && isBlank(text[tb]))
            ++tb;
        while (te > tb && isBlank(text[te - 1]))
            --te;
        if (tb == te)
            continue;  // blank lines are never looked at
        const std::string_view content = text.substr(tb, te - tb);
        Line line;
        line.begin = begin;
        const std::size_t close = content.rfind(']');
        if (content.front() == '[' && close != npos && close > 0) {
            line.kind = Line::Kind::Header;
            const std::string_view inner = trim(content.substr(1, close - 1));
            line.nameBegin = static_cast<std::size_t>(inner.data() - text.data());
            line.nameEnd = line.nameBegin + inner.size();
        } else if (const std::size_t eq = content.find('='); eq != npos) {
            line.kind = Line::Kind::Key;
            line.nameBegin = tb;
            line.nameEnd = tb + trim(content.substr(0, eq)).size();
        } else {
            line.kind = Line::Kind::Bare;
            line.nameBegin = tb;
            line.nameEnd = te;
        }
        lines_.push_back(line);
    }
}

IniFile::LineParts IniFile::partsOf(const Line& line) const {
    const std::string_view text = text_;
    LineParts parts;
    parts.contentEnd = text.find_first_of("\r\n", line.begin);
    if (parts.contentEnd == npos) {
        parts.contentEnd = parts.next = text.size();
    } else {
        parts.next = parts.contentEnd + 1;
        if (text[parts.contentEnd] == '\r' && parts.next < text.size() && text[parts.next] == '\n')
            ++parts.next;
    }
    if (line.kind == Line::Kind::Key) {
        parts.afterEquals = text.find('=', line.nameEnd) + 1;
        const std::string_view val =
            trim(text.substr(parts.afterEquals, parts.contentEnd - parts.afterEquals));
        parts.valueBegin =
            val.empty() ? parts.afterEquals : static_cast<std::size_t>(val.data() - text.data());
        parts.valueEnd = parts.valueBegin + val.size();
    }
    return parts;
}

IniFile::Range IniFile::findSection(std::string_view name) const {
    Range range;
    std::size_t i = 0;
    if (name.empty()) {
        // The empty name is the part before the first header; it hides '[]' sections.
        range.found = true;
        while (i < lines_.size() && lines_[i].kind != Line::Kind::Header)
            ++i;
        range.end = i;
        return range;
    }
    for (; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Header && sameText(nameOf(lines_[i]), name))
            break;
    }
    if (i == lines_.size())
        return range;
    range.found = true;
    range.header = i;
    range.first = i + 1;
    range.end = range.first;
    while (range.end < lines_.size() && lines_[range.end].kind != Line::Kind::Header)
        ++range.end;
    return range;
}

std::size_t IniFile::findKey(const Range& range, std::string_view name) const {
    if (!range.found)
        return npos;
    for (std::size_t i = range.first; i < range.end; ++i) {
        if (sameText(nameOf(lines_[i]), name))
            return i;
    }
    return npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const std::size_t i = findKey(findSection(trim(section)), trim(key));
    // A bare line named like the key ends the search: the key has no value.
    if (i == npos || lines_[i].kind != Line::Kind::Key)
        return std::nullopt;
    const LineParts parts = partsOf(lines_[i]);
    return std::string(unquote(slice(parts.valueBegin, parts.valueEnd)));
}

bool IniFile::hasSection(std::string_view section) const {
    return findSection(trim(section)).header != npos;
}

std::string IniFile::profileString(std::string_view section, std::string_view key,
                                   std::optional<std::string_view> defaultValue,
                                   std::size_t limit) const {
    std::string result;
    if (std::optional<std::string> found = value(section, key)) {
        result = std::move(*found);
    } else {
        std::string_view def = defaultValue.value_or(std::string_view());
        // Trailing spaces go, but never the first character.
        while (def.size() > 1 && def.back() == ' ')
            def.remove_suffix(1);
        result = std::string(unquote(def));
    }
    if (limit != npos)
        result = std::string(textcodec::firstCharacters(result, limit));
    return result;
}

std::string IniFile::lineEnding() const {
    const std::size_t eol = text_.find_first_of("\r\n");
    if (eol == npos)
        return "\r\n";
    if (text_[eol] == '\n')
        return "\n";
    return eol + 1 < text_.size() && text_[eol + 1] == '\n' ? "\r\n" : "\r";
}

std::optional<std::string> IniFile::unstorable(std::string_view section, std::string_view key,
                                               std::string_view value) {
    // Appended: GCC 12 at -O3 takes "literal" + a temporary string for an overlapping copy
    // (a false -Wrestrict).
    const auto quoted = [](std::string_view text) {
        std::string out = "\"";
        out += text;
        out += '"';
        return out;
    };
    if (section.find_first_of("\r\n") != npos)
        return "a section name holds a line break";
    if (key.find_first_of("\r\n") != npos)
        return "a key name holds a line break";
    if (value.find_first_of("\r\n") != npos)
        return "the value of " + quoted(key) + " holds a line break";
    if (section.find(']') != npos)
        return "the section name " + quoted(section) + " holds ']'";
    if (key.find('=') != npos)
        return "the key name " + quoted(key) + " holds '='";
    // Its line would read as a section header, or as a line of no section.
    if (trim(key).starts_with('['))
        return "the key name " + quoted(key) + " begins with '['";
    return std::nullopt;
}

bool IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!applyValue(section, key, value))
        return false;
    parse();
    return true;
}

bool IniFile::applyValue(std::string_view section, std::string_view key, std::string_view value) {
    const Range range = findSection(trim(section));
    const std::string v = internal(trimFront(value));
    const std::string eol = lineEnding();

    if (!range.found) {
        std::string add;
        if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r')
            add += eol;
        // Appended, for the same false -Wrestrict.
        add += '[';
        add += internal(trim(section));
        add += ']';
        add += eol;
        add += internal(trim(key));
        add += '=';
        add += v;
        add += eol;
        text_ += add;
        return true;
    }

    const std::size_t i = findKey(range, trim(key));
    if (i != npos) {
        const Line& l = lines_[i];
        const LineParts parts = partsOf(l);
        if (l.kind == Line::Kind::Key) {
            // The value already reads as the one given (quotes are read away): nothing to do.
            const std::string_view stored = slice(parts.valueBegin, parts.valueEnd);
            if (stored == v || unquote(stored) == v)
                return false;
            // Keep the line up to where its value starts; the old value and any blanks
            // after it give way to the new value.
            const std::size_t keep =
                parts.valueEnd > parts.valueBegin ? parts.valueBegin : parts.afterEquals;
            text_.replace(keep, parts.contentEnd - keep, v);
        } else {
            text_.replace(l.nameEnd, parts.contentEnd - l.nameEnd, "=" + v);
        }
        return true;
    }

    // A new key goes after the last line of the section that is not blank.
    const std::size_t after = range.end > range.first ? range.end - 1 : range.header;
    std::string add;
    std::size_t at = 0;
    if (after != npos) {
        const LineParts parts = partsOf(lines_[after]);
        at = parts.next;
        if (parts.next == parts.contentEnd)
            add += eol;  // the last line of the file had no line end
    }
    add += internal(trim(key)) + "=" + v + eol;
    // A first line that begins like a byte-order mark would make the file read as another
    // encoding next time; a line end before it keeps the file what it is.
    if (at == 0 && encoding_ == Encoding::Ansi &&
        (add.starts_with(kUtf8Mark) || add.starts_with(kUtf16LeMark)))
        add.insert(0, eol);
    text_.insert(at, add);
    return true;
}

bool IniFile::removeKey(std::string_view section, std::string_view key) {
    const std::size_t i = findKey(findSection(trim(section)), trim(key));
    if (i == npos)
        return false;
    text_.erase(lines_[i].begin, partsOf(lines_[i]).next - lines_[i].begin);
    parse();
    return true;
}

bool IniFile::removeSection(std::string_view section) {
    const Range range = findSection(trim(section));
    if (!range.found || (range.header == npos && range.end == 0))
        return false;
    // The unnamed part goes from the start of the file, blank lines included.
    const std::size_t begin = range.header != npos ? lines_[range.header].begin : 0;
    const std::size_t end = range.end < lines_.size() ? lines_[range.end].begin : text_.size();
    text_.erase(begin, end - begin);
    parse();
    return true;
}

std::vector<IniFile::Entry> IniFile::entries() const {
    std::vector<Entry> result;
    std::string section;
    for (const Line& l : lines_) {
        if (l.kind == Line::Kind::Header)
            section = std::string(nameOf(l));
        else
            result.push_back({section, std::string(nameOf(l))});
    }
    return result;
}

namespace {

// The read-change-replace of one file under its lock. `change` edits the parsed file and
// says whether anything changed.
template <typename Change>
FileResult editFile(const std::filesystem::path& file, Change change) {
    FileOutcome<FileEdit> edit = FileEdit::begin(file, kLockWait);
    if (!edit)
        return edit.result();
    const FileOutcome<std::string> before = readFileContents(file);
    if (!before)
        return FileResult::failure(FileResult::Kind::Io, "cannot read the file");
    IniFile ini(*before);
    if (!change(ini))
        return {};
    const std::string after = ini.bytes();
    if (const auto written = edit->replace({after}); !written)
        return written.result();
    // Still under the lock: no other writer can have replaced the file since.
    IniCache::remember(file, std::move(ini));
    return {};
}

}  // namespace

FileResult IniFile::write(const std::filesystem::path& file, std::string_view section,
                          std::optional<std::string_view> key,
                          std::optional<std::string_view> value) {
    return editFile(file, [&](IniFile& ini) {
        if (!key)
            return ini.removeSection(section);
        if (!value)
            return ini.removeKey(section, *key);
        return ini.setValue(section, *key, *value);
    });
}

FileResult IniFile::write(const std::filesystem::path& file, std::string_view section,
                          const IniValues& values) {
    return editFile(file, [&](IniFile& ini) {
        bool changed = false;
        for (const auto& [key, value] : values)
            changed = ini.setValue(section, key, value) || changed;
        return changed;
    });
}

}  // namespace tintora
