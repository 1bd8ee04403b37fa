#pragma once
// The persistent key-value store. Entries live in memory as Values (lists and maps by
// reference: a list taken from the store is the stored one) and reach the disk only when the
// store is flushed, written whole as one CBOR file: a temporary file is written and synced,
// then renamed over the old one and the folder synced, so a kill at any moment leaves the last
// flushed state. Every kind comes back as it went in: numbers as doubles (NaN kept), texts,
// booleans, null apart from absent, undefined, nested lists and maps, byte blocks.
//
// The file carries a checksum. A file that cannot be read back whole (damaged, truncated, not
// a store) is never taken for an empty store silently: it is copied aside, the store starts
// empty, and damaged() says so, with a notice that is handed out once.

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/object.h"

namespace plat {

// A flush that could not be written (full disk, read-only folder...). The old file stays.
// `error` is the system's reason (an errno value; 0 when there is none, as for data that
// cannot be encoded).
class StoreWriteError : public std::runtime_error {
  public:
    explicit StoreWriteError(const std::string& what, int error = 0)
        : std::runtime_error(what), error_(error) {}
    int error() const { return error_; }
    // The disk (or the player's share of it) is full: freeing space helps.
    bool diskFull() const { return error_ == ENOSPC || error_ == EDQUOT; }

  private:
    int error_;
};

class Store {
  public:
    // Opens the store kept in `file`. A missing file gives an empty store.
    explicit Store(std::string file);
    static std::shared_ptr<Store> open(const std::string& file) {
        return std::make_shared<Store>(file);
    }

    const std::string& path() const { return path_; }

    // The entries, key to value.
    const ObjectRef& data() const { return data_; }

    // Writes every entry to disk. Returns the status "flushed"; throws StoreWriteError when
    // the data could not be written, leaving the previous file as it was.
    std::string flush();

    // Whether the file was damaged when the store was opened, why, and where its copy went
    // (empty when even the copy failed).
    bool damaged() const { return damaged_; }
    const std::string& damageReason() const { return damageReason_; }
    const std::string& damagedCopy() const { return damagedCopy_; }
    // True once after a damaged open, for the one message the player gets.
    bool takeDamageNotice();

    // The file's bytes for the current entries (what flush writes).
    std::vector<std::uint8_t> encode() const;

    // A failure the next flushes meet, for tests of a full disk or a kill (atomic_file.h).
    void injectFault(WriteFault f) { fault_ = f; }

  private:
    void load();
    // The first "<file>.damaged", "<file>.damaged-2"... that does not exist; empty when none is.
    std::string freeDamagedName() const;
    void keepDamagedCopy(const std::vector<std::uint8_t>& bytes);

    std::string path_;
    ObjectRef data_;
    bool damaged_ = false;
    bool damageNoticeTaken_ = false;
    std::string damageReason_;
    std::string damagedCopy_;
    WriteFault fault_ = WriteFault::None;
    mutable std::size_t lastSize_ = 0;
};

}  // namespace plat
