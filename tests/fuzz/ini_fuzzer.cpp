// The INI engine: load any file, read, write one value, read again. The value reads back
// as the reading rules make of it, every other key reads as before, and the write changed
// bytes inside one line only (or added lines at one place).
//
// Input: section, key and value (each ended by a backslash and one more byte, "\\" for a
// backslash of their own), then the file's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/settings/IniFile.h"
#include "core/settings/TextCodec.h"

namespace {

using tintora::IniFile;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string trim(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r\x1A");
    if (first == std::string::npos)
        return "";
    text.erase(0, first);
    while (isBlank(text.back()))
        text.pop_back();
    return text;
}

// What a read gives for a value written as `value`: blanks at both ends dropped, then one
// pair of quotes.
std::string readForm(std::string value) {
    value = trim(value);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

// Names alike as the engine compares them: the same text, ignoring the case of A-Z.
bool sameName(std::string a, std::string b) {
    a = tintora::textcodec::toUtf8(a);
    b = tintora::textcodec::toUtf8(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "ini fuzzer: " << what << "\n";
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(256);
    const std::string file = input.ConsumeRemainingBytesAsString();

    const IniFile before(file);
    if (before.bytes() != file)
        fail("loading and saving changed the file");
    const std::vector<IniFile::Entry> entries = before.entries();
    for (const IniFile::Entry& e : entries) {
        (void)before.profileString(e.section, e.key, "default", 255);
        if (before.value(e.section, e.key) != IniFile(before.bytes()).value(e.section, e.key))
            fail("a second load reads differently");
    }
    (void)before.profileString(section, key, value, 255);

    // The program writes through WriteIni, which refuses these.
    if (IniFile::unstorable(section, key, value))
        return 0;

    IniFile after = before;
    const bool changed = after.setValue(section, key, value);
    const std::string written = after.bytes();
    const IniFile reread(written);

    const std::string text =
        before.encoding() == IniFile::Encoding::Ansi ? value : tintora::textcodec::toUtf8(value);
    if (reread.value(section, key) != readForm(text))
        fail("the value does not read back");
    if (!changed && written != file)
        fail("no change reported, but the bytes changed");

    for (const IniFile::Entry& e : entries) {
        if (sameName(e.section, trim(section)) && sameName(e.key, trim(key)))
            continue;
        if (reread.value(e.section, e.key) != before.value(e.section, e.key))
            fail("another value changed: [" + e.section + "] " + e.key);
    }

    // Outside UTF-16 files the bytes can be compared: what the write took away lies
    // within one line.
    if (before.encoding() != IniFile::Encoding::Utf16Le) {
        std::size_t head = 0;
        while (head < file.size() && head < written.size() && file[head] == written[head])
            ++head;
        std::size_t tail = 0;
        while (tail < file.size() - head && tail < written.size() - head &&
               file[file.size() - 1 - tail] == written[written.size() - 1 - tail])
            ++tail;
        const std::string removed = file.substr(head, file.size() - head - tail);
        if (removed.find_first_of("\r\n") != std::string::npos)
            fail("the write changed more than one line");
    }
    return 0;
}
