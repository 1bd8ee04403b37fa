"""The lucky-bag screen: the bag, the gem counter, the next-prize panel, the draw buttons, the
prize faces with their boxes and the ten slots of a ten-draw.

The screen's origin is the centre of its prize stage (the UI root places it at x 320, y 360):
prizes are shown and revealed around (0, 0), the halos turn about the background's origin, and
the gem counter centres itself on x 0."""

from .common import *  # noqa: F401,F403
from .effects import rays
from .kyouka import OX
from .pools import star_points

RED = "#E8585A"
RED_DARK = "#B8343A"
GEM = "#FF7FB6"
GEM_DARK = "#D63C80"
# The screen's origin in stage pixels: the centre of the prize stage.
OY = 360
ITEM_W, ITEM_H = 100, 104
PANEL_W, PANEL_H = 560, 120
BTN_H = 92


def background():
    """`Bg`: the screen's background, drawn about the prize stage's centre (its origin, where
    the halos turn)."""
    x0, y0 = -OX, -OY
    shape = [rect(x0, y0, W, TAB_Y, "#FFF0D6", fill2="#FFD9B0")]
    shape.append({"circle": [0, 0, 300], "fill": WHITE, "alpha": 0.25})
    shape.append({"circle": [0, 0, 190], "fill": WHITE, "alpha": 0.3})
    shape += [dict(r, fill="#FFFFFF", alpha=0.18) for r in rays(20, 40, 420, 7)]
    # Confetti dots.
    dots = [(-250, -60, "#FF8FB1"), (240, -90, "#7BB9EE"), (-210, 120, GOLD), (260, 90, "#7BE36A"),
            (-280, 260, "#7BB9EE"), (270, 250, "#FF8FB1"), (-120, -140, GOLD), (150, 160, GOLD)]
    for x, y, colour in dots:
        shape.append({"circle": [x, y, 7], "fill": colour, "alpha": 0.8})
    return {"items": [{"name": "shape", "shape": shape}]}


def bag():
    """`Gacha`: the red lucky bag tied with a gold cord, centred on its origin."""
    o = {"stroke": OUTLINE, "strokeWidth": 4}
    return {"items": [
        {"name": "shadow", "shape": [{"ellipse": [-90, 78, 180, 26], "fill": "#000000",
                                      "alpha": 0.16}]},
        {"name": "body", "shape": [
            dict({"polygon": [-50, -40, 50, -40, 86, 10, 92, 60, 70, 92, -70, 92, -92, 60, -86, 10],
                  "fill": "#FF7A7C", "fill2": RED_DARK}, **o),
            dict({"polygon": [-46, -88, -30, -76, -16, -94, 0, -78, 16, -94, 30, -76, 46, -88, 44, -40,
                              -44, -40],
                  "fill": "#FF7A7C", "fill2": RED}, **o),
            dict({"roundRect": [-56, -52, 112, 20, 10], "fill": GOLD, "fill2": "#F0A820"}, **o),
            {"ellipse": [-60, -20, 38, 60], "fill": WHITE, "alpha": 0.22},
            dict({"circle": [0, 28, 34], "fill": "#FFF1C2", "fill2": GOLD}, **o)]},
        {"name": "mark", "static": "福", "x": -30, "y": 6, "width": 60, "height": 46, "size": 40,
         "color": RED_DARK, "bold": True, "align": "center"},
        {"name": "sparkle", "shape": [
            dict({"polygon": star_points(80, -70, 14, 5, points=4, turn=0), "fill": WHITE},
                 stroke=GOLD, strokeWidth=2),
            dict({"polygon": star_points(-88, -30, 10, 4, points=4, turn=0), "fill": WHITE},
                 stroke=GOLD, strokeWidth=2)]},
    ]}


def gem_icon():
    """The gem: a round pink jewel with facets and a shine."""
    return {"items": [{"name": "shape", "shape": [
        {"circle": [0, 2, 20], "fill": "#000000", "alpha": 0.18},
        {"circle": [0, 0, 19], "fill": "#FFC1DC", "fill2": GEM_DARK, "stroke": "#8C1F52",
         "strokeWidth": 2.5},
        {"polygon": [0, -12, 10, -2, 0, 12, -10, -2], "fill": WHITE, "alpha": 0.35},
        {"ellipse": [-12, -15, 12, 8], "fill": WHITE, "alpha": 0.8},
    ]}]}


def rare_box():
    """`Rare`: the box behind a prize face. Frame 1 plain, 2 a miss (cool silver), 3 a win
    (gold with sparkles)."""
    x, y, w, h = -ITEM_W / 2, -ITEM_H / 2, ITEM_W, ITEM_H
    return {"frames": 3, "items": [
        {"name": "shadow", "shape": [rrect(x, y + 5, w, h, 16, "#000000", alpha=0.2)]},
        {"name": "box", "frame": 1, "shape": [rrect(x, y, w, h, 16, PANEL, OUTLINE, 3,
                                                    fill2=CREAM)]},
        {"name": "box", "frame": 2, "shape": [
            rrect(x, y, w, h, 16, "#EEF5FF", OUTLINE, 3, fill2="#B9CFE8"),
            rrect(x + 6, y + 5, w - 12, 20, 10, WHITE, alpha=0.4)]},
        {"name": "box", "frame": 3, "shape": [
            rrect(x, y, w, h, 16, "#FFF6C2", OUTLINE, 3, fill2=GOLD),
            rrect(x + 6, y + 5, w - 12, 20, 10, WHITE, alpha=0.5),
            {"polygon": star_points(x + 12, y + 14, 8, 3, points=4, turn=0), "fill": WHITE},
            {"polygon": star_points(x + w - 12, y + h - 14, 8, 3, points=4, turn=0),
             "fill": WHITE}]},
    ]}


def ribbon(word, fill):
    """A small word on a plate along the foot of a prize face."""
    return [
        {"name": "plate", "shape": [rrect(-40, ITEM_H / 2 - 26, 80, 22, 11, fill, OUTLINE, 2)]},
        {"name": "word", "static": word, "x": -40, "y": ITEM_H / 2 - 25, "width": 80,
         "height": 20, "size": 15, "color": WHITE, "bold": True, "align": "center"},
    ]


def prize():
    """MC_gacya_item2: face k + 1 is skill k (faces 2 to 15), face 16 the miss (an hour's
    experience), face 17 a gem, face 18 a power-up card, whose character goes into
    `charaPos`."""
    items = [{"name": "Rare", "clip": "MC_gacyaRare"}]
    items.append({"name": "blank", "frame": 1, "static": "?", "x": -40, "y": -30, "width": 80,
                  "height": 60, "size": 48, "color": OUTLINE, "bold": True, "align": "center"})
    for k in range(1, 15):
        items.append({"name": "Icon", "clip": "MC_skillIcon%d" % k, "x": 0, "y": -10,
                      "scale": 1.1, "frame": k + 1})
        for part in ribbon("SKILL %d" % k, ACCENT):
            items.append(dict(part, frame=k + 1))
    items.append({"name": "Icon", "clip": "MC_IconExp", "x": 0, "y": -12, "scale": 1.5,
                  "frame": 16})
    for part in ribbon("+1h EXP", "#2FB84A"):
        items.append(dict(part, frame=16))
    items.append({"name": "Icon", "clip": "MC_IconGem", "x": 0, "y": -10, "scale": 1.6,
                  "frame": 17})
    items.append({"name": "charaPos", "frame": 18, "shape": []})
    for part in ribbon("POWER UP", RED):
        items.append(dict(part, frame=18))
    return {"frames": 18, "items": items}


def card_box():
    """`Card2`: the card box of the next-prize panel; frame 1 empty, frame 2 a gold card."""
    return {"frames": 2, "items": [
        {"name": "box", "frame": 1, "shape": [rrect(-42, -48, 84, 96, 14, PANEL, OUTLINE, 3)]},
        {"name": "box", "frame": 2, "shape": [
            rrect(-42, -48, 84, 96, 14, "#FFF6C2", OUTLINE, 3, fill2=GOLD),
            rrect(-36, -43, 72, 16, 8, WHITE, alpha=0.5)]},
    ]}


def info_panel():
    """`InfoPanel`: what the next draw may bring. Frame k shows skill k's icon, frame 15 the
    card box `Card2` with `charaPos`. Row one is the miss (`name1_txt`, `per1_txt`), row two
    the prize (`name2_txt`, `per2_txt`)."""
    x, y = -PANEL_W / 2, -PANEL_H / 2
    icon_x = x + 64
    items = [
        {"name": "shadow", "shape": [rrect(x, y + 7, PANEL_W, PANEL_H, 22, "#000000",
                                           alpha=0.16)]},
        {"name": "panel", "shape": [
            rrect(x, y, PANEL_W, PANEL_H, 22, PANEL, OUTLINE, 3, fill2="#FFF9EF"),
            {"circle": [icon_x, 0, 46], "fill": "#FFF1C2", "fill2": "#FFD98A", "stroke": OUTLINE,
             "strokeWidth": 2.5},
            rect(x + 140, -1, PANEL_W - 160, 2, CREAM_DARK)]},
    ]
    for k in range(1, 15):
        items.append({"name": "Icon", "clip": "MC_skillIcon%d" % k, "x": icon_x, "y": 0,
                      "scale": 1.05, "frame": k})
    items.append({"name": "Card2", "clip": "MC_gachaCard2", "x": icon_x, "y": 0, "frame": 15})
    items.append({"name": "charaPos", "x": icon_x, "y": 0, "frame": 15, "shape": []})
    items += [
        {"name": "missIcon", "clip": "MC_IconExp", "x": x + 160, "y": -29, "scale": 0.7},
        {"name": "winIcon", "x": x + 160, "y": 29, "shape": [
            {"polygon": star_points(0, 0, 15, 7), "fill": GOLD, "stroke": OUTLINE,
             "strokeWidth": 2}]},
        text("name1_txt", "", x + 182, -46, 250, 32, size=20, color=TEXT, bold=True,
             align="left", html=True),
        text("per1_txt", "", x + 430, -48, 110, 34, size=26, color=TEXT, bold=True,
             align="right", html=True),
        text("name2_txt", "", x + 182, 12, 250, 32, size=20, color=TEXT, bold=True,
             align="left", html=True),
        text("per2_txt", "", x + 430, 10, 110, 34, size=26, color=TEXT, bold=True,
             align="right", html=True),
    ]
    return {"frames": 15, "items": items}


def draw_button(w, fill, light, badge=None):
    """A draw button centred on its origin; the game writes and centres the caption `_txt`."""
    x, y = -w / 2, -BTN_H / 2
    items = [
        {"name": "shadow", "shape": [rrect(x, y + 7, w, BTN_H, 24, "#000000", alpha=0.2)]},
        {"name": "bg", "shape": [rrect(x, y, w, BTN_H, 24, light, OUTLINE, 3, fill2=fill)]},
        {"name": "shine", "shape": [rrect(x + 12, y + 6, w - 24, BTN_H * 0.3, 14, WHITE,
                                          alpha=0.3)]},
    ]
    if badge:
        items.append({"name": "badge", "x": x + 14, "y": y + 12, "shape": badge})
    items.append(text("_txt", "", x + 6, -18, w - 12, 36, size=24, color=WHITE, bold=True,
                      html=True, outline=OUTLINE, outlineWidth=3))
    return {"items": items}


def end_button():
    w, h = 260, 88
    x, y = -w / 2, -h / 2
    return {"items": [
        {"name": "shadow", "shape": [rrect(x, y + 7, w, h, 24, "#000000", alpha=0.2)]},
        {"name": "bg", "shape": [rrect(x, y, w, h, 24, ACCENT_LIGHT, OUTLINE, 3,
                                       fill2=ACCENT)]},
        {"name": "shine", "shape": [rrect(x + 12, y + 6, w - 24, h * 0.3, 14, WHITE,
                                          alpha=0.3)]},
        {"name": "label", "static": "OK", "x": x, "y": -24, "width": w, "height": 48,
         "size": 40, "color": WHITE, "bold": True, "align": "center", "outline": OUTLINE,
         "outlineWidth": 3},
    ]}


def classes():
    c = {}
    c["MC_Title_Gacha"] = lang_clip("福袋", "Lucky Bag", W - 48, 44, size=36, color=WHITE,
                                    outline=OUTLINE)
    c["MC_GachaBg"] = background()
    c["MC_GachaBag"] = bag()
    c["MC_IconGem"] = gem_icon()
    c["MC_gacyaRare"] = rare_box()
    c["MC_gacya_item2"] = prize()
    c["MC_gachaCard2"] = card_box()
    c["MC_GachaInfoPanel"] = info_panel()
    play = [{"circle": [0, 0, 11], "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 2},
            {"polygon": [-3, -6, 6, 0, -3, 6], "fill": SECOND}]
    c["MC_GachaBtnOK"] = draw_button(184, ACCENT, ACCENT_LIGHT)
    c["MC_GachaBtnOK10"] = draw_button(184, "#E0406E", "#FF8FB1")
    c["MC_GachaBtnMovie"] = draw_button(184, SECOND, SECOND_LIGHT, badge=play)
    c["MC_GachaBtnEnd"] = end_button()

    x0, y0 = -OX, -OY
    btn_y = TAB_Y - OY - 56
    items = [
        {"name": "Bg", "clip": "MC_GachaBg"},
        {"name": "titleBar", "shape": [
            rrect(x0 + 24, y0 + 90, W - 48, 64, 20, "#000000", alpha=0.15),
            rrect(x0 + 24, y0 + 84, W - 48, 64, 20, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT),
            rrect(x0 + 36, y0 + 89, W - 72, 18, 9, WHITE, alpha=0.28)]},
        {"name": "Title", "clip": "MC_Title_Gacha", "x": x0 + 24, "y": y0 + 94},
        {"name": "BtnHelp", "clip": "MC_BtnHelpRound", "x": OX - 68, "y": y0 + 116},
        {"name": "gemBed", "shape": [rrect(-210, y0 + 152, 420, 44, 22, PANEL, OUTLINE, 3)]},
        {"name": "IconGem", "clip": "MC_IconGem", "x": -80, "y": y0 + 174},
        text("_txt", "", -80, y0 + 158, 160, 34, size=24, color=TEXT, bold=True, html=True,
             autoSize="center"),
        text("gacyaLv_txt", "", -200, y0 + 202, 400, 32, size=24, color=TEXT, bold=True,
             html=True),
        {"name": "Gacha", "clip": "MC_GachaBag", "x": 0, "y": 0},
        {"name": "InfoPanel", "clip": "MC_GachaInfoPanel", "x": 0, "y": btn_y - 168},
        {"name": "Item", "shape": []},
    ]
    for i in range(10):
        row, col = divmod(i, 5)
        items.append({"name": "pos%d" % (i + 1), "x": -240 + col * 120, "y": -58 + row * 124,
                      "shape": []})
    items += [
        text("result_txt", "", -300, 52, 600, 80, size=30, color=TEXT, bold=True, html=True,
             outline=WHITE, outlineWidth=3),
        text("result10_txt", "", -300, 120, 600, 80, size=26, color=TEXT, bold=True, html=True,
             outline=WHITE, outlineWidth=3),
        {"name": "BtnOK", "clip": "MC_GachaBtnOK", "x": -200, "y": btn_y},
        {"name": "BtnOK10", "clip": "MC_GachaBtnOK10", "x": 0, "y": btn_y},
        {"name": "BtnMovie", "clip": "MC_GachaBtnMovie", "x": 200, "y": btn_y},
        {"name": "BtnEnd", "clip": "MC_GachaBtnEnd", "x": 0, "y": btn_y + 10},
    ]
    c["MC_Gacha"] = {"items": items}
    return c
