#!/usr/bin/env python3
"""The renovation's counts on small texts and trees of their own: virtual
declarations however they are written, includers, and the cycles between
tv_ui folders; and the printed grep commands give the figures printed."""
import os
import subprocess
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_script():
    # The script has no .py name: its text runs in a module of its own.
    path = os.path.join(ROOT, "scripts", "house-counts")
    module = types.ModuleType("house_counts")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


counts = load_script()


def make_tree(root, files):
    """files: {path under root: text}."""
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class VirtualMembers(unittest.TestCase):
    def test_each_declaration_counts_once(self):
        head = "class CObject { public: virtual ~CObject(); };\n"
        cases = [
            ("one a line, pure and destructor",
             "class CDrawObject : public CObject {\n public:\n  ~CDrawObject() override;\n"
             "  virtual void Draw() = 0;\n  virtual int Count() const;\n  int Plain() const;\n};\n", 3),
            ("a declaration over three lines and an inline body with braces",
             "class CDrawObject {\n public:\n  virtual bool Crosses(const CFRect& r,\n"
             "                       int option = {}) const {\n    if (option) { return true; }\n"
             "    return false;\n  }\n  [[nodiscard]] virtual\n    int Kind() const { return 0; }\n"
             "  void Other() {}\n};\n", 2),
            ("the word in comments and strings, and members that are not functions",
             "class CDrawObject {\n  // virtual void Gone();\n  /* virtual int Old(); */\n"
             "  const char* m_text = \"virtual void Quoted();\";\n  int m_count{0};\n"
             "  virtual void Real();\n};\n", 1),
            ("a nested type's virtuals and another class's are not the base's",
             "class DrawObjectCache {\n public:\n  virtual ~DrawObjectCache() = default;\n};\n"
             "class CDrawObject {\n  struct Inner {\n    virtual void Hidden();\n  };\n"
             "  enum class Kind { kA, kB };\n protected:\n  virtual void Seen() final;\n"
             "  int GetTypeCode() const override { return 0; }\n};\n", 2),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(len(counts.virtual_members(head + text, "CDrawObject")), expected)

    def test_the_entity_base_has_at_least_its_virtual_lines(self):
        # Every line of the base's own body that starts a virtual declaration is one of those counted.
        with open(os.path.join(ROOT, "src", "entities", "CDrawObject.h"), encoding="utf-8") as source:
            text = source.read()
        found = counts.virtual_members(text, "CDrawObject")
        code = counts.layers.NOT_CODE.sub(counts.layers.blank, text)
        start, end = counts.class_body(code, "CDrawObject")
        lines = [line for line in code[start:end].split("\n") if "virtual" in line.split("{")[0]]
        self.assertGreaterEqual(len(found), len(lines))
        self.assertEqual(len([one for one in found if "virtual" in one.split("(")[0]]), len(lines))


class Trees(unittest.TestCase):
    def test_includers_and_ui_folder_cycles(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {
                "src/app/CVantroDoc.h": "// the document\n",
                "src/app/Files.cpp": '#include "app/CVantroDoc.h"\n',
                "src/app/ui/View.cpp": '  #  include "app/CVantroDoc.h"\n#include "commands/CCommand.h"\n',
                "src/commands/CCommand.h": '#include "commands/draw/Line.h"\n',
                "src/commands/draw/Line.h": '#include "app/ui/View.h"\n// #include "app/CVantroDoc.h"\n',
                "src/app/ui/View.h": "",
                "src/print/Run.cpp": '#include "settings/Tree.h"\n',
                "src/settings/Tree.h": '#include "print/Run.h"\n',
                "src/print/Run.h": "",
                "src/controls/Grid.h": '#include "app/ui/View.h"\n',
                "tests/app/DocTest.cpp": '#include "app/CVantroDoc.h"\n',
                "tests/app/notes.txt": '#include "app/CVantroDoc.h"\n',
                "bench/DocBench.cpp": '#include "app/CVantroDocument.h"\n',
            })
            self.assertEqual(counts.includers(root, ["src", "tests", "bench"], "app/CVantroDoc.h"), 3)
            cycles = counts.layers.folder_cycles(counts.ui_folder_edges(os.path.join(root, "src")))
            self.assertEqual(cycles, [["app/ui", "commands", "commands/draw"], ["print", "settings"]])
            rows = dict((what, figure) for what, figure, _ in counts.counts(root))
            self.assertEqual(rows["tv_ui folders in include cycles"], "5 in 2")

    def test_the_printed_commands_give_the_printed_figures_on_this_tree(self):
        for what, figure, how in counts.counts(ROOT):
            if not how.startswith("grep "):
                continue
            with self.subTest(what):
                out = subprocess.run(["bash", "-c", how], cwd=ROOT, capture_output=True, text=True, check=True)
                self.assertEqual(out.stdout.strip(), figure)


if __name__ == "__main__":
    unittest.main()
