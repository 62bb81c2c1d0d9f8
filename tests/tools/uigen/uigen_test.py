"""Checks of tools/uigen/uigen.py: what a description turns into, and the errors it must catch."""

import contextlib
import io
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "uigen"))
import uigen  # noqa: E402
from uigen import LayoutError, comp, document_json, image, node, rect, ref, text  # noqa: E402


def fields(component):
    return document_json("template", node("X", component), "t.json")["components"][0].get("fields", {})


class AnchorTest(unittest.TestCase):
    def test_presets_give_the_anchor_corners(self):
        cases = [
            ("center", [0.5, 0.5], [0.5, 0.5]),
            ("top-left", [0, 1], [0, 1]),
            ("bottom-right", [1, 0], [1, 0]),
            ("stretch", [0, 0], [1, 1]),
            ("stretch-top", [0, 1], [1, 1]),
            ("stretch-left", [0, 0], [0, 1]),
            ((0.25, 0.75), [0.25, 0.75], [0.25, 0.75]),
            (((0, 0.2), (1, 0.8)), [0, 0.2], [1, 0.8]),
        ]
        for anchor, lo, hi in cases:
            with self.subTest(anchor=anchor):
                f = fields(rect(anchor))
                self.assertEqual((f["anchorMin"], f["anchorMax"]), (lo, hi))

    def test_an_explicit_corner_overrides_the_preset(self):
        f = fields(rect("stretch", anchor_max=(1, 0.5), pivot="top"))
        self.assertEqual((f["anchorMin"], f["anchorMax"], f["pivot"]), ([0, 0], [1, 0.5], [0.5, 1]))


class OutputTest(unittest.TestCase):
    def test_unset_values_are_left_out(self):
        self.assertEqual(document_json("scene", [node("A")], "Scenes/S.json"),
                         {"name": "S", "objects": [{"name": "A"}]})
        # A template root always has a component list, as the loader of an empty template expects.
        self.assertEqual(document_json("template", node("T"), "t.json"), {"name": "T", "components": []})
        self.assertEqual(fields(rect()), {})
        self.assertEqual(fields(image("#FFFFFF")), {"color": "#FFFFFF"})

    def test_names_become_the_numbers_documents_store(self):
        cases = [
            (text("a", align="middle-left"), "alignment", 3),
            (text("a", align="center"), "alignment", 4),
            (image(sprite="s", type="sliced"), "type", 1),
            (image(fill=0.5), "type", 2),
            (image(fill=0.5, fill_method="radial360"), "fillMethod", 2),
            (uigen.mesh("cylinder"), "shape", 3),
            (uigen.light("point"), "type", 1),
            (uigen.camera("depth-only"), "clearFlags", 1),
            (uigen.grid_group((10, 10), constraint="fixed-row-count", count=2), "constraint", 2),
            (uigen.grid_group((10, 10), start_corner="lower-left"), "startCorner", 2),
            (uigen.size_fitter(vertical="preferred-size"), "verticalFit", 2),
            (uigen.layout_group("vertical", align="lower-right"), "childAlignment", 8),
        ]
        for component, key, number in cases:
            with self.subTest(key=key, number=number):
                self.assertEqual(fields(component)[key], number)

    def test_padding_takes_one_two_or_four_numbers(self):
        cases = [
            (5, {"left": 5, "right": 5, "top": 5, "bottom": 5}),
            ((10, 6), {"left": 10, "right": 10, "top": 6, "bottom": 6}),
            ((1, 2, 3, 4), {"left": 1, "right": 2, "top": 3, "bottom": 4}),
        ]
        for given, expected in cases:
            with self.subTest(given=given):
                self.assertEqual(fields(uigen.layout_group("horizontal", padding=given))["padding"], expected)

    def test_parts_keep_their_order_and_lists_and_none_are_flattened(self):
        n = node("Row", rect(), [node(f"Cell{i}") for i in range(3)], None, comp("Marker"), id="row", scale=2)
        j = document_json("template", n, "t.json")
        self.assertEqual([c["type"] for c in j["components"]], ["RectTransform", "Marker"])
        self.assertEqual([c["name"] for c in j["children"]], ["Cell0", "Cell1", "Cell2"])
        self.assertEqual(j["scale"], [2, 2, 2])

    def test_text_by_id_comes_from_the_text_table_with_line_breaks(self):
        self.assertEqual(fields(text(id="COIN"))["text"], "Gold")
        table = [l.split("\t") for l in uigen.TEXT_TABLE.read_text(encoding="utf-8").splitlines()
                 if l and not l.startswith("#")]
        broken = next(row for row in table if "^" in row[1])
        self.assertEqual(fields(text(id=broken[0]))["text"], broken[1].replace("^", "\n"))

    def test_a_reference_names_an_object_of_the_same_document(self):
        n = node("List", comp("ScrollRect", content=ref("content")), node("Content", id="content"))
        self.assertEqual(document_json("template", n, "t.json")["components"][0]["fields"]["content"],
                         {"ref": "content"})

    def test_rendered_text_reads_back_as_the_same_value(self):
        long_list = [{"ID": 100000 + i, "audioClip": f"Audio/Clip{i}"} for i in range(40)]
        doc = document_json("scene", [
            node("A", comp("Big", list=long_list, name="金币"), node("B", rect("stretch", size=(-20, 0)))),
            node("C", position=(0.1, 2, -3.5))], "Scenes/S.json")
        self.assertEqual(json.loads(uigen.render(doc)), doc)
        self.assertTrue(all(len(line) < 3 * uigen.LINE_WIDTH for line in uigen.render(doc).splitlines()))


class ErrorTest(unittest.TestCase):
    def test_mistakes_are_reported_with_what_was_asked(self):
        cases = [
            ("unknown anchor", lambda: rect("middle-top"), "middle-top"),
            ("unknown pivot", lambda: rect(pivot="upper"), "upper"),
            ("unknown alignment", lambda: text("a", align="centre"), "centre"),
            ("unknown shape", lambda: uigen.mesh("cube"), "cube"),
            ("unknown text id", lambda: text(id="NoSuchText"), "NoSuchText"),
            ("text and id", lambda: text("a", id="COIN"), "COIN"),
            ("not a part", lambda: node("A", "oops"), "oops"),
            ("bad padding", lambda: uigen.layout_group("vertical", padding=(1, 2, 3)), "padding"),
            ("bad direction", lambda: uigen.layout_group("diagonal"), "diagonal"),
            ("missing reference",
             lambda: document_json("template", node("A", comp("ScrollRect", content=ref("nowhere"))), "t.json"),
             "nowhere"),
            ("duplicate id",
             lambda: document_json("scene", [node("A", id="same"), node("B", node("C", id="same"))], "s.json"),
             "same"),
            ("template of a list", lambda: document_json("template", [node("A")], "t.json"), "one node"),
        ]
        for name, make, mention in cases:
            with self.subTest(name):
                with self.assertRaises(LayoutError) as caught:
                    make()
                self.assertIn(mention, str(caught.exception))


class EmbedTest(unittest.TestCase):
    """A registered template's node placed inside another document (a scene holding a panel)."""

    def setUp(self):
        self.saved = dict(uigen._outputs)
        uigen._outputs.clear()
        uigen.template("Resources/T.json")(lambda: node("Panel", rect(), node("Row", id="row")))

    def tearDown(self):
        uigen._outputs.clear()
        uigen._outputs.update(self.saved)

    def test_the_copy_keeps_the_template_and_takes_its_own_properties(self):
        made = uigen.embed("Resources/T.json", id="panel", active=False, scale=2)
        scene = document_json("scene", [node("Canvas", made, comp("Holder", list=ref("panel")))], "Scenes/S.json")
        canvas = scene["objects"][0]
        placed = canvas["children"][0]
        self.assertEqual((placed["name"], placed["id"], placed["active"], placed["scale"]), ("Panel", "panel", False, [2, 2, 2]))
        self.assertEqual(placed["children"][0]["name"], "Row")
        self.assertEqual(canvas["components"][0]["fields"]["list"], {"ref": "panel"})
        self.assertIsNot(uigen.embed("Resources/T.json"), uigen.embed("Resources/T.json"))
        self.assertNotIn("id", document_json("template", uigen._outputs["Resources/T.json"][1](), "T.json"))

    def test_an_unknown_template_or_property_is_an_error(self):
        for make, mention in [(lambda: uigen.embed("Resources/None.json"), "Resources/None.json"),
                              (lambda: uigen.embed("Resources/T.json", colour="red"), "colour")]:
            with self.subTest(mention=mention):
                with self.assertRaises(LayoutError) as caught:
                    make()
                self.assertIn(mention, str(caught.exception))


class CheckTest(unittest.TestCase):
    def run_tool(self, *args):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            code = uigen.main(list(args))
        return code, err.getvalue()

    def test_check_fails_on_a_missing_or_changed_file_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            content = pathlib.Path(tmp)
            code, err = self.run_tool("--content", tmp, "--check")
            self.assertEqual(code, 1)
            self.assertEqual(list(content.iterdir()), [])
            self.assertEqual(self.run_tool("--content", tmp)[0], 0)
            self.assertEqual(self.run_tool("--content", tmp, "--check")[0], 0)
            made = content / "Resources" / "Tests" / "TestPanel.json"
            made.write_text(made.read_text(encoding="utf-8").replace("800", "801"), encoding="utf-8")
            code, err = self.run_tool("--content", tmp, "--check")
            self.assertEqual(code, 1)
            self.assertIn("TestPanel.json", err)
            self.assertIn("801", made.read_text(encoding="utf-8"))

    def test_naming_one_description_still_embeds_the_templates_of_the_others(self):
        made = uigen.build_all(["levels"])
        self.assertTrue(made)
        self.assertTrue(all(path.startswith("Scenes/Level_") for path in made), list(made))
        self.assertIn('"name": "CutGunPanel"', made["Scenes/Level_City.json"])

    def test_unknown_description_name_is_an_error(self):
        code, err = self.run_tool("--list", "no_such_layout")
        self.assertEqual(code, 2)
        self.assertIn("no_such_layout", err)


if __name__ == "__main__":
    unittest.main()
