// The level-numbered undo and redo of one drawing tab. Entities are never
// copied: each carries the level that created it and the level that removed
// it, and undo, redo and unerase flip entities between live and erased by
// comparing those stamps with the level being undone or redone.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class UndoDocument;

// The step kinds a command opens.
enum UndoStepKind : int {
  kUndoAdd = 0,
  kUndoErase = 1,
  kUndoChange = 2,
  kUndoDefinition = 3,
  kUndoDefinitionChange = 4,
};

// Erase states of an entity.
inline constexpr int kEraseLive = 0;
inline constexpr int kEraseErased = -1;
inline constexpr int kEraseDiscarded = -2;

// The record of one level: five int32.
struct CUndoRecord {
  qint32 Level = 0;
  qint32 Reserved1 = 0;
  qint32 Kind = 0;
  // Objects of the current layout when an add step was opened; 0 for other kinds.
  qint32 ObjectCount = 0;
  qint32 Reserved2 = -1;
};

// What an undo, redo or unerase changed: the objects it took off the layout
// and those it made live again on displayed layers. The document turns it
// into its change notification; the manager itself draws nothing.
struct UndoOutcome {
  CDrawObjectPtrArray hidden;
  CDrawObjectPtrArray shown;
};

// A viewport being edited in place: new objects are taken back through the
// inverse of its transform and collected in its list.
struct UndoEditScope {
  CFTransform Transform;
  CDrawObjectPtrArray Objects;
};

class CUndoManager {
public:
  // The document must outlive the manager.
  explicit CUndoManager(UndoDocument& document);
  virtual ~CUndoManager();
  CUndoManager(const CUndoManager&) = delete;
  CUndoManager& operator=(const CUndoManager&) = delete;

  // Opens a new level (discarding the redo branch first); answers it.
  int BeginStep(int kind);
  // The record of the current level with the kind, made when missing.
  void GetRecordForLevel(int kind);

  // Stamps objects about to join the layout with the current level (purging
  // a pending discard first); with a scope they are taken back through the
  // inverse of its transform and listed in it. The drawing's transaction
  // appends them; the rules for new objects are its business.
  void StampNewObjects(UndoEditScope* scope, const CDrawObjectArray& objects);
  // The same stamp without a scope for a caller that walks the objects itself:
  // PurgeDiscarded(false) first, then this for each object; it changes only
  // the object, so distinct objects may be stamped on several threads.
  void StampNewObject(CDrawObject& object) const;
  // The same for an object its maker measured as it stands: its extents
  // (and a point's label summary) are kept.
  void StampMeasuredNewObject(CDrawObject& object) const;
  // Records existing objects as erased or replaced by the current step;
  // owner, when given, collects them.
  void StampRemovedObjects(CDrawObjectPtrArray* owner, const CDrawObjectPtrArray& objects, bool clearHighlight);
  void StampObject(CDrawObjectPtrArray* owner, CDrawObject* object, bool clearHighlight);

  // Undoes the current level; the objects made live again on displayed
  // layers go to restored, and with outcome both lists of what changed.
  void Undo(CDrawObjectArray& objects, CDrawObjectPtrArray& restored, struct UndoOutcome* outcome = nullptr);
  void UndoStep(CDrawObjectArray& objects);
  void Redo(CDrawObjectArray& objects, struct UndoOutcome* outcome = nullptr);
  // Makes live again the objects of the most recent erase step, keeping the level.
  void Unerase(CDrawObjectArray& objects, struct UndoOutcome* outcome = nullptr);

  // Marks the objects of the redo branch discarded and frees their removals.
  void DiscardRedo();
  // Deletes discarded objects when a discard is pending (or always with
  // full set, which also clears every stamp).
  void PurgeDiscarded(bool full);
  [[nodiscard]] bool IsPurgePending() const { return m_purgePending; }

  // The last record of the level; -1 when none.
  int FindRecord(CUndoRecord& record, int level) const;
  // The kind of the current level's record; -1 when none.
  [[nodiscard]] int GetCurrentStepKind() const;
  [[nodiscard]] bool CanRedo() const { return m_level < m_top; }
  [[nodiscard]] int GetLevel() const { return m_level; }
  [[nodiscard]] int GetTopLevel() const { return m_top; }
  [[nodiscard]] int GetStepKind() const { return m_stepKind; }
  [[nodiscard]] const std::vector<CUndoRecord>& GetRecords() const { return m_records; }

  void MarkSaved() { m_savedLevel = m_level; }
  [[nodiscard]] bool IsChangedSinceSave() const { return m_savedLevel != m_level; }

  // Every field 0 and no records.
  void ResetState();
  // ResetState, then PurgeDiscarded(full).
  void Reset(bool full);

private:
  // Marks the hidden objects erased and hands both lists to the outcome.
  static void Finish(CDrawObjectPtrArray& hide, CDrawObjectPtrArray& show, UndoOutcome* outcome);
  // Makes an object live again; it is shown when on a displayed layer.
  void Revive(CDrawObject* object, CDrawObjectPtrArray& show, bool toMacroList);
  // Kind 2 on the array: new objects hidden, replaced ones live again (undo),
  // or the other way round (redo).
  void UndoChange(CDrawObjectArray& objects, int level, CDrawObjectPtrArray& hide, CDrawObjectPtrArray& show,
                  bool toMacroList);
  void RedoChange(CDrawObjectArray& objects, int level, CDrawObjectPtrArray& hide, CDrawObjectPtrArray& show);

  UndoDocument& m_document;
  qint32 m_level = 0;
  qint32 m_top = 0;
  qint32 m_stepKind = 0;
  CUndoRecord m_step;
  std::vector<CUndoRecord> m_records;
  qint32 m_savedLevel = 0;
  // Kept per drawing tab, so that a discard in one tab is never forgotten by another.
  bool m_purgePending = false;
};
