// The intersection snap: picks, modes and the delivery of the crossing.
#include "commands/snaps/IntersectionSnapCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ActiveSnapView.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "objectgeometry/IntersectionSnap.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <array>
#include <cmath>

// Turns picks into the crossing of two curves. OnChar may choose a mode before the first pick,
// OnPointInput then gathers objects or points step by step, and Compute builds two curves from
// them, asks for their crossing near the last pick and delivers it. Without a mode the first pick
// goes straight to Compute, which searches the drawing itself. Picked objects stay the document's;
// Compute works on copies or temporary lines, then forgets the picks. At most one mode flag is set
// at a time, since OnChar refuses a key once one is.
IMPLEMENT_SERIAL(CSnapIntersectionCommand, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

// The floor of the pick tolerance: a Tolerance setting of 0.02 still picks as 0.05.
constexpr double kIntersectionLeastPickInches = 0.05;

const QString& IntersectionNotFoundText() {
  static const QString kText = QStringLiteral("Intersection not found - try again");
  return kText;
}

bool IsIntersectionCurve(int type) {
  using namespace EntityType;
  static constexpr std::array kTypes = {kLine,    kArc,    kBezier,       kParabola,
                                        kEllipse, kCircle, kComplexCurve, kEllipticalArc};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// The view's pick tolerance as a world length; 0 without a view.
double IntersectionPickTolerance() {
  const CViewWorld* world = GetActiveViewWorld();
  // Written as a negated comparison so that a NaN scale also counts as no view.
  if (world == nullptr || !(world->GetPixelsPerUnitX() > 0.0))
    return 0.0;
  const Settings& c = *GetSettingValues();
  const double dpi = c.ScreenDPI > 0.0 ? c.ScreenDPI : 96.0;
  // Inches to pixels to world units: a tolerance of 0.1 at 96 dpi and 4 pixels per unit gives 0.1
  // * 96 / 4 = 2.4.
  return std::max(c.Tolerance, kIntersectionLeastPickInches) * dpi / world->GetPixelsPerUnitX();
}

// A temporary line through two points; null when they coincide, which finds nothing.
std::unique_ptr<CDrawObject> TemporaryLineThrough(const CFPoint& a, const CFPoint& b) {
  if (a.x == b.x && a.y == b.y)
    return nullptr;
  return std::make_unique<CLine>(a, b);
}

}  // namespace

QString CSnapIntersectionCommand::GetPrompt() const {
  QString prompt;
  const int step = GetStep();
  if (m_twoObjects) {
    if (step == 0)
      prompt = QStringLiteral("Select 1st object> ");
    else if (step <= 2)
      prompt = QStringLiteral("Select 2nd object> ");
  } else if (m_objectAndPoints) {
    static const std::array<QString, 3> kPrompts = {QStringLiteral("Select object> "),
                                                    QStringLiteral("Select point 1> "),
                                                    QStringLiteral("Select point 2> ")};
    // After the last pick the step is 3, past the array; the range test then leaves the prompt
    // empty.
    if (step >= 0 && step < 3)
      prompt = kPrompts[size_t(step)];
  } else if (m_fourPoints) {
    static const std::array<QString, 4> kPrompts = {QStringLiteral("Select 1st point of 1st object> "),
                                                    QStringLiteral("Select 2nd point of 1st object> "),
                                                    QStringLiteral("Select 1st point of 2nd object> "),
                                                    QStringLiteral("Select 2nd point of 2nd object> ")};
    if (step >= 0 && step < 4)
      prompt = kPrompts[size_t(step)];
  } else if (step == 0) {
    prompt = QStringLiteral("Select near intersection> ");
  }
  return prompt + GetInputText();
}

QString CSnapIntersectionCommand::GetOptionLine() const {
  // The same conditions under which OnChar takes a mode key, apart from text already typed, so the
  // keys are offered while they work.
  if (GetStep() != 0 || m_twoObjects || m_fourPoints || m_objectAndPoints)
    return {};
  return QStringLiteral("..select [2].objects  [3].(1_object_+_2_pts)  [4].points");
}

bool CSnapIntersectionCommand::Start() {
  // The line points need no reset: each mode that reads them in Compute has stored them in earlier
  // steps. The flags do, as OnChar refuses every key while one is set.
  m_firstObject = nullptr;
  m_secondObject = nullptr;
  m_twoObjects = 0;
  m_fourPoints = 0;
  m_objectAndPoints = 0;
  m_found = false;
  return IsRepeatOfParent();
}

bool CSnapIntersectionCommand::OnChar(unsigned character) {
  // Text already typed keeps its digits: in "12" the 2 belongs to the number and does not choose a
  // mode.
  if (GetStep() != 0 || m_twoObjects || m_fourPoints || m_objectAndPoints || !GetInputText().isEmpty())
    return false;
  if (character == '2')
    m_twoObjects = 1;
  else if (character == '3')
    m_objectAndPoints = 1;
  else if (character == '4')
    m_fourPoints = 1;
  else
    return false;
  ResetPromptCaret(true);
  // A mode key is a whole answer: a macro feeds its next token without an Enter.
  SetMacroContinue(1);
  return true;
}

void CSnapIntersectionCommand::OnCancel() {
  ClearPendingOffsetPick();
  Unhighlight();
}

// Redraws the picked objects in the ordinary way over their highlighted drawing. Null slots are
// passed over, so it may run at any stage of the picking.
void CSnapIntersectionCommand::Unhighlight() {
  for (CDrawObject* object : {m_firstObject, m_secondObject}) {
    if (object != nullptr)
      DrawObject(object);
  }
}

CDrawObject* CSnapIntersectionCommand::FindCurveNear(const CFPoint& p) const {
  DrawingDocument* doc = GetDocument();
  const double tolerance = IntersectionPickTolerance();
  // A tolerance of 0 means there is no usable view, so nothing can be near.
  if (doc == nullptr || !(tolerance > 0.0) || !std::isfinite(p.x) || !std::isfinite(p.y))
    return nullptr;
  const CLayerTable& layers = doc->GetLayerTable();
  CDrawObject* found = nullptr;
  double best = tolerance;
  const CDrawObjectArray& objects = doc->GetObjects();
  // The list runs backwards and an equal distance replaces the earlier find, so among ties the
  // lowest index wins: with objects 3 and 7 both at 0.4, 7 is found first and 3 then takes its
  // place. An object exactly at the tolerance still counts.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (object == nullptr || object->IsErased() || !IsIntersectionCurve(object->GetTypeCode()) ||
        !layers.CanSnapToLayer(object->GetLayer(), GetCommandId()))
      continue;
    CFPoint on;
    const double d = object->DistanceToPoint(p, on);
    if (d <= best) {
      best = d;
      found = object;
    }
  }
  return found;
}

bool CSnapIntersectionCommand::PickObject(const CFPoint& point, CDrawObject*& slot) {
  CDrawObject* object = FindCurveNear(GetObjectPickPoint(point));
  if (object == nullptr) {
    // NextStep has already moved on when the pick is tested, so one step back asks for the same
    // object again: a missed second pick goes from 2 back to 1. The slot is left as it was.
    SetStep(std::max(0, GetStep() - 1));
    ShowObjectNotFoundWarning();
    SetMacroContinue(0);
    return false;
  }
  slot = object;
  DrawObjectHighlighted(object);
  return true;
}

CCommandResult CSnapIntersectionCommand::OnPointInput(const CFPoint& point) {
  // Tested before any mode, so no step is taken and no point stored when the command ends here.
  if (CountMiss() != 0)
    return CCommandResult(CCommandResult::kDone);
  if (m_twoObjects) {
    const int step = NextStep();
    if (step == 0) {
      // The result needs no test: on a miss PickObject has already set the step back, and the next
      // point lands here again.
      PickObject(point, m_firstObject);
    } else if (step == 1 && PickObject(point, m_secondObject)) {
      if (m_secondObject != m_firstObject)
        return Compute(point);
      // The first object again: still waiting for a second one.
      m_secondObject = nullptr;
      SetStep(1);
    }
    return {};
  }
  if (m_objectAndPoints) {
    const int step = NextStep();
    if (step == 0)
      PickObject(point, m_firstObject);
    else if (step == 1)
      m_line1Start = point;
    else if (step == 2) {
      m_line1End = point;
      return Compute(point);
    }
    return {};
  }
  if (m_fourPoints) {
    const int step = NextStep();
    if (step == 0)
      m_line1Start = point;
    else if (step == 1)
      m_line1End = point;
    else if (step == 2)
      m_line2Start = point;
    else if (step == 3) {
      m_line2End = point;
      return Compute(point);
    }
    return {};
  }
  // No step is taken on this path, so after a miss the step is still 0 and a mode key is accepted
  // as well as another pick.
  return Compute(point);
}

// Fills first and second in the way of the current mode, then shares one ending for the search,
// the delivery and the warning. A single pick that finds no pair leaves the command open; the
// other outcomes finish it.
CCommandResult CSnapIntersectionCommand::Compute(const CFPoint& point) {
  // In the modes with several picks this comes from the last one, so picking the second object
  // near the wanted crossing chooses among several.
  const CFPoint search = GetObjectPickPoint(point);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (m_objectAndPoints) {
    Unhighlight();
    if (m_firstObject != nullptr)
      first = m_firstObject->Clone();
    second = TemporaryLineThrough(m_line1Start, m_line1End);
  } else if (m_twoObjects) {
    Unhighlight();
    if (m_firstObject == nullptr || m_secondObject == nullptr) {
      BeepUnlessExpert(0);
      return CCommandResult(CCommandResult::kDone);
    }
    first = m_firstObject->Clone();
    second = m_secondObject->Clone();
  } else if (m_fourPoints) {
    first = TemporaryLineThrough(m_line1Start, m_line1End);
    second = TemporaryLineThrough(m_line2Start, m_line2End);
  } else {
    DrawingDocument* doc = GetDocument();
    const CLayerTable* layers = doc ? &doc->GetLayerTable() : nullptr;
    const quint32 id = GetCommandId();
    // The null test must come first: layers is null exactly when doc is, and the filter below
    // dereferences it.
    if (doc == nullptr ||
        !FindTwoObjectsNear(
            doc->GetObjects(), search, IntersectionPickTolerance(),
            [layers, id](int layer) { return layers->CanSnapToLayer(layer, id); }, first, second)) {
      ShowNotFoundWarning(IntersectionNotFoundText());
      return {};
    }
  }
  // The picks are used up; an OnCancel after this point finds nothing to redraw.
  m_firstObject = nullptr;
  m_secondObject = nullptr;

  double extendLength = 0.0;
  if (DrawingDocument* doc = GetDocument()) {
    const CFRect extents = doc->GetExtents();
    // The longer side of the drawing is the length handed on for extending: extents of 300 by 200
    // give 300. Without a document it stays 0.
    extendLength = std::max(std::fabs(extents.Width()), std::fabs(extents.Height()));
  }
  CFPoint crossing;
  // Delivery is tried once a crossing exists. A refused delivery gets the same warning as a
  // missing crossing, and IsFound stays false in both cases.
  if (IntersectionSnapPoint(crossing, first, second, search, extendLength) && DeliverPoint(crossing)) {
    m_found = true;
    m_foundPoint = crossing;
  } else {
    ShowNotFoundWarning(IntersectionNotFoundText());
  }
  return CCommandResult(CCommandResult::kDone);
}

constexpr CommandRow kIntersectionSnapCommandsRows[] = {
    {"SI", CommandIds::kSI, RUNTIME_CLASS(CSnapIntersectionCommand), "Snap Intersection", "Snaps"},
};
COMMAND_FAMILY(IntersectionSnapCommands, CommandSet::kMain, kIntersectionSnapCommandsRows)
