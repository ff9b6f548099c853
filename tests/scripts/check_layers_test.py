#!/usr/bin/env python3
"""The layer check on small source trees of its own: upward includes, the
allowed list and the cycles between tv_core folders, known ones too."""
import os
import types
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_check():
    # The script has no .py name: its text runs in a module of its own.
    path = os.path.join(ROOT, "scripts", "check-layers")
    module = types.ModuleType("check_layers")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


check = load_check()


def make_tree(root, files):
    """files: {path under src: [included paths]}."""
    src = os.path.join(root, "src")
    for path, includes in files.items():
        full = os.path.join(src, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write("// a test file\n")
            for name in includes:
                out.write(f'#include "{name}"\n')
    for path in files:
        for name in files[path]:
            full = os.path.join(src, name)
            if not os.path.exists(full):
                os.makedirs(os.path.dirname(full), exist_ok=True)
                open(full, "w").close()
    return src


class FolderCycles(unittest.TestCase):
    def test_components_of_more_than_one_folder(self):
        cases = [
            ("a chain", {("util", "platform"), ("config", "util")}, []),
            ("two folders", {("util", "config"), ("config", "util")}, [["config", "util"]]),
            ("a knot and a pair apart",
             {("a", "b"), ("b", "c"), ("c", "a"), ("c", "d"), ("x", "y"), ("y", "x")},
             [["a", "b", "c"], ["x", "y"]]),
            ("a long loop through a tail",
             {("p", "q"), ("q", "r"), ("r", "s"), ("s", "q"), ("s", "t")}, [["q", "r", "s"]]),
        ]
        for name, edges, expected in cases:
            with self.subTest(name):
                self.assertEqual(check.folder_cycles({edge: [("f", "g")] for edge in edges}), expected)


class ScanTree(unittest.TestCase):
    def setUp(self):
        self.saved = check.ALLOWED
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        check.ALLOWED = self.saved
        self.folder.cleanup()

    def test_upward_includes_allowed_ones_and_the_cycle_they_close(self):
        src = make_tree(self.folder.name, {
            "config/Store.cpp": ["util/Text.h"],
            "util/Text.cpp": ["util/Text.h", "config/Store.h"],
            "entities/Line.cpp": ["config/Store.h", "drawing/Table.h"],
            "drawing/Table.cpp": ["entities/Line.h"],
            "geometry/Point.h": ["config/Store.h"],
        })
        check.ALLOWED = {("entities/Line.cpp", "drawing/Table.h"): "a reason"}
        problems, used, edges = check.scan(src)
        self.assertEqual(sorted(problems), [
            "src/geometry/Point.h:2: includes config/Store.h: tv_geometry includes tv_core "
            "(tv_geometry < tv_core < tv_ui < trelvar)",
            "src/util/Text.cpp:3: includes config/Store.h: tv_core folder util/ includes the later "
            "folder config/ (" + " < ".join(check.CORE_ORDER) + ")",
        ])
        self.assertEqual(used, {("entities/Line.cpp", "drawing/Table.h")})
        # The allowed include still counts in the folder graph.
        self.assertEqual(check.folder_cycles(edges), [["config", "util"], ["drawing", "entities"]])

        lines, gone = check.cycle_report(edges, {frozenset({"drawing", "entities"}): "a reason",
                                                 frozenset({"layers", "survey"}): "another"})
        self.assertEqual(lines, [
            "check-layers: tv_core folders in a cycle: config, util",
            "  config/ -> util/: src/config/Store.cpp includes util/Text.h",
            "  util/ -> config/ [upward]: src/util/Text.cpp includes config/Store.h",
        ])
        self.assertEqual(gone, ["layers, survey"])

    def test_a_known_cycle_that_grew_is_reported_whole(self):
        src = make_tree(self.folder.name, {
            "entities/Line.cpp": ["drawing/Table.h", "entities/Arc.h"],
            "entities/Arc.cpp": ["drawing/Table.h"],
            "drawing/Table.cpp": ["layers/Manager.h"],
            "layers/Manager.cpp": ["entities/Line.h"],
        })
        check.ALLOWED = {("entities/Line.cpp", "drawing/Table.h"): "r", ("entities/Arc.cpp", "drawing/Table.h"): "r",
                         ("drawing/Table.cpp", "layers/Manager.h"): "r"}
        problems, _, edges = check.scan(src)
        self.assertEqual(problems, [])
        lines, gone = check.cycle_report(edges, {frozenset({"drawing", "entities"}): "r"})
        self.assertEqual(gone, ["drawing, entities"])
        self.assertEqual(lines[0], "check-layers: tv_core folders in a cycle: drawing, entities, layers")
        self.assertIn("  entities/ -> drawing/ [upward]: src/entities/Arc.cpp includes drawing/Table.h (and 1 more)",
                      lines)
        self.assertEqual(len(lines), 4)

    def test_the_commands_framework_includes_nothing_of_the_frame(self):
        src = make_tree(self.folder.name, {
            "commands/CCommand.cpp": ["commands/CommandHost.h", "app/ui/CMainFrame.h"],
            "commands/draw/Line.cpp": ["app/ui/CVantroView.h", "app/CVantroDoc.h"],
            "app/ui/CMainFrame.cpp": ["commands/CCommand.h", "app/ui/CVantroView.h"],
        })
        check.ALLOWED = {}
        problems, _, _ = check.scan(src)
        rule = "the commands framework includes the frame (app/ui/); go through " \
               "commands/CommandHost.h or commands/CommandView.h"
        self.assertEqual(sorted(problems), [
            f"src/commands/CCommand.cpp:3: includes app/ui/CMainFrame.h: {rule}",
            f"src/commands/draw/Line.cpp:2: includes app/ui/CVantroView.h: {rule}",
        ])


if __name__ == "__main__":
    unittest.main()
