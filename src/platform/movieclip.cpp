/*
 * Shows one frame of a clip class at a time by adding and removing the class's items as children.
 * Jumps, steps and ticks all go through showFrame, which clamps the frame number, places the items
 * whose span covers it and drops the others. placed_ has one slot per class item, matched by
 * index. setPlaying enters a playing clip in frame_registry, and advanceFrame takes it one frame
 * on. Without a class the clip has a single frame and no items.
 */
#include <algorithm>

#include "platform/display.h"
#include "platform/library.h"

namespace plat {

MovieClip::MovieClip(std::shared_ptr<const ClipClass> cls, const Library* lib)
    : cls_(std::move(cls)), lib_(lib) {
    if (cls_) {
        // The slots must exist before showFrame(1), which indexes placed_ by item number.
        placed_.resize(cls_->items.size());
        showFrame(1);
        if (cls_->autoPlay && cls_->totalFrames > 1) setPlaying(true);
    }
}

MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const {
    return cls_ ? std::max(1, cls_->totalFrames) : 1;
}

const std::string& MovieClip::className() const {
    static const std::string none;
    return cls_ ? cls_->name : none;
}

std::string MovieClip::currentLabel() const {
    if (!cls_) return {};
    std::string best;
    int bestFrame = 0;
    // The label with the highest frame at or before the current one wins: with labels at 1 and 10,
    // frame 12 gives the one at 10.
    for (auto& [label, f] : cls_->labels) {
        if (f <= frame_ && f > bestFrame) {
            best = label;
            bestFrame = f;
        }
    }
    return best;
}

int MovieClip::frameOfLabel(std::string_view label) const {
    if (!cls_) return 0;
    auto it = cls_->labels.find(label);
    return it == cls_->labels.end() ? 0 : it->second;
}

void MovieClip::gotoAndStop(int frame) {
    setPlaying(false);
    showFrame(frame);
}
void MovieClip::gotoAndStop(std::string_view label) {
    // Frame 0 stands for an unknown label, and the clip then keeps its frame and its playing
    // state.
    if (int f = frameOfLabel(label)) gotoAndStop(f);
}
void MovieClip::gotoAndPlay(int frame) {
    showFrame(frame);
    setPlaying(totalFrames() > 1);
}
void MovieClip::gotoAndPlay(std::string_view label) {
    if (int f = frameOfLabel(label)) gotoAndPlay(f);
}
void MovieClip::play() {
    setPlaying(totalFrames() > 1);
}
void MovieClip::stop() {
    setPlaying(false);
}
void MovieClip::nextFrame() {
    gotoAndStop(std::min(frame_ + 1, totalFrames()));
}
void MovieClip::prevFrame() {
    gotoAndStop(std::max(frame_ - 1, 1));
}

void MovieClip::setPlaying(bool on) {
    playing_ = on;
    if (on) frame_registry::add(this);
}

void MovieClip::advanceFrame() {
    if (!playing_) return;
    int next = frame_ + 1;
    if (next > totalFrames()) next = 1;
    showFrame(next);
}

void MovieClip::showFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    frame_ = frame;
    if (!cls_) return;
    // Items of the class form the bottom layers, in class order; children the game added sit
    // above them. Walk the items and keep each placed one at its layer position.
    std::size_t layer = 0;
    for (std::size_t i = 0; i < cls_->items.size(); ++i) {
        const ClipItem& item = cls_->items[i];
        bool inSpan = frame >= item.firstFrame && frame <= item.lastFrame;
        DisplayRef& placed = placed_[i];
        if (inSpan) {
            // An item that was taken out or moved to another parent is made afresh here.
            if (!placed || placed->parent() != this) {
                placed = makeClipItem(item, lib_);
                // An item that could not be made takes no layer, so the next one fills its
                // position.
                if (!placed) continue;
                addChildAt(placed, layer);
            }
            ++layer;
        } else if (placed) {
            // A child that now belongs to another parent stays there; only this clip's reference
            // goes.
            if (placed->parent() == this) removeChild(placed.get());
            placed.reset();
        }
    }
    // Masks name siblings; bind them once both exist.
    for (std::size_t i = 0; i < cls_->items.size(); ++i) {
        const ClipItem& item = cls_->items[i];
        if (item.maskName.empty() || !placed_[i]) continue;
        if (auto m = getChildByName(item.maskName)) {
            m->isMask = true;
            placed_[i]->mask = m;
        }
    }
    touchContent();
}

Value MovieClip::get(std::string_view key) const {
    if (key == "currentFrame") return frame_;
    if (key == "totalFrames") return totalFrames();
    return DisplayContainer::get(key);
}

}  // namespace plat
