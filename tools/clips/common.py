"""Palette and building blocks shared by every clip module."""

# One palette for the whole game.
CREAM = "#FFF6E5"
CREAM_DARK = "#F6E3C4"
SKY_TOP = "#9FD8FF"
SKY_BOTTOM = "#E8F7FF"
ACCENT = "#FF7A45"
ACCENT_LIGHT = "#FFA577"
SECOND = "#4C9BE0"
SECOND_LIGHT = "#7BB9EE"
PANEL = "#FFFFFF"
OUTLINE = "#5A4636"
TEXT = "#333333"
WHITE = "#FFFFFF"
GOLD = "#FFC83D"

W, H = 640, 960
# The tab bar takes the foot of the stage and the screens sit above it. The footer banner lives
# below the stage (the advertising service's height); where a screen leaves it no room it may
# cover the bar's base (the lowest TAB_BASE px), never the tabs' press areas.
BANNER_H = 100
TAB_H = 120
TAB_Y = H - TAB_H
TAB_BASE = 20


def rrect(x, y, w, h, r, fill, stroke=None, sw=3, fill2=None, alpha=1):
    c = {"roundRect": [x, y, w, h, r], "fill": fill}
    if fill2:
        c["fill2"] = fill2
    if stroke:
        c["stroke"] = stroke
        c["strokeWidth"] = sw
    if alpha != 1:
        c["alpha"] = alpha
    return c


def rect(x, y, w, h, fill, fill2=None, alpha=1):
    c = {"rect": [x, y, w, h], "fill": fill}
    if fill2:
        c["fill2"] = fill2
    if alpha != 1:
        c["alpha"] = alpha
    return c


def text(name, value, x, y, w, h, size=26, color=TEXT, bold=False, align="center", **extra):
    item = {"name": name, "text": value, "x": x, "y": y, "width": w, "height": h, "size": size,
            "color": color, "bold": bold, "align": align}
    item.update(extra)
    return item


def lang_clip(ja, en, w, h, size=26, color=TEXT, bold=True, outline=None):
    """A two-language label: frame 1 Japanese, frame 2 English, same layout."""
    items = []
    for frame, label in ((1, ja), (2, en)):
        t = text("label", label, 0, 0, w, h, size=size, color=color, bold=bold, frame=frame)
        if outline:
            t["outline"] = outline
            t["outlineWidth"] = 3
        items.append(t)
    return {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": items}


def button(w, h, fill, light, label_ja, label_en, size=30):
    """A finger-sized rounded button: lighter top, a shadow line at the bottom, label centred."""
    return {
        "frames": 2,
        "labels": {"ja": 1, "en": 2},
        "items": [
            {"name": "shadow", "shape": [rrect(0, 6, w, h, 22, "#000000", alpha=0.18)]},
            {"name": "bg", "shape": [rrect(0, 0, w, h, 22, light, OUTLINE, 3, fill2=fill)]},
            {"name": "shine", "shape": [rrect(10, 6, w - 20, h * 0.32, 14, WHITE, alpha=0.28)]},
            text("label", label_ja, 0, (h - size) / 2 - 4, w, size + 8, size=size, color=WHITE,
                 bold=True, outline=OUTLINE, outlineWidth=3, frame=1),
            text("label", label_en, 0, (h - size) / 2 - 4, w, size + 8, size=size, color=WHITE,
                 bold=True, outline=OUTLINE, outlineWidth=3, frame=2),
        ],
    }


def screen(title_clip, content, background=None, visible_panel=True):
    """A main screen: background, title ribbon, white content panel."""
    bg = background or [rect(0, 0, W, TAB_Y, CREAM, fill2=CREAM_DARK)]
    items = [{"name": "bg", "shape": bg}]
    items.append({"name": "titleBar", "shape": [
        rrect(24, 84, W - 48, 72, 20, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT)]})
    items.append({"name": "title", "clip": title_clip, "x": 24, "y": 100})
    if visible_panel:
        items.append({"name": "panel", "shape": [
            rrect(24, 176, W - 48, TAB_Y - 176 - 24, 24, PANEL, OUTLINE, 3)]})
    items.extend(content)
    return {"items": items}
