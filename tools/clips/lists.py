"""Clips of the two scrolling lists: the rows of the vertical player list (with its header, row
button and close button) and the buttons of the battle screen's skill strip."""

import math

from .common import *  # noqa: F401,F403
from .pools import star_points

ROW_W = 600
ROW_H = 132
HEAD_H = 96
ROW_BTN_W, ROW_BTN_H = 124, 88

SKILL_W, SKILL_H = 150, 176


def label(ja, en, w, h, size, color=WHITE, bold=True, outline=None):
    return lang_clip(ja, en, w, h, size=size, color=color, bold=bold, outline=outline)


def row_button(frames):
    """The row button: one look and one two-language label per frame."""
    items = [{"name": "shadow", "shape": [rrect(0, 6, ROW_BTN_W, ROW_BTN_H, 22, "#000000",
                                                alpha=0.18)]}]
    for n, (fill, light, _ja, _en) in enumerate(frames, start=1):
        items.append({"name": "bg", "frame": n, "shape": [
            rrect(0, 0, ROW_BTN_W, ROW_BTN_H, 22, light, OUTLINE, 3, fill2=fill),
            rrect(10, 6, ROW_BTN_W - 20, ROW_BTN_H * 0.32, 14, WHITE, alpha=0.28)]})
        items.append({"name": "Txt", "frame": n, "clip": "MC_questBtnTxt%d" % n,
                      "x": 0, "y": (ROW_BTN_H - 36) / 2 - 2})
    return {"frames": len(frames), "items": items}


def quest_list(classes):
    """MC_questList: frames 1 to 15 are an item row, frame 16 the header row. The origin is the
    row's top centre, so the list places rows at x = 320."""
    frames = [
        (ACCENT, ACCENT_LIGHT, "OK", "OK"),
        (ACCENT, ACCENT_LIGHT, "送る", "Send"),
        (ACCENT, ACCENT_LIGHT, "受け取る", "Get"),
        (SECOND, SECOND_LIGHT, "お礼", "Thanks"),
        (SECOND, SECOND_LIGHT, "申請", "Request"),
        ("#A9A9A9", "#CFCFCF", "済み", "Done"),
        (SECOND, SECOND_LIGHT, "見る", "View"),
        (ACCENT, ACCENT_LIGHT, "ルームへ", "Visit"),
    ]
    classes["MC_questBtn"] = row_button(frames)
    for n, (_f, _l, ja, en) in enumerate(frames, start=1):
        classes["MC_questBtnTxt%d" % n] = label(ja, en, ROW_BTN_W, 36, 26 if len(en) < 7 else 24,
                                                outline=OUTLINE)

    # The row's panel: plain, then a warm highlight (the player's own row, say).
    classes["MC_questListBg"] = {"frames": 2, "items": [
        {"name": "shadow", "shape": [rrect(0, 5, ROW_W, ROW_H - 4, 20, "#000000", alpha=0.12)]},
        {"name": "panel", "frame": 1,
         "shape": [rrect(0, 0, ROW_W, ROW_H - 4, 20, PANEL, OUTLINE, 3, fill2="#FFF9EF")]},
        {"name": "panel", "frame": 2,
         "shape": [rrect(0, 0, ROW_W, ROW_H - 4, 20, "#FFF4C7", OUTLINE, 3, fill2="#FFE7A0")]},
    ]}

    classes["MC_questListTitle"] = label("プレイヤー", "Players", 150, 30, 22, color=OUTLINE)
    classes["MC_BtnCloseRound"] = {"items": [
        {"name": "shadow", "shape": [{"circle": [44, 48, 40], "fill": "#000000", "alpha": 0.2}]},
        {"name": "bg", "shape": [{"circle": [44, 44, 40], "fill": SECOND_LIGHT, "fill2": SECOND,
                                   "stroke": OUTLINE, "strokeWidth": 3}]},
        {"name": "cross", "shape": [
            {"polygon": [26, 32, 32, 26, 44, 38, 56, 26, 62, 32, 50, 44, 62, 56, 56, 62, 44, 50,
                         32, 62, 26, 56, 38, 44], "fill": WHITE}]},
    ]}

    left = -ROW_W / 2
    items = [
        # Item row.
        {"name": "Bg", "clip": "MC_questListBg", "x": left, "y": 0, "frames": [1, 15]},
        {"name": "Chara", "frames": [1, 15], "x": left + 78, "y": (ROW_H - 4) / 2, "shape": [
            {"circle": [0, 0, 54], "fill": CREAM, "stroke": CREAM_DARK, "strokeWidth": 3}]},
        text("_txt", "", left + 150, 16, 300, ROW_H - 36, size=26, color=TEXT, bold=True,
             align="left", html=True, wordWrap=True, frames=[1, 15]),
        {"name": "BtnOK", "clip": "MC_questBtn", "x": ROW_W / 2 - ROW_BTN_W - 14,
         "y": (ROW_H - 4 - ROW_BTN_H) / 2 - 2, "frames": [1, 15]},
        # Header row.
        {"name": "bar", "frame": 16, "shape": [
            rrect(left, 6, ROW_W, HEAD_H - 6, 24, "#000000", alpha=0.18),
            rrect(left, 0, ROW_W, HEAD_H - 6, 24, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT),
            rrect(left + 10, 6, ROW_W - 20, 26, 14, WHITE, alpha=0.25)]},
        {"name": "tag", "frame": 16, "shape": [
            rrect(left + 16, 26, 156, 40, 20, CREAM, OUTLINE, 2)]},
        {"name": "Title", "clip": "MC_questListTitle", "frame": 16, "x": left + 19, "y": 31},
        text("title_txt", "", left + 180, 22, 300, 48, size=30, color=WHITE, bold=True,
             align="center", html=True, frame=16, outline=OUTLINE, outlineWidth=3),
        {"name": "BtnClose", "clip": "MC_BtnCloseRound", "frame": 16,
         "x": ROW_W / 2 - 94, "y": 1},
    ]
    classes["MC_questList"] = {"frames": 16, "items": items}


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


SKILL_TITLES = [
    ("ボム", "Bomb"), ("攻撃力UP", "Pow UP"), ("ホーミング", "Homing"),
    ("EXPラッシュ", "EXP rush"), ("速度UP", "Speed UP"), ("自動タップ", "Auto Tap"),
    ("体当たり", "Body attack"), ("地雷", "Mine"), ("反射攻撃", "Reflect"),
    ("スリーセブン", "777 attack"), ("百鬼夜行", "Parade"), ("HP1/4", "HP 1/4"),
    ("報酬増加", "Bonus EXP"), ("時間延長", "Time+10"),
]


def charaBtn(classes):
    """MC_charaBtn: frame 1 a skill not owned yet, frame k + 1 skill k. The origin is the top
    left corner; neighbours overlap by 22 px."""
    classes.update(skill_icons())
    for k, (ja, en) in enumerate(SKILL_TITLES, start=1):
        size = 20 if len(ja) <= 5 and len(en) <= 9 else 18
        classes["MC_skillTitle%d" % k] = label(ja, en, SKILL_W - 22, 26, size, color=TEXT)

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
        text("_txt", "", inset + 8, 117, card_w - 16, 36, size=24, color=TEXT, bold=True,
             align="center", html=True),
    ]
    classes["MC_charaBtn"] = {"frames": 15, "items": items}


def classes():
    c = {}
    quest_list(c)
    charaBtn(c)
    return c
