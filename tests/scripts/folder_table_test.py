#!/usr/bin/env python3
"""The folder table's writer and check on small trees of their own (folders
that appear, go, move or grow, texts that are missing), and the check on this
tree, so the suite fails when docs/ARCHITECTURE.md's tables drift."""
import contextlib
import io
import os
import shutil
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_script():
    # The script has no .py name: its text runs in a module of its own.
    path = os.path.join(ROOT, "scripts", "folder-table")
    module = types.ModuleType("folder_table")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


table = load_script()

DOCUMENT = ("# Notes\n\nBefore.\n\n<!-- floors:begin -->\n<!-- floors:end -->\n\nBetween.\n\n"
            "<!-- folders:begin -->\n<!-- folders:end -->\n\nAfter.\n")
# {path under src: lines}
FILES = {
    "main.cpp": 10,
    "geometry/CFPoint.h": 40,
    "geometry/CFPoint.cpp": 60,
    "util/Text.h": 20,
    "config/Store.cpp": 100,
    "config/Rows.def": 100,
    "survey/terrain/surface/Faces.cpp": 50,
    "commands/draw/Line.cpp": 200,
    "app/ui/View.cpp": 300,
}
TEXTS = {".": "the entry", "geometry": "points", "util": "texts", "config": "the settings",
         "survey/terrain/surface": "faces", "commands/draw": "drawing commands", "app/ui": "the view"}


def put(root, path, lines):
    full = os.path.join(root, "src", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write("// a line\n" * lines)


def put_texts(root, texts):
    with open(os.path.join(root, "docs", "folders.tsv"), "w", encoding="utf-8") as out:
        out.write("# folder, tab, text\n")
        for folder, text in texts.items():
            out.write(f"{folder}\t{text}\n")


def read(root):
    with open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8") as source:
        return source.read()


class FakeTree(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        os.makedirs(os.path.join(self.root, "docs"))
        with open(os.path.join(self.root, "docs", "ARCHITECTURE.md"), "w", encoding="utf-8") as out:
            out.write(DOCUMENT)
        for path, lines in FILES.items():
            put(self.root, path, lines)
        # A folder holding no sources is not a row.
        os.makedirs(os.path.join(self.root, "src", "images", "resources"))
        open(os.path.join(self.root, "src", "images", "resources", "Picture.jpg"), "w").close()
        put_texts(self.root, TEXTS)
        self.assertEqual(table.write(self.root), [])

    def tearDown(self):
        self.folder.cleanup()

    def test_the_written_tables_hold_the_tree_and_leave_the_rest_of_the_document(self):
        text = read(self.root)
        self.assertTrue(text.startswith("# Notes\n\nBefore.\n\n<!-- floors:begin"))
        self.assertIn("<!-- floors:end -->\n\nBetween.\n\n<!-- folders:begin", text)
        self.assertTrue(text.endswith("<!-- folders:end -->\n\nAfter.\n"))
        self.assertIn("| `config/` | tv_core 3 (config) | 2 | 200 | the settings |", text)
        self.assertIn("| `survey/terrain/surface/` | tv_core 11 (survey) | 1 | 50 | faces |", text)
        self.assertIn("| `commands/draw/` | tv_ui | 1 | 200 | drawing commands |", text)
        self.assertIn("| `src/` | trelvar | 1 | 10 | the entry |", text)
        self.assertIn("| tv_ui | `app/ui/`, `commands/` | 2 | 500 |", text)
        self.assertNotIn("images", text)
        # Rows go by floor: geometry, then tv_core in its order, then tv_ui, then the program.
        rows = text[text.index("<!-- folders:begin"):]
        order = [rows.index(f"| `{folder}` |") for folder in
                 ("geometry/", "util/", "config/", "survey/terrain/surface/", "app/ui/", "commands/draw/", "src/")]
        self.assertEqual(order, sorted(order))
        self.assertEqual(table.check(self.root), [])
        # Written again, nothing changes.
        table.write(self.root)
        self.assertEqual(read(self.root), text)

    def test_each_drift_fails_the_check_and_small_growth_does_not(self):
        def grow(path, lines):
            return lambda root: put(root, path, lines)

        def add_folder(root):
            put(root, "layers/Entry.cpp", 30)
            put_texts(root, dict(TEXTS, layers="layer entries"))

        def add_subfolder(root):
            put(root, "config/rows/Rows.def", 5)
            put_texts(root, dict(TEXTS, **{"config/rows": "setting rows"}))

        def move_folder(root):
            os.rename(os.path.join(root, "src", "commands", "draw"), os.path.join(root, "src", "commands", "make"))
            put_texts(root, {("commands/make" if key == "commands/draw" else key): text
                             for key, text in TEXTS.items()})

        def remove_folder(root):
            shutil.rmtree(os.path.join(root, "src", "util"))
            put_texts(root, {key: text for key, text in TEXTS.items() if key != "util"})

        cases = [
            ("lines grown by a fifth", grow("config/Store.cpp", 140), []),
            ("lines grown by more than a quarter", grow("config/Store.cpp", 160),
             ["floors: tv_core 3 (config) has 260 lines, the table says 200",
              "folders: `config/` has 260 lines, the table says 200"]),
            ("a floor's lines shrunk by more than a quarter", lambda root: os.remove(
                os.path.join(root, "src", "app", "ui", "View.cpp")) or put(root, "app/ui/View.cpp", 100),
             ["floors: tv_ui has 300 lines, the table says 500",
              "folders: `app/ui/` has 100 lines, the table says 300"]),
            ("files doubled", grow("config/More.h", 1),
             ["floors: tv_core 3 (config) has 3 files, the table says 2",
              "folders: `config/` has 3 files, the table says 2"]),
            ("a folder appears", add_folder,
             ["floors: tv_core 9 (layers) is not in the table", "folders: `layers/` is not in the table"]),
            ("a folder appears below another on its floor", add_subfolder,
             ["floors: tv_core 3 (config)'s folders differ: the tree has `config/` (2 folders), the table `config/`",
              "floors: tv_core 3 (config) has 3 files, the table says 2",
              "folders: `config/rows/` is not in the table"]),
            ("a folder disappears", remove_folder,
             ["floors: tv_core 2 (util) is in the table but not in the tree",
              "folders: `util/` is in the table but not in the tree"]),
            ("a folder moves", move_folder,
             ["folders: `commands/make/` is not in the table",
              "folders: `commands/draw/` is in the table but not in the tree"]),
            ("a folder without a text", lambda root: put(root, "layers/Entry.cpp", 30),
             ["`layers/` has no text in docs/folders.tsv; describe what it holds",
              "floors: tv_core 9 (layers) is not in the table", "folders: `layers/` is not in the table"]),
            ("a text changed", lambda root: put_texts(root, dict(TEXTS, util="numbers")),
             ["folders: `util/`'s holds is 'numbers', the table says 'texts'"]),
            ("a text whose folder is gone", lambda root: put_texts(root, dict(TEXTS, macro="macros")),
             ["docs/folders.tsv describes `macro/`, which holds no sources"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as copy:
                root = os.path.join(copy, "tree")
                shutil.copytree(self.root, root)
                change(root)
                self.assertEqual(table.check(root), expected)

    def test_nothing_is_written_while_a_folder_has_no_text(self):
        put(self.root, "layers/Entry.cpp", 30)
        before = read(self.root)
        self.assertEqual(table.write(self.root), ["`layers/` has no text in docs/folders.tsv; describe what it holds"])
        self.assertEqual(read(self.root), before)

    def test_bad_input_is_named_and_changes_nothing(self):
        def run(*arguments):
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                code = table.main(list(arguments) + ["--root", self.root])
            return code, errors.getvalue()

        before = read(self.root)
        cases = [
            ("no marker", lambda: self.write_document("# Notes\n"), "--write",
             "expected one region between <!-- floors:begin --> and <!-- floors:end -->, found 0"),
            ("a line without a tab", lambda: self.write_texts("util texts\n"), "--check",
             "docs/folders.tsv:1: not a folder, a tab and a text"),
            ("a folder described twice", lambda: self.write_texts("util\ta\nutil\tb\n"), "--check",
             "docs/folders.tsv:2: util is described twice"),
            ("a bar in a text", lambda: self.write_texts("util\ta | b\n"), "--write",
             "docs/folders.tsv:1: a text may not hold '|'"),
        ]
        for name, spoil, mode, message in cases:
            with self.subTest(name):
                put_texts(self.root, TEXTS)
                self.write_document(before)
                spoil()
                spoiled = read(self.root)
                code, errors = run(mode)
                self.assertEqual(code, 2)
                self.assertIn(message, errors)
                self.assertEqual(read(self.root), spoiled)
        self.write_document(before)
        put_texts(self.root, TEXTS)
        self.assertEqual(run("--check"), (0, ""))
        code, errors = run("--tidy")
        self.assertEqual(code, 2)
        self.assertIn("usage:", errors)

    def write_document(self, text):
        with open(os.path.join(self.root, "docs", "ARCHITECTURE.md"), "w", encoding="utf-8") as out:
            out.write(text)

    def write_texts(self, text):
        with open(os.path.join(self.root, "docs", "folders.tsv"), "w", encoding="utf-8") as out:
            out.write(text)


class ThisTree(unittest.TestCase):
    def test_the_tables_of_the_architecture_notes_match_src(self):
        self.assertEqual(table.check(ROOT), [])


if __name__ == "__main__":
    unittest.main()
