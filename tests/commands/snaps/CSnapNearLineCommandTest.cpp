// The object snaps through the program: a snap typed over a command waiting
// for a point finds the point on the object, locks the cursor there and the
// next press hands it to the asking command; misses, repeats and Escape end
// only the snap.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/CSnapNearLineCommand.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "support/ProgramHarness.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<CFPoint>* g_asked = nullptr;

// Asks for points for ever.
class CAskingTestCommand : public CCommand {
  DECLARE_SERIAL(CAskingTestCommand)

public:
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_asked)
      g_asked->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
};

}  // namespace

IMPLEMENT_SERIAL(CAskingTestCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kAskingId = 34612;

class SnapNearLineTest : public ::testing::Test {
protected:
  SnapNearLineTest() {
    g_asked = &m_asked;
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::CursorFree, 0);
    m_h.RegisterCommand(QStringLiteral("AK"), kAskingId, RUNTIME_CLASS(CAskingTestCommand));
    m_h.RegisterCommand(QStringLiteral("NL"), CommandIds::kNL, RUNTIME_CLASS(CSnapNearLineCommand));
    m_h.RegisterCommand(QStringLiteral("SO"), CommandIds::kNL, RUNTIME_CLASS(CSnapNearLineCommand));
    SetActiveSnapView(&m_h.View().GetMouseInfo(), &m_h.View().GetViewWorld());
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 5), CFPoint(10, 5)));
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(8, 8)));
  }
  ~SnapNearLineTest() override {
    SetActiveSnapView(nullptr, nullptr);
    g_asked = nullptr;
  }
  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }
  // The snap's pick: a press alone. The view would take a locked point on the
  // release of the same click; the snap posts its own press, which comes first.
  void Press(const CFPoint& world) {
    m_h.MoveTo(world);
    const POINT at = m_h.View().WorldToClient(world);
    QTest::mousePress(&m_h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    m_h.ProcessEvents();
  }

  std::vector<CFPoint> m_asked;
  ProgramHarness m_h;
};

TEST_F(SnapNearLineTest, PickNearALineGivesTheAskingCommandItsNearestPoint) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(1, 1.5));
  m_h.TypeCommand(QStringLiteral("SO"));
  ASSERT_EQ(CommandIds::kNL, CurrentId());
  Press(CFPoint(3, 5.2));  // 30 % along the line, a little above it
  EXPECT_EQ(kAskingId, CurrentId());
  // The press the snap posted delivers the locked point.
  m_h.ProcessEvents();
  m_h.PressEscape();
  ASSERT_EQ(2u, m_asked.size());
  ExpectNearPoint(m_asked[1], CFPoint(3, 5));
}

TEST_F(SnapNearLineTest, EndPointModeGivesTheNearerEndOfTheLine) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.TypeCommand(QStringLiteral("NL"));
  auto* snap = dynamic_cast<CSnapNearLineCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, snap);
  EXPECT_EQ(QStringLiteral("Snap:..[E]nd.point"), snap->GetOptionLine());
  EXPECT_EQ(1, snap->OnChar('e'));
  EXPECT_TRUE(snap->IsEndPointMode());
  EXPECT_EQ(QStringLiteral("Select object (Endpoint) > "), snap->GetPrompt());
  EXPECT_EQ(0, snap->OnChar('e'));  // once on, the key is not taken again
  Press(CFPoint(3, 5.2));
  m_h.ProcessEvents();
  m_h.PressEscape();
  ASSERT_EQ(1u, m_asked.size());
  ExpectNearPoint(m_asked[0], CFPoint(0, 5));
}

TEST_F(SnapNearLineTest, WithOrthoOnThePointSlidesToTheOrthoRubberLine) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(6, 1));
  m_h.Set(&Settings::OrthoMode, 1);
  m_h.MoveTo(CFPoint(6, 3));  // vertical from (6, 1)
  m_h.TypeCommand(QStringLiteral("NL"));
  Press(CFPoint(4.1, 4));  // near the diagonal, off the vertical
  m_h.ProcessEvents();
  m_h.PressEscape();
  ASSERT_EQ(2u, m_asked.size());
  ExpectNearPoint(m_asked[1], CFPoint(6, 6), 1e-6);
}

TEST_F(SnapNearLineTest, AMissWarnsAndWaitsAndTheTwelfthPointInputGivesUp) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.TypeCommand(QStringLiteral("NL"));
  for (int i = 0; i < 11; ++i)
    m_h.Click(CFPoint(15, 1));
  EXPECT_EQ(CommandIds::kNL, CurrentId());
  EXPECT_FALSE(m_h.View().GetMouseInfo().IsDragging());
  m_h.Click(CFPoint(15, 1));
  EXPECT_EQ(kAskingId, CurrentId());
  EXPECT_TRUE(m_asked.empty());

  CSnapBaseCommand counter;
  counter.SetMissCount(99);  // outside 0..15 counts as 0
  int gaveUp = 0;
  for (int i = 0; i < 12; ++i)
    gaveUp += counter.CountMiss();
  EXPECT_EQ(1, gaveUp);
  EXPECT_EQ(0, counter.GetMissCount());
}

TEST_F(SnapNearLineTest, EscapeAndARepeatedSnapEndOnlyTheSnap) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.TypeCommand(QStringLiteral("NL"));
  m_h.TypeCommand(QStringLiteral("NL"));  // typed inside itself: ends at once
  EXPECT_EQ(CommandIds::kNL, CurrentId());
  EXPECT_EQ(kAskingId, m_h.Processor().GetCommandAt(0)->GetCommandId());
  m_h.PressEscape();
  EXPECT_EQ(kAskingId, CurrentId());
  m_h.Click(CFPoint(12, 12));
  EXPECT_EQ(1u, m_asked.size());
}

TEST_F(SnapNearLineTest, FilterAndDeliveryRefuseWhatTheyMustNotHandOn) {
  CSnapBaseCommand filter;
  CLine line(CFPoint(0, 0), CFPoint(1, 1));
  EXPECT_EQ(1, filter.AcceptObject(&line));
  filter.SetPointsOnly(true);
  EXPECT_EQ(0, filter.AcceptObject(&line));
  filter.SetPointsOnly(false);
  filter.SetElevationOnly(true);
  EXPECT_EQ(0, filter.AcceptObject(&line));  // no elevations on its vertices

  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.TypeCommand(QStringLiteral("NL"));
  auto* snap = dynamic_cast<CSnapBaseCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, snap);
  EXPECT_FALSE(snap->DeliverPoint(CFPoint(std::nan(""), 2)));
  EXPECT_FALSE(m_h.View().GetMouseInfo().IsDragging());
}

}  // namespace
