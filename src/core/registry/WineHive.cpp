/*
 * Keeps a hive's bytes, section index and key tree in a WineHiveState behind one pointer, and
 * hands each job to a helper. Loading stores the bytes and runs WineHiveIndexer over them,
 * setValue creates keys and marks the ones it touches dirty, render passes the state to
 * WineHiveWriter, and adopt takes the written output as the new bytes and index. Edits, render,
 * write and adopt must come in that order.
 */
#include "core/registry/WineHive.h"

#include "core/registry/WineHiveIndexer.h"
#include "core/registry/WineHiveState.h"
#include "core/registry/WineHiveWriter.h"

namespace tintora {

WineHive::WineHive() : state_(std::make_unique<WineHiveState>()) {}
WineHive::WineHive(WineHive&&) noexcept = default;
WineHive& WineHive::operator=(WineHive&&) noexcept = default;
WineHive::~WineHive() = default;

// The view is copied into an owned string because the state holds the bytes it indexes.
WineHive WineHive::parse(std::string_view bytes) {
    return load(std::string(bytes));
}

WineHive WineHive::load(std::string bytes) {
    WineHive hive;
    hive.state_->setBytes(std::move(bytes));
    // The bytes must be set first, because the indexer takes its view of them from the state when
    // it is constructed.
    WineHiveIndexer(*hive.state_).run();
    return hive;
}

WineHive WineHive::load(HeldFile file) {
    WineHive hive;
    hive.state_->setBytes(std::move(file));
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

// An empty path gives the root, and the first missing component gives null.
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
        // Wine writes no section for a key with subkeys and nothing else, so such a parent
        // keeps the one the file has: it may be what spells the keys above it.
        const bool timeShows = key->needsSection();
        bool made = false;
        WineKey& sub = state.subkey(*key, part, &made);
        if (made) {
            // Creating a subkey changes the parent's time, as in Wine.
            if (timeShows)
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
    // An unchanged value on a newly created path still reports a change, since the new keys must
    // be written.
    state.changed = state.changed || created;
    return created;
}

WineHiveOutput WineHive::render(std::uint64_t now) const {
    return WineHiveWriter(*state_, now).run();
}

void WineHive::adopt(WineHiveOutput&& output, std::optional<HeldFile> written) {
    if (output.empty_)
        return;
    WineHiveState& state = *state_;
    // When the written file holds exactly as many bytes as the output, its content becomes the
    // hive's bytes; otherwise the output is joined into new text.
    if (written && written->hasContent() && written->content().size() == output.size())
        state.setBytes(std::move(*written));
    else
        state.setBytes(output.text(), std::move(written));  // the old bytes go after
    // The old section starts no longer match the new bytes, so the index is rebuilt from where the
    // writer placed each section.
    state.sections.clear();
    state.sections.reserve(output.sections_.size());
    for (const auto& s : output.sections_)
        state.sections.push_back({s.start, s.key});
    state.linkSections();
    // All edits are now in the bytes, so no key stays dirty for the next render.
    for (WineKey* key : state.dirtyKeys)
        key->dirty_ = false;
    state.dirtyKeys.clear();
    state.changed = false;
    state.fresh = false;
}

std::uint64_t WineHive::filetimeFromUnixTicks(std::int64_t ticks) {
    // The constant is the number of 100 ns ticks from 1601 to 1970, so Unix tick 0 gives
    // 116444736000000000.
    return static_cast<std::uint64_t>(ticks + 116444736000000000LL);
}

}  // namespace tintora
