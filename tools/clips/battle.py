"""The battle screen MC_Game2 and the reward bag MC_coin_fukuro.

MC_Game2 is drawn around the centre of the stage: x from -320 to 320, y from -480 (top) to
480, and MC_root places it at (320, 480). The field runs from the top of the stage to the top of
the tab bar (stage y 840, battle y 360). Parts the battle only fills or moves are named as the
game finds them."""

import math

from .common import (GOLD, OUTLINE, PANEL, SKY_BOTTOM, SKY_TOP, TEXT, WHITE, W, H, ACCENT,
                     ACCENT_LIGHT, SECOND, SECOND_LIGHT, lang_clip, rect, rrect, text)

W2, H2 = W / 2, H / 2
FIELD_BOTTOM = 840 - H2  # the top of the tab bar, in battle coordinates
FIELD_H = FIELD_BOTTOM + H2
RED = "#E8585A"
BOSS_TOP = "#5B2A4E"
BOSS_BOTTOM = "#C0607A"
CREAM_BLOB = "#FFF1DC"


def backdrop(sky_top, sky_bottom, hill1, hill2, ground, ground2):
    """Sky, two hills and the meadow, over the whole field."""
    return [
        rect(-W2, -H2, W, 620, sky_top, fill2=sky_bottom),
        {"ellipse": [-480, 60, 560, 220], "fill": hill1},
        {"ellipse": [-60, 40, 560, 240], "fill": hill2},
        rect(-W2, 140, W, FIELD_BOTTOM - 140, ground, fill2=ground2),
    ]


def clouds(alpha):
    return [
        {"ellipse": [-260, -330, 120, 50], "fill": WHITE, "alpha": alpha},
        {"ellipse": [-220, -350, 90, 60], "fill": WHITE, "alpha": alpha},
        {"ellipse": [110, -250, 140, 54], "fill": WHITE, "alpha": alpha * 0.95},
        {"ellipse": [150, -274, 90, 64], "fill": WHITE, "alpha": alpha * 0.95},
    ]


def bg():
    """Frame 1 an ordinary stage; frames 2 (Japanese) and 3 (English) a boss stage."""
    items = [
        {"name": "field", "frame": 1, "shape": backdrop(SKY_TOP, SKY_BOTTOM, "#A8E07A",
                                                          "#97D86A", "#8CCF5E", "#6FB64A")
                                                 + clouds(0.9)},
        {"name": "field", "frames": [2, 3], "shape": backdrop(BOSS_TOP, BOSS_BOTTOM, "#7A4A6E",
                                                                "#6A3C60", "#5E3A58", "#472B43")
                                                       + clouds(0.25)},
    ]
    for frame, word in ((2, "ボス戦"), (3, "BOSS BATTLE")):
        items.append(text("boss", word, -W2, 60, W, 70, size=56, color=WHITE, bold=True,
                          frame=frame, alpha=0.22, mouse=False))
    return {"frames": 3, "items": items}


def retire_button():
    """Frames 1 and 2 give up the boss fight, frames 3 and 4 ask for a re-match (ja, en)."""
    w, h = 132, 88
    words = ["リタイア", "Retire", "ボス再戦", "BOSS\nrematch"]
    items = [{"name": "shadow", "shape": [rrect(0, 6, w, h, 22, "#000000", alpha=0.18)]},
             {"name": "bg", "frames": [1, 2],
              "shape": [rrect(0, 0, w, h, 22, SECOND_LIGHT, OUTLINE, 3, fill2=SECOND)]},
             {"name": "bg", "frames": [3, 4],
              "shape": [rrect(0, 0, w, h, 22, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT)]},
             {"name": "shine", "shape": [rrect(10, 6, w - 20, 26, 14, WHITE, alpha=0.28)]}]
    for frame, word in enumerate(words, start=1):
        two_lines = "\n" in word
        size = 22 if two_lines else 26
        items.append(text("label", word, 0, 14 if two_lines else 26, w, 64, size=size,
                          color=WHITE, bold=True, outline=OUTLINE, outlineWidth=3, frame=frame,
                          mouse=False))
    return {"frames": 4, "items": items}


def heal_button():
    """The heal button: a heart and the gem count `_txt`."""
    w, h = 120, 88
    return {"items": [
        {"name": "shadow", "shape": [rrect(0, 6, w, h, 22, "#000000", alpha=0.18)]},
        {"name": "bg", "shape": [rrect(0, 0, w, h, 22, "#FF9FB8", OUTLINE, 3, fill2="#F2577F")]},
        {"name": "heart", "mouse": False, "shape": [
            {"circle": [30, 30, 12], "fill": WHITE},
            {"circle": [50, 30, 12], "fill": WHITE},
            {"polygon": [19, 35, 61, 35, 40, 58], "fill": WHITE}]},
        text("_txt", "x1", 58, 24, 58, 40, size=24, color=WHITE, bold=True, outline=OUTLINE,
             outlineWidth=3, align="left", mouse=False),
    ]}


def setting_button():
    """A round gear."""
    teeth = []
    for k in range(8):
        a = math.pi * 2 * k / 8
        cx, cy = 44 + 24 * math.cos(a), 44 + 24 * math.sin(a)
        teeth.append({"circle": [round(cx, 1), round(cy, 1), 8], "fill": "#E9EEF5",
                      "stroke": OUTLINE, "strokeWidth": 2})
    return {"items": [
        {"name": "shadow", "shape": [{"circle": [44, 49, 42], "fill": "#000000", "alpha": 0.18}]},
        {"name": "bg", "shape": [{"circle": [44, 44, 42], "fill": PANEL, "stroke": OUTLINE,
                                   "strokeWidth": 3}]},
        {"name": "gear", "mouse": False, "shape": teeth + [
            {"circle": [44, 44, 24], "fill": "#E9EEF5", "fill2": "#B8C4D4", "stroke": OUTLINE,
             "strokeWidth": 2.5},
            {"circle": [44, 44, 9], "fill": PANEL, "stroke": OUTLINE, "strokeWidth": 2}]},
    ]}


def shooter():
    """The shooter: `Body` holds the picture `chara` (a stand-in until the game puts its own)
    and the evolution fill `Body.Body.Mask`; `GaugeCharge` is a charge bar the game removes."""
    evo = {"items": [
        {"name": "Mask", "y": 90, "sy": 0, "alpha": 0.35, "mouse": False,
         "shape": [rect(-90, -180, 180, 180, "#FFE45C")]}]}
    body = {"items": [
        {"name": "Body", "clip": "MC_Game2EvoFill", "mouse": False},
        {"name": "chara", "mouse": False, "shape": [
            {"ellipse": [-70, -60, 140, 130], "fill": CREAM_BLOB, "stroke": OUTLINE,
             "strokeWidth": 3},
            {"circle": [-24, -4, 8], "fill": OUTLINE}, {"circle": [24, -4, 8], "fill": OUTLINE},
            {"ellipse": [-12, 22, 24, 14], "fill": RED}]},
    ]}
    return evo, body, {"items": [
        {"name": "shadow", "mouse": False,
         "shape": [{"ellipse": [-80, 78, 160, 24], "fill": "#000000", "alpha": 0.18}]},
        {"name": "Body", "clip": "MC_Game2ShooterBody"},
        {"name": "GaugeCharge", "x": -60, "y": 96, "shape": [rrect(0, 0, 120, 12, 6, WHITE,
                                                                     OUTLINE, 2)]},
    ]}


def enemy_holder():
    """The enemy: a stand-in picture `chara` that the first enemy replaces, the hidden `chara0`
    and `Hatena`, both inside any picture's area, and the caption `no_txt`."""
    return {"items": [
        {"name": "chara0", "visible": False, "shape": [
            {"ellipse": [-40, -30, 80, 60], "fill": "#F4E9FF"}]},
        text("Hatena", "?", -30, -36, 60, 64, size=52, color=TEXT, bold=True, visible=False),
        {"name": "chara", "shape": [{"ellipse": [-100, -80, 200, 160], "fill": WHITE,
                                     "alpha": 0.6}]},
        text("no_txt", "", -100, 100, 200, 30, size=22, color=TEXT, bold=True),
    ]}


def stage_caption():
    return {"items": [
        {"name": "panel", "shape": [rrect(-170, -32, 340, 64, 22, PANEL, OUTLINE, 3)]},
        text("stage_txt", "", -166, -22, 332, 44, size=30, color=TEXT, bold=True, html=True),
    ]}


def stage_gauge():
    """The stage gauge: `Body` grows from the left edge, scaled 0 to 1."""
    return {"items": [
        {"name": "bed", "shape": [rrect(-4, -4, 308, 22, 11, PANEL, OUTLINE, 2.5)]},
        {"name": "Body", "shape": [rrect(0, 0, 300, 14, 7, GOLD, fill2="#F0A820")]},
    ]}


def hp_gauge():
    """The enemy's hit points: the trailing bar `Mask2` under the front bar `Mask`, both scaled
    from the left edge."""
    return {"items": [
        {"name": "bed", "shape": [rrect(-4, -4, 408, 28, 14, "#3A2A22", OUTLINE, 2.5)]},
        {"name": "Mask2", "shape": [rect(0, 0, 400, 20, "#FFB3B3")]},
        {"name": "Mask", "shape": [rect(0, 0, 400, 20, "#FF5A5A", fill2="#D7303C")]},
        {"name": "shine", "shape": [rect(0, 2, 400, 6, WHITE, alpha=0.3)]},
    ]}


def exp_icon():
    return {"items": [{"name": "shape", "shape": [
        {"circle": [22, 22, 20], "fill": "#C9FFB0", "fill2": "#2FB84A", "stroke": "#1D7A35",
         "strokeWidth": 2.5},
        {"circle": [22, 24, 7], "fill": "#7BE36A", "alpha": 0.8},
        {"ellipse": [10, 6, 14, 8], "fill": WHITE, "alpha": 0.75}]}]}


def drink_icon():
    """The continue-drink icon: an amber bottle with a gold label, its count `_txt` beside it.
    It only shows: presses go through it to the tap area."""
    return {"items": [
        {"name": "shadow", "mouse": False,
         "shape": [{"ellipse": [2, 54, 36, 8], "fill": "#000000", "alpha": 0.18}]},
        {"name": "bottle", "mouse": False, "shape": [
            rrect(14, 0, 12, 8, 3, "#F2C84B", OUTLINE, 2),
            {"polygon": [15, 8, 25, 8, 25, 18, 34, 28, 34, 54, 6, 54, 6, 28, 15, 18],
             "fill": "#E0912F", "fill2": "#9A5212", "stroke": OUTLINE, "strokeWidth": 2.5},
            rrect(8, 32, 24, 14, 3, GOLD, OUTLINE, 1.5),
            rect(10, 22, 4, 28, WHITE, alpha=0.35)]},
        text("_txt", "x0", 38, 16, 72, 40, size=24, color=WHITE, bold=True, outline=OUTLINE,
             outlineWidth=3, align="left", mouse=False),
    ]}


def interval_banner():
    """Frames 1-6 (Japanese) and 7-12 (English): the next stage's place in the cycle of six."""
    items = [{"name": "ribbon", "shape": [
        rrect(-250, -60, 500, 120, 30, ACCENT_LIGHT, OUTLINE, 4, fill2=ACCENT),
        rrect(-236, -50, 472, 36, 18, WHITE, alpha=0.25)]}]
    for k in range(1, 7):
        ja = "ボス戦！" if k == 6 else "バトル %d / 6" % k
        en = "BOSS!" if k == 6 else "Battle %d / 6" % k
        for frame, word in ((k, ja), (k + 6, en)):
            items.append(text("label", word, -250, -34, 500, 70, size=48, color=WHITE, bold=True,
                              outline=OUTLINE, outlineWidth=4, frame=frame, mouse=False))
    return {"frames": 12, "items": items}


def warning_panel():
    """The boss warning: a red band; `Body` says it in the player's language."""
    return {"items": [
        {"name": "band", "shape": [rect(-W2, -90, W, 180, "#000000", alpha=0.45),
                                   rect(-W2, -70, W, 140, "#D7303C", fill2="#8C1F2A"),
                                   rect(-W2, -70, W, 8, GOLD), rect(-W2, 62, W, 8, GOLD)]},
        {"name": "Body", "clip": "MC_Game2WarningBody", "x": -W2, "y": -40, "mouse": False},
    ]}


def bom():
    pts = []
    for k in range(24):
        r = 230 if k % 2 == 0 else 140
        a = math.pi * 2 * k / 24
        pts += [round(r * math.cos(a), 1), round(r * math.sin(a), 1)]
    return {"items": [{"name": "shape", "shape": [
        {"polygon": pts, "fill": "#FFB23F", "fill2": "#FF5A1F", "stroke": "#B8420F",
         "strokeWidth": 4},
        {"circle": [0, 0, 110], "fill": "#FFF27A", "alpha": 0.9},
        {"circle": [0, 0, 50], "fill": WHITE, "alpha": 0.9}]}]}


def classes():
    c = {}
    # An empty clip that only marks a place.
    c["MC_Game2Anchor"] = {"items": []}
    c["MC_Game2Bg"] = bg()
    c["MC_Game2StageTxt"] = stage_caption()
    c["MC_Game2StageGauge"] = stage_gauge()
    c["MC_Game2HpGauge"] = hp_gauge()
    c["MC_Game2Enemy"] = enemy_holder()
    evo, body, main = shooter()
    c["MC_Game2EvoFill"] = evo
    c["MC_Game2ShooterBody"] = body
    c["MC_Game2Shooter"] = main
    c["MC_Game2IconExp"] = exp_icon()
    c["MC_Game2BtnHeal"] = heal_button()
    c["MC_Game2BtnRetire"] = retire_button()
    c["MC_Game2BtnSetting"] = setting_button()
    c["MC_Game2Drink"] = drink_icon()
    c["MC_Game2Interval"] = interval_banner()
    c["MC_Game2WarningBody"] = lang_clip("ボスが来る！", "WARNING!! BOSS", W, 80, size=56,
                                         color=WHITE, outline=OUTLINE)
    c["MC_Game2Warning"] = warning_panel()
    c["MC_Game2Bom"] = bom()
    # The double of the auto-tap skill: a pale copy of the shooter.
    c["MC_Game2Bunsin"] = {"items": [{"name": "Body", "clip": "MC_Game2ShooterBody",
                                      "alpha": 0.55}]}

    # Bottom to top: the backdrop, the tap area, the enemy and the shooter, the counters and
    # gauges (which stay readable over the enemy), the skill strip, the buttons, the skill
    # clips, the banner and the warning.
    c["MC_Game2"] = {"items": [
        {"name": "Bg", "clip": "MC_Game2Bg", "mouse": False},
        {"name": "TapHit", "shape": [rect(-W2, -H2, W, FIELD_H, WHITE, alpha=0.001)]},
        {"name": "Enemy", "clip": "MC_Game2Enemy", "y": -110},
        {"name": "BtnMain", "clip": "MC_Game2Shooter", "y": 236},
        {"name": "Line", "mouse": False, "shape": [rect(-180, -404, 360, 3, OUTLINE, alpha=0.35)]},
        {"name": "StageTxtMc", "clip": "MC_Game2StageTxt", "y": -440, "mouse": False},
        {"name": "GaugeStage", "clip": "MC_Game2StageGauge", "x": -150, "y": -392,
         "mouse": False},
        text("limit_txt", "1/6", 178, -462, 128, 48, size=32, color=WHITE, bold=True,
             html=True, outline=OUTLINE, outlineWidth=3, mouse=False),
        {"name": "IconExp", "clip": "MC_Game2IconExp", "x": -60, "y": -362, "mouse": False},
        text("exp_txt", "0", -100, -364, 200, 48, size=36, color=WHITE, bold=True,
             outline=OUTLINE, outlineWidth=3, autoSize="center", mouse=False),
        text("coin_txt", "", -100, -364, 200, 48, size=36, color=WHITE, bold=True,
             visible=False, mouse=False),
        text("enemyName_txt", "", -200, -322, 200, 30, size=22, color=WHITE, bold=True,
             align="left", outline=OUTLINE, outlineWidth=3, mouse=False),
        text("enemyHp_txt", "HP 0", 0, -322, 200, 30, size=22, color=WHITE, bold=True,
             align="right", outline=OUTLINE, outlineWidth=3, mouse=False),
        {"name": "GaugeEnemyHP", "clip": "MC_Game2HpGauge", "x": -200, "y": -288,
         "mouse": False},
        {"name": "scrollPos", "clip": "MC_Game2Anchor", "x": -W2, "y": -40},
        {"name": "BtnHeal", "clip": "MC_Game2BtnHeal", "x": 186, "y": 258},
        # The drink count at the bottom left, across from the heal button: it shows over the
        # shooter passing under it and lets presses through to the tap area. Far enough from
        # the edge for the drink announcement, which rises 50 px left of it, to stay readable.
        {"name": "Drink", "clip": "MC_Game2Drink", "x": -210, "y": 276, "mouse": False},
        {"name": "BtnRetire", "clip": "MC_Game2BtnRetire", "x": 176, "y": -466,
         "visible": False},
        {"name": "BtnSetting", "clip": "MC_Game2BtnSetting", "x": -306, "y": -346},
        {"name": "Bom", "clip": "MC_Game2Bom", "y": -110, "visible": False, "mouse": False},
        {"name": "Bunsin", "clip": "MC_Game2Bunsin", "y": 236, "visible": False,
         "mouse": False},
        {"name": "IntervalTxtMc", "clip": "MC_Game2Interval", "y": -190, "visible": False,
         "mouse": False},
        {"name": "Warning", "clip": "MC_Game2Warning", "y": -110, "visible": False},
    ]}

    # The reward bag of a bag burst: a small red sack tied with a gold cord.
    c["MC_coin_fukuro"] = {"items": [{"name": "shape", "shape": [
        {"ellipse": [-20, -10, 40, 34], "fill": "#000000", "alpha": 0.18},
        {"polygon": [-14, -12, 14, -12, 22, 4, 20, 20, -20, 20, -22, 4], "fill": RED,
         "fill2": "#C8403F", "stroke": OUTLINE, "strokeWidth": 2.5},
        {"polygon": [-12, -24, -6, -18, 6, -18, 12, -24, 10, -12, -10, -12], "fill": RED,
         "stroke": OUTLINE, "strokeWidth": 2},
        {"roundRect": [-12, -15, 24, 6, 3], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 1.5},
        {"circle": [0, 5, 6], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 1.5}]}]}
    return c
