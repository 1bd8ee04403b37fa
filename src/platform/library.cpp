/*
 * Turns JSON text into clip classes and builds display objects from them. loadFolder checks the
 * folder and hands its .json files to loadFile and then loadText, which has clipClass parse each
 * class, its items and their shapes. The parsing helpers know nothing of files: they throw Fault,
 * and loadText rethrows it as a LoadError with the source and class name. Finished classes and
 * registered factories sit in two maps that create and verify share. Run verify once both maps are
 * filled, since a class may refer to one that is registered later.
 */
#include "platform/library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/text_markup.h"

namespace plat {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Errors found while reading one class, reported with the file and the class name.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole number keeps its low 24 bits, so 0xFF336699 becomes 0x336699. Text goes through
// parseColor; a fraction, null or any other type ends in the Fault below.
std::uint32_t colorOf(const json& j, const char* what) {
    if (j.is_number_unsigned() || j.is_number_integer()) return j.get<std::uint32_t>() & 0xFFFFFF;
    if (j.is_string()) {
        std::uint32_t c;
        if (parseColor(j.get<std::string>(), c)) return c;
    }
    throw Fault(std::string("bad colour for \"") + what + "\": " + j.dump());
}

// Only an absent key gives the fallback. A key that is present with null or text is a Fault, so a
// mistyped value is not quietly replaced by the default.
double num(const json& obj, const char* key, double fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) throw Fault(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

// A whole number for an int field: fractions are cut as before, but a number outside the int
// range (or not finite) is refused instead of cast.
int intOf(double d, const char* what) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The cast below then has a value that fits: 2.9 becomes 2 and -2.9 becomes -2.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        throw Fault(std::string("\"") + what + "\" is out of range");
    return static_cast<int>(d);
}

int intNum(const json& obj, const char* key, int fallback) {
    return intOf(num(obj, key, fallback), key);
}

// Strict about the type: 0 and 1 are refused, as is null. Only an absent key gives the fallback.
bool flag(const json& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) throw Fault(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

std::string str(const json& obj, const char* key, const std::string& fallback = {}) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) throw Fault(std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

// minCount is a lower bound, not an exact length. Callers may index up to minCount - 1 without a
// check of their own; further numbers are returned as well.
std::vector<double> numbers(const json& j, const char* what, std::size_t minCount) {
    if (!j.is_array()) throw Fault(std::string("\"") + what + "\" must be a list of numbers");
    std::vector<double> out;
    for (auto& v : j) {
        if (!v.is_number()) throw Fault(std::string("\"") + what + "\" must be a list of numbers");
        out.push_back(v.get<double>());
    }
    if (out.size() < minCount)
        throw Fault(std::string("\"") + what + "\" needs " + std::to_string(minCount) + " numbers");
    return out;
}

ShapeCommand shapeCommand(const json& j) {
    if (!j.is_object()) throw Fault("a shape entry must be an object");
    ShapeCommand c;
    // The first key found in this order decides the kind, and the geometry of later ones is not
    // read: an entry with both rect and circle is a rect.
    if (j.contains("rect")) {
        auto v = numbers(j["rect"], "rect", 4);
        c.kind = ShapeCommand::Kind::Rect;
        c.x = v[0], c.y = v[1], c.w = v[2], c.h = v[3];
    } else if (j.contains("roundRect")) {
        auto v = numbers(j["roundRect"], "roundRect", 5);
        c.kind = ShapeCommand::Kind::RoundRect;
        c.x = v[0], c.y = v[1], c.w = v[2], c.h = v[3], c.radius = v[4];
    } else if (j.contains("circle")) {
        auto v = numbers(j["circle"], "circle", 3);
        c.kind = ShapeCommand::Kind::Ellipse;
        // A circle is given as centre and radius but stored as the box around it: [10, 20, 5]
        // becomes x 5, y 15, w 10, h 10. An ellipse is given as its box already, so it is copied
        // unchanged.
        c.x = v[0] - v[2], c.y = v[1] - v[2], c.w = c.h = 2 * v[2];
    } else if (j.contains("ellipse")) {
        auto v = numbers(j["ellipse"], "ellipse", 4);
        c.kind = ShapeCommand::Kind::Ellipse;
        c.x = v[0], c.y = v[1], c.w = v[2], c.h = v[3];
    } else if (j.contains("polygon") || j.contains("line")) {
        bool poly = j.contains("polygon");
        auto v = numbers(j[poly ? "polygon" : "line"], poly ? "polygon" : "line", 4);
        // Coordinates are paired as x, y, so an odd count would leave a point without its y. With
        // the minimum of 4 numbers there are at least two points.
        if (v.size() % 2) throw Fault("a point list needs pairs of numbers");
        c.kind = poly ? ShapeCommand::Kind::Polygon : ShapeCommand::Kind::Line;
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) c.points.push_back({v[i], v[i + 1]});
    } else {
        throw Fault("a shape entry needs rect, roundRect, circle, ellipse, polygon or line");
    }
    auto fill = j.find("fill");
    // A null fill means no fill, the same as leaving the key out. A line is never filled, and a
    // fill given for one is not even checked as a colour.
    c.filled = fill != j.end() && !fill->is_null() && c.kind != ShapeCommand::Kind::Line;
    if (c.filled) c.fill = colorOf(*fill, "fill");
    c.fillAlpha = num(j, "alpha", 1);
    if (j.contains("fill2")) {
        c.gradient = true;
        c.fill2 = colorOf(j["fill2"], "fill2");
    }
    // strokeWidth is read only along with stroke; without a stroke colour the command keeps its
    // default stroke fields.
    if (j.contains("stroke")) {
        c.stroke = colorOf(j["stroke"], "stroke");
        c.strokeWidth = num(j, "strokeWidth", 2);
    }
    c.strokeAlpha = num(j, "strokeAlpha", 1);
    return c;
}

// The empty text stands for an absent key, because str returns it as the fallback. The same holds
// in autoSizeOf.
TextAlign alignOf(const std::string& a) {
    if (a == "center") return TextAlign::Center;
    if (a == "right") return TextAlign::Right;
    if (a.empty() || a == "left") return TextAlign::Left;
    throw Fault("\"align\" must be left, center or right");
}

AutoSize autoSizeOf(const std::string& a) {
    if (a == "left") return AutoSize::Left;
    if (a == "center") return AutoSize::Center;
    if (a == "right") return AutoSize::Right;
    if (a.empty() || a == "none") return AutoSize::None;
    throw Fault("\"autoSize\" must be none, left, center or right");
}

// An item has a single Glow, so outline and glow share it. When both are given, glow is read last
// and replaces the outline's colour, alpha, blur and strength. With neither, the default Glow is
// returned.
Glow glowOf(const json& item) {
    Glow g;
    if (item.contains("outline")) {
        // A hard edge: a little blur, a high strength.
        g.active = true;
        g.color = colorOf(item["outline"], "outline");
        g.blurX = g.blurY = num(item, "outlineWidth", 3);
        g.strength = 32;
    }
    if (item.contains("glow")) {
        const json& j = item["glow"];
        if (!j.is_object()) throw Fault("\"glow\" must be an object");
        g.active = true;
        g.color = j.contains("color") ? colorOf(j["color"], "glow.color") : 0xFFFFFF;
        g.alpha = num(j, "alpha", 1);
        g.blurX = g.blurY = num(j, "blur", 6);
        g.strength = num(j, "strength", 2);
    }
    return g;
}

ClipItem clipItem(const json& j, int totalFrames) {
    if (!j.is_object()) throw Fault("an item must be an object");
    ClipItem it;
    it.name = str(j, "name");
    // A single frame wins over a span, and an item with neither is shown on all frames of its
    // class.
    if (j.contains("frame")) {
        it.firstFrame = it.lastFrame = intNum(j, "frame", 1);
    } else if (j.contains("frames")) {
        auto v = numbers(j["frames"], "frames", 2);
        it.firstFrame = intOf(v[0], "frames");
        it.lastFrame = intOf(v[1], "frames");
    } else {
        it.firstFrame = 1;
        it.lastFrame = totalFrames;
    }
    // The span must start inside the class but may run past its end: with 10 frames, [5, 20] is
    // accepted while [12, 15] and [5, 4] are refused.
    if (it.firstFrame < 1 || it.lastFrame < it.firstFrame || it.firstFrame > totalFrames)
        throw Fault("item \"" + it.name + "\" has frames outside 1.." +
                    std::to_string(totalFrames));
    it.x = num(j, "x", 0);
    it.y = num(j, "y", 0);
    // scale is only the default for both axes; sx and sy each override it. With scale 2 and sy 0.5
    // the item gets scaleX 2 and scaleY 0.5.
    double s = num(j, "scale", 1);
    it.scaleX = num(j, "sx", s);
    it.scaleY = num(j, "sy", s);
    it.rotation = num(j, "r", 0);
    it.alpha = num(j, "alpha", 1);
    it.visible = flag(j, "visible", true);
    it.mouseEnabled = flag(j, "mouse", true);
    it.maskName = str(j, "mask");
    it.glow = glowOf(j);
    // Counts the content keys present. Each block below overwrites kind, and some share className,
    // so anything but exactly one is refused at the end.
    int kinds = 0;
    if (j.contains("clip")) {
        ++kinds;
        it.kind = ClipItem::Kind::Clip;
        it.className = str(j, "clip");
        it.startFrame = intNum(j, "startFrame", 0);
        it.play = flag(j, "play", false);
    }
    if (j.contains("shape")) {
        ++kinds;
        it.kind = ClipItem::Kind::Shape;
        if (!j["shape"].is_array()) throw Fault("\"shape\" must be a list");
        for (auto& c : j["shape"]) it.shape.push_back(shapeCommand(c));
    }
    for (const char* textKey : {"text", "static"}) {
        if (!j.contains(textKey)) continue;
        ++kinds;
        // Compared as a string_view so that the characters are compared, not the pointers.
        it.kind =
            std::string_view(textKey) == "text" ? ClipItem::Kind::Text : ClipItem::Kind::StaticText;
        it.text = str(j, textKey);
        it.html = flag(j, "html", false);
        it.format.size = num(j, "size", 24);
        it.format.color = j.contains("color") ? colorOf(j["color"], "color") : 0x333333;
        it.format.bold = flag(j, "bold", false);
        it.format.align = alignOf(str(j, "align"));
        it.format.leading = num(j, "leading", 0);
        it.width = num(j, "width", 0);
        it.height = num(j, "height", 0);
        it.autoSize = autoSizeOf(str(j, "autoSize"));
        it.wordWrap = flag(j, "wordWrap", false);
        it.input = flag(j, "input", false);
        it.maxChars = intNum(j, "maxChars", 0);
    }
    if (j.contains("bitmap")) {
        ++kinds;
        it.kind = ClipItem::Kind::Bitmap;
        // For a bitmap, className holds a picture path instead of a class name, which is why
        // verify looks at Clip items only.
        it.className = str(j, "bitmap");
    }
    if (kinds != 1)
        throw Fault("item \"" + it.name +
                    "\" needs exactly one of clip, shape, text, static, bitmap");
    return it;
}

std::shared_ptr<ClipClass> clipClass(const std::string& name, const json& j) {
    if (!j.is_object()) throw Fault("must be an object");
    auto cls = std::make_shared<ClipClass>();
    cls->name = name;
    // Read before the items, because clipItem checks their frames against this total and uses it
    // as the end of an item without a span.
    cls->totalFrames = intNum(j, "frames", 1);
    if (cls->totalFrames < 1) throw Fault("\"frames\" must be 1 or more");
    cls->autoPlay = flag(j, "play", false);
    if (j.contains("labels")) {
        if (!j["labels"].is_object()) throw Fault("\"labels\" must be an object");
        for (auto& [label, f] : j["labels"].items()) {
            // Checks the JSON type, so 2.0 is refused along with 2.5. intOf then guards against a
            // whole number too large for an int.
            if (!f.is_number_integer()) throw Fault("label \"" + label + "\" needs a frame number");
            cls->labels[label] = intOf(f.get<double>(), ("label " + label).c_str());
        }
    }
    if (j.contains("items")) {
        if (!j["items"].is_array()) throw Fault("\"items\" must be a list");
        for (auto& item : j["items"]) cls->items.push_back(clipItem(item, cls->totalFrames));
    }
    return cls;
}

}  // namespace

std::string textPlace(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {  // one column a character, not a byte
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void Library::requireListedFiles(const std::string& folder) {
    const std::string list = folder + "/files.txt";
    std::ifstream in(list);
    if (!in) throw LoadError(list, "the list of the clip library's files is missing");
    std::string name;
    std::error_code ec;
    while (std::getline(in, name)) {
        if (name.empty()) continue;
        // Names must stay directly inside the folder. The test for two dots is on the text alone,
        // so a name like a..b.json is refused as well.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            throw LoadError(list, "\"" + name + "\" is not a file name of the folder");
        // The error_code form returns false instead of throwing, so a file that cannot be examined
        // is reported as missing.
        if (!fs::is_regular_file(folder + "/" + name, ec))
            throw LoadError(folder + "/" + name, "the clip library file is missing");
    }
}

void Library::loadFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw LoadError(folder, "the clip library folder is missing");
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Must come before the test for an empty list: when the folder cannot be opened the loop runs
    // zero times, and the error would otherwise read as a folder without .json files.
    if (ec) throw LoadError(folder, "cannot read the folder: " + ec.message());
    if (files.empty()) throw LoadError(folder, "the clip library folder holds no .json files");
    requireListedFiles(folder);
    // Directory order is unspecified. Sorting makes the load order, and so which of two files is
    // blamed for a duplicate class, the same on each run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) loadFile(f.string());
}

// Reads in binary so the parser gets the bytes unchanged. An empty file reaches loadText as empty
// text, which is not valid JSON, and so ends in a LoadError too.
void Library::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path, "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw LoadError(path, "cannot read the file");
    loadText(ss.str(), path);
}

void Library::loadText(std::string_view text, const std::string& source) {
    json doc;
    try {
        // parse_error derives from json::exception, so its handler has to come first to keep the
        // more exact message.
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LoadError(source, std::string("not valid JSON: ") + e.what());
    } catch (const json::exception&) {
        throw LoadError(source, "not valid JSON: a number is too large");
    }
    if (!doc.is_object() || !doc.contains("classes") || !doc["classes"].is_object())
        throw LoadError(source, "expected an object with \"classes\"");
    // Classes are registered one by one. If a later one fails, those before it stay registered, so
    // a LoadError does not leave the library as it was.
    for (auto& [name, body] : doc["classes"].items()) {
        try {
            auto cls = clipClass(name, body);
            cls->sourceFile = source;
            // Catches a name registered earlier, from another source or through registerClass. A
            // key repeated within one JSON object is not seen here, because the parser keeps only
            // one value for it.
            if (classes_.count(name)) throw Fault("is defined twice");
            registerClass(cls);
        } catch (const Fault& f) {
            throw LoadError(source, "class " + name + ": " + f.what());
        } catch (const json::exception& e) {
            throw LoadError(source, "class " + name + ": " + e.what());
        }
    }
}

// A null class is ignored. Unlike loadText, this replaces a class of the same name without an
// error.
void Library::registerClass(std::shared_ptr<const ClipClass> cls) {
    if (!cls) return;
    std::string n = cls->name;
    classes_[n] = std::move(cls);
}

void Library::registerFactory(const std::string& name, Factory f) {
    factories_[name] = std::move(f);
}

bool Library::hasClass(std::string_view name) const {
    return classes_.count(name) || factories_.count(name);
}

// Finds clip classes only: a name known just as a factory gives null here although hasClass says
// true.
std::shared_ptr<const ClipClass> Library::findClass(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

DisplayRef Library::create(std::string_view name) const {
    // Factories are asked first, so a factory takes the place of a clip class with the same name.
    if (auto f = factories_.find(name); f != factories_.end()) {
        DisplayRef d = f->second();
        return d;
    }
    // The clip is handed a raw pointer to this library, which does not keep the library alive.
    if (auto cls = findClass(name)) return std::make_shared<MovieClip>(cls, this);
    return nullptr;
}

// Null can mean an unknown name or a factory whose object is not a MovieClip. In the second case
// the object has still been made and is then dropped.
ClipRef Library::createClip(std::string_view name) const {
    return std::dynamic_pointer_cast<MovieClip>(create(name));
}

// Lists clip classes, then factories, each sorted by name. A name present in both maps appears
// twice.
std::vector<std::string> Library::classNames() const {
    std::vector<std::string> out;
    for (auto& [n, c] : classes_) out.push_back(n);
    for (auto& [n, f] : factories_) out.push_back(n);
    return out;
}

void Library::verify() const {
    for (auto& [name, cls] : classes_) {
        for (auto& item : cls->items) {
            if (item.kind == ClipItem::Kind::Clip && !hasClass(item.className))
                throw LoadError(cls->sourceFile,
                                "class " + name + " uses the unknown class " + item.className);
        }
    }
    // A class inside itself, directly or through others, would make clips without end. A walk
    // with a stack of its own, depth first from every class not yet known to be sound.
    enum class Mark { Open, Sound };
    // Open marks a class on the current path, Sound one whose items have all been walked. The keys
    // are views into names held by classes_, which does not change during the walk.
    std::map<std::string_view, Mark> marks;
    struct Step {
        const ClipClass* cls;
        std::size_t next;  // the item to look at next
    };
    for (auto& [start, startCls] : classes_) {
        // Already reached from an earlier start and found sound, so no class is walked twice.
        if (marks.count(start)) continue;
        std::vector<Step> path{{startCls.get(), 0}};
        marks[start] = Mark::Open;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.cls->items.size()) {
                marks[step.cls->name] = Mark::Sound;
                path.pop_back();
                continue;
            }
            // The index moves on before the child is pushed, so the parent resumes at its next
            // item. The push may also move the vector's storage, so step must not be used after
            // it.
            const ClipItem& item = step.cls->items[step.next++];
            if (item.kind != ClipItem::Kind::Clip) continue;
            auto child = classes_.find(item.className);
            if (child == classes_.end()) continue;  // a factory's class
            auto mark = marks.find(child->first);
            if (mark == marks.end()) {
                marks[child->first] = Mark::Open;
                path.push_back({child->second.get(), 0});
            } else if (mark->second == Mark::Open) {
                std::string through;
                bool inLoop = false;
                // Names only the classes inside the loop. If A holds B, B holds C and C holds B,
                // the path is A, B, C and the message says class B contains itself through C. A
                // direct loop leaves the list empty.
                for (const Step& s : path) {
                    inLoop = inLoop || s.cls->name == item.className;
                    if (inLoop && s.cls->name != item.className) through += " " + s.cls->name;
                }
                const ClipClass& cls = *child->second;
                throw LoadError(cls.sourceFile, "class " + cls.name + " contains itself" +
                                                    (through.empty() ? "" : " through" + through));
            }
        }
    }
}

// Returns null when a clip item has no library or its class cannot be made, so callers must check
// the result. The frame span and maskName are not applied here and stay with the item.
DisplayRef makeClipItem(const ClipItem& item, const Library* lib) {
    DisplayRef d;
    switch (item.kind) {
        case ClipItem::Kind::Clip: {
            if (!lib) return nullptr;
            d = lib->create(item.className);
            if (!d) return nullptr;
            // A factory may return something other than a MovieClip; startFrame and play then have
            // no effect.
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(d)) {
                if (item.startFrame > 0) clip->gotoAndStop(item.startFrame);
                // Has to follow gotoAndStop, so that an item with startFrame 5 and play true runs
                // on from frame 5 instead of standing there.
                if (item.play) clip->play();
            }
            break;
        }
        case ClipItem::Kind::Shape: {
            auto s = std::make_shared<Shape>();
            for (auto& c : item.shape) s->add(c);
            d = s;
            break;
        }
        case ClipItem::Kind::Text:
        case ClipItem::Kind::StaticText: {
            std::shared_ptr<TextField> t = item.kind == ClipItem::Kind::Text
                                               ? std::make_shared<TextField>()
                                               : std::make_shared<StaticText>();
            t->defaultTextFormat = item.format;
            t->boxWidth = item.width;
            t->boxHeight = item.height;
            t->wordWrap = item.wordWrap;
            t->isInput = item.input;
            t->maxChars = item.maxChars;
            if (item.input) {
                t->selectable = true;
                t->background = true;
                t->border = true;
            }
            if (item.html)
                t->setHtmlText(item.text);
            else
                t->setText(item.text);
            // Size to the text after the first fill so the box matches the editor's.
            t->autoSize = item.autoSize;
            if (item.autoSize != AutoSize::None) t->setText(t->text());
            // The line above went through setText, so an html item needs its markup set once more.
            if (item.html && item.autoSize != AutoSize::None) t->setHtmlText(item.text);
            d = t;
            break;
        }
        case ClipItem::Kind::Bitmap: {
            auto b = std::make_shared<Bitmap>();
            // Without a loader the item still becomes a Bitmap, only with no picture assigned, so
            // the library can be used without a renderer.
            if (lib && lib->loadPicture) {
                std::string path = lib->assetFolder.empty()
                                       ? item.className
                                       : lib->assetFolder + "/" + item.className;
                b->bitmapData = lib->loadPicture(path);
            }
            d = b;
            break;
        }
    }
    // Common to all kinds and applied last, so the item's values replace whatever the object was
    // made with, including one from a factory.
    d->name = item.name;
    d->x = item.x;
    d->y = item.y;
    d->scaleX = item.scaleX;
    d->scaleY = item.scaleY;
    d->rotation = item.rotation;
    d->alpha = item.alpha;
    d->visible = item.visible;
    d->mouseEnabled = item.mouseEnabled;
    d->glow = item.glow;
    return d;
}

}  // namespace plat
