// The skill strip: fourteen buttons in the battle screen's scrollPos, the rule that decides
// whether a press fires a skill, the refresh that shows each button's state, the cooldowns on
// the game clock, the running display of the timed skills and the paid heal.

#include <cmath>
#include <string>

#include "app/GameMain.h"
#include "battle/skills.h"
#include "platform/platform.h"

namespace {

using plat::Value;

constexpr int SkillCount = 14;
constexpr double RefreshSeconds = 60.0 * 60 * 24 * 100;  // as long as the app runs
constexpr std::uint32_t RefreshEvery = 10;               // display frames
// Added in saveWazaTime, this puts a cooldown's end about 100 days in the past, so a healed skill
// reads as ready for any cooldown shorter than that.
constexpr double HealOffsetMs = -1000.0 * 60 * 60 * 24 * 100;
constexpr std::uint32_t GlowGrey = 0x333333;

std::string goalKey(int id) {
    return "wazaGoal" + std::to_string(id);
}
std::string levelKey(int id) {
    return "wazaLv" + std::to_string(id);
}

// Writes only on a difference, since the refresh asks for the same caption again and again. A
// missing child fails the cast and is skipped.
void showText(const plat::DisplayRef& field, const std::string& html) {
    auto text = std::dynamic_pointer_cast<plat::TextField>(field);
    if (text && text->htmlText() != html) text->setHtmlText(html);
}

void showFrame(const plat::DisplayRef& clip, int frame) {
    auto c = std::dynamic_pointer_cast<plat::MovieClip>(clip);
    if (c && c->currentFrame() != frame) c->gotoAndStop(frame);
}

}  // namespace

GameMain::DisplayRef GameMain::wazaChild(const ClipRef& btn, const char* name) {
    return btn ? btn->getChildByName(name) : nullptr;
}

double GameMain::wazaLevel(int id) {
    const double lv = loadLocal(levelKey(id)).toNumber();
    return std::isfinite(lv) ? lv : 0;
}

// The order matters: initWazaScrollX fills _wazaBtns, and the two steps after it loop over that
// list. The Skills object has to exist before them because the refresh set up in initWazaEvent
// counts its frames there. Once built is set, later calls add no second strip.
void GameMain::initSkill() {
    if (skills && skills->built) return;
    if (!skills) skills = std::make_shared<Skills>();
    initWazaScrollX();
    initWazaEvent();
    updateWazaData();
    skills->built = true;
}

void GameMain::initWazaScrollX() {
    if (!_p) return;
    DisplayRef anchor = _p->getChildByName("scrollPos");
    if (!anchor) anchor = _p;
    auto holder = AD(anchor, std::make_shared<plat::MovieClip>());
    auto rows = plat::list();
    for (std::size_t k = 0; k < _SKILL_NAME_ARRAY->size(); ++k) {
        auto row = _SKILL_NAME_ARRAY->at(k).object();
        if (!row) continue;
        // Frame 1 is the look of a skill not owned, so the skills' own frames start at 2: entry 0
        // gets frame 2 and is skill id 1. onWazaPress subtracts 1 from the frame to get the id,
        // while i stays counted from 0 for startSkill.
        row->set("frame", static_cast<double>(k + 2));
        row->set("i", static_cast<double>(k));
        rows->push(Value(row));
    }
    GameMain* self = this;
    auto setUp = Value::fn([self](plat::Args a) {
        auto btn = a[0].get("m").as<plat::MovieClip>();
        if (!btn) return;
        btn->gotoAndStop(a[0].get("frame").toInt32());
        if (auto icon = btn->getChildByName("Icon")) {
            showFrame(icon, 1);
            self->setLang(btn->getChildByName("Title"));
        }
    });
    auto press = Value::fn([self](plat::Args a) { self->onWazaPress(a[0].object()); });
    _skillBtnPanel = addScrollUIX(rows, press, "wazaScrollXPos", holder, setUp, Value(), -28);
    // Rebuilt in row order, so that _wazaBtns[id - 1] is the button of a skill id. An entry may be
    // null, and the users of the list check for it.
    _wazaBtns.clear();
    for (std::size_t k = 0; k < rows->size(); ++k)
        _wazaBtns.push_back(rows->at(k).get("m").as<plat::MovieClip>());
}

void GameMain::initWazaEvent() {
    const double now = getNowTime();
    for (int id = 1; id <= static_cast<int>(_wazaBtns.size()); ++id) {
        const ClipRef& btn = _wazaBtns[id - 1];
        if (!btn) continue;
        btn->set("id", id);
        // A skill seen for the first time gets a cooldown that ends now, which isValidWazaTime
        // accepts as ready.
        if (!isExistLocal(goalKey(id))) {
            saveLocal(goalKey(id), now);
            showFrame(wazaChild(btn, "Bg"), 2);
        }
        if (auto mask = wazaChild(btn, "Mask")) {
            InitMat(mask);
            // The mask is placed by dy and dh throughout: dy - dh here, dy once ready or when a
            // run begins, dy + dh with a whole cooldown still to go.
            mask->y = mask->get("dy").toNumber() - mask->get("dh").toNumber();
        }
        if (!isExistLocal(levelKey(id))) saveLocal(levelKey(id), 0);
        // A cooldown end that is 0, missing or no usable number (text, NaN) would never read
        // as ready: it becomes 1, ready at once.
        const double goal = loadLocal(goalKey(id)).toNumber();
        if (goal == 0 || !std::isfinite(goal)) saveLocal(goalKey(id), 1);

        GameMain* self = this;
        // The target is an empty record, so nothing moves; the long run only serves to call the
        // update step. The counter lets the 1st, 11th, 21st call through, which keeps the storage
        // reads down.
        auto refresh = plat::record({{"t", RefreshSeconds}, {"tr", easeNone}});
        refresh->set("up", Value::fn([self, id] {
                         auto& seen = self->skills->refreshFrames[id - 1];
                         if (seen++ % RefreshEvery == 0) self->refreshWazaBtn(id);
                     }));
        T(Value(plat::record()), refresh);
    }
}

void GameMain::updateWazaData() {
    for (const ClipRef& btn : _wazaBtns)
        if (btn) setLang(btn->getChildByName("Title"));
}

// Tests the states in a fixed order: not owned, ready, running, cooling down. Ready comes before
// running, so a cooldown that ends during a run can replace the running caption with GO!.
void GameMain::refreshWazaBtn(int id) {
    if (id < 1 || id > static_cast<int>(_wazaBtns.size())) return;
    const ClipRef& btn = _wazaBtns[id - 1];
    if (!btn) return;
    const DisplayRef txt = wazaChild(btn, "_txt");
    if (wazaLevel(id) <= 0) {
        showFrame(btn, 1);
        showText(txt, "<font color='#000000'>" + std::string(_isE ? "Skill" : "スキル") +
                          std::to_string(id) + "</font>");
        return;
    }
    const auto mask = wazaChild(btn, "Mask");
    if (isValidWazaTime(id)) {
        showFrame(wazaChild(btn, "Rainbow"), 1);
        // isValid remembers that the ready look is already drawn. startWaza clears it, so the look
        // is drawn again after the next cooldown.
        if (!btn->get("isValid").toBool()) {
            btn->set("isValid", true);
            showText(txt, "<font color='#0000FF'>GO!</font>");
            showFrame(wazaChild(btn, "Bg"), 2);
            if (mask) mask->y = mask->get("dy").toNumber();
        }
        return;
    }
    // While a run lasts, setWazaCommon's animation owns the mask and the caption; a countdown
    // written here would overwrite both.
    if (btn->get("isDoing").toBool()) return;
    const double remaining = loadLocal(goalKey(id)).toNumber() - getNowTime();
    showText(txt, getTimeToDate(remaining));
    const double cooldownMs = _skillSecArray[id - 1] * 1000;
    // The share of the cooldown still to go: with 15 s left of 60 s, f is 0.25 and the mask stands
    // a quarter of dh from dy, reaching dy at the end. The cap keeps it within dh when the stored
    // end lies further off than one cooldown.
    const double f = std::min(1.0, remaining / cooldownMs);
    showFrame(wazaChild(btn, "Rainbow"), 2);
    if (mask) mask->y = mask->get("dy").toNumber() + f * mask->get("dh").toNumber();
}

// The cooldown table is in seconds and the clock in milliseconds: a 30 s skill with offset 0
// stores now + 30000. Ids count from 1, the table from 0.
void GameMain::saveWazaTime(int id, double offsetMs) {
    if (id < 1 || id > SkillCount) return;
    saveLocal(goalKey(id), getNowTime() + offsetMs + _skillSecArray[id - 1] * 1000);
}

// The end moment itself counts as ready. NaN compares false, so a broken value would stay unready.
bool GameMain::isValidWazaTime(int id) {
    return (loadLocal(goalKey(id)).toNumber() - getNowTime()) / 1000 <= 0;
}

void GameMain::startWaza(int /*frame*/, const ClipRef& btn) {
    if (!btn) return;
    showFrame(wazaChild(btn, "Bg"), 1);
    btn->set("isValid", false);
    saveWazaTime(btn->get("id").toInt32(), 0);
}

// A skill fires only when it is both ready and owned. If neither holds, the charging case wins.
// While _p is hidden the captions are left out, but the cancel sound still plays.
void GameMain::onWazaPress(const plat::ObjectRef& row) {
    if (!row) return;
    const int id = row->get("frame").toInt32() - 1;
    if (id < 1 || id > static_cast<int>(_wazaBtns.size())) return;
    const ClipRef& btn = _wazaBtns[id - 1];
    const bool ready = isValidWazaTime(id);
    const bool owned = wazaLevel(id) > 0;
    const bool shown = _p && _p->visible;
    // Captions rise from the middle of the button.
    const double x = btn ? getRootX(btn) + btn->width() / 2 : W2;
    const double y = btn ? getRootY(btn) - 30 : H2;
    if (!ready) {
        if (btn && !btn->get("isValid").toBool() && shown)
            animeTxtY("<font size='18'>" +
                          std::string(_isE ? "Now Charging..."
                                           : "ぽむりんエネルギー\n充てんしていってね！") +
                          "</font>",
                      x, y, GlowGrey, 1.6, -180, false);
    } else if (!owned && shown) {
        animeTxtY(
            "<font size='20' color='#FFFFFF'>" +
                std::string(_isE ? "Unacquired"
                                 : "ぽむりん<font color='#FFFF00'>福袋</font>で\nGETしてね★") +
                "</font>",
            x, y, 0x000000, 1.6, -180, false);
    }
    if (!ready || !owned) {
        SndSE(_SE_cancel);
        return;
    }
    startSkill(row->get("i").toInt32());
}

// Here i counts from 0, unlike the ids. With ms at 0 or below only the caption can appear, and
// endStep is not called.
void GameMain::setWazaCommon(int i, const std::string& str, double ms, Value endStep) {
    if (_p && _p->visible)
        animeTxtY(FST + str + "</font>", W2, H2 - 100, EDGE_COL, 2.7, -180, false);
    if (ms <= 0 || i < 0 || i >= static_cast<int>(_wazaBtns.size())) return;
    const ClipRef& btn = _wazaBtns[i];
    auto mask = wazaChild(btn, "Mask");
    if (!btn || !mask) return;
    // A newer running display replaces one still under way: its end step never runs.
    RT(Value(mask));
    mask->x = mask->get("dx").toNumber();
    mask->y = mask->get("dy").toNumber();
    showText(wazaChild(btn, "_txt"), _isE ? "<font color='#FF0000'>invocation!</font>"
                                          : "<font color='#FF0000'>発動中!</font>");
    btn->set("isDoing", true);
    // Held weakly, so the animation does not keep a removed button alive. endStep runs whether or
    // not the button still exists.
    std::weak_ptr<plat::MovieClip> weak = btn;
    T(Value(mask), plat::record({{"t", ms / 1000},
                                 {"y", mask->get("dy").toNumber() + mask->get("dh").toNumber()},
                                 {"tr", easeNone},
                                 {"comp", Value::fn([weak, endStep] {
                                      if (auto b = weak.lock()) b->set("isDoing", false);
                                      endStep();
                                  })}}));
}

// Skills not owned are passed over, so a player without any gets true and healAllSkill then spends
// no gem.
bool GameMain::isAllWazaReady() {
    for (int id = 1; id <= SkillCount; ++id)
        if (wazaLevel(id) > 0 && !isValidWazaTime(id)) return false;
    return true;
}

// Returns true only when a gem was spent; both refusals return before anything is stored.
bool GameMain::healAllSkill() {
    if (isAllWazaReady()) {
        const double x = _p ? _p->x + 50 : W2 + 50;
        const double y = _p ? _p->y - 100 : H2 - 100;
        animeTxtY(
            "<font size='22' color='#FFFFFF'>" +
                std::string(_isE ? "All skill is\nready" : "ぽむりん回復が必要な技はありません") +
                "</font>",
            x, y, 0x000000, 2, -100, false);
        return false;
    }
    // The gem count as the lucky bag reads it: a stored text or NaN counts as none.
    const int g = loadNumLocal("gem");
    if (g < 1) {
        SndSE(_SE_cancel);
        return false;
    }
    saveLocal("gem", g - 1);
    SndSE("VO_pomrin_kaihuku");
    SndSE("SE_kaihuku");
    const std::string from = std::to_string(g), to = std::to_string(g - 1);
    animeTxtY(_isE ? "<font size='30' color='#FFFFFF'>HEAL!!\nPomrin-gem：" + from + "→" + to +
                         "\n\n<font size='18'>(Up to once a enemy)</font></font>"
                   : "<font size='30' color='#FFFFFF'>ぽむりん<font "
                     "color='#FFFF00'>回復</font>していってね！<font size='8'>\n \n</font><font "
                     "size='24'>ぽむりん玉：" +
                         from + "→" + to + "\n\n<font size='18'>※１バトル１回まで</font></font>",
              W2, H2 - 100, EDGE_COL, 3, -250, false);
    for (int k = 0; k < static_cast<int>(_wazaBtns.size()); ++k) {
        const ClipRef& btn = _wazaBtns[k];
        if (!btn) continue;
        auto mask = wazaChild(btn, "Mask");
        if (mask) {
            ResetMat(mask);
            mask->y = mask->get("dy").toNumber() - mask->get("dh").toNumber();
        }
        saveWazaTime(k + 1, HealOffsetMs);
        std::weak_ptr<plat::DisplayObject> weakMask = mask;
        // The delay grows by 0.03 s per button, so the effect runs along the strip as a wave: the
        // fourteenth starts after 0.39 s. Until its start step runs, the mask waits at dy - dh;
        // then it goes to dy, where refreshWazaBtn keeps it for a ready skill.
        T(Value(btn), plat::record({{"d", k * 0.03},
                                    {"t", 0.7},
                                    {"s", 1},
                                    {"be", plat::record({{"s", 2}})},
                                    {"tr", easeOutBack},
                                    {"st", Value::fn([weakMask] {
                                         if (auto m = weakMask.lock())
                                             m->y = m->get("dy").toNumber();
                                     })}}));
    }
    if (_p)
        if (auto heal = _p->getChildByName("BtnHeal")) heal->visible = false;
    return true;
}
