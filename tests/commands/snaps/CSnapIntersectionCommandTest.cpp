// The intersection snap through the program: typed over a command waiting for
// a point, it hands that command the exact crossing nearest the pick, in its
// one-pick mode and in the modes that pick two objects, an object and two
// points, or four points.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/IntersectionSnapCommand.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace intersection_snap_command_test {

std::vector<CFPoint>* g_points = nullptr;

// Asks for points for ever.
class CPointSinkTestCommand : public CCommand {
  DECLARE_SERIAL(CPointSinkTestCommand)

public:
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_points)
      g_points->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
};

IMPLEMENT_SERIAL(CPointSinkTestCommand, CCommand, 1, ClassCategory::plain);

constexpr quint32 kSinkId = 34613;

CFPoint OnCircle(CFPoint c, double r, double degrees) {
  const double a = degrees * M_PI / 180.0;
  return c + CFPoint(r * std::cos(a), r * std::sin(a));
}

class SnapIntersectionTest : public ::testing::Test {
protected:
  SnapIntersectionTest() {
    g_points = &m_points;
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::CursorFree, 0);
    m_h.RegisterCommand(QStringLiteral("PK"), kSinkId, RUNTIME_CLASS(CPointSinkTestCommand));
    SetActiveSnapView(&m_h.View().GetMouseInfo(), &m_h.View().GetViewWorld());
  }
  ~SnapIntersectionTest() override {
    SetActiveSnapView(nullptr, nullptr);
    g_points = nullptr;
  }
  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }
  CSnapIntersectionCommand* Snap() {
    return dynamic_cast<CSnapIntersectionCommand*>(m_h.Processor().GetCurrentCommand());
  }
  // The pick that computes: a press alone, as the snap's own posted press comes
  // before the release would.
  void Press(const CFPoint& world) {
    m_h.MoveTo(world);
    const POINT at = m_h.View().WorldToClient(world);
    QTest::mousePress(&m_h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    m_h.ProcessEvents();
  }

  std::vector<CFPoint> m_points;
  ProgramHarness m_h;
};

TEST_F(SnapIntersectionTest, ALineStartsExactlyWhereTwoArcsCrossWhenTheSnapIsTyped) {
  // Radius 3 about (5, 5) and (9, 5): they cross at (7, 5 +- sqrt 5).
  m_h.Objects().Add(std::make_unique<CArc>(OnCircle({5, 5}, 3, -60), OnCircle({5, 5}, 3, 0),
                                           OnCircle({5, 5}, 3, 60), 0, 0, 0, 0));
  m_h.Objects().Add(std::make_unique<CArc>(OnCircle({9, 5}, 3, 120), OnCircle({9, 5}, 3, 180),
                                           OnCircle({9, 5}, 3, 240), 0, 0, 0, 0));
  m_h.TypeCommand(QStringLiteral("LI"));
  m_h.TypeCommand(QStringLiteral("SI"));
  ASSERT_NE(nullptr, Snap());
  EXPECT_EQ(QStringLiteral("Snap Intersection"), Snap()->GetTitle());
  EXPECT_EQ(QStringLiteral("Select near intersection> "), Snap()->GetPrompt());
  Press(CFPoint(7.1, 7.1));
  m_h.ProcessEvents();
  m_h.Click(CFPoint(15, 12));
  m_h.PressEscape();
  ASSERT_EQ(3, m_h.ObjectCount());
  const CDrawObject* line = m_h.Objects()[2];
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(EntityType::kLine, line->GetTypeCode());
  EXPECT_LT(PointDistance(line->Vertex(0), CFPoint(7, 5 + std::sqrt(5.0))), 1e-9 * 20);
}

TEST_F(SnapIntersectionTest, EachModeGivesTheCrossingOfWhatItPicked) {
  m_h.Objects().Add(
      std::make_unique<CLine>(CFPoint(1, 1), CFPoint(4, 1)));  // meets the next beyond both ends
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(8, 3), CFPoint(8, 10)));
  m_h.Objects().Add(std::make_unique<CCircle>(CFPoint(14, 8), CFPoint(16, 8), 0, 0, 0, 0));
  struct Case {
    const char* name;
    QString key;                  // the mode key, empty for one pick
    std::vector<CFPoint> clicks;  // picks before the one that computes
    CFPoint last;
    CFPoint expected;
  };
  const std::vector<Case> cases = {
      {"two objects", QStringLiteral("2"), {CFPoint(2, 1.05)}, CFPoint(8.05, 5), CFPoint(8, 1)},
      {"object and two points",
       QStringLiteral("3"),
       {CFPoint(16.05, 8), CFPoint(10, 7)},
       CFPoint(17, 7),
       CFPoint(14 + std::sqrt(3.0), 7)},
      {"four points",
       QStringLiteral("4"),
       {CFPoint(1, 12), CFPoint(3, 14), CFPoint(5, 12)},
       CFPoint(4, 13),
       CFPoint(3, 14)},
  };
  m_h.TypeCommand(QStringLiteral("PK"));
  for (const Case& c : cases) {
    m_points.clear();
    m_h.TypeCommand(QStringLiteral("SI"));
    ASSERT_NE(nullptr, Snap()) << c.name;
    EXPECT_FALSE(Snap()->GetOptionLine().isEmpty());
    m_h.Type(c.key);
    EXPECT_TRUE(Snap()->GetOptionLine().isEmpty()) << c.name;  // a mode is chosen
    for (const CFPoint& p : c.clicks)
      m_h.Click(p);
    Press(c.last);
    m_h.ProcessEvents();
    EXPECT_EQ(kSinkId, CurrentId()) << c.name;
    ASSERT_EQ(1u, m_points.size()) << c.name;
    EXPECT_LT(PointDistance(m_points[0], c.expected), 1e-9 * 20)
        << c.name << ": " << m_points[0].x << ", " << m_points[0].y;
  }
  m_h.PressEscape();
}

TEST_F(SnapIntersectionTest, MissesKeepOrEndTheSnapWithoutHandingOnAPoint) {
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(9, 1)));
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(1, 2), CFPoint(9, 2)));  // parallel
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(12, 5), CFPoint(18, 11)));
  m_h.TypeCommand(QStringLiteral("PK"));

  // One object near the pick: the snap stays for another pick; Escape ends only the snap.
  m_h.TypeCommand(QStringLiteral("SI"));
  m_h.Click(CFPoint(15, 8.1));
  EXPECT_EQ(CommandIds::kSI, CurrentId());
  m_h.PressEscape();
  EXPECT_EQ(kSinkId, CurrentId());

  // Two picked objects that never meet: the snap ends with nothing.
  m_h.TypeCommand(QStringLiteral("SI"));
  m_h.Type(QStringLiteral("2"));
  m_h.Click(CFPoint(5, 1.02));
  m_h.Click(CFPoint(5, 1.98));
  EXPECT_EQ(kSinkId, CurrentId());

  // The first object picked again as the second: the snap waits for another.
  m_h.TypeCommand(QStringLiteral("SI"));
  m_h.Type(QStringLiteral("2"));
  m_h.Click(CFPoint(5, 1.02));
  m_h.Click(CFPoint(6, 0.98));
  EXPECT_EQ(1, Snap()->GetStep());
  Press(CFPoint(15, 8.05));
  m_h.ProcessEvents();
  EXPECT_EQ(kSinkId, CurrentId());
  ASSERT_EQ(1u, m_points.size());
  EXPECT_LT(PointDistance(m_points[0], CFPoint(8, 1)), 1e-9 * 20);  // the diagonal lengthened
  m_points.clear();

  // A pick on nothing repeats the step; a mode key is ignored once picking.
  m_h.TypeCommand(QStringLiteral("SI"));
  m_h.Type(QStringLiteral("2"));
  m_h.Click(CFPoint(5, 8));
  EXPECT_EQ(0, Snap()->GetStep());
  EXPECT_EQ(QStringLiteral("Select 1st object> "), Snap()->GetPrompt());
  m_h.Click(CFPoint(5, 1.02));
  EXPECT_EQ(1, Snap()->GetStep());
  EXPECT_EQ(QStringLiteral("Select 2nd object> "), Snap()->GetPrompt());
  m_h.Type(QStringLiteral("4"));  // stays on the command line
  EXPECT_EQ(QStringLiteral("Select 2nd object> 4"), Snap()->GetPrompt());
  for (int i = 0; i < 3 && CurrentId() != kSinkId; ++i)
    m_h.PressEscape();
  EXPECT_EQ(kSinkId, CurrentId());
  EXPECT_TRUE(m_points.empty());
}

}  // namespace intersection_snap_command_test
