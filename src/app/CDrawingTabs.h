// The document's tab list: drawing, layout and view tabs in tab-bar order,
// the current tab, switching with the settings exchange, and the per-tab
// tables, flags, print lists and settings files. Every operation that takes
// a tab index accepts -1 for the current tab.
#pragma once

#include "app/CTabSettings.h"
#include "entities/CLayerTable.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CLayerTable;
class CUndoManager;
class UndoDocument;

// What the tab list asks of the document that owns it.
class DrawingTabsOwner {
public:
  virtual ~DrawingTabsOwner() = default;
  // The document the tabs' undo managers work on.
  virtual UndoDocument& GetUndoDocument() = 0;
  // The world rectangle the view shows now (remembered when a tab is left).
  virtual CFRect GetShownViewRect() = 0;
  // The view's window exactly as it stands, remembered with the rectangle;
  // none without a view.
  virtual std::optional<ViewWindow::SavedWindow> GetShownWindow() { return std::nullopt; }
  // Deletes the drawing's lock file when this running copy owns it.
  virtual void ReleaseLock(const QString& /*drawingName*/) {}
  // Shows a text on the prompt line.
  virtual void ShowTabsPrompt(const QString& /*text*/) {}
};

// A view tab as the VIEWTABS table stores it.
struct CViewTabInfo {
  QString name;
  CFRect view;
  int setting = 1;
};

// What kinds of tab the list holds.
struct TabKinds {
  int drawingTabs = 0;
  bool anyLayout = false;
  bool anyView = false;
  bool anyThreeD = false;
};

class CDrawingTabs {
public:
  explicit CDrawingTabs(DrawingTabsOwner& owner);
  ~CDrawingTabs();
  CDrawingTabs(const CDrawingTabs&) = delete;
  CDrawingTabs& operator=(const CDrawingTabs&) = delete;

  [[nodiscard]] int GetCount() const { return int(m_tabs.size()); }
  [[nodiscard]] bool IsEmpty() const { return m_tabs.empty(); }
  [[nodiscard]] int GetCurrentIndex() const { return m_current; }
  [[nodiscard]] int GetPreviousIndex() const { return m_previous; }
  void SetLoading(bool on) { m_loading = on; }
  [[nodiscard]] bool IsLoading() const { return m_loading; }

  // ---- Creation
  // A new tab made current; answers its index. The settings file is first
  // written when the tab is left.
  int AddTab(const QString& name, bool isDrawingTab, bool isLayout, int viewKind);
  // A layout or view tab read with a drawing (the drawing tab made first
  // when missing); answers the current index.
  int AddStoredTab(const QString& drawingName, const QString& subName, const QString& settingsText, int viewKind);
  // Turns an empty current tab into the drawing tab of the name; false and
  // nothing changed when the current tab is not empty.
  bool ReuseEmptyTab(const QString& name);
  // The last tab is never removed.
  void RemoveTab(int index);
  void RemoveAllTabs(bool deleteLast);
  void CloseOtherTabs(int& current, int& second);
  // The records named, in that order; a record not named keeps its place
  // after them, so that every record stays in the list exactly once.
  void ReorderTabs(const QStringList& names);
  [[nodiscard]] bool IsCurrentTabEmpty() const;
  // Removes the layout and view tabs of a drawing tab; the current tab stays
  // current unless it was one of them, when the drawing tab becomes current.
  void RemoveLayoutAndViewTabsOf(int drawingIndex);

  // ---- Switching
  // Leaves the current tab (its view and settings parked) and enters the tab.
  void SetCurrentTab(int index);
  // Moves the current index without any settings exchange.
  void SelectIndex(int index);
  // Runs work with the tab current and its settings in the configuration,
  // then makes the current tab current again with its own settings; the
  // remembered views and the previous tab are left as they were. False, and
  // work run on the current settings, when the current tab's settings cannot
  // be parked (nothing would bring them back).
  bool VisitTab(int index, const std::function<void()>& work);
  int GetLastNonZero();
  bool GetIndexRange(int& first, int& last) const;

  // ---- Fetching
  // A valid index gives its record (a view tab only when allowed, else the
  // current drawing tab); an invalid one the first record.
  CTabSettings& GetTabRecord(int index, bool allowView);
  CTabSettings& GetCurrentTab() { return GetTabRecord(-1, true); }
  // The current record when it is a drawing tab, else the first record.
  CTabSettings& GetCurrentDrawingTab();
  // The record itself for a view tab, else the current drawing tab.
  CTabSettings& GetOwnTab(int index);

  // ---- Per-tab tables
  // The entities a tab shows (a view tab: those of the tab it names);
  // read-only, like every array the document hands out.
  const CDrawObjectArray& GetObjectArray(int index) { return WritableObjectArray(index); }
  const CDrawObjectArray& GetDrawingObjects(int index);
  // The tables of a drawing tab; a layout or view tab answers with the first tab's.
  DrawingTables& GetTables(int index);
  CLayerTable& GetLayerTable(int index);
  CUndoManager& GetUndoManager();

  // ---- Kind queries
  bool IsDrawingTab(int index);
  bool IsLayoutTab(int index);
  int GetViewKind(int index);
  bool IsThreeDTab(int index);
  [[nodiscard]] TabKinds GetTabKinds() const;
  [[nodiscard]] int CountDrawingTabs() const;
  [[nodiscard]] int CountLayoutTabs() const;
  [[nodiscard]] int CountViewTabs() const;
  [[nodiscard]] bool HasSecondTabLayout() const;

  // ---- Names
  // Compares file titles of drawing tabs and sub names of the others,
  // ignoring case; -1 when none matches.
  [[nodiscard]] int FindTab(const QString& name) const;
  QString GetTabLabel();
  void SetSubName(const QString& text);
  [[nodiscard]] QStringList GetDrawingTabNames() const;
  [[nodiscard]] QStringList GetTabNames() const;
  [[nodiscard]] QStringList GetLayoutNames() const;
  int GetLayoutNamesAfterFirst(QStringList& names) const;
  bool IsLayoutNameUsed(const QString& name);
  // The layout tabs of a drawing tab (those named after its drawing), in tab order.
  [[nodiscard]] std::vector<int> GetLayoutTabsOf(int drawingIndex) const;
  // A drawing tab takes a new name, and its layout tabs with it.
  void RenameDrawing(int drawingIndex, const QString& name);

  // ---- View state
  // Empty the first time (show the whole drawing), the saved view afterwards.
  CFRect GetEntryView(int index);
  // The view the current tab would keep were it left now.
  [[nodiscard]] CFRect GetShownViewRect() { return m_owner.GetShownViewRect(); }
  int GetViewTabInfos(std::vector<CViewTabInfo>& infos) const;
  CFRect GetCachedExtents(int index) { return Record(index).cachedExtents; }
  void SetCachedExtents(int index, const CFRect& extents) { Record(index).cachedExtents = extents; }
  bool GetExtentsStale(int index) { return Record(index).extentsStale; }
  void SetExtentsStale(int index, bool stale) { Record(index).extentsStale = stale; }
  bool GetFirstVersionPending(int index) { return Record(index).firstVersionPending; }
  void SetFirstVersionPending(int index, bool pending) { Record(index).firstVersionPending = pending; }

  // ---- Flags (current tab unless an index is taken)
  void SetChangedSinceAutoSave() { GetCurrentTab().changedSinceAutoSave = true; }
  // The current tab's drawing (its drawing tab, or one of its layout or view
  // tabs) changed since its last auto-save copy or whole save.
  bool IsChangedSinceAutoSave() { return IsDrawingChangedSinceAutoSave(CurrentDrawingIndex()); }
  // Its copy or save stands: the drawing and its layout and view tabs alike.
  void ClearChangedSinceAutoSave() { ClearDrawingChangedSinceAutoSave(CurrentDrawingIndex()); }
  [[nodiscard]] bool IsDrawingChangedSinceAutoSave(int drawingIndex) const;
  void ClearDrawingChangedSinceAutoSave(int drawingIndex);
  // The drawing tabs whose drawings changed since their last copy, the
  // current tab's drawing first, the others in tab order.
  [[nodiscard]] std::vector<int> DrawingsChangedSinceAutoSave() const;
  // The drawing tab of the current tab: itself, or the drawing tab a layout
  // or view tab belongs to (the first tab when none is found).
  [[nodiscard]] int CurrentDrawingIndex() const;
  void SetLayoutChanged(bool changed);
  [[nodiscard]] bool AnyTabModified() const;
  void ClearAllModified();
  int GetActiveViewport() { return GetCurrentTab().activeViewport; }
  // Viewport edit of a layout: editing the model through a viewport uses the
  // drawing's settings, leaving it the layout's again.
  void SetActiveViewport(int index);
  bool HasViewports() { return GetCurrentTab().hasViewports == 1; }
  void SetHasViewports(int value) { GetCurrentTab().hasViewports = value; }
  bool HasXRefs() { return GetCurrentTab().hasXRefs == 1; }
  void SetHasXRefs(int value) { GetCurrentTab().hasXRefs = value; }
  int GetLayoutDisabled(int index);
  void SetLayoutDisabled(int index, int disabled);

  // ---- Layer bits: the displayed set of the tab's own layer table.
  void GetDisplayedLayerBits(int index, LayerBits& bits);

  // ---- Print lists (the tab owns the entities given to it)
  CDrawObjectArray& GetPrintObjects(int index) { return Record(index).printObjects; }
  CDrawObjectArray& GetPrintObjects2(int index) { return Record(index).printObjects2; }
  void SetPrintObjects(CDrawObjectArray objects, int index);
  void SetPrintObjects2(CDrawObjectArray objects, int index);
  // Deletes the print lists of every tab except one (-1: of all tabs).
  bool DeletePrintObjects(int exceptIndex);
  bool DeletePrintObjects2(int exceptIndex);
  void ClearPrintLayers();

  // ---- Settings files
  bool GetTabSettingsText(int index, QString& text);
  bool ReadTabSetting(int index, const QString& key, QString& value);
  // Replaces the value of the key, matched at the start of a line only.
  bool WriteTabSetting(int index, const QString& key, const QString& value);
  void SetLayoutPrintNames(const QString& printerSettingsName, const QString& penTableName);
  bool GetLayoutExport(const QString& drawingName, const QString& layoutName, CDrawObjectPtrArray& objects,
                       QString& text);
  // A layout's configuration text as drawings store it: its settings file
  // followed by "\nLayerStatus = " and the layer status of its own table.
  QString GetLayoutConfigText(int index);

  // ---- Batch print records
  // The record of a drawing tab, its Filename set to the tab's drawing; a
  // negative or other index gives the shared scratch record, reset.
  CBatchPrintSettings& GetBPS(int index);
  // The record of the first drawing tab whose drawing is that very path (a
  // same-named drawing of another folder has its own); none: the scratch
  // record, reset, named after the path.
  CBatchPrintSettings& GetBPSByName(const QString& path);
  // Copies the record into a drawing tab; any other tab is left alone.
  void SetBPS(int index, const CBatchPrintSettings& record);
  // The records a job file read, for the tabs the job then opens.
  void AddPendingBPS(const CBatchPrintSettings& record) { m_pendingBPS.push_back(record); }
  void ClearPendingBPS() { m_pendingBPS.clear(); }
  [[nodiscard]] const std::vector<CBatchPrintSettings>& PendingBPS() const { return m_pendingBPS; }
  // Pending record i goes to the drawing tab at N - P + i (N drawing tabs,
  // P records): the tabs opened last, in file order; then none are pending.
  void ApplyPendingBPS();

  // ---- Drawing locks
  void ReleaseDrawingLocks();

private:
  // The document changes a tab's entities only through its transaction, loaders and undo.
  friend class CVantroDoc;
  CDrawObjectArray& WritableObjectArray(int index);
  // The record at a valid index (-1: current); CInvalidArgException otherwise.
  CTabSettings& Record(int index);
  [[nodiscard]] const CTabSettings& Record(int index) const;
  [[nodiscard]] int Resolve(int index) const;
  [[nodiscard]] bool IsValid(int index) const { return index >= 0 && index < GetCount(); }
  std::unique_ptr<CTabSettings> NewRecord(const QString& name);
  // Releases the record (the drawing's lock first) and deletes it.
  void DropRecord(std::unique_ptr<CTabSettings> record);
  void RemoveAt(int index);
  // The layout and view tabs that belong to a drawing tab, in tab order.
  [[nodiscard]] std::vector<int> LayoutAndViewTabsOf(int drawingIndex) const;

  DrawingTabsOwner& m_owner;
  std::vector<std::unique_ptr<CTabSettings>> m_tabs;
  int m_current = -1;
  int m_previous = -1;
  int m_lastNonZero = -1;
  bool m_loading = false;
  CBatchPrintSettings m_scratchBPS;
  std::vector<CBatchPrintSettings> m_pendingBPS;
};
