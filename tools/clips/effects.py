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


def ray(inner, outer, spread_deg, alpha):
    """One wedge along the x axis, from inner to outer."""
    h = outer * math.tan(math.radians(spread_deg / 2))
    h0 = inner * math.tan(math.radians(spread_deg / 2))
    return {"polygon": [inner, -round(h0, 2), outer, -round(h, 2), outer, round(h, 2), inner,
                        round(h0, 2)], "fill": WHITE, "alpha": alpha}


def classes():
    # White, so that the tint the callers give it shows as that colour. Every piece is a small
    # child of its own: a turning halo redraws each piece turned, so a few small pieces cost far
    # less than one picture as large as the whole halo.
    items = []
    count = 12
    for k in range(count):
        turn = k * 360.0 / count
        long_ray = k % 2 == 0
        items.append({"name": "ray%d" % (k + 1), "r": turn,
                      "shape": [ray(30, 130 if long_ray else 100, 12 if long_ray else 10,
                                    0.6 if long_ray else 0.45)]})
    for ring, (radius, dot, alpha, offset) in enumerate(((165, 9, 0.7, 0.5), (215, 6, 0.55, 0))):
        for k in range(count):
            a = math.radians((k + offset) * 360.0 / count)
            items.append({"name": "dot%d_%d" % (ring + 1, k + 1),
                          "x": round(radius * math.cos(a), 2), "y": round(radius * math.sin(a), 2),
                          "shape": [{"circle": [0, 0, dot], "fill": WHITE, "alpha": alpha}]})
    return {"MC_rotate": {"items": items}}
