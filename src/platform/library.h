#pragma once
// The clip library: classes of clips by name. The game's own clips are data files in
// assets/library/ (format in assets/library/FORMAT.md); character packages register their
// classes here too. Once loaded, every class is available synchronously.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace plat {

// A start-up file that is missing or wrong. The message names the file and what is wrong.
class LoadError : public std::runtime_error {
  public:
    LoadError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(file) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// "line 3, column 14": where the `byte`-th byte (from 1) of a text stands, for messages about
// a start-up file that must not quote its text.
std::string textPlace(std::string_view text, std::size_t byte);

// One thing a clip class places on a span of its frames.
struct ClipItem {
    enum class Kind { Clip, Shape, Text, StaticText, Bitmap };
    Kind kind = Kind::Clip;
    std::string name;
    int firstFrame = 1, lastFrame = 1 << 30;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    std::string className;  // Clip: class to make; Bitmap: picture file under the asset folder
    int startFrame = 0;     // Clip: frame the child shows (0: its own first frame)
    bool play = false;      // Clip: plays its frames
    std::vector<ShapeCommand> shape;  // Shape
    // Text and StaticText
    std::string text;
    bool html = false;
    TextFormat format;
    double width = 0, height = 0;
    AutoSize autoSize = AutoSize::None;
    bool wordWrap = false;
    bool input = false;
    int maxChars = 0;
    Glow glow;
    std::string maskName;  // the name of a sibling that masks this item
};

struct ClipClass {
    std::string name;
    int totalFrames = 1;
    std::map<std::string, int, std::less<>> labels;
    std::vector<ClipItem> items;  // bottom to top
    bool autoPlay = false;
    std::string sourceFile;
};

class Library {
  public:
    using Factory = std::function<DisplayRef()>;

    // Reads every *.json file of a folder; throws LoadError naming the file on any fault. The
    // folder's files.txt names the files the game needs, one a line (tools/make_library.py
    // writes it); one of them missing, or the list itself, is a fault too.
    void loadFolder(const std::string& folder);
    // Reads one file of clip classes.
    void loadFile(const std::string& path);
    // Parses clip classes from JSON text; `source` names it in errors.
    void loadText(std::string_view json, const std::string& source);

    void registerClass(std::shared_ptr<const ClipClass> cls);
    void registerFactory(const std::string& name, Factory f);
    bool hasClass(std::string_view name) const;
    std::shared_ptr<const ClipClass> findClass(std::string_view name) const;

    // Makes an instance of a class: a clip for clip classes, whatever a factory makes
    // otherwise; null for an unknown name.
    DisplayRef create(std::string_view name) const;
    ClipRef createClip(std::string_view name) const;

    // Folder that relative bitmap paths are read from.
    std::string assetFolder;
    // Loads pictures named by clip items (PNG); installed by the renderer.
    std::function<BitmapDataRef(const std::string& path)> loadPicture;

    std::vector<std::string> classNames() const;
    // Checks that every class a class refers to exists; throws LoadError otherwise.
    void verify() const;

  private:
    static void requireListedFiles(const std::string& folder);
    std::map<std::string, std::shared_ptr<const ClipClass>, std::less<>> classes_;
    std::map<std::string, Factory, std::less<>> factories_;
};

// Builds one item's display object (used by clips when a frame shows it).
DisplayRef makeClipItem(const ClipItem& item, const Library* lib);

}  // namespace plat
