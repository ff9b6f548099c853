// The program harness drives the real input roads: codes typed as key presses
// on the view start their table rows, menu ids reach the running command
// before the table, Escape ends commands, clicks arrive as world points (grid
// snap included), timers fire on demand, and the document reads back.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "entities/CLine.h"
#include "support/ModalWatchdog.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include <ostream>

namespace {

QStringList* g_events = nullptr;
std::vector<CFPoint>* g_points = nullptr;

constexpr quint32 kDrawId = 34901;
constexpr quint32 kClaimedId = 34902;
constexpr quint32 kTransparentId = 34903;
constexpr quint32 kTimedId = 34904;

void Note(const QString& event) {
  if (g_events)
    g_events->append(event);
}

// Takes two points and adds the line between them to the document; claims
// the menu id kClaimedId for itself.
class CHarnessLineCommand : public CCommand {
  DECLARE_SERIAL(CHarnessLineCommand)

public:
  bool Start() override {
    Note(QStringLiteral("line start"));
    return 0;
  }
  void OnCancel() override {
    CCommand::OnCancel();
    Note(QStringLiteral("line cancel"));
  }
  void OnResume(quint32 endedId) override { Note(QStringLiteral("line resume %1").arg(endedId)); }
  bool OnCmdMsg(quint32 id) override {
    if (id != kClaimedId)
      return false;
    Note(QStringLiteral("line menu %1").arg(id));
    return true;
  }
  CCommandResult OnPointInput(const CFPoint& point) override {
    g_points->push_back(point);
    NextStep();
    if (GetStep() == 1) {
      m_first = point;
      return {};
    }
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::make_unique<CLine>(m_first, point));
    change.Commit();
    return CCommandResult(CCommandResult::kDone);
  }

private:
  CFPoint m_first;
};

// Runs over any command.
class CHarnessTransparentCommand : public CCommand {
  DECLARE_SERIAL(CHarnessTransparentCommand)

public:
  bool Start() override {
    Note(QStringLiteral("transparent start"));
    return 0;
  }
  bool IsTransparent() const override { return true; }
};

// Ends itself by its end timer.
class CHarnessTimedCommand : public CCommand {
  DECLARE_SERIAL(CHarnessTimedCommand)

public:
  bool Start() override {
    StartEndTimer(200);
    return 0;
  }
};

}  // namespace

IMPLEMENT_SERIAL(CHarnessLineCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHarnessTransparentCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHarnessTimedCommand, CCommand, 1, ClassCategory::plain);

namespace {

class HarnessTest : public testing::Test {
protected:
  HarnessTest() {
    g_events = &m_events;
    g_points = &m_points;
    m_harness.RegisterCommand(QStringLiteral("HL"), kDrawId, RUNTIME_CLASS(CHarnessLineCommand));
    // A row under the id the line command claims: reached only when no command claims it.
    m_harness.RegisterCommand(QStringLiteral("HC"), kClaimedId, RUNTIME_CLASS(CHarnessTransparentCommand));
    m_harness.RegisterCommand(QStringLiteral("HT"), kTransparentId,
                              RUNTIME_CLASS(CHarnessTransparentCommand));
    m_harness.RegisterCommand(QStringLiteral("HE"), kTimedId, RUNTIME_CLASS(CHarnessTimedCommand));
  }
  ~HarnessTest() override {
    g_events = nullptr;
    g_points = nullptr;
  }

  CCommandProcessor& Processor() { return m_harness.Processor(); }

  QStringList m_events;
  std::vector<CFPoint> m_points;
  ProgramHarness m_harness;
};

TEST_F(HarnessTest, TypedCodeStartsTheCommandOfItsRow) {
  // Typed through the view's key presses, with a typing error taken back.
  m_harness.Type(QStringLiteral("hq\bl"));
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("hl"));
  EXPECT_TRUE(Processor().IsIdle());
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(Processor().GetCurrentCommandId(), kDrawId);
  EXPECT_NE(dynamic_cast<CHarnessLineCommand*>(Processor().GetCurrentCommand()), nullptr);
  EXPECT_EQ(Processor().GetInputText(), QString());
  EXPECT_EQ(m_events, QStringList{QStringLiteral("line start")});
  EXPECT_EQ(m_harness.Log(), QStringList{QStringLiteral("!HL Start")});

  // A code with no row starts nothing.
  m_harness.PressEscape();
  m_harness.TypeCommand(QStringLiteral("QZQ"));
  EXPECT_TRUE(Processor().IsIdle());
}

TEST_F(HarnessTest, MenuIdReachesTheRunningCommandFirstThenTheTable) {
  EXPECT_TRUE(m_harness.SendMenuId(kDrawId));
  ASSERT_EQ(Processor().GetCurrentCommandId(), kDrawId);

  // The running command claims its id, so the row under that id does not start.
  EXPECT_TRUE(m_harness.SendMenuId(kClaimedId));
  EXPECT_EQ(Processor().GetStackCount(), 1);
  EXPECT_EQ(m_events.back(), QStringLiteral("line menu %1").arg(kClaimedId));

  // An id it leaves goes to the table: the transparent row runs over it.
  EXPECT_TRUE(m_harness.SendMenuId(kTransparentId));
  ASSERT_EQ(Processor().GetStackCount(), 2);
  EXPECT_EQ(Processor().GetCurrentCommandId(), kTransparentId);

  // Outside the command ranges and unclaimed, an id is not taken.
  EXPECT_FALSE(m_harness.SendMenuId(99));

  // With no command running the claimed id is an ordinary row.
  m_harness.PressEscape();
  m_harness.PressEscape();
  ASSERT_TRUE(Processor().IsIdle());
  EXPECT_TRUE(m_harness.SendMenuId(kClaimedId));
  EXPECT_EQ(Processor().GetCurrentCommandId(), kClaimedId);
}

TEST_F(HarnessTest, EscapeEndsTheTopCommandAndTheOneBelowResumes) {
  m_harness.TypeCommand(QStringLiteral("HL"));
  m_harness.TypeCommand(QStringLiteral("HT"));
  ASSERT_EQ(Processor().GetStackCount(), 2);

  m_harness.PressEscape();
  ASSERT_EQ(Processor().GetStackCount(), 1);
  EXPECT_EQ(m_events.back(), QStringLiteral("line resume %1").arg(kTransparentId));

  m_harness.PressEscape();
  EXPECT_TRUE(Processor().IsIdle());
  EXPECT_EQ(m_events.back(), QStringLiteral("line cancel"));
  EXPECT_EQ(m_harness.Log().back(), QStringLiteral("!HL End"));
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(HarnessTest, ClicksReachTheCommandAsWorldPointsAndTheLineReadsBack) {
  m_harness.TypeCommand(QStringLiteral("HL"));
  const CFPoint free(12.34, 5.67);
  m_harness.Click(free);
  ASSERT_EQ(m_points.size(), 1u);
  EXPECT_EQ(m_points[0], m_harness.PixelPoint(free));
  EXPECT_NEAR(m_points[0].x, free.x, 0.01);
  EXPECT_NEAR(m_points[0].y, free.y, 0.01);

  // With grid snap on, the click lands on the nearest grid point.
  m_harness.Set(&CConfiguration::SnapToGrid, 1);
  m_harness.Set(&CConfiguration::GridSizeX, 0.5);
  m_harness.Set(&CConfiguration::GridSizeY, 0.5);
  m_harness.Click(CFPoint(1.26, 0.74));
  ASSERT_EQ(m_points.size(), 2u);
  EXPECT_EQ(m_points[1], CFPoint(1.5, 0.5));

  // The second point finished the command and put the line in the drawing.
  EXPECT_TRUE(Processor().IsIdle());
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  auto* line = dynamic_cast<CLine*>(m_harness.Objects().GetAt(0));
  ASSERT_NE(line, nullptr);
  CFPoint start = line->Vertex(0);
  CFPoint end = line->Vertex(1);
  EXPECT_EQ(start, m_points[0]);
  EXPECT_EQ(end, CFPoint(1.5, 0.5));
  EXPECT_TRUE(m_harness.IsModified());
  EXPECT_FALSE(m_harness.LayerNames().isEmpty());
}

// The system cursor stays where the last test left it; a new view must still
// see the move to the same place, or its click would take a stale point.
TEST_F(HarnessTest, AFreshViewTakesAClickWhereTheCursorAlreadyIs) {
  const CFPoint p(7.3, 4.1);
  m_harness.TypeCommand(QStringLiteral("HL"));
  m_harness.Click(p);
  {
    ProgramHarness fresh;
    fresh.RegisterCommand(QStringLiteral("HL"), kDrawId, RUNTIME_CLASS(CHarnessLineCommand));
    fresh.TypeCommand(QStringLiteral("HL"));
    fresh.Click(p);
  }
  ASSERT_EQ(m_points.size(), 2u);
  EXPECT_EQ(m_points[1], m_points[0]);
}

TEST_F(HarnessTest, CommandTimersFireWhenTheClockIsMovedOn) {
  m_harness.TypeCommand(QStringLiteral("HE"));
  ASSERT_EQ(Processor().GetCurrentCommandId(), kTimedId);
  m_harness.AdvanceTimers(199);
  EXPECT_FALSE(Processor().IsIdle());
  m_harness.AdvanceTimers(1);
  EXPECT_TRUE(Processor().IsIdle());
}

TEST(ModalWatchdog, AnUnansweredModalFailsItsTestAndIsClosed) {
  const int previous = tv::test::SetModalAnswerLimit(300);
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Unanswered"));
        // Ends a hang should the watchdog miss it; the missing failure then shows.
        QTimer::singleShot(20000, &dialog, &QDialog::accept);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
      },
      "\"Unanswered\" was not answered");
  tv::test::SetModalAnswerLimit(previous);
}

}  // namespace
