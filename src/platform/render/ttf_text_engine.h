#pragma once
// Measures and draws text with SDL_ttf in one font file (IPAPGothic). Each (pixel size, weight)
// has its own font object, opened once and kept: changing a font's size or style empties its
// glyph cache, so they are never changed per draw.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display.h"

typedef struct _TTF_Font TTF_Font;

namespace plat {

class TtfTextEngine : public TextEngine {
  public:
    // Reads the font file; throws LoadError naming it when it cannot be opened as a font.
    explicit TtfTextEngine(const std::string& fontPath);
    ~TtfTextEngine() override;
    TtfTextEngine(const TtfTextEngine&) = delete;
    TtfTextEngine& operator=(const TtfTextEngine&) = delete;

    double measure(std::string_view text, double size, bool bold) override;
    double lineHeight(double size) override;

    TTF_Font* font(double size, bool bold);
    int ascent(double size, bool bold);
    // Text as a NUL-terminated string for SDL_ttf, in a buffer reused between calls.
    const char* terminated(std::string_view text);

    // Sizes are whole pixels; layout sizes are rounded to them.
    static int pixelSize(double size);

  private:
    // The font file's bytes, shared by every font object: mapped read-only, so that only the
    // parts the fonts read are loaded; read whole where it cannot be mapped.
    class FontBytes {
      public:
        FontBytes() = default;
        FontBytes(const FontBytes&) = delete;
        FontBytes& operator=(const FontBytes&) = delete;
        ~FontBytes();
        bool open(const std::string& path);
        const unsigned char* data() const { return data_; }
        std::size_t size() const { return size_; }

      private:
        const unsigned char* data_ = nullptr;
        std::size_t size_ = 0;
        bool mapped_ = false;
        std::vector<unsigned char> copy_;
    };

    std::string path_;
    FontBytes bytes_;
    std::unordered_map<std::uint32_t, TTF_Font*> fonts_;
    std::string scratch_;
};

}  // namespace plat
