// Intersection trim: a point inside the crossing, then the option's click.
#include "commands/edit/CIntersectionTrimCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/ObjectPick.h"
#include "commands/TransformedCopies.h"
#include "entities/CDrawObject.h"
#include "geometry/CFTransform.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <limits>

IMPLEMENT_SERIAL(CIntersectionTrimCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The search for the four lines reaches this far, in inches on the screen.
constexpr double kCrossingSearchInches = 4.0;

// Skips empty slots, so the result is simply empty while no lines have been found.
CDrawObjectPtrArray FoundArray(const std::array<CDrawObject*, 4>& found) {
  CDrawObjectPtrArray objects;
  for (CDrawObject* line : found) {
    if (line)
      objects.Add(line);
  }
  return objects;
}

}  // namespace

QString CIntersectionTrimCommand::GetTitle() const {
  return QStringLiteral("Intersection Trim");
}

QString CIntersectionTrimCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("(Intersection Trim) Enter a point inside the intersection > ") + GetInputText();
  if (m_step == 1)
    return QStringLiteral("(Intersection Trim) Pick intersection option > ") + GetInputText();
  return {};
}

// Scans the whole object array and keeps the closest line. Only the first `found` slots of m_found
// are excluded, so calling it with 0, 1, 2 and 3 yields the nearest, second, third and fourth
// line. The comparison is strict: of two equally near lines the earlier in the array wins, and a
// line exactly at the bound is not taken.
CDrawObject* CIntersectionTrimCommand::FindNearestLine(const CFPoint& point, double bound, int found) const {
  DrawingDocument* document = GetDocument();
  if (!document)
    return nullptr;
  CDrawObject* nearest = nullptr;
  double best = bound;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kLine || !IsLayerEditable(object->GetLayer()))
      continue;
    if (std::find(m_found.begin(), m_found.begin() + found, object.get()) != m_found.begin() + found)
      continue;
    CFPoint foot;
    const double d = object->DistanceToPoint(point, foot);
    if (d < best) {
      best = d;
      nearest = object.get();
    }
  }
  return nearest;
}

CCommandResult CIntersectionTrimCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    // The bound is derived from a screen distance, so the reach in the drawing depends on the view
    // and not on a fixed drawing length.
    const double bound = PickToleranceFor(kCrossingSearchInches);
    int found = 0;
    for (; found < 4; ++found) {
      m_found[size_t(found)] = FindNearestLine(point, bound, found);
      if (!m_found[size_t(found)])
        break;
    }
    if (found < 4) {
      // Fewer than four lines: the drawing stays as it is.
      m_found = {};
      return CCommandResult(CCommandResult::kDone);
    }
    std::array<CrossingSegment, 4> segments;
    for (int i = 0; i < 4; ++i) {
      const CDrawObject& line = *m_found[size_t(i)];
      // The index travels with the end points, so a segment can still be traced to its slot in
      // m_found after pairing.
      segments[size_t(i)] = {line.Vertex(0), line.Vertex(1), i};
    }
    m_crossing = PairDoubleLines(segments);
    GhostObjects(*this, FoundArray(m_found));
    NextStep();
    return {};
  }
  // The old preview has to be erased before BuildResult deletes the lines it was drawn from. The
  // result is then rebuilt for the click itself, which need not match the last mouse position.
  EraseRubberBand();
  BuildResult(point);
  const CDrawObjectPtrArray found = FoundArray(m_found);
  // Checked before the change is opened: if one of the four lines is no longer live, the command
  // ends and the drawing is left alone.
  for (CDrawObject* line : found) {
    if (!IsLiveObject(line))
      return CCommandResult(CCommandResult::kDone);
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  // Erasing the old lines and adding the new ones share one transaction, so one undo brings the
  // crossing back.
  change.Erase(found);
  change.Add(m_result);
  change.Commit();
  SetMacroEntityList(change.GetAdded());
  m_found = {};
  return CCommandResult(CCommandResult::kDone);
}

std::unique_ptr<CDrawObject> CIntersectionTrimCommand::MakeLine(const CFPoint& a, const CFPoint& b) const {
  // The new line continues the found line with an end nearest its first point.
  CDrawObject* source = nullptr;
  // For a at (5,0), a line ending at (4,0) scores 1 and beats a line whose nearer end is 3 away.
  // The slots are dereferenced unchecked, so all four must be filled, which BuildResult ensures.
  double best = std::numeric_limits<double>::max();
  for (CDrawObject* line : m_found) {
    const double d = std::min(PointDistance(line->Vertex(0), a), PointDistance(line->Vertex(1), a));
    if (d < best) {
      best = d;
      source = line;
    }
  }
  // A copy of that line keeps its colour, layer, linetype and width exactly.
  std::unique_ptr<CDrawObject> line = source->Duplicate();
  line->SetVertex(0, a);
  line->SetVertex(1, b);
  return line;
}

void CIntersectionTrimCommand::BuildResult(const CFPoint& point) {
  m_result.DeleteAll();
  // The slots are filled in order, so a line in the last one means that all four are there.
  if (!m_found[3])
    return;
  for (const auto& [from, to] : CrossingOption(m_crossing, point))
    m_result.Add(MakeLine(from, to));
}

// Drawn in exclusive-or: the first call shows the lines, and a second call with the same m_result
// removes them.
void CIntersectionTrimCommand::ShowResult() {
  CDrawObjectPtrArray lines;
  for (const auto& line : m_result)
    lines.Add(line.get());
  XorDrawObjects(lines, GetIdentityMatrix());
}

void CIntersectionTrimCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  // Erase, rebuild, draw: the erase needs the old lines, which BuildResult throws away.
  EraseRubberBand();
  BuildResult(point);
  ShowResult();
  m_shown = true;
}

void CIntersectionTrimCommand::EraseRubberBand() {
  if (m_shown && !m_result.IsEmpty())
    ShowResult();
  m_shown = false;
}

// Hands out plain pointers while m_result keeps the lines; the next BuildResult or a cancel
// deletes them.
void CIntersectionTrimCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  for (const auto& line : m_result)
    objects.Add(line.get());
}

void CIntersectionTrimCommand::OnCancel() {
  // The preview goes while its lines still exist, then the ghosted originals are redrawn before
  // m_found forgets them. A cancel at the first step finds both lists empty.
  EraseRubberBand();
  m_result.DeleteAll();
  RedrawObjects(FoundArray(m_found), false);
  m_found = {};
  CCommand::OnCancel();
}

namespace {

// One command under two codes; "KT" names it in the table.
constexpr CommandRow kIntersectionTrimCommandsRows[] = {
    {"IT", CommandIds::kIT, RUNTIME_CLASS(CIntersectionTrimCommand), "Intersection Trim", "Trim", 0},
    {"KT", CommandIds::kIT, RUNTIME_CLASS(CIntersectionTrimCommand), "Intersection Trim", "Trim", 0,
     RowClaim::kTakesOver},
};

}  // namespace

COMMAND_FAMILY(IntersectionTrimCommands, CommandSet::kMain, kIntersectionTrimCommandsRows)
