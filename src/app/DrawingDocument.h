// What commands, dialogs and windows ask of the drawing document: its current
// tab's objects and tables, the one road of a change (the transaction, undo),
// its marks and names, the drawing tabs, the cached extents, the component
// definitions and fonts it holds, and the layer operations. The document
// (app/CVantroDoc.h) implements it; its files, drawing loop, lock files and
// the questions it asks stay on the whole class.
#pragma once

#include "app/DocumentLayers.h"
#include "app/DrawingTransaction.h"
#include "components/CComponentDefinition.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFRect.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDrawingTabs;
class CFTransform;
class CWorldDC;
class DrawingChangeListener;
class DrawingLoopHost;
class SurveyPointIndex;
class XDataMgr;
struct CogoRecord;
struct DrawOrderBuckets;
struct DrawParams;
struct DrawingTables;
struct NamedView;
struct NewObjectsCount;

class DrawingDocument : public DrawObjectDocument, public DocumentLayers {
public:
  // ---- Contents of the current tab
  // The entities of the current tab (for a view tab, those of the drawing it
  // shows), read-only: the array changes only through a DrawingTransaction.
  virtual const CDrawObjectArray& GetCurrentObjectArray() = 0;
  const CDrawObjectArray& GetObjects() { return GetCurrentObjectArray(); }
  const CDrawObjectArray& GetObjectArray() { return GetCurrentObjectArray(); }
  virtual const CDrawObjectArray& GetObjectArrayOf(int index) = 0;
  // With model set the first tab's entities, else the current ones.
  virtual const CDrawObjectArray& GetModelOrCurrentArray(bool model) = 0;
  // The first tab's entities while a layout tab is current, else the current ones.
  virtual const CDrawObjectArray& GetDrawingArray() = 0;
  // Entries of the current array, erased ones included.
  int GetObjectCount() { return int(GetCurrentObjectArray().GetSize()); }
  bool IsEmpty() { return GetObjectCount() == 0; }
  // Collections of the current array ("visible": not erased; "editable": on
  // a layer the layer table lets the user edit).
  virtual void GetEditableObjects(CDrawObjectPtrArray& objects, bool all) = 0;
  virtual void CollectEditable(CDrawObjectPtrArray& objects) = 0;
  // Removes degenerate entities and those on layers that cannot be edited.
  virtual void FilterEditable(CDrawObjectPtrArray& objects) = 0;
  virtual void GetEditableCurves(CDrawObjectPtrArray& objects) = 0;
  virtual void GetDisplayedObjects(CDrawObjectPtrArray& objects) = 0;
  virtual void GetHighlightedObjects(CDrawObjectPtrArray& objects) = 0;
  virtual void CollectObjects(CDrawObjectPtrArray& objects, bool highlightedOnly) = 0;
  virtual void GetXRefObjects(CDrawObjectPtrArray& objects) = 0;
  // Highlighted visible curves; every other highlighted entity is
  // unhighlighted and drawn again.
  virtual void GetEditableHighlightedCurves(CDrawObjectPtrArray& objects) = 0;
  // The visible entities on editable layers drawn with a linetype that a
  // seed fill may use: on screen, or anywhere with SeedFillOffScreenObjects.
  virtual void CollectFillCandidates(CDrawObjectPtrArray& objects) = 0;
  // Font names of the visible entities of the drawing and its layouts, each once.
  virtual void CollectFontsUsed(QStringList& names) = 0;

  // ---- Tables of the current tab; the component definitions are the whole document's
  virtual DrawingTables& GetTables() = 0;
  virtual ComponentDefList& GetDefinitions() = 0;
  virtual XDataMgr& GetXDataMgr() = 0;
  virtual std::vector<CogoRecord>& GetCurrentCogoData() = 0;
  // The current drawing tab's views (drawings set) or the current tab's own.
  virtual std::vector<NamedView>& GetNamedViews(bool drawings) = 0;
  // The survey points of the current layout by number, rebuilt after a change.
  virtual SurveyPointIndex& GetSurveyPointIndex() = 0;
  // Always the current drawing tab's layers.
  virtual CLayerTable& GetDrawingLayerTable() = 0;
  // The layers of a tab by index; a view tab answers with the current drawing tab's.
  virtual CLayerTable& GetLayerTableOf(int index) = 0;

  // ---- Changes
  // The one road of a change into the current tab: stage, then Commit.
  virtual DrawingTransaction BeginTransaction(UndoStepKind kind) = 0;
  // The undo of the current drawing or layout tab.
  virtual CUndoManager& GetUndoManager() = 0;
  // Takes back (redo: does again) the current tab's last level; false when
  // there was nothing to take back or do again.
  virtual bool UndoLastLevel(bool redo) = 0;
  // The objects of the last erase step live again; false when none came back.
  virtual bool UneraseLastErase() = 0;
  // The references of a path bound into, detached from or relocated in the
  // current layout, each in one undo level (see CVantroDoc).
  virtual CommitResult BindXRefs(const QString& path, QString& error) = 0;
  virtual CommitResult DetachXRefs(const QString& path, const QString& otherPath) = 0;
  virtual CommitResult RelocateXRefs(const QString& path, const QString& newPath, QString& error) = 0;
  // Deletes for good the current layout's objects that are not live and
  // those on layers outside the layer limit, clears the undo history and
  // removes the definitions nothing uses.
  struct PackResult {
    qsizetype removedObjects = 0;
    QStringList removedDefinitions;
  };
  virtual PackResult PackCurrentLayout() = 0;
  // Listeners hear every committed change and every undo, redo and unerase
  // once; each must leave before the document ends. Not owned.
  virtual void AddChangeListener(DrawingChangeListener* listener) = 0;
  virtual void RemoveChangeListener(DrawingChangeListener* listener) = 0;

  // ---- Marks and names
  // The current tab's modified mark.
  [[nodiscard]] virtual bool IsModified() const = 0;
  virtual bool IsTabModified(int index) = 0;
  // Set: the current tab is modified and changed since the last automatic
  // save (a layout tab's layout too); clear: only the mark goes.
  virtual void SetModifiedFlag(bool modified = true) = 0;
  // The path of the current drawing tab; empty while it has none.
  [[nodiscard]] virtual QString GetPathName() const = 0;
  virtual void SetPathName(const QString& path) = 0;
  // The name of the current drawing tab ("Untitled" until it has one).
  [[nodiscard]] virtual QString GetDrawingName() const = 0;
  // Unless a merge runs, the current drawing tab takes the path as its name.
  virtual void SetDrawingName(const QString& path) = 0;
  [[nodiscard]] virtual QString GetTitle() const = 0;
  // Without " (Locked) " and a trailing "*".
  [[nodiscard]] virtual QString GetPlainTitle() const = 0;

  // ---- Drawing tabs
  virtual CDrawingTabs& GetDrawingTabs() = 0;
  // A drawing tab (or, isDrawingTab clear, a tab of the drawing) made current.
  virtual int AddTab(const QString& name, bool isDrawingTab) = 0;
  // Parks the extents state in the tab left and takes that of the tab entered,
  // with the tab's drawing settings; the title follows the entered tab.
  virtual void SwitchDrawingTab(int from, int to) = 0;
  // The index of the current drawing tab (the first tab while a layout or
  // view tab is current).
  virtual int GetCurrentDrawingIndex() = 0;
  // The layout tabs of the current drawing, in tab order.
  virtual std::vector<int> GetLayoutTabs() = 0;
  virtual bool IsThreeDTab() = 0;
  // A layout of the current drawing as its file keeps it becomes a layout
  // tab (see CVantroDoc); answers the new tab's index.
  virtual int AddStoredLayout(const QString& name, const QString& configText, CDrawObjectArray& objects,
                              bool disabled) = 0;
  // Empties the current drawing (entities, undo, tables, layout tabs and
  // file state); with at most one tab also the definitions and fonts.
  virtual void DeleteContents() = 0;

  // ---- Extents
  // The extents of the current layout, recomputed when stale.
  virtual CFRect GetExtents() = 0;
  virtual void InvalidateExtents() = 0;
  // The drawing's extents are stale after layers were shown.
  virtual void InvalidateLayerExtents() = 0;
  virtual CFRect GetLayerExtents(int layer) = 0;
  // The extents with points whose labels are sized on the screen counted by
  // their places alone (fixed), and the box in screen inches those labels
  // span about their points (reach); false when no such point is shown.
  virtual bool GetScreenLabelExtents(CFRect& fixed, CFRect& reach) = 0;
  // The count GetScreenLabelExtents answers from, made on from where the
  // last call left it, `objects` objects a call: true once it holds (at
  // once when it does already), so that a caller can let the window answer
  // between pieces. A change of the layout or its label looks meanwhile
  // starts it again. done is how many objects were counted so far.
  virtual bool CountScreenLabelsOn(qsizetype objects, qsizetype& done) = 0;
  // Summarizes the labels of a piece of objects made for the current
  // layout while it holds nothing, and adds the piece to the extents counts
  // its commit may take (DrawingTransaction::SetNewObjectsCounted).
  virtual void CountNewObjects(const CDrawObjectPtrArray& piece, NewObjectsCount& count) = 0;
  // The union of the objects' extents; the empty rectangle for none.
  static CFRect GetObjectsExtents(const CDrawObjectPtrArray& objects);

  // ---- Component definitions and fonts
  [[nodiscard]] virtual bool HasComponentDefinition(const QString& name) const = 0;
  // One entry per definition, in order; curve-table groups leave theirs empty.
  virtual void GetComponentDefinitionNames(QStringList& names) const = 0;
  // Takes each definition whose name is new; the others are deleted.
  virtual void MergeComponentDefinitions(ComponentDefList& definitions) = 0;
  virtual void DeleteComponentDefinition(const QString& name) = 0;
  // Removes every definition that no object of any tab places, directly or
  // nested; answers their names.
  virtual QStringList RemoveUnusedComponentDefinitions() = 0;
  // Font names compare ignoring case.
  [[nodiscard]] virtual bool IsFontLoaded(const QString& name) const = 0;
  virtual void GetAvailableFontNames(QStringList& names) = 0;
  virtual void AddLoadedFont(const QString& name) = 0;
  [[nodiscard]] virtual const QStringList& GetLoadedFonts() const = 0;

  // ---- The drawing loop
  // Every redraw of objects runs through the loop: the pixel size comes from
  // the DC's view, the draw rectangle from GetDrawWorldRect of the DC; a null
  // transform is the identity.
  virtual void DrawObjects(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                           const DrawParams& params) = 0;
  virtual void DrawObjects(const CDrawObjectPtrArray& objects, CWorldDC& dc, const CFTransform* transform,
                           const DrawParams& params) = 0;
  // The non-empty buckets in the order 1, 2, 3, normal, 4, 5 through
  // DrawObjects with the identity; stops when a bucket was interrupted.
  virtual void DrawBuckets(const DrawOrderBuckets& buckets, CWorldDC& dc, const DrawParams& params) = 0;
  // Every object drawn as highlighted.
  [[nodiscard]] virtual bool IsHighlightAll() const = 0;
  // Null (the default) answers as a document without a view. Not owned.
  virtual void SetDrawingLoopHost(DrawingLoopHost* host) = 0;
  virtual DrawingLoopHost& GetDrawingLoopHost() = 0;
  // Set while an image export or a thumbnail draws: no culling, no placeholders.
  virtual void SetExactDrawing(bool on) = 0;
  [[nodiscard]] virtual bool IsExactDrawing() const = 0;
  // The world rectangle to draw: the DC's window while the DC flag is set and
  // a DC is given, else the stored view rectangle.
  virtual CFRect GetDrawWorldRect(const CWorldDC* dc = nullptr) const = 0;
  virtual void SetDrawWorldRect(const CFRect& rect) = 0;
  // The draw rectangle and pixel size that replace the view's in new
  // DrawParams while set; false when none is set.
  virtual bool GetLayoutDrawRect(CFRect& rect, double& pixelSize) const = 0;

  // ---- What the program around the document does; headless nothing
  // The named view of the text, else (survey commands shown) the survey
  // point of that number, centred, with a circle flashed around it.
  virtual void GoToViewOrPoint(const QString& text) = 0;
  // The view draws objects whose look changed outside a transaction.
  virtual void DrawObjects(const CDrawObjectPtrArray& objects) = 0;
  // The main frame's open layer, component-list and bearing dialogs refresh.
  virtual void RequestDialogRefresh(bool on) = 0;
  // The frame's quick lists follow a change of the layout.
  virtual void SyncQuickList() = 0;
  // The frame's timed prompt; headless the prompt shows the message.
  virtual void ShowTimedMessage(const QString& text, int milliseconds) = 0;
};
