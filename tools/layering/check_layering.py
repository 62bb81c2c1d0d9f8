#!/usr/bin/env python3
"""Fails when a library's source includes a header of a library it does not depend on.

Every folder whose CMakeLists.txt calls vortane_library(NAME DEPS ...) is a library; its files are
every source under that folder (subfolders included) except those of a deeper library. Its
allowed includes are its own folder plus every project library reachable through those DEPS and
any target_link_libraries(NAME ...) calls on it, so a new folder (the battle, the menu, the shop,
a debug library) is covered as soon as it declares itself. On top of what the build files say, a
small fixed table holds the rules a wrong DEPS line must not be able to lift:

  * nothing under engine/ includes game/;
  * game/core includes none of game/battle, game/menu, game/shop, game/services, game/debug;
  * game/menu includes, of the game, only game/core (not the battle, the shop, the services or
    the debug library): it reaches the shop through panel keys and the ShopHooks world service;
  * game/shop includes, of the game, only game/core and game/menu;
  * game/battle includes neither game/menu nor game/shop;
  * game/services includes none of game/battle, game/menu, game/shop;
  * only engine/platform and engine/render include SDL or OpenGL headers;
  * no library includes tests/ or the program's own files (game/main.cpp, game/GameSetup.h);
  * a quoted include never climbs with "../": includes are full paths from the repository root.

A DEPS or target_link_libraries line that makes a library depend (directly or through another
library) on one the table keeps it from is reported at that line, naming the library that
declares it, even before any source includes a header of it.

Run by CTest from the source root (LayeringFollowsDeclaredDependencies); prints one line per
offending include or dependency and exits 1, or exits 0 when the tree is clean.
"""

import argparse
import pathlib
import re
import sys

LAYERS = ("engine", "game")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}

# Folders a library under the key may never include or depend on, whatever its DEPS say.
FORBIDDEN = {
    "engine": ("game",),
    "game/core": ("game/battle", "game/menu", "game/shop", "game/services", "game/debug"),
    "game/menu": ("game/battle", "game/shop", "game/services", "game/debug"),
    "game/shop": ("game/battle", "game/services", "game/debug"),
    "game/battle": ("game/menu", "game/shop"),
    "game/services": ("game/battle", "game/menu", "game/shop"),
}
# The only libraries that may include the window system or the graphics API.
SDL_GL_FOLDERS = ("engine/platform", "engine/render")
SDL_GL_HEADER = re.compile(r"^(SDL[^/]*\.h|SDL2/|GL/|GLES\d*/|EGL/|glad/|KHR/)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
CALL = re.compile(r"\b(vortane_library|target_link_libraries)\s*\(([^)]*)\)", re.DOTALL)
WORD = re.compile(r"\S+")
CMAKE_KEYWORDS = {"DEPS", "SUBFOLDERS", "PUBLIC", "PRIVATE", "INTERFACE"}


def under(path, folder):
    """Whether a repository path is `folder` or lies inside it (whole path components only)."""
    return path == folder or path.startswith(folder + "/")


def forbidden_rule(source_folder, target_path):
    """The fixed rule that keeps `source_folder` from `target_path`, as "a never includes b", or None."""
    for source, targets in FORBIDDEN.items():
        if not under(source_folder, source):
            continue
        for target in targets:
            if under(target_path, target):
                return f"{source} never includes {target}"
    return None


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_libraries(root):
    """Maps library name -> (folder relative to root, {dependency name: where it is declared}).

    Where a dependency is declared is (CMakeLists.txt path relative to root, line, the call).
    """
    libraries = {}
    links = []
    for layer in LAYERS:
        for cmake in sorted((root / layer).rglob("CMakeLists.txt")):
            relative = cmake.relative_to(root).as_posix()
            folder = cmake.parent.relative_to(root).as_posix()
            text = strip_cmake_comments(cmake.read_text(encoding="utf-8"))
            for call in CALL.finditer(text):
                words = [(w.group(), text.count("\n", 0, call.start(2) + w.start()) + 1)
                         for w in WORD.finditer(call.group(2))]
                if not words:
                    continue
                kind = call.group(1)
                deps = {w: (relative, line, kind) for w, line in words[1:] if w not in CMAKE_KEYWORDS}
                if kind == "vortane_library":
                    libraries[words[0][0]] = (folder, deps)
                else:
                    links.append((words[0][0], deps))
    for name, deps in links:
        if name in libraries:
            for dep, where in deps.items():
                libraries[name][1].setdefault(dep, where)
    return libraries


def reachable(libraries, name):
    seen, stack = set(), [name]
    while stack:
        current = stack.pop()
        if current in seen or current not in libraries:
            continue
        seen.add(current)
        stack.extend(libraries[current][1])
    return seen


def owner(folders, path):
    """The library folder a repository path belongs to (longest prefix), or None."""
    best = None
    for folder in folders:
        if under(path, folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check(root):
    root = pathlib.Path(root)
    libraries = read_libraries(root)
    folders = {folder: name for name, (folder, _) in libraries.items()}
    problems = check_dependencies(libraries)
    for name, (folder, _) in sorted(libraries.items()):
        allowed = {libraries[dep][0] for dep in reachable(libraries, name)}
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
                continue
            relative = source.relative_to(root).as_posix()
            if owner(folders, relative) != folder:
                continue  # a nested library checks its own files
            text = source.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                why = verdict(folder, match.group(1), match.group(2), folders, allowed)
                if why:
                    problems.append(f"{relative}:{line}: includes \"{match.group(2)}\": {why}")
    return problems


def check_dependencies(libraries):
    """One line per declared dependency that brings a library one the fixed table keeps it from."""
    problems = []
    for name, (folder, deps) in sorted(libraries.items()):
        reported = set()
        for dep, (cmake, line, kind) in sorted(deps.items(), key=lambda item: item[1][1]):
            verb = "declares DEPS" if kind == "vortane_library" else "links"
            for reached in sorted(reachable(libraries, dep)):
                why = forbidden_rule(folder, libraries[reached][0])
                if not why or reached in reported:
                    continue
                reported.add(reached)
                through = "" if reached == dep else f", which brings in {reached}"
                problems.append(f"{cmake}:{line}: {name} {verb} {dep}{through}: {why}")
    return problems


def verdict(folder, delimiter, header, folders, allowed):
    """Why `folder` may not include `header` (written between `delimiter`s), or None when it may."""
    if delimiter == '"' and ".." in header.split("/"):
        return "climbs with ../; include by the full path from the repository root"
    if SDL_GL_HEADER.match(header):
        if folder in SDL_GL_FOLDERS:
            return None
        return "only " + " and ".join(SDL_GL_FOLDERS) + " include SDL or GL"
    if header.startswith("tests/"):
        return "library code never includes tests"
    if not header.startswith(tuple(layer + "/" for layer in LAYERS)):
        return None  # the standard library or a system package
    why = forbidden_rule(folder, header)
    if why:
        return why
    target = owner(folders, header)
    if target is None:
        return "not a library header (the program's own files are not for libraries)"
    if target not in allowed:
        return f"{folders[target]} is not among the dependencies of {folders[folder]}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2], type=pathlib.Path,
                        help="the source tree (default: this script's repository)")
    args = parser.parse_args()
    problems = check(args.root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) or dependencies cross the declared layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
