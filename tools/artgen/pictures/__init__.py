"""The register of every picture the generator draws.

Each module of this package registers its pictures with `picture(...)` when it is imported;
`all_pictures()` imports them all. A picture is a resource name (its path under content/Resources
without ".png", as the game and the layouts name it), its native size in UI units (what an Image's
setNativeSize gives it), how many texture pixels it has per unit, and a function returning its SVG.
"""

import importlib
import os
import string

import style

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(os.path.dirname(HERE), "svg")
MODULES = ["guns", "equipment", "rewards", "skills", "popups", "screens", "levels", "menu", "armory", "samples"]


class Picture:
    def __init__(self, name, size, build, scale=1, shown=(), border=None, sample=False, note=""):
        self.name = name
        self.size = size            # (width, height) in UI units
        self.build = build          # () -> SVG document text
        self.scale = scale          # texture pixels per UI unit; above 1 a sprite file says so
        self.shown = tuple(shown)   # (label, width, height): where a 1280 x 720 window shows it, in pixels
        self.border = border        # 9-slice border (left, bottom, right, top) in UI units, or None
        self.sample = sample        # a render-gallery sample, written into the build folder
        self.note = note

    @property
    def pixels(self):
        return int(round(self.size[0] * self.scale)), int(round(self.size[1] * self.scale))

    def sprite_document(self):
        """The sprite file beside the PNG, or None when the PNG alone says everything."""
        if self.scale == 1 and not self.border:
            return None
        fields = []
        if self.border:
            fields.append('"border": [%s]' % ", ".join(style.num(b * self.scale) for b in self.border))
        if self.scale != 1:
            fields.append('"pixelsPerUnit": %s' % style.num(100 * self.scale))
        return "{" + ", ".join(fields) + "}\n"


_PICTURES = []
_NAMES = set()


def picture(name, size, scale=1, shown=(), border=None, sample=False, note=""):
    """Decorator: registers the decorated function (no arguments, returns the SVG) as picture `name`."""
    def register(build):
        if name in _NAMES:
            raise ValueError("picture %s registered twice" % name)
        _NAMES.add(name)
        _PICTURES.append(Picture(name, size, build, scale, shown, border, sample, note))
        return build
    return register


def svg_file(file_name, **extra):
    """A hand-written SVG from tools/artgen/svg/: ${NAME} placeholders take the palette and stroke
    values of style.py (${INK}, ${OUTLINE}, ${TIER_2}, ...) and `extra`."""
    values = {k: (style.num(v) if isinstance(v, (int, float)) else v) for k, v in vars(style).items()
              if k.isupper()}
    values.update({"TIER_%d" % k: v for k, v in style.TIER.items()})
    values.update(extra)
    with open(os.path.join(SVG_DIR, file_name), encoding="utf-8") as f:
        text = f.read()
    try:
        return string.Template(text).substitute(values)
    except (KeyError, ValueError) as error:
        raise ValueError("svg/%s: unknown or bad placeholder %s (names are style.py's upper-case values)"
                         % (file_name, error))


def all_pictures():
    for module in MODULES:
        importlib.import_module("pictures." + module)
    return list(_PICTURES)
