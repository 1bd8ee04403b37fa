#pragma once
// The display tree: stage -> containers -> clips, shapes, bitmaps and text fields. Every display
// object is also an Object, so the game can keep its own fields on it and tweens can animate
// any numeric field by name. Parents own their children.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/object.h"

namespace plat {

class DisplayContainer;
class Stage;
class Library;
struct ClipClass;

// Event types the runtime dispatches.
namespace events {
inline constexpr std::string_view MouseDown = "mouseDown";
inline constexpr std::string_view MouseUp = "mouseUp";
inline constexpr std::string_view MouseMove = "mouseMove";
inline constexpr std::string_view Click = "click";
inline constexpr std::string_view EnterFrame = "enterFrame";
inline constexpr std::string_view AddedToStage = "addedToStage";
inline constexpr std::string_view RemovedFromStage = "removedFromStage";
inline constexpr std::string_view Change = "change";  // an input field's text changed
}  // namespace events

class DisplayObject;
using DisplayRef = std::shared_ptr<DisplayObject>;

struct Event {
    std::string type;
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;  // in currentTarget's coordinates
    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }
};

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

// A glow (or hard outline, with a high strength and small blur) drawn around the object.
struct Glow {
    bool active = false;
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
};

class DisplayObject : public Object {
  public:
    DisplayObject();
    ~DisplayObject() override;

    std::string name;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;

    // Colour effects. brightness -1..1 (0 = unchanged), saturation (1 = unchanged, 0 = grey),
    // tint: colour mixed in by tintAmount 0..1.
    double brightness = 0;
    double saturation = 1;
    std::uint32_t tintColor = 0;
    double tintAmount = 0;
    // A colour the whole subtree is multiplied by (white leaves it as it is): white parts take
    // the colour, black parts stay black.
    std::uint32_t colorMultiply = 0xFFFFFF;
    Glow glow;
    // A display object (usually a sibling) whose filled area clips this one.
    std::shared_ptr<DisplayObject> mask;
    // Set on an object used as a mask: it is not drawn itself.
    bool isMask = false;

    DisplayContainer* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    DisplayRef self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }
    void removeFromParent();

    // Geometry.
    Matrix localMatrix() const { return Matrix::transform(x, y, scaleX, scaleY, rotation); }
    Matrix concatenatedMatrix() const;  // to stage coordinates
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    // Bounds of the object's own content and its descendants, hidden ones included, in its
    // own coordinates.
    virtual Rect contentBounds() const { return {}; }
    // Bounds in the coordinates of `space` (the stage when null). Hidden children count.
    Rect getBounds(const DisplayObject* space = nullptr) const;
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Whether a stage point lies on visible content of this object (masks respected).
    bool hitTestPoint(double stageX, double stageY) const;
    // The topmost object under a stage point that takes mouse events (visible, enabled).
    virtual DisplayObject* hitTarget(Point stagePoint);

    // Events: listeners on this object only; dispatchBubbling runs target, ancestors, stage.
    ListenerId addEventListener(std::string_view type, Listener fn);
    void removeEventListener(ListenerId id);
    void removeEventListeners(std::string_view type);
    bool hasEventListener(std::string_view type) const;
    void dispatchEvent(Event& e);
    void dispatchBubbling(Event& e);

    // Dynamic access to the built-in properties by their names.
    Value get(std::string_view key) const override;
    void set(std::string_view key, Value v) override;
    bool has(std::string_view key) const override;
    double* numberField(std::string_view key) override;

    // Changes whenever what the renderer caches for this object (a raster) goes stale.
    std::uint64_t contentVersion() const { return contentVersion_; }
    void touchContent() { ++contentVersion_; }

    // Called once a frame for objects that asked for it (playing clips, input fields).
    virtual void advanceFrame() {}

    // The number of display objects alive, for leak checks.
    static long liveDisplayCount();

  protected:
    virtual bool hitTestLocal(Point /*local*/) const { return false; }
    virtual void onStageChanged(bool /*added*/) {}
    void notifyStage(bool added);
    friend class DisplayContainer;

  private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
    };
    DisplayContainer* parent_ = nullptr;
    std::vector<Entry> listeners_;
    std::uint64_t contentVersion_ = 1;
};

class DisplayContainer : public DisplayObject {
  public:
    ~DisplayContainer() override;
    bool mouseChildren = true;

    DisplayRef addChild(DisplayRef child);
    DisplayRef addChildAt(DisplayRef child, std::size_t index);
    DisplayRef removeChild(DisplayObject* child);
    DisplayRef removeChildAt(std::size_t index);
    void removeChildren();
    DisplayRef getChildAt(std::size_t index) const;
    DisplayRef getChildByName(std::string_view name) const;
    // Follows a dotted path of child names: "Game2.BtnHeal.txt".
    DisplayRef findByPath(std::string_view path) const;
    long getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, std::size_t index);
    bool contains(const DisplayObject* o) const;
    std::size_t numChildren() const { return children_.size(); }
    const std::vector<DisplayRef>& children() const { return children_; }

    Rect contentBounds() const override;
    DisplayObject* hitTarget(Point stagePoint) override;

    // Named children are reachable as fields too: clip.get("BtnOK").
    Value get(std::string_view key) const override;

  protected:
    bool hitTestLocal(Point local) const override;
    void onStageChanged(bool added) override;
    // Own drawn content (a shape's paths) below the children; empty for plain containers.
    virtual Rect ownContentBounds() const { return {}; }
    virtual bool hitTestOwnContent(Point /*local*/) const { return false; }

  private:
    std::vector<DisplayRef> children_;
};

using ContainerRef = std::shared_ptr<DisplayContainer>;

// Vector content: rectangles, rounded rectangles, circles, ellipses, polygons and lines.
struct ShapeCommand {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Line };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0;
    double radius = 0;          // corner radius of a RoundRect
    std::vector<Point> points;  // Polygon and Line
    bool filled = true;
    std::uint32_t fill = 0xFFFFFF;
    double fillAlpha = 1;
    // A vertical gradient: when set, the fill runs from `fill` at the top to `fill2` at the
    // bottom (a lighter top edge on buttons).
    bool gradient = false;
    std::uint32_t fill2 = 0xFFFFFF;
    double strokeWidth = 0;  // 0: no stroke
    std::uint32_t stroke = 0x000000;
    double strokeAlpha = 1;
    Rect bounds() const;
    bool operator==(const ShapeCommand&) const = default;
};

class Shape : public DisplayContainer {
  public:
    std::vector<ShapeCommand> commands;

    // The small drawing API game code uses to make rectangles and masks at run time.
    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    void lineStyle(double width, std::uint32_t color = 0, double alpha = 1);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);
    void add(ShapeCommand c);

  protected:
    Rect ownContentBounds() const override;
    bool hitTestOwnContent(Point local) const override;

  private:
    bool filling_ = false;
    std::uint32_t fill_ = 0;
    double fillAlpha_ = 1;
    double lineWidth_ = 0;
    std::uint32_t line_ = 0;
    double lineAlpha_ = 1;
};

// Pixels, straight (non-premultiplied) RGBA, row-major.
struct BitmapData {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    std::uint64_t version = 1;
    bool disposed = false;
    BitmapData() = default;
    BitmapData(int w, int h, std::uint32_t fill = 0);
    void dispose();
    std::uint32_t at(int px, int py) const;
    static long liveCount();

  private:
    struct Counter {
        Counter();
        ~Counter();
    } counter_;
};
using BitmapDataRef = std::shared_ptr<BitmapData>;

class Bitmap : public DisplayObject {
  public:
    Bitmap() = default;
    explicit Bitmap(BitmapDataRef data) : bitmapData(std::move(data)) {}
    BitmapDataRef bitmapData;
    bool smoothing = true;
    Rect contentBounds() const override;

  protected:
    bool hitTestLocal(Point local) const override;
};

enum class TextAlign { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
    double size = 24;
    std::uint32_t color = 0x333333;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra pixels between lines
};

// One run of text in one style, as the markup parser produces it.
struct TextRun {
    std::string text;  // may contain "\n"
    double size = 24;
    std::uint32_t color = 0x333333;
    bool bold = false;
};
struct TextParagraph {
    std::vector<TextRun> runs;
    TextAlign align = TextAlign::Left;
};

// Lays text out and measures it; provided by the renderer (it owns the fonts).
struct TextLine {
    struct Piece {
        std::string text;
        double x = 0;  // left edge within the field
        double size = 24;
        std::uint32_t color = 0;
        bool bold = false;
        double width = 0;
    };
    std::vector<Piece> pieces;
    double y = 0;       // top of the line within the field
    double width = 0;   // measured width of the line
    double height = 0;  // line height (largest size on the line + leading)
};
struct TextLayout {
    std::vector<TextLine> lines;
    double textWidth = 0, textHeight = 0;
};
class TextEngine {
  public:
    virtual ~TextEngine() = default;
    // Width of a run of text at a size and weight, in pixels.
    virtual double measure(std::string_view text, double size, bool bold) = 0;
    // Line height of a size (the font's line skip).
    virtual double lineHeight(double size) = 0;
};
// The engine in use; a crude fallback (every character half its size wide) until the renderer
// installs the real one, so layout never fails.
TextEngine& textEngine();
void setTextEngine(TextEngine* engine);

class TextField : public DisplayObject {
  public:
    TextField();
    ~TextField() override;

    // Plain text: shown as the characters it holds, markup included.
    std::string text() const;
    void setText(std::string_view plain);
    void appendText(std::string_view plain);
    // The HTML subset: <font size color>, <b>, <br>, <p align>, line feeds.
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string_view html);

    TextFormat defaultTextFormat;
    void setTextFormat(const TextFormat& f);  // applies to the whole text and the default

    double boxWidth = 100, boxHeight = 30;
    AutoSize autoSize = AutoSize::None;
    // Changes the auto-size mode and sizes the box to the text at once, as a change of text
    // does (the field grows from its left edge, its centre or its right edge).
    void setAutoSize(AutoSize mode);
    bool wordWrap = false;
    bool multiline = true;
    bool selectable = false;
    bool border = false;
    std::uint32_t borderColor = 0x000000;
    bool background = false;
    std::uint32_t backgroundColor = 0xFFFFFF;

    // Editable input fields (names, search).
    bool isInput = false;
    int maxChars = 0;
    bool displayAsPassword = false;
    // Typing and IME text arrive here while this field has the stage focus.
    void insertText(std::string_view utf8);
    void deleteBackward();

    // Measured size of the laid-out text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    const TextLayout& layout() const;
    const std::vector<TextParagraph>& paragraphs() const { return paragraphs_; }

    Rect contentBounds() const override;
    // A text field's width and height are its box, not a scale.
    void setWidth(double w) override;
    void setHeight(double h) override;
    Value get(std::string_view key) const override;
    void set(std::string_view key, Value v) override;

    static long liveCount();

  protected:
    bool hitTestLocal(Point local) const override;

  private:
    void reflow();
    void contentChanged();
    std::string html_;
    bool isHtml_ = false;
    std::vector<TextParagraph> paragraphs_;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    double autoOriginX_ = 0;
    bool autoOriginSet_ = false;
};
using TextFieldRef = std::shared_ptr<TextField>;

// Editor text that is fixed in the clip: its characters can be read and it can be tinted, but
// the game never lays it out anew.
class StaticText : public TextField {
  public:
    StaticText() { selectable = false; }
};

// Frame-based clip made from a library class. Children that the class places on a span of
// frames appear while the clip shows a frame in that span and keep their identity across it;
// children the game adds stay above them.
class MovieClip : public DisplayContainer {
  public:
    MovieClip() = default;
    MovieClip(std::shared_ptr<const ClipClass> cls, const Library* lib);
    ~MovieClip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    std::string currentLabel() const;
    const std::string& className() const;
    bool isPlaying() const { return playing_; }

    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();

    void advanceFrame() override;
    Value get(std::string_view key) const override;

  private:
    void showFrame(int frame);
    int frameOfLabel(std::string_view label) const;
    void setPlaying(bool on);
    std::shared_ptr<const ClipClass> cls_;
    const Library* lib_ = nullptr;
    int frame_ = 1;
    bool playing_ = false;
    std::vector<DisplayRef> placed_;  // per class item; null while outside its span
};
using ClipRef = std::shared_ptr<MovieClip>;

class Stage : public DisplayContainer {
  public:
    static constexpr double Width = 640;
    static constexpr double Height = 960;

    Stage();
    ~Stage() override;

    // The device screen in stage units: what the window shows. The 640x960 design keeps its
    // place at (0, 0); a screen of another shape shows more around it (the design centred, as a
    // phone shows it), and a desktop's screen is the design with a strip below it for the
    // footer banner. Set by the platform at start; 640x960 at (0, 0) by default.
    Rect screen{0, 0, Width, Height};

    double frameRate = 60;
    DisplayObject* focus() const { return focus_.lock().get(); }
    void setFocus(DisplayObject* o);

    // Pointer input in stage coordinates: the target under the point gets the event first,
    // then its ancestors, then the stage. A press and release on the same target also clicks.
    void pointerDown(double sx, double sy);
    void pointerUp(double sx, double sy);
    void pointerMove(double sx, double sy);
    double mouseX = 0, mouseY = 0;
    // Keyboard text for the focused input field.
    void textInput(std::string_view utf8);
    void backspace();

    // Runs one display frame: enterFrame listeners everywhere, then playing clips advance.
    void dispatchEnterFrame();

    Rect contentBounds() const override { return DisplayContainer::contentBounds(); }

  private:
    std::weak_ptr<DisplayObject> focus_;
    std::weak_ptr<DisplayObject> pressed_;
    void dispatchPointer(std::string_view type, double sx, double sy, DisplayObject* target);
};

// Objects that listen for enterFrame or play their frames, visited once a frame even when they
// are off the stage (as the runtime the game was designed for does).
namespace frame_registry {
void add(DisplayObject* o);
void remove(DisplayObject* o);
}  // namespace frame_registry

}  // namespace plat
