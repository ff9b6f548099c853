// The undo manager: opening steps, stamping new and removed entities, undo,
// redo, unerase, and discarding and purging the redo branch.
#include "drawing/CUndoManager.h"

#include "drawing/UndoDocument.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "util/UtilServices.h"


// Moves a level counter over the steps and flips entities by comparing their two stamps with it,
// while undone entities stay in the array. BeginStep opens a level, and the stamping methods then
// mark new and removed objects with it. Undo and Redo choose a branch by the kind in the level's
// record, gather a hide and a show list and end in Finish. A step opened after an undo only marks
// the redo branch as discarded; the deletion waits for PurgeDiscarded, which StampNewObjects,
// Undo, Redo and Unerase run before they use any stamp.
CUndoManager::CUndoManager(UndoDocument& document) : m_document(document) {}

CUndoManager::~CUndoManager() = default;

// ---- steps

int CUndoManager::BeginStep(int kind) {
  // Must come before the level moves, because DiscardRedo compares stamps with m_level. With
  // m_level 3 and m_top 5 it discards objects stamped 4 and 5; after the increment those stamped 4
  // would pass as part of the new step.
  DiscardRedo();
  ++m_level;
  m_top = m_level;
  m_stepKind = kind;
  GetRecordForLevel(kind);
  if (kind == kUndoAdd)
    m_document.SetLastAddLevel(m_level);
  return m_level;
}

void CUndoManager::GetRecordForLevel(int kind) {
  bool found = false;
  // A level number is used again after a discard, so a record for it may already exist. It is
  // overwritten with the new kind instead of a second one being added, and the search runs from
  // the back, as in FindRecord.
  for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
    if (it->Level == m_level) {
      m_step = *it;
      m_step.Kind = kind;
      *it = m_step;
      found = true;
      break;
    }
  }
  if (!found) {
    m_step = CUndoRecord();
    m_step.Level = m_level;
    m_step.Kind = kind;
    m_step.ObjectCount = kind == kUndoAdd ? qint32(m_document.GetCurrentObjectArray().GetSize()) : 0;
    m_records.push_back(m_step);
  }
  if (kind == kUndoErase)
    m_document.ClearSnapPreview();
}

int CUndoManager::FindRecord(CUndoRecord& record, int level) const {
  for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
    if (it->Level == level) {
      record = *it;
      return level;
    }
  }
  return -1;
}

int CUndoManager::GetCurrentStepKind() const {
  CUndoRecord record;
  return FindRecord(record, m_level) < 0 ? -1 : record.Kind;
}

// ---- stamping

void CUndoManager::StampNewObjects(UndoEditScope* scope, const CDrawObjectArray& objects) {
  // A discarded entity still in the array can carry the level number now in use again, and Redo
  // would revive it on that stamp alone, so pending ones go first.
  PurgeDiscarded(false);
  const CFTransform inverse = scope ? InverseTransform(scope->Transform) : CFTransform();
  for (const std::unique_ptr<CDrawObject>& owned : objects) {
    CDrawObject* object = owned.get();
    if (!object)
      continue;
    StampNewObject(*object);
    // The scope lists plain pointers; ownership stays with the array passed in, so the list is
    // valid only as long as those objects live.
    if (scope) {
      object->Transform(inverse);
      scope->Objects.Add(object);
    }
  }
}

void CUndoManager::StampNewObject(CDrawObject& object) const {
  object.SetUndoLevel(m_level);
  object.InvalidateExtents();
}

void CUndoManager::StampMeasuredNewObject(CDrawObject& object) const {
  object.SetUndoLevel(m_level);
}

void CUndoManager::StampObject(CDrawObjectPtrArray* owner, CDrawObject* object, bool clearHighlight) {
  if (!object)
    return;
  if (owner)
    owner->Add(object);
  object->MarkErased(kEraseErased);
  if (clearHighlight)
    object->SetHighlighted(false);
  // Under an add or definition step the object is erased without this level's stamp. Undo and
  // Unerase find removed objects by that stamp, so they do not bring such an object back.
  if (m_stepKind == kUndoErase || m_stepKind == kUndoChange || m_stepKind == kUndoDefinitionChange)
    object->SetEraseUndoLevel(m_level);
}

void CUndoManager::StampRemovedObjects(CDrawObjectPtrArray* owner, const CDrawObjectPtrArray& objects,
                                       bool clearHighlight) {
  for (CDrawObject* object : objects.Objects())
    StampObject(owner, object, clearHighlight);
}

// ---- undo, redo, unerase

void CUndoManager::Revive(CDrawObject* object, CDrawObjectPtrArray& show, bool toMacroList) {
  // The object becomes live whatever its layer; the layer test decides only whether it is reported
  // as shown. An object on a layer that is off is therefore restored but missing from the show
  // list.
  object->MarkErased(kEraseLive);
  if (m_document.GetLayerTable().IsObjectDisplayed(*object))
    show.Add(object);
  if (toMacroList)
    m_document.AddMacroEntity(object);
}

void CUndoManager::UndoChange(CDrawObjectArray& objects, int level, CDrawObjectPtrArray& hide,
                              CDrawObjectPtrArray& show, bool toMacroList) {
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    // The creation stamp is tested first, so an object both made and removed within this step is
    // only hidden and not revived by the undo.
    if (object->GetUndoLevel() == level)
      hide.Add(object);
    else if (object->GetEraseUndoLevel() == level)
      Revive(object, show, toMacroList);
  }
}

void CUndoManager::RedoChange(CDrawObjectArray& objects, int level, CDrawObjectPtrArray& hide,
                              CDrawObjectPtrArray& show) {
  for (const std::unique_ptr<CDrawObject>& owned : objects) {
    CDrawObject* object = owned.get();
    if (object->GetUndoLevel() == level)
      Revive(object, show, false);
    else if (object->GetEraseUndoLevel() == level)
      hide.Add(object);
  }
}

void CUndoManager::Finish(CDrawObjectPtrArray& hide, CDrawObjectPtrArray& show, UndoOutcome* outcome) {
  // Objects to show were already made live by Revive, while those to hide change state only here,
  // after the scan is complete. Both lists are moved from, so a caller that still needs one must
  // copy it before this call.
  for (CDrawObject* object : hide.Objects())
    object->MarkErased(kEraseErased);
  if (outcome) {
    outcome->hidden = std::move(hide);
    outcome->shown = std::move(show);
  }
}

void CUndoManager::Undo(CDrawObjectArray& objects, CDrawObjectPtrArray& restored, UndoOutcome* outcome) {
  restored.RemoveAll();
  PurgeDiscarded(false);
  if (m_level == 0) {
    ErrorBeep();
    ShowOnPromptLine(QStringLiteral("Nothing to Undo"));
    return;
  }
  CUndoRecord record;
  // Without a record the kind is unknown, so nothing is flipped and the level stays where it is.
  if (FindRecord(record, m_level) < 0)
    return;
  const int level = m_level;
  CDrawObjectPtrArray hide;
  CDrawObjectPtrArray show;
  switch (record.Kind) {
    case kUndoAdd:
      for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
        if (objects.GetAt(i)->GetUndoLevel() == level)
          hide.Add(objects.GetAt(i));
      }
      break;
    case kUndoErase:
      m_document.ClearMacroEntityLists();
      for (const std::unique_ptr<CDrawObject>& owned : objects) {
        CDrawObject* object = owned.get();
        if (object->GetEraseUndoLevel() == level)
          Revive(object, show, true);
      }
      break;
    case kUndoChange:
      m_document.ClearMacroEntityLists();
      UndoChange(objects, level, hide, show, true);
      break;
    case kUndoDefinition:
    case kUndoDefinitionChange:
      if (m_document.GetDefinitionCount() == 0)
        return;
      // Objects are flipped before the definition is taken back; Redo goes the other way,
      // restoring the definition first and the objects after it.
      if (record.Kind == kUndoDefinitionChange)
        UndoChange(objects, level, hide, show, false);
      m_document.ClearCurrentComponentName();
      m_document.UndoLastDefinition(level);
      break;
    default:
      return;
  }
  --m_level;
  // The copy has to be taken before Finish, which moves show into the outcome when there is one.
  restored = show;
  Finish(hide, show, outcome);
}

void CUndoManager::UndoStep(CDrawObjectArray& objects) {
  CDrawObjectPtrArray restored;
  Undo(objects, restored);
}

void CUndoManager::Redo(CDrawObjectArray& objects, UndoOutcome* outcome) {
  PurgeDiscarded(false);
  if (m_level >= m_top) {
    ErrorBeep();
    ShowOnPromptLine(QStringLiteral("Nothing to Redo"));
    return;
  }
  CUndoRecord record;
  // The record of the next level is looked up before m_level changes, so a missing one leaves the
  // state alone. At level 3 of 5, record 4 is read, the level becomes 4, and the objects stamped 4
  // are flipped.
  if (FindRecord(record, m_level + 1) < 0)
    return;
  const int level = ++m_level;
  CDrawObjectPtrArray hide;
  CDrawObjectPtrArray show;
  switch (record.Kind) {
    case kUndoAdd:
      for (const std::unique_ptr<CDrawObject>& owned : objects) {
        CDrawObject* object = owned.get();
        if (object->GetUndoLevel() == level)
          Revive(object, show, false);
      }
      break;
    case kUndoErase:
      for (const std::unique_ptr<CDrawObject>& owned : objects) {
        CDrawObject* object = owned.get();
        if (object->GetEraseUndoLevel() == level)
          hide.Add(object);
      }
      break;
    case kUndoChange:
      RedoChange(objects, level, hide, show);
      break;
    case kUndoDefinition:
    case kUndoDefinitionChange:
      m_document.RedoLastDefinition(level);
      if (record.Kind == kUndoDefinitionChange)
        RedoChange(objects, level, hide, show);
      break;
    default:
      break;
  }
  Finish(hide, show, outcome);
}

void CUndoManager::Unerase(CDrawObjectArray& objects, UndoOutcome* outcome) {
  PurgeDiscarded(false);
  if (m_level == 0) {
    ErrorBeep();
    ShowOnPromptLine(QStringLiteral("Nothing to Unerase"));
    return;
  }
  CDrawObjectPtrArray hide;
  CDrawObjectPtrArray show;
  // Walks down to the nearest erase step and stops there. With 1 add, 2 erase and 3 add at level
  // 3, step 3 is passed over, the objects erased by step 2 return, and the level is still 3.
  for (int level = m_level; level > 0; --level) {
    CUndoRecord record;
    if (FindRecord(record, level) < 0)
      break;
    if (record.Kind != kUndoErase)
      continue;
    m_document.ClearMacroEntityLists();
    for (const std::unique_ptr<CDrawObject>& owned : objects) {
      CDrawObject* object = owned.get();
      if (object->GetEraseUndoLevel() == level) {
        // Clearing the stamp cuts the object loose from its erase step; otherwise redoing that
        // step later would hide it again.
        object->SetEraseUndoLevel(0);
        Revive(object, show, true);
      }
    }
    break;
  }
  Finish(hide, show, outcome);
}

// ---- discarding

void CUndoManager::DiscardRedo() {
  if (m_level >= m_top)
    return;
  m_document.DiscardUndoneDefinitions(m_level);
  bool discarded = false;
  for (const std::unique_ptr<CDrawObject>& owned : m_document.GetCurrentObjectArray()) {
    CDrawObject* object = owned.get();
    // With m_level 3, an object created at level 4 or 5 is discarded. One created earlier but
    // removed at 4 survives and loses its removal stamp, so that undoing the next step numbered 4
    // does not pick it up.
    if (object->GetUndoLevel() > m_level) {
      object->MarkErased(kEraseDiscarded);
      discarded = true;
    } else if (object->GetEraseUndoLevel() > m_level) {
      object->SetEraseUndoLevel(0);
    }
  }
  // A discard still waiting for its purge is never forgotten: a discarded
  // entity left in the array would carry a level that a later step reuses.
  m_purgePending = m_purgePending || discarded;
}

void CUndoManager::PurgeDiscarded(bool full) {
  if (!full && !m_purgePending)
    return;
  m_purgePending = false;
  CDrawObjectArray& objects = m_document.GetUndoObjectArray();
  bool anyDiscarded = false;
  for (const std::unique_ptr<CDrawObject>& owned : objects) {
    CDrawObject* object = owned.get();
    if (object->GetEraseState() == kEraseDiscarded) {
      anyDiscarded = true;
    } else if (full) {
      // Levels of opened steps start at 1, so a stamp of 0 matches no step and the survivors
      // become out of reach for undo and redo.
      object->SetUndoLevel(0);
      object->SetEraseUndoLevel(0);
    }
  }
  if (!anyDiscarded)
    return;
  // One pass from the end keeps the purge linear in the layout's size.
  std::vector<std::unique_ptr<CDrawObject>> kept;
  kept.reserve(size_t(objects.GetSize()));
  while (!objects.IsEmpty()) {
    // Detaching from the end collects the survivors in reverse, and the loop below reads them
    // backwards to restore their order. From A, discarded, B the kept list is B, A and the array
    // ends as A, B.
    std::unique_ptr<CDrawObject> object = objects.Detach(objects.GetSize() - 1);
    if (object->GetEraseState() != kEraseDiscarded)
      kept.push_back(std::move(object));
  }
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    objects.Add(std::move(*it));
  objects.SetStamp(NextArrayStamp());
}

// ---- reset

void CUndoManager::ResetState() {
  // m_purgePending is not reset here, so a discard still waiting is carried out by the purge in
  // Reset even when full is false.
  m_level = 0;
  m_top = 0;
  m_stepKind = 0;
  m_step = CUndoRecord();
  m_records.clear();
  m_savedLevel = 0;
}

void CUndoManager::Reset(bool full) {
  ResetState();
  PurgeDiscarded(full);
  m_document.ForgetUndoLevels(*this);
}
