/*
 * Turns or scales one component placement, either by values typed in a dialog or by dragging with
 * the cursor. The shared base takes the placement from the command processor and runs the
 * subclass's dialog; if the mouse is chosen, a rubber line and a transformed image follow the
 * cursor until a point or typed factors end the step. Both ways change the drawing through
 * ReplaceWithChangedCopy, which swaps the placement for an edited duplicate in one transaction.
 * BeginMouseMode must come before that, since it sets the target and the base point.
 */
#include "components/ui/PlacementTransformCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandView.h"
#include "components/CComponentPlace.h"
#include "components/ui/ComponentTransformDialogs.h"
#include "config/Warnings.h"
#include "geometry/CFRect.h"

#include <algorithm>

#include <cmath>

IMPLEMENT_SERIAL(CRotateComponentCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CScaleComponentCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Applies to typed factors by magnitude, so -0.5 passes while 0.00005 and -0.00005 both count as
// zero.
constexpr double kZeroScaleLimit = 0.0001;
constexpr double kMouseScaleLimit = 0.000001;

bool IsZeroScale(double factor) {
  return std::fabs(factor) < kZeroScaleLimit;
}

}  // namespace

// The result is the reverse of RunDialog's: true means the command is over, false that it stays
// for the mouse.
bool CPlacementTransformCommand::Start() {
  CCommandProcessor* processor = GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  // Let go before the checks, so an object that is refused below is not left held either.
  if (processor)
    processor->SetCurrentObject(nullptr);
  if (!object || object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
    return true;
  auto& placement = static_cast<CComponentPlace&>(*object);
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  return !RunDialog(placement);
}

void CPlacementTransformCommand::ReplaceWithChangedCopy(const std::function<void(CComponentPlace&)>& change) {
  CComponentPlace* target = m_target;
  // Cleared first: the old object must not be used once it is replaced, and OnFinish, finding no
  // target, cannot apply a second change.
  m_target = nullptr;
  if (!target)
    return;
  std::unique_ptr<CDrawObject> copy = target->Duplicate();
  change(static_cast<CComponentPlace&>(*copy));
  // Extents worked out before the change would no longer fit the copy.
  copy->InvalidateExtents();
  DrawingTransaction transaction = BeginChange(kUndoChange);
  transaction.Modify(target, std::move(copy));
  transaction.Commit();
}

// Also called when the dialog closes with OK, where no dragging follows, because
// ReplaceWithChangedCopy does nothing without a target.
void CPlacementTransformCommand::BeginMouseMode(CComponentPlace& placement) {
  m_target = &placement;
  m_base = placement.GetInsertionPoint();
  m_imageShown = false;
  SetStep(kMouseStep);
}

void CPlacementTransformCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_target || GetStep() != kMouseStep)
    return;
  // XOR drawing is removed by drawing the same again, so the old image has to go while
  // m_shownTransform still holds the transform it was drawn with.
  EraseRubberBand();
  m_cursor = point;
  DrawRubberLine(m_base, point);
  m_shownTransform = TransformForCursor(point);
  XorDrawObjects(CDrawObjectPtrArray(m_target), m_shownTransform);
  m_imageShown = true;
}

void CPlacementTransformCommand::EraseRubberBand() {
  // Without this test a second call would draw the image back instead of removing it.
  if (!m_imageShown)
    return;
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  if (m_target)
    XorDrawObjects(CDrawObjectPtrArray(m_target), m_shownTransform);
  m_imageShown = false;
}

// Only notes that a point was given; the change itself waits for OnFinish. Subclasses store their
// angle or factor before calling this.
CCommandResult CPlacementTransformCommand::OnPointInput(const CFPoint& /*point*/) {
  m_pointTaken = true;
  return CCommandResult(CCommandResult::kDone);
}

// Ends the step for typed factors; they count as a point taken, or OnFinish would drop them.
void CPlacementTransformCommand::FinishMouse() {
  m_pointTaken = true;
  EndCommand();
}

void CPlacementTransformCommand::OnCancel() {
  EraseRubberBand();
  m_target = nullptr;
  CCommand::OnCancel();
}

void CPlacementTransformCommand::OnFinish() {
  // Needs m_target, so it comes before the target is cleared.
  EraseRubberBand();
  if (!IsCancelled() && m_pointTaken && m_target) {
    const CFTransform transform = CurrentTransform();
    ReplaceWithChangedCopy([&transform](CComponentPlace& copy) { copy.Transform(transform); });
  }
  m_target = nullptr;
  CCommand::OnFinish();
}

// ---- Rotate

CFTransform CRotateComponentCommand::BuildTransform(const CFPoint& base, double angle) {
  CFTransform transform;
  // Rotation acts about the origin, so the base is brought there first and taken back afterwards;
  // the base itself stays in place.
  transform.Translate(CFPoint(-base.x, -base.y));
  transform.Rotate(angle);
  transform.Translate(base);
  return transform;
}

QString CRotateComponentCommand::GetPrompt() const {
  return GetStep() == kMouseStep ? QStringLiteral("Select offset point> ") + GetInputText() : QString();
}

bool CRotateComponentCommand::RunDialog(CComponentPlace& placement) {
  UpdatePromptBar(kTitleBar, QStringLiteral("Rotate Component"));
  CComponentRotateDialog dialog(placement.GetAngle());
  const int answer = dialog.Ask();
  if (answer == kTransformDialogOk) {
    BeginMouseMode(placement);
    const double angle = dialog.Angle();
    // The dialog's angle is absolute and replaces the old one, whereas the mouse's angle is a
    // further turn on top of it.
    ReplaceWithChangedCopy([angle](CComponentPlace& copy) { copy.SetAngle(angle); });
    return false;
  }
  if (answer != kTransformDialogUseMouse)
    return false;
  BeginMouseMode(placement);
  m_angle = 0.0;
  return true;
}

CFTransform CRotateComponentCommand::TransformForCursor(const CFPoint& cursor) {
  m_angle = PointAngle(Base(), cursor);
  return BuildTransform(Base(), m_angle);
}

// Takes the angle from the picked point itself, which need not be the last point the mouse moved
// over.
CCommandResult CRotateComponentCommand::OnPointInput(const CFPoint& point) {
  m_angle = PointAngle(Base(), point);
  return CPlacementTransformCommand::OnPointInput(point);
}

// ---- Scale

CFTransform CScaleComponentCommand::BuildTransform(const CFPoint& base, const CFSize& factors) {
  // With base (10, 5) and factors (2, 3), the point (12, 6) goes to (2, 1), then (4, 3), and ends
  // at (14, 8).
  CFTransform transform;
  transform.Translate(CFPoint(-base.x, -base.y));
  transform.Scale(factors.cx, factors.cy);
  transform.Translate(base);
  return transform;
}

bool CScaleComponentCommand::ScaleFromPoint(const CFPoint& base, const CFPoint& cursor, double referenceSize,
                                            double& factor) {
  // Base (0, 0), cursor (3, 4) and reference size 10 give distance 5 and factor 0.5.
  const double distance = std::hypot(cursor.x - base.x, cursor.y - base.y);
  if (distance <= kMouseScaleLimit || referenceSize <= 0.0)
    return false;
  const double found = distance / referenceSize;
  if (found <= kMouseScaleLimit)
    return false;
  factor = found;
  return true;
}

QString CScaleComponentCommand::GetPrompt() const {
  if (GetStep() != kMouseStep)
    return {};
  if (m_inputStep == 0)
    return QStringLiteral("Enter Scale (X)> ") + GetInputText();
  return QString::asprintf("Enter Scale (Y=%1.3f)>", m_typed.cx) + GetInputText();
}

bool CScaleComponentCommand::RunDialog(CComponentPlace& placement) {
  UpdatePromptBar(kTitleBar, QStringLiteral("Scale Component"));
  const CFSize scale = placement.GetScale();
  CComponentScaleDialog dialog(scale.cx, scale.cy);
  const int answer = dialog.Ask();
  if (answer == kTransformDialogOk) {
    // A zero factor would make the placement vanish.
    if (IsZeroScale(dialog.X()) || IsZeroScale(dialog.Y())) {
      ShowNotFoundWarning(QStringLiteral("Zero scale not allowed - please try again"));
      return false;
    }
    BeginMouseMode(placement);
    const CFSize factors(dialog.X(), dialog.Y());
    ReplaceWithChangedCopy([factors](CComponentPlace& copy) { copy.SetScale(factors); });
    return false;
  }
  if (answer != kTransformDialogUseMouse)
    return false;
  BeginMouseMode(placement);
  const CFRect extents = placement.Extents();
  // The longer side is the unit: for a 4 by 10 placement, a cursor 20 away from the base gives
  // factor 2. Empty extents give 0, which ScaleFromPoint refuses, so the mouse factor stays as it
  // was.
  m_referenceSize = extents.IsEmpty() ? 0.0 : std::max(std::fabs(extents.Width()), std::fabs(extents.Height()));
  return true;
}

CFTransform CScaleComponentCommand::TransformForCursor(const CFPoint& cursor) {
  double factor = 0.0;
  // A refused cursor position keeps the last good factor, so the image never collapses at the
  // base.
  if (ScaleFromPoint(Base(), cursor, m_referenceSize, factor))
    m_mouse = CFSize(factor, factor);
  return CurrentTransform();
}

CFTransform CScaleComponentCommand::CurrentTransform() const {
  return BuildTransform(Base(), m_useMouse ? m_mouse : m_typed);
}

// Takes X first, then Y: "2" and "3" give (2, 3), "2" and Enter give (2, 2). A text that is no
// number, or a zero factor, leaves the prompt where it is.
bool CScaleComponentCommand::OnTextInput(const QString& typed) {
  if (GetStep() != kMouseStep)
    return CCommand::OnTextInput(typed);
  QString text = typed;
  if (BeginTextInput(text) == 0) {
    if (IsEscapeTyped())
      return false;
    // Enter at the Y prompt: Y takes X.
    if (m_inputStep == 1) {
      m_useMouse = false;
      m_typed.cy = m_typed.cx;
      FinishMouse();
    }
    return true;
  }
  double value = 0.0;
  if (GetRealInput(text, value) == 0)
    return true;
  if (IsZeroScale(value)) {
    ShowNotFoundWarning(QStringLiteral("Zero scale not allowed - please try again"));
    return true;
  }
  if (m_inputStep == 0) {
    m_typed = m_mouse = CFSize(value, value);
    m_inputStep = 1;
    return true;
  }
  m_typed.cy = m_mouse.cy = value;
  m_inputStep = 2;
  // Has to be set before FinishMouse, because the finishing change reads CurrentTransform, which
  // picks the typed or the mouse factors by this flag.
  m_useMouse = false;
  FinishMouse();
  return true;
}

CCommandResult CScaleComponentCommand::OnPointInput(const CFPoint& point) {
  TransformForCursor(point);
  // A click wins over a typed X: at the Y prompt it still scales both axes by the cursor's factor.
  m_useMouse = true;
  return CPlacementTransformCommand::OnPointInput(point);
}
