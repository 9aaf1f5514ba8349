#!/usr/bin/env python3
"""Writes the world and interface pictures into assets/art/ as SVG.

Courts (lobby, alternative lobby, six stages) with their decor and tables; net, ball,
shadow, markers, call frame, table digits; icons; tintable button and panel faces;
item sprites per grade (rackets, costumes, shoes); grade frames, gacha card backs and
particles; hit sparks. Every family is a template plus a table of variants.

    python3 scripts/art/world.py [--out DIR]
"""
import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worldkit import (Svg, circle, d_path, darker, el, ellipse, g, grey, lighter, line, mix, num, outline,  # noqa: E402
                      path, poly, rect, rounded_path, star_points)

OUTLINE = "#22283A"
SHADOW = "#141828"
PAPER = "#F7F5EF"
INK = "#2B2F3A"

# ---------------------------------------------------------------------------------------------
# Courts. A court picture covers 21 x 36 table units around the table centre (wider and taller
# than the camera ever shows) at 60 px a unit; y grows upwards in the game, downwards here.
# ---------------------------------------------------------------------------------------------

UNIT = 60
COURT_W, COURT_H = 21, 36


def X(x):
    return (x + COURT_W / 2) * UNIT


def Y(y):
    return (COURT_H / 2 - y) * UNIT


def U(v):
    return v * UNIT


def box(x0, y0, x1, y1, fill, **a):
    """A rectangle between two game-space corners."""
    return rect(X(min(x0, x1)), Y(max(y0, y1)), U(abs(x1 - x0)), U(abs(y1 - y0)), fill, **a)


def shade(alpha):
    return {"fill_opacity": alpha}


def floor_boards(fill_a, fill_b, width, vertical=False, seam=None, seed=1):
    """Plank floor: alternating planks with short seams."""
    rnd = random.Random(seed)
    out = [rect(0, 0, U(COURT_W), U(COURT_H), fill_a)]
    count = int((COURT_W if vertical else COURT_H) / width) + 1
    for i in range(count):
        if i % 2:
            if vertical:
                out.append(rect(U(i * width), 0, U(width), U(COURT_H), fill_b))
            else:
                out.append(rect(0, U(i * width), U(COURT_W), U(width), fill_b))
        if seam:
            for _ in range(4):
                p = rnd.uniform(0, COURT_H if vertical else COURT_W)
                if vertical:
                    out.append(rect(U(i * width), U(p), U(width), 3, seam, fill_opacity=0.35))
                else:
                    out.append(rect(U(p), U(i * width), 3, U(width), seam, fill_opacity=0.35))
    return out


def court_area(x, y0, y1, fill, line_color=None, line_w=0.1):
    """A painted playing area around the table, with an optional border line."""
    out = [box(-x, y0, x, y1, fill)]
    if line_color:
        out.append(rect(X(-x), Y(y1), U(2 * x), U(y1 - y0), "none", stroke=line_color, stroke_width=U(line_w)))
    return out


def light_pool(svg, cx, cy, rx, ry, color, alpha):
    """A pool of light or worn ground, fading out at its rim."""
    fill = svg.radial([(0, color, alpha), (0.6, color, alpha * 0.75), (1, color, 0.0)])
    return ellipse(X(cx), Y(cy), U(rx), U(ry), fill)


def crowd(svg, y_top, y_bottom, x0, x1, rows, tones, seed, density=1.0, lights=0, cheer=0.0):
    """Rows of spectators seen from the court: shoulders and heads in muted tones."""
    rnd = random.Random(seed)
    out = []
    row_h = (y_top - y_bottom) / rows
    for r in range(rows):
        y = y_top - (r + 0.75) * row_h
        step = 0.62 / density
        x = x0 + rnd.uniform(0, step)
        while x < x1:
            if rnd.random() < 0.93:
                body = rnd.choice(tones)
                skin = rnd.choice(["#F1C7A5", "#D9A27E", "#A86F4C", "#7A4B32", "#F5D6BA"])
                hair = rnd.choice(["#2B2F3A", "#4A3526", "#7A5230", "#1D1F2B", "#C9A46A"])
                sx = x + rnd.uniform(-0.06, 0.06)
                out.append(ellipse(X(sx), Y(y - 0.18), U(0.27), U(0.2), body))
                out.append(circle(X(sx), Y(y + 0.05), U(0.15), skin))
                out.append(path("M%s %s a%s %s 0 0 1 %s 0 Z" % (num(X(sx) - U(0.15)), num(Y(y + 0.05)), num(U(0.15)),
                                                                 num(U(0.15)), num(U(0.3))), hair))
                if cheer and rnd.random() < cheer:
                    side = rnd.choice([-1, 1])
                    out.append(line(X(sx + side * 0.18), Y(y - 0.1), X(sx + side * 0.3), Y(y + 0.35), body, U(0.1)))
            x += step * rnd.uniform(0.85, 1.15)
        out.append(box(x0, y - row_h * 0.6, x1, y - row_h * 0.75, SHADOW, **shade(0.25)))
    for _ in range(lights):
        lx, ly = rnd.uniform(x0, x1), rnd.uniform(y_bottom, y_top)
        out.append(circle(X(lx), Y(ly), U(0.07), "#FFF7D6"))
        out.append(circle(X(lx), Y(ly), U(0.16), "#FFF7D6", fill_opacity=0.3))
    return out


def crowd_back(y_top, y_bottom, x0, x1, rows, tones, seed, density=1.0, cheer=0.0):
    """Rows of spectators at the near end, seen from behind: shoulders under the backs of heads."""
    rnd = random.Random(seed)
    out = []
    row_h = (y_top - y_bottom) / rows
    for r in range(rows):
        y = y_top - (r + 0.45) * row_h
        out.append(box(x0, y + row_h * 0.45, x1, y + row_h * 0.3, SHADOW, **shade(0.25)))
        x = x0 + rnd.uniform(0, 0.3)
        while x < x1:
            if rnd.random() < 0.93:
                body = rnd.choice(tones)
                hair = rnd.choice(["#2B2F3A", "#4A3526", "#7A5230", "#1D1F2B", "#C9A46A", "#8A8F98"])
                out.append(ellipse(X(x), Y(y - 0.2), U(0.3), U(0.22), body))
                out.append(circle(X(x), Y(y + 0.04), U(0.16), hair))
                if cheer and rnd.random() < cheer:
                    side = rnd.choice([-1, 1])
                    out.append(line(X(x + side * 0.2), Y(y - 0.1), X(x + side * 0.34), Y(y + 0.4), body, U(0.1)))
            x += 0.62 / density * rnd.uniform(0.85, 1.15)
    return out


def stands(y_bottom, y_top, color, rows, step_color):
    """Tiered stand rows behind the far end."""
    out = [box(-COURT_W / 2, y_bottom, COURT_W / 2, y_top, color)]
    h = (y_top - y_bottom) / rows
    for r in range(rows):
        out.append(box(-COURT_W / 2, y_bottom + r * h, COURT_W / 2, y_bottom + r * h + 0.12, step_color))
    return out


def side_stands(x_inner, y0, y1, color, step_color, rows):
    out = []
    for side in (-1, 1):
        xo = side * COURT_W / 2
        out.append(box(side * x_inner, y0, xo, y1, color))
        w = (COURT_W / 2 - x_inner) / rows
        for r in range(rows):
            xr = side * (x_inner + r * w)
            out.append(box(xr, y0, xr + side * 0.1, y1, step_color))
    return out


def side_crowd(x_inner, y0, y1, tones, seed, cols, density=1.0, cheer=0.0):
    """Spectators along the two long sides, facing the court."""
    rnd = random.Random(seed)
    out = []
    for side in (-1, 1):
        w = (COURT_W / 2 - x_inner) / cols
        for c in range(cols):
            x = side * (x_inner + (c + 0.5) * w)
            y = y0 + rnd.uniform(0, 0.3)
            while y < y1:
                if rnd.random() < 0.9:
                    body = rnd.choice(tones)
                    skin = rnd.choice(["#F1C7A5", "#D9A27E", "#A86F4C", "#7A4B32"])
                    out.append(ellipse(X(x + side * 0.1), Y(y), U(0.2), U(0.27), body))
                    out.append(circle(X(x - side * 0.05), Y(y), U(0.15), skin))
                    if cheer and rnd.random() < cheer:
                        out.append(circle(X(x - side * 0.3), Y(y + 0.2), U(0.08), skin))
                y += 0.62 / density * rnd.uniform(0.85, 1.15)
    return out


def barrier_row(y, x0, x1, face, top, height=0.55, panel=2.0, stripe=None):
    """Low court barriers (seen from above: a top rail and a face)."""
    out = []
    x = x0
    i = 0
    while x < x1 - 0.01:
        w = min(panel, x1 - x)
        out.append(box(x + 0.04, y - height, x + w - 0.04, y, face, rx=U(0.06)))
        if stripe and i % 2 == 0:
            out.append(box(x + 0.3, y - height * 0.62, x + w - 0.3, y - height * 0.38, stripe))
        out.append(box(x + 0.04, y, x + w - 0.04, y + 0.12, top))
        out.append(box(x + 0.04, y - height, x + w - 0.04, y - height - 0.14, SHADOW, **shade(0.22)))
        x += w
        i += 1
    return out


def side_barriers(x, y0, y1, face, top, panel=2.0):
    out = []
    for side in (-1, 1):
        y = y0
        while y < y1 - 0.01:
            h = min(panel, y1 - y)
            out.append(box(side * x, y + 0.04, side * (x + 0.45), y + h - 0.04, face))
            out.append(box(side * x, y + 0.04, side * (x + 0.1), y + h - 0.04, top))
            out.append(box(side * (x - 0.14), y + 0.04, side * x, y + h - 0.04, SHADOW, **shade(0.2)))
            y += h
    return out


def scoreboard(cx, y, w, h, frame, face, digits, accent):
    """A score board on the far wall: two dark number plates, on which the game lights the
    match score in the `digits` colour (the scene's court score board uses the same boxes)."""
    out = [box(cx - w / 2 + 0.15, y - h - 0.15, cx + w / 2 + 0.15, y - 0.15, SHADOW, **shade(0.3)),
           box(cx - w / 2, y - h, cx + w / 2, y, frame, rx=U(0.12)),
           box(cx - w / 2 + 0.15, y - h + 0.15, cx + w / 2 - 0.15, y - 0.15, face, rx=U(0.08))]
    for side in (-1, 1):
        px = cx + side * w * 0.24
        out.append(box(px - w * 0.14, y - h * 0.8, px + w * 0.14, y - h * 0.2, mix(face, digits, 0.14),
                       rx=U(0.05)))
    out.append(circle(X(cx), Y(y - h * 0.38), U(0.08), accent))
    out.append(circle(X(cx), Y(y - h * 0.62), U(0.08), accent))
    return out


def light_beams(svg, sources, color, alpha, reach_y):
    out = []
    fill = svg.linear([(0, color, alpha), (1, color, 0.0)])
    for (sx, sy, tx, spread) in sources:
        out.append(poly([(X(sx - 0.2), Y(sy)), (X(sx + 0.2), Y(sy)), (X(tx + spread), Y(reach_y)),
                         (X(tx - spread), Y(reach_y))], fill))
    return out


def bunting(y, x0, x1, colors, sag=0.35):
    out = [path("M%s %s Q%s %s %s %s" % (num(X(x0)), num(Y(y)), num(X((x0 + x1) / 2)), num(Y(y - sag * 2)),
                                         num(X(x1)), num(Y(y))), "none", stroke=INK, stroke_width=3)]
    n = int((x1 - x0) / 0.7)
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y - sag * 4 * t * (1 - t) * 1.0
        c = colors[i % len(colors)]
        out.append(poly([(X(x - 0.25), Y(yy)), (X(x + 0.25), Y(yy)), (X(x), Y(yy - 0.5))], c))
    return out


def tree(cx, cy, r, dark, mid, light, rnd):
    """A tree crown from above: clustered lobes with a lit top-left band and a cast shadow."""
    out = [ellipse(X(cx + r * 0.35), Y(cy - r * 0.4), U(r * 1.05), U(r * 0.9), SHADOW, fill_opacity=0.22)]
    lobes = [(rnd.uniform(-0.45, 0.45) * r, rnd.uniform(-0.4, 0.4) * r, r * rnd.uniform(0.5, 0.7)) for _ in range(6)]
    for dx, dy, lr in lobes:
        out.append(circle(X(cx + dx), Y(cy + dy), U(lr), dark))
    for dx, dy, lr in lobes:
        out.append(circle(X(cx + dx - lr * 0.12), Y(cy + dy + lr * 0.12), U(lr * 0.82), mid))
    for dx, dy, lr in lobes[:4]:
        out.append(circle(X(cx + dx - lr * 0.3), Y(cy + dy + lr * 0.3), U(lr * 0.38), light))
    return out


def flowers(rnd, x0, x1, y0, y1, n, colors):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = rnd.choice(colors)
        for a in range(5):
            ang = a * 2 * math.pi / 5
            out.append(circle(X(x + 0.08 * math.cos(ang)), Y(y + 0.08 * math.sin(ang)), U(0.06), c))
        out.append(circle(X(x), Y(y), U(0.045), "#F2C94C"))
    return out


def grass_tufts(rnd, x0, x1, y0, y1, n, dark, light):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        s = rnd.uniform(0.12, 0.22)
        out.append(path("M%s %s l%s %s l%s %s l%s %s l%s %s Z" % (
            num(X(x - s)), num(Y(y)), num(U(s * 0.4)), num(-U(s * 1.6)), num(U(s * 0.3)), num(U(s * 1.2)),
            num(U(s * 0.5)), num(-U(s * 1.9)), num(U(s * 0.8)), num(U(s * 2.3))), rnd.choice([dark, light])))
    return out


def bench(x, y, w, wood, legs, vertical=False):
    """A wooden bench seen from above."""
    if vertical:
        return [box(x - 0.25 + 0.12, y - w / 2 - 0.12, x + 0.25 + 0.12, y + w / 2 - 0.12, SHADOW, **shade(0.25)),
                box(x - 0.25, y - w / 2, x + 0.25, y + w / 2, wood, rx=U(0.06), **outline(darker(wood, 0.45), 3)),
                box(x - 0.25, y - w / 2, x - 0.12, y + w / 2, lighter(wood, 0.2)),
                box(x - 0.02, y - w / 2, x + 0.02, y + w / 2, darker(wood, 0.3))]
    return [box(x - w / 2 + 0.12, y - 0.25 - 0.12, x + w / 2 + 0.12, y + 0.25 - 0.12, SHADOW, **shade(0.25)),
            box(x - w / 2, y - 0.25, x + w / 2, y + 0.25, wood, rx=U(0.06), **outline(darker(wood, 0.45), 3)),
            box(x - w / 2, y + 0.12, x + w / 2, y + 0.25, lighter(wood, 0.2)),
            box(x - w / 2, y - 0.02, x + w / 2, y + 0.02, darker(wood, 0.3)),
            box(x - w / 2 + 0.2, y - 0.35, x - w / 2 + 0.35, y - 0.25, legs),
            box(x + w / 2 - 0.35, y - 0.35, x + w / 2 - 0.2, y - 0.25, legs)]


def ball_basket(x, y):
    return [ellipse(X(x + 0.1), Y(y - 0.12), U(0.55), U(0.45), SHADOW, fill_opacity=0.25),
            circle(X(x), Y(y), U(0.5), "#3A3F4E", **outline(OUTLINE, 3)),
            circle(X(x), Y(y), U(0.4), "#2B2F3A")] + [
        circle(X(x + 0.22 * math.cos(a)), Y(y + 0.22 * math.sin(a)), U(0.11), "#FFFFFF" if i % 3 else "#F28C38")
        for i, a in enumerate([k * 0.9 for k in range(7)])] + [circle(X(x), Y(y), U(0.11), "#FFFFFF")]


def window(x0, y0, x1, y1, frame, glass):
    return [box(x0, y0, x1, y1, frame), box(x0 + 0.1, y0 + 0.1, x1 - 0.1, y1 - 0.1, glass),
            poly([(X(x0 + 0.1), Y(y1 - 0.1)), (X(x0 + (x1 - x0) * 0.45), Y(y1 - 0.1)), (X(x0 + 0.1), Y(y0 + 0.5))],
                 "#FFFFFF", fill_opacity=0.35),
            box((x0 + x1) / 2 - 0.04, y0 + 0.1, (x0 + x1) / 2 + 0.04, y1 - 0.1, frame)]


# --- the eight courts -----------------------------------------------------------------------


# Where the court's edges sit (table units): the camera shows about 12.4 x 22 units in the lobby
# and up to 19 x 34 at the widest, with the HUD over the top and bottom bands, so walls, barriers
# and spectators come close around the table.
FAR, NEAR, SIDE = 6.0, -6.4, 5.1

# The near-end decor lies under the HUD's action row: it is drawn in the shade of the near
# end (darker, greyer, joined into one low strip) so nothing there reads as a button.
NEAR_SHADE = "#262B36"


def in_shade(color, t=0.55):
    return mix(color, NEAR_SHADE, t)


def court_training(svg):
    rnd = random.Random(11)
    out = [rect(0, 0, U(COURT_W), U(COURT_H), "#74C05F")]
    for i in range(0, COURT_H, 2):
        out.append(rect(0, U(i), U(COURT_W), U(1), "#5EA64C", fill_opacity=0.3))
    out.append(light_pool(svg, 0.0, 0.0, 4.6, 6.0, "#C9E58A", 0.55))
    out.append(light_pool(svg, 0.6, 0.8, 3.4, 4.4, "#FFE7A3", 0.3))
    for y in (-3.6, 3.6):   # worn patches where the players stand
        out.append(light_pool(svg, 0, y, 1.5, 0.8, "#B5A46A", 0.6))
    out += grass_tufts(rnd, -10, 10, -17, 17, 220, "#5EA64C", "#8ACD70")
    out += flowers(rnd, -6, -3.4, -9, 9, 22, ["#FFFFFF", "#FFE7A3", "#F6A6C1"])
    out += flowers(rnd, 3.4, 6, -9, 9, 22, ["#FFFFFF", "#FFE7A3", "#F6A6C1"])
    for x, y in [(-3.3, -4.4), (-3.8, -5.4), (-4.1, -6.5), (-4.6, -7.6), (-5.0, -8.8)]:   # stepping stones
        out.append(ellipse(X(x + 0.06), Y(y - 0.08), U(0.4), U(0.28), SHADOW, fill_opacity=0.2))
        out.append(ellipse(X(x), Y(y), U(0.4), U(0.28), "#D9D2BE", **outline("#A89F86", 3)))
    out += bench(-4.2, 1.2, 2.6, "#B57843", "#7A4E2A", vertical=True)
    out += ball_basket(4.0, -1.6)
    out.append(ellipse(X(4.6), Y(2.6), U(0.5), U(0.36), "#B57843", **outline("#7A4E2A", 3)))   # a stump
    out.append(ellipse(X(4.6), Y(2.6), U(0.3), U(0.2), "#D29A5E"))
    for y in range(-17, 19, 2):
        for side in (-1, 1):
            x = side * rnd.uniform(6.4, 7.2)
            out += tree(x, y + rnd.uniform(-0.5, 0.5), rnd.uniform(1.2, 1.6), "#2F6F3A", "#3E8E47", "#5EA64C", rnd)
            out += tree(side * rnd.uniform(8.6, 9.6), y + 1, rnd.uniform(1.3, 1.8), "#2F6F3A", "#3E8E47",
                        "#5EA64C", rnd)
    for x in range(-10, 12, 2):
        out += tree(x + rnd.uniform(-0.4, 0.4), rnd.uniform(7.6, 8.4), rnd.uniform(1.4, 1.8),
                    "#2F6F3A", "#3E8E47", "#5EA64C", rnd)
        out += tree(x + 1 + rnd.uniform(-0.4, 0.4), rnd.uniform(10.5, 12), rnd.uniform(1.5, 2.0),
                    "#2F6F3A", "#3E8E47", "#5EA64C", rnd)
        out += tree(x + rnd.uniform(-0.4, 0.4), rnd.uniform(13.5, 16), rnd.uniform(1.5, 2.0),
                    "#2F6F3A", "#3E8E47", "#5EA64C", rnd)
        out += tree(x + rnd.uniform(-0.4, 0.4), rnd.uniform(-16.5, -9.5), rnd.uniform(1.5, 2.0),
                    "#2F6F3A", "#3E8E47", "#5EA64C", rnd)
    for _ in range(40):   # sun flecks through the leaves
        out.append(ellipse(X(rnd.uniform(-5.5, 5.5)), Y(rnd.uniform(-9, 7)), U(rnd.uniform(0.2, 0.5)),
                           U(rnd.uniform(0.12, 0.3)), "#FFE7A3", fill_opacity=0.22))
    return out


def court_gym(svg):
    out = floor_boards("#D29A5E", "#BD8549", 0.6, vertical=True, seam="#8F5F31", seed=3)
    # a rubber mat under the table, with a painted border
    out.append(box(-4.0 + 0.12, -5.4 - 0.14, 4.0 + 0.12, 5.4 - 0.14, SHADOW, rx=U(0.3), **shade(0.18)))
    out.append(box(-4.0, -5.4, 4.0, 5.4, "#4F7FA8", rx=U(0.3)))
    out.append(box(-3.8, -5.2, 3.8, 5.2, "none", rx=U(0.2), stroke="#9CD3F2", stroke_width=U(0.08)))
    out.append(box(-4.0, 5.1, 4.0, 5.4, "#6E9CC4", rx=U(0.3)))
    for x in (-4.5, 0, 4.5):   # sun through the windows
        out.append(poly([(X(x - 0.9), Y(FAR + 1)), (X(x + 0.9), Y(FAR + 1)), (X(x + 2.6), Y(-2.0)),
                         (X(x + 0.8), Y(-2.0))], "#FFFFFF", fill_opacity=0.1))
    out.append(box(-COURT_W / 2, FAR + 1, COURT_W / 2, 18, "#F1E4CC"))
    out.append(box(-COURT_W / 2, FAR + 1, COURT_W / 2, FAR + 1.5, "#B57843"))
    out.append(box(-COURT_W / 2, FAR + 0.8, COURT_W / 2, FAR + 1, SHADOW, **shade(0.2)))
    for x in (-4.5, 0, 4.5):
        out += window(x - 1.1, FAR + 2.1, x + 1.1, FAR + 4.4, "#B57843", "#9CD3F2")
    for side in (-1, 1):
        out.append(box(side * (SIDE + 1.4), -18, side * 10.5, FAR + 1, "#F1E4CC"))
        out.append(box(side * (SIDE + 1.2), -18, side * (SIDE + 1.4), FAR + 1, SHADOW, **shade(0.15)))
        for y in (-4.0, 2.0):
            out += bench(side * (SIDE + 0.6), y, 2.6, "#C78D53", "#7A4E2A", vertical=True)
    out += ball_basket(4.6, -5.4)
    out += ball_basket(-4.6, 4.8)
    return out


def court_school(svg):
    out = floor_boards("#DDA86A", "#D49C5D", 0.5, vertical=False, seam="#A8763F", seed=5)
    out += court_area(4.4, -5.4, 5.4, "#E4B57B", "#F2C94C", 0.12)
    out.append(line(X(-4.4), Y(0), X(4.4), Y(0), "#F2C94C", U(0.1)))
    out.append(el("circle", cx=X(0), cy=Y(0), r=U(1.6), fill="none", stroke="#F2C94C", stroke_width=U(0.1)))
    out.append(box(-COURT_W / 2, FAR + 0.6, COURT_W / 2, 18, "#BFD9EE"))
    out.append(box(-COURT_W / 2, FAR + 0.6, COURT_W / 2, FAR + 1.8, "#2F6FB3"))   # wall pads
    for x in range(-10, 11, 2):
        out.append(box(x - 0.04, FAR + 0.6, x + 0.04, FAR + 1.8, "#22508A"))
    out.append(box(-COURT_W / 2, FAR + 0.4, COURT_W / 2, FAR + 0.6, SHADOW, **shade(0.22)))
    for x in (-4.5, 0, 4.5):
        out += window(x - 1.4, FAR + 3.0, x + 1.4, FAR + 5.0, "#8FB3D1", "#E6F3FB")
    for side in (-1, 1):
        out.append(box(side * (SIDE + 1.0), -18, side * 10.5, FAR + 0.6, "#BFD9EE"))
        out.append(box(side * (SIDE + 1.0), -18, side * (SIDE + 1.3), FAR + 0.6, "#2F6FB3"))
        out += bench(side * (SIDE + 0.45), -1.0, 3.0, "#C78D53", "#7A4E2A", vertical=True)
    out += ball_basket(4.6, 3.6)
    return out


def court_club(svg):
    out = [rect(0, 0, U(COURT_W), U(COURT_H), "#2A7F7A")]
    out += court_area(SIDE - 0.3, NEAR + 0.4, FAR - 0.6, "#2F8F8A", "#E8EEF0", 0.08)
    out.append(box(-COURT_W / 2, FAR + 0.8, COURT_W / 2, 18, "#E8EEF0"))
    out.append(box(-COURT_W / 2, FAR + 0.8, COURT_W / 2, FAR + 1.3, "#F28C38"))
    out.append(box(-COURT_W / 2, FAR + 0.6, COURT_W / 2, FAR + 0.8, SHADOW, **shade(0.2)))
    out += bunting(FAR + 4.6, -9, 9, ["#F28C38", "#2F8F8A", "#F2C94C", "#E8EEF0"])
    out += scoreboard(0, FAR + 3.4, 3.6, 1.6, "#3A3F4E", "#1E2740", "#F28C38", "#F2C94C")
    out += barrier_row(FAR, -SIDE, SIDE, "#F28C38", "#FFB36B", stripe="#FFFFFF")
    out += side_barriers(SIDE, NEAR, FAR, "#F28C38", "#FFB36B")
    for side in (-1, 1):
        out.append(box(side * (SIDE + 2.0), -18, side * 10.5, FAR + 0.8, "#E8EEF0"))
        out += bench(side * (SIDE + 1.2), 1.5, 3.0, "#B57843", "#7A4E2A", vertical=True)
        out += bench(side * (SIDE + 1.2), -3.5, 3.0, "#B57843", "#7A4E2A", vertical=True)
    out += ball_basket(SIDE + 1.0, FAR - 0.2)
    return out


# Stadium courts (stages 3 to 6) share one template; each row of the table is one court.
STADIUMS = {
    "Bg03": dict(base="#8E342D", court="#B9463C", lines="#F7F5EF", stand="#26335A", step="#1C2747",
                 tones=["#3D5A99", "#C0392B", "#F7F5EF", "#5C6B8F", "#26335A"], rows=6, density=0.75,
                 cheer=0.05, lights=0, face="#F7F5EF", top="#26335A", stripe="#B9463C", board=("#1C2747",
                 "#101828", "#F7F5EF", "#B9463C"), pools=[], beams=[], confetti=0, bunting=None, carpet=None),
    "Bg04": dict(base="#173B6B", court="#1F4E8C", lines="#E0B040", stand="#1B2340", step="#141A30",
                 tones=["#E0B040", "#2F74C6", "#F7F5EF", "#3B4A7A", "#C0392B"], rows=7, density=0.9,
                 cheer=0.15, lights=6, face="#1B2340", top="#E0B040", stripe="#E0B040", board=("#E0B040",
                 "#101828", "#FFE27A", "#FFFFFF"), pools=[(0, 0, 4.6, 5.8, "#FFFFFF", 0.08)], beams=[],
                 confetti=0, bunting=None, carpet=None),
    "Bg05": dict(base="#3A2367", court="#4B2E83", lines="#F7F5EF", stand="#1A1633", step="#120F26",
                 tones=["#C985F5", "#4EAAFF", "#F7F5EF", "#FF7970", "#3B2F66"], rows=8, density=1.05,
                 cheer=0.25, lights=18, face="#2A1B4F", top="#FFF2C0", stripe="#C985F5", board=("#FFF2C0",
                 "#120F26", "#C985F5", "#FFFFFF"),
                 pools=[(0, 0, 4.4, 5.6, "#FFF2C0", 0.16), (0, 0, 3.0, 3.9, "#FFF2C0", 0.12)],
                 beams=[(-8, 18, -2.5, 2.0), (8, 18, 2.5, 2.0), (0, 18, 0, 2.4)], confetti=0,
                 bunting=["#FF7970", "#4EAAFF", "#F2C94C", "#86FFE8", "#C985F5"], carpet=None),
    "Bg06": dict(base="#0E0E15", court="#17171F", lines="#E6B845", stand="#0E0E15", step="#1A1A24",
                 tones=["#E6B845", "#D64541", "#F7F5EF", "#2B2B3A", "#8A6B2A"], rows=9, density=1.15,
                 cheer=0.35, lights=40, face="#D64541", top="#E6B845", stripe="#E6B845", board=("#E6B845",
                 "#0E0E15", "#D64541", "#FFF2C0"),
                 pools=[(0, 0, 4.6, 5.8, "#FFF2C0", 0.18), (0, 0, 3.0, 3.9, "#FFFFFF", 0.1)],
                 beams=[(-9, 18, -3, 2.2), (9, 18, 3, 2.2), (-4, 18, -1, 1.4), (4, 18, 1, 1.4)], confetti=90,
                 bunting=None, carpet="#D64541"),
}


def court_stadium(svg, name):
    k = STADIUMS[name]
    seed = int(name[-1]) * 10
    rnd = random.Random(seed)
    out = [rect(0, 0, U(COURT_W), U(COURT_H), k["base"])]
    out += court_area(SIDE - 0.3, NEAR + 0.3, FAR - 0.5, k["court"], k["lines"], 0.1)
    if k["carpet"]:
        out += [box(-SIDE, NEAR, SIDE, NEAR + 0.3, k["carpet"]), box(-SIDE, FAR - 0.5, SIDE, FAR - 0.2, k["carpet"])]
    for (cx, cy, rx, ry, c, a) in k["pools"]:   # spotlights fading out at their rims
        out.append(ellipse(X(cx), Y(cy), U(rx), U(ry), svg.radial([(0, c, a), (0.65, c, a * 0.7), (1, c, 0.0)])))
    out += stands(FAR + 0.6, 18, k["stand"], k["rows"] + 6, k["step"])
    out += crowd(svg, FAR + 0.6 + (k["rows"] + 0.0) * 0.9, FAR + 0.8, -10.5, 10.5, k["rows"], k["tones"], seed,
                 density=k["density"], cheer=k["cheer"], lights=k["lights"])
    out += crowd(svg, 18, FAR + 0.6 + k["rows"] * 0.9, -10.5, 10.5, 6, k["tones"], seed + 5,
                 density=k["density"], cheer=k["cheer"], lights=k["lights"] // 2)
    out += side_stands(SIDE + 0.9, -18, FAR + 0.6, k["stand"], k["step"], 5)
    out += side_crowd(SIDE + 1.0, -17, FAR + 0.4, k["tones"], seed + 1, 5, density=k["density"], cheer=k["cheer"])
    if k["bunting"]:
        out += bunting(FAR + 0.55, -10.5, 10.5, k["bunting"], sag=0.08)
    out += barrier_row(FAR, -SIDE - 0.4, SIDE + 0.4, k["face"], k["top"], stripe=k["stripe"])
    out += side_barriers(SIDE + 0.2, NEAR, FAR, k["face"], k["top"])
    out += stands(-18, NEAR - 0.7, k["stand"], 14, k["step"])
    out += crowd_back(NEAR - 0.9, -18, -10.5, 10.5, 12, k["tones"], seed + 7, density=k["density"],
                      cheer=k["cheer"])
    # the near stand lies in shadow under the HUD's action row
    out.append(box(-COURT_W / 2, -COURT_H / 2, COURT_W / 2, NEAR - 0.7,
                   svg.linear([(0, NEAR_SHADE, 0.45), (0.35, NEAR_SHADE, 0.62), (1, NEAR_SHADE, 0.7)])))
    out += barrier_row(NEAR, -SIDE - 0.4, SIDE + 0.4, k["face"], k["top"], stripe=k["stripe"])
    out += scoreboard(0, FAR + 0.5 + 1.2, 3.2, 1.1, *k["board"])
    if k["beams"]:
        out += light_beams(svg, k["beams"], "#FFF2C0", 0.2, 1)
    for _ in range(k["confetti"]):
        x, y = rnd.uniform(-10, 10), rnd.uniform(-16, 16)
        if abs(x) < SIDE + 0.5 and NEAR - 0.5 < y < FAR + 0.5:
            continue
        c = rnd.choice(["#E6B845", "#D64541", "#F7F5EF"])
        a = rnd.uniform(0, 180)
        out.append(rect(X(x), Y(y), U(0.24), U(0.1), c, transform="rotate(%s %s %s)" % (num(a), num(X(x)), num(Y(y)))))
    return out


COURTS = {
    "BgTraning": court_training,
    "BgAds": court_gym,
    "Bg01": court_school,
    "Bg02": court_club,
    "Bg03": lambda svg: court_stadium(svg, "Bg03"),
    "Bg04": lambda svg: court_stadium(svg, "Bg04"),
    "Bg05": lambda svg: court_stadium(svg, "Bg05"),
    "Bg06": lambda svg: court_stadium(svg, "Bg06"),
}

# --- decor strips (placed by the scene across the near or the far end) -------------------------

DECOR_W, DECOR_UNIT = 21, 60


def decor_svg(h):
    return Svg(DECOR_W * DECOR_UNIT, int(h * DECOR_UNIT))


def decor_trees(svg, h):
    rnd = random.Random(71)
    out = []
    for x in [i * 1.25 - 10.5 for i in range(18)]:
        cx = (x + 10.5) * DECOR_UNIT
        r = rnd.uniform(0.95, 1.35)
        out.append(ellipse(cx + 25, h * DECOR_UNIT * 0.62, r * DECOR_UNIT * 1.1, r * DECOR_UNIT * 0.55, SHADOW,
                           fill_opacity=0.2))
    for x in [i * 1.25 - 10.5 for i in range(18)]:
        cx = (x + 10.5) * DECOR_UNIT
        cy = h * DECOR_UNIT * rnd.uniform(0.32, 0.45)
        r = rnd.uniform(0.95, 1.35) * DECOR_UNIT
        for dx, dy, f in ((-0.4, 0.1, 0.7), (0.4, 0.12, 0.68), (0, -0.25, 0.75), (0, 0.2, 0.7)):
            out.append(circle(cx + dx * r, cy + dy * r, f * r, "#2F6F3A"))
        for dx, dy, f in ((-0.45, 0.0, 0.55), (0.35, 0.05, 0.52), (-0.05, -0.3, 0.6)):
            out.append(circle(cx + dx * r, cy + dy * r, f * r, "#3E8E47"))
        out.append(circle(cx - 0.35 * r, cy - 0.35 * r, 0.3 * r, "#5EA64C"))
        out.append(circle(cx - 0.42 * r, cy - 0.45 * r, 0.12 * r, "#8ACD70"))
    return out


def decor_front_grass(svg, h):
    rnd = random.Random(72)
    H = h * DECOR_UNIT
    out = []
    for i in range(30):   # bushes
        cx = rnd.uniform(0, DECOR_W) * DECOR_UNIT
        cy = H * rnd.uniform(0.55, 0.85)
        r = rnd.uniform(0.45, 0.8) * DECOR_UNIT
        out.append(ellipse(cx + 14, cy + 16, r * 1.1, r * 0.7, SHADOW, fill_opacity=0.2))
        out.append(circle(cx, cy, r, "#3E8E47"))
        out.append(circle(cx - r * 0.25, cy - r * 0.25, r * 0.6, "#5EA64C"))
        out.append(circle(cx - r * 0.35, cy - r * 0.4, r * 0.22, "#8ACD70"))
    for _ in range(120):   # grass blades at the top edge
        x = rnd.uniform(0, DECOR_W) * DECOR_UNIT
        y = H * rnd.uniform(0.3, 0.6)
        s = rnd.uniform(10, 20)
        out.append(path("M%s %s l%s %s l%s %s Z" % (num(x - s * 0.4), num(y + s), num(s * 0.3), num(-s * 2.0),
                                                   num(s * 0.5), num(s * 2.0)), rnd.choice(["#5EA64C", "#74C05F",
                                                                                            "#3E8E47"])))
    for _ in range(26):
        x, y = rnd.uniform(0, DECOR_W) * DECOR_UNIT, H * rnd.uniform(0.45, 0.8)
        c = rnd.choice(["#FFFFFF", "#FFE7A3", "#F6A6C1"])
        for a in range(5):
            ang = a * 2 * math.pi / 5
            out.append(circle(x + 6 * math.cos(ang), y + 6 * math.sin(ang), 5, c))
        out.append(circle(x, y, 4, "#F2C94C"))
    return out


def decor_folded_tables(svg, h):
    """Spare tables folded upright against the far wall: two blue halves on a wheeled frame."""
    H = h * DECOR_UNIT
    out = []
    for x in (-5.9, -4.5, 3.3, 4.7):
        cx = (x + 10.5) * DECOR_UNIT
        top, foot = H * 0.3, H * 0.8
        w = 74
        out.append(rect(cx - 6, foot - 8, w + 26, 20, SHADOW, fill_opacity=0.28, rx=10))
        for k in (0, 1):
            px = cx + k * (w / 2 + 2)
            out.append(rect(px, top, w / 2 - 2, foot - top - 14, "#1F5FAF", rx=5, **outline("#143E73", 4)))
            out.append(rect(px + 4, top + 4, w / 2 - 10, 10, "#2F74C6", rx=3))
            out.append(rect(px + 3, top + 3, w / 2 - 8, foot - top - 20, "none", stroke=PAPER, stroke_width=3,
                            rx=3))
        out.append(rect(cx - 4, foot - 16, w + 8, 8, "#2B2F3A", rx=4))
        for wx in (cx + 2, cx + w - 2):
            out.append(circle(wx, foot - 4, 7, "#2B2F3A", **outline(OUTLINE, 3)))
    return out


def decor_school_front(svg, h):
    """The near end of a school gym: a long, low run of sage safety mats and two benches."""
    H = h * DECOR_UNIT
    mat, seam = in_shade("#7D9274", 0.35), in_shade("#5B6D55", 0.45)
    top, bottom = H * 0.45, H * 0.3
    out = [rect(8, top + 12, DECOR_W * DECOR_UNIT, bottom, SHADOW, fill_opacity=0.18),
           rect(-6, top, DECOR_W * DECOR_UNIT + 12, bottom, mat, **outline(seam, 4)),
           rect(-6, top + 6, DECOR_W * DECOR_UNIT + 12, 8, in_shade("#93A78A", 0.4))]
    for i in range(1, 11):
        out.append(line(i * 2 * DECOR_UNIT - 20, top + 4, i * 2 * DECOR_UNIT - 20, top + bottom - 4, seam, 3))
    out.append(rect(3.5 * DECOR_UNIT, H * 0.16, 5 * DECOR_UNIT, 30, "#C78D53", rx=6, **outline("#7A4E2A", 4)))
    out.append(rect(12.5 * DECOR_UNIT, H * 0.16, 5 * DECOR_UNIT, 30, "#C78D53", rx=6, **outline("#7A4E2A", 4)))
    return out


def decor_club_front(svg, h):
    """The club court's barriers across the near end, in the shade: one joined run of panels
    with dim sponsor boards."""
    H = h * DECOR_UNIT
    face, edge = in_shade("#F28C38", 0.6), in_shade("#A8561C", 0.6)
    top, tall = H * 0.35, H * 0.36
    out = [rect(10, top + 14, DECOR_W * DECOR_UNIT, tall, SHADOW, fill_opacity=0.2),
           rect(-6, top, DECOR_W * DECOR_UNIT + 12, tall, face, **outline(edge, 4)),
           rect(-6, top, DECOR_W * DECOR_UNIT + 12, 10, in_shade("#FFB36B", 0.6))]
    for i in range(11):
        x = i * 2 * DECOR_UNIT - 20
        out.append(line(x - 6, top + 4, x - 6, top + tall - 4, edge, 3))
        board = in_shade("#F7F5EF" if i % 2 == 0 else "#2F8F8A", 0.7)
        out.append(rect(x + 20, top + H * 0.13, 2 * DECOR_UNIT - 52, H * 0.1, board, rx=4))
    return out


def decor_national_front(svg, h):
    """The front row of the national hall: spectators seen from behind in the shade of the near
    stand, then a gold-topped barrier."""
    rnd = random.Random(74)
    H = h * DECOR_UNIT
    out = []
    for i in range(11):
        x = i * 2 * DECOR_UNIT - 20
        out.append(rect(x, H * 0.12, 2 * DECOR_UNIT - 10, H * 0.22, "#1B2340", rx=6, **outline("#0E1326", 4)))
        out.append(rect(x, H * 0.12, 2 * DECOR_UNIT - 10, 10, "#E0B040", rx=4))
    x = 10
    while x < DECOR_W * DECOR_UNIT:
        body = in_shade(rnd.choice(["#E0B040", "#2F74C6", "#F7F5EF", "#3B4A7A", "#C0392B"]), 0.6)
        hair = in_shade(rnd.choice(["#2B2F3A", "#4A3526", "#7A5230", "#1D1F2B", "#C9A46A"]), 0.3)
        cy = H * rnd.uniform(0.62, 0.7)
        out.append(ellipse(x, cy + 38, 40, 30, body))
        out.append(circle(x, cy, 22, hair))
        if rnd.random() < 0.25:
            out.append(line(x + 26, cy + 30, x + 36, cy - 26, body, 14))
            out.append(circle(x + 36, cy - 30, 9, in_shade(rnd.choice(["#F1C7A5", "#A86F4C"]), 0.4)))
        x += rnd.uniform(58, 72)
    return out


DECOR = {
    # name: (height in units, drawing)
    "Bg_Tranaing_Tree": (4.0, decor_trees),
    "Table_Front_Grass": (3.0, decor_front_grass),
    "Bg_01_MiddleTable": (3.5, decor_folded_tables),
    "Bg_01_BottomTable": (3.0, decor_school_front),
    "Bg_02_BottomPanel": (3.0, decor_club_front),
    "Bg_04_FrontBg": (3.0, decor_national_front),
}

# ---------------------------------------------------------------------------------------------
# The table (100 px a unit): the playing surface fills exactly the table's 4.6 x 4.6 units at
# (30, 20); below it the front edge and the legs, behind it a soft shadow.
# ---------------------------------------------------------------------------------------------

TABLE_W, TABLE_H = 520, 600
SURFACE = (30, 20, 460, 460)

TABLES = {
    # name: top, lit band, front edge, legs, accent (corner guards and leg feet)
    "TraningTable": ("#1F5FAF", "#2F74C6", "#143E73", "#B57843", "#7A4E2A"),
    "AdsTable": ("#2E7D4F", "#3C9462", "#1D5536", "#2B2F3A", "#B57843"),
    "Table01": ("#1F5FAF", "#2F74C6", "#143E73", "#2B2F3A", "#F2C94C"),
    "Table02": ("#1F5FAF", "#2F74C6", "#143E73", "#2B2F3A", "#F28C38"),
    "Table03": ("#1F5FAF", "#2F74C6", "#143E73", "#F7F5EF", "#26335A"),
    "Table04": ("#1F5FAF", "#2F74C6", "#143E73", "#1B2340", "#E0B040"),
    "Table05": ("#2A5BB8", "#3B72CF", "#1A3C7E", "#1A1633", "#C985F5"),
    "Table06": ("#1F5FAF", "#2F74C6", "#143E73", "#0E0E15", "#E6B845"),
}


def table_picture(top, lit, edge, legs, accent):
    svg = Svg(TABLE_W, TABLE_H)
    x, y, w, h = SURFACE
    out = [rect(x + 18, y + 34, w + 8, h + 60, SHADOW, rx=14, fill_opacity=0.28),
           rect(x + 30, y + 50, w - 16, h + 60, SHADOW, rx=20, fill_opacity=0.12)]
    # legs and their cross bar, then the front edge
    for lx in (x + 40, x + w - 64):
        out.append(rect(lx, y + h + 10, 24, 74, legs, rx=4, **outline(darker(legs, 0.5), 4)))
        out.append(rect(lx - 6, y + h + 76, 36, 12, accent, rx=5, **outline(darker(accent, 0.5), 3)))
    out.append(rect(x + 64, y + h + 40, w - 128, 12, darker(legs, 0.2)))
    out.append(rect(x - 2, y + h - 6, w + 4, 36, edge, rx=6, **outline(OUTLINE, 4)))
    out.append(rect(x + 4, y + h + 20, w - 8, 6, darker(edge, 0.3), rx=3))
    # the surface with its lit band and lines
    fill = svg.linear([(0, lit), (0.35, top), (1, darker(top, 0.12))], x1=0, y1=0, x2=0.3, y2=1)
    out.append(rect(x, y, w, h, fill, rx=6, **outline(OUTLINE, 4)))
    out.append(rect(x + 10, y + 10, w - 20, 10, lighter(lit, 0.15), rx=4, fill_opacity=0.5))
    out.append(rect(x + 6, y + 6, w - 12, h - 12, "none", stroke=PAPER, stroke_width=7, rx=3))
    out.append(rect(x + w / 2 - 2, y + 8, 4, h - 16, PAPER))
    for cx in (x + 4, x + w - 4):   # corner guards
        for cy in (y + 4, y + h - 4):
            out.append(circle(cx, cy, 7, accent, **outline(darker(accent, 0.5), 3)))
    svg.add(out)
    return svg


def net_picture():
    """The net across the middle: posts at both ends, mesh, white top tape (500 x 50)."""
    svg = Svg(520, 56)
    out = [rect(18, 34, 484, 12, SHADOW, rx=6, fill_opacity=0.25)]
    mesh = svg.linear([(0, "#F1F1F1", 0.95), (1, "#C9CED8", 0.85)])
    out.append(rect(20, 14, 480, 24, mesh, **outline("#3A3F4E", 3)))
    for i in range(24, 500, 12):
        out.append(rect(i, 16, 2, 20, "#8A90A0", fill_opacity=0.55))
    out.append(rect(20, 24, 480, 2, "#8A90A0", fill_opacity=0.55))
    out.append(rect(18, 8, 484, 10, "#FFFFFF", rx=4, **outline("#3A3F4E", 3)))
    for px in (6, 494):
        out.append(rect(px, 4, 20, 40, "#3A3F4E", rx=5, **outline(OUTLINE, 3)))
        out.append(rect(px + 4, 8, 6, 30, "#5A6072", rx=3))
    svg.add(out)
    return svg


def ball_picture():
    svg = Svg(48, 48, view=(24, 24))
    fill = svg.linear([(0, "#FFFFFF"), (0.55, "#FFFFFF"), (0.56, "#E9E4D6"), (1, "#DCD5C2")], x1=0.2, y1=0, x2=0.8,
                      y2=1)
    svg.add(circle(12, 12, 10.2, fill, **outline(OUTLINE, 2.2)),
            ellipse(9, 8.5, 3.2, 2.2, "#FFFFFF"))
    return svg


def ball_shadow_picture():
    svg = Svg(40, 24)
    fill = svg.radial([(0, SHADOW, 0.55), (0.7, SHADOW, 0.35), (1, SHADOW, 0.0)])
    svg.add(ellipse(20, 12, 20, 12, fill))
    return svg


def marker_picture(ring, core):
    """A landing marker: a bright ring with a dot, flat on the table (drawn 30 px)."""
    svg = Svg(64, 64)
    svg.add(circle(33, 34, 26, SHADOW, fill_opacity=0.25),
            circle(32, 32, 25, "none", stroke=OUTLINE, stroke_width=11),
            circle(32, 32, 25, "none", stroke=ring, stroke_width=6),
            circle(32, 32, 9, core, **outline(OUTLINE, 3)))
    return svg


def out_marker_picture():
    svg = Svg(64, 64)
    out = [circle(33, 34, 26, SHADOW, fill_opacity=0.25),
           circle(32, 32, 25, "none", stroke=OUTLINE, stroke_width=11),
           circle(32, 32, 25, "none", stroke="#FF4D4D", stroke_width=6)]
    for a, b in (((20, 20), (44, 44)), ((44, 20), (20, 44))):
        out.append(line(a[0], a[1], b[0], b[1], OUTLINE, 12))
        out.append(line(a[0], a[1], b[0], b[1], "#FF4D4D", 6))
    svg.add(out)
    return svg


CALL_FRAMES = {   # name: rim, plate (one frame per call of the umpire)
    "call_frame_out": ("#FF4D4D", "#3A0E12"),
    "call_frame_net": ("#F1F1F1", "#1E2740"),
    "call_frame_edge": ("#F28C38", "#3A1E0B"),
}


def call_frame_picture(rim, plate):
    """The frame behind a call: a dark plate with a bright rim (300 x 120, drawn at 2.6 x 0.9 units)."""
    svg = Svg(300, 120, slice_=(40, 40, 40, 40))
    fill = svg.linear([(0, lighter(plate, 0.12)), (1, plate)])
    svg.add(rect(10, 14, 286, 100, SHADOW, rx=36, fill_opacity=0.3),
            rect(5, 5, 286, 100, fill, rx=36, fill_opacity=0.94, **outline(OUTLINE, 10)),
            rect(5, 5, 286, 100, "none", rx=36, stroke=rim, stroke_width=5),
            rect(22, 14, 252, 14, "#FFFFFF", rx=7, fill_opacity=0.12))
    return svg


def trail_picture():
    """One soft dot of the ball's trail (white; the game tints it with the ball's colour)."""
    svg = Svg(16, 16)
    fill = svg.radial([(0, "#FFFFFF", 0.9), (0.6, "#FFFFFF", 0.5), (1, "#FFFFFF", 0.0)])
    svg.add(circle(8, 8, 8, fill))
    return svg


# The table-score digits: chunky painted numerals of thick strokes on a 62 x 86 box, drawn white
# (the game tints them) with a dark rim so that they read on every table colour.
DIGIT_STROKES = {
    0: ["M31 12 C12 12 12 74 31 74 C50 74 50 12 31 12 Z"],
    1: ["M22 22 L34 12 L34 74", "M22 74 L46 74"],
    2: ["M14 26 C16 8 48 8 48 28 C48 44 18 56 14 74 L50 74"],
    3: ["M15 18 C22 8 48 8 47 26 C46 38 34 42 28 42 C36 42 49 46 48 60 C47 78 20 80 13 68"],
    4: ["M40 74 L40 12 L12 56 L52 56"],
    5: ["M47 12 L18 12 L15 40 C22 34 48 32 48 54 C48 78 20 80 13 68"],
    6: ["M45 16 C30 6 14 20 14 46 C14 82 49 78 48 54 C47 34 22 34 15 48"],
    7: ["M13 12 L49 12 C38 30 30 50 27 74"],
    8: ["M31 42 C14 42 14 12 31 12 C48 12 48 42 31 42 C12 42 12 74 31 74 C50 74 50 42 31 42 Z"],
    9: ["M47 38 C40 52 14 52 14 30 C14 8 48 8 48 34 C48 62 36 76 17 72"],
}


def digit_picture(d):
    svg = Svg(62, 86)
    for s in DIGIT_STROKES[d]:
        svg.add(path(s, "none", **outline("#143E73", 16), fill_opacity=0))
    for s in DIGIT_STROKES[d]:
        svg.add(path(s, "none", **outline("#FFFFFF", 9)))
    return svg


# ---------------------------------------------------------------------------------------------
# Icons: 96 x 96, flat, outlined (6 units = 3 px at the 48 px reading size), transparent ground.
# ---------------------------------------------------------------------------------------------

ICON = 96
LINE = 6


def icon_svg():
    return Svg(ICON, ICON)


def drop_shadow(shape_fn, dx=3, dy=4):
    return shape_fn(dx, dy, SHADOW, {"fill_opacity": 0.25})


def icon_gold():
    svg = icon_svg()
    rim = svg.linear([(0, "#FFD66B"), (1, "#E08A00")])
    svg.add(circle(51, 52, 40, SHADOW, fill_opacity=0.25),
            circle(48, 48, 40, rim, **outline("#8A4B00", LINE)),
            circle(48, 48, 29, "#FCA311", **outline("#C06A00", 4)),
            path("M35 33 A20 20 0 0 1 62 31", "none", **outline("#FFE7A3", 5)),
            rect(42, 32, 12, 32, "#FFD66B", rx=4, **outline("#C06A00", 3)))
    return svg


def icon_gem():
    svg = icon_svg()
    out = [poly([(27, 17), (69, 17), (90, 40), (48, 86), (6, 40)], SHADOW, fill_opacity=0.25,
                transform="translate(3 4)"),
           poly([(27, 14), (69, 14), (88, 37), (48, 84), (8, 37)], "#4CC9F0", **outline("#17557A", LINE)),
           poly([(27, 14), (48, 14), (36, 37), (8, 37)], "#A9EBFF"),
           poly([(48, 14), (69, 14), (60, 37), (36, 37)], "#7FDBFA"),
           poly([(8, 37), (36, 37), (48, 84)], "#62D2F5"),
           poly([(60, 37), (88, 37), (48, 84)], "#2A9BD0"),
           poly([(27, 14), (69, 14), (88, 37), (48, 84), (8, 37)], "none", **outline("#17557A", LINE)),
           circle(30, 26, 4, "#FFFFFF")]
    svg.add(out)
    return svg


HEART = "M48 84 C20 64 8 50 8 32 C8 18 19 9 31 9 C39 9 45 14 48 20 C51 14 57 9 65 9 C77 9 88 18 88 32 C88 50 76 64 48 84 Z"


def icon_hp():
    svg = icon_svg()
    svg.add(path(HEART, SHADOW, fill_opacity=0.25, transform="translate(3 4)"),
            path(HEART, "#3DCB5A", **outline("#17612A", LINE)),
            path("M20 30 C20 22 26 18 32 19", "none", **outline("#B9F5C6", 6)),
            rect(42, 28, 12, 36, "#FFFFFF", rx=3), rect(30, 40, 36, 12, "#FFFFFF", rx=3))
    return svg


def icon_mental():
    """Mental strength: a blue shield with a spark."""
    svg = icon_svg()
    shield = "M48 8 L84 20 C84 52 70 74 48 88 C26 74 12 52 12 20 Z"
    svg.add(path(shield, SHADOW, fill_opacity=0.25, transform="translate(3 4)"),
            path(shield, "#3A8FE0", **outline("#143E73", LINE)),
            path("M48 16 L76 25 C76 50 65 68 48 80 Z", "#2A6FBF"),
            poly([(54, 22), (34, 52), (47, 52), (40, 76), (64, 42), (51, 42)], "#FFE066", **outline("#143E73", 4)))
    return svg


FLAME = "M48 90 C24 90 12 74 14 56 C16 40 28 32 30 16 C40 24 44 34 44 42 C50 36 54 26 52 8 C70 20 84 40 82 60 C80 78 68 90 48 90 Z"


def icon_fever():
    svg = icon_svg()
    svg.add(path(FLAME, SHADOW, fill_opacity=0.25, transform="translate(3 4)"),
            path(FLAME, "#FF7A1A", **outline("#8A2E00", LINE)),
            path("M48 86 C34 86 28 76 30 66 C32 56 42 52 44 42 C54 50 62 58 62 68 C62 80 56 86 48 86 Z", "#FFC23D"),
            path("M48 84 C42 84 40 78 41 74 C42 68 48 66 49 60 C54 66 56 70 56 75 C56 80 53 84 48 84 Z", "#FFF3B0"))
    return svg


def icon_lock():
    svg = icon_svg()
    svg.add(rect(19, 44, 64, 46, SHADOW, rx=10, fill_opacity=0.25),
            path("M28 46 V32 C28 18 38 8 48 8 C58 8 68 18 68 32 V46", "none", **outline("#3A3F4E", 18)),
            path("M28 46 V32 C28 18 38 8 48 8 C58 8 68 18 68 32 V46", "none", **outline("#C9CED8", 8)),
            rect(16, 40, 64, 46, "#F2C94C", rx=10, **outline("#7A5A10", LINE)),
            rect(22, 46, 52, 8, "#FFE27A", rx=4),
            circle(48, 60, 7, "#7A5A10"), rect(45, 62, 6, 14, "#7A5A10", rx=2))
    return svg


CHECK = "M14 50 L38 74 L84 24"


def icon_check():
    svg = icon_svg()
    svg.add(path(CHECK, "none", **outline(SHADOW, 22), stroke_opacity=0.25, transform="translate(3 4)"),
            path(CHECK, "none", **outline("#17612A", 22)),
            path(CHECK, "none", **outline("#3DDC84", 11)))
    return svg


def flag_mark():
    """The chosen flag's mark at the sign-up: a gold ring round the 180 x 120 flag and a
    check badge inside its top-right corner (228 x 168, the flag centred)."""
    svg = Svg(228, 168)
    gold = "#FCA311"
    badge = "M175 41 L183 49 L197 33"
    svg.add(rect(16, 16, 196, 136, "none", rx=12, **outline(OUTLINE, 14)),
            rect(16, 16, 196, 136, "none", rx=12, **outline(gold, 8)),
            circle(186, 42, 19, gold, **outline(OUTLINE, 5)),
            path(badge, "none", **outline("#FFFFFF", 6)))
    return svg


def icon_clear():
    """A cleared opponent: a gold star medal."""
    svg = icon_svg()
    star = star_points(48, 50, 42, 19)
    svg.add(poly(star, SHADOW, fill_opacity=0.25, transform="translate(3 4)"),
            poly(star, "#F2C94C", **outline("#7A5A10", LINE)),
            poly(star_points(48, 50, 26, 12), "#FFE27A"),
            circle(38, 34, 4, "#FFFFFF"))
    return svg


def icon_ad():
    """A watch-an-ad mark: a screen with a play triangle."""
    svg = icon_svg()
    svg.add(rect(11, 21, 80, 60, SHADOW, rx=12, fill_opacity=0.25),
            rect(8, 16, 80, 60, "#E8776F", rx=12, **outline("#7A2620", LINE)),
            rect(16, 24, 64, 8, "#F5A59E", rx=4),
            poly([(40, 32), (40, 62), (64, 47)], "#FFFFFF", **outline("#7A2620", 4)),
            rect(30, 80, 36, 8, "#3A3F4E", rx=4))
    return svg


def icon_attention():
    svg = icon_svg()
    svg.add(circle(51, 52, 40, SHADOW, fill_opacity=0.25),
            circle(48, 48, 40, "#FF4D4D", **outline("#7A1414", LINE)),
            path("M26 34 A26 26 0 0 1 48 20", "none", **outline("#FF9A9A", 6)),
            rect(42, 20, 12, 36, "#FFFFFF", rx=6), circle(48, 70, 7, "#FFFFFF"))
    return svg


# The six training kinds (serve, block, cut, stroke, drive, smash) as small symbols on a disc.
TRAINING_KINDS = [
    ("#E76F51", "serve"), ("#2A9D8F", "block"), ("#8E7DBE", "cut"),
    ("#4EA8DE", "stroke"), ("#F4A261", "drive"), ("#E63946", "smash"),
]


def icon_training(color, kind):
    svg = icon_svg()
    dark = darker(color, 0.55)
    out = [circle(51, 52, 42, SHADOW, fill_opacity=0.25), circle(48, 48, 42, color, **outline(dark, LINE)),
           path("M20 36 A32 32 0 0 1 44 14", "none", **outline(lighter(color, 0.45), 6))]
    white = "#FFFFFF"
    if kind == "serve":      # ball tossed up
        out += [line(48, 70, 48, 40, white, 8), poly([(36, 44), (60, 44), (48, 28)], white),
                circle(48, 78, 8, white, **outline(dark, 3))]
    elif kind == "block":    # a wall
        out += [rect(26, 26, 44, 44, white, rx=6, **outline(dark, 4)), line(26, 48, 70, 48, dark, 4),
                line(48, 26, 48, 48, dark, 4), line(38, 48, 38, 70, dark, 4), line(58, 48, 58, 70, dark, 4)]
    elif kind == "cut":      # a slicing stroke under the ball
        out += [path("M22 34 Q48 70 76 52", "none", **outline(white, 9)), circle(62, 30, 9, white, **outline(dark, 3))]
    elif kind == "stroke":   # a curved swing arrow
        out += [path("M24 64 Q36 24 70 30", "none", **outline(white, 9)), poly([(62, 18), (78, 30), (62, 42)], white)]
    elif kind == "drive":    # a fast straight ball
        out += [line(22, 40, 52, 40, white, 6), line(16, 54, 50, 54, white, 6), line(24, 68, 48, 68, white, 6),
                circle(64, 52, 12, white, **outline(dark, 3))]
    else:                    # smash: a lightning bolt
        out += [poly([(54, 14), (28, 54), (46, 54), (38, 82), (68, 40), (50, 40)], white, **outline(dark, 4))]
    svg.add(out)
    return svg


ICONS = {
    "icon_gold": icon_gold,
    "icon_gem": icon_gem,
    "icon_hp": icon_hp,
    "icon_mental": icon_mental,
    "icon_fever": icon_fever,
    "icon_lock": icon_lock,
    "icon_check": icon_check,
    "icon_clear": icon_clear,
    "icon_ad": icon_ad,
    "icon_attention": icon_attention,
}
for _i, (_c, _k) in enumerate(TRAINING_KINDS):
    ICONS["icon_training_%d" % _i] = (lambda c=_c, k=_k: icon_training(c, k))


# ---------------------------------------------------------------------------------------------
# Interface faces: grey-scale buttons (the game tints them), the panel face, the stage slot
# backgrounds of the opponent panel.
# ---------------------------------------------------------------------------------------------


def button_face():
    """A tintable button: pure white through its middle (so it shows exactly the colour it is
    tinted with), a darker band below, a 6 px lip at the bottom, a 4 px rounded outline. The
    corners fit inside the slice insets, whose heights add up to 46 px, so the smallest
    buttons (44 px) keep round corners and an even outline."""
    svg = Svg(344, 100, slice_=(22, 20, 22, 26))
    svg.add(rect(2, 2, 340, 96, "#707070", rx=18),
            rect(2, 2, 340, 90, "#DADADA", rx=18),
            rect(2, 2, 340, 70, "#FFFFFF", rx=18),
            rect(2, 20, 340, 52, "#FFFFFF"),
            rect(2, 2, 340, 96, "none", rx=18, **outline("#4A4A4A", 4)))
    return svg


def panel_face():
    """A panel sheet: a dark navy ground, darker towards the bottom, inside a light rim with a
    thin dark line on each side of it, a soft light along the top and a 6 px drop at the
    bottom. The ground stays darker than the rows (#1C2B3D) that sit on it."""
    svg = Svg(240, 240, slice_=(40, 40, 40, 40))
    ground = svg.linear([(0, "#17233A"), (0.5, "#111B2E"), (1, "#0C1423")])
    gloss = svg.linear([(0, "#FFFFFF", 0.10), (1, "#FFFFFF", 0.0)])
    svg.add(rect(4, 8, 232, 230, "#000000", rx=30, fill_opacity=0.35),
            rect(2, 2, 236, 230, "#46598A", rx=30),
            rect(4, 4, 232, 226, "#0A101C", rx=28),
            rect(7, 7, 226, 220, ground, rx=25),
            rect(9, 9, 222, 30, gloss, rx=22),
            rect(7, 7, 226, 220, "none", rx=25, stroke="#26355A", stroke_width=2))
    return svg


def item_frame():
    """The tintable frame behind an item: a bright rim around a darker ground, so a white
    grade still has a dark ground for its sprite and label."""
    svg = Svg(120, 134, slice_=(24, 24, 24, 24))
    ground = svg.linear([(0, "#7A7A7A"), (1, "#4A4A4A")])
    svg.add(rect(2, 2, 116, 130, "#FFFFFF", rx=18),
            rect(10, 10, 100, 114, ground, rx=12),
            rect(10, 10, 100, 20, "#FFFFFF", rx=10, fill_opacity=0.18),
            rect(2, 2, 116, 130, "none", rx=18, **outline("#3A3A3A", 4)))
    return svg


# Item sprites: 19 grades of rackets, costumes (shirts) and shoes. The grade's colour group
# trims the drawing; the tier (colour group) adds detail: a rim, a pattern, a glow ring,
# gems and sparkles at the top.
# ---------------------------------------------------------------------------------------------

GRADES = 19
GROUP_COLORS = ["#FF9F4E", "#B4FF4E", "#4EAAFF", "#FF7970", "#FFFFFF", "#CB9166", "#C985F5", "#FFF567", "#86FFE8"]


def group_of(grade):
    return 0 if grade <= 2 else (grade - 1) // 2


ITEM = 96          # drawing units; the pictures are 240 px (item rows up to gacha cards of 236)
ITEM_PX = 240

# Main colour of each grade's racket rubber / shirt / shoe, distinct along the ladder.
RUBBER = ["#D8423A", "#2B2F3A", "#D8423A", "#C0392B", "#2B2F3A", "#E0533F", "#1D2A4A", "#B3282D", "#222033",
          "#D8423A", "#2B2F3A", "#8E2F9E", "#1A1A2E", "#C0392B", "#12304A", "#D8423A", "#101018", "#7A1F5C",
          "#0E0E15"]
SHIRTS = ["#F7F5EF", "#7FB3D5", "#E8776F", "#5CC98A", "#F2C94C", "#2F6FD6", "#E63946", "#2A9D8F", "#8E7DBE",
          "#F4F1EA", "#26335A", "#CB9166", "#6A3FB5", "#1F4E8C", "#C985F5", "#E6B845", "#17171F", "#D64541",
          "#0E0E15"]
SHOES = ["#F7F5EF", "#9AA5B8", "#E8776F", "#5CC98A", "#4EAAFF", "#F2C94C", "#E63946", "#2A9D8F", "#8E7DBE",
         "#F4F1EA", "#26335A", "#CB9166", "#6A3FB5", "#1F4E8C", "#C985F5", "#E6B845", "#17171F", "#D64541",
         "#0E0E15"]


def glow(svg, color, tier):
    """The halo behind a high-grade item."""
    out = []
    if tier >= 5:
        fill = svg.radial([(0, color, 0.75), (0.6, color, 0.35), (1, color, 0.0)])
        out.append(circle(48, 48, 47, fill))
    if tier >= 7:
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            out.append(poly([(48 + 20 * math.cos(a - 0.12), 48 + 20 * math.sin(a - 0.12)),
                             (48 + 47 * math.cos(a), 48 + 47 * math.sin(a)),
                             (48 + 20 * math.cos(a + 0.12), 48 + 20 * math.sin(a + 0.12))], color,
                            fill_opacity=0.55))
    return out


def sparkles(color, tier, spots):
    out = []
    if tier >= 6:
        for (x, y, r) in spots[: 1 + (tier - 6) * 2]:
            out.append(poly(star_points(x, y, r, r * 0.35, n=4, turn=0), "#FFFFFF", **outline(darker(color, 0.6), 2)))
    return out


def gem(x, y, r, color):
    return [poly([(x, y - r), (x + r, y), (x, y + r), (x - r, y)], color, **outline(darker(color, 0.6), 2.5)),
            poly([(x, y - r), (x + r * 0.5, y - r * 0.1), (x - r * 0.5, y - r * 0.1)], "#FFFFFF", fill_opacity=0.6)]


def racket_sprite(grade):
    tier, trim = group_of(grade), GROUP_COLORS[group_of(grade)]
    rubber = RUBBER[grade]
    svg = Svg(ITEM_PX, ITEM_PX, view=(ITEM, ITEM))
    out = glow(svg, trim, tier)
    head = "translate(0 0) rotate(-35 48 48)"
    parts = [ellipse(51, 41, 30, 32, SHADOW, fill_opacity=0.25),
             rect(42, 62, 14, 30, SHADOW, rx=5, fill_opacity=0.25),
             rect(40, 58, 16, 32, "#C68A4E" if tier < 4 else trim, rx=5, **outline("#6B431F", 4)),
             rect(43, 62, 4, 24, "#E8B27A" if tier < 4 else lighter(trim, 0.5), rx=2),
             ellipse(48, 38, 30, 32, "#E8C291", **outline(OUTLINE, 4)),
             ellipse(48, 38, 25, 27, rubber)]
    if tier >= 1:
        parts.append(ellipse(48, 38, 30, 32, "none", stroke=trim, stroke_width=4))
    if tier >= 2:   # a stripe across the rubber
        parts.append(path("M25 46 Q48 30 71 46 L71 52 Q48 36 25 52 Z", trim, fill_opacity=0.85))
    if tier >= 3:
        parts.append(circle(48, 26, 6, trim, **outline(darker(trim, 0.5), 2)))
    if tier >= 4:
        parts += gem(48, 58, 6, trim)
    if tier >= 8:
        parts += gem(32, 34, 4, "#FFFFFF") + gem(64, 34, 4, "#FFFFFF")
    parts.append(ellipse(38, 26, 9, 6, "#FFFFFF", fill_opacity=0.25))
    parts.append(ellipse(48, 38, 30, 32, "none", **outline(OUTLINE, 4)))
    out.append(g(parts, transform=head))
    out += sparkles(trim, tier, [(80, 18, 9), (16, 76, 7), (84, 70, 6), (14, 20, 6), (70, 88, 5)])
    svg.add(out)
    return svg


def shirt_sprite(grade):
    tier, trim = group_of(grade), GROUP_COLORS[group_of(grade)]
    color = SHIRTS[grade]
    dark = darker(color, 0.5)
    svg = Svg(ITEM_PX, ITEM_PX, view=(ITEM, ITEM))
    out = glow(svg, trim, tier)
    shirt = "M30 14 L40 10 Q48 18 56 10 L66 14 L88 28 L80 44 L70 39 L70 86 L26 86 L26 39 L16 44 L8 28 Z"
    out.append(path(shirt, SHADOW, fill_opacity=0.25, transform="translate(3 4)"))
    out.append(path(shirt, color, **outline(darker(color, 0.6) if color not in ("#0E0E15", "#17171F") else "#4A4E5E",
                                            4)))
    out.append(path("M30 14 L40 10 Q48 18 56 10 L60 12 Q48 26 36 12 Z", lighter(color, 0.3)))
    out.append(path("M70 39 L70 86 L60 86 L60 36 Z", dark, fill_opacity=0.35))
    pattern = grade % 4
    if tier >= 1 or grade in (1, 2):
        if pattern == 0:
            out.append(rect(26, 50, 44, 10, trim, fill_opacity=0.9))
        elif pattern == 1:
            out += [rect(36, 14, 6, 72, trim, fill_opacity=0.85), rect(54, 14, 6, 72, trim, fill_opacity=0.85)]
        elif pattern == 2:
            out.append(path("M26 44 L48 62 L70 44 L70 54 L48 72 L26 54 Z", trim, fill_opacity=0.9))
        else:
            out += [path("M16 44 L8 28 L14 24 L22 40 Z", trim), path("M80 44 L88 28 L82 24 L74 40 Z", trim)]
    out.append(path("M40 10 Q48 18 56 10", "none", **outline(trim if tier >= 2 else dark, 4)))
    if tier >= 3:   # number plate
        out.append(circle(48, 40, 9, "#FFFFFF", **outline(darker(trim, 0.5), 3)))
        out.append(rect(46, 34, 4, 12, darker(trim, 0.4), rx=1))
    if tier >= 4:
        out += [rect(26, 80, 44, 6, trim), ]
    if tier >= 6:
        out += gem(48, 66, 6, trim)
    if tier >= 8:
        out.append(poly(star_points(48, 40, 12, 5), trim, **outline(darker(trim, 0.6), 2)))
    out.append(path(shirt, "none", **outline(OUTLINE, 4)))
    out += sparkles(trim, tier, [(84, 12, 9), (12, 70, 7), (86, 62, 6), (10, 12, 6), (48, 92, 5)])
    svg.add(out)
    return svg


def shoe_sprite(grade):
    tier, trim = group_of(grade), GROUP_COLORS[group_of(grade)]
    color = SHOES[grade]
    svg = Svg(ITEM_PX, ITEM_PX, view=(ITEM, ITEM))
    out = glow(svg, trim, tier)
    upper = "M10 60 L12 40 Q14 30 26 32 L40 34 Q46 22 58 24 Q66 36 76 46 Q90 52 88 64 L10 64 Z"
    out.append(path("M8 66 L90 66 Q92 78 80 78 L14 78 Q6 78 8 66 Z", SHADOW, fill_opacity=0.25,
                    transform="translate(3 4)"))
    out.append(path(upper, color, **outline(OUTLINE, 4)))
    out.append(path("M40 34 Q46 22 58 24 L60 30 Q50 28 44 38 Z", lighter(color, 0.35)))
    for k in range(3):   # laces
        out.append(line(44 + k * 6, 38 - k * 2, 54 + k * 6, 44 - k * 2, "#FFFFFF" if color != "#F7F5EF" else INK, 3))
    stripe = trim if tier >= 1 or grade in (1, 2) else darker(color, 0.3)
    out.append(path("M22 58 Q40 40 62 52", "none", **outline(stripe, 6)))
    sole = "#F7F5EF" if tier < 5 else trim
    out.append(path("M8 64 L90 64 Q92 76 80 76 L14 76 Q6 76 8 64 Z", sole, **outline(OUTLINE, 4)))
    out.append(rect(12, 70, 74, 3, darker(sole, 0.25), rx=1))
    if tier >= 3:
        out.append(path("M12 40 Q14 30 26 32 L24 48 L11 50 Z", trim, fill_opacity=0.9))
    if tier >= 4:   # a wing at the heel
        out.append(path("M14 36 Q2 28 4 16 Q12 24 20 26 Q10 18 12 8 Q22 20 28 30 Z", "#FFFFFF",
                        **outline(darker(trim, 0.5), 3)))
    if tier >= 6:
        out += gem(72, 56, 5, trim)
    if tier >= 8:
        out += gem(30, 56, 5, "#FFFFFF")
    out += sparkles(trim, tier, [(86, 20, 9), (50, 10, 7), (90, 84, 6), (20, 90, 6), (70, 12, 5)])
    svg.add(out)
    return svg


ITEM_SETS = {"RacketSprite": racket_sprite, "CostumeSprite": shirt_sprite, "ShoseSprite": shoe_sprite}


# ---------------------------------------------------------------------------------------------
# Gacha: card frames per colour group (grey-scale, tinted by the game with the grade colour,
# richer ornament per group), the card back, the burst behind a revealed card; hit sparks.
# ---------------------------------------------------------------------------------------------


def gacha_frame(tier):
    w, h = 236, 300
    svg = Svg(w, h, slice_=(44, 44, 44, 44))
    ground = svg.linear([(0, "#6A6A6A"), (1, "#3A3A3A")])
    out = [rect(2, 2, w - 4, h - 4, "#FFFFFF", rx=22),
           rect(12, 12, w - 24, h - 24, ground, rx=14)]
    if tier >= 2:
        out.append(rect(18, 18, w - 36, h - 36, "none", rx=10, stroke="#D0D0D0", stroke_width=3))
    if tier >= 4:
        for cx, cy in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
            out.append(circle(cx, cy, 9, "#FFFFFF", **outline("#5A5A5A", 3)))
    if tier >= 6:
        out += gem(w / 2, 12, 12, "#FFFFFF") + gem(w / 2, h - 12, 12, "#FFFFFF")
    if tier >= 8:
        for cx, cy in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
            out.append(poly(star_points(cx, cy, 16, 6, n=4, turn=0), "#FFFFFF", **outline("#5A5A5A", 2)))
    out.append(rect(12, 12, w - 24, 30, "#FFFFFF", rx=12, fill_opacity=0.12))
    out.append(rect(2, 2, w - 4, h - 4, "none", rx=22, **outline("#3A3A3A", 4)))
    svg.add(out)
    return svg


def gacha_back():
    w, h = 236, 300
    svg = Svg(w, h, slice_=(44, 44, 44, 44))
    fill = svg.linear([(0, "#2E4A78"), (1, "#1B2A48")])
    out = [rect(2, 2, w - 4, h - 4, fill, rx=22, **outline("#E0B040", 6)),
           rect(16, 16, w - 32, h - 32, "none", rx=14, stroke="#E0B040", stroke_width=3, stroke_opacity=0.6)]
    for k in range(8):
        y = 40 + k * 34
        out.append(path("M24 %d L%d %d" % (y, w - 24, y - 20), "none", stroke="#FFFFFF", stroke_width=3,
                        stroke_opacity=0.06))
    out += [circle(w / 2, h / 2, 44, "#1B2A48", **outline("#E0B040", 5)),
            poly(star_points(w / 2, h / 2 + 2, 30, 13), "#F2C94C", **outline("#7A5A10", 4)),
            circle(w / 2 - 10, h / 2 - 10, 4, "#FFFFFF")]
    svg.add(out)
    return svg


def burst():
    svg = Svg(256, 256)
    fill = svg.radial([(0, "#FFFFFF", 1.0), (0.35, "#FFF3B0", 0.8), (1, "#FFF3B0", 0.0)])
    out = [circle(128, 128, 128, fill)]
    for k in range(12):
        a = math.radians(k * 30)
        out.append(poly([(128 + 30 * math.cos(a - 0.09), 128 + 30 * math.sin(a - 0.09)),
                         (128 + 126 * math.cos(a), 128 + 126 * math.sin(a)),
                         (128 + 30 * math.cos(a + 0.09), 128 + 30 * math.sin(a + 0.09))], "#FFFFFF",
                        fill_opacity=0.6))
    svg.add(out)
    return svg


def particle_star():
    svg = Svg(48, 48)
    svg.add(poly(star_points(24, 24, 22, 8, n=4, turn=0), "#FFFFFF"),
            circle(24, 24, 6, "#FFFFFF"))
    return svg


def hit_spark():
    """The flash where the racket meets the ball (white, the game tints it)."""
    svg = Svg(96, 96)
    fill = svg.radial([(0, "#FFFFFF", 1.0), (0.5, "#FFFFFF", 0.45), (1, "#FFFFFF", 0.0)])
    out = [circle(48, 48, 46, fill)]
    for k in range(8):
        a = math.radians(k * 45 + (0 if k % 2 else 22))
        r = 46 if k % 2 == 0 else 32
        out.append(poly([(48 + 8 * math.cos(a - 0.5), 48 + 8 * math.sin(a - 0.5)),
                         (48 + r * math.cos(a), 48 + r * math.sin(a)),
                         (48 + 8 * math.cos(a + 0.5), 48 + 8 * math.sin(a + 0.5))], "#FFFFFF"))
    out.append(circle(48, 48, 12, "#FFFFFF"))
    svg.add(out)
    return svg


# ---------------------------------------------------------------------------------------------
# The title screen's backdrop (1080 x 1920): a lit table under the lettering, a ball on its way
# with its trail, spotlights and a crowd in the dark. The lettering stays its own picture.
# ---------------------------------------------------------------------------------------------


def title_backdrop():
    svg = Svg(1080, 1920)
    rnd = random.Random(5)
    sky = svg.linear([(0, "#0B1424"), (0.45, "#16294A"), (1, "#0B1424")])
    out = [rect(0, 0, 1080, 1920, sky),
           circle(540, 560, 560, svg.radial([(0, "#2F74C6", 0.45), (0.6, "#1F4E8C", 0.18), (1, "#1F4E8C", 0.0)]))]
    beam = svg.linear([(0, "#FFF2C0", 0.22), (1, "#FFF2C0", 0.0)])
    for (x0, x1, tx) in ((40, 160, 420), (920, 1040, 660), (480, 600, 540)):
        out.append(poly([(x0, 0), (x1, 0), (tx + 220, 1250), (tx - 220, 1250)], beam))
    # the table in perspective, with its shadow, legs and net
    out.append(poly([(280, 840), (800, 840), (960, 1300), (120, 1300)], SHADOW, fill_opacity=0.35,
                    transform="translate(18 40)"))
    for lx, w in ((190, 26), (866, 26)):
        out.append(rect(lx, 1260, w, 110, "#2B2F3A", rx=5, **outline(OUTLINE, 5)))
    out.append(poly([(120, 1262), (960, 1262), (960, 1300), (120, 1300)], "#143E73", **outline(OUTLINE, 6)))
    top = svg.linear([(0, "#2F74C6"), (0.4, "#1F5FAF"), (1, "#174F94")])
    out.append(poly([(300, 820), (780, 820), (960, 1262), (120, 1262)], top, **outline(OUTLINE, 6)))
    out.append(poly([(312, 830), (768, 830), (942, 1252), (138, 1252)], "none", stroke=PAPER, stroke_width=8,
                    stroke_linejoin="round"))
    out.append(line(540, 832, 540, 1250, PAPER, 5))
    out.append(poly([(226, 1010), (854, 1010), (858, 1034), (222, 1034)], "#F1F1F1", fill_opacity=0.9,
                    **outline("#3A3F4E", 4)))
    out.append(rect(214, 996, 14, 46, "#3A3F4E", rx=4))
    out.append(rect(852, 996, 14, 46, "#3A3F4E", rx=4))
    out.append(ellipse(540, 1050, 300, 160, svg.radial([(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.0)])))
    # two rackets resting against the front edge
    for cx, rubber, turn in ((150, "#D8423A", 24), (930, "#2B2F3A", -24)):
        rk = [ellipse(cx + 10, 1396, 92, 30, SHADOW, fill_opacity=0.3),
              rect(cx - 16, 1330, 32, 110, "#C68A4E", rx=10, **outline("#6B431F", 6)),
              rect(cx - 8, 1340, 8, 86, "#E8B27A", rx=4),
              ellipse(cx, 1250, 92, 98, "#E8C291", **outline(OUTLINE, 6)),
              ellipse(cx, 1250, 80, 86, rubber),
              ellipse(cx - 26, 1210, 28, 18, "#FFFFFF", fill_opacity=0.2)]
        out.append(g(rk, transform="rotate(%d %d 1330)" % (turn, cx)))
    # the ball's flight: a fading trail of dots up to the ball beside the lettering
    pts = [(300 + 560 * t, 1120 - 620 * t + 380 * t * t) for t in [k / 22 for k in range(23)]]
    for k, (x, y) in enumerate(pts[:-1]):
        out.append(circle(x, y - 110, 6 + k * 0.9, "#FFFFFF", fill_opacity=0.05 + k * 0.03))
    bx, by = pts[-1][0], pts[-1][1] - 110
    out += [circle(bx + 8, by + 10, 30, SHADOW, fill_opacity=0.3),
            circle(bx, by, 30, svg.linear([(0, "#FFFFFF"), (0.55, "#FFFFFF"), (0.56, "#E9E4D6"), (1, "#DCD5C2")],
                                          x1=0.2, y1=0, x2=0.8, y2=1), **outline(OUTLINE, 5)),
            ellipse(bx - 9, by - 11, 9, 6, "#FFFFFF"),
            circle(bx, by, 60, svg.radial([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0.0)]))]
    # sparkles
    for _ in range(26):
        x, y, r = rnd.uniform(40, 1040), rnd.uniform(60, 1500), rnd.uniform(5, 12)
        if 120 < y < 740 and 100 < x < 980:
            continue
        out.append(poly(star_points(x, y, r, r * 0.35, n=4, turn=0), "#FFF2C0", fill_opacity=rnd.uniform(0.4, 0.9)))
    # the crowd in the dark, seen from behind
    for row, (y0, tone) in enumerate(((1560, "#1B2A48"), (1650, "#16223C"), (1745, "#111A2E"), (1840, "#0C1322"))):
        x = -20 + row * 17
        while x < 1100:
            h = rnd.uniform(0.9, 1.1)
            out.append(ellipse(x, y0 + 58 * h, 52, 46, tone))
            out.append(circle(x, y0, 30 * h, lighter(tone, 0.06)))
            if rnd.random() < 0.18:
                side = rnd.choice((-1, 1))
                out.append(line(x + side * 36, y0 + 40, x + side * 60, y0 - 40, tone, 18))
            x += rnd.uniform(74, 92)
    out.append(rect(0, 1500, 1080, 420, svg.linear([(0, "#0B1424", 0.0), (1, "#0B1424", 0.6)])))
    svg.add(out)
    return svg


# ---------------------------------------------------------------------------------------------


def pictures():
    """Every picture: name -> Svg."""
    out = {}
    for name, draw in COURTS.items():
        svg = Svg(U(COURT_W), U(COURT_H))
        svg.add(draw(svg))
        out[name] = svg
    for name, (h, draw) in DECOR.items():
        svg = decor_svg(h)
        svg.add(draw(svg, h))
        out[name] = svg
    for name, colours in TABLES.items():
        out[name] = table_picture(*colours)
    out["Net"] = net_picture()
    out["ball"] = ball_picture()
    out["ball_shadow"] = ball_shadow_picture()
    out["ball_trail"] = trail_picture()
    out["landing_marker"] = marker_picture("#FFE066", "#FFF7C2")
    out["out_marker"] = out_marker_picture()
    for name, colours in CALL_FRAMES.items():
        out[name] = call_frame_picture(*colours)
    for d in range(10):
        out["num_%d" % d] = digit_picture(d)
    for name, draw in ICONS.items():
        out[name] = draw()
    for name in ("BtnWhite", "BtnYellow", "BtnRed", "BtnGreen", "BtnBlue", "BtnPurple"):
        out[name] = button_face()
    out["PanelFace"] = panel_face()
    out["item_frame"] = item_frame()
    for prefix, draw in ITEM_SETS.items():
        for grade in range(GRADES):
            out["%s_%d" % (prefix, grade)] = draw(grade)
    for tier in range(len(GROUP_COLORS)):
        out["GachaCardFrame_%d" % tier] = gacha_frame(tier)
    out["GachaCardBack"] = gacha_back()
    out["gacha_burst"] = burst()
    out["GachaParticle"] = particle_star()
    out["hit_spark"] = hit_spark()
    out["TitleBg"] = title_backdrop()
    out["flag_mark"] = flag_mark()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--out", default=os.path.join(root, "assets", "art"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    made = pictures()
    for name, svg in sorted(made.items()):
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.text())
    print("world.py: %d pictures in %s" % (len(made), args.out))


if __name__ == "__main__":
    main()
