// Writes a user.reg as Wine keeps it, of about the size asked for: keys of many other
// programs, in Wine's sorted order, and the keys of 50 ICQ owners.
//   hivegen FILE BYTES [hex]
// "hex" makes a prefix full of binary values: fewer keys, and about a third of the lines
// are continuations of long hex data, some values many kilobytes long.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A fixed seed, so the same arguments give the same file on every run.
std::mt19937_64 rng(20261213);
// Set in main before anything is generated; fillValues reads it.
bool hexHeavy = false;

// Returns 0 to n-1 from the shared engine. n must be positive.
int pick(int n) {
    return static_cast<int>(rng() % static_cast<std::uint64_t>(n));
}

const char* const kSyllables[] = {"ac", "al", "ar", "be", "co", "da", "de", "ex", "fi", "ge",
                                  "in", "ka", "lo", "ma", "ne", "or", "pa", "qu", "ra", "se",
                                  "st", "te", "un", "ve", "wi", "xe", "yo", "ze"};

// Joins `parts` random syllables and capitalises the first letter; word(2) may give "Maex".
// Callers pass at least 1.
std::string word(int parts) {
    std::string s;
    for (int i = 0; i < parts; ++i)
        s += kSyllables[pick(static_cast<int>(std::size(kSyllables)))];
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// Wine's order for ASCII names: compared in lower case, a prefix first.
struct WineLess {
    // Example: "abc" against "ABD" differs first at c < d, so it returns true. "ab" against "abc"
    // matches over two letters, so the shorter comes first.
    bool operator()(const std::string& a, const std::string& b) const {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const int x = std::tolower(static_cast<unsigned char>(a[i]));
            const int y = std::tolower(static_cast<unsigned char>(b[i]));
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

struct Key {
    // Both maps use WineLess. Iteration is therefore in Wine's order, and names that differ only
    // in letter case share one entry.
    std::map<std::string, std::unique_ptr<Key>, WineLess> subkeys;
    std::map<std::string, std::string, WineLess> values;  // name -> data as written
};

// Walks down the parts from root, creating any missing key on the way, and returns the last one.
// With no parts it returns root.
Key& path(Key& root, const std::vector<std::string>& parts) {
    Key* k = &root;
    for (const auto& p : parts) {
        auto& sub = k->subkeys[p];
        if (!sub)
            sub = std::make_unique<Key>();
        k = sub.get();
    }
    return *k;
}

// Eight zero-padded lowercase hex digits: 160 becomes "dword:000000a0".
std::string dword(std::uint32_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "dword:%08x", v);
    return buf;
}

// Adds quotation marks without escaping. Callers write backslashes already doubled.
std::string text(const std::string& s) {
    return "\"" + s + "\"";
}

// Wine's wrapping of hex data: after a comma, past 76 characters, "\", line end, two blanks.
std::string hex(const std::string& name, int count, const char* tag = "hex:") {
    std::string out = tag;
    // col starts at the column after `"name"=tag`; the 3 covers the two quotation marks and the
    // '='. For name "Ab" and tag "hex:", col starts at 9.
    std::size_t col = name.size() + 3 + out.size();
    char buf[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", pick(256));
        out += buf;
        col += 2;
        // There is no comma after the last byte, so a wrap only ever follows a comma.
        if (i + 1 < count) {
            out += ',';
            if (++col > 76) {
                out += "\\\n  ";
                // The new line starts with two blanks, so counting resumes at column 2.
                col = 2;
            }
        }
    }
    return out;
}

// Mostly a few hundred bytes; one in forty from 2 to 16 KB.
std::string longHex(const std::string& name) {
    const char* const tags[] = {"hex:", "hex:", "hex:", "hex(3):", "hex(7):", "hex(0):"};
    // One draw in forty gives 2048 to 16383 bytes; otherwise 40 to 299.
    const int count = pick(40) == 0 ? 2048 + pick(14336) : 40 + pick(260);
    // "hex:" is listed three times, so it is drawn half the time.
    return hex(name, count, tags[pick(static_cast<int>(std::size(tags)))]);
}

void fillValues(Key& key, int count) {
    for (int i = 0; i < count; ++i) {
        // A name drawn twice overwrites the earlier value, so a key can end with fewer than
        // `count` values.
        const std::string name = word(2 + pick(3));
        // In hex mode one value in eighteen is a long hex value. The ten-way split below covers
        // the rest.
        if (hexHeavy && pick(18) == 0) {
            key.values[name] = longHex(name);
            continue;
        }
        // Of ten draws, four give a dword, three a quoted text, one a program path, one a short
        // hex value and one a str(2) value.
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                key.values[name] = dword(static_cast<std::uint32_t>(rng()));
                break;
            case 4:
            case 5:
            case 6:
                key.values[name] = text(word(1 + pick(6)) + " " + word(1 + pick(4)));
                break;
            case 7:
                // Each four-backslash sequence in the source puts two backslashes in the file.
                key.values[name] =
                    text("C:\\\\Program Files\\\\" + word(3) + "\\\\" + word(2) + ".exe");
                break;
            case 8:
                key.values[name] = hex(name, 8 + pick(120));
                break;
            default:
                key.values[name] = "str(2):\"%ProgramFiles%\\\\" + word(3) + "\"";
                break;
        }
    }
}

void addOwner(Key& root, const std::string& uin) {
    const std::vector<std::string> base = {"Software", "Mirabilis", "ICQ", "Owners", uin};
    Key& owner = path(root, base);
    owner.values["Name"] = text("Owner " + uin);
    const char* const styles[] = {"Windows\\Message", "Windows\\SendMsg", "Windows\\ReceiveMsg",
                                  "ICQ Chat"};
    for (const char* style : styles) {
        std::vector<std::string> parts = base;
        std::string s = style;
        // A style with one backslash becomes two key levels, such as Windows then Message.
        if (auto at = s.find('\\'); at != std::string::npos) {
            parts.push_back(s.substr(0, at));
            parts.push_back(s.substr(at + 1));
        } else {
            parts.push_back(s);
        }
        Key& k = path(root, parts);
        k.values["Back Color"] = dword(0x00FFFFFF);
        k.values["Pen Color"] = dword(0);
        k.values["New Font Name"] = text("Tahoma");
        k.values["New Font Height"] = dword(160);
        k.values["Font Effects"] = dword(0);
    }
}

void write(std::string& out, std::string& keyPath, const Key& key, bool top) {
    // Root writes no section of its own. Other keys get a section when they hold values or have no
    // subkeys, so a key with only subkeys appears only in its children's paths.
    if (!top && (!key.values.empty() || key.subkeys.empty())) {
        // Every section gets the same header number and #time line.
        out += "\n[" + keyPath + "] 1797120810\n#time=1dd8a96c89e9314\n";
        for (const auto& [name, data] : key.values)
            out += (name.empty() ? std::string("@") : "\"" + name + "\"") + "=" + data + "\n";
    }
    for (const auto& [name, sub] : key.subkeys) {
        // The path is extended in place for the child and cut back to `mark` afterwards, so each
        // sibling starts from its parent's path.
        const std::size_t mark = keyPath.size();
        if (!top)
            keyPath += "\\\\";
        keyPath += name;
        write(out, keyPath, *sub, false);
        keyPath.resize(mark);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A fourth argument other than "hex" leaves hexHeavy false and fails the usage check below.
    hexHeavy = argc == 4 && std::string(argv[3]) == "hex";
    if (argc != 3 && !hexHeavy) {
        std::fprintf(stderr, "usage: hivegen FILE BYTES [hex]\n");
        return 64;
    }
    // Text that is not a number gives 0. The first rendering then already meets the target, and
    // only the owners are written.
    const std::size_t target = std::strtoull(argv[2], nullptr, 10);
    Key root;
    for (int i = 0; i < 50; ++i)
        addOwner(root, std::to_string(10000 + i * 7919));
    // LastOwner names the first of the 50 owners.
    path(root, {"Software", "Mirabilis", "ICQ", "Owners"}).values["LastOwner"] = dword(10000);
    path(root, {"Software", "Wine"}).values["Version"] = text("win10");

    // Other programs: vendors, each with programs, each with a settings tree whose keys
    // mostly hold values, as in real prefixes. Added until the file has the size asked for.
    const char* const tops[] = {"Software",          "Software",      "Software",
                                "Software\\Classes", "Control Panel", "AppEvents\\Schemes"};
    // Kept across rounds, so later programs can join earlier vendors.
    std::vector<std::vector<std::string>> vendors;
    std::string out;
    // Each round renders the whole tree from scratch and stops once it meets the target. Otherwise
    // it adds keys until an estimate covers half the remaining gap plus 300 bytes. The 300 keeps a
    // round adding keys even when the gap is tiny.
    for (;;) {
        out =
            "WINE REGISTRY Version 2\n;; All keys relative to "
            "REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n";
        std::string keyPath;
        write(out, keyPath, root, true);
        if (out.size() >= target)
            break;
        std::size_t estimate = out.size();
        // Example: a target of 1000000 with 100000 rendered gives a goal of 100000 + 450000 + 300
        // = 550300.
        const std::size_t goal = out.size() + (target - out.size()) / 2 + 300;
        while (estimate < goal) {
            // A new vendor is made when there is none yet, or on one draw in twelve.
            if (vendors.empty() || pick(12) == 0) {
                std::vector<std::string> parts;
                std::string top = tops[pick(static_cast<int>(std::size(tops)))];
                for (std::size_t at; (at = top.find('\\')) != std::string::npos;
                     top.erase(0, at + 2))
                    parts.push_back(top.substr(0, at));
                parts.push_back(top);
                parts.push_back(word(2 + pick(2)));
                vendors.push_back(parts);
            }
            std::vector<std::string> program = vendors[pick(static_cast<int>(vendors.size()))];
            program.push_back(word(2 + pick(3)));
            auto addKey = [&](const std::vector<std::string>& parts) {
                const int values = 1 + pick(6);
                fillValues(path(root, parts), values);
                // A rough guess of the bytes added. The next rendering measures the real size, so
                // guesses only change how many rounds it takes.
                estimate += 40 + 12 * parts.size() + 48 * static_cast<std::size_t>(values);
            };
            addKey(program);
            // One to four settings keys per program, each with zero to two deeper keys.
            for (int i = 1 + pick(4); i-- > 0;) {
                auto settings = program;
                settings.push_back(word(1 + pick(3)));
                addKey(settings);
                for (int j = pick(3); j-- > 0;) {
                    auto deeper = settings;
                    deeper.push_back(word(1 + pick(3)));
                    addKey(deeper);
                }
            }
        }
    }
    // Binary mode writes the line ends exactly as built.
    std::ofstream(argv[1], std::ios::binary) << out;
    return 0;
}
