// Object picking in the drawing view: the entity under a world point, for a
// command, for a snap or for the selection engine's single pick. The
// candidates come from the auto-snap search's grid over the shown objects,
// so a click tests only the objects near it, in the order of the full walk.
#include "app/DrawingDocument.h"
#include "app/ObjectQuickLists.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PickCandidates.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommandProcessor.h"
#include "commands/SnapObjectIndex.h"
#include "commands/ViewInputTarget.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "display/CWorldDC.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <exception>

// What one pick asks of each entity besides its distance.
struct CVantroView::PickRules {
  const CLayerTable* layers = nullptr;
  unsigned commandId = 0;
  bool snapping = false;
  bool explodeOnly = false;
  bool filtered = false;
  // Borrowed from the caller, so the vector must outlive the rules. Null or empty lets every
  // entity type through.
  const std::vector<int>* types = nullptr;
  double tolerance = 0.0;
  bool boxTest = true;
};

// Gathers what stays fixed during one pick, so the loop in FindNearest reads no settings per
// entity. The address of types is kept, not a copy.
CVantroView::PickRules CVantroView::MakePickRules(const std::vector<int>& types, bool snapping,
                                                  bool filtered) const {
  PickRules rules;
  rules.layers = &m_document->GetLayerTable();
  rules.commandId = RunningCommandId();
  rules.snapping = snapping;
  rules.explodeOnly = rules.commandId == CommandIds::kEX;
  rules.filtered = filtered;
  rules.types = &types;
  rules.tolerance = GetPickTolerance();
  return rules;
}

// The cast gives null both for no input target and for a target that is not a command processor;
// either way the id is 0.
unsigned CVantroView::RunningCommandId() const {
  const auto* processor = dynamic_cast<const CCommandProcessor*>(m_inputTarget);
  return processor != nullptr ? processor->GetCurrentCommandId() : 0;
}

// Replaces the contents of out. The order matters to FindNearest, which gives near ties to the
// earlier entry: last object first by default, first object first when forward is set.
void CVantroView::CollectPickCandidates(const CFPoint& point, double reach, bool forward,
                                        std::vector<CDrawObject*>& out) {
  out.clear();
  // The full scan applies no distance limit and leaves the box test to FindNearest. With three
  // objects it lists places 2, 1, 0, or 0, 1, 2 when forward.
  if (m_pickByFullScan) {
    const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
    const qsizetype count = objects.GetSize();
    out.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
      out.push_back(objects[forward ? i : count - 1 - i]);
    return;
  }
  // The grid holds the shown objects without a draw order; the few with one
  // are walked.
  CMainFrame* frame = GetMainFrame();
  // The frame's lists are passed on only when the frame shows this view's own document; otherwise
  // the search gets null.
  ObjectQuickLists* frameLists = frame && &frame->Document() == m_document ? &frame->QuickLists() : nullptr;
  if (!m_snapSearch)
    m_snapSearch = std::make_unique<ViewSnapSearch>(*m_document);
  // Update has to run before the query, because the index answers with positions in the array
  // returned here.
  const CDrawObjectPtrArray& quick = m_snapSearch->Update(frameLists);
  std::vector<SnapObjectIndex::Near> near;
  m_snapSearch->GetIndex().Query(point, reach, near);
  for (const SnapObjectIndex::Near& entry : near) {
    if (entry.index < quick.GetSize() && quick[entry.index] != nullptr)
      out.push_back(quick[entry.index]);
  }
  bool ordered = true;
  if (const ObjectQuickLists* lists = m_snapSearch->GetLists()) {
    for (int n = 1; n < ObjectQuickLists::kDrawOrderListCount; ++n) {
      for (CDrawObject* object : lists->GetDrawOrderList(n).Objects()) {
        // Uses the same reach as the grid query, so both sources hand over objects by the same
        // measure.
        if (object != nullptr && PickBoxReaches(*object, point, reach)) {
          out.push_back(object);
          ordered = false;
        }
      }
    }
  }
  // The index answers the last entry first, which is the walk's order; the
  // others fall in by their place in the layout.
  if (!ordered)
    std::stable_sort(out.begin(), out.end(), [](const CDrawObject* a, const CDrawObject* b) {
      // Higher ids come first, so ids 7, 12, 9 become 12, 9, 7. The reversal below must follow
      // this sort, as it expects that order.
      return a->GetObjectId() > b->GetObjectId();
    });
  if (forward)
    std::reverse(out.begin(), out.end());
}

// Returns the entity nearest to the point, or null when none lies closer than the tolerance. The
// exact distance is measured last, only for entities that pass the other rules. Entities of a
// boxed kind are also noted in record on the way, so the caller has a second choice that obeys the
// same rules.
CDrawObject* CVantroView::FindNearest(const std::vector<CDrawObject*>& candidates, const CFPoint& point,
                                      const PickRules& rules, PickCandidates& record) {
  CDrawObject* found = nullptr;
  double best = rules.tolerance;
  // FindObject collects candidates with this same product. A smaller reach there would lose
  // entities that this test would still let through.
  const double boxReach = kPickBoxReach * rules.tolerance;
  for (CDrawObject* object : candidates) {
    if (object == nullptr || object->IsErased())
      continue;
    const int layer = object->GetLayer();
    if (rules.layers != nullptr &&
        !(rules.snapping ? rules.layers->CanSnapToLayer(layer, rules.commandId)
                         : rules.layers->IsObjectEditable(layer, rules.commandId, false, false)))
      continue;
    if (rules.explodeOnly && !object->CanExplode())
      continue;
    const int type = object->GetTypeCode();
    if (rules.types != nullptr && !rules.types->empty() &&
        std::find(rules.types->begin(), rules.types->end(), type) == rules.types->end())
      continue;
    if (rules.boxTest && !PickBoxReaches(*object, point, boxReach))
      continue;
    if (rules.filtered && SelectionFilterAccepts(object, false) == 0)
      continue;
    if (PickCandidates::IsBoxedKind(type))
      record.Consider(object, point);
    CFPoint nearest;
    const double distance = object->DistanceToPoint(point, nearest);
    // A later entity must beat the held one by more than the tie margin. After a hit at distance 3
    // the limit is 3 less the margin, so another at 3 loses and the earlier candidate stays. The
    // first hit must be strictly below the tolerance.
    if (distance < best) {
      found = object;
      best = distance - kPickTieMargin;
    }
  }
  return found;
}

CDrawObject* CVantroView::FindObject(const CFPoint& point, const std::vector<int>& types, bool snapping,
                                     bool filtered) {
  if (m_document == nullptr)
    return nullptr;
  try {
    const PickRules rules = MakePickRules(types, snapping, filtered);
    PickCandidates record(rules.tolerance);
    record.m_enabled = 1;
    std::vector<CDrawObject*> candidates;
    // A nonzero BackwardRedraw starts the walk at the first object, which turns round who wins a
    // near tie.
    CollectPickCandidates(point, kPickBoxReach * rules.tolerance, GetSettingValues()->BackwardRedraw != 0,
                          candidates);
    CDrawObject* found = FindNearest(candidates, point, rules, record);
    // The record is asked only when no entity was within tolerance, so a direct hit always goes
    // before a boxed one. The point it may change is not used afterwards.
    if (found == nullptr) {
      CFPoint first = point;
      found = record.Best(first);
    }
    return found;
  } catch (const std::exception&) {
    ShowMessageBox(QStringLiteral("Error finding object"), MB_OK);
    return nullptr;
  }
}

// Picks among the given array only, in its own order and without the grid. Null entries are
// allowed, since FindNearest skips them. Unlike in FindObject, an exception passes on to the
// caller.
CDrawObject* CVantroView::FindNearestInArray(const CDrawObjectPtrArray& array, const CFPoint& point,
                                             const std::vector<int>& types, bool snapping, bool filtered) {
  if (m_document == nullptr)
    return nullptr;
  const PickRules rules = MakePickRules(types, snapping, filtered);
  PickCandidates record(rules.tolerance);
  record.m_enabled = 1;
  const std::vector<CDrawObject*> candidates(array.Objects().begin(), array.Objects().end());
  CDrawObject* found = FindNearest(candidates, point, rules, record);
  if (found == nullptr) {
    CFPoint first = point;
    found = record.Best(first);
  }
  return found;
}

int CVantroView::SelectionFilterAccepts(CDrawObject* entity, bool explodable) const {
  // Layers are the pick's business; here only the entity and the filter.
  return PassesSelectionFilter(entity, false, explodable) ? 1 : 0;
}

CDrawObject* CVantroView::PickToggle(const CFPoint& point, unsigned commandId) {
  using namespace EntityType;
  // Left empty for the other commands, which then pick any type.
  std::vector<int> types;
  switch (commandId) {
    case CommandIds::kHG:
      types = {kHatch};
      break;
    case CommandIds::kOT:
      types = {kLine, kArc, kBezier, kCircle, kComplexCurve, kEllipse, kParabola, kEllipticalArc};
      break;
    case CommandIds::kFG:
      types = {kFill};
      break;
    default:
      break;
  }
  // The selection filter is left out of the search and applied to the result, where the explode
  // command can pass its own flag. If the nearest entity fails it, the pick gives null and does
  // not go on to the next nearest.
  CDrawObject* found = FindObject(point, types, commandId == CommandIds::kOI, false);
  if (found == nullptr || SelectionFilterAccepts(found, commandId == CommandIds::kEX) == 0)
    return nullptr;
  const Settings& configuration = *GetSettingValues();
  const bool wasHighlighted = found->IsHighlighted();
  found->SetHighlighted(!wasHighlighted);
  // Remembers the entity last highlighted here. Clicking it again clears both the highlight and
  // the memory, while switching off a different entity leaves the memory as it was.
  if (!wasHighlighted)
    m_lastPointedPick = found;
  else if (m_lastPointedPick == found)
    m_lastPointedPick = nullptr;
  if (wasHighlighted) {
    if (configuration.Highlight != 0)
      DrawObjects(CDrawObjectPtrArray(found), 0, kNoInheritedColor);
  } else {
    DrawObjects(CDrawObjectPtrArray(found), 2, configuration.HighlightColor);
  }
  return found;
}
