"""The player room: title ribbon, the avatar's rarity base, the title line, the profile card,
the visit and present buttons and the search and history buttons, above the tab bar."""

from .common import (ACCENT, ACCENT_LIGHT, CREAM, CREAM_DARK, OUTLINE, PANEL, SECOND,
                     SECOND_LIGHT, TAB_Y, TEXT, WHITE, W, button, lang_clip, rect, rrect, text)

# The avatar's base, drawn about its centre; its three frames are the rarities.
BASE_W, BASE_H = 420, 280
BASE_X, BASE_Y = W / 2, 372
BASE_FILL = [("#FFFFFF", "#EEF2F8"), ("#FFF6B8", "#FFE57A"), ("#FFE0C4", "#FFC08A")]
BASE_EDGE = ["#7BA7D9", "#E0A810", "#E0602C"]

ROW_Y = 544       # the visit and present buttons
CARD_Y = 606      # the profile card
BOTTOM_Y = TAB_Y - 60  # search and history


def present_button(w, h):
    """The present button: frames 1 and 2 send (Japanese, English), 3 and 4 say it was sent."""
    words = [("プレゼント", 1), ("Present", 2), ("送信済み", 3), ("Sent", 4)]
    items = [
        {"name": "shadow", "shape": [rrect(0, 6, w, h, 22, "#000000", alpha=0.18)]},
        {"name": "bg", "frames": [1, 2], "shape": [
            rrect(0, 0, w, h, 22, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT)]},
        {"name": "bg", "frames": [3, 4], "shape": [
            rrect(0, 0, w, h, 22, "#D8D8D8", OUTLINE, 3, fill2="#B8B8B8")]},
    ]
    for label, frame in words:
        items.append(text("label", label, 0, (h - 26) / 2 - 4, w, 34, size=26, color=WHITE,
                          bold=True, outline=OUTLINE, outlineWidth=3, frame=frame))
    return {"frames": 4, "labels": {"ja": 1, "en": 2}, "items": items}


def classes():
    c = {}
    c["MC_Title_Room"] = lang_clip("マイルーム", "My Room", W - 48, 44, size=36, color=WHITE,
                                   outline=OUTLINE)
    c["MC_RoomCharaBase"] = {"frames": 3, "items": [
        {"name": "bg", "frame": i + 1, "shape": [
            rrect(-BASE_W / 2, -BASE_H / 2, BASE_W, BASE_H, 28, BASE_FILL[i][0], BASE_EDGE[i], 4,
                  fill2=BASE_FILL[i][1])]}
        for i in range(3)
    ]}
    c["MC_RoomBtnNext"] = button(96, 96, SECOND, SECOND_LIGHT, "次へ", "Next", size=28)
    c["MC_RoomBtnMyRoom"] = button(176, 52, SECOND, SECOND_LIGHT, "自分の部屋", "My room", size=24)
    c["MC_RoomBtnPresent"] = present_button(176, 52)
    c["MC_RoomBtnReturn"] = button(176, 52, ACCENT, ACCENT_LIGHT, "お返し", "Replies", size=26)
    c["MC_RoomBtnSearch"] = button(270, 48, SECOND, SECOND_LIGHT, "さがす", "Search", size=26)
    c["MC_RoomBtnHistory"] = button(270, 48, SECOND, SECOND_LIGHT, "履歴", "History", size=26)
    c["MC_RoomInDevelopment"] = {"items": [
        text("label", "準備中", -120, -24, 240, 48, size=32, color=TEXT, bold=True)]}

    c["MC_Room"] = {"items": [
        {"name": "bg", "shape": [rect(0, 0, W, TAB_Y, CREAM, fill2=CREAM_DARK)]},
        {"name": "titleBar", "shape": [
            rrect(24, 84, W - 48, 72, 20, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT)]},
        {"name": "Title", "clip": "MC_Title_Room", "x": 24, "y": 100},
        {"name": "BtnHelp", "clip": "MC_BtnHelpRound", "x": W - 64, "y": 120},
        {"name": "panel", "shape": [rrect(24, 176, W - 48, TAB_Y - 176 - 16, 24, PANEL, OUTLINE,
                                          3)]},
        {"name": "CharaBase", "clip": "MC_RoomCharaBase", "x": BASE_X, "y": BASE_Y},
        {"name": "InDevelopment", "clip": "MC_RoomInDevelopment", "x": BASE_X, "y": BASE_Y},
        text("room_txt", "", 40, 186, W - 80, 44, size=28, color=TEXT, html=True),
        {"name": "BtnNext", "clip": "MC_RoomBtnNext", "x": W - 132, "y": BASE_Y - 48,
         "visible": False},
        {"name": "BtnMyRoom", "clip": "MC_RoomBtnMyRoom", "x": 40, "y": ROW_Y},
        {"name": "BtnPresent", "clip": "MC_RoomBtnPresent", "x": 232, "y": ROW_Y},
        {"name": "BtnReturn", "clip": "MC_RoomBtnReturn", "x": 424, "y": ROW_Y},
        text("detail_txt", "", 40, CARD_Y, W - 80, 170, size=18, color=TEXT, align="left",
             html=True, wordWrap=True),
        {"name": "BtnSearch", "clip": "MC_RoomBtnSearch", "x": 40, "y": BOTTOM_Y},
        {"name": "BtnHistory", "clip": "MC_RoomBtnHistory", "x": 330, "y": BOTTOM_Y},
    ]}
    return c
