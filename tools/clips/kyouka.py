"""The strengthening screen: the experience counter, the evolving character on its card with
the fill behind it, the evolution bar, the two upgrade buttons and the success badge.

The screen's origin is the centre of its stage (the UI root places it at x 320, y 330), so the
counter and its icon centre themselves on x 0 and the badge rises from the character's x."""

from .common import *  # noqa: F401,F403
from .effects import rays
from .pools import star_points

# The screen's origin in stage pixels.
OX, OY = W / 2, 330

EXP_GREEN = "#2FB84A"
GAUGE_W = 400
# The bar's fill is full at this horizontal scale.
GAUGE_FULL = 1.423828
CHARA_W, CHARA_H = 380, 300
# The sunburst behind the card: the frame the character is sized in.
CHARA_FRAME = 500
BTN_W, BTN_H = 280, 96


def screen_frame(title_clip, extra_bg=None):
    """Background, title ribbon and help button of a screen whose origin is (OX, OY)."""
    x0, y0 = -OX, -OY
    bg = [rect(x0, y0, W, TAB_Y, CREAM, fill2=CREAM_DARK)]
    # Soft dots in the background, a quiet pattern behind the panels.
    for row in range(6):
        for col in range(5):
            bg.append({"circle": [x0 + 64 + col * 128 + (row % 2) * 64, y0 + 196 + row * 96, 10],
                       "fill": WHITE, "alpha": 0.45})
    items = [{"name": "bg", "shape": bg + (extra_bg or [])}]
    items.append({"name": "titleBar", "shape": [
        rrect(x0 + 24, y0 + 90, W - 48, 8 + 64, 20, "#000000", alpha=0.15),
        rrect(x0 + 24, y0 + 84, W - 48, 64, 20, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT),
        rrect(x0 + 36, y0 + 89, W - 72, 18, 9, WHITE, alpha=0.28)]})
    items.append({"name": "Title", "clip": title_clip, "x": x0 + 24, "y": y0 + 94})
    items.append({"name": "BtnHelp", "clip": "MC_BtnHelpRound", "x": OX - 68, "y": y0 + 116})
    return items


def help_button():
    """A round "?" button in the title ribbon; its touch area is larger than the drawing."""
    return {"items": [
        {"name": "hit", "shape": [rect(-44, -40, 88, 80, WHITE, alpha=0.001)]},
        {"name": "shadow", "shape": [{"circle": [0, 4, 25], "fill": "#000000", "alpha": 0.2}]},
        {"name": "bg", "shape": [{"circle": [0, 0, 25], "fill": SECOND_LIGHT, "fill2": SECOND,
                                   "stroke": OUTLINE, "strokeWidth": 3}]},
        {"name": "mark", "static": "?", "x": -25, "y": -20, "width": 50, "height": 40,
         "size": 32, "color": WHITE, "bold": True, "align": "center"},
    ]}


def exp_icon():
    """The experience mark: a green bead with "EXP" on it, centred on its origin."""
    return {"items": [
        {"name": "shape", "shape": [
            {"circle": [0, 2, 22], "fill": "#000000", "alpha": 0.18},
            {"circle": [0, 0, 21], "fill": "#C9FFB0", "fill2": EXP_GREEN, "stroke": "#1D7A35",
             "strokeWidth": 2.5},
            {"ellipse": [-13, -17, 16, 9], "fill": WHITE, "alpha": 0.7}]},
        {"name": "word", "static": "EXP", "x": -21, "y": -9, "width": 42, "height": 20,
         "size": 14, "color": WHITE, "bold": True, "align": "center", "outline": "#1D7A35",
         "outlineWidth": 2},
    ]}


def upgrade_button(fill, light, mark):
    """Frame 1: the normal face; frame 2: the not-enough face (greyed, no shine). The origin is
    the centre; `_txt` holds the three-line label the game writes."""
    x, y = -BTN_W / 2, -BTN_H / 2
    items = [{"name": "shadow", "shape": [rrect(x, y + 7, BTN_W, BTN_H, 24, "#000000",
                                                alpha=0.2)]}]
    items.append({"name": "bg", "frame": 1, "shape": [
        rrect(x, y, BTN_W, BTN_H, 24, light, OUTLINE, 3, fill2=fill),
        rrect(x + 12, y + 6, BTN_W - 24, BTN_H * 0.3, 14, WHITE, alpha=0.3)]})
    items.append({"name": "bg", "frame": 2, "shape": [
        rrect(x, y, BTN_W, BTN_H, 24, "#D9D4CC", OUTLINE, 3, fill2="#B5ADA2")]})
    items.append({"name": "mark", "x": x + 40, "y": 0, "shape": mark})
    items.append(text("_txt", "", x + 70, y + 8, BTN_W - 80, BTN_H - 16, size=22, color=WHITE,
                      bold=True, html=True, outline=OUTLINE, outlineWidth=3, leading=-2))
    return {"frames": 2, "items": items}


def chara_card():
    """`Chara`: the card the evolved character stands on, in a faint sunburst that gives the
    frame its design size (the character is sized from it). `Body.Body.Mask` is the fill that
    rises from the card's foot as evolution experience grows (scaled vertically 0 to 1); the
    character picture is added on top at run time."""
    w, h = CHARA_W, CHARA_H
    fill = {"items": [
        {"name": "Mask", "y": h / 2 - 10, "shape": [
            rect(-w / 2 + 10, -(h - 20), w - 20, h - 20, "#FFE48A", fill2="#FFB84D", alpha=0.55)]},
    ]}
    inner = {"items": [{"name": "Body", "clip": "MC_KyoukaCharaFill"}]}
    burst = [{"circle": [0, 0, CHARA_FRAME / 2], "fill": "#FFFFFF", "alpha": 0.16}]
    burst += [dict(r, fill="#FFF1C2", alpha=0.35) for r in rays(18, 60, CHARA_FRAME / 2, 9)]
    card = {"items": [
        {"name": "burst", "shape": burst},
        {"name": "shadow", "shape": [rrect(-w / 2, -h / 2 + 8, w, h, 24, "#000000", alpha=0.18)]},
        {"name": "panel", "shape": [rrect(-w / 2, -h / 2, w, h, 24, PANEL, OUTLINE, 3,
                                          fill2="#FFF7E8")]},
        {"name": "Body", "clip": "MC_KyoukaCharaInner"},
        {"name": "rim", "shape": [{"roundRect": [-w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 18],
                                   "stroke": CREAM_DARK, "strokeWidth": 3}]},
    ]}
    return fill, inner, card


def gauge():
    """The evolution bar: a track and the fill `Body`, whose origin is its left end; full at
    horizontal scale 1.423828."""
    body_w = GAUGE_W / GAUGE_FULL
    return {"items": [
        {"name": "track", "shape": [
            rrect(-GAUGE_W / 2 - 4, -16, GAUGE_W + 8, 32, 16, "#FFFFFF", OUTLINE, 3),
            rrect(-GAUGE_W / 2, -12, GAUGE_W, 24, 12, "#E9E0D2")]},
        {"name": "Body", "x": -GAUGE_W / 2, "shape": [
            rect(0, -12, body_w, 24, "#9BE8FF", fill2="#2C9BE0"),
            rect(0, -10, body_w, 7, WHITE, alpha=0.45)]},
        {"name": "ticks", "shape": [rect(-GAUGE_W / 2 + GAUGE_W * k / 4 - 1, -12, 2, 24, WHITE,
                                         alpha=0.6) for k in range(1, 4)]},
    ]}


def success_badge():
    """Three grades of the badge over the character after a purchase: good, great, excellent."""
    grades = [
        ("GOOD!", "#7BE36A", "#2FB84A", 30),
        ("GREAT!!", "#FFE45C", "#FF9A1B", 34),
        ("EXCELLENT!!!", "#FF8FB1", "#E0406E", 34),
    ]
    items = []
    for n, (word, light, dark, size) in enumerate(grades, start=1):
        w = 150 + 16 * len(word)
        shape = [rrect(-w / 2, -26, w, 52, 26, light, OUTLINE, 3, fill2=dark)]
        if n == 3:
            shape = [{"polygon": star_points(-w / 2 - 6, 0, 22, 10), "fill": GOLD,
                      "stroke": OUTLINE, "strokeWidth": 2},
                     {"polygon": star_points(w / 2 + 6, 0, 22, 10), "fill": GOLD,
                      "stroke": OUTLINE, "strokeWidth": 2}] + shape
        items.append({"name": "plate", "frame": n, "shape": shape})
        items.append({"name": "word", "frame": n, "static": word, "x": -w / 2, "y": -size / 2 - 4,
                      "width": w, "height": size + 8, "size": size, "color": WHITE,
                      "bold": True, "align": "center", "outline": OUTLINE, "outlineWidth": 3})
    return {"frames": 3, "items": items}


def classes():
    c = {}
    c["MC_Title_Kyouka"] = lang_clip("強化", "Power Up", W - 48, 44, size=36, color=WHITE,
                                     outline=OUTLINE)
    c["MC_BtnHelpRound"] = help_button()
    c["MC_IconExp"] = exp_icon()
    o = {"stroke": OUTLINE, "strokeWidth": 2.5}
    finger = [dict({"circle": [0, 0, 24], "fill": "#FFF1C2", "fill2": GOLD}, **o),
              dict({"polygon": star_points(0, 0, 15, 7), "fill": ACCENT}, **o)]
    bolt = [dict({"circle": [0, 0, 24], "fill": "#D8F1FF", "fill2": "#7BB9EE"}, **o),
            dict({"polygon": [4, -17, -10, 3, -1, 3, -5, 17, 10, -4, 1, -4], "fill": "#FFE45C"},
                 **o)]
    c["MC_KyoukaBtnTap"] = upgrade_button(ACCENT, ACCENT_LIGHT, finger)
    c["MC_KyoukaBtnAuto"] = upgrade_button(SECOND, SECOND_LIGHT, bolt)
    fill, inner, card = chara_card()
    c["MC_KyoukaCharaFill"] = fill
    c["MC_KyoukaCharaInner"] = inner
    c["MC_KyoukaChara"] = card
    c["MC_KyoukaGauge"] = gauge()
    c["MC_success"] = success_badge()

    card_y = 70
    btn_y = TAB_Y - OY - 56
    items = screen_frame("MC_Title_Kyouka")
    items += [
        {"name": "Chara", "clip": "MC_KyoukaChara", "x": 0, "y": card_y},
        # The counter row: a white pill, the icon and the count centred on x 0.
        {"name": "expBed", "shape": [rrect(-200, -172, 400, 56, 28, PANEL, OUTLINE, 3)]},
        {"name": "IconExp", "clip": "MC_IconExp", "x": -60, "y": -144},
        text("exp_txt", "0", -60, -164, 120, 42, size=36, color=TEXT, bold=True, html=True,
             autoSize="center"),
        text("sinkaLv_txt", "", -170, card_y - CHARA_H / 2 + 12, 340, 34, size=26, color=TEXT,
             bold=True, html=True),
        {"name": "Gauge", "clip": "MC_KyoukaGauge", "x": 0, "y": btn_y - 124},
        text("info_txt", "", -280, btn_y - 104, 560, 50, size=22, color=TEXT, bold=True,
             html=True, leading=-2),
        {"name": "BtnTap", "clip": "MC_KyoukaBtnTap", "x": -150, "y": btn_y},
        {"name": "BtnAuto", "clip": "MC_KyoukaBtnAuto", "x": 150, "y": btn_y},
    ]
    c["MC_Kyouka"] = {"items": items}
    return c
