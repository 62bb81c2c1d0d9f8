#!/usr/bin/env python3
"""The layering check on small scratch trees: each wrong include is reported, allowed ones are not."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "layering"))
import check_layering  # noqa: E402

# A tree shaped like the repository: engine core <- scene <- ui, platform with SDL, game core on
# the engine, a battle library that depends on the game core, the menu on the core and the shop
# on the menu (so on the core through it).
LIBRARIES = {
    "engine/core": "vortane_library(engine_core DEPS nlohmann_json::nlohmann_json)",
    "engine/scene": "vortane_library(engine_scene DEPS engine_core)",
    "engine/ui": "# the widgets\nvortane_library(engine_ui\n  DEPS engine_scene)",
    "engine/platform": "vortane_library(engine_platform DEPS engine_scene PkgConfig::SDL2)",
    "game/core": "vortane_library(game_core DEPS engine_ui)",
    "game/services": "vortane_library(game_services DEPS game_core)",
    "game/battle": "vortane_library(game_battle DEPS game_core)\ntarget_link_libraries(game_battle PUBLIC engine_platform)",
    "game/menu": "vortane_library(game_menu DEPS game_core)",
    "game/shop": "vortane_library(game_shop DEPS game_menu)",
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
    (root / "game/menu/Thing.cpp").write_text('#include "game/core/Thing.h"\n#include "engine/ui/Thing.h"\n')
    (root / "game/shop/Thing.cpp").write_text('#include "game/menu/Thing.h"\n#include "game/core/Thing.h"\n')
    # Files in subfolders of a library belong to it: the core's save code, the battle's guns.
    (root / "game/core/save").mkdir()
    (root / "game/core/save/Save.h").write_text('#pragma once\n#include "game/core/Thing.h"\n')
    (root / "game/battle/gun").mkdir()
    (root / "game/battle/gun/Gun.cpp").write_text('#include "game/core/save/Save.h"\n#include "game/battle/Thing.h"\n')
    (root / "game/main.cpp").write_text('#include "game/battle/Thing.h"\n#include "game/services/Thing.h"\n')
    if extra_line:
        path = root / file
        path.write_text(path.read_text() + extra_line + "\n")


class CheckLayeringTest(unittest.TestCase):
    def problems(self, extra_line=None, file="game/core/Thing.cpp", cmake=None):
        """The check's lines for the scratch tree with one line added to `file`, and `cmake`
        ({folder: CMakeLists text}) replacing those build files."""
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            make_tree(root, extra_line, file)
            for folder, text in (cmake or {}).items():
                (root / folder / "CMakeLists.txt").write_text(text + "\n")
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
            # The menu and the shop: the menu sees only the core of the game, the shop the core
            # and the menu; the battle and the services see neither.
            ("game/battle/Thing.cpp", '#include "game/menu/Thing.h"', "game/battle never includes game/menu"),
            ("game/battle/Thing.cpp", '#include "game/shop/Thing.h"', "game/battle never includes game/shop"),
            ("game/menu/Thing.cpp", '#include "game/battle/Thing.h"', "game/menu never includes game/battle"),
            ("game/menu/Thing.cpp", '#include "game/shop/Thing.h"', "game/menu never includes game/shop"),
            ("game/menu/Thing.cpp", '#include "game/services/Thing.h"', "game/menu never includes game/services"),
            ("game/menu/Thing.cpp", '#include "game/debug/AutoPlayer.h"', "game/menu never includes game/debug"),
            ("game/shop/Thing.cpp", '#include "game/battle/Thing.h"', "game/shop never includes game/battle"),
            ("game/shop/Thing.cpp", '#include "game/services/Thing.h"', "game/shop never includes game/services"),
            ("game/services/Thing.h", '#include "game/battle/Thing.h"', "game/services never includes game/battle"),
            ("game/services/Thing.h", '#include "game/menu/Thing.h"', "game/services never includes game/menu"),
            ("game/services/Thing.h", '#include "game/shop/Thing.h"', "game/services never includes game/shop"),
            # Includes are full paths from the root: one that climbs is refused wherever it lands.
            ("game/core/Thing.cpp", '#include "../battle/Wave.h"', "climbs with ../"),
            ("game/core/save/Save.h", '#include "game/core/../core/Thing.h"', "climbs with ../"),
            # A file in a subfolder is its library's: the battle's gun code is the battle.
            ("game/battle/gun/Gun.cpp", '#include "game/menu/Thing.h"', "game/battle never includes game/menu"),
            ("game/core/save/Save.h", '#include "game/services/Thing.h"', "game/core never includes game/services"),
        ]
        for file, line, reason in cases:
            with self.subTest(file=file, include=line):
                problems = self.problems(line, file)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(file + ":", problems[0])
                self.assertIn(reason, problems[0])

    def test_a_library_under_a_subfolder_checks_its_own_files(self):
        # A deeper CMakeLists.txt makes its folder a library of its own: its files answer to its
        # DEPS, not to the enclosing folder's.
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            make_tree(root)
            (root / "game/battle/gun/CMakeLists.txt").write_text("vortane_library(game_battle_gun DEPS engine_core)\n")
            problems = check_layering.check(root)
            self.assertEqual(len(problems), 2, problems)
            self.assertTrue(all(p.startswith("game/battle/gun/Gun.cpp:") for p in problems), problems)
            self.assertIn("game_core is not among the dependencies of game_battle_gun", problems[0])
            self.assertIn("game_battle is not among the dependencies of game_battle_gun", problems[1])

    def test_a_dependency_the_table_forbids_is_reported_at_its_cmake_line(self):
        cases = [
            # (build files replaced, the lines expected, each as fragments it must hold)
            ({"game/battle": LIBRARIES["game/battle"].replace("DEPS game_core", "DEPS game_core game_menu")},
             [("game/battle/CMakeLists.txt:1:", "game_battle declares DEPS game_menu", "game/battle never includes game/menu")]),
            ({"game/menu": "vortane_library(game_menu\n  DEPS game_core)\ntarget_link_libraries(game_menu PUBLIC game_services)"},
             [("game/menu/CMakeLists.txt:3:", "game_menu links game_services", "game/menu never includes game/services"),
              ("game/shop/CMakeLists.txt:1:", "game_shop declares DEPS game_menu, which brings in game_services",
               "game/shop never includes game/services")]),
            ({"game/services": "vortane_library(game_services DEPS game_core game_shop)"},
             [("game/services/CMakeLists.txt:1:", "game_services declares DEPS game_shop",
               "game/services never includes game/shop"),
              ("game/services/CMakeLists.txt:1:", "game_shop, which brings in game_menu",
               "game/services never includes game/menu")]),
            # Through another library: the shop would reach the battle through the menu.
            ({"game/menu": "vortane_library(game_menu DEPS game_core game_battle)"},
             [("game/menu/CMakeLists.txt:1:", "game_menu declares DEPS game_battle", "game/menu never includes game/battle"),
              ("game/shop/CMakeLists.txt:1:", "game_shop declares DEPS game_menu, which brings in game_battle",
               "game/shop never includes game/battle")]),
            ({"engine/ui": "vortane_library(engine_ui DEPS engine_scene game_core)"},
             [("engine/ui/CMakeLists.txt:1:", "engine_ui declares DEPS game_core", "engine never includes game")]),
        ]
        for cmake, expected in cases:
            with self.subTest(cmake=cmake):
                problems = self.problems(cmake=cmake)
                self.assertEqual(len(problems), len(expected), problems)
                for fragments in expected:
                    self.assertTrue(any(all(f in p for f in fragments) for p in problems), (fragments, problems))

    def test_a_wrong_deps_line_cannot_let_the_engine_include_the_game(self):
        problems = self.problems('#include "game/core/Thing.h"', "engine/ui/Thing.h",
                                 {"engine/ui": "vortane_library(engine_ui DEPS engine_scene game_core)"})
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("engine/ui/CMakeLists.txt:1: engine_ui declares DEPS game_core", problems[0])
        self.assertIn("engine/ui/Thing.h:3:", problems[1])
        self.assertIn("engine never includes game", problems[1])


if __name__ == "__main__":
    unittest.main()
