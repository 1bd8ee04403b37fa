// Finding the editor's fixed text inside a clip, and the clipboard copy.

#include "app/GameMain.h"
#include "platform/platform.h"

// Returns the first StaticText that exeChild visits, even one with empty text, or null when m is
// no container or holds none.
std::shared_ptr<plat::StaticText> GameMain::getStaticTxt(const DisplayRef& m) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(m);
    if (!box) return nullptr;
    std::shared_ptr<plat::StaticText> found;
    exeChild(*box, [&found](plat::DisplayObject& o) {
        // The walk is not stopped from here, so later visits must leave the first match alone.
        if (found) return;
        if (auto* st = dynamic_cast<plat::StaticText*>(&o))
            found = std::static_pointer_cast<plat::StaticText>(st->self());
    });
    return found;
}

// Unlike getStaticTxt this passes over empty texts. The result is null when nothing was found, and
// then the clipboard is left as it was.
plat::Value GameMain::copyStaticTxt(const DisplayRef& m, bool isCopy) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(m);
    if (!box) return plat::Null{};
    Value found = plat::Null{};
    exeChild(*box, [&found](plat::DisplayObject& o) {
        if (!found.isNull()) return;
        if (auto* st = dynamic_cast<plat::StaticText*>(&o)) {
            std::string text = st->text();
            if (!text.empty()) found = Value(std::move(text));
        }
    });
    if (isCopy && found.isText()) copyTxt(found.text());
    return found;
}

void GameMain::copyTxt(const std::string& text) {
    P.device().setClipboard(text);
}
