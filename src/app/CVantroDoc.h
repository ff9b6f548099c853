// The drawing document, headless: the drawing tabs (each drawing, layout and
// view with its own entities, tables, undo and settings file), the road of
// new entities into the current layout, the cached extents, component
// definitions and what its native files keep. The native writer, reader,
// file router and save entry are its members; they live in src/drawing/ by
// topic. What later subsystems add goes through the small virtual seams
// below, whose defaults do nothing.
#pragma once

#include "app/CDrawingTabs.h"
#include "components/CComponentDefinition.h"
#include "drawing/CUndoManager.h"
#include "drawing/DrawingTables.h"
#include "drawing/TablesSection.h"
#include "drawing/UndoDocument.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFRect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CArchive;
class CWorldDC;

// Everything one native file holds, read before any of it reaches a document.
struct NativeFileContent {
  int readCode = 0;
  int schema = 0;
  QByteArray storedText;
  CFRect headerExtents;
  DrawingTables tables;
  TablesReadResult tablesResult;
  ComponentDefList definitions;
  CDrawObjectArray objects;
  std::vector<CDrawObjectArray> tabArrays;
  QStringList tabNames;  // as stored, "__DISABLED__" included
};

class CVantroDoc : public DrawObjectDocument, public UndoDocument, public DrawingTabsOwner {
public:
  // The version new drawings are written in.
  static constexpr int kOwnVersion = 11;
  static constexpr int kOwnDrawingType = 26;
  static constexpr int kOwnComponentType = 27;
  static constexpr int kFontType = 5;

  // Starts with one empty drawing tab, "Untitled".
  CVantroDoc();
  ~CVantroDoc() override;
  CVantroDoc(const CVantroDoc&) = delete;
  CVantroDoc& operator=(const CVantroDoc&) = delete;

  // ---- DrawObjectDocument
  CLayerTable& GetLayerTable() override;
  int GetFileVersion() const override { return m_fileVersion; }
  int GetLoadLayer() const override { return m_layerLoadTarget; }
  bool IsMerging() const override { return m_merging; }
  void AddIncomingMessage(const QString& text) override;
  COLORREF GetCurrentColor() const override { return m_currentColor; }
  void SetCurrentColor(COLORREF color) override { m_currentColor = color; }
  int GetCurrentLineType() const override { return m_currentLineType; }
  void SetCurrentLineType(int lineType) override { m_currentLineType = lineType; }
  int GetCurrentWidth() const override { return m_currentWidth; }
  void SetCurrentWidth(int width) override { m_currentWidth = width; }
  // Null outside the current array.
  CDrawObject* GetObjectAt(qsizetype index) override;

  // ---- UndoDocument
  // The entities of the current tab (for a view tab, those of the drawing it shows).
  CDrawObjectArray& GetCurrentObjectArray() override { return m_tabs->GetObjectArray(-1); }
  // The view's part: the objects go through AddObjects and are drawn.
  void AddNewObjects(CDrawObjectArray& objects, int stepKind, bool draw, bool redraw, int level) override;
  int GetDefinitionCount() const override { return int(m_definitions.GetSize()); }
  void UndoLastDefinition() override;
  void RedoLastDefinition() override;
  // The undo of the current drawing or layout tab; a load is one add step.
  CUndoManager& GetUndoManager() { return m_tabs->GetUndoManager(); }

  // ---- DrawingTabsOwner
  UndoDocument& GetUndoDocument() override { return *this; }
  CFRect GetShownViewRect() override { return m_viewRect; }

  // ---- Drawing tabs
  CDrawingTabs& GetDrawingTabs() { return *m_tabs; }
  // A drawing tab (or, isDrawingTab clear, a tab of the drawing) made current.
  int AddTab(const QString& name, bool isDrawingTab);
  // Parks the extents state in the tab left and takes that of the tab entered,
  // with the tab's drawing settings.
  void SwitchDrawingTab(int from, int to);
  // The name of the current drawing tab ("Untitled" until it has one).
  QString GetDrawingName() const;
  // Unless a merge runs, the current drawing tab takes the path as its name.
  void SetDrawingName(const QString& path);
  bool IsThreeDTab() { return m_tabs->IsThreeDTab(-1); }

  // ---- Contents
  // The current tab's entities, its drawing's tables and the layouts its
  // drawing's file holds; the component definitions are the whole document's.
  CDrawObjectArray& GetObjects() { return GetCurrentObjectArray(); }
  ComponentDefList& GetDefinitions() { return m_definitions; }
  DrawingTables& GetTables() { return m_tabs->GetTables(-1); }
  std::vector<std::unique_ptr<DrawingTab>>& GetTabs() { return m_tabs->GetCurrentDrawingTab().layouts; }
  const QStringList& IncomingMessages() const { return m_incoming; }
  // Empties the current drawing (entities, undo, tables, stored layouts and
  // file state); with at most one tab also the definitions and fonts. The
  // extents go back to the default extents.
  void DeleteContents();

  // ---- Object arrays (DocumentObjects.cpp)
  CDrawObjectArray& GetObjectArray() { return GetCurrentObjectArray(); }
  CDrawObjectArray& GetObjectArrayOf(int index) { return m_tabs->GetObjectArray(index); }
  // With model set the first tab's entities, else the current ones.
  CDrawObjectArray& GetModelOrCurrentArray(bool model);
  // The first tab's entities while a layout tab is current, else the current ones.
  CDrawObjectArray& GetDrawingArray();
  // Entries of the current array, erased ones included.
  int GetObjectCount() { return int(GetCurrentObjectArray().GetSize()); }
  bool IsEmpty() { return GetObjectCount() == 0; }

  // The road of new entities: each is appended to the current array and
  // stamped with its index there; an entity with a NaN coordinate is deleted
  // instead and reported. Taken objects leave the given array; the appended
  // ones are listed in added when given.
  void AddObjects(CDrawObjectArray& objects, bool invalidate, CDrawObjectPtrArray* added = nullptr);
  // Loaded or merged entities: asks before entities reach locked layers of a
  // drawing with content (No deletes them all and answers -1); otherwise
  // appends them, each stamped with its index, and answers the first index.
  int AppendLoadedObjects(CDrawObjectArray& objects, const CLayerTable& layers);
  // Appends one entity (imports); the extents grow by it when asked. Answers
  // the entity now owned by the current array; null for a null object.
  CDrawObject* AddObject(std::unique_ptr<CDrawObject> object, bool updateExtents);

  // Raises CInvalidArgException for an index outside the array.
  void DeleteObjectAt(qsizetype index);
  // Nothing when the entity is not in the current array.
  void DeleteObject(CDrawObject* object);
  // DeleteObject for the entries from the last down to start.
  void DeleteObjectsFrom(const CDrawObjectPtrArray& objects, qsizetype start);
  void TruncateObjects(qsizetype count);
  // As DeleteObject, without telling the quick list.
  void RemoveAndDeleteObject(CDrawObject* object);
  static void DeleteArrayObjects(CDrawObjectArray& objects) { objects.DeleteAll(); }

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
  void GetEditableObjects(CDrawObjectPtrArray& objects, bool all);
  void CollectEditable(CDrawObjectPtrArray& objects);
  // Removes degenerate entities and those on layers that cannot be edited.
  void FilterEditable(CDrawObjectPtrArray& objects);
  void GetEditableCurves(CDrawObjectPtrArray& objects);
  void GetDisplayedObjects(CDrawObjectPtrArray& objects);
  void GetHighlightedObjects(CDrawObjectPtrArray& objects);
  void CollectObjects(CDrawObjectPtrArray& objects, bool highlightedOnly);
  void GetXRefObjects(CDrawObjectPtrArray& objects);
  // Clones of the visible entities of the source on displayed layers; sort
  // puts them in draw order.
  void CloneDisplayed(const CDrawObjectArray& source, CDrawObjectArray& target, bool sort);
  static void UnhighlightArray(const CDrawObjectPtrArray& objects);
  // Highlighted visible curves; every other highlighted entity is
  // unhighlighted and drawn again.
  void GetEditableHighlightedCurves(CDrawObjectPtrArray& objects);
  // Every entry of the source; nothing is left out.
  static void CopyForSaving(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source, int& leftOut);
  // The visible entities on editable layers drawn with a linetype that a
  // seed fill may use: on screen, or anywhere with SeedFillOffScreenObjects.
  void CollectFillCandidates(CDrawObjectPtrArray& objects);
  // Font names of the visible entities of the drawing and its layouts, each once.
  void CollectFontsUsed(QStringList& names);
  // Linetype names of the visible entities and of the definitions' members, each once.
  void CollectLineTypesUsed(QStringList& names);
  // Empties this document when the other one is another; answers this one.
  CVantroDoc& AssignFrom(CVantroDoc& other);

  // ---- Named views, tables and lists of the current tab
  // The current drawing tab's views (drawings set) or the current tab's own.
  std::vector<NamedView>& GetNamedViews(bool drawings);
  // Stores the world rectangle the view shows under the name; an existing
  // name (ignoring case) is replaced only when the user agrees.
  bool AddNamedView(const QString& name, bool drawings);
  bool DeleteNamedView(const QString& name, bool drawings);
  void ClearDrawingNamedViews() { m_tabs->GetCurrentDrawingTab().tables.namedViews.clear(); }
  XDataMgr& GetXDataMgr() { return *GetTables().xdata; }
  std::vector<CogoRecord>& GetCurrentCogoData() { return GetTables().cogo; }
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
  bool DrawTinyObject(CWorldDC& dc, CDrawObject& object, const CFRect& rect, double pixelSize);
  // Set while a preview (pattern sample, thumbnail) is drawn: no dots then.
  void SetPreviewDrawing(bool on) { m_previewDrawing = on; }
  bool IsPreviewDrawing() const { return m_previewDrawing; }
  // Every entity drawn as highlighted.
  void SetHighlightAll(bool on) { m_highlightAll = on; }
  bool IsHighlightAll() const { return m_highlightAll; }
  // A draw rectangle and pixel size that replace the view's in new drawing
  // parameters while set (a layout drawn into a viewport or a print).
  void SetLayoutDrawRect(const CFRect& rect, double pixelSize);
  void ClearLayoutDrawRect() { m_hasLayoutDrawRect = false; }
  bool GetLayoutDrawRect(CFRect& rect, double& pixelSize) const;
  // (0, 0) to the configuration's drawing width and height.
  static CFRect GetDrawingSizeRect();
  void SetExtents(const CFRect& rect) { m_extents = rect; }
  void StoreViewState(int number, const CFRect& rect, double value);
  void GetStoredViewState(int& number, CFRect& rect, double& value) const;

  // ---- Extents
  // The extents of the current layout, recomputed when stale.
  CFRect GetExtents();
  void InvalidateExtents();
  // Stale extents, full redraw and the object count of the array.
  void ResetDrawState();
  bool GetExtentsStale(int index = -1) { return m_tabs->GetExtentsStale(index); }
  void SetExtentsStale(bool stale, int index = -1) { m_tabs->SetExtentsStale(index, stale); }
  CFRect GetCachedExtents(int index = -1) { return m_tabs->GetCachedExtents(index); }
  void SetCachedExtents(const CFRect& extents) { m_tabs->SetCachedExtents(-1, extents); }
  // (0, 0) to the configuration's WidthLimit and HeightLimit.
  static CFRect GetDefaultExtents();
  // The union of the objects' extents; the empty rectangle for none.
  static CFRect GetObjectsExtents(const CDrawObjectPtrArray& objects);
  // Unions as the view and zoom ask for them.
  static CFRect GetExtentsOf(const CDrawObjectPtrArray& objects);
  CFRect GetDisplayedExtents(const CDrawObjectPtrArray& objects);
  static CFRect GetExtentsTransformed(const CDrawObjectPtrArray& objects, const CFTransform& transform);
  CFRect GetSelectedExtents();
  CFRect GetLayerExtents(int layer);
  // A survey point alone in the drawing gives a small square around it.
  bool GetZoomExtents(CDrawObject& object, CFRect& rect);
  // The world rectangle the view shows (set by the view).
  void SetViewRect(const CFRect& rect) { m_viewRect = rect; }
  const CFRect& GetViewRect() const { return m_viewRect; }
  bool IsInView(CDrawObject& object);
  bool IsInViewTransformed(CDrawObject& object, const CFTransform& transform);
  int GetDrawIndex() const { return m_drawIndex; }
  void SetDrawIndex(int index) { m_drawIndex = index; }

  // ---- File state
  // The path of the current drawing tab; empty while it has none.
  QString GetPathName() const;
  void SetPathName(const QString& path);
  QString GetTitle() const;
  // The current tab's modified mark.
  bool IsModified() const;
  bool IsTabModified(int index) { return m_tabs->GetTabRecord(index, true).modified; }
  // Set: the current tab is modified and changed since the last automatic
  // save (a layout tab's layout too); clear: only the mark goes.
  void SetModifiedFlag(bool modified = true);
  bool IsChangedSinceAutoSave() { return m_tabs->IsChangedSinceAutoSave(); }
  void SetChangedSinceAutoSave() { m_tabs->SetChangedSinceAutoSave(); }
  void SetLayoutChanged(bool changed);
  // The writer text read with the last native file; empty for a new drawing.
  const QByteArray& GetStoredText() const { return m_storedText; }
  int GetLoadedSchema() const { return m_loadedSchema; }
  bool IsLoadRefused() const { return m_loadRefused; }
  // The drawing settings text read with the last drawing (the CONFIG table).
  const QByteArray& GetLoadedSettingsText() const { return m_loadedSettingsText; }

  void SetWorkingCopy(bool on) { m_workingCopy = on; }
  void SetClipboardCopy(bool on) { m_clipboardCopy = on; }
  void SetLayerLoadTarget(int layer) { m_layerLoadTarget = layer; }
  void SetMerging(bool on) { m_merging = on; }
  void SetLoadingXRef(bool on) { m_loadingXRef = on; }
  // Merged entities are moved by the offset and, from layer 0 on, put on the layer.
  void SetMergeOffset(const CFPoint& offset) { m_mergeOffset = offset; }
  void SetMergeLayer(int layer) { m_mergeLayer = layer; }
  void SetClosing(bool on) { m_closing = on; }

  // ---- Native writer (NativeDrawingWriter.cpp)
  // "Trelvar Pro v11.1.28 / <file name> /".
  static QByteArray GetWriterText(const QString& path);
  // Writes one native drawing through a temporary file that replaces the
  // target only when complete. False, with the user told, when the name is
  // refused or the old-version check declines; a failure of the file raises
  // CFileException and leaves the target as it was.
  bool WriteNativeFile(const QString& path, int type, ComponentDefList& definitions,
                       CDrawObjectPtrArray* objects, std::vector<CDrawObjectPtrArray>& tabArrays,
                       const QStringList& tabNames, const QStringList& tabConfigs);
  bool WriteNativeFileNoTabs(const QString& path, int type, ComponentDefList& definitions,
                             CDrawObjectPtrArray* objects);
  // A component (or, type 5, font) file of the given definitions.
  bool WriteComponentFile(const QString& path, int type, ComponentDefList& definitions);
  // Saves the definition named like the file (its title) as a component file;
  // false when there is none.
  bool SaveComponentFile(const QString& path);
  // Saves the character definitions of the font named like the file (the
  // font name and three digits, 000 to 255) as a font file; false, with the
  // user told, when there are none.
  bool SaveFontFile(const QString& path);

  // ---- Native reader (NativeDrawingReader.cpp)
  // Reads a whole native file of any kind. A file that is not native, a
  // damaged container or any fault inside the contents raises CVTDException
  // or CNativeLoadException; nothing of the document changes either way.
  void ReadNativeFile(const QString& path, NativeFileContent& content, bool withObjects = true);
  // Reads a native component file's definitions into the document; a file of
  // another kind raises CVTDException code 7.
  void ReadComponentFile(const QString& path);
  // Reads a font file's character definitions into the font character table
  // and registers the font under the file title.
  void ReadFontFile(const QString& path);

  // ---- Native fonts
  // The character definitions of the loaded fonts.
  ComponentDefList& GetFontCharacters() { return m_fontCharacters; }
  // Font names compare ignoring case.
  bool IsFontLoaded(const QString& name) const { return m_loadedFonts.contains(name, Qt::CaseInsensitive); }
  // The definition named by a font name and a three-digit code (upper-cased
  // before the search); null when missing or when the name is empty.
  CComponentDefinition* FindFontCharDefinition(const QString& name) const;

  // ---- Router and save entry (DrawingFileKind.cpp)
  // Loads a native drawing or component as the drawing; false (and the load
  // refused) when it was not loaded. Raises what ReadNativeFile raises.
  bool LoadNativeDrawing(const QString& path);
  // Opens any drawing-like file, telling the user of errors; true when loaded.
  bool OpenDrawingFile(const QString& path);
  // Saves the current drawing in a version (2 to 11), only its highlighted
  // entities when selectionOnly is set; false when nothing was saved (the
  // user was told why). ".dxf" and ".dwg" paths are not written here.
  bool SaveDrawingFile(const QString& path, bool selectionOnly, int version);
  bool SaveWorkingCopy(const QString& path);

  // ---- Layer operations (DocumentLayers.cpp)
  // (end of layer operations)

  // ---- Load progress (DocumentLoadProgress.cpp)
  // (end of load progress)

  // ---- Definitions, fonts, names, title and lock files (DocumentNames.cpp)
  // (end of names)

  // ---- Drawing loop (DocumentDrawing.cpp)
  // (end of drawing loop)

protected:
  // ---- Seams of later subsystems
  // Leaders holding polylines or curves cannot go into files below type 14.
  virtual bool CheckLeadersForOldVersion(int /*type*/) { return true; }
  // The incremental-save step around native saves.
  virtual void VersionControlStep(const QString& /*path*/) {}
  // Reloads the external references after a drawing was read.
  virtual void LoadAllXRefs(NativeFileContent& /*content*/) {}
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
  // ---- State of the layer operations
  // (end of layer state)

  // ---- State of the load progress
  // (end of load progress state)

  // ---- State of names, title and lock files
  // (end of names state)

  // ---- State of the drawing loop
  // (end of drawing loop state)

  void ApplyLoadedContent(const QString& path, NativeFileContent& content);
  std::vector<FontVaultEntry> CollectFonts();
  // The extents of the current array, computed afresh.
  void RecomputeExtents();
  void FindFirstExtentsObject();
  // Extents that count: survey points count with empty extents too.
  bool GetCountedExtents(CDrawObject& object, CFRect& rect);
  void ExtendExtentsByObject(CDrawObject& object);
  void ExtendExtents(CDrawObject& object, const CFRect& rect);
  // The live extents of the current array, stored in native headers.
  CFRect GetLiveExtents();
  void ClearModifiedAfterSave();

  std::unique_ptr<CDrawingTabs> m_tabs;
  ComponentDefList m_definitions;
  ComponentDefList m_undoneDefinitions;
  ComponentDefList m_fontCharacters;
  QStringList m_loadedFonts;
  // While a file is read, its entities meet the layer table being read.
  CLayerTable* m_readingLayers = nullptr;
  QStringList m_incoming;

  QByteArray m_storedText;
  QByteArray m_loadedSettingsText;
  int m_loadedSchema = kOwnVersion;
  int m_fileVersion = kOwnVersion;
  bool m_loadRefused = false;
  bool m_workingCopy = false;
  bool m_clipboardCopy = false;
  bool m_merging = false;
  bool m_loadingXRef = false;
  bool m_closing = false;
  bool m_previewDrawing = false;
  bool m_highlightAll = false;
  bool m_hasLayoutDrawRect = false;
  CFRect m_layoutDrawRect;
  double m_layoutPixelSize = 0.0;
  int m_layerLoadTarget = -1;
  int m_mergeLayer = -1;
  CFPoint m_mergeOffset;

  // The cached extents of the current layout and what keeps them.
  CFRect m_extents;
  bool m_extentsStale = false;
  int m_extentsFirstIndex = -1;
  int m_extentsObjectCount = 0;
  // The redraw's resume index; -1 redraws everything.
  int m_drawIndex = -1;
  // The per-tab value parked in the tab record while another tab is current.
  int m_tabValue = 1;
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
