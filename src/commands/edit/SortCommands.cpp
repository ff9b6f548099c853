// The window and vector sort.
#include "commands/edit/SortCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/TransformedCopies.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <unordered_map>

// Sorts curves into one running chain, each reversed where needed so that it starts near the end
// of the one before. The window command collects objects through two corners, while the selection
// command starts from the highlighted objects; both then share the steps for the first object and
// the starting point. SortChain builds the chain on clones, shows it and asks for consent, and
// only then replaces the originals in chain order. SortIntoChainOrder does the ordering by
// alternating between touching objects and a jump to a near one.
IMPLEMENT_SERIAL(CWindowSortCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionSortCommand, CWindowSortCommand, 1, ClassCategory::plain);

namespace {

// The curves the window sort takes.
const std::vector<int>& SortableKinds() {
  static const std::vector<int> kKinds = {EntityType::kLine,      EntityType::kArc,      EntityType::kCircle,
                                         EntityType::kEllipse,   EntityType::kBezier,   EntityType::kParabola,
                                         EntityType::kEllipticalArc, EntityType::kComplexCurve};
  return kKinds;
}

CFPoint FirstVertex(const CDrawObject& object) {
  CFPoint p;
  object.GetStartPoint(p);
  return p;
}

CFPoint LastVertex(const CDrawObject& object) {
  CFPoint p;
  object.GetEndPoint(p);
  return p;
}

// The last index of the chain that ends at index: every later object that
// touches the chain's end follows it, reversed when it runs the other way.
std::size_t ExtendChain(std::vector<CDrawObject*>& objects, std::size_t index, double tolerance) {
  // Positions up to index are settled and the rest are candidates. Distances must be strictly
  // below the tolerance, so a tolerance of 0 joins nothing. When both ends of a candidate touch,
  // the start wins and the object keeps its direction.
  CFPoint end = LastVertex(*objects[index]);
  std::size_t i = index + 1;
  while (i < objects.size()) {
    CDrawObject& candidate = *objects[i];
    const bool startTouches = PointDistance(FirstVertex(candidate), end) < tolerance;
    const bool endTouches = !startTouches && PointDistance(LastVertex(candidate), end) < tolerance;
    if (!startTouches && !endTouches) {
      ++i;
      continue;
    }
    if (endTouches)
      candidate.Reverse();
    // The swap puts the match right behind the chain and sends the skipped object to the freed
    // place. The scan then restarts, because an object passed over earlier may touch the new end.
    std::swap(objects[index + 1], objects[i]);
    ++index;
    end = LastVertex(*objects[index]);
    i = index + 1;
  }
  return index;
}

// The object from index on with the end nearest to p comes to index (reversed
// when its last vertex is the nearer one); ties keep the earlier object.
void TakeNearest(std::vector<CDrawObject*>& objects, const CFPoint& p, std::size_t index) {
  // index must be a valid position, as its object supplies the first distance to beat. The strict
  // comparisons below leave an equal distance with the earlier choice.
  double best = PointDistance(p, FirstVertex(*objects[index]));
  std::size_t chosen = index;
  bool reverse = false;
  for (std::size_t i = index; i < objects.size(); ++i) {
    const double first = PointDistance(p, FirstVertex(*objects[i]));
    const double last = PointDistance(p, LastVertex(*objects[i]));
    if (first < best) {
      best = first;
      chosen = i;
      reverse = false;
    } else if (last < best) {
      best = last;
      chosen = i;
      reverse = true;
    }
  }
  std::swap(objects[index], objects[chosen]);
  if (reverse)
    objects[index]->Reverse();
}

}  // namespace

void SortIntoChainOrder(std::vector<CDrawObject*>& objects, CDrawObject* first, const CFPoint& start,
                        double tolerance) {
  // When first is not in the list, the list and the directions stay as they are.
  const auto found = std::find(objects.begin(), objects.end(), first);
  if (objects.empty() || found == objects.end())
    return;
  std::iter_swap(objects.begin(), found);
  // The starting point only decides which way the first object runs; on equal distances it keeps
  // its direction.
  if (PointDistance(LastVertex(*first), start) < PointDistance(FirstVertex(*first), start))
    first->Reverse();
  // Traced on one axis with tolerance 0.1: A runs 0 to 1, C 5 to 6, B 2 to 1, and A is first.
  // ExtendChain skips C, finds B's end at 1, reverses B and swaps it forward, giving A, B, C with
  // n = 1. TakeNearest then starts from 2, where C's first vertex is 3 away and its last 4, so C
  // follows unreversed. n becomes 2 and the loop ends.
  std::size_t n = ExtendChain(objects, 0, tolerance);
  while (n + 1 < objects.size()) {
    TakeNearest(objects, LastVertex(*objects[n]), n + 1);
    n = ExtendChain(objects, n + 1, tolerance);
  }
}

// Returning false keeps the command alive for the points to come; SortChain's step reports kDone
// when it is over.
bool CWindowSortCommand::Start() {
  SetStep(0);
  return false;
}

QString CWindowSortCommand::GetTitle() const {
  return m_vectorSort ? QStringLiteral("(Vector Sort)") : QStringLiteral("(Window Sort)");
}

QString CWindowSortCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Select first corner of window> ");
    case 1:
      return QStringLiteral("Select opposite corner of window> ");
    case 2:
      return QStringLiteral("Select first object> ");
    case 3:
      return QStringLiteral("Select starting point> ");
    default:
      return {};
  }
}

// Drawing the same rectangle a second time takes it off the screen, and m_shown guards against an
// odd extra call that would leave one behind. It has to run while the step is still 1 and before
// m_opposite changes, or it would miss the rectangle drawn last.
void CWindowSortCommand::EraseRubberBand() {
  if (GetStep() == 1 && m_shown) {
    DrawRubberRect(m_corner, m_opposite);
    m_shown = false;
  }
}

void CWindowSortCommand::OnCancel() {
  // Goes before the base class call, since the erase depends on the current step.
  EraseRubberBand();
  ClearMacroEntityLists();
  // m_first is set together with the highlight of the picked object, so without it there is no
  // such highlight to remove.
  if (m_first)
    RedrawObjects(m_objects, false);
  CCommand::OnCancel();
}

void CWindowSortCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  EraseRubberBand();
  m_opposite = point;
  DrawRubberRect(m_corner, m_opposite);
  m_shown = true;
}

CCommandResult CWindowSortCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
      // Both corners start equal, so the first rectangle is empty until the mouse moves.
      m_corner = m_opposite = point;
      NextStep();
      DrawRubberRect(m_corner, m_opposite);
      m_shown = true;
      return {};
    case 1: {
      EraseRubberBand();
      m_opposite = point;
      CDrawObjectPtrArray inside;
      if (CommandView* view = GetCommandView())
        view->SelectInRect(CFRect(m_corner, m_opposite), false, inside);
      const std::vector<int>& kinds = SortableKinds();
      // The window may catch objects of other types; only the kinds that can be chained are kept,
      // and the selection filter then works on that list.
      for (CDrawObject* object : inside.Objects()) {
        if (std::find(kinds.begin(), kinds.end(), object->GetTypeCode()) != kinds.end())
          m_objects.Add(object);
      }
      ApplySelectionFilter(m_objects, true, false, GetCommandId());
      NextStep();
      return {};
    }
    case 2: {
      m_pick = point;
      CDrawObject* picked = nullptr;
      if (CommandView* view = GetCommandView())
        picked = view->FindObject(point, {});
      const auto& objects = m_objects.Objects();
      // A pick outside the collected objects is refused without a change of step, so the user can
      // try again at once.
      if (!picked || std::find(objects.begin(), objects.end(), picked) == objects.end()) {
        ShowNotFoundWarning(QStringLiteral("Object not found, please try again."));
        return {};
      }
      m_first = picked;
      if (CommandView* view = GetCommandView()) {
        CDrawObjectPtrArray one;
        one.Add(picked);
        view->DrawObjectsHighlighted(one, GetSettingValues()->HighlightColor);
      }
      NextStep();
      return {};
    }
    // The command ends here whether or not the user accepts the chain.
    case 3:
      m_start = point;
      SortChain();
      return CCommandResult(CCommandResult::kDone);
    default:
      return {};
  }
}

void CWindowSortCommand::SortChain() {
  if (!m_first || m_objects.IsEmpty())
    return;
  // The chain is built on copies: the drawing's objects keep their order,
  // direction and colour until the user accepts.
  std::vector<std::unique_ptr<CDrawObject>> copies;
  // copies and originalOf share one index, slot by slot, and are not reordered. SortIntoChainOrder
  // shuffles order alone, so a copy's place in the chain says nothing about its original.
  std::vector<CDrawObject*> order;
  std::vector<CDrawObject*> originalOf;
  CDrawObject* firstCopy = nullptr;
  for (CDrawObject* object : m_objects.Objects()) {
    copies.push_back(object->Clone());
    copies.back()->SetHighlighted(false);
    order.push_back(copies.back().get());
    originalOf.push_back(object);
    if (object == m_first)
      firstCopy = copies.back().get();
  }
  SortIntoChainOrder(order, firstCopy, m_start, m_tolerance);
  CDrawObjectPtrArray shown;
  for (CDrawObject* copy : order)
    shown.Add(copy);
  CommandView* view = GetCommandView();
  if (view) {
    view->EraseObjects(m_objects);
    view->DrawObjectsHighlighted(shown, GetSettingValues()->HighlightColor);
  }
  const bool accepted = ShowMessageBox(QStringLiteral("Accept?"), MB_YESNO) == IDYES;
  // The preview is erased before the question's outcome is handled, because on refusal the copies
  // are destroyed when the method returns.
  if (view)
    view->EraseObjects(shown);
  if (!accepted) {
    if (view)
      view->RedrawObjects(m_objects);
    return;
  }
  const WaitCursor wait;
  DrawingTransaction change = BeginChange(kUndoChange);
  // Leads from a copy back to its slot. For originals A, B, C and the chain A, C, B the slots come
  // out as 0, 2, 1, and Modify is called for A, C, B in turn. The map is built before the copies
  // are moved; its keys are plain addresses, so emptying a slot does not disturb the lookup.
  std::unordered_map<CDrawObject*, std::size_t> slotOf;
  for (std::size_t i = 0; i < copies.size(); ++i)
    slotOf.emplace(copies[i].get(), i);
  for (CDrawObject* copy : order) {
    const std::size_t slot = slotOf.at(copy);
    originalOf[slot]->SetHighlighted(false);
    change.Modify(originalOf[slot], std::move(copies[slot]));
  }
  change.Commit();
}

// Enters the shared steps at 2, as the selection takes the place of the window. Without a
// selection it returns true and the command ends before asking for a point. m_vectorSort only
// changes the title.
bool CSelectionSortCommand::Start() {
  m_vectorSort = true;
  if (!TakeHighlightedSelection(*this, m_objects))
    return true;
  RedrawObjects(m_objects, false);
  SetStep(2);
  return false;
}

namespace {

constexpr CommandRow kSortCommandsRows[] = {
    {"WO", CommandIds::kWO, RUNTIME_CLASS(CWindowSortCommand), "Window Sort", "Utility", 0},
    {".X6", CommandIds::kDotX6, RUNTIME_CLASS(CSelectionSortCommand)},
};

}  // namespace

COMMAND_FAMILY(SortCommands, CommandSet::kMain, kSortCommandsRows)
