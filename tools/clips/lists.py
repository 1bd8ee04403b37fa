"""Clips of the vertical scrolling list: its rows, with the header, row button and close
button."""

import math

from .common import *  # noqa: F401,F403

ROW_W = 600
ROW_H = 132
HEAD_H = 96
ROW_BTN_W, ROW_BTN_H = 124, 88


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


def text_button(w, fill, light):
    """A row button whose label is a text field the game writes (`_txt`)."""
    return {"items": [
        {"name": "shadow", "shape": [rrect(0, 6, w, ROW_BTN_H, 22, "#000000", alpha=0.18)]},
        {"name": "bg", "shape": [
            rrect(0, 0, w, ROW_BTN_H, 22, light, OUTLINE, 3, fill2=fill),
            rrect(10, 6, w - 20, ROW_BTN_H * 0.32, 14, WHITE, alpha=0.28)]},
        text("_txt", "", 0, (ROW_BTN_H - 36) / 2 - 2, w, 40, size=26, color=WHITE, bold=True,
             align="center", html=True, outline=OUTLINE, outlineWidth=3),
    ]}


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
    btn = row_button(frames)
    # Frame 4 holds two buttons side by side (accept and delete a present), frame 9 one button
    # whose label the game writes (a search row's visit).
    btn["items"] = [i for i in btn["items"] if i.get("frame") != 4]
    for i in btn["items"]:
        if i["name"] == "shadow":
            i["frames"] = [1, 3]
    btn["items"].append({"name": "shadow", "frames": [5, 8], "shape": [
        rrect(0, 6, ROW_BTN_W, ROW_BTN_H, 22, "#000000", alpha=0.18)]})
    classes["MC_questBtnText"] = text_button(ROW_BTN_W, ACCENT, ACCENT_LIGHT)
    classes["MC_questBtnText2"] = text_button(ROW_BTN_W, "#A9A9A9", "#CFCFCF")
    btn["items"].append({"name": "BtnOK", "clip": "MC_questBtnText", "frame": 4,
                         "x": -ROW_BTN_W - 12, "y": 0})
    btn["items"].append({"name": "BtnOK2", "clip": "MC_questBtnText2", "frame": 4,
                         "x": 0, "y": 0})
    btn["items"].append({"name": "bg", "frame": 9, "shape": [
        rrect(0, 6, ROW_BTN_W, ROW_BTN_H, 22, "#000000", alpha=0.18),
        rrect(0, 0, ROW_BTN_W, ROW_BTN_H, 22, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT),
        rrect(10, 6, ROW_BTN_W - 20, ROW_BTN_H * 0.32, 14, WHITE, alpha=0.28)]})
    btn["items"].append(text("_txt", "", 0, (ROW_BTN_H - 36) / 2 - 2, ROW_BTN_W, 40, size=26,
                             color=WHITE, bold=True, align="center", html=True, frame=9,
                             outline=OUTLINE, outlineWidth=3))
    btn["frames"] = 9
    classes["MC_questBtn"] = btn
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
        text("title_txt", "", left + 176, 22, 326, 48, size=30, color=WHITE, bold=True,
             align="center", html=True, frame=16, outline=OUTLINE, outlineWidth=3),
        {"name": "BtnClose", "clip": "MC_BtnCloseRound", "frame": 16,
         "x": ROW_W / 2 - 94, "y": 1},
    ]
    classes["MC_questList"] = {"frames": 16, "items": items}


def classes():
    c = {}
    quest_list(c)
    return c
