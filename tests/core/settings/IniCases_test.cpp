// Runs every row of tests/data/ini/cases.tsv (observed behaviour of the Windows
// profile-string functions) against our engine, on real files in a temp folder.
//
// Where we differ from a row, on purpose:
// - length-06 [quirk]: a quoted value of exactly 255 characters comes back whole (255),
//   not cut to 254.
// - bom-06 [quirk]: a file with a UTF-8 mark gives its values back as UTF-8 (the euro
//   sign and the snowman, 3 characters), not converted to Windows-1252 with '?'.
// - [rewrite] rows: our writes are surgical, so instead of the whole file we check the
//   result, that every key reads as in the expected file, and that every input line is
//   still there, in its place.
// Every other [quirk] row is followed as observed.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/IniFile.h"
#include "core/settings/TextCodec.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using Field = std::optional<std::string>;  // nullopt: \N (no file, NULL pointer)

Field unescape(const std::string& text) {
    if (text == "\\N")
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'r') {
            out += '\r';
        } else if (c == 'n') {
            out += '\n';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'x' && i + 2 < text.size() + 1) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;  // "\\"
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

struct Row {
    std::string id, group, input, op, args, expected, notes;
    bool tagged(const std::string& tag) const { return notes.find(tag) != std::string::npos; }
};

std::vector<Row> loadRows() {
    std::istringstream in(test::readFile(test::dataPath("ini/cases.tsv")));
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const std::vector<std::string> f = split(line, '\t');
        EXPECT_EQ(f.size(), 7u) << line;
        if (f.size() == 7)
            rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    }
    return rows;
}

// Lines with their line endings, as they stand in the file.
std::vector<std::string> rawLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            end += 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

void prepare(const std::filesystem::path& file, const Field& input) {
    if (input)
        test::writeFile(file, *input);
}

void checkRead(const Row& row, const std::filesystem::path& file, const Field& input) {
    const std::vector<std::string> args = split(row.args, '|');
    ASSERT_EQ(args.size(), 3u);
    const Field section = unescape(args[0]);
    const Field key = unescape(args[1]);
    const Field def = unescape(args[2]);
    ASSERT_TRUE(section && key) << "reads always name a section and a key";
    const std::size_t bar = row.expected.find('|');
    ASSERT_NE(bar, std::string::npos);
    std::size_t count = std::stoul(row.expected.substr(0, bar));
    std::string expected = *unescape(row.expected.substr(bar + 1));
    if (row.id == "length-06") {
        expected = std::string(255, 'b');
        count = 255;
    }
    if (row.id == "bom-06")
        expected = "\xE2\x82\xAC \xE2\x98\x83";

    const std::string got = IniFile::load(file).profileString(
        *section, *key, def ? std::optional(*def) : std::nullopt, 255);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(row.id == "bom-06" ? textcodec::characterCount(got) : got.size(), count);
    // A read changes nothing, and creates nothing.
    EXPECT_EQ(std::filesystem::exists(file), input.has_value());
    if (input) {
        EXPECT_EQ(test::readFile(file), *input);
    }
}

// For a [rewrite] row: every key reads the same from our file as from the expected one,
// and our file holds every line of the input, unchanged and in order, plus the new ones.
void checkSurgical(const std::string& input, const std::string& expected, const std::string& got) {
    const IniFile ours(got);
    const IniFile theirs(expected);
    std::set<std::pair<std::string, std::string>> keys;
    for (const auto& e : ours.entries())
        keys.insert({e.section, e.key});
    for (const auto& e : theirs.entries())
        keys.insert({e.section, e.key});
    const std::string missing = "\x01missing";
    for (const auto& [section, key] : keys) {
        SCOPED_TRACE("[" + section + "] " + key);
        EXPECT_EQ(ours.profileString(section, key, missing),
                  theirs.profileString(section, key, missing));
    }

    const std::vector<std::string> before = rawLines(input);
    const std::vector<std::string> after = rawLines(got);
    std::size_t matched = 0;
    for (const std::string& line : after) {
        if (matched == before.size())
            break;
        const std::string& want = before[matched];
        // Only a last line without a line end may gain one.
        const bool lastGainedEnd = matched + 1 == before.size() && want.back() != '\n' &&
                                   want.back() != '\r' && line.starts_with(want) &&
                                   line.find_first_not_of("\r\n", want.size()) == std::string::npos;
        if (line == want || lastGainedEnd)
            ++matched;
    }
    EXPECT_EQ(matched, before.size()) << "an input line was changed or moved";
    EXPECT_LE(after.size(), before.size() + 2) << "more than a header and a key were added";
}

void checkWrite(const Row& row, const std::filesystem::path& file, const Field& input) {
    const std::vector<std::string> args = split(row.args, '|');
    ASSERT_EQ(args.size(), 3u);
    const Field section = unescape(args[0]);
    const Field key = unescape(args[1]);
    const Field value = unescape(args[2]);
    ASSERT_TRUE(section.has_value());
    const std::size_t bar = row.expected.find('|');
    ASSERT_NE(bar, std::string::npos);
    const bool expectedResult = row.expected.substr(0, bar) == "1";
    const Field expectedBytes = unescape(row.expected.substr(bar + 1));

    const FileResult result =
        IniFile::write(file, *section, key ? std::optional<std::string_view>(*key) : std::nullopt,
                       value ? std::optional<std::string_view>(*value) : std::nullopt);
    EXPECT_EQ(result.ok(), expectedResult) << result.why;
    ASSERT_EQ(std::filesystem::exists(file), expectedBytes.has_value());
    if (!expectedBytes)
        return;
    const std::string got = test::readFile(file);
    if (row.tagged("[rewrite]"))
        checkSurgical(input.value_or(""), *expectedBytes, got);
    else
        EXPECT_EQ(got, *expectedBytes);
}

TEST(IniCases, EveryObservedRowHolds) {
    const std::vector<Row> rows = loadRows();
    ASSERT_GT(rows.size(), 140u);
    std::set<std::string> ids;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id + ": " + row.notes);
        EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id";
        test::TempDir dir;
        const std::filesystem::path file = dir / "case.ini";
        const Field input = unescape(row.input);
        prepare(file, input);
        if (row.op == "read")
            checkRead(row, file, input);
        else if (row.op == "write")
            checkWrite(row, file, input);
        else
            ADD_FAILURE() << "unknown op " << row.op;
        // A write leaves no temp file behind.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ++files;
        EXPECT_LE(files, 1u);
    }
}

}  // namespace
}  // namespace tintora
