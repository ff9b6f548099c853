// The drawing document, headless: the current layout's entities, the drawing's
// layout tabs, component definitions and tables, and what its native files
// keep (stored writer text, loaded schema, path, modified mark). The native
// writer, reader, file router and save entry are its members; they live in
// src/drawing/ by topic. What later subsystems add goes through the small
// virtual seams below, whose defaults do nothing.
#pragma once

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

// A layout tab of the drawing: its entities and configuration text (the tab's
// settings followed by "\nLayerStatus = " and its layer status).
struct DrawingTab {
  QString name;
  CDrawObjectArray objects;
  QString configText;
  bool disabled = false;
  bool modified = false;
};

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

class CVantroDoc : public DrawObjectDocument, public UndoDocument {
public:
  // The version new drawings are written in.
  static constexpr int kOwnVersion = 11;
  static constexpr int kOwnDrawingType = 26;
  static constexpr int kOwnComponentType = 27;
  static constexpr int kFontType = 5;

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

  // ---- UndoDocument
  CDrawObjectArray& GetCurrentObjectArray() override { return m_objects; }
  // Appends the objects to the current layout.
  void AddNewObjects(CDrawObjectArray& objects, int stepKind, bool draw, bool redraw, int level) override;
  int GetDefinitionCount() const override { return int(m_definitions.GetSize()); }
  void UndoLastDefinition() override;
  void RedoLastDefinition() override;
  // The undo of the current layout; a load is one add step.
  CUndoManager& GetUndoManager() { return *m_undo; }

  // ---- Contents
  CDrawObjectArray& GetObjects() { return m_objects; }
  ComponentDefList& GetDefinitions() { return m_definitions; }
  DrawingTables& GetTables() { return m_tables; }
  std::vector<std::unique_ptr<DrawingTab>>& GetTabs() { return m_tabs; }
  const QStringList& IncomingMessages() const { return m_incoming; }
  // Empties the drawing: entities, tabs, definitions and tables.
  void DeleteContents();
  // The union of the objects' extents; the empty rectangle for none.
  static CFRect GetObjectsExtents(const CDrawObjectPtrArray& objects);
  CFRect GetExtents() const;

  // ---- File state
  const QString& GetPathName() const { return m_pathName; }
  void SetPathName(const QString& path);
  const QString& GetTitle() const { return m_title; }
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified = true) { m_modified = modified; }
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
  // They act on GetLayerTable(), the table of the current tab; layers run from
  // 0 to GetLayerLimit() - 1.
  // Entry i: the name of layer i, else its number; with labels "%d %s" for a
  // named layer and the number for an unnamed one.
  void GetLayerNameList(QStringList& list, bool labels);
  // Out of range: the user is told and the answer is false; otherwise the
  // table's name (or number) and whether the layer has a name of its own.
  bool GetLayerName(int layer, QString& name);
  // 1 when the name was assigned. A name that another layer carries (ignoring
  // case) is refused, with a message when warn is set; an empty name removes
  // the layer's own name.
  int SetLayerName(int layer, const QString& name, bool warn);
  // -1 when no layer carries the name (ignoring case).
  int FindLayer(const QString& name);
  // Makes the layer current when it is in range and may be current (shows it
  // when hidden); the text and dimension layers follow it while
  // "UseCurrentLayerForText" / "UseCurrentLayerForDims" are on.
  void SetCurrentLayer(int layer);
  // 0 when no layer is displayed.
  int GetFirstDisplayedLayer();
  // Shows the current layer again when it is hidden, and says so.
  void EnsureCurrentLayerOn();
  bool IsLayerDisplayed(int layer);
  bool IsLayerProtected(int layer);
  bool IsLayerLocked(int layer);
  bool IsLayerNoPrint(int layer);
  // The current layer stays displayed unless "HideCurrentLayerAllowed" is on.
  void SetAllLayersDisplayed(bool on);
  // The current layer is left unprotected / unlocked.
  void SetAllLayersProtected(bool on);
  void SetLayerProtected(int layer, bool on);
  void SetAllLayersLocked(bool on);
  // Locking the current layer is refused with a message.
  void SetLayerLocked(int layer, bool on);
  void SetLayerNoPrint(int layer, bool on);
  // Not locked, or "AddToLockedLayer" is on.
  bool CanBeCurrent(int layer);
  bool IsLayerVisibleUnprotected(int layer);
  // Visible and unprotected, and "AllLayerEdit" is 1 or the layer is current.
  bool IsLayerPickable(int layer);
  // The flags byte of the layer lists, bits from the lowest: current,
  // displayed, in use, protected, locked, not printed, in a name list; bit 7
  // always set.
  int GetLayerFlags(int layer);
  // One int per bit of the flags; locked reads 2 while "AddToLockedLayer" is on.
  static void DecodeLayerFlags(int flags, int& current, int& displayed, int& inUse, int& isProtected, int& locked,
                               int& noPrint, int& listed);
  // The filter of the layer lists: "ShortLayerList" and the layer-name filter
  // text (parts joined by '+', any part matching, ignoring case).
  bool IsLayerListed(int layer, const QString& name, bool ignoreCurrent);
  // Each name (or number text) found in the table is shown or hidden.
  void SetLayersDisplayed(const QStringList& names, bool on);
  // Has the view draw (on) or erase (off) the current layout's entities on the
  // layer after its display changed.
  void RedrawLayerObjects(int layer, bool on);
  void CopyLockedLayersTo(CLayerTable& table);
  // The layer merged entities are put on; -1 keeps their own.
  void SetMergeLayer(int layer) { SetLayerLoadTarget(layer); }
  // Marks the layer in use (when it may be current); open dialogs are asked to
  // refresh when the in-use set changed.
  void SetLayerUsed(int layer, bool on);
  // Marks the layers of the visible entities from start (negative: clears the
  // in-use set and starts at 0).
  void RecomputeLayerUse(int start);
  bool IsLayerInUse(int layer);
  // The in-use set from these entities alone; the next IsLayerInUse recounts
  // the layout when that changed the set.
  void RecomputeLayerUseFor(const CDrawObjectPtrArray& objects);
  // Clears the stored layer name of every entity of the current layout.
  void UnnameAllInObjects();
  // Clears the stored name (the layer's own when empty) from the entities that carry it.
  void UnnameLayerInObjects(int layer, QString name);
  void UnnameLayer(int layer, bool refresh);

  // Seams of the layer operations; headless they do nothing.
  // The main frame's open layer, component-list and bearing dialogs refresh.
  virtual void RequestDialogRefresh(bool /*on*/) {}
  // The drawing's extents are stale after layers were shown.
  virtual void InvalidateLayerExtents() {}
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

private:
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
  // (end of names state)

  // ---- State of the drawing loop
  // (end of drawing loop state)

  void ApplyLoadedContent(const QString& path, NativeFileContent& content);
  std::vector<FontVaultEntry> CollectFonts();

  CDrawObjectArray m_objects;
  ComponentDefList m_definitions;
  ComponentDefList m_undoneDefinitions;
  ComponentDefList m_fontCharacters;
  QStringList m_loadedFonts;
  DrawingTables m_tables;
  // While a file is read, its entities meet the layer table being read.
  CLayerTable* m_readingLayers = nullptr;
  std::vector<std::unique_ptr<DrawingTab>> m_tabs;
  QStringList m_incoming;
  std::unique_ptr<CUndoManager> m_undo;

  QString m_pathName;
  QString m_title;
  QByteArray m_storedText;
  QByteArray m_loadedSettingsText;
  int m_loadedSchema = kOwnVersion;
  int m_fileVersion = kOwnVersion;
  bool m_modified = false;
  bool m_loadRefused = false;
  bool m_workingCopy = false;
  bool m_clipboardCopy = false;
  bool m_merging = false;
  bool m_loadingXRef = false;
  int m_layerLoadTarget = -1;

  COLORREF m_currentColor = 0;
  int m_currentLineType = 0;
  int m_currentWidth = 0;
};
