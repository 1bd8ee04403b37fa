"""The pooled clips of the battle field: shells, experience orbs, explosions and the skill
item icons. Each is drawn around its origin, so that it turns and scales about its centre, and
is made of shapes only: hundreds of them fly at once."""

import math

from .common import *  # noqa: F401,F403


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180.0 / points)
        pts += [round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)]
    return pts


def coin(face, face_dark, rim, mark):
    """A round coin: a soft shadow, a rim, a face with a lighter top and an embossed star."""
    return [
        {"circle": [0, 3, 23], "fill": "#000000", "alpha": 0.18},
        {"circle": [0, 0, 22], "fill": face, "fill2": face_dark, "stroke": rim,
         "strokeWidth": 3},
        {"circle": [0, 0, 15], "fill": face_dark, "fill2": face, "stroke": rim,
         "strokeWidth": 1.5, "strokeAlpha": 0.6},
        {"polygon": star_points(0, 0, 10, 4.5), "fill": mark},
        {"ellipse": [-14, -17, 14, 8], "fill": WHITE, "alpha": 0.55},
    ]


def badge(fill, fill_dark, symbol):
    """A round item badge: shadow, white ring, coloured face, a symbol and a shine."""
    return {"items": [
        {"name": "shape", "shape": [
            {"circle": [0, 4, 33], "fill": "#000000", "alpha": 0.2},
            {"circle": [0, 0, 32], "fill": WHITE, "stroke": OUTLINE, "strokeWidth": 3},
            {"circle": [0, 0, 26], "fill": fill, "fill2": fill_dark},
        ] + symbol + [
            {"ellipse": [-18, -24, 24, 11], "fill": WHITE, "alpha": 0.45},
        ]},
    ]}


def classes():
    c = {}

    # Shells. Frame 1 is the gold coin of an ordinary shot; frame 2 the rose coin of a shot
    # fired while the power rate is raised.
    c["MC_coin"] = {"frames": 2, "items": [
        {"name": "shape", "frame": 1, "shape": coin(GOLD, "#E59A12", "#9A5B12", "#FFF1A8")},
        {"name": "shape", "frame": 2,
         "shape": coin("#FF8FB1", "#E0406E", "#8C1F42", "#FFE3EC")},
    ]}

    # The charged shot: a big star with a warm halo.
    c["MC_shell_star"] = {"items": [
        {"name": "shape", "shape": [
            {"circle": [0, 0, 36], "fill": "#FFF3A0", "alpha": 0.35},
            {"polygon": star_points(0, 3, 33, 15), "fill": "#000000", "alpha": 0.18},
            {"polygon": star_points(0, 0, 33, 15), "fill": "#FFE45C", "fill2": "#FFA41B",
             "stroke": OUTLINE, "strokeWidth": 3},
            {"polygon": star_points(0, 0, 17, 8), "fill": "#FFF8C8", "alpha": 0.8},
            {"ellipse": [-11, -21, 13, 7], "fill": WHITE, "alpha": 0.6},
        ]},
    ]}

    # An experience orb: a glassy green bead in a faint glow.
    c["MC_exp"] = {"items": [
        {"name": "shape", "shape": [
            {"circle": [0, 0, 27], "fill": "#B6FF8A", "alpha": 0.3},
            {"circle": [0, 0, 20], "fill": "#C9FFB0", "fill2": "#2FB84A", "stroke": "#1D7A35",
             "strokeWidth": 2.5},
            {"circle": [0, 2, 10], "fill": "#7BE36A", "alpha": 0.7},
            {"ellipse": [-12, -15, 13, 8], "fill": WHITE, "alpha": 0.75},
            {"circle": [9, 9, 2.5], "fill": WHITE, "alpha": 0.6},
        ]},
    ]}

    # An explosion: a spiky orange burst with a yellow core and a white flash.
    c["MC_bakuha"] = {"items": [
        {"name": "shape", "shape": [
            {"polygon": star_points(0, 0, 70, 42, points=12, turn=-75), "fill": "#FFB23F",
             "fill2": "#FF5A1F", "stroke": "#B8420F", "strokeWidth": 3},
            {"polygon": star_points(0, 0, 46, 28, points=9, turn=-60), "fill": "#FFF27A",
             "fill2": "#FFC83D"},
            {"circle": [0, 0, 17], "fill": WHITE, "alpha": 0.85},
            {"circle": [-40, -44, 8], "fill": "#FFD25E", "stroke": "#B8420F", "strokeWidth": 2},
            {"circle": [50, -30, 6], "fill": "#FFD25E", "stroke": "#B8420F", "strokeWidth": 2},
            {"circle": [36, 50, 7], "fill": "#FFD25E", "stroke": "#B8420F", "strokeWidth": 2},
        ]},
    ]}

    # The skill item icons.
    arrow = [{"polygon": [0, -18, 16, 0, 7, 0, 7, 17, -7, 17, -7, 0, -16, 0], "fill": WHITE,
              "stroke": "#8C1F2A", "strokeWidth": 2}]
    c["MC_icon_pow"] = badge("#FF7A7A", "#D7303C", arrow)

    reticle = [
        {"circle": [0, 0, 16], "stroke": WHITE, "strokeWidth": 4},
        {"circle": [0, 0, 6], "fill": WHITE},
        {"rect": [-2, -22, 4, 10], "fill": WHITE},
        {"rect": [-2, 12, 4, 10], "fill": WHITE},
        {"rect": [-22, -2, 10, 4], "fill": WHITE},
        {"rect": [12, -2, 10, 4], "fill": WHITE},
    ]
    c["MC_icon_homing"] = badge("#C09BFF", "#7347DB", reticle)

    bolt = [{"polygon": [5, -20, -12, 3, -1, 3, -6, 20, 12, -4, 1, -4], "fill": "#FFF27A",
             "stroke": "#1F5FA8", "strokeWidth": 2}]
    c["MC_icon_speed"] = badge("#7FD6FF", "#2C87DB", bolt)

    # Experience: a little sack with a star on it.
    sack = [
        {"polygon": [-6, -18, 6, -18, 3, -11, -3, -11], "fill": "#FFE9B0",
         "stroke": "#7A4A12", "strokeWidth": 2},
        {"ellipse": [-17, -12, 34, 31], "fill": "#FFE9B0", "fill2": "#F0B24A",
         "stroke": "#7A4A12", "strokeWidth": 2},
        {"polygon": star_points(0, 4, 8, 3.5), "fill": "#3FAE4B"},
    ]
    c["MC_icon_ooiri"] = badge("#9FE57E", "#3E9E3A", sack)

    return c
