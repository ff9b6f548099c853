// The selection rotate: origin, rotation point or typed angle, grab handle.
#include "commands/edit/CSelectionRotateCommand.h"

#include "commands/CommandView.h"
#include "entities/CDrawObject.h"
#include "commands/CMacroProcessor.h"
#include "geometry/ScalarMath.h"

// Rotates the selection about an origin by a picked or typed angle, with a live preview on the
// way. Mouse moves pass provisional angles to SetAngle, while a pick or typed value fixes the
// angle and ends the command. OnFinish then applies the rotation, provided the command was not
// cancelled and the selection is not empty. From the origin pick on, the originals are ghosted, so
// each way out without a commit has to redraw them.
IMPLEMENT_SERIAL(CSelectionRotateCommand, CCommand, 1, ClassCategory::plain);

// True, meaning nothing to work on, is returned only outside a macro. A running macro goes on even
// without a selection, which is why OnFinish tests for an empty one.
bool CSelectionRotateCommand::Start() {
  return !GetSelectedObjects(m_selection, true) && !GetMacroProcessor().IsActive();
}

// Once fixed, the angle ignores later calls, so a late mouse move cannot change what was picked or
// typed.
void CSelectionRotateCommand::SetAngle(double angle, bool fix) {
  if (m_angleFixed)
    return;
  m_angle = angle;
  m_angleFixed = fix;
}

void CSelectionRotateCommand::OnCancel() {
  EraseRubberBand();
  if (m_ghosted)
    RedrawObjects(m_selection, false);
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

void CSelectionRotateCommand::OnFinish() {
  EraseRubberBand();
  if (m_angleFixed && !m_applied && !IsCancelled() && !m_selection.IsEmpty())
    ApplyRotate();
  // After a commit the originals have been replaced, so they are redrawn and unhighlighted only
  // when nothing was applied.
  if (!m_applied) {
    if (m_ghosted)
      RedrawObjects(m_selection, false);
    UnhighlightObjects(m_selection);
  }
  CCommand::OnFinish();
}

QString CSelectionRotateCommand::GetTitle() const {
  return QStringLiteral("Rotate");
}

QString CSelectionRotateCommand::GetPrompt() const {
  QString prompt;
  if (m_step == 0)
    prompt = QStringLiteral("Select origin point> ");
  else if (m_handlePick)
    prompt = QStringLiteral("Select grab handle point> ");
  else
    prompt = QStringLiteral("Select rotation point or type angle> ");
  return prompt + GetInputText();
}

QString CSelectionRotateCommand::GetOptionLine() const {
  if (m_step != 1 || m_handlePick)
    return {};
  QString line = QStringLiteral("[RB] turns Rubber Banding on/off");
  if (m_handleAngle == 0.0)
    line += QStringLiteral(" --  [G]rab handle point");
  return line;
}

CCommandResult CSelectionRotateCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_origin = m_cursor = point;
    // Only the preview shows the selection from now on.
    GhostObjects(*this, m_selection);
    m_ghosted = true;
    SetAnglePickAllowed(true);
    NextStep();
    return {};
  }
  // The handle was picked on the redrawn selection, so that is ghosted again here. The next mouse
  // move only returns the cursor to the origin.
  if (m_handlePick) {
    m_cursorRestore = true;
    m_handleAngle = PointAngle(m_origin, point);
    m_handlePick = false;
    GhostObjects(*this, m_selection);
    return {};
  }
  SetAngle(PointAngle(m_origin, point), true);
  return CCommandResult(CCommandResult::kDone);
}

void CSelectionRotateCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  if (m_handlePick)
    return;
  if (m_cursorRestore) {
    // Relative entry counts from the origin after a handle pick.
    m_cursorRestore = false;
    if (CommandView* view = GetCommandView())
      view->SetCursorPoint(m_origin, true);
    return;
  }
  m_cursor = point;
  DrawRubberLine(m_origin, m_cursor);
  SetAngle(PointAngle(m_origin, m_cursor), false);
  BuildTransform();
  m_preview.Show(*this, m_selection, m_transform);
}

// The old line is removed by drawing it again over itself, so this must run before m_cursor's new
// line is drawn.
void CSelectionRotateCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_preview.Erase(*this, m_selection);
}

// G is taken only while no text has been typed and no handle angle is set; otherwise the character
// is left to others.
bool CSelectionRotateCommand::OnChar(unsigned character) {
  if (m_step != 1 || m_handlePick || m_handleAngle != 0.0 || (character != 'G' && character != 'g') ||
      !GetInputText().isEmpty())
    return false;
  m_handlePick = true;
  EraseRubberBand();
  // The handle is picked on the selection as it stands.
  if (CommandView* view = GetCommandView())
    view->DrawObjects(m_selection);
  return true;
}

bool CSelectionRotateCommand::OnTextInput(const QString& text) {
  if (m_step != 1 || m_handlePick)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  // Input is in degrees and m_angle in radians, so the current angle is converted on the way in
  // and the result on the way back.
  double degrees = RadToDeg(m_angle);
  if (GetAngleInput(typed, degrees)) {
    SetAngle(DegToRad(degrees), true);
    EndCommand();
  }
  EndTextInput(typed, 1);
  return true;
}

// A handle at 30 degrees and a rotation point at 75 turn the selection by 45. A typed angle is
// reduced by the handle in the same way: 90 becomes 60.
void CSelectionRotateCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Rotate(m_angle - m_handleAngle);
  m_transform.Translate(m_origin);
}

void CSelectionRotateCommand::ApplyRotate() {
  EraseRubberBand();
  // Built again because the final pick or typed angle may differ from the one last previewed.
  BuildTransform();
  const CFTransform transform = m_transform;
  CommitTransformedCopies(*this, m_selection, true, [&transform](const CDrawObject& object) {
    return CopyTransformed(object, transform);
  });
  m_applied = true;
}
