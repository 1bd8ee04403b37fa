"""Clips of the skills: the buttons of the battle screen's skill strip, and the objects the
attack skills put on the battle field (the bomb, the mines, the ball, the slot and the orb).
The field objects are drawn around their origin, so that they turn and scale about their
centre."""

import math

from .common import *  # noqa: F401,F403
from .pools import star_points

SKILL_W, SKILL_H = 150, 176
TITLE_W = SKILL_W - 22

# The skills' titles, as the lucky bag names them: Japanese, English.
SKILL_TITLES = [
    ("ぽむりんボム", "Pomrin Bomb"), ("攻撃力UP", "Pow UP"), ("ホーミング", "Homing"),
    ("経験値ラッシュ", "EXP rush"), ("速度UP", "Speed UP"), ("自動タップ", "Auto Tap"),
    ("体当たり", "Body attack"), ("地雷", "Mine"), ("反射攻撃", "Reflec attack"),
    ("スリーセブン", "777 attack"), ("百鬼夜行", "Monster's dance"),
    ("HP1/4ダメージ", "HP1/4 attack"), ("報酬増加", "Bonus EXP"), ("時間延長", "Time extend"),
]


def text_width_em(s):
    """A bold IPAPGothic line's width in em, from rough character classes."""
    w = 0.0
    for ch in s:
        if ord(ch) > 0x2E7F:
            w += 1.1
        elif ch in " '.,:;!|/":
            w += 0.3
        elif ch in "ilj":
            w += 0.3
        elif ch in "MW":
            w += 0.85
        elif ch.isupper() or ch.isdigit():
            w += 0.64
        else:
            w += 0.55
    return w


def fitting_size(s, width, largest=20):
    """The largest type size (at most `largest`) at which the line fits the width."""
    return max(12, min(largest, int(width / (1.08 * text_width_em(s)))))


# ---------------------------------------------------------------- the skill strip

def skill_icons():
    """One picture per skill, each drawn around (0, 0) inside about 70 px."""
    o = OUTLINE
    clock_hands = [{"line": [0, 0, 0, -18], "stroke": o, "strokeWidth": 4},
                   {"line": [0, 0, 13, 6], "stroke": o, "strokeWidth": 4}]
    icons = {
        1: [  # bomb
            {"circle": [-2, 6, 24], "fill": "#5B5B6E", "fill2": "#26262F", "stroke": o,
             "strokeWidth": 3},
            {"rect": [8, -26, 12, 10], "fill": "#8A8A99", "stroke": o, "strokeWidth": 2},
            {"line": [14, -26, 22, -34, 26, -30], "stroke": "#7A4A12", "strokeWidth": 3},
            {"polygon": star_points(28, -32, 10, 4, points=6), "fill": "#FFD23F"},
            {"ellipse": [-16, -8, 12, 8], "fill": WHITE, "alpha": 0.5},
        ],
        2: [  # power up
            {"polygon": [0, -30, 26, 0, 12, 0, 12, 28, -12, 28, -12, 0, -26, 0],
             "fill": "#FF7A7A", "fill2": "#D7303C", "stroke": o, "strokeWidth": 3},
        ],
        3: [  # homing
            {"circle": [0, 0, 26], "fill": "#E9DEFF", "stroke": "#7347DB", "strokeWidth": 4},
            {"circle": [0, 0, 13], "stroke": "#7347DB", "strokeWidth": 4},
            {"circle": [0, 0, 5], "fill": "#D7303C"},
            {"rect": [-2, -34, 4, 14], "fill": "#7347DB"}, {"rect": [-2, 20, 4, 14],
                                                            "fill": "#7347DB"},
            {"rect": [-34, -2, 14, 4], "fill": "#7347DB"}, {"rect": [20, -2, 14, 4],
                                                            "fill": "#7347DB"},
        ],
        4: [  # experience rush
            {"circle": [-12, 8, 15], "fill": "#C9FFB0", "fill2": "#2FB84A", "stroke": "#1D7A35",
             "strokeWidth": 2},
            {"circle": [14, 10, 13], "fill": "#C9FFB0", "fill2": "#2FB84A", "stroke": "#1D7A35",
             "strokeWidth": 2},
            {"circle": [1, -14, 14], "fill": "#C9FFB0", "fill2": "#2FB84A", "stroke": "#1D7A35",
             "strokeWidth": 2},
        ],
        5: [  # speed up
            {"polygon": [8, -32, -20, 4, -2, 4, -10, 32, 20, -6, 2, -6], "fill": "#FFF27A",
             "fill2": "#FFB21B", "stroke": o, "strokeWidth": 3},
        ],
        6: [  # auto tap
            {"circle": [0, 0, 30], "stroke": "#4C9BE0", "strokeWidth": 3, "strokeAlpha": 0.5},
            {"circle": [0, 0, 20], "stroke": "#4C9BE0", "strokeWidth": 3},
            {"circle": [0, 0, 10], "fill": "#FF7A45", "stroke": o, "strokeWidth": 2},
        ],
        7: [  # body attack
            {"polygon": star_points(6, 0, 28, 14, points=8), "fill": "#FFC83D", "fill2": "#FF7A45",
             "stroke": o, "strokeWidth": 3},
            {"line": [-34, -14, -20, -14], "stroke": o, "strokeWidth": 3},
            {"line": [-36, 0, -24, 0], "stroke": o, "strokeWidth": 3},
            {"line": [-34, 14, -20, 14], "stroke": o, "strokeWidth": 3},
        ],
        8: [  # mine
            {"polygon": star_points(0, 4, 30, 20, points=10), "fill": "#7A7A88", "stroke": o,
             "strokeWidth": 2},
            {"circle": [0, 4, 18], "fill": "#5B5B6E", "fill2": "#2F2F3A", "stroke": o,
             "strokeWidth": 2},
            {"circle": [0, 4, 6], "fill": "#FF4A4A"},
        ],
        9: [  # reflecting ball
            {"line": [-30, -24, -10, 18, 10, -18, 30, 22], "stroke": "#4C9BE0", "strokeWidth": 3},
            {"circle": [10, -18, 13], "fill": "#FFE45C", "fill2": "#FF9A1B", "stroke": o,
             "strokeWidth": 3},
        ],
        11: [  # monsters' parade: a paper lantern
            {"rect": [-6, -32, 12, 6], "fill": "#333333"},
            {"ellipse": [-20, -26, 40, 50], "fill": "#FF8A5C", "fill2": "#E0402C", "stroke": o,
             "strokeWidth": 3},
            {"line": [-18, -10, 18, -10], "stroke": o, "strokeWidth": 2},
            {"line": [-18, 8, 18, 8], "stroke": o, "strokeWidth": 2},
            {"rect": [-6, 24, 12, 6], "fill": "#333333"},
        ],
        12: [  # a quarter of the hit points: a heart with a slice taken out
            {"polygon": [0, 28, -28, 0, -28, -14, -18, -26, -6, -26, 0, -16, 6, -26, 18, -26, 28,
                         -14, 28, 0], "fill": "#FF6E8A", "fill2": "#D7303C", "stroke": o,
             "strokeWidth": 3},
            {"polygon": [0, -16, 6, -26, 18, -26, 28, -14, 28, 0, 0, 0], "fill": WHITE,
             "alpha": 0.85},
        ],
        13: [  # bonus experience: a sack
            {"polygon": [-8, -28, 8, -28, 4, -18, -4, -18], "fill": "#FFE9B0", "stroke": o,
             "strokeWidth": 2},
            {"ellipse": [-24, -20, 48, 46], "fill": "#FFE9B0", "fill2": "#F0B24A", "stroke": o,
             "strokeWidth": 3},
            {"polygon": star_points(0, 4, 12, 5), "fill": "#3FAE4B"},
        ],
        14: [  # time extend: a clock
            {"circle": [0, 0, 28], "fill": WHITE, "stroke": o, "strokeWidth": 4},
            {"circle": [0, 0, 3], "fill": o},
        ] + clock_hands,
    }
    classes = {}
    for k in range(1, 15):
        items = []
        if k == 10:
            items.append({"name": "plate", "shape": [rrect(-34, -22, 68, 44, 12, "#FFF4C7", o, 3)]})
            items.append({"name": "sevens", "static": "777", "x": -34, "y": -19, "width": 68,
                          "height": 38, "size": 32, "color": "#E0402C", "bold": True,
                          "align": "center"})
        else:
            items.append({"name": "shape", "shape": icons[k]})
        classes["MC_skillIcon%d" % k] = {"items": items}
    return classes


def title_clip(ja, en):
    """A skill's two-language title, each line in the largest type that fits the button,
    centred on the same baseline."""
    items = []
    for frame, label in ((1, ja), (2, en)):
        size = fitting_size(label, TITLE_W)
        items.append(text("label", label, 0, (26 - size) / 2, TITLE_W, size + 6, size=size,
                          color=TEXT, bold=True, frame=frame))
    return {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": items}


def charaBtn(classes):
    """MC_charaBtn: frame 1 a skill not owned yet, frame k + 1 skill k. The origin is the top
    left corner; neighbours overlap by 22 px."""
    classes.update(skill_icons())
    for k, (ja, en) in enumerate(SKILL_TITLES, start=1):
        classes["MC_skillTitle%d" % k] = title_clip(ja, en)

    # The card is drawn inset by half the overlap on each side, so that neighbours touch
    # without covering each other; a clear plate keeps the button's full width for the layout.
    inset = 11
    card_w = SKILL_W - 2 * inset
    face_w, face_h = card_w - 12, 96
    fx, fy = inset + 6, 6
    classes["MC_charaBtnBg"] = {"frames": 2, "items": [
        {"name": "face", "frame": 1, "shape": [rrect(0, 0, face_w, face_h, 16, "#E4ECF5",
                                                      fill2="#C9D6E6")]},
        {"name": "face", "frame": 2, "shape": [rrect(0, 0, face_w, face_h, 16, "#FFF1C2",
                                                      fill2="#FFC86B")]},
    ]}
    # The charge look: a rainbow rim when ready, a blue veil while charging.
    rim = []
    colours = ["#FF6B6B", "#FFB23F", "#FFE45C", "#7BE36A", "#5FC8FF", "#9B7BFF"]
    for n, col in enumerate(colours):
        r = rrect(n, n, face_w - 2 * n, face_h - 2 * n, 16, None, col, 1.5)
        r.pop("fill")
        rim.append(r)
    classes["MC_charaBtnRainbow"] = {"frames": 2, "items": [
        {"name": "rim", "frame": 1, "shape": rim},
        {"name": "veil", "frame": 2, "shape": [rrect(0, 0, face_w, face_h, 16, "#2C5A8C",
                                                      alpha=0.45)]},
    ]}
    classes["MC_lock"] = {"items": [{"name": "shape", "shape": [
        {"roundRect": [-14, -30, 28, 34, 14], "stroke": "#8A8A99", "strokeWidth": 6},
        rrect(-24, -10, 48, 38, 8, "#B9B9C6", OUTLINE, 3, fill2="#8A8A99"),
        {"circle": [0, 6, 5], "fill": OUTLINE},
        {"rect": [-2, 8, 4, 10], "fill": OUTLINE}]}]}

    cx = SKILL_W / 2
    items = [
        {"name": "plate", "shape": [rect(0, 0, SKILL_W, SKILL_H, WHITE, alpha=0.001)]},
        {"name": "shadow", "shape": [rrect(inset, 6, card_w, SKILL_H - 6, 20, "#000000",
                                           alpha=0.2)]},
        {"name": "card", "frame": 1, "shape": [rrect(inset, 0, card_w, SKILL_H - 6, 20,
                                                     "#E3E3E8", OUTLINE, 3, fill2="#C8C8D0")]},
        {"name": "card", "frames": [2, 15], "shape": [
            rrect(inset, 0, card_w, SKILL_H - 6, 20, PANEL, OUTLINE, 3, fill2="#FFF4E2")]},
        {"name": "Bg", "clip": "MC_charaBtnBg", "x": fx, "y": fy, "frames": [2, 15],
         "startFrame": 2},
        {"name": "lock", "clip": "MC_lock", "x": cx, "y": 54, "frame": 1},
    ]
    for k in range(1, 15):
        items.append({"name": "Icon", "clip": "MC_skillIcon%d" % k, "x": cx, "y": 44,
                      "scale": 0.9, "frame": k + 1})
        items.append({"name": "Title", "clip": "MC_skillTitle%d" % k, "x": inset, "y": 73,
                      "frame": k + 1})
    items += [
        {"name": "Mask", "x": fx, "y": fy, "shape": [rect(0, 0, face_w, face_h, WHITE)]},
        {"name": "Rainbow", "clip": "MC_charaBtnRainbow", "x": fx, "y": fy, "mask": "Mask",
         "mouse": False},
        {"name": "caption", "shape": [rrect(inset + 8, 112, card_w - 16, 46, 14, CREAM,
                                            CREAM_DARK, 2)]},
        # Sized for the longest state text the strip shows ("invocation!").
        text("_txt", "", inset + 8, 119, card_w - 16, 34, size=20, color=TEXT, bold=True,
             align="center", html=True),
    ]
    classes["MC_charaBtn"] = {"frames": 15, "items": items}


# ---------------------------------------------------------------- the attack skills' objects

def bomb():
    """MC_bom_big: a big round bomb with a lit fuse, about 150 px across."""
    o = OUTLINE
    return {"items": [{"name": "shape", "shape": [
        {"circle": [0, 8, 62], "fill": "#000000", "alpha": 0.2},
        {"circle": [0, 4, 60], "fill": "#5B5B6E", "fill2": "#22222B", "stroke": o,
         "strokeWidth": 4},
        {"rect": [20, -66, 28, 22], "fill": "#8A8A99", "stroke": o, "strokeWidth": 3},
        {"line": [34, -66, 48, -84, 58, -78], "stroke": "#7A4A12", "strokeWidth": 5},
        {"polygon": star_points(60, -80, 22, 9, points=8), "fill": "#FFE45C", "fill2": "#FF7A1F"},
        {"circle": [60, -80, 6], "fill": WHITE},
        {"ellipse": [-40, -34, 30, 18], "fill": WHITE, "alpha": 0.45},
    ]}]}


def mine():
    """MC_zirai: frame 1 a spiked mine with a red lamp, frame 2 its burst."""
    o = OUTLINE
    return {"frames": 2, "items": [
        {"name": "body", "frame": 1, "shape": [
            {"ellipse": [-40, 22, 80, 18], "fill": "#000000", "alpha": 0.2},
            {"polygon": star_points(0, 0, 40, 28, points=12), "fill": "#7A7A88",
             "stroke": o, "strokeWidth": 2},
            {"circle": [0, 0, 28], "fill": "#5B5B6E", "fill2": "#2F2F3A", "stroke": o,
             "strokeWidth": 3},
            {"circle": [0, 0, 9], "fill": "#FF4A4A", "stroke": "#8C1F2A", "strokeWidth": 2},
            {"ellipse": [-18, -20, 14, 8], "fill": WHITE, "alpha": 0.4},
        ]},
        {"name": "burst", "frame": 2, "shape": [
            {"polygon": star_points(0, 0, 90, 50, points=14, turn=-80), "fill": "#FFB23F",
             "fill2": "#FF4A1F", "stroke": "#B8420F", "strokeWidth": 3},
            {"polygon": star_points(0, 0, 58, 34, points=10, turn=-62), "fill": "#FFF27A",
             "fill2": "#FFC83D"},
            {"circle": [0, 0, 22], "fill": WHITE, "alpha": 0.9},
        ]},
    ]}


def ball():
    """MC_soccer: a black and white ball, 70 px across."""
    o = "#26262F"
    patches = []
    for k in range(5):
        a = math.radians(-90 + k * 72)
        cx, cy = 24 * math.cos(a), 24 * math.sin(a)
        pts = []
        for j in range(5):
            b = math.radians(-90 + k * 72 + j * 72 + 36)
            pts += [round(cx + 8 * math.cos(b), 2), round(cy + 8 * math.sin(b), 2)]
        patches.append({"polygon": pts, "fill": o})
    centre = []
    for j in range(5):
        b = math.radians(-90 + j * 72)
        centre += [round(11 * math.cos(b), 2), round(11 * math.sin(b), 2)]
    return {"items": [{"name": "shape", "shape": [
        {"circle": [0, 3, 36], "fill": "#000000", "alpha": 0.2},
        {"circle": [0, 0, 35], "fill": WHITE, "fill2": "#DADDE6", "stroke": o,
         "strokeWidth": 3},
        {"polygon": centre, "fill": o},
    ] + patches + [
        {"ellipse": [-22, -26, 18, 10], "fill": WHITE, "alpha": 0.7},
    ]}]}


REEL_W, REEL_H = 56, 72


def slot(classes):
    """MC_777: a slot machine with three windows. Each window has a background Bg1-Bg3 (white,
    so that a tint shows as its colour) and a reel n1-n3 whose frame k shows the digit k - 1."""
    classes["MC_777Reel"] = {"frames": 10, "items": [
        {"name": "digit", "frame": d + 1, "static": str(d), "x": -REEL_W / 2, "y": -REEL_H / 2 + 6,
         "width": REEL_W, "height": REEL_H - 8, "size": 56, "color": "#D7303C", "bold": True,
         "align": "center"}
        for d in range(10)
    ]}
    classes["MC_777Bg"] = {"items": [{"name": "shape", "shape": [
        rrect(-REEL_W / 2, -REEL_H / 2, REEL_W, REEL_H, 10, WHITE, OUTLINE, 3)]}]}
    body_w, body_h = 3 * REEL_W + 56, REEL_H + 64
    items = [
        {"name": "body", "shape": [
            rrect(-body_w / 2, -body_h / 2 + 6, body_w, body_h, 22, "#000000", alpha=0.2),
            rrect(-body_w / 2, -body_h / 2, body_w, body_h, 22, "#FFD25E", OUTLINE, 4,
                  fill2="#FF9A1B"),
            rrect(-body_w / 2 + 10, -body_h / 2 + 6, body_w - 20, 14, 7, WHITE, alpha=0.35)]},
    ]
    for k in range(3):
        x = (k - 1) * (REEL_W + 12)
        items.append({"name": "Bg%d" % (k + 1), "clip": "MC_777Bg", "x": x, "y": 4})
        items.append({"name": "n%d" % (k + 1), "clip": "MC_777Reel", "x": x, "y": 4})
    items.append({"name": "lamp", "shape": [
        {"circle": [-body_w / 2 + 20, -body_h / 2 + 22, 7], "fill": "#FF4A4A"},
        {"circle": [body_w / 2 - 20, -body_h / 2 + 22, 7], "fill": "#FF4A4A"}]})
    classes["MC_777"] = {"items": items}


def orb():
    """MC_zolvetta: a dark purple orb with a glowing eye, 80 px across."""
    return {"items": [{"name": "shape", "shape": [
        {"circle": [0, 0, 48], "fill": "#B58CFF", "alpha": 0.3},
        {"circle": [0, 0, 38], "fill": "#8E5BE8", "fill2": "#3B1F7A", "stroke": "#26154F",
         "strokeWidth": 3},
        {"polygon": star_points(0, 0, 22, 9, points=4, turn=-90), "fill": "#FFE45C"},
        {"circle": [0, 0, 7], "fill": "#26154F"},
        {"ellipse": [-24, -28, 20, 11], "fill": WHITE, "alpha": 0.5},
    ]}]}


def classes():
    c = {}
    charaBtn(c)
    c["MC_bom_big"] = bomb()
    c["MC_zirai"] = mine()
    c["MC_soccer"] = ball()
    slot(c)
    c["MC_zolvetta"] = orb()
    return c
