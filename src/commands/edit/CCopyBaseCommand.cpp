// The copy base: count, span, status line, preview boxes and path places.
#include "commands/edit/CCopyBaseCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/ObjectProjection.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cmath>

// Leads a copy command from the origin point to the offset point and on to the number of copies,
// with m_mode recording how far it has come. TakeOriginPoint, TakeOffsetPoint and
// TakeCopyCountText take the input, the Track methods draw the preview between them, and
// FinishCopies makes the copies in one transaction. In span mode the user gives the whole distance
// and ComputeSpan derives the offset from it and the count, so it must run again whenever the
// count changes. Boxes and lines are erased by drawing them a second time, so what was drawn has
// to be remembered exactly.
IMPLEMENT_SERIAL(CCopyBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kPathDistanceTolerance = 0.001;

// A positive angle turns counter-clockwise, in radians: (3,1) about (1,1) by a quarter turn has dx
// = 2, dy = 0 and lands on (1,3).
CFPoint TurnedAbout(const CFPoint& p, const CFPoint& centre, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

}  // namespace

bool CCopyBaseCommand::Start() {
  // Counts the new copies without the source objects, so one is the starting value and the least
  // the wheel allows.
  m_copies = 1;
  m_copiesSetByWheel = m_wheelHint = m_spanHint = false;
  m_spanMode = m_spanPointPending = m_spanComputed = m_fitWithinSpan = false;
  m_quietWheel = false;
  m_made = false;
  m_mode = 0;
  m_offset = m_gap = 0.0;
  RefreshDragMode();
  return false;
}

QString CCopyBaseCommand::GetOptionLine() const {
  QString line;
  if (m_wheelHint) {
    line += QStringLiteral("<*<*__[Ctrl+Scroll] to change number of copies");
    if (m_spanMode && !m_spanPointPending && m_mode == kModeOffset)
      line +=
          QStringLiteral("  -  [F]it.within.span.limits(%1)").arg(OnOffBlankText(m_fitWithinSpan ? 1 : 0));
  }
  if (m_spanHint && !m_spanMode)
    line += QStringLiteral("   [G]rab.end.of.span.point   [F]lip.origin.point");
  return line;
}

bool CCopyBaseCommand::OnChar(unsigned character) {
  // With text on the input line, letters belong to that text and are not options.
  if (!GetInputText().isEmpty())
    return false;
  const QChar upper = QChar(char16_t(character)).toUpper();
  if (m_mode == kModeOrigin) {
    if (upper == u'G' && !m_spanMode) {
      EraseRubberBand();
      m_spanMode = true;
      // Holds back ComputeSpan on the wheel until a span point exists; ComputeSpan itself clears
      // it.
      m_spanPointPending = true;
      ResetPromptCaret(true);
      return true;
    }
    if (upper == u'F') {
      EraseRubberBand();
      FlipOriginPoint();
      ResetPromptCaret(true);
      return true;
    }
    if (upper == u'I') {
      m_quietWheel = true;
      return true;
    }
  } else if (m_mode == kModeOffset && m_spanMode && !m_spanPointPending && upper == u'F') {
    m_fitWithinSpan = !m_fitWithinSpan;
    if (m_copiesSetByWheel)
      ShowCopyStatus();
    ReplayMouseMove();
    return true;
  }
  return false;
}

bool CCopyBaseCommand::OnWheelModifier(const WheelInput& wheel) {
  if (m_mode != kModeOrigin && m_mode != kModeOffset)
    return false;
  ChangeCopyCount(wheel.delta);
  // The offset depends on the count, so a span already given is divided anew.
  if (m_spanMode && !m_spanPointPending)
    ComputeSpan();
  m_wheelHint = m_spanHint = false;
  ReplayMouseMove();
  return true;
}

void CCopyBaseCommand::ChangeCopyCount(int delta) {
  // The boxes on screen belong to the old count and go first.
  EraseRubberBand();
  if (delta <= 0) {
    m_copies = std::max(1, m_copies - 1);
  } else {
    // Quietly, the first notch counts twice: from one copy straight to two extra.
    m_copies += m_quietWheel && !m_copiesSetByWheel ? 2 : 1;
  }
  m_copiesSetByWheel = true;
  // Cleared before the status is shown, because ShowCopyStatus stays silent while m_spanHint is
  // set.
  m_wheelHint = m_spanHint = false;
  if (!m_quietWheel)
    ShowCopyStatus();
  ResetPromptCaret(true);
}

// Measures from m_spanPoint, which it leaves alone, and writes the result to m_offsetPoint. That
// lets it be called repeatedly without the span shrinking each time.
void CCopyBaseCommand::ComputeSpan() {
  m_spanComputed = true;
  m_spanPointPending = false;
  m_offsetPoint = m_spanPoint;
  const double distance = PointDistance(m_origin, m_spanPoint);
  // Keeps the division by n below valid whatever count was entered.
  const int n = std::max(1, m_copies);
  // The selection seen along the span: its width there, and the boxes.
  m_turnedExtents = GetTurnedExtents(PointAngle(m_origin, m_spanPoint));
  const double width = m_fitWithinSpan ? m_turnedExtents.Width() : 0.0;
  // Copies n apart over the span less the selection's width: n + 1 places.
  const double share = distance / (n + 1);
  // Comes to (distance - width) / n. Span 12, two copies, width 2: share is 4, the offset 4 + (4 -
  // 2) / 2 = 5 and the gap 3, so the copies stand at 5 and 10 and the last one reaches 12 if the
  // origin is at the selection's near edge. Without fitting, width is 0 and the last copy's origin
  // lands on the span point.
  m_offset = share + (share - width) / n;
  m_gap = m_offset - width;
  RelativePolarPoint(m_offsetPoint, m_origin, m_spanPoint, m_offset, 0.0);
  ShowCopyStatus();
}

// Turns the selection back by the angle about the origin, so that the span lies along x and
// Width() measures along it. For a span straight up, a selection 2 wide and 5 high gives a width
// of 5. An empty selection gives a default rectangle.
CFRect CCopyBaseCommand::GetTurnedExtents(double angle) const {
  CFTransform turn;
  turn.TranslateXY(-m_origin.x, -m_origin.y);
  turn.Rotate(-angle);
  turn.Translate(m_origin);
  CFRect extents;
  bool first = true;
  for (const CDrawObject* object : m_selection.Objects()) {
    CFRect r;
    object->GetExtentsXf(r, turn);
    if (first)
      extents = r;
    else
      extents.UnionRect(r);
    first = false;
  }
  return extents;
}

void CCopyBaseCommand::FlipOriginPoint() {
  // The drag image was built around the old origin, so a flip makes it unusable.
  if (CCommand::FlipOriginPoint(m_origin, m_offsetPoint, m_extents))
    m_dragImageStale = true;
}

void CCopyBaseCommand::BuildTranslation() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(m_offsetPoint.x - m_origin.x, m_offsetPoint.y - m_origin.y);
}

void CCopyBaseCommand::BuildRotation(const CFPoint& position, double angle) {
  m_transform.SetIdentity();
  // The origin goes to zero before the turn and to its new place after it; turning later would
  // swing the new place as well. With origin (2,0), a quarter turn and position (10,10), the point
  // (3,0) goes by (1,0) and (0,1) to (10,11).
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Rotate(angle);
  m_transform.Translate(position);
}

void CCopyBaseCommand::ShowCopyStatus() {
  if (m_spanHint)
    return;
  if (m_spanMode) {
    ShowPromptMessage(
        QStringLiteral("Copies = [%1]    Gap = [%2]    Offset = [%3]  -  [F]it.within.span.limits(%4)")
            .arg(m_copies)
            .arg(DistanceToText(m_gap, true), DistanceToText(m_offset, true),
                 OnOffBlankText(m_fitWithinSpan ? 1 : 0)));
    return;
  }
  // Outside span mode the gap is the offset less the upright width: offset 5 and width 2 give 3.
  // It is negative when the copies overlap.
  const double offset = PointDistance(m_origin, m_offsetPoint);
  ShowPromptMessage(QStringLiteral("Copies = [%1]    Gap = [%2]    Offset = [%3]")
                        .arg(m_copies)
                        .arg(DistanceToText(offset - m_extents.Width(), true), DistanceToText(offset, true)));
}

void CCopyBaseCommand::DrawCopyBoxes(const CFPoint& p0, const CFPoint& p1, bool rotated) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  const double step = PointDistance(p0, p1);
  const double angle = PointAngle(p0, p1);
  // The first copy, one step out, gets no box. Three copies with step 5 have boxes at 10 and 15.
  for (int i = 1; i < m_copies; ++i) {
    CFPoint at;
    PolarPoint(at, p0, (i + 1) * step, angle);
    if (rotated) {
      // Extents measured about the origin turned onto the span, turned back.
      const CFRect& turned = m_turnedExtents;
      // Shifted along x in the straightened frame, where the span is horizontal, and then turned
      // back about the origin with the rest.
      const CFPoint corner(turned.left + (i + 1) * step, turned.bottom);
      const CFPoint start = TurnedAbout(corner, m_origin, angle);
      DrawRubberBox(start, CFPoint(start.x + turned.Width(), start.y + turned.Height()), angle);
    } else {
      CFRect box = m_extents;
      box.OffsetRect(at.x - p0.x, at.y - p0.y);
      DrawRubberRect(box.BottomLeft(), box.TopRight());
    }
  }
  // A second identical call erases the boxes, so the flag flips. The values below are what
  // EraseCopyBoxes needs to repeat the drawing exactly.
  m_boxesShown = !m_boxesShown;
  m_boxesFrom = p0;
  m_boxesTo = p1;
  m_boxesRotated = rotated;
  m_boxesCount = m_copies;
  m_boxesExtents = m_extents;
  m_boxesTurnedExtents = m_turnedExtents;
}

void CCopyBaseCommand::EraseCopyBoxes() {
  if (!m_boxesShown)
    return;
  // Drawn as they were, whatever the count and extents are now.
  const int copies = m_copies;
  const CFRect extents = m_extents;
  const CFRect turned = m_turnedExtents;
  // DrawCopyBoxes reads these members, so the remembered values stand in for the call and the
  // current ones return after it.
  m_copies = m_boxesCount;
  m_extents = m_boxesExtents;
  m_turnedExtents = m_boxesTurnedExtents;
  DrawCopyBoxes(m_boxesFrom, m_boxesTo, m_boxesRotated);
  m_copies = copies;
  m_extents = extents;
  m_turnedExtents = turned;
  // Set outright, since DrawCopyBoxes leaves the flag alone when there is no view.
  m_boxesShown = false;
}

bool CCopyBaseCommand::PointAtPathDistance(const CDrawObject& path, double start, double distance,
                                           CFPoint& point, double& angle) {
  double parameter = 0.0;
  if (!path.ParameterAtDistanceFrom(parameter, start, distance, kPathDistanceTolerance))
    return false;
  path.PointAtParameter(point, parameter);
  CFPoint direction;
  // The angle is that of the normal, a quarter turn on from the path's direction. Without a
  // direction it keeps the caller's value.
  if (path.DirectionAtParameter(direction, parameter))
    angle = PointAngle(CFPoint(0.0, 0.0), direction) + kHalfPi;
  return true;
}

void CCopyBaseCommand::ComputePathPositions(const CDrawObject& path, const CFPoint& origin,
                                            const CFPoint& end, double distance,
                                            std::vector<CFPoint>& positions, std::vector<double>& angles,
                                            double& firstAngle, double start) const {
  // Zero asks for the spacing to be worked out: the straight distance between the feet of both
  // points on the path, or between the points themselves if that fails or gives zero.
  if (distance == 0.0) {
    CFPoint footOrigin;
    CFPoint footEnd;
    double t = 0.0;
    if (ProjectPointOnObject(footOrigin, t, origin, path) && ProjectPointOnObject(footEnd, t, end, path))
      distance = PointDistance(footOrigin, footEnd);
    if (distance == 0.0)
      distance = PointDistance(origin, end);
  }
  firstAngle = 0.0;
  CFPoint unused;
  PointAtPathDistance(path, start, 0.0, unused, firstAngle);
  for (int i = 1; i <= m_copies; ++i) {
    CFPoint point;
    double angle = 0.0;
    // A copy whose distance the path cannot place is left out, so the lists may be shorter than
    // m_copies; both skip it together and stay in step.
    if (!PointAtPathDistance(path, start, i * distance, point, angle))
      continue;
    positions.push_back(point);
    // Relative to the path's start, which cancels the quarter turn: a path that starts level and
    // now runs straight up gives 180 - 90 = 90 degrees.
    angles.push_back(angle - firstAngle);
  }
}

CDrawObjectPtrArray CCopyBaseCommand::CommitCopies(const std::vector<CFTransform>& transforms) {
  const WaitCursor wait;
  // One transaction for all copies, so a single undo removes them. Three transforms of two objects
  // add six.
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (const CFTransform& transform : transforms) {
    for (const CDrawObject* object : m_selection.Objects()) {
      std::unique_ptr<CDrawObject> copy = object->Duplicate();
      copy->Transform(transform);
      change.Add(std::move(copy));
    }
  }
  change.Commit();
  const CDrawObjectPtrArray added = change.GetAdded();
  SetMacroEntityList(added);
  return added;
}

void CCopyBaseCommand::ShowSelectionDragImage(const CFPoint& point) {
  if (IsHDDrag()) {
    DrawHDDragImage(m_hdDragImage, m_selection, m_origin, point);
    return;
  }
  CheckZoomChanged();
  if (IsDragImageStale()) {
    // GetPreviewObjects hands out the selection only while this flag is set, so the image is built
    // from it and other callers get nothing.
    m_buildingImage = true;
    BuildDragImage(m_origin);
    m_buildingImage = false;
  }
  // Asked again, because the image may still be stale after the attempt to build it.
  if (!IsDragImageStale())
    ShowDragImageAt(point);
}

void CCopyBaseCommand::EraseDragPreview() {
  EraseCopyBoxes();
  OnHideDragImage();
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  // Last: the picture it puts back is the one before every exclusive-or image.
  EraseHDDragImage(m_hdDragImage);
}

void CCopyBaseCommand::TakeOriginPoint(const CFPoint& point) {
  m_origin = m_offsetPoint = point;
  m_mode = kModeOrigin;
  m_wheelHint = m_spanHint = true;
  m_dragImageShown = false;
  // An image built around an earlier origin would sit in the wrong place.
  m_dragImageStale = true;
  NextStep();
}

void CCopyBaseCommand::TakeOffsetPoint(const CFPoint& point) {
  EraseRubberBand();
  m_offsetPoint = m_spanPoint = point;
  // Set before EndCommand, because FinishCopies makes nothing in another mode. It also computes
  // the span, which the early return below skips.
  m_mode = kModeOffset;
  if (m_copiesSetByWheel) {
    // The count is known already: the copies are made at once.
    GetMacroProcessor().SetValueInt(m_copies);
    EndCommand();
    return;
  }
  if (m_spanMode)
    ComputeSpan();
  NextStep();
}

void CCopyBaseCommand::TrackOffsetPoint(const CFPoint& point) {
  // The old preview goes before the points it was drawn from change.
  EraseRubberBand();
  m_offsetPoint = point;
  if (m_spanMode)
    m_spanPoint = point;
  ShowSelectionDragImage(point);
  DrawCopyBoxes(m_origin, m_offsetPoint, false);
  ShowCopyStatus();
  DrawRubberLine(m_origin, point);
}

void CCopyBaseCommand::TrackCopyCount() {
  if (m_copies <= 1)
    return;
  EraseCopyBoxes();
  if (m_spanMode)
    ComputeSpan();
  DrawCopyBoxes(m_origin, m_offsetPoint, m_spanMode);
}

void CCopyBaseCommand::TakeCopyCountText(const QString& text) {
  QString typed = text;
  // An entry that fails as a number leaves the question open; when BeginTextInput returns 0, the
  // present count stands.
  if (BeginTextInput(typed) != 0 && GetIntInput(typed, m_copies) == 0)
    return;
  GetMacroProcessor().SetValueInt(m_copies);
  EndCommand();
}

void CCopyBaseCommand::FinishCopies() {
  // Ended before the offset was given (another command took over): nothing to copy.
  if (m_mode != kModeOffset || m_made)
    return;
  EraseRubberBand();
  // Keeps a second call from making the copies again.
  m_made = true;
  if (m_spanMode)
    ComputeSpan();
  // Taken before the loop, which overwrites m_offsetPoint for BuildTranslation. With origin (0,0),
  // offset (4,1) and three copies the moves are (4,1), (8,2) and (12,3), each a multiple of the
  // step so that rounding does not add up.
  const CFPoint step(m_offsetPoint.x - m_origin.x, m_offsetPoint.y - m_origin.y);
  std::vector<CFTransform> transforms;
  for (int i = 1; i <= m_copies; ++i) {
    m_offsetPoint = CFPoint(m_origin.x + i * step.x, m_origin.y + i * step.y);
    BuildTranslation();
    transforms.push_back(m_transform);
  }
  CommitCopies(transforms);
}

void CCopyBaseCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (!m_buildingImage)
    return;
  for (CDrawObject* object : m_selection.Objects())
    objects.Add(object);
}
