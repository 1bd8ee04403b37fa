// The battle screen's start, its input loop and the shells.

#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "platform/sound.h"

namespace {

using plat::record;
using plat::Value;

}  // namespace

// Starts the battle screen and runs its shots. initGame creates the shared Battle state, finds the
// screen's parts and calls the other init steps; it must come first, because initEvent uses that
// state unchecked. Presses and the auto-fire ticker both lead through onTap to shootCoin, which
// sends off a shell whose `up` function calls checkShellHit. A hit goes on to attackTap, which
// takes the hit points. The update methods redraw counters and the shooter from stored values and
// can be called again at any time.
void GameMain::initGame() {
    // Once per run: a second call would bind every hook twice.
    if (battle || !_p) return;
    analiticsPage("Game");

    // Created before any lookup or init step, since initEvent dereferences it. Parts that are
    // missing or of another kind stay null, which is why later code tests each one before use.
    battle = std::make_shared<Battle>();
    Battle& b = *battle;
    _p2 = _p;
    b.screen = _p;
    b.tapHit = battle::part(_p, "TapHit");
    b.btnMain = battle::part<plat::MovieClip>(_p, "BtnMain");
    b.body = battle::part(_p, "BtnMain.Body");
    b.enemy = battle::part<plat::MovieClip>(_p, "Enemy");
    b.iconExp = battle::part(_p, "IconExp");
    b.expTxt = battle::part<plat::TextField>(_p, "exp_txt");
    b.coinTxt = battle::part<plat::TextField>(_p, "coin_txt");
    b.btnHeal = battle::part<plat::MovieClip>(_p, "BtnHeal");
    b.btnRetire = battle::part<plat::MovieClip>(_p, "BtnRetire");
    b.btnSetting = battle::part(_p, "BtnSetting");
    b.gaugeMask = battle::part(_p, "GaugeEnemyHP.Mask");
    b.gaugeMask2 = battle::part(_p, "GaugeEnemyHP.Mask2");
    b.enemyHpTxt = battle::part<plat::TextField>(_p, "enemyHp_txt");

    if (b.expTxt) b.expTxt->autoSize = plat::AutoSize::Center;
    // What only shows takes no touches: presses go through to the tap area and the strip.
    for (const char* name : {"Bg", "Line", "StageTxtMc", "GaugeStage", "GaugeEnemyHP", "IconExp",
                             "Drink", "IntervalTxtMc", "Warning"})
        if (auto part = battle::part(_p, name)) BtnOff(part);
    if (auto bom = battle::part(_p, "Bom")) bom->visible = false;
    if (auto bunsin = battle::part(_p, "Bunsin")) {
        bunsin->visible = false;
        BtnOff(bunsin);
    }

    showStageInterval(-1);
    updateHealBtn();
    updateDrink();

    // Booting on a boss stage enters retire mode: a boss is never resumed after a restart.
    if (isBoss()) {
        // Saved before the init calls further down, so that whatever they read from the store
        // already finds the retire flag.
        saveLocal("isRetire", true);
        saveLocal("bossStartTime", plat::Null{});
    }

    if (b.btnSetting) {
        GameMain* self = this;
        Btn(b.btnSetting, Value::fn([self] {
                // The battle is only made invisible; its state is kept and nothing here stops the
                // auto-fire ticker. updateGamePage makes the screen visible again.
                if (self->_p) self->_p->visible = false;
                for (const char* name : {"Setting", "Tab"}) {
                    if (auto screen = self->root2 ? self->root2->getChildByName(name) : nullptr)
                        self->HD(screen, true);
                }
            }));
    }

    if (auto warning = battle::part(_p, "Warning")) warning->visible = false;
    initComTxt();

    initEvent();
    initEnemy();
    initCharge();
    initSkill();

    updateStageTxt();
    updateCoinTxt();
    startGameBGM();
    updateMainBtnAA();
    checkShareReward();

    // The order matters: resetEnemyHp writes the new hit points into _enemyHp_anime, and
    // updateEnemyHpText draws from there, so the other way round the text would show the value
    // from before.
    resetEnemyHp();
    updateEnemyHpText();
}

void GameMain::initEvent() {
    Battle& b = *battle;
    GameMain* self = this;
    // The shooter and the enemy are held as clips, so they are converted to DisplayRef to give the
    // braced list a single element type.
    for (const DisplayRef& part : {DisplayRef(b.btnMain), b.body, DisplayRef(b.enemy), b.iconExp})
        InitMat(part);

    if (b.btnHeal) {
        Btn(b.btnHeal, Value::fn([self] {
                // With no gems the press ends here with a sound and a message, and no skill is
                // healed.
                if (self->loadNumLocal(self->_gem_key) <= 0) {
                    self->SndSE("SE_cancel");
                    const std::string msg =
                        self->_isE ? "Pomrin-gem is\nnot currently." : "現在ぽむりん玉はありません";
                    self->animeTxtY("<font size='22' color='#FFFFFF'>" + msg + "</font>", W2 + 50,
                                    H2 - 100, 0x000000, 2, -100, false);
                    return;
                }
                self->healAllSkill();
                // The lucky bag's gem count changes with the heal button's.
                self->updateGemTxt();
            }));
    }
    if (b.btnRetire) Btn(b.btnRetire, Value::fn([self] { self->onBtnRetire(); }));

    if (b.tapHit) {
        // The finger's x on the battle screen; the shooter does not follow during a body attack.
        auto follow = [self](const plat::Event& e) {
            Battle& b = *self->battle;
            if (!b.btnMain || !b.screen || b.btnMain->get("isBodyAttack").isSet()) return;
            // The event carries stage coordinates, while the shooter is a direct child of the
            // screen and is placed in the screen's own. Without the conversion a shifted or scaled
            // screen would send it to the wrong x.
            const double x = b.screen->globalToLocal({e.stageX, e.stageY}).x;
            self->T(Value(plat::ObjectRef(b.btnMain)), record({{"t", 0.5}, {"x", x}}));
        };
        b.tapHit->addEventListener(plat::events::MouseDown, [self, follow](plat::Event& e) {
            self->battle->following = true;
            self->sndSE_rensa();
            follow(e);
            self->onTap(true);
        });
        b.tapHit->addEventListener(plat::events::MouseMove, [self, follow](plat::Event& e) {
            if (self->battle->following) follow(e);
        });
        // A release anywhere ends the following.
        P.stage().addEventListener(plat::events::MouseUp, [self](plat::Event&) {
            if (self->battle) self->battle->following = false;
        });

        // The auto-fire ticker: one shot when more than 1.2 s of the app's timer have passed
        // since the last, never more than one however long the pause.
        b.lastAutoShotMs = P.clock().runMs();
        T(Value(plat::ObjectRef(b.tapHit)),
          record({{"t", 999999999}, {"up", Value::fn([self] {
                                         const double now = self->P.clock().runMs();
                                         Battle& b = *self->battle;
                                         if (now - b.lastAutoShotMs > 1200) {
                                             // Counting on from now drops the time missed. Adding
                                             // 1200 instead would leave 4800 ms owed after a 6000
                                             // ms pause and fire several shots in quick
                                             // succession.
                                             b.lastAutoShotMs = now;
                                             self->onTap();
                                         }
                                     })}}));
    }
}

// A body attack suppresses only the squash; the shot is still fired.
void GameMain::onTap(bool isTap) {
    if (!battle) return;
    Battle& b = *battle;
    if (b.body && !(b.btnMain && b.btnMain->get("isBodyAttack").isSet())) {
        // The squash: from the home scale through a flattened control back to it.
        const double ds = b.body->get("ds").toNumber();
        // Put back to the home scale first, because a fast second tap can come while the last
        // squash is still under way.
        b.body->scaleX = b.body->scaleY = ds;
        T(Value(plat::ObjectRef(b.body)),
          record({{"t", 0.6}, {"s", ds}, {"be", record({{"s", 0.3}})}, {"tr", "easeOutBack"}}));
    }
    // One manual tap in twenty becomes a charged shot. isTap is tested first, so automatic shots
    // never charge and draw no random number here.
    if (isTap && P.random().next() < 1.0 / 20)
        shootCoin(true, true);
    else
        shootCoin(isTap);
}

// A plain manual tap plays no sound here, as the press handler has already played one; it
// refreshes the experience counter instead.
void GameMain::shootCoin(bool isTap, bool isCharge) {
    if (!battle || !battle->btnMain) return;
    Battle& b = *battle;
    if (!isTap)
        SndSE("SE_shoot", 0, 0.4);
    else if (isCharge)
        SndSE("SE_takara_up", 0, 0.75);
    else
        updateCoinTxt();

    // Charge comes before power: a charged shot is kind 2 even while _powRate is above 1, and kind
    // 3 is left to uncharged shots.
    int kind = isCharge ? 2 : 1;
    if (!isCharge && _powRate > 1) kind = 3;
    ClipRef shell = getMyShellCache(kind);
    if (!shell) return;

    // The two rolls are independent, so one shell can be both large and fast. attackTap then
    // triples twice, turning 10 into 90, whereas a charged shell is only doubled whatever these
    // flags say.
    const bool isLarge = P.random().next() < _LARGE_SHOT_RATE;
    const bool isSpeed = P.random().next() < 1.0 / 20;
    // All four flags are written for each shot, so a shell that is used again cannot carry over
    // those of its last flight.
    shell->set("isAuto", !isTap);
    shell->set("isCharge", isCharge);
    shell->set("isLarge", isLarge);
    shell->set("isSpeed", isSpeed);
    double scale = isLarge ? 2 : 0.65;
    if (isCharge) scale = 1.1;
    shell->scaleX = shell->scaleY = scale;
    shell->x = b.btnMain->x;
    shell->y = b.btnMain->y - 100;

    GameMain* self = this;
    // The functions below hold the shell weakly, so they do not keep it alive, and they do nothing
    // once it is gone.
    std::weak_ptr<plat::MovieClip> weak = shell;
    const Value end = Value::fn([self, weak] {
        if (auto s = weak.lock()) self->resetShell(s);
    });
    // Moves the shell by a share of its remaining way to the enemy.
    auto home = [self](plat::DisplayObject& s, double share) {
        const ClipRef& enemy = self->battle->enemy;
        if (!enemy) return;
        // The steps shrink as the shell nears: from 320 away a share of 1/32 moves it 10, the next
        // time about 9.7. It need not arrive exactly, since checkShellHit accepts any distance
        // below 77. The enemy's position is read anew each time, so a moving enemy is followed.
        s.x += (enemy->x - s.x) * share;
        s.y += (enemy->y - s.y) * share;
    };
    const Value target{plat::ObjectRef(shell)};

    if (isCharge) {
        const double turn = P.random().next() < 0.5 ? 7 : -7;
        T(target, record({{"t", 4 / _speedRate},
                          {"tr", "easeNone"},
                          {"up", Value::fn([self, weak, home, turn] {
                               auto s = weak.lock();
                               if (!s) return;
                               home(*s, 1.0 / 32);
                               s->rotation += turn;
                               self->checkShellHit(s);
                           })},
                          {"comp", end}}));
    } else if (_isHoming) {
        // No x or y goal is given, because home moves the shell itself. A higher _speedRate raises
        // the share from 1/18 to 1/5 here, while for the other shells it divides `t`.
        T(target, record({{"t", 4},
                          {"up", Value::fn([self, weak, home] {
                               auto s = weak.lock();
                               if (!s) return;
                               home(*s, self->_speedRate > 1 ? 1.0 / 5 : 1.0 / 18);
                               self->checkShellHit(s);
                           })},
                          {"comp", end}}));
    } else {
        // A straight shot does not aim: its goal lies at a random x from -500 to 500, far above
        // the screen's origin. isSpeed cuts `t` from 2 to 0.5 in this branch only, though a homing
        // shell with the flag still gets the extra damage.
        const double goalX = -500 + 1000 * P.random().next();
        T(target, record({{"t", (isSpeed ? 0.5 : 2) / _speedRate},
                          {"x", goalX},
                          {"y", -800},
                          {"tr", "easeNone"},
                          {"up", Value::fn([self, weak] {
                               if (auto s = weak.lock()) self->checkShellHit(s);
                           })},
                          {"comp", end}}));
    }
}

// Returns whether the shell touches the enemy, and is false while the enemy is dead or a warning
// runs. A rate of 0 only tests the contact and deals no damage, yet still returns true.
bool GameMain::checkShellHit(const DisplayRef& shell, double rate, bool remove) {
    if (_isEnemyDead || _isWarning || !shell || !battle || !battle->enemy) return false;
    const ClipRef& enemy = battle->enemy;
    // Measured between the two positions, not the pictures, so a large shell reaches no further
    // than a small one. Offsets of 60 and 45 give 75, a hit; 60 and 50 give about 78, a miss.
    if (std::hypot(shell->x - enemy->x, shell->y - enemy->y) >= 77) return false;
    if (rate != 0) attackTap(shell, false, rate, remove);
    return true;
}

void GameMain::initCharge() {
    if (auto gauge = battle ? battle::part(battle->btnMain, "GaugeCharge") : nullptr) RM(gauge);
}

void GameMain::updateCoinTxt(double value) {
    if (!battle) return;
    if (battle->coinTxt) battle->coinTxt->visible = false;
    // The value -1 stands for "read the stored experience"; any other value is shown as given and
    // is not saved.
    if (value == -1) {
        value = loadLocal(_exp_key).toNumber();
        if (!std::isfinite(value)) value = 0;
    }
    showGameExp(value);
}

void GameMain::showGameExp(double value) {
    if (!battle) return;
    centerTxtIcon(value, battle->expTxt, battle->iconExp);
}

void GameMain::updateMainBtnAA() {
    if (!battle || !battle->body) return;
    // Only a container can hold the picture; for any other kind of body the method ends here,
    // without refreshing the evolution gauge either.
    auto body = std::dynamic_pointer_cast<plat::DisplayContainer>(battle->body);
    if (!body) return;
    if (auto old = body->getChildByName("chara")) RM(old);
    if (ClipRef pic = getKyoukaKyara()) {
        // The next call finds the old picture by this name, so it must match the lookup above or
        // pictures would pile up.
        pic->name = "chara";
        BtnOff(pic);
        const plat::Rect r = pic->getBounds(pic.get());
        // A picture without width or height keeps its scale, which avoids dividing by zero.
        if (r.w > 0 && r.h > 0) {
            // Fits the picture into a 180 by 180 box with its proportions kept. At 200 by 300 the
            // width gives 0.9, but the height would be 270, so 0.6 is used and the picture becomes
            // 120 by 180.
            double s = 180 / r.w;
            if (r.h * s > 180) s = 180 / r.h;
            // The small-characters switch of the settings draws the shooter at 70 %.
            pic->scaleX = pic->scaleY = _isPowerSafe2 ? s * kSmallCharaScale : s;
        }
        body->addChild(pic);
    }
    updateGameCharaEvoGauge();
}

void GameMain::updateGamePage() {
    // Done before the battle check, so the page appears even if initGame has not yet made the
    // state.
    if (_p) _p->visible = true;
    if (!battle) return;
    updateWazaData();
    updateGameCharaEvoGauge();
    updateHealBtn();
}

void GameMain::updateHealBtn() {
    if (!battle || !battle->btnHeal) return;
    auto txt = battle::part<plat::TextField>(battle->btnHeal, "_txt");
    if (!txt) return;
    const std::int32_t gem = loadNumLocal(_gem_key);
    // A count of 999 is shown in full, 1000 and above as "x999+", which keeps the text short.
    txt->setText("x" + (gem > 999 ? std::string("999+") : std::to_string(gem)));
}

// Call this after the stored gem count changes, so that both places showing it agree. The gacha
// text is refreshed even when there is no battle and updateHealBtn returns early.
void GameMain::updateGemTxt() {
    updateHealBtn();
    updateGachaGemTxt();
}
