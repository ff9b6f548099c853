// The one road by which commands and loaders change a drawing. Stage new,
// erased, changed and removed objects, then Commit: the rules for new objects apply
// (by-layer settings in add steps, the current layer shown again), one undo
// level records the change, the new objects' layers are marked in use, the
// drawing is marked modified, and the document raises one change
// notification. A transaction destroyed without Commit changes nothing. It
// never talks to the user: what the user is to be told comes back in the
// commit's result, and the question before a merge onto locked layers is the
// caller's (the answer comes in as a LoadedMergePolicy).
#pragma once

#include "drawing/CUndoManager.h"
#include "entities/DrawObjectArray.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class CComponentDefinition;
class CDrawObject;
class CLayerTable;
class CVantroDoc;
class DrawingDocument;
struct NewObjectsCount;

// What a commit did: the undo level it recorded (0 when none), the new
// objects it refused (a non-finite coordinate), and the messages for the
// user in the system's own words, in the order they arose. Converts to the
// level, which most callers want.
struct CommitResult {
  int level = 0;
  int refused = 0;
  QStringList messages;

  operator int() const { return level; }  // NOLINT(google-explicit-constructor): callers read the level
};

// Shows a commit's messages; the command layer installs one (tv_ui).
using CommitReport = void (*)(const CommitResult& result);

// What a load does with objects bound for layers the given table locks, in a
// drawing with content: the caller asked before (the document's file entry).
enum class LoadedMergePolicy {
  kMergeAll,        // the user agreed, or nothing had to be asked
  kRefuseIfLocked,  // the user said No: any object bound for a locked layer refuses the whole load
};

class DrawingTransaction {
public:
  // On the document's current tab. Without a document (or with another
  // implementation of the interface than CVantroDoc) every staged object is
  // dropped and Commit changes nothing.
  DrawingTransaction(DrawingDocument* document, UndoStepKind kind);
  DrawingTransaction(DrawingDocument& document, UndoStepKind kind) : DrawingTransaction(&document, kind) {}
  // Staged new objects are deleted; the drawing is left as it was.
  ~DrawingTransaction();
  DrawingTransaction(const DrawingTransaction&) = delete;
  DrawingTransaction& operator=(const DrawingTransaction&) = delete;
  // Handed on whole, so a helper can open one for its caller.
  DrawingTransaction(DrawingTransaction&&) noexcept = default;
  DrawingTransaction& operator=(DrawingTransaction&&) = delete;

  // A new object (null is ignored); answers it, still the transaction's until Commit.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object);
  // Takes every object; the array is left empty.
  void Add(CDrawObjectArray& objects);
  // Objects read from a file: they keep their stored properties (no rules
  // for new objects), and the drawing stays unmodified unless a merge runs.
  // A loader's transaction holds loaded objects only. A merge moves them by
  // the merge offset and onto the merge layer. Before a drawing with content
  // takes objects on layers the given table locks, the caller asks the user
  // (CVantroDoc::AskLoadedMergePolicy) and passes the answer; kRefuseIfLocked
  // then deletes them all (the array is left empty) and answers false.
  bool AddLoaded(CDrawObjectArray& objects, const CLayerTable& layers, LoadedMergePolicy policy);
  // Against the document's current layer table.
  bool AddLoaded(CDrawObjectArray& objects, LoadedMergePolicy policy);
  // An object of the drawing to erase at Commit (null is ignored).
  void Erase(CDrawObject* object);
  void Erase(const CDrawObjectPtrArray& objects);
  // The original is replaced by the changed object at Commit (use a change kind).
  void Modify(CDrawObject* original, std::unique_ptr<CDrawObject> changed);
  // Objects of the drawing deleted for good at Commit, without undo and
  // without a word to the view (a command taking back what it placed during
  // its run has erased their images); the order of the rest stays. An object
  // not in the drawing is ignored.
  void Remove(CDrawObject* object);
  void Remove(const CDrawObjectPtrArray& objects);
  // Every object from the index count to the end, removed as above.
  void RemoveFrom(qsizetype count);
  // Objects of another tab of the drawing marked discarded at Commit: neither
  // drawn nor saved, and without undo (nor a word to the view).
  void Discard(const CDrawObjectPtrArray& objects);

  // A component definition the drawing takes at Commit, in a definition step
  // (kUndoDefinition, or kUndoDefinitionChange with objects): undo takes it
  // back. With replace, a definition of the same name goes first; without,
  // a taken name (or a definition that places itself) leaves the definition
  // out and Commit records nothing for it. Several are taken in order, all
  // in the one step.
  void AddDefinition(std::unique_ptr<CComponentDefinition> definition, bool replace);

  // A viewport edited in place: new objects are taken back through its transform.
  void SetEditScope(UndoEditScope* scope) { m_scope = scope; }
  // The notification asks the view to draw nothing (the caller redraws).
  void SetQuiet() { m_quiet = true; }
  // The caller asked about the new survey points' numbers already (the point
  // loader): the batch check of duplicate numbers does not ask again.
  void SetPointNumbersChecked() { m_pointNumbersChecked = true; }
  // The new objects were given their by-layer settings (ApplyByLayerRules)
  // and measured by the caller, a piece at a time: the commit of millions
  // neither walks them for the settings again nor drops what was measured.
  void SetNewObjectsPrepared() { m_newPrepared = true; }
  // The new objects' extents counts, made a piece at a time as they were
  // (DrawingDocument::CountNewObjects): kept by the document when they hold.
  void SetNewObjectsCounted(const NewObjectsCount& count) { m_newCount = &count; }
  // Called between the pieces of the commit's walk over millions of new
  // objects (pieces of this many; some milliseconds of the walk), before any
  // of them joins the drawing: the caller's windows answer meanwhile. It
  // must not change the drawing.
  static constexpr qsizetype kBetweenPiecesObjects = qsizetype(1) << 20;
  void SetBetweenPieces(std::function<void()> call, qsizetype piece = kBetweenPiecesObjects) {
    m_betweenPieces = std::move(call);
    m_piece = std::max<qsizetype>(piece, 1);
  }
  // The by-layer settings the commit of an add step gives its new objects.
  static void ApplyByLayerRules(const CDrawObjectArray& objects);
  // Each object is replaced by a copy drawn after (front) or before (back)
  // every other object; one change level, so undo puts the order back.
  void Reorder(const CDrawObjectPtrArray& objects, bool toBack);

  // Commit hands its result to the report too (the commands show the messages).
  void SetReport(CommitReport report) { m_report = report; }

  [[nodiscard]] bool IsEmpty() const {
    return m_new.IsEmpty() && m_erased.IsEmpty() && m_removed.IsEmpty() && m_removeFrom < 0 &&
           m_definitions.empty() && m_discarded.IsEmpty();
  }
  // Applies the change; answers the undo level it recorded, 0 when none was
  // (nothing staged, or only removals and discards), with what was refused.
  // A second Commit does nothing.
  CommitResult Commit();
  // After Commit: the new objects the drawing took, in order.
  [[nodiscard]] const CDrawObjectPtrArray& GetAdded() const { return m_added; }

private:
  void CommitApply(CommitResult& result);
  // The staged definitions the drawing took, each stamped with the level later.
  std::vector<CComponentDefinition*> CommitDefinitions();

  struct StagedDefinition {
    std::unique_ptr<CComponentDefinition> definition;
    bool replace = false;
  };

  CVantroDoc* m_document;
  UndoStepKind m_kind;
  CDrawObjectArray m_new;
  CDrawObjectPtrArray m_erased;
  CDrawObjectPtrArray m_added;
  CDrawObjectPtrArray m_removed;
  CDrawObjectPtrArray m_discarded;
  qsizetype m_removeFrom = -1;
  UndoEditScope* m_scope = nullptr;
  CommitReport m_report = nullptr;
  std::function<void()> m_betweenPieces;
  qsizetype m_piece = kBetweenPiecesObjects;
  bool m_loaded = false;
  bool m_quiet = false;
  bool m_pointNumbersChecked = false;
  bool m_newPrepared = false;
  const NewObjectsCount* m_newCount = nullptr;
  bool m_newAtBack = false;
  bool m_committed = false;
  // Last: no member after it whose move could throw needs its destructor here.
  std::vector<StagedDefinition> m_definitions;
};
