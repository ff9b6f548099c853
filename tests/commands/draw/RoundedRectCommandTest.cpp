// The rounded rectangle: its pieces for each corner style, factor and fixed
// radius as a table (refused settings included), and "R4" driven through the
// program harness: typed and clicked roads give the shape in one undo level
// with the current properties, Escape adds nothing, refused settings refuse
// the corner with a warning, and the style menu and Alt+Wheel change them.
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CRoundedRectCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rounded_rect_command_test {

constexpr double kTolerance = 1e-9;
constexpr double kClickTolerance = 1e-6;
constexpr COLORREF kPenColor = 0x0000ff;
const double kDiagonal = std::sqrt(0.5);

// A line from a to b, or an arc from a to b of that radius whose middle lies
// at mid (the bulge).
struct Piece {
  int type;
  CFPoint a, b;
  double radius = 0.0;
  CFPoint mid{};
};

Piece L(CFPoint a, CFPoint b) {
  return {EntityType::kLine, a, b};
}

Piece A(CFPoint a, CFPoint b, double radius, CFPoint mid) {
  return {EntityType::kArc, a, b, radius, mid};
}

// The middle of a quarter arc of radius r about centre, towards the corner
// in the direction (sx, sy).
CFPoint CornerMid(CFPoint centre, double r, double sx, double sy) {
  return {centre.x + sx * r * kDiagonal, centre.y + sy * r * kDiagonal};
}

void ExpectPieces(const std::vector<const CDrawObject*>& objects, const std::vector<Piece>& pieces,
                  double tolerance) {
  ASSERT_EQ(objects.size(), pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    const CDrawObject& object = *objects[i];
    const Piece& piece = pieces[i];
    ASSERT_EQ(object.GetTypeCode(), piece.type);
    ExpectNearPoint(object.StartPoint(), piece.a, tolerance);
    ExpectNearPoint(object.EndPoint(), piece.b, tolerance);
    if (piece.type != EntityType::kArc)
      continue;
    CFPoint centre;
    ASSERT_TRUE(CircleCenter3Points(centre, object.Vertex(0), object.Vertex(1), object.Vertex(2)));
    EXPECT_NEAR(PointDistance(centre, object.StartPoint()), piece.radius, tolerance);
    CFPoint mid;
    ArcMidPoint(mid, centre, object.Vertex(0), object.Vertex(1), object.Vertex(2));
    ExpectNearPoint(mid, piece.mid, tolerance);
  }
}

struct ShapeCase {
  const char* name;
  CRoundedRectCommand::Rounding rounding;
  std::vector<Piece> pieces;  // none: refused
  const char* refusal;        // a word of the refusal
};

// The corners of the 12 by 4 rectangle of the table.
constexpr CFPoint kP1{0, 0};
constexpr CFPoint kP2{12, 0};
constexpr CFPoint kP3{12, 4};
constexpr CFPoint kP4{0, 4};

std::vector<Piece> Square() {
  return {L(kP1, kP2), L(kP2, kP3), L(kP3, kP4), L(kP4, kP1)};
}

// Corners filleted with radius r, in the fillet's path order.
std::vector<Piece> Filleted(double r) {
  return {A({12 - r, 0}, {12, r}, r, CornerMid({12 - r, r}, r, 1, -1)),
          L({12, r}, {12, 4 - r}),
          A({12, 4 - r}, {12 - r, 4}, r, CornerMid({12 - r, 4 - r}, r, 1, 1)),
          L({12 - r, 4}, {r, 4}),
          A({r, 4}, {0, 4 - r}, r, CornerMid({r, 4 - r}, r, -1, 1)),
          L({0, 4 - r}, {0, r}),
          L({r, 0}, {12 - r, 0}),
          A({0, r}, {r, 0}, r, CornerMid({r, r}, r, -1, -1))};
}

// The same with each arc a chamfer line.
std::vector<Piece> Chamfered(double r) {
  std::vector<Piece> pieces = Filleted(r);
  for (Piece& piece : pieces)
    piece = L(piece.a, piece.b);
  return pieces;
}

// Rounded ends of rise s: the long sides bulge outward.
std::vector<Piece> RoundedEnds(double s) {
  const double r = (36.0 + s * s) / (2.0 * s);
  return {A(kP1, kP2, r, {6, -s}), L(kP2, kP3), A(kP3, kP4, r, {6, 4 + s}), L(kP4, kP1)};
}

std::vector<Piece> Shifted(std::vector<Piece> pieces, double dx, double dy) {
  const CFPoint by(dx, dy);
  for (Piece& piece : pieces) {
    piece.a = piece.a + by;
    piece.b = piece.b + by;
    piece.mid = piece.mid + by;
  }
  return pieces;
}

TEST(RoundedRectShape, PiecesOfEachStyleFactorAndRadius) {
  using R = CRoundedRectCommand;
  // Half the short side: the short sides are used up.
  std::vector<Piece> halfShortSide = Filleted(2.0);
  halfShortSide.erase(halfShortSide.begin() + 5);
  halfShortSide.erase(halfShortSide.begin() + 1);
  const std::vector<ShapeCase> cases = {
      {"square corners", {R::kSquareCorners, 8, false, 0}, Square(), nullptr},
      {"a factor of 0 is square whatever the style", {R::kRoundedEnds, 0, false, 0}, Square(), nullptr},
      {"filleted with a factor of 0", {R::kFilletedCorners, 0, true, -1}, Square(), nullptr},
      // The rise of each end is the base over 22 less the factor.
      {"rounded ends, factor 8", {R::kRoundedEnds, 8, false, 0}, RoundedEnds(12.0 / 14.0), nullptr},
      {"rounded ends, factor 20: half circles", {R::kRoundedEnds, 20, false, 0}, RoundedEnds(6.0), nullptr},
      {"rounded ends, factor -6", {R::kRoundedEnds, -6, false, 0}, RoundedEnds(12.0 / 28.0), nullptr},
      // r = base / (21 - factor) / 2.
      {"filleted, factor 5", {R::kFilletedCorners, 5, false, 0}, Filleted(0.375), nullptr},
      {"filleted, factor 15", {R::kFilletedCorners, 15, false, 0}, Filleted(1.0), nullptr},
      {"filleted, factor 20: limited to half the short side",
       {R::kFilletedCorners, 20, false, 0},
       halfShortSide,
       nullptr},
      {"filleted, fixed radius", {R::kFilletedCorners, 5, true, 1.5}, Filleted(1.5), nullptr},
      {"filleted, fixed radius beyond the short side",
       {R::kFilletedCorners, 5, true, 10},
       halfShortSide,
       nullptr},
      {"fixed radius with a factor that divides by zero",
       {R::kFilletedCorners, 21, true, 1.0},
       Filleted(1.0),
       nullptr},
      {"chamfered, factor 5", {R::kChamferedCorners, 5, false, 0}, Chamfered(0.375), nullptr},
      {"chamfered, fixed radius", {R::kChamferedCorners, 1, true, 0.5}, Chamfered(0.5), nullptr},
      // Refused: a division by zero, negative rises and radii.
      {"rounded ends, factor 22", {R::kRoundedEnds, 22, false, 0}, {}, "22"},
      {"rounded ends, factor 30", {R::kRoundedEnds, 30, false, 0}, {}, "22"},
      {"rounded ends, no number", {R::kRoundedEnds, std::nan(""), false, 0}, {}, "22"},
      {"filleted, factor 21", {R::kFilletedCorners, 21, false, 0}, {}, "21"},
      {"chamfered, factor 25", {R::kChamferedCorners, 25, false, 0}, {}, "21"},
      {"filleted, negative fixed radius", {R::kFilletedCorners, 5, true, -0.5}, {}, "negative"},
      {"chamfered, negative fixed radius", {R::kChamferedCorners, 5, true, -2}, {}, "negative"},
  };
  const CLine prototype(CFPoint(0, 0), CFPoint(1, 0), 3, kPenColor, 2, 1);
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString refusal = CRoundedRectCommand::RoundingRefusal(c.rounding);
    double radius = -7.0;
    const CRoundedRectCommand::Shape shape =
        CRoundedRectCommand::BuildShape(kP1, kP2, kP3, c.rounding, prototype, radius);
    if (c.refusal) {
      EXPECT_TRUE(refusal.contains(QLatin1String(c.refusal))) << refusal.toStdString();
      EXPECT_TRUE(shape.empty());
      continue;
    }
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    std::vector<const CDrawObject*> objects;
    for (const auto& piece : shape) {
      objects.push_back(piece.get());
      EXPECT_EQ(piece->GetLayer(), 3);
      EXPECT_EQ(piece->GetColor(), kPenColor);
      EXPECT_EQ(piece->GetWidth(), 2);
      EXPECT_EQ(piece->GetLineType(), 1);
    }
    ExpectPieces(objects, c.pieces, kTolerance);
  }
}

// A turned rectangle keeps its ends on its own baseline.
TEST(RoundedRectShape, TurnedRectangleHasHalfCircleEndsAtFactorTwenty) {
  CRoundedRectCommand::Rounding rounding;
  rounding.style = CRoundedRectCommand::kRoundedEnds;
  rounding.factor = 20;
  const CLine prototype(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0);
  double radius = 0.0;
  const CRoundedRectCommand::Shape shape =
      CRoundedRectCommand::BuildShape({1, 1}, {4, 5}, {0, 8}, rounding, prototype, radius);
  std::vector<const CDrawObject*> objects;
  for (const auto& piece : shape)
    objects.push_back(piece.get());
  ExpectPieces(objects,
               {A({1, 1}, {4, 5}, 2.5, {4.5, 1.5}), L({4, 5}, {0, 8}), A({0, 8}, {-3, 4}, 2.5, {-3.5, 7.5}),
                L({-3, 4}, {1, 1})},
               kTolerance);
}

class RoundedRectCommandTest : public testing::Test {
protected:
  RoundedRectCommandTest() : m_servicesScope(m_services) {
    m_previousPromptLine = SetPromptLineHandler([this](const QString& text) { m_warnings << text; });
    m_harness.Set(&CConfiguration::WarningBeep, 0);
    m_harness.Set(&CConfiguration::WarningsSuppressed, 0);
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::LineColor, kPenColor);
    m_harness.Set(&CConfiguration::LineWidth, 2);
    m_harness.Set(&CConfiguration::LineType, 1);
    m_harness.Set(&CConfiguration::R4Mode, 2);
    m_harness.Set(&CConfiguration::R4RoundedBulge, 8.0);
    m_harness.Set(&CConfiguration::R4FilletBulge, 5.0);
    m_harness.Set(&CConfiguration::R4UseFixedRadius, 0);
    m_harness.Set(&CConfiguration::R4Radius, 0.25);
  }
  ~RoundedRectCommandTest() override { SetPromptLineHandler(m_previousPromptLine); }
  RoundedRectCommandTest(const RoundedRectCommandTest&) = delete;
  RoundedRectCommandTest& operator=(const RoundedRectCommandTest&) = delete;

  CRoundedRectCommand* Running() {
    return dynamic_cast<CRoundedRectCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  void TypePoint(const CFPoint& p) { m_harness.Type(QStringLiteral("%1,%2\r").arg(p.x).arg(p.y)); }

  // The objects from index on.
  std::vector<const CDrawObject*> ObjectsFrom(int index) {
    std::vector<const CDrawObject*> objects;
    for (int i = index; i < m_harness.ObjectCount(); ++i)
      objects.push_back(m_harness.Objects().GetAt(i));
    return objects;
  }

  void ExpectCurrentProperties(int from, int level) {
    for (const CDrawObject* object : ObjectsFrom(from)) {
      EXPECT_EQ(object->GetColor(), kPenColor);
      EXPECT_EQ(object->GetWidth(), 2);
      EXPECT_EQ(object->GetLineType(), 1);
      EXPECT_EQ(object->GetLayer(), GetConfiguration()->CurrentLayer);
      EXPECT_EQ(object->GetUndoLevel(), level);
    }
  }

  QStringList m_warnings;
  ProgramHarness m_harness;

private:
  FakeConfigServices m_services;
  FakeServicesScope m_servicesScope;
  PromptLineFn m_previousPromptLine;
};

TEST_F(RoundedRectCommandTest, TypedAndClickedRoadsGiveTheShapeInOneUndoLevel) {
  // Typed: filleted corners with factor 5 on a 12 by 4 rectangle.
  m_harness.TypeCommand(QStringLiteral("R4"));
  ASSERT_NE(Running(), nullptr);
  TypePoint(kP1);
  TypePoint(kP2);
  m_harness.MoveTo({6, 3});
  TypePoint({9, 4});
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ExpectPieces(ObjectsFrom(0), Filleted(0.375), kClickTolerance);
  ExpectCurrentProperties(0, 1);

  // Clicked: rounded ends; the corner is moved onto the perpendicular.
  GetSettingValues()->R4Mode = 1;
  m_harness.TypeCommand(QStringLiteral("R4"));
  m_harness.Click({2, 2});
  m_harness.MoveTo({8, 3});
  m_harness.Click({14, 2});
  m_harness.MoveTo({12, 5});
  m_harness.Click({12, 6});
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 12);
  ExpectPieces(ObjectsFrom(8), Shifted(RoundedEnds(12.0 / 14.0), 2, 2), kClickTolerance);
  ExpectCurrentProperties(8, 2);

  // Enter at the corner step makes a square on the cursor's side.
  GetSettingValues()->R4Mode = 0;
  m_harness.TypeCommand(QStringLiteral("R4"));
  TypePoint({0, 0});
  TypePoint({3, 0});
  m_harness.MoveTo({1, -1});
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ExpectPieces(ObjectsFrom(12),
               {L({0, 0}, {3, 0}), L({3, 0}, {3, -3}), L({3, -3}, {0, -3}), L({0, -3}, {0, 0})},
               kClickTolerance);
  ExpectCurrentProperties(12, 3);

  // A typed number at the corner step is the height, on the cursor's side.
  m_harness.TypeCommand(QStringLiteral("R4"));
  TypePoint({0, 0});
  TypePoint({5, 0});
  m_harness.MoveTo({2, 1});
  m_harness.Type(QStringLiteral("2\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ExpectPieces(ObjectsFrom(16), {L({0, 0}, {5, 0}), L({5, 0}, {5, 2}), L({5, 2}, {0, 2}), L({0, 2}, {0, 0})},
               kClickTolerance);
  ExpectCurrentProperties(16, 4);
  EXPECT_TRUE(m_warnings.isEmpty()) << m_warnings.join(u'|').toStdString();
}

TEST_F(RoundedRectCommandTest, EscapeBeforeTheCornerAddsNothing) {
  m_harness.ShowWorld(CFRect(-5.0, -5.0, 20.0, 15.0));
  for (int points = 0; points < 3; ++points) {
    SCOPED_TRACE(points);
    m_harness.TypeCommand(QStringLiteral("R4"));
    if (points > 0)
      TypePoint({1, 1});
    if (points > 1)
      TypePoint({8, 1});
    m_harness.MoveTo({5, 5});
    m_harness.PressEscape();
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

// Settings that divide by zero or give negative radii refuse the corner with
// a warning; the step stays, and Alt+Wheel brings the factor back in range.
TEST_F(RoundedRectCommandTest, RefusedSettingsRefuseTheCornerUntilPutRight) {
  struct {
    const char* name;
    int mode;
    double roundedBulge, filletBulge;
    int fixed;
    double radius;
    const char* word;
  } const cases[] = {
      {"rounded ends at 22", 1, 22, 5, 0, 0.25, "22"},
      {"rounded ends beyond 22", 1, 40, 5, 0, 0.25, "22"},
      {"filleted at 21", 2, 8, 21, 0, 0.25, "21"},
      {"chamfered beyond 21", 3, 8, 30, 0, 0.25, "21"},
      {"negative fixed radius", 2, 8, 5, 1, -1.0, "negative"},
  };
  m_harness.ShowWorld(CFRect(-5.0, -5.0, 20.0, 15.0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_warnings.clear();
    Settings& settings = *GetSettingValues();
    settings.R4Mode = c.mode;
    settings.R4RoundedBulge = c.roundedBulge;
    settings.R4FilletBulge = c.filletBulge;
    settings.R4UseFixedRadius = c.fixed;
    settings.R4Radius = c.radius;
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("R4"));
    ASSERT_NE(Running(), nullptr);
    // Said at the start already.
    ASSERT_FALSE(m_warnings.isEmpty());
    EXPECT_TRUE(m_warnings.back().contains(QLatin1String(c.word))) << m_warnings.back().toStdString();
    TypePoint({0, 0});
    TypePoint({8, 0});
    m_warnings.clear();
    TypePoint({8, 4});
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 2);
    EXPECT_EQ(m_harness.ObjectCount(), before);
    ASSERT_EQ(m_warnings.size(), 1);
    EXPECT_TRUE(m_warnings.back().contains(QLatin1String(c.word))) << m_warnings.back().toStdString();

    // One wheel step down clamps the factor into 0 to 20 and drops the fixed radius.
    EXPECT_TRUE(Running()->OnWheelModifier({.delta = -120, .alt = true}));
    EXPECT_LE(Running()->GetFactor(), 20.0);
    EXPECT_EQ(settings.R4UseFixedRadius, 0);
    TypePoint({8, 4});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_GE(m_harness.ObjectCount(), before + 4);
  }
}

TEST_F(RoundedRectCommandTest, StyleMenuAndWheelChangeTheSettings) {
  m_harness.TypeCommand(QStringLiteral("R4"));
  CRoundedRectCommand* command = Running();
  ASSERT_NE(command, nullptr);
  Settings& settings = *GetSettingValues();
  EXPECT_EQ(command->GetStyle(), 2);
  EXPECT_EQ(command->GetFactor(), 5.0);
  EXPECT_TRUE(command->GetOptionLine().contains(QStringLiteral("25.0% Fillet factor")))
      << command->GetOptionLine().toStdString();

  // Style letters act without Enter and load their factor.
  m_harness.Type(QStringLiteral("m"));
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("[S]quare.corners")));
  m_harness.Type(QStringLiteral("R"));
  EXPECT_EQ(command->GetStyle(), 1);
  EXPECT_EQ(command->GetFactor(), 8.0);
  EXPECT_EQ(settings.R4Mode, 1);
  EXPECT_TRUE(command->GetPendingOptionLetters().isEmpty());

  // The wheel stores the factor of the style and stops at 20.
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(command->OnWheelModifier({.delta = 120, .alt = true}));
  EXPECT_EQ(command->GetFactor(), 20.0);
  EXPECT_EQ(settings.R4RoundedBulge, 20.0);
  // Without Alt the turn is only acknowledged.
  EXPECT_TRUE(command->OnWheelModifier({.delta = -120, .ctrl = true}));
  EXPECT_EQ(command->GetFactor(), 20.0);

  // "U" asks for the fixed radius and goes back to the menu; a negative one is refused.
  m_harness.Type(QStringLiteral("M"));
  m_harness.Type(QStringLiteral("F"));
  EXPECT_EQ(command->GetStyle(), 2);
  m_harness.Type(QStringLiteral("M"));
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(settings.R4UseFixedRadius, 1);
  EXPECT_EQ(command->GetPendingOptionLetters(), QStringLiteral("MU"));
  EXPECT_TRUE(command->IsWaitingForValue());
  m_harness.Type(QStringLiteral("-2\r"));
  EXPECT_EQ(settings.R4Radius, 0.25);
  EXPECT_EQ(command->GetPendingOptionLetters(), QStringLiteral("M"));
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(settings.R4UseFixedRadius, 0);
  EXPECT_EQ(command->GetPendingOptionLetters(), QStringLiteral("M"));
  m_harness.Type(QStringLiteral("U"));
  m_harness.Type(QStringLiteral("1.5\r"));
  EXPECT_EQ(settings.R4Radius, 1.5);
  EXPECT_EQ(command->GetPendingOptionLetters(), QStringLiteral("M"));
  // Escape backs out of the menu, not out of the command.
  m_harness.PressEscape();
  ASSERT_EQ(Running(), command);
  EXPECT_TRUE(command->GetPendingOptionLetters().isEmpty());
  EXPECT_TRUE(command->GetOptionLine().startsWith(QStringLiteral("Radius: ")))
      << command->GetOptionLine().toStdString();

  // The fixed radius rounds the next rectangle.
  TypePoint(kP1);
  TypePoint(kP2);
  TypePoint(kP3);
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ExpectPieces(ObjectsFrom(0), Filleted(1.5), kClickTolerance);
}

}  // namespace rounded_rect_command_test
