#include "core/settings/IniFile.h"

#include <chrono>
#include <system_error>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileLock.h"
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

std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\''))
        return s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

struct IniFile::Line {
    enum class Kind { Blank, Header, Key, Bare };
    Kind kind = Kind::Blank;
    std::size_t begin = 0;                     // first byte of the line
    std::size_t contentEnd = 0;                // where its line ending starts
    std::size_t next = 0;                      // first byte after its line ending
    std::size_t nameBegin = 0, nameEnd = 0;    // section or key name, trimmed
    std::size_t valueBegin = 0, valueEnd = 0;  // Key only: the value, trimmed
    std::size_t afterEquals = 0;               // Key only
};

struct IniFile::Range {
    bool found = false;
    std::size_t header = npos;  // line index of the header; npos for the unnamed part
    std::size_t first = 0;      // line indexes of the section's body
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
}

IniFile IniFile::load(const std::filesystem::path& file) {
    std::string bytes;
    if (!readFileContents(file, bytes))
        return IniFile();
    return IniFile(bytes);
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

std::string IniFile::internal(std::string_view text) const {
    // An ANSI file takes bytes as given; a Unicode file holds UTF-8 internally.
    return encoding_ == Encoding::Ansi ? std::string(text) : textcodec::toUtf8(text);
}

std::vector<IniFile::Line> IniFile::parse() const {
    std::vector<Line> lines;
    const std::string_view text = text_;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const std::size_t eol = text.find_first_of("\r\n", pos);
        if (eol == npos) {
            line.contentEnd = line.next = text.size();
        } else {
            line.contentEnd = eol;
            line.next = eol + 1;
            if (text[eol] == '\r' && eol + 1 < text.size() && text[eol + 1] == '\n')
                line.next = eol + 2;
        }
        pos = line.next;

        std::size_t tb = line.begin;
        std::size_t te = line.contentEnd;
        while (tb < te && isBlank(text[tb]))
            ++tb;
        while (te > tb && isBlank(text[te - 1]))
            --te;
        const std::string_view content = text.substr(tb, te - tb);
        const std::size_t close = content.rfind(']');
        if (content.empty()) {
            line.kind = Line::Kind::Blank;
        } else if (content.front() == '[' && close != npos && close > 0) {
            line.kind = Line::Kind::Header;
            const std::string_view inner = trim(content.substr(1, close - 1));
            line.nameBegin = static_cast<std::size_t>(inner.data() - text.data());
            line.nameEnd = line.nameBegin + inner.size();
        } else if (const std::size_t eq = content.find('='); eq != npos) {
            line.kind = Line::Kind::Key;
            const std::string_view name = trim(content.substr(0, eq));
            line.nameBegin = tb;
            line.nameEnd = tb + name.size();
            line.afterEquals = tb + eq + 1;
            const std::string_view val = trim(content.substr(eq + 1));
            line.valueBegin =
                val.empty() ? line.afterEquals : static_cast<std::size_t>(val.data() - text.data());
            line.valueEnd = line.valueBegin + val.size();
        } else {
            line.kind = Line::Kind::Bare;
            line.nameBegin = tb;
            line.nameEnd = te;
        }
        lines.push_back(line);
    }
    return lines;
}

IniFile::Range IniFile::findSection(const std::vector<Line>& lines, std::string_view name) const {
    Range range;
    std::size_t i = 0;
    if (name.empty()) {
        // The empty name is the part before the first header; it hides '[]' sections.
        range.found = true;
        while (i < lines.size() && lines[i].kind != Line::Kind::Header)
            ++i;
        range.end = i;
        return range;
    }
    for (; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::Kind::Header && sameName(slice(l.nameBegin, l.nameEnd), name))
            break;
    }
    if (i == lines.size())
        return range;
    range.found = true;
    range.header = i;
    range.first = i + 1;
    range.end = range.first;
    while (range.end < lines.size() && lines[range.end].kind != Line::Kind::Header)
        ++range.end;
    return range;
}

std::size_t IniFile::findKey(const std::vector<Line>& lines, const Range& range,
                             std::string_view name) const {
    if (!range.found)
        return npos;
    for (std::size_t i = range.first; i < range.end; ++i) {
        const Line& l = lines[i];
        if ((l.kind == Line::Kind::Key || l.kind == Line::Kind::Bare) &&
            sameName(slice(l.nameBegin, l.nameEnd), name))
            return i;
    }
    return npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const std::string s = internal(trim(section));
    const std::string k = internal(trim(key));
    const std::vector<Line> lines = parse();
    const std::size_t i = findKey(lines, findSection(lines, s), k);
    // A bare line named like the key ends the search: the key has no value.
    if (i == npos || lines[i].kind != Line::Kind::Key)
        return std::nullopt;
    return std::string(unquote(slice(lines[i].valueBegin, lines[i].valueEnd)));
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

bool IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string before = text_;
    applyValue(section, key, value);
    return text_ != before;
}

void IniFile::applyValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string s = internal(trim(section));
    const std::string k = internal(trim(key));
    const std::string v = internal(trimFront(value));
    const std::vector<Line> lines = parse();
    const Range range = findSection(lines, s);
    const std::string eol = lineEnding();

    if (!range.found) {
        std::string add;
        if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r')
            add += eol;
        add += "[" + s + "]" + eol + k + "=" + v + eol;
        text_ += add;
        return;
    }

    const std::size_t i = findKey(lines, range, k);
    if (i != npos) {
        const Line& l = lines[i];
        if (l.kind == Line::Kind::Key) {
            if (slice(l.valueBegin, l.valueEnd) == v)
                return;
            // Keep the line up to where its value starts; the old value and any blanks
            // after it give way to the new value.
            const std::size_t keep = l.valueEnd > l.valueBegin ? l.valueBegin : l.afterEquals;
            text_.replace(keep, l.contentEnd - keep, v);
        } else {
            text_.replace(l.nameEnd, l.contentEnd - l.nameEnd, "=" + v);
        }
        return;
    }

    // A new key goes after the last line of the section that is not blank.
    std::size_t after = npos;
    for (std::size_t j = range.first; j < range.end; ++j) {
        if (lines[j].kind != Line::Kind::Blank)
            after = j;
    }
    if (after == npos)
        after = range.header;
    std::string add;
    std::size_t at = 0;
    if (after != npos) {
        at = lines[after].next;
        if (lines[after].next == lines[after].contentEnd)
            add += eol;  // the last line of the file had no line end
    }
    add += k + "=" + v + eol;
    text_.insert(at, add);
    return;
}

bool IniFile::removeKey(std::string_view section, std::string_view key) {
    const std::vector<Line> lines = parse();
    const std::size_t i =
        findKey(lines, findSection(lines, internal(trim(section))), internal(trim(key)));
    if (i == npos)
        return false;
    text_.erase(lines[i].begin, lines[i].next - lines[i].begin);
    return true;
}

bool IniFile::removeSection(std::string_view section) {
    const std::vector<Line> lines = parse();
    const Range range = findSection(lines, internal(trim(section)));
    if (!range.found)
        return false;
    const std::size_t first = range.header != npos ? range.header : range.first;
    if (first == range.end)
        return false;
    const std::size_t begin = lines[first].begin;
    const std::size_t end = range.end < lines.size() ? lines[range.end].begin : text_.size();
    text_.erase(begin, end - begin);
    return true;
}

std::vector<IniFile::Entry> IniFile::entries() const {
    std::vector<Entry> result;
    std::string section;
    for (const Line& l : parse()) {
        if (l.kind == Line::Kind::Header)
            section = std::string(slice(l.nameBegin, l.nameEnd));
        else if (l.kind == Line::Kind::Key || l.kind == Line::Kind::Bare)
            result.push_back({section, std::string(slice(l.nameBegin, l.nameEnd))});
    }
    return result;
}

bool IniFile::write(const std::filesystem::path& file, std::string_view section,
                    std::optional<std::string_view> key, std::optional<std::string_view> value,
                    std::string* error) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    std::optional<FileLock> lock = FileLock::acquire(file, kLockWait, error);
    if (!lock)
        return false;

    std::string before;
    if (!readFileContents(file, before)) {
        if (error)
            *error = "cannot read the file";
        return false;
    }
    // The lock creates a missing file; it must not stay behind when nothing is written.
    const auto dropCreatedFile = [&] {
        if (!existed && before.empty())
            std::filesystem::remove(file, ec);
    };

    IniFile ini(before);
    bool changed = false;
    if (!key)
        changed = ini.removeSection(section);
    else if (!value)
        changed = ini.removeKey(section, *key);
    else
        changed = ini.setValue(section, *key, *value);
    if (!changed) {
        dropCreatedFile();
        return true;
    }
    if (!replaceFileContents(file, ini.bytes(), error)) {
        dropCreatedFile();
        return false;
    }
    return true;
}

}  // namespace tintora
