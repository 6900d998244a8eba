// Wine's registry files: parse any bytes, write one value, parse again. The value reads
// back, every other key keeps its name, values and options, and no key comes or goes but
// those the write made. A file left unchanged is written back byte for byte, and the hive
// that took the written content as its own (as the store keeps it) reads and writes as the
// written file read afresh does.
//
// Input: key path ('/' between components), value name, type (one letter, else the
// byte's value) and data, each ended by a backslash and one more byte ("\\" for a
// backslash of their own), then the file's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"

namespace {

using namespace tintora;

constexpr std::uint64_t kNow = 116444736000000000ULL + 1797120000ULL * 10000000ULL;

struct KeyView {
    std::vector<std::u16string> path;  // as spelled in the hive
    std::vector<WineValue> values;
    std::vector<std::string> options;
};

// Every key but the root, depth first in the registry's order; no recursion.
std::vector<KeyView> keysOf(const WineHive& hive) {
    std::vector<KeyView> keys;
    std::vector<WineKey::Subkeys::iterator> stack{hive.root().subkeys().begin()};
    std::vector<std::u16string> path;
    while (!stack.empty()) {
        auto& next = stack.back();
        if (next == WineKey::Subkeys::iterator()) {
            stack.pop_back();
            if (!path.empty())
                path.pop_back();
            continue;
        }
        const WineKey* sub = *next++;
        path.emplace_back(sub->name());
        keys.push_back({path, sub->values(), sub->options()});
        stack.push_back(sub->subkeys().begin());
    }
    return keys;
}

bool sameValues(const std::vector<WineValue>& a, const std::vector<WineValue>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || !(a[i].value == b[i].value))
            return false;
    return true;
}

bool sameKeys(const std::vector<KeyView>& a, const std::vector<KeyView>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].path != b[i].path || !sameValues(a[i].values, b[i].values) ||
            a[i].options != b[i].options)
            return false;
    return true;
}

bool samePath(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameRegistryName(a[i], b[i]))
            return false;
    return true;
}

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "hive fuzzer: " << what << "\n";
    std::abort();
}

RegValue valueOf(const std::string& type, const std::string& data) {
    const char t = type.empty() ? 's' : type[0];
    auto text = [&](std::uint32_t code) {
        RegValue v{code, utf16ToBytes(utf8ToUtf16(data))};
        v.data.push_back(0);
        v.data.push_back(0);
        return v;
    };
    switch (t) {
        case 's':
            return text(regtype::Sz);
        case 'e':
            return text(regtype::ExpandSz);
        case 'm':
            return text(regtype::MultiSz);
        case 'd': {
            std::vector<std::uint8_t> bytes(data.begin(), data.end());
            bytes.resize(4);
            return {regtype::Dword, bytes};
        }
        case 'b':
            return {regtype::Binary, std::vector<std::uint8_t>(data.begin(), data.end())};
        default:
            return {static_cast<std::uint8_t>(t),
                    std::vector<std::uint8_t>(data.begin(), data.end())};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::string keyPath = input.ConsumeRandomLengthString(96);
    const std::u16string name = utf8ToUtf16(input.ConsumeRandomLengthString(32));
    const std::string type = input.ConsumeRandomLengthString(4);
    const RegValue value = valueOf(type, input.ConsumeRandomLengthString(128));
    const std::string file = input.ConsumeRemainingBytesAsString();
    for (char& c : keyPath)
        if (c == '/')
            c = '\\';

    const WineHive before = WineHive::parse(file);
    const std::vector<KeyView> keys = keysOf(before);
    if (before.serialize(kNow) != file)
        fail("an unchanged hive is not written back byte for byte");
    // The store never writes a file that Wine would refuse.
    if (!before.writable())
        return 0;
    const auto path = keyPathComponents(keyPath);
    if (!path || path->empty())
        return 0;
    // Registry names are C strings to Windows and to the program: none holds a NUL (Wine
    // drops a NUL that ends a name).
    if (keyPath.find('\0') != std::string::npos || name.find(u'\0') != std::u16string::npos)
        return 0;

    WineHive edited = WineHive::parse(file);
    const bool changed = edited.setValue(*path, name, value);
    WineHiveOutput output = edited.render(kNow);
    const std::string written = output.text();
    if (!changed && written != file)
        fail("no change, but the bytes changed");
    const WineHive after = WineHive::parse(written);
    if (!after.writable())
        fail("the written file is not Wine's: " + after.unwritableReason());

    const WineKey* target = after.findKey(*path);
    if (!target)
        fail("the key written to is not there");
    const WineValue* read = target->findValue(name);
    if (!read || !(read->value == value))
        fail("the value does not read back");

    // Every key read before reads the same, but for the value written; the only new keys
    // are those on the way to it.
    const std::vector<KeyView> now = keysOf(after);
    std::size_t created = 0;
    std::size_t j = 0;
    for (const KeyView& k : keys) {
        while (j < now.size() && now[j].path != k.path) {
            const auto& p = now[j].path;
            if (p.size() > path->size() ||
                !samePath(p, std::vector<std::u16string>(path->begin(), path->begin() + p.size())))
                fail("a key appeared that the write did not make");
            ++created;
            ++j;
        }
        if (j == now.size())
            fail("a key went away or changed its place");
        std::vector<WineValue> was = k.values;
        std::vector<WineValue> is = now[j].values;
        if (samePath(k.path, *path)) {
            std::erase_if(was, [&](const WineValue& v) { return sameRegistryName(v.name, name); });
            std::erase_if(is, [&](const WineValue& v) { return sameRegistryName(v.name, name); });
        }
        if (!sameValues(was, is))
            fail("another value changed");
        if (k.options != now[j].options)
            fail("a key's options changed");
        ++j;
    }
    created += now.size() - j;
    if (created > path->size())
        fail("more keys appeared than the write made");

    // The hive that adopted what it wrote is the written file.
    edited.adopt(std::move(output));
    if (!sameKeys(keysOf(edited), now))
        fail("the adopted hive reads differently from the written file");
    WineHive reread = WineHive::parse(written);
    const std::u16string second = name + u"2";
    edited.setValue(*path, second, value);
    reread.setValue(*path, second, value);
    if (edited.serialize(kNow + 10000000) != reread.serialize(kNow + 10000000))
        fail("the adopted hive writes differently from the written file read afresh");
    return 0;
}
