// The whole-drawing transforms: new origin, rotation, scale.
#include "commands/edit/DrawingTransformCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "geometry/ScalarMath.h"
#include "layers/CViewport.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <cmath>

// Moves, rotates or scales the objects of the whole current layout. Each command gathers its
// points and numbers step by step, builds m_transform from them and gives TransformWholeLayout a
// function that makes one transformed copy. The move runs as soon as its point is picked. Rotate
// and scale just set a flag when their input is complete and do the work in OnFinish, so that
// cancelling leaves the drawing alone.
IMPLEMENT_SERIAL(CDrawingMoveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingRotateCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingScaleCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Factors whose sizes differ by this much scale unevenly: circles and arcs become elliptical.
constexpr double kDtUnevenScaleDifference = 0.001;

bool LayoutHasObjects(const CCommand& command) {
  DrawingDocument* document = command.GetDocument();
  return document && !document->GetCurrentObjectArray().IsEmpty();
}

}  // namespace

// The empty result also tells the caller that nothing was replaced; the origin move relies on it
// to leave the grid where it is.
CDrawObjectPtrArray TransformWholeLayout(CCommand& command, const MakeTransformedCopy& makeCopy) {
  CDrawObjectPtrArray objects;
  if (DrawingDocument* document = command.GetDocument())
    document->GetEditableObjects(objects, true);
  if (objects.IsEmpty())
    return {};
  return CommitTransformedCopies(command, objects, true, makeCopy);
}

// ---- DO

QString CDrawingMoveCommand::GetPrompt() const {
  return QStringLiteral("Pick new drawing origin point> ") + GetInputText();
}

QString CDrawingMoveCommand::GetOptionLine() const {
  return QStringLiteral(
      "Warning: [The whole drawing will Re-origin including objects on hidden and non-editable layers]");
}

// The picked point is negated: picking 30,20 gives an offset of -30,-20, which takes an object at
// 30,20 to 0,0.
void CDrawingMoveCommand::BuildTransform() {
  m_offset = CFPoint(-m_point.x, -m_point.y);
  m_transform.SetIdentity();
  m_transform.Translate(m_offset);
}

void CDrawingMoveCommand::Run() {
  BuildTransform();
  const CFTransform transform = m_transform;
  const CDrawObjectPtrArray copies =
      TransformWholeLayout(*this, [&transform](const CDrawObject& object) {
        std::unique_ptr<CDrawObject> copy = CopyTransformed(object, transform);
        // The model point a viewport shows moves with the objects it shows.
        if (auto* viewport = dynamic_cast<CViewport*>(copy.get()))
          viewport->TransformViewCenter(transform);
        return copy;
      });
  if (copies.IsEmpty())
    return;
  // The grid keeps its place among the objects.
  Settings& configuration = *GetSettingValues();
  // The same offset as the objects got: with -30 in x, a grid origin at 5 goes to -25.
  configuration.GridOriginX += m_offset.x;
  configuration.GridOriginY += m_offset.y;
}

CCommandResult CDrawingMoveCommand::OnPointInput(const CFPoint& point) {
  // A further point must not run the move again, as the objects would be shifted a second time.
  if (m_done)
    return {};
  m_done = true;
  m_point = point;
  if (LayoutHasObjects(*this))
    Run();
  return CCommandResult(CCommandResult::kDone);
}

// ---- DR

bool CDrawingRotateCommand::Start() {
  // Clears what an earlier run may have left. m_angle needs no reset, because it is not used for a
  // run until m_angleSet is true.
  m_grabAngle = 0.0;
  m_angleSet = false;
  m_grabPending = false;
  return false;
}

QString CDrawingRotateCommand::GetPrompt() const {
  if (GetStep() == 0)
    return QStringLiteral("Select origin point> ") + GetInputText();
  if (m_grabPending)
    return QStringLiteral("Select grab handle point> ") + GetInputText();
  return QStringLiteral("Enter Angle> ") + GetInputText();
}

QString CDrawingRotateCommand::GetOptionLine() const {
  QString line;
  // A grab angle of 0 stands for no handle, so a handle in the direction of angle 0 leaves the
  // option on offer. The rotation is the same either way, since nothing is subtracted.
  if (GetStep() == 1 && !m_grabPending && m_grabAngle == 0.0)
    line = QStringLiteral("[G]rab handle point -- ");
  return line + QStringLiteral(
                    "Warning: [The whole drawing will Rotate including objects on hidden and non-editable "
                    "layers]");
}

CCommandResult CDrawingRotateCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    m_origin = point;
    SetAnglePickAllowed(true);
    NextStep();
    return {};
  }
  if (m_grabPending) {
    // The handle's direction is later subtracted from the entered angle: a handle at 30 degrees
    // and an entry of 90 rotate by 60, which brings the handle to 90 degrees.
    m_grabAngle = PointAngle(m_origin, point);
    m_grabPending = false;
  }
  // Otherwise a point is no angle: the command keeps asking.
  return {};
}

bool CDrawingRotateCommand::OnChar(unsigned character) {
  // G counts as the option just while the input line is empty; once something has been typed, the
  // letter is left to the text input.
  if (GetStep() != 1 || m_grabPending || m_grabAngle != 0.0 || (character != 'G' && character != 'g') ||
      !GetInputText().isEmpty())
    return false;
  SetGrabPending(true);
  return true;
}

bool CDrawingRotateCommand::OnTextInput(const QString& text) {
  if (GetStep() != 1 || m_grabPending)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  // Enter alone is an angle of 0, which still rotates when there is a handle: one at 30 degrees
  // gives -30 and ends up at 0.
  double degrees = 0.0;  // Enter: 0
  // A refused angle keeps the command asking; only an accepted one ends it.
  if ((typed.isEmpty() || GetAngleInput(typed, degrees)) && std::isfinite(degrees)) {
    // The first accepted angle stands; later text cannot replace it before OnFinish has used it.
    if (!m_angleSet) {
      m_angle = DegToRad(degrees);
      m_angleSet = true;
    }
    EndCommand();
  }
  EndTextInput(typed, 1);
  return true;
}

// The order matters, as the rotation is about 0,0. With origin 10,0 and 90 degrees, the point 12,0
// goes to 2,0, then 0,2, then 10,2.
void CDrawingRotateCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Rotate(GetAngle());
  m_transform.Translate(m_origin);
}

void CDrawingRotateCommand::Run() {
  BuildTransform();
  const CFTransform transform = m_transform;
  TransformWholeLayout(*this,
                       [&transform](const CDrawObject& object) { return CopyTransformed(object, transform); });
}

void CDrawingRotateCommand::OnFinish() {
  // Without an accepted angle, or after a cancel, the drawing is left as it was.
  if (m_angleSet && !IsCancelled() && LayoutHasObjects(*this)) {
    m_angleSet = false;  // one run only
    Run();
  }
  CCommand::OnFinish();
}

// ---- DZ

QString CDrawingScaleCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Select offset point> ") + GetInputText();
    case 1:
      return QStringLiteral("Enter Scale X > ") + GetInputText();
    case 2:
      return QString::asprintf("Enter Scale Y (%1.2f) > ", m_scaleX) + GetInputText();
    default:
      return QStringLiteral(" ");
  }
}

QString CDrawingScaleCommand::GetOptionLine() const {
  return QStringLiteral(
      "Warning: [The whole drawing will Scale including objects on hidden and non-editable layers]");
}

CCommandResult CDrawingScaleCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    m_offset = point;
    NextStep();
    return {};
  }
  // The factors start at 1, so clicking before any number is accepted scales by 1 in both
  // directions.
  if (GetStep() == 1) {
    // A click takes the factors as they stand.
    m_ready = true;
    return CCommandResult(CCommandResult::kDone);
  }
  return {};
}

bool CDrawingScaleCommand::OnTextInput(const QString& text) {
  if (GetStep() == 0)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (GetStep() == 1) {
    double x = m_scaleX;
    // Enter keeps the X factor; a refused number keeps asking for it.
    if (typed.isEmpty() || GetNonZeroInput(typed, x)) {
      SetScaleX(x);
      NextStep();
    }
  } else if (GetStep() == 2) {
    // Y starts from the X factor, so Enter scales evenly: X 2 and then Enter gives 2 by 2.
    double y = m_scaleX;
    if (typed.isEmpty() || GetNonZeroInput(typed, y)) {
      SetScaleY(y);
      // Set before EndCommand because OnFinish scales nothing unless the flag is true.
      m_ready = true;
      NextStep();
      EndCommand();
    }
  }
  EndTextInput(typed, 1);
  return true;
}

// Scaling is about 0,0, hence the shift there and back. With offset 10,10 and factors 2 and 3, the
// point 12,11 goes to 2,1, then 4,3, then 14,13.
void CDrawingScaleCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_offset.x, -m_offset.y);
  m_transform.Scale(m_scaleX, m_scaleY);
  m_transform.Translate(m_offset);
}

void CDrawingScaleCommand::Run() {
  BuildTransform();
  const CFTransform transform = m_transform;
  // Signs are dropped, so mirroring by 2 and -2 counts as even, as do 2 and 2.0005; 2 and 3 are
  // uneven and take the CloneTransformed route.
  const bool uneven = std::fabs(std::fabs(m_scaleX) - std::fabs(m_scaleY)) >= kDtUnevenScaleDifference;
  TransformWholeLayout(*this, [&transform, uneven](const CDrawObject& object) {
    return uneven ? object.CloneTransformed(transform) : CopyTransformed(object, transform);
  });
}

void CDrawingScaleCommand::OnFinish() {
  if (m_ready && !IsCancelled() && LayoutHasObjects(*this)) {
    // Cleared before the run so that another OnFinish cannot scale the drawing twice.
    m_ready = false;
    Run();
  }
  CCommand::OnFinish();
}

namespace {

constexpr CommandRow kDrawingTransformCommandsRows[] = {
    {"DO", CommandIds::kDO, RUNTIME_CLASS(CDrawingMoveCommand), "Drawing Origin", "Edit", 0},
    {"DR", CommandIds::kDR, RUNTIME_CLASS(CDrawingRotateCommand), "Drawing Rotate", "Edit", 0},
    {"DZ", CommandIds::kDZ, RUNTIME_CLASS(CDrawingScaleCommand), "Drawing Scale", "Edit", 0},
};

}  // namespace

COMMAND_FAMILY(DrawingTransformCommands, CommandSet::kMain, kDrawingTransformCommandsRows)
