// The vertical scrolling list: building, dragging and gliding, picks, and closing.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "ui/drag_glide.h"

namespace {

constexpr double MaskHeight = 840;
constexpr double LayerTop = -40;
constexpr double FirstRowY = 100;
constexpr double Friction = 0.88;     // per run of the frame step
constexpr double TapSlop = 12;        // a finger that moved further picks nothing
constexpr double ShowBandTop = -100;  // item rows outside this band are hidden
constexpr double BarX = 626.5, BarY = 100, BarW = 10, BarH = 700, KnobH = 64;
constexpr double KnobY0 = 10;
constexpr const char* PictureClass = "MC_chara_mona";
constexpr double RowPictureScale = 0.45;  // a row's character picture: made and shown at this

}  // namespace

struct GameMain::ScrollList {
    struct Row {
        std::weak_ptr<plat::MovieClip> clip;
        plat::ObjectRef item;
        // A row's picture is drawn into a bitmap, the costly part of a row, so it is made only
        // once the row first comes into view; until then the clip's own place for it stands in
        // the picture's place among the row's children.
        std::weak_ptr<plat::DisplayObject> place;
        std::weak_ptr<plat::MovieClip> picture;
        Value frame;
        double rare = 1;
    };

    explicit ScrollList(GameMain& g) : game(g) {}
    ~ScrollList() { unlinkRows(); }

    // Rows and items point at each other; once the list is gone neither may keep the other.
    void unlinkRows() {
        for (auto& r : rows) {
            if (auto clip = r.clip.lock()) clip->erase("o");
            if (r.item && r.item->get("m").object() == r.clip.lock())
                r.item->set("m", plat::Null{});
        }
        rows.clear();
    }

    // Draws the row's picture where its place stands, once.
    void showPicture(Row& r) {
        auto place = r.place.lock();
        auto row = r.clip.lock();
        r.place.reset();
        if (!place || !row || place->parent() != row.get()) return;
        ClipRef picture = game.new_MC_chara(PictureClass, r.frame.toInt32(), true, true,
                                            plat::Undefined{}, false, RowPictureScale);
        if (!picture) return;
        game.AD(row, picture, place->x, place->y, RowPictureScale);
        row->setChildIndex(picture.get(),
                           static_cast<std::size_t>(row->getChildIndex(place.get())));
        game.RM(place);
        game.setCharaFrame(picture, plat::Null{}, r.rare, r.frame);
        const double left = game.LeftSize(picture);
        if (left < -150) picture->x += (-left - 160) / 2;
        r.picture = picture;
    }

    GameMain& game;
    std::string posSaveKey;
    Value callBack, onClose;
    std::weak_ptr<plat::DisplayContainer> parent;
    std::weak_ptr<plat::MovieClip> layer, header, mask, cover, bar, knob;
    std::vector<Row> rows;
    bool headerHasGemTxt = false;
    double max = LayerTop, min = LayerTop, height = 0;
    double knobTravel = 0;
    ui::DragGlide drag;
    bool closed = false;
};

GameMain::ClipRef GameMain::addScrollUI(const plat::ListRef& a0, Value callBack0,
                                        const std::string& posSaveKey, const DisplayRef& p0,
                                        int headerFrame, bool /*isWaza*/, double scrollY0,
                                        double /*w0*/, Value checkValid, const std::string& title0,
                                        Value onClose0) {
    auto list = std::make_shared<ScrollList>(*this);
    list->posSaveKey = posSaveKey;
    list->callBack = callBack0;
    list->onClose = onClose0;
    DisplayRef parent = p0 ? p0 : self();
    list->parent = std::dynamic_pointer_cast<plat::DisplayContainer>(parent);

    // The cover lies over the screens' upper 840 px so their controls cannot be touched; the
    // tab bar below stays usable.
    ClipRef mask = Rect(parent, 0, 0, W, MaskHeight, 1, 0xFFFFFF);
    mask->visible = false;
    mask->isMask = true;
    ClipRef cover = Rect(parent, 0, 0, W, MaskHeight, 1, 0x000000);
    auto layer = std::make_shared<plat::MovieClip>();
    AD(parent, layer, 0, LayerTop);
    layer->mask = mask;
    if (root2) HD(root2->getChildByName("Tab"));
    list->mask = mask;
    list->cover = cover;
    list->layer = layer;

    const bool withButtons = !(a0 && a0->size() > 0 && a0->at(0).get("isNoBtn").toBool());
    const std::size_t count = a0 ? a0->size() : 0;
    double rowY = FirstRowY;
    for (std::size_t k = 0; k <= count; ++k) {
        ClipRef row = P.library().createClip("MC_questList");
        if (!row) break;
        AD(layer, row, W2, rowY);
        if (k == 0) {
            buildScrollHeader(list, row, headerFrame, title0);
        } else {
            ScrollItem item = a0->at(k - 1).object();
            if (!item) item = plat::record();
            if (checkValid.isFunction()) checkValid(Value(item));
            buildScrollRow(list, row, item, withButtons);
            item->set("i", static_cast<double>(k - 1));
        }
        rowY += row->height() + 1;
        row->visible = rowY < H;
    }

    list->height = layer->height();
    list->max = layer->y;
    list->min = list->max - list->height + 300;

    // The bar and its knob, above the layer. The knob's own layer is scaled by the share of the
    // content that scrolls, its offset included.
    const double s = (list->max - list->min) / list->height;
    ClipRef bar = Rect(parent, BarX, BarY, BarW, BarH, 1, 0xCCCCCC);
    ClipRef knob = Rect(parent, BarX, BarY, BarW, KnobH, 1, 0x5555FF);
    knob->y = KnobY0;
    knob->scaleY = s;
    list->knobTravel = BarH - KnobH * s;
    bar->visible = knob->visible = list->height > H;
    list->bar = bar;
    list->knob = knob;

    if (!std::isnan(scrollY0)) {
        layer->y = scrollY0;
    } else {
        Value saved = get(posSaveKey);
        if (saved.isNumber() && !std::isnan(saved.number()) && list->height >= H2)
            layer->y = saved.number();
    }
    // The rows shown first (those placed within the stage) and those in view at the position
    // the list opens at get their pictures now; the rest as the list scrolls to them.
    for (auto& r : list->rows)
        if (auto row = r.clip.lock()) {
            const double top = layer->y + row->y;
            if (row->visible || (top > ShowBandTop && top < H + 100)) list->showPicture(r);
        }

    _mouseDown = Value::fn([list] { list->game.scrollListPress(*list); });
    _enterFrame = Value::fn([list] { list->game.scrollListFrame(*list); });
    layer->set("dispose", Value::fn([list] { list->game.closeScrollList(*list); }));
    return layer;
}

void GameMain::buildScrollHeader(const std::shared_ptr<ScrollList>& list, const ClipRef& row,
                                 int headerFrame, const std::string& title0) {
    list->header = row;
    row->gotoAndStop(headerFrame);
    setLang(row->getChildByName("Title"));
    // A header that shows the gem count refreshes it when the list opens and after each pick.
    list->headerHasGemTxt = row->getChildByName("gem_txt") != nullptr;
    if (list->headerHasGemTxt) updateGemTxt();
    if (auto field = std::dynamic_pointer_cast<plat::TextField>(row->getChildByName("title_txt")))
        field->setHtmlText(title0);
    std::weak_ptr<ScrollList> weak = list;
    Btn(row->getChildByName("BtnClose"), Value::fn([weak] {
            auto l = weak.lock();
            if (!l) return;
            Value onClose = l->onClose;
            l->game.closeScrollList(*l);
            onClose();
        }),
        true);
}

void GameMain::buildScrollRow(const std::shared_ptr<ScrollList>& list, const ClipRef& row,
                              const ScrollItem& item, bool withButton) {
    row->gotoAndStop(1);
    auto button = std::dynamic_pointer_cast<plat::MovieClip>(row->getChildByName("BtnOK"));
    if (button) {
        button->gotoAndStop(8);
        setLang(button->getChildByName("Txt"));
    }

    ScrollList::Row entry;
    entry.clip = row;
    entry.item = item;
    entry.frame = item->get("frame");
    entry.rare = item->get("rare2").toNumber();
    if (!(entry.rare > 0)) entry.rare = 1;
    if (DisplayRef place = row->getChildByName("Chara")) {
        // The picture would stand above the clip's own parts and below what the row's set-up
        // adds, so its place moves there until it is drawn.
        row->setChildIndex(place.get(), row->numChildren() - 1);
        entry.place = place;
    }
    const std::size_t index = list->rows.size();

    row->set("o", Value(item));
    item->set("m", Value(row));
    item->get("update")(Value(row));
    item->get("init")(Value(row));
    list->rows.push_back(std::move(entry));
    if (!withButton || !button) return;

    // The release count is shared by the row's two handlers and outlives the list: a pick that
    // closes the list still has its release written to disk.
    auto releases = std::make_shared<int>(0);
    std::weak_ptr<ScrollList> weak = list;
    std::weak_ptr<plat::MovieClip> weakRow = row, weakButton = button;
    std::weak_ptr<plat::Object> weakItem = item;
    button->addEventListener(plat::events::MouseDown, [this, weak, releases](plat::Event&) {
        auto l = weak.lock();
        if (!l || l->closed) return;
        auto id = std::make_shared<plat::ListenerId>(0);
        *id = P.stage().addEventListener(plat::events::MouseUp, [this, releases, id](plat::Event&) {
            if (*releases > 0) {
                flushLocal();
                *releases = 0;
            }
            P.stage().removeEventListener(*id);
        });
    });
    button->addEventListener(plat::events::MouseUp, [this, weak, releases, weakRow, weakButton,
                                                     index, weakItem](plat::Event&) {
        ++*releases;
        auto l = weak.lock();
        if (!l || l->closed || l->drag.moved > TapSlop) return;
        Flash(weakButton.lock());
        if (index < l->rows.size()) {
            l->showPicture(l->rows[index]);
            Flash(l->rows[index].picture.lock());
        }
        SndSE(_SE_soubi);
        Value callBack = l->callBack;
        const bool gems = l->headerHasGemTxt;
        callBack(Value(weakItem.lock()), Value(weakRow.lock()));
        if (gems) updateGemTxt();
    });
}

void GameMain::scrollListPress(ScrollList& list) {
    auto layer = list.layer.lock();
    if (!layer || list.closed) return;
    list.drag.press(P.stage().mouseY, layer->y);
}

void GameMain::scrollListFrame(ScrollList& list) {
    // A short list neither moves nor shows a scroll bar.
    if (list.height < H2 || list.closed) return;
    auto layer = list.layer.lock();
    if (!layer) return;
    double y = _isDown ? list.drag.follow(P.stage().mouseY) : list.drag.glide(layer->y, Friction);
    y = ui::clampToLimits(y, list.min, list.max);
    layer->y = y;
    if (auto knob = list.knob.lock())
        knob->y = KnobY0 + ((list.max - y) / (list.max - list.min)) * list.knobTravel;
    for (auto& r : list.rows) {
        if (auto row = r.clip.lock()) {
            const double top = y + row->y;
            row->visible = top > ShowBandTop && top < H + 100;
            if (row->visible && !r.place.expired()) list.showPicture(r);
        }
    }
}

void GameMain::closeScrollList(ScrollList& list) {
    // A closed list has nothing left to close (and must not take the hooks of a newer one).
    if (list.closed) return;
    list.closed = true;
    auto layer = list.layer.lock();
    if (layer) set(list.posSaveKey, layer->y);
    for (auto& r : list.rows) {
        if (auto row = r.clip.lock()) {
            RT(Value(row));
            RM(row);
        }
    }
    list.unlinkRows();
    for (auto* part : {&list.mask, &list.cover, &list.layer, &list.bar, &list.knob})
        RM(part->lock());
    _disposeScroll = plat::Null{};
    _mouseDown = plat::Null{};
    _mouseUp = plat::Null{};
    _enterFrame = plat::Null{};
}
