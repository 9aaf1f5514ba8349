#!/usr/bin/env python3
"""Writes every character picture of edgeball as SVG into assets/art/.

The figures are drawn from a few parametric templates: a head (hair style, head-wear,
face kind, expression), a torso (build, palette, pattern, cape or wings), limbs, hands,
feet and a racket. Variants are data: the costume table (the player, 19 grades), the coach
table (the training partner, 10 tiers) and the ladder table (60 opponents, six stages).

Everything is drawn in figure units (y up, the figure's root at 0,0) and mapped into each
part's own picture; the part boxes below match the layout of src/rally/CharacterRig.cpp so
that the parts join when the game places them. Run: python3 scripts/art/characters.py
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "art")

OUTLINE = "#22283A"
SHADOW = "#141828"
PAPER = "#F7F5EF"

COURT_PX = 100.0    # picture pixels per figure unit on the court (the lobby draws 87)
DISPLAY_PX = 150.0  # the panel figures (180 x 260 logical px, 150 px per unit)
# Logical pixels per figure unit where each kind of picture is shown, for the outline width.
SHOWN_PX = {COURT_PX: 87.0, DISPLAY_PX: 150.0}
LINE_PX = 4.0       # outline width in logical px at the drawn size

# Part boxes in figure units: centre and size. Arms are drawn upright (shoulder at the top)
# and rotated by the game; the racket is drawn with its handle down, blade at the centre.
BOX = {
    "head": ((0.0, 0.52), (0.84, 0.84)),
    "body": ((0.0, 0.02), (0.86, 0.66)),
    "arm": ((0.0, 0.0), (0.17, 0.40)),
    "hand": ((0.0, 0.0), (0.17, 0.17)),
    "racket": ((0.0, 0.0), (0.38, 0.64)),
    "leg": ((0.0, -0.42), (0.26, 0.44)),
    "foot": ((0.0, -0.56), (0.26, 0.18)),
}
LEG_X = 0.12
FOOT_X = 0.13
HEAD_C = (0.0, 0.50)
HEAD_R = 0.27

# ---------------------------------------------------------------- colours


def rgb(hexs):
    h = hexs.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def light(c, t=0.28):
    return mix(c, "#FFFFFF", t)


def dark(c, t=0.25):
    return mix(c, "#1A1E2C", t)


def ink(c):
    """The outline of an object: the darkest tone of its own palette, never black."""
    return mix(c, OUTLINE, 0.78)


# ---------------------------------------------------------------- geometry


def circle_pts(cx, cy, rx, ry=None, n=40, a0=0.0, a1=360.0):
    ry = rx if ry is None else ry
    out = []
    for i in range(n + 1 if a1 - a0 < 360 else n):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def clip_half(poly, nx, ny, d):
    """Keeps the part of a polygon where nx*x + ny*y >= d."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        fp, fq = nx * p[0] + ny * p[1] - d, nx * q[0] + ny * q[1] - d
        if fp >= 0:
            out.append(p)
        if (fp >= 0) != (fq >= 0):
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def clip_convex(poly, hull):
    """Clips a polygon by a convex polygon given counter-clockwise."""
    out = poly
    n = len(hull)
    for i in range(n):
        a, b = hull[i], hull[(i + 1) % n]
        ex, ey = b[0] - a[0], b[1] - a[1]
        nx, ny = -ey, ex
        out = clip_half(out, nx, ny, nx * a[0] + ny * a[1])
        if len(out) < 3:
            return []
    return out


def ccw(poly):
    area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))
    return poly if area > 0 else poly[::-1]


def rounded_poly(pts, r, n=5):
    """A convex polygon with its corners rounded by about r."""
    out = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        d0 = (p0[0] - p1[0], p0[1] - p1[1])
        d2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0, l2 = math.hypot(*d0), math.hypot(*d2)
        rr = min(r, l0 * 0.45, l2 * 0.45)
        a = (p1[0] + d0[0] / l0 * rr, p1[1] + d0[1] / l0 * rr)
        b = (p1[0] + d2[0] / l2 * rr, p1[1] + d2[1] / l2 * rr)
        for k in range(n + 1):
            t = k / n
            # quadratic curve a -> p1 -> b
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]
            out.append((x, y))
    return out


def bezier(p0, p1, p2, n=8):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in (k / n for k in range(n + 1))]


def mirror(pts):
    return [(-x, y) for x, y in pts]


def shift(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def scale_pts(pts, sx, sy, cx=0.0, cy=0.0):
    return [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in pts]


# ---------------------------------------------------------------- the SVG canvas


class Canvas:
    """One picture: a window in figure units mapped to pixels (y up becomes y down)."""

    def __init__(self, center, size, px, shown_px=None):
        self.cx, self.cy = center
        self.w, self.h = size
        self.px = px
        self.items = []
        self.defs = []
        self.lw = LINE_PX / (shown_px or SHOWN_PX.get(px, px))  # in figure units

    def X(self, x):
        return (x - (self.cx - self.w / 2)) * self.px

    def Y(self, y):
        return ((self.cy + self.h / 2) - y) * self.px

    def d(self, pts, closed=True):
        s = "M" + " L".join("%.1f %.1f" % (self.X(x), self.Y(y)) for x, y in pts)
        return s + (" Z" if closed else "")

    def poly(self, pts, fill, stroke=None, width=None, opacity=None):
        if len(pts) < 3:
            return
        a = 'd="%s" fill="%s"' % (self.d(pts), fill)
        if opacity is not None:
            a += ' fill-opacity="%.2f"' % opacity
        if stroke:
            a += ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (stroke, (width or self.lw) * self.px)
        self.items.append("<path %s/>" % a)

    def line(self, pts, stroke, width=None, opacity=None):
        a = 'd="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"' % (
            self.d(pts, False), stroke, (width or self.lw) * self.px)
        if opacity is not None:
            a += ' stroke-opacity="%.2f"' % opacity
        self.items.append("<path %s/>" % a)

    def glow(self, cx, cy, r, color, opacity=0.55):
        gid = "g%d" % len(self.defs)
        self.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
                         '<stop offset="0" stop-color="%s" stop-opacity="%.2f"/>'
                         '<stop offset="0.6" stop-color="%s" stop-opacity="%.2f"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                         % (gid, color, opacity, color, opacity * 0.45, color))
        self.items.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#%s)"/>'
                          % (self.X(cx), self.Y(cy), r * self.px, gid))

    def cel(self, pts, base, outline=None, lit=0.22, shade=0.2, bands=(0.28, 0.30), stroke=True):
        """A big shape: base tone, a lighter band on its top-left edge, a darker one bottom-right."""
        self.poly(pts, base)
        self.shade(pts, lit, shade, bands)
        if stroke:
            self.poly(pts, "none", outline or ink(base))

    def shade(self, pts, lit=0.22, shade=0.2, bands=(0.28, 0.30)):
        s = 1 / math.sqrt(2)
        t = [(-x + y) * s for x, y in pts]
        hi, lo = max(t), min(t)
        span = hi - lo
        if span <= 0:
            return
        nx = -s
        if lit > 0:
            self.poly(clip_half(pts, nx, s, hi - span * bands[0]), "#FFFFFF", opacity=lit)
        if shade > 0:
            self.poly(clip_half(pts, -nx, -s, -(lo + span * bands[1])), SHADOW, opacity=shade)

    def svg(self):
        w, h = int(round(self.w * self.px)), int(round(self.h * self.px))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (w, h, w, h, defs, "".join(self.items)))


def ell(cx, cy, rx, ry=None, n=36):
    return circle_pts(cx, cy, rx, ry, n)


# ---------------------------------------------------------------- looks

SKINS = ["#FFE0C4", "#F6CFA6", "#EDB98A", "#D79D6B", "#B97A4E", "#8D5A36", "#6A4128"]


class Look:
    """Everything that tells one figure from another."""

    def __init__(self, **kw):
        self.skin = SKINS[1]
        self.hair = "#4A3222"
        self.hair_style = "short"
        self.headwear = None
        self.hw = "#D64541"     # head-wear colour
        self.hw2 = "#F7F5EF"
        self.face = "human"     # human, robot, alien, mask
        self.eyes = "#2B2F3A"
        self.mask = "#2B2F3A"
        self.beard = None
        self.build = "regular"  # slim, regular, stocky, big
        self.shirt = "#2F6FD6"
        self.shirt2 = "#F7F5EF"
        self.trim = "#F7F5EF"
        self.pattern = "plain"
        self.emblem = None      # None, star, bolt, circle, flame, snow, spiral, fist, shield, wind, sun, gem, core
        self.emblem_color = "#F2C94C"
        self.sleeve = "short"   # short, long, none
        self.shorts = "#2B3550"
        self.legs = "shorts"    # shorts, pants, skirt, robe
        self.socks = "#F7F5EF"
        self.shoe = "#F7F5EF"
        self.shoe2 = "#D64541"
        self.cape = None
        self.wings = None
        self.glow = None
        self.wrist = None       # wristband or gauntlet colour
        self.gloves = None      # hand colour when gloved
        self.medal = None
        self.scarf = None
        self.glasses = None
        self.patch = None       # an eye patch
        self.blade = "#D64541"  # racket rubber
        self.wood = "#C99A5B"   # racket handle
        self.rim = None         # racket edge
        self.gem = None         # racket gem
        self.metal = False      # robot limbs
        for k, v in kw.items():
            if not hasattr(self, k):
                raise KeyError(k)
            setattr(self, k, v)

    def limb_skin(self):
        return self.skin


BUILD = {  # shoulder half-width, waist, hem, leg width, head scale
    "slim": (0.205, 0.165, 0.175, 0.085, 1.0),
    "regular": (0.235, 0.195, 0.205, 0.095, 1.0),
    "stocky": (0.265, 0.245, 0.245, 0.105, 0.97),
    "big": (0.285, 0.29, 0.27, 0.115, 0.95),
}

# ---------------------------------------------------------------- the torso


def torso_poly(look, side=False):
    sw, ww, hw, _, _ = BUILD[look.build]
    if side:
        sw, ww, hw = sw * 0.72, ww * 0.78, hw * 0.8
    top, hem = 0.29, -0.255
    pts = [(-sw * 0.55, top + 0.01), (sw * 0.55, top + 0.01), (sw, top - 0.07), (ww, -0.1),
           (hw, hem), (-hw, hem), (-ww, -0.1), (-sw, top - 0.07)]
    return ccw(rounded_poly(pts, 0.07))


def band(y0, y1, x0=-1, x1=1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def pattern_polys(look, hull, side, back):
    """Pattern shapes of a shirt, clipped to the torso; list of (points, colour)."""
    p, c2 = look.pattern, look.shirt2
    out = []

    def add(pts, col=c2):
        clipped = clip_convex(ccw(pts), hull)
        if len(clipped) >= 3:
            out.append((clipped, col))

    if p == "stripe":      # vertical side panels
        add(band(-0.4, 0.4, -1, -0.12 if not side else -0.06))
        add(band(-0.4, 0.4, 0.12 if not side else 0.06, 1))
    elif p == "hoop":
        for y in (0.12, -0.06):
            add(band(y, y + 0.07))
    elif p == "chevron":
        add([(-0.5, 0.1), (0, -0.08), (0.5, 0.1), (0.5, 0.2), (0, 0.02), (-0.5, 0.2)])
    elif p == "sash":
        add([(-0.5, 0.3), (-0.36, 0.38), (0.5, -0.2), (0.36, -0.3)] if not back else
            [(0.5, 0.3), (0.36, 0.38), (-0.5, -0.2), (-0.36, -0.3)])
    elif p == "half":
        add(band(-0.4, 0.4, 0.0 if not back else -1, 1 if not back else 0.0))
    elif p == "yoke":      # shoulders in the second colour
        add([(-0.5, 0.12), (0.0, 0.04), (0.5, 0.12), (0.5, 0.5), (-0.5, 0.5)])
    elif p == "bolt":
        add([(-0.06, 0.24), (0.1, 0.24), (0.02, 0.06), (0.1, 0.06), (-0.08, -0.2), (-0.02, 0.0), (-0.1, 0.0)])
    elif p == "panels":    # robot plates
        add(band(0.02, 0.2, -0.14, 0.14), c2)
        add(band(-0.22, -0.04, -0.14, 0.14), c2)
    elif p == "toga":
        add([(-0.5, 0.34), (-0.3, 0.38), (0.5, -0.14), (0.5, -0.3), (0.3, -0.3)])
    elif p == "armor":
        add(band(-0.02, 0.3, -0.5, 0.5), c2)
        add([(-0.5, -0.02), (0.5, -0.02), (0.5, -0.07), (-0.5, -0.07)], look.trim)
    elif p == "dots":
        for (x, y) in [(-0.12, 0.15), (0.1, 0.08), (-0.05, -0.08), (0.14, -0.16), (-0.17, -0.02), (0.03, 0.2)]:
            add(ell(x, y, 0.035, 0.035, 12))
    elif p == "scales":
        for row, y in enumerate((0.16, 0.06, -0.04, -0.14)):
            for i in range(-3, 4):
                x = i * 0.09 + (0.045 if row % 2 else 0)
                add(circle_pts(x, y, 0.045, 0.04, 10, 180, 360) + [(x + 0.045, y)], c2)
    return out


def emblem_pts(kind, cx, cy, r):
    if kind == "star":
        pts = []
        for i in range(10):
            a = math.radians(90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return pts
    if kind == "bolt":
        return [(cx - 0.3 * r, cy + r), (cx + 0.6 * r, cy + r), (cx + 0.1 * r, cy + 0.15 * r),
                (cx + 0.6 * r, cy + 0.15 * r), (cx - 0.5 * r, cy - r), (cx - 0.1 * r, cy - 0.1 * r),
                (cx - 0.6 * r, cy - 0.1 * r)]
    if kind == "flame":
        return (bezier((cx, cy - r), (cx + r * 1.2, cy - r * 0.2), (cx + r * 0.2, cy + r))
                + bezier((cx + r * 0.2, cy + r), (cx + r * 0.1, cy + r * 0.2), (cx - r * 0.2, cy + r * 0.4))
                + bezier((cx - r * 0.2, cy + r * 0.4), (cx - r * 1.1, cy - r * 0.1), (cx, cy - r)))
    if kind == "shield":
        return [(cx - r, cy + r * 0.8), (cx + r, cy + r * 0.8), (cx + r * 0.9, cy - r * 0.1),
                (cx, cy - r), (cx - r * 0.9, cy - r * 0.1)]
    if kind == "gem":
        return [(cx, cy + r), (cx + r * 0.8, cy + r * 0.2), (cx, cy - r), (cx - r * 0.8, cy + r * 0.2)]
    if kind == "snow":
        pts = []
        for i in range(12):
            a = math.radians(90 + i * 30)
            rr = r if i % 2 == 0 else r * 0.35
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return pts
    if kind == "sun":
        pts = []
        for i in range(16):
            a = math.radians(90 + i * 22.5)
            rr = r if i % 2 == 0 else r * 0.7
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return pts
    return ell(cx, cy, r, r, 20)  # circle, core, fist, spiral, wind


def draw_emblem(cv, look, cx, cy, r):
    kind = look.emblem
    col = look.emblem_color
    if kind == "spiral":
        cv.poly(ell(cx, cy, r, r, 20), dark(look.shirt, 0.35), ink(look.shirt))
        pts = [(cx + (r * 0.8) * (t / 30) * math.cos(t * 0.45), cy + (r * 0.8) * (t / 30) * math.sin(t * 0.45))
               for t in range(31)]
        cv.line(pts, col, cv.lw * 0.8)
        return
    if kind == "wind":
        for i, y in enumerate((cy + r * 0.4, cy - r * 0.1, cy - r * 0.6)):
            w = r * (1.2 - 0.25 * i)
            cv.line(bezier((cx - w, y), (cx, y + r * 0.35), (cx + w, y)), col, cv.lw * 0.9)
        return
    if kind == "fist":
        cv.poly(rounded_poly([(cx - r, cy - r * 0.7), (cx + r, cy - r * 0.7), (cx + r, cy + r * 0.7),
                              (cx - r, cy + r * 0.7)], r * 0.4), col, ink(col))
        for i in range(3):
            x = cx - r * 0.5 + i * r * 0.5
            cv.line([(x, cy + r * 0.65), (x, cy + r * 0.1)], ink(col), cv.lw * 0.6)
        return
    if kind == "core":
        cv.glow(cx, cy, r * 2.2, col, 0.7)
        cv.poly(ell(cx, cy, r, r, 20), light(col, 0.4), ink(look.shirt))
        cv.poly(ell(cx, cy, r * 0.5, r * 0.5, 16), "#FFFFFF")
        return
    pts = emblem_pts(kind, cx, cy, r)
    if kind in ("circle",):
        cv.poly(pts, col, ink(col))
        return
    cv.poly(pts, col, ink(col), cv.lw * 0.75)


def draw_cape(cv, look, back, side):
    """A cape: from behind it covers the back; from the front it shows behind the shoulders."""
    sw = BUILD[look.build][0]
    col = look.cape
    if back:
        w = sw * (0.78 if side else 1.02)
        pts = [(-w * 0.8, 0.27), (w * 0.8, 0.27), (w + 0.08, -0.28), (w * 0.35, -0.25), (0, -0.3),
               (-w * 0.35, -0.25), (-w - 0.08, -0.28)]
        cv.cel(pts, col, lit=0.18, shade=0.22)
        cv.line([(0, 0.22), (0, -0.26)], dark(col, 0.3), cv.lw * 0.6)
        cv.line([(-w * 0.45, 0.2), (-w * 0.62, -0.24)], dark(col, 0.3), cv.lw * 0.6)
        cv.line([(w * 0.45, 0.2), (w * 0.62, -0.24)], dark(col, 0.3), cv.lw * 0.6)
        cv.poly(ell(0, 0.27, w * 0.82, 0.035, 20), look.trim, ink(look.trim), cv.lw * 0.7)
    else:
        w = sw + 0.1
        pts = [(-w, 0.22), (w, 0.22), (w + 0.06, -0.29), (-w - 0.06, -0.29)]
        cv.cel(pts, dark(col, 0.2), lit=0.1, shade=0.25)


def draw_wings(cv, look, back):
    """Two feathered wings from the shoulder blades; over the back when seen from behind."""
    col = look.wings
    for sx in (-1, 1):
        root = (sx * 0.07, 0.14) if back else (sx * 0.14, 0.16)
        pts = [root, (sx * 0.2, 0.31), (sx * 0.33, 0.345), (sx * 0.42, 0.3), (sx * 0.415, 0.17), (sx * 0.39, 0.08),
               (sx * 0.415, 0.0), (sx * 0.36, -0.06), (sx * 0.375, -0.14), (sx * 0.27, -0.16), (sx * 0.2, -0.06),
               (sx * 0.12, 0.02)]
        if sx > 0:
            pts = pts[::-1]
        cv.cel(pts, col, lit=0.3, shade=0.15)
        for y0, y1 in ((0.2, 0.1), (0.08, -0.01), (-0.03, -0.11)):
            cv.line([(sx * 0.16, y0), (sx * 0.36, y1)], dark(col, 0.22), cv.lw * 0.5)


def draw_sparkles(cv, look):
    """Small four-point stars around the richest costumes."""
    for x, y, r in ((-0.37, 0.28, 0.055), (0.38, -0.04, 0.045), (-0.35, -0.2, 0.04)):
        star = []
        for i in range(8):
            a = math.radians(90 + i * 45)
            rr = r if i % 2 == 0 else r * 0.3
            star.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        cv.poly(star, "#FFFFFF", opacity=0.9)


def draw_body(cv, look, view, side=False):
    """The torso: view 'back' (the player on the court) or 'front'."""
    back = view == "back"
    if look.glow:
        cv.glow(0, 0.04, 0.43, look.glow, 0.7)
    if look.cape and not back:
        draw_cape(cv, look, back, side)
    if look.wings and not back:
        draw_wings(cv, look, back)
    hull = torso_poly(look, side)
    base = look.shirt
    cv.poly(hull, base)
    for pts, col in pattern_polys(look, hull, side, back):
        cv.poly(pts, col)
    cv.shade(hull, 0.2, 0.18)
    sw = BUILD[look.build][0] * (0.72 if side else 1)
    # collar and hem trim
    if not back:
        if look.pattern == "toga":
            pass
        elif look.metal:
            cv.poly(ell(0, 0.27, 0.07, 0.03, 14), dark(base, 0.4))
        else:
            cv.poly([(-0.09, 0.3), (0.09, 0.3), (0.0, 0.17)], look.skin)
            cv.line([(-0.1, 0.3), (0.0, 0.17), (0.1, 0.3)], look.trim, cv.lw * 0.9)
    else:
        cv.line(bezier((-0.11, 0.295), (0, 0.26), (0.11, 0.295)), look.trim, cv.lw * 0.9)
    hem = [p for p in hull if p[1] < -0.2]
    if look.trim != base and not look.cape:
        cv.line(sorted(hem, key=lambda p: p[0]), look.trim, cv.lw * 0.8)
    if look.scarf:
        cv.poly(rounded_poly([(-0.14, 0.31), (0.14, 0.31), (0.16, 0.22), (-0.16, 0.22)], 0.04), look.scarf,
                ink(look.scarf))
        if not back:
            cv.poly([(0.06, 0.24), (0.13, 0.24), (0.15, 0.05), (0.08, 0.04)], look.scarf, ink(look.scarf))
    if look.emblem and not side:
        if back:
            draw_emblem(cv, look, 0.0, 0.06, 0.085)
        else:
            draw_emblem(cv, look, -0.1 if look.emblem not in ("core", "bolt", "fist", "shield", "sun", "spiral",
                                                               "flame", "snow", "wind", "gem") else 0.0,
                        0.1 if look.emblem not in ("core",) else 0.06, 0.065 if look.emblem == "circle" else 0.08)
    if look.medal and not back:
        cv.line([(-0.07, 0.29), (0.0, 0.1), (0.07, 0.29)], look.medal[1], cv.lw * 0.8)
        cv.poly(ell(0, 0.07, 0.045, 0.045, 18), look.medal[0], ink(look.medal[0]), cv.lw * 0.7)
    if side:
        cv.line([(sw * 0.15, 0.25), (sw * 0.3, -0.22)], dark(base, 0.3), cv.lw * 0.7)
    cv.poly(hull, "none", ink(base))
    if look.cape and back:
        draw_cape(cv, look, back, side)
    if look.wings and back and not side:
        draw_wings(cv, look, back)
    if look.glow and look.wings:
        draw_sparkles(cv, look)


# ---------------------------------------------------------------- limbs


def draw_arm(cv, look, length=0.34):
    """An arm drawn upright: shoulder at the top (sleeve), hand end at the bottom."""
    w = 0.062 + (0.012 if look.build in ("stocky", "big") else 0)
    top, bot = length / 2, -length / 2
    skin = look.limb_skin()
    arm = ccw(rounded_poly([(-w, top), (w, top), (w * 0.85, bot), (-w * 0.85, bot)], w * 0.9))
    if look.metal:
        cv.cel(arm, look.shirt2, lit=0.3, shade=0.22)
        cv.poly(ell(0, 0.0, w * 0.8, w * 0.8, 14), dark(look.shirt2, 0.3), ink(look.shirt2), cv.lw * 0.7)
    else:
        cv.cel(arm, skin, lit=0.15, shade=0.18)
        slen = {"short": 0.45, "long": 0.9, "none": 0.0}[look.sleeve]
        if slen > 0:
            y = top - length * slen
            sl = ccw(rounded_poly([(-w - 0.012, top + 0.01), (w + 0.012, top + 0.01), (w + 0.006, y),
                                   (-w - 0.006, y)], w * 0.9))
            cv.cel(sl, look.shirt, lit=0.2, shade=0.2)
            cv.line([(-w, y + 0.012), (w, y + 0.012)], look.trim, cv.lw * 0.8)
    if look.wrist:
        y = bot + 0.04
        cv.poly(rounded_poly([(-w * 0.95, y + 0.035), (w * 0.95, y + 0.035), (w * 0.95, y - 0.03),
                              (-w * 0.95, y - 0.03)], 0.015), look.wrist, ink(look.wrist), cv.lw * 0.7)


def draw_hand(cv, look, fist=False):
    col = look.gloves or look.skin
    if fist:
        pts = ccw(rounded_poly([(-0.06, 0.055), (0.06, 0.055), (0.065, -0.05), (-0.065, -0.05)], 0.04))
        cv.cel(pts, col, lit=0.2, shade=0.2)
        for x in (-0.03, 0.0, 0.03):
            cv.line([(x, 0.05), (x, 0.015)], ink(col), cv.lw * 0.55)
    else:
        cv.cel(ell(0, -0.005, 0.063, 0.068, 22), col, lit=0.2, shade=0.2)
        cv.poly(ell(-0.055, 0.02, 0.025, 0.035, 12), col, ink(col), cv.lw * 0.7)


def draw_leg(cv, look, sx, side=False):
    """One leg, sx = -1 for the figure's left on screen; with its ground shadow."""
    lw = BUILD[look.build][3]
    x = sx * LEG_X
    cv.poly(ell(x + 0.03, -0.6, 0.13, 0.045, 24), SHADOW, opacity=0.24)
    skin = look.limb_skin()
    top, knee, ankle = -0.2, -0.36, -0.55
    if look.legs in ("pants", "robe"):
        leg = ccw(rounded_poly([(x - lw, top), (x + lw, top), (x + lw * 0.9, ankle), (x - lw * 0.9, ankle)], 0.03))
        cv.cel(leg, look.shorts, lit=0.18, shade=0.22)
        cv.line([(x + sx * lw * 0.5, top - 0.02), (x + sx * lw * 0.55, ankle + 0.02)], dark(look.shorts, 0.25),
                cv.lw * 0.5)
        return
    shin = ccw(rounded_poly([(x - lw * 0.72, knee + 0.02), (x + lw * 0.72, knee + 0.02),
                             (x + lw * 0.62, ankle), (x - lw * 0.62, ankle)], 0.03))
    if look.metal:
        cv.cel(shin, look.shirt2, lit=0.28, shade=0.22)
    else:
        cv.cel(shin, skin, lit=0.12, shade=0.16)
        sock = ccw(rounded_poly([(x - lw * 0.68, ankle + 0.08), (x + lw * 0.68, ankle + 0.08),
                                 (x + lw * 0.64, ankle), (x - lw * 0.64, ankle)], 0.01))
        cv.cel(sock, look.socks, lit=0.1, shade=0.15)
    flare = 0.03 if look.legs == "skirt" else 0.0
    shorts = ccw(rounded_poly([(x - lw - 0.012, top), (x + lw + 0.012, top),
                               (x + lw + 0.01 + flare + (0.01 if sx > 0 else 0), knee),
                               (x - lw - 0.01 - flare - (0.01 if sx < 0 else 0), knee)], 0.03))
    cv.cel(shorts, look.shorts, lit=0.18, shade=0.22)
    cv.line([(x - lw - flare, knee + 0.02), (x + lw + flare, knee + 0.02)], look.trim, cv.lw * 0.7)


def draw_foot(cv, look, sx, side=False):
    x = sx * FOOT_X
    y = -0.565
    if side:
        pts = ccw(rounded_poly([(x - 0.05, y + 0.05), (x + 0.11, y + 0.02), (x + 0.115, y - 0.045),
                                (x - 0.06, y - 0.045)], 0.035))
    else:
        pts = ccw(rounded_poly([(x - 0.07, y + 0.05), (x + 0.07, y + 0.05), (x + 0.085, y - 0.045),
                                (x - 0.085, y - 0.045)], 0.045))
    col = look.shoe
    cv.cel(pts, col, lit=0.25, shade=0.2, stroke=False)
    sole = clip_half(pts, 0, -1, -(y - 0.025))
    cv.poly(sole, look.shoe2)
    cv.poly(pts, "none", ink(col))
    cv.line([(x - 0.03, y + 0.03), (x + 0.03, y + 0.01)] if not side else [(x + 0.0, y + 0.03), (x + 0.05, y + 0.0)],
            look.shoe2, cv.lw * 0.6)


def draw_racket(cv, look):
    rim = look.rim or dark(look.blade, 0.35)
    if look.gem:
        cv.glow(0, 0, 0.2, look.gem, 0.45)
    handle = ccw(rounded_poly([(-0.032, -0.16), (0.032, -0.16), (0.036, -0.31), (-0.036, -0.31)], 0.02))
    cv.cel(handle, look.wood, lit=0.25, shade=0.2)
    cv.line([(-0.03, -0.235), (0.03, -0.235)], dark(look.wood, 0.3), cv.lw * 0.5)
    blade = ell(0, 0.0, 0.17, 0.175, 40)
    cv.poly(ell(0, 0.0, 0.17 + cv.lw * 0.4, 0.175 + cv.lw * 0.4, 40), rim)
    cv.cel(blade, look.blade, outline=ink(rim), lit=0.25, shade=0.2)
    cv.line(circle_pts(0, 0, 0.11, 0.115, 10, 110, 170), "#FFFFFF", cv.lw * 0.6, opacity=0.55)
    if look.gem:
        cv.poly(emblem_pts("gem", 0, -0.13, 0.04), look.gem, ink(look.gem), cv.lw * 0.6)


# ---------------------------------------------------------------- heads

EXPRESSIONS = ["idle", "win", "lose", "down", "side"]


def hair_back(cv, look, hs, dx=0.0):
    """Hair behind the face (front view)."""
    cx, cy = HEAD_C[0] + dx, HEAD_C[1]
    r = HEAD_R * hs
    st = look.hair_style
    col = look.hair
    if st == "long":
        cv.cel(ccw(rounded_poly([(cx - r - 0.03, cy + 0.1), (cx + r + 0.03, cy + 0.1), (cx + r + 0.05, cy - 0.36),
                                 (cx - r - 0.05, cy - 0.36)], 0.08)), col, lit=0.15)
    elif st == "bob":
        cv.cel(ccw(rounded_poly([(cx - r - 0.03, cy + 0.1), (cx + r + 0.03, cy + 0.1), (cx + r + 0.04, cy - 0.2),
                                 (cx - r - 0.04, cy - 0.2)], 0.09)), col, lit=0.15)
    elif st == "afro":
        cv.cel(ell(cx, cy + 0.07, r + 0.1, r + 0.07, 40), col, lit=0.18)
    elif st == "ponytail":
        cv.cel(ccw([(cx + r * 0.5, cy + 0.12), (cx + r + 0.12, cy + 0.05), (cx + r + 0.15, cy - 0.2),
                    (cx + r + 0.02, cy - 0.1)]), col, lit=0.15)
    elif st == "pigtails":
        for sx in (-1, 1):
            cv.cel(ell(cx + sx * (r + 0.07), cy - 0.02, 0.075, 0.12, 20), col, lit=0.18)
    elif st == "tentacles":
        for sx in (-1, 1):
            pts = bezier((cx + sx * r * 0.7, cy + 0.1), (cx + sx * (r + 0.2), cy - 0.05), (cx + sx * (r + 0.06),
                                                                                         cy - 0.3), 10)
            cv.line(pts, ink(col), 0.075)
            cv.line(pts, col, 0.05)


def hair_front(cv, look, hs, dx=0.0):
    """Hair over the top of the face (front view)."""
    cx, cy = HEAD_C[0] + dx, HEAD_C[1]
    r = HEAD_R * hs
    st = look.hair_style
    col = look.hair
    if st in ("bald", "none", "tentacles"):
        if st == "bald":
            cv.line(circle_pts(cx - 0.08, cy + 0.13, 0.07, 0.05, 8, 100, 170), "#FFFFFF", cv.lw * 0.9, 0.6)
        return
    top = circle_pts(cx, cy + 0.015, r + 0.025, r + 0.035, 24, 0, 180)  # right to left over the crown
    L, R = (cx - r - 0.025, cy + 0.02), (cx + r + 0.025, cy + 0.02)
    if st == "spiky":
        pts = []
        for i in range(9):
            a = math.radians(i * 180 / 8)
            rr = r + (0.09 if i % 2 else 0.025)
            pts.append((cx + rr * math.cos(a), cy + 0.02 + rr * math.sin(a)))
        fringe = [L, (cx - r * 0.55, cy + 0.13), (cx - r * 0.3, cy + 0.09), (cx, cy + 0.15), (cx + r * 0.3, cy + 0.09),
                  (cx + r * 0.55, cy + 0.14), R]
        cv.cel(pts + fringe, col, lit=0.2)
    elif st == "mohawk":
        pts = [(cx - 0.06, cy + r - 0.02)]
        for i in range(5):
            pts.append((cx - 0.05 + i * 0.025, cy + r + 0.16 - abs(i - 2) * 0.035))
        pts.append((cx + 0.06, cy + r - 0.02))
        cv.poly(circle_pts(cx, cy + 0.01, r + 0.005, r + 0.01, 20, 20, 160) + [(cx, cy + r * 0.6)], col,
                opacity=0.35)
        cv.cel(pts, col, lit=0.25)
    elif st == "buzz":
        cv.cel(top + [(cx - r * 0.8, cy + 0.13), (cx, cy + 0.17), (cx + r * 0.8, cy + 0.13)], col, lit=0.2)
    elif st == "afro":
        cv.cel(circle_pts(cx, cy + 0.07, r + 0.1, r + 0.07, 28, -5, 185) +
               [(cx - r * 0.75, cy + 0.1), (cx - r * 0.3, cy + 0.17), (cx + r * 0.3, cy + 0.17), (cx + r * 0.75, cy + 0.1)],
               col, lit=0.2)
    elif st == "bun":
        cv.cel(ell(cx, cy + r + 0.06, 0.085, 0.075, 20), col, lit=0.22)
        cv.cel(top + [L, (cx - r * 0.4, cy + 0.14), (cx + r * 0.5, cy + 0.12), R], col, lit=0.2)
    elif st in ("swept", "ponytail", "long", "bob", "pigtails", "short", "curly"):
        if st == "swept":
            fringe = [(cx - r - 0.025, cy - 0.0), (cx - r * 0.6, cy + 0.1), (cx + r * 0.2, cy + 0.14),
                      (cx + r * 0.7, cy + 0.08), (cx + r + 0.03, cy + 0.0)]
        elif st in ("long", "bob"):
            fringe = [(cx - r - 0.03, cy - 0.12), (cx - r * 0.78, cy + 0.08), (cx - r * 0.2, cy + 0.12),
                      (cx, cy + 0.16), (cx + r * 0.2, cy + 0.12), (cx + r * 0.78, cy + 0.08), (cx + r + 0.03, cy - 0.12)]
        elif st == "curly":
            fringe = []
            for i in range(7):
                x = cx - r - 0.02 + i * (2 * r + 0.04) / 6
                fringe.append((x, cy + (0.15 if i % 2 else 0.09) - (0.06 if i in (0, 6) else 0)))
        else:
            fringe = [L, (cx - r * 0.55, cy + 0.13), (cx - r * 0.1, cy + 0.1), (cx + r * 0.3, cy + 0.15),
                      (cx + r * 0.7, cy + 0.1), R]
        cv.cel(top + fringe, col, lit=0.22)
        if st == "curly":
            for i in range(6):
                a = math.radians(15 + i * 30)
                cv.poly(ell(cx + (r + 0.01) * math.cos(a), cy + 0.02 + (r + 0.02) * math.sin(a), 0.05, 0.05, 12), col,
                        ink(col), cv.lw * 0.7)


def draw_headwear(cv, look, hs, dx=0.0, back=False):
    cx, cy = HEAD_C[0] + dx, HEAD_C[1]
    r = HEAD_R * hs
    hw = look.headwear
    col, c2 = look.hw, look.hw2
    if hw is None:
        return
    if hw == "headband":
        pts = circle_pts(cx, cy, r + 0.012, r + 0.012, 20, 15, 165)
        band_pts = pts + [(cx + (r - 0.05) * math.cos(math.radians(a)), cy + 0.03 + (r - 0.05) * math.sin(
            math.radians(a))) for a in range(165, 10, -10)]
        band_pts = [(x, y - 0.06) for x, y in band_pts]
        cv.cel(band_pts, col, lit=0.2)
        if back:
            cv.poly([(cx + 0.03, cy + 0.12), (cx + 0.12, cy + 0.0), (cx + 0.08, cy - 0.08)], col, ink(col))
    elif hw == "cap":
        dome = circle_pts(cx, cy + 0.075, r + 0.02, r - 0.02, 24, 0, 180)
        cv.cel(dome, col, lit=0.22)
        if not back:
            cv.cel(ccw(rounded_poly([(cx - r - 0.03, cy + 0.1), (cx + r + 0.03, cy + 0.1), (cx + r * 0.95, cy + 0.055),
                                     (cx - r * 0.95, cy + 0.055)], 0.03)), c2, lit=0.2)
        cv.poly(ell(cx, cy + r + 0.04, 0.025, 0.018, 10), c2)
    elif hw == "beanie":
        dome = circle_pts(cx, cy + 0.08, r + 0.025, r + 0.0, 24, 0, 180)
        cv.cel(dome, col, lit=0.22)
        cv.cel(ccw(rounded_poly([(cx - r - 0.03, cy + 0.15), (cx + r + 0.03, cy + 0.15), (cx + r + 0.03, cy + 0.075),
                                 (cx - r - 0.03, cy + 0.075)], 0.03)), c2, lit=0.15)
        cv.cel(ell(cx, cy + r + 0.1, 0.055, 0.05, 16), c2, lit=0.3)
    elif hw == "visor":
        cv.cel(ccw(rounded_poly([(cx - r - 0.01, cy + 0.15), (cx + r + 0.01, cy + 0.15), (cx + r + 0.01, cy + 0.09),
                                 (cx - r - 0.01, cy + 0.09)], 0.02)), col, lit=0.2)
        if not back:
            cv.cel(ccw(rounded_poly([(cx - r * 0.85, cy + 0.12), (cx + r * 0.85, cy + 0.12), (cx + r * 0.7, cy + 0.065),
                                     (cx - r * 0.7, cy + 0.065)], 0.03)), c2, lit=0.2)
    elif hw == "bandana":
        dome = circle_pts(cx, cy + 0.02, r + 0.02, r + 0.025, 24, 0, 180)
        cv.cel(dome + [(cx - r - 0.02, cy + 0.06)][0:0], col, lit=0.2)
        for (x, y) in [(-0.12, 0.17), (0.05, 0.22), (0.14, 0.12), (-0.02, 0.1)]:
            cv.poly(ell(cx + x, cy + y, 0.02, 0.02, 8), c2)
        cv.poly([(cx + r * 0.8, cy + 0.08), (cx + r + 0.12, cy + 0.04), (cx + r + 0.08, cy - 0.06)], col, ink(col))
    elif hw == "helmet":      # a hero's or robot's helmet with a crest
        dome = circle_pts(cx, cy + 0.07, r + 0.035, r - 0.005, 28, -8, 188)
        cv.cel(dome, col, lit=0.3, shade=0.2)
        cv.poly(ccw([(cx - 0.035, cy + r + 0.06), (cx + 0.035, cy + r + 0.06), (cx + 0.02, cy + 0.15),
                     (cx - 0.02, cy + 0.15)]), c2)
    elif hw == "crest":       # plumed war helmet
        plume = bezier((cx - 0.02, cy + r + 0.02), (cx - 0.05, cy + r + 0.2), (cx - 0.26, cy + r + 0.12), 10) + \
            bezier((cx - 0.26, cy + r + 0.12), (cx - 0.05, cy + r + 0.08), (cx + 0.03, cy + r - 0.02), 6)
        cv.cel(plume, c2, lit=0.2)
        dome = circle_pts(cx, cy + 0.075, r + 0.035, r - 0.01, 28, -5, 185)
        cv.cel(dome, col, lit=0.3, shade=0.2)
        cv.line([(cx - r - 0.03, cy + 0.09), (cx + r + 0.03, cy + 0.09)], dark(col, 0.3), cv.lw * 0.8)
    elif hw == "antenna":
        for sx in (-1, 1):
            base = (cx + sx * r * 0.45, cy + r * 0.85)
            tip = (cx + sx * (r * 0.75), cy + r + 0.17)
            cv.line([base, tip], ink(col), 0.03)
            cv.line([base, tip], col, 0.014)
            cv.cel(ell(tip[0], tip[1], 0.04, 0.04, 14), c2, lit=0.35)
    elif hw == "antenna1":
        base = (cx, cy + r)
        tip = (cx + 0.02, cy + r + 0.15)
        cv.line([base, tip], ink(col), 0.03)
        cv.line([base, tip], col, 0.014)
        cv.cel(ell(tip[0], tip[1], 0.045, 0.045, 14), c2, lit=0.35)
        cv.glow(tip[0], tip[1], 0.09, c2, 0.5)
    elif hw == "horns":
        for sx in (-1, 1):
            pts = [(cx + sx * r * 0.55, cy + r * 0.7), (cx + sx * r * 0.95, cy + r * 0.4),
                   (cx + sx * (r + 0.12), cy + r + 0.12), (cx + sx * (r + 0.06), cy + r + 0.2)]
            pts = bezier(pts[0], (cx + sx * (r + 0.12), cy + r * 0.55), pts[3], 8) + \
                bezier(pts[3], (cx + sx * r * 0.75, cy + r + 0.02), (cx + sx * r * 0.3, cy + r * 0.85), 6)
            cv.cel(pts, col, lit=0.3)
    elif hw == "winged":      # winged helmet
        for sx in (-1, 1):
            pts = [(cx + sx * r * 0.8, cy + 0.12), (cx + sx * (r + 0.12), cy + 0.3), (cx + sx * (r + 0.13), cy + 0.2),
                   (cx + sx * (r + 0.1), cy + 0.12), (cx + sx * (r + 0.03), cy + 0.05)]
            cv.cel(pts if sx < 0 else pts[::-1], c2, lit=0.35)
        dome = circle_pts(cx, cy + 0.075, r + 0.03, r - 0.005, 26, 0, 180)
        cv.cel(dome, col, lit=0.32)
        cv.line([(cx - r - 0.02, cy + 0.09), (cx + r + 0.02, cy + 0.09)], dark(col, 0.3), cv.lw * 0.8)
    elif hw == "crown":
        y0 = cy + r * 0.78
        pts = [(cx - r * 0.72, y0), (cx + r * 0.72, y0), (cx + r * 0.8, y0 + 0.15), (cx + r * 0.42, y0 + 0.07),
               (cx, y0 + 0.17), (cx - r * 0.42, y0 + 0.07), (cx - r * 0.8, y0 + 0.15)]
        cv.cel(pts, col, lit=0.35, shade=0.2)
        cv.poly(emblem_pts("gem", cx, y0 + 0.045, 0.03), c2, ink(c2), cv.lw * 0.6)
    elif hw == "halo":
        cv.glow(cx, cy + r + 0.1, 0.16, col, 0.45)
        ring = ell(cx, cy + r + 0.1, r * 0.82, 0.05, 36)
        cv.line(ring + [ring[0]], ink(col), 0.045)
        cv.line(ring + [ring[0]], col, 0.025)
    elif hw == "laurel":
        for sx in (-1, 1):
            for i in range(5):
                a = math.radians(200 - i * 24) if sx < 0 else math.radians(-20 + i * 24)
                x = cx + (r + 0.01) * math.cos(a)
                y = cy + 0.02 + (r + 0.01) * math.sin(a)
                cv.cel(ell(x, y, 0.04, 0.022, 10), col, lit=0.3, shade=0.1)
    elif hw == "sundisk":
        cv.glow(cx, cy + r + 0.08, 0.2, col, 0.6)
        cv.cel(ell(cx, cy + r + 0.08, 0.12, 0.12, 28), col, lit=0.35)
        for sx in (-1, 1):
            cv.poly([(cx + sx * 0.1, cy + r - 0.02), (cx + sx * 0.2, cy + r + 0.08), (cx + sx * 0.08, cy + r + 0.04)],
                    c2, ink(c2), cv.lw * 0.6)
    elif hw == "trident":
        for i, x in enumerate((-0.12, 0.0, 0.12)):
            h = 0.2 if i == 1 else 0.14
            cv.cel([(cx + x - 0.03, cy + r * 0.82), (cx + x + 0.03, cy + r * 0.82), (cx + x, cy + r * 0.82 + h)], col,
                   lit=0.3)
        cv.cel(ccw(rounded_poly([(cx - r * 0.75, cy + r * 0.9), (cx + r * 0.75, cy + r * 0.9),
                                 (cx + r * 0.8, cy + r * 0.72), (cx - r * 0.8, cy + r * 0.72)], 0.02)), col, lit=0.3)
    elif hw == "topknot":
        cv.cel(ell(cx, cy + r + 0.05, 0.06, 0.07, 16), look.hair, lit=0.2)
        cv.poly(ccw(rounded_poly([(cx - 0.07, cy + r + 0.0), (cx + 0.07, cy + r + 0.0), (cx + 0.07, cy + r - 0.03),
                                  (cx - 0.07, cy + r - 0.03)], 0.01)), col, ink(col), cv.lw * 0.6)
        cv.poly([(cx + r * 0.9, cy + 0.1), (cx + r + 0.14, cy + 0.02), (cx + r + 0.06, cy - 0.04)], col, ink(col))
    elif hw == "wizard":
        cv.cel([(cx - r - 0.05, cy + 0.1), (cx + r + 0.05, cy + 0.1), (cx + 0.1, cy + r + 0.25)], col, lit=0.25)
        cv.poly(emblem_pts("star", cx + 0.01, cy + r * 0.7, 0.045), c2, ink(c2), cv.lw * 0.5)


def draw_face(cv, look, expr, hs, dx=0.0):
    cx, cy = HEAD_C[0] + dx, HEAD_C[1]
    r = HEAD_R * hs
    e = look.eyes
    side = expr == "side"
    fx = cx - (0.075 if side else 0.0)  # a turned face looks to the screen's left
    ey = cy - 0.015
    ex = 0.095
    if look.face == "robot":
        vis = ccw(rounded_poly([(cx - r * 0.8, cy + 0.08), (cx + r * 0.8, cy + 0.08), (cx + r * 0.8, cy - 0.09),
                                (cx - r * 0.8, cy - 0.09)], 0.05))
        cv.poly(shift(vis, -0.05 if side else 0, 0), "#1B2134", ink(look.skin))
        glowc = look.eyes
        for sx in (-1, 1):
            x = fx + sx * ex * (0.8 if side and sx > 0 else 1)
            if expr == "win":
                cv.line(bezier((x - 0.04, ey - 0.01), (x, ey + 0.05), (x + 0.04, ey - 0.01)), glowc, 0.022)
            elif expr == "lose":
                cv.line([(x - 0.04, ey + sx * 0.015), (x + 0.04, ey - sx * 0.015)], glowc, 0.022)
            elif expr == "down":
                cv.line([(x - 0.03, ey + 0.03), (x + 0.03, ey - 0.03)], glowc, 0.018)
                cv.line([(x - 0.03, ey - 0.03), (x + 0.03, ey + 0.03)], glowc, 0.018)
            else:
                cv.poly(ccw(rounded_poly([(x - 0.04, ey + 0.025), (x + 0.04, ey + 0.025), (x + 0.04, ey - 0.025),
                                          (x - 0.04, ey - 0.025)], 0.015)), glowc)
        mouth_y = cy - 0.15
        if expr == "win":
            cv.line([(fx - 0.06, mouth_y), (fx - 0.03, mouth_y - 0.02), (fx, mouth_y), (fx + 0.03, mouth_y - 0.02),
                     (fx + 0.06, mouth_y)], look.eyes, 0.014)
        else:
            for i in range(4):
                cv.poly(ell(fx - 0.045 + i * 0.03, mouth_y, 0.009, 0.009, 8), dark(look.skin, 0.5))
        return
    # eyes
    big = 1.35 if look.face == "alien" else 1.0
    eyes_x = [fx - ex * big, fx + ex * big] if look.face != "cyclops" else [fx]
    if look.face == "tri":
        eyes_x = [fx - ex * 1.1, fx + ex * 1.1]
    for i, x in enumerate(eyes_x):
        if side and i == 1 and look.face != "cyclops":
            x -= 0.02
        if expr == "win":
            cv.line(bezier((x - 0.04 * big, ey - 0.01), (x, ey + 0.06), (x + 0.04 * big, ey - 0.01)), dark(e, 0.1),
                    0.024)
        elif expr == "down":
            cv.line(bezier((x - 0.04 * big, ey + 0.01), (x, ey - 0.03), (x + 0.04 * big, ey + 0.01)), dark(e, 0.1),
                    0.022)
        else:
            rx, ry = (0.034, 0.047) if look.face not in ("alien", "cyclops") else (0.05 * big * 0.8, 0.062 * big * 0.8)
            if look.face == "cyclops":
                rx, ry = 0.075, 0.075
                cv.poly(ell(x, ey, rx + 0.02, ry + 0.02, 24), "#FFFFFF", ink(look.skin))
                cv.poly(ell(x, ey, rx * 0.6, ry * 0.6, 20), e)
                cv.poly(ell(x - 0.02, ey + 0.025, 0.016, 0.016, 10), "#FFFFFF")
            else:
                cv.poly(ell(x, ey, rx, ry, 20), e)
                cv.poly(ell(x - rx * 0.3, ey + ry * 0.35, rx * 0.42, ry * 0.32, 12), "#FFFFFF")
            if expr == "lose":
                cv.line([(x - 0.05, ey + 0.08 + (0.025 if x > fx else -0.0)), (x + 0.05, ey + 0.08 +
                                                                            (0.0 if x > fx else 0.025))],
                        dark(look.hair, 0.2) if look.face == "human" else dark(look.skin, 0.5), 0.02)
    if look.face == "tri" and expr != "side":
        x = fx
        y = ey + 0.1
        if expr in ("win", "down"):
            cv.line(bezier((x - 0.03, y), (x, y + (0.04 if expr == "win" else -0.03)), (x + 0.03, y)), dark(e, 0.1),
                    0.02)
        else:
            cv.poly(ell(x, y, 0.03, 0.035, 16), e)
            cv.poly(ell(x - 0.01, y + 0.012, 0.011, 0.011, 8), "#FFFFFF")
    if look.face == "mask":
        m = look.mask
        pts = [(fx - 0.2, ey + 0.06), (fx - 0.05, ey + 0.05), (fx, ey + 0.02), (fx + 0.05, ey + 0.05),
               (fx + 0.2, ey + 0.06), (fx + 0.18, ey - 0.05), (fx + 0.04, ey - 0.05), (fx, ey - 0.02),
               (fx - 0.04, ey - 0.05), (fx - 0.18, ey - 0.05)]
        cv.poly(pts, m, ink(m), cv.lw * 0.7)
        for sx in (-1, 1):
            x = fx + sx * ex
            if expr in ("win", "down"):
                cv.line([(x - 0.035, ey), (x + 0.035, ey)], "#FFFFFF", 0.02)
            else:
                cv.poly(ell(x, ey, 0.035, 0.025, 14), "#FFFFFF")
                cv.poly(ell(x, ey, 0.015, 0.015, 8), e)
    # cheeks, nose, beard, mouth
    draw_beard(cv, look, hs, dx)
    if look.face in ("human", "mask", "tri"):
        for sx in (-1, 1):
            cv.poly(ell(fx + sx * 0.16, cy - 0.09, 0.04, 0.022, 12), "#FF7A7A", opacity=0.35)
        cv.line(bezier((fx - 0.012, cy - 0.055), (fx + 0.005, cy - 0.075), (fx + 0.018, cy - 0.06)),
                dark(look.skin, 0.35), cv.lw * 0.55)
    mx, my = fx, cy - 0.135
    mouth_ink = dark(look.skin, 0.6)
    if expr == "win":
        pts = [(mx - 0.075, my + 0.02)] + bezier((mx - 0.075, my + 0.02), (mx, my - 0.1), (mx + 0.075, my + 0.02),
                                                  10)[1:]
        cv.poly(pts, "#8E2B2B", mouth_ink, cv.lw * 0.7)
        cv.poly(ell(mx, my - 0.035, 0.03, 0.015, 10), "#FF8A8A")
    elif expr == "lose":
        cv.line(bezier((mx - 0.05, my - 0.02), (mx, my + 0.025), (mx + 0.05, my - 0.02)), mouth_ink, cv.lw * 0.75)
    elif expr == "down":
        cv.line([(mx - 0.05, my), (mx - 0.025, my + 0.012), (mx, my), (mx + 0.025, my + 0.012), (mx + 0.05, my)],
                mouth_ink, cv.lw * 0.7)
        tear = bezier((fx + ex + 0.02, ey - 0.02), (fx + ex + 0.06, ey - 0.09), (fx + ex + 0.02, ey - 0.1), 6) + \
            bezier((fx + ex + 0.02, ey - 0.1), (fx + ex - 0.02, ey - 0.09), (fx + ex + 0.02, ey - 0.02), 6)
        cv.poly(tear, "#7FC8F8", "#3C7FB8", cv.lw * 0.5)
    else:
        cv.line(bezier((mx - 0.045, my + 0.012), (mx, my - 0.035), (mx + 0.045, my + 0.012)), mouth_ink, cv.lw * 0.75)


def draw_beard(cv, look, hs, dx=0.0):
    if not look.beard:
        return
    cx, cy = HEAD_C[0] + dx, HEAD_C[1]
    r = HEAD_R * hs
    col = look.beard
    chin = circle_pts(cx, cy - 0.03, r + 0.015, r + 0.07, 20, 185, 355)
    inner = [(cx + r - 0.06, cy - 0.06), (cx + 0.09, cy - 0.1), (cx, cy - 0.088), (cx - 0.09, cy - 0.1),
             (cx - r + 0.06, cy - 0.06)]
    cv.cel(chin + inner, col, lit=0.2)


def draw_head_front(cv, look, expr):
    hs = BUILD[look.build][4]
    cx, cy = HEAD_C
    r = HEAD_R * hs
    dx = -0.015 if expr == "side" else 0.0
    if look.glow:
        cv.glow(cx, cy + 0.02, 0.42, look.glow, 0.6)
    hair_back(cv, look, hs, dx)
    if look.face == "robot":
        head = ccw(rounded_poly([(cx - r, cy + r * 0.95), (cx + r, cy + r * 0.95), (cx + r, cy - r * 0.85),
                                 (cx - r, cy - r * 0.85)], 0.1))
        for sx in (-1, 1):
            cv.cel(ccw(rounded_poly([(cx + sx * r - 0.04, cy + 0.06), (cx + sx * r + 0.04, cy + 0.06),
                                     (cx + sx * r + 0.04, cy - 0.08), (cx + sx * r - 0.04, cy - 0.08)], 0.02)),
                   look.hw2, lit=0.3)
        cv.cel(shift(head, dx, 0), look.skin, lit=0.32, shade=0.22)
    else:
        if look.face != "alien":
            for sx in (-1, 1):  # ears: a thin rim, so that the skin shows at phone size
                if expr == "side" and sx < 0:
                    continue
                ear = ell(cx + dx + sx * (r + 0.005), cy - 0.02, 0.055, 0.068, 16)
                cv.cel(ear, look.skin, lit=0.1, shade=0.2, stroke=False)
                cv.poly(ear, "none", ink(look.skin), cv.lw * 0.65)
        face = ell(cx + dx, cy, r, r * 0.97, 48)
        if look.face == "alien":
            face = ccw([(x, y if y > cy else cy + (y - cy) * 1.12) for x, y in face])
        cv.cel(face, look.skin, lit=0.2, shade=0.16)
    draw_face(cv, look, expr, hs, dx)
    hair_front(cv, look, hs, dx)
    if look.glasses:
        for sx in (-1, 1):
            x = cx + dx - (0.075 if expr == "side" else 0) + sx * 0.095
            cv.poly(ell(x, cy - 0.015, 0.06, 0.05, 20), "none", look.glasses, cv.lw * 0.8)
        cv.line([(cx + dx - 0.04, cy - 0.01), (cx + dx + 0.04, cy - 0.01)], look.glasses, cv.lw * 0.7)
    if look.patch:
        x = cx + dx - (0.075 if expr == "side" else 0) + 0.095
        cv.line([(cx + dx - r * 0.95, cy + 0.12), (cx + dx + r * 0.95, cy - 0.02)], look.patch, cv.lw * 0.6)
        cv.poly(ell(x, cy - 0.015, 0.055, 0.05, 18), look.patch, ink(look.patch), cv.lw * 0.6)
    draw_headwear(cv, look, hs, dx)


def draw_head_back(cv, look, turned=False):
    """The player's head seen from behind; turned is the side view of the serve."""
    hs = BUILD[look.build][4]
    cx, cy = HEAD_C
    r = HEAD_R * hs
    dx = -0.03 if turned else 0.0  # turned, the crown swings away and the face's side shows on the right
    if turned:  # the cheek and jaw past the hair's edge
        cv.cel(ell(cx + 0.1, cy - 0.035, r * 0.9, r * 0.82, 32), look.skin, lit=0.1, shade=0.2)
    # nape
    nape = ell(cx + dx, cy - 0.1, r * 0.42, r * 0.5, 24)
    cv.poly(nape, look.skin)
    cv.shade(nape, 0.0, 0.25)
    cv.poly(nape, "none", ink(look.skin), cv.lw * 0.7)
    col = look.hair
    hx, hy = cx + dx, cy + 0.03
    dome = circle_pts(hx, hy, r + 0.035, r + 0.03, 40, -18, 198)
    nape = [(hx - r * 0.62, cy - 0.15), (hx - r * 0.36, cy - 0.21), (hx - r * 0.16, cy - 0.15), (hx, cy - 0.22),
            (hx + r * 0.16, cy - 0.15), (hx + r * 0.36, cy - 0.21), (hx + r * 0.62, cy - 0.15)]
    if look.hair_style == "spiky":  # a cowlick over the crown
        cow = bezier((hx - 0.05, hy + r + 0.01), (hx - 0.01, hy + r + 0.1), (hx + 0.09, hy + r + 0.1), 6) + \
            bezier((hx + 0.09, hy + r + 0.1), (hx + 0.03, hy + r + 0.05), (hx + 0.05, hy + r - 0.01), 4)
        cv.cel(cow, col, lit=0.15, shade=0.1)
    cv.cel(dome + nape, col, lit=0.16, shade=0.22, bands=(0.3, 0.38))
    for x0, x1 in ((-0.08, -0.13), (0.04, 0.09)):  # strands from the crown to the nape
        cv.line(bezier((hx + x0 * 0.4, hy + 0.17), (hx + x0, hy + 0.05), (hx + x1, cy - 0.12), 8),
                dark(col, 0.35), cv.lw * 0.5, opacity=0.7)
    for sx in (-1, 1):  # ears stand out of the hair; turned, the near one comes round towards the middle
        if turned and sx < 0:
            continue
        ex = cx + dx + sx * (r * 0.8 if turned else r + 0.02)
        ear = ell(ex, cy - 0.04, 0.048, 0.066, 18)
        cv.poly(ear, look.skin)
        cv.shade(ear, 0.1, 0.2)
        cv.poly(ear, "none", ink(look.skin), cv.lw * 0.65)
        cv.line(circle_pts(ex + sx * 0.005, cy - 0.04, 0.02, 0.035, 6, 100, 260) if sx < 0 else
                circle_pts(ex + sx * 0.005, cy - 0.04, 0.02, 0.035, 6, -80, 80), dark(look.skin, 0.3),
                cv.lw * 0.45)
    for x0, x1 in ((-0.07, -0.12), (0.05, 0.1)):  # strands from the crown to the nape
        cv.line(bezier((cx + dx + x0 * 0.5, cy + 0.2), (cx + dx + x0, cy + 0.08), (cx + dx + x1, cy - 0.1), 8),
                dark(col, 0.35), cv.lw * 0.5, opacity=0.8)
    draw_headwear(cv, look, hs, dx, back=True)


# ---------------------------------------------------------------- writing sets

WRITTEN = []


def write(name, cv):
    path = os.path.join(OUT, name + ".svg")
    with open(path, "w", encoding="utf-8") as f:
        f.write(cv.svg())
    WRITTEN.append(name)


def canvas(kind, px, dx=0.0):
    (cx, cy), size = BOX[kind]
    return Canvas((cx + dx, cy), size, px)


def write_figure(prefix, look, view, frames, px=COURT_PX):
    """Writes a figure's parts; frames maps a part to {frame: variant}."""
    for f, variant in frames.get("head", {}).items():
        cv = canvas("head", px)
        if view == "back":
            draw_head_back(cv, look, turned=(variant == "side"))
        else:
            draw_head_front(cv, look, variant)
        write("%s_head_%d" % (prefix, f), cv)
    for f, variant in frames.get("body", {}).items():
        cv = canvas("body", px)
        draw_body(cv, look, view, side=(variant == "side"))
        write("%s_body_%d" % (prefix, f), cv)
    for part in ("rarm", "larm"):
        for f in frames.get(part, {}):
            cv = canvas("arm", px)
            draw_arm(cv, look)
            write("%s_%s_%d" % (prefix, part, f), cv)
    for part in ("rhand", "lhand"):
        for f, variant in frames.get(part, {}).items():
            cv = canvas("hand", px)
            draw_hand(cv, look, fist=(variant == "fist"))
            write("%s_%s_%d" % (prefix, part, f), cv)
    for f in frames.get("racket", {}):
        cv = canvas("racket", px)
        draw_racket(cv, look)
        write("%s_racket_%d" % (prefix, f), cv)
    # the figure's right leg stands on the screen's right seen from behind, on its left from the front
    right_sx = 1 if view == "back" else -1
    for part, sx in (("rleg", right_sx), ("lleg", -right_sx)):
        for f in frames.get(part, {}):
            cv = canvas("leg", px, dx=sx * LEG_X)
            draw_leg(cv, look, sx)
            write("%s_%s_%d" % (prefix, part, f), cv)
    for part, sx in (("rfoot", right_sx), ("lfoot", -right_sx)):
        for f, variant in frames.get(part, {}).items():
            cv = canvas("foot", px, dx=sx * FOOT_X)
            draw_foot(cv, look, sx, side=(variant == "side"))
            write("%s_%s_%d" % (prefix, part, f), cv)


def write_portrait(name, look, size, shown):
    """Head and shoulders, front view, for slots, item rows and tips; 3 px outlines at `shown`."""
    px = size / 0.9
    cv = Canvas((0.0, 0.43), (0.9, 0.9), px, shown_px=shown / 0.9 * LINE_PX / 3.0)
    hull = torso_poly(look)
    if look.cape:
        draw_cape(cv, look, False, False)
    cv.poly(hull, look.shirt)
    for pts, col in pattern_polys(look, hull, False, False):
        cv.poly(pts, col)
    cv.shade(hull, 0.2, 0.18)
    if look.metal:
        cv.poly(ell(0, 0.27, 0.07, 0.03, 14), dark(look.shirt, 0.4))
    elif look.pattern != "toga":
        cv.poly([(-0.09, 0.3), (0.09, 0.3), (0.0, 0.17)], look.skin)
        cv.line([(-0.1, 0.3), (0.0, 0.17), (0.1, 0.3)], look.trim, cv.lw * 0.9)
    if look.emblem:
        draw_emblem(cv, look, 0.0, 0.08, 0.07)
    cv.poly(hull, "none", ink(look.shirt))
    draw_head_front(cv, look, "idle")
    write(name, cv)


# ---------------------------------------------------------------- the player's costumes

PLAYER_BASE = dict(skin="#F3C9A0", hair="#5A3A26", hair_style="spiky", eyes="#3A2A20")

# One row per costume grade D .. OO: shirt, second colour, trim, pattern, shorts, shoe, extras.
COSTUMES = [
    dict(shirt="#F4F1E8", shirt2="#D9D4C7", trim="#FF9F4E", pattern="plain", shorts="#6B7285", shoe="#F7F5EF",
         shoe2="#9AA0AE", socks="#F7F5EF"),
    dict(shirt="#7FB8E8", shirt2="#F7F5EF", trim="#F7F5EF", pattern="yoke", shorts="#3E5B85", shoe="#F7F5EF",
         shoe2="#FF9F4E"),
    dict(shirt="#FF9F4E", shirt2="#F7F5EF", trim="#F7F5EF", pattern="stripe", shorts="#2B3550", shoe="#2B3550",
         shoe2="#FF9F4E"),
    dict(shirt="#4FB36A", shirt2="#B4FF4E", trim="#F7F5EF", pattern="hoop", shorts="#24563A", shoe="#F7F5EF",
         shoe2="#4FB36A"),
    dict(shirt="#2FA39B", shirt2="#B4FF4E", trim="#B4FF4E", pattern="chevron", shorts="#1E4A52", shoe="#B4FF4E",
         shoe2="#1E4A52", wrist="#B4FF4E"),
    dict(shirt="#3C7FD8", shirt2="#9CD3F2", trim="#F7F5EF", pattern="sash", shorts="#1F3F80", shoe="#F7F5EF",
         shoe2="#3C7FD8", wrist="#F7F5EF"),
    dict(shirt="#1F3F80", shirt2="#4EAAFF", trim="#4EAAFF", pattern="half", shorts="#172C5A", shoe="#4EAAFF",
         shoe2="#172C5A", wrist="#4EAAFF", emblem="circle", emblem_color="#4EAAFF"),
    dict(shirt="#E2574C", shirt2="#F7F5EF", trim="#F7F5EF", pattern="hoop", shorts="#8E2B2B", shoe="#F7F5EF",
         shoe2="#E2574C", wrist="#F7F5EF", sleeve="long"),
    dict(shirt="#A8282E", shirt2="#FF7970", trim="#F2C94C", pattern="yoke", shorts="#5B1A14", shoe="#2B2F3A",
         shoe2="#FF7970", wrist="#F2C94C", emblem="star", emblem_color="#F2C94C"),
    dict(shirt="#F7F5EF", shirt2="#C9CED8", trim="#E0B040", pattern="stripe", shorts="#F7F5EF", shoe="#F7F5EF",
         shoe2="#E0B040", wrist="#E0B040", emblem="star", emblem_color="#E0B040", socks="#E0B040"),
    dict(shirt="#FFFFFF", shirt2="#E0B040", trim="#E0B040", pattern="sash", shorts="#E8E4DA", shoe="#E0B040",
         shoe2="#FFFFFF", wrist="#E0B040", emblem="star", emblem_color="#E0B040", medal=("#E0B040", "#D64541"),
         socks="#FFFFFF"),
    dict(shirt="#B9774A", shirt2="#E3B488", trim="#F2D3A8", pattern="scales", shorts="#6E4127", shoe="#6E4127",
         shoe2="#E3B488", wrist="#E3B488", sleeve="long"),
    dict(shirt="#7A4A2A", shirt2="#CB9166", trim="#E6B845", pattern="armor", shorts="#4A2C18", shoe="#CB9166",
         shoe2="#4A2C18", wrist="#E6B845", emblem="shield", emblem_color="#E6B845", cape="#CB9166"),
    dict(shirt="#8B5BD6", shirt2="#C985F5", trim="#F7F5EF", pattern="bolt", shorts="#4B2E83", shoe="#F7F5EF",
         shoe2="#8B5BD6", wrist="#C985F5"),
    dict(shirt="#4B2E83", shirt2="#C985F5", trim="#E6B845", pattern="chevron", shorts="#2E1B55", shoe="#C985F5",
         shoe2="#2E1B55", wrist="#E6B845", emblem="bolt", emblem_color="#FFF567", cape="#7B4FC4", sleeve="long"),
    dict(shirt="#F2C94C", shirt2="#FFF567", trim="#B9463C", pattern="armor", shorts="#9A6B14", shoe="#FFF567",
         shoe2="#9A6B14", wrist="#B9463C", emblem="sun", emblem_color="#FFFFFF", glow="#FFF2C0"),
    dict(shirt="#E6B845", shirt2="#FFF567", trim="#D64541", pattern="scales", shorts="#7A5210", shoe="#D64541",
         shoe2="#FFF567", wrist="#D64541", emblem="sun", emblem_color="#D64541", cape="#D64541", glow="#FFF2C0",
         sleeve="long"),
    dict(shirt="#3CC9B4", shirt2="#86FFE8", trim="#F7F5EF", pattern="chevron", shorts="#1D6B63", shoe="#86FFE8",
         shoe2="#1D6B63", wrist="#F7F5EF", emblem="gem", emblem_color="#FFFFFF", wings="#E9FFFB", glow="#86FFE8"),
    dict(shirt="#123B4A", shirt2="#86FFE8", trim="#FFF567", pattern="armor", shorts="#0E2A36", shoe="#86FFE8",
         shoe2="#FFF567", wrist="#FFF567", emblem="gem", emblem_color="#86FFE8", wings="#FFFFFF", glow="#86FFE8",
         cape="#86FFE8", sleeve="long"),
]

# Racket grades D .. OO: rubber, handle, edge, gem.
RACKETS = []
for g in range(19):
    group = [0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8][g]
    colour = ["#FF9F4E", "#B4FF4E", "#4EAAFF", "#FF7970", "#FFFFFF", "#CB9166", "#C985F5", "#FFF567", "#86FFE8"][group]
    wood = ["#C99A5B", "#B5814A", "#9A6A3C"][g % 3] if g < 9 else [colour, "#E0B040"][g % 2]
    RACKETS.append(dict(blade=["#D64541", "#C0392B"][g % 2] if g < 13 else ["#E0533F", "#B8322A"][g % 2],
                        wood=wood, rim=colour if g >= 3 else "#8E6E53", gem=colour if g >= 11 else None))


def costume_look(c):
    kw = dict(PLAYER_BASE)
    kw.update(COSTUMES[c])
    return Look(**kw)


def write_player():
    base = Look(**PLAYER_BASE)
    # heads and hands do not follow the costume: head 0 idle, 4 the serve's side view
    frames = {"head": {h: ("side" if h == 4 else "idle") for h in range(5)},
              "lhand": {0: "open", 1: "fist"}, "rhand": {0: "open", 1: "fist"}}
    write_figure("player", base, "back", frames)
    for c in range(19):
        look = costume_look(c)
        frames = {"body": {2 * c: "front", 2 * c + 1: "side"}, "lfoot": {2 * c: "front", 2 * c + 1: "side"}}
        for part in ("rarm", "larm", "rleg", "lleg", "rfoot"):
            frames[part] = {c: "front"}
        write_figure("player", look, "back", frames)
    for r in range(19):
        look = Look(**dict(PLAYER_BASE, **RACKETS[r]))
        write_figure("player", look, "back", {"racket": {r: "front"}})
    # the panel figure, seen from the front: every part at the costume or racket grade
    write_figure("display_player", base, "front", {"head": {0: "idle"}, "lhand": {0: "open"}, "rhand": {0: "open"}},
                 DISPLAY_PX)
    for c in range(19):
        look = costume_look(c)
        write_figure("display_player", look, "front",
                     {p: {c: "front"} for p in ("body", "rarm", "larm", "rleg", "lleg", "rfoot", "lfoot")}, DISPLAY_PX)
    for r in range(19):
        look = Look(**dict(PLAYER_BASE, **RACKETS[r]))
        write_figure("display_player", look, "front", {"racket": {r: "front"}}, DISPLAY_PX)


# ---------------------------------------------------------------- coaches (the training partner)

COACHES = [
    dict(skin=SKINS[2], hair="#3B2A20", hair_style="short", headwear="cap", hw="#3C7FD8", hw2="#1F3F80",
         shirt="#3C7FD8", shirt2="#F7F5EF", trim="#F7F5EF", pattern="stripe", shorts="#1F3F80", legs="pants",
         shoe="#F7F5EF", shoe2="#3C7FD8", build="stocky", medal=("#C0C6D0", "#F7F5EF")),
    dict(skin=SKINS[4], hair="#1E1A18", hair_style="buzz", shirt="#D64541", shirt2="#F7F5EF", trim="#F7F5EF",
         pattern="yoke", shorts="#2B2F3A", legs="pants", shoe="#2B2F3A", shoe2="#D64541", build="regular",
         glasses="#2B2F3A"),
    dict(skin=SKINS[0], hair="#C8A060", hair_style="ponytail", headwear="visor", hw="#F7F5EF", hw2="#2FA39B",
         shirt="#2FA39B", shirt2="#F7F5EF", trim="#F7F5EF", pattern="chevron", shorts="#1E4A52", legs="skirt",
         shoe="#F7F5EF", shoe2="#2FA39B", build="slim", wrist="#F7F5EF"),
    dict(skin=SKINS[3], hair="#E8E4DA", hair_style="bald", beard="#E8E4DA", shirt="#6B4FA0", shirt2="#C985F5",
         trim="#F2C94C", pattern="sash", shorts="#3A2A5C", legs="pants", shoe="#2B2F3A", shoe2="#C985F5",
         build="big"),
    dict(skin=SKINS[1], hair="#2B2F3A", hair_style="bun", shirt="#F28C38", shirt2="#2B2F3A", trim="#2B2F3A",
         pattern="half", shorts="#2B2F3A", shoe="#2B2F3A", shoe2="#F28C38", build="slim", headwear="headband",
         hw="#2B2F3A", wrist="#2B2F3A"),
    dict(skin=SKINS[5], hair="#1E1A18", hair_style="afro", shirt="#F2C94C", shirt2="#3E8E47", trim="#3E8E47",
         pattern="hoop", shorts="#3E8E47", shoe="#3E8E47", shoe2="#F2C94C", build="regular",
         medal=("#E0B040", "#3E8E47")),
    dict(skin=SKINS[2], hair="#9AA0AE", hair_style="swept", beard="#9AA0AE", shirt="#26335A", shirt2="#E0B040",
         trim="#E0B040", pattern="armor", shorts="#1B2340", legs="pants", shoe="#E0B040", shoe2="#1B2340",
         build="stocky", cape="#B9463C", emblem="star", emblem_color="#E0B040"),
    dict(skin=SKINS[6], hair="#F7F5EF", hair_style="long", beard="#F7F5EF", shirt="#F7F5EF", shirt2="#E0B040",
         trim="#E0B040", pattern="toga", shorts="#E8E4DA", legs="robe", shoe="#C99A5B", shoe2="#8E6E53",
         build="regular", headwear="laurel", hw="#E0B040", glow="#FFF2C0"),
    dict(skin=SKINS[1], hair="#D64541", hair_style="mohawk", shirt="#17171F", shirt2="#D64541", trim="#E6B845",
         pattern="bolt", shorts="#17171F", shoe="#D64541", shoe2="#17171F", build="stocky", wrist="#E6B845",
         cape="#D64541", glasses="#E6B845"),
    dict(skin="#BFEFF5", hair="#86FFE8", hair_style="long", headwear="halo", hw="#FFF567", shirt="#FFFFFF",
         shirt2="#86FFE8", trim="#FFF567", pattern="chevron", shorts="#E9FFFB", legs="robe", shoe="#FFF567",
         shoe2="#86FFE8", build="slim", wings="#FFFFFF", glow="#86FFE8", eyes="#1D6B63", emblem="gem",
         emblem_color="#86FFE8"),
]

# ---------------------------------------------------------------- the ladder: six stages of ten

S0 = [  # amateurs: school kids in casual sports wear
    ("Tommy", dict(skin=SKINS[1], hair="#7A4A2A", hair_style="short", shirt="#D64541", shirt2="#F7F5EF",
                   pattern="plain", shorts="#2B3550", shoe="#F7F5EF", shoe2="#D64541")),
    ("Lucy", dict(skin=SKINS[0], hair="#E0B040", hair_style="pigtails", shirt="#FF8FB1", shirt2="#F7F5EF",
                  pattern="yoke", shorts="#F7F5EF", legs="skirt", shoe="#FF8FB1", shoe2="#F7F5EF", build="slim")),
    ("Max", dict(skin=SKINS[2], hair="#2B2F3A", hair_style="spiky", headwear="cap", hw="#3E8E47", hw2="#2B2F3A",
                 shirt="#3E8E47", shirt2="#F7F5EF", pattern="stripe", shorts="#2B2F3A", shoe="#2B2F3A",
                 shoe2="#3E8E47", build="stocky")),
    ("Emma", dict(skin=SKINS[3], hair="#4A2C18", hair_style="ponytail", shirt="#9B59B6", shirt2="#F7F5EF",
                  pattern="hoop", shorts="#2B2F3A", shoe="#F7F5EF", shoe2="#9B59B6", build="slim",
                  headwear="headband", hw="#F7F5EF")),
    ("Leo", dict(skin=SKINS[4], hair="#1E1A18", hair_style="curly", shirt="#F28C38", shirt2="#2B2F3A",
                 pattern="chevron", shorts="#F7F5EF", shoe="#F28C38", shoe2="#2B2F3A", glasses="#2B2F3A")),
    ("Mia", dict(skin=SKINS[1], hair="#1E1A18", hair_style="bob", shirt="#2FA39B", shirt2="#FFE7A3",
                 pattern="dots", shorts="#1E4A52", legs="skirt", shoe="#FFE7A3", shoe2="#2FA39B", build="slim")),
    ("Oscar", dict(skin=SKINS[0], hair="#C0392B", hair_style="swept", shirt="#F2C94C", shirt2="#2B3550",
                   pattern="half", shorts="#2B3550", shoe="#2B3550", shoe2="#F2C94C", build="big")),
    ("Nina", dict(skin=SKINS[5], hair="#2B2F3A", hair_style="afro", shirt="#4EAAFF", shirt2="#F7F5EF",
                  pattern="sash", shorts="#F7F5EF", shoe="#F7F5EF", shoe2="#4EAAFF", headwear="headband",
                  hw="#F2C94C")),
    ("Felix", dict(skin=SKINS[2], hair="#8E6E53", hair_style="short", headwear="beanie", hw="#B9463C",
                   hw2="#F7F5EF", shirt="#6B7285", shirt2="#B9463C", pattern="yoke", shorts="#2B2F3A",
                   legs="pants", shoe="#B9463C", shoe2="#F7F5EF")),
    ("Hana", dict(skin=SKINS[1], hair="#2B1E1A", hair_style="long", shirt="#F7F5EF", shirt2="#D64541",
                  pattern="stripe", shorts="#D64541", legs="skirt", shoe="#F7F5EF", shoe2="#D64541",
                  build="slim", wrist="#D64541")),
]

S1 = [  # pros: club and national kits, wristbands, team colours
    ("Hans", dict(skin=SKINS[0], hair="#E0B040", hair_style="buzz", shirt="#2B2F3A", shirt2="#D64541",
                  trim="#F2C94C", pattern="hoop", shorts="#2B2F3A", shoe="#2B2F3A", shoe2="#F2C94C",
                  build="big", wrist="#F2C94C", beard="#E0B040")),
    ("Pierre", dict(skin=SKINS[1], hair="#2B1E1A", hair_style="swept", shirt="#1F4E8C", shirt2="#F7F5EF",
                    trim="#D64541", pattern="sash", shorts="#F7F5EF", shoe="#1F4E8C", shoe2="#F7F5EF",
                    build="slim", scarf="#D64541")),
    ("Diego", dict(skin=SKINS[3], hair="#1E1A18", hair_style="curly", shirt="#3E8E47", shirt2="#F2C94C",
                   trim="#F2C94C", pattern="half", shorts="#1F4E8C", shoe="#F2C94C", shoe2="#3E8E47",
                   headwear="headband", hw="#F2C94C", wrist="#F7F5EF")),
    ("Ivan", dict(skin=SKINS[0], hair="#C8A060", hair_style="short", shirt="#F7F5EF", shirt2="#3C7FD8",
                  trim="#D64541", pattern="stripe", shorts="#D64541", shoe="#F7F5EF", shoe2="#3C7FD8",
                  build="big", headwear="beanie", hw="#D64541", hw2="#F7F5EF")),
    ("Kenji", dict(skin=SKINS[1], hair="#1E1A18", hair_style="spiky", shirt="#17171F", shirt2="#D64541",
                   trim="#F7F5EF", pattern="chevron", shorts="#17171F", shoe="#D64541", shoe2="#17171F",
                   headwear="headband", hw="#F7F5EF", build="slim")),
    ("Wei", dict(skin=SKINS[1], hair="#1E1A18", hair_style="short", shirt="#D64541", shirt2="#F2C94C",
                 trim="#F2C94C", pattern="yoke", shorts="#D64541", shoe="#F2C94C", shoe2="#D64541",
                 emblem="star", emblem_color="#F2C94C", wrist="#F2C94C", glasses="#2B2F3A")),
    ("Minho", dict(skin=SKINS[1], hair="#3B2A5C", hair_style="swept", shirt="#F7F5EF", shirt2="#1F4E8C",
                   trim="#D64541", pattern="sash", shorts="#1F4E8C", shoe="#F7F5EF", shoe2="#D64541",
                   build="slim", wrist="#1F4E8C")),
    ("Carlos", dict(skin=SKINS[4], hair="#2B1E1A", hair_style="mohawk", shirt="#F2C94C", shirt2="#3C7FD8",
                    trim="#3E8E47", pattern="hoop", shorts="#3C7FD8", shoe="#3E8E47", shoe2="#F2C94C",
                    build="stocky", beard="#2B1E1A")),
    ("Sofia", dict(skin=SKINS[2], hair="#7A3A1A", hair_style="ponytail", shirt="#B9463C", shirt2="#F7F5EF",
                   trim="#F7F5EF", pattern="chevron", shorts="#F7F5EF", legs="skirt", shoe="#F7F5EF",
                   shoe2="#B9463C", build="slim", headwear="visor", hw="#F7F5EF", hw2="#B9463C")),
    ("Lars", dict(skin=SKINS[0], hair="#F2D3A8", hair_style="long", shirt="#1F4E8C", shirt2="#F2C94C",
                  trim="#F2C94C", pattern="half", shorts="#1F4E8C", shoe="#F2C94C", shoe2="#1F4E8C",
                  build="big", beard="#F2D3A8", headwear="headband", hw="#F2C94C")),
]

ROBOT = dict(face="robot", hair_style="none", metal=True, legs="shorts", sleeve="none", socks="#9AA0AE")
S2 = [  # AIs: robots with visors, panels and glowing cores
    ("AI Alpha", dict(ROBOT, skin="#C9CED8", eyes="#4EAAFF", hw2="#8A93A6", shirt="#8A93A6", shirt2="#C9CED8",
                      trim="#4EAAFF", pattern="panels", shorts="#5C6478", shoe="#5C6478", shoe2="#4EAAFF",
                      emblem="core", emblem_color="#4EAAFF", headwear="antenna1", hw="#8A93A6")),
    ("AI Beta", dict(ROBOT, skin="#F7F5EF", eyes="#3DDC84", hw2="#3DDC84", shirt="#F7F5EF", shirt2="#D9D4C7",
                     trim="#3DDC84", pattern="yoke", shorts="#9AA0AE", shoe="#3DDC84", shoe2="#5C6478",
                     build="slim", emblem="core", emblem_color="#3DDC84")),
    ("AI Gamma", dict(ROBOT, skin="#F28C38", eyes="#FFF567", hw2="#2B2F3A", shirt="#2B2F3A", shirt2="#F28C38",
                      trim="#FFF567", pattern="stripe", shorts="#2B2F3A", shoe="#F28C38", shoe2="#2B2F3A",
                      build="big", emblem="core", emblem_color="#FFF567", headwear="antenna", hw="#2B2F3A",
                      )),
    ("AI Delta", dict(ROBOT, skin="#4EAAFF", eyes="#F7F5EF", hw2="#1F3F80", shirt="#1F3F80", shirt2="#4EAAFF",
                      trim="#F7F5EF", pattern="chevron", shorts="#1F3F80", shoe="#4EAAFF", shoe2="#F7F5EF",
                      emblem="bolt", emblem_color="#FFF567")),
    ("AI Epsilon", dict(ROBOT, skin="#C985F5", eyes="#FF7AC8", hw2="#4B2E83", shirt="#4B2E83", shirt2="#C985F5",
                        trim="#FF7AC8", pattern="panels", shorts="#2E1B55", shoe="#C985F5", shoe2="#2E1B55",
                        build="slim", emblem="core", emblem_color="#FF7AC8", headwear="antenna", hw="#4B2E83")),
    ("AI Zeta", dict(ROBOT, skin="#3DDC84", eyes="#17171F", hw2="#24563A", shirt="#24563A", shirt2="#3DDC84",
                     trim="#F7F5EF", pattern="half", shorts="#24563A", shoe="#3DDC84", shoe2="#17171F",
                     build="stocky", emblem="circle", emblem_color="#F7F5EF")),
    ("AI Eta", dict(ROBOT, skin="#E8E4DA", eyes="#D64541", hw2="#D64541", shirt="#D64541", shirt2="#E8E4DA",
                    trim="#17171F", pattern="sash", shorts="#17171F", shoe="#D64541", shoe2="#17171F",
                    emblem="core", emblem_color="#FF7970", headwear="antenna1", hw="#D64541")),
    ("AI Theta", dict(ROBOT, skin="#2B2F3A", eyes="#86FFE8", hw2="#5C6478", shirt="#17171F", shirt2="#3A3F4E",
                      trim="#86FFE8", pattern="panels", shorts="#17171F", shoe="#86FFE8", shoe2="#17171F",
                      build="big", emblem="core", emblem_color="#86FFE8", headwear="horns", hw="#5C6478")),
    ("AI Iota", dict(ROBOT, skin="#FFF567", eyes="#2B2F3A", hw2="#9A6B14", shirt="#F7F5EF", shirt2="#FFF567",
                     trim="#9A6B14", pattern="hoop", shorts="#9A6B14", shoe="#FFF567", shoe2="#9A6B14",
                     build="slim", emblem="star", emblem_color="#9A6B14", headwear="antenna", hw="#9A6B14")),
    ("AI Kappa", dict(ROBOT, skin="#E6B845", eyes="#FF5A5A", hw2="#17171F", shirt="#17171F", shirt2="#E6B845",
                      trim="#FF5A5A", pattern="armor", shorts="#17171F", shoe="#E6B845", shoe2="#17171F",
                      build="stocky", emblem="core", emblem_color="#FF5A5A", headwear="crest", hw="#E6B845",
                      cape="#B9463C", glow="#FF7970")),
]

HERO = dict(face="mask", sleeve="long", legs="pants")
S3 = [  # heroes: masks, capes and emblems
    ("Iron Fist", dict(HERO, skin=SKINS[4], hair="#1E1A18", hair_style="buzz", mask="#D64541", shirt="#B9463C",
                       shirt2="#F2C94C", trim="#F2C94C", pattern="yoke", shorts="#5B1A14", shoe="#F2C94C",
                       shoe2="#5B1A14", emblem="fist", emblem_color="#F2C94C", build="big", gloves="#F2C94C",
                       cape="#F2C94C")),
    ("Thunder Arm", dict(HERO, skin=SKINS[1], hair="#E0B040", hair_style="spiky", mask="#1F3F80", shirt="#1F4E8C",
                         shirt2="#FFF567", trim="#FFF567", pattern="bolt", shorts="#172C5A", shoe="#FFF567",
                         shoe2="#172C5A", build="stocky", wrist="#FFF567", cape="#D64541")),
    ("Shadow Spin", dict(HERO, skin=SKINS[3], hair="#17171F", hair_style="long", mask="#17171F", shirt="#2E2A3E",
                         shirt2="#6B4FA0", trim="#C985F5", pattern="chevron", shorts="#17171F", shoe="#6B4FA0",
                         shoe2="#17171F", emblem="spiral", emblem_color="#C985F5", build="slim", cape="#17171F",
                         headwear="bandana", hw="#17171F", hw2="#6B4FA0")),
    ("Flame Paddle", dict(HERO, skin=SKINS[2], hair="#F28C38", hair_style="mohawk", mask="#F28C38", shirt="#D64541",
                          shirt2="#F28C38", trim="#FFF567", pattern="half", shorts="#8E2B2B", shoe="#F28C38",
                          shoe2="#8E2B2B", emblem="flame", emblem_color="#FFF567", glow="#FF9F4E")),
    ("Steel Wall", dict(HERO, skin=SKINS[5], hair="#2B2F3A", hair_style="none", mask="#8A93A6", shirt="#8A93A6",
                        shirt2="#C9CED8", trim="#3C7FD8", pattern="armor", shorts="#5C6478", shoe="#3C7FD8",
                        shoe2="#5C6478", emblem="shield", emblem_color="#3C7FD8", build="big", headwear="helmet",
                        hw="#8A93A6", hw2="#3C7FD8", gloves="#5C6478")),
    ("Wind Step", dict(HERO, skin=SKINS[0], hair="#9CD3F2", hair_style="swept", mask="#2FA39B", shirt="#2FA39B",
                       shirt2="#E9FFFB", trim="#E9FFFB", pattern="sash", shorts="#1E4A52", shoe="#E9FFFB",
                       shoe2="#2FA39B", emblem="wind", emblem_color="#E9FFFB", build="slim", scarf="#E9FFFB")),
    ("Star Smash", dict(HERO, skin=SKINS[1], hair="#FF8FB1", hair_style="pigtails", mask="#FF8FB1",
                        shirt="#3B2A5C", shirt2="#FF8FB1", trim="#FFF567", pattern="dots", shorts="#3B2A5C",
                        legs="skirt", shoe="#FFF567", shoe2="#3B2A5C", emblem="star", emblem_color="#FFF567",
                        cape="#FF8FB1", build="slim")),
    ("Ice Cut", dict(HERO, skin="#DDEFF7", hair="#F7F5EF", hair_style="bob", mask="#4EAAFF", shirt="#9CD3F2",
                     shirt2="#F7F5EF", trim="#4EAAFF", pattern="chevron", shorts="#4E7FB0", shoe="#F7F5EF",
                     shoe2="#4EAAFF", emblem="snow", emblem_color="#F7F5EF", cape="#4EAAFF", glow="#CFF3FF")),
    ("Golden Block", dict(HERO, skin=SKINS[3], hair="#2B1E1A", hair_style="none", mask="#E0B040",
                          shirt="#E0B040", shirt2="#FFF2C0", trim="#9A6B14", pattern="armor", shorts="#9A6B14",
                          shoe="#E0B040", shoe2="#9A6B14", emblem="shield", emblem_color="#FFF2C0", build="stocky",
                          headwear="helmet", hw="#E0B040", hw2="#FFF2C0", cape="#B9463C", gloves="#E0B040")),
    ("Storm Drive", dict(HERO, skin=SKINS[6], hair="#F7F5EF", hair_style="afro", mask="#3A3F4E", shirt="#3A3F4E",
                         shirt2="#9CD3F2", trim="#FFF567", pattern="bolt", shorts="#26335A", shoe="#9CD3F2",
                         shoe2="#26335A", emblem=None, cape="#26335A", glow="#9CD3F2", wrist="#FFF567")),
]

ALIEN = dict(face="alien", hair_style="none", socks="#3A3F4E")
S4 = [  # aliens: odd skins, big eyes, antennae, space suits
    ("Zorg", dict(ALIEN, skin="#7DDC6A", eyes="#17171F", headwear="antenna", hw="#4F9A42", hw2="#FFF567",
                  shirt="#4B2E83", shirt2="#C985F5", trim="#FFF567", pattern="chevron", shorts="#2E1B55",
                  shoe="#C985F5", shoe2="#2E1B55", build="big", emblem="circle", emblem_color="#FFF567")),
    ("Blip", dict(ALIEN, face="cyclops", skin="#F28CC8", eyes="#4B2E83", headwear="antenna1", hw="#C05A9A",
                  hw2="#86FFE8", shirt="#86FFE8", shirt2="#F7F5EF", trim="#4B2E83", pattern="dots",
                  shorts="#2FA39B", shoe="#4B2E83", shoe2="#86FFE8", build="slim")),
    ("Quorax", dict(ALIEN, face="tri", skin="#6FA8DC", eyes="#FFF567", headwear="horns", hw="#3B5E8C",
                    shirt="#26335A", shirt2="#F28C38", trim="#F28C38", pattern="armor", shorts="#1B2340",
                    shoe="#F28C38", shoe2="#1B2340", build="stocky", emblem="gem", emblem_color="#F28C38")),
    ("Xylo", dict(ALIEN, skin="#C985F5", eyes="#17171F", hair_style="tentacles", hair="#8B5BD6",
                  shirt="#3CC9B4", shirt2="#F7F5EF", trim="#F7F5EF", pattern="hoop", shorts="#1D6B63",
                  shoe="#F7F5EF", shoe2="#3CC9B4", build="slim")),
    ("Mork", dict(ALIEN, skin="#E0B040", eyes="#17171F", face="tri", headwear="antenna", hw="#9A6B14",
                  hw2="#D64541", shirt="#D64541", shirt2="#F7F5EF", trim="#F7F5EF", pattern="stripe",
                  shorts="#8E2B2B", shoe="#F7F5EF", shoe2="#D64541", build="big")),
    ("Vexa", dict(ALIEN, skin="#86FFE8", eyes="#4B2E83", hair_style="long", hair="#4B2E83", shirt="#4B2E83",
                  shirt2="#86FFE8", trim="#86FFE8", pattern="sash", shorts="#2E1B55", legs="skirt",
                  shoe="#86FFE8", shoe2="#2E1B55", build="slim", headwear="crown", hw="#86FFE8", hw2="#FF7AC8",
                  glow="#86FFE8")),
    ("Glorp", dict(ALIEN, face="cyclops", skin="#9BE15D", eyes="#D64541", shirt="#F28C38", shirt2="#FFF567",
                   trim="#FFF567", pattern="scales", shorts="#8E4A1A", shoe="#FFF567", shoe2="#8E4A1A",
                   build="big", hair_style="tentacles", hair="#6FB03A")),
    ("Nebulon", dict(ALIEN, skin="#3B2A5C", eyes="#FFF567", headwear="antenna1", hw="#2E1B55", hw2="#FF7AC8",
                     shirt="#17171F", shirt2="#6B4FA0", trim="#FF7AC8", pattern="dots", shorts="#17171F",
                     shoe="#FF7AC8", shoe2="#17171F", emblem="star", emblem_color="#FFF567", cape="#6B4FA0",
                     glow="#C985F5")),
    ("Krill", dict(ALIEN, face="tri", skin="#FF7970", eyes="#17171F", hair_style="tentacles", hair="#C0392B",
                   shirt="#1F4E8C", shirt2="#9CD3F2", trim="#9CD3F2", pattern="chevron", shorts="#172C5A",
                   shoe="#9CD3F2", shoe2="#172C5A", build="stocky", headwear="horns", hw="#C0392B")),
    ("Omicron", dict(ALIEN, skin="#E9FFFB", eyes="#1D6B63", headwear="halo", hw="#86FFE8", shirt="#17171F",
                     shirt2="#86FFE8", trim="#86FFE8", pattern="armor", shorts="#17171F", shoe="#86FFE8",
                     shoe2="#17171F", build="regular", emblem="core", emblem_color="#86FFE8", cape="#1D6B63",
                     glow="#86FFE8", wings="#86FFE8")),
]

GOD = dict(legs="robe", glow="#FFF2C0", socks="#E0B040")
S5 = [  # gods: gold, halos, crowns, capes and auras
    ("Zeus", dict(GOD, skin=SKINS[1], hair="#F7F5EF", hair_style="curly", beard="#F7F5EF", headwear="laurel",
                  hw="#E0B040", shirt="#F7F5EF", shirt2="#E0B040", trim="#E0B040", pattern="toga",
                  shorts="#E8E4DA", shoe="#E0B040", shoe2="#9A6B14", build="big", emblem="bolt",
                  emblem_color="#FFF567", cape="#3C7FD8")),
    ("Thor", dict(GOD, skin=SKINS[0], hair="#C0392B", hair_style="long", beard="#C0392B", headwear="winged",
                  hw="#C9CED8", hw2="#F7F5EF", shirt="#3A3F4E", shirt2="#C9CED8", trim="#E0B040",
                  pattern="armor", shorts="#2B2F3A", legs="pants", shoe="#8E6E53", shoe2="#2B2F3A", build="big",
                  cape="#D64541", emblem="bolt", emblem_color="#FFF567", glow="#9CD3F2")),
    ("Odin", dict(GOD, skin=SKINS[2], hair="#C9CED8", hair_style="long", beard="#C9CED8", headwear="horns",
                  hw="#E8E4DA", shirt="#26335A", shirt2="#8A93A6", trim="#E0B040", pattern="scales",
                  shorts="#1B2340", shoe="#8E6E53", shoe2="#1B2340", build="stocky", cape="#1B2340",
                  emblem="circle", emblem_color="#E0B040", patch="#17171F")),
    ("Ra", dict(GOD, skin=SKINS[4], hair="#17171F", hair_style="bob", headwear="sundisk", hw="#FF9F4E",
                hw2="#E0B040", shirt="#F7F5EF", shirt2="#1F4E8C", trim="#E0B040", pattern="hoop",
                shorts="#F7F5EF", shoe="#E0B040", shoe2="#9A6B14", build="slim", emblem="sun",
                emblem_color="#E0B040", medal=("#E0B040", "#1F4E8C"), glow="#FFD27A")),
    ("Apollo", dict(GOD, skin=SKINS[2], hair="#F2C94C", hair_style="curly", headwear="laurel", hw="#3E8E47",
                    shirt="#FFF2C0", shirt2="#E0B040", trim="#E0B040", pattern="toga", shorts="#FFF2C0",
                    shoe="#E0B040", shoe2="#9A6B14", emblem="sun", emblem_color="#F28C38", wings="#FFF2C0")),
    ("Ares", dict(GOD, skin=SKINS[3], hair="#2B1E1A", hair_style="none", headwear="crest", hw="#B9463C",
                  hw2="#E0B040", shirt="#8E2B2B", shirt2="#E0B040", trim="#E0B040", pattern="armor",
                  shorts="#5B1A14", legs="skirt", shoe="#8E6E53", shoe2="#5B1A14", build="big",
                  beard="#2B1E1A", cape="#D64541", emblem="shield", emblem_color="#E0B040", glow="#FF7970")),
    ("Poseidon", dict(GOD, skin="#BFE6E0", hair="#2FA39B", hair_style="long", beard="#2FA39B",
                      headwear="trident", hw="#E0B040", shirt="#1D6B63", shirt2="#86FFE8", trim="#E0B040",
                      pattern="scales", shorts="#0E2A36", shoe="#E0B040", shoe2="#0E2A36", build="big",
                      cape="#3CC9B4", glow="#86FFE8")),
    ("Hermes", dict(GOD, skin=SKINS[1], hair="#8E6E53", hair_style="swept", headwear="winged", hw="#E0B040",
                    hw2="#FFFFFF", shirt="#F7F5EF", shirt2="#4EAAFF", trim="#E0B040", pattern="sash",
                    shorts="#4EAAFF", legs="shorts", shoe="#E0B040", shoe2="#FFFFFF", build="slim",
                    wings="#FFFFFF", emblem="wind", emblem_color="#4EAAFF")),
    ("Susanoo", dict(GOD, skin=SKINS[1], hair="#17171F", hair_style="long", headwear="topknot", hw="#D64541",
                     shirt="#26335A", shirt2="#F7F5EF", trim="#D64541", pattern="sash", shorts="#17171F",
                     legs="pants", shoe="#2B2F3A", shoe2="#D64541", build="stocky", emblem="wind",
                     emblem_color="#9CD3F2", cape="#F7F5EF", glow="#9CD3F2", beard="#17171F")),
    ("Athena", dict(GOD, skin=SKINS[2], hair="#4A2C18", hair_style="long", headwear="crest", hw="#E0B040",
                    hw2="#4EAAFF", shirt="#F7F5EF", shirt2="#E0B040", trim="#E0B040", pattern="armor",
                    shorts="#F7F5EF", shoe="#E0B040", shoe2="#9A6B14", build="slim", cape="#4EAAFF",
                    emblem="shield", emblem_color="#4EAAFF", wings="#FFF2C0", glow="#FFF2C0")),
]

LADDER = S0 + S1 + S2 + S3 + S4 + S5

STAGE_RACKETS = [  # rubber, handle, edge; the gem shows from stage 3 on
    ("#D64541", "#C99A5B", "#8E6E53"), ("#C0392B", "#2B2F3A", "#F2C94C"), ("#2B2F3A", "#8A93A6", "#4EAAFF"),
    ("#D64541", "#E0B040", "#E0B040"), ("#4B2E83", "#86FFE8", "#86FFE8"), ("#B9463C", "#E6B845", "#FFF2C0"),
]


def ladder_look(i):
    kw = dict(LADDER[i][1])
    blade, wood, rim = STAGE_RACKETS[i // 10]
    kw.setdefault("blade", blade)
    kw.setdefault("wood", wood)
    kw.setdefault("rim", rim)
    if i // 10 >= 3:
        kw.setdefault("gem", kw.get("emblem_color", "#FFF567"))
    return Look(**kw)


def coach_look(q):
    kw = dict(COACHES[q])
    kw.setdefault("blade", "#D64541")
    kw.setdefault("wood", "#C99A5B")
    kw.setdefault("rim", ["#8E6E53", "#8E6E53", "#8E6E53", "#4EAAFF", "#4EAAFF", "#FF7970", "#E0B040",
                          "#E0B040", "#E6B845", "#86FFE8"][q])
    return Look(**kw)


def opponent_frames(head0, body0, limb):
    return {"head": {head0 + k: EXPRESSIONS[k] for k in range(5)},
            "body": {body0: "front", body0 + 1: "side"},
            "lfoot": {body0: "front", body0 + 1: "side"},
            **{p: {limb: "front"} for p in ("rarm", "larm", "rhand", "racket", "rleg", "lleg", "rfoot")}}


def write_opponents():
    # the training partner: coach tier q at the low frames
    for q in range(len(COACHES)):
        look = coach_look(q)
        frames = opponent_frames(5 * q, 2 * q, q)
        frames["lhand"] = {q: "open"}
        write_figure("opponent", look, "front", frames)
    # the ladder: opponent n = i + 1 from the offsets after the coaches
    for i, (name, _) in enumerate(LADDER):
        look = ladder_look(i)
        frames = opponent_frames(5 * i + 50, 2 * i + 20, i + 10)
        frames["lhand"] = {2 * i + 10: "open", 2 * i + 11: "fist"}
        write_figure("opponent", look, "front", frames)
        # the challenge panel's figure: every part at frame n - 1
        write_figure("display_opponent", look, "front",
                     {p: {i: ("idle" if p == "head" else "front")} for p in
                      ("head", "body", "rarm", "larm", "rhand", "lhand", "racket", "rleg", "lleg", "rfoot", "lfoot")},
                     DISPLAY_PX)
        write_portrait("OpponentSprite_%d" % i, look, 126, 84)
    # coach item sprites: the ten coach grades, the grades above them show the highest coach
    for g in range(19):
        write_portrait("CoachSprite_%d" % g, coach_look(min(g, len(COACHES) - 1)), 236, 120)


# Opponent panel slot backgrounds, one per stage: floor, wall and accent of the stage's court.
SLOT_STAGES = [
    ("#BFD9EE", "#DDA86A", "#F2C94C", 0), ("#E8EEF0", "#2F8F8A", "#F28C38", 0), ("#26335A", "#B9463C", "#F7F5EF", 1),
    ("#1B2340", "#1F4E8C", "#E0B040", 2), ("#1A1633", "#4B2E83", "#FFF2C0", 3), ("#0E0E15", "#17171F", "#E6B845", 4),
]


def write_slot_backgrounds(size=208):
    for s, (wall, floor, accent, rays) in enumerate(SLOT_STAGES):
        cv = Canvas((0.5, 0.5), (1.0, 1.0), float(size))
        tile = ccw(rounded_poly([(0.03, 0.03), (0.97, 0.03), (0.97, 0.97), (0.03, 0.97)], 0.16))
        cv.poly(tile, wall)
        if rays:
            for k in range(4 + 2 * rays):
                a = math.radians(90 + (k - (3 + rays) + 0.5) * (100.0 / (4 + 2 * rays)))
                b = a + math.radians(5 + rays)
                ray = [(0.5, 0.2), (0.5 + 1.2 * math.cos(a), 0.2 + 1.2 * math.sin(a)),
                       (0.5 + 1.2 * math.cos(b), 0.2 + 1.2 * math.sin(b))]
                cv.poly(clip_convex(ccw(ray), tile), accent, opacity=0.10 + 0.03 * rays)
        cv.glow(0.5, 0.55, 0.42, light(wall, 0.5) if rays < 2 else accent, 0.45)
        cv.poly(clip_half(tile, 0, -1, -0.3), floor)
        cv.poly(clip_half(clip_half(tile, 0, -1, -0.3), 0, 1, 0.27), light(floor, 0.2))
        cv.line([(0.06, 0.3), (0.94, 0.3)], accent, 0.03)
        if rays >= 3:
            for x, y in [(0.14, 0.82), (0.86, 0.78), (0.22, 0.6), (0.8, 0.56)]:
                cv.poly(emblem_pts("star", x, y, 0.045), accent, opacity=0.8)
        cv.poly(tile, "none", accent if rays >= 2 else ink(floor), 0.035)
        write("OpponentBgSprite_%d" % s, cv)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_player()
    write_opponents()
    write_slot_backgrounds()
    print("characters.py: %d pictures in %s" % (len(WRITTEN), os.path.relpath(OUT, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
