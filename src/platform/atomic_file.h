#pragma once
// Replacing a file so that a kill or a power cut at any moment leaves either the old contents
// or the new ones: write a temporary file beside it, sync it, rename it over the old one,
// sync the folder.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat {

// Failures a test can stage, to see what a full disk or a kill during the write does.
enum class WriteFault {
    None,
    DiskFull,        // the write stops with "no space left on device"
    RenameFails,     // the temporary file is complete but cannot replace the old one
    KilledMidWrite,  // half the temporary file is written, then the "process" is gone
};

// Replaces `path` with `bytes`. Throws StoreWriteError (store.h) naming the step and the
// system's reason; the old file is then untouched and the temporary file removed (except
// after KilledMidWrite, which leaves it, as a real kill would).
void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         WriteFault fault = WriteFault::None);

// The whole of a file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace plat
