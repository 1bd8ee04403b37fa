"""The ranking screen: the title and eight buttons in the 134 px above the web view (right of
the share button, which sits at (30, 40) on this tab), and a panel framing the view's place
(x 0, y 134, 640 x 672) above the tab bar.

Two-language clips show frame 1 in Japanese and frame 2 in English. The header is too narrow
for eight finger-sized buttons in one row: the six ranking tabs share the lower row at 56 px
high, the medal and name buttons the upper one beside the title.
"""

from .common import (ACCENT, ACCENT_LIGHT, CREAM, CREAM_DARK, GOLD, OUTLINE, PANEL, SECOND,
                     SECOND_LIGHT, TAB_Y, TEXT, WHITE, W, lang_clip, rect, rrect, text)

VIEW_Y, VIEW_H = 134, 672
MARGIN = 24
TOP_Y, TOP_H = 8, 56          # the title and the medal and name buttons
TITLE_X, TITLE_W = 64, 246    # clear of the share button (x 6 to 54)
SIDE_W = 145
TAB_Y0, TAB_H0 = 70, 54       # the six ranking tabs
TAB_GAP = 4
TAB_W = (W - 2 * MARGIN - 5 * TAB_GAP) / 6

GREEN = "#3FA535"
GREEN_LIGHT = "#6CC25A"
GOLD_DARK = "#E09A10"

# Button, Japanese and English labels, colours.
TABS = [
    ("BtnEvent", "イベント", "Event", ACCENT, ACCENT_LIGHT),
    ("BtnYou", "自分", "You", SECOND, SECOND_LIGHT),
    ("BtnDaily", "日間", "Daily", GREEN, GREEN_LIGHT),
    ("BtnWeekly", "週間", "Weekly", GREEN, GREEN_LIGHT),
    ("BtnTotal", "総合", "Total", GREEN, GREEN_LIGHT),
    ("BtnDendou", "殿堂", "Hall of\nFame", GOLD_DARK, GOLD),
]


def small_button(w, h, fill, light, ja, en, size=22):
    """A header button: rounded, lighter top, shadow line, a label in each language (an
    English label may take two lines)."""
    items = [
        {"name": "shadow", "shape": [rrect(0, 4, w, h, 16, "#000000", alpha=0.2)]},
        {"name": "bg", "shape": [rrect(0, 0, w, h, 16, light, OUTLINE, 3, fill2=fill)]},
        {"name": "shine", "shape": [rrect(8, 4, w - 16, h * 0.3, 10, WHITE, alpha=0.28)]},
    ]
    for frame, label in ((1, ja), (2, en)):
        lines = label.count("\n") + 1
        s = size if lines == 1 else 18
        box_h = lines * (s + 2) + 6
        items.append(text("label", label, 0, (h - box_h) / 2 - 1, w, box_h, size=s, color=WHITE,
                          bold=True, outline=OUTLINE, outlineWidth=3, frame=frame,
                          mouse=False))
    return {"frames": 2, "labels": {"ja": 1, "en": 2}, "items": items}


def classes():
    c = {}
    c["MC_Title_Ranking"] = lang_clip("ランキング", "Ranking", TITLE_W, 44, size=34, color=WHITE,
                                      outline=OUTLINE)
    c["MC_RankingBtnKunsyou"] = small_button(SIDE_W, TOP_H, GOLD_DARK, GOLD, "勲章", "Medals", 24)
    c["MC_RankingBtnName"] = small_button(SIDE_W, TOP_H, SECOND, SECOND_LIGHT, "名前", "Name", 24)
    for name, ja, en, fill, light in TABS:
        c["MC_Ranking" + name] = small_button(TAB_W, TAB_H0, fill, light, ja, en, 21)
    c["MC_RankingLoading"] = lang_clip("よみこみ中…", "Loading…", W - 2 * MARGIN, 36, size=26,
                                       color="#8A7A6A")

    items = [
        {"name": "bg", "shape": [rect(0, 0, W, TAB_Y, CREAM, fill2=CREAM_DARK)]},
        # The header band behind the buttons.
        {"name": "header", "shape": [rect(0, 0, W, VIEW_Y, "#FFE9C8", fill2="#F8D9A8"),
                                     rect(0, VIEW_Y - 3, W, 3, OUTLINE, alpha=0.35)]},
        {"name": "titleBar", "shape": [
            rrect(TITLE_X, TOP_Y, TITLE_W, TOP_H, 18, ACCENT_LIGHT, OUTLINE, 3, fill2=ACCENT)]},
        {"name": "Title", "clip": "MC_Title_Ranking", "x": TITLE_X, "y": TOP_Y + 6},
        # The panel the page shows in; the page covers it once it has loaded.
        {"name": "panel", "shape": [
            rect(0, VIEW_Y, W, VIEW_H, PANEL),
            rect(0, VIEW_Y + VIEW_H, W, 4, OUTLINE, alpha=0.35),
            rect(0, VIEW_Y + VIEW_H + 4, W, 4, "#000000", alpha=0.08)]},
        {"name": "loading", "clip": "MC_RankingLoading", "x": MARGIN,
         "y": VIEW_Y + VIEW_H / 2 - 18, "mouse": False},
        {"name": "BtnKunsyou", "clip": "MC_RankingBtnKunsyou",
         "x": W - MARGIN - 2 * SIDE_W - 8, "y": TOP_Y},
        {"name": "BtnNameSetting", "clip": "MC_RankingBtnName", "x": W - MARGIN - SIDE_W,
         "y": TOP_Y},
    ]
    for i, (name, _, _, _, _) in enumerate(TABS):
        items.append({"name": name, "clip": "MC_Ranking" + name,
                      "x": round(MARGIN + i * (TAB_W + TAB_GAP), 2), "y": TAB_Y0})
    c["MC_Ranking"] = {"items": items}
    return c
