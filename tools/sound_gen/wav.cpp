/*
 * Stores a sample buffer as a WAV file and has the external oggenc program compress such a file.
 * The two steps meet only on disk, so the WAV must be complete before encodeOgg runs. encodeOgg
 * waits for the child process, and both report failure by throwing.
 */
#include "wav.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace snd {

namespace {

void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void writeWav(const std::string& path, const Buffer& buf, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path);
    const auto bytes = static_cast<std::uint32_t>(buf.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own eight bytes: 36 remaining header bytes plus the samples, so
    // 1000 samples give 2036.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate * 2));
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float v : buf) {
        // Clamping comes first because a louder sample would wrap around in the 16-bit cast.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    if (!f) throw std::runtime_error("cannot write " + path);
}

void encodeOgg(const std::string& wavPath, const std::string& oggPath, int quality,
               unsigned serial) {
    std::vector<std::string> args = {
        "oggenc", "-Q",    "-q",   std::to_string(quality), "-s", std::to_string(serial),
        "-o",     oggPath, wavPath};
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "oggenc", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("oggenc not found (Debian package vorbis-tools)");
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("oggenc failed on " + wavPath);
    }
}

}  // namespace snd
