// The selection-driven move, align, rotate, scale, re-scale and mirror on the
// program harness: the user's selection, the command's code, the typed
// answers; then the exact geometry of every entity kind, one undo level,
// Undo back to the stored records byte for byte, and Redo.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "support/EditExpectations.h"

#include "app/ui/CVantroView.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "commands/CCommand.h"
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
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace selection_transform_commands_test {

constexpr double kGeometryTolerance = 1e-9;

// A main window exists, so warnings are shown.
class TransformWarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// Warnings shown on the given prompt line while it lives.
class TransformWarningScope {
public:
  TransformWarningScope(ConfigServices& services, PromptLineFn prompt)
      : m_services(SetConfigServices(&services)), m_prompt(SetPromptLineHandler(std::move(prompt))) {}
  ~TransformWarningScope() {
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }
  TransformWarningScope(const TransformWarningScope&) = delete;
  TransformWarningScope& operator=(const TransformWarningScope&) = delete;

private:
  ConfigServices* m_services;
  PromptLineFn m_prompt;
};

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

// Some pixel of the picture on the device row between the two points differs from the other's.
bool ChangedAlong(const QImage& picture, const QImage& other, const POINT& from, const POINT& to) {
  for (int x = int(from.x); x < int(to.x); ++x) {
    if (picture.pixel(x, int(from.y)) != other.pixel(x, int(from.y)))
      return true;
  }
  return false;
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
    harness.Set(&CConfiguration::BearingBaseAngle, kHalfPi);  // north up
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
    m_before = LiveStoredRecords(H().Objects());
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
    const QByteArray after = LiveStoredRecords(H().Objects());
    EXPECT_NE(after, m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  // The two lines from (2, 2) to (6, 2) and from (2, 4) to (6, 4), shown.
  void AddTwoLines() {
    H().Objects().Add(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(6.0, 2.0)));
    H().Objects().Add(std::make_unique<CLine>(CFPoint(2.0, 4.0), CFPoint(6.0, 4.0)));
    H().Document().InvalidateExtents();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    m_before = LiveStoredRecords(H().Objects());
  }

  // After an Escape: the two lines are drawn again without their highlight
  // and without a hole where an exclusive-or line crossed them; elsewhere the
  // picture is as it was before the command.
  void ExpectOnlyTheTwoLinesRedrawn(const QImage& picture) {
    const QImage now = H().View().GetBackingImage();
    const POINT low = H().View().WorldToClient(CFPoint(2.0, 2.0));
    const POINT high = H().View().WorldToClient(CFPoint(6.0, 4.0));
    int changedElsewhere = 0;
    for (int y = 0; y < now.height(); ++y) {
      for (int x = 0; x < now.width(); ++x) {
        const bool onLines = x >= low.x - 2 && x <= high.x + 2 && y >= high.y - 2 && y <= low.y + 2;
        changedElsewhere += !onLines && now.pixel(x, y) != picture.pixel(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(changedElsewhere, 0) << "no preview or rubber line left";
    for (const int row : {int(low.y), int(high.y)}) {
      for (int x = int(low.x); x < int(high.x); ++x)
        EXPECT_NE(now.pixel(x, row), picture.pixel(0, 0)) << "a hole at " << x << ", " << row;
    }
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
    for (const auto& object : H().Objects())
      EXPECT_FALSE(object->IsHighlighted());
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
  static const std::vector<TransformCase> kCases = {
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
  return kCases;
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
      sources.push_back(ObjectVertices(*object));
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
        ExpectSamePointSet(ObjectVertices(copy), expected);
      if (text && !c.sourcesStay) {
        EXPECT_NEAR(std::remainder(copy.GetAngle() - angles[size_t(i)] - c.turn, 2.0 * kPi), 0.0,
                    kGeometryTolerance);
      }
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// The real user's road: a window around two lines, Enter, two clicks. The
// drag image follows the cursor; Escape instead of the second click leaves
// the picture as it was and nothing selected.
TEST_F(SelectionTransformCommandsTest, WindowSelectionThenClicksMoveAndEscapeLeavesNoTrace) {
  constexpr double kClickTolerance = 0.01;
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "escape" : "click");
    NewHarness();
    AddTwoLines();
    CDrawObject* a = H().Objects().GetAt(0);
    const QImage picture = H().View().GetBackingImage().copy();

    H().TypeCommand(QStringLiteral("MV"));
    H().Click({1.0, 1.0});
    H().Click({7.0, 5.0});
    H().Type(QStringLiteral("\r"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Move"));
    EXPECT_TRUE(a->IsHighlighted());
    H().Click({2.0, 2.0});
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter offset point> "));
    const QImage highlighted = H().View().GetBackingImage().copy();
    H().MoveTo({10.0, 8.0});
    // The image of the lower line now runs from (10, 8) to (14, 8).
    EXPECT_TRUE(ChangedAlong(H().View().GetBackingImage(), highlighted,
                             H().View().WorldToClient(CFPoint(10.0, 8.0)),
                             H().View().WorldToClient(CFPoint(14.0, 8.0))));
    if (escape) {
      H().PressEscape();
      EXPECT_EQ(Running(), nullptr);
      ExpectOnlyTheTwoLinesRedrawn(picture);
      continue;
    }
    const int level = Level();
    H().Click({10.0, 8.0});
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level + 1);
    ASSERT_EQ(LiveCount(), 2);
    const CDrawObject& moved = *H().Objects().GetAt(2);
    ExpectNearPoint(moved.Vertex(0), {10.0, 8.0}, kClickTolerance);
    ExpectNearPoint(moved.Vertex(1), {14.0, 8.0}, kClickTolerance);
  }
}

// Rotate, scale and mirror show the selection under the cursor's transform;
// Escape takes the preview away and gives the selection back as it was.
TEST_F(SelectionTransformCommandsTest, EscapeTakesTheTransformPreviewAway) {
  for (const char* code : {"RO", "SZ", "MI"}) {
    SCOPED_TRACE(code);
    NewHarness();
    AddTwoLines();
    const QImage picture = H().View().GetBackingImage().copy();
    for (const auto& object : H().Objects())
      object->SetHighlighted(true);
    Run(QString::fromLatin1(code), {QStringLiteral("4,0")});
    ASSERT_NE(Running(), nullptr);
    const QImage first = H().View().GetBackingImage().copy();
    H().MoveTo({9.0, 9.0});
    EXPECT_NE(H().View().GetBackingImage(), first) << "the preview follows the cursor";
    H().PressEscape();
    EXPECT_EQ(Running(), nullptr);
    ExpectOnlyTheTwoLinesRedrawn(picture);
  }
}

// "F" puts the base point on the far side of the selection along the drag;
// again, back where it was picked.
TEST_F(SelectionTransformCommandsTest, FlipMovesTheBasePointAcrossTheSelection) {
  struct Case {
    int flips;
    CFPoint expectedStart;
  };
  const Case cases[] = {{0, {10.0, 1.0}}, {1, {6.0, 1.0}}, {2, {10.0, 1.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flips);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 1.0), CFPoint(6.0, 1.0)));
    AddSelected(std::move(objects));
    Run(QStringLiteral("MV"), {QStringLiteral("2,1")});
    H().MoveTo({10.0, 1.0});
    for (int i = 0; i < c.flips; ++i)
      H().Type(QStringLiteral("F"));
    H().Type(QStringLiteral("10,1\r"));
    ASSERT_EQ(Running(), nullptr);
    ASSERT_EQ(H().Objects().GetSize(), 2);
    ExpectNearPoint(H().Objects().GetAt(1)->Vertex(0), c.expectedStart);
  }
}

// A grab handle at 90 degrees and the cursor at 180 turn the selection by 90;
// the handle hint goes once the handle is set.
TEST_F(SelectionTransformCommandsTest, RotateTurnsTheGrabHandleOntoTheCursorDirection) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(3.0, 1.0), CFPoint(5.0, 1.0)));
  AddSelected(std::move(objects));
  Run(QStringLiteral("RO"), {QStringLiteral("2,1")});
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("[G]rab handle point")));
  H().Type(QStringLiteral("G"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select grab handle point> "));
  H().Type(QStringLiteral("2,3\r"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select rotation point or type angle> "));
  EXPECT_FALSE(Running()->GetOptionLine().contains(QStringLiteral("[G]rab")));
  H().MoveTo({5.0, 5.0});
  H().Type(QStringLiteral("@-4,0\r"));
  ASSERT_EQ(Running(), nullptr);
  ASSERT_EQ(H().Objects().GetSize(), 2);
  const CDrawObject& turned = *H().Objects().GetAt(1);
  ExpectNearPoint(turned.Vertex(0), {2.0, 2.0});
  ExpectNearPoint(turned.Vertex(1), {2.0, 4.0});
}

// X 2 and Y 1 turn a circle into an ellipse only with "ScaleCircleToEllipse" on.
TEST_F(SelectionTransformCommandsTest, UnevenScaleMakesACircleAnEllipseOnlyWhenAsked) {
  for (const int toEllipse : {0, 1}) {
    SCOPED_TRACE(toEllipse);
    NewHarness();
    H().Set(&CConfiguration::ScaleCircleToEllipse, toEllipse);
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CCircle>(CFPoint(3.0, 3.0), CFPoint(4.0, 3.0), 0, 0, 0, 0));
    AddSelected(std::move(objects));
    const int level = Level();
    Run(QStringLiteral("SZ"), {QStringLiteral("0,0"), QStringLiteral("2"), QStringLiteral("1")});
    ASSERT_EQ(Running(), nullptr);
    ASSERT_EQ(H().Objects().GetSize(), 2);
    const CDrawObject& scaled = *H().Objects().GetAt(1);
    if (toEllipse) {
      ASSERT_EQ(scaled.GetTypeCode(), EntityType::kEllipse);
      ExpectSamePointSet(ObjectVertices(scaled), {{4.0, 3.0}, {8.0, 3.0}, {6.0, 2.0}, {6.0, 4.0}});
    } else {
      EXPECT_EQ(scaled.GetTypeCode(), EntityType::kCircle);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// The factor is the typed distance over the measured one, shown in the
// message; coincident reference points keep the size and still make a level.
TEST_F(SelectionTransformCommandsTest, RescaleReportsItsFactor) {
  struct Case {
    const char* second;
    const char* distance;
    double factor;
    const char* message;
  };
  const Case cases[] = {{"12,1", "25", 2.5, "Objects scaled by [2.50]"},
                        {"2,1", "7", 1.0, "Objects scaled by [1.00]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 1.0), CFPoint(4.0, 3.0)));
    AddSelected(std::move(objects));
    const int level = Level();
    Run(QStringLiteral("RZ"),
        {QStringLiteral("2,1"), QString::fromLatin1(c.second), QString::fromLatin1(c.distance)});
    ASSERT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level + 1);
    EXPECT_TRUE(H().Prompts().contains(QString::fromLatin1(c.message)))
        << H().Prompts().join(u'|').toStdString();
    ExpectNearPoint(H().Objects().GetAt(1)->Vertex(1), {2.0 + 2.0 * c.factor, 1.0 + 2.0 * c.factor});
  }
}

// Without a selection nothing changes: move, rotate and scale refuse at once,
// re-scale and mirror at their first point.
TEST_F(SelectionTransformCommandsTest, NoSelectionNoChange) {
  struct Case {
    quint32 id;
    int pointsBeforeRefusal;
    const char* message;
  };
  const Case cases[] = {
      {CommandIds::kDotX1, 0, "No Objects are Selected - Command aborted"},
      {CommandIds::kDotX3, 0, "No Objects are Selected - Command aborted"},
      {CommandIds::kDotX4, 0, "No Objects are Selected - Command aborted"},
      {CommandIds::kDotS16, 0, "No Objects are Selected - Command aborted"},
      {CommandIds::kDotX42, 1, "No Objects are Selected"},
      {CommandIds::kDotX18, 1, "No Objects are Selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    NewHarness();
    H().Objects().Add(std::make_unique<CLine>(CFPoint(2.0, 1.0), CFPoint(4.0, 3.0)));
    H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    H().Set(&CConfiguration::WarningsSuppressed, 0);
    H().Set(&CConfiguration::WarningBeep, 0);
    TransformWarningServices services;
    QStringList shown;
    const TransformWarningScope scope(services, [&shown](const QString& text) { shown << text; });
    H().SendMenuId(c.id);
    H().ProcessEvents();
    if (c.pointsBeforeRefusal > 0) {
      ASSERT_NE(Running(), nullptr);
      H().Type(QStringLiteral("1,1\r"));
    }
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("[%1]").arg(QString::fromLatin1(c.message))});
  }
}

// Two equal axis points are no axis: the mirror asks again.
TEST_F(SelectionTransformCommandsTest, MirrorRefusesAnAxisOfOnePoint) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 1.0), CFPoint(4.0, 3.0)));
  AddSelected(std::move(objects));
  Run(QStringLiteral("MI"), {QStringLiteral("5,5"), QStringLiteral("5,5")});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Level(), 0);
  H().Type(QStringLiteral("5,9\r"));
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(LiveCount(), 2);
  ExpectNearPoint(H().Objects().GetAt(1)->Vertex(1), {6.0, 3.0});
}

// A bearing at the target step turns the selection in place about its first point.
TEST_F(SelectionTransformCommandsTest, AlignToATypedBearingTurnsInPlace) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(3.0, 1.0)));
  AddSelected(std::move(objects));
  const int level = Level();
  Run(QStringLiteral("AG"), {QStringLiteral("1,1"), QStringLiteral("3,1"), QStringLiteral("N 45 E")});
  ASSERT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level + 1);
  const CDrawObject& turned = *H().Objects().GetAt(1);
  ExpectNearPoint(turned.Vertex(0), {1.0, 1.0});
  ExpectNearPoint(turned.Vertex(1), {1.0 + std::sqrt(2.0), 1.0 + std::sqrt(2.0)});
}

}  // namespace selection_transform_commands_test
