#!/usr/bin/env python3
"""Fails when a library's source includes a header of a library it does not depend on.

Every folder whose CMakeLists.txt calls vortane_library(NAME DEPS ...) is a library. Its allowed
includes are its own folder plus every project library reachable through those DEPS and any
target_link_libraries(NAME ...) calls on it, so a new folder (the battle, the menu, the shop, a
debug library) is covered as soon as it declares itself. On top of what the build files say, a
small fixed table holds the rules a wrong DEPS line must not be able to lift:

  * nothing under engine/ includes game/;
  * game/core includes none of game/battle, game/menu, game/shop, game/services, game/debug;
  * only engine/platform and engine/render include SDL or OpenGL headers;
  * no library includes tests/ or the program's own files (game/main.cpp, game/GameSetup.h).

Run by CTest from the source root (LayeringFollowsDeclaredDependencies); prints one line per
offending include and exits 1, or exits 0 when the tree is clean.
"""

import argparse
import pathlib
import re
import sys

LAYERS = ("engine", "game")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}

# Folder prefixes a library under the first entry may never include, whatever its DEPS say.
FORBIDDEN = [
    ("engine/", "game/"),
    ("game/core", "game/battle"),
    ("game/core", "game/menu"),
    ("game/core", "game/shop"),
    ("game/core", "game/services"),
    ("game/core", "game/debug"),
]
# The only libraries that may include the window system or the graphics API.
SDL_GL_FOLDERS = ("engine/platform", "engine/render")
SDL_GL_HEADER = re.compile(r"^(SDL[^/]*\.h|SDL2/|GL/|GLES\d*/|EGL/|glad/|KHR/)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
CALL = re.compile(r"\b(vortane_library|target_link_libraries)\s*\(([^)]*)\)", re.DOTALL)
CMAKE_KEYWORDS = {"DEPS", "SUBFOLDERS", "PUBLIC", "PRIVATE", "INTERFACE"}


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_libraries(root):
    """Maps library name -> (folder relative to root, set of direct dependency names)."""
    libraries = {}
    links = []
    for layer in LAYERS:
        for cmake in sorted((root / layer).rglob("CMakeLists.txt")):
            folder = cmake.parent.relative_to(root).as_posix()
            for kind, args in CALL.findall(strip_cmake_comments(cmake.read_text(encoding="utf-8"))):
                words = args.split()
                if not words:
                    continue
                deps = {w for w in words[1:] if w not in CMAKE_KEYWORDS}
                if kind == "vortane_library":
                    libraries[words[0]] = (folder, set(deps))
                else:
                    links.append((words[0], deps))
    for name, deps in links:
        if name in libraries:
            libraries[name][1].update(deps)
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
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check(root):
    root = pathlib.Path(root)
    libraries = read_libraries(root)
    folders = {folder: name for name, (folder, _) in libraries.items()}
    problems = []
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
                why = verdict(folder, match.group(2), folders, allowed)
                if why:
                    problems.append(f"{relative}:{line}: includes \"{match.group(2)}\": {why}")
    return problems


def verdict(folder, header, folders, allowed):
    """Why `folder` may not include `header`, or None when it may."""
    if SDL_GL_HEADER.match(header):
        if folder in SDL_GL_FOLDERS:
            return None
        return "only " + " and ".join(SDL_GL_FOLDERS) + " include SDL or GL"
    if header.startswith("tests/"):
        return "library code never includes tests"
    if not header.startswith(tuple(layer + "/" for layer in LAYERS)):
        return None  # the standard library or a system package
    for source_prefix, target_prefix in FORBIDDEN:
        if folder.startswith(source_prefix) and header.startswith(target_prefix):
            return f"{source_prefix.rstrip('/')} never includes {target_prefix.rstrip('/')}"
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
        print(f"{len(problems)} include(s) cross the declared layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
