/*
 * Keeps the display tree and runs it: it works out coordinates and bounds, finds what lies under a
 * pointer, delivers events and steps the objects once a frame. Containers own their children
 * through shared pointers, while a child's link to its parent is a raw pointer that the add,
 * remove and destroy paths keep in step. Stage turns pointer and key input into events that travel
 * from the target up through its ancestors. Listeners may change the tree while it is being
 * walked, so the walks copy what they need, hold shared references or check again before each use.
 * The frame list and the listener ids are shared by all objects in the process.
 */
#include "platform/display.h"

#include <algorithm>
#include <atomic>

namespace plat {

namespace {
std::atomic<long> g_liveDisplay{0};
// One counter serves every object, so an id is never shared by two objects, and removing it from
// an object that does not hold it changes nothing. It is a plain integer, unlike the atomic live
// counts, so listeners have to be added from one thread.
ListenerId g_nextListener = 1;

// Objects visited once a frame. Destroyed objects leave a null slot that is swept later, so a
// listener that frees another object during the visit never leaves a dangling pointer.
std::vector<DisplayObject*>& frameObjects() {
    static std::vector<DisplayObject*> v;
    return v;
}
}  // namespace

namespace frame_registry {
// An object is listed once however many enterFrame listeners it has; a second entry would run its
// listeners and advance it twice in a frame.
void add(DisplayObject* o) {
    auto& v = frameObjects();
    if (std::find(v.begin(), v.end(), o) == v.end()) v.push_back(o);
}
void remove(DisplayObject* o) {
    // The slot is emptied, not erased, because Stage::dispatchEnterFrame may be walking the list
    // by index and erasing would shift the objects behind it.
    for (auto& p : frameObjects())
        if (p == o) p = nullptr;
}
}  // namespace frame_registry

// ---------------------------------------------------------------- DisplayObject

DisplayObject::DisplayObject() {
    ++g_liveDisplay;
}
DisplayObject::~DisplayObject() {
    --g_liveDisplay;
    frame_registry::remove(this);
}
long DisplayObject::liveDisplayCount() {
    return g_liveDisplay.load();
}

// Climbs to the root of the tree and asks whether that is a Stage. A detached subtree has some
// other root and gives null; a Stage gives itself.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor goes on the left, so the object's own matrix applies first. For example, with
    // x = 10 and scaleX = 2 under a parent at x = 100, the local x of 1 becomes 12 and then 112.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Goes from the object up to the root and back down into `space`, so `space` need not be an
// ancestor; any object in the same tree will do.
Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toStage = concatenatedMatrix();
    Matrix m = space ? space->concatenatedMatrix().inverted() * toStage : toStage;
    return m.applyRect(contentBounds());
}

// Measured in the parent's coordinates, so the object's own scale and rotation count but its
// ancestors' do not: content 100 wide at scaleX 2 gives 200.
double DisplayObject::width() const {
    return parent_ ? getBounds(parent_).w : localMatrix().applyRect(contentBounds()).w;
}
double DisplayObject::height() const {
    return parent_ ? getBounds(parent_).h : localMatrix().applyRect(contentBounds()).h;
}
// Sets the scale that stretches the unscaled content to w: content 200 wide with w = 50 gets
// scaleX 0.25. Empty content has nothing to stretch, so the scale is left alone and no division by
// zero occurs.
void DisplayObject::setWidth(double w) {
    double base = contentBounds().w;
    if (base > 0) scaleX = w / base;
}
void DisplayObject::setHeight(double h) {
    double base = contentBounds().h;
    if (base > 0) scaleY = h / base;
}

bool DisplayObject::hitTestPoint(double sx, double sy) const {
    // The mask is asked with the stage point because it may sit elsewhere in the tree.
    // hitTestPoint ignores isMask, so a mask can answer here although hitTarget passes over it.
    if (mask) {
        if (!mask->hitTestPoint(sx, sy)) return false;
    }
    // An object drawn at no size (a scale of 0, as a pop-in starts) covers no point; its
    // matrix has no inverse, and every stage point would map onto its origin.
    const Matrix m = concatenatedMatrix();
    if (m.a * m.d - m.b * m.c == 0) return false;
    Point local = globalToLocal({sx, sy});
    return hitTestLocal(local);
}

DisplayObject* DisplayObject::hitTarget(Point sp) {
    if (!visible || isMask || !mouseEnabled) return nullptr;
    return hitTestPoint(sp.x, sp.y) ? this : nullptr;
}

ListenerId DisplayObject::addEventListener(std::string_view type, Listener fn) {
    ListenerId id = g_nextListener++;
    listeners_.push_back({id, std::string(type), std::move(fn)});
    if (type == events::EnterFrame) frame_registry::add(this);
    return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id == id) {
            // Keep the entry's function alive until a running dispatch is done with it.
            it->fn = nullptr;
            listeners_.erase(it);
            return;
        }
    }
}

// Does not touch the frame list: an object that loses its last enterFrame listener here stays
// listed until the sweep at the end of Stage::dispatchEnterFrame.
void DisplayObject::removeEventListeners(std::string_view type) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.type == type; });
}

bool DisplayObject::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void DisplayObject::dispatchEvent(Event& e) {
    if (listeners_.empty()) return;
    // A listener may add or remove listeners, or free objects: run a snapshot, and keep this
    // object alive while it runs.
    std::shared_ptr<Object> keep = weak_from_this().lock();
    std::vector<std::pair<ListenerId, Listener>> snapshot;
    snapshot.reserve(listeners_.size());
    for (auto& l : listeners_)
        if (l.type == e.type) snapshot.emplace_back(l.id, l.fn);
    e.currentTarget = this;
    // Worked out once before the listeners run, so they all see the same local point even if one
    // of them moves the object.
    Point local = globalToLocal({e.stageX, e.stageY});
    for (auto& [id, fn] : snapshot) {
        // A listener removed by an earlier one in this dispatch must not run, so its id is looked
        // up again. Listeners added meanwhile are not in the snapshot and wait for the next event.
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Entry& l) { return l.id == id; });
        if (!stillThere || !fn) continue;
        e.localX = local.x;
        e.localY = local.y;
        // Set again for each listener, since the event is shared and an earlier listener may have
        // sent it through another object.
        e.currentTarget = this;
        fn(e);
    }
}

void DisplayObject::dispatchBubbling(Event& e) {
    // Collect the path first: listeners may move objects around.
    std::vector<std::shared_ptr<Object>> path;
    // `path` holds the objects alive and `raw` is what gets walked. An object not owned by a
    // shared pointer has a null entry in `path` but must still receive the event.
    std::vector<DisplayObject*> raw;
    for (DisplayObject* o = this; o; o = o->parent_) {
        path.push_back(o->weak_from_this().lock());
        raw.push_back(o);
    }
    for (DisplayObject* o : raw) {
        o->dispatchEvent(e);
        // Checked between objects, so stopPropagation keeps the event from the ancestors while the
        // remaining listeners on the current object still run.
        if (e.propagationStopped) break;
    }
}

// The virtual hook runs first, and a container's hook notifies its children, so descendants hear
// of the change before the container's own listeners do. The event goes to this object's listeners
// and does not bubble.
void DisplayObject::notifyStage(bool added) {
    onStageChanged(added);
    if (hasEventListener(added ? events::AddedToStage : events::RemovedFromStage)) {
        Event e;
        e.type = std::string(added ? events::AddedToStage : events::RemovedFromStage);
        e.target = this;
        dispatchEvent(e);
    }
}

Value DisplayObject::get(std::string_view key) const {
    if (key == "x") return x;
    if (key == "y") return y;
    if (key == "scaleX") return scaleX;
    if (key == "scaleY") return scaleY;
    if (key == "rotation") return rotation;
    if (key == "alpha") return alpha;
    if (key == "visible") return visible;
    if (key == "name") return name;
    if (key == "width") return width();
    if (key == "height") return height();
    if (key == "mouseEnabled") return mouseEnabled;
    if (key == "parent") {
        if (!parent_) return Null{};
        // shared_from_this throws unless the parent is itself owned by a shared pointer, so a
        // script can read `parent` just under such a container.
        return Value(std::static_pointer_cast<Object>(
            const_cast<DisplayContainer*>(parent_)->shared_from_this()));
    }
    return Object::get(key);
}

// Width and height go through the virtual setters, so a subclass such as TextField can resize its
// box where others change their scale. Names not handled here become the object's own fields.
void DisplayObject::set(std::string_view key, Value v) {
    if (key == "x")
        x = v.toNumber();
    else if (key == "y")
        y = v.toNumber();
    else if (key == "scaleX")
        scaleX = v.toNumber();
    else if (key == "scaleY")
        scaleY = v.toNumber();
    else if (key == "rotation")
        rotation = v.toNumber();
    else if (key == "alpha")
        alpha = v.toNumber();
    else if (key == "visible")
        visible = v.toBool();
    else if (key == "name")
        name = v.toText();
    else if (key == "width")
        setWidth(v.toNumber());
    else if (key == "height")
        setHeight(v.toNumber());
    else if (key == "mouseEnabled")
        mouseEnabled = v.toBool();
    else
        Object::set(key, std::move(v));
}

bool DisplayObject::has(std::string_view key) const {
    static constexpr std::string_view builtins[] = {"x",        "y",      "scaleX",      "scaleY",
                                                    "rotation", "alpha",  "visible",     "name",
                                                    "width",    "height", "mouseEnabled"};
    for (auto b : builtins)
        if (b == key) return true;
    return Object::has(key);
}

// Gives the address of the live member, so a tween writes to it directly without passing through
// set. The pointer is good for as long as the object lives.
double* DisplayObject::numberField(std::string_view key) {
    if (key == "x") return &x;
    if (key == "y") return &y;
    if (key == "scaleX") return &scaleX;
    if (key == "scaleY") return &scaleY;
    if (key == "rotation") return &rotation;
    if (key == "alpha") return &alpha;
    if (key == "brightness") return &brightness;
    if (key == "saturation") return &saturation;
    if (key == "tintAmount") return &tintAmount;
    if (key == "glowAlpha") return &glow.alpha;
    if (key == "glowBlurX") return &glow.blurX;
    if (key == "glowBlurY") return &glow.blurY;
    if (key == "glowStrength") return &glow.strength;
    // These are computed or are not numbers, so there is no double to point at; answering null
    // here keeps the lookup from going on to the object's own fields.
    if (key == "width" || key == "height" || key == "visible" || key == "name") return nullptr;
    return Object::numberField(key);
}

// ---------------------------------------------------------------- DisplayContainer

DisplayContainer::~DisplayContainer() {
    // Others may still hold a child after the container is gone, so its raw parent link has to be
    // cleared or it would dangle. No removedFromStage event is sent on this path.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayRef DisplayContainer::addChild(DisplayRef child) {
    return addChildAt(std::move(child), children_.size());
}

DisplayRef DisplayContainer::addChildAt(DisplayRef child, std::size_t index) {
    if (!child || child.get() == this) return child;
    // Adding an ancestor would make a cycle.
    for (DisplayObject* p = this; p; p = p->parent()) {
        if (p == child.get()) return child;
    }
    bool wasOnStage = child->onStage();
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        std::size_t old = static_cast<std::size_t>(it - children_.begin());
        children_.erase(it);
        // The index refers to the list before the child was taken out, so it drops by one when the
        // child came from below. With A, B, C, moving A to index 3 becomes 2 after the erase and
        // gives B, C, A. A move within one parent sends no stage events.
        if (index > old) --index;
        children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())),
                         child);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // Leaving the old parent has already told the subtree that it left the stage, so the flag is
    // cleared to make it hear addedToStage again, even when both parents are on the stage.
    wasOnStage = false;
    children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())),
                     child);
    // Linked before the notification, so that listeners for addedToStage already find their parent
    // and stage.
    child->parent_ = this;
    if (onStage() && !wasOnStage) child->notifyStage(true);
    return child;
}

DisplayRef DisplayContainer::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const DisplayRef& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Holds the child through the erase and the notification, as the list may be its last owner.
    // Whether it was on the stage is read before unlinking, and its listeners run afterwards, when
    // stage() no longer finds one.
    DisplayRef keep = *it;
    bool wasOnStage = onStage();
    children_.erase(it);
    keep->parent_ = nullptr;
    if (wasOnStage) keep->notifyStage(false);
    return keep;
}

DisplayRef DisplayContainer::removeChildAt(std::size_t index) {
    if (index >= children_.size()) return nullptr;
    return removeChild(children_[index].get());
}

// Runs until the list is empty, so a child that a listener adds during the removal is taken out as
// well.
void DisplayContainer::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

DisplayRef DisplayContainer::getChildAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// When siblings share a name, the lowest one in the drawing order wins.
DisplayRef DisplayContainer::getChildByName(std::string_view n) const {
    for (auto& c : children_)
        if (c->name == n) return c;
    return nullptr;
}

// Takes one name per round: "Game2.BtnHeal.txt" looks up Game2, then BtnHeal inside it, then txt.
// A leaf may end the path, but a further name after it gives null, as does an empty path.
DisplayRef DisplayContainer::findByPath(std::string_view path) const {
    const DisplayContainer* at = this;
    DisplayRef found;
    while (!path.empty()) {
        auto dot = path.find('.');
        auto part = path.substr(0, dot);
        if (!at) return nullptr;
        found = at->getChildByName(part);
        if (!found) return nullptr;
        at = dynamic_cast<const DisplayContainer*>(found.get());
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return found;
}

long DisplayContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<long>(i);
    return -1;
}

// Here the index counts after the child is taken out, unlike in addChildAt: with A, B, C, moving A
// to 2 gives B, C, A. An index past the end puts it on top, and an object that is not a child is
// ignored.
void DisplayContainer::setChildIndex(DisplayObject* child, std::size_t index) {
    long at = getChildIndex(child);
    if (at < 0) return;
    DisplayRef keep = children_[static_cast<std::size_t>(at)];
    children_.erase(children_.begin() + at);
    children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())),
                     keep);
}

bool DisplayContainer::contains(const DisplayObject* o) const {
    for (const DisplayObject* p = o; p; p = p->parent())
        if (p == this) return true;
    return false;
}

Rect DisplayContainer::contentBounds() const {
    Rect r = ownContentBounds();
    for (auto& c : children_) {
        if (c->isMask) continue;
        r = r.united(c->localMatrix().applyRect(c->contentBounds()));
    }
    return r;
}

bool DisplayContainer::hitTestLocal(Point local) const {
    if (hitTestOwnContent(local)) return true;
    // Children test stage points, so the local point is carried back to the stage before they are
    // asked.
    Matrix m = concatenatedMatrix();
    Point sp = m.apply(local);
    for (auto& c : children_) {
        if (!c->visible || c->isMask) continue;
        if (c->hitTestPoint(sp.x, sp.y)) return true;
    }
    return false;
}

DisplayObject* DisplayContainer::hitTarget(Point sp) {
    // mouseEnabled is not checked here: a container that takes no mouse events itself can still
    // pass them to its children.
    if (!visible || isMask) return nullptr;
    if (mask && !mask->hitTestPoint(sp.x, sp.y)) return nullptr;
    if (mouseChildren) {
        // Later children are drawn on top, so the search runs backwards and the first hit is the
        // topmost.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            if (DisplayObject* t = (*it)->hitTarget(sp)) return t;
        }
    } else if (mouseEnabled) {
        for (auto& c : children_) {
            // With mouseChildren off, the container answers for its children. Their own
            // mouseEnabled is not consulted, since hitTestPoint looks at shape and mask alone.
            if (c->visible && !c->isMask && c->hitTestPoint(sp.x, sp.y)) return this;
        }
    }
    if (mouseEnabled && hitTestOwnContent(globalToLocal(sp))) return this;
    return nullptr;
}

Value DisplayContainer::get(std::string_view key) const {
    if (key == "numChildren") return static_cast<double>(children_.size());
    // Built-in properties and the object's own fields win over child names, so a child called
    // "alpha" has to be fetched with getChildByName.
    Value v = DisplayObject::get(key);
    if (!v.isUndefined()) return v;
    if (auto c = getChildByName(key)) return Value(std::static_pointer_cast<Object>(c));
    return v;
}

void DisplayContainer::onStageChanged(bool added) {
    // Copy: a listener may change the children.
    auto kids = children_;
    for (auto& c : kids) c->notifyStage(added);
}

// ---------------------------------------------------------------- Shape

Rect ShapeCommand::bounds() const {
    Rect r;
    if (kind == Kind::Polygon || kind == Kind::Line) {
        if (points.empty()) return {};
        double l = points[0].x, t = points[0].y, rr = l, b = t;
        for (auto& p : points) {
            l = std::min(l, p.x), t = std::min(t, p.y);
            rr = std::max(rr, p.x), b = std::max(b, p.y);
        }
        // A level line from (0, 5) to (10, 5) would have height 0; the tiny minimum keeps its
        // rectangle from having no area.
        r = {l, t, std::max(rr - l, 1e-9), std::max(b - t, 1e-9)};
    } else {
        r = {x, y, w, h};
    }
    if (strokeWidth > 0) {
        // The stroke is centred on the outline, so half of it lies outside: a 10 by 10 rectangle
        // at (0, 0) with a stroke of 4 has bounds from -2 to 12 both ways.
        double h2 = strokeWidth / 2;
        r = {r.x - h2, r.y - h2, r.w + strokeWidth, r.h + strokeWidth};
    }
    return r;
}

void Shape::clear() {
    commands.clear();
    filling_ = false;
    lineWidth_ = 0;
    touchContent();
}
void Shape::beginFill(std::uint32_t color, double a) {
    filling_ = true;
    fill_ = color;
    fillAlpha_ = a;
}
void Shape::endFill() {
    filling_ = false;
}
void Shape::lineStyle(double width, std::uint32_t color, double a) {
    lineWidth_ = width;
    line_ = color;
    lineAlpha_ = a;
}
// Raises the content version so that a cached raster is known to be stale. Code that edits
// `commands` directly has to call touchContent itself.
void Shape::add(ShapeCommand c) {
    commands.push_back(std::move(c));
    touchContent();
}

namespace {
// Copies the current fill and line settings into the command, so a later beginFill or lineStyle
// leaves earlier drawing as it was.
ShapeCommand styled(ShapeCommand c, bool filling, std::uint32_t fill, double fa, double lw,
                    std::uint32_t line, double la) {
    c.filled = filling;
    c.fill = fill;
    c.fillAlpha = fa;
    c.strokeWidth = lw;
    c.stroke = line;
    c.strokeAlpha = la;
    return c;
}
}  // namespace

void Shape::drawRect(double px, double py, double w, double h) {
    ShapeCommand c;
    c.kind = ShapeCommand::Kind::Rect;
    c.x = px, c.y = py, c.w = w, c.h = h;
    add(styled(c, filling_, fill_, fillAlpha_, lineWidth_, line_, lineAlpha_));
}
void Shape::drawRoundRect(double px, double py, double w, double h, double radius) {
    ShapeCommand c;
    c.kind = ShapeCommand::Kind::RoundRect;
    c.x = px, c.y = py, c.w = w, c.h = h, c.radius = radius;
    add(styled(c, filling_, fill_, fillAlpha_, lineWidth_, line_, lineAlpha_));
}
void Shape::drawCircle(double cx, double cy, double r) {
    // An ellipse is stored by its box: centre (50, 50) with radius 10 becomes x 40, y 40, 20 wide
    // and 20 high.
    drawEllipse(cx - r, cy - r, 2 * r, 2 * r);
}
void Shape::drawEllipse(double px, double py, double w, double h) {
    ShapeCommand c;
    c.kind = ShapeCommand::Kind::Ellipse;
    c.x = px, c.y = py, c.w = w, c.h = h;
    add(styled(c, filling_, fill_, fillAlpha_, lineWidth_, line_, lineAlpha_));
}

Rect Shape::ownContentBounds() const {
    Rect r;
    for (auto& c : commands) r = r.united(c.bounds());
    return r;
}

bool Shape::hitTestOwnContent(Point p) const {
    for (auto& c : commands) {
        // A command with neither fill nor stroke takes no hits. Opacity is not looked at, so a
        // fill with alpha 0 still works as an unseen touch area.
        if (!c.filled && c.strokeWidth <= 0) continue;
        Rect b = c.bounds();
        if (!b.contains(p)) continue;
        if (c.kind == ShapeCommand::Kind::Ellipse) {
            double rx = c.w / 2, ry = c.h / 2;
            if (rx <= 0 || ry <= 0) continue;
            // Scales the offset from the centre to a unit circle. In a 20 by 10 ellipse at (0, 0),
            // the point (17, 8) gives 0.49 + 0.36 = 0.85, a hit, while (18, 9) gives 1.28, a miss
            // although it is inside the box.
            double dx = (p.x - (c.x + rx)) / rx, dy = (p.y - (c.y + ry)) / ry;
            if (dx * dx + dy * dy <= 1) return true;
            continue;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- Bitmap

namespace {
std::atomic<long> g_liveBitmapData{0};
}
BitmapData::Counter::Counter() {
    ++g_liveBitmapData;
}
BitmapData::Counter::~Counter() {
    --g_liveBitmapData;
}
long BitmapData::liveCount() {
    return g_liveBitmapData.load();
}

// Negative sizes become 0. The pixel count uses the clamped members, which relies on width and
// height being declared before pixels, and it is widened before multiplying so that large sizes do
// not overflow int.
BitmapData::BitmapData(int w, int h, std::uint32_t fill)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Clearing alone would keep the memory reserved, hence the shrink. With both sizes at 0, at()
// answers 0 everywhere and a Bitmap showing this has empty bounds; the new version marks cached
// copies as stale.
void BitmapData::dispose() {
    pixels.clear();
    pixels.shrink_to_fit();
    width = height = 0;
    disposed = true;
    ++version;
}

std::uint32_t BitmapData::at(int px, int py) const {
    // Outside the image the answer is 0, a fully transparent pixel, so callers may read past the
    // edges.
    if (px < 0 || py < 0 || px >= width || py >= height) return 0;
    return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(px)];
}

Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, static_cast<double>(bitmapData->width), static_cast<double>(bitmapData->height)};
}

bool Bitmap::hitTestLocal(Point p) const {
    // The whole rectangle counts, transparent pixels included.
    return contentBounds().contains(p);
}

// ---------------------------------------------------------------- Stage

Stage::Stage() {
    name = "stage";
}
Stage::~Stage() = default;

void Stage::setFocus(DisplayObject* o) {
    if (!o) {
        focus_.reset();
        return;
    }
    // Held weakly, so focus does not keep a removed field alive and reads as null once the field
    // is freed.
    focus_ = o->self();
}

void Stage::dispatchPointer(std::string_view type, double sx, double sy, DisplayObject* target) {
    Event e;
    e.type = std::string(type);
    e.stageX = sx;
    e.stageY = sy;
    e.target = target ? target : this;
    e.target->dispatchBubbling(e);
}

void Stage::pointerDown(double sx, double sy) {
    mouseX = sx, mouseY = sy;
    DisplayObject* t = hitTarget({sx, sy});
    // The bare stage counts as no target: it is not remembered as pressed and gets no click, but
    // dispatchPointer still sends it the event.
    if (t == this) t = nullptr;
    pressed_ = t ? t->self() : std::weak_ptr<DisplayObject>();
    auto* field = dynamic_cast<TextField*>(t);
    if (field && field->isInput) {
        // Focus settles before the mouseDown listeners run, so a listener can still change it. A
        // press on an input field takes the focus; a press anywhere other than on the focused
        // object drops it.
        setFocus(field);
    } else if (auto f = focus_.lock(); f && f.get() != t) {
        focus_.reset();
    }
    dispatchPointer(events::MouseDown, sx, sy, t);
}

void Stage::pointerUp(double sx, double sy) {
    mouseX = sx, mouseY = sy;
    DisplayObject* t = hitTarget({sx, sy});
    if (t == this) t = nullptr;
    auto pressed = pressed_.lock();
    pressed_.reset();
    // Keeps the target alive from mouseUp to click, since a mouseUp listener may remove it from
    // the tree.
    DisplayRef keep = t ? t->self() : nullptr;
    dispatchPointer(events::MouseUp, sx, sy, t);
    // Pressing on one object and releasing on another gives mouseUp without a click. If the
    // pressed object was freed in between, the weak reference is null and nothing matches.
    if (t && pressed.get() == t) dispatchPointer(events::Click, sx, sy, t);
}

void Stage::pointerMove(double sx, double sy) {
    mouseX = sx, mouseY = sy;
    DisplayObject* t = hitTarget({sx, sy});
    if (t == this) t = nullptr;
    dispatchPointer(events::MouseMove, sx, sy, t);
}

void Stage::textInput(std::string_view utf8) {
    if (auto f = focus_.lock()) {
        // setFocus accepts any display object, so the type and isInput are checked before text is
        // handed over.
        if (auto* field = dynamic_cast<TextField*>(f.get()); field && field->isInput) {
            field->insertText(utf8);
        }
    }
}

void Stage::backspace() {
    if (auto f = focus_.lock()) {
        if (auto* field = dynamic_cast<TextField*>(f.get()); field && field->isInput) {
            field->deleteBackward();
        }
    }
}

void Stage::dispatchEnterFrame() {
    auto& objs = frameObjects();
    // The count is fixed at the start, so objects registered during this frame wait for the next
    // one. Slots are reached by index because adding may reallocate the list.
    const std::size_t n = objs.size();
    for (std::size_t i = 0; i < n && i < objs.size(); ++i) {
        DisplayObject* o = objs[i];
        if (!o) continue;
        // Keep it alive while its listeners run (one of them may drop the last owner).
        std::shared_ptr<Object> keep = o->weak_from_this().lock();
        if (o->hasEventListener(events::EnterFrame)) {
            Event e;
            e.type = std::string(events::EnterFrame);
            e.target = o;
            o->dispatchEvent(e);
        }
        // A listener may have freed the object, which empties its slot, so the slot is compared
        // before the object is touched again.
        if (objs.size() > i && objs[i] == o) o->advanceFrame();
    }
    // Sweep freed slots and objects that no longer need the frame.
    std::erase_if(objs, [](DisplayObject* o) {
        if (!o) return true;
        auto* clip = dynamic_cast<MovieClip*>(o);
        return !o->hasEventListener(events::EnterFrame) && !(clip && clip->isPlaying());
    });
}

}  // namespace plat
