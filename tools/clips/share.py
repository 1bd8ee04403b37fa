"""The share panel: a card over a dim layer with its title, the screenshot's preview (placed by
the game in the frame left for it), the share buttons and the close button.

The panel lies at the stage's centre, so every child is drawn about (0, 0). The game puts the
preview 300 px wide with its left edge at -150 and its top 40 px below -height / 2.
"""

from .common import (ACCENT, ACCENT_LIGHT, OUTLINE, PANEL, WHITE, H, W, button, rect, rrect,
                     text)

CARD_W, CARD_TOP, CARD_H = 580, -330, 720
BTN_W, BTN_H, BTN_GAP = 126, 88, 10
ROW_Y = 272
PREVIEW_W, PREVIEW_H = 300, 300 * 880 / 640

# The title: frames 1 and 3 Japanese, 2 and 4 English (the panel's own title), 5 Japanese and
# 6 English (the share-for-a-gem offer).
TITLES = [
    "シェアする", "Share",
    "スクショをシェアしよう！", "Share your screen!",
    "シェアでぽむりん玉１個GET！", "Share for 1 Pomrin-gem!",
]

# The share buttons of every platform but Android, left to right: name, (ja, en).
ROW = [
    ("BtnTwitter", ("つぶやく", "Post")),
    ("BtnFaceBook", ("友だちへ", "Friends")),
    ("BtnLine", ("アプリへ", "Apps")),
    ("BtnInstagram", ("写真投稿", "Photo")),
]


def classes():
    c = {}
    c["MC_Share_Title"] = {"frames": 6, "items": [
        text("label", title, -CARD_W / 2 + 30, 0, CARD_W - 60, 44, size=32, color=ACCENT,
             bold=True, frame=i + 1)
        for i, title in enumerate(TITLES)]}
    for name, (ja, en) in ROW:
        c["MC_Share_" + name] = button(BTN_W, BTN_H, ACCENT, ACCENT_LIGHT, ja, en, size=24)
    c["MC_Share_BtnNext"] = button(300, BTN_H, ACCENT, ACCENT_LIGHT, "シェアする", "Share",
                                   size=30)
    row_w = len(ROW) * BTN_W + (len(ROW) - 1) * BTN_GAP
    items = [
        {"name": "dim", "shape": [rect(-W / 2, -H / 2, W, H, "#000000", alpha=0.55)]},
        {"name": "card", "shape": [rrect(-CARD_W / 2, CARD_TOP, CARD_W, CARD_H, 24, PANEL,
                                         OUTLINE, 3)]},
        {"name": "Title", "clip": "MC_Share_Title", "y": CARD_TOP + 34},
        {"name": "previewFrame", "shape": [
            rrect(-PREVIEW_W / 2 - 8, -PREVIEW_H / 2 + 32, PREVIEW_W + 16, PREVIEW_H + 16, 12,
                  "#F4F1EC", OUTLINE, 2)]},
    ]
    for i, (name, _) in enumerate(ROW):
        items.append({"name": name, "clip": "MC_Share_" + name,
                      "x": -row_w / 2 + i * (BTN_W + BTN_GAP), "y": ROW_Y})
    items.append({"name": "BtnNext", "clip": "MC_Share_BtnNext", "x": -150, "y": ROW_Y,
                  "visible": False})
    items.append({"name": "BtnClose", "clip": "MC_BtnCloseRound", "x": CARD_W / 2 - 64,
                  "y": CARD_TOP - 34})
    c["MC_Share"] = {"items": items}
    return c
