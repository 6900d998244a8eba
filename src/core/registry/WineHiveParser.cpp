// Reading a Wine registry file as Wine's own loader does: bad lines are skipped one by
// one and the rest of the file still loads.
#include <cstring>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"
#include "core/registry/WineHiveText.h"

namespace tintora {
namespace {

// Byte offsets into the whole file, so a section's segment can be cut from the bytes later.
struct Line {
    std::size_t start = 0;
    std::size_t end = 0;    // after the line end
    std::string_view text;  // without line end, and cut at a NUL as Wine's C strings are
};

// Only the text is lowered, so the prefix must be given in lowercase; "#TIME=5" then matches
// "#time=".
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

std::size_t skipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isWineSpace(text[pos]))
        ++pos;
    return pos;
}

// UTF-16 bytes plus a two-byte terminator: u"ab" gives 6 bytes.
std::vector<std::uint8_t> stringData(const std::u16string& text) {
    std::vector<std::uint8_t> data = utf16ToBytes(text);
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Body and gap of a segment: the gap is the run of blank lines at its end.
void splitTrailingBlankLines(std::string_view seg, std::string& body, std::string& gap) {
    // Start of the current run of blank lines, reset by any line with other text. For "a\n\n \n"
    // the run starts at offset 2, so the body is "a\n" and the gap is "\n \n".
    std::size_t runStart = std::string_view::npos;
    std::size_t pos = 0;
    while (pos < seg.size()) {
        std::size_t nl = seg.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? seg.size() : nl + 1;
        std::string_view line = seg.substr(pos, end - pos);
        // A line of only spaces, tabs and line ends counts as blank, including a last line without
        // '\n'.
        bool blank = line.find_first_not_of(" \t\r\n") == std::string_view::npos;
        if (!blank)
            runStart = std::string_view::npos;
        else if (runStart == std::string_view::npos)
            runStart = pos;
        pos = end;
    }
    // With no trailing blank run, the whole segment is body and the gap is empty.
    if (runStart == std::string_view::npos)
        runStart = seg.size();
    body.assign(seg.substr(0, runStart));
    gap.assign(seg.substr(runStart));
}

}  // namespace

// Reads the file line by line in one pass. It cuts the bytes into a preamble and one segment per
// key line, each split into body and gap, and fills the keys' values and options from the lines of
// their sections.
class WineHive::Parser {
  public:
    Parser(WineHive& hive, std::string_view bytes) : hive_(hive), bytes_(bytes) {}

    void run() {
        Line line;
        // An empty file is handled before this point, so the first line always exists here.
        if (!next(line))
            return;
        checkHeader(line.text);
        while (next(line)) {
            std::size_t p = skipSpace(line.text, 0);
            if (p >= line.text.size())
                continue;
            // Dispatch is on the first non-blank character, so indented key and value lines are
            // taken too.
            switch (line.text[p]) {
                case '[':
                    startSection(line, p);
                    break;
                case '@':
                case '"':
                    // Values and options before any key line, or after a malformed one, are
                    // dropped because key_ is null.
                    if (key_)
                        parseValue(line.text.substr(p));
                    break;
                case '#':
                    if (key_)
                        parseOption(line.text.substr(p));
                    break;
                default:
                    break;  // comments and unrecognised lines, as Wine
            }
        }
        // The last segment runs to the end of the file.
        finishSegment(bytes_.size());
    }

  private:
    bool next(Line& line) {
        if (pos_ >= bytes_.size())
            return false;
        std::size_t nl = bytes_.find('\n', pos_);
        std::size_t textEnd = nl == std::string_view::npos ? bytes_.size() : nl;
        line.start = pos_;
        line.end = nl == std::string_view::npos ? bytes_.size() : nl + 1;
        std::string_view text = bytes_.substr(pos_, textEnd - pos_);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
            text = text.substr(0, nul);
        line.text = text;
        pos_ = line.end;
        return true;
    }

    void checkHeader(std::string_view first) {
        if (first == kHeader)
            return;
        std::string shown;
        // For a first line of "REGEDIT4" the reason reads: its first line is "REGEDIT4", not the
        // header; at most 60 bytes of the line are shown.
        if (first.substr(0, 3) == "\xEF\xBB\xBF")
            shown = "it starts with a UTF-8 byte-order mark";
        else if (first.empty())
            shown = "its first line is empty";
        else
            shown = "its first line is \"" + std::string(first.substr(0, 60)) + "\"";
        hive_.unwritable_ = shown + ", not \"" + std::string(kHeader) + "\"";
    }

    void finishSegment(std::size_t end) {
        std::string_view seg = bytes_.substr(segStart_, end - segStart_);
        // Until the first key line, every byte belongs to the preamble.
        if (inPreamble_)
            splitTrailingBlankLines(seg, hive_.preamble_, hive_.preambleGap_);
        else
            splitTrailingBlankLines(seg, hive_.sections_.back().body, hive_.sections_.back().gap);
        segStart_ = end;
    }

    void startSection(const Line& line, std::size_t p) {
        // The previous segment must be closed before the new section is pushed, since
        // finishSegment writes into the last section.
        finishSegment(line.start);
        inPreamble_ = false;
        key_ = nullptr;
        std::u16string path;
        std::size_t i = p + 1;
        // A key line whose path does not parse still gets a section with a null key, so its bytes
        // are kept while its values are ignored.
        if (parseWineText(line.text, i, ']', path)) {
            WineKey* key = hive_.root_.get();
            for (const std::u16string& part : splitRegistryPath(path))
                key = &key->subkey(part);
            key_ = key;
        }
        // A key stores the indexes of its sections; a key line repeated in the file gives the key
        // several of them.
        hive_.sections_.push_back(Section{{}, {}, key_});
        if (key_)
            key_->sections().push_back(hive_.sections_.size() - 1);
    }

    void parseOption(std::string_view text) {
        // Time lines are not kept among the options.
        if (startsWithNoCase(text, "#time="))
            return;  // a changed key gets a fresh one; others keep their bytes
        key_->options().emplace_back(text);
    }

    void parseValue(std::string_view text) {
        std::u16string name;
        // For '@' the name stays empty and reading resumes just after it; for '"' the quoted name
        // is read from the second character.
        std::size_t i = 1;
        if (text[0] == '"' && !parseWineText(text, i, '"', name))
            return;  // malformed value name: the line is ignored
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size() || text[i] != '=')
            return;
        i = skipSpace(text, i + 1);
        RegValue value;
        // Failing data still stores the name, as an empty value with no type.
        if (!parseData(text, i, value))
            value = RegValue{};  // malformed data: Wine keeps the name, typeless and empty
        key_->putValue(name, value);
    }

    bool parseData(std::string_view text, std::size_t i, RegValue& value) {
        struct Form {
            std::string_view tag;
            std::uint32_t type;
            bool isString;
        };
        // A bare '"' is tried first and means a plain string. "hex:" is matched here before the
        // typed "hex(" form below.
        static constexpr Form kForms[] = {
            {"\"", regtype::Sz, true},
            {"str:\"", regtype::Sz, true},
            {"str(2):\"", regtype::ExpandSz, true},
            {"str(7):\"", regtype::MultiSz, true},
            {"hex:", regtype::Binary, false},
            {"dword:", regtype::Dword, false},
        };
        std::string_view rest = text.substr(i);
        for (const Form& form : kForms) {
            if (rest.substr(0, form.tag.size()) != form.tag)
                continue;
            value.type = form.type;
            std::size_t p = i + form.tag.size();
            if (form.isString) {
                std::u16string s;
                if (!parseWineText(text, p, '"', s))
                    return false;
                value.data = stringData(s);
                return true;
            }
            if (form.type == regtype::Dword) {
                // Stored little-endian: "dword:0000002a" gives the bytes 2a 00 00 00.
                auto dw = static_cast<std::uint32_t>(parseWineHex(text, p));
                value.data = {static_cast<std::uint8_t>(dw), static_cast<std::uint8_t>(dw >> 8),
                              static_cast<std::uint8_t>(dw >> 16),
                              static_cast<std::uint8_t>(dw >> 24)};
                return true;
            }
            return parseHex(text, p, value.data);
        }
        if (rest.substr(0, 4) == "hex(") {
            std::size_t p = i + 4;
            // "hex(2):" gives type 2; the type is set before the "):" check, but a failure resets
            // the whole value in the caller.
            value.type = static_cast<std::uint32_t>(parseWineHex(text, p));
            if (text.substr(p, 2) != "):")
                return false;
            return parseHex(text, p + 2, value.data);
        }
        return false;
    }

    // Comma-separated bytes; a trailing backslash continues the list on the next line.
    bool parseHex(std::string_view text, std::size_t p, std::vector<std::uint8_t>& data) {
        for (;;) {
            while (p < text.size() && isHexDigit(text[p])) {
                std::size_t start = p;
                // Each byte may be any hex number up to 0xFF; commas and blanks between bytes are
                // optional.
                std::uint64_t byte = parseWineHex(text, p);
                if (p == start || byte > 0xFF)
                    return false;
                data.push_back(static_cast<std::uint8_t>(byte));
                p = skipSpace(text, p);
                if (p < text.size() && text[p] == ',')
                    ++p;
                p = skipSpace(text, p);
            }
            p = skipSpace(text, p);
            if (p >= text.size())
                return true;
            // Anything other than a backslash left on the line makes the data malformed.
            if (text[p] != '\\')
                return false;
            Line line;
            // A continuation at the end of the file fails the value.
            if (!next(line))
                return false;
            text = line.text;
            p = skipSpace(text, 0);
        }
    }

    WineHive& hive_;
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t segStart_ = 0;
    bool inPreamble_ = true;
    WineKey* key_ = nullptr;
};

WineHive WineHive::parse(std::string_view bytes) {
    WineHive hive;
    // An empty file stays fresh and gets no header check, so it has no unwritable reason and the
    // first write supplies the header.
    if (bytes.empty())
        return hive;
    hive.fresh_ = false;
    Parser(hive, bytes).run();
    return hive;
}

}  // namespace tintora
