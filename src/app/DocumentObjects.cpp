// The document's side of the entities: the current tab's array reached,
// added to, pruned, walked and collected, and the cached drawing extents.
#include "app/CVantroDoc.h"
#include "app/NewObjectsCount.h"
#include "app/ObjectsExtents.h"
#include "app/ScreenLabelCount.h"

#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "platform/Exceptions.h"
#include "util/EntityTypeCodes.h"
#include "util/ObjectTypeNames.h"
#include "util/ParallelParts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <set>
#include <span>
#include <unordered_set>

namespace {

// Holds the document's access to the entities of its tabs: new objects enter the current tab's
// array, are found by index, gathered into pointer lists under various filters, and are pruned
// from it again. Adding raises m_extentsObjectCount, and FollowExtents then either widens the
// cached extents or marks them stale, so that GetExtents recomputes them on demand. The cached box
// of labels sized by the screen follows the same changes beside the extents. The first two objects
// of a layout obey special extents rules, so most shortcuts step aside while so few are present.
// Large walks are split over threads where each part can work without touching another part's
// objects.
constexpr int kMaxReportedObjects = 20;

// The flag widens the set of curves: GetEditableCurves passes true and also gets parabolas and
// elliptical arcs, while GetEditableHighlightedCurves passes false and treats those two as objects
// to drop.
bool IsCurveType(int code, bool withCurveKinds) {
  if (code == EntityType::kLine || code == EntityType::kArc || code == EntityType::kBezier ||
      code == EntityType::kComplexCurve)
    return true;
  return withCurveKinds && (code == EntityType::kParabola || code == EntityType::kEllipticalArc);
}

// The extents union of the view and zoom helpers: empty (1e9 / -1e9) until
// something was examined; a flat rectangle counts only for the types given.
class ExtentsUnion {
public:
  // The rectangle is normalised before it is compared, so left and bottom can go to the minimum
  // and right and top to the maximum. From the starting 1e9 and -1e9, a first box of (2, 3, 7, 9)
  // wins all four comparisons and leaves a minimum of (2, 3) and a maximum of (7, 9).
  void Take(CFRect r, bool flatCounts) {
    m_examined = true;
    r.NormalizeRect();
    if (r.IsDegenerate() && !flatCounts)
      return;
    m_min.x = std::min(m_min.x, r.left);
    m_min.y = std::min(m_min.y, r.bottom);
    m_max.x = std::max(m_max.x, r.right);
    m_max.y = std::max(m_max.y, r.top);
  }
  // A point is a box without size, so it has to ask for flat boxes to count or Take would drop it.
  void TakePoint(const CFPoint& p) { Take(CFRect(p.x, p.y, p.x, p.y), true); }
  [[nodiscard]] CFRect Result() const {
    CFRect r(m_min.x, m_min.y, m_max.x, m_max.y);
    if (m_examined)
      r.NormalizeRect();
    return r;
  }

private:
  CFPoint m_min{1e9, 1e9};
  CFPoint m_max{-1e9, -1e9};
  bool m_examined = false;
};

// Points and component placements may have a box without area and still mark a place in the
// drawing; other types with such a box are skipped by the callers that rely on this test.
bool FlatCounts(const CDrawObject& object) {
  const int code = object.GetTypeCode();
  return code == EntityType::kPoint || code == EntityType::kComponentPlacement;
}

// The layers new objects reach: those of the table by number, any other
// number in a set (a million objects name a few layers).
struct LayersReached {
  // One char per layer lets a thread mark a layer with a plain store, without allocating or
  // searching. Numbers outside 0 to kMaxLayerLimit - 1 would index past the table, so they go to
  // the set.
  std::vector<char> table = std::vector<char>(size_t(kMaxLayerLimit), 0);
  std::set<int> others;
  void Take(int layer) {
    if (layer >= 0 && layer < kMaxLayerLimit)
      table[size_t(layer)] = 1;
    else
      others.insert(layer);
  }
};

// Marks in use, in the order of their numbers, the layers any part reached.
void MarkLayersUsed(CVantroDoc& document, std::span<const LayersReached> reached) {
  // This runs after the parts have finished, on the calling thread, so SetLayerUsed is called once
  // per layer reached and not once per object, nor from several threads.
  for (int layer = 0; layer < kMaxLayerLimit; ++layer) {
    if (std::any_of(reached.begin(), reached.end(),
                    [layer](const LayersReached& part) { return part.table[size_t(layer)] != 0; }))
      document.SetLayerUsed(layer, true);
  }
  std::set<int> others;
  for (const LayersReached& part : reached)
    others.insert(part.others.begin(), part.others.end());
  for (const int layer : others)
    document.SetLayerUsed(layer, true);
}

}  // namespace

// ---- Arrays

CDrawObject* CVantroDoc::GetObjectAt(qsizetype index) {
  // Any index outside the array answers null. The walks below rely on this to find their end:
  // GetNextObject simply asks for one past the last object.
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  return index >= 0 && index < objects.GetSize() ? objects.GetAt(index) : nullptr;
}

const CDrawObjectArray& CVantroDoc::GetModelOrCurrentArray(bool model) {
  return model ? m_tabs->GetObjectArray(0) : GetCurrentObjectArray();
}

// Reading goes through the writable accessor, so both answer the same array by one rule.
const CDrawObjectArray& CVantroDoc::GetDrawingArray() { return WritableDrawingArray(); }

CDrawObjectArray& CVantroDoc::WritableDrawingArray() {
  // While a layout tab is current the drawing itself is tab 0; otherwise the current tab's own
  // array is the drawing.
  return m_tabs->IsLayoutTab(-1) ? m_tabs->WritableObjectArray(0) : WritableObjects();
}

// ---- Adding

void CVantroDoc::AppendToLayout(CDrawObjectArray& objects, bool checkValues, CDrawObjectPtrArray& added,
                                CommitResult& result, const std::function<void(CDrawObject&)>& stamp,
                                const std::function<void()>& betweenPieces, qsizetype piece) {
  // An empty array returns before anything is reserved, numbered or reported, which also lets the
  // code below count on at least one object.
  if (objects.IsEmpty())
    return;
  CDrawObjectArray& target = WritableObjects();
  // Most often every object is taken: then they move over in one go, after
  // one walk on several threads that stamps, checks and numbers them and
  // finds their layers (each thread touches only the objects of its part).
  const qsizetype first = target.GetSize();
  const qsizetype count = objects.GetSize();
  const qsizetype parts = PartsForCount(size_t(count));
  // A char per part and not vector<bool>, whose packed bits would make threads writing
  // neighbouring parts race on the same byte.
  std::vector<char> partTakesAll(size_t(parts), 1);
  std::vector<LayersReached> partLayers(static_cast<size_t>(parts));
  // The list of what is added is made piece by piece too (a copy of
  // millions costs fresh pages).
  if (!betweenPieces || piece <= 0)
    piece = std::max<qsizetype>(count, 1);
  // Holds the pointers gathered between pieces. It becomes the caller's list only if every object
  // is taken; the one by one path below ignores it and fills added itself.
  CDrawObjectPtrArray listed;
  if (betweenPieces) {
    try {
      // Reserved before any object is stamped or numbered, so a failure here leaves the given
      // array untouched with the caller.
      listed.Reserve(count);
    } catch (const std::exception&) {
      result.messages.append(QStringLiteral("Error adding objects"));
      return;
    }
  }
  // Without a betweenPieces callback the piece equals the count and this loop runs once. With 10
  // objects and a piece of 4 it covers 0-3, 4-7 and 8-9, and the callback runs after the first two
  // pieces only.
  for (qsizetype start = 0; start < count; start += piece) {
    const qsizetype length = std::min(piece, count - start);
    ForEachPart(size_t(length), parts, [&](qsizetype part, size_t from, size_t to) {
      bool all = true;
      LayersReached& layers = partLayers[size_t(part)];
      // The indices from ForEachPart are relative to the piece, so start is added to reach the
      // object's place in the whole array.
      for (size_t i = size_t(start) + from; i < size_t(start) + to; ++i) {
        CDrawObject* object = objects.GetAt(qsizetype(i));
        // A null entry cannot move over with the rest, so it sends the whole call to the one by
        // one path, which drops it.
        if (object == nullptr) {
          all = false;
          continue;
        }
        // Stamping happens here for both paths and before the layer is read, since the stamp may
        // change the object. It runs on several threads at once, so a stamp must not write to
        // state shared between objects.
        if (stamp)
          stamp(*object);
        all = all && !(checkValues && object->HasNaNVertex());
        // Each entity is found by its place in this array, not the one it came from.
        object->SetObjectId(int(first + qsizetype(i)));
        layers.Take(object->GetLayer());
      }
      if (!all)
        partTakesAll[size_t(part)] = 0;
    });
    if (betweenPieces) {
      listed.AddAll(std::span(objects.begin() + start, objects.begin() + start + length));
      if (start + length < count)
        betweenPieces();
    }
  }
  // The ready list can replace the caller's only when that one is empty; otherwise its earlier
  // entries would be lost, and the new pointers are appended instead.
  const bool listedAll = listed.GetSize() == count && added.IsEmpty();
  // One null or one refused vertex in any part rules out the move in one go, because the numbers
  // given above assume that every object lands at first + i.
  if (std::all_of(partTakesAll.begin(), partTakesAll.end(), [](char all) { return all != 0; })) {
    try {
      // An empty layout takes the array itself.
      if (first > 0)
        target.Reserve(first + count);
      if (!listedAll)
        added.Reserve(added.GetSize() + count);
    } catch (const std::exception&) {
      result.messages.append(QStringLiteral("Error adding objects"));
      return;
    }
    // Everything that is guarded against running out of memory is reserved above, so the array
    // changes hands only once the room for it is there.
    target.TakeAll(objects);
    if (listedAll)
      added = std::move(listed);
    else
      added.AddAll(std::span(target.begin() + first, target.end()));
    // The count must grow with the array: the extents code compares it with the size of a change
    // to tell whether a layout still has only its first objects.
    m_extentsObjectCount += int(count);
    MarkLayersUsed(*this, partLayers);
    return;
  }
  // Some objects will be left out, so each is taken over by itself. Ownership passes through this
  // vector, and the given array is empty until leftovers are put back.
  std::vector<std::unique_ptr<CDrawObject>> taken;
  taken.reserve(size_t(objects.GetSize()));
  // From the back, so no element of the given array moves twice.
  while (!objects.IsEmpty())
    taken.push_back(objects.Detach(objects.GetSize() - 1));
  // Detaching from the back gave the objects in reverse; turning them round restores the order in
  // which they are to be added, which is also their order in the drawing.
  std::reverse(taken.begin(), taken.end());
  QStringList rejected;
  LayersReached reached;
  size_t next = 0;
  try {
    // If this fails, next is still 0 and the loop at the end hands every object back to the
    // caller.
    target.Reserve(target.GetSize() + qsizetype(taken.size()));
    for (; next < taken.size(); ++next) {
      std::unique_ptr<CDrawObject> object = std::move(taken[next]);
      if (!object)
        continue;
      if (checkValues && object->HasNaNVertex()) {
        rejected.append(GetObjectTypeName(object.get()));
        continue;
      }
      CDrawObject* entity = object.get();
      // Numbered again from the place Add returns, since refused entries shift the rest: with 5
      // objects present and the second of three refused, the third gets 6 and not the 7 given in
      // the walk.
      entity->SetObjectId(int(target.Add(std::move(object))));
      ++m_extentsObjectCount;
      added.Add(entity);
      reached.Take(entity->GetLayer());
    }
  } catch (const std::exception&) {
    result.messages.append(QStringLiteral("Error adding objects"));
  }
  // Marks only layers of objects really added, so a layer used solely by refused objects stays as
  // it was. The per-part layers of the walk are not used here, as they include the refused ones.
  MarkLayersUsed(*this, std::span(&reached, 1));
  // What was not reached stays with the caller.
  for (size_t i = next; i < taken.size(); ++i) {
    if (taken[i])
      objects.Add(std::move(taken[i]));
  }
  if (!rejected.isEmpty()) {
    // The number refused is taken before the list is shortened: with 25 invalid objects the result
    // says 25 and the message names the first 20.
    result.refused = int(rejected.size());
    rejected = rejected.mid(0, kMaxReportedObjects);
    result.messages.append(QStringLiteral("Invalid objects not added to drawing\n") +
                           rejected.join(QLatin1Char('\n')));
  }
}

std::set<int> CVantroDoc::LockedLayersReached(const CDrawObjectArray& objects, const CLayerTable& layers) {
  std::set<int> locked;
  Settings* configuration = GetSettingValues();
  const bool addToLocked = configuration && configuration->AddToLockedLayer;
  // An empty result means that nothing stands in the way. That includes a drawing without objects,
  // where locked layers do not hold back what is loaded, and the setting that allows adding to
  // locked layers.
  if (GetCurrentObjectArray().IsEmpty() || !layers.AnyLocked() || addToLocked)
    return locked;
  for (const auto& object : objects) {
    const int layer = object->GetLayer();
    if (layers.IsLocked(layer))
      locked.insert(layer);
  }
  return locked;
}

bool CVantroDoc::PrepareLoadedObjects(CDrawObjectArray& objects, const CLayerTable& layers,
                                      LoadedMergePolicy policy) {
  // A refusal also deletes the objects passed in, so after false the caller has an empty array and
  // the document has gained nothing.
  if (policy == LoadedMergePolicy::kRefuseIfLocked && !LockedLayersReached(objects, layers).empty()) {
    objects.DeleteAll();
    return false;
  }
  // A negative m_mergeLayer means that objects keep their own layers. With neither an offset nor a
  // layer to apply, the simple walk is enough.
  if (!m_merging && m_mergeLayer < 0) {
    // A million objects of a plain load: only their document to set, on every processor.
    const std::size_t count = std::size_t(objects.GetSize());
    ForEachPart(count, PartsForCount(count), [&](qsizetype, std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i)
        objects.GetAt(qsizetype(i))->SetDocument(this);
    });
    return true;
  }
  // Stays the identity and unused unless a merge is running; each object is moved by it once,
  // before its layer is replaced.
  CFTransform offset;
  if (m_merging)
    offset.Translate(m_mergeOffset);
  for (const auto& object : objects) {
    object->SetDocument(this);
    if (m_merging)
      object->Transform(offset);
    if (m_mergeLayer >= 0)
      object->SetLayer(m_mergeLayer);
  }
  // The layer applies to one load only; without this reset the next load would be forced onto it
  // too.
  m_mergeLayer = -1;
  return true;
}

// ---- Deleting

void CVantroDoc::DeleteObjectsFrom(const CDrawObjectPtrArray& objects, qsizetype start) {
  // Pointers from start onwards are collected as a set, so entries that occur twice are harmless
  // and each lookup below costs about the same however many are deleted. The addresses are
  // compared, never followed.
  std::unordered_set<const CDrawObject*> doomed;
  for (qsizetype i = std::max<qsizetype>(start, 0); i < objects.GetSize(); ++i)
    doomed.insert(objects.GetAt(i));
  if (doomed.empty())
    return;
  // One pass over the array: removing entries one by one would move the
  // tail of a large drawing once per entity.
  CDrawObjectArray& array = WritableObjects();
  std::vector<std::unique_ptr<CDrawObject>> entries;
  entries.reserve(size_t(array.GetSize()));
  while (!array.IsEmpty())
    entries.push_back(array.Detach(array.GetSize() - 1));
  bool deleted = false;
  // The entries were detached from the back, so walking them in reverse restores the old order: A,
  // B, C was stored as C, B, A and is read as A, B, C again. Pointers the caller still holds to
  // deleted objects are dangling after this.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (doomed.count(it->get()) != 0) {
      it->reset();
      deleted = true;
    } else {
      array.Add(std::move(*it));
    }
  }
  // Pointers that were not found in the current tab delete nothing, and then the quick list need
  // not follow.
  if (deleted)
    SyncQuickList();
}

// Keeps the first count objects. A count at or beyond the size changes nothing, and a negative one
// empties the array.
void CVantroDoc::TruncateObjects(qsizetype count) {
  CDrawObjectArray& objects = WritableObjects();
  if (count >= objects.GetSize())
    return;
  // Deleting from the back means no remaining object has to move up.
  for (qsizetype i = objects.GetSize() - 1; i >= count && i >= 0; --i)
    objects.DeleteAt(i);
  SyncQuickList();
}

// ---- Walks

bool CVantroDoc::GetFirstObject(CDrawObject*& object, int& index) {
  // Erased objects and hidden layers are not skipped by this walk; a caller that minds them has to
  // test each object itself.
  object = GetObjectAt(0);
  index = object ? 0 : -1;
  return object != nullptr;
}

bool CVantroDoc::GetNextObject(CDrawObject*& object, int& index) {
  // At the end both arguments keep their values, so the caller still holds the last object. An
  // index of -1 starts the walk at object 0.
  CDrawObject* next = GetObjectAt(index + 1);
  if (!next)
    return false;
  object = next;
  ++index;
  return true;
}

bool CVantroDoc::GetLastVisibleObject(CDrawObject*& object, int& index) {
  // Starting one past the last index makes the last object the first candidate of the backward
  // search.
  index = GetObjectCount();
  return GetPreviousVisibleObject(object, index);
}

bool CVantroDoc::GetPreviousVisibleObject(CDrawObject*& object, int& index) {
  CLayerTable& layers = GetLayerTable();
  // The index is limited to the present count, so a walk survives a drawing that shrank meanwhile:
  // with index 10 and 4 objects left the search goes on at 3.
  for (int i = std::min(index, GetObjectCount()) - 1; i >= 0; --i) {
    CDrawObject* candidate = GetObjectAt(i);
    if (candidate && !candidate->IsErased() && layers.IsObjectDisplayed(*candidate)) {
      object = candidate;
      index = i;
      return true;
    }
  }
  // Unlike GetNextObject, a failed search clears both arguments, so a stale object cannot be taken
  // for a result.
  object = nullptr;
  index = -1;
  return false;
}

int CVantroDoc::CountObjects(bool all) {
  CLayerTable& layers = GetLayerTable();
  int count = 0;
  for (const auto& object : GetCurrentObjectArray()) {
    // The all flag lifts the layer test only; erased objects are not counted either way.
    if (!object->IsErased() && (all || layers.IsObjectDisplayed(*object)))
      ++count;
  }
  return count;
}

// ---- Collections

void CVantroDoc::GetEditableObjects(CDrawObjectPtrArray& objects, bool all) {
  // Objects are appended to what the list already holds, here and in the collectors below; none of
  // them empties it first. The pointers stay owned by the drawing.
  CLayerTable& layers = GetLayerTable();
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased() && (all || layers.IsObjectEditable(object->GetLayer(), 0, false, false)))
      objects.Add(object.get());
  }
}

void CVantroDoc::CollectEditable(CDrawObjectPtrArray& objects) { GetEditableObjects(objects, false); }

void CVantroDoc::FilterEditable(CDrawObjectPtrArray& objects) {
  CLayerTable& layers = GetLayerTable();
  // Goes backwards because RemoveAt shifts later entries down; going forwards would skip the entry
  // after each one removed.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    if (object->IsDegenerate() || !layers.IsObjectEditable(object->GetLayer(), 0, false, false))
      objects.RemoveAt(i);
  }
}

void CVantroDoc::GetEditableCurves(CDrawObjectPtrArray& objects) {
  CLayerTable& layers = GetLayerTable();
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased() && IsCurveType(object->GetTypeCode(), true) &&
        layers.IsObjectEditable(object->GetLayer(), 0, false, false))
      objects.Add(object.get());
  }
}

void CVantroDoc::GetDisplayedObjects(CDrawObjectPtrArray& objects) {
  CLayerTable& layers = GetLayerTable();
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased() && layers.IsObjectDisplayed(*object))
      objects.Add(object.get());
  }
}

void CVantroDoc::GetHighlightedObjects(CDrawObjectPtrArray& objects) {
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased() && object->IsHighlighted())
      objects.Add(object.get());
  }
}

// Highlighted objects are sought in the current tab, where they can be seen and picked, but a full
// collection made from a layout tab reads tab 0 instead.
void CVantroDoc::CollectObjects(CDrawObjectPtrArray& objects, bool highlightedOnly) {
  const CDrawObjectArray& source =
      m_tabs->IsLayoutTab(-1) && !highlightedOnly ? m_tabs->GetObjectArray(0) : GetCurrentObjectArray();
  for (const auto& object : source) {
    if (!object->IsErased() && (!highlightedOnly || object->IsHighlighted()))
      objects.Add(object.get());
  }
}

// Erased references are included, as neither the erased flag nor the layer is looked at.
void CVantroDoc::GetXRefObjects(CDrawObjectPtrArray& objects) {
  for (const auto& object : GetCurrentObjectArray()) {
    if (object->GetTypeCode() == EntityType::kExternalReference)
      objects.Add(object.get());
  }
}

void CVantroDoc::CloneDisplayed(const CDrawObjectArray& source, CDrawObjectArray& target, bool sort) {
  target.DeleteAll();
  try {
    CLayerTable& layers = GetLayerTable();
    // Clones gather here first, so if cloning one object throws, the target has not received any
    // of the others.
    std::vector<std::unique_ptr<CDrawObject>> clones;
    for (const auto& object : source) {
      if (!object->IsErased() && layers.IsObjectDisplayed(*object))
        clones.push_back(object->Clone());
    }
    if (sort) {
      // The sort is stable: clones with the same draw order keep their order in the source array,
      // which decides what lies on top among them.
      std::stable_sort(clones.begin(), clones.end(),
                       [](const auto& a, const auto& b) { return a->GetDrawOrder() < b->GetDrawOrder(); });
    }
    for (auto& clone : clones)
      target.Add(std::move(clone));
  } catch (const std::exception&) {
    // Swallowed: the preview stays empty rather than failing.
  }
}

void CVantroDoc::UnhighlightArray(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects.Objects()) {
    if (object->IsHighlighted())
      object->SetHighlighted(false);
  }
}

// ---- Extents

CFRect CVantroDoc::GetDefaultExtents() {
  // The box used when nothing in the layout can be measured: from the origin to the configured
  // limits, or an empty one when there are no settings.
  const Settings* configuration = GetSettingValues();
  return configuration ? CFRect(0.0, 0.0, configuration->WidthLimit, configuration->HeightLimit) : CFRect();
}

// Forgets the first counted object as well, so the next recompute searches for it again. The
// object count is refreshed only when it is zero or less, because RecomputeExtents would answer
// the default box for a zero.
void CVantroDoc::InvalidateExtents() {
  m_screenLabels->Forget();
  m_extentsStale = true;
  m_extentsFirstIndex = -1;
  m_drawIndex = -1;
  if (m_extentsObjectCount <= 0)
    m_extentsObjectCount = GetObjectCount();
}

// Differs from InvalidateExtents in two ways: the object count is always taken afresh, and the
// index of the first counted object is kept.
void CVantroDoc::ResetDrawState() {
  m_screenLabels->Forget();
  m_extentsStale = true;
  m_drawIndex = -1;
  m_extentsObjectCount = GetObjectCount();
}

// Brings the cached boxes up to date after a change. A complete count made beforehand is taken
// first, as it answers everything; the screen labels are followed before the stale test because
// their box may still be valid when the extents are not.
void CVantroDoc::FollowExtents(const DrawingChange& change) {
  // Points erased before they were summarised may be back.
  if (change.fromUndo)
    m_labelsSummarised.Clear();
  if (TakeNewObjectsCount(change))
    return;
  FollowScreenLabels(change);
  // Stale extents will be computed from all objects when next asked for, so widening them now
  // would be wasted work.
  if (m_extentsStale)
    return;
  // The first objects of a layout are counted by their own rules.
  if (!change.hidden.IsEmpty() || m_extentsObjectCount <= change.shown.GetSize() + 2) {
    InvalidateExtents();
    return;
  }
  // New points answer their extents from label summaries, never built labels.
  CPointObject::SummarizeLabels(change.shown);
  CLayerTable& layers = GetLayerTable();
  for (CDrawObject* object : change.shown) {
    CFRect r;
    if (!object->IsErased() && layers.IsObjectDisplayed(*object) && GetCountedExtents(*object, r))
      ExtendExtents(*object, r);
  }
}

CFRect CVantroDoc::GetExtents() {
  // An empty box is treated as stale too. The result is also written to the current tab's record,
  // so that record is in step each time this returns.
  if (m_extentsStale || m_extents.IsEmpty())
    RecomputeExtents();
  CTabSettings& tab = m_tabs->GetCurrentTab();
  tab.extentsStale = m_extentsStale;
  tab.cachedExtents = m_extents;
  return m_extents;
}

namespace {

// Once a union holds a point or an area, normalised, each rectangle only
// widens it: any split into parts, united in order, gives the same bits.
bool UnitesInAnyOrder(const CFRect& r) {
  // Holds the precondition for splitting a union over threads; a box that is still reversed or has
  // held nothing fails it, and its caller then walks on one object at a time.
  return (r.hasPoints || !r.IsEmpty()) && r.left <= r.right && r.bottom <= r.top;
}

bool CountsReadingOnly(const CDrawObject& object) {
  // Only a point answers the point's type code: no cast need be searched for.
  return object.GetTypeCode() == EntityType::kPoint &&
         static_cast<const CPointObject&>(object).HasExtentsFromSummary();
}

}  // namespace

// Answers whether any displayed point has a label sized by the screen. fixed receives the union in
// drawing coordinates and reach the separate union of those labels' own boxes, which has to stay
// apart because its size in the drawing changes with the zoom.
bool CVantroDoc::GetScreenLabelExtents(CFRect& fixed, CFRect& reach) {
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  CLayerTable& layers = GetLayerTable();
  // The kept sums are used as long as they match both the objects and the layer table; otherwise a
  // full walk refreshes them.
  if (!m_screenLabels->Holds(objects, layers)) {
    ScreenLabelSums sums;
    CountScreenLabels(sums);
    m_screenLabels->Keep(objects, layers, sums);
  }
  const ScreenLabelSums& sums = m_screenLabels->Kept();
  fixed = sums.fixed;
  reach = sums.reach;
  // As the extents: a box without area stands for a small one around it.
  if (sums.screen && !fixed.HasArea())
    fixed.Inflate(0.25);
  return sums.screen;
}

// Does the same count a slice at a time and answers true once it is kept. With 10000 objects and
// 4000 at once, done goes 4000, 8000, 10000 over three calls, unless the part that can be split
// over threads finishes the rest sooner.
bool CVantroDoc::CountScreenLabelsOn(qsizetype objectsAtOnce, qsizetype& done) {
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  CLayerTable& layers = GetLayerTable();
  done = objects.GetSize();
  if (m_screenLabels->Holds(objects, layers)) {
    m_screenLabelWalk.reset();
    return true;
  }
  // A half-finished walk is only worth resuming on the same objects under the same layers. After a
  // change in either, its sums mix old and new, so it starts again from the first object.
  if (!m_screenLabelWalk || !m_screenLabelWalk->stamp.Holds(objects) || !m_screenLabelWalk->layers.Same(layers)) {
    m_screenLabelWalk = std::make_unique<ScreenLabelWalk>();
    m_screenLabelWalk->stamp.Take(objects);
    m_screenLabelWalk->layers.Take(layers);
  }
  // The walk of CountScreenLabels, stopped and taken up again.
  ScreenLabelWalk& walk = *m_screenLabelWalk;
  // At least one object is taken per call, so even a zero or negative slice gets to the end.
  const qsizetype end = std::min(objects.GetSize(), walk.next + std::max<qsizetype>(objectsAtOnce, 1));
  for (qsizetype i = walk.next; i < end; ++i) {
    if (!walk.tried && walk.sums.anyFixed && UnitesInAnyOrder(walk.sums.fixed)) {
      // Set before the attempt, and kept with the walk, so an attempt that fails is not repeated
      // for every following object or on the next call.
      walk.tried = true;
      if (UniteCountedExtentsInParts(objects, i, walk.sums.fixed)) {
        walk.next = objects.GetSize();
        break;
      }
    }
    CountScreenLabelsOf(*objects.GetAt(i), walk.sums);
    walk.next = i + 1;
  }
  done = walk.next;
  if (walk.next < objects.GetSize()) {
    // The labels the walk summarised itself do not start it again.
    walk.stamp.Take(objects);
    return false;
  }
  m_screenLabels->Keep(objects, layers, walk.sums);
  m_screenLabelWalk.reset();
  return true;
}

void CVantroDoc::CountScreenLabels(ScreenLabelSums& sums) {
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  bool tried = false;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    // Points of summarized labels never follow the screen: once the union
    // only widens, the rest of a large drawing is counted on several threads.
    if (!tried && sums.anyFixed && UnitesInAnyOrder(sums.fixed)) {
      tried = true;
      if (UniteCountedExtentsInParts(objects, i, sums.fixed))
        break;
    }
    CountScreenLabelsOf(*objects.GetAt(i), sums);
  }
}

void CVantroDoc::CountScreenLabelsOf(CDrawObject& object, ScreenLabelSums& sums) {
  // The first rectangle replaces the empty starting one instead of being united with it, so the
  // starting value has no part in the result.
  const auto take = [](CFRect& into, bool& any, CFRect r) {
    r.NormalizeRect();
    if (any)
      into.UnionRect(r);
    else
      into = r;
    any = true;
  };
  if (object.IsErased() || !GetLayerTable().IsObjectDisplayed(object))
    return;
  CFRect r;
  const auto* point = object.GetTypeCode() == EntityType::kPoint ? dynamic_cast<CPointObject*>(&object) : nullptr;
  CFRect inches;
  // For a label sized by the screen only the point's position goes into the fixed box. The label's
  // own box goes to the reach, and an empty one adds nothing there. Points without such a label
  // fall through to their ordinary extents.
  if (point != nullptr && point->ScreenLabelReach(inches)) {
    sums.screen = true;
    const CFPoint p = point->Vertex(0);
    take(sums.fixed, sums.anyFixed, CFRect(p.x, p.y, p.x, p.y));
    if (!inches.IsEmpty())
      take(sums.reach, sums.anyReach, inches);
  } else if (GetCountedExtents(object, r)) {
    take(sums.fixed, sums.anyFixed, r);
  }
}

void CVantroDoc::FollowScreenLabels(const DrawingChange& change) {
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  CLayerTable& layers = GetLayerTable();
  // This refers to the cache's own sums, so they are copied below before anything is added, and
  // Keep receives the copy.
  const ScreenLabelSums& kept = m_screenLabels->Kept();
  // Only objects added to a count whose unions widen alike in any order
  // extend it as the walk would; the first objects have rules of their own.
  if (!change.hidden.IsEmpty() || change.fromUndo || objects.GetSize() <= change.shown.GetSize() + 2 ||
      !m_screenLabels->HeldBefore(objects, change.shown, layers, change.labelRevisionBefore) || !kept.anyFixed ||
      !UnitesInAnyOrder(kept.fixed) || (kept.anyReach && !UnitesInAnyOrder(kept.reach))) {
    m_screenLabels->Forget();
    return;
  }
  // As the extents count them: by their summaries.
  CPointObject::SummarizeLabels(change.shown);
  ScreenLabelSums sums = kept;
  for (CDrawObject* object : change.shown)
    CountScreenLabelsOf(*object, sums);
  // The first reach would be where the walk meets it among the new objects.
  if (sums.anyReach && !kept.anyReach) {
    m_screenLabels->Forget();
    return;
  }
  m_screenLabels->Keep(objects, layers, sums);
}

// Measures objects before they are in the layout, piece by piece, so that TakeNewObjectsCount can
// use the totals instead of walking them all again. The count carries over from call to call, and
// once broken it stays so.
void CVantroDoc::CountNewObjects(const CDrawObjectPtrArray& piece, NewObjectsCount& count) {
  CLayerTable& layers = GetLayerTable();
  if (count.objects == 0)
    count.layers.Take(layers);
  else if (count.labelRevision != CPointObject::LabelLookRevision() || !count.layers.Same(layers))
    count.broken = true;
  // Counted as a layout of nothing but these: points alone in it have rules of their own.
  if (!GetCurrentObjectArray().IsEmpty())
    count.broken = true;
  CPointObject::SummarizeLabels(piece);
  if (piece.IsEmpty())
    return;
  if (!count.broken) {
    // In the order and by the rules of RecomputeExtents and CountScreenLabels.
    for (qsizetype i = 0; i < piece.GetSize(); ++i) {
      CDrawObject& object = *piece.GetAt(i);
      CFRect r;
      if (!object.IsErased() && layers.IsObjectDisplayed(object) && GetCountedExtents(object, r)) {
        if (count.firstCounted < 0) {
          // The place is counted over all pieces: after 5000 objects, a first measurable one at i
          // = 3 of this piece gives 5003, its index once they are all in the layout.
          count.firstCounted = count.objects + i;
          count.extents = r;
        }
        r.NormalizeRect();
        count.extents.UnionRect(r);
        count.extents.NormalizeRect();
      }
      CountScreenLabelsOf(object, count.labels);
    }
  }
  if (count.objects == 0)
    count.first = piece.GetAt(0);
  // The ends and the total are kept even for a broken count, and later serve to recognise that the
  // objects shown are the ones measured.
  count.last = piece.GetAt(piece.GetSize() - 1);
  count.objects += piece.GetSize();
  // Read after SummarizeLabels, so the next piece compares with the state this one left behind.
  count.labelRevision = CPointObject::LabelLookRevision();
}

bool CVantroDoc::TakeNewObjectsCount(const DrawingChange& change) {
  // The first and last pointers together with the number identify the set without comparing every
  // object. Up to two objects are refused because ExtendExtentsByObject has its own results for
  // them.
  const NewObjectsCount* count = change.newCount;
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  const qsizetype n = change.shown.GetSize();
  CLayerTable& layers = GetLayerTable();
  // Only what was counted, all of it, in a layout that held nothing else.
  if (count == nullptr || count->broken || change.fromUndo || !change.hidden.IsEmpty() || n <= 2 ||
      objects.GetSize() != n || count->objects != n || count->first != change.shown.GetAt(0) ||
      count->last != change.shown.GetAt(n - 1) || objects.GetAt(0) != count->first ||
      count->labelRevision != change.labelRevisionBefore || !count->layers.Same(layers))
    return false;
  // CountNewObjects has already summarised these points, so recording that here spares
  // RecomputeExtents the walk.
  m_labelsSummarised.Take(objects);
  m_extentsFirstIndex = int(count->firstCounted);
  m_extents = count->extents;
  // Repeats the ending of RecomputeExtents: a box without area is grown, and if nothing was
  // measurable the default box stands in.
  if (count->firstCounted >= 0 && !m_extents.HasArea())
    m_extents.Inflate(0.25);
  if (count->firstCounted < 0 || m_extents.IsEmpty())
    m_extents = GetDefaultExtents();
  m_extentsStale = false;
  m_screenLabels->Keep(objects, layers, count->labels);
  return true;
}

bool CVantroDoc::PointObjectExtents(CDrawObject& object, CFRect& rect) {
  // Any point counts, even when its rectangle is left as it came in; only in a layout of exactly
  // one object is the rectangle replaced. A lone point at (10, 20) gives (9.999, 19.999, 10.001,
  // 20.001).
  if (!dynamic_cast<CPointObject*>(&object))
    return false;
  // A survey point alone in the layout stands for a small square around it.
  if (GetObjectCount() == 1) {
    CFPoint p = object.Vertex(0);
    rect = CFRect(p.x - 0.001, p.y - 0.001, p.x + 0.001, p.y + 0.001);
  }
  return true;
}

namespace {

// A blotted placement counts with the area it paints behind its members.
void DrawingExtentsOf(const CDrawObject& object, CFRect& rect) {
  object.GetExtents(rect);
  if (object.GetTypeCode() == EntityType::kComponentPlacement) {
    const auto& placement = static_cast<const CComponentPlace&>(object);
    if (placement.HasBackgroundFill())
      rect = placement.GetBlotoutExtents(rect);
  }
}

}  // namespace

// The one test of whether an object takes part in the extents: it has a box that is not empty, or
// it is a point. The serial walks, the parts and the screen label count share it, so they agree on
// what counts.
bool CVantroDoc::GetCountedExtents(CDrawObject& object, CFRect& rect) {
  DrawingExtentsOf(object, rect);
  if (!rect.IsEmpty())
    return true;
  return PointObjectExtents(object, rect);
}

// Unites everything from the given index on over several threads. On false the box passed in is
// unchanged, and the caller goes on by itself from the same object; the saving is for drawings
// whose remaining objects are summarised points.
bool CVantroDoc::UniteCountedExtentsInParts(const CDrawObjectArray& objects, qsizetype from, CFRect& into) {
  const auto count = size_t(objects.GetSize() - from);
  const qsizetype parts = PartsForCount(count);
  if (parts <= 1 || !UnitesInAnyOrder(into))
    return false;
  CLayerTable& layers = GetLayerTable();
  const auto partCount = size_t(parts);
  std::vector<CFRect> unions(partCount);
  std::vector<char> counted(partCount, 0);
  std::atomic<bool> readingOnly{true};
  ForEachPart(count, parts, [&](qsizetype part, size_t begin, size_t end) {
    // Each part starts from the union so far, not from an empty box, so every step in it only
    // widens. Uniting that common start several times at the end changes nothing.
    CFRect local = into;
    // A copy starts with the flag clear.
    local.hasPoints = into.hasPoints;
    // The look of a load's points, its layers looked at once for the part.
    const PointLabelLook* shownLook = nullptr;
    for (size_t i = begin; i < end; ++i) {
      CDrawObject& object = *objects.GetAt(from + qsizetype(i));
      // Erased objects count for nothing, summarized or not.
      if (object.IsErased())
        continue;
      CFRect r;
      const bool point = object.GetTypeCode() == EntityType::kPoint;
      if (point && static_cast<const CPointObject&>(object).SummaryExtents(r, shownLook)) {
        // As GetCountedExtents: a point without extents counts as the layout's only object would.
        if (layers.IsObjectDisplayed(object) && (!r.IsEmpty() || PointObjectExtents(object, r))) {
          r.NormalizeRect();
          local.UnionRect(r);
        }
      } else if (!CountsReadingOnly(object)) {
        // An object that is neither a summarised point nor erased makes the whole attempt fail,
        // since measuring it may do more than read, which is not allowed while other threads run.
        readingOnly = false;
        return;
      } else if (layers.IsObjectDisplayed(object) && GetCountedExtents(object, r)) {
        r.NormalizeRect();
        local.UnionRect(r);
      }
      // Another part met an object of its own rules: this one is wasted.
      if ((i & 4095) == 0 && !readingOnly.load(std::memory_order_relaxed))
        return;
    }
    // Each part writes only its own slot, so no lock is needed, and a part that gave up leaves its
    // mark at 0.
    unions[size_t(part)] = local;
    counted[size_t(part)] = 1;
  });
  // Checked before the union is touched, which is what keeps the caller's box intact on failure.
  if (!readingOnly || std::find(counted.begin(), counted.end(), 0) != counted.end())
    return false;
  for (const CFRect& u : unions)
    into.UnionRect(u);
  return true;
}

void CVantroDoc::FindFirstExtentsObject() {
  // Cleared first, so -1 remains when no displayed object can be measured; callers take that as a
  // layout without extents and use the default box.
  m_extentsFirstIndex = -1;
  CLayerTable& layers = GetLayerTable();
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CDrawObject* object = objects.GetAt(i);
    CFRect r;
    if (!object->IsErased() && layers.IsObjectDisplayed(*object) && GetCountedExtents(*object, r)) {
      m_extentsFirstIndex = int(i);
      return;
    }
  }
}

void CVantroDoc::RecomputeExtents() {
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  bool counted = false;
  // Either a zero count or an empty array leads straight to the default extents.
  if (m_extentsObjectCount != 0 && !objects.IsEmpty()) {
    // Point labels measured together: one by one, the first zoom all of a
    // large point load spent most of its time building them. Once every
    // point is summarised the walk that learns so is not made again.
    if (!m_labelsSummarised.Holds(objects)) {
      CPointObject::SummarizeLabels(objects);
      m_labelsSummarised.Take(objects);
    }
    // The index of an earlier run is used again when there is one; InvalidateExtents sets it to -1
    // to force a new search.
    if (m_extentsFirstIndex == -1)
      FindFirstExtentsObject();
    if (m_extentsFirstIndex != -1) {
      // The remembered place may lie beyond the end after objects were deleted, and would then
      // index outside the array.
      if (m_extentsFirstIndex >= objects.GetSize())
        m_extentsFirstIndex = 0;
      CFRect first;
      // The first counted object seeds the union in place of the old box, which may be larger than
      // what is left. The walk meets the same object again, which does no harm as uniting it twice
      // gives the same box.
      if (GetCountedExtents(*objects.GetAt(m_extentsFirstIndex), first))
        m_extents = first;
      CLayerTable& layers = GetLayerTable();
      // The rest of a large drawing counted on several threads once the
      // union only widens (the first objects have rules of their own).
      bool tried = m_extentsObjectCount <= 2;
      for (qsizetype i = 0; i < objects.GetSize(); ++i) {
        if (!tried && UnitesInAnyOrder(m_extents)) {
          tried = true;
          if (UniteCountedExtentsInParts(objects, i, m_extents))
            break;
        }
        CDrawObject& object = *objects.GetAt(i);
        CFRect r;
        if (!object.IsErased() && layers.IsObjectDisplayed(object) && GetCountedExtents(object, r))
          ExtendExtents(object, r);
      }
      if (!m_extents.HasArea())
        m_extents.Inflate(0.25);
      // A walk that still ends in an empty box is treated as if nothing had been counted.
      counted = !m_extents.IsEmpty();
    }
  }
  if (!counted)
    m_extents = GetDefaultExtents();
  m_extentsStale = false;
}

// Handles a layout of one or two objects, where the box is rebuilt and not widened. It needs
// m_extentsObjectCount to include the object already.
void CVantroDoc::ExtendExtentsByObject(CDrawObject& object) {
  if (m_extentsFirstIndex == -1)
    FindFirstExtentsObject();
  if (m_extentsFirstIndex == -1) {
    m_extents = GetDefaultExtents();
    return;
  }
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  if (m_extentsFirstIndex >= objects.GetSize()) {
    m_extentsFirstIndex = -1;
    return;
  }
  CFRect r;
  DrawingExtentsOf(object, r);
  r.NormalizeRect();
  if (m_extentsObjectCount == 1) {
    // A point alone spans the box from the origin to itself: at (100, 50) that is (0, 0, 100, 50),
    // and at (-10, 5) the final normalising turns it into (-10, 0, 0, 5).
    if (dynamic_cast<CPointObject*>(&object)) {
      CFPoint p = object.Vertex(0);
      r = CFRect(CFPoint(0.0, 0.0), p);
    }
    m_extents = r;
  } else if (m_extentsObjectCount == 2) {
    // With the second object the box is started again from the first one's own extents, so the
    // stretch to the origin that a single point was given does not remain in it.
    CFRect first;
    GetCountedExtents(*objects.GetAt(m_extentsFirstIndex), first);
    first.NormalizeRect();
    m_extents = first;
    m_extents.UnionRect(r);
  } else {
    m_extents.UnionRect(r);
  }
  m_extents.NormalizeRect();
}

void CVantroDoc::ExtendExtents(CDrawObject& object, const CFRect& rect) {
  // The rectangle passed in is set aside for the first two objects, as ExtendExtentsByObject
  // measures again by its own rules. From the third on it is simply united.
  if (m_extentsObjectCount <= 2) {
    ExtendExtentsByObject(object);
    return;
  }
  CFRect r = rect;
  r.NormalizeRect();
  m_extents.UnionRect(r);
  m_extents.NormalizeRect();
}

// Measures every object not erased, whatever its layer, on each call; the cached extents are
// neither read nor changed.
CFRect CVantroDoc::GetLiveExtents() {
  CDrawObjectPtrArray live;
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased())
      live.Add(object.get());
  }
  return GetObjectsExtents(live);
}

CFRect DrawingDocument::GetObjectsExtents(const CDrawObjectPtrArray& objects) {
  ObjectsExtents extents;
  for (CDrawObject* object : objects)
    extents.Add(*object);
  return extents.Get();
}

CFRect CVantroDoc::GetExtentsOf(const CDrawObjectPtrArray& objects) {
  ExtentsUnion result;
  for (CDrawObject* object : objects) {
    CFRect r;
    object->GetExtents(r);
    const bool text = object->GetTypeCode() == EntityType::kTextLine;
    // A text line not laid out yet stands at its insertion point.
    if (text && r.IsDegenerate()) {
      CFPoint p;
      // A text line with neither a box nor a vertex adds nothing, as there is no place to take for
      // it.
      if (object->GetVertexCount() > 0) {
        p = object->Vertex(0);
        result.TakePoint(p);
      }
      continue;
    }
    result.Take(r, FlatCounts(*object) || text);
  }
  return result.Result();
}

CFRect CVantroDoc::GetDisplayedExtents(const CDrawObjectPtrArray& objects) {
  CLayerTable& layers = GetLayerTable();
  ExtentsUnion result;
  for (CDrawObject* object : objects) {
    // Tests erased objects and layers itself, while GetExtentsOf and GetExtentsTransformed measure
    // every object they are given.
    if (object->IsErased() || !layers.IsObjectDisplayed(*object))
      continue;
    CFRect r;
    object->GetExtents(r);
    result.Take(r, FlatCounts(*object));
  }
  return result.Result();
}

CFRect CVantroDoc::GetExtentsTransformed(const CDrawObjectPtrArray& objects, const CFTransform& transform) {
  ExtentsUnion result;
  for (CDrawObject* object : objects) {
    CFRect r;
    // The object is asked for its box under the transform, so the object itself is not moved.
    object->GetExtentsXf(r, transform);
    result.Take(r, FlatCounts(*object));
  }
  return result.Result();
}

CFRect CVantroDoc::GetSelectedExtents() {
  CDrawObjectPtrArray selected;
  GetHighlightedObjects(selected);
  return GetObjectsExtents(selected);
}

CFRect CVantroDoc::GetLayerExtents(int layer) {
  ExtentsUnion result;
  for (const auto& object : GetCurrentObjectArray()) {
    // Whether the layer is displayed is not asked: the area is needed for a layer that has just
    // been hidden as well.
    if (object->IsErased() || object->GetLayer() != layer)
      continue;
    CFRect r;
    object->GetExtents(r);
    // The area a layer's change repaints: a horizontal or vertical line's
    // flat box counts, or hiding the layer would leave the line on screen.
    result.Take(r, true);
  }
  return result.Result();
}

bool CVantroDoc::GetZoomExtents(CDrawObject& object, CFRect& rect) {
  object.GetExtents(rect);
  // Stricter than GetCountedExtents: a box that is merely flat is refused here too, so a
  // horizontal line gives false while a point still gives true.
  if (!rect.IsDegenerate())
    return true;
  return PointObjectExtents(object, rect);
}

bool CVantroDoc::IsInView(CDrawObject& object) {
  // Without a view rectangle everything is taken as visible, so nothing is left out before the
  // first view is set.
  if (m_viewRect.IsEmpty())
    return true;
  CFRect r;
  object.GetExtents(r);
  r.NormalizeRect();
  return r.Intersects(m_viewRect);
}

bool CVantroDoc::IsInViewTransformed(CDrawObject& object, const CFTransform& transform) {
  if (m_viewRect.IsEmpty())
    return true;
  CFRect r;
  object.GetExtentsXf(r, transform);
  r.NormalizeRect();
  return r.Intersects(m_viewRect);
}

// ---- Collections for editing, saving, fills and resources

void CVantroDoc::GetEditableHighlightedCurves(CDrawObjectPtrArray& objects) {
  // Changes the highlighting as it collects: highlighted objects that are not lines, arcs, Beziers
  // or complex curves lose it and are redrawn together at the end. Layers are not checked here,
  // despite the name.
  CDrawObjectPtrArray dropped;
  for (const auto& object : GetCurrentObjectArray()) {
    if (object->IsErased() || !object->IsHighlighted())
      continue;
    if (IsCurveType(object->GetTypeCode(), false)) {
      objects.Add(object.get());
    } else {
      object->SetHighlighted(false);
      dropped.Add(object.get());
    }
  }
  if (!dropped.IsEmpty())
    DrawObjects(dropped);
}

void CVantroDoc::CopyForSaving(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source, int& leftOut) {
  // Copies pointers only, to the end of the target, and leaves nothing out, so the number reported
  // is 0.
  for (CDrawObject* object : source.Objects())
    target.Add(object);
  leftOut = 0;
}

void CVantroDoc::CollectFillCandidates(CDrawObjectPtrArray& objects) {
  const Settings* configuration = GetSettingValues();
  // When the setting is off, or there are no settings, only objects that touch the view can bound
  // a fill; IsInView is then asked last, after the cheaper tests.
  const bool offScreen = configuration && configuration->SeedFillOffScreenObjects;
  CLayerTable& layers = GetLayerTable();
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased() && layers.IsObjectEditable(object->GetLayer(), 0, false, false) &&
        object->UsesLineType() && (offScreen || IsInView(*object)))
      objects.Add(object.get());
  }
}

void CVantroDoc::CollectFontsUsed(QStringList& names) {
  auto collect = [&names](const CDrawObjectArray& objects) {
    for (const auto& object : objects) {
      if (!object->IsErased())
        object->CollectFontNames(names);
    }
  };
  // The drawing is read first and then each layout tab. Tabs that are not layouts are passed over
  // in the loop.
  collect(GetDrawingArray());
  for (int i = 0; i < m_tabs->GetCount(); ++i) {
    const CTabSettings& tab = m_tabs->GetTabRecord(i, true);
    if (tab.isLayout)
      collect(tab.Objects());
  }
  // Compares exactly, so two names that differ in case both stay, and names the caller passed in
  // are cleared of duplicates as well.
  names.removeDuplicates();
}

void CVantroDoc::CollectLineTypesUsed(QStringList& names) {
  QStringList found;
  for (const auto& object : GetCurrentObjectArray()) {
    if (!object->IsErased())
      object->CollectLineTypeNames(found);
  }
  // Members of definitions are included whether or not anything in the current tab uses them.
  for (const auto& definition : m_definitions) {
    for (const auto& member : definition->Members())
      member->CollectLineTypeNames(found);
  }
  for (const QString& name : std::as_const(found)) {
    // Case is ignored, so of "Dashed" and "DASHED" the one met first, or already in the caller's
    // list, is kept.
    if (!names.contains(name, Qt::CaseInsensitive))
      names.append(name);
  }
}

CVantroDoc& CVantroDoc::AssignFrom(CVantroDoc& other) {
  if (&other != this)
    DeleteContents();
  return *this;
}

void CVantroDoc::SetPrintObjectsWithLayers(CDrawObjectArray objects, int index) {
  CTabSettings& tab = m_tabs->GetTabRecord(index, true);
  bool anyXRef = false;
  // A list of print layers that is already there is respected. Only an empty one is filled, in
  // rising order and without repeats, from the layers of the objects given.
  if (tab.printLayers.empty()) {
    std::set<int> layers;
    for (const auto& object : objects) {
      layers.insert(object->GetLayer());
      anyXRef = anyXRef || object->GetTypeCode() == EntityType::kExternalReference;
    }
    tab.printLayers.assign(layers.begin(), layers.end());
  }
  // A layout that shows an external reference also needs the layers printed for tab 0. Its own [1,
  // 3] with [3, 5] there becomes [1, 3, 5]; tab 0 itself is excluded, since the loop would be
  // adding to the list it reads.
  if (anyXRef && tab.isLayout && &tab != &m_tabs->GetTabRecord(0, true)) {
    const std::vector<int>& first = m_tabs->GetTabRecord(0, true).printLayers;
    for (const int layer : first) {
      if (std::find(tab.printLayers.begin(), tab.printLayers.end(), layer) == tab.printLayers.end())
        tab.printLayers.push_back(layer);
    }
  }
  // Moved last, because the layers above are read from these objects; the tab owns them from here
  // on.
  tab.printObjects = std::move(objects);
}
