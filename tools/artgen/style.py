"""The one palette and stroke style every picture of the game is drawn with.

Pictures are drawn in design units: an icon's viewBox is 64 x 64 whatever its pixel size, so the
stroke widths below are in those units (2.5 units is 1.9 px at 48 px, 3.75 px at 96 px). Larger
pictures (the level pictures, the countdown ring) scale the widths with `units()`.

Look: flat colours, one light from the top left (a lighter band on top, a darker one below), every
shape of a figure inside one dark outline (`figure`), rounded joins. Grades and tiers use the
game's tier colours (GameMananger.IntJieGetColor: 1 white, 2 green, 3 blue, 4 gold); pictures that
show a grade or tier put it in the card behind the object (`card`).
"""

# ------------------------------------------------------------------------------------ the palette

INK = "#141A22"          # every outline; also the UI's backdrop
PANEL = "#1F2833"        # the UI's panels
ACCENT = "#E0A030"       # the UI's gold accent (titles, bars)
WHITE = "#FFFFFF"
SHINE = "#FFFFFF"        # highlights, drawn at SHINE_OPACITY
SHINE_OPACITY = 0.45

METAL_DARK = "#262B33"   # gun bodies
METAL = "#3E4650"
METAL_LIGHT = "#6F7A86"
STEEL = "#A7B1BB"
STEEL_LIGHT = "#DCE3EA"
POLYMER_TAN = "#B49A6A"  # tan furniture (SCAR, M1216)
POLYMER_TAN_DARK = "#8A744C"
OLIVE = "#5D6B3C"
OLIVE_DARK = "#434E2A"
OLIVE_LIGHT = "#8A9A5E"
WOOD_DARK = "#6B3C1C"
WOOD = "#97582A"
WOOD_LIGHT = "#C27F45"
LEATHER = "#7A4E2E"
CLOTH = "#6E7650"        # webbing, vests
CLOTH_DARK = "#4D5438"

GOLD_DARK = "#A8740A"
GOLD = "#F2C200"
GOLD_LIGHT = "#FFE680"
SILVER_DARK = "#7D8A96"
SILVER = "#C5CFD8"
SILVER_LIGHT = "#F1F5F8"
DIAMOND_DARK = "#0A6FB0"
DIAMOND = "#33B4F0"
DIAMOND_LIGHT = "#C2EEFF"

RED_DARK = "#8E1B1B"
RED = "#E53935"
RED_LIGHT = "#FF8A80"
ORANGE_DARK = "#B45300"
ORANGE = "#FB8C00"
ORANGE_LIGHT = "#FFCC80"
YELLOW = "#FFD740"
GREEN_DARK = "#1E6B2A"
GREEN = "#43A047"
GREEN_LIGHT = "#A5D6A7"
TEAL_DARK = "#00695C"
TEAL = "#26A69A"
TEAL_LIGHT = "#9EE6DD"
BLUE_DARK = "#1A4F8A"
BLUE = "#2E7BD6"
BLUE_LIGHT = "#90C2F5"
PURPLE_DARK = "#4A148C"
PURPLE = "#8E24AA"
PURPLE_LIGHT = "#D49BE6"
GREY_DARK = "#4A5562"
GREY = "#7D8896"
GREY_LIGHT = "#C3CBD3"
SKIN = "#E0B48A"
BONE = "#EFE8D8"
BONE_DARK = "#B9AE96"
FLAME_CORE = "#FFF6C8"
FLAME_HOT = "#FFD54F"

# Tier (grade) colours, 1 to 4, as the game tints tiers (tier 1 is white there; a light steel here
# so a card of tier 1 still has a frame).
TIER = {1: "#B7C2CC", 2: "#5FBB32", 3: "#3D81B3", 4: "#D1AF70"}

# ------------------------------------------------------------------------------------ the strokes

OUTLINE = 2.5            # the outline round a figure, per 64 units
DETAIL = 1.2             # inner lines (panel seams, plank joints)
CARD_RADIUS = 10         # corner radius of a card
CARD_BORDER = 3          # the card's tier-coloured border


def units(width, height, base=64.0):
    """How many 64-unit icon widths one design unit of a width x height picture is: strokes of big
    pictures scale by it so they look alike when shown at the same pixel size."""
    return min(width, height) / base


# -------------------------------------------------------------------------------------- colours

def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hexcolour(values):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in values)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ca, cb = rgb(a), rgb(b)
    return hexcolour([x + (y - x) * t for x, y in zip(ca, cb)])


def lighter(colour, t=0.35):
    return mix(colour, WHITE, t)


def darker(colour, t=0.35):
    return mix(colour, "#000000", t)


# ------------------------------------------------------------------------------------- SVG parts

def num(v):
    """A number for an SVG attribute: at most two decimals, no trailing zeros."""
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**fields):
    parts = []
    for key, value in fields.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (key, num(value) if isinstance(value, (int, float)) else value))
    return " ".join(parts)


def rect(x, y, w, h, r=0, **style):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r or None, **style)


def circle(cx, cy, r, **style):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **style)


def ellipse(cx, cy, rx, ry, **style):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style)


def poly(points, **style):
    return "<polygon %s/>" % attrs(points=" ".join("%s,%s" % (num(x), num(y)) for x, y in points), **style)


def line(points, width=DETAIL, colour=INK, **style):
    return "<polyline %s/>" % attrs(points=" ".join("%s,%s" % (num(x), num(y)) for x, y in points), fill="none",
                                     stroke=colour, stroke_width=width, stroke_linecap="round",
                                     stroke_linejoin="round", **style)


def path(d, **style):
    return "<path %s/>" % attrs(d=d, **style)


def group(*parts, **style):
    return "<g %s>%s</g>" % (attrs(**style), "".join(parts))


def linear(id, stops, x1=0, y1=0, x2=0, y2=1):
    """A gradient (defs entry) along the box of the shape that uses it; stops: (offset, colour[, opacity])."""
    body = "".join('<stop offset="%s" stop-color="%s"%s/>' % (num(s[0]), s[1], ' stop-opacity="%s"' % num(s[2]) if len(s) > 2 else "")
                   for s in stops)
    return '<linearGradient id="%s" %s>%s</linearGradient>' % (id, attrs(x1=x1, y1=y1, x2=x2, y2=y2), body)


def radial(id, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    body = "".join('<stop offset="%s" stop-color="%s"%s/>' % (num(s[0]), s[1], ' stop-opacity="%s"' % num(s[2]) if len(s) > 2 else "")
                   for s in stops)
    return '<radialGradient id="%s" %s>%s</radialGradient>' % (id, attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy), body)


class Figure:
    """Shapes drawn as one object: first every shape thickened by the outline in INK, then the fills
    over it, so touching parts share one outer outline; then the details on top."""

    def __init__(self, outline=OUTLINE):
        self.outline = outline
        self.shapes = []   # (element maker, fill)
        self.details = []

    def add(self, maker, fill):
        """maker(**style) -> element; called once for the outline pass and once with the fill."""
        self.shapes.append((maker, fill))
        return self

    def rect(self, x, y, w, h, fill, r=0):
        return self.add(lambda **s: rect(x, y, w, h, r, **s), fill)

    def poly(self, points, fill):
        return self.add(lambda **s: poly(points, **s), fill)

    def circle(self, cx, cy, r, fill):
        return self.add(lambda **s: circle(cx, cy, r, **s), fill)

    def ellipse(self, cx, cy, rx, ry, fill):
        return self.add(lambda **s: ellipse(cx, cy, rx, ry, **s), fill)

    def path(self, d, fill):
        return self.add(lambda **s: path(d, **s), fill)

    def detail(self, element):
        self.details.append(element)
        return self

    def silhouette(self, colour, opacity=1.0):
        """The whole figure, outline included, in one colour (a drop shadow)."""
        w = self.outline * 2
        return group(*(maker(fill=colour, stroke=colour, stroke_width=w, stroke_linejoin="round")
                       for maker, _ in self.shapes), opacity=opacity)

    def svg(self):
        w = self.outline * 2
        back = "".join(maker(fill=INK, stroke=INK, stroke_width=w, stroke_linejoin="round") for maker, _ in self.shapes)
        front = "".join(maker(fill=fill) for maker, fill in self.shapes)
        return back + front + "".join(self.details)


def shine(points):
    """A highlight band (white at SHINE_OPACITY) over the given outline."""
    return poly(points, fill=SHINE, fill_opacity=SHINE_OPACITY)


def document(width, height, body, defs="", view=None):
    """A whole SVG document of width x height pixels; the viewBox is `view` (x, y, w, h) or 64 x 64."""
    vx, vy, vw, vh = view or (0, 0, 64, 64)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">'
            '%s%s</svg>\n') % (width, height, num(vx), num(vy), num(vw), num(vh),
                               "<defs>%s</defs>" % defs if defs else "", body)


def card(tier, id="card"):
    """(defs, body) of the tier card behind an item or a gun: a rounded square filled with the tier
    colour, lighter at the top, in a darker border of the same colour and the outline."""
    base = TIER[tier]
    defs = linear(id, [(0, lighter(base, 0.45)), (0.55, lighter(base, 0.12)), (1, base)])
    inset = OUTLINE / 2 + 0.5
    size = 64 - 2 * inset
    body = (rect(inset, inset, size, size, CARD_RADIUS, fill="url(#%s)" % id, stroke=INK, stroke_width=OUTLINE) +
            rect(inset + OUTLINE / 2 + CARD_BORDER / 2, inset + OUTLINE / 2 + CARD_BORDER / 2,
                 size - OUTLINE - CARD_BORDER, size - OUTLINE - CARD_BORDER, CARD_RADIUS - 2,
                 fill="none", stroke=darker(base, 0.25), stroke_width=CARD_BORDER))
    return defs, body


def pips(count, y=55.5, size=3.2, colour=WHITE):
    """`count` small diamonds in a row centred at the bottom of a card: the tier of an item."""
    gap = size * 2.6
    left = 32 - gap * (count - 1) / 2
    out = []
    for i in range(count):
        cx = left + gap * i
        out.append(poly([(cx, y - size), (cx + size, y), (cx, y + size), (cx - size, y)], fill=colour,
                        stroke=INK, stroke_width=1.2, stroke_linejoin="round"))
    return "".join(out)
