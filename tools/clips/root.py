"""The UI root, its screens, the tab bar, the share button and the name dialog."""

from .common import *  # noqa: F401,F403


def classes():
    classes = {}

    # The shared text field every popup lays its text out in.
    classes["MC_txt"] = {"items": [text("_txt", "", 0, 0, 400, 40, size=28, color=WHITE,
                                        bold=True, align="left", autoSize="left")]}

    # Screen titles.
    titles = {
        "Kyouka": ("強化", "Power Up"),
        "Gacha": ("福袋", "Lucky Bag"),
        "ZukanPanel": ("図鑑", "Collection"),
        "Room": ("マイルーム", "My Room"),
        "Ranking": ("ランキング", "Ranking"),
        "Setting": ("設定", "Settings"),
    }
    for key, (ja, en) in titles.items():
        classes["MC_Title_" + key] = lang_clip(ja, en, W - 48, 44, size=36, color=WHITE,
                                               outline=OUTLINE)

    # The battle field: a sky over a meadow, with a header for the stage.
    classes["MC_Game2"] = {"items": [
        {"name": "sky", "shape": [rect(0, 0, W, 620, SKY_TOP, fill2=SKY_BOTTOM)]},
        {"name": "hills", "shape": [
            {"ellipse": [-160, 540, 560, 220], "fill": "#A8E07A"},
            {"ellipse": [260, 520, 560, 240], "fill": "#97D86A"},
            rect(0, 620, W, TAB_Y - 620, "#8CCF5E", fill2="#6FB64A")]},
        {"name": "cloud1", "shape": [
            {"ellipse": [60, 150, 120, 50], "fill": WHITE, "alpha": 0.9},
            {"ellipse": [100, 130, 90, 60], "fill": WHITE, "alpha": 0.9}]},
        {"name": "cloud2", "shape": [
            {"ellipse": [430, 230, 140, 54], "fill": WHITE, "alpha": 0.85},
            {"ellipse": [470, 206, 90, 64], "fill": WHITE, "alpha": 0.85}]},
        {"name": "header", "shape": [rrect(96, 24, W - 192, 64, 22, PANEL, OUTLINE, 3)]},
        text("txt_stage", "STAGE 1", 96, 36, W - 192, 40, size=34, color=TEXT, bold=True),
    ]}

    classes["MC_Kyouka"] = screen("MC_Title_Kyouka", [])
    classes["MC_Gacha"] = screen("MC_Title_Gacha", [])
    classes["MC_ZukanPanel"] = screen("MC_Title_ZukanPanel", [])
    classes["MC_Room"] = screen("MC_Title_Room", [])
    classes["MC_Ranking"] = screen("MC_Title_Ranking", [])
    classes["MC_Setting"] = screen("MC_Title_Setting", [])

    # The share panel: a dim layer and a card.
    classes["MC_Share"] = {"items": [
        {"name": "dim", "shape": [rect(0, 0, W, H, "#000000", alpha=0.5)]},
        {"name": "card", "shape": [rrect(48, 220, W - 96, 480, 24, PANEL, OUTLINE, 3)]},
        {"name": "title", "clip": "MC_Title_Share", "x": 48, "y": 250},
    ]}
    classes["MC_Title_Share"] = lang_clip("シェアする", "Share", W - 96, 44, size=36)

    # The share button: a round badge with an arrow.
    classes["MC_BtnShare"] = {"items": [
        {"name": "shadow", "shape": [{"circle": [40, 44, 38], "fill": "#000000", "alpha": 0.18}]},
        {"name": "bg", "shape": [{"circle": [40, 40, 38], "fill": SECOND_LIGHT, "fill2": SECOND,
                                   "stroke": OUTLINE, "strokeWidth": 3}]},
        {"name": "icon", "shape": [
            {"polygon": [40, 16, 60, 38, 48, 38, 48, 58, 32, 58, 32, 38, 20, 38], "fill": WHITE}]},
    ]}

    # The name dialog of a first boot.
    classes["MC_NameTitle"] = lang_clip("なまえを決めてね", "Enter your name", W - 96, 44, size=36)
    classes["MC_BtnOK"] = button(240, 96, ACCENT, ACCENT_LIGHT, "OK", "OK", size=36)
    classes["MC_NameSetting"] = {"items": [
        {"name": "dim", "shape": [rect(0, 0, W, H, "#000000", alpha=0.5)]},
        {"name": "card", "shape": [rrect(48, 260, W - 96, 420, 24, PANEL, OUTLINE, 3)]},
        {"name": "title", "clip": "MC_NameTitle", "x": 48, "y": 300},
        {"name": "txtName", "text": "", "input": True, "maxChars": 10, "x": 96, "y": 390,
         "width": W - 192, "height": 64, "size": 32, "color": TEXT, "align": "center"},
        {"name": "BtnOK", "clip": "MC_BtnOK", "x": (W - 240) / 2, "y": 520},
    ]}

    # The tab bar: six equal tabs with a highlight behind the current one.
    tab_w = W / 6
    tab_items = [{"name": "bar", "shape": [
        rect(0, 0, W, TAB_H, "#FFFFFF", fill2="#FBEBD2"),
        rect(0, 0, W, 4, OUTLINE)]}]
    tabs = [("バトル", "Battle"), ("強化", "PowerUp"), ("福袋", "LuckyBag"),
            ("図鑑", "Book"), ("ルーム", "Room"), ("ランキング", "Ranking")]
    icons = [
        [{"polygon": [0, 14, 14, 0, 28, 14, 14, 28], "fill": ACCENT}],
        [{"polygon": [14, 0, 28, 16, 20, 16, 20, 30, 8, 30, 8, 16, 0, 16], "fill": "#E05A5A"}],
        [{"roundRect": [0, 6, 30, 24, 8], "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 2}],
        [{"roundRect": [2, 0, 26, 30, 4], "fill": SECOND, "stroke": OUTLINE, "strokeWidth": 2}],
        [{"polygon": [15, 0, 30, 13, 26, 13, 26, 30, 4, 30, 4, 13, 0, 13], "fill": "#7CC56A"}],
        [{"polygon": [0, 30, 0, 14, 10, 14, 10, 4, 20, 4, 20, 20, 30, 20, 30, 30], "fill": GOLD}],
    ]
    for i, (ja, en) in enumerate(tabs):
        n = i + 1
        x = i * tab_w
        tab_items.append({"name": "Bg%d" % n, "x": x + 4, "y": 10, "shape": [
            rrect(0, 0, tab_w - 8, TAB_H - 18, 18, ACCENT_LIGHT, OUTLINE, 2, fill2=ACCENT)]})
        tab_items.append({"name": "Icon%d" % n, "x": x + tab_w / 2 - 15, "y": 22, "shape": icons[i]})
        tab_items.append({"name": "Txt%d" % n, "clip": "MC_TabLabel%d" % n, "x": x, "y": 62})
        classes["MC_TabLabel%d" % n] = lang_clip(ja, en, tab_w, 28, size=20 if len(en) > 7 else 22,
                                                 color=TEXT)
        tab_items.append({"name": "Hit%d" % n, "x": x, "y": 0,
                          "shape": [rect(0, 0, tab_w, TAB_H, "#FFFFFF", alpha=0.001)]})
    classes["MC_Tab"] = {"items": tab_items}

    # The UI root: every screen, the tab bar and the share button.
    classes["MC_root"] = {"items": [
        {"name": "Game2", "clip": "MC_Game2"},
        {"name": "Kyouka", "clip": "MC_Kyouka", "visible": False},
        {"name": "Gacha", "clip": "MC_Gacha", "visible": False},
        {"name": "ZukanPanel", "clip": "MC_ZukanPanel", "visible": False},
        {"name": "Room", "clip": "MC_Room", "visible": False},
        {"name": "Ranking", "clip": "MC_Ranking", "visible": False},
        {"name": "Setting", "clip": "MC_Setting", "visible": False},
        {"name": "Tab", "clip": "MC_Tab", "y": TAB_Y, "visible": False},
        {"name": "BtnShare", "clip": "MC_BtnShare", "x": 28, "y": 44, "visible": False},
        {"name": "Share", "clip": "MC_Share", "visible": False},
        {"name": "NameSetting", "clip": "MC_NameSetting", "visible": False},
    ]}

    return classes
