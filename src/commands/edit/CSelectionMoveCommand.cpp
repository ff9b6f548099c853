// The selection move: base point, drag image, one change level.
#include "commands/edit/CSelectionMoveCommand.h"

#include "app/DrawingDocument.h"
#include "commands/TransformedCopies.h"
#include "entities/CDrawObject.h"
#include "commands/CMacroProcessor.h"
#include "config/ValueText.h"

IMPLEMENT_SERIAL(CSelectionMoveCommand, CCommand, 1, ClassCategory::plain);

bool CSelectionMoveCommand::Start() {
  RefreshDragMode();
  // Inside a macro an empty selection still walks through the steps.
  return !GetSelectedObjects(m_selection, true) && !GetMacroProcessor().IsActive();
}

void CSelectionMoveCommand::OnCancel() {
  // The images first: redrawn objects under an exclusive-or line would keep a hole.
  EraseRubberBand();
  UnhighlightAllObjects();
  CCommand::OnCancel();
}

QString CSelectionMoveCommand::GetTitle() const {
  return QStringLiteral("Move");
}

QString CSelectionMoveCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Enter starting point> ") : QStringLiteral("Enter offset point> ")) +
         GetInputText();
}

bool CSelectionMoveCommand::OnWheelModifier(const WheelInput& wheel) {
  // Once the base point is given, Ctrl+wheel steps the drag image's density.
  if (m_step == 0)
    return CCommand::OnWheelModifier(wheel);
  if (!wheel.ctrl)
    return false;
  AdjustHDDragDensity(wheel.delta);
  return true;
}

QString CSelectionMoveCommand::GetOptionLine() const {
  if (m_step != 1)
    return {};
  return QStringLiteral("<*<*__[F]lip.origin.point  -  [Ctrl+Scroll] to change drag density");
}

CCommandResult CSelectionMoveCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_base = m_pickedBase = m_target = point;
    m_flipped = false;
    m_extents = DrawingDocument::GetObjectsExtents(m_selection);
    m_dragImageShown = false;
    m_dragImageStale = true;
    NextStep();
    return {};
  }
  EraseRubberBand();
  m_target = point;
  if (!m_selection.IsEmpty())
    ApplyMove();
  return CCommandResult(CCommandResult::kDone);
}

void CSelectionMoveCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_target = point;
  ShowDragImage(point);
  DrawRubberLine(m_base, point);
}

void CSelectionMoveCommand::ShowDragImage(const CFPoint& point) {
  if (IsHDDrag()) {
    DrawHDDragImage(m_hdDragImage, m_selection, m_base, point);
    return;
  }
  // The image is built about the base point, so it can only be shifted.
  CheckZoomChanged();
  if (IsDragImageStale()) {
    m_buildingImage = true;
    BuildDragImage(m_base);
    m_buildingImage = false;
  }
  if (!IsDragImageStale())
    ShowDragImageAt(point);
}

void CSelectionMoveCommand::EraseRubberLine() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
}

void CSelectionMoveCommand::EraseRubberBand() {
  EraseRubberLine();
  OnHideDragImage();
  EraseHDDragImage(m_hdDragImage);
}

void CSelectionMoveCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  // Only the drag image: snaps find the selection in the drawing already.
  if (!m_buildingImage)
    return;
  for (CDrawObject* object : m_selection.Objects())
    objects.Add(object);
}

bool CSelectionMoveCommand::OnChar(unsigned character) {
  if (m_align || m_step != 1 || (character != 'F' && character != 'f') || !GetInputText().isEmpty())
    return false;
  EraseRubberBand();
  FlipOriginPoint();
  ResetPromptCaret(true);
  return true;
}

void CSelectionMoveCommand::FlipOriginPoint() {
  if (m_flipped) {
    m_base = m_pickedBase;
    m_flipped = false;
    m_dragImageStale = true;
    return;
  }
  if (!CCommand::FlipOriginPoint(m_base, m_target, m_extents)) {
    BeepUnlessExpert(0);
    return;
  }
  m_flipped = true;
  m_dragImageStale = true;
}

void CSelectionMoveCommand::BuildTransform() {
  m_transform.SetIdentity();
  if (!m_align) {
    m_transform.TranslateXY(m_target.x - m_base.x, m_target.y - m_base.y);
    return;
  }
  m_transform.TranslateXY(-m_sourceFirst.x, -m_sourceFirst.y);
  m_transform.Rotate(PointAngle(m_targetFirst, m_targetSecond) - PointAngle(m_sourceFirst, m_sourceSecond));
  m_transform.Translate(m_targetFirst);
}

void CSelectionMoveCommand::ApplyMove() {
  BuildTransform();
  const CFTransform transform = m_transform;
  CommitTransformedCopies(*this, m_selection, true, [&transform](const CDrawObject& object) {
    return CopyTransformed(object, transform);
  });
  m_selection.RemoveAll();
}

