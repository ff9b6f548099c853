// The window rotate.
#include "commands/edit/CWindowRotateCommand.h"

#include "entities/CDrawObject.h"
#include "geometry/ScalarMath.h"

// Turns the windowed objects about an origin and replaces them with turned clones. Step 2 takes
// the origin into m_diagonalCorner, and step 3 takes the rotation as a point or a typed angle. "G"
// at step 3 sets m_handlePick, which makes the next point the grab handle instead of the rotation
// point. Preview and final result share BuildTransform, so they turn alike.
IMPLEMENT_SERIAL(CWindowRotateCommand, CWindowBaseCommand, 1, ClassCategory::plain);

bool CWindowRotateCommand::Start() {
  m_rotation = 0.0;
  m_handleAngle = 0.0;
  m_handlePick = false;
  return CWindowBaseCommand::Start();
}

QString CWindowRotateCommand::GetPrompt() const {
  if (GetStep() < 2)
    return GetWindowPrompt();
  if (GetStep() == 2)
    return QStringLiteral("Select origin point> ") + GetInputText();
  if (m_handlePick)
    return QStringLiteral("Select grab handle point> ") + GetInputText();
  return QStringLiteral("Select rotation point or type angle> ") + GetInputText();
}

QString CWindowRotateCommand::GetOptionLine() const {
  if (GetStep() == 3 && !m_handlePick && m_handleAngle == 0.0)
    return QStringLiteral("[G]rab handle point");
  return GetWindowOptionLine();
}

// The turn runs from the handle's direction to the rotation direction: a handle at 30 degrees and
// a rotation point at 90 turn the objects by 60. Moving the origin to (0,0) first and back
// afterwards keeps it fixed.
void CWindowRotateCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_diagonalCorner.x, -m_diagonalCorner.y);
  m_transform.Rotate(m_rotation - m_handleAngle);
  m_transform.Translate(m_diagonalCorner);
}

void CWindowRotateCommand::ApplyRotate() {
  ErasePreview();
  BuildTransform();
  const CFTransform transform = m_transform;
  ReplaceSelection([&transform](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.Clone();
    copy->Transform(transform);
    return copy;
  });
}

CCommandResult CWindowRotateCommand::OnPointInput(const CFPoint& point) {
  if (WindowPointInput(point, false))
    return {};
  if (GetStep() == 2) {
    m_diagonalCorner = m_target = point;
    // Only the preview shows the objects while they turn.
    HideSelection();
    SetAnglePickAllowed(true);
    NextStep();
    return {};
  }
  if (m_handlePick) {
    m_handleAngle = PointAngle(m_diagonalCorner, point);
    m_handlePick = false;
    // OnChar showed the objects for the handle pick; they are hidden again now that the preview
    // takes over.
    HideSelection();
    return {};
  }
  m_rotation = PointAngle(m_diagonalCorner, point);
  ApplyRotate();
  return CCommandResult(CCommandResult::kDone);
}

void CWindowRotateCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    TrackWindow(point);
    return;
  }
  // No preview is drawn during a handle pick, when the objects themselves are on view.
  if (GetStep() < 3 || m_handlePick)
    return;
  m_target = point;
  m_rotation = PointAngle(m_diagonalCorner, m_target);
  BuildTransform();
  ShowPreview(m_selection, m_transform, m_diagonalCorner, m_target);
}

bool CWindowRotateCommand::OnChar(unsigned character) {
  if (GetStep() != 3)
    return CWindowBaseCommand::OnChar(character);
  // The handle can be asked for only while none is set and no text has been typed.
  if (m_handlePick || m_handleAngle != 0.0 || (character != 'G' && character != 'g') ||
      !GetInputText().isEmpty())
    return false;
  m_handlePick = true;
  ErasePreview();
  // The handle is picked on the objects as they stand.
  ShowSelection();
  return true;
}

bool CWindowRotateCommand::OnTextInput(const QString& text) {
  // Typed coordinates are the rotation point.
  if (GetStep() != 3 || m_handlePick || text.contains(QLatin1Char(',')))
    return CWindowBaseCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  // The direction to the last tracked point is passed in, in degrees, as the starting value; the
  // accepted angle is turned back into radians. Like a picked angle, it is measured from the
  // handle.
  double degrees = RadToDeg(PointAngle(m_diagonalCorner, m_target));
  if (GetAngleInput(typed, degrees)) {
    m_rotation = DegToRad(degrees);
    AcceptInput(1);
    ApplyRotate();
    EndCommand();
  }
  // Reached for a refused angle too, which turns nothing and leaves the command at step 3.
  EndTextInput(typed, 1);
  return true;
}
