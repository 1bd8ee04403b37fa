/*
 * Keeps each object's layer as an ordinary number field, so an unmarked object reads as layer 0
 * and is not moved. The ordering pass gathers the marked children, stops when they already sit
 * last in ascending order, and otherwise moves them.
 */
#include "platform/native_layers.h"

#include <algorithm>
#include <vector>

namespace plat {
namespace {
constexpr std::string_view kLayerField = "nativeLayer_";

double layerOf(const DisplayObject& o) {
    Value v = o.fields().count(kLayerField) ? o.fields().find(kLayerField)->second : Value();
    return v.isNumber() ? v.number() : 0;
}
}  // namespace

void markNativeLayer(DisplayObject& object, NativeLayer layer) {
    object.fields()[std::string(kLayerField)] = Value(static_cast<int>(layer));
}

void keepNativeLayersOnTop(Stage& stage) {
    const auto& children = stage.children();
    std::vector<DisplayObject*> native;
    std::size_t firstNative = children.size();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (layerOf(*children[i]) > 0) {
            native.push_back(children[i].get());
            firstNative = std::min(firstNative, i);
        }
    }
    if (native.empty()) return;
    // With five children and two of them marked, the first marked one must be at index 3.
    bool inOrder = firstNative == children.size() - native.size() &&
                   std::is_sorted(native.begin(), native.end(),
                                  [](auto* a, auto* b) { return layerOf(*a) < layerOf(*b); });
    if (inOrder) return;
    std::stable_sort(native.begin(), native.end(),
                     [](auto* a, auto* b) { return layerOf(*a) < layerOf(*b); });
    // Each goes to the very end in turn, so the highest layer, moved last, ends on top.
    for (DisplayObject* o : native) stage.setChildIndex(o, stage.numChildren() - 1);
}

}  // namespace plat
