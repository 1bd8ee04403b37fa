"""Clips of the visual effects: the turning halo behind a lucky-bag prize."""

import math

from .common import *  # noqa: F401,F403


def rays(count, inner, outer, spread_deg):
    """Thin wedges from near the centre outwards, evenly spaced around the circle."""
    out = []
    for k in range(count):
        mid = k * 360.0 / count
        a0, a1 = math.radians(mid - spread_deg / 2), math.radians(mid + spread_deg / 2)
        pts = [round(inner * math.cos(a0), 2), round(inner * math.sin(a0), 2),
               round(outer * math.cos(a0), 2), round(outer * math.sin(a0), 2),
               round(outer * math.cos(a1), 2), round(outer * math.sin(a1), 2),
               round(inner * math.cos(a1), 2), round(inner * math.sin(a1), 2)]
        out.append({"polygon": pts, "fill": WHITE, "alpha": 0.55})
    return out


def classes():
    # White, so that the tint the callers give it shows as that colour.
    return {"MC_rotate": {"items": [
        {"name": "shape", "shape":
            [{"circle": [0, 0, 150], "fill": WHITE, "alpha": 0.22}]
            + rays(16, 30, 240, 11)
            + [{"circle": [0, 0, 90], "fill": WHITE, "alpha": 0.35}]},
    ]}}
