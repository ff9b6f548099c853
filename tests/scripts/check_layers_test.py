#!/usr/bin/env python3
"""The layer check on small source trees of its own: upward includes, the
allowed list and the cycles between tv_core folders, known ones too, the
switches on an entity's type code outside src/entities/, and the sources that
include the settings store only to read values."""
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


CODES = {"kLine", "kArc", "kCircle", "kTextLine"}


class TypeSwitches(unittest.TestCase):
    def test_what_reads_as_a_switch_on_a_type_code(self):
        cases = [
            ("the object's code", "int CCmd::Slot(const CDrawObject& object) {\n  switch (object.GetTypeCode()) {\n"
             "    case 2: return 1;\n    default: return 0;\n  }\n}\n", [(2, "CCmd::Slot")]),
            ("a code in a variable, cases by their names",
             "quint32 CEditCommand::EditorFor(int typeCode) {\n  if (typeCode == 0)\n    return 0;\n"
             "  switch (typeCode) {\n    case EntityType::kLine:\n      return 1;\n  }\n  return 0;\n}\n",
             [(4, "CEditCommand::EditorFor")]),
            ("bare names under using namespace, in a lambda of a constructor",
             "CPick::CPick() : m_a(0) {\n  using namespace EntityType;\n  auto slot = [](int type) {\n"
             "    switch (type) {\n      case kArc: { return 0; }\n    }\n    return 1;\n  };\n}\n",
             [(4, "CPick::CPick")]),
            ("another enum's names without using namespace",
             "namespace {\nenum EntityType { kLine = 19, kArc = 17 };\n}\n"
             "int Read(int type) {\n  switch (type) {\n    case kLine: return 1;\n    case kArc: return 2;\n"
             "  }\n  return 0;\n}\n", []),
            ("a switch in a comment or a string, and one on a Qt event",
             "// switch (object.GetTypeCode()) {\nconst char* kText = \"switch (o->GetTypeCode()) { case 1: }\";\n"
             "bool W::event(QEvent* e) {\n  switch (e->type()) {\n    case QEvent::KeyPress: return true;\n"
             "    default: return false;\n  }\n}\n", []),
            ("only the switch whose own cases name codes",
             "void F(int kind, int code) {\n  switch (kind) {\n    case 1: {\n      switch (code) {\n"
             "        case EntityType::kCircle: break;\n      }\n      break;\n    }\n  }\n}\n", [(4, "F")]),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(check.type_switches(text, CODES), expected)

    def test_the_known_list_covers_one_switch_each_and_says_when_one_is_gone(self):
        found = [("commands/edit/CEdit.cpp", 12, "CEdit::EditorFor"),
                 ("commands/edit/CEdit.cpp", 40, "CEdit::EditorFor"),
                 ("app/ui/View.cpp", 7, "CView::Pick")]
        known = {("commands/edit/CEdit.cpp", "CEdit::EditorFor"): "r", ("app/ui/Pick.cpp", "Pick::SlotOf"): "r"}
        problems, gone = check.type_switch_report(found, known)
        self.assertEqual([problem.split(":")[0] + ":" + problem.split(":")[1] for problem in problems],
                         ["src/commands/edit/CEdit.cpp:40", "src/app/ui/View.cpp:7"])
        self.assertIn("(in CView::Pick)", problems[1])
        self.assertEqual(gone, [("app/ui/Pick.cpp", "Pick::SlotOf")])

    def test_a_tree_outside_and_inside_the_entities(self):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            files = {
                "util/EntityTypeCodes.h": "namespace EntityType {\ninline constexpr int kLine = 2;\n}\n",
                "entities/CLine.cpp": "int CLine::Kind() const {\n  switch (GetTypeCode()) {\n  }\n  return 0;\n}\n",
                "commands/Pick.cpp": "int Pick(int type) {\n  using namespace EntityType;\n  switch (type) {\n"
                                     "    case kLine: return 1;\n  }\n  return 0;\n}\n",
            }
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as out:
                    out.write(text)
            self.assertEqual(check.scan_type_switches(src), [("commands/Pick.cpp", 3, "Pick")])

    def test_this_tree_holds_the_known_switches_only(self):
        problems, gone = check.type_switch_report(check.scan_type_switches(check.SRC), check.TYPE_SWITCHES)
        self.assertEqual(problems, [])
        self.assertEqual(gone, [])


class WholeDocumentIncluders(unittest.TestCase):
    def test_a_new_includer_is_named_and_a_listed_one_that_went_is_told(self):
        with tempfile.TemporaryDirectory() as root:
            src = make_tree(root, {
                "app/DocumentFiles.cpp": ["app/CVantroDoc.h"],
                "commands/draw/Line.cpp": ["app/DrawingDocument.h"],
                "layers/ui/Save.cpp": ["commands/CCommand.h", "app/CVantroDoc.h"],
                "app/ui/View.cpp": ["../CVantroDoc.h"],
            })
            found = check.whole_document_includers(src)
            self.assertEqual(found, {"app/DocumentFiles.cpp": 2, "layers/ui/Save.cpp": 3, "app/ui/View.cpp": 2})
            known = {"app/DocumentFiles.cpp": "r", "print/Gone.cpp": "r"}
            problems, gone = check.whole_document_report(found, known)
            self.assertEqual([problem.split(": ")[0] for problem in problems],
                             ["src/app/ui/View.cpp:2", "src/layers/ui/Save.cpp:3"])
            self.assertIn("app/DrawingDocument.h", problems[0])
            self.assertEqual(gone, ["print/Gone.cpp"])

    def test_this_tree_lists_every_includer_and_no_other(self):
        problems, gone = check.whole_document_report(check.whole_document_includers(check.SRC),
                                                     check.WHOLE_DOCUMENT_INCLUDERS)
        self.assertEqual(problems, [])
        self.assertEqual(gone, [])


STORE = """// the store
#pragma once
#include "config/Settings.h"
struct SelectionFilterValues {
  int Layer = -1;
};
class CArchive;
class CConfiguration : public Settings {
public:
  CConfiguration();
  CConfiguration(const CConfiguration&) = delete;
  CConfiguration& operator=(const CConfiguration&) = delete;
  QString GetDataFolder();
  COLORREF GetColorRGB(int number) const;
  QString GetDrawingPath() const { return DrawingPath; }
  bool SaveEnvironment(int announce);
  void SetModifiedFlag(int modified = 1) { m_modified = modified != 0; }
  static constexpr int kCustomCommandCount = 200;
  QStringList FunctionKeyMacros;  // F1.. and buttons
  bool m_modified = false;
};
CConfiguration* GetConfiguration();
FileResult CreateConfigurationGlobals();
"""
READERS = {
    "config/Settings.h": "#pragma once\nstruct Settings {\n  QString DrawingPath;\n};\nSettings* GetSettingValues();\n",
    "config/DataFolders.h": "#pragma once\n#include <QString>\n\nQString GetDataFolder();\n",
    "config/Palette.h": "#pragma once\n// Entry n (CConfiguration::GetColorRGB).\nCOLORREF ColorIndexToRGB(int number);\n",
}


class StoreIncludes(unittest.TestCase):
    def tree(self, root, files):
        src = os.path.join(root, "src")
        for path, text in dict(READERS, **{"config/CConfiguration.h": STORE}, **files).items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as out:
                out.write(text)
        return src

    def test_the_operations_are_the_store_less_its_reads(self):
        with tempfile.TemporaryDirectory() as root:
            members, beside = check.store_operations(self.tree(root, {}))
        self.assertEqual(members, {"SaveEnvironment", "SetModifiedFlag", "kCustomCommandCount",
                                   "FunctionKeyMacros", "m_modified"})
        self.assertEqual(beside, {"SelectionFilterValues", "CreateConfigurationGlobals"})

    def test_a_source_that_only_reads_values_is_named(self):
        store = '#include "config/CConfiguration.h"\n'
        cases = [
            ("reads through the store", "QString F() {\n  const CConfiguration& c = *GetConfiguration();\n"
             "  return c.GetDrawingPath() + GetConfiguration()->GetDataFolder() + c.DrawingPath;\n}\n", True),
            ("an operation named only in a comment or a string",
             "// then SaveEnvironment(1)\nconst char* k = \"->SaveEnvironment(1)\";\n"
             "int G() { return GetConfiguration()->GetColorRGB(1); }\n", True),
            ("saves", "void F() { GetConfiguration()->SaveEnvironment(1); }\n", False),
            ("marks the store modified", "void F(CConfiguration* c) { c->SetModifiedFlag(); }\n", False),
            ("a member of its own", "int F() { return GetConfiguration()->FunctionKeyMacros.size(); }\n", False),
            ("a constant of the class", "int F() { return CConfiguration::kCustomCommandCount; }\n", False),
            ("a record declared beside it", "void F() { SelectionFilterValues v; }\n", False),
            ("passes the store on", "void F() { Apply(*GetConfiguration()); }\n", False),
            ("passes the store on from a local",
             "void F() {\n  CConfiguration& c = *GetConfiguration();\n  Apply(c.DrawingPath, c);\n}\n", False),
        ]
        for name, text, named in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                src = self.tree(root, {"commands/Reader.cpp": store + text,
                                       "commands/Values.cpp": '#include "config/Settings.h"\n' + text})
                found = check.scan_store_includes(src)
                self.assertEqual(found, ["commands/Reader.cpp"] if named else [])
                if named:
                    self.assertIn("include config/Settings.h", check.store_include_report(found)[0])

    def test_this_tree_has_no_reader_of_the_store(self):
        self.assertEqual(check.scan_store_includes(check.SRC), [])


if __name__ == "__main__":
    unittest.main()
