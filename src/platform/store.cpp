/*
 * Loads the store's file when constructed and writes it back only in flush(). When the file cannot
 * be read or decoded, data_ stays the empty Object the constructor made and the reason is kept.
 * The damaged file is copied under a free name, because the next flush replaces the original.
 */
#include "platform/store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/store_codec.h"

namespace plat {

namespace fs = std::filesystem;

Store::Store(std::string file) : path_(std::move(file)), data_(std::make_shared<Object>()) {
    load();
}

void Store::load() {
    std::error_code ec;
    // What a flush killed before its rename left behind; the store file itself is intact.
    fs::remove(path_ + ".tmp", ec);
    if (!fs::exists(path_, ec)) return;

    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path_, bytes)) {
        damaged_ = true;
        damageReason_ = std::string("the file cannot be read: ") + std::strerror(errno);
        std::string copy = freeDamagedName();
        if (!copy.empty() && fs::copy_file(path_, copy, fs::copy_options::none, ec))
            damagedCopy_ = copy;
        return;
    }
    std::string error;
    if (auto entries = decodeStoreFile(bytes, error)) {
        data_ = std::move(entries);
        return;
    }
    damaged_ = true;
    damageReason_ = error;
    keepDamagedCopy(bytes);
}

std::string Store::freeDamagedName() const {
    // Never over an earlier copy: each damaged file the player had is kept.
    for (int n = 1; n < 1000; ++n) {
        std::string copy = path_ + ".damaged" + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as taken.
        if (!fs::exists(fs::symlink_status(copy, ec))) return copy;
    }
    return {};
}

void Store::keepDamagedCopy(const std::vector<std::uint8_t>& bytes) {
    std::string copy = freeDamagedName();
    if (copy.empty()) return;
    try {
        // A failed copy does not stop the store from opening; damagedCopy_ just stays empty.
        writeFileAtomically(copy, bytes);
        damagedCopy_ = copy;
    } catch (const StoreWriteError&) {
    }
}

bool Store::takeDamageNotice() {
    if (!damaged_ || damageNoticeTaken_) return false;
    damageNoticeTaken_ = true;
    return true;
}

std::vector<std::uint8_t> Store::encode() const {
    auto bytes = encodeStoreFile(*data_, lastSize_);
    // Sizes the next encoding's buffer: after 80000 bytes it reserves 90000, an eighth more.
    lastSize_ = bytes.size();
    return bytes;
}

std::string Store::flush() {
    std::error_code ec;
    // The error is ignored here; the write below decides whether the flush succeeds.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    writeFileAtomically(path_, encode(), fault_);
    return "flushed";
}

}  // namespace plat
