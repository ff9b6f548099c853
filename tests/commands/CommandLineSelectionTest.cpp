// The selection engine on a real view: picks toggle, two clicks make a
// window (leftwards a crossing one), Enter completes and runs the action of
// the command's id, Escape leaves nothing selected.
#include "app/ui/ViewTestSupport.h"

#include "app/ui/ViewCommandView.h"
#include "commands/CCommandLineSelection.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "entities/CLine.h"
#include "platform/RuntimeClass.h"
#include "support/DocumentTestAccess.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A print command: it asks for a selection and counts its own starts.
class CTestPrintCommand : public CCommand {
  DECLARE_SERIAL(CTestPrintCommand)

public:
  // Makes the processor run the selection engine before this command.
  [[nodiscard]] bool NeedsSelection() const override { return true; }
  [[nodiscard]] bool Start() override {
    ++starts;
    return true;
  }
  // Static because the instance is made from the runtime class and the test never holds it. It
  // outlives a test, so a test sets it to 0 first.
  static inline int starts = 0;
};

}  // namespace

IMPLEMENT_SERIAL(CTestPrintCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kSelectId = 33024;  // "SE": the objects stay selected
constexpr quint32 kEraseId = 34112;   // "ER"

class EngineHost : public CommandHost {
public:
  // Keeps a reference to the document and wraps the view; both belong to the fixture and must
  // outlive the host.
  EngineHost(CVantroDoc& document, CVantroView& view) : m_document(document), m_view(view) {}
  CVantroDoc* GetDocument() override { return &m_document; }
  CommandView* GetView() override { return &m_view; }
  void SetPrompt(const QString& text) override { prompt = text; }
  bool IsShiftDown() override { return shiftDown; }
  // Only records the id. Nothing runs until the test calls RunCommandId itself, which lets it look
  // at the state in between.
  void PostCommand(int id) override { posted.push_back(id); }

  QString prompt;
  bool shiftDown = false;
  std::vector<int> posted;

private:
  CVantroDoc& m_document;
  ViewCommandView m_view;
};

class CommandLineSelectionTest : public ViewTest {
protected:
  // Three lines lie one above the other at y = 5, 10 and 15, the third reaching out to x = 25, and
  // a fourth stands apart from x = 30. The windows and fences of the tests are laid around these
  // places.
  void SetUp() override {
    GetConfiguration()->AllLayerEdit = 1;
    GetConfiguration()->Highlight = 1;
    GetConfiguration()->HighlightColor = RGB(255, 0, 255);
    Add("a", {5.0, 5.0}, {15.0, 5.0});
    Add("b", {5.0, 10.0}, {15.0, 10.0});
    Add("crossing", {10.0, 15.0}, {25.0, 15.0});
    Add("far", {30.0, 20.0}, {40.0, 20.0});
    // The lines went straight into the array, so the document has to be told that its extents are
    // out of date.
    m_doc.InvalidateExtents();
    ShowView(480, 360);
    // 48 by 36 units on 480 by 360 pixels, 10 pixels a unit in both directions. Painting at once
    // gives the tests that read pixels a finished picture to start from.
    m_view->SetWorldWindow(CFRect(0.0, 0.0, 48.0, 36.0));
    m_view->PaintNow();
    m_host = std::make_unique<EngineHost>(m_doc, *m_view);
    // The processor gets its host before the view may send it any input.
    m_processor.SetHost(m_host.get());
    m_view->SetInputTarget(&m_processor);
  }
  void TearDown() override {
    // The view belongs to the base class and outlives the processor, so the link is cut first;
    // then a command still running is ended while the host exists.
    m_view->SetInputTarget(nullptr);
    m_processor.EndCommands();
  }

  void Add(const std::string& name, const CFPoint& p1, const CFPoint& p2) {
    auto line = std::make_unique<CLine>(p1, p2, 0, kBlack, 0, 0);
    // The plain pointer is taken before the move. The document owns the line, and erasing only
    // marks it, so the name stays good through erase and undo.
    m_byName[name] = line.get();
    // No transaction, so the setup makes no undo level and the first undo of a test meets the
    // command's own change.
    DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  }

  QPoint DeviceOf(const CFPoint& p) const {
    const POINT d = m_view->WorldToClient(p);
    return {d.x, d.y};
  }
  void MoveTo(const CFPoint& p) {
    const QPoint at = DeviceOf(p);
    QTest::mouseMove(m_view.get(), at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(m_view->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent directly, so the view has handled the move when this method returns, whatever the
    // simulated mouse did before.
    QCoreApplication::sendEvent(m_view.get(), &move);
  }
  void Click(const CFPoint& p) {
    // The command sees the cursor arrive before the button goes down, as with a real mouse; rubber
    // shapes depend on it.
    MoveTo(p);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, DeviceOf(p));
  }
  // Goes to the processor directly and not through the view's key handling. A carriage return is
  // Enter, and \x1b is Escape.
  void Type(const QString& text) {
    for (QChar c : text)
      m_processor.CharInput(c.unicode());
  }
  void Settle() {
    // Several rounds, because handling one event may queue the next.
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
  }

  std::set<std::string> Highlighted() {
    std::set<std::string> out;
    for (const auto& [name, object] : m_byName) {
      if (object->IsHighlighted())
        out.insert(name);
    }
    return out;
  }
  // The live lines in drawing order, by name (copies found by their start).
  std::vector<std::string> LiveOrder() {
    std::vector<std::string> out;
    const CDrawObjectArray& objects = m_doc.GetObjects();
    for (qsizetype i = 0; i < objects.GetSize(); ++i) {
      CDrawObject* object = objects[i];
      // Checked on erased objects as well: reordering has to renumber the whole array, not just
      // the live lines.
      EXPECT_EQ(object->GetObjectId(), int(i)) << "an index follows its object's place";
      if (object->IsErased())
        continue;
      for (const auto& [name, original] : m_byName) {
        // The four lines have different starts, so a live object matches one name. A new line
        // sharing a start with another would be listed twice.
        if (object->StartPoint() == original->StartPoint())
          out.push_back(name);
      }
    }
    return out;
  }
  // Looks at the original objects only. After a reorder an original can be erased while its copy
  // is alive, so use LiveOrder there.
  std::set<std::string> Erased() {
    std::set<std::string> out;
    for (const auto& [name, object] : m_byName) {
      if (object->IsErased())
        out.insert(name);
    }
    return out;
  }

  std::map<std::string, CDrawObject*> m_byName;
  // Declared before the processor and so destroyed after it, as the processor holds a plain
  // pointer to the host.
  std::unique_ptr<EngineHost> m_host;
  CCommandProcessor m_processor{std::make_unique<CCommandAlias>()};

private:
  // Must stay above the savers, which take addresses through it. They are made with the fixture,
  // before SetUp writes the three settings.
  CConfiguration& m_c = *GetConfiguration();
  CTemp::Saver<int> m_allLayerEdit{&m_c.AllLayerEdit};
  CTemp::Saver<int> m_highlight{&m_c.Highlight};
  CTemp::Saver<COLORREF> m_highlightColor{&m_c.HighlightColor};
};

TEST_F(CommandLineSelectionTest, EraseTakesPickedLinesInOneUndoLevel) {
  Type(QStringLiteral("ER\r"));
  // While picking, the current command is the engine, but the id is already that of ER; this id
  // decides what Enter does.
  ASSERT_NE(dynamic_cast<CCommandLineSelection*>(m_processor.GetCurrentCommand()), nullptr);
  EXPECT_EQ(m_processor.GetCurrentCommandId(), kEraseId);
  Click({10.0, 5.0});
  Click({10.0, 10.0});
  EXPECT_EQ(Highlighted(), (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(Erased().empty()) << "nothing goes before Enter";

  Type(QStringLiteral("\r"));
  Settle();
  EXPECT_TRUE(m_processor.IsIdle());
  EXPECT_EQ(Erased(), (std::set<std::string>{"a", "b"}));

  // False undoes and true redoes, as the reordering test shows.
  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_TRUE(Erased().empty()) << "one undo brings both back";
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(CommandLineSelectionTest, APickTogglesAndTheRightButtonCompletes) {
  Type(QStringLiteral("SE\r"));
  Click({10.0, 5.0});
  Click({10.0, 10.0});
  // The second pick on the first line takes it out again.
  Click({10.0, 5.0});
  EXPECT_EQ(Highlighted(), std::set<std::string>{"b"});
  // Pressed over empty space: the right button completes and doesn't pick, so its place doesn't
  // matter.
  QTest::mouseClick(m_view.get(), Qt::RightButton, Qt::NoModifier, DeviceOf({40.0, 30.0}));
  Settle();
  EXPECT_TRUE(m_processor.IsIdle());
  EXPECT_EQ(Highlighted(), std::set<std::string>{"b"}) << "the selection stays";
  EXPECT_TRUE(Erased().empty());
}

TEST_F(CommandLineSelectionTest, TwoClicksMakeAWindowOrACrossingWindow) {
  struct Case {
    const char* what;
    CFPoint first;
    CFPoint second;
    std::set<std::string> expected;
  };
  // Both big windows span x 3 to 17 and y 1 to 19. Lines a and b end at x = 15 and lie inside; the
  // third runs on to x = 25 and counts only when the second click is left of the first.
  const Case cases[] = {
      {"rightwards: inside only", {3.0, 1.0}, {17.0, 19.0}, {"a", "b"}},
      {"leftwards: crossing too", {17.0, 19.0}, {3.0, 1.0}, {"a", "b", "crossing"}},
      {"empty window", {44.0, 30.0}, {46.0, 33.0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(QStringLiteral("SE\r"));
    Click(c.first);
    // The rubber box follows the cursor and goes with the second click.
    const CFPoint edge((c.first.x + c.second.x) / 2.0, c.second.y);
    const QRgb before = Pixel(edge);
    MoveTo(c.second);
    EXPECT_NE(Pixel(edge), before) << "the rubber box shows while dragging";
    Click(c.second);
    EXPECT_EQ(Pixel(edge), before);
    EXPECT_EQ(Highlighted(), c.expected);
    // Escape also clears the highlights; left standing, they would be taken as the selection by
    // the next SE.
    Type(QStringLiteral("\x1b"));
    Settle();
    ASSERT_TRUE(m_processor.IsIdle());
  }
}

TEST_F(CommandLineSelectionTest, TypedPointsPickAndMakeWindowsAsClicksDo) {
  struct Case {
    const char* what;
    std::vector<const char*> typed;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {"rightwards window", {"3,1", "17,19"}, {"a", "b"}},
      {"leftwards window", {"17,19", "3,1"}, {"a", "b", "crossing"}},
      {"a pick on a line", {"10,10"}, {"b"}},
  };
  CTemp::Saver<int> absolute(&GetConfiguration()->ManualEntryMode);
  // With this mode \"17,19\" after \"3,1\" is the point itself and not an offset, which would end
  // the window at (20, 20).
  GetConfiguration()->ManualEntryMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(QStringLiteral("SE\r"));
    for (const char* point : c.typed) {
      Type(QString::fromLatin1(point) + QLatin1Char('\r'));
      Settle();
    }
    EXPECT_EQ(Highlighted(), c.expected);
    Type(QStringLiteral("\x1b"));
    Settle();
    ASSERT_TRUE(m_processor.IsIdle());
  }
}

TEST_F(CommandLineSelectionTest, HighlightedObjectsAreTakenWithoutAPrompt) {
  // Highlighted before the command starts, so the engine has its selection at once and goes
  // straight to the action.
  m_byName["a"]->SetHighlighted(true);
  m_byName["far"]->SetHighlighted(true);
  Type(QStringLiteral("ER\r"));
  Settle();
  EXPECT_TRUE(m_processor.IsIdle()) << "no selection prompt";
  EXPECT_EQ(Erased(), (std::set<std::string>{"a", "far"}));
  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_TRUE(Erased().empty());
}

TEST_F(CommandLineSelectionTest, EscapeLeavesNothingHighlighted) {
  // The middle of the side at y = 30 of the box opened below, from (20, 30) to (30, 20).
  const CFPoint boxEdge(25.0, 30.0);
  const QRgb before = Pixel(boxEdge);
  m_byName["far"]->SetHighlighted(true);
  Type(QStringLiteral("SE\r"));
  EXPECT_TRUE(m_processor.IsIdle()) << "the highlighted line was taken at once";
  // SE leaves its objects highlighted. Without this line ER would take the far line at once and
  // never ask.
  m_byName["far"]->SetHighlighted(false);

  Type(QStringLiteral("ER\r"));
  Click({10.0, 5.0});
  Click({20.0, 30.0});  // empty space: a window opens
  MoveTo({30.0, 20.0});
  EXPECT_NE(Pixel(boxEdge), before);
  Type(QStringLiteral("\x1b"));
  Settle();
  EXPECT_TRUE(m_processor.IsIdle());
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_TRUE(Erased().empty());
  EXPECT_EQ(Pixel(boxEdge), before) << "the rubber box is gone";
}

TEST_F(CommandLineSelectionTest, ToFrontAndToBackReorderInOneUndoLevel) {
  struct Case {
    const char* code;
    std::set<std::string> selected;
    std::vector<std::string> order;
    QString message;
  };
  // Front is the end of the array and back its beginning. The moved objects keep their order among
  // themselves: a stays before crossing, and b before far. One object alone gets the singular
  // message.
  const Case cases[] = {
      {"TF",
       {"a", "crossing"},
       {"b", "far", "a", "crossing"},
       " [2 objects moved to the Front of the drawing.]"},
      {"TB", {"b", "far"}, {"b", "far", "a", "crossing"}, " [2 objects moved to the Back.]"},
      {"TB", {"crossing"}, {"crossing", "a", "b", "far"}, " [1 object moved to the Back.]"},
  };
  const std::vector<std::string> before{"a", "b", "crossing", "far"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(LiveOrder(), before);
    // Selecting beforehand lets the command run without a prompt.
    for (const std::string& name : c.selected)
      m_byName[name]->SetHighlighted(true);
    const int level = m_doc.GetUndoManager().GetLevel();
    Type(QString::fromLatin1(c.code) + QLatin1Char('\r'));
    Settle();
    EXPECT_TRUE(m_processor.IsIdle());
    EXPECT_EQ(LiveOrder(), c.order);
    EXPECT_EQ(m_host->prompt, c.message);
    EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), level + 1);
    EXPECT_TRUE(Highlighted().empty());

    ASSERT_TRUE(m_doc.UndoLastLevel(false));
    EXPECT_EQ(LiveOrder(), before) << "one undo puts the order back";
    ASSERT_TRUE(m_doc.UndoLastLevel(true));
    EXPECT_EQ(LiveOrder(), c.order) << "redo";
    // Back to the starting order, which the next case asserts first.
    ASSERT_TRUE(m_doc.UndoLastLevel(false));
  }
}

TEST_F(CommandLineSelectionTest, SelectionOutputAsksForTheAction) {
  struct Case {
    const char* typed;
    bool idle;
    std::set<std::string> erased;
    std::set<std::string> highlighted;
  };
  // The three answers after the selection: a command runs on it, a bare Enter ends and keeps it
  // highlighted, and an unknown name leaves the question open.
  const Case cases[] = {
      {"ER\r", true, {"a"}, {}},
      {"\r", true, {}, {"a"}},
      {"NOSUCH\r", false, {}, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(QStringLiteral("S1\r"));
    Click({10.0, 5.0});
    Type(QStringLiteral("\r"));
    Settle();
    // Unlike SE, S1 isn't over with Enter; it now waits for a command name.
    ASSERT_FALSE(m_processor.IsIdle());
    EXPECT_EQ(m_processor.GetPromptText(), QStringLiteral("Selection complete - pick action"));
    Type(QString::fromLatin1(c.typed));
    Settle();
    EXPECT_EQ(m_processor.IsIdle(), c.idle);
    EXPECT_EQ(Erased(), c.erased);
    EXPECT_EQ(Highlighted(), c.highlighted);
    if (!c.idle) {
      EXPECT_EQ(m_host->prompt, QStringLiteral("[Unknown command: NOSUCH]"));
      Type(QStringLiteral("\x1b"));
    }
    // Only the ER case has made a change, and an undo is asserted to find one.
    if (!c.erased.empty()) {
      ASSERT_TRUE(m_doc.UndoLastLevel(false));
    }
    Type(QStringLiteral("\x1b"));
    Settle();
    // By hand, because the bare Enter leaves a highlighted and the next S1 would take it without a
    // click.
    for (const auto& [name, object] : m_byName)
      object->SetHighlighted(false);
  }
}

TEST_F(CommandLineSelectionTest, PolygonAndFenceOptionsSelect) {
  struct Case {
    const char* option;
    std::vector<CFPoint> outline;
    std::set<std::string> expected;
  };
  // The polygon covers x 3 to 17 and y 3 to 12, around a and b. The fence at x = 7 misses the
  // third line, which starts at x = 10; the one at x = 12 cuts all three.
  const Case cases[] = {
      {"P", {{3.0, 3.0}, {17.0, 3.0}, {17.0, 12.0}, {3.0, 12.0}}, {"a", "b"}},
      {"P", {{3.0, 3.0}, {17.0, 3.0}}, {}},  // two points make no polygon
      {"F", {{7.0, 1.0}, {7.0, 30.0}}, {"a", "b"}},
      {"F", {{12.0, 1.0}, {12.0, 30.0}}, {"a", "b", "crossing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << " with " << c.outline.size() << " points");
    Type(QStringLiteral("SE\r"));
    Type(QString::fromLatin1(c.option) + QLatin1Char('\r'));
    // Read before the first click, at the corner where the outline will start.
    const QRgb before = Pixel(c.outline.front());
    for (const CFPoint& p : c.outline)
      Click(p);
    MoveTo({40.0, 30.0});
    EXPECT_NE(Pixel(c.outline.front()), before) << "the outline follows the cursor";
    Type(QStringLiteral("\r"));
    EXPECT_EQ(Pixel(c.outline.front()), before) << "and goes when it closes";
    EXPECT_EQ(Highlighted(), c.expected);
    // This Enter closes the outline, not the command, so Escape has to end it and clear the
    // selection before the next case.
    EXPECT_FALSE(m_processor.IsIdle()) << "back to picking";
    Type(QStringLiteral("\x1b"));
    Settle();
    ASSERT_TRUE(m_processor.IsIdle());
  }
}

TEST_F(CommandLineSelectionTest, ShiftClicksWithoutACommandToggleTheSelection) {
  // The clicks carry no modifier; the processor learns of the shift key from the host.
  m_host->shiftDown = true;
  const qsizetype objects = m_doc.GetObjects().GetSize();
  struct Step {
    CFPoint at;
    std::set<std::string> highlighted;
  };
  const Step steps[] = {
      {{10.0, 5.0}, {"a"}},
      {{10.0, 10.0}, {"a", "b"}},
      {{10.0, 5.0}, {"b"}},
      {{44.0, 33.0}, {"b"}},  // a miss changes nothing and draws nothing
  };
  for (const Step& step : steps) {
    Click(step.at);
    Settle();
    EXPECT_TRUE(m_processor.IsIdle());
    EXPECT_EQ(Highlighted(), step.highlighted);
  }
  // No click may add an object, not even the miss on empty space.
  EXPECT_EQ(m_doc.GetObjects().GetSize(), objects);
  // Released before typing; the last step has left just b highlighted, and ER takes that.
  m_host->shiftDown = false;
  Type(QStringLiteral("ER\r"));
  Settle();
  EXPECT_TRUE(m_processor.IsIdle()) << "the shift-picked line is the selection";
  EXPECT_EQ(Erased(), std::set<std::string>{"b"});
}

TEST_F(CommandLineSelectionTest, APrintCommandComesBackUnderItsIdWithoutSelectingAgain) {
  constexpr quint32 kPrintId = 34311;
  m_processor.GetCommandTable().AddName(QStringLiteral("DP"), kPrintId, RUNTIME_CLASS(CTestPrintCommand));
  CTestPrintCommand::starts = 0;
  // Gives the engine its selection at once, so no click is needed.
  m_byName["a"]->SetHighlighted(true);
  Type(QStringLiteral("DP\r"));
  Settle();
  ASSERT_EQ(m_host->posted, std::vector<int>{int(kPrintId)})
      << "the engine took the selection and posted the id";
  EXPECT_EQ(CTestPrintCommand::starts, 0);
  // Stands in for the posted message coming back. The engine has let this one run pass, so the
  // command starts directly.
  m_processor.RunCommandId(kPrintId);
  EXPECT_EQ(CTestPrintCommand::starts, 1) << "the print command itself, not the engine again";
  EXPECT_EQ(m_host->posted.size(), 1u);
  EXPECT_EQ(Highlighted(), std::set<std::string>{"a"});
  // The pass was used up by the run before: the engine steps in again, takes the line still
  // highlighted and posts the id a second time, while the start count stays at 1.
  m_processor.RunCommandId(kPrintId);
  EXPECT_EQ(CTestPrintCommand::starts, 1) << "a later run selects first again";
  EXPECT_EQ(m_host->posted.size(), 2u);
}

}  // namespace
