// What closing the program needs of the document's drawing tabs. The document
// implements it once its tabs are shown in the frame; tests use fakes.
#pragma once

#include <QDir>
#include <QFileInfo>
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
  bool SaveDrawing(int index) { return SaveDrawingTo(index, QString()); }
  // As SaveDrawing; with a folder natively under DrawingPathInFolder, which
  // then becomes the drawing's name.
  virtual bool SaveDrawingTo(int index, const QString& folder) = 0;
  // Releases the drawing locks and closes every tab, the last first; each tab
  // deletes its own settings file.
  virtual void CloseAllTabs() = 0;
};

// Where a drawing saved into a folder goes: its own file name there, as ".zqd".
inline QString DrawingPathInFolder(const QString& path, const QString& folder) {
  return QDir(folder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".zqd"));
}
