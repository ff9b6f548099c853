// What closing the program needs of the document's drawing tabs. The document
// implements it once its tabs are shown in the frame; tests use fakes.
#pragma once

#include <QString>

class DrawingTabsAccess {
public:
  virtual ~DrawingTabsAccess() = default;

  [[nodiscard]] virtual int TabCount() const = 0;
  [[nodiscard]] virtual int CurrentTab() const = 0;
  // Makes the tab current (its settings and view come forward).
  virtual void SelectTab(int index) = 0;
  // A tab of its own drawing, not one of its layouts or views.
  [[nodiscard]] virtual bool IsDrawingTab(int index) const = 0;
  [[nodiscard]] virtual bool IsThreeDViewTab(int index) const = 0;
  [[nodiscard]] virtual bool IsModified(int index) const = 0;
  [[nodiscard]] virtual QString DrawingPath(int index) const = 0;
  // Saves the tab's drawing under its own path (native, and in its own format
  // when that is DWG or DXF). False when the save failed or was cancelled;
  // the saver has told the user why.
  virtual bool SaveDrawing(int index) = 0;
  // Releases the drawing locks and closes every tab, the last first; each tab
  // deletes its own settings file.
  virtual void CloseAllTabs() = 0;
};
