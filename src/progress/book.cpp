// The collection book's operations on the main object: opening the screen, the certificates
// and the counters.

#include <cmath>
#include <cstdio>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "progress/Zukan.h"
#include "progress/ZukanData.h"

// Opens the collection book and supplies the certificate texts and completion figures. The first
// opening makes the Zukan object, which later openings reuse, so its page and zoom state outlast
// each visit. Certificates are filled from the store on each call, and both counters rest on
// ZukanData::ownedCount, so they agree with each other.
void GameMain::showZukan(plat::Value tab) {
    auto panel =
        root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("ZukanPanel"))
              : nullptr;
    // Without the panel nothing is made, so a later call can still create the screen.
    if (!panel) return;
    if (!_Zukan) _Zukan = std::make_shared<Zukan>(panel, *this);
    _Zukan->show(tab);
    if (auto bar = root2->getChildByName("Tab")) HD(bar, true);
}

void GameMain::initSyouzyou(const plat::ClipRef& clip, int tier) {
    if (!clip) return;
    auto field = [&](std::string_view name) {
        return std::dynamic_pointer_cast<plat::TextField>(clip->getChildByName(name));
    };
    // A tier other than 2 or 3 gets the normal wording.
    const char* word = tier == 3 ? "SuperRare" : tier == 2 ? "Rare" : "Normal";
    // Outside words show as typed: the name from the player or a push, the date from the store.
    const std::string name = escapeHtml(loadLocal(_userName).toText());
    const std::string key = "syouzyouDate" + std::to_string(tier);
    // The mere presence of the date record marks the certificate as earned, even if its text is
    // empty.
    const bool earned = isExistLocal(key);
    const std::string date = earned ? escapeHtml(loadLocal(key).toText()) : "";
    auto title = field("title_txt");
    if (_isE) {
        if (title)
            title->setHtmlText("<font size='17'>" + _TITLE + "\n<font color='#FF0000'>" + word +
                               "</font> Certification</font>");
        if (auto f = field("name_txt"))
            f->setHtmlText(_B + _FONT_RED + "Dear " + name + _FONT_CLOSE + _B_CLOSE);
        if (auto f = field("body_txt"))
            f->setHtmlText("You, in the game application \n\"" + _TITLE +
                           "\"\n to collect the whole <font color='#0000FF'>R spell "
                           "cards</font>,\nso we achieved excellent results,\nand praised the "
                           "honor and award this.");
    } else {
        if (title)
            title->setHtmlText(_TITLE + "\n<font color='#0000FF'>" + word + "</font>制覇 認定証");
        if (auto f = field("name_txt"))
            f->setHtmlText(_B + _FONT_RED + name + " 殿</font>" + _B_CLOSE);
        if (auto f = field("body_txt"))
            f->setHtmlText(
                "<font size='17'>あなたは、ゲームアプリ\n「" + _TITLE +
                "」において、\n全<font color='#0000FF'>" + word +
                "</font>ぽむりんカードを集め、見事\nぽむりんした気分を取り戻したので、"
                "\nその栄誉を称え、これを賞します☆\n\n</font>ぽむりん受賞していってね！！");
    }
    if (auto f = field("date_txt")) f->setHtmlText(_B + date + _B_CLOSE);
    // The first filling lifts the title once.
    if (title && !clip->get("isInit").isSet()) {
        // The flag lives on the clip, so refilling the same certificate does not lift its title
        // another 10 px.
        clip->set("isInit", true);
        title->y -= 10;
    }
    if (auto gray = clip->getChildByName("Gray")) gray->visible = !earned;
}

std::int32_t GameMain::getGetCharaCount() {
    return ZukanData::ownedCount();
}

std::string GameMain::getZukanPer() {
    char text[32];
    // 5,019 owned cards give "50.00", one card gives "0.01", and one short of all gives "99.99",
    // so rounding does not show a full book early.
    std::snprintf(text, sizeof text, "%.2f",
                  100.0 * getGetCharaCount() / ZukanData::_allCharaCount);
    return text;
}
