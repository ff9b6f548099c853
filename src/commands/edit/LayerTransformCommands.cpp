// The layer rotate and layer scale.
#include "commands/edit/LayerTransformCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "geometry/ScalarMath.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CLayerTransformBase, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerRotateCommand, CLayerTransformBase, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerScaleCommand, CLayerTransformBase, 1, ClassCategory::plain);

namespace {

// Lower limit for both the cursor distance and the resulting factor. Below it the previous scale
// stays, so a drag onto the origin cannot shrink the objects to nothing.
constexpr double kLtDynamicScaleFloor = 1e-6;
// At or below this factor the drag image is not drawn; the scale itself is still accepted.
constexpr double kLtSmallestPreviewScale = 0.01;
constexpr double kLtUnevenScaleDifference = 0.001;

}  // namespace

// ---- the layer step

bool CLayerTransformBase::TakeLayerText(const QString& typed) {
  // The text is tried as a list first and as a single layer second. The members change only after
  // one of them succeeds, so a rejected entry leaves the earlier layers and objects alone. True
  // does not promise that there are objects: the layers may be empty or the filters may drop
  // everything.
  std::vector<uint32_t> numbers;
  std::vector<int> layers;
  if (ParseLayerList(numbers, typed)) {
    for (uint32_t number : numbers)
      layers.push_back(int(number));
  } else {
    int layer = GetLayer();
    if (!typed.isEmpty() && !GetLayerInput(typed, layer))
      return false;
    layers.push_back(layer);
  }
  m_layers = layers;
  m_objects.RemoveAll();
  CollectObjectsOnLayers(m_objects, m_layers);
  // The layer table exempts these commands from protection; their objects
  // on protected layers still never move.
  if (const CLayerTable* table = GetLayerTable()) {
    // Walks from the end because RemoveAt moves the later items down; a forward walk would skip
    // the item after each removed one.
    for (qsizetype i = m_objects.GetSize() - 1; i >= 0; --i) {
      if (table->IsProtected(m_objects.GetAt(i)->GetLayer()))
        m_objects.RemoveAt(i);
    }
  }
  ApplySelectionFilter(m_objects, false, false, GetCommandId());
  return true;
}

// Records that the originals are now shown as ghosts, which ShowObjectsInPlace needs to know to
// restore them.
void CLayerTransformBase::SetOrigin(const CFPoint& origin) {
  m_origin = origin;
  GhostObjects(*this, m_objects);
  m_ghosted = true;
}

// Once copies have been applied the originals are replaced and must not be drawn again. Clearing
// the flag makes a second call harmless, so both the cancel and the finish path can call it.
void CLayerTransformBase::ShowObjectsInPlace() {
  if (m_ghosted && !m_applied)
    RedrawObjects(m_objects, false);
  m_ghosted = false;
}

void CLayerTransformBase::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_objects);
  ShowObjectsInPlace();
  CCommand::OnCancel();
}

void CLayerTransformBase::Apply(const MakeTransformedCopy& makeCopy) {
  // Set before the empty test, so a run with no objects counts as done too.
  m_applied = true;
  if (m_objects.IsEmpty())
    return;
  CommitTransformedCopies(*this, m_objects, true, makeCopy);
}

// ---- YR

bool CLayerRotateCommand::Start() {
  m_grabAngle = 0.0;
  m_angleSet = m_grabPending = m_grabJustTaken = false;
  return false;
}

// A fixed angle cannot be overwritten, so a mouse move that arrives after the pick does not
// disturb it.
void CLayerRotateCommand::SetAngle(double angle, bool fix) {
  if (m_angleSet)
    return;
  m_angle = angle;
  m_angleSet = fix;
}

QString CLayerRotateCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Enter Layer(s) to Rotate > ") + GetInputText();
    case 1:
      return QStringLiteral("Select origin point> ") + GetInputText();
    case 2:
      return m_grabPending ? QStringLiteral("Select grab handle point> ") + GetInputText()
                           : QStringLiteral("Select angle point or type angle> ") + GetInputText();
    default:
      return QStringLiteral(" ");
  }
}

QString CLayerRotateCommand::GetOptionLine() const {
  if (GetStep() == 2 && !m_grabPending && m_grabAngle == 0.0)
    return QStringLiteral("[G]rab handle point");
  return {};
}

// Rotation works about zero, so the origin is moved there first and back afterwards; another order
// would swing the objects around the drawing's zero point. The handle's angle is subtracted: a
// handle at 30 degrees and a point at 75 turn the objects by 45.
void CLayerRotateCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Rotate(m_angle - m_grabAngle);
  m_transform.Translate(m_origin);
}

void CLayerRotateCommand::StartGrabHandle() {
  m_grabPending = true;
  EraseRubberBand();
  // The handle is picked on the objects as they stand.
  if (CommandView* view = GetCommandView())
    view->DrawObjects(m_objects);
}

CCommandResult CLayerRotateCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    BeepUnlessExpert(0);
    return {};
  }
  if (GetStep() == 1) {
    SetOrigin(point);
    SetAnglePickAllowed(true);
    NextStep();
    return {};
  }
  // The handle point only sets the reference angle. The step stays at 2, so the next point is read
  // as the angle point, and the objects become ghosts again after StartGrabHandle drew them in
  // full.
  if (m_grabPending) {
    m_grabAngle = PointAngle(m_origin, point);
    m_grabPending = false;
    m_grabJustTaken = true;
    GhostObjects(*this, m_objects);
    return {};
  }
  m_anglePoint = point;
  // Nothing is transformed here; the fixed angle is what lets OnFinish apply the rotation.
  SetAngle(PointAngle(m_origin, point), true);
  return CCommandResult(CCommandResult::kDone);
}

void CLayerRotateCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 2)
    return;
  EraseRubberBand();
  if (m_grabPending)
    return;
  if (m_grabJustTaken) {
    // Relative entry counts from the origin after a handle pick.
    m_grabJustTaken = false;
    if (CommandView* view = GetCommandView())
      view->SetCursorPoint(m_origin, true);
    return;
  }
  m_anglePoint = point;
  DrawRubberLine(m_origin, point);
  // The angle stays provisional so that the image can follow the mouse. It is also what an empty
  // Enter accepts in OnTextInput.
  SetAngle(PointAngle(m_origin, point), false);
  BuildTransform();
  m_preview.Show(*this, m_objects, m_transform);
}

void CLayerRotateCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  // Drawing the current rubber line a second time is what removes it from the screen.
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_preview.Erase(*this, m_objects);
}

bool CLayerRotateCommand::OnChar(unsigned character) {
  // The key counts only while no text has been typed and no handle angle is held, the same state
  // in which GetOptionLine offers it. Otherwise the character is left to normal input.
  if (GetStep() != 2 || m_grabPending || m_grabAngle != 0.0 || (character != 'G' && character != 'g') ||
      !GetInputText().isEmpty())
    return false;
  StartGrabHandle();
  return true;
}

bool CLayerRotateCommand::OnTextInput(const QString& text) {
  // The origin and the handle are points, so their text goes to the base class; only layers and
  // angles are read here.
  if (GetStep() == 1 || (GetStep() == 2 && m_grabPending))
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (GetStep() == 0) {
    if (TakeLayerText(typed)) {
      HighlightObjects(m_objects);
      NextStep();
    }
  } else if (GetStep() == 2) {
    // Typed angles are in degrees and stored in radians. Empty text keeps the current angle. The
    // handle still counts in BuildTransform: with a handle at 30, typing 45 turns the objects by
    // 15.
    double degrees = RadToDeg(m_angle);
    if ((typed.isEmpty() || GetAngleInput(typed, degrees)) && std::isfinite(degrees)) {
      SetAngle(DegToRad(degrees), true);
      EndCommand();
    }
  }
  EndTextInput(typed, 1);
  return true;
}

void CLayerRotateCommand::OnFinish() {
  EraseRubberBand();
  // The command can also finish without a final angle or after a cancel; then only the display is
  // restored below.
  if (m_angleSet && !m_applied && !IsCancelled()) {
    const WaitCursor wait;
    BuildTransform();
    const CFTransform transform = m_transform;
    Apply([&transform](const CDrawObject& object) { return CopyTransformed(object, transform); });
  }
  UnhighlightObjects(m_objects);
  ShowObjectsInPlace();
  CCommand::OnFinish();
}

// ---- YZ

QString CLayerScaleCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Enter Layer(s) to Scale > ") + GetInputText();
    case 1:
      return QStringLiteral("Select origin point> ") + GetInputText();
    case 2:
      return QStringLiteral("Select dynamic scale point or type scale> ") + GetInputText();
    case 3:
      return QString::asprintf("Enter Y Scale (%1.2f)> ", m_scaleX) + GetInputText();
    default:
      return QStringLiteral(" ");
  }
}

// Scaling about zero needs the same move there and back. With origin (10, 0) and scale 2, the
// point (13, 4) becomes (3, 4), then (6, 8), then (16, 8).
void CLayerScaleCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Scale(m_appliedX, m_appliedY);
  m_transform.Translate(m_origin);
}

// The factor is the cursor's distance measured in reference sizes: objects 50 wide and 20 high
// have the reference 50, so a cursor 100 away scales by 2. A reference of 0, as with no objects,
// would divide by zero, so the scale is left as it was.
void CLayerScaleCommand::UpdateDynamicScale() {
  const double distance = std::hypot(m_cursor.x - m_origin.x, m_cursor.y - m_origin.y);
  if (distance <= kLtDynamicScaleFloor || m_referenceSize <= 0.0)
    return;
  const double factor = distance / m_referenceSize;
  if (factor > kLtDynamicScaleFloor)
    m_appliedX = m_appliedY = factor;
}

CCommandResult CLayerScaleCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    BeepUnlessExpert(0);
    return {};
  }
  if (GetStep() == 1) {
    if (m_layers.empty()) {
      ShowNotFoundWarning(QStringLiteral("You must first enter a layer."));
      return {};
    }
    SetOrigin(point);
    m_cursor = point;
    const CFRect extents = DrawingDocument::GetObjectsExtents(m_objects);
    m_referenceSize = m_objects.IsEmpty() ? 0.0 : std::max(extents.Width(), extents.Height());
    NextStep();
    return {};
  }
  if (GetStep() != 2)
    return {};
  m_cursor = point;
  UpdateDynamicScale();
  m_ready = true;
  return CCommandResult(CCommandResult::kDone);
}

void CLayerScaleCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 2)
    return;
  EraseRubberBand();
  m_cursor = point;
  DrawRubberLine(m_origin, m_cursor);
  UpdateDynamicScale();
  BuildTransform();
  // Testing X alone is enough, because during the drag both factors are the same.
  if (m_appliedX > kLtSmallestPreviewScale)
    m_preview.Show(*this, m_objects, m_transform);
}

void CLayerScaleCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_preview.Erase(*this, m_objects);
}

bool CLayerScaleCommand::OnTextInput(const QString& text) {
  if (GetStep() == 1)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (GetStep() == 0) {
    if (TakeLayerText(typed))
      NextStep();
  } else if (GetStep() == 2) {
    double x = m_scaleX;
    // Unlike the Y step, an empty entry is not accepted here, and zero is refused because it would
    // flatten the objects.
    if (!typed.isEmpty() && GetNonZeroInput(typed, x)) {
      EraseRubberBand();
      SetScale(x);
      NextStep();
    }
  } else if (GetStep() == 3) {
    // Enter repeats the X scale, so typing 2 and then Enter scales evenly by 2. The applied pair
    // is set only now, when both values are known.
    double y = m_scaleX;
    if (typed.isEmpty() || GetNonZeroInput(typed, y)) {
      m_scaleY = y;
      m_appliedX = m_scaleX;
      m_appliedY = m_scaleY;
      m_ready = true;
      NextStep();
      EndCommand();
    }
  }
  EndTextInput(typed, 1);
  return true;
}

void CLayerScaleCommand::OnFinish() {
  EraseRubberBand();
  if (m_ready && !m_applied && !IsCancelled()) {
    const WaitCursor wait;
    BuildTransform();
    const CFTransform transform = m_transform;
    // Magnitudes are compared, so a mirroring pair such as -2 and 2 still counts as even, while 2
    // and 1 is uneven and takes the CloneTransformed path.
    const bool uneven = std::fabs(std::fabs(m_appliedX) - std::fabs(m_appliedY)) >= kLtUnevenScaleDifference;
    Apply([&transform, uneven](const CDrawObject& object) {
      return uneven ? object.CloneTransformed(transform) : CopyTransformed(object, transform);
    });
  }
  ShowObjectsInPlace();
  CCommand::OnFinish();
}

namespace {

// These rows may act on protected layers, so the removal loop in TakeLayerText is what keeps
// protected objects in place.
constexpr CommandRow kLayerTransformCommandsRows[] = {
    ActsOnProtectedLayers({"YR", CommandIds::kYR, RUNTIME_CLASS(CLayerRotateCommand), "Layer Rotate", "Layer", 0}),
    ActsOnProtectedLayers({"YZ", CommandIds::kYZ, RUNTIME_CLASS(CLayerScaleCommand), "Layer Scale", "Layer", 0}),
};

}  // namespace

COMMAND_FAMILY(LayerTransformCommands, CommandSet::kMain, kLayerTransformCommandsRows)
