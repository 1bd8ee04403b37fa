"""The collection book: its panel (tier tabs, title, six card slots, page buttons, position bar,
texts, help and share buttons), the card slot and the three certificates.

The panel lies at the stage's origin like every screen, above the tab bar. Card slots are
drawn around their centre at full size (a 270 x 390 card); the panel shows them scaled down,
and the code zooms one up to the middle of the stage. Certificates sit in the card area.
"""

from .common import (ACCENT, ACCENT_LIGHT, CREAM, CREAM_DARK, GOLD, OUTLINE, PANEL, SECOND,
                     SECOND_LIGHT, TAB_Y, TEXT, WHITE, W, lang_clip, rect, rrect, text)

# Tier colours: normal, rare, super-rare (the text art is black, red and magenta on them).
TIER_FILL = ["#FFFFFF", "#FFF6B8", "#FFE0C4"]
TIER_FILL2 = ["#F1F4F8", "#FFE57A", "#FFC08A"]
TIER_EDGE = ["#7BA7D9", "#E0A810", "#E0602C"]
TIER_RIBBON = [(SECOND_LIGHT, SECOND), ("#FFD76A", "#F2A60C"), ("#FF9AD5", "#D94AA8")]
TIER_WORDS = [("ノーマル", "NORMAL"), ("レア", "RARE"), ("激レア", "S.RARE")]

CARD_W, CARD_H = 270, 390
# Where the six slots rest on the panel and at what scale.
SLOT_SCALE = 0.56
SLOT_X = [124, 320, 516]
SLOT_Y = [292, 514]
# The card area and the certificates in it.
AREA_TOP, AREA_BOTTOM = 182, 628
BTN_H = 88
# The page buttons straddle y 700, where a hold starts counting (holds below it speed up).
ROW_Y = 660
HEART_RED = "#F0506E"


def heart(cx, cy, r, fill=HEART_RED, fill2="#C8304E", stroke=OUTLINE, sw=2.5):
    """A heart drawn about its centre, r about half its width."""
    pts = [0, 0.95, -1, -0.05, -1, -0.45, -0.75, -0.85, -0.3, -0.9, 0, -0.55, 0.3, -0.9, 0.75,
           -0.85, 1, -0.45, 1, -0.05]
    coords = []
    for i in range(0, len(pts), 2):
        coords += [round(cx + pts[i] * r, 2), round(cy + pts[i + 1] * r, 2)]
    c = {"polygon": coords, "fill": fill, "fill2": fill2}
    if stroke:
        c["stroke"] = stroke
        c["strokeWidth"] = sw
    return c


def label(ja, en, w, h, size, color=WHITE, outline=OUTLINE):
    return lang_clip(ja, en, w, h, size=size, color=color, outline=outline)


def pill_button(w, h, fill, light, items):
    """A rounded button with its top-left corner at the origin: shadow, body, shine, content."""
    return [
        {"name": "shadow", "shape": [rrect(0, 6, w, h, 22, "#000000", alpha=0.18)]},
        {"name": "bg", "shape": [rrect(0, 0, w, h, 22, light, OUTLINE, 3, fill2=fill)]},
        {"name": "shine", "shape": [rrect(10, 6, w - 20, h * 0.3, 14, WHITE, alpha=0.3)]},
    ] + items


def arrow(cx, cy, d, size=22):
    """A fat arrow pointing right (d = 1) or left (d = -1)."""
    s = size
    pts = [-s * 0.7, -s * 0.45, 0, -s * 0.45, 0, -s, s, 0, 0, s, 0, s * 0.45, -s * 0.7, s * 0.45]
    coords = []
    for i in range(0, len(pts), 2):
        coords += [round(cx + d * pts[i], 2), round(cy + pts[i + 1], 2)]
    return {"polygon": coords, "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 3}


def page_classes(c):
    # Page buttons: a plain arrow, and a heart arrow that pages to favourites.
    for name, d in (("MC_ZukanBtnL", -1), ("MC_ZukanBtnR", 1)):
        c[name] = {"items": pill_button(120, BTN_H, ACCENT, ACCENT_LIGHT, [
            {"name": "arrow", "shape": [arrow(60, BTN_H / 2 - 2, d, 26)]}])}
    c["MC_ZukanFavoTxt"] = label("お気に入り", "Favorite", 132, 24, 18)
    for name, d in (("MC_ZukanBtnLFavo", -1), ("MC_ZukanBtnRFavo", 1)):
        hx = 66 + d * 30
        c[name] = {"items": pill_button(132, BTN_H, "#E8587A", "#FF8EA6", [
            {"name": "arrow", "shape": [arrow(66 - d * 18, 34, d, 18), heart(hx, 34, 15)]},
            {"name": "Txt", "clip": "MC_ZukanFavoTxt", "x": 0, "y": 54}])}

    # The position bar: a track, the indicator and the knob that shows where the indicator is.
    track_w = 300
    c["MC_ZukanNob"] = {"items": [
        {"name": "fill", "shape": [rect(0, 0, track_w, 12, ACCENT)]}]}
    c["MC_ZukanBar"] = {"items": [
        {"name": "track", "shape": [rrect(-8, -2, track_w + 16, 16, 8, CREAM_DARK, OUTLINE, 2)]},
        {"name": "Nob", "clip": "MC_ZukanNob", "x": 0, "y": 0},
        {"name": "Knob", "mouse": False, "shape": [
            {"circle": [0, 7, 11], "fill": ACCENT_LIGHT, "fill2": ACCENT, "stroke": OUTLINE,
             "strokeWidth": 2.5},
            {"circle": [-3, 3, 3.5], "fill": WHITE, "alpha": 0.7}]},
    ]}


# The tier tabs and the two round buttons share the top row; they leave its right-hand corner to
# the game's own share button, which the book places there.
TIER_TAB_W = 124


def tab_classes(c):
    # Tier tabs: two-language buttons whose Base shows the open tab (frame 1) or another (2).
    for n, ((ja, en), (light, dark)) in enumerate(zip(TIER_WORDS, TIER_RIBBON), start=1):
        c["MC_ZukanTabBase%d" % n] = {"frames": 2, "items": [
            {"name": "shadow", "shape": [rrect(0, 6, TIER_TAB_W, BTN_H - 6, 22, "#000000",
                                               alpha=0.18)]},
            {"name": "open", "frame": 1, "shape": [
                rrect(0, 0, TIER_TAB_W, BTN_H - 6, 22, light, OUTLINE, 3.5, fill2=dark),
                rrect(10, 6, TIER_TAB_W - 20, 24, 12, WHITE, alpha=0.35)]},
            {"name": "shut", "frame": 2, "shape": [
                rrect(0, 8, TIER_TAB_W, BTN_H - 14, 22, "#ECE3D6", OUTLINE, 2.5,
                      fill2="#D8CCBA")]},
        ]}
        items = [{"name": "Base", "clip": "MC_ZukanTabBase%d" % n}]
        for frame, word in ((1, ja), (2, en)):
            items.append(text("label", word, 0, 24, TIER_TAB_W, 36,
                              size=27 if len(word) < 6 else 24,
                              color=WHITE, bold=True, outline=OUTLINE, outlineWidth=3,
                              frame=frame))
        c["MC_ZukanTab%d" % n] = {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": items}


def title_classes(c):
    # The title ribbon: one frame per tier, each with its two-language title and subtitle.
    items = []
    subtitles = [("たおした敵が図鑑にのるよ", "Defeated enemies join here"),
                 ("レアカードを集めよう", "Collect the rare cards"),
                 ("激レアを全部集めたら神！", "All super-rares: a god!")]
    for n in range(1, 4):
        light, dark = TIER_RIBBON[n - 1]
        ja, en = TIER_WORDS[n - 1]
        c["MC_ZukanTitleName%d" % n] = label("%s図鑑" % ja, "%s BOOK" % en, 262, 40, 28)
        c["MC_ZukanTitleBody%d" % n] = label(subtitles[n - 1][0], subtitles[n - 1][1], 306, 24,
                                             18, color=TEXT, outline=None)
        items += [
            {"name": "ribbon", "frame": n, "shape": [
                rrect(0, 4, W - 48, 50, 20, "#000000", alpha=0.16),
                rrect(0, 0, W - 48, 50, 20, light, OUTLINE, 3, fill2=dark),
                rrect(270, 10, W - 48 - 280, 30, 15, WHITE, alpha=0.85)]},
            {"name": "Title", "clip": "MC_ZukanTitleName%d" % n, "frame": n, "x": 4, "y": 5},
            {"name": "Body", "clip": "MC_ZukanTitleBody%d" % n, "frame": n, "x": 272, "y": 13},
        ]
    c["MC_ZukanTitle"] = {"frames": 3, "items": items}


def round_button(symbol_items, fill, light):
    return {"items": [
        {"name": "shadow", "shape": [{"circle": [40, 45, 38], "fill": "#000000", "alpha": 0.18}]},
        {"name": "bg", "shape": [{"circle": [40, 40, 38], "fill": light, "fill2": fill,
                                   "stroke": OUTLINE, "strokeWidth": 3}]},
    ] + symbol_items}


def card_classes(c):
    hw, hh = CARD_W / 2, CARD_H / 2
    # The card's background, one frame per tier.
    # The shadow stays inside the card's 270 x 390, so that sizing the card sizes it exactly.
    items = [{"name": "shadow", "shape": [rrect(-hw, -hh + 8, CARD_W, CARD_H - 8, 26, "#000000",
                                                alpha=0.18)]}]
    for n in range(1, 4):
        items.append({"name": "card", "frame": n, "shape": [
            rrect(-hw, -hh, CARD_W, CARD_H, 26, TIER_FILL[n - 1], TIER_EDGE[n - 1], 6,
                  fill2=TIER_FILL2[n - 1]),
            {"roundRect": [-hw + 12, -hh + 12, CARD_W - 24, CARD_H - 86, 18],
             "fill": WHITE, "alpha": 0.55},
            rrect(-hw + 14, hh - 66, CARD_W - 28, 52, 16, TIER_EDGE[n - 1], alpha=0.22)]})
    c["MC_ZukanCardBg"] = {"frames": 3, "items": items}

    # The avatar tag: frame 3 names the avatar (its label Txt in two languages).
    c["MC_ZukanTagTxt"] = label("アバター", "AVATAR", 120, 30, 22)
    c["MC_ZukanTag"] = {"frames": 3, "items": [
        {"name": "pill", "shape": [rrect(0, 4, 120, 38, 19, "#000000", alpha=0.18),
                                   rrect(0, 0, 120, 38, 19, "#9AE06A", OUTLINE, 3,
                                         fill2="#4FB043")]},
        {"name": "Txt", "clip": "MC_ZukanTagTxt", "frame": 3, "x": 0, "y": 4},
    ]}
    c["MC_ZukanTagFavo"] = {"items": [
        {"name": "heart", "shape": [
            {"circle": [0, 3, 27], "fill": "#000000", "alpha": 0.16},
            {"circle": [0, 0, 27], "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 3},
            heart(0, 1, 17)]}]}
    c["MC_ZukanQuestion"] = {"items": [
        {"name": "mark", "mouse": False, "shape": [
            {"circle": [0, 0, 52], "fill": WHITE, "alpha": 0.72, "stroke": OUTLINE,
             "strokeWidth": 4}]},
        text("q", "?", -52, -44, 104, 90, size=78, color=OUTLINE, bold=True, mouse=False),
    ]}

    # The zoomed card's buttons, each a body with an off frame and an on frame, and a label.
    bw, bh = 120, 60
    for key, ja, en, fill, light, sym in (
            ("Favo", "お気に入り", "Favorite", "#E8587A", "#FF8EA6", [heart(0, -8, 11)]),
            ("Avatar", "アバター", "Avatar", "#4FB043", "#9AE06A",
             [{"circle": [0, -13, 7], "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 2},
              {"polygon": [-11, 0, 11, 0, 8, -6, -8, -6], "fill": WHITE, "stroke": OUTLINE,
               "strokeWidth": 2}]),
            ("Copy", "コピー", "Copy", SECOND, SECOND_LIGHT,
             [{"roundRect": [-9, -20, 14, 17, 3], "fill": WHITE, "stroke": OUTLINE,
               "strokeWidth": 2},
              {"roundRect": [-4, -15, 14, 17, 3], "fill": WHITE, "stroke": OUTLINE,
               "strokeWidth": 2}])):
        body = [{"name": "shadow", "shape": [rrect(-bw / 2, -bh / 2 + 5, bw, bh, 18, "#000000",
                                                   alpha=0.2)]}]
        body.append({"name": "off", "frame": 1, "shape": [
            rrect(-bw / 2, -bh / 2, bw, bh, 18, light, OUTLINE, 3, fill2=fill)]})
        body.append({"name": "on", "frame": 2, "shape": [
            rrect(-bw / 2, -bh / 2, bw, bh, 18, GOLD, OUTLINE, 3, fill2="#F0A820"),
            rrect(-bw / 2 + 5, -bh / 2 + 5, bw - 10, bh - 10, 14, None, WHITE, 2)]})
        c["MC_ZukanBtn%sBody" % key] = {"frames": 2, "items": body}
        c["MC_ZukanBtn%sTxt" % key] = label(ja, en, bw, 22, 18)
        items = [{"name": "Body", "clip": "MC_ZukanBtn%sBody" % key},
                 {"name": "icon", "mouse": False, "shape": sym, "y": 0},
                 {"name": "Txt", "clip": "MC_ZukanBtn%sTxt" % key, "x": -bw / 2, "y": 4}]
        c["MC_ZukanBtn%s" % key] = {"items": items}

    c["MC_ZukanChara"] = {"items": [
        {"name": "Bg", "clip": "MC_ZukanCardBg"},
        {"name": "Body", "clip": "MC_ZukanPicture", "y": 0},
        {"name": "Question", "clip": "MC_ZukanQuestion", "y": -40, "mouse": False},
        text("name_txt", "", -hw + 8, hh - 58, CARD_W - 16, 40, size=25, color=TEXT, bold=True,
             html=True, mouse=False),
        text("count_txt", "", -hw + 8, -hh + 14, CARD_W - 16, 30, size=20, color=TEXT,
             html=True, mouse=False),
        text("skill_txt", "", -150, 170, 300, 30, size=17, color=TEXT, html=True, wordWrap=True,
             mouse=False),
        {"name": "Tag", "clip": "MC_ZukanTag", "x": -hw + 10, "y": -hh + 12, "mouse": False},
        {"name": "TagFavo", "clip": "MC_ZukanTagFavo", "x": hw - 34, "y": -hh + 34,
         "mouse": False},
        {"name": "BtnFavo", "clip": "MC_ZukanBtnFavo", "x": -130, "y": 244},
        {"name": "BtnAvatar", "clip": "MC_ZukanBtnAvatar", "x": 0, "y": 244},
        {"name": "BtnCopy", "clip": "MC_ZukanBtnCopy", "x": 130, "y": 244},
    ]}
    # The picture holder: empty until a card is drawn into it.
    c["MC_ZukanPicture"] = {"items": []}


def certificate_classes(c):
    # One certificate clip per tier: a framed diploma with a seal; grey until earned.
    w, h = W - 48, AREA_BOTTOM - AREA_TOP - 8
    frames = [("#7BA7D9", "#EAF3FF"), ("#E0A810", "#FFF8D8"), ("#D94AA8", "#FFEAF6")]
    for n, (edge, paper) in enumerate(frames, start=1):
        name = "MC_Syouzyou" if n == 1 else "MC_Syouzyou%d" % n
        c[name] = {"items": [
            {"name": "paper", "shape": [
                rrect(0, 8, w, h, 20, "#000000", alpha=0.2),
                rrect(0, 0, w, h, 20, paper, OUTLINE, 4),
                {"roundRect": [12, 12, w - 24, h - 24, 14], "stroke": edge, "strokeWidth": 6},
                {"roundRect": [22, 22, w - 44, h - 44, 10], "stroke": GOLD, "strokeWidth": 2}]},
            {"name": "seal", "shape": [
                {"circle": [w - 84, h - 78, 44], "fill": "#E8505A", "fill2": "#B8303A",
                 "stroke": OUTLINE, "strokeWidth": 3},
                {"circle": [w - 84, h - 78, 32], "stroke": GOLD, "strokeWidth": 3},
                {"polygon": [w - 104, h - 40, w - 96, h + 2, w - 86, h - 20, w - 76, h + 2,
                             w - 66, h - 40], "fill": "#B8303A", "stroke": OUTLINE,
                 "strokeWidth": 2}]},
            text("title_txt", "", 40, 44, w - 80, 70, size=26, color=TEXT, bold=True, html=True),
            text("name_txt", "", 40, 138, w - 80, 40, size=28, color=TEXT, bold=True, html=True),
            text("body_txt", "", 44, 190, w - 88, 170, size=18, color=TEXT, html=True,
                 wordWrap=True, align="center"),
            text("date_txt", "", 44, h - 60, 300, 34, size=22, color=TEXT, html=True,
                 align="left"),
            {"name": "Gray", "shape": [
                rrect(0, 0, w, h, 20, "#6E6E6E", alpha=0.82),
                {"circle": [w / 2, h / 2 - 10, 60], "fill": "#555555", "stroke": "#DDDDDD",
                 "strokeWidth": 4},
                {"rect": [w / 2 - 26, h / 2 - 10, 52, 40], "fill": "#DDDDDD"},
                {"roundRect": [w / 2 - 18, h / 2 - 44, 36, 44, 16], "stroke": "#DDDDDD",
                 "strokeWidth": 7}]},
        ]}


def classes():
    c = {}
    page_classes(c)
    tab_classes(c)
    title_classes(c)
    card_classes(c)
    certificate_classes(c)

    # The panel's backdrop behind the cards: frame 1 on card pages, 2 on certificate pages.
    c["MC_ZukanBg"] = {"frames": 2, "items": [
        {"name": "sheet", "frame": 1, "shape": [
            rrect(24, AREA_TOP - 4, W - 48, AREA_BOTTOM - AREA_TOP + 8, 24, PANEL, OUTLINE, 3,
                  fill2="#FFF9EF")]},
        {"name": "sheet", "frame": 2, "shape": [
            rrect(24, AREA_TOP - 4, W - 48, AREA_BOTTOM - AREA_TOP + 8, 24, "#FFF1C2", OUTLINE,
                  3, fill2="#FFE08A")]},
    ]}
    c["MC_ZukanBtnQuestion"] = round_button([
        text("q", "?", 0, 12, 80, 56, size=46, color=WHITE, bold=True, outline=OUTLINE,
             outlineWidth=3)], "#3FAE4B", "#7ED66A")
    c["MC_ZukanBtnShare"] = round_button([
        {"name": "icon", "shape": [
            {"polygon": [40, 16, 60, 38, 48, 38, 48, 58, 32, 58, 32, 38, 20, 38],
             "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 2}]}], SECOND, SECOND_LIGHT)
    # The layer behind a zoomed card: it takes every touch around the card, down to the tab
    # bar, which stays free to leave the book.
    c["MC_ZukanZoomPanel"] = {"items": [
        {"name": "dim", "shape": [rect(-40, -60, W + 80, TAB_Y + 60, "#1B1208")]}]}

    items = [
        {"name": "bg", "shape": [rect(0, 0, W, TAB_Y, CREAM, fill2=CREAM_DARK)]},
        {"name": "Bg", "clip": "MC_ZukanBg"},
        {"name": "TabNormal", "clip": "MC_ZukanTab1", "x": 24, "y": 10},
        {"name": "TabRare", "clip": "MC_ZukanTab2", "x": 24 + TIER_TAB_W + 6, "y": 10},
        {"name": "TabSRare", "clip": "MC_ZukanTab3", "x": 24 + 2 * (TIER_TAB_W + 6), "y": 10},
        {"name": "BtnQuestion", "clip": "MC_ZukanBtnQuestion", "x": 414, "y": 12},
        {"name": "BtnShare", "clip": "MC_ZukanBtnShare", "x": 498, "y": 12},
        {"name": "Title", "clip": "MC_ZukanTitle", "x": 24, "y": 100},
        text("per_txt", "", 24, 150, W - 48, 28, size=22, color=TEXT, html=True),
    ]
    for i in range(6):
        items.append({"name": "Chara%d" % (i + 1), "clip": "MC_ZukanChara",
                      "x": SLOT_X[i % 3], "y": SLOT_Y[i // 3], "scale": SLOT_SCALE})
    for n in range(1, 4):
        name = "Syouzyou" if n == 1 else "Syouzyou%d" % n
        items.append({"name": name, "clip": "MC_" + name, "x": 24, "y": AREA_TOP,
                      "visible": False})
    items += [
        text("page_txt", "", 24, AREA_BOTTOM + 5, 220, 28, size=21, color=TEXT, html=True,
             align="left"),
        {"name": "Bar", "clip": "MC_ZukanBar", "x": 300, "y": AREA_BOTTOM + 13},
        {"name": "BtnLFavo", "clip": "MC_ZukanBtnLFavo", "x": 24, "y": ROW_Y},
        {"name": "BtnL", "clip": "MC_ZukanBtnL", "x": 162, "y": ROW_Y},
        text("per2_txt", "", 282, ROW_Y + 26, 76, 34, size=22, color=TEXT, html=True),
        {"name": "BtnR", "clip": "MC_ZukanBtnR", "x": 358, "y": ROW_Y},
        {"name": "BtnRFavo", "clip": "MC_ZukanBtnRFavo", "x": W - 24 - 132, "y": ROW_Y},
        {"name": "ZoomPanel", "clip": "MC_ZukanZoomPanel", "visible": False},
    ]
    c["MC_ZukanPanel"] = {"items": items}
    return c
