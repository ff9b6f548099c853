// ".PARALLEL": pick the object, type or keep the offset, then for a line a
// start and an end point, for an arc or circle the end point that chooses
// the side.
#include "commands/draw/CObjectConstrainedParallelCommand.h"

#include "commands/draw/ConstrainedLineCommands.h"
#include "commands/CommandView.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "commands/CMacroProcessor.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CObjectConstrainedParallelCommand, CCommand, 1, ClassCategory::plain);

bool CObjectConstrainedParallelCommand::IsLineObject() const {
  return m_object != nullptr && m_object->GetTypeCode() == EntityType::kLine;
}

void CObjectConstrainedParallelCommand::ReleaseConstraint() {
  if (m_object != nullptr)
    DrawObject(m_object);
}

QString CObjectConstrainedParallelCommand::GetPrompt() const {
  QString prompt;
  if (m_step == 0 || m_object == nullptr) {
    prompt = QStringLiteral("Select line, arc, or circle> ");
  } else if (m_inputStep == OffsetInputStep() && m_step == OffsetInputStep()) {
    return QStringLiteral("Enter offset distance (%1)> %2")
        .arg(DistanceToText(GetSettingValues()->SnapParallelOffset, true), GetInputText());
  } else if (IsLineObject() && m_step == 1) {
    prompt = QStringLiteral("Enter start point> ");
  } else {
    prompt = QStringLiteral("Enter end point> ");
  }
  return prompt + GetInputText();
}

void CObjectConstrainedParallelCommand::ParallelLine(const CFPoint& a, const CFPoint& b, double offset,
                                                     const CFPoint& side, const CFPoint& start,
                                                     const CFPoint& end, CFPoint& newStart, CFPoint& newEnd) {
  const CFPoint foot = ConstrainedLines::FootOnLine(a, b, start);
  CFPoint left;
  CFPoint right;
  // The foot may be b itself: the line's own direction then stands in.
  const CFPoint ahead =
      PointDistance(foot, b) > 0.0 ? b : CFPoint(foot.x + (b.x - a.x), foot.y + (b.y - a.y));
  RelativePolarPoint(left, foot, ahead, offset, kHalfPi);
  RelativePolarPoint(right, foot, ahead, offset, -kHalfPi);
  NearerPoint(newStart, side, left, right);
  const CFPoint along(newStart.x + (b.x - a.x), newStart.y + (b.y - a.y));
  newEnd = ConstrainedLines::FootOnLine(newStart, along, end);
}

double CObjectConstrainedParallelCommand::ParallelRadius(double radius, double offset, double endDistance) {
  // The side comes from the end point, so a negative offset is its size only:
  // taken as it is, it would give a negative radius.
  const double size = std::fabs(offset);
  const double outer = radius + size;
  const double inner = std::max(0.0, radius - size);
  if (inner == 0.0)
    return outer;
  // On the picked curve itself the outer parallel wins.
  return std::fabs(endDistance - inner) < std::fabs(endDistance - outer) ? inner : outer;
}

void CObjectConstrainedParallelCommand::BuildShape() {
  const double offset = GetSettingValues()->SnapParallelOffset;
  const int type = m_object->GetTypeCode();
  if (!m_shape) {
    LoadCurrentProperties();
    if (type == EntityType::kLine)
      m_shape = std::make_unique<CLine>(m_startPoint, m_endPoint, GetLayer(), GetColor(), GetWidth(),
                                        GetLinetype());
    else if (type == EntityType::kArc)
      m_shape = std::make_unique<CArc>(m_object->Vertex(0), m_object->Vertex(1), m_object->Vertex(2),
                                       GetLayer(), GetColor(), GetWidth(), GetLinetype());
    else
      m_shape = std::make_unique<CCircle>(m_object->Vertex(0), m_object->Vertex(1), GetLayer(), GetColor(),
                                          GetWidth(), GetLinetype());
  }
  if (type == EntityType::kLine) {
    CFPoint s;
    CFPoint e;
    ParallelLine(m_object->Vertex(0), m_object->Vertex(1), offset, m_sidePoint, m_startPoint, m_endPoint, s,
                 e);
    m_shape->SetVertex(0, s);
    m_shape->SetVertex(1, e);
    return;
  }
  CFPoint centre;
  CFPoint onCircle;
  ConstrainedLines::CircleOf(*m_object, centre, onCircle);
  const double radius =
      ParallelRadius(PointDistance(centre, onCircle), offset, PointDistance(centre, m_endPoint));
  const int vertices = type == EntityType::kArc ? 3 : 2;
  for (int index = type == EntityType::kArc ? 0 : 1; index < vertices; ++index)
    m_shape->SetVertex(index, ConstrainedLines::Towards(centre, m_object->Vertex(index), radius));
}

void CObjectConstrainedParallelCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  SetOrthoMode(*GetSettingValues(), 0);
  if (m_object == nullptr)
    return;
  if (m_step == 1) {
    CMouseInfo* mouse = GetActiveMouseInfo();
    if (mouse == nullptr || !mouse->TakeDragEnded())
      m_sidePoint = point;
    return;
  }
  if (m_step != 2 || (!IsLineObject() && m_inputStep <= OffsetInputStep()))
    return;
  EraseRubberBand();
  m_endPoint = point;
  DrawRubberBand();
}

bool CObjectConstrainedParallelCommand::OnTextInput(const QString& text) {
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (m_object != nullptr && m_inputStep == OffsetInputStep()) {
    double offset = GetSettingValues()->SnapParallelOffset;
    if (typed.isEmpty() || GetDistanceInput(typed, offset) == 1) {
      SetSnapParallelOffset(*GetSettingValues(), offset);
      AcceptInput(1);
    }
  } else {
    ParsePoint(typed);
  }
  EndTextInput(typed, 1);
  return true;
}

CCommandResult CObjectConstrainedParallelCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    m_pickPoint = m_startPoint = m_endPoint = m_sidePoint = point;
    CommandView* view = GetCommandView();
    m_object =
        view ? view->FindObject(point, {EntityType::kLine, EntityType::kArc, EntityType::kCircle}) : nullptr;
    if (m_object == nullptr) {
      m_inputStep = 0;
      SetStep(0);
      ShowNotFoundWarning(QStringLiteral("Object must be a Line, Arc or Circle. Try again."));
      return {};
    }
    DrawObjectHighlighted(m_object);
    SetDistancePickAllowed(true);
    if (!IsLineObject())
      NextStep();
    return {};
  }
  if (step == 1) {
    m_startPoint = m_endPoint = point;
    return {};
  }
  EraseRubberBand();
  m_endPoint = point;
  BuildShape();
  const CFPoint last = m_shape->Vertex(m_object->GetTypeCode() == EntityType::kArc ? 2 : 1);
  AddShape();
  ReleaseConstraint();
  if (CMouseInfo* mouse = GetActiveMouseInfo())
    mouse->SetCursorPoint(last, true);
  if (!GetMacroProcessor().IsActive())
    PostCancelCommand();
  return CCommandResult(CCommandResult::kDone);
}
