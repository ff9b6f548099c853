// The near point, closest point and parallel snaps through the program, each
// over "LI" with a typed start point; the stored line's end is compared with
// the exact vertex or parallel point.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "commands/snaps/ParallelSnapCommand.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace near_point_snaps_test {

// Far below the size of a pixel, so a point taken from the cursor instead of from the object's own
// geometry fails the comparison.
constexpr double kExact = 20e-9;

// The constructor swaps process-wide hooks (active snap view, prompt line handler, config
// services) and the destructor puts the earlier ones back. The destructor body runs before the
// members go, so no hook is left pointing at m_warnings or m_windowed once they are destroyed.
class NearPointParallelSnapsTest : public ::testing::Test {
protected:
  NearPointParallelSnapsTest() {
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::CursorFree, 1);
    m_h.Set(&Settings::AutoFillet, 0);
    m_h.Set(&Settings::ManualEntryMode, 1);  // typed points are absolute
    m_h.Set(&Settings::AutoSnapMode, 0);
    // Sends the not-found warning to the prompt line, where the handler set below collects it in
    // m_warnings.
    m_h.Set(&Settings::WarningObjectNotFound, kWarningPromptLine);
    SetActiveSnapView(&m_h.View().GetMouseInfo(), &m_h.View().GetViewWorld());
    m_h.ShowWorld(CFRect(-10, -10, 20, 20));
    m_previousPrompt = SetPromptLineHandler([this](const QString& text) { m_warnings.append(text); });
    m_previousServices = SetConfigServices(&m_windowed);
  }
  ~NearPointParallelSnapsTest() override {
    SetConfigServices(m_previousServices);
    SetPromptLineHandler(m_previousPrompt);
    SetActiveSnapView(nullptr, nullptr);
  }

  // Only a press, with no release. The position is rounded to a whole client pixel, so the program
  // sees a point slightly off the one passed in; a test that needs the exact pick reads it back
  // from the mouse info.
  void Press(const CFPoint& world) {
    m_h.MoveTo(world);
    const POINT at = m_h.View().WorldToClient(world);
    QTest::mousePress(&m_h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    m_h.ProcessEvents();
  }
  // 17 significant digits let a double survive the trip through text, so the typed start is the
  // very value passed in and adds no error to the later comparison.
  void StartLine(CFPoint start) {
    m_h.TypeCommand(QStringLiteral("LI"));
    m_h.TypeCommand(QStringLiteral("%1,%2").arg(start.x, 0, 'g', 17).arg(start.y, 0, 'g', 17));
  }
  // Ends LI; the end of the line it stored last, if it stored one.
  std::optional<CFPoint> EndLine(int before) {
    // Events run before Escape so that a press posted by the snap still reaches LI; Escape first
    // would end the line without its end point.
    m_h.ProcessEvents();
    m_h.PressEscape();
    m_h.ProcessEvents();
    // Just one new object is accepted: with none stored, the last object would be an older one,
    // and its end would be mistaken for the result.
    if (m_h.ObjectCount() != before + 1)
      return std::nullopt;
    auto* line = dynamic_cast<CLine*>(m_h.Objects()[m_h.ObjectCount() - 1]);
    return line ? std::optional<CFPoint>(line->Vertex(1)) : std::nullopt;
  }
  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }

  ProgramHarness m_h;
  QStringList m_warnings;  // what went to the prompt line
  PromptLineFn m_previousPrompt;
  // A main window exists, so warnings are shown.
  struct WindowedServices : ConfigServices {
    bool MainWindowExists() override { return true; }
  } m_windowed;
  ConfigServices* m_previousServices = nullptr;
};

// Degrees run counterclockwise from the x axis: centre (2, 1), radius 5 and 80 degrees give about
// (2.868, 5.924).
CFPoint Polar(CFPoint c, double r, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// The object comes from a factory because each case runs once per command code and the document
// takes ownership of the object made for that round.
struct VertexCase {
  std::string kind;
  std::function<std::unique_ptr<CDrawObject>()> make;
  CFPoint cursor;
  CFPoint expected;  // the nearest vertex the search may offer
};

TEST_F(NearPointParallelSnapsTest, NearAndClosestPointGiveTheExactNearestVertex) {
  const std::vector<VertexCase> cases = {
      {"line end",
       [] { return std::make_unique<CLine>(CFPoint(1.0 / 3, 2.0 / 7), CFPoint(9, 5)); },
       {0.6, 0.7},
       {1.0 / 3, 2.0 / 7}},
      {"arc middle",
       [] {
         // Start, middle and end lie at 10, 80 and 150 degrees. The cursor at 78 degrees and
         // radius 5.3 is about 0.35 from the middle and several units from both ends.
         return std::make_unique<CArc>(Polar({2, 1}, 5, 10), Polar({2, 1}, 5, 80), Polar({2, 1}, 5, 150), 0,
                                       0, 0, 0);
       },
       Polar({2, 1}, 5.3, 78), Polar({2, 1}, 5, 80)},
      {"circle centre",
       [] { return std::make_unique<CCircle>(CFPoint(3.125, 4.5), CFPoint(6, 4.5), 0, 0, 0, 0); },
       {3.4, 4.3},
       {3.125, 4.5}},
      // The four axis points are never offered: the cursor on the right axis
      // end gets the arc's start.
      {"elliptical arc",
       [] {
         // A point of the ellipse with half axes 6 and 3 at parameter t. The start, at t = 0.5, is
         // about (5.27, 1.44), some 1.6 units from the cursor on (6, 0), yet it has to win over
         // the axis point right under the cursor.
         auto at = [](double t) { return CFPoint(6 * std::cos(t), 3 * std::sin(t)); };
         return std::make_unique<CEllArc>(at(3.14159265358979323846), at(0.0), at(1.5707963267948966),
                                          at(4.71238898038469), at(0.5), at(1.0), at(1.5), 0, 0, 0, 0);
       },
       {6, 0},
       {6 * std::cos(0.5), 3 * std::sin(0.5)}},
      {"far vertex, nothing nearer",
       [] { return std::make_unique<CLine>(CFPoint(30, 30), CFPoint(31, 30)); },
       {0, 0},
       {30, 30}},
  };
  for (const QString& code : {QStringLiteral("NP"), QStringLiteral("SC")}) {
    for (const VertexCase& c : cases) {
      SCOPED_TRACE(code.toStdString() + " " + c.kind);
      // Objects of earlier rounds, with the lines LI stored, are erased so that their vertices
      // cannot win the search. They still count in ObjectCount, which is why the count is taken
      // only after the new object is added.
      for (qsizetype i = 0; i < m_h.ObjectCount(); ++i)
        m_h.Objects()[i]->SetEraseLevel(1);
      m_h.Objects().Add(c.make());
      const int before = m_h.ObjectCount();
      StartLine(CFPoint(-5, -5));
      m_h.MoveTo(c.cursor);
      m_h.TypeCommand(code);
      // NP searches from where the cursor already stands, so the move before it is enough; SC
      // waits for a pick and needs the press.
      if (code == QStringLiteral("SC"))
        Press(c.cursor);
      const std::optional<CFPoint> end = EndLine(before);
      ASSERT_TRUE(end.has_value());
      ExpectNearPoint(*end, c.expected, kExact);
    }
  }
}

// A failed search must leave LI waiting and the cursor unlocked. With no end point delivered, LI
// stores no line and EndLine comes back empty.
TEST_F(NearPointParallelSnapsTest, NearPointBeyondTheGrownViewIsNotFound) {
  // The view shows 30 units; 3 view widths from its middle lies outside.
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(100, 100), CFPoint(101, 100)));
  const int before = m_h.ObjectCount();
  StartLine(CFPoint(-5, -5));
  m_h.MoveTo(CFPoint(0, 0));
  m_h.TypeCommand(QStringLiteral("NP"));
  EXPECT_EQ(CommandIds::kLI, CurrentId());
  EXPECT_FALSE(m_h.View().GetMouseInfo().IsDragging());
  EXPECT_FALSE(EndLine(before).has_value());
}

// The picked line has slope 1, so its parallel through the start (0, 0) is y = x. A pick at (10,
// 0) has its foot there at (5, 5), half the sum of its coordinates; a typed distance of 2 gives
// (sqrt 2, sqrt 2) wherever the second pick falls.
TEST_F(NearPointParallelSnapsTest, ParallelGivesThePointOnTheParallelThroughTheStart) {
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(2, -3), CFPoint(8, 3)));  // 45 degrees
  m_h.Objects().Add(std::make_unique<CArc>(CFPoint(-8, 5), CFPoint(-6, 7), CFPoint(-4, 5), 0, 0, 0, 0));
  struct Case {
    const char* name;
    QString distance;  // typed before the second pick
    bool expectOnPick;
  };
  for (const Case& c : {Case{"under the pick", QString(), true}, Case{"at a typed distance", "2", false}}) {
    SCOPED_TRACE(c.name);
    const int before = m_h.ObjectCount();
    StartLine(CFPoint(0, 0));
    m_h.TypeCommand(QStringLiteral("SL"));
    ASSERT_EQ(CommandIds::kSL, CurrentId());
    // An arc first: warned, and the line is asked for again.
    const qsizetype prompts = m_warnings.size();
    Press(CFPoint(-6, 7));
    EXPECT_EQ(CommandIds::kSL, CurrentId());
    EXPECT_EQ(0, m_h.Processor().GetCurrentCommand()->GetStep());
    EXPECT_TRUE(m_warnings.mid(prompts).join(u'|').contains(QStringLiteral("Object must be a line")));
    // (5, 0) is the middle of the 45 degree line, well away from the arc.
    Press(CFPoint(5, 0));
    if (!c.distance.isEmpty())
      m_h.TypeCommand(c.distance);
    Press(CFPoint(10, 0));
    // The pick is read back because the press was rounded to a pixel; computing from (10, 0)
    // itself would miss by far more than kExact.
    const CFPoint pick = m_h.View().GetMouseInfo().GetMousePoint();
    EXPECT_EQ(CommandIds::kLI, CurrentId());
    const std::optional<CFPoint> end = EndLine(before);
    ASSERT_TRUE(end.has_value());
    const double along = c.expectOnPick ? (pick.x + pick.y) / 2 : std::sqrt(2.0);
    ExpectNearPoint(*end, CFPoint(along, along), kExact);
  }
}

TEST_F(NearPointParallelSnapsTest, ParallelTurnsOrthoOffWhileItRuns) {
  m_h.Set(&Settings::OrthoMode, 1);
  // The value is read instead of assumed, and compared again once Escape has ended SL, so the test
  // checks that the earlier state returns and not just that ortho is on.
  const int ortho = GetConfiguration()->IsOrthoActive();
  StartLine(CFPoint(0, 0));
  m_h.TypeCommand(QStringLiteral("SL"));
  EXPECT_EQ(0, GetConfiguration()->IsOrthoActive());
  m_h.PressEscape();
  EXPECT_EQ(CommandIds::kLI, CurrentId());
  EXPECT_EQ(ortho, GetConfiguration()->IsOrthoActive());
  m_h.PressEscape();
}

}  // namespace near_point_snaps_test
