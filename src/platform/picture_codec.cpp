/*
 * Decodes PNG and JPEG bytes into BitmapData, and encodes BitmapData as PNG, through SDL_image.
 * Before decoding, the type is told from the first bytes and the declared size is read straight
 * from the header, so a picture with a side over kMaxPictureSide is refused before SDL_image is
 * called. Encoding gives SDL_image a hand-made SDL_RWops whose callbacks append to the caller's
 * vector. Both directions work on 32-bit ARGB pixels.
 */
#include "platform/picture_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace plat {
namespace {

enum class PictureType { None, Png, Jpeg };

std::uint32_t bigEndian16(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 8) | p[1];
}
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

bool sideOk(std::uint32_t w, std::uint32_t h) {
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

// Reads the size a PNG declares in its header chunk.
bool pngSizeOk(const std::uint8_t* b, std::size_t n) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), then the width
    // at 16 and the height at 20.
    if (n < 24 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    return sideOk(bigEndian32(b + 16), bigEndian32(b + 20));
}

// Walks the JPEG markers up to the first start-of-frame and reads the size it declares.
bool jpegSizeOk(const std::uint8_t* b, std::size_t n) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return false;
        std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20. A value under 2 is therefore invalid.
        std::uint32_t length = bigEndian16(b + i + 2);
        if (length < 2) return false;
        // C4, C8 and CC lie in the same range but start no frame: C4 defines Huffman tables, CC
        // sets arithmetic coding conditions and C8 is reserved.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker, length and one precision byte come first, then the height at i + 5 and the
            // width at i + 7, nine bytes in all.
            if (i + 9 > n) return false;
            return sideOk(bigEndian16(b + i + 7), bigEndian16(b + i + 5));
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // scan data before any frame
        i += 2 + length;
    }
    return false;
}

PictureType sniff(const std::uint8_t* b, std::size_t n) {
    if (n >= 8 && b[0] == 0x89 && b[1] == 'P') return PictureType::Png;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xD8) return PictureType::Jpeg;
    return PictureType::None;
}

size_t appendToVector(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    auto* bytes = static_cast<const std::uint8_t*>(ptr);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects written here, not the number of bytes.
    return count;
}
Sint64 vectorSize(SDL_RWops* rw) {
    return Sint64(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 noSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // libpng only asks where it is; answer with the end of what has been written.
    if (whence == RW_SEEK_CUR && offset == 0) return vectorSize(rw);
    return -1;
}
size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int closeNothing(SDL_RWops* rw) {
    // The SDL_RWops came from SDL_AllocRW and is freed here; the vector belongs to the caller and
    // stays.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

BitmapDataRef decodePictureBytes(const void* data, std::size_t size) {
    auto* bytes = static_cast<const std::uint8_t*>(data);
    // SDL_RWFromConstMem takes its size as an int, hence the upper limit.
    if (!bytes || size == 0 || size > 0x7FFFFFFF) return nullptr;
    PictureType type = sniff(bytes, size);
    if (type == PictureType::Png && !pngSizeOk(bytes, size)) return nullptr;
    if (type == PictureType::Jpeg && !jpegSizeOk(bytes, size)) return nullptr;
    if (type == PictureType::None) return nullptr;

    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close rw whether or not the load succeeds.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type == PictureType::Png ? "PNG" : "JPG");
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;

    auto picture = std::make_shared<BitmapData>(argb->w, argb->h, 0u);
    SDL_LockSurface(argb);
    // Rows are copied one by one because the surface's pitch may be larger than its width times 4.
    for (int row = 0; row < argb->h; ++row) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(row) * argb->pitch);
        std::memcpy(picture->pixels.data() + std::size_t(row) * argb->w, src,
                    std::size_t(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return picture;
}

bool encodePictureAsPng(const BitmapData& pixels, std::vector<std::uint8_t>& out) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() < std::size_t(pixels.width) * pixels.height)
        return false;
    // The surface borrows the pixels without copying them, so they must stay in place until it is
    // freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels.pixels.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return false;
    }
    out.clear();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = appendToVector;
    rw->size = vectorSize;
    rw->seek = noSeek;
    rw->read = readNothing;
    rw->close = closeNothing;
    // The 1 closes rw through closeNothing, on failure too, so it must not be freed again below.
    bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    return ok && !out.empty();
}

}  // namespace plat
