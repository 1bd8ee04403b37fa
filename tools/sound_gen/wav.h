#pragma once
// Writing sounds to files: 16-bit PCM WAV, and OGG Vorbis through oggenc.

#include <string>

#include "dsp.h"

namespace snd {

// Mono 16-bit PCM. Throws std::runtime_error when the file cannot be written.
void writeWav(const std::string& path, const Buffer& buf, int rate);

// Encodes a WAV file to OGG Vorbis with oggenc at the given quality (-1 to 10). The stream's
// serial number is fixed, so that the same sound always gives the same file.
void encodeOgg(const std::string& wavPath, const std::string& oggPath, int quality,
               unsigned serial);

}  // namespace snd
