#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store.h"

namespace plat {

namespace {

[[noreturn]] void fail(const std::string& step, const std::string& path, int err) {
    throw StoreWriteError(step + " " + path + ": " + std::strerror(err), err);
}

// Writes all of `bytes`, going on after short writes and interruptions.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& path) {
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot sync a folder; the rename has happened either way.
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         WriteFault fault) {
    const std::string temp = path + ".tmp";
    // A new file of our own, readable by the player only (the data holds their id and name),
    // never opened through a link someone put in its place. A temporary file that is there
    // already is what a killed write left: it goes (unlink removes a link itself, not what
    // it points to) and the file is made anew.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd < 0) fail("cannot create", temp, errno);

    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        fail(step, temp, err);
    };
    if (fault == WriteFault::KilledMidWrite) {
        writeAll(fd, bytes.first(bytes.size() / 2));
        ::close(fd);
        throw StoreWriteError("killed while writing " + temp);
    }
    if (fault == WriteFault::DiskFull) {
        writeAll(fd, bytes.first(bytes.size() / 2));
        abandon("cannot write", ENOSPC);
    }
    if (!writeAll(fd, bytes)) abandon("cannot write", errno);
    if (::fsync(fd) != 0) abandon("cannot sync", errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        fail("cannot close", temp, err);
    }
    int renamed = fault == WriteFault::RenameFails ? -1 : ::rename(temp.c_str(), path.c_str());
    if (renamed != 0) {
        int err = fault == WriteFault::RenameFails ? EIO : errno;
        ::unlink(temp.c_str());
        fail("cannot replace", path, err);
    }
    syncFolder(path);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    std::uint8_t buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

}  // namespace plat
