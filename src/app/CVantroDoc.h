// The drawing document, headless: the drawing tabs (each drawing, layout and
// view with its own entities, tables, undo and settings file), the road of
// new entities into the current layout, the cached extents, component
// definitions and what its native files keep. It reads and writes its files
// through the native format's functions in src/drawing/ and applies what they
// read. What later subsystems add goes through the small virtual seams below,
// whose defaults do nothing.
#pragma once

#include "app/CDrawingTabs.h"
#include "app/DrawingChange.h"
#include "app/DrawingDocument.h"
#include "app/DrawingReadTarget.h"
#include "app/DrawingWriteSource.h"
#include "app/DrawingTransaction.h"
#include "app/ObjectsStamp.h"
#include "components/CComponentDefinition.h"
#include "drawing/CUndoManager.h"
#include "drawing/DrawingTables.h"
#include "drawing/NativeDrawingFile.h"
#include "drawing/TablesSection.h"
#include "drawing/UndoDocument.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFRect.h"
#include "util/DistinctTexts.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class BoundXRefUndo;
class CArchive;
class CPenCache;
class CTabSettings;
class CWorldDC;
class ScreenLabelCount;
struct ScreenLabelWalk;
struct ScreenLabelSums;
class SurveyPointIndex;
struct DrawingDiskState;
struct ForeignDrawingContent;
struct DuplicateBatchAnswer;
class DocumentQuestions;
class FileKindTable;

class CVantroDoc : public DrawingDocument,
                   public UndoDocument,
                   public DrawingTabsOwner,
                   public NativeFileHost,
                   public DrawingReadTarget,
                   public DrawingWriteSource {
public:
  // The version new drawings are written in.
  static constexpr int kOwnVersion = kNativeOwnVersion;
  static constexpr int kOwnDrawingType = 26;
  static constexpr int kOwnComponentType = 27;
  static constexpr int kFontType = 5;

  // Starts with one empty drawing tab, "Untitled".
  CVantroDoc();
  ~CVantroDoc() override;
  CVantroDoc(const CVantroDoc&) = delete;
  CVantroDoc& operator=(const CVantroDoc&) = delete;
  // The whole document behind the drawing interface hosts and dialogs hand
  // out, for the few callers that need more than that interface; null for
  // null or another implementation.
  static CVantroDoc* Whole(DrawingDocument* drawing) { return dynamic_cast<CVantroDoc*>(drawing); }
  static CVantroDoc& Whole(DrawingDocument& drawing) { return dynamic_cast<CVantroDoc&>(drawing); }

  // ---- DrawObjectDocument
  // The layer table to use now: the current tab's own while
  // "MaintainSeparateLayoutLayers" is on and no viewport edit runs, else the
  // current drawing tab's.
  CLayerTable& GetLayerTable() override;
  [[nodiscard]] int GetFileVersion() const override { return m_fileVersion; }
  [[nodiscard]] int GetLoadLayer() const override { return m_layerLoadTarget; }
  [[nodiscard]] bool IsMerging() const override { return m_merging; }
  void AddIncomingMessage(const QString& text) override;
  [[nodiscard]] COLORREF GetCurrentColor() const override { return m_currentColor; }
  void SetCurrentColor(COLORREF color) override { m_currentColor = color; }
  [[nodiscard]] int GetCurrentLineType() const override { return m_currentLineType; }
  void SetCurrentLineType(int lineType) override { m_currentLineType = lineType; }
  [[nodiscard]] int GetCurrentWidth() const override { return m_currentWidth; }
  void SetCurrentWidth(int width) override { m_currentWidth = width; }
  // Null outside the current array.
  CDrawObject* GetObjectAt(qsizetype index) override;
  // The document's own pens, kept for its life.
  CPenCache* GetPenCache() override { return m_penCache.get(); }
  const CDrawObjectArray* GetModelObjects() override { return &GetDrawingArray(); }
  // The drawing's reference manager, made on first use.
  XRefMgr* GetXRefMgr() override;
  // Through the view to the main frame's print-mode forwarder.
  bool OrderObjectsForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) override;

  // ---- UndoDocument
  // The entities of the current tab (for a view tab, those of the drawing it
  // shows). Every array the document hands out is read-only: the objects stay
  // reachable for the draw marks, highlight and caches, but the array changes
  // only through a DrawingTransaction.
  const CDrawObjectArray& GetCurrentObjectArray() override { return m_tabs->GetObjectArray(-1); }
  [[nodiscard]] int GetDefinitionCount() const override { return int(m_definitions.GetSize()); }
  void UndoLastDefinition(int level) override;
  void RedoLastDefinition(int level) override;
  void DiscardUndoneDefinitions(int level) override;
  void ForgetUndoLevels(const CUndoManager& undo) override;
  // The undo of the current drawing or layout tab; a load is one add step.
  CUndoManager& GetUndoManager() override { return m_tabs->GetUndoManager(); }
  // Takes back (redo: does again) the current tab's last level; a change
  // marks the drawing modified, recounts layer use and the extents and
  // raises the change notification. False when there was nothing to take
  // back or do again.
  bool UndoLastLevel(bool redo) override;
  // The objects of the last erase step live again; the undo level stays.
  // False when none came back ("Nothing to Unerase" at level 0).
  bool UneraseLastErase() override;

  // ---- Changes (DrawingTransaction.cpp)
  // The one road of a change into the current tab: stage, then Commit.
  DrawingTransaction BeginTransaction(UndoStepKind kind) override { return DrawingTransaction(*this, kind); }
  // Listeners hear every committed change and every undo, redo and unerase
  // once; each must leave before the document ends. Not owned.
  void AddChangeListener(DrawingChangeListener* listener) override;
  void RemoveChangeListener(DrawingChangeListener* listener) override;
  // Survey points: while the surveying commands are shown, the batch check
  // renumbers or removes new duplicate points among objects about to be
  // added (DocumentSurveyPoints.cpp).
  void RenumberDuplicatePoints(CDrawObjectArray& objects);
  // Its question is asked through the document's questions, its messages are
  // a seam the frame's document answers with its timed prompt; headless the
  // prompt shows the message.
  void ShowTimedMessage(const QString& text, int /*milliseconds*/) override { SetPromptText(text); }
  // The frame's quick lists follow a change of the layout; headless nothing.
  void SyncQuickList() override {}
  // The survey points of the current layout by number, rebuilt after a change.
  SurveyPointIndex& GetSurveyPointIndex() override;

  // ---- DrawingTabsOwner
  UndoDocument& GetUndoDocument() override { return *this; }
  CFRect GetShownViewRect() override { return m_viewRect; }
  void ReleaseLock(const QString& drawingName) override { ReleaseSessionLock(drawingName); }

  // ---- Drawing tabs
  CDrawingTabs& GetDrawingTabs() override { return *m_tabs; }
  // Always the current drawing tab's layers.
  CLayerTable& GetDrawingLayerTable() override;
  // The layers of a tab by index; a view tab answers with the current drawing tab's.
  CLayerTable& GetLayerTableOf(int index) override;
  // A drawing tab (or, isDrawingTab clear, a tab of the drawing) made
  // current; the tab left parks its extents state as on a switch.
  int AddTab(const QString& name, bool isDrawingTab) override;
  // Parks the extents state in the tab left and takes that of the tab entered,
  // with the tab's drawing settings; the title follows the entered tab.
  void SwitchDrawingTab(int from, int to) override;
  // Runs work with a drawing tab current (its drawing settings and extents
  // state in place), then puts the current tab back as it stood, title and
  // all; the view and the tab bar hear of neither. False, and work not run,
  // when the current tab's settings could not be parked.
  bool VisitDrawingTab(int index, const std::function<void()>& work);
  // The name of the current drawing tab ("Untitled" until it has one).
  [[nodiscard]] QString GetDrawingName() const override;
  // Unless a merge runs, the current drawing tab takes the path as its name.
  void SetDrawingName(const QString& path) override;
  bool IsThreeDTab() override { return m_tabs->IsThreeDTab(-1); }
  // The index of the current drawing tab (the first tab while a layout or
  // view tab is current).
  int GetCurrentDrawingIndex() override;
  // The layout tabs of the current drawing, in tab order.
  std::vector<int> GetLayoutTabs() override { return m_tabs->GetLayoutTabsOf(GetCurrentDrawingIndex()); }
  // A layout of the current drawing as its file keeps it becomes a layout
  // tab: the name, the configuration text (settings, then "\nLayerStatus = "
  // and the layout's layer status), the entities (taken) and the disabled
  // mark. The current tab stays current; answers the new tab's index.
  int AddStoredLayout(const QString& name, const QString& configText, CDrawObjectArray& objects,
                      bool disabled) override;
  // The view tabs a drawing file keeps become view tabs of the current
  // drawing, each with its view; a name beginning with " 3D" makes a 3D view
  // tab while the survey commands are shown. The current tab stays current.
  void RestoreViewTabs(const std::vector<ViewTab>& records);
  // What a save writes as the drawing's view tabs: the records the drawing
  // keeps without tabs (a file with layouts too), then the open view tabs.
  [[nodiscard]] std::vector<ViewTab> ViewTabsToStore();

  // ---- Contents
  // The current tab's entities and its drawing's tables; the component
  // definitions are the whole document's.
  ComponentDefList& GetDefinitions() override { return m_definitions; }
  DrawingTables& GetTables() override { return m_tabs->GetTables(-1); }
  [[nodiscard]] const QStringList& IncomingMessages() const { return m_incoming.Texts(); }
  void ClearIncomingMessages() { m_incoming.Clear(); }
  // Empties the current drawing (entities, undo, tables, layout tabs and
  // file state); with at most one tab also the definitions and fonts. The
  // extents go back to the default extents.
  void DeleteContents() override;

  // ---- Object arrays (DocumentObjects.cpp)
  const CDrawObjectArray& GetObjectArrayOf(int index) override { return m_tabs->GetObjectArray(index); }
  // With model set the first tab's entities, else the current ones.
  const CDrawObjectArray& GetModelOrCurrentArray(bool model) override;
  // The first tab's entities while a layout tab is current, else the current ones.
  const CDrawObjectArray& GetDrawingArray() override;

  // Walks of the current array; false (index -1) when there is nothing.
  bool GetFirstObject(CDrawObject*& object, int& index);
  bool GetNextObject(CDrawObject*& object, int& index);
  // The last or previous entry that is not erased and lies on a displayed layer.
  bool GetLastVisibleObject(CDrawObject*& object, int& index);
  bool GetPreviousVisibleObject(CDrawObject*& object, int& index);
  // Entities not erased; without all only those on displayed layers.
  int CountObjects(bool all);

  // Collections of the current array ("visible": not erased; "editable": on
  // a layer the layer table lets the user edit).
  void GetEditableObjects(CDrawObjectPtrArray& objects, bool all) override;
  void CollectEditable(CDrawObjectPtrArray& objects) override;
  // Removes degenerate entities and those on layers that cannot be edited.
  void FilterEditable(CDrawObjectPtrArray& objects) override;
  void GetEditableCurves(CDrawObjectPtrArray& objects) override;
  void GetDisplayedObjects(CDrawObjectPtrArray& objects) override;
  void GetHighlightedObjects(CDrawObjectPtrArray& objects) override;
  void CollectObjects(CDrawObjectPtrArray& objects, bool highlightedOnly) override;
  void GetXRefObjects(CDrawObjectPtrArray& objects) override;
  // Binds the path's references of the current layout (DocumentXRefs.cpp):
  // each becomes a placement of a new definition, all in one undo level, and
  // the path's record goes. Level 0 with error set when the path has no
  // loaded record or a layer cannot be brought in; the drawing is unchanged.
  CommitResult BindXRefs(const QString& path, QString& error) override;
  // Deletes for good the current layout's objects that are not live and
  // those on layers outside the layer limit, clears the undo history and
  // removes the definitions nothing uses (DocumentPack.cpp).
  PackResult PackCurrentLayout() override;
  // Deletes the references of either path from the current layout and from
  // the definitions' members in one undo level, then drops the record.
  CommitResult DetachXRefs(const QString& path, const QString& otherPath) override;
  // Points the references of the path in the current layout and in the
  // definitions at newPath in one undo level and loads that file; level 0
  // with error set when the file does not load (nothing changes then).
  CommitResult RelocateXRefs(const QString& path, const QString& newPath, QString& error) override;
  // Clones of the visible entities of the source on displayed layers; sort
  // puts them in draw order.
  void CloneDisplayed(const CDrawObjectArray& source, CDrawObjectArray& target, bool sort);
  static void UnhighlightArray(const CDrawObjectPtrArray& objects);
  // Highlighted visible curves; every other highlighted entity is
  // unhighlighted and drawn again.
  void GetEditableHighlightedCurves(CDrawObjectPtrArray& objects) override;
  // Every entry of the source; nothing is left out.
  static void CopyForSaving(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source, int& leftOut);
  // The visible entities on editable layers drawn with a linetype that a
  // seed fill may use: on screen, or anywhere with SeedFillOffScreenObjects.
  void CollectFillCandidates(CDrawObjectPtrArray& objects) override;
  // Font names of the visible entities of the drawing and its layouts, each once.
  void CollectFontsUsed(QStringList& names) override;
  // Linetype names of the visible entities and of the definitions' members, each once.
  void CollectLineTypesUsed(QStringList& names);
  // Empties this document when the other one is another; answers this one.
  CVantroDoc& AssignFrom(CVantroDoc& other);

  // ---- Named views, tables and lists of the current tab
  // The current drawing tab's views (drawings set) or the current tab's own.
  std::vector<NamedView>& GetNamedViews(bool drawings) override;
  // Stores the world rectangle the view shows under the name; an existing
  // name (ignoring case) is replaced only with overwrite set (the caller asks
  // NamedViewOverwriteQuestion first), else false and nothing changes.
  bool AddNamedView(const QString& name, bool drawings, bool overwrite = false);
  bool DeleteNamedView(const QString& name, bool drawings);
  void ClearDrawingNamedViews() { m_tabs->GetCurrentDrawingTab().tables.namedViews.clear(); }
  XDataMgr& GetXDataMgr() override { return *GetTables().xdata; }
  std::vector<CogoRecord>& GetCurrentCogoData() override { return GetTables().cogo; }
  // Messages collected during a load, for the view's error dialog.
  QStringList& GetErrorMessages() { return m_errorMessages; }
  void ClearErrorMessages() { m_errorMessages.clear(); }
  // The tab's print objects, owned by the tab, with the layers they use
  // (the first tab's too when a layout prints an external reference).
  void SetPrintObjectsWithLayers(CDrawObjectArray objects, int index);

  // ---- Helpers of the redraw
  // "TP", "TM" and ".MTE": keys do not interrupt a redraw while they run.
  static bool IsRedrawExemptCommand(unsigned commandId);
  // False while the device point stays within the tolerance of the last
  // remembered one; otherwise remembers it.
  static bool PointMovedEnough(int x, int y, int tolerance);
  static COLORREF GetNoColor() { return kColorByLayer; }
  // Draws an entity whose extents are below a pixel as a dot or a short
  // line; false when the entity is to be drawn normally.
  bool DrawTinyObject(CWorldDC& dc, CDrawObject& object, const CFRect& rect, double pixelSize) const;
  // (0, 0) to the configuration's drawing width and height.
  static CFRect GetDrawingSizeRect();
  void SetExtents(const CFRect& rect) { m_extents = rect; }
  void StoreViewState(int number, const CFRect& rect, double value);
  void GetStoredViewState(int& number, CFRect& rect, double& value) const;

  // ---- Extents
  // The extents of the current layout, recomputed when stale.
  CFRect GetExtents() override;
  // The extents with points whose labels are sized on the screen counted by
  // their places alone (fixed), and the box in screen inches those labels
  // span about their points (reach); false when no such point is shown.
  bool GetScreenLabelExtents(CFRect& fixed, CFRect& reach) override;
  bool CountScreenLabelsOn(qsizetype objects, qsizetype& done) override;
  void CountNewObjects(const CDrawObjectPtrArray& piece, NewObjectsCount& count) override;
  void InvalidateExtents() override;
  // Stale extents, full redraw and the object count of the array.
  void ResetDrawState();
  bool GetExtentsStale(int index = -1) { return m_tabs->GetExtentsStale(index); }
  void SetExtentsStale(bool stale, int index = -1) { m_tabs->SetExtentsStale(index, stale); }
  CFRect GetCachedExtents(int index = -1) { return m_tabs->GetCachedExtents(index); }
  void SetCachedExtents(const CFRect& extents) { m_tabs->SetCachedExtents(-1, extents); }
  // (0, 0) to the configuration's WidthLimit and HeightLimit.
  static CFRect GetDefaultExtents();
  // Unions as the view and zoom ask for them.
  static CFRect GetExtentsOf(const CDrawObjectPtrArray& objects);
  CFRect GetDisplayedExtents(const CDrawObjectPtrArray& objects);
  static CFRect GetExtentsTransformed(const CDrawObjectPtrArray& objects, const CFTransform& transform);
  CFRect GetSelectedExtents();
  CFRect GetLayerExtents(int layer) override;
  // A survey point alone in the drawing gives a small square around it.
  bool GetZoomExtents(CDrawObject& object, CFRect& rect);
  // The world rectangle the view shows (set by the view).
  void SetViewRect(const CFRect& rect) { m_viewRect = rect; }
  [[nodiscard]] const CFRect& GetViewRect() const { return m_viewRect; }
  bool IsInView(CDrawObject& object);
  bool IsInViewTransformed(CDrawObject& object, const CFTransform& transform);
  [[nodiscard]] int GetDrawIndex() const { return m_drawIndex; }
  void SetDrawIndex(int index) { m_drawIndex = index; }

  // ---- File state
  // The path of the current drawing tab; empty while it has none.
  [[nodiscard]] QString GetPathName() const override;
  void SetPathName(const QString& path) override;
  [[nodiscard]] QString GetTitle() const override;
  // The current tab's modified mark.
  [[nodiscard]] bool IsModified() const override;
  bool IsTabModified(int index) override { return m_tabs->GetTabRecord(index, true).modified; }
  // Set: the current tab is modified and changed since the last automatic
  // save (a layout tab's layout too); clear: only the mark goes.
  void SetModifiedFlag(bool modified = true) override;
  bool IsChangedSinceAutoSave() { return m_tabs->IsChangedSinceAutoSave(); }
  void SetChangedSinceAutoSave() { m_tabs->SetChangedSinceAutoSave(); }
  void SetLayoutChanged(bool changed);
  // The writer text read with the last native file; empty for a new drawing.
  [[nodiscard]] const QByteArray& GetStoredText() const { return m_storedText; }
  [[nodiscard]] int GetLoadedSchema() const { return m_loadedSchema; }
  [[nodiscard]] bool IsLoadRefused() const { return m_loadRefused; }
  // The drawing settings text read with the last drawing (the CONFIG table).
  [[nodiscard]] const QByteArray& GetLoadedSettingsText() const { return m_loadedSettingsText; }

  void SetWorkingCopy(bool on) { m_workingCopy = on; }
  void SetClipboardCopy(bool on) { m_clipboardCopy = on; }
  void SetLayerLoadTarget(int layer) { m_layerLoadTarget = layer; }
  void SetMerging(bool on) { m_merging = on; }
  // The next native load empties the drawing through `clear` only once the
  // file was read whole, just before applying it; a refused file leaves the
  // drawing as it was. Taken by that load, succeeded or not.
  void SetReplaceOnLoad(std::function<void()> clear) { m_replaceOnLoad = std::move(clear); }
  void SetLoadingXRef(bool on) { m_loadingXRef = on; }
  // Merged entities are moved by the offset and, from layer 0 on, put on the layer.
  void SetMergeOffset(const CFPoint& offset) { m_mergeOffset = offset; }
  void SetMergeLayer(int layer) { m_mergeLayer = layer; }
  void SetClosing(bool on) { m_closing = on; }

  // ---- Files (DocumentFiles.cpp)
  // The native format itself is drawing/NativeDrawingFile.h: these read into
  // a content record and apply it, or gather what a save writes. They show
  // nothing and answer a FileResult; OpenDrawingFile and SaveDrawingFile are
  // the entries of the frame and the commands, which tell their result once
  // (TellFileResult).
  // "Trelvar Pro v11.1.28 / <file name> /".
  static QByteArray GetWriterText(const QString& path);
  // The version-control copy of the current drawing's file, made now
  // whether or not saves make one; the result says what to tell.
  [[nodiscard]] struct IncrementalSaveResult StoreVersionCopy();
  // Reads a native drawing or component and, read whole, applies it as the
  // drawing (merged, as a reference or onto a layer as set). Fails, with the
  // document untouched and the load refused, for a file that is not read
  // whole or whose tabs cannot join a drawing in use.
  // With readFrom the file read is that one (an auto-save copy), applied as
  // the drawing at path.
  [[nodiscard]] FileResult LoadNativeDrawing(const QString& path,
                                             const QString& readFrom = QString()) override;
  // The objects (copies, not the drawing's own) with the drawing's tables as
  // a clipboard drawing: no incremental copy, no lock and no version step,
  // the drawing's marks left alone.
  [[nodiscard]] FileResult WriteClipboardDrawing(const QString& path, CDrawObjectPtrArray& objects);
  // A file cut short inside its objects: the user is asked, with how far the
  // read came, whether to keep the objects read; Yes answers a result that
  // goes on with what was read, No the refusal "Error loading file.".
  [[nodiscard]] FileResult AskKeepTruncatedContent(const QString& path, const NativeFileContent& content,
                                                   const FileResult& failed);
  // What the roads of the files ask or tell the user (not owned; it must
  // outlive the document's use of it); none installed: the neutral answers.
  void SetQuestions(DocumentQuestions* questions) { m_questions = questions; }
  [[nodiscard]] DocumentQuestions& Questions() const override;
  // Opens any drawing-like file by the row of its kind (app/FileKinds.h) and
  // tells what the load has to say (TellFileResult); true when loaded. A
  // drawing opened as itself (no merge, reference or layer load) then goes
  // through LockOpenedDrawing when its kind locks; one of any kind whose
  // auto-save copy is newer is asked about first (AskOpenAutoSaveCopy), and
  // the copy taken opens under the drawing's name, marked changed.
  bool OpenDrawingFile(const QString& path);
  bool OpenDrawingFile(const QString& path, const FileKindTable& kinds);
  // Opens an auto-save copy that a run which did not end cleanly left, in
  // the current tab when that is an empty untitled drawing, else in a new
  // one: a drawing's of a kind that opens as the drawing (native, DWG, DXF,
  // ...) under the drawing's name through its own road (lock and all, asking
  // nothing more), an untitled drawing's (empty drawing) or one whose drawing
  // is gone or unreadable under its name too; the drawing is marked changed.
  // Tells what the load has to say; true when loaded.
  bool OpenAutoSaveCopy(const QString& drawing, const QString& copy);
  // Saves the current drawing in a version (2 to 11), only its highlighted
  // entities when selectionOnly is set. ".dxf" and ".dwg" paths are not
  // written here (a failure without text). The drawing tab is current for
  // the save (a current layout or view tab comes back afterwards); a file
  // another copy holds locked is refused (CheckSaveLock asks or tells). After
  // a save of the drawing under a ".zqd" name its marks are cleared and it is
  // locked for this copy (LockSavedDrawing); a selection save leaves the mark.
  [[nodiscard]] FileResult SaveNativeDrawing(const QString& path, bool selectionOnly, int version) override;
  // Before loaded or merged entities reach layers the table locks in a drawing
  // with content, the user is asked whether to merge them all
  // (AskMergeOntoLockedLayers); the answer is the policy the loader's
  // transaction takes. Nothing to ask: kMergeAll.
  LoadedMergePolicy AskLoadedMergePolicy(const CDrawObjectArray& objects, const CLayerTable& layers);
  // SaveNativeDrawing, telling its result (TellFileResult); true when saved.
  bool SaveDrawingFile(const QString& path, bool selectionOnly, int version);
  bool SaveWorkingCopy(const QString& path);
  // The whole drawing written to the path as a copy (auto-save, emergency
  // save): its name, lock and marks stay as they were. Shows nothing.
  [[nodiscard]] FileResult SaveDrawingCopy(const QString& path);
  // A component (or, type 5, font) file of the given definitions.
  [[nodiscard]] FileResult WriteComponentFile(const QString& path, int type, ComponentDefList& definitions);
  // Saves the definition named like the file (its title) as a component file;
  // fails without a word when there is none.
  [[nodiscard]] FileResult SaveComponentFile(const QString& path);
  // ---- Foreign drawings (DocumentForeignFiles.cpp; their readers and writer
  // are app/ForeignFileReaders.h and app/ForeignFileWriter.h)
  // DrawingWriteSource: what the DWG and DXF writer writes.
  void GatherForExport(bool selectionOnly, std::vector<const CDrawObject*>& objects,
                       std::vector<DWGExportLayout>& layouts) override;
  CLayerTable& LayersToWrite() override { return GetLayerTable(); }
  CLinetypeMgr& LinetypesToWrite() override { return LinetypesToFill(); }
  ComponentDefList& DefinitionsToWrite() override { return GetDefinitions(); }
  const XDataMgr& DrawingDataToWrite() override { return GetXDataMgr(); }
  // ---- Shape files and font conversions (DocumentFontConversions.cpp)
  // A compiled shape file's shapes become component definitions (tagged with
  // code page 437) merged into the drawing's; the existing ones win.
  [[nodiscard]] FileResult ImportShapeFile(const QString& path);
  // A shape font becomes the native font named like the file, saved in the
  // font folder and added to the font list; texts load it afresh.
  [[nodiscard]] FileResult ConvertSHXFont(const QString& path);
  // The same for a font file of the other product (".MVF", a glyph per
  // character) and of the older product (".FNT", its component file form).
  [[nodiscard]] FileResult ConvertMVFFont(const QString& path);
  [[nodiscard]] FileResult ConvertFNTFont(const QString& path);
  // Saves the character definitions of the font named like the file (the
  // font name and three digits, 000 to 255) as a font file; fails when there
  // are none. The note of a saved font tells where and how many.
  [[nodiscard]] FileResult SaveFontFile(const QString& path);
  // Reads a native component file's definitions into the document; a file of
  // another kind fails with the text of CVTDException code 7.
  [[nodiscard]] FileResult ReadComponentFile(const QString& path);
  // Reads a font file's character definitions into the font character table
  // and registers the font under the file title.
  [[nodiscard]] FileResult ReadFontFile(const QString& path);

  // ---- Imports of definitions and line work (DocumentImports.cpp)
  // Each definition import tags what it read with code page 437 and merges
  // it (the drawing's own definitions of those names win); a file that does
  // not read changes nothing.
  // names, when given, gets the name of every definition the file holds
  // (those the drawing had already too).
  // A symbol library of the older product: one definition per symbol.
  [[nodiscard]] FileResult ImportSymbolFile(const QString& path, QStringList* names = nullptr);
  // A native component file's definitions; any other kind of file is refused
  // as not a valid component file, with the path.
  [[nodiscard]] FileResult ImportComponentFileDefinitions(const QString& path, QStringList* names = nullptr);
  // For each font name, "<name>.SHX" (any case) in the font folder, else in
  // the folder, imported as a shape file; a name that is not a bare file
  // name is passed over. Answers how many files were imported.
  int LoadShxFonts(const QString& folder, const QStringList& fontNames);
  // Each shape font the font list lacks is converted into a native font from
  // "<name>.SHX" (any case) in the SHXPath folder, else the font folder, else
  // the folder. A font found nowhere is a note, one that does not convert a
  // warning; its texts keep their font name and draw with the default font.
  [[nodiscard]] FileResult ConvertMissingSHXFonts(const QString& folder, const QStringList& fontNames);
  // Each TrueType face the font list lacks that is installed here becomes a
  // native font (ShowTrueTypeConvertDialog, all in one run); a face not
  // installed is a note, one that does not convert a warning, and their
  // texts draw with the default font.
  [[nodiscard]] FileResult ConvertMissingTrueTypeFonts(const QStringList& faces);
  bool ProbeNativeFile(const QString& path, bool& hasLayouts, bool& hasViewTabs) override;
  // Without opening it: whether a file of any kind brings layout or view
  // tabs, as its kind's row tells (false for kinds that bring none and for a
  // file that does not read).
  bool ProbeFileTabs(const QString& path, bool& hasLayouts, bool& hasViewTabs);
  // Why `path` may not open in a drawing tab of its own beside the drawings
  // open now (one of them has layout or view tabs, or the file brings its
  // own); empty when it may. Asked before the tab is made.
  [[nodiscard]] QString WhyNoNewDrawingTab(const QString& path);
  // Kind 2: the layers of the model objects (the drawing tab's while a
  // layout tab is current); any other kind the current tab's.
  CLayerTable& GetLayerTableFor(int kind) { return kind == 2 ? GetDrawingLayerTable() : GetLayerTable(); }
  // The view zooms to the extents at once; headless nothing moves.
  virtual void ZoomToExtentsNow() {}

  // NativeFileHost: entities read and written meet the file's version and the layers being read.
  void BeginFileAccess(int schema, CLayerTable* readingLayers) override;
  void EndFileAccess() override;

  // ---- Native fonts
  // The character definitions of the loaded fonts.
  ComponentDefList& GetFontCharacters() { return m_fontCharacters; }
  // Font names compare ignoring case.
  [[nodiscard]] bool IsFontLoaded(const QString& name) const override {
    return m_loadedFonts.contains(name, Qt::CaseInsensitive);
  }
  // The definition named by a font name and a three-digit code (upper-cased
  // before the search); null when missing or when the name is empty.
  [[nodiscard]] CComponentDefinition* FindFontCharDefinition(const QString& name) const;

  // ---- Layer operations (DocumentLayers.cpp)
  // They act on GetLayerTable(), the table of the current tab; layers run from
  // 0 to GetLayerLimit() - 1.
  // Entry i: the name of layer i, else its number; with labels "%d %s" for a
  // named layer and the number for an unnamed one.
  void GetLayerNameList(QStringList& list, bool labels) override;
  // Out of range: false, and *refusal (when given) says so for the caller to
  // show; otherwise the table's name (or number) and whether the layer has a
  // name of its own.
  bool GetLayerName(int layer, QString& name, QString* refusal = nullptr) override;
  // 1 when the name was assigned. A layer out of range is refused, and so is a
  // name that another layer carries (ignoring case); *refusal (when given)
  // then says why, for the caller to show: always out of range, for a taken
  // name only when warn is set. An empty name removes the layer's own name.
  int SetLayerName(int layer, const QString& name, bool warn, QString* refusal = nullptr) override;
  // -1 when no layer carries the name (ignoring case).
  int FindLayer(const QString& name) override;
  // Makes the layer current when it is in range and may be current (shows it
  // when hidden); the text and dimension layers follow it while
  // "UseCurrentLayerForText" / "UseCurrentLayerForDims" are on.
  void SetCurrentLayer(int layer) override;
  // 0 when no layer is displayed.
  int GetFirstDisplayedLayer() override;
  // Shows the current layer again when it is hidden, and says so.
  void EnsureCurrentLayerOn() override;
  bool IsLayerDisplayed(int layer) override;
  bool IsLayerProtected(int layer) override;
  bool IsLayerLocked(int layer) override;
  bool IsLayerNoPrint(int layer) override;
  // Hiding the current layer is refused, or allowed with a warning while
  // "HideCurrentLayerAllowed" is on; true when the layer's display changed.
  bool SetLayerDisplayed(int layer, bool on) override;
  // The current layer stays displayed unless "HideCurrentLayerAllowed" is on.
  void SetAllLayersDisplayed(bool on) override;
  // The current layer is left unprotected / unlocked.
  void SetAllLayersProtected(bool on) override;
  void SetLayerProtected(int layer, bool on) override;
  void SetAllLayersLocked(bool on) override;
  // Locking the current layer is refused: false, and the caller tells the
  // user CurrentLayerLockRefusal().
  bool SetLayerLocked(int layer, bool on) override;
  void SetLayerNoPrint(int layer, bool on) override;
  // Not locked, or "AddToLockedLayer" is on.
  bool CanBeCurrent(int layer) override;
  bool IsLayerVisibleUnprotected(int layer) override;
  // Visible and unprotected, and "AllLayerEdit" is 1 or the layer is current.
  bool IsLayerPickable(int layer) override;
  // The flags byte of the layer lists, bits from the lowest: current,
  // displayed, in use, protected, locked, not printed, in a name list; bit 7
  // always set.
  int GetLayerFlags(int layer) override;
  // The filter of the layer lists: "ShortLayerList" and the layer-name filter
  // text (parts joined by '+', any part matching, ignoring case).
  bool IsLayerListed(int layer, const QString& name, bool ignoreCurrent) override;
  // Each name (or number text) found in the table is shown or hidden.
  void SetLayersDisplayed(const QStringList& names, bool on) override;
  // Has the view draw (on) or erase (off) the current layout's entities on the
  // layer after its display changed.
  void RedrawLayerObjects(int layer, bool on) override;
  void CopyLockedLayersTo(CLayerTable& table);
  // Marks the layer in use (when it may be current); open dialogs are asked to
  // refresh when the in-use set changed.
  void SetLayerUsed(int layer, bool on) override;
  // Marks the layers of the visible entities from start (negative: clears the
  // in-use set and starts at 0).
  void RecomputeLayerUse(int start) override;
  bool IsLayerInUse(int layer) override;
  // The in-use set from these entities alone; the next IsLayerInUse recounts
  // the layout when that changed the set.
  void RecomputeLayerUseFor(const CDrawObjectPtrArray& objects) override;
  // Clears the stored layer name of every entity of the current layout.
  void UnnameAllInObjects() override;
  // Clears the stored name (the layer's own when empty) from the entities that carry it.
  void UnnameLayerInObjects(int layer, QString name) override;
  void UnnameLayer(int layer, bool refresh) override;

  // Seams of the layer operations; headless they do nothing.
  // The main frame's open layer, component-list and bearing dialogs refresh.
  void RequestDialogRefresh(bool /*on*/) override {}
  // The drawing's extents are stale after layers were shown.
  void InvalidateLayerExtents() override { InvalidateExtents(); }
  // The view draws (on) or erases (off) the entities.
  virtual void DrawLayerObjects(const CDrawObjectPtrArray& /*objects*/, bool /*on*/) {}
  // (end of layer operations)

  // ---- Load progress (DocumentLoadProgress.cpp)
  // Readers report how far a load has come; while a load name is set the
  // first status pane shows it in whole percent.
  void BeginLoadProgress(const QString& name);
  // The total becomes the array's entry count at the next step by increment.
  void SetLoadProgressSource(const CDrawObjectArray* source);
  void SetLoadProgressTotal(int total);
  void StepLoadProgressTo(int position);
  // Every hundredth of the total adds one percent; fallbackTotal stands in
  // for an empty source.
  void StepLoadProgressBy(int increment, int fallbackTotal);
  void EndLoadProgress();
  // The entity readers' step: StepLoadProgressBy.
  void StepLoadProgress(int steps, int total) override { StepLoadProgressBy(steps, total); }

  // Seams of the load progress; headless they do nothing.
  // The text of the main frame's first status pane.
  virtual void ShowLoadStatus(const QString& /*text*/) {}
  // Lets the user see the status before it changes.
  virtual void PauseLoadDisplay(int /*milliseconds*/) {}
  // The main frame selects the first tab.
  virtual void SelectFirstTab() {}
  // The coordinate-geometry window refreshes when it is open.
  virtual void RefreshCogoWindow() {}
  // (end of load progress)

  // ---- Definitions, fonts, names, title and lock files (DocumentNames.cpp)
  // Component definitions (DocumentDefinitions.cpp). Names compare without
  // regard to case everywhere, so a name that differs from a listed one only
  // in case is refused too (the list could not keep both through a save).
  // 0 when added (the document owns it and is modified); 1 when the name is
  // taken, 2 when it places itself (directly or through the document's
  // definitions); with 1 and 2 the caller keeps the definition.
  int AddComponentDefinition(std::unique_ptr<CComponentDefinition>& definition);
  // Takes each definition whose name is new; the others are deleted.
  void MergeComponentDefinitions(ComponentDefList& definitions) override;
  [[nodiscard]] bool HasComponentDefinition(const QString& name) const override;
  void DeleteComponentDefinition(const QString& name) override;
  // Removes every definition that no object of any tab places, directly or
  // nested; answers their names.
  QStringList RemoveUnusedComponentDefinitions() override;
  void DeleteComponentDefinitionsWithPrefix(const QString& prefix);
  // One entry per definition, in order; curve-table groups leave theirs empty.
  void GetComponentDefinitionNames(QStringList& names) const override;
  // Some definition of the list has exactly this name.
  static bool NameInList(const ComponentDefList& list, const QString& name);
  // A live object of the current layout on a displayed layer places the
  // definition of exactly this name.
  bool IsComponentPlaced(const QString& name);
  // Lets the members of the named definition append their device sample
  // points; false when there is no such definition.
  bool GetDefinitionDevicePoints(const QString& name, CWorldDC* dc, const CFTransform& t,
                                 std::vector<CFPoint>& points, int& count);
  // The definition a placement, text or command names: external references
  // first when asked, font characters for names ending in a digit, then the
  // drawing's definitions, references and font characters. Null when none;
  // a definition found is marked in use.
  CComponentDefinition* FindComponentDefinition(const QString& name) override;
  // A missing definition read from "<name>.zqc" in sourceFolder, else in the
  // component folder; a name that is not a bare file name reads nothing.
  // A name found in neither folder is not looked for again until a definition
  // is added or read or the component folder changes.
  CComponentDefinition* LoadComponentDefinition(const QString& name, const QString& sourceFolder) override;
  // How often a missing definition was looked for on disk.
  [[nodiscard]] int GetComponentFileLookups() const { return m_componentFileLookups; }
  void SetXRefLookupFirst(bool on) { m_xrefLookupFirst = on; }
  // The external-reference manager's definition of that name.
  // The definition of a reference's drawing (see XRefMgr::FindDefinition).
  virtual CComponentDefinition* FindXRefDefinition(const QString& name);
  bool GetXRefState(const QString& name, quint8& state) const;
  void SetXRefState(const QString& name, quint8 state);

  // Font characters: definitions named after the font and a three-digit code.
  // The prefix (without regard to case) and exactly three digits 000..255.
  static bool IsFontCharacterName(const QString& prefix, const QString& name);
  [[nodiscard]] CComponentDefinition* FindFontCharacter(const QString& name) const;
  // "<font><code in three digits>" when the array or the font characters hold
  // it; empty otherwise.
  QString FindFontCharacter(const QString& fontName, int code, const ComponentDefList* array) const;
  // Takes the characters of one font (named after the first): those already
  // present are deleted, those without a code 000..255 stay in the array.
  void AddFontCharacters(ComponentDefList& definitions);
  void AddFontCharacterCopy(const CComponentDefinition* definition, const QString& name);
  void GetFontCharacterNames(QStringList& names) const;
  // One name per embedded font, each once.
  void GetEmbeddedFontNames(QStringList& names) const;
  // The font's letter A, which keeps its code page and fill mark; null when missing.
  [[nodiscard]] CComponentDefinition* GetFontReferenceData(const QString& fontName) const;
  // Of a special symbol or a font character; zeros when missing.
  [[nodiscard]] CFRect GetDefinitionExtents(const QString& name, bool special) const;
  [[nodiscard]] CComponentDefinition* FindSpecialSymbol(const QString& name) const;
  // Plus-minus (177, 241), degree (248, 176) and diameter (216) in the unit cell.
  void BuildSpecialSymbols();

  // Fonts; the list of font files is the run's (GetFontsList()).
  void LoadFontList();
  void GetAvailableFontNames(QStringList& names) override;
  void AddLoadedFont(const QString& name) override;
  [[nodiscard]] const QStringList& GetLoadedFonts() const override { return m_loadedFonts; }
  // Loads a native font file (other kinds do nothing, successfully).
  [[nodiscard]] FileResult LoadFontFile(const QString& path);
  // 1 when the font has none of its characters 000 to 002 (texts then use the
  // substitute font), else 0; remembered per name.
  int GetFontStatus(const QString& fontName);
  int ComputeFontStatus(const QString& fontName);
  // What the user is told of the fonts the drawing uses that are not on disk;
  // empty when every one is there. The caller shows it.
  QString CheckMissingFonts();
  // Makes native fonts of the installed faces without the user: answers the
  // names saved, and errors gets each face that was not. The frame shows the
  // conversion dialog doing it; headless the converter runs alone. A font
  // file that exists is never replaced.
  virtual QStringList ShowTrueTypeConvertDialog(const QStringList& names, QStringList& errors);

  // Names and title (DocumentNames.cpp).
  // ".zqd", ".dwg" and ".dxf" paths go to the recent-file list.
  static bool IsRecentFileType(const QString& path);
  virtual void AddToRecentFileList(const QString& path);
  // Stores the title with " (Locked) " when another copy holds the drawing's
  // lock and "*" when modified, then updates the frame titles.
  void SetTitle(const QString& title);
  // Without " (Locked) " and a trailing "*".
  [[nodiscard]] QString GetPlainTitle() const override;
  // Also without the survey marker.
  void GetCleanTitle(QString& title) const;
  // Rebuilds the title when the modified mark shown differs from IsModified();
  // SetModifiedFlag ends with it.
  void RefreshModifiedMark();
  // Where the view saves the current drawing; the lock decoration looks there.
  virtual QString GetDrawingSavePath() { return GetPathName(); }
  // The frame titles follow the document's title.
  virtual void OnTitleChanged() {}

  // Lock files: "<drawing>.~ZQ" naming the running copy that holds it.
  // This document's owner id: process id, host and a random UUID.
  [[nodiscard]] const QString& GetLockOwnerId() const { return m_heldLocks.owner; }
  // "<host>/<user>", written beside the owner id.
  [[nodiscard]] const QString& GetUserText() const { return m_userText; }
  static QString GetLockFileName(const QString& path);
  // Creates the lock unless one exists or the drawing lies in a backup or
  // version folder; true when this call created it. It is released when the
  // document ends at the latest.
  bool CreateDrawingLock(const QString& path);
  [[nodiscard]] bool IsDrawingLocked(const QString& path) const;
  // Holder and detail of the lock line; false, both empty, without a lock file.
  bool ReadDrawingLock(const QString& path, QString& holder, QString& detail) const;
  // No lock file, or this document holds it.
  [[nodiscard]] bool IsLockOurs(const QString& path) const;
  // This document holds the lock of the current drawing.
  [[nodiscard]] bool IsLockedBySession() const;
  // Deletes the path's lock only when this document holds it.
  void ReleaseSessionLock(const QString& path);
  // Releases the lock on nameA when the names differ (without regard to case).
  void ReleaseLockIfRenamed(const QString& nameA, const QString& nameB);
  // A lock left by a copy of this host that no longer runs.
  [[nodiscard]] bool IsDrawingLockStale(const QString& path) const;
  // After a drawing was opened under the path: a lock another running copy
  // holds is shown as the "in use" warning and left alone (the drawing is
  // then read-only under that name); a lock whose copy no longer runs is
  // taken over; otherwise this copy locks the drawing, so that another copy
  // opening it is told.
  void LockOpenedDrawing(const QString& path);
  // After the drawing was saved under the path: with no lock there yet, this
  // copy locks it and lets go of the lock of the name the drawing had.
  void LockSavedDrawing(const QString& path);
  // Whether the drawing may be written to the path: a lock another copy
  // holds refuses it (the user is told), unless it is the same user's and
  // the user agrees.
  bool CheckSaveLock(const QString& path);

  // Changes on disk (DocumentDiskChanges.cpp). The current drawing's file as
  // it stood when this copy loaded or saved it; a save asks before it
  // replaces a file that someone changed since.
  void RememberDiskState(const DrawingDiskState& state);
  [[nodiscard]] const DrawingDiskState& GetRememberedDiskState();
  // Just before a save replaces the file at path: true when it may. The
  // remembered file, changed on disk since, is replaced only when the user
  // agrees (AskSaveOverChangedFile); any other path may be replaced.
  bool MayReplaceOnDisk(const QString& path) override;
  // After a write to path: the file is remembered when the drawing now goes
  // by that name (namesTheDrawing) or it is the remembered file. DWG and DXF
  // drawings are asked before their writer starts, native ones before the rename.
  void NoteDiskStateAfterSave(const QString& path, bool namesTheDrawing) override;
  // The path is the file the current drawing goes by (however it is spelt).
  [[nodiscard]] bool IsDrawingsOwnFile(const QString& path) const;

  // The message a loader leaves for the user, shown once the drawing is up.
  void SetPendingLoadMessage(const QString& text) { m_pendingLoadMessage = text; }
  [[nodiscard]] const QString& GetPendingLoadMessage() const { return m_pendingLoadMessage; }
  void ShowPendingLoadMessage();
  // The first key after a load: the preview comes back and a pending message
  // opens the foreign reader's log.
  void OnKeyAfterLoad();
  virtual void PaintViewNow() {}
  // ---- Going to a named view or a survey point (DocumentGoTo.cpp)
  // The named view of the text, else (survey commands shown) the survey
  // point of that number, centred, with a circle flashed around it.
  void GoToViewOrPoint(const QString& text) override;
  // The view answers through the drawing-loop host; headless nothing moves.
  virtual void SetPromptText(const QString& /*text*/) {}
  virtual void SuspendComponentPreview(bool /*suspend*/) {}
  virtual void OpenWithShell(const QString& /*path*/) {}
  // (end of names)

  // ---- Drawing loop (DocumentDrawing.cpp)
  // Every redraw of objects runs through DrawObjectArray. DrawObjects takes
  // the pixel size from the DC's view and the draw rectangle from
  // GetDrawWorldRect of the DC; a null transform is the identity. The
  // one-argument form has the view draw objects whose look changed outside
  // a transaction (a highlight dropped); headless it does nothing.
  void DrawObjects(const CDrawObjectPtrArray& /*objects*/) override {}
  void DrawObjects(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                   const struct DrawParams& params) override;
  void DrawObjects(const CDrawObjectPtrArray& objects, CWorldDC& dc, const CFTransform* transform,
                   const struct DrawParams& params) override;
  // DrawObjects with the DC's sub-objects flag set: entities drawing their parts.
  void DrawSubObjects(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                      const struct DrawParams& params);
  void DrawSubObjects(const CDrawObjectPtrArray& objects, CWorldDC& dc, const CFTransform* transform,
                      const struct DrawParams& params);
  // The drawing loop on the parameters as given. It stops early, leaving the
  // host's redraw-interrupted flag set, when a key, a wheel turn or a
  // tracked mouse move is pending (InputPending); it never dispatches events
  // itself. An array that shrinks under the loop raises CInvalidArgException.
  void DrawObjectArray(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                       struct DrawParams params);
  void DrawObjectArray(const CDrawObjectPtrArray& objects, CWorldDC& dc, const CFTransform* transform,
                       struct DrawParams params);
  // The non-empty buckets in the order 1, 2, 3, normal, 4, 5 through
  // DrawObjects with the identity; stops when a bucket was interrupted.
  void DrawBuckets(const struct DrawOrderBuckets& buckets, CWorldDC& dc,
                   const struct DrawParams& params) override;
  // Fast display: an object whose extents are at most pixelSize wide and high
  // becomes one device pixel, one that is thin in one direction a diagonal
  // line; true when the placeholder was drawn instead of the object.
  bool DrawAsPlaceholder(CWorldDC& dc, CDrawObject& object, const CFRect& extents, double pixelSize) const;
  // World length of ScreenDPI x 0.015 whole device pixels under the view.
  static double GetPixelSize(const CViewWorld& view);
  // The pens the loop selects: the document's cache, else the display context's.
  CPenCache& GetDrawingPenCache();

  // Null (the default) answers as a document without a view. Not owned.
  void SetDrawingLoopHost(class DrawingLoopHost* host) override { m_drawingLoopHost = host; }
  class DrawingLoopHost& GetDrawingLoopHost() override;
  // Every object drawn as highlighted.
  void SetHighlightAll(bool on) { m_highlightAll = on; }
  [[nodiscard]] bool IsHighlightAll() const override { return m_highlightAll; }
  // Set while the file preview draws through the document: the pixel size
  // and window follow the DC, and every object is tested for interruption.
  void SetPreviewDrawing(bool on) { m_previewDrawing = on; }
  // Set while an image export or a thumbnail draws: no culling, no placeholders.
  void SetExactDrawing(bool on) override { m_exactDrawing = on; }
  [[nodiscard]] bool IsExactDrawing() const override { return m_exactDrawing; }
  // The world rectangle to draw: the DC's window while the DC flag is set and
  // a DC is given, else the stored view rectangle.
  CFRect GetDrawWorldRect(const CWorldDC* dc = nullptr) const override;
  void SetDrawWorldRect(const CFRect& rect) override { m_drawWorldRect = rect; }
  void SetDrawWorldRectFromDC(bool on) { m_drawWorldRectFromDC = on; }
  // The draw rectangle and pixel size that replace the view's in new
  // DrawParams while set; false when none is set.
  bool GetLayoutDrawRect(CFRect& rect, double& pixelSize) const override;
  void SetLayoutDrawRect(const CFRect& rect, double pixelSize);
  void ClearLayoutDrawRect() { m_hasLayoutDrawRect = false; }
  // (end of drawing loop)

protected:
  // ---- Seams of later subsystems
  // Leaders holding polylines or curves cannot go into files below type 14:
  // with any among what is written, the user is asked (AskSaveLosingLeaders)
  // whether to save anyway. False cancels the save.
  bool CheckLeadersForOldVersion(int type, const CDrawObjectPtrArray& objects,
                                 const std::vector<CDrawObjectPtrArray>& layouts);
  // The dated copy of a native drawing just written into its version
  // folder; a copy that failed adds a warning to the save's result.
  void VersionControlStep(const QString& path, FileResult& result);
  // Takes the stored reference records of a drawing read from path and
  // loads every reference of it; what the loads say becomes warnings.
  void LoadAllXRefs(const QString& path, NativeFileContent& content, FileResult& result);
  // A component file's definitions read into content, their nested
  // placements told to look for definitions beside that file first.
  [[nodiscard]] FileResult ReadComponentDefinitions(const QString& path, NativeFileContent& content);
  // The records of the stored section that no reference loaded: removed
  // when the user says so (AskRemoveOrphanXRefs); with none missing or
  // orphaned, the substitutes found for missing paths are told
  // (TellXRefSubstitutes) while "WarningXRefsNotFound" asks for a box.
  // Records orphaned before the open (the paths given; another drawing's,
  // already asked about) are not asked about again.
  void AskAboutOrphanXRefs(const QStringList& orphanedBefore = {});
  // The paths of the records that no reference loads now.
  [[nodiscard]] QStringList OrphanXRefPaths() const;
  // The newer auto-save copy of the drawing at the path, when there is one
  // and the user takes it (AskOpenAutoSaveCopy); empty otherwise.
  QString OfferAutoSaveCopy(const QString& path) override;
  // The drawing half of the configuration, as stored in a drawing.
  virtual QByteArray GetDrawingSettingsText();
  // Applies a drawing's stored settings unless "SkipZQDSettings" is on.
  virtual void ApplyDrawingSettingsText(const QByteArray& text);
  // The names of the fonts the drawing uses.
  virtual QStringList GetUsedFonts() { return {}; }
  // The font folder, ending with '/'.
  virtual QString GetFontPath();
  // The font list reloads the font folder after fonts were added.
  virtual void ReloadFontList() {}
  // Makes a loaded font known to the font list.
  virtual void RegisterFont(const QString& /*name*/) {}
  // Before a tab switch: the view cancels a command that cannot follow the
  // switch and the main frame saves automatically when due.
  virtual void BeforeTabSwitch(int /*from*/, int /*to*/) {}
  // After a tab switch: the three-dimensional view window is refreshed.
  virtual void AfterTabSwitch() {}
  // The main frame arms (or stops) its layout-changed timer.
  virtual void SetLayoutChangedTimer(bool /*on*/) {}

private:
  // After an undo, redo or un-erase took objects back: the drawing is changed
  // and the change of that kind is raised with what appeared and went.
  void RaiseUndoneChange(int kind, struct UndoOutcome& outcome);
  friend class DrawingTransaction;
  // Tests and benchmarks building drawings record by record (tests/support).
  friend class DocumentTestAccess;
  // ---- State of changes
  // The current tab's array to change: the transaction, the loaders and undo
  // only; everyone else reads the const views above.
  CDrawObjectArray& WritableObjects() { return m_tabs->WritableObjectArray(-1); }
  CDrawObjectArray& GetUndoObjectArray() override { return WritableObjects(); }
  // GetDrawingArray to change (its stamp after a change).
  CDrawObjectArray& WritableDrawingArray();
  std::vector<DrawingChangeListener*> m_changeListeners;
  std::unique_ptr<SurveyPointIndex> m_surveyPoints;
  // The quick lists, then every listener, hear of the change.
  void RaiseChange(DrawingChange& change);
  // Keeps the cached extents true to a change: what appears extends them,
  // what goes leaves them to be counted again when next asked for.
  void FollowExtents(const DrawingChange& change);
  // Appends to the current array, each entity stamped with its index there
  // and its layer marked in use; with checkValues an entity with a NaN
  // coordinate is deleted instead and counted in the result with its
  // message. stamp, when given, is done to every entity first, in the same
  // walk (on several threads for many: it may change only its entity). Taken
  // objects leave the array; those appended go to added. betweenPieces,
  // when given, is called between pieces of the walk (of piece objects),
  // while none has joined yet.
  void AppendToLayout(CDrawObjectArray& objects, bool checkValues, CDrawObjectPtrArray& added,
                      CommitResult& result, const std::function<void(CDrawObject&)>& stamp = {},
                      const std::function<void()>& betweenPieces = {}, qsizetype piece = 0);
  // Loaded or merged entities: with kRefuseIfLocked, entities bound for
  // layers the table locks in a drawing with content delete them all
  // (answers false); otherwise a merge moves them by the merge offset and
  // onto the merge layer. Asks nothing.
  bool PrepareLoadedObjects(CDrawObjectArray& objects, const CLayerTable& layers, LoadedMergePolicy policy);
  // The locked layers of the table that the entities would reach in a
  // drawing with content, unless "AddToLockedLayer" allows it; empty otherwise.
  std::set<int> LockedLayersReached(const CDrawObjectArray& objects, const CLayerTable& layers);
  // Deletes the entries from start on from the current array in one pass,
  // the order of the rest kept; entities not in it are ignored.
  void DeleteObjectsFrom(const CDrawObjectPtrArray& objects, qsizetype start);
  // Deletes the entries from the last down to count.
  void TruncateObjects(qsizetype count);
  // (end of changes state)

  // ---- State of the layer operations
  // The in-use set as last seen (a LayerBits), and whether it must be recounted.
  std::array<quint8, 640> m_layerUseSnapshot{};
  bool m_layerUseStale = false;
  void RefreshLayerUseSnapshot();
  // (end of layer state)

  // ---- State of the load progress
  struct LoadProgressState {
    QString name;  // empty: no progress shown
    const CDrawObjectArray* source = nullptr;
    int total = 0;
    int threshold = 0;  // 0 not started, -1 total still to come from the source
    int position = 0;
    int percent = 0;
  };
  LoadProgressState m_loadProgress;
  void ShowLoadPercent(int percent);
  // (end of load progress state)

  // ---- State of names, title and lock files
  // The locks this document created; those it still holds go with it.
  struct HeldLocks {
    HeldLocks();
    ~HeldLocks();
    HeldLocks(const HeldLocks&) = delete;
    HeldLocks& operator=(const HeldLocks&) = delete;
    QString owner;
    QStringList paths;
  };
  static QString MakeUserText();

  HeldLocks m_heldLocks;
  QString m_userText = MakeUserText();
  ComponentDefList m_specialSymbols;
  std::vector<std::pair<QString, int>> m_fontStatus;
  std::vector<std::pair<QString, quint8>> m_xrefStates;
  std::unique_ptr<XRefMgr> m_xrefMgr;
  // The layers and records binds changed, per undo level (DocumentXRefs.cpp).
  std::unique_ptr<BoundXRefUndo> m_boundXRefs;
  bool m_xrefLookupFirst = false;
  // Definitions looked for on disk in vain (name and source folder), and the
  // component folder they were looked for in.
  // Definitions changed: every name may be found now, and linetype symbols are rebuilt.
  void ForgetMissingComponents();
  QSet<QString> m_missingComponents;
  QString m_missingComponentsFolder;
  int m_componentFileLookups = 0;
  bool m_titleModifiedMark = false;
  QString m_pendingLoadMessage;
  // The framework title: the file name with the lock and modified marks.
  QString m_title;
  // (end of names state)

  // ---- State of the drawing loop
  template <class ObjectArray>
  void RunDrawingLoop(const ObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                      DrawParams& params);
  class DrawingLoopHost* m_drawingLoopHost = nullptr;
  bool m_highlightAll = false;
  bool m_previewDrawing = false;
  bool m_exactDrawing = false;
  CFRect m_drawWorldRect;
  bool m_drawWorldRectFromDC = false;
  CFRect m_layoutDrawRect;
  double m_layoutPixelSize = 0.0;
  bool m_hasLayoutDrawRect = false;
  // (end of drawing loop state)

  // ---- State of the files
  void ApplyLoadedContent(const QString& path, NativeFileContent& content, FileResult& result);
  // The loaded entities join the current layout as one add step, the user
  // asked first about locked layers; what the commit reports becomes warnings.
  void AcceptLoadedObjects(CDrawObjectArray& objects, FileResult& result);
  // The native copies of the referenced DWG and DXF drawings of an import,
  // each beside its drawing under its own name with ".ZQD"; the references
  // of the objects and layouts to a drawing whose copy stands then name the
  // copy (DocumentForeignFiles.cpp).
  void WriteXRefNativeCopies(const QString& path, ForeignDrawingContent& content,
                             FileResult& result) override;
  // Native fonts for the TrueType faces and shape fonts an import's styles
  // name, before the drawing changes; what did not convert goes into the
  // import report and, while that is not shown, the result.
  void ConvertMissingFonts(const QString& path, ForeignDrawingContent& content, FileResult& result) override;
  // ---- DrawingReadTarget: what a file kind's reader fills (DocumentFiles.cpp)
  ReadStart BeginRead() override;
  void EndRead() override;
  CLayerTable& LayersToFill() override { return GetLayerTable(); }
  CLinetypeMgr& LinetypesToFill() override;
  DrawingTables& TablesToFill() override { return GetTables(); }
  std::vector<NamedView>& NamedViewsToFill() override { return GetNamedViews(true); }
  [[nodiscard]] LineWorkProperties CurrentLineWork() override;
  void MergeReadDefinitions(ComponentDefList& definitions) override {
    MergeComponentDefinitions(definitions);
  }
  void AcceptReadObjects(CDrawObjectArray& objects, FileResult& result) override {
    AcceptLoadedObjects(objects, result);
  }
  void AddReadLayout(const QString& name, CDrawObjectArray& objects) override;
  void NameAfterFile(const QString& path) override;
  void MarkReadChanged() override { SetModifiedFlag(true); }
  void ZoomToReadExtents() override { ZoomToExtentsNow(); }
  void StepReadProgress(qsizetype unit, qsizetype units, bool first) override;
  void LoadReferencesOfFile(const QString& path, FileResult& result) override;
  std::vector<FontVaultEntry> CollectFonts();
  // One native drawing file of the objects and layouts given, through the writer.
  FileResult WriteDrawing(const QString& path, int type, CDrawObjectPtrArray& objects,
                          std::vector<CDrawObjectPtrArray>& tabArrays, const QStringList& tabNames,
                          const QStringList& tabConfigs, const std::vector<ViewTab>* viewTabs = nullptr);
  // What follows a save of the drawing, once: the marks cleared (a selection
  // keeps the current tab's) and the lock taken.
  void AfterDrawingSaved(const QString& path, bool selectionOnly, bool wasModified);
  int m_fileVersionOutside = kOwnVersion;
  // (end of files state)
  // The extents of the current array, computed afresh.
  void RecomputeExtents();
  void FindFirstExtentsObject();
  // Extents that count: survey points count with empty extents too.
  bool GetCountedExtents(CDrawObject& object, CFRect& rect);
  // The counted extents of the displayed objects from `from` on, united
  // into `into` on several threads as one pass in order would; false and
  // `into` as it was when one of them cannot be counted reading only.
  bool UniteCountedExtentsInParts(const CDrawObjectArray& objects, qsizetype from, CFRect& into);
  // GetScreenLabelExtents's walk over the objects, and one object of it.
  void CountScreenLabels(ScreenLabelSums& sums);
  void CountScreenLabelsOf(CDrawObject& object, ScreenLabelSums& sums);
  // The count kept for the change: extended by objects only added, else forgotten.
  void FollowScreenLabels(const DrawingChange& change);
  // The counts a placement made of its new objects, when they hold for the layout.
  bool TakeNewObjectsCount(const DrawingChange& change);
  // A point object without extents: true, with a tiny square when it is the
  // layout's only object; false for other objects.
  bool PointObjectExtents(CDrawObject& object, CFRect& rect);
  void ExtendExtentsByObject(CDrawObject& object);
  void ExtendExtents(CDrawObject& object, const CFRect& rect);
  // The live extents of the current array, stored in native headers.
  CFRect GetLiveExtents();
  void ClearModifiedAfterSave();

  std::unique_ptr<CPenCache> m_penCache;
  std::unique_ptr<CDrawingTabs> m_tabs;
  ComponentDefList m_definitions;
  ComponentDefList m_undoneDefinitions;
  ComponentDefList m_fontCharacters;
  QStringList m_loadedFonts;
  // While a file is read, its entities meet the layer table being read.
  CLayerTable* m_readingLayers = nullptr;
  DistinctTexts m_incoming;

  QByteArray m_storedText;
  QByteArray m_loadedSettingsText;
  int m_loadedSchema = kOwnVersion;
  int m_fileVersion = kOwnVersion;
  bool m_loadRefused = false;
  bool m_workingCopy = false;
  bool m_savingCopy = false;
  std::function<void()> m_replaceOnLoad;
  // The copy the next drawing opened as itself reads in its place, chosen already.
  QString m_chosenAutoSaveCopy;
  DocumentQuestions* m_questions = nullptr;
  bool m_clipboardCopy = false;
  bool m_merging = false;
  bool m_loadingXRef = false;
  bool m_closing = false;
  int m_layerLoadTarget = -1;
  int m_mergeLayer = -1;
  CFPoint m_mergeOffset;

  // The cached extents of the current layout and what keeps them.
  CFRect m_extents;
  bool m_extentsStale = false;
  int m_extentsFirstIndex = -1;
  int m_extentsObjectCount = 0;
  // The last count of GetScreenLabelExtents, while it holds.
  std::unique_ptr<ScreenLabelCount> m_screenLabels;
  // A count made a piece at a time (CountScreenLabelsOn) and how far it is.
  std::unique_ptr<ScreenLabelWalk> m_screenLabelWalk;
  // Where every point of the layout was summarised: a count of the extents
  // need not walk it again to learn so while the array and its label looks
  // stand (an erase changes only marks) and no undo brought points back.
  ObjectsStamp m_labelsSummarised;
  // The redraw's resume index; -1 redraws everything.
  int m_drawIndex = -1;
  // The per-tab value parked in the tab record while another tab is current.
  int m_tabValue = 1;
  // The extents state and per-tab value parked in the record of the tab
  // left, and taken from the record of the tab entered.
  void ParkTabValues(CTabSettings& left) const;
  void TakeTabValues(const CTabSettings& entered);
  CFRect m_viewRect;
  QStringList m_errorMessages;
  // What zoom and component code store and fetch again.
  CFRect m_storedViewRect;
  double m_storedViewValue = 0.0;
  int m_storedViewNumber = 0;

  COLORREF m_currentColor = 0;
  int m_currentLineType = 0;
  int m_currentWidth = 0;
};
