/*
 * Keeps one font file in memory and hands out SDL_ttf fonts made from it, with the text
 * measurements that layout and drawing need. The constructor starts SDL_ttf, loads the bytes and
 * opens one font as a trial; later sizes and weights are opened on first use through font(). The
 * open fonts go on reading the shared bytes, so these must outlive them.
 */
#include "platform/render/ttf_text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/library.h"

namespace plat {

TtfTextEngine::FontBytes::~FontBytes() {
    if (mapped_) munmap(const_cast<unsigned char*>(data_), size_);
}

bool TtfTextEngine::FontBytes::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A mapping cannot have length zero, so an empty file is refused here along with folders and
    // devices.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    size_ = static_cast<std::size_t>(st.st_size);
    void* p = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
        data_ = static_cast<const unsigned char*>(p);
        mapped_ = true;
    } else {
        // Read at its known size in one go.
        copy_.resize(size_);
        std::size_t done = 0;
        while (done < size_) {
            const ssize_t n = ::read(fd, copy_.data() + done, size_ - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that ended early or failed to read is dropped whole, which makes the size 0 and
        // the result false.
        if (done != size_) copy_.clear();
        data_ = copy_.data();
        size_ = copy_.size();
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed.
    return size_ > 0;
}

TtfTextEngine::TtfTextEngine(const std::string& fontPath) : path_(fontPath) {
    if (TTF_Init() != 0) throw LoadError(path_, std::string("cannot open font: ") + TTF_GetError());
    if (!bytes_.open(path_)) {
        TTF_Quit();
        throw LoadError(path_, "cannot open font: the file is missing or empty");
    }
    // Shows that the bytes really are a font. The destructor does not run when a constructor
    // throws, so each failure after TTF_Init() calls TTF_Quit() itself, here after copying the
    // error text.
    if (!font(24, false)) {
        std::string why = TTF_GetError();
        TTF_Quit();
        throw LoadError(path_, "cannot open font: " + why);
    }
}

TtfTextEngine::~TtfTextEngine() {
    if (&textEngine() == this) setTextEngine(nullptr);
    // Fonts are closed before TTF_Quit(), and before bytes_, which they read from, is destroyed
    // after this body.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    TTF_Quit();
}

int TtfTextEngine::pixelSize(double size) {
    if (!std::isfinite(size)) return 24;
    // Halves round away from zero, so 12.5 gives 13, and 0.3 is raised to 1.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

TTF_Font* TtfTextEngine::font(double size, bool bold) {
    const int px = pixelSize(size);
    // The weight takes the lowest bit, so keys cannot clash: 24 pixels is 48 regular and 49 bold.
    const std::uint32_t key = static_cast<std::uint32_t>(px) * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 hands rw over to SDL_ttf, which closes it with the font or when opening fails. A
    // failure is not stored, so the next call tries again.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_.emplace(key, f);
    return f;
}

// The pointer holds only until the next call of this or of measure(), which uses the same buffer.
const char* TtfTextEngine::terminated(std::string_view text) {
    scratch_.assign(text.data(), text.size());
    return scratch_.c_str();
}

double TtfTextEngine::measure(std::string_view text, double size, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* f = font(size, bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, terminated(text), &w, &h) != 0) return 0;
    return w;
}

double TtfTextEngine::lineHeight(double size) {
    TTF_Font* f = font(size, false);
    return f ? TTF_FontLineSkip(f) : pixelSize(size);
}

int TtfTextEngine::ascent(double size, bool bold) {
    TTF_Font* f = font(size, bold);
    return f ? TTF_FontAscent(f) : pixelSize(size);
}

}  // namespace plat
