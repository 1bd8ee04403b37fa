// The lucky-bag screen: its set-up, the idle state with the level-up notice, the next-prize
// panel, the gem counter, the power-up cards' pictures, the not-enough dialog and the help.

#include <cmath>

#include "platform/platform.h"
#include "progress/gacha.h"

namespace {

using plat::Value;

// Gives null for a null screen and also when the object found is of another type, so the members
// filled from it in initGacha have to be tested before use.
template <class T>
std::shared_ptr<T> part(const plat::ClipRef& screen, std::string_view path) {
    return screen ? std::dynamic_pointer_cast<T>(screen->findByPath(path)) : nullptr;
}

// Joins the pieces with nothing between them: "a\nb" becomes "ab". It keeps a name that carries
// its own breaks on one line of the panel.
std::string withoutLineBreaks(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\n' && c != '\r') out += c;
    return out;
}

void show(const plat::DisplayRef& o, bool visible = true) {
    if (o) o->visible = visible;
}

}  // namespace

// When root2 or its "Gacha" clip is absent, this returns before luckyBag is created. A null
// luckyBag therefore means that there is no screen, and the other methods here test for it first.
void GameMain::initGacha() {
    auto mc = root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Gacha"))
                    : nullptr;
    if (!mc) return;
    luckyBag = std::make_shared<LuckyBag>();
    LuckyBag& b = *luckyBag;
    b.mc = mc;
    b._txt = part<plat::TextField>(mc, "_txt");
    b.IconGem = mc->getChildByName("IconGem");
    b.gacyaLv_txt = part<plat::TextField>(mc, "gacyaLv_txt");
    b.bag = mc->getChildByName("Gacha");
    b.Bg = mc->getChildByName("Bg");
    b.InfoPanel = part<plat::MovieClip>(mc, "InfoPanel");
    b.Item = part<plat::DisplayContainer>(mc, "Item");
    b.result_txt = part<plat::TextField>(mc, "result_txt");
    b.result10_txt = part<plat::TextField>(mc, "result10_txt");
    b.BtnOK = part<plat::MovieClip>(mc, "BtnOK");
    b.BtnOK10 = part<plat::MovieClip>(mc, "BtnOK10");
    b.BtnMovie = part<plat::MovieClip>(mc, "BtnMovie");
    b.BtnEnd = part<plat::MovieClip>(mc, "BtnEnd");
    // The clips' names count from 1 and the array from 0, so pos[0] is "pos1". InitMat has to come
    // before resetGacha, which calls ResetMat on the same clips.
    for (std::size_t i = 0; i < b.pos.size(); ++i) {
        b.pos[i] = part<plat::DisplayContainer>(mc, "pos" + std::to_string(i + 1));
        InitMat(b.pos[i]);
    }
    _gachaItemFrame = 16;

    InitMat(b.InfoPanel);
    InitMat(b.BtnEnd);
    if (b.result_txt) b.result_txt->setHtmlText("");
    show(b.Item, false);
    show(b.BtnEnd, false);
    setLang(mc->getChildByName("Title"));

    auto caption = [](const ClipRef& btn) {
        return btn ? std::dynamic_pointer_cast<plat::TextField>(btn->getChildByName("_txt"))
                   : nullptr;
    };
    CenteringTxt(caption(b.BtnOK), _isE ? "<font size='26'>1 LuckyBag</font>"
                                        : "1回<font size='1'>\n\n</font><font "
                                          "size='19'>1ぽむりん玉</font>");
    CenteringTxt(caption(b.BtnOK10), _isE ? "<font size='26'>10 LuckyBag</font>"
                                          : "10連福袋<font size='1'>\n\n</font><font "
                                            "size='19'>10ぽむりん玉</font>");
    CenteringTxt(caption(b.BtnMovie),
                 std::string("<font size='26'>") +
                     (_isE ? "Get! Free\nPomrin-gem" : "無料動画で\nぽむりん玉") + "</font>");
    initGacyaHelp();

    GameMain* self = this;
    // The handlers hold a bare pointer to the game, so the game must outlive the buttons. BtnEnd
    // leads back through updateGacha, which puts the screen into its idle state again.
    Btn(b.BtnOK, Value::fn([self] { self->onGacha1(); }));
    Btn(b.BtnOK10, Value::fn([self] { self->onGacha10(); }));
    Btn(b.BtnMovie, Value::fn([self] { self->showRewardVideo(); }));
    Btn(b.BtnEnd, Value::fn([self] { self->updateGacha(); }));
}

// Serves both for entering the screen and for returning to it after a draw. The actual clearing is
// left to resetGacha; only the level text is written here.
void GameMain::updateGacha() {
    if (!luckyBag) return;
    LuckyBag& b = *luckyBag;
    show(b.mc);
    startBGM("BGM_shop", "BGM_shop");
    resetGacha();
    if (b.gacyaLv_txt)
        b.gacyaLv_txt->setHtmlText(std::string(_isE ? "Lucky bag Lv" : "福袋 Lv") +
                                   "<font color='#FF0000'>" + plat::numberToText(gachaLevel()) +
                                   "</font>");
}

// Lets delayed steps of a draw find out whether they still matter. A step keeps the run number it
// started with, and resetGacha raises the number: a step begun in run 5 gets false once the run is
// 6. A hidden screen gives false as well.
bool GameMain::isGachaRun(std::uint64_t run) const {
    return luckyBag && luckyBag->run == run && luckyBag->mc && luckyBag->mc->visible;
}

// Returns everything a draw may have changed to the idle state: the number of the run, the drawn
// prizes, the buttons, the slots, the texts and the bag. Each part is tested for null, so a screen
// that lacks some of its children still resets.
void GameMain::resetGacha() {
    if (!luckyBag) return;
    LuckyBag& b = *luckyBag;
    ++b.run;
    b.draws.clear();
    b.haloWon = false;
    if (b.InfoPanel) {
        RT(Value(b.InfoPanel));
        ResetMat(b.InfoPanel);
    }
    RM(_gokouGacya);
    _gokouGacya = nullptr;
    if (b.BtnEnd) {
        RT(Value(b.BtnEnd));
        ResetMat(b.BtnEnd);
    }
    show(b.BtnEnd, false);
    for (const auto& btn : {b.BtnOK, b.BtnOK10, b.BtnMovie}) show(btn);
    startBGM("BGM_shop", "BGM_shop");
    for (std::size_t i = 0; i < b.slots.size(); ++i) {
        if (b.slots[i]) RMT(b.slots[i]);
        b.slots[i] = nullptr;
        if (b.pos[i]) {
            RT(Value(b.pos[i]));
            ResetMat(b.pos[i]);
        }
    }
    show(b.bag);
    show(b.InfoPanel);
    show(b.gacyaLv_txt);
    if (b.result10_txt) b.result10_txt->setHtmlText("");
    if (b.result_txt) b.result_txt->setHtmlText("");
    if (b.prize) RMT(b.prize);
    b.prize = nullptr;
    show(b.Item, false);
    if (b.bag) {
        RT(Value(b.bag));
        SC(b.bag, 1);
    }
    // The level announced last is stored by showGachaLvUP, so the notice comes once for each
    // change of level. It must run before updateGachaInfo, because it sets gacyaPerHosei to 0 and
    // the panel adds that value to the chance it shows.
    if (gachaLevel() != loadLevel("gacyaNoitceLv")) showGachaLvUP();
    updateGachaInfo();
    updateGachaGemTxt();
}

// The stored level may have a fraction, and only its whole part counts: 15.7 is level 15.
double GameMain::gachaLevel() const {
    return std::floor(loadLevel("gacyaLv"));
}

// Picks the next prize in a fixed order: the lowest of skills 1 to 14 whose "wazaLv" count is not
// above 0. With skills 1 to 3 owned, the target is skill 4. Once all 14 are owned it is the
// power-up character of the current level, and isWaza is not set.
GameMain::GacyaPrize GameMain::gachaTarget() {
    GacyaPrize target;
    target.rare = 2;
    for (int k = 1; k <= 14; ++k) {
        if (loadCountLocal("wazaLv" + std::to_string(k)) > 0) continue;
        // Skill k sits at index k - 1, so the table needs at least k rows before at() may be
        // called. A missing table or row does not skip the skill; it stays the target with an
        // empty name and a chance of 0.
        auto row = _gachaInfoArray && _gachaInfoArray->size() >= static_cast<std::size_t>(k)
                       ? _gachaInfoArray->at(k - 1).object()
                       : nullptr;
        target.name = row ? row->get("name").toText() : "";
        target.per = row ? row->get("per").toNumber() : 0;
        target.frame = k + 1;
        target.waza = k;
        target.isWaza = true;
        return target;
    }
    target.name = getCharaGachaData().name;
    target.per = _gacyaKyaraPer;
    return target;
}

// The winning chance is the target's own percentage plus the saved bonus, and the rest goes to the
// experience prize: 5 with a bonus of 2 shows 7% and 93%. _normalGachaPer and _gachaItemN are set
// before the panel is tested, so they are up to date even without one.
void GameMain::updateGachaInfo() {
    const GacyaPrize target = gachaTarget();
    const double win = target.per + loadCountLocal("gacyaPerHosei");
    const double miss = 100 - win;
    _normalGachaPer = miss;
    _gachaItemN = _isE ? "1hours exp" : "1時間分の経験値";
    if (!luckyBag || !luckyBag->InfoPanel) return;
    const ClipRef& panel = luckyBag->InfoPanel;
    // Frames 1 to 14 belong to the skills by number, and frame 15 to the power-up character.
    panel->gotoAndStop(target.isWaza ? target.waza : 15);
    auto write = [&](const char* name, const std::string& html) {
        if (auto f = std::dynamic_pointer_cast<plat::TextField>(panel->getChildByName(name)))
            f->setHtmlText(html);
    };
    write("name1_txt", _gachaItemN);
    write("name2_txt", withoutLineBreaks(target.name));
    write("per1_txt", plat::numberToText(miss) + "%");
    write("per2_txt", "<font color='#FF0000'>" + plat::numberToText(win) + "%</font>");
    if (!target.isWaza) {
        auto card = std::dynamic_pointer_cast<plat::MovieClip>(panel->getChildByName("Card2"));
        addGachaKyara(panel, card);
        if (card) card->gotoAndStop(2);
    }
}

// The stage is raised to the next multiple of ten, so stages 30 to 39 all count as 40. For these,
// 41 to the power 1.1, times 5, is about 297.2, cut to 297; times 60 that makes 17820 for one
// hour. The cut comes before the multiplication by h, so two hours give exactly double.
double GameMain::getHourCoin(double h) {
    const double s = std::floor(loadLevel(_stageNo_key) / 10) * 10 + 10;
    return std::floor(std::pow(s + 1, 1.1) * 5) * 60 * h;
}

// NaN as the level stands for the player's current level. Numbering starts after the 14 skills, so
// level 15 gives card number 1.
GameMain::GachaCard GameMain::getCharaGachaData(double level) {
    const double lv = std::isnan(level) ? gachaLevel() : std::floor(level);
    GachaCard card;
    card.n = lv - 14;
    card.name = (_isE ? "PowUP Chara" : "パワーUPキャラNo") + plat::numberToText(card.n);
    // The pictures repeat after the table's last row, whatever the level.
    const double rows = static_cast<double>(_gachaKyaraArray.size());
    if (rows > 0) {
        // fmod keeps the sign of its first operand, so a negative result is moved up by one table
        // length to stay a valid index. With 10 rows, level 23 gives row 3, and level -3 gives
        // first -3 and then 7.
        double row = std::fmod(lv, rows);
        if (row < 0) row += rows;
        card.row = static_cast<std::size_t>(row);
    }
    return card;
}

// Puts the character's picture into the holder's "charaPos" and, if a box is given, scales it to
// fit. The holder's "gachaKyara" property remembers the picture so that the next call can replace
// it.
void GameMain::addGachaKyara(const ClipRef& holder, const DisplayRef& box, double level) {
    if (!holder) return;
    auto pos =
        std::dynamic_pointer_cast<plat::DisplayContainer>(holder->getChildByName("charaPos"));
    if (!pos) return;
    if (auto old = holder->get("gachaKyara").as<plat::DisplayObject>()) RM(old);
    // Cleared before the exits below, so that when no new picture can be made the property does
    // not go on pointing to the removed one.
    holder->set("gachaKyara", plat::Null{});
    if (_gachaKyaraArray.empty()) return;
    const GachaKyaraRow& row = _gachaKyaraArray[getCharaGachaData(level).row];
    ClipRef picture =
        new_MC_chara("MC_pomrin" + std::to_string(row.linkage_id), row.frame, true, true);
    if (!picture) return;
    picture->mouseEnabled = false;
    AD(pos, picture, 0, 0, 1);
    holder->set("gachaKyara", Value(plat::ObjectRef(picture)));
    if (!box) return;
    const double w = picture->width(), h = picture->height();
    // Written as a negated test so that NaN is turned away along with zero; both sizes are
    // divisors below.
    if (!(w > 0) || !(h > 0)) return;
    // The box's size in the holder's coordinates, whatever the holder's own scale.
    const plat::Rect r = box->getBounds(holder.get());
    // Fits the width first, less 8 units, and turns to the height only if the result would be too
    // tall. A 50 by 100 picture in a 108 by 80 box starts at scale 2, which is 200 high, so it
    // ends at 72 / 100 = 0.72. A box narrower than 8 would give a negative scale, which the last
    // line raises to 0.
    double s = (r.w - 8) / w;
    if (h * s > r.h) s = (r.h - 8) / h;
    picture->scaleX = picture->scaleY = std::max(s, 0.0);
}

// The factor shown grows by 1.5 with each level above 14: level 16 gives 3. The text stands higher
// after a tenfold draw than after a single one.
void GameMain::showGacyaPowResult(bool isGacha10) {
    if (!luckyBag || !luckyBag->result10_txt) return;
    const std::string f = addComma((gachaLevel() - 14) * 1.5);
    luckyBag->result10_txt->y = isGacha10 ? 120 : 282;
    luckyBag->result10_txt->setHtmlText(
        _isE ? "Tap＆AutoTap：<font color='#FF0000'>" + f + "times PowUP!!</font></font>"
             : "タップ＆自動タップ強化：<font color='#FF0000'>" + f + "</font>倍");
}

// Both values are saved before the dialog opens, so a reset while it is still up does not announce
// the same level again. Setting the bonus to 0 makes the new level start from its target's plain
// chance.
void GameMain::showGachaLvUP() {
    const double lv = gachaLevel();
    saveLocal("gacyaPerHosei", 0);
    saveLocal("gacyaNoitceLv", lv);
    const std::string msg =
        _isE
            ? "Lucky bag is level up!\nYou can get new rare items!!"
            : "<font color='#FFFF00'>新しい福袋</font>が出来るようになりました！\n\n福袋 Lv" +
                  plat::numberToText(lv - 1) + "→<font color='#FFFF00'> " + plat::numberToText(lv) +
                  "</font>\n\nぽむりん<font color='#FFFF00'>レア福袋GET</font>を\nめざしてね★";
    GameMain* self = this;
    showDialog1Long(msg, Value::fn([self] {
                        // The callback runs later, so luckyBag is tested again there.
                        if (self->luckyBag) self->Poyon(self->luckyBag->InfoPanel);
                    }));
}

// The unnamed string is not used. The player can go to the reward video or back; callBack is
// handed on to the dialog as it came.
void GameMain::showDialogNotEnoughGem(int needGem, const std::string&, Value callBack) {
    const std::string need = std::to_string(needGem);
    const std::string owned = std::to_string(loadNumLocal("gem"));
    const std::string msg =
        _isE ? "Gem is not enough.\nNeed gem：<font color='#FFFF00'>" + need +
                   "</font>\nNow gem：<font color='#00FFFF'>" + owned + "</font>\n"
             : "ぽむりん玉が足りません\n\n必要ぽむりん玉 : <font color='#FFFF00'>" + need +
                   "</font>個\n現在のぽむりん玉 : <font color='#00FFFF'>" + owned + "</font>個";
    GameMain* self = this;
    showDialog2(msg, Value::fn([self] { self->showRewardVideo(); }), callBack, true,
                std::string("<font size='21'>") + (_isE ? "collect\n(Movie)" : "動画で\n貯める") +
                    "</font>",
                _isE ? "Back" : "もどる");
}

void GameMain::updateGachaGemTxt() {
    if (!root2 || !luckyBag) return;
    centerTxtIcon(loadNumLocal("gem"), luckyBag->_txt, luckyBag->IconGem,
                  _isE ? "Now gem:" : "現在のぽむりん玉：", _isE ? "" : "個");
}

// The rate is worked out at the time of the call and becomes part of the text. Its line appears
// only above level 14, since f is 0 there and negative below.
void GameMain::initGacyaHelp() {
    if (!luckyBag) return;
    const double f = (gachaLevel() - 14) * 1.5;
    std::string msg;
    if (_isE) {
        msg =
            "<font size='45'>Detail</font><p align='LEFT'>①You can get new skill by "
            "Pomrin-gem consumption.\n\n②If you not enough gem, You can get free gem from "
            "seeing free movie.\n\n③If you can't get skill, you can get exp bonus, and rare "
            "get rate will be UP!\n\n④If you get all skills, you will be able to get rare "
            "character(Not the same collection's rare) and power UP tap and auto tap 1.5 "
            "times.\n\n⑤If you get all rare character's, You can endless power UP from lucky "
            "bag.</p>";
        if (f > 0)
            msg +=
                "\nNow tap＆Auto tap rate：<font color='#FFFF00'>" + addComma(f) + "</font>times\n";
        msg += "<p align='CENTER'><font size='20'>\u3000Let's play Lucky bag!</font>";
    } else {
        msg =
            "<font size='10'> <br> <br></font><font size='45'>詳細</font><p "
            "align='LEFT'>①ぽむりん玉を消費して、新しいスキルを入手することが出来ます。\n\n②ぽむ"
            "りん玉が無くなったら、無料動画を見て貯めることが出来ます。\n\n③スキルが当たらなかっ"
            "た場合でも、経験値ボーナスをGETすることができ、さらにレア当選率もUP★\n\n④スキル"
            "を全部GETした後は、タップと自動タップを1.5倍に自動強化するレアキャラ（図鑑のレアと"
            "は別です）が当たります。\n\n⑤レアキャラもすべて取得した場合は、最初のレアキャラから"
            "再取得されますが、強化は無限に可能です。";
        if (f > 0)
            msg += "\n現在のタップ＆自動タップ強化：<font color='#FFFF00'>" + addComma(f, true) +
                   "</font>倍";
        msg += "\n</p><p align='CENTER'><font size='20'>\u3000ぽむりん福袋していってね！！</font>";
    }
    BtnHelp(luckyBag->mc->getChildByName("BtnHelp"), msg + "</p>");
}
