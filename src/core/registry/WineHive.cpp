#include "core/registry/WineHive.h"

#include <cstring>

#include "core/registry/WineHiveIndexer.h"
#include "core/registry/WineHiveState.h"
#include "core/registry/WineHiveWriter.h"

namespace tintora {

WineHive::WineHive() : state_(std::make_unique<WineHiveState>()) {}
WineHive::WineHive(WineHive&&) noexcept = default;
WineHive& WineHive::operator=(WineHive&&) noexcept = default;
WineHive::~WineHive() = default;

WineHive WineHive::parse(std::string_view bytes) {
    return load(std::string(bytes));
}

WineHive WineHive::load(std::string bytes) {
    WineHive hive;
    hive.state_->bytes = std::move(bytes);
    WineHiveIndexer(*hive.state_).run();
    return hive;
}

const std::string& WineHive::unwritableReason() const {
    return state_->unwritable;
}

const WineKey& WineHive::root() const {
    return state_->root();
}

bool WineHive::changed() const {
    return state_->changed;
}

const WineKey* WineHive::findKey(const std::vector<std::u16string>& path) const {
    const WineKey* key = &state_->root();
    for (const auto& part : path) {
        key = key->findSubkey(part);
        if (!key)
            return nullptr;
    }
    return key;
}

bool WineHive::setValue(const std::vector<std::u16string>& path, std::u16string_view name,
                        const RegValue& value) {
    WineHiveState& state = *state_;
    WineKey* key = &state.root();
    bool created = false;
    for (const auto& part : path) {
        bool made = false;
        WineKey& sub = state.subkey(*key, part, &made);
        if (made) {
            // Creating a subkey changes the parent's time, as in Wine.
            state.markDirty(*key);
            state.markDirty(sub);
            created = true;
        }
        key = &sub;
    }
    if (key->putValue(name, value)) {
        state.markDirty(*key);
        state.changed = true;
        return true;
    }
    state.changed = state.changed || created;
    return created;
}

WineHiveOutput WineHive::render(std::uint64_t now) const {
    return WineHiveWriter(*state_, now).run();
}

// Moves the kept runs of old bytes to their new places within the one buffer (those that
// move left in file order, those that move right in reverse order, so none overwrites
// bytes still to be moved), then copies the new text in.
void WineHive::adopt(WineHiveOutput&& output) {
    if (output.empty_)
        return;
    WineHiveState& state = *state_;
    std::string& bytes = state.bytes;
    const auto& pieces = output.pieces_;
    const auto& oldStarts = output.oldStarts_;
    std::vector<std::size_t> at(pieces.size());
    std::size_t size = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        at[i] = size;
        size += pieces[i].size();
    }
    if (size > bytes.size())
        bytes.resize(size);
    char* data = bytes.data();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (oldStarts[i] != WineHiveOutput::kNew && at[i] < oldStarts[i])
            std::memmove(data + at[i], data + oldStarts[i], pieces[i].size());
    for (std::size_t i = pieces.size(); i-- > 0;)
        if (oldStarts[i] != WineHiveOutput::kNew && at[i] > oldStarts[i])
            std::memmove(data + at[i], data + oldStarts[i], pieces[i].size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (oldStarts[i] == WineHiveOutput::kNew && !pieces[i].empty())
            std::memcpy(data + at[i], pieces[i].data(), pieces[i].size());
    bytes.resize(size);

    state.sections.clear();
    state.sections.reserve(output.sections_.size());
    for (const auto& s : output.sections_)
        state.sections.push_back({s.start, s.key, WineKey::kNoSection});
    state.linkSections();
    for (WineKey* key : state.dirtyKeys)
        key->dirty_ = false;
    state.dirtyKeys.clear();
    state.changed = false;
    state.fresh = false;
}

std::uint64_t WineHive::filetimeFromUnixTicks(std::int64_t ticks) {
    return static_cast<std::uint64_t>(ticks + 116444736000000000LL);
}

}  // namespace tintora
