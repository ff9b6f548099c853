// One tab of the document (a drawing, one of its layouts or a view of it)
// with everything that differs from tab to tab, and the temporary settings
// file that parks the tab's drawing settings while another tab is current.
#pragma once

#include "app/BatchPrintSettings.h"
#include "app/DrawingDiskState.h"
#include "display/ViewWindow.h"
#include "drawing/DrawingTables.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CUndoManager;
class UndoDocument;

// View kinds of a tab.
inline constexpr int kPlainTab = 0;
inline constexpr int kViewTab = 1;
inline constexpr int kThreeDViewTab = 3;

class CTabSettings {
public:
  // Owns nothing yet: released until Init.
  CTabSettings();
  // Releases what is still owned (the settings file included).
  ~CTabSettings();
  CTabSettings(const CTabSettings&) = delete;
  CTabSettings& operator=(const CTabSettings&) = delete;

  // A drawing tab of the name with fresh tables and an undo manager working
  // on the document's current layout.
  void Init(const QString& tabName, UndoDocument& document);
  // Deletes the settings file and everything the record owns; a second call
  // does nothing. The drawing's lock is the tab list's business.
  void Release();
  [[nodiscard]] bool IsReleased() const { return m_released; }

  // Writes the configuration's drawing half into the settings file.
  bool SaveSettings();
  // Reads the settings file back into the configuration; a missing or
  // unreadable file leaves the configuration as it is.
  bool LoadSettings();
  // Gives the tab a settings file of its own in the tab folder, created
  // empty and exclusively so that no other tab or running copy shares it.
  // Answers whether characters a file name cannot hold were replaced.
  bool MakeSettingsFileName();

  // Runs the undo manager's undo, redo or unerase on the tab's entities;
  // false for a view tab, whose caller turns to the drawing tab instead.
  bool Undo();
  bool Redo();
  bool Unerase();

  // The view left on the tab: the rectangle that names it, and the window
  // exactly as it stood, which entering the tab shows again.
  void RememberView(const CFRect& shown, const std::optional<ViewWindow::SavedWindow>& window = std::nullopt) {
    savedView = shown;
    leftWindow = window;
  }
  [[nodiscard]] CFRect GetSavedView() const { return savedView; }
  void ClearCachedExtents() { cachedExtents = CFRect(); }

  [[nodiscard]] bool IsDrawingTab() const { return isDrawingTab; }
  [[nodiscard]] bool IsLayout() const { return isLayout; }
  [[nodiscard]] bool IsViewTab() const { return viewKind != kPlainTab; }

  QString name;
  QString subName;
  int viewKind = kPlainTab;
  bool isLayout = false;
  int activeViewport = -1;
  int hasViewports = 0;
  int hasXRefs = 0;
  bool isDrawingTab = true;
  QString settingsFile = QStringLiteral("Untitled");
  int ownIndex = 0;
  CFRect savedView;
  // None for a tab never left with a view.
  std::optional<ViewWindow::SavedWindow> leftWindow;
  CFRect cachedExtents;
  bool extentsStale = true;
  bool modified = false;
  bool changedSinceAutoSave = false;
  // An untitled drawing's number among the run's untitled drawings, which
  // names its auto-save copies; 0 until its first copy.
  int autoSaveSerial = 0;
  bool layoutChanged = false;
  bool firstViewPending = true;
  bool firstVersionPending = true;
  bool markedForRemoval = false;
  int layoutDisabled = 0;
  // The document's per-tab value, parked here while the tab is not current.
  int tabValue = 1;
  // A view tab's value as the drawing file keeps it beside its name and view.
  int viewSetting = 1;
  // The drawing's file as this copy last loaded or saved it.
  DrawingDiskState diskState;
  // How a batch print prints this tab (drawing tabs only).
  CBatchPrintSettings batchPrint;

  // The tab's entities, read-only: the document changes them through its
  // transaction, loaders and undo only.
  [[nodiscard]] const CDrawObjectArray& Objects() const { return m_objects; }
  CDrawObjectArray printObjects;
  CDrawObjectArray printObjects2;
  std::vector<int> printLayers;
  // Layers, named views, references, attribute definitions, the drawing's
  // extended data and the surveying records.
  DrawingTables tables;
  std::unique_ptr<CUndoManager> undo;

private:
  friend class CDrawingTabs;
  friend class CVantroDoc;
  friend class DocumentTestAccess;
  CDrawObjectArray m_objects;
  bool m_released = true;
  // Set once the settings file was created by this record.
  bool m_ownsFile = false;
};

// Deletes the tab settings files this running copy made that are still on
// disk, never those of another copy; answers how many were deleted.
int DeleteOwnTabSettingsFiles();

// The file title of a tab name: the text after the last slash or backslash,
// without its extension.
QString TabFileTitle(const QString& name);
