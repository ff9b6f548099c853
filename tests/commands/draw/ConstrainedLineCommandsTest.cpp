// The constrained line commands (".PERP", ".TAN") and the parallel at an
// offset (".PARALLEL"): tables of their constructions, and the program
// harness driving each the way the user or a snap does, down to the one
// stored object on the current layer with the current properties.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/CLineConstrainedPerpCommand.h"
#include "commands/draw/CLineConstrainedTangentCommand.h"
#include "commands/draw/CObjectConstrainedParallelCommand.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace constrained_line_commands_test {

constexpr double kPi = 3.14159265358979323846;
constexpr double kExact = 1e-9;
// A click lands within a pixel of its point: 30 units over 750 pixels.
constexpr double kClick = 0.05;
const double kRoot3 = std::sqrt(3.0);

CFPoint Polar(CFPoint c, double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b) {
  return std::make_unique<CLine>(a, b, 0, 0, 0, 0);
}
std::unique_ptr<CDrawObject> Circle(CFPoint c, double r) {
  return std::make_unique<CCircle>(c, CFPoint(c.x + r, c.y), 0, 0, 0, 0);
}
// The arc about c of radius r from the first angle through the second to the third.
std::unique_ptr<CDrawObject> Arc(CFPoint c, double r, double from, double mid, double to) {
  return std::make_unique<CArc>(Polar(c, r, from), Polar(c, r, mid), Polar(c, r, to), 0, 0, 0, 0);
}

// ---- Constructions

struct PerpCase {
  std::string name;
  std::function<std::unique_ptr<CDrawObject>()> constraint;
  bool locked;
  CFPoint start, end;                  // before
  CFPoint expectedStart, expectedEnd;  // after
};

TEST(ConstrainedLineCommandsTest, PerpendicularLineToALineArcOrCircle) {
  const std::vector<PerpCase> cases = {
      {"free start on a line",
       [] {
         return Line({0, 0}, {10, 0});
       },
       false,
       {9, 9},
       {4, 3},
       {4, 0},
       {4, 3}},
      {"free start beyond a sloped line's end",
       [] {
         return Line({0, 0}, {4, 4});
       },
       false,
       {0, 0},
       {10, 0},
       {5, 5},
       {10, 0}},
      {"locked start on the line",
       [] {
         return Line({0, 0}, {10, 0});
       },
       true,
       {2, 0},
       {5, 7},
       {2, 0},
       {2, 7}},
      {"locked start on the line, end below",
       [] {
         return Line({0, 0}, {10, 0});
       },
       true,
       {7, 0},
       {1, -3},
       {7, 0},
       {7, -3}},
      {"locked start off the line",
       [] {
         return Line({0, 0}, {10, 0});
       },
       true,
       {3, 4},
       {9, 1},
       {3, 4},
       {3, 1}},
      {"free start on a circle",
       [] {
         return Circle({0, 0}, 5);
       },
       false,
       {0, 0},
       {10, 0},
       {5, 0},
       {10, 0}},
      {"free start inside a circle",
       [] {
         return Circle({0, 0}, 5);
       },
       false,
       {0, 0},
       {0, -2},
       {0, -5},
       {0, -2}},
      {"free start on an arc's circle outside its span",
       [] {
         return Arc({1, 1}, 2, 0, 45, 90);
       },
       false,
       {0, 0},
       {1, -5},
       {1, -1},
       {1, -5}},
      {"locked start on a circle: radial",
       [] {
         return Circle({0, 0}, 5);
       },
       true,
       {5, 0},
       {9, 3},
       {5, 0},
       {9, 0}},
      {"locked start on an arc: radial",
       [] {
         return Arc({0, 0}, 5, 10, 45, 80);
       },
       true,
       Polar({0, 0}, 5, 45),
       {0, 8},
       Polar({0, 0}, 5, 45),
       {4, 4}},
  };
  for (const PerpCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFPoint start = c.start;
    CFPoint end = c.end;
    CLineConstrainedPerpCommand::Construct(*c.constraint(), c.locked, start, end);
    ExpectNearPoint(start, c.expectedStart, kExact);
    ExpectNearPoint(end, c.expectedEnd, kExact);
  }
}

struct SecondCase {
  std::string name;
  std::function<std::unique_ptr<CDrawObject>()> constraint, snapped;
  bool tangent;  // else perpendicular
  CFPoint tangentPick;
  CFPoint start, end;
  CFPoint expectedStart, expectedEnd;
};

TEST(ConstrainedLineCommandsTest, PerpendicularLineWithASecondSnappedConstraint) {
  const std::vector<SecondCase> cases = {
      {"line and circle: their common normal",
       [] {
         return Line({0, 0}, {10, 0});
       },
       [] {
         return Circle({6, 8}, 3);
       },
       false,
       {},
       {1, 1},
       {2, 2},
       {6, 0},
       {6, 5}},
      {"circle and line: the normal from the centre",
       [] {
         return Circle({0, 5}, 2);
       },
       [] {
         return Line({-5, 0}, {5, 0});
       },
       false,
       {},
       {1, 1},
       {2, 2},
       {0, 3},
       {0, 0}},
      {"two circles: the line of centres between them",
       [] {
         return Circle({0, 0}, 1);
       },
       [] {
         return Arc({10, 0}, 2, 100, 180, 260);
       },
       false,
       {},
       {1, 1},
       {2, 2},
       {1, 0},
       {8, 0}},
      {"two lines: unchanged",
       [] {
         return Line({0, 0}, {10, 0});
       },
       [] {
         return Line({0, 5}, {10, 8});
       },
       false,
       {},
       {1, 1},
       {2, 2},
       {1, 1},
       {2, 2}},
      {"line, tangent circle: the side nearer the start",
       [] {
         return Line({0, 0}, {10, 0});
       },
       [] {
         return Circle({5, 6}, 2);
       },
       true,
       {},
       {2, 0},
       {9, 9},
       {3, 0},
       {3, 6}},
      {"line, tangent circle: the other side",
       [] {
         return Line({0, 0}, {10, 0});
       },
       [] {
         return Circle({5, 6}, 2);
       },
       true,
       {},
       {9, 0},
       {0, 0},
       {7, 0},
       {7, 6}},
      {"circle, tangent circle: from the centre, the touching point nearer the pick",
       [] {
         return Circle({0, 0}, 1);
       },
       [] {
         return Circle({4, 0}, 2);
       },
       true,
       {4, 3},
       {0, 0},
       {0, 0},
       {0.5 * kRoot3, 0.5},
       {3, kRoot3}},
  };
  for (const SecondCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto constraint = c.constraint();
    const auto snapped = c.snapped();
    CFPoint start = c.start;
    CFPoint end = c.end;
    CLineConstrainedPerpCommand::ApplySecondConstraint(*constraint, c.tangent ? nullptr : snapped.get(),
                                                       c.tangent ? snapped.get() : nullptr, c.tangentPick,
                                                       start, end);
    ExpectNearPoint(start, c.expectedStart, kExact);
    ExpectNearPoint(end, c.expectedEnd, kExact);
  }
}

TEST(ConstrainedLineCommandsTest, TangentLineToACircle) {
  struct Case {
    std::string name;
    bool locked;
    CFPoint start, end;
    CFPoint expectedStart, expectedEnd;
  };
  const CFPoint upper(2.5, 2.5 * kRoot3);
  const std::vector<Case> cases = {
      {"free start: the touching point nearer the old start", false, {0, 5}, {10, 0}, upper, {10, 0}},
      {"free start: the other touching point", false, {1, -6}, {10, 0}, {2.5, -2.5 * kRoot3}, {10, 0}},
      {"end inside keeps the start", false, {1, 7}, {1, 1}, {1, 7}, {1, 1}},
      {"locked start: along the tangent there", true, {5, 0}, {7, 3}, {5, 0}, {5, 3}},
      {"locked start at the top", true, {0, 5}, {-4, 9}, {0, 5}, {-4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFPoint start = c.start;
    CFPoint end = c.end;
    CLineConstrainedTangentCommand::Construct({0, 0}, 5, c.locked, start, end);
    ExpectNearPoint(start, c.expectedStart, kExact);
    ExpectNearPoint(end, c.expectedEnd, kExact);
  }
}

TEST(ConstrainedLineCommandsTest, TangentLineWithASecondSnappedConstraint) {
  struct Case {
    std::string name;
    std::function<void(CFPoint&, CFPoint&)> apply;
    CFPoint start, end;
    CFPoint expectedStart, expectedEnd;
    bool solved;
  };
  using Tan = CLineConstrainedTangentCommand;
  const CFPoint centre(0, 0);
  const double r = 2;
  bool solved = true;
  const std::vector<Case> cases = {
      {"perpendicular to a line, the side nearer the pick",
       [&](CFPoint& s, CFPoint& e) {
         Tan::PerpendicularTo(centre, r, {5, -4}, {5, 4}, {3, 3}, s, e);
       },
       {},
       {},
       {0, 2},
       {5, 2},
       true},
      {"perpendicular to a line, the other side",
       [&](CFPoint& s, CFPoint& e) {
         Tan::PerpendicularTo(centre, r, {5, -4}, {5, 4}, {1, -9}, s, e);
       },
       {},
       {},
       {0, -2},
       {5, -2},
       true},
      {"parallel to a line, ending level with the end",
       [&](CFPoint& s, CFPoint& e) {
         Tan::ParallelTo(centre, r, {-3, 7}, {3, 7}, s, e);
       },
       {0, 3},
       {6, -9},
       {0, 2},
       {6, 2},
       true},
      {"parallel to a sloped line on the start's side",
       [&](CFPoint& s, CFPoint& e) {
         Tan::ParallelTo(centre, r, {0, 0}, {1, 1}, s, e);
       },
       {3, -3},
       {5, 5},
       {std::sqrt(2.0), -std::sqrt(2.0)},
       {std::sqrt(2.0) + 5, -std::sqrt(2.0) + 5},
       true},
      {"outer tangent of two circles on the ends' side",
       [&](CFPoint& s, CFPoint& e) {
         solved = Tan::TangentTo(centre, {2, 0}, {10, 0}, {12, 0}, s, e);
       },
       {0, 3},
       {10, 3},
       {0, 2},
       {10, 2},
       true},
      {"inner tangent of two circles",
       [&](CFPoint& s, CFPoint& e) {
         solved = Tan::TangentTo(centre, {1, 0}, {4, 0}, {5, 0}, s, e);
       },
       {0.5, 1},
       {3.5, -1},
       {0.5, 0.5 * kRoot3},
       {3.5, -0.5 * kRoot3},
       true},
      {"one circle inside the other: no common tangent",
       [&](CFPoint& s, CFPoint& e) {
         solved = Tan::TangentTo(centre, {5, 0}, {1, 0}, {2, 0}, s, e);
       },
       {7, 7},
       {8, 8},
       {7, 7},
       {8, 8},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    solved = true;
    CFPoint start = c.start;
    CFPoint end = c.end;
    c.apply(start, end);
    EXPECT_EQ(solved, c.solved);
    ExpectNearPoint(start, c.expectedStart, kExact);
    ExpectNearPoint(end, c.expectedEnd, kExact);
  }
}

TEST(ConstrainedLineCommandsTest, ParallelLineAndConcentricRadius) {
  struct LineCase {
    std::string name;
    CFPoint a, b, side, start, end;
    double offset;
    CFPoint expectedStart, expectedEnd;
  };
  const double h = std::sqrt(0.5);
  const std::vector<LineCase> lines = {
      {"side above", {0, 0}, {10, 0}, {4, 5}, {3, 0}, {8, 5}, 2, {3, 2}, {8, 2}},
      {"side below", {0, 0}, {10, 0}, {4, -5}, {3, 0}, {8, 5}, 2, {3, -2}, {8, -2}},
      {"reversed line, side above", {10, 0}, {0, 0}, {4, 5}, {3, 1}, {8, 5}, 2, {3, 2}, {8, 2}},
      {"start beyond the end", {0, 0}, {10, 0}, {0, 1}, {12, -4}, {-3, 3}, 1, {12, 1}, {-3, 1}},
      {"sloped", {0, 0}, {4, 4}, {0, 9}, {2, 2}, {6, 6}, 2 * h * 2, {0, 4}, {4, 8}},
  };
  for (const LineCase& c : lines) {
    SCOPED_TRACE(c.name);
    CFPoint start;
    CFPoint end;
    CObjectConstrainedParallelCommand::ParallelLine(c.a, c.b, c.offset, c.side, c.start, c.end, start, end);
    ExpectNearPoint(start, c.expectedStart, kExact);
    ExpectNearPoint(end, c.expectedEnd, kExact);
  }
  struct RadiusCase {
    double radius, offset, endDistance, expected;
  };
  const std::vector<RadiusCase> radii = {
      {5, 1, 7, 6},    {5, 1, 4.5, 4}, {5, 1, 0, 4},  {5, 1, 5, 6},  // on the curve: the outer one
      {1, 3, 0, 4},    {1, 3, 1.5, 4}, {2, 2, 0, 4},                 // no inner parallel
      {5, -1, 4.5, 4}, {5, -1, 7, 6},  {1, -3, 0, 4},                // a negative offset is its size
  };
  for (const RadiusCase& c : radii) {
    SCOPED_TRACE(c.endDistance);
    EXPECT_DOUBLE_EQ(CObjectConstrainedParallelCommand::ParallelRadius(c.radius, c.offset, c.endDistance),
                     c.expected);
  }
}

// ---- The commands through the program

// One harness per case: each starts from a drawing holding only the objects
// it adds, at undo level 0.
class Session {
public:
  Session() {
    h.Set(&Settings::OrthoMode, 0);
    h.Set(&Settings::CursorFree, 1);
    h.Set(&Settings::AutoFillet, 0);
    h.Set(&Settings::ManualEntryMode, 1);  // typed points are absolute
    h.Set(&Settings::AutoSnapMode, 0);
    h.Set(&Settings::WarningObjectNotFound, kWarningPromptLine);
    h.Set(&Settings::LineColor, COLORREF(0x00ff00));
    h.Set(&Settings::LineWidth, 2);
    h.Set(&Settings::LineType, 3);
    h.Set(&Settings::SnapParallelOffset, 0.5);
    h.Set(&Settings::Unit, 1);  // inches with two decimals
    h.Set(&Settings::UnitScale, 1.0);
    h.Set(&Settings::DecimalMode, 1);
    h.Set(&Settings::DecimalValue, 2);
    h.Set(&Settings::LeadingZeros, 0);
    SetActiveSnapView(&h.View().GetMouseInfo(), &h.View().GetViewWorld());
    h.ShowWorld(CFRect(-10, -10, 20, 20));
    m_previousPrompt = SetPromptLineHandler([this](const QString& text) { warnings.append(text); });
    m_previousServices = SetConfigServices(&m_windowed);
  }
  ~Session() {
    SetConfigServices(m_previousServices);
    SetPromptLineHandler(m_previousPrompt);
    SetActiveSnapView(nullptr, nullptr);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CCommand* Running() { return h.Processor().GetCurrentCommand(); }
  // The hidden rows are reached by id only, as the snaps start them.
  void Start(quint32 commandId) {
    EXPECT_TRUE(h.SendMenuId(commandId));
    h.ProcessEvents();
    EXPECT_EQ(h.Processor().GetCurrentCommandId(), commandId);
  }
  QString Prompt() { return Running() ? Running()->GetPrompt() : QString(); }

  void TypePoint(const CFPoint& p) {
    h.TypeCommand(QStringLiteral("%1,%2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17));
    h.ProcessEvents();
  }

  // A snap's pick: the press runs it and it posts the press that delivers.
  void SnapPick(const QString& snap, const CFPoint& world) {
    h.TypeCommand(snap);
    h.MoveTo(world);
    const POINT at = h.View().WorldToClient(world);
    QTest::mousePress(&h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    h.ProcessEvents();
    QTest::mouseRelease(&h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    h.ProcessEvents();
  }

  // An object the commands can pick, not one they add.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    h.Objects().Add(std::move(object));
    ++m_given;
    return added;
  }

  int AddedCount() { return h.ObjectCount() - m_given; }

  // The one object the command added, on the current layer with the current
  // properties, in the first undo level.
  template <class T>
  T* Added() {
    if (AddedCount() != 1) {
      ADD_FAILURE() << "objects added: " << AddedCount();
      return nullptr;
    }
    auto* object = dynamic_cast<T*>(h.Objects()[h.ObjectCount() - 1]);
    if (object == nullptr) {
      ADD_FAILURE() << "type " << h.Objects()[h.ObjectCount() - 1]->GetTypeCode();
      return nullptr;
    }
    EXPECT_EQ(object->GetLayer(), GetSettingValues()->CurrentLayer);
    EXPECT_EQ(object->GetColor(), COLORREF(0x00ff00));
    EXPECT_EQ(object->GetWidth(), 2);
    EXPECT_EQ(object->GetLineType(), 3);
    EXPECT_EQ(object->GetUndoLevel(), 1);
    return object;
  }

  void ExpectLine(const CFPoint& start, const CFPoint& end, double tolerance) {
    auto* line = Added<CLine>();
    ASSERT_NE(line, nullptr);
    ExpectNearPoint(line->Vertex(0), start, tolerance);
    ExpectNearPoint(line->Vertex(1), end, tolerance);
  }

  bool Warned(const QString& text) const { return warnings.join(QLatin1Char('\n')).contains(text); }

  ProgramHarness h;
  QStringList warnings;  // what went to the prompt line

private:
  int m_given = 0;
  PromptLineFn m_previousPrompt;
  // A main window exists, so warnings are shown.
  struct WindowedServices : ConfigServices {
    bool MainWindowExists() override { return true; }
  } m_windowed;
  ConfigServices* m_previousServices = nullptr;
};

const QString kPerpObject = QStringLiteral("Enter point on line, arc or circle> ");
const QString kLockedStart = QStringLiteral("Enter start point of line (snap to lock position) > ");

TEST(ConstrainedLineCommandsTest, PerpendicularFromTheConstraintToTheEnd) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<CDrawObject>()> make;
    CFPoint pick;
    std::optional<QString> startSnap;  // the start snapped with this code, else clicked freely
    CFPoint startPick, end, expectedStart, expectedEnd;
  };
  const std::vector<Case> cases = {
      {"line",
       [] {
         return Line({0, 0}, {10, 0});
       },
       {6, 0},
       {},
       {-7, -7},
       {4, 3},
       {4, 0},
       {4, 3}},
      {"circle",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, 5},
       {},
       {-7, -7},
       {10, 0},
       {5, 0},
       {10, 0}},
      {"arc",
       [] {
         return Arc({0, 0}, 5, 0, 45, 90);
       },
       Polar({0, 0}, 5, 45),
       {},
       {-7, -7},
       {-8, 6},
       {-4, 3},
       {-8, 6}},
      // The line's mid point, snapped, is on the line: the line leaves it square.
      {"line, start snapped on it",
       [] {
         return Line({0, 0}, {10, 0});
       },
       {2, 0},
       QStringLiteral("SM"),
       {7, 0},
       {8, 7},
       {5, 0},
       {5, 7}},
      // The circle's quadrant, snapped: the line runs along the radius.
      {"circle, start snapped on it",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, 5},
       QStringLiteral("SQ"),
       {0.2, 5},
       {3, 9},
       {0, 5},
       {0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.Add(c.make());
    s.Start(CommandIds::kDotPERP);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Line Constrained Perpendicular"));
    EXPECT_EQ(s.Prompt(), kPerpObject);
    s.h.Click(c.pick);
    EXPECT_EQ(s.Prompt(), kLockedStart);
    if (c.startSnap)
      s.SnapPick(*c.startSnap, c.startPick);
    else
      s.h.Click(c.startPick);
    EXPECT_EQ(s.Prompt(), QStringLiteral("Enter end point> "));
    s.h.MoveTo({3, 9});
    EXPECT_EQ(s.AddedCount(), 0);  // the band is no object of the drawing
    s.TypePoint(c.end);
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectLine(c.expectedStart, c.expectedEnd, kExact);
  }
}

TEST(ConstrainedLineCommandsTest, TangentFromTheCircleToTheEnd) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<CDrawObject>()> make;
    CFPoint pick;
    std::optional<QString> startSnap;
    CFPoint startPick, end, expectedStart, expectedEnd;
  };
  const std::vector<Case> cases = {
      // Of the two touching points the one nearer the first pick.
      {"circle, picked above",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, 5},
       {},
       {-7, -7},
       {10, 0},
       {2.5, 2.5 * kRoot3},
       {10, 0}},
      {"circle, picked below",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, -5},
       {},
       {-7, 7},
       {10, 0},
       {2.5, -2.5 * kRoot3},
       {10, 0}},
      {"arc",
       [] {
         return Arc({0, 0}, 5, 30, 90, 150);
       },
       {0, 5},
       {},
       {-7, -7},
       {-10, 0},
       {-2.5, 2.5 * kRoot3},
       {-10, 0}},
      {"start snapped on the circle",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, -5},
       QStringLiteral("SQ"),
       {5, 0.2},
       {7, 3},
       {5, 0},
       {5, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.Add(c.make());
    s.Start(CommandIds::kDotTAN);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Line Constrained Tangent"));
    EXPECT_EQ(s.Prompt(), QStringLiteral("Enter point on arc or circle> "));
    s.h.Click(c.pick);
    EXPECT_EQ(s.Prompt(), kLockedStart);
    if (c.startSnap)
      s.SnapPick(*c.startSnap, c.startPick);
    else
      s.h.Click(c.startPick);
    EXPECT_EQ(s.Prompt(), QStringLiteral("Enter end point of line> "));
    // The band takes the touching point nearer the start it had.
    s.h.MoveTo(c.end);
    s.TypePoint(c.end);
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectLine(c.expectedStart, c.expectedEnd, kExact);
  }
}

TEST(ConstrainedLineCommandsTest, SecondConstraintsHandedToARunningCommand) {
  // What the snaps hand over at the end step, then the end point.
  {
    SCOPED_TRACE("perpendicular to a line and to a circle");
    Session s;
    s.Add(Line({0, 0}, {10, 0}));
    CDrawObject* circle = s.Add(Circle({6, 8}, 3));
    s.Start(CommandIds::kDotPERP);
    s.h.Click({2, 0});
    s.h.Click({-7, -7});
    auto* perp = dynamic_cast<CLineConstrainedPerpCommand*>(s.Running());
    ASSERT_NE(perp, nullptr);
    perp->SetSnapObject(1, circle);
    s.TypePoint({6, 5});
    s.ExpectLine({6, 0}, {6, 5}, kExact);
  }
  {
    SCOPED_TRACE("tangent to two circles");
    Session s;
    s.Add(Circle({0, 0}, 2));
    s.Start(CommandIds::kDotTAN);
    s.h.Click({0, 2});
    s.h.Click({-7, -7});
    auto* tan = dynamic_cast<CLineConstrainedTangentCommand*>(s.Running());
    ASSERT_NE(tan, nullptr);
    tan->SetTangentCircle(1, {10, 0}, {12, 0});
    s.h.MoveTo({10, 3});
    s.TypePoint({10, 2});
    s.ExpectLine({0, 2}, {10, 2}, kExact);
  }
  {
    SCOPED_TRACE("tangent, the second circle around the first: the band's line stays");
    Session s;
    s.Add(Circle({0, 0}, 2));
    s.Start(CommandIds::kDotTAN);
    s.h.Click({0, 2});
    s.h.Click({-7, -7});
    auto* tan = dynamic_cast<CLineConstrainedTangentCommand*>(s.Running());
    ASSERT_NE(tan, nullptr);
    tan->SetTangentCircle(1, {0, 0}, {9, 0});
    s.h.MoveTo({4, 0});
    s.TypePoint({4, 0});
    s.ExpectLine({1, kRoot3}, {4, 0}, kClick);
  }
}

TEST(ConstrainedLineCommandsTest, ParallelAtTheOffsetOnTheChosenSide) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<CDrawObject>()> make;
    CFPoint pick;
    QString offset;  // typed; empty: Enter keeps the setting
    CFPoint side;    // line only: the cursor before the start
    std::optional<CFPoint> start;
    CFPoint end;
    double expectedOffset;
    // Line: both ends; arc or circle: the radius.
    std::vector<CFPoint> expectedEnds;
    double expectedRadius;
  };
  const std::vector<Case> cases = {
      {"line, side above",
       [] {
         return Line({0, 0}, {10, 0});
       },
       {5, 0},
       QStringLiteral("2"),
       {4, 5},
       CFPoint(3, 0),
       {8, 5},
       2,
       {{3, 2}, {8, 2}},
       0},
      {"line, side below",
       [] {
         return Line({0, 0}, {10, 0});
       },
       {5, 0},
       QStringLiteral("2"),
       {4, -5},
       CFPoint(3, 0),
       {8, 5},
       2,
       {{3, -2}, {8, -2}},
       0},
      {"line, the offset kept",
       [] {
         return Line({0, 0}, {10, 0});
       },
       {5, 0},
       QString(),
       {4, 5},
       CFPoint(3, 0),
       {8, 5},
       0.5,
       {{3, 0.5}, {8, 0.5}},
       0},
      {"circle, outside",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, 5},
       QStringLiteral("1"),
       {},
       {},
       {7, 0},
       1,
       {},
       6},
      {"circle, inside",
       [] {
         return Circle({0, 0}, 5);
       },
       {0, 5},
       QStringLiteral("1"),
       {},
       {},
       {4.5, 0},
       1,
       {},
       4},
      {"arc smaller than the offset",
       [] {
         return Arc({0, 0}, 1, 0, 45, 90);
       },
       Polar({0, 0}, 1, 45),
       QStringLiteral("3"),
       {},
       {},
       {0.2, 0},
       3,
       {},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const CDrawObject* picked = s.Add(c.make());
    s.Start(CommandIds::kDotPARALLEL);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Snap Parallel"));
    EXPECT_EQ(s.Prompt(), QStringLiteral("Select line, arc, or circle> "));
    s.h.Click(c.pick);
    EXPECT_EQ(s.Prompt(), QStringLiteral("Enter offset distance (.50\")> "));
    s.h.TypeCommand(c.offset);
    s.h.ProcessEvents();
    EXPECT_DOUBLE_EQ(GetSettingValues()->SnapParallelOffset, c.expectedOffset);
    if (c.start) {
      EXPECT_EQ(s.Prompt(), QStringLiteral("Enter start point> "));
      s.h.MoveTo(c.side);
      s.TypePoint(*c.start);
    }
    EXPECT_EQ(s.Prompt(), QStringLiteral("Enter end point> "));
    s.h.MoveTo({-3, 9});
    s.TypePoint(c.end);
    EXPECT_EQ(s.Running(), nullptr);
    if (!c.expectedEnds.empty()) {
      s.ExpectLine(c.expectedEnds[0], c.expectedEnds[1], kExact);
      continue;
    }
    CDrawObject* added = s.AddedCount() == 1 ? s.h.Objects()[s.h.ObjectCount() - 1] : nullptr;
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->GetTypeCode(), picked->GetTypeCode());
    (void)s.Added<CDrawObject>();
    CFPoint centre;
    added->GetCenter(centre);
    ExpectNearPoint(centre, {0, 0}, kExact);
    const int vertices = picked->GetTypeCode() == EntityType::kArc ? 3 : 2;
    for (int i = picked->GetTypeCode() == EntityType::kArc ? 0 : 1; i < vertices; ++i) {
      SCOPED_TRACE(i);
      // Same angle, new radius.
      const CFPoint old = picked->Vertex(i);
      const double scale = c.expectedRadius / std::hypot(old.x, old.y);
      ExpectNearPoint(added->Vertex(i), {old.x * scale, old.y * scale}, kExact);
    }
  }
}

TEST(ConstrainedLineCommandsTest, AClickAtTheOffsetPromptKeepsTheOffset) {
  // Line: the click is the start point; circle: the end that picks the side.
  {
    Session s;
    s.Add(Line({0, 0}, {10, 0}));
    s.Start(CommandIds::kDotPARALLEL);
    s.h.Click({5, 0});
    s.h.MoveTo({4, -3});
    s.h.Click({2, -3});
    EXPECT_EQ(s.Prompt(), QStringLiteral("Enter end point> "));
    s.TypePoint({6, 4});
    s.ExpectLine({2, -0.5}, {6, -0.5}, kClick);
  }
  {
    Session s;
    s.Add(Circle({0, 0}, 5));
    s.Start(CommandIds::kDotPARALLEL);
    s.h.Click({0, 5});
    s.h.Click({0, 9});
    auto* circle = s.Added<CCircle>();
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->GetRadius(), 5.5, kExact);
  }
}

TEST(ConstrainedLineCommandsTest, AnOffsetThatIsNoDistanceLeavesThePrompt) {
  Session s;
  s.Add(Line({0, 0}, {10, 0}));
  s.Start(CommandIds::kDotPARALLEL);
  s.h.Click({5, 0});
  s.h.TypeCommand(QStringLiteral("abc"));
  EXPECT_EQ(s.Prompt(), QStringLiteral("Enter offset distance (.50\")> "));
  EXPECT_DOUBLE_EQ(GetSettingValues()->SnapParallelOffset, 0.5);
  s.h.TypeCommand(QStringLiteral("1.25"));
  EXPECT_EQ(s.Prompt(), QStringLiteral("Enter start point> "));
  EXPECT_DOUBLE_EQ(GetSettingValues()->SnapParallelOffset, 1.25);
  s.h.PressEscape();
}

TEST(ConstrainedLineCommandsTest, APickOnTheWrongKindWarnsAndAsksAgain) {
  struct Case {
    quint32 code;
    std::function<std::unique_ptr<CDrawObject>()> make;
    QString warning;  // empty: nothing is shown
    QString prompt;
  };
  const auto text = [] {
    return std::make_unique<CTextLine>(QStringLiteral("ABC"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0),
                                       0.0, CFPoint(2.0, 2.0));
  };
  const QString perpWarning = QStringLiteral("Object must be a Line, Arc or Circle. Try again.");
  const QString tanWarning = QStringLiteral("Object must be an Arc or Circle. Try again.");
  const QString tanPrompt = QStringLiteral("Enter point on arc or circle> ");
  const QString parallelPrompt = QStringLiteral("Select line, arc, or circle> ");
  const std::vector<Case> cases = {
      {CommandIds::kDotPERP, text, perpWarning, kPerpObject},
      {CommandIds::kDotPERP, nullptr, QString(), kPerpObject},
      {CommandIds::kDotTAN, text, tanWarning, tanPrompt},
      {CommandIds::kDotTAN,
       [] {
         return Line({0, 2}, {10, 2});
       },
       tanWarning, tanPrompt},
      {CommandIds::kDotTAN, nullptr, tanWarning, tanPrompt},
      {CommandIds::kDotPARALLEL, text, perpWarning, parallelPrompt},
      {CommandIds::kDotPARALLEL, nullptr, perpWarning, parallelPrompt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.make ? " object" : " nothing"));
    Session s;
    if (c.make)
      s.Add(c.make());
    s.Start(c.code);
    s.h.Click({2.2, 2.1});
    EXPECT_EQ(s.Prompt(), c.prompt);
    if (c.warning.isEmpty())
      EXPECT_TRUE(s.warnings.isEmpty()) << s.warnings.join(QLatin1Char('\n')).toStdString();
    else
      EXPECT_TRUE(s.Warned(c.warning)) << s.warnings.join(QLatin1Char('\n')).toStdString();
    s.h.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.AddedCount(), 0);
  }
}

TEST(ConstrainedLineCommandsTest, EscapeMidWayAddsNothingAndOrthoComesBack) {
  struct Case {
    quint32 code;
    std::function<std::unique_ptr<CDrawObject>()> make;
    std::vector<CFPoint> clicks;
  };
  const std::vector<Case> cases = {
      {CommandIds::kDotPERP,
       [] {
         return Line({0, 0}, {10, 0});
       },
       {{5, 0}}},
      {CommandIds::kDotPERP,
       [] {
         return Line({0, 0}, {10, 0});
       },
       {{5, 0}, {-3, 3}}},
      {CommandIds::kDotTAN,
       [] {
         return Circle({0, 0}, 5);
       },
       {{0, 5}, {-7, 7}}},
      {CommandIds::kDotPARALLEL,
       [] {
         return Line({0, 0}, {10, 0});
       },
       {{5, 0}, {1, 1}}},
      {CommandIds::kDotPARALLEL,
       [] {
         return Circle({0, 0}, 5);
       },
       {{0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " after " + std::to_string(c.clicks.size()));
    Session s;
    s.h.Set(&Settings::OrthoMode, 1);
    s.Add(c.make());
    s.Start(c.code);
    EXPECT_EQ(GetSettingValues()->OrthoMode, 0);
    for (const CFPoint& p : c.clicks)
      s.h.Click(p);
    s.h.MoveTo({7, 8});
    s.h.MoveTo({8, 7});
    s.h.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.AddedCount(), 0);
    EXPECT_EQ(GetSettingValues()->OrthoMode, 1);
  }
}

TEST(ConstrainedLineCommandsTest, TheSnapsStartTheConstrainedCommandsInALineWithoutAPoint) {
  {
    SCOPED_TRACE("SL: the parallel, then the line command ends too");
    Session s;
    s.Add(Line({0, 0}, {10, 0}));
    s.h.TypeCommand(QStringLiteral("LI"));
    s.SnapPick(QStringLiteral("SL"), {5, 0});
    EXPECT_EQ(s.h.Processor().GetCurrentCommandId(), CommandIds::kDotPARALLEL);
    s.h.TypeCommand(QStringLiteral("1"));
    s.h.MoveTo({4, 5});
    s.TypePoint({3, 0});
    s.TypePoint({8, 5});
    s.h.ProcessEvents();
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectLine({3, 1}, {8, 1}, kExact);
  }
  {
    SCOPED_TRACE("SP: the perpendicular line takes the pick on its constraint");
    Session s;
    s.Add(Line({0, 0}, {10, 0}));
    s.h.TypeCommand(QStringLiteral("LI"));
    s.SnapPick(QStringLiteral("SP"), {5, 0});
    EXPECT_EQ(s.h.Processor().GetCurrentCommandId(), CommandIds::kDotPERP);
    EXPECT_EQ(s.Prompt(), kLockedStart);
    s.h.Click({-7, -7});
    s.TypePoint({4, 3});
    s.ExpectLine({4, 0}, {4, 3}, kExact);
  }
  {
    SCOPED_TRACE("ST: the tangent line takes the pick on its circle");
    Session s;
    s.Add(Circle({0, 0}, 5));
    s.h.TypeCommand(QStringLiteral("ST"));
    s.h.MoveTo({0, -5});
    const POINT at = s.h.View().WorldToClient({0, -5});
    QTest::mousePress(&s.h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    s.h.ProcessEvents();
    QTest::mouseRelease(&s.h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    s.h.ProcessEvents();
    EXPECT_EQ(s.h.Processor().GetCurrentCommandId(), CommandIds::kDotTAN);
    EXPECT_EQ(s.Prompt(), kLockedStart);
    s.h.Click({-7, 7});
    s.TypePoint({10, 0});
    s.ExpectLine({2.5, -2.5 * kRoot3}, {10, 0}, kClick);
  }
}

TEST(ConstrainedLineCommandsTest, SnapsAtTheEndAddTheSecondConstraint) {
  struct Case {
    std::string name;
    quint32 command;
    std::vector<std::function<std::unique_ptr<CDrawObject>()>> objects;
    CFPoint pick, cursor;
    QString snap;
    std::vector<CFPoint> snapPicks;
    CFPoint expectedStart, expectedEnd;
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"perpendicular line, SP on a circle: the common normal",
       CommandIds::kDotPERP,
       {[] {
          return Line({0, 0}, {10, 0});
        },
        [] {
          return Circle({6, 8}, 3);
        }},
       {2, 0},
       {3, 4},
       QStringLiteral("SP"),
       {{6, 11}},
       {6, 0},
       {6, 5},
       kExact},
      {"perpendicular line, ST on a circle: square to the line and touching",
       CommandIds::kDotPERP,
       {[] {
          return Line({0, 0}, {10, 0});
        },
        [] {
          return Circle({5, 6}, 2);
        }},
       {2, 0},
       {2, 3},
       QStringLiteral("ST"),
       {Polar({5, 6}, 2, 45)},
       {7, 0},
       {7, 6},
       kExact},
      {"tangent line, ST on a second circle: the common tangent",
       CommandIds::kDotTAN,
       {[] {
          return Circle({0, 0}, 2);
        },
        [] {
          return Circle({10, 0}, 2);
        }},
       {0, 2},
       {10, 3},
       QStringLiteral("ST"),
       {Polar({10, 0}, 2, 60)},
       {0, 2},
       {10, 2},
       kExact},
      {"tangent line, SP on a line: touching and square to it",
       CommandIds::kDotTAN,
       {[] {
          return Circle({0, 0}, 2);
        },
        [] {
          return Line({5, -4}, {5, 4});
        }},
       {0, 2},
       {3, 3},
       QStringLiteral("SP"),
       {{5, 1}},
       {0, 2},
       {5, 2},
       kExact},
      {"tangent line, SL on a line: the parallel tangent level with the pick",
       CommandIds::kDotTAN,
       {[] {
          return Circle({0, 0}, 2);
        },
        [] {
          return Line({-3, 7}, {3, 7});
        }},
       {0, 2},
       {6, 5},
       QStringLiteral("SL"),
       {{1, 7}, {6, 3}},
       {0, 2},
       {6, 2},
       kClick},
  };
  // Each pick lies off the line the first constraint alone would give.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    for (const auto& make : c.objects)
      s.Add(make());
    s.Start(c.command);
    s.h.Click(c.pick);
    s.h.Click({-7, -7});
    s.h.MoveTo(c.cursor);
    s.h.TypeCommand(c.snap);
    for (const CFPoint& p : c.snapPicks) {
      s.h.MoveTo(p);
      const POINT at = s.h.View().WorldToClient(p);
      QTest::mousePress(&s.h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
      s.h.ProcessEvents();
      QTest::mouseRelease(&s.h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
      s.h.ProcessEvents();
    }
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectLine(c.expectedStart, c.expectedEnd, c.tolerance);
  }
}

TEST(ConstrainedLineCommandsTest, ATypedDistanceRunsAlongTheConstrainedLine) {
  struct Case {
    std::string name;
    quint32 command;
    std::function<std::unique_ptr<CDrawObject>()> make;
    CFPoint pick;
    QString startSnap;
    CFPoint startPick, cursor;
    QString distance;
    CFPoint expectedStart, expectedEnd;
  };
  const std::vector<Case> cases = {
      {"perpendicular from a snapped start on a line",
       CommandIds::kDotPERP,
       [] {
         return Line({0, 0}, {10, 0});
       },
       {2, 0},
       QStringLiteral("SM"),
       {7, 0},
       {8, 7},
       QStringLiteral("2"),
       {5, 0},
       {5, 2}},
      {"tangent from a snapped start on a circle",
       CommandIds::kDotTAN,
       [] {
         return Circle({0, 0}, 5);
       },
       {0, -5},
       QStringLiteral("SQ"),
       {5, 0.2},
       {7, 3},
       QStringLiteral("4"),
       {5, 0},
       {5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.Add(c.make());
    s.Start(c.command);
    s.h.Click(c.pick);
    s.SnapPick(c.startSnap, c.startPick);
    s.h.MoveTo(c.cursor);
    s.h.TypeCommand(c.distance);
    s.h.ProcessEvents();
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectLine(c.expectedStart, c.expectedEnd, kExact);
  }
}

}  // namespace constrained_line_commands_test
