// The polyline command driven through the program harness: typed points and
// mode letters give one polyline with its bulges in one undo level; the
// pieces stay out of the drawing until the end.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/CPolylineCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CComplexCurve.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "geometry/Point3D.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A transparent command that adds a line of its own while the polyline runs.
class CFakeTransparentLine : public CCommand {
  DECLARE_SERIAL(CFakeTransparentLine)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override {
    LoadCurrentProperties();
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::make_unique<CLine>(CFPoint(50, 50), CFPoint(60, 50), GetLayer(), GetColor(), GetWidth(),
                                       GetLinetype()));
    change.Commit();
    return 1;
  }
};

// A polyline whose pieces never join, as pieces the joiner refuses.
class CUnjoinablePolyline : public CPolylineCommand {
  DECLARE_SERIAL(CUnjoinablePolyline)

protected:
  std::unique_ptr<CDrawObject> JoinPieces(const CDrawObjectPtrArray& /*pieces*/) const override {
    return nullptr;
  }
};

}  // namespace

IMPLEMENT_SERIAL(CFakeTransparentLine, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUnjoinablePolyline, CPolylineCommand, 1, ClassCategory::plain);

namespace {

constexpr double kPolylineTolerance = 1e-6;

class PolylineCommandTest : public testing::Test {
protected:
  PolylineCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::LineColor, COLORREF(0x00ff00));
    m_harness.Set(&CConfiguration::LineWidth, 2);
    m_harness.Set(&CConfiguration::LineType, 3);
  }

  CPolylineCommand* Running() {
    return dynamic_cast<CPolylineCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  // Each entry is typed as it is, points followed by Enter.
  void Drive(const std::vector<QString>& inputs) {
    m_harness.TypeCommand(QStringLiteral("PI"));
    ASSERT_NE(Running(), nullptr);
    for (const QString& input : inputs)
      m_harness.Type(input.size() == 1 ? input : input + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }

  ProgramHarness m_harness;
};

struct PolylineCase {
  const char* name;
  std::vector<QString> inputs;
  std::vector<CFPoint> vertices;
  std::vector<double> bulges;  // one per segment
};

TEST_F(PolylineCommandTest, TypedRoadsGiveOnePolylineWithItsBulgesInOneUndoLevel) {
  const double quarter = std::tan(M_PI / 8.0);
  const std::vector<PolylineCase> cases = {
      {"lines", {"0,0", "10,0", "10,10"}, {{0, 0}, {10, 0}, {10, 10}}, {0, 0}},
      // The arc leaves the line along its direction: centre (10,10), radius 10.
      {"tangent arc",
       {"0,0", "10,0", "A", "20,10", "L", "20,20"},
       {{0, 0}, {10, 0}, {20, 10}, {20, 20}},
       {0, quarter, 0}},
      // An end in line with the last piece has no tangent arc: the provisional bulge stays.
      {"tangent arc in line", {"0,0", "10,0", "T", "20,0"}, {{0, 0}, {10, 0}, {20, 0}}, {0, -0.5}},
      // A tangent arc after a tangent arc goes on in the same turn.
      {"two tangent arcs",
       {"0,0", "10,0", "a", "20,10", "10,20"},
       {{0, 0}, {10, 0}, {20, 10}, {10, 20}},
       {0, quarter, quarter}},
      // Through a middle point; the next point is a middle point again.
      {"midpoint arcs", {"0,0", "M", "5,5", "10,0", "15,-5", "20,0"}, {{0, 0}, {10, 0}, {20, 0}}, {-1, 1}},
  };
  for (const PolylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = m_harness.ObjectCount();
    const int level = m_harness.Document().GetUndoManager().GetLevel();
    Drive(c.inputs);
    ASSERT_NE(Running(), nullptr);
    // Nothing enters the drawing while the command runs.
    EXPECT_EQ(m_harness.ObjectCount(), before);
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_harness.ObjectCount(), before + 1);
    auto* curve = dynamic_cast<CComplexCurve*>(m_harness.Objects().GetAt(before));
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->IsBulgePolyline());
    EXPECT_EQ(curve->GetColor(), COLORREF(0x00ff00));
    EXPECT_EQ(curve->GetWidth(), 2);
    EXPECT_EQ(curve->GetLineType(), 3);
    EXPECT_EQ(curve->GetLayer(), GetConfiguration()->CurrentLayer);
    EXPECT_EQ(curve->GetUndoLevel(), level + 1);
    ASSERT_EQ(curve->GetVertexCount(), int(c.vertices.size()));
    for (int i = 0; i < int(c.vertices.size()); ++i) {
      SCOPED_TRACE(i);
      CFPoint p = curve->Vertex(i);
      EXPECT_NEAR(p.x, c.vertices[i].x, kPolylineTolerance);
      EXPECT_NEAR(p.y, c.vertices[i].y, kPolylineTolerance);
      if (i < int(c.bulges.size())) {
        EXPECT_NEAR(curve->GetBulge(i), c.bulges[i], kPolylineTolerance);
      }
    }
  }
}

TEST_F(PolylineCommandTest, UndoTakesTheWholePolylineBack) {
  Drive({"0,0", "10,0", "10,10", "0,10"});
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_TRUE(m_harness.Objects().GetAt(0)->IsErased());
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), 0);
}

TEST_F(PolylineCommandTest, AnObjectAddedMeanwhileStaysOutOfThePolyline) {
  m_harness.RegisterCommand(QStringLiteral("XQZ"), 39901, RUNTIME_CLASS(CFakeTransparentLine));
  Drive({"0,0", "10,0"});
  m_harness.TypeCommand(QStringLiteral("XQZ"));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  m_harness.Type(QStringLiteral("10,10\r"));
  // Pen up ends the polyline as Escape does.
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  EXPECT_FALSE(m_harness.Objects().GetAt(0)->IsErased());
  auto* curve = dynamic_cast<CComplexCurve*>(m_harness.Objects().GetAt(1));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetVertexCount(), 3);
}

// "PU" typed, or the "<PU>" of the option row clicked, ends the polyline as
// finished: its points are one polyline. Over a line it ends the line command.
TEST_F(PolylineCommandTest, ThePenUpCommandEndsTheCommandAsFinished) {
  Drive({"0,0", "10,0", "10,10", "0,10"});
  m_harness.TypeCommand(QStringLiteral("PU"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  auto* curve = dynamic_cast<CComplexCurve*>(m_harness.Objects().GetAt(0));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetVertexCount(), 4);

  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Type(QStringLiteral("20,0\r"));
  m_harness.Type(QStringLiteral("30,0\r"));
  m_harness.Type(QStringLiteral("30,10\r"));
  m_harness.TypeCommand(QStringLiteral("PU"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 3) << "the two finished lines stay";

  // Alone it does nothing.
  m_harness.TypeCommand(QStringLiteral("PU"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 3);
}

TEST_F(PolylineCommandTest, BackspaceTakesBackPointsUntilTheStartPoint) {
  Drive({"0,0", "10,0", "10,10", "0,10"});
  ASSERT_EQ(Running()->GetPieces().size(), 3u);
  m_harness.Type(QStringLiteral("\b"));
  EXPECT_EQ(Running()->GetPieces().size(), 2u);
  // The chain goes on from the end of the remaining last piece.
  m_harness.Type(QStringLiteral("20,10\r"));
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  CFPoint last = m_harness.Objects().GetAt(0)->Vertex(3);
  EXPECT_NEAR(last.x, 20.0, kPolylineTolerance);
  EXPECT_NEAR(last.y, 10.0, kPolylineTolerance);

  Drive({"0,0", "10,0", "10,10"});
  m_harness.Type(QStringLiteral("\b\b"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter start point> "));
  m_harness.PressEscape();
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

TEST_F(PolylineCommandTest, OnePieceIsHandedOverAsItIsAndNoPieceAddsNothing) {
  Drive({"0,0"});
  m_harness.PressEscape();
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());

  Drive({"1,1", "4,5"});
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  auto* line = dynamic_cast<CLine*>(m_harness.Objects().GetAt(0));
  ASSERT_NE(line, nullptr);
  CFPoint end = line->Vertex(1);
  EXPECT_NEAR(end.x, 4.0, kPolylineTolerance);
  EXPECT_NEAR(end.y, 5.0, kPolylineTolerance);
}

TEST_F(PolylineCommandTest, PiecesThatCannotBeJoinedGoInAsTheyAreInOneUndoLevel) {
  m_harness.RegisterCommand(QStringLiteral("XPJ"), 39902, RUNTIME_CLASS(CUnjoinablePolyline));
  m_harness.TypeCommand(QStringLiteral("XPJ"));
  for (const char* point : {"0,0\r", "10,0\r", "10,10\r"})
    m_harness.Type(QString::fromLatin1(point));
  m_harness.Type(QStringLiteral("M"));
  m_harness.Type(QStringLiteral("15,15\r20,10\r"));
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 3);
  const int types[] = {EntityType::kLine, EntityType::kLine, EntityType::kArc};
  const CFPoint ends[] = {{10, 0}, {10, 10}, {20, 10}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CDrawObject* piece = m_harness.Objects().GetAt(i);
    EXPECT_EQ(piece->GetTypeCode(), types[i]);
    EXPECT_EQ(piece->GetUndoLevel(), 1);
    CFPoint end;
    piece->GetEndPoint(end);
    EXPECT_NEAR(end.x, ends[i].x, kPolylineTolerance);
    EXPECT_NEAR(end.y, ends[i].y, kPolylineTolerance);
  }
  m_harness.TypeCommand(QStringLiteral("OO"));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(m_harness.Objects().GetAt(i)->IsErased());
}

struct ElevationCase {
  const char* name;
  std::vector<Point3D> points;
  QString modeAfterFirst;          // a mode letter typed after the first point
  std::vector<double> elevations;  // per vertex of the polyline; 0: none stored
};

TEST_F(PolylineCommandTest, PointsWithElevationsKeepThemOnTheirVertices) {
  const std::vector<ElevationCase> cases = {
      {"lines", {{0, 0, 5}, {10, 0, 0}, {10, 10, -2}}, QString(), {5, 0, -2}},
      // A mode change keeps the start's elevation; the arc's end takes its point's.
      {"tangent arc after a mode change",
       {{0, 0, 3}, {10, 0, 0}, {20, 10, 7}},
       QStringLiteral("A"),
       {3, 0, 7}},
      // A single piece is handed over as it is: a line of two vertices.
      {"tiny elevations are not stored", {{0, 0, 1e-8}, {10, 0, 4}}, QString(), {0, 4}},
  };
  for (const ElevationCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.TypeCommand(QStringLiteral("PI"));
    ASSERT_NE(Running(), nullptr);
    const int before = m_harness.ObjectCount();
    for (size_t i = 0; i < c.points.size(); ++i) {
      if (i == 1 && !c.modeAfterFirst.isEmpty())
        m_harness.Type(c.modeAfterFirst);
      // As the view hands a snapped point on: through the processor.
      m_harness.Processor().PointInput(c.points[i]);
    }
    m_harness.PressEscape();
    ASSERT_EQ(m_harness.ObjectCount(), before + 1);
    const CDrawObject* result = m_harness.Objects().GetAt(before);
    const int count = result->GetVertexCount();
    ASSERT_EQ(count, int(c.elevations.size()));
    for (int v = 0; v < count; ++v) {
      SCOPED_TRACE(v);
      const double z = c.elevations[v];
      EXPECT_EQ(result->Has3DVertex(v), z != 0.0);
      Point3D p;
      result->Get3DVertex(p, v);
      EXPECT_NEAR(p.z, z, kPolylineTolerance);
    }
  }
}

TEST_F(PolylineCommandTest, ModeLettersActOnlyOnAnEmptyCommandLine) {
  Drive({"0,0"});
  m_harness.Type(QStringLiteral("A"));
  EXPECT_EQ(Running()->GetMode(), CPolylineCommand::kTangentArcMode);
  EXPECT_TRUE(
      Running()->GetOptionLine().startsWith(QStringLiteral("_.[L]ine.mode(off)   [A]rc.Tangent.mode(ON)")));
  m_harness.Type(QStringLiteral("1L"));
  EXPECT_EQ(Running()->GetMode(), CPolylineCommand::kTangentArcMode);
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("1L"));
  m_harness.PressEscape();
}

}  // namespace
