#!/usr/bin/env python3
"""Builds scene and template documents under content/ from compact layout descriptions.

A description is a Python file in tools/uigen/layouts/ that builds object trees with the helpers
of this module (node, rect, image, text, mesh, light, ...) and registers each document it makes
with @template("Resources/Tests/TestPanel.json") or @scene("Scenes/Gallery.json"). Defaults are
left out of the output, anchors, pivots and enums are written by name, texts can be taken from the
game's text table by id, and repeated widgets are plain Python functions. See README.md.

Standard library only, and deterministic: the same descriptions give byte-identical files, and
files whose content is unchanged are not rewritten.

Usage: python3 tools/uigen/uigen.py [--content DIR] [--check] [--list] [LAYOUT ...]
  LAYOUT   names of description files (without .py) to build; all of them by default
  --check  builds everything and fails (exit 1) when a committed file differs, writing nothing
  --list   prints the content paths the descriptions make, one a line
"""

import argparse
import importlib.util
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
DEFAULT_CONTENT = ROOT / "content"
LAYOUT_DIR = HERE / "layouts"
TEXT_TABLE = ROOT / "tools" / "datagen" / "texts.tsv"

LINE_WIDTH = 110  # a JSON value that fits on one line this long is written on one line


class LayoutError(Exception):
    """A description asks for something that doesn't exist (an anchor, a text id, a reference)."""


# ---------------------------------------------------------------------------------------------
# Names for the engine's enums and presets, as the documents store them.

# Anchor presets: name -> (anchorMin, anchorMax). Pivot presets use the point names.
POINTS = {
    "top-left": (0, 1), "top": (0.5, 1), "top-right": (1, 1),
    "left": (0, 0.5), "center": (0.5, 0.5), "right": (1, 0.5),
    "bottom-left": (0, 0), "bottom": (0.5, 0), "bottom-right": (1, 0),
}
ANCHORS = {name: (p, p) for name, p in POINTS.items()}
ANCHORS.update({
    "stretch": ((0, 0), (1, 1)),
    "stretch-top": ((0, 1), (1, 1)),        # full width along the top edge
    "stretch-middle": ((0, 0.5), (1, 0.5)),  # full width through the middle
    "stretch-bottom": ((0, 0), (1, 0)),
    "stretch-left": ((0, 0), (0, 1)),       # full height along the left edge
    "stretch-center": ((0.5, 0), (0.5, 1)),  # full height through the centre
    "stretch-right": ((1, 0), (1, 1)),
})

TEXT_ANCHOR = {name: i for i, name in enumerate([
    "upper-left", "upper-center", "upper-right",
    "middle-left", "middle-center", "middle-right",
    "lower-left", "lower-center", "lower-right"])}
TEXT_ANCHOR.update({"top-left": 0, "top": 1, "top-right": 2, "left": 3, "center": 4, "right": 5,
                    "bottom-left": 6, "bottom": 7, "bottom-right": 8})

ENUMS = {
    "shape": {"box": 0, "sphere": 1, "capsule": 2, "cylinder": 3, "plane": 4, "quad": 5},
    "image_type": {"simple": 0, "sliced": 1, "filled": 2},
    "fill_method": {"horizontal": 0, "vertical": 1, "radial360": 2},
    "light_type": {"directional": 0, "point": 1},
    "clear": {"solid-color": 0, "depth-only": 1, "nothing": 2},
    "scale_mode": {"constant-pixel-size": 0, "scale-with-screen-size": 1},
    "movement": {"unrestricted": 0, "elastic": 1, "clamped": 2},
    "corner": {"upper-left": 0, "upper-right": 1, "lower-left": 2, "lower-right": 3},
    "axis": {"horizontal": 0, "vertical": 1},
    "constraint": {"flexible": 0, "fixed-column-count": 1, "fixed-row-count": 2},
    "fit": {"unconstrained": 0, "min-size": 1, "preferred-size": 2},
    "direction": {"left-to-right": 0, "right-to-left": 1, "bottom-to-top": 2, "top-to-bottom": 3},
}


def enum(kind, value):
    """The number of an enum member given by name (numbers pass through), or None for None."""
    if value is None or isinstance(value, int):
        return value
    table = ENUMS[kind] if isinstance(kind, str) else kind
    if value not in table:
        raise LayoutError(f"unknown {kind if isinstance(kind, str) else 'alignment'} {value!r}; "
                          f"one of {', '.join(table)}")
    return table[value]


def _point(value, what):
    if value is None:
        return None
    if isinstance(value, str):
        if value not in POINTS:
            raise LayoutError(f"unknown {what} {value!r}; one of {', '.join(POINTS)}")
        return list(POINTS[value])
    return list(value)


def _vec(value):
    return None if value is None else list(value)


# ---------------------------------------------------------------------------------------------
# The object model a description builds.

class Ref:
    """A component field that points at another object of the same document, by its id."""

    def __init__(self, target):
        self.target = target


def ref(target):
    return Ref(target)


class Component:
    """One component entry: its type, its fields (None values are left out) and its enabled flag."""

    def __init__(self, type, fields, enabled=None):
        self.type = type
        self.enabled = enabled
        self.fields = {k: v for k, v in fields.items() if v is not None}

    def set(self, **fields):
        """A copy with more or changed fields (None removes one)."""
        copy = Component(self.type, self.fields, self.enabled)
        for k, v in fields.items():
            if v is None:
                copy.fields.pop(k, None)
            else:
                copy.fields[k] = v
        return copy


def comp(type, /, enabled=None, **fields):
    """Any component by its type name, fields as given (`enabled` False adds it switched off)."""
    return Component(type, fields, enabled)


class Node:
    """One object: name, optional id/tag/layer/active, transform, components and children."""

    def __init__(self, name, parts, id=None, tag=None, layer=None, active=None,
                 position=None, rotation=None, scale=None):
        self.name = name
        self.id = id
        self.tag = tag
        self.layer = layer
        self.active = active
        self.position = _vec(position)
        self.rotation = _vec(rotation)
        self.scale = [scale] * 3 if isinstance(scale, (int, float)) else _vec(scale)
        self.components = []
        self.children = []
        for part in _flatten(parts):
            if isinstance(part, Component):
                self.components.append(part)
            elif isinstance(part, Node):
                self.children.append(part)
            else:
                raise LayoutError(f"{name}: {part!r} is neither a component nor a child object")


def _flatten(parts):
    for part in parts:
        if part is None:
            continue
        if isinstance(part, (list, tuple)):
            yield from _flatten(part)
        else:
            yield part


def node(name, *parts, **props):
    """An object. `parts` are its components and children in order; lists are flattened and None is
    skipped, so loops and conditions read naturally. `props`: id, tag, layer, active, position,
    rotation (Euler degrees), scale (a number scales all three axes)."""
    return Node(name, parts, **props)


# ---------------------------------------------------------------------------------------------
# Component helpers. Every argument left as None is left out, so the engine's default applies.

def rect(anchor=None, pos=None, size=None, pivot=None, anchor_min=None, anchor_max=None):
    """A RectTransform. `anchor` is a preset name (see ANCHORS), a point (x, y) or a pair of points;
    `pivot` a point name or (x, y); `pos` the anchored position; `size` the size delta (for a
    stretched rect, what is added to the stretched size: (-20, 0) is 10 in from each side)."""
    lo = hi = None
    if isinstance(anchor, str):
        if anchor not in ANCHORS:
            raise LayoutError(f"unknown anchor {anchor!r}; one of {', '.join(ANCHORS)}")
        lo, hi = ANCHORS[anchor]
    elif anchor is not None:
        anchor = list(anchor)
        lo, hi = (anchor[0], anchor[1]) if isinstance(anchor[0], (list, tuple)) else (anchor, anchor)
    return Component("RectTransform", dict(anchorMin=_vec(anchor_min if anchor_min is not None else lo),
                     anchorMax=_vec(anchor_max if anchor_max is not None else hi),
                     pivot=_point(pivot, "pivot"), anchoredPosition=_vec(pos), sizeDelta=_vec(size)))


def image(color=None, sprite=None, type=None, raycast=None, fill=None, fill_method=None, **fields):
    """An Image. `type`: simple, sliced or filled; `fill` the fill amount (makes it filled);
    `fill_method`: horizontal, vertical or radial360; `raycast` False lets pointers through."""
    if fill is not None and type is None:
        type = "filled"
    return Component("Image", dict(color=color, raycastTarget=raycast, sprite=sprite, type=enum("image_type", type),
                     fillMethod=enum("fill_method", fill_method), fillAmount=fill, **fields))


_text_table = None


def text_by_id(text_id, language="EN"):
    """The text the game's text table holds for an id (its member name), with "^" as a line break."""
    global _text_table
    if _text_table is None:
        _text_table = {}
        for line in TEXT_TABLE.read_text(encoding="utf-8").splitlines():
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) >= 3:
                _text_table[cells[0]] = {"EN": cells[1], "CN": cells[2]}
    if text_id not in _text_table:
        raise LayoutError(f"unknown text id {text_id!r} (see {TEXT_TABLE.relative_to(ROOT)})")
    return _text_table[text_id][language].replace("^", "\n")


def text(value=None, size=None, color=None, align=None, raycast=None, id=None, **fields):
    """A Text showing `value`, or the English text of the table id `id`. `align` is a name such as
    "center" or "middle-left" (see TEXT_ANCHOR); `size` the font size."""
    if id is not None:
        if value is not None:
            raise LayoutError(f"text {value!r} has both a value and the id {id!r}")
        value = text_by_id(id)
    return Component("Text", dict(text=value, fontSize=size, color=color, alignment=enum(TEXT_ANCHOR, align),
                     raycastTarget=raycast, **fields))


def canvas(**fields):
    if "scaleMode" in fields:
        fields["scaleMode"] = enum("scale_mode", fields["scaleMode"])
    return Component("Canvas", dict(**fields))


def mesh(shape, material=None, **fields):
    """A MeshRenderer drawing a primitive shape (box, sphere, capsule, cylinder, plane, quad)."""
    return Component("MeshRenderer", dict(shape=enum("shape", shape), material=material, **fields))


def light(type="directional", color=None, intensity=None, **fields):
    return Component("Light", dict(type=enum("light_type", type), color=color, intensity=intensity, **fields))


def camera(clear=None, background=None, fov=None, near=None, far=None, **fields):
    """A Camera; `clear`: solid-color, depth-only or nothing; `background` the clear colour."""
    return Component("Camera", dict(fieldOfView=fov, nearClipPlane=near, farClipPlane=far,
                     clearFlags=enum("clear", clear), clearColor=background, **fields))


def particles(material=None, **fields):
    return Component("ParticleSystem", dict(material=material, **fields))


def sprite_renderer(sprite, size=None, **fields):
    return Component("SpriteRenderer", dict(sprite=sprite, size=_vec(size), **fields))


def animator(**fields):
    return Component("Animator", dict(**fields))


def scroll_rect(content, viewport=None, movement=None, **fields):
    """A ScrollRect; `content` and `viewport` are ids of objects in the same document."""
    return Component("ScrollRect", dict(content=ref(content), viewport=None if viewport is None else ref(viewport),
                     movementType=enum("movement", movement), **fields))


def pad_sides(value):
    """A layout group's padding from a number (all sides), (horizontal, vertical), (left, right, top,
    bottom) or a dict of those names."""
    if value is None or isinstance(value, dict):
        return value
    if isinstance(value, (int, float)):
        value = (value,) * 4
    value = tuple(value)
    if len(value) == 2:
        value = (value[0], value[0], value[1], value[1])
    if len(value) != 4:
        raise LayoutError(f"padding {value!r}: give 1, 2 or 4 numbers (left, right, top, bottom)")
    return dict(zip(("left", "right", "top", "bottom"), value))


def layout_group(direction, spacing=None, padding=None, align=None, **fields):
    """A HorizontalLayoutGroup or VerticalLayoutGroup (`direction` "horizontal" / "vertical");
    `align` places the children (a TEXT_ANCHOR name); `padding` see pad_sides()."""
    type = {"horizontal": "HorizontalLayoutGroup", "vertical": "VerticalLayoutGroup"}.get(direction)
    if type is None:
        raise LayoutError(f"unknown layout direction {direction!r}; horizontal or vertical")
    return Component(type, dict(padding=pad_sides(padding), childAlignment=enum(TEXT_ANCHOR, align),
                                spacing=spacing, **fields))


def grid_group(cell, spacing=None, constraint=None, count=None, align=None, padding=None, start_corner=None,
               start_axis=None, **fields):
    """A GridLayoutGroup of `cell` (w, h) cells; `constraint` flexible / fixed-column-count /
    fixed-row-count with `count`; `start_corner` upper-left ...; `start_axis` horizontal / vertical."""
    return Component("GridLayoutGroup", dict(padding=pad_sides(padding),
                                             childAlignment=enum(TEXT_ANCHOR, align), cellSize=_vec(cell),
                                             spacing=_vec(spacing), startCorner=enum("corner", start_corner),
                                             startAxis=enum("axis", start_axis),
                                             constraint=enum("constraint", constraint), constraintCount=count,
                                             **fields))


def layout_element(**fields):
    """A LayoutElement (minWidth, preferredHeight, flexibleWidth, ignoreLayout, ...)."""
    return Component("LayoutElement", fields)


def size_fitter(horizontal=None, vertical=None):
    """A ContentSizeFitter; each fit is unconstrained, min-size or preferred-size."""
    return Component("ContentSizeFitter", dict(horizontalFit=enum("fit", horizontal), verticalFit=enum("fit", vertical)))


# ---------------------------------------------------------------------------------------------
# Documents and registration.

_outputs = {}  # content path -> (kind, builder, description file)
_current_file = None


def _register(kind, path):
    def wrap(builder):
        if path in _outputs:
            raise LayoutError(f"{path} is made by both {_outputs[path][2]} and {_current_file}")
        _outputs[path] = (kind, builder, _current_file)
        return builder
    return wrap


def template(path):
    """Registers a function returning one Node as the template document at content/<path>."""
    return _register("template", path)


def scene(path):
    """Registers a function returning a list of Nodes as the scene document at content/<path>; the
    scene is named after the file."""
    return _register("scene", path)


def embed(path, **props):
    """A fresh copy of the node of the template registered at content/<path>, to place a
    template's objects inside another document (a scene that holds a panel). `props` set the
    copy's own id, tag, layer, active, position, rotation or scale. Call it while a document is
    being built (inside a registered function), when every description has been read."""
    if path not in _outputs or _outputs[path][0] != "template":
        raise LayoutError(f"embed: no template is registered at {path!r} (is its description among the ones run?)")
    made = _outputs[path][1]()
    for key, value in props.items():
        if key not in ("id", "tag", "layer", "active", "position", "rotation", "scale"):
            raise LayoutError(f"embed: {key!r} is not a property of an object")
        setattr(made, key, [value] * 3 if key == "scale" and isinstance(value, (int, float)) else value)
    return made


def _object_json(n, ids, where):
    out = {"name": n.name}
    for key in ("id", "tag", "layer", "active", "position", "rotation", "scale"):
        value = getattr(n, key)
        if value is not None:
            out[key] = value
    if n.components:
        out["components"] = [_component_json(c, ids, f"{where}/{n.name}") for c in n.components]
    if n.children:
        out["children"] = [_object_json(c, ids, f"{where}/{n.name}") for c in n.children]
    return out


def _component_json(c, ids, where):
    out = {"type": c.type}
    if c.enabled is not None:
        out["enabled"] = c.enabled
    if c.fields:
        out["fields"] = {k: _field_json(v, ids, f"{where} {c.type}.{k}") for k, v in c.fields.items()}
    return out


def _field_json(value, ids, where):
    if isinstance(value, Ref):
        if value.target not in ids:
            raise LayoutError(f"{where} refers to id {value.target!r}, which no object of the document has")
        return {"ref": value.target}
    if isinstance(value, tuple):
        value = list(value)
    if isinstance(value, list):
        return [_field_json(v, ids, where) for v in value]
    if isinstance(value, dict):
        return {k: _field_json(v, ids, where) for k, v in value.items()}
    return value


def _collect_ids(nodes, path, ids):
    for n in nodes:
        if n.id is not None:
            if n.id in ids:
                raise LayoutError(f"{path}: id {n.id!r} is used by two objects")
            ids.add(n.id)
        _collect_ids(n.children, path, ids)


def document_json(kind, result, path):
    """The JSON value of one document built by a registered function."""
    roots = [result] if kind == "template" else list(_flatten(result))
    if kind == "template" and not isinstance(result, Node):
        raise LayoutError(f"{path}: a template's function must return one node")
    ids = set()
    _collect_ids(roots, path, ids)
    if kind == "template":
        out = _object_json(result, ids, "")
        out.setdefault("components", [])
        return out
    return {"name": pathlib.PurePosixPath(path).stem, "objects": [_object_json(n, ids, "") for n in roots]}


def render(value, indent=0):
    """JSON text with one space of indent per level. An object entry is broken into its keys, a
    component stays on one line up to twice LINE_WIDTH (it is the unit a reader scans for), and
    anything else stays on one line when it fits in LINE_WIDTH."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    is_object = isinstance(value, dict) and "name" in value and ("components" in value or "children" in value
                                                                  or "objects" in value)
    is_component = isinstance(value, dict) and "type" in value and set(value) <= {"type", "enabled", "fields"}
    if not isinstance(value, (dict, list)) or not value or (is_component and len(flat) <= 2 * LINE_WIDTH):
        return flat
    if not is_object and len(flat) + indent <= LINE_WIDTH:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {render(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + render(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def load_layouts(names=None):
    """Runs the description files (all, or those named) and returns their registered documents."""
    global _current_file
    _outputs.clear()
    files = sorted(LAYOUT_DIR.glob("*.py"))
    if names:
        wanted = set(names)
        missing = wanted - {f.stem for f in files}
        if missing:
            raise LayoutError(f"no description named {', '.join(sorted(missing))} in {LAYOUT_DIR}")
        files = [f for f in files if f.stem in wanted]
    sys.modules.setdefault("uigen", sys.modules[__name__])
    for f in files:
        _current_file = f.name
        spec = importlib.util.spec_from_file_location(f"uigen_layout_{f.stem}", f)
        module = importlib.util.module_from_spec(spec)
        # Listed under its name, so a later description can use an earlier one's functions
        # (sys.modules["uigen_layout_armory"]) without running it a second time.
        sys.modules[spec.name] = module
        spec.loader.exec_module(module)
    _current_file = None
    return dict(_outputs)


def build_all(names=None):
    """content path -> the file's text, for every registered document (of the named description
    files only, when names are given; every file is still run, so embed() finds any template)."""
    out = {}
    if names:
        load_layouts(names)  # stops on a name no description has
    documents = load_layouts()
    if names:
        wanted = {f"{name}.py" for name in names}
        documents = {path: d for path, d in documents.items() if d[2] in wanted}
    for path, (kind, builder, source) in sorted(documents.items()):
        try:
            out[path] = render(document_json(kind, builder(), path)) + "\n"
        except LayoutError as error:
            raise LayoutError(f"{source}: {path}: {error}") from None
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("layouts", nargs="*")
    parser.add_argument("--content", type=pathlib.Path, default=DEFAULT_CONTENT)
    parser.add_argument("--check", action="store_true", help="fail when a committed file is not up to date")
    parser.add_argument("--list", action="store_true", help="print the content paths that are made")
    args = parser.parse_args(argv)
    try:
        files = build_all(args.layouts)
    except LayoutError as error:
        print(f"uigen.py: {error}", file=sys.stderr)
        return 2
    if args.list:
        print("\n".join(files))
        return 0
    stale = []
    for path, text in files.items():
        target = args.content / path
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current == text:
            continue
        if args.check:
            stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
        print(f"uigen.py: wrote {target}")
    if stale:
        print(f"uigen.py: out of date in {args.content}: {', '.join(stale)}; run tools/uigen/uigen.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
