"""The UI root, its screens, the tab bar and the share button."""

import math

from .common import *  # noqa: F401,F403


def classes():
    classes = {}

    # The shared text field every popup lays its text out in.
    classes["MC_txt"] = {"items": [text("_txt", "", 0, 0, 400, 40, size=28, color=WHITE,
                                        bold=True, align="left", autoSize="left")]}

    # The share button: a round badge with an arrow, centred on its origin. The game places it by
    # its centre near a top corner (the book's spot is 25 px from the right edge), so it stays
    # small enough to show whole there.
    classes["MC_BtnShare"] = {"items": [
        {"name": "shadow", "shape": [{"circle": [0, 3, 24], "fill": "#000000", "alpha": 0.18}]},
        {"name": "bg", "shape": [{"circle": [0, 0, 24], "fill": SECOND_LIGHT, "fill2": SECOND,
                                   "stroke": OUTLINE, "strokeWidth": 3}]},
        {"name": "icon", "shape": [
            {"polygon": [0, -15, 13, -1, 5, -1, 5, 12, -5, 12, -5, -1, -13, -1], "fill": WHITE}]},
    ]}

    # The tab bar: six equal tabs, each an icon over its label, with a raised accent pill behind
    # the current one.
    classes.update(tab_bar_classes())

    # The UI root: every screen, the tab bar and the share button.
    classes["MC_root"] = {"items": [
        {"name": "Game2", "clip": "MC_Game2", "x": W / 2, "y": H / 2},
        # The strengthening and lucky-bag screens are drawn about the centre of their stage.
        {"name": "Kyouka", "clip": "MC_Kyouka", "x": 320, "y": 330, "visible": False},
        {"name": "Gacha", "clip": "MC_Gacha", "x": 320, "y": 360, "visible": False},
        {"name": "ZukanPanel", "clip": "MC_ZukanPanel", "visible": False},
        {"name": "Room", "clip": "MC_Room", "visible": False},
        {"name": "Ranking", "clip": "MC_Ranking", "visible": False},
        {"name": "Setting", "clip": "MC_Setting", "visible": False},
        {"name": "Tab", "clip": "MC_Tab", "y": TAB_Y, "visible": False},
        {"name": "BtnShare", "clip": "MC_BtnShare", "x": 28, "y": 44, "visible": False},
        {"name": "Share", "clip": "MC_Share", "x": W / 2, "y": H / 2, "visible": False},
        {"name": "NameSetting", "clip": "MC_NameSetting", "x": W / 2, "visible": False},
    ]}

    return classes


# Tab labels: Japanese on frame 1, English on frame 2.
TAB_LABELS = [("バトル", "Battle"), ("強化", "Power Up"), ("福袋", "Lucky Bag"),
              ("図鑑", "Book"), ("ルーム", "Room"), ("ランキング", "Ranking")]

ICON_W, ICON_H = 48, 42
RED = "#E8585A"
GREEN = "#6CC25A"
BROWN = "#9A6A45"


def tab_icons():
    """One small picture per tab, drawn in a 48 x 42 box with the game's dark outline."""
    o = {"stroke": OUTLINE, "strokeWidth": 2.5}
    # Battle: a burst, the flash of a shot.
    burst = []
    for k in range(16):
        radius = 21 if k % 2 == 0 else 10
        a = math.pi * 2 * k / 16 - math.pi / 2
        burst += [round(24 + radius * math.cos(a), 1), round(21 + radius * math.sin(a), 1)]
    battle = [dict({"polygon": burst, "fill": GOLD}, **o),
              {"circle": [24, 21, 6], "fill": WHITE, "alpha": 0.9}]
    # Power up: a thick arrow pointing up, with a spark.
    power = [dict({"polygon": [24, 1, 42, 20, 31, 20, 31, 40, 17, 40, 17, 20, 6, 20],
                   "fill": GREEN, "fill2": "#4FA23F"}, **o),
             {"polygon": [24, 7, 33, 16, 24, 13], "fill": WHITE, "alpha": 0.55},
             {"polygon": [42, 2, 44, 7, 48, 8, 44, 10, 42, 14, 40, 10, 36, 8, 40, 7],
              "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 1.5}]
    # Lucky bag: a round red bag tied with a gold cord.
    bag = [dict({"polygon": [12, 14, 36, 14, 44, 28, 42, 38, 6, 38, 4, 28], "fill": RED,
                 "fill2": "#C8403F"}, **o),
           dict({"polygon": [14, 4, 20, 9, 28, 9, 34, 4, 32, 14, 16, 14], "fill": RED}, **o),
           dict({"roundRect": [12, 11, 24, 6, 3], "fill": GOLD}, **o),
           {"circle": [24, 27, 6], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 1.5}]
    # Collection book: a blue cover with its pages and a ribbon.
    book = [dict({"roundRect": [8, 3, 32, 37, 5], "fill": WHITE}, **o),
            dict({"roundRect": [5, 1, 32, 37, 5], "fill": SECOND_LIGHT, "fill2": SECOND}, **o),
            dict({"roundRect": [11, 8, 20, 9, 3], "fill": WHITE}, **o),
            {"polygon": [28, 36, 28, 44, 31, 41, 34, 44, 34, 36], "fill": RED,
             "stroke": OUTLINE, "strokeWidth": 1.5}]
    # Room: a little house with a door and a window.
    room = [dict({"rect": [9, 18, 30, 22], "fill": CREAM}, **o),
            dict({"polygon": [24, 1, 46, 20, 2, 20], "fill": ACCENT, "fill2": "#E5602F"}, **o),
            dict({"roundRect": [14, 26, 9, 14, 2], "fill": BROWN}, **o),
            dict({"rect": [27, 24, 8, 8], "fill": SKY_TOP}, **o)]
    # Ranking: a crown.
    crown = [dict({"polygon": [5, 14, 15, 24, 24, 6, 33, 24, 43, 14, 39, 38, 9, 38],
                   "fill": GOLD, "fill2": "#F0A820"}, **o),
             {"circle": [5, 13, 4], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 2},
             {"circle": [24, 5, 4], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 2},
             {"circle": [43, 13, 4], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 2},
             {"circle": [24, 30, 4], "fill": RED, "stroke": OUTLINE, "strokeWidth": 1.5}]
    return [battle, power, bag, book, room, crown]


def tab_label(ja, en, w, h):
    """A tab's label in both languages; long words get a smaller size to stay in their tab."""
    items = []
    for frame, word, size in ((1, ja, 21 if len(ja) <= 3 else 19),
                              (2, en, 20 if len(en) <= 7 else 18)):
        items.append(text("label", word, 0, (h - size) / 2 - 3, w, size + 6, size=size,
                          color=TEXT, bold=True, frame=frame))
    return {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": items}


def tab_bar_classes():
    classes = {}
    tab_w = W / 6
    items = [
        {"name": "shade", "mouse": False, "shape": [rect(0, -10, W, 10, "#000000", alpha=0.06),
                                                     rect(0, -4, W, 4, "#000000", alpha=0.08)]},
        # The banner's bed: what shows at the foot while no banner is up.
        {"name": "bannerBed", "y": TAB_H, "mouse": False, "shape": [
            rect(0, 0, W, BANNER_H, "#F3E2C4", fill2="#EAD3AE"),
            rect(0, 0, W, 2, "#DCC29A")]},
        {"name": "bar", "shape": [rect(0, 0, W, TAB_H, WHITE, fill2=CREAM_DARK),
                                  rect(0, 0, W, 3, OUTLINE),
                                  rect(0, 3, W, 3, WHITE, alpha=0.7)]},
        {"name": "dividers", "mouse": False, "shape": [
            rect(round(i * tab_w) - 1, 24, 2, TAB_H - TAB_BASE - 34, "#E2CBA6") for i in range(1, 6)]},
    ]
    icons = tab_icons()
    for i, (ja, en) in enumerate(TAB_LABELS):
        n = i + 1
        x = i * tab_w
        items.append({"name": "Bg%d" % n, "x": round(x + 4, 2), "y": 9, "mouse": False, "shape": [
            rrect(0, 4, tab_w - 8, TAB_H - TAB_BASE - 6, 20, "#000000", alpha=0.16),
            rrect(0, 0, tab_w - 8, TAB_H - TAB_BASE - 6, 20, ACCENT_LIGHT, OUTLINE, 2.5,
                  fill2=ACCENT),
            rrect(8, 4, tab_w - 24, 22, 11, WHITE, alpha=0.3)]})
        items.append({"name": "Icon%d" % n, "x": round(x + (tab_w - ICON_W) / 2, 2), "y": 15,
                      "mouse": False, "shape": icons[i]})
        items.append({"name": "Txt%d" % n, "clip": "MC_TabLabel%d" % n, "x": round(x, 2),
                      "y": 64, "mouse": False})
        classes["MC_TabLabel%d" % n] = tab_label(ja, en, tab_w, 30)
        items.append({"name": "Hit%d" % n, "x": round(x, 2), "y": 0,
                      "shape": [rect(0, 0, tab_w, TAB_H - TAB_BASE, WHITE, alpha=0.001)]})
    classes["MC_Tab"] = {"items": items}
    return classes
