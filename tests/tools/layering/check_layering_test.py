#!/usr/bin/env python3
"""The layering check on small scratch trees: each wrong include is reported, allowed ones are not."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "layering"))
import check_layering  # noqa: E402

# A tree shaped like the repository: engine core <- scene <- ui, platform with SDL, game core on
# the engine, and a battle library that appears later and depends on the game core.
LIBRARIES = {
    "engine/core": "vortane_library(engine_core DEPS nlohmann_json::nlohmann_json)",
    "engine/scene": "vortane_library(engine_scene DEPS engine_core)",
    "engine/ui": "# the widgets\nvortane_library(engine_ui\n  DEPS engine_scene)",
    "engine/platform": "vortane_library(engine_platform DEPS engine_scene PkgConfig::SDL2)",
    "game/core": "vortane_library(game_core DEPS engine_ui)",
    "game/services": "vortane_library(game_services DEPS game_core)",
    "game/battle": "vortane_library(game_battle DEPS game_core)\ntarget_link_libraries(game_battle PUBLIC engine_platform)",
}


def make_tree(root, extra_line=None, file="game/core/Thing.cpp"):
    for folder, cmake in LIBRARIES.items():
        (root / folder).mkdir(parents=True)
        (root / folder / "CMakeLists.txt").write_text(cmake + "\n")
        (root / folder / "Thing.h").write_text("#pragma once\n#include <vector>\n")
    (root / "engine/scene/Thing.cpp").write_text('#include "engine/core/Thing.h"\n')
    (root / "engine/platform/Thing.cpp").write_text("#include <SDL.h>\n#include <GL/gl.h>\n")
    (root / "game/core/Thing.cpp").write_text('#include "engine/ui/Thing.h"\n#include "engine/core/Thing.h"\n')
    (root / "game/battle/Thing.cpp").write_text('#include "game/core/Thing.h"\n#include "engine/platform/Thing.h"\n')
    (root / "game/main.cpp").write_text('#include "game/battle/Thing.h"\n#include "game/services/Thing.h"\n')
    if extra_line:
        path = root / file
        path.write_text(path.read_text() + extra_line + "\n")


class CheckLayeringTest(unittest.TestCase):
    def problems(self, extra_line=None, file="game/core/Thing.cpp"):
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            make_tree(root, extra_line, file)
            return check_layering.check(root)

    def test_a_tree_that_keeps_its_layers_is_clean(self):
        self.assertEqual(self.problems(), [])

    def test_each_crossing_include_is_reported_with_its_file_and_line(self):
        cases = [
            ("engine/core/Thing.h", '#include "game/core/Thing.h"', "engine never includes game"),
            ("engine/core/Thing.h", '#include "engine/scene/Thing.h"', "not among the dependencies"),
            ("engine/ui/Thing.h", "#include <SDL.h>", "include SDL or GL"),
            ("engine/ui/Thing.h", "#include <SDL2/SDL_ttf.h>", "include SDL or GL"),
            ("game/core/Thing.cpp", "#include <GL/gl.h>", "include SDL or GL"),
            ("game/core/Thing.cpp", '#include "game/services/Thing.h"', "game/core never includes game/services"),
            ("game/core/Thing.cpp", '#include "game/battle/Thing.h"', "game/core never includes game/battle"),
            ("game/core/Thing.cpp", '#include "game/menu/Panel.h"', "game/core never includes game/menu"),
            ("game/core/Thing.cpp", '#include "engine/platform/Thing.h"', "not among the dependencies"),
            ("game/battle/Thing.cpp", '#include "game/services/Thing.h"', "not among the dependencies"),
            ("game/services/Thing.h", '#include "tests/game/Fixture.h"', "never includes tests"),
            ("game/services/Thing.h", '  #  include "game/GameSetup.h"', "not a library header"),
        ]
        for file, line, reason in cases:
            with self.subTest(file=file, include=line):
                problems = self.problems(line, file)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(file + ":", problems[0])
                self.assertIn(reason, problems[0])

    def test_a_wrong_deps_line_cannot_let_the_engine_include_the_game(self):
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            make_tree(root, '#include "game/core/Thing.h"', "engine/ui/Thing.h")
            (root / "engine/ui/CMakeLists.txt").write_text("vortane_library(engine_ui DEPS engine_scene game_core)\n")
            problems = check_layering.check(root)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("engine never includes game", problems[0])


if __name__ == "__main__":
    unittest.main()
