"""The name screen: a card over a dim layer, with the name field, OK, later and close.

The screen lies at the stage's horizontal centre (the code puts BtnOK at x 0 to centre it
alone in the done state), so every child is drawn about x 0.
"""

from .common import (ACCENT, ACCENT_LIGHT, OUTLINE, PANEL, SECOND, SECOND_LIGHT, TEXT, WHITE,
                     H, W, lang_clip, rect, rrect, text)

CARD_W, CARD_TOP, CARD_H = W - 96, 250, 440
BTN_W, BTN_H = 220, 90
# The round close button (MC_BtnCloseRound) is the lists' one, 88 px square.
# The longest name the field takes, typed or pasted.
NAME_MAX = 12


def centred_button(w, h, fill, light, labels, size=32):
    """A rounded button drawn about its centre; labels: (ja, en) on frames 1 and 2, or one
    plain `_txt` label on a single frame."""
    items = [
        {"name": "shadow", "shape": [rrect(-w / 2, -h / 2 + 6, w, h, 22, "#000000", alpha=0.18)]},
        {"name": "bg", "shape": [rrect(-w / 2, -h / 2, w, h, 22, light, OUTLINE, 3, fill2=fill)]},
        {"name": "shine", "shape": [rrect(-w / 2 + 10, -h / 2 + 6, w - 20, h * 0.32, 14, WHITE,
                                          alpha=0.28)]},
    ]
    label = dict(size=size, color=WHITE, bold=True, outline=OUTLINE, outlineWidth=3)
    ty = -size / 2 - 4
    if isinstance(labels, tuple):
        items.append(text("label", labels[0], -w / 2, ty, w, size + 8, frame=1, **label))
        items.append(text("label", labels[1], -w / 2, ty, w, size + 8, frame=2, **label))
        return {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": items}
    items.append(text("_txt", labels, -w / 2, ty, w, size + 8, **label))
    return {"items": items}


def classes():
    c = {}
    c["MC_NameSetting_Title"] = lang_clip("なまえを決めてね", "Enter your name", CARD_W, 44,
                                          size=36)
    c["MC_NameSetting_Title2"] = lang_clip(
        "ランキングやルームに表示されます（%d文字まで）" % NAME_MAX,
        "Shown in the rankings and your room (up to %d letters)" % NAME_MAX, CARD_W, 30,
        size=20, bold=False)
    c["MC_NameSetting_Comp"] = lang_clip("なまえを変更しました！", "Your name is set!", CARD_W,
                                         44, size=36, color=ACCENT)
    c["MC_NameSetting_BtnOK"] = centred_button(BTN_W, BTN_H, ACCENT, ACCENT_LIGHT, ("OK", "OK"))
    # The Japanese label is the drawn one; the English one is written by the game.
    c["MC_NameSetting_BtnCancel"] = centred_button(BTN_W, BTN_H, SECOND, SECOND_LIGHT, "あとで")
    c["MC_NameSetting"] = {"items": [
        {"name": "dim", "shape": [rect(-W / 2, 0, W, H, "#000000", alpha=0.5)]},
        {"name": "card", "shape": [rrect(-CARD_W / 2, CARD_TOP, CARD_W, CARD_H, 24, PANEL,
                                         OUTLINE, 3)]},
        {"name": "Title", "clip": "MC_NameSetting_Title", "x": -CARD_W / 2, "y": CARD_TOP + 40},
        {"name": "Title2", "clip": "MC_NameSetting_Title2", "x": -CARD_W / 2,
         "y": CARD_TOP + 92},
        {"name": "Comp", "clip": "MC_NameSetting_Comp", "x": -CARD_W / 2, "y": CARD_TOP + 150,
         "visible": False},
        {"name": "inputBg", "shape": [rrect(-224, CARD_TOP + 140, 448, 72, 16, "#F4F1EC",
                                            OUTLINE, 2)]},
        text("input_txt", "", -216, CARD_TOP + 154, 432, 48, size=34, color=TEXT, input=True,
             maxChars=NAME_MAX),
        {"name": "BtnOK", "clip": "MC_NameSetting_BtnOK", "x": -130, "y": CARD_TOP + 320},
        {"name": "BtnCancel", "clip": "MC_NameSetting_BtnCancel", "x": 130,
         "y": CARD_TOP + 320},
        {"name": "BtnClose", "clip": "MC_BtnCloseRound", "x": CARD_W / 2 - 58,
         "y": CARD_TOP - 30},
    ]}
    return c
