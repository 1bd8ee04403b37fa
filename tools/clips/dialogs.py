"""Message dialogs (one, two and three answers, text input), their buttons, and the loader
overlay with its falling pieces.

Dialogs are placed with their origin at the centre of the stage. Each has a dim layer that
takes the touches meant for what lies below, a `Body` that pops in (its panel `Base`, the
message `_txt` and the answer buttons) and a `BtnClose` beside the `Body`. The code centres the
message on the `Body`'s origin and, in the one-answer dialog, puts `BtnOK` 25 px above half of
the panel's height, so the panels reach further down than up.
"""

from .common import *  # noqa: F401,F403

DIM = "#1B1208"
PANEL_W = 560
BTN_H = 92
MESSAGE_W = 460


def dim():
    # Wider than the stage: the game object may sit 40 px lower on some screens.
    return {"name": "dim", "shape": [rect(-400, -600, 800, 1200, DIM, alpha=0.55)]}


def panel(top, bottom):
    """The white panel with a soft shadow, an outline and a cream inner edge."""
    h = bottom - top
    x = -PANEL_W / 2
    return {"name": "Base", "shape": [
        rrect(x, top + 10, PANEL_W, h, 24, "#000000", alpha=0.22),
        rrect(x, top, PANEL_W, h, 24, PANEL, OUTLINE, 4),
        {"roundRect": [x + 12, top + 12, PANEL_W - 24, h - 24, 16], "stroke": CREAM_DARK,
         "strokeWidth": 3},
    ]}


def message(y=-20):
    return text("_txt", "", -MESSAGE_W / 2, y, MESSAGE_W, 40, size=26, color=TEXT,
                align="center", html=True, wordWrap=True, autoSize="center")


def answer_button(w, fill, light, label="OK", size=30, h=BTN_H):
    """A rounded button centred on its origin with its label field `_txt`."""
    x, y = -w / 2, -h / 2
    return {"items": [
        {"name": "shadow", "shape": [rrect(x, y + 7, w, h, 24, "#000000", alpha=0.2)]},
        {"name": "bg", "shape": [rrect(x, y, w, h, 24, light, OUTLINE, 3, fill2=fill)]},
        {"name": "shine", "shape": [rrect(x + 12, y + 7, w - 24, h * 0.3, 14, WHITE,
                                          alpha=0.3)]},
        text("_txt", label, x, -(size + 8) / 2, w, size + 8, size=size, color=WHITE, bold=True,
             html=True, outline=OUTLINE, outlineWidth=3),
    ]}


def close_button():
    """A round cancel-coloured button with a cross, its touch area larger than the drawing."""
    bar = 7
    arm = 15
    cross = [
        {"polygon": [-arm - bar / 2, -arm + bar / 2, -arm + bar / 2, -arm - bar / 2,
                     arm + bar / 2, arm - bar / 2, arm - bar / 2, arm + bar / 2], "fill": WHITE},
        {"polygon": [arm + bar / 2, -arm + bar / 2, arm - bar / 2, -arm - bar / 2,
                     -arm - bar / 2, arm - bar / 2, -arm + bar / 2, arm + bar / 2], "fill": WHITE},
    ]
    return {"items": [
        {"name": "hit", "shape": [rect(-60, -48, 120, 96, WHITE, alpha=0.001)]},
        {"name": "shadow", "shape": [{"circle": [0, 5, 34], "fill": "#000000", "alpha": 0.2}]},
        {"name": "bg", "shape": [{"circle": [0, 0, 34], "fill": SECOND_LIGHT, "fill2": SECOND,
                                   "stroke": OUTLINE, "strokeWidth": 3}]},
        {"name": "cross", "shape": cross},
    ]}


def dialog(body_class, close_y):
    return {"items": [
        dim(),
        {"name": "Body", "clip": body_class},
        {"name": "BtnClose", "clip": "MC_DialogBtnClose", "x": PANEL_W / 2 - 20, "y": close_y},
    ]}


def star(r_out, r_in, points=5):
    import math
    coords = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        coords += [round(r * math.cos(a), 2), round(r * math.sin(a), 2)]
    return coords


def classes():
    c = {}
    c["MC_DialogBtnOK"] = answer_button(260, ACCENT, ACCENT_LIGHT)
    c["MC_DialogBtnOKWide"] = answer_button(480, ACCENT, ACCENT_LIGHT)
    c["MC_DialogBtnCancel"] = answer_button(230, SECOND, SECOND_LIGHT, label="")
    c["MC_DialogBtnSelect"] = answer_button(480, ACCENT, ACCENT_LIGHT, label="", h=88)
    c["MC_DialogBtnSelectCancel"] = answer_button(480, SECOND, SECOND_LIGHT, label="", h=88)
    c["MC_DialogBtnClose"] = close_button()

    # One answer: the message over one wide button.
    c["MC_Dialog1Body"] = {"items": [
        panel(-190, 290),
        message(),
        {"name": "BtnOK", "clip": "MC_DialogBtnOK", "y": 215},
    ]}
    c["MC_Dialog1"] = dialog("MC_Dialog1Body", -172)

    # Two answers. Frame 1 confirms; frame 2 adds a third, wide button; frame 3 is the confirm
    # form again; frame 4 holds a field the player types into.
    row_y = 168
    c["MC_Dialog2Body"] = {"frames": 4, "items": [
        dict(panel(-230, 250), frames=[1, 1]),
        dict(panel(-230, 370), frames=[2, 2]),
        dict(panel(-230, 250), frames=[3, 3]),
        dict(panel(-230, 330), frames=[4, 4]),
        message(),
        {"name": "input_txt", "frame": 4, "text": "", "input": True, "maxChars": 40, "x": -220,
         "y": 70, "width": 440, "height": 60, "size": 32, "color": TEXT, "align": "center"},
        {"name": "BtnOK2", "frame": 2, "clip": "MC_DialogBtnOKWide", "y": 168},
        {"name": "BtnCancel", "frames": [1, 1], "clip": "MC_DialogBtnCancel", "x": -128,
         "y": row_y},
        {"name": "BtnOK", "frames": [1, 1], "clip": "MC_DialogBtnOK", "x": 128, "y": row_y},
        {"name": "BtnCancel", "frame": 2, "clip": "MC_DialogBtnCancel", "x": -128, "y": 282},
        {"name": "BtnOK", "frame": 2, "clip": "MC_DialogBtnOK", "x": 128, "y": 282},
        {"name": "BtnCancel", "frame": 3, "clip": "MC_DialogBtnCancel", "x": -128, "y": row_y},
        {"name": "BtnOK", "frame": 3, "clip": "MC_DialogBtnOK", "x": 128, "y": row_y},
        {"name": "BtnCancel", "frame": 4, "clip": "MC_DialogBtnCancel", "x": -128, "y": 250},
        {"name": "BtnOK", "frame": 4, "clip": "MC_DialogBtnOK", "x": 128, "y": 250},
    ]}
    c["MC_Dialog2"] = dialog("MC_Dialog2Body", -212)

    # Three answers, stacked; the last one is the way out.
    # The panel ends above the footer banner's place.
    c["MC_Dialog3Body"] = {"items": [
        panel(-250, 372),
        message(),
        {"name": "Btn1", "clip": "MC_DialogBtnSelect", "y": 110},
        {"name": "Btn2", "clip": "MC_DialogBtnSelect", "y": 206},
        {"name": "Btn3", "clip": "MC_DialogBtnSelectCancel", "y": 302},
    ]}
    c["MC_Dialog3"] = dialog("MC_Dialog3Body", -232)

    # The loader overlay: a dim layer over the screens, a card, the message, a caption above
    # the falling pieces, a close button and a video button that stays hidden.
    # Pieces pass over the close button: they take no touches.
    c["MC_load_child"] = {"items": [
        {"name": "star", "mouse": False, "shape": [
            {"polygon": star(20, 9), "fill": GOLD, "stroke": OUTLINE, "strokeWidth": 2},
            {"circle": [-4, -5, 3], "fill": WHITE, "alpha": 0.8}]},
    ]}
    c["MC_Loader"] = {"items": [
        {"name": "dim", "shape": [rect(-40, -60, W + 80, H + 120, DIM, alpha=0.45)]},
        {"name": "card", "shape": [
            rrect(96, 390, W - 192, 200, 28, "#000000", alpha=0.2),
            rrect(96, 380, W - 192, 200, 28, PANEL, OUTLINE, 4)]},
        text("_txt", "", 120, 470, W - 240, 40, size=26, color=TEXT, html=True, wordWrap=True,
             autoSize="center"),
        text("Txt", "Now Loading...", 96, 404, W - 192, 48, size=36, color=ACCENT, bold=True,
             outline=WHITE, outlineWidth=3),
        {"name": "BtnClose", "clip": "MC_DialogBtnClose", "x": W - 150, "y": 392},
        {"name": "BtnMovie", "clip": "MC_DialogBtnOK", "x": W / 2, "y": 660, "visible": False},
    ]}
    return c
