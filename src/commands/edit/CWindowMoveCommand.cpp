// The window move.
#include "commands/edit/CWindowMoveCommand.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

// Moves the windowed objects by replacing them with translated clones. Step 2 stores the starting
// point, step 3 the offset point, and their difference is the translation. A drag shows either the
// base preview or, when IsHDDrag() holds, a drag image with a rubber line; m_hdShown tells
// EraseRubberBand that the latter has to be taken down. Flipping, drag density and the line angle
// lock work only at the offset step.
IMPLEMENT_SERIAL(CWindowMoveCommand, CWindowBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr int kOffsetStep = 3;

}  // namespace

bool CWindowMoveCommand::Start() {
  RefreshDragMode();
  return CWindowBaseCommand::Start();
}

QString CWindowMoveCommand::GetPrompt() const {
  if (GetStep() < 2)
    return GetWindowPrompt();
  return (GetStep() == 2 ? QStringLiteral("Select starting point> ")
                         : QStringLiteral("Select offset point> ")) +
         GetInputText();
}

QString CWindowMoveCommand::GetOptionLine() const {
  if (GetStep() == kOffsetStep)
    return QStringLiteral("<*<*__[F]lip.origin.point  -  [Ctrl+Scroll] to set drag density");
  return GetWindowOptionLine();
}

// From a start of (2,3) to a target of (7,1) the objects move by (5,-2). A flipped starting point
// changes this vector too, since m_diagonalCorner is then the flipped one.
void CWindowMoveCommand::BuildTranslation() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(m_target.x - m_diagonalCorner.x, m_target.y - m_diagonalCorner.y);
}

CCommandResult CWindowMoveCommand::OnPointInput(const CFPoint& point) {
  if (WindowPointInput(point, false))
    return {};
  if (GetStep() == 2) {
    // m_pickedStart keeps the point as picked, so that a second "F" can bring it back after
    // m_diagonalCorner was flipped.
    m_diagonalCorner = m_pickedStart = m_target = point;
    m_flipped = false;
    m_extents = DrawingDocument::GetObjectsExtents(m_selection);
    NextStep();
    return {};
  }
  EraseRubberBand();
  m_target = point;
  BuildTranslation();
  const CFTransform transform = m_transform;
  ReplaceSelection([&transform](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.Clone();
    copy->Transform(transform);
    return copy;
  });
  return CCommandResult(CCommandResult::kDone);
}

void CWindowMoveCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    TrackWindow(point);
    return;
  }
  if (GetStep() < kOffsetStep)
    return;
  m_target = point;
  if (!IsHDDrag()) {
    BuildTranslation();
    ShowPreview(m_selection, m_transform, m_diagonalCorner, m_target);
    return;
  }
  // The previous image and line go first; the flag is set again only once the new ones are drawn.
  EraseRubberBand();
  DrawHDDragImage(m_hdDragImage, m_selection, m_diagonalCorner, m_target);
  DrawRubberLine(m_diagonalCorner, m_target);
  m_hdShown = true;
}

void CWindowMoveCommand::EraseRubberBand() {
  CWindowBaseCommand::EraseRubberBand();
  if (!m_hdShown)
    return;
  // Cleared at once, so a repeated call finds nothing more of the drag image to erase.
  m_hdShown = false;
  // The line first: the picture put back is the one from before it.
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  EraseHDDragImage(m_hdDragImage);
}

bool CWindowMoveCommand::OnChar(unsigned character) {
  // With text already typed, an "F" belongs to that text and goes to the base.
  if (GetStep() != kOffsetStep || (character != 'F' && character != 'f') || !GetInputText().isEmpty())
    return CWindowBaseCommand::OnChar(character);
  // The drag is taken down before the starting point changes; the next mouse move draws it again
  // from the new one.
  EraseRubberBand();
  if (m_flipped) {
    m_diagonalCorner = m_pickedStart;
    m_flipped = false;
  } else if (FlipOriginPoint(m_diagonalCorner, m_target, m_extents)) {
    m_flipped = true;
  } else {
    BeepUnlessExpert(0);
  }
  ResetPromptCaret(true);
  return true;
}

bool CWindowMoveCommand::OnWheelModifier(const WheelInput& wheel) {
  if (GetStep() != kOffsetStep)
    return CWindowBaseCommand::OnWheelModifier(wheel);
  if (!wheel.ctrl)
    return false;
  AdjustHDDragDensity(wheel.delta);
  return true;
}

bool CWindowMoveCommand::OnParallelLine(const CDrawObject* line) {
  if (line == nullptr || line->GetTypeCode() != EntityType::kLine || GetStep() != kOffsetStep)
    return false;
  Settings& configuration = *GetSettingValues();
  // The savers are set up for the first line only. Set up again for a second line, they would take
  // the first line's angle as the user's own setting and bring that back at the end.
  if (!m_orthoModeSaver) {
    m_orthoModeSaver.emplace(&configuration.OrthoMode);
    m_orthoAngleSaver.emplace(&configuration.OrthoAngle);
  }
  configuration.OrthoAngle = line->GetAngle();
  SetOrthoMode(configuration, 1);
  return true;
}
