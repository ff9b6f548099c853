#!/usr/bin/env python3
"""The naming check on snippets of its own and on this tree: what it finds,
what it must not take for a declaration, its exception list, and that one
misnamed function, parameter or member added to the tree fails it."""
import os
import sys
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_check():
    # The script has no .py name: its text runs in a module of its own.
    path = os.path.join(ROOT, "scripts", "check-names")
    module = types.ModuleType("check_names")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    # Its workers find their function through the module's name.
    sys.modules[module.__name__] = module
    return module


check = load_check()


def found(text, path="src/a/Sample.cpp"):
    """(line, what, name) of each finding in text."""
    findings, _ = check.check_text(path, text)
    return [(line, what, name) for _, line, what, name, _ in findings]


class Findings(unittest.TestCase):
    def test_each_kind_of_name(self):
        # (case, text, [(line, what, name)]): the line counts from the text's first.
        cases = [
            ("a function of ours in snake or camel case",
             "void do_something();\nint computeThing(int A_b);\nint ComputeThing(int count);\n",
             [(1, "function", "do_something"), (2, "function", "computeThing"), (2, "parameter", "A_b")]),
            ("a member function, a static one and a signal",
             "class CView : public QWidget {\n  Q_OBJECT\npublic:\n  int getCount() const;\n"
             "  static CView* instance();\nsignals:\n  void promptChanged(const QString& text);\n"
             "  void Closed();\n};\n",
             [(4, "function", "getCount"), (5, "function", "instance"), (7, "function", "promptChanged")]),
            ("a Qt handler names a Qt override only when it says so",
             "class CView : public QWidget {\nprotected:\n  void paintEvent(QPaintEvent* event) override;\n"
             "  void resizeEvent(QResizeEvent* event);\n  bool eventFilter(QObject*, QEvent*) final;\n};\n",
             [(4, "function", "resizeEvent")]),
            ("data members: private and protected take m_, public fields may drop it",
             "class A {\n  int m_count;\n  int count;\n  int m_Count;\nprotected:\n  ProgramHarness harness;\n"
             "public:\n  int x;\n  int Level;\n  int m_size;\n  int m_Size;\n  int size_;\n};\n"
             "struct P { double x, y; int CloudMin; int m_Bad; };\n",
             [(3, "member", "count"), (4, "member", "m_Count"), (6, "member", "harness"),
              (11, "member", "m_Size"), (12, "member", "size_"), (14, "member", "m_Bad")]),
            ("a variable declared with its type is a member too",
             "class A {\n  struct Saved { int Highlight; } const saved{1};\n  struct { int a; } m_ok;\n};\n",
             [(2, "member", "saved")]),
            ("a type declared with its variables after specifiers, in a function and at namespace scope",
             "void F() {\n  const struct {\n    int Bad_field;\n    int count;\n  } cases[] = {{1, 2}};\n"
             "  static const struct { int a; } table[] = {{1}};\n}\n"
             "static constexpr struct Row { int m_Bad; } rows[] = {{1}};\n",
             [(3, "member", "Bad_field"), (6, "constant", "table"), (8, "member", "m_Bad"),
              (8, "constant", "rows")]),
            ("locals and parameters, formula letters allowed",
             "void Fit(CFPoint P0, CFPoint pointB, double Bad_tol) {\n  CFPoint B1 = P0, X;\n"
             "  double XY = 0.0, goodName = 1.0;\n  int Count_ = 0;\n}\n",
             [(1, "parameter", "Bad_tol"), (3, "local", "XY"), (4, "local", "Count_")]),
            ("names declared in conditions, loops, bindings and handlers",
             "void F(const Map& map) {\n  for (const auto& [Key, value] : map) {}\n"
             "  for (int I_x = 0; I_x < 3; ++I_x) {}\n  if (auto* Found = Find(); Found) {}\n"
             "  while (const CLine* Line = Next()) {}\n  for (CDrawObject* Object : objects) {}\n"
             "  try {} catch (const std::exception& Error) {}\n  for (auto _ : state) {}\n}\n",
             [(2, "local", "Key"), (3, "local", "I_x"), (4, "local", "Found"), (5, "local", "Line"),
              (6, "local", "Object"), (7, "local", "Error")]),
            ("named constants: constexpr, static const and namespace-level const",
             "constexpr int kMax = 3;\nconstexpr int maxCount = 3;\nconst int minCount = 1;\n"
             "const char* name = \"x\";\nconst char* const label = \"x\";\nconstexpr int MB_YESNO = 4;\n"
             "const QString k32 = Make();\nstatic const QRegularExpression blanks(QStringLiteral(\"[ ]+\"));\n"
             "const bool registered = [] { return true; }();\n",
             [(2, "constant", "maxCount"), (3, "constant", "minCount"), (5, "constant", "label"),
              (8, "constant", "blanks"), (9, "constant", "registered")]),
            ("constants in functions and classes",
             "class A {\n  static constexpr int kRows = 2;\n  static const int rows;\n  static int s_count;\n"
             "  static const CRuntimeClass classCLine;\n  const int m_fixed = 1;\n};\n"
             "void F() {\n  constexpr double tol = 1e-9;\n  static const QLocale locale = Make();\n"
             "  static const Family* const families[] = {nullptr};\n  const auto local = 2;\n"
             "  static std::vector<std::unique_ptr<const Look>> looks;\n  const int kLimit = 4;\n}\n",
             [(3, "constant", "rows"), (9, "constant", "tol"), (10, "constant", "locale"),
              (11, "constant", "families")]),
            ("lambdas are locals: their names, parameters and bodies",
             "void F() {\n  const auto RunHidden = [this](int Bad_p) {\n    int Inner_x = 0;\n  };\n"
             "  Connect([](const QString& Text) { return Text; });\n}\n",
             [(2, "local", "RunHidden"), (2, "parameter", "Bad_p"), (3, "local", "Inner_x"),
              (5, "parameter", "Text")]),
            ("the body of a test macro and a constructor with its initializers",
             "TEST(Suite, Name) {\n  int A_b = 0;\n}\n"
             "CFoo::CFoo(int Bad_p) : m_a{1}, m_b(Make([](int Q_r) { return Q_r; })) {\n  int Local_x = 0;\n}\n",
             [(2, "local", "A_b"), (4, "parameter", "Bad_p"), (4, "parameter", "Q_r"), (5, "local", "Local_x")]),
            ("a predicate returns bool",
             "class C {\n  int IsOrthoActive() const;\n  bool IsOpen() const;\n  int Isolate();\n"
             "  BOOL HasPoints() const;\n};\n",
             [(2, "predicate", "IsOrthoActive"), (5, "predicate", "HasPoints")]),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(sorted(found(text)), sorted(expected))

    def test_what_is_not_ours_to_name_or_not_a_declaration(self):
        cases = [
            ("comments, strings and preprocessor lines",
             "// void do_something();\n/* int bad_name; */\nconst char* kText = \"int bad_name;\";\n"
             "const char* kRaw = R\"x(void do_it(); \")x\";\n#define BAD_THING(x) int y_z = x;\n"
             "#define LONG_ONE \\\n  int y_z;\nchar kQuote = '\"';\n"),
            ("the other branch of a conditional",
             "#ifdef __linux__\nvoid Advise();\n#else\nvoid advise_it();\n#endif\n"),
            ("definitions out of their class, constructors, destructors and operators",
             "QString CView::text() const { return {}; }\nclass CFoo {\npublic:\n  explicit CFoo(int count);\n"
             "  ~CFoo();\n  bool operator==(const CFoo&) const = default;\n  explicit operator bool() const;\n"
             "  CFoo& operator[](int index);\n  CFoo& operator()(int index);\n};\n"
             "CFoo::CFoo(int count) : m_count(count) {}\nCFoo::~CFoo() = default;\n"
             "QDataStream& operator<<(QDataStream& out, const CFoo& foo);\n"),
            ("protocol names and C linkage",
             "class R {\npublic:\n  auto begin() const;\n  auto end() const;\n  size_t size() const;\n"
             "  friend void swap(R& a, R& b) noexcept;\n  T* allocate(size_t count);\n};\n"
             "size_t qHash(const CFPoint& point, size_t seed);\nint main(int argc, char** argv) { return 0; }\n"
             "extern \"C\" int __sanitizer_install_hooks(void (*hook)(const void*, size_t));\n"
             "extern \"C\" {\nint LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return 0; }\n}\n"),
            ("expressions that only look like declarations",
             "void F() {\n  value << Make(x);\n  emit Changed(x);\n  Q_EMIT Changed(x);\n  Foo::Bar(x);\n"
             "  x = y;\n  std::sort(a.begin(), a.end());\n  EXPECT_EQ(A_b, 1) << \"why\";\n  delete[] p;\n"
             "  return Foo(x);\n  *it = Bad_x;\n  a[i] = Bad_y;\n  f()[0] = 1;\n  if (a < b && c > d) {}\n"
             "  Q_UNUSED(Bad_z)\n  label: ++i;\n  switch (k) { case Kind::kA: break; default: break; }\n"
             "  throw Error(Bad_e);\n  static_cast<void>(Bad_c);\n  goto label;\n}\n"),
            ("macros at namespace and class scope",
             "Q_DECLARE_METATYPE(CFPoint)\nIMPLEMENT_SERIAL(CLine, CDrawObject, 1)\n"
             "class W : public QWidget {\n  Q_OBJECT\n  Q_PROPERTY(int value READ Value)\n"
             "  DECLARE_SERIAL(W)\npublic:\n  Q_INVOKABLE void Run();\n};\n"
             "BENCHMARK(BM_Draw)->Arg(8)->Arg(64);\n"
             "INSTANTIATE_TEST_SUITE_P(All, Cases, ::testing::ValuesIn(kCases), [](const auto& info) { return 0; });\n"),
            ("a variable initialised in parentheses, function pointers and templates",
             "const CCommandResult kFinished(CCommandResult::kDone);\nvoid (*g_handler)(int) = nullptr;\n"
             "std::function<void(int Bad)> m_call;\ntemplate <typename T, int N = 3>\nT Largest(const T& a, "
             "const std::array<T, N>& values);\nvoid Transform(QString (*change)(const QString&));\n"
             "void Fill(CFPoint points[8]) const;\n"),
            ("forward declarations, enums and aliases",
             "class CDoc;\nstruct Impl;\nclass A {\n  class Launcher;\n  struct Slices;\n"
             "  enum class Kind { kA, kB };\n  using Map = std::map<int, int>;\n  friend class B;\n};\n"
             "enum Old { OLD_ONE = 1 };\ntypedef int Bad_alias;\nnamespace tv::detail {}\n"),
        ]
        for name, text in cases:
            with self.subTest(name):
                self.assertEqual(found(text), [])


class Allowed(unittest.TestCase):
    def setUp(self):
        self.saved = check.ALLOWED

    def tearDown(self):
        check.ALLOWED = self.saved

    def test_an_entry_covers_its_names_only_and_says_when_it_matches_nothing(self):
        check.ALLOWED = [("src/dialogs/", r"DDX_[A-Z]\w*", "the system's data exchange"),
                         ("src/view/View.h", "m_Magnifier", "a given name"),
                         ("src/gone/", "old_name", "gone")]
        texts = {
            "src/dialogs/Exchange.h": "void DDX_Text(CDataExchange* exchange, int id, QString& value);\n"
                                      "void ddx_text();\n",
            "src/view/View.h": "class V {\n  CMagnifier m_Magnifier;\n};\n",
            "src/view/Other.h": "class V {\n  CMagnifier m_Magnifier;\n};\n",
        }
        problems, used, _ = check.run(ROOT, [], texts)
        self.assertEqual(problems, ["src/dialogs/Exchange.h:2: function ddx_text: PascalCase",
                                    "src/view/Other.h:2: member m_Magnifier: m_camelCase"])
        self.assertEqual(used, set(check.ALLOWED[:2]))


class ThisTree(unittest.TestCase):
    def test_the_tree_holds_the_rule_and_one_misnamed_name_fails_it(self):
        files = check.tree_files(ROOT)
        problems, used, _ = check.run(ROOT, files)
        self.assertEqual(problems, [])
        self.assertEqual([entry for entry in check.ALLOWED if entry not in used], [])
        # The rest of the tree being clean, each of these added to a real header
        # of it is the one problem the whole tree would show.
        header = "src/geometry/CFPoint.h"
        with open(os.path.join(ROOT, header), encoding="utf-8") as source:
            text = source.read()
        cases = [
            ("a free function", "void do_something();\n", "function do_something: PascalCase"),
            ("a parameter", "int ComputeThing(int A_b);\n", "parameter A_b: camelCase"),
            ("a member", "struct Counter {\n  int m_Count;\n};\n",
             "member m_Count: m_camelCase, camelCase or PascalCase (public)"),
        ]
        for name, added, problem in cases:
            with self.subTest(name):
                problems, _, _ = check.run(ROOT, [], {header: text + added})
                self.assertEqual(len(problems), 1)
                self.assertTrue(problems[0].startswith(header + ":"))
                self.assertTrue(problems[0].endswith(problem), problems[0])


if __name__ == "__main__":
    unittest.main()
