// The selection-driven move, align, rotate, scale, re-scale and mirror on the
// program harness: the user's selection, the command's code, the typed
// answers; then the exact geometry of every entity kind, one undo level,
// Undo back to the stored records byte for byte, and Redo.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "drawing/CUndoManager.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/EntityTypeCodes.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "util/CommandIds.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kGeometryTolerance = 1e-9;

CFPoint OnEllipse(const CFPoint& centre, double a, double b, double t) {
  return {centre.x + a * std::cos(t), centre.y + b * std::sin(t)};
}

// One object of every kind an edit must carry, none of them symmetric about
// the transforms below.
std::vector<std::unique_ptr<CDrawObject>> EveryKind() {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(4.0, 2.0), 0, RGB(255, 0, 0), 2, 1));
  objects.push_back(std::make_unique<CArc>(CFPoint(7.0, 3.0),
                                           CFPoint(5.0 + std::sqrt(2.0), 3.0 + std::sqrt(2.0)),
                                           CFPoint(5.0, 5.0), 0, kColorByLayer, 0, 0));
  objects.push_back(std::make_unique<CCircle>(CFPoint(3.0, 6.0), CFPoint(4.0, 6.0), 0, RGB(0, 0, 255), 0, 0));
  const CFPoint centre(8.0, 7.0);
  objects.push_back(std::make_unique<CEllipse>(
      OnEllipse(centre, 2.0, 1.0, kPi), OnEllipse(centre, 2.0, 1.0, 0.0),
      OnEllipse(centre, 2.0, 1.0, kHalfPi), OnEllipse(centre, 2.0, 1.0, kThreeHalfPi), 0, 0, 0, 0));
  const CFPoint arcCentre(12.0, 3.0);
  objects.push_back(std::make_unique<CEllArc>(
      OnEllipse(arcCentre, 2.0, 1.0, kPi), OnEllipse(arcCentre, 2.0, 1.0, 0.0),
      OnEllipse(arcCentre, 2.0, 1.0, kHalfPi), OnEllipse(arcCentre, 2.0, 1.0, kThreeHalfPi),
      OnEllipse(arcCentre, 2.0, 1.0, 0.3), OnEllipse(arcCentre, 2.0, 1.0, 1.0),
      OnEllipse(arcCentre, 2.0, 1.0, 2.0), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CBezier>(CFPoint(1.0, 9.0), CFPoint(2.0, 11.0), CFPoint(4.0, 8.0),
                                              CFPoint(5.0, 10.0), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CComplexCurve>(
      std::vector<CFPoint>{{10.0, 9.0}, {11.0, 11.0}, {13.0, 10.0}, {14.0, 12.0}}, 0, 0, 0, 0));
  objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 0, 7,
                                                CFSize(1.0, 1.0), 0.0, CFPoint(6.0, 11.0)));
  objects.push_back(std::make_unique<CPointObject>(CFPoint(15.0, 6.0), 0, 0, 0));
  return objects;
}

// The live objects as the native file stores them, in drawing order.
QByteArray StoredRecords(CDrawObjectArray& objects) {
  CDrawObjectPtrArray live;
  for (const auto& object : objects) {
    if (!object->IsErased())
      live.Add(object.get());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive archive(&buffer, CArchive::store);
  live.SerializeObjects(archive, kNativeOwnVersion);
  archive.Close();
  return bytes;
}

// The same points in any order: an entity may keep its axis or end points in
// an order of its own after a transform.
void ExpectSamePointSet(const std::vector<CFPoint>& actual, const std::vector<CFPoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  std::vector<bool> used(actual.size(), false);
  for (const CFPoint& p : expected) {
    bool found = false;
    for (size_t i = 0; i < actual.size() && !found; ++i) {
      if (!used[i] && std::hypot(actual[i].x - p.x, actual[i].y - p.y) <= kGeometryTolerance)
        used[i] = found = true;
    }
    EXPECT_TRUE(found) << "no vertex at (" << p.x << ", " << p.y << "); first vertex (" << actual[0].x << ", "
                       << actual[0].y << ")";
  }
}

std::vector<CFPoint> VerticesOf(const CDrawObject& object) {
  std::vector<CFPoint> points;
  for (int i = 0; i < object.GetVertexCount(); ++i) {
    CFPoint p;
    object.GetVertex(p, i);
    points.push_back(p);
  }
  return points;
}

class SelectionTransformCommandsTest : public testing::Test {
protected:
  SelectionTransformCommandsTest() { NewHarness(); }

  // A fresh program: a drawing with no undo levels yet.
  void NewHarness() {
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& harness = *m_harness;
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    harness.Set(&CConfiguration::BearingBaseAngle, 0.0);
    harness.Set(&CConfiguration::AllLayerEdit, 1);
    harness.Set(&CConfiguration::Highlight, 1);
    harness.Set(&CConfiguration::ShowDragImage, 1);
    harness.Set(&CConfiguration::ScaleCircleToEllipse, 0);
    harness.Set(&CConfiguration::ScaleArcToEllipticalArc, 0);
    // Align belongs to the surveying set.
    harness.Processor().GetCommandTable().RegisterSurveyCommands();
  }

  // The objects join the drawing as a loaded drawing's do, all selected.
  void AddSelected(std::vector<std::unique_ptr<CDrawObject>> objects) {
    for (auto& object : objects)
      H().Objects().Add(std::move(object));
    H().Document().InvalidateExtents();
    m_before = StoredRecords(H().Objects());
    for (const auto& object : H().Objects())
      object->SetHighlighted(true);
  }

  // The code (its selection engine takes the highlighted objects at once),
  // then each answer followed by Enter.
  void Run(const QString& code, const QStringList& answers) {
    H().TypeCommand(code);
    for (const QString& answer : answers)
      H().Type(answer + QLatin1Char('\r'));
    H().ProcessEvents();
  }

  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  int LiveCount() {
    int count = 0;
    for (const auto& object : H().Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }

  // One level more than before; Undo gives the stored records back byte for
  // byte, Redo those of the edit.
  void ExpectOneLevelUndoAndRedo(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore + 1);
    const QByteArray after = StoredRecords(H().Objects());
    EXPECT_NE(after, m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(StoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(StoredRecords(H().Objects()), after);
  }

  ProgramHarness& H() { return *m_harness; }

  std::unique_ptr<ProgramHarness> m_harness;
  QByteArray m_before;
};

struct TransformCase {
  const char* what;
  const char* code;
  QStringList answers;
  std::function<CFPoint(const CFPoint&)> map;
  double turn;       // radians a text's angle turns by
  bool sourcesStay;  // mirror adds copies; the others replace
};

CFPoint Rotated(const CFPoint& p, const CFPoint& origin, double angle) {
  const double dx = p.x - origin.x;
  const double dy = p.y - origin.y;
  return {origin.x + dx * std::cos(angle) - dy * std::sin(angle),
          origin.y + dx * std::sin(angle) + dy * std::cos(angle)};
}

const std::vector<TransformCase>& TransformCases() {
  static const std::vector<TransformCase> cases = {
      {"move",
       "MV",
       {"2,1", "5,3"},
       [](const CFPoint& p) { return CFPoint(p.x + 3.0, p.y + 2.0); },
       0.0,
       false},
      {"rotate by a typed angle",
       "RO",
       {"2,1", "30"},
       [](const CFPoint& p) {
         return Rotated(p, {2.0, 1.0}, kPi / 6.0);
       },
       kPi / 6.0,
       false},
      {"rotate towards a relative point",
       "RO",
       {"2,1", "@-3,0"},
       [](const CFPoint& p) {
         return Rotated(p, {2.0, 1.0}, kPi);
       },
       kPi,
       false},
      {"scale by a typed X, Y the same",
       "SZ",
       {"2,1", "2", ""},
       [](const CFPoint& p) { return CFPoint(2.0 + 2.0 * (p.x - 2.0), 1.0 + 2.0 * (p.y - 1.0)); },
       0.0,
       false},
      {"re-scale 10 apart to 25",
       "RZ",
       {"2,1", "12,1", "25"},
       [](const CFPoint& p) { return CFPoint(2.0 + 2.5 * (p.x - 2.0), 1.0 + 2.5 * (p.y - 1.0)); },
       0.0,
       false},
      {"mirror in a horizontal axis: copies added",
       "MI",
       {"0,5", "10,5"},
       [](const CFPoint& p) { return CFPoint(p.x, 10.0 - p.y); },
       0.0,
       true},
      {"align: turned a quarter about the first point onto the target",
       "AG",
       {"1,1", "3,1", "5,5", "5,9"},
       [](const CFPoint& p) { return CFPoint(5.0 - (p.y - 1.0), 5.0 + (p.x - 1.0)); },
       kHalfPi,
       false},
  };
  return cases;
}

TEST_F(SelectionTransformCommandsTest, EveryKindTakesTheExactTransformInOneUndoLevel) {
  for (const TransformCase& c : TransformCases()) {
    SCOPED_TRACE(c.what);
    NewHarness();
    ProgramHarness& h = H();
    AddSelected(EveryKind());
    const qsizetype count = h.Objects().GetSize();
    std::vector<std::vector<CFPoint>> sources;
    std::vector<double> angles;
    for (const auto& object : h.Objects()) {
      sources.push_back(VerticesOf(*object));
      angles.push_back(object->GetAngle());
    }
    const int level = Level();
    Run(QString::fromLatin1(c.code), c.answers);
    ASSERT_EQ(Running(), nullptr);
    ASSERT_EQ(h.Objects().GetSize(), 2 * count);
    EXPECT_EQ(LiveCount(), c.sourcesStay ? 2 * count : count);
    for (qsizetype i = 0; i < count; ++i) {
      const CDrawObject& source = *h.Objects().GetAt(i);
      const CDrawObject& copy = *h.Objects().GetAt(count + i);
      SCOPED_TRACE(source.GetTypeCode());
      EXPECT_EQ(copy.GetTypeCode(), source.GetTypeCode());
      EXPECT_EQ(source.IsErased(), !c.sourcesStay);
      EXPECT_FALSE(source.IsHighlighted()) << "the selection ends";
      EXPECT_FALSE(copy.IsHighlighted());
      EXPECT_EQ(copy.GetColor(), source.GetColor());
      EXPECT_EQ(copy.GetWidth(), source.GetWidth());
      std::vector<CFPoint> expected;
      for (const CFPoint& p : sources[size_t(i)])
        expected.push_back(c.map(p));
      const bool text = source.GetTypeCode() == EntityType::kTextLine;
      // A mirrored text stays readable: it is placed, not reflected.
      if (!text || !c.sourcesStay)
        ExpectSamePointSet(VerticesOf(copy), expected);
      if (text && !c.sourcesStay) {
        EXPECT_NEAR(std::remainder(copy.GetAngle() - angles[size_t(i)] - c.turn, 2.0 * kPi), 0.0,
                    kGeometryTolerance);
      }
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

}  // namespace
