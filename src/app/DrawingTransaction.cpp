// The drawing transaction: what it stages stays its own until Commit, which
// records the undo level, applies the rules for new objects, hands the
// objects to the current layout and raises the document's one change
// notification.
#include "app/DrawingTransaction.h"

#include "app/CVantroDoc.h"
#include "components/CComponentDefinition.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"

#include <algorithm>
#include <functional>
#include <vector>

CFRect DrawingChange::Extents() const {
  CDrawObjectPtrArray both = shown;
  for (CDrawObject* object : hidden)
    both.Add(object);
  return CVantroDoc::GetObjectsExtents(both);
}

// New objects of an add step follow the by-layer settings; changed copies
// keep the properties of what they replace.
void DrawingTransaction::ApplyByLayerRules(const CDrawObjectArray& objects) {
  const Settings* configuration = GetSettingValues();
  if (!configuration)
    return;
  for (const std::unique_ptr<CDrawObject>& object : objects) {
    if (configuration->ByLayerColor)
      object->SetColorByLayer(true);
    if (configuration->ByLayerLineType)
      object->SetLineTypeByLayer(true);
    if (configuration->ByLayerLineWidth)
      object->SetWidthByLayer(true);
  }
}

DrawingTransaction::DrawingTransaction(DrawingDocument* document, UndoStepKind kind)
    : m_document(CVantroDoc::Whole(document)), m_kind(kind) {}

DrawingTransaction::~DrawingTransaction() = default;

CDrawObject* DrawingTransaction::Add(std::unique_ptr<CDrawObject> object) {
  if (!object || m_committed)
    return nullptr;
  CDrawObject* staged = object.get();
  m_new.Add(std::move(object));
  return staged;
}

void DrawingTransaction::Add(CDrawObjectArray& objects) {
  // Most often every object is taken: then they move over in one go.
  if (!m_committed && std::all_of(objects.begin(), objects.end(), [](const auto& object) { return bool(object); })) {
    m_new.TakeAll(objects);
    return;
  }
  // Taken from the back: detaching the front element each time moves the rest
  // and made adding a million loaded points quadratic.
  std::vector<std::unique_ptr<CDrawObject>> taken;
  taken.reserve(size_t(objects.GetSize()));
  while (!objects.IsEmpty())
    taken.push_back(objects.Detach(objects.GetSize() - 1));
  m_new.Reserve(m_new.GetSize() + qsizetype(taken.size()));
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    Add(std::move(*it));
}

bool DrawingTransaction::AddLoaded(CDrawObjectArray& objects, LoadedMergePolicy policy) {
  if (!m_document)
    return AddLoaded(objects, CLayerTable(), policy);
  return AddLoaded(objects, m_document->GetLayerTable(), policy);
}

bool DrawingTransaction::AddLoaded(CDrawObjectArray& objects, const CLayerTable& layers,
                                   LoadedMergePolicy policy) {
  m_loaded = true;
  if (m_document && !m_committed && !m_document->PrepareLoadedObjects(objects, layers, policy))
    return false;
  if (m_new.IsEmpty() && !m_committed) {
    m_new = std::move(objects);
    objects = CDrawObjectArray();
    return true;
  }
  Add(objects);
  return true;
}

void DrawingTransaction::AddDefinition(std::unique_ptr<CComponentDefinition> definition, bool replace) {
  if (!m_committed && definition)
    m_definitions.push_back({std::move(definition), replace});
}

void DrawingTransaction::Erase(CDrawObject* object) {
  if (object && !m_committed)
    m_erased.Add(object);
}

void DrawingTransaction::Erase(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects)
    Erase(object);
}

void DrawingTransaction::Modify(CDrawObject* original, std::unique_ptr<CDrawObject> changed) {
  Erase(original);
  Add(std::move(changed));
}

void DrawingTransaction::Reorder(const CDrawObjectPtrArray& objects, bool toBack) {
  if (m_committed)
    return;
  for (CDrawObject* object : objects) {
    if (object)
      Modify(object, object->Duplicate());
  }
  m_newAtBack = toBack;
}

void DrawingTransaction::Remove(CDrawObject* object) {
  if (object && !m_committed)
    m_removed.Add(object);
}

void DrawingTransaction::Remove(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects)
    Remove(object);
}

void DrawingTransaction::RemoveFrom(qsizetype count) {
  if (!m_committed)
    m_removeFrom = m_removeFrom < 0 ? std::max<qsizetype>(count, 0) : std::min(m_removeFrom, count);
}

void DrawingTransaction::Discard(const CDrawObjectPtrArray& objects) {
  if (m_committed)
    return;
  for (CDrawObject* object : objects)
    if (object)
      m_discarded.Add(object);
}

std::vector<CComponentDefinition*> DrawingTransaction::CommitDefinitions() {
  CVantroDoc& document = *m_document;
  std::vector<CComponentDefinition*> taken;
  for (StagedDefinition& staged : m_definitions) {
    // A replaced definition rides with its successor, so undo puts it back.
    qsizetype index = 0;
    std::unique_ptr<CComponentDefinition> replaced =
        staged.replace ? document.GetDefinitions().Take(staged.definition->GetName(), index) : nullptr;
    CComponentDefinition* added = staged.definition.get();
    const bool accepted = document.AddComponentDefinition(staged.definition) == 0;
    if (accepted && replaced)
      added->SetReplaced(std::move(replaced), index);
    else if (replaced)
      document.GetDefinitions().Insert(index, std::move(replaced));
    if (accepted)
      taken.push_back(added);
  }
  m_definitions.clear();
  return taken;
}

CommitResult DrawingTransaction::Commit() {
  CommitResult result;
  if (m_committed || !m_document || IsEmpty())
    return result;
  m_committed = true;
  CommitApply(result);
  if (m_report && !result.messages.isEmpty())
    m_report(result);
  return result;
}

void DrawingTransaction::CommitApply(CommitResult& result) {
  CVantroDoc& document = *m_document;
  // Discards, like removals, are no step of their own: the objects lie in
  // tabs the view does not show.
  for (CDrawObject* object : m_discarded)
    object->MarkErased(kEraseDiscarded);
  // Removals go first: they are no step of their own and nothing to redraw.
  if (!m_removed.IsEmpty())
    document.DeleteObjectsFrom(m_removed, 0);
  if (m_removeFrom >= 0)
    document.TruncateObjects(m_removeFrom);
  // A definition refused leaves the step without it.
  const std::vector<CComponentDefinition*> taken = CommitDefinitions();
  const bool definitionTaken = !taken.empty();
  // Undo of a definition step takes the newest definition away: without one
  // taken here the step is a plain change.
  if (!definitionTaken && (m_kind == kUndoDefinition || m_kind == kUndoDefinitionChange))
    m_kind = kUndoChange;
  if (m_new.IsEmpty() && m_erased.IsEmpty() && !definitionTaken)
    return;
  CUndoManager& undo = document.GetUndoManager();
  const bool newRules = !m_loaded && m_kind == kUndoAdd;
  if (newRules)
    document.EnsureCurrentLayerOn();
  DrawingChange change;
  change.labelRevisionBefore = CPointObject::LabelLookRevision();
  change.kind = m_kind;
  change.level = undo.BeginStep(m_kind);
  // Undo takes back the definition of this step, whatever came in since.
  for (CComponentDefinition* added : taken)
    added->SetUndoLevel(change.level);
  change.draw = !m_quiet && !m_loaded;
  change.measured = m_newPrepared;
  change.newCount = m_newCount;

  undo.StampRemovedObjects(m_scope ? &m_scope->Objects : nullptr, m_erased, true);
  change.hidden = m_erased;

  if (newRules && !m_newPrepared)
    ApplyByLayerRules(m_new);
  // Pasted, inserted and merged objects; a drawing read whole keeps its own.
  if ((!m_loaded || document.IsMerging()) && !m_pointNumbersChecked)
    document.RenumberDuplicatePoints(m_new);
  // Without a viewport's scope each new object is stamped in the walk that
  // checks and numbers it as it joins the layout.
  std::function<void(CDrawObject&)> stamp;
  if (m_scope) {
    undo.StampNewObjects(m_scope, m_new);
  } else {
    undo.PurgeDiscarded(false);
    if (m_newPrepared)
      stamp = [&undo](CDrawObject& object) { undo.StampMeasuredNewObject(object); };
    else
      stamp = [&undo](CDrawObject& object) { undo.StampNewObject(object); };
  }
  document.AppendToLayout(m_new, !m_loaded, m_added, result, stamp, m_betweenPieces, m_piece);
  if (m_newAtBack && !m_added.IsEmpty()) {
    // Drawn first; every index follows its object's new place.
    CDrawObjectArray& layout = document.WritableObjects();
    layout.MoveToFront(layout.GetSize() - m_added.GetSize());
    for (qsizetype i = 0; i < layout.GetSize(); ++i)
      layout[i]->SetObjectId(int(i));
  }
  // Lent to the notification: a copy of a million entries costs fresh pages.
  change.shown = std::move(m_added);

  // A load is the drawing as its file keeps it; merged objects change it.
  if (!m_loaded || document.IsMerging()) {
    document.SetModifiedFlag(true);
    document.SetChangedSinceAutoSave();
  }
  document.RaiseChange(change);
  m_added = std::move(change.shown);
  result.level = change.level;
}
