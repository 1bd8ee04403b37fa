"""The settings screen: the preference switches in two columns, then the service buttons in a
grid, the follow bubble and the close button. It lies at the stage's origin above the tab bar.

Toggle clips show frame 1 for on and frame 2 for off; two-language clips frame 1 in Japanese
and frame 2 in English.
"""

from .common import (ACCENT, ACCENT_LIGHT, CREAM, CREAM_DARK, GOLD, OUTLINE, PANEL, SECOND,
                     SECOND_LIGHT, TAB_Y, TEXT, WHITE, W, lang_clip, rect, rrect, text)

ON_FILL, OFF_FILL = "#6CC25A", "#B8B2AA"
TILE_W, TILE_H = 284, 64
COL_X = [24, W - 24 - TILE_W]
ROW_Y = [116, 190, 264, 338]
GRID_W, GRID_H = 188, 60
GRID_X = [24, (W - GRID_W) / 2, W - 24 - GRID_W]
GRID_Y = [428, 500, 572]


def tile_bg(fill):
    return {"name": "bg", "shape": [rrect(0, 0, TILE_W, TILE_H, 18, PANEL, OUTLINE, 3),
                                    rrect(TILE_W - 96, 12, 84, 40, 20, fill, OUTLINE, 2)]}


def toggle(label=None):
    """A switch tile: frame 1 on, frame 2 off. With a (ja, en) label the label is its own
    two-language child `Txt`; without one the label is the same in both languages."""
    items = []
    for frame, fill, state in ((1, ON_FILL, "ON"), (2, OFF_FILL, "OFF")):
        bg = tile_bg(fill)
        bg["frame"] = frame
        items.append(bg)
        items.append(text("state", state, TILE_W - 96, 18, 84, 30, size=22, color=WHITE,
                          bold=True, frame=frame))
    if isinstance(label, tuple):
        items.append({"name": "Txt", "clip": "MC_Setting_Txt_" + label[1].replace(" ", ""),
                      "x": 14, "y": 16})
    else:
        items.append(text("label", label, 14, 16, TILE_W - 120, 32, size=24, color=TEXT,
                          bold=True, align="left"))
    return {"frames": 2, "items": items}


def tile_label(ja, en):
    return lang_clip(ja, en, TILE_W - 120, 32, size=22)


def grid_button(ja, en, fill=SECOND, light=SECOND_LIGHT):
    size = 22
    label = dict(size=size, color=WHITE, bold=True, outline=OUTLINE, outlineWidth=3)
    return {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": [
        {"name": "shadow", "shape": [rrect(0, 5, GRID_W, GRID_H, 18, "#000000", alpha=0.18)]},
        {"name": "bg", "shape": [rrect(0, 0, GRID_W, GRID_H, 18, light, OUTLINE, 3, fill2=fill)]},
        text("label", ja, 0, (GRID_H - size) / 2 - 4, GRID_W, size + 8, frame=1, **label),
        text("label", en, 0, (GRID_H - size) / 2 - 4, GRID_W, size + 8, frame=2, **label),
    ]}


# Switches with a two-language label: name, (ja, en), column, row.
LABELLED = [
    ("BtnNotice", ("おしらせ通知", "Notices"), 1, 1),
    ("BtnPowerSafe", ("ダメージ非表示", "Hide DMG text"), 0, 2),
    ("BtnPowerSafe2", ("キャラを小さく", "Small charas"), 1, 2),
    ("BtnContinue", ("コンティニュー", "Continue offer"), 0, 3),
]
# Service buttons: name, (ja, en), column, row.
GRID = [
    ("BtnInvitation", ("招待コード", "Invite code"), 0, 0),
    ("BtnKisyuHen", ("機種変更", "Data transfer"), 1, 0),
    ("BtnHoten", ("データ修復", "Data repair"), 2, 0),
    ("BtnRepairAll", ("データ復旧", "Restore data"), 0, 1),
    ("BtnShare", ("シェアする", "Share"), 1, 1),
    ("BtnRate", ("評価・問合せ", "Rate / Ask"), 2, 1),
    ("BtnMail", ("メール問合せ", "Mail us"), 0, 2),
    ("BtnFollow", ("フォローする", "Follow us"), 1, 2),
    ("BtnHelp", ("ストアで評価", "Rate in store"), 2, 2),
]


def classes():
    c = {}
    c["MC_Setting_Title"] = lang_clip("設定", "Settings", W - 48, 44, size=36, color=WHITE,
                                      outline=OUTLINE)
    for name, (ja, en), _, _ in LABELLED:
        c["MC_Setting_Txt_" + en.replace(" ", "")] = tile_label(ja, en)
        c["MC_Setting_" + name] = toggle((ja, en))
    c["MC_Setting_BtnBGM"] = toggle("♪ BGM")
    c["MC_Setting_BtnSE"] = toggle("♪ SE")
    # The language button: its Txt shows the language the game runs in.
    c["MC_Setting_LangTxt"] = lang_clip("言語：日本語", "Language: English", TILE_W - 28, 32,
                                        size=22)
    c["MC_Setting_BtnLang"] = {"items": [
        {"name": "bg", "shape": [rrect(0, 0, TILE_W, TILE_H, 18, GOLD, OUTLINE, 3,
                                       fill2="#F2A60C")]},
        {"name": "Txt", "clip": "MC_Setting_LangTxt", "x": 14, "y": 16},
    ]}
    for name, (ja, en), _, _ in GRID:
        c["MC_Setting_" + name] = grid_button(ja, en)
    # The follow bubble, below the follow button, its tail pointing up at it; drawn about the
    # tail's tip so that it grows out of the button.
    bubble = [rrect(-100, 14, 200, 46, 16, WHITE, OUTLINE, 2),
              {"polygon": [-10, 16, 10, 16, 0, 2], "fill": WHITE, "stroke": OUTLINE,
               "strokeWidth": 2}]
    c["MC_Setting_FukidasiFollow"] = {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": [
        {"name": "bg", "shape": bubble},
        text("label", "フォローしてね！", -100, 22, 200, 30, size=22, color=ACCENT, bold=True,
             frame=1),
        text("label", "Follow us!", -100, 22, 200, 30, size=22, color=ACCENT, bold=True,
             frame=2),
    ]}
    items = [
        {"name": "bg", "shape": [rect(0, 0, W, TAB_Y, CREAM, fill2=CREAM_DARK)]},
        {"name": "titleBar", "shape": [rrect(24, 24, W - 48, 72, 20, ACCENT_LIGHT, OUTLINE, 3,
                                             fill2=ACCENT)]},
        {"name": "Title", "clip": "MC_Setting_Title", "x": 24, "y": 38},
        {"name": "BtnLang", "clip": "MC_Setting_BtnLang", "x": COL_X[0], "y": ROW_Y[0]},
        {"name": "BtnBGM", "clip": "MC_Setting_BtnBGM", "x": COL_X[1], "y": ROW_Y[0]},
        {"name": "BtnSE", "clip": "MC_Setting_BtnSE", "x": COL_X[0], "y": ROW_Y[1]},
    ]
    for name, _, col, row in LABELLED:
        items.append({"name": name, "clip": "MC_Setting_" + name, "x": COL_X[col],
                      "y": ROW_Y[row]})
    items.append({"name": "panel", "shape": [rrect(16, GRID_Y[0] - 14, W - 32,
                                                   GRID_Y[2] + GRID_H - GRID_Y[0] + 64, 22,
                                                   PANEL, OUTLINE, 3)]})
    for name, _, col, row in GRID:
        items.append({"name": name, "clip": "MC_Setting_" + name, "x": GRID_X[col],
                      "y": GRID_Y[row]})
    # The invitation note, beside the last switch.
    items.append(text("info_txt", "", COL_X[1] + 8, ROW_Y[3] + 8, TILE_W - 16, TILE_H - 16,
                      size=18, color=TEXT, wordWrap=True))
    items.append({"name": "FukidasiFollow", "clip": "MC_Setting_FukidasiFollow",
                  "x": GRID_X[1] + GRID_W / 2, "y": GRID_Y[2] + GRID_H})
    items.append({"name": "BtnClose", "clip": "MC_BtnCloseRound", "x": W - 100, "y": 16})
    c["MC_Setting"] = {"items": items}
    return c
