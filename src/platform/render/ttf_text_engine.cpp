#include "platform/render/ttf_text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/library.h"

namespace plat {

TtfTextEngine::TtfTextEngine(const std::string& fontPath) : path_(fontPath) {
    if (TTF_Init() != 0) throw LoadError(path_, std::string("cannot open font: ") + TTF_GetError());
    // The font is several megabytes: read at its known size in one go.
    std::ifstream in(path_, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size > 0) {
        data_.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(data_.data()), size)) data_.clear();
    }
    if (data_.empty()) {
        TTF_Quit();
        throw LoadError(path_, "cannot open font: the file is missing or empty");
    }
    if (!font(24, false)) {
        std::string why = TTF_GetError();
        TTF_Quit();
        throw LoadError(path_, "cannot open font: " + why);
    }
}

TtfTextEngine::~TtfTextEngine() {
    if (&textEngine() == this) setTextEngine(nullptr);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    TTF_Quit();
}

int TtfTextEngine::pixelSize(double size) {
    if (!std::isfinite(size)) return 24;
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

TTF_Font* TtfTextEngine::font(double size, bool bold) {
    const int px = pixelSize(size);
    const std::uint32_t key = static_cast<std::uint32_t>(px) * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_.emplace(key, f);
    return f;
}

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
