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

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <map>
#include <set>
#include <string>

namespace {

constexpr quint32 kSelectId = 33024;  // "SE": the objects stay selected
constexpr quint32 kEraseId = 34112;   // "ER"

class EngineHost : public CommandHost {
public:
  EngineHost(CVantroDoc& document, CVantroView& view) : m_document(document), m_view(view) {}
  CVantroDoc* GetDocument() override { return &m_document; }
  CommandView* GetView() override { return &m_view; }

private:
  CVantroDoc& m_document;
  ViewCommandView m_view;
};

class CommandLineSelectionTest : public ViewTest {
protected:
  void SetUp() override {
    GetConfiguration()->AllLayerEdit = 1;
    GetConfiguration()->Highlight = 1;
    GetConfiguration()->HighlightColor = RGB(255, 0, 255);
    Add("a", {5.0, 5.0}, {15.0, 5.0});
    Add("b", {5.0, 10.0}, {15.0, 10.0});
    Add("crossing", {10.0, 15.0}, {25.0, 15.0});
    Add("far", {30.0, 20.0}, {40.0, 20.0});
    doc.InvalidateExtents();
    ShowView(480, 360);
    view->SetWorldWindow(CFRect(0.0, 0.0, 48.0, 36.0));
    view->PaintNow();
    host = std::make_unique<EngineHost>(doc, *view);
    processor.SetHost(host.get());
    view->SetInputTarget(&processor);
  }
  void TearDown() override {
    view->SetInputTarget(nullptr);
    processor.EndCommands();
  }

  void Add(const std::string& name, const CFPoint& p1, const CFPoint& p2) {
    auto line = std::make_unique<CLine>(p1, p2, 0, kBlack, 0, 0);
    byName[name] = line.get();
    doc.GetObjects().Add(std::move(line));
  }

  QPoint DeviceOf(const CFPoint& p) const {
    const POINT d = view->WorldToClient(p);
    return {d.x, d.y};
  }
  void MoveTo(const CFPoint& p) {
    const QPoint at = DeviceOf(p);
    QTest::mouseMove(view.get(), at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &move);
  }
  void Click(const CFPoint& p) {
    MoveTo(p);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, DeviceOf(p));
  }
  void Type(const QString& text) {
    for (QChar c : text)
      processor.CharInput(c.unicode());
  }
  void Settle() {
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
  }

  std::set<std::string> Highlighted() {
    std::set<std::string> out;
    for (const auto& [name, object] : byName) {
      if (object->IsHighlighted())
        out.insert(name);
    }
    return out;
  }
  std::set<std::string> Erased() {
    std::set<std::string> out;
    for (const auto& [name, object] : byName) {
      if (object->IsErased())
        out.insert(name);
    }
    return out;
  }

  std::map<std::string, CDrawObject*> byName;
  std::unique_ptr<EngineHost> host;
  CCommandProcessor processor{std::make_unique<CCommandAlias>()};

private:
  CConfiguration& m_c = *GetConfiguration();
  CTemp::Saver<int> m_allLayerEdit{&m_c.AllLayerEdit};
  CTemp::Saver<int> m_highlight{&m_c.Highlight};
  CTemp::Saver<COLORREF> m_highlightColor{&m_c.HighlightColor};
};

TEST_F(CommandLineSelectionTest, EraseTakesPickedLinesInOneUndoLevel) {
  Type(QStringLiteral("ER\r"));
  ASSERT_NE(dynamic_cast<CCommandLineSelection*>(processor.GetCurrentCommand()), nullptr);
  EXPECT_EQ(processor.GetCurrentCommandId(), kEraseId);
  Click({10.0, 5.0});
  Click({10.0, 10.0});
  EXPECT_EQ(Highlighted(), (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(Erased().empty()) << "nothing goes before Enter";

  Type(QStringLiteral("\r"));
  Settle();
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_EQ(Erased(), (std::set<std::string>{"a", "b"}));

  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_TRUE(Erased().empty()) << "one undo brings both back";
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(CommandLineSelectionTest, APickTogglesAndTheRightButtonCompletes) {
  Type(QStringLiteral("SE\r"));
  Click({10.0, 5.0});
  Click({10.0, 10.0});
  Click({10.0, 5.0});
  EXPECT_EQ(Highlighted(), std::set<std::string>{"b"});
  QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, DeviceOf({40.0, 30.0}));
  Settle();
  EXPECT_TRUE(processor.IsIdle());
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
    Type(QStringLiteral("\x1b"));
    Settle();
    ASSERT_TRUE(processor.IsIdle());
  }
}

TEST_F(CommandLineSelectionTest, HighlightedObjectsAreTakenWithoutAPrompt) {
  byName["a"]->SetHighlighted(true);
  byName["far"]->SetHighlighted(true);
  Type(QStringLiteral("ER\r"));
  Settle();
  EXPECT_TRUE(processor.IsIdle()) << "no selection prompt";
  EXPECT_EQ(Erased(), (std::set<std::string>{"a", "far"}));
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_TRUE(Erased().empty());
}

TEST_F(CommandLineSelectionTest, EscapeLeavesNothingHighlighted) {
  const CFPoint boxEdge(25.0, 30.0);
  const QRgb before = Pixel(boxEdge);
  byName["far"]->SetHighlighted(true);
  Type(QStringLiteral("SE\r"));
  EXPECT_TRUE(processor.IsIdle()) << "the highlighted line was taken at once";
  byName["far"]->SetHighlighted(false);

  Type(QStringLiteral("ER\r"));
  Click({10.0, 5.0});
  Click({20.0, 30.0});  // empty space: a window opens
  MoveTo({30.0, 20.0});
  EXPECT_NE(Pixel(boxEdge), before);
  Type(QStringLiteral("\x1b"));
  Settle();
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_TRUE(Erased().empty());
  EXPECT_EQ(Pixel(boxEdge), before) << "the rubber box is gone";
}

}  // namespace
