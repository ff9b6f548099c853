// The command processor as the drawing view's input target: a click with no
// command running starts the default command with the clicked world point,
// moves reach the running command, and a typed code's command takes the clicks.
#include "app/ui/ViewTestSupport.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "util/CommandIds.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

std::vector<QString>* g_viewEvents = nullptr;

// Records its points and moves.
class CViewTestCommand : public CCommand {
  DECLARE_SERIAL(CViewTestCommand)

public:
  CCommandResult OnPointInput(const CFPoint& point) override {
    g_viewEvents->push_back(QStringLiteral("%1 point %2,%3").arg(GetCommandId()).arg(point.x).arg(point.y));
    NextStep();
    return {};
  }
  void OnMouseMove(unsigned /*flags*/, const CFPoint& point) override { lastMove = point; }
  CFPoint lastMove;
};

}  // namespace

IMPLEMENT_SERIAL(CViewTestCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kViewDrawId = 34601;

std::unique_ptr<CCommandAlias> MakeViewTable() {
  auto table = std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{});
  table->AddName(QStringLiteral("VD"), kViewDrawId, RUNTIME_CLASS(CViewTestCommand));
  table->AddName(QStringLiteral(".L1"), CommandIds::kDotL1, RUNTIME_CLASS(CViewTestCommand));
  return table;
}

class CommandViewTest : public ViewTest {
protected:
  void SetUp() override {
    g_viewEvents = &m_events;
    ShowView(480, 360);
    m_view->SetWorldWindow(CFRect(0.0, 0.0, 48.0, 36.0));
    m_view->PaintNow();
    m_view->SetInputTarget(&m_processor);
  }
  void TearDown() override {
    m_view->SetInputTarget(nullptr);
    g_viewEvents = nullptr;
  }

  QPoint DeviceOf(const CFPoint& p) const {
    const POINT d = m_view->WorldToClient(p);
    return {d.x, d.y};
  }
  // QTest::mouseMove with no button only sets the system cursor, which makes
  // no move event when an earlier test left it there: the move is sent too.
  void MoveTo(const QPoint& at) {
    QTest::mouseMove(m_view.get(), at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(m_view->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view.get(), &move);
  }
  // The world point the view makes of a device position.
  [[nodiscard]] CFPoint WorldAt(const QPoint& at) const { return m_view->ClientToWorld({at.x(), at.y()}); }
  QString PointEvent(quint32 id, const CFPoint& p) const {
    return QStringLiteral("%1 point %2,%3").arg(id).arg(p.x).arg(p.y);
  }

  std::vector<QString> m_events;
  CCommandProcessor m_processor{MakeViewTable()};
};

TEST_F(CommandViewTest, ClickWithNoCommandStartsTheDefaultCommandAtTheWorldPoint) {
  const QPoint at = DeviceOf({12.0, 9.0});
  MoveTo(at);
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(m_processor.GetCurrentCommandId(), CommandIds::kDotL1);
  EXPECT_EQ(m_events, std::vector<QString>{PointEvent(CommandIds::kDotL1, WorldAt(at))});

  // The started command now follows the cursor.
  const QPoint next = DeviceOf({20.0, 15.0});
  MoveTo(next);
  auto* command = static_cast<CViewTestCommand*>(m_processor.GetCurrentCommand());
  EXPECT_EQ(command->lastMove, WorldAt(next));
}

TEST_F(CommandViewTest, TypedCommandTakesTheClicksUntilEscape) {
  for (QChar c : QStringLiteral("vd\r"))
    m_processor.CharInput(c.unicode());
  ASSERT_EQ(m_processor.GetCurrentCommandId(), kViewDrawId);
  const QPoint at = DeviceOf({30.0, 20.0});
  MoveTo(at);
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(m_events, std::vector<QString>{PointEvent(kViewDrawId, WorldAt(at))});
  EXPECT_TRUE(m_processor.WantsCursorTracking()) << "a command past its first step tracks the cursor";

  m_processor.CharInput(27);
  EXPECT_TRUE(m_processor.IsIdle());
}

}  // namespace
