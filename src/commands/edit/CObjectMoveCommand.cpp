// The picking form of move: the object follows the cursor as an exclusive-or
// image and is replaced by its moved copy in one change level.
#include "commands/edit/CObjectMoveCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/ObjectPick.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/CFRect.h"
#include "util/CommandIds.h"

#include <cmath>

IMPLEMENT_SERIAL(CObjectMoveCommand, CCommand, 1, ClassCategory::plain);

CObjectMoveCommand::CObjectMoveCommand() = default;
CObjectMoveCommand::~CObjectMoveCommand() = default;

QString CObjectMoveCommand::GetTitle() const {
  return QStringLiteral("Object Move");
}

QString CObjectMoveCommand::GetPrompt() const {
  static const char* const kPrompts[] = {"Select object to move> ", "Select starting point> ",
                                         "Select offset point> "};
  return QString::fromLatin1(kPrompts[m_step < 2 ? m_step : 2]) + GetInputText();
}

QString CObjectMoveCommand::GetOptionLine() const {
  return m_step == 2 ? QStringLiteral("<*<*__[F]lip.origin.point  -  [Ctrl+Scroll] to change drag density")
                     : CCommand::GetOptionLine();
}

bool CObjectMoveCommand::OnWheelModifier(const WheelInput& wheel) {
  // The wheel never reaches the view while the command runs.
  if (m_step == 2 && (wheel.ctrl || wheel.alt))
    AdjustHDDragDensity(wheel.delta);
  return true;
}

bool CObjectMoveCommand::Start() {
  RefreshDragMode();
  if (GetCommandId() != CommandIds::kDotCONXMV)
    return false;
  CDrawObject* object = GetProcessor() ? GetProcessor()->GetCurrentObject() : nullptr;
  if (!object) {
    // Nothing held: the object is picked as "OM" does.
    ShowObjectNotFoundWarning();
    return false;
  }
  (void)OnObjectPicked(object, CFPoint());
  return false;
}

bool CObjectMoveCommand::OnChar(unsigned character) {
  if (m_step != 2 || !GetInputText().isEmpty() || (character != 'F' && character != 'f'))
    return false;
  FlipOriginPoint();
  ResetPromptCaret(false);
  return true;
}

void CObjectMoveCommand::FlipOriginPoint() {
  if (m_originFlipped) {
    EraseRubberBand();
    m_start = m_pickedStart;
    m_originFlipped = false;
    return;
  }
  const double dx = m_current.x - m_start.x;
  const double dy = m_current.y - m_start.y;
  const double length2 = dx * dx + dy * dy;
  if (!IsPickedLive() || !(length2 > 0.0) || !std::isfinite(length2)) {
    BeepUnlessExpert(0);
    return;
  }
  EraseRubberBand();
  CFRect extents;
  m_picked->GetExtents(extents);
  const CFPoint centre = extents.CenterPoint();
  const double t = ((centre.x - m_start.x) * dx + (centre.y - m_start.y) * dy) / length2;
  const CFPoint foot(m_start.x + t * dx, m_start.y + t * dy);
  m_pickedStart = m_start;
  m_start = CFPoint(2.0 * foot.x - m_start.x, 2.0 * foot.y - m_start.y);
  m_originFlipped = true;
}

bool CObjectMoveCommand::IsPickedLive() const {
  if (!m_picked)
    return false;
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  for (const auto& entry : document->GetObjects()) {
    if (entry.get() == m_picked)
      return !m_picked->IsErased();
  }
  return false;
}

void CObjectMoveCommand::TakeObject(CDrawObject* object) {
  m_picked = object;
  m_dragCopy = object->Clone();
  m_dragCopy->SetHighlighted(false);
  HighlightObject(object);
}

CCommandResult CObjectMoveCommand::OnObjectPicked(CDrawObject* object, const CFPoint& /*point*/) {
  if (!object)
    return CCommandResult(CCommandResult::kDone);
  TakeObject(object);
  object->GetFirstVertex(m_start);
  m_current = m_start;
  SetStep(2);
  return {};
}

CCommandResult CObjectMoveCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    CDrawObject* object = PickEditObjectAt(*this, point);
    if (!object) {
      ShowObjectNotFoundWarning();
      return {};
    }
    TakeObject(object);
    m_start = m_current = point;
    NextStep();
    return {};
  }
  if (m_step == 1) {
    m_start = m_current = point;
    NextStep();
    return {};
  }
  EraseRubberBand();
  if (!IsPickedLive()) {
    // An undo over the command took the object away: nothing is left to move.
    m_dragCopy.reset();
    return CCommandResult(CCommandResult::kDone);
  }
  m_current = point;
  CFRect oldExtents;
  m_picked->GetExtents(oldExtents);
  CFTransform move;
  move.SetIdentity();
  move.TranslateXY(m_current.x - m_start.x, m_current.y - m_start.y);
  std::unique_ptr<CDrawObject> copy = m_picked->Clone();
  copy->MarkErased(kEraseLive);
  copy->SetHighlighted(false);
  copy->Transform(move);
  CDrawObject* moved = copy.get();
  m_picked->SetHighlighted(false);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_picked, std::move(copy));
  change.Commit();
  SetMacroEntityList(CDrawObjectPtrArray(moved));
  m_dragCopy.reset();
  InvalidateWorldRect(oldExtents);
  return CCommandResult(CCommandResult::kDone);
}

void CObjectMoveCommand::DrawPreview() {
  if (IsHDDrag())
    DrawHDDragImage(m_hdDragImage, CDrawObjectPtrArray(m_dragCopy.get()), m_start, m_current);
  DrawRubberLine(m_start, m_current);
  if (!IsHDDrag())
    XorDrawObjects(CDrawObjectPtrArray(m_dragCopy.get()), m_dragTransform);
  m_previewShown = true;
}

void CObjectMoveCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2 || !m_dragCopy)
    return;
  EraseRubberBand();
  m_current = point;
  m_dragTransform.SetIdentity();
  m_dragTransform.TranslateXY(m_current.x - m_start.x, m_current.y - m_start.y);
  DrawPreview();
}

void CObjectMoveCommand::EraseRubberBand() {
  if (!m_previewShown)
    return;
  if (IsHDDrag()) {
    // The line first: the picture put back is the one from before it.
    DrawRubberLine(m_start, m_current);
    EraseHDDragImage(m_hdDragImage);
  } else {
    // Drawn once more in exclusive-or, the image goes.
    DrawPreview();
  }
  m_previewShown = false;
}

void CObjectMoveCommand::OnCancel() {
  EraseRubberBand();
  if (m_picked && m_picked->IsHighlighted())
    UnhighlightObject(m_picked);
  m_dragCopy.reset();
  CCommand::OnCancel();
}
