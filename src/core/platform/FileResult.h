#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tintora {

// How a file operation came out: a kind that callers act on, and why in a few words for a
// message (what the system said, or what was refused). Every layer that works on files
// hands this on as it is, so the kind is never guessed back from the words.
struct FileResult {
    enum class Kind {
        Ok,
        Missing,  // no such file
        Locked,   // another writer of ours kept the file's lock past the wait
        Refused,  // not attempted: the value or the target can't be written as asked
        Io,       // the file system refused (permissions, disk full, a folder in the way)
    };
    Kind kind = Kind::Ok;
    std::string why;

    static FileResult failure(Kind kind, std::string why) { return {kind, std::move(why)}; }
    bool ok() const { return kind == Kind::Ok; }
    explicit operator bool() const { return ok(); }
};

// A value, or the failure that tells why there is none.
template <typename T>
class FileOutcome {
  public:
    FileOutcome(T value) : value_(std::move(value)) {}
    // `failure` is not Ok.
    FileOutcome(FileResult failure) : result_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Ok when there is a value.
    const FileResult& result() const { return result_; }

  private:
    std::optional<T> value_;
    FileResult result_;
};

}  // namespace tintora
