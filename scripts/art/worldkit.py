"""A tiny SVG writer for the art generators: elements, gradients, colour helpers.

Only what SDL2_image's SVG reader draws reliably: paths, rects, circles, ellipses,
polygons, groups with transforms, linear and radial gradients. No text, no CSS, no filters.
Numbers are rounded so that the output is byte-for-byte reproducible.
"""


def num(v):
    """A number as short, stable text."""
    if isinstance(v, float):
        r = round(v, 2)
        if r == int(r):
            return str(int(r))
        return ("%.2f" % r).rstrip("0").rstrip(".")
    return str(v)


def el(tag, children=None, **attrs):
    """One element; attribute names use _ for - (stroke_width -> stroke-width)."""
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (name, num(v) if isinstance(v, (int, float)) else v))
    head = "<%s%s" % (tag, (" " + " ".join(parts)) if parts else "")
    if not children:
        return head + "/>"
    return head + ">" + "".join(children) + "</%s>" % tag


def g(children, **attrs):
    return el("g", list(children), **attrs)


def rect(x, y, w, h, fill, rx=None, **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, **a)


def circle(cx, cy, r, fill, **a):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **a)


def ellipse(cx, cy, rx, ry, fill, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **a)


def path(d, fill, **a):
    return el("path", d=d, fill=fill, **a)


def poly(points, fill, **a):
    return el("polygon", points=" ".join("%s,%s" % (num(float(x)), num(float(y))) for x, y in points), fill=fill, **a)


def line(x1, y1, x2, y2, stroke, width, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, stroke_linecap="round", **a)


def outline(color, width):
    """Stroke attributes of a clean, round-jointed outline."""
    return {"stroke": color, "stroke_width": width, "stroke_linejoin": "round", "stroke_linecap": "round"}


def d_path(points, closed=True):
    """Path data through points."""
    s = "M" + " L".join("%s %s" % (num(float(x)), num(float(y))) for x, y in points)
    return s + (" Z" if closed else "")


def rounded_path(x, y, w, h, r):
    return ("M%s %s H%s Q%s %s %s %s V%s Q%s %s %s %s H%s Q%s %s %s %s V%s Q%s %s %s %s Z" % tuple(
        num(float(v)) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h,
                                x + w - r, y + h, x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y)))


def star_points(cx, cy, r_out, r_in, n=5, turn=-90.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Svg:
    """One picture: size in logical pixels, optional nine-slice insets."""

    def __init__(self, width, height, slice_=None, view=None):
        self.width, self.height = width, height
        self.view = view or (width, height)
        self.slice = slice_
        self.defs = []
        self.body = []
        self._ids = 0

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.add(*item)
            elif item:
                self.body.append(item)
        return self

    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient (objectBoundingBox); returns its fill reference."""
        gid = self._id("l")
        self.defs.append(el("linearGradient", [_stop(*s) for s in stops], id=gid, x1=pct(x1), y1=pct(y1),
                            x2=pct(x2), y2=pct(y2)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._id("r")
        self.defs.append(el("radialGradient", [_stop(*s) for s in stops], id=gid, cx=pct(cx), cy=pct(cy), r=pct(r)))
        return "url(#%s)" % gid

    def text(self):
        vw, vh = self.view
        attrs = dict(xmlns="http://www.w3.org/2000/svg", width=self.width, height=self.height,
                     viewBox="0 0 %s %s" % (num(vw), num(vh)))
        if self.slice:
            attrs["data_slice"] = " ".join(num(v) for v in self.slice)
        children = ([el("defs", self.defs)] if self.defs else []) + self.body
        return el("svg", children, **attrs) + "\n"


def pct(fraction):
    """A gradient coordinate as a percentage of the shape's box (the game's SVG reader takes
    bare numbers there as pixels)."""
    return num(float(fraction) * 100) + "%"


def _stop(offset, color, opacity=1.0):
    return el("stop", offset=pct(offset), stop_color=color, stop_opacity=None if opacity == 1.0 else opacity)


def mix(a, b, t):
    """Colour between a and b (#RRGGBB), t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def lighter(c, t=0.25):
    return mix(c, "#FFFFFF", t)


def darker(c, t=0.25):
    return mix(c, "#141828", t)


def grey(c):
    """The luminance of a colour as a grey."""
    r, gg, b = [int(c[i:i + 2], 16) for i in (1, 3, 5)]
    y = round(0.299 * r + 0.587 * gg + 0.114 * b)
    return "#%02X%02X%02X" % (y, y, y)
