// Move point: the object, the point on it (the same place again: the point
// every object there shares), then the new place.
#include "commands/edit/CMovePointCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "commands/TransformedCopies.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "geometry/CFTransform.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CMovePointCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The second click repeats the first: the shared point of every object there.
constexpr double kSharedPointClick = 1e-8;
// An object shares the found point when one of its points lies this near.
constexpr double kSharedPointMatch = 0.00001;

bool PointsWithin(const CFPoint& a, const CFPoint& b, double tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// A press within this of one of the object's points picks that point too.
constexpr double kDragPickReach = 0.001;

CFPoint GripOf(const CDrawObject& object, int index) {
  CFPoint p;
  object.GetGripPoint(p, index);
  return p;
}

// The movable points of an object are its grips: its vertices, or what an
// angular dimension, an elliptical arc or a viewport offers.
int NearestGripIndex(const CDrawObject& object, const CFPoint& point, double& distance) {
  int best = -1;
  for (int i = 0; i < object.GetGripCount(); ++i) {
    const double d = PointDistance(GripOf(object, i), point);
    if (d < distance) {
      distance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

CMovePointCommand::CMovePointCommand() = default;

CMovePointCommand::~CMovePointCommand() = default;

QString CMovePointCommand::GetTitle() const {
  return QStringLiteral("Move Point");
}

QString CMovePointCommand::GetPrompt() const {
  switch (m_step) {
    case 1:
      return QStringLiteral("Select point on object to move> ") + GetInputText();
    case 2:
      return QStringLiteral("Select new point> ") + GetInputText();
    default:
      return QStringLiteral("Select object to move> ") + GetInputText();
  }
}

QString CMovePointCommand::GetOptionLine() const {
  if (m_lineMode && m_step == 2)
    return QStringLiteral("<*<*[R]elative.direct.distance(%1)").arg(m_relative ? "ON" : "off");
  return {};
}

CCommandResult CMovePointCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_first = point;
    m_picked = PickObjectAt(*this, point, {});
    if (!m_picked) {
      ShowObjectNotFoundWarning();
      return {};
    }
    HighlightObject(m_picked);
    NextStep();
    // Pressed on a point and released elsewhere: that point is taken at once.
    CMouseInfo* mouse = GetActiveMouseInfo();
    double distance = kDragPickReach;
    if (mouse != nullptr && mouse->TakeDragEnded() && NearestGripIndex(*m_picked, point, distance) >= 0)
      TakePointStep(point);
    return {};
  }
  if (m_step == 1) {
    TakePointStep(point);
    return {};
  }
  Commit(point);
  return CCommandResult(CCommandResult::kDone);
}

void CMovePointCommand::TakePointStep(const CFPoint& point) {
  m_second = point;
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  if (PointsWithin(m_second, m_first, kSharedPointClick)) {
    double distance = std::numeric_limits<double>::max();
    CFPoint found = m_second;
    for (const auto& object : objects) {
      if (object->IsErased())
        continue;
      const int index = NearestGripIndex(*object, m_second, distance);
      if (index >= 0)
        found = GripOf(*object, index);
    }
    m_second = found;
    // Hidden layers move as the others do; locked and protected ones keep their objects.
    const CLayerTable* layers = GetLayerTable();
    for (const auto& object : objects) {
      if (object->IsErased())
        continue;
      if (layers && (layers->IsLockedFor(object->GetLayer(), GetCommandId()) ||
                     layers->IsProtectedFor(object->GetLayer(), GetCommandId())))
        continue;
      for (int i = 0; i < object->GetGripCount(); ++i) {
        if (PointsWithin(GripOf(*object, i), m_second, kSharedPointMatch)) {
          ListObject(object.get(), i);
          break;
        }
      }
    }
  } else if (IsLiveObject(m_picked)) {
    double distance = std::numeric_limits<double>::max();
    const int index = NearestGripIndex(*m_picked, m_second, distance);
    if (index >= 0)
      ListObject(m_picked, index);
  }
  if (m_changing.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("Point not found, please try again."));
    return;
  }
  m_reference = m_second;
  if (m_copies.GetSize() == 1 && m_copies[0]->GetTypeCode() == EntityType::kLine) {
    m_lineMode = true;
    const CDrawObject& line = *m_copies[0];
    const bool startMoves = m_pointIndices.front() == 0;
    m_first = line.Vertex(startMoves ? 1 : 0);
    m_second = line.Vertex(startMoves ? 0 : 1);
  }
  GhostObjects(*this, m_changing);
  NextStep();
  SetLastPoint();
  ReplayMouseMove();
}

void CMovePointCommand::ListObject(CDrawObject* object, int pointIndex) {
  m_changing.Add(object);
  m_copies.Add(object->Duplicate());
  m_pointIndices.push_back(pointIndex);
}

void CMovePointCommand::SetLastPoint() {
  // Typed "@dx,dy" counts from the point that moves (in shared-point mode the
  // point found, not the click), or from a single line's fixed end.
  const CFPoint last = !m_lineMode ? m_reference : m_relative ? m_second : m_first;
  if (CommandView* view = GetCommandView())
    view->SetCursorPoint(last, true);
}

void CMovePointCommand::MoveCopiesTo(const CFPoint& point) {
  for (qsizetype i = 0; i < m_copies.GetSize(); ++i) {
    // Moved from the object as it stands each time: a shape that a move
    // rebuilds (an elliptical arc, an arc-length dimension) then depends on
    // the point only, not on the path the cursor took to it.
    if (IsLiveObject(m_changing[i])) {
      m_copies.DeleteAt(i);
      m_copies.InsertAt(i, m_changing[i]->Duplicate());
    }
    m_copies[i]->MoveGrip(m_pointIndices[size_t(i)], point);
  }
}

void CMovePointCommand::ShowCopies() {
  CDrawObjectPtrArray copies;
  for (const auto& copy : m_copies)
    copies.Add(copy.get());
  XorDrawObjects(copies, GetIdentityMatrix());
  m_shown = true;
}

void CMovePointCommand::EraseCopies() {
  if (!m_shown)
    return;
  ShowCopies();  // exclusive-or: drawn again, it is gone
  m_shown = false;
}

void CMovePointCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2)
    return;
  EraseCopies();
  MoveCopiesTo(point);
  ShowCopies();
}

void CMovePointCommand::EraseRubberBand() {
  if (m_step == 2)
    EraseCopies();
}

void CMovePointCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  for (const auto& copy : m_copies)
    objects.Add(copy.get());
}

bool CMovePointCommand::OnChar(unsigned character) {
  if (!m_lineMode || m_step != 2 || !GetInputText().isEmpty())
    return false;
  if (character != 'R' && character != 'r')
    return false;
  m_relative = !m_relative;
  SetLastPoint();
  UpdatePromptBar(kOptionBar, {});
  return true;
}

void CMovePointCommand::Commit(const CFPoint& point) {
  EraseCopies();
  MoveCopiesTo(point);
  for (const CDrawObject* object : m_changing) {
    if (!IsLiveObject(object)) {
      RestoreObjects();
      return;
    }
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : m_changing)
    change.Modify(object, m_copies.Detach(0));
  change.Commit();
  m_changing.RemoveAll();
  SetMacroEntityList(change.GetAdded());
  if (IsLiveObject(m_picked))
    UnhighlightObject(m_picked);
}

void CMovePointCommand::RestoreObjects() {
  EraseCopies();
  m_copies.DeleteAll();
  UnhighlightObjects(m_changing);
  RedrawObjects(m_changing, false);
  m_changing.RemoveAll();
  m_pointIndices.clear();
}

void CMovePointCommand::OnCancel() {
  RestoreObjects();
  if (IsLiveObject(m_picked)) {
    UnhighlightObject(m_picked);
    DrawObject(m_picked);
  }
  CCommand::OnCancel();
}

namespace {

constexpr CommandRow kMovePointCommandsRows[] = {
    {"MP", CommandIds::kMP, RUNTIME_CLASS(CMovePointCommand), "Move Point", "Edit", 0},
};

}  // namespace

COMMAND_FAMILY(MovePointCommands, CommandSet::kMain, kMovePointCommandsRows)
