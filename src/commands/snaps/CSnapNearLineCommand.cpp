// The near object snap: nearest point or nearest vertex of the picked object.
#include "commands/snaps/CSnapNearLineCommand.h"

#include "commands/CommandHost.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/LinesArcs.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

// Snaps to the nearest point of the picked object, or to its nearest vertex once E has been
// entered. Start resets the state and notes the last point of the asking command; OnPointInput
// then searches, adjusts the point and delivers it. FindWithoutDelivery runs the same search for a
// caller that wants the object and point itself, with m_deliver turned off.
IMPLEMENT_SERIAL(CSnapNearLineCommand, CSnapBaseCommand, 1, ClassCategory::plain);

QString CSnapNearLineCommand::GetPrompt() const {
  return QStringLiteral("Select object%1> ").arg(m_endPointMode ? QStringLiteral(" (Endpoint) ") : QString());
}

QString CSnapNearLineCommand::GetOptionLine() const {
  return m_endPointMode ? QString() : QStringLiteral("Snap:..[E]nd.point");
}

bool CSnapNearLineCommand::Start() {
  m_deliver = true;
  m_found = false;
  m_object = nullptr;
  m_endPointMode = false;
  if (IsRepeatOfParent())
    return 1;
  if (const CMouseInfo* mouse = GetActiveMouseInfo())
    m_askingLast = mouse->GetLastPoint();
  return 0;
}

bool CSnapNearLineCommand::OnTextInput(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty())
    return CSnapBaseCommand::OnTextInput(text);
  if (t.at(0).toUpper() == QLatin1Char('E')) {
    m_endPointMode = true;
    return 1;
  }
  return CSnapBaseCommand::OnTextInput(text);
}

bool CSnapNearLineCommand::OnChar(unsigned character) {
  if (!m_endPointMode && (character == 'e' || character == 'E'))
    return OnTextInput(QStringLiteral("E"));
  return 0;
}

CFPoint CSnapNearLineCommand::SlideOntoOrthoLine(CDrawObject& object, const CFPoint& p) {
  const CMouseInfo* mouse = GetActiveMouseInfo();
  if (mouse == nullptr || CMouseInfo::IsCursorFree())
    return p;
  CFPoint last;
  CFPoint cursor;
  if (!mouse->GetOrthoSegment(last, cursor, WantsCursorTracking()))
    return p;
  // Only the cursor end of the ortho segment is kept; its start is replaced by the point noted in
  // Start. If the two coincide there is no direction to intersect with.
  last = m_askingLast;
  if (last.x == cursor.x && last.y == cursor.y)
    return p;
  if (object.GetTypeCode() == EntityType::kLine) {
    CFPoint a = object.Vertex(0);
    CFPoint b = object.Vertex(1);
    CFPoint crossing;
    // For a line from (0,0) to (10,10), a last point (0,4) and a cursor at (7,4), the result is
    // (4,4) instead of p.
    if (IntersectLines(crossing, a, b, last, cursor))
      return crossing;
  }
  return p;
}

CCommandResult CSnapNearLineCommand::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return CCommandResult(CCommandResult::kDone);
  const CFPoint pick = m_deliver ? GetObjectPickPoint(point) : point;
  CFPoint p;
  m_object = FindObjectNear(pick, p);
  if (m_object == nullptr) {
    ShowObjectNotFoundWarning();
    return {};
  }
  if (m_endPointMode) {
    CFPoint vertex;
    int index = -1;
    // The vertex is sought from p, the point on the object, not from the pick. An index still at
    // -1 means no vertex, and p stays.
    m_object->NearestEndPoint(p, vertex, index);
    if (index >= 0)
      p = vertex;
  }
  p = SlideOntoOrthoLine(*m_object, p);
  if (m_deliver) {
    if (!DeliverPoint(p))
      ShowObjectNotFoundWarning();
    m_object = nullptr;
  } else {
    m_found = true;
    m_foundPoint = p;
  }
  return CCommandResult(CCommandResult::kDone);
}

CDrawObject* CSnapNearLineCommand::FindWithoutDelivery(CFPoint& point) {
  m_deliver = false;
  m_found = false;
  // A full counter would end OnPointInput before it searches.
  m_missCount = 0;
  OnPointInput(point);
  // When nothing is found, the caller's point stays as it was and null is returned.
  if (m_found)
    point = m_foundPoint;
  CDrawObject* object = m_object;
  m_object = nullptr;
  return object;
}
