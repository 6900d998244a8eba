#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Registry value type codes, as Windows numbers them. Not named REG_* to stay clear of
// the macros of <windows.h>.
namespace regtype {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t Sz = 1;
inline constexpr std::uint32_t ExpandSz = 2;
inline constexpr std::uint32_t Binary = 3;
inline constexpr std::uint32_t Dword = 4;
inline constexpr std::uint32_t MultiSz = 7;
inline constexpr std::uint32_t Qword = 11;
}  // namespace regtype

// A value as the registry holds it. String data is UTF-16LE code units, with whatever
// terminating NUL the stored value has (none, one, or embedded ones).
struct RegValue {
    std::uint32_t type = regtype::None;
    std::vector<std::uint8_t> data;
    bool operator==(const RegValue&) const = default;
};

enum class StoreError {
    None,
    BadPath,      // no key or value can have that path or name (a leading '\\', a name too long)
    Unparseable,  // the backing file is not one we can safely rewrite
    WineRunning,  // a wineserver holds the hive in memory; a write now would be lost
    Locked,       // another writer kept the lock past the wait
    Io,           // the file system refused (permissions, disk full, missing folder)
    WineFailed,   // a call into Wine failed or did not answer in time
};

struct StoreResult {
    StoreError code = StoreError::None;
    std::string message;  // for the user: what failed and why, in one sentence
    bool ok() const { return code == StoreError::None; }
    explicit operator bool() const { return ok(); }
};

// HKEY_CURRENT_USER of the platform. Key paths are relative to it, components separated
// by '\'; a trailing '\' is allowed, a leading '\' names no key. Names and paths are
// UTF-8 and match regardless of letter case.
class RegistryStore {
  public:
    virtual ~RegistryStore() = default;

    // nullopt when the key or the value does not exist (or the registry can't be read:
    // lastReadResult() then says why).
    virtual std::optional<RegValue> queryValue(std::string_view keyPath,
                                               std::string_view valueName) = 0;

    // Names of the direct subkeys in the registry's enumeration order; nullopt when the
    // key does not exist (or the registry can't be read).
    virtual std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) = 0;

    // Whether the latest read could read the registry at all. A missing key or value is
    // no failure; an unreadable registry file or a call into Wine that failed is, and the
    // result says which and why.
    virtual StoreResult lastReadResult() const = 0;

    // Creates the key and its missing parents as needed, then sets the value. Inside a
    // batch the change is held until commitBatch(); the result then reports only
    // failures known at once (a bad path, a refused store).
    virtual StoreResult setValue(std::string_view keyPath, std::string_view valueName,
                                 const RegValue& value) = 0;

    // Groups the writes of one user action so the backing file is written once.
    // Batches do not nest.
    virtual void beginBatch() = 0;
    // Writes what the batch holds; returns the first failure of the batch, if any.
    virtual StoreResult commitBatch() = 0;

    // The outcome of the latest write or commit, for callers that only have the silent
    // routines in hand.
    virtual StoreResult lastResult() const = 0;

    // Called on the caller's thread every few tens of milliseconds while the store waits
    // for another program (Wine), so that a window can keep painting meanwhile. Stores
    // that never wait ignore it.
    virtual void setWaitHook(std::function<void()> hook) { (void)hook; }

    // Begins, on a thread of its own, the reading that the first read would do, so that
    // the caller's other start-up work overlaps it. Stores whose reads cost little ignore it.
    virtual void readAhead() {}
};

// Groups writes for the lifetime of the object; commit() reports the outcome.
class RegistryBatch {
  public:
    explicit RegistryBatch(RegistryStore& store) : store_(store) { store_.beginBatch(); }
    ~RegistryBatch() {
        if (!done_)
            store_.commitBatch();
    }
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
    StoreResult commit() {
        done_ = true;
        return store_.commitBatch();
    }

  private:
    RegistryStore& store_;
    bool done_ = false;
};

}  // namespace tintora
