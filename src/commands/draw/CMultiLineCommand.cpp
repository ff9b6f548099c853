// The multi-line keeps every committed corner to itself until it ends: the
// pieces are shown with the rubber band as one exclusive-or image and handed
// over together, so nothing another command adds meanwhile is ever taken for
// a piece, and ending always leaves what was drawn in one undo level.
#include "commands/draw/CMultiLineCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/CContinuousBezierCommand.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/LinesArcs.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Draws several parallel lines along one clicked path. The settings become records sorted by
// offset, and every piece carries the index of its record. Three path points slide along with the
// clicks: a click fixes the corner at the middle point, while the segment after it stays open
// until the next click or the end. m_committed holds the fixed pieces and m_work those rebuilt for
// the current cursor position. Finish closes the open segment, and HandOver turns the pieces into
// lines or curves.
IMPLEMENT_SERIAL(CMultiLineCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Parallel offset lines meet only where the path goes straight on.
constexpr double kMultiLineStraightOnTolerance = 0.00001;
// Below this in both x and y a segment counts as pointing along +x.
constexpr double kMultiLineZeroSegment = 0.00001;

CFPoint MultiLinePieceStart(const CDrawObject& object) {
  CFPoint p = object.Vertex(0);
  return p;
}

CFPoint MultiLinePieceEnd(const CDrawObject& object) {
  CFPoint p = object.Vertex(object.GetVertexCount() - 1);
  return p;
}

}  // namespace

// A positive d shifts to the left of the direction a to b: (0,0)-(10,0) with d = 2 becomes
// (0,2)-(10,2). The results are formed in locals first, so an output may be the same variable as
// an input.
void CMultiLineCommand::OffsetSegment(const CFPoint& a, const CFPoint& b, double d, CFPoint& outA,
                                      CFPoint& outB) {
  const bool zero =
      std::fabs(b.x - a.x) < kMultiLineZeroSegment && std::fabs(b.y - a.y) < kMultiLineZeroSegment;
  const double angle = (zero ? 0.0 : PointAngle(a, b)) + std::numbers::pi / 2.0;
  CFPoint movedA;
  CFPoint movedB;
  PolarPoint(movedA, a, d, angle);
  PolarPoint(movedB, b, d, angle);
  outA = movedA;
  outB = movedB;
}

bool CMultiLineCommand::OffsetCorner(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, double d,
                                     CFPoint& start, CFPoint& corner, CFPoint& end) {
  CFPoint l1;
  CFPoint l2;
  OffsetSegment(p0, p1, d, start, l1);
  OffsetSegment(p1, p2, d, l2, end);
  double t = 0.0;
  double u = 0.0;
  // The corner may lie beyond either offset segment, as it does on the outside of a bend. For the
  // path (0,0), (10,0), (10,10), an offset of 2 meets at (8,2) and an offset of -2 at (12,-2).
  if (IntersectLines(corner, start, l1, l2, end, t, u))
    return true;
  // Parallel lines remain. If the path goes straight on, l1 and l2 coincide; if it doubles back
  // they are twice the offset apart, and there is no corner unless the offset is practically zero.
  if (PointDistance(l1, l2) < kMultiLineStraightOnTolerance) {
    corner = l1;
    return true;
  }
  return false;
}

std::vector<std::unique_ptr<CDrawObject>> CMultiLineCommand::BuildBezierChain(
    const std::vector<CFPoint>& points, int layer, COLORREF color, int width, int linetype) {
  // The continuous bezier's construction over every segment of the list.
  std::vector<std::unique_ptr<CDrawObject>> chain;
  // The empty result tells HandOver to keep the straight pieces for this record.
  if (points.size() < 3)
    return chain;
  for (auto& bezier : BuildBezierSegments(points, 1, int(points.size()) - 1, layer, color, width, linetype))
    chain.push_back(std::move(bezier));
  return chain;
}

void CMultiLineCommand::TakeSettings() {
  Settings& settings = *GetSettingValues();
  m_lineCount = std::clamp(settings.MSMaxLines, 1, kMaxLines);
  // The clamped count is written back, so the settings hold the number that is really drawn.
  settings.MSMaxLines = m_lineCount;
  for (int i = 0; i < kMaxLines; ++i)
    m_records[i] = {settings.MSLayer[i], settings.MSColor[i], settings.MSWidth[i], settings.MSType[i],
                    settings.MSOffset[i]};
  // BuildCorners takes the first and last records as the outermost lines, so the used records must
  // be in offset order: 3, -3, 0 becomes -3, 0, 3. Equal offsets keep their order from the
  // settings. From here on a record index means the sorted position.
  std::stable_sort(m_records.begin(), m_records.begin() + m_lineCount,
                   [](const MultiLineRecord& a, const MultiLineRecord& b) { return a.offset < b.offset; });
  // A letter the command does not know draws lines rather than losing the drawing.
  const QChar letter = QChar(QLatin1Char(settings.MSEntity)).toUpper();
  m_entity = letter == QLatin1Char('B') || letter == QLatin1Char('C') ? letter : QChar(QLatin1Char('L'));
  // Curves are built from the ends of the pieces alone, so arcs are made only for straight lines.
  m_fillet = m_entity == QLatin1Char('L') && settings.MSAutoFillet != 0;
  m_filletRadius = settings.FilletRadius;
  m_rubberBanding = settings.MSRubberbanding != 0;
}

bool CMultiLineCommand::Start() {
  TakeSettings();
  m_step = 0;
  return false;
}

bool CMultiLineCommand::OnCmdMsg(quint32 commandId) {
  // Pen up finishes the multi-line.
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}

void CMultiLineCommand::OnCancel() {
  // Escape finishes the multi-line as pen up does.
  Finish();
  CCommand::OnFinish();
}

void CMultiLineCommand::OnFinish() {
  Finish();
  CCommand::OnFinish();
}

QString CMultiLineCommand::GetTitle() const {
  return QStringLiteral("Multi-Draw");
}

QString CMultiLineCommand::GetPrompt() const {
  const QString prompt =
      m_step == 0 ? QStringLiteral("Enter start point> ") : QStringLiteral("Enter next point > ");
  return prompt + GetInputText();
}

QString CMultiLineCommand::GetOptionLine() const {
  return QStringLiteral("<ESC> or <PU> - when finished");
}

std::unique_ptr<CDrawObject> CMultiLineCommand::MakeLine(int record, const CFPoint& a,
                                                         const CFPoint& b) const {
  const MultiLineRecord& r = m_records[record];
  return std::make_unique<CLine>(a, b, r.layer, ColorIndexToRGB(r.color), r.width, r.linetype);
}

bool CMultiLineCommand::BuildCorners(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, bool noEnd) {
  m_work.clear();
  m_workEnds = {};
  const double firstOffset = m_records[0].offset;
  const double lastOffset = m_records[m_lineCount - 1].offset;
  // A negative cross product means the path bends right, which puts the smallest offset on the
  // inside.
  const bool rightTurn =
      CrossProduct(CFPoint(p1.x - p0.x, p1.y - p0.y), CFPoint(p2.x - p0.x, p2.y - p0.y)) < 0.0;
  bool any = false;
  for (int i = 0; i < m_lineCount; ++i) {
    const MultiLineRecord& r = m_records[i];
    CFPoint start;
    CFPoint corner;
    CFPoint end;
    if (!OffsetCorner(p0, p1, p2, r.offset, start, corner, end))
      continue;
    any = true;
    // Continue from where this line's last committed piece stopped, which after a fillet is the
    // end of the arc and not the corner.
    if (m_continuing && m_prevEnds[i])
      start = *m_prevEnds[i];
    if (m_fillet) {
      // The innermost line gets the set radius and the others add their distance from it, so the
      // arcs stay evenly spaced. Offsets -3, 0, 3 and a radius of 2 give 2, 5, 8 on a right turn
      // and 8, 5, 2 on a left turn.
      const double radius =
          std::fabs(r.offset - (rightTurn ? firstOffset : lastOffset)) + std::fabs(m_filletRadius);
      CFPoint a1;
      CFPoint a2;
      CFPoint b1;
      CFPoint b2;
      CFPoint tangentA;
      CFPoint middle;
      CFPoint tangentB;
      if (FilletLines(start, corner, start, corner, end, end, radius, a1, a2, tangentA, middle, tangentB, b1,
                      b2)) {
        m_work.push_back({i, MakeLine(i, start, tangentA)});
        m_work.push_back({i, std::make_unique<CArc>(tangentA, middle, tangentB, r.layer,
                                                    ColorIndexToRGB(r.color), r.width, r.linetype)});
        // The stretch after the corner belongs to the preview only. When committing it is left
        // out, since the next corner decides where it ends.
        if (!noEnd)
          m_work.push_back({i, MakeLine(i, tangentB, end)});
        m_workEnds[i] = tangentB;
        continue;
      }
      // A fillet that does not fit leaves this line mitred rather than broken.
    }
    m_work.push_back({i, MakeLine(i, start, corner)});
    if (!noEnd)
      m_work.push_back({i, MakeLine(i, corner, end)});
    m_workEnds[i] = corner;
  }
  return any;
}

void CMultiLineCommand::BuildStraightSet(const CFPoint& a, const CFPoint& b) {
  m_work.clear();
  for (int i = 0; i < m_lineCount; ++i) {
    CFPoint start;
    CFPoint end;
    OffsetSegment(a, b, m_records[i].offset, start, end);
    if (m_continuing && m_prevEnds[i])
      start = *m_prevEnds[i];
    m_work.push_back({i, MakeLine(i, start, end)});
  }
}

CCommandResult CMultiLineCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    // All three points start out equal, so none of them is stale before the next click or move.
    m_p0 = m_p1 = m_p2 = point;
    NextStep();
    return {};
  }
  if (m_step == 1) {
    EraseRubberBand();
    m_p1 = m_p2 = point;
    NextStep();
    DrawBand(false);
    return {};
  }
  // Erasing has to come before the lists change, because it repeats the image from the pieces they
  // hold.
  EraseRubberBand();
  m_p2 = point;
  // If no line finds a corner, as when offset lines double back, the click is dropped: points and
  // step stay, and the user can pick again.
  if (BuildCorners(m_p0, m_p1, m_p2, true)) {
    m_continuing = true;
    m_prevEnds = m_workEnds;
    for (Piece& piece : m_work)
      m_committed.push_back(std::move(piece));
    m_work.clear();
    // The window moves on by one, so the segment m_p0 to m_p1 is once more the open one.
    m_p0 = m_p1;
    m_p1 = m_p2;
    NextStep();
  }
  DrawBand(false);
  return {};
}

void CMultiLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 0)
    return;
  EraseRubberBand();
  if (!m_rubberBanding) {
    // No preview: only the committed corners come back after a repaint.
    DrawBand(false);
    return;
  }
  if (m_step == 1) {
    m_p1 = m_p2 = point;
    BuildStraightSet(m_p0, m_p1);
  } else {
    m_p2 = point;
    BuildCorners(m_p0, m_p1, m_p2, false);
  }
  DrawBand(true);
}

void CMultiLineCommand::DrawBand(bool withWork) {
  CDrawObjectPtrArray objects;
  for (const Piece& piece : m_committed)
    objects.Add(piece.object.get());
  if (withWork)
    for (const Piece& piece : m_work)
      objects.Add(piece.object.get());
  // Recorded so that erasing can repeat exactly the same set of pieces.
  m_workShown = withWork;
  if (objects.GetSize() == 0)
    return;
  XorDrawObjects(objects, CFTransform());
  m_bandDrawn = true;
}

void CMultiLineCommand::EraseRubberBand() {
  if (!m_bandDrawn)
    return;
  m_bandDrawn = false;
  // A second exclusive-or pass over the same pieces cancels the first. DrawBand raises the flag
  // again, hence the reset after it.
  DrawBand(m_workShown);
  m_bandDrawn = false;
  m_workShown = false;
}

// The pointers are borrowed; the command owns the pieces until HandOver.
void CMultiLineCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  for (const Piece& piece : m_committed)
    objects.Add(piece.object.get());
}

std::vector<std::vector<CFPoint>> CMultiLineCommand::RecordPaths() const {
  std::vector<std::vector<CFPoint>> paths(m_lineCount);
  std::vector<const CDrawObject*> last(m_lineCount, nullptr);
  for (const Piece& piece : m_committed) {
    // Each piece gives its start and only the last one its end, so two joined pieces yield three
    // points. This relies on m_committed holding each record's pieces in path order.
    paths[piece.record].push_back(MultiLinePieceStart(*piece.object));
    last[piece.record] = piece.object.get();
  }
  for (int i = 0; i < m_lineCount; ++i)
    if (last[i])
      paths[i].push_back(MultiLinePieceEnd(*last[i]));
  return paths;
}

void CMultiLineCommand::Finish() {
  // Both OnCancel and OnFinish come through here, and the drawing must be handed over only once.
  if (m_finished)
    return;
  m_finished = true;
  EraseRubberBand();
  // Below step 2 there is at most a start point, hence no segment to keep.
  if (m_step < 2) {
    m_work.clear();
    return;
  }
  // Adds the open segment up to the last accepted click; the part that followed the cursor is
  // discarded.
  BuildStraightSet(m_p0, m_p1);
  for (Piece& piece : m_work)
    m_committed.push_back(std::move(piece));
  m_work.clear();
  HandOver();
}

void CMultiLineCommand::HandOver() {
  DrawingTransaction change = BeginChange(kUndoAdd);
  if (m_entity == QLatin1Char('L')) {
    for (Piece& piece : m_committed)
      change.Add(std::move(piece.object));
  } else {
    const std::vector<std::vector<CFPoint>> paths = RecordPaths();
    std::vector<bool> converted(m_lineCount, false);
    for (int i = 0; i < m_lineCount; ++i) {
      const MultiLineRecord& r = m_records[i];
      const COLORREF color = ColorIndexToRGB(r.color);
      if (m_entity == QLatin1Char('C')) {
        change.Add(std::make_unique<CComplexCurve>(paths[i], r.layer, color, r.width, r.linetype));
        converted[i] = true;
        continue;
      }
      std::vector<std::unique_ptr<CDrawObject>> chain =
          BuildBezierChain(paths[i], r.layer, color, r.width, r.linetype);
      for (auto& bezier : chain)
        change.Add(std::move(bezier));
      // With B and only two clicks, every path has two points and the chain is empty, so the
      // record stays unconverted and its line is added below.
      converted[i] = !chain.empty();
    }
    // A line too short for its curve goes in as the straight pieces it is.
    for (Piece& piece : m_committed)
      if (!converted[piece.record])
        change.Add(std::move(piece.object));
  }
  // Pieces replaced by curves are still owned here and are destroyed now.
  m_committed.clear();
  change.Commit();
}
