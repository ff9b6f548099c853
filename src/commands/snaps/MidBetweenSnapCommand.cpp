// The mid between two points snap.
#include "commands/snaps/MidBetweenSnapCommand.h"

#include "commands/CMouseInfo.h"
#include "commands/ActiveSnapView.h"
#include "config/Settings.h"
#include "geometry/GeomConstants.h"

#include <cmath>

IMPLEMENT_SERIAL(CSnapMidPoint2Command, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr double kParallelTolerance = 0.01;

}  // namespace

CFPoint MidBetweenPoints(const CFPoint& first, const CFPoint& second, int lines, double textSize,
                         double textAngle) {
  CFPoint mid = MidPoint(first, second);
  if (lines <= 0 || first == second ||
      AnglesParallel(PointAngle(first, second), textAngle, kParallelTolerance))
    return mid;
  // One line's middle sits on the point: its baseline half a height lower.
  PolarPoint(mid, mid, textSize * 0.5, textAngle - kHalfPi);
  // Each further line one height lower: the block's middle moves up by half
  // a height per further line.
  if (lines > 1)
    PolarPoint(mid, mid, double(lines - 1) * textSize * 0.5, textAngle + kHalfPi);
  return mid;
}

QString CSnapMidPoint2Command::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Pick 1st point> ") : QStringLiteral("Pick 2nd point> ")) +
         GetInputText();
}

bool CSnapMidPoint2Command::Start() {
  if (IsRepeatOfParent())
    return 1;
  if (const CMouseInfo* mouse = GetActiveMouseInfo())
    m_askingLast = mouse->GetLastPoint();
  return 0;
}

bool CSnapMidPoint2Command::WantsCursorTracking() const {
  return m_step == 2 && CSnapBaseCommand::WantsCursorTracking();
}

void CSnapMidPoint2Command::EraseRubberBand() {
  if (m_step >= 1 && m_rubberLine) {
    DrawRubberLine(m_first, m_second);
    m_rubberLine = false;
  }
}

CCommandResult CSnapMidPoint2Command::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return CCommandResult(CCommandResult::kDone);
  const int step = NextStep();
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (step == 0) {
    // A point a nested snap locked is already the cursor's.
    if (mouse != nullptr && !mouse->TakeDragEnded())
      mouse->SetCursorPoint(point, true);
    // Relative entries of the second point stay relative to the asking command's last point.
    if (mouse != nullptr && GetParentCommand() != nullptr)
      mouse->SetCursorPoint(m_askingLast, true);
    m_first = m_second = point;
    DrawRubberLine(m_first, m_second);
    m_rubberLine = true;
    return {};
  }
  if (step != 1)
    return CCommandResult(CCommandResult::kDone);
  EraseRubberBand();
  m_second = point;
  int lines = 0;
  const auto* text = dynamic_cast<const TextPlacementHooks*>(GetParentCommand());
  if (text == nullptr || !text->GetLineCount(lines))
    lines = 0;
  const Settings& c = *GetSettingValues();
  const CFPoint mid = MidBetweenPoints(m_first, m_second, lines, c.TextSettingsRecord.CharSize.cy,
                                       c.TextSettingsRecord.Angle);
  DeliverPoint(mid);
  return CCommandResult(CCommandResult::kDone);
}
