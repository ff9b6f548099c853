// ".@", ".@@" and "GD": points the user picks for the command below.
#include "commands/snaps/UserPointCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/snaps/BasePointCommand.h"
#include "commands/snaps/UniversalPointCommands.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <cmath>

// Lets the user supply points to the command below while a macro runs or a distance is measured.
// The two user point commands act as a thin layer that passes prompts, keys, moves and repaints
// down to their parent. They differ in delivery: one posts a single point and ends, the other
// calls the parent directly for every point. The distance command records the parent's last and
// cursor points at the start, takes two picks and posts a point computed from them.
IMPLEMENT_SERIAL(CUserPointBaseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUserPointCommand, CUserPointBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUserPointsCommand, CUserPointBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CShowDistanceCommand, CCommand, 1, ClassCategory::plain);

// ---- ".@" and ".@@"

CUserPointBaseCommand::~CUserPointBaseCommand() {
  // Hides the macro cursor again however the command ended, but only if Start found it hidden.
  if (m_cursorWasHidden)
    GetMacroProcessor().SetMacroCursorHidden(true);
}

bool CUserPointBaseCommand::Start() {
  CMacroProcessor& macro = GetMacroProcessor();
  m_cursorWasHidden = macro.IsMacroCursorHidden();
  if (m_cursorWasHidden)
    macro.SetMacroCursorHidden(false);
  m_waitingForUser = true;
  return false;
}

QString CUserPointBaseCommand::GetPrompt() const {
  // The parent is looked up on each call and may be null, in which case the text is empty.
  const CCommand* below = GetParentCommand();
  return below ? below->GetPrompt() : QString();
}

QString CUserPointBaseCommand::GetOptionLine() const {
  const CCommand* below = GetParentCommand();
  return below ? below->GetOptionLine() : QString();
}

void CUserPointBaseCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (CCommand* below = GetParentCommand())
    below->OnMouseMove(flags, point);
}

void CUserPointBaseCommand::EraseRubberBand() {
  if (CCommand* below = GetParentCommand())
    below->EraseRubberBand();
}

bool CUserPointBaseCommand::WantsCursorTracking() const {
  const CCommand* below = GetParentCommand();
  // Answers for the parent, so that a command on top of this one sees whether the real receiver
  // tracks the cursor.
  return below != nullptr && below->WantsCursorTracking();
}

void CUserPointBaseCommand::OnViewPaint(CWorldDC& dc) {
  if (CCommand* below = GetParentCommand())
    below->OnViewPaint(dc);
  CCommand::OnViewPaint(dc);
}

bool CUserPointBaseCommand::OnChar(unsigned character) {
  CCommand* below = GetParentCommand();
  // Without a command below, the key is reported as not used.
  return below != nullptr && below->OnChar(character);
}

bool CUserPointBaseCommand::OnWheelModifier(const WheelInput& wheel) {
  CCommand* below = GetParentCommand();
  return below != nullptr && below->OnWheelModifier(wheel);
}

QString CUserPointCommand::GetTitle() const {
  return GetParentCommand() ? QString() : QStringLiteral("(User Point) Enter Point> ");
}

CCommandResult CUserPointCommand::OnPointInput(const CFPoint& point) {
  // Posted: the command below receives it once this one has gone.
  PostPointInput(point.x, point.y, false);
  // The macro resumes only after the point has been posted.
  ResumeMacro();
  return CCommandResult(CCommandResult::kDone);
}

QString CUserPointsCommand::GetTitle() const {
  return GetParentCommand() ? QString() : QStringLiteral("(User Points) Enter Points - Esc to end> ");
}

// This command stays on top, so the point is passed by a direct call and not posted. The empty
// result keeps it open for the next point. Without a command below, the point is dropped.
CCommandResult CUserPointsCommand::OnPointInput(const CFPoint& point) {
  if (CCommand* below = GetParentCommand()) {
    const CCommandResult result = below->OnPointInput(point);
    if (result.IsDone())
      below->EndCommand();  // Escape would not reach it under this command
  }
  return {};
}

// ---- GD

CShowDistanceCommand::~CShowDistanceCommand() {
  // Covers every end that delivered no point, such as a cancel after the first pick: the picks
  // moved the cursor's last point, and the command below needs its own back.
  if (!m_restoreLast)
    return;
  if (CommandView* view = GetCommandView())
    view->SetCursorPoint(m_last, true);
}

bool CShowDistanceCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  SetAnglePickAllowed(true);
  m_angle = -1.0;
  if (CCommand* below = GetParentCommand()) {
    m_hasBelow = true;
    // Both points are taken at entry because the user's picks change them, and TransferPoint needs
    // the values the command below was working with.
    m_last = GetEntryLastPoint();
    m_cursor = GetEntryCursorPoint();
    m_restoreLast = GetCommandView() != nullptr;
    below->EraseRubberBand();
  }
  return false;
}

QString CShowDistanceCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter starting point> ") : QStringLiteral("Enter next point> ")) +
         GetInputText();
}

bool CShowDistanceCommand::OnChar(unsigned character) {
  if (character != 'A' && character != 'a' && character != 'V' && character != 'v')
    return false;
  double degrees = 0.0;
  // Starts the two- or three-point angle pick, whose answer comes as text.
  GetAngleInput(QString(QChar(char16_t(character))).toUpper(), degrees);
  return true;
}

bool CShowDistanceCommand::OnTextInput(const QString& text) {
  if (text.startsWith(QLatin1String("ANGLE"))) {
    double degrees = 0.0;
    // The stored angle must not be negative, as a negative value means that none was given. So -90
    // becomes -pi/2 + 2 pi = 3 pi/2, and 450 is first reduced to 90 and becomes pi/2. An
    // unreadable or infinite answer keeps the former angle.
    if (GetAngleInput(text.mid(5).trimmed(), degrees) != 0 && std::isfinite(degrees))
      m_angle = std::fmod(degrees, 360.0) * M_PI / 180.0 + (degrees < 0.0 ? 2.0 * M_PI : 0.0);
    return true;
  }
  return CCommand::OnTextInput(text);
}

CFPoint CShowDistanceCommand::TransferPoint(const CFPoint& first, const CFPoint& second, const CFPoint& last,
                                            const CFPoint& cursor, double angle) {
  // With first (0, 0) and second (3, 4) the distance is 5, so the result lies 5 units from last.
  // Only the length of the measured line counts, not its direction. An angle of 0 counts as given.
  const double d = std::hypot(second.x - first.x, second.y - first.y);
  const double direction = angle >= 0.0 ? angle : PointAngle(last, cursor);
  CFPoint r;
  PolarPoint(r, last, d, direction);
  return r;
}

CCommandResult CShowDistanceCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_first = m_second = point;
    NextStep();
    return {};
  }
  EraseRubberBand();
  m_second = point;
  const CFPoint r = TransferPoint(m_first, m_second, m_last, m_cursor, m_angle);
  // Without a command below, the pick only ends the measurement. A result that is not finite is
  // not delivered, and the destructor then restores the last point.
  if (m_hasBelow && std::isfinite(r.x) && std::isfinite(r.y)) {
    // The last point goes back first: the delivery makes r the last point.
    if (CommandView* view = GetCommandView())
      view->SetCursorPoint(m_last, true);
    // Cleared so that the destructor does not set the old last point again after the delivery.
    m_restoreLast = false;
    PostPointInput(r.x, r.y, false);
  }
  return CCommandResult(CCommandResult::kDone);
}

void CShowDistanceCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 0)
    return;
  EraseRubberBand();
  DrawRubberLine(m_first, point);
}

void CShowDistanceCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  // Drawing the held line once more takes it off the screen; with no line held nothing is drawn.
  if (m_step > 0 && GetRubberLine(a, b))
    DrawRubberLine(a, b);
}

// Each row ties a typed code to its command id and runtime class. The two user point rows carry no
// menu texts and are wrapped as acting on locked layers.
constexpr CommandRow kUserPointCommandsRows[] = {
    ActsOnLockedLayers({".@", CommandIds::kDotAt, RUNTIME_CLASS(CUserPointCommand)}),
    ActsOnLockedLayers({".@@", CommandIds::kDotAtAt, RUNTIME_CLASS(CUserPointsCommand)}),
    {"GD", CommandIds::kGD, RUNTIME_CLASS(CShowDistanceCommand), "Show Distance", "Draw"},
    {"UP", CommandIds::kUP, RUNTIME_CLASS(CUniversalPointCommand), "Set Universal Point", "Snap"},
    {"SU", CommandIds::kSU, RUNTIME_CLASS(CJumpToPointCommand), "Snap to Universal Point", "Snap"},
    {"BP", CommandIds::kBP, RUNTIME_CLASS(CBasepointCommand), "Set Basepoint", "Setting"},
};
COMMAND_FAMILY(UserPointCommands, CommandSet::kMain, kUserPointCommandsRows)
