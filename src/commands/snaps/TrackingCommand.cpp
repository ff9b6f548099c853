// Tracking: ortho legs from a start point; the last corner is the point.
#include "commands/snaps/TrackingCommand.h"

#include "commands/CommandChars.h"
#include "commands/CommandHost.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "geometry/LinesArcs.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"

// Lets the user walk from a start point along ortho legs and gives the last corner to the command
// below. Start saves the ortho, cursor and point-number settings. The first point switches ortho
// on, and each later point becomes the new corner in m_corner and m_result. Mouse moves only
// stretch the rubber line from m_corner to m_moving. OnFinish restores ortho and posts a click at
// m_result; the destructor writes the saved settings back however the command ended.
IMPLEMENT_SERIAL(CTrackingCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kLikeBearingKind = 10;  // ".=B"

}  // namespace

// The two flags keep a command that never got through Start from writing its zero defaults over
// the settings. CursorFree and PtNumMode are put back only here, not in RestoreOrtho.
CTrackingCommand::~CTrackingCommand() {
  Settings& c = *GetSettingValues();
  if (m_saved) {
    c.OrthoMode = m_savedOrthoMode;
    c.OrthoAngle = m_savedOrthoAngle;
    c.CursorFree = m_savedCursorFree;
  }
  if (m_pointNumberSaved)
    c.PtNumMode = m_savedPtNumMode;
}

bool CTrackingCommand::Start() {
  const CCommand* parent = GetParentCommand();
  // Tracking started over tracking returns before anything is saved, so the inner command's
  // destructor leaves the outer one's settings alone.
  if (parent != nullptr && parent->GetCommandId() == CommandIds::kTK)
    return 1;
  SetStep(0);
  Settings& c = *GetSettingValues();
  m_savedOrthoMode = IsOrthoActive(c);
  m_savedOrthoAngle = c.OrthoAngle;
  m_savedCursorFree = c.CursorFree;
  m_saved = true;
  // Typed numbers are distances while tracking, not point numbers.
  if (GetShowSurveyCommands() != 0) {
    m_savedPtNumMode = c.PtNumMode;
    m_pointNumberSaved = true;
    c.PtNumMode = 0;
  }
  m_legDirection = 0.0;
  // Kept for OnFinish, because each corner clicked while tracking moves the cursor's last point.
  if (const CMouseInfo* mouse = GetActiveMouseInfo())
    m_startLast = mouse->GetLastPoint();
  return 0;
}

QString CTrackingCommand::GetPrompt() const {
  const QString prompt = GetStep() == 0 ? QStringLiteral("Enter tracking start point> ")
                                        : QStringLiteral("You are now tracking - <PU> or <TAB> to finish> ");
  return prompt + GetInputText();
}

QString CTrackingCommand::GetOptionLine() const {
  return GetStep() == 0 ? QStringLiteral("Type [L] to start from Last Point") : QString();
}

bool CTrackingCommand::OnChar(unsigned character) {
  const QChar c(character);
  if (GetStep() == 0) {
    // "L" counts only as the first key; once text has been typed it is left to the input line.
    // Without mouse info the key is used up but no point is given.
    if (GetInputText().isEmpty() && c.toUpper() == u'L') {
      if (const CMouseInfo* mouse = GetActiveMouseInfo())
        OnPointInput(mouse->GetLastPoint());
      return 1;
    }
    return 0;
  }
  if (IsTabChar(c)) {
    EndCommand();
    return 1;
  }
  // "=" picks a line whose bearing the legs follow from here on.
  if (c == u'=' && GetInputText().isEmpty()) {
    PickValueLike(kLikeBearingKind);
    return 1;
  }
  return 0;
}

// Drawing the same line a second time removes it, so this must run while m_corner and m_moving
// still hold the ends that were drawn. m_lineDrawn keeps the two draws paired.
void CTrackingCommand::EraseLine() {
  if (!m_lineDrawn)
    return;
  DrawRubberLine(m_corner, m_moving);
  m_lineDrawn = false;
}

CCommandResult CTrackingCommand::OnPointInput(const CFPoint& point) {
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (!m_started) {
    m_moving = m_corner = m_result = point;
    m_started = true;
    if (mouse)
      mouse->SetCursorPoint(point, true);
    DrawRubberLine(m_corner, m_moving);
    m_lineDrawn = true;
    Settings& c = *GetSettingValues();
    SetOrthoMode(c, 1);
    SetCursorFree(c, 1);
    m_legDirection = 0.0;
    SetStep(1);
    return {};
  }
  // The direction comes from the rubber line's last end, not from the clicked point, and must be
  // read before m_corner and m_moving are overwritten. A leg of zero length keeps the earlier
  // direction.
  if (PointDistance(m_corner, m_moving) > 0.0)
    m_legDirection = PointAngle(m_corner, m_moving);
  EraseLine();
  if (mouse)
    mouse->SetCursorPoint(point, true);
  m_result = m_moving = m_corner = point;
  SetStep(1);
  return {};
}

// Before the start point only the ortho angle changes. Afterwards the line restarts with zero
// length at the last corner, since its old end lay along the former angle.
void CTrackingCommand::SetTrackingAngle(double angle) {
  SetOrthoAngle(*GetSettingValues(), angle);
  if (!m_started)
    return;
  EraseLine();
  m_moving = m_corner;
  if (CMouseInfo* mouse = GetActiveMouseInfo())
    mouse->SetCursorPoint(m_corner, true);
  DrawRubberLine(m_corner, m_moving);
  m_lineDrawn = true;
}

void CTrackingCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  EraseLine();
  m_moving = point;
  DrawRubberLine(m_corner, m_moving);
  m_lineDrawn = true;
}

void CTrackingCommand::EraseRubberBand() {
  EraseLine();
}

void CTrackingCommand::OnCancel() {
  EraseLine();
  RestoreOrtho();
  CCommand::OnCancel();
}

void CTrackingCommand::RestoreOrtho() {
  if (!m_saved)
    return;
  Settings& c = *GetSettingValues();
  // These go through the setter functions, whereas the destructor assigns the fields directly.
  SetOrthoMode(c, m_savedOrthoMode);
  SetOrthoAngle(c, m_savedOrthoAngle);
}

// Ortho is restored before the click is prepared. Without a start point nothing is handed on.
// Without mouse info the last point is still set, but no click follows.
void CTrackingCommand::OnFinish() {
  EraseLine();
  RestoreOrtho();
  if (!m_started)
    return;
  GetMacroProcessor().SetLastPoint(m_result, false);
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (mouse == nullptr)
    return;
  const CCommand* below = GetParentCommand();
  // The command below keeps its own last point; its rubber band runs from
  // there to the tracked point.
  if (below != nullptr && below->WantsCursorTracking())
    mouse->SetCursorPoint(m_startLast, true);
  // The corner itself goes down, not the corner moved again by ortho.
  if (!mouse->LockPoint(m_result))
    return;
  // The cursor point and the raw point are both set to the corner before the click is posted, so
  // neither still holds the mouse position.
  mouse->SetCursorPointOnly(m_result);
  mouse->SetRawPoint(m_result);
  Host().PostLButtonDown();
}
