// Lucky-bag draws: one draw and its store changes, the single draw with its prize, and the
// ten-draw, whose ten draws are made at once and revealed one after another.

#include <cmath>

#include "platform/platform.h"
#include "progress/gacha.h"

namespace {

using plat::Value;

// Runs the lucky bag's single and ten-draw, from the button press to the last reveal. A press
// checks the gems and starts the opening animation; after a delay the gems are taken, the prize is
// drawn and the store is changed, and then the result is shown. Display steps carry the run number
// they started with and stop once isGachaRun rejects it, while a paid draw is still stored. The
// ten-draw keeps its finished draws in luckyBag->draws, and revealGacha10 plays them back one by
// one, each call scheduling the next.
std::string floatingText(const std::string& inner) {
    return "<font size='22'><font color='#FFFFFF'>" + inner + "</font></font>";
}

}  // namespace

// Takes the current target and turns it into the experience prize on a miss. With _normalGachaPer
// at 97, a random value below 0.97 misses and anything from 0.97 up wins the target.
GameMain::GacyaPrize GameMain::getGacyaO() {
    GacyaPrize prize = gachaTarget();
    const double r = P.random().next();
    if (r < _normalGachaPer / 100) {
        // The target's own per cent is carried over to the miss prize, because the callers add the
        // pity to prize.per to work out the rates they show, whatever was drawn.
        const double per = prize.per;
        prize = GacyaPrize();
        prize.name = _gachaItemN;
        prize.rare = 1;
        prize.frame = _gachaItemFrame;
        prize.isExp = true;
        prize.per = per;
    }
    return prize;
}

// Stores the outcome of one draw. A skill or a card raises "gacyaLv" by one; an experience prize
// leaves the level alone and raises the experience and the pity instead. Callers that need the
// level or pity from before the draw must read them before this call.
void GameMain::applyGachaPrize(const GacyaPrize& prize, double hourExp) {
    if (prize.isWaza) {
        saveLocal("wazaLv" + std::to_string(prize.waza), 1);
        // Its button on the skill strip leaves the not-owned look for the skill's own.
        const auto index = static_cast<std::size_t>(prize.waza - 1);
        // A waza of 0 would wrap round to a huge index, which the size test rejects.
        if (index < _wazaBtns.size() && _wazaBtns[index]) {
            // The button's own record names its frame; without a number there, skill 3 goes to
            // frame 4.
            const Value frame = _wazaBtns[index]->get("o").object()
                                    ? _wazaBtns[index]->get("o").object()->get("frame")
                                    : Value();
            _wazaBtns[index]->gotoAndStop(frame.isNumber() ? static_cast<int>(frame.number())
                                                           : prize.waza + 1);
        }
    }
    if (!prize.isExp) {
        saveLocal("gacyaLv", gachaLevel() + 1);
        return;
    }
    saveLocal("exp", loadCountLocal("exp") + hourExp);
    const double pity = loadCountLocal("gacyaPerHosei");
    // The pity stops rising once it has reached 99.
    if (pity < 99) saveLocal("gacyaPerHosei", pity + 1);
}

// Plays the opening and hides the draw buttons and the level. It neither takes gems nor draws; the
// caller schedules that for when the animation has run.
void GameMain::startGachaAnime() {
    if (!luckyBag) return;
    LuckyBag& b = *luckyBag;
    if (b.result_txt) b.result_txt->setHtmlText("");
    if (b.bag) {
        // An earlier draw left the bag shrunk to 0, so it is set back to full size before
        // shrinking again.
        SC(b.bag, 1);
        T(Value(b.bag), plat::record({{"t", 1}, {"tr", easeInBack}, {"s", 0}}));
    }
    animeTxtY(std::string("<font size='50' color='#FFFF00'>") +
                  (_isE ? "Let's Lucky bag!!" : "福袋開始！！") + "</font>",
              W2, H2, 0x330000, 1.5, -250, false, 2);
    stopBGM();
    SndSE("SE_exp_tame");
    for (const DisplayRef& o : {DisplayRef(b.BtnOK), DisplayRef(b.BtnOK10), DisplayRef(b.BtnMovie),
                                DisplayRef(b.gacyaLv_txt)})
        if (o) o->visible = false;
}

// Takes the gems when the delay ends, not at the press, and tells the caller whether the draw may
// go on. With 10 gems, a ten-draw followed by a single draw leaves 0 and the single is refused;
// with 12, both are paid for.
bool GameMain::takeGachaGems(int need, std::uint64_t run) {
    // Two draws started on the same gems (a second button within the first's delay, or a
    // return to the tab during the first's start) meet here: only one of them is paid for.
    const std::int32_t gem = loadNumLocal("gem");
    if (gem >= need) {
        saveLocal("gem", gem - need);
        updateGemTxt();
        return true;
    }
    showDialogNotEnoughGem(need);
    // The opening has already hidden the draw buttons, so a refused draw must bring up the end
    // button or the player would be left without one. It appears only if the run is still current.
    if (isGachaRun(run) && luckyBag->BtnEnd) {
        luckyBag->BtnEnd->visible = true;
        Poyon(luckyBag->BtnEnd, 0, 1, 0.3);
    }
    return false;
}

// The gem test here only refuses a hopeless press early; takeGachaGems repeats it after the delay,
// because the gems may have been spent in between.
void GameMain::onGacha1() {
    if (!luckyBag) return;
    if (luckyBag->result_txt) luckyBag->result_txt->setHtmlText("");
    if (loadNumLocal("gem") < 1) {
        showDialogNotEnoughGem(1);
        return;
    }
    startGachaAnime();
    // The run is remembered at the press, so the delayed step can tell whether the player has left
    // the screen since.
    const std::uint64_t run = luckyBag->run;
    GameMain* self = this;
    T(Value(plat::record()),
      plat::record({{"d", 1.5}, {"comp", Value::fn([self, run] {
                                     if (!self->takeGachaGems(1, run)) return;
                                     if (self->isGachaRun(run))
                                         self->luckyBag->InfoPanel->visible = false;
                                     // Level and pity are read before the draw is applied, as
                                     // applyGachaPrize changes one or the other. This happens
                                     // whether or not the run is still current: the gems are
                                     // already paid.
                                     const double before = self->gachaLevel();
                                     const double pity = self->loadCountLocal("gacyaPerHosei");
                                     const GacyaPrize prize = self->getGacyaO();
                                     self->applyGachaPrize(prize, self->getHourCoin(1));
                                     // With a target of 2 per cent and a pity of 10, p1 is 12 and
                                     // the text after a miss reads 12% to 13%.
                                     const double p1 = prize.per + pity;
                                     self->showGachaPrize(prize, before, p1, p1 + 1, run);
                                 })}}));
}

// Replaces the halo, so that one at most is kept in _gokouGacya. A win gives a yellow one, a miss
// a pale blue one.
void GameMain::addGachaHalo(bool isWin, double y) {
    if (!luckyBag) return;
    RM(_gokouGacya);
    _gokouGacya = addGokou(luckyBag->Bg);
    if (!_gokouGacya) return;
    // Lets touches pass by the halo to what is under it.
    _gokouGacya->mouseEnabled = false;
    _gokouGacya->colorMultiply = isWin ? 0xFFFF00 : 0xAAFFFF;
    _gokouGacya->y = y;
    SC(_gokouGacya, 1.55);
}

// Builds the picture of a prize for both kinds of draw. The result is null when the library gives
// no clip, and callers test for that.
GameMain::ClipRef GameMain::makeGachaPrizeClip(const GacyaPrize& prize, double levelBefore) {
    ClipRef clip = P.library().createClip("MC_gacya_item2");
    if (!clip) return nullptr;
    // A prize without a positive frame number shows the clip's last frame.
    clip->gotoAndStop(prize.frame > 0 ? prize.frame : clip->totalFrames());
    auto box = std::dynamic_pointer_cast<plat::MovieClip>(clip->getChildByName("Rare"));
    if (box) box->gotoAndStop(prize.isExp ? 2 : 3);
    // Cards take their character from the level before the draw; the stored level has already
    // moved on by the time the clip is made, which for a ten-draw can be several wins later.
    if (!prize.isWaza && !prize.isExp) addGachaKyara(clip, box, levelBefore);
    return clip;
}

// Display only: the prize is already stored, so returning early for a stale run costs the player
// nothing.
void GameMain::showGachaPrize(const GacyaPrize& prize, double levelBefore, double p1, double p2,
                              std::uint64_t run) {
    if (!isGachaRun(run)) return;
    LuckyBag& b = *luckyBag;
    const bool isCard = !prize.isWaza && !prize.isExp;
    // The previous single draw's prize is taken away before its reference is overwritten.
    if (b.prize) RMT(b.prize);
    b.prize = makeGachaPrizeClip(prize, levelBefore);
    if (!b.prize || !b.Item) return;
    AD(b.Item, b.prize, 0, -100, 0);
    b.Item->visible = true;
    addGachaHalo(!prize.isExp, -50);
    T(Value(b.prize), plat::record({{"t", 1},
                                    {"s", isCard ? 2.5 : 1.5},
                                    {"be", plat::record({{"s", isCard ? 3.5 : 2.5}})}}));
    Shake(self(), 30, 0.7);
    SndSE("SE_cheer");
    SndSE("SE_syarara");
    if (b.BtnEnd) {
        SC(b.BtnEnd, 0);
        b.BtnEnd->visible = true;
        T(Value(b.BtnEnd), plat::record({{"d", 0.3}, {"t", 0.3}, {"s", 1}}));
    }
    if (b.result_txt) b.result_txt->y = isCard ? 135 : 52;

    const std::string hour = addComma(getHourCoin(1), !_isE);
    GameMain* self = this;
    T(Value(plat::record()),
      plat::record(
          {{"d", 0.5},
           {"comp", Value::fn([self, prize, isCard, hour, p1, p2, run] {
                // Checked again because the screen can be left during the half-second wait.
                if (!self->isGachaRun(run)) return;
                LuckyBag& bag = *self->luckyBag;
                if (bag.result_txt) bag.result_txt->setHtmlText(prize.name + "！");
                // A skill prize takes neither branch below: it shows its name and no bonus text.
                if (prize.isExp) {
                    self->animeCoinFerver(
                        48, Value::fn([self] {
                            return Value(plat::ObjectRef(self->P.library().createClip("MC_exp")));
                        }));
                    self->animeTxtY(
                        floatingText(
                            self->_isE
                                ? "You get 1hours exp bonus."
                                : "<font color='#FFFFFF' size='28'>1時間分の経験値ボーナス\n<font "
                                  "color='#FFFF00'>" +
                                      hour + "exp </font>GET</font>"),
                        W2, 580, 0x000000, 2.5, -300, false, 2);
                    // The rate line is left out from 100 per cent on, where there is no rise left
                    // to announce.
                    if (!self->_isE && p1 < 100) {
                        const std::string rate = floatingText(
                            "<font color='#FFFFFF' size='28'>レア確率<font "
                            "color='#FFFF00'>+1%</font>上昇\n" +
                            plat::numberToText(p1) + "%→<font color='#FFFF00'>" +
                            plat::numberToText(p2) + "%</font></font>");
                        // Comes 0.6 later because both texts start at the same spot and would
                        // otherwise cover each other.
                        self->T(Value(plat::record()),
                                plat::record({{"d", 0.6}, {"comp", Value::fn([self, rate, run] {
                                                               if (self->isGachaRun(run))
                                                                   self->animeTxtY(rate, W2, 580,
                                                                                   0x000000, 2.5,
                                                                                   -300, false, 2);
                                                           })}}));
                    }
                } else if (isCard) {
                    self->animeTxtY(
                        self->_isE ? "<font color='#FFFFFF' size='38'>Tap＆AutoTap<font "
                                     "color='#FFFF00'>+1.5times PowUP!!</font></font>"
                                   : "<font color='#FFFFFF' size='38'>タップ力＆自動タップ力<font "
                                     "color='#FFFF00'>1.5倍強化！</font></font>",
                        W2, H2, 0x000000, 4, -400, false, 2);
                    self->showGacyaPowResult(false);
                    if (bag.prize) {
                        // The clip owns this listener, so a strong reference inside it would form
                        // a cycle and keep the clip alive for good.
                        std::weak_ptr<plat::MovieClip> weak = bag.prize;
                        bag.prize->addEventListener(
                            plat::events::MouseDown, [self, weak](plat::Event&) {
                                auto clip = weak.lock();
                                if (!clip) return;
                                // The present scale serves as the state: at rest the card is at
                                // 2.5, below 3, so a tap enlarges it to 4.16; the next tap finds
                                // 4.16 and returns it to 2.5 at its place of y -100.
                                const bool zoomIn = clip->scaleX < 3;
                                if (zoomIn) self->HD(clip);
                                self->T(Value(clip), plat::record({{"t", 0.3},
                                                                   {"s", zoomIn ? 4.16 : 2.5},
                                                                   {"x", 0},
                                                                   {"y", zoomIn ? -35 : -100}}));
                            });
                    }
                }
            })}}));
}

// Pays, makes and stores all ten draws in one step, then hands them to the reveals. Leaving the
// screen part-way therefore loses only the show, not the prizes.
void GameMain::onGacha10() {
    if (!luckyBag) return;
    if (luckyBag->result_txt) luckyBag->result_txt->setHtmlText("");
    if (loadNumLocal("gem") < 10) {
        showDialogNotEnoughGem(10);
        return;
    }
    startGachaAnime();
    const std::uint64_t run = luckyBag->run;
    GameMain* self = this;
    T(Value(plat::record()),
      plat::record({{"d", 1.5}, {"comp", Value::fn([self, run] {
                                     if (!self->takeGachaGems(10, run)) return;
                                     // The draws and their store changes, all at once.
                                     const double hour = self->getHourCoin(1);
                                     std::vector<LuckyBag::Draw> draws;
                                     // The draws depend on each other: each one is applied before
                                     // the next begins, so a win moves the target on and a miss
                                     // raises the pity for the draws after it.
                                     for (int i = 0; i < 10; ++i) {
                                         LuckyBag::Draw d;
                                         d.levelBefore = self->gachaLevel();
                                         const double pity = self->loadCountLocal("gacyaPerHosei");
                                         d.prize = self->getGacyaO();
                                         self->applyGachaPrize(d.prize, hour);
                                         // The next draw's miss per cent: the target just drawn
                                         // at the pity before this draw.
                                         d.p2 = d.prize.per + pity;
                                         // With a target of 2 per cent and a pity of 5, p2 is 7
                                         // and p1 is 93.
                                         d.p1 = 100 - d.p2;
                                         self->_normalGachaPer = d.p1;
                                         // Read after the prize is applied, so on a win levelAfter
                                         // is levelBefore + 1 and next is the following target.
                                         d.levelAfter = self->gachaLevel();
                                         d.next = self->gachaTarget();
                                         d.hourExp = hour;
                                         draws.push_back(d);
                                     }
                                     // Everything below is display. A stale run stops here with
                                     // its prizes stored and leaves the screen's draws and slots
                                     // untouched.
                                     if (!self->isGachaRun(run)) return;
                                     LuckyBag& b = *self->luckyBag;
                                     b.draws = std::move(draws);
                                     b.haloWon = false;
                                     if (b.InfoPanel) {
                                         b.InfoPanel->y = 250;
                                         self->SC(b.InfoPanel, 0.8);
                                     }
                                     // Every slot waits at scale 0; its prize is made just
                                     // before its reveal, so that no frame makes them all.
                                     for (std::size_t i = 0; i < b.draws.size(); ++i) {
                                         if (b.slots[i]) self->RMT(b.slots[i]);
                                         // The reference must be null as well: fillGachaSlot skips
                                         // a slot that holds a clip, so the last ten-draw's prize
                                         // would otherwise appear again.
                                         b.slots[i] = nullptr;
                                         if (b.pos[i]) self->SC(b.pos[i], 0);
                                     }
                                     self->revealGacha10(0, run);
                                 })}}));
}

// Makes the prize clip of one slot, once. It is called ahead of time by the previous reveal and
// again by the slot's own reveal, and whichever comes second finds the slot filled and returns.
void GameMain::fillGachaSlot(std::size_t i) {
    if (!luckyBag) return;
    LuckyBag& b = *luckyBag;
    if (i >= b.draws.size() || b.slots[i] || !b.pos[i]) return;
    const LuckyBag::Draw& d = b.draws[i];
    ClipRef clip = makeGachaPrizeClip(d.prize, d.levelBefore);
    if (!clip) return;
    AD(b.pos[i], clip, 0, 0, 1);
    const double w = clip->width();
    // Brings pictures of different sizes to a width of 100: a clip 250 wide is scaled to 0.4. A
    // width of 0 would divide by zero and is left as it is.
    if (w > 0) SC(clip, 100 / w);
    // Numbers the cards from the level before the draw, so level 15 is labelled No1. The label is
    // added after the width was measured and so has no effect on the scale.
    if (!d.prize.isWaza && !d.prize.isExp)
        addTxt(clip,
               "<font color='#000000' size='25'>No" + plat::numberToText(d.levelBefore - 14) +
                   "</font>",
               0, TopSize(clip) - 30);
    b.slots[i] = clip;
}

// Shows draw i, updates the next-prize panel and schedules draw i + 1; after the last draw it
// brings up the end button and makes the cards tappable.
void GameMain::revealGacha10(std::size_t i, std::uint64_t run) {
    if (!luckyBag) return;
    LuckyBag& b = *luckyBag;
    // Raising the run number makes the callbacks still waiting with the old number stale, even if
    // the player comes back. It is raised only while this chain's run is the latest, so a newer
    // run is not cancelled by an old one.
    if (!isGachaRun(run)) {
        // Leaving the tab cancels the reveals still to come; the return shows the idle state.
        if (b.run == run) ++b.run;
        return;
    }
    if (i >= b.draws.size()) return;
    // A copy, because the delayed text below still needs it after this call has returned.
    const LuckyBag::Draw d = b.draws[i];
    const bool isCard = !d.prize.isWaza && !d.prize.isExp;
    const bool isWin = !d.prize.isExp;
    const plat::ContainerRef slot = b.pos[i];
    GameMain* self = this;
    // Needed for the first slot, which no earlier reveal has prepared, and a fallback for the
    // others.
    fillGachaSlot(i);
    // The next slot's prize is made a few frames from now, between two reveals.
    if (i + 1 < b.draws.size())
        T(Value(plat::record()), plat::record({{"d", 0.1}, {"comp", Value::fn([self, i, run] {
                                                                if (self->isGachaRun(run))
                                                                    self->fillGachaSlot(i + 1);
                                                            })}}));

    if (slot) {
        slot->x = 0;
        slot->y = 0;
        SC(slot, isCard ? 4 : 0);
        HD(slot);
    }
    // The first reveal sets a halo, and after that only the first win does: miss, miss, win, win
    // gives halos at the first and third reveal, and a later miss does not replace the winner's.
    if (i == 0 || (isWin && !b.haloWon)) addGachaHalo(isWin, 0);
    if (isWin) b.haloWon = true;

    const std::string hour = addComma(d.hourExp, !_isE);
    if (isWin) SndVO("VO_syan");
    T(Value(plat::record()),
      plat::record(
          {{"d", 0.1},
           {"comp", Value::fn([self, d, isWin, hour, run] {
                if (!self->isGachaRun(run)) return;
                if (!isWin) {
                    self->animeCoinFerver(
                        10, Value::fn([self] {
                            return Value(plat::ObjectRef(self->P.library().createClip("MC_exp")));
                        }));
                    self->animeTxtY(
                        floatingText(
                            self->_isE ? "You get 1hours exp bonus."
                                       : "<font color='#FFFFFF' "
                                         "size='24'>1時間分のEXPボーナス\n<font color='#FFFF00'>" +
                                             hour +
                                             "exp </font>GET\n<font color='#FFFFFF'>レア+1%<font "
                                             "color='#FFFF00'>(" +
                                             plat::numberToText(d.p2) + "%)</font></font>"),
                        W2, 280, 0x000000, 3, -300, false, 2);
                    return;
                }
                self->animeTxtY(
                    floatingText(self->_isE ? "RARE!!"
                                            : "<font color='#FFFF00' size='24'>" + d.prize.name +
                                                  "</font>キター！\n<font color='#FFFFFF' "
                                                  "size='24'>福袋が進化しました！</font>"),
                    W2, 280, 0xFF0000, 3, -300, false, 3);
                self->SndSE("SE_1up");
                self->SndSE("SE_syarara");
            })}}));

    // The panel names what the next draw would aim at.
    if (b.InfoPanel) {
        const ClipRef& panel = b.InfoPanel;
        // A skill target uses its own number as the panel frame; card targets share frame 15.
        panel->gotoAndStop(d.next.isWaza ? d.next.waza : 15);
        auto write = [&](const char* name, const std::string& html) {
            if (auto f = std::dynamic_pointer_cast<plat::TextField>(panel->getChildByName(name)))
                f->setHtmlText(html);
        };
        std::string missName = _isE ? "1hours\nexp" : "1時間分の\n経験値";
        // The panel shows the names on one line, so the line breaks are taken out of copies; the
        // draw's own name is unchanged.
        std::erase(missName, '\n');
        std::string nextName = d.next.name;
        std::erase(nextName, '\n');
        write("name1_txt", missName);
        write("name2_txt", nextName);
        write("per1_txt", plat::numberToText(d.p1) + "%");
        write("per2_txt", "<font color='#FF0000'>" + plat::numberToText(d.p2) + "%</font>");
        if (!d.next.isWaza) {
            auto card = std::dynamic_pointer_cast<plat::MovieClip>(panel->getChildByName("Card2"));
            // Uses the level after this draw, since the panel shows the card the next draw aims
            // at.
            addGachaKyara(panel, card, d.levelAfter);
            if (card) card->gotoAndStop(2);
        }
    }

    if (slot) {
        // dx, dy and ds are the slot's remembered place and scale; the tweens end there after the
        // slot was moved to the origin.
        const double dx = slot->get("dx").toNumber(), dy = slot->get("dy").toNumber();
        const double ds = slot->get("ds").toNumber();
        if (isCard)
            T(Value(slot), plat::record({{"t", 2},
                                         {"tr", "easeOutInExpo"},
                                         {"x", dx},
                                         {"y", dy},
                                         {"s", ds},
                                         {"be", plat::record({{"x", 0}, {"y", 0}, {"s", 5.5}})}}));
        else
            T(Value(slot),
              plat::record({{"t", 0.5},
                            {"tr", easeOutExpo},
                            {"x", dx},
                            {"y", dy},
                            {"s", ds},
                            {"be", plat::record({{"x", dx}, {"y", dy}, {"s", 2.5}})}}));
    }

    if (i + 1 < b.draws.size()) {
        // The wait is at least as long as the slot's tween, 2 for a card and 0.5 within 1 for the
        // rest, so a prize has landed before the next one starts.
        T(Value(plat::record()),
          plat::record({{"d", isCard ? 2 : 1},
                        {"comp", Value::fn([self, i, run] { self->revealGacha10(i + 1, run); })}}));
        return;
    }

    // The last reveal.
    Shake(plat::DisplayObject::self(), 30, 0.7);
    SndSE("SE_cheer");
    if (b.BtnEnd) {
        SC(b.BtnEnd, 0);
        b.BtnEnd->visible = true;
        T(Value(b.BtnEnd), plat::record({{"d", 0.5}, {"t", 0.3}, {"s", 1}}));
    }
    if (b.InfoPanel) b.InfoPanel->visible = false;
    // Taps are enabled only now, so a zoom cannot clash with a reveal still moving the same slot.
    // Skills, experience and slots without a clip get no listener.
    for (std::size_t k = 0; k < b.draws.size(); ++k) {
        const GacyaPrize& p = b.draws[k].prize;
        if (p.isWaza || p.isExp || !b.slots[k] || !b.pos[k]) continue;
        // The slot holds the clip and the clip holds the listener, so a strong reference back to
        // the slot would keep all of them alive.
        std::weak_ptr<plat::DisplayContainer> weak = b.pos[k];
        b.slots[k]->addEventListener(plat::events::MouseDown, [self, weak](plat::Event&) {
            auto s = weak.lock();
            if (!s) return;
            // The listener is on the clip, but the whole slot is scaled. Below 2 it grows to 5 at
            // the origin; otherwise it goes back to its remembered place.
            if (s->scaleX < 2) {
                self->HD(s);
                self->T(Value(s), plat::record({{"t", 0.3}, {"s", 5}, {"x", 0}, {"y", 0}}));
            } else {
                self->T(Value(s), plat::record({{"t", 0.3},
                                                {"s", s->get("ds")},
                                                {"x", s->get("dx")},
                                                {"y", s->get("dy")}}));
            }
        });
    }
    if (gachaLevel() > 14) showGacyaPowResult(true);
}
