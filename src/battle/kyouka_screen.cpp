// The strengthening screen: its set-up, the experience counter, the two upgrade buttons and
// their purchases, the texts and the help.

#include <cmath>

#include "battle/kyouka.h"
#include "platform/platform.h"

namespace {

using plat::Value;

// Keeps a strengthening screen in step with levels and experience held in the local store.
// initKyouka finds the children once and hooks up the two buttons; the other methods return early
// or skip the display until it has run. A purchase goes through buyKyouka, which checks the price,
// launches the orb, takes the experience, raises the level and redraws the buttons, in that order.
// Texts are rebuilt from the store each time, so nothing shown here serves as the source of a
// value.
template <class T>
std::shared_ptr<T> part(const plat::ClipRef& screen, std::string_view path) {
    // Gives null for a missing screen, a missing child or a child of another type alike, so
    // callers need just one test.
    return screen ? std::dynamic_pointer_cast<T>(screen->findByPath(path)) : nullptr;
}

}  // namespace

// Turns an unset or damaged entry into 0, so that sums and comparisons built on it never meet NaN.
double GameMain::loadCountLocal(const std::string& key) const {
    const double n = loadLocal(key).toNumber();
    return std::isfinite(n) ? n : 0;
}

void GameMain::initKyouka() {
    auto mc = root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Kyouka"))
                    : nullptr;
    // Leaving kyouka null is what switches off the rest of the screen's methods. Individual
    // children may be missing too; they stay null and are tested where used.
    if (!mc) return;
    kyouka = std::make_shared<Kyouka>();
    Kyouka& k = *kyouka;
    k.mc = mc;
    k.exp_txt = part<plat::TextField>(mc, "exp_txt");
    k.IconExp = mc->getChildByName("IconExp");
    k.BtnTap = part<plat::MovieClip>(mc, "BtnTap");
    k.BtnAuto = part<plat::MovieClip>(mc, "BtnAuto");
    k.info_txt = part<plat::TextField>(mc, "info_txt");
    k.sinkaLv_txt = part<plat::TextField>(mc, "sinkaLv_txt");
    k.gaugeBody = mc->findByPath("Gauge.Body");
    k.Chara = part<plat::MovieClip>(mc, "Chara");
    k.charaMask = mc->findByPath("Chara.Body.Body.Mask");

    BtnHelp(mc->getChildByName("BtnHelp"), kyoukaHelpTxt(), 20);
    if (k.exp_txt) k.exp_txt->setAutoSize(plat::AutoSize::Center);
    InitMat(k.IconExp);
    InitMat(k.gaugeBody);
    InitMat(k.Chara);
    setLang(mc->getChildByName("Title"));
    setEvoGauge(k.charaMask, false);

    // A purchase happens on the press itself, without the usual button delay or sound: quick
    // presses are quick purchases.
    GameMain* self = this;
    for (auto [btn, kind] : {std::pair{k.BtnTap, 1}, std::pair{k.BtnAuto, 2}}) {
        if (!btn) continue;
        // The button's inner text must not become the target of the press.
        btn->mouseChildren = false;
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int kindOf = kind;
        btn->addEventListener(plat::events::MouseDown,
                              [self, kindOf](plat::Event&) { self->buyKyouka(kindOf); });
    }
    // The bar starts empty and is filled by the gauge animation of a purchase.
    if (k.gaugeBody) k.gaugeBody->scaleX = 0;
    showKyoukaChara();
}

// Redraws everything that depends on the store; useful whenever values may have changed while the
// page was not in view.
void GameMain::updateKyoukaPage() {
    if (!kyouka) return;
    updateExpTxt();
    updateKyoukaBtnBgs();
    updateKyoukaInfoTxt();
    updateSinkaLvTxt();
}

// Adds n, negative for a purchase, and saves the result at once; only the number on screen takes
// 0.5 s to follow. With 300 saved and a price of 58, the store holds 242 immediately while the
// display counts down from 300. The saving also happens when the screen does not exist.
void GameMain::updateExpTxt(double n) {
    const double old = loadCountLocal("exp");
    const double goal = old + n;
    if (n != 0) saveLocal("exp", goal);
    if (!kyouka) return;
    Kyouka& k = *kyouka;
    // Two counts running together would write to the same field in turn. The new one starts from
    // the saved amount, not from the number the old one had reached.
    if (k.expCount) RT(Value(k.expCount));
    k.expCount = nullptr;
    // Tests kyouka again on each call, since the tween calls it long after this method has
    // returned.
    auto write = [this](double value) {
        if (kyouka) centerTxtIcon(value, kyouka->exp_txt, kyouka->IconExp);
    };
    if (n == 0) {
        write(goal);
        return;
    }
    auto counter = plat::record({{"n", old}});
    k.expCount = counter;
    // A weak reference, so that the tween's callback does not keep its own counter alive.
    std::weak_ptr<plat::Object> weak = counter;
    T(Value(counter),
      plat::record(
          {{"t", 0.5}, {"tr", easeOutQuad}, {"n", goal}, {"up", Value::fn([weak, write] {
                                                              if (auto c = weak.lock())
                                                                  write(c->get("n").toNumber());
                                                          })}}));
}

// Level to the power 1.2 times 25, rounded up: level 1 costs 25, level 2 costs 58, level 10 costs
// 397. Any kind other than 2 is priced as tap.
double GameMain::getKyoukaExp(int kind) {
    const double level = loadLevel(kind == 2 ? "lv2" : "lv1");
    return std::ceil(std::pow(level, 1.2) * 25);
}

void GameMain::updateKyoukaBtn(const ClipRef& btn, int kind) {
    if (!btn) return;
    auto field = std::dynamic_pointer_cast<plat::TextField>(btn->getChildByName("_txt"));
    if (!field) return;
    const bool tap = kind != 2;
    const std::string title =
        tap ? (_isE ? "TapPowUP" : "タップ強化") : (_isE ? "AutoPowUP" : "Auto強化");
    // The price shown comes from the same function that buyKyouka charges by, so label and cost
    // agree.
    field->setHtmlText(title + "\nLv " + addComma(loadLevel(tap ? "lv1" : "lv2"), !_isE) + "\n" +
                       addComma(getKyoukaExp(kind), !_isE) + "Exp");
}

void GameMain::updateKyoukaBtnBgs() {
    if (!kyouka) return;
    const double exp = loadCountLocal("exp");
    for (auto [btn, kind] : {std::pair{kyouka->BtnTap, 1}, std::pair{kyouka->BtnAuto, 2}}) {
        if (!btn) continue;
        // Frame 1 means affordable, frame 2 not. Having exactly the price is enough, matching the
        // test in buyKyouka. The text is written after the frame change, into the field found on
        // the button at that point.
        btn->gotoAndStop(exp >= getKyoukaExp(kind) ? 1 : 2);
        updateKyoukaBtn(btn, kind);
    }
}

void GameMain::buyKyouka(int kind) {
    if (!kyouka) return;
    Kyouka& k = *kyouka;
    const ClipRef btn = kind == 2 ? k.BtnAuto : k.BtnTap;
    Flash(btn);
    // Read before the level rises, because the price is worked out from the saved level.
    const double price = getKyoukaExp(kind);
    const double exp = loadCountLocal("exp");
    // A refusal changes nothing in the store; it shows the shortfall above the button, for example
    // 8 when 50 is held and 58 is needed.
    if (exp < price) {
        SndSE("SE_cancel");
        const std::string html = "<font color='#88FFFF' size='20'>" +
                                 plat::numberToText(price - exp) +
                                 "</font><font color='#FFFFFF' size='20'>Exp" +
                                 (_isE ? " is not enough" : "不足") + "</font>";
        if (btn) animeTxtY(html, btn->x, btn->y - 60, 0x330000, 1, -50, false, 2, k.mc);
        return;
    }
    // Experience and level change right away, but evolution experience is added only when the orb
    // reaches the character, 0.5 s later.
    animeKyoukaExp(btn);
    sndSE_rensa(plat::Null{}, 0.8, true);
    updateExpTxt(-price);
    const std::string key = kind == 2 ? "lv2" : "lv1";
    saveLocal(key, loadLevel(key) + 1);
    // Comes last, as it reads both the reduced experience and the raised level; a purchase of one
    // kind can also make the other unaffordable.
    updateKyoukaBtnBgs();
}

// Damage per hit is the level itself, with no further factor.
void GameMain::updateKyoukaInfoTxt() {
    if (!kyouka || !kyouka->info_txt) return;
    kyouka->info_txt->setHtmlText(
        std::string(_isE ? "Tap" : "タップ") + "：<font color='#FF0000'>" +
        addComma(loadLevel("lv1"), !_isE) + "</font> DMG/Hit\n" + (_isE ? "Auto" : "自動攻撃") +
        " ：<font color='#FF0000'>" + addComma(loadLevel("lv2"), !_isE) + "</font> DMG/Hit");
}

// Before the first evolution the key is unset and the text shows level 0.
void GameMain::updateSinkaLvTxt() {
    if (!kyouka || !kyouka->sinkaLv_txt) return;
    kyouka->sinkaLv_txt->setHtmlText(std::string(_isE ? "Evo" : "進化") +
                                     "Lv<font color='#0000FF'> " +
                                     addComma(loadCountLocal("evoLv"), !_isE) + "</font>");
}

std::string GameMain::kyoukaHelpTxt() const {
    // Two full-width spaces, which indent the closing line in both languages.
    const std::string gap = "\u3000\u3000";
    if (_isE)
        return "<font size='40'>Detail</font>\n\n<p align='LEFT'>①You can <font "
               "color='#FFFF00'>power UP tap</font> by exp consumption.\n\n②You can also "
               "<font color='#FFFF00'>power UP auto tapping.</font>\n\n③If you accumulate exp "
               "fixed amount,<font color='#FFFF00'>Your character will evolve.</font> at the "
               "same time, your tap and auto tap get power up bonus.</p><p align='CENTER'>" +
               gap + "Let's Power UP!!</p>";
    return "<font size='45'>詳細</font>\n\n<p align='LEFT'>①ためた経験値を消費して、<font "
           "color='#FFFF00'>タップ力を強化</font>することができます。\n\n②<font "
           "color='#FFFF00'>自動タップ力も強化</font>することができます。\n\n③一定量経験値をため"
           "ると、<font color='#FFFF00'>キャラが進化</font>し、同時にタップ力と自動タップ力が飛躍"
           "します。</p><p align='CENTER'>" +
           gap + "ぽむりん強化していってね！！</p>";
}
