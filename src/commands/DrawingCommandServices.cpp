// The headless defaults of the drawing commands' services: clearing and
// saving work on the document's tabs directly.
#include "commands/DrawingCommandServices.h"

#include "app/BatchPrintSettings.h"
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"

namespace {

const QString kUntitled = QStringLiteral("Untitled");

DrawingCommandServices s_defaults;
DrawingCommandServices* s_installed = nullptr;

// Index of the drawing tab that owns the tab: the tab itself for a drawing
// tab, else the drawing tab of the same name (the first tab when none).
int OwningDrawingTab(CDrawingTabs& tabs, int index) {
  if (tabs.IsDrawingTab(index))
    return index;
  const QString name = tabs.GetTabRecord(index, true).name;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (tabs.IsDrawingTab(i) && tabs.GetTabRecord(i, true).name == name)
      return i;
  }
  return 0;
}

// Turns the current drawing tab and its layout and view tabs into one empty
// "Untitled" drawing.
void ClearDocumentDrawing(CVantroDoc& document) {
  CDrawingTabs& tabs = document.GetDrawingTabs();
  int drawing = OwningDrawingTab(tabs, tabs.GetCurrentIndex());
  if (drawing != tabs.GetCurrentIndex())
    document.SwitchDrawingTab(tabs.GetCurrentIndex(), drawing);
  const QString name = tabs.GetTabRecord(drawing, true).name;
  for (int i = tabs.GetCount() - 1; i >= 0; --i) {
    if (i == drawing || tabs.IsDrawingTab(i) || tabs.GetTabRecord(i, true).name != name)
      continue;
    tabs.RemoveTab(i);
    if (i < drawing)
      tabs.SelectIndex(--drawing);
  }
  document.ReleaseSessionLock(name);
  document.DeleteContents();
  document.SetPathName(kUntitled);
  document.SetModifiedFlag(false);
}

}  // namespace

void DrawingCommandServices::ClearDrawings(CVantroDoc& document, bool all) {
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (all)
    tabs.RemoveAllTabs(false);
  // The print record went with the drawing: the next one in this tab starts afresh.
  tabs.SetBPS(tabs.GetCurrentIndex(), CBatchPrintSettings());
  ClearDocumentDrawing(document);
  document.InvalidateExtents();
}

bool DrawingCommandServices::SaveDrawing(CVantroDoc& document, int tabIndex) {
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  const bool elsewhere = tabIndex >= 0 && tabIndex != current;
  if (elsewhere)
    document.SwitchDrawingTab(current, tabIndex);
  bool saved = false;
  const QString path = document.GetPathName();
  if (!path.isEmpty())
    saved = document.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion);
  if (elsewhere)
    document.SwitchDrawingTab(tabIndex, current);
  return saved;
}

void DrawingCommandServices::StartNewDrawing(CVantroDoc& document) {
  ClearDrawings(document, false);
}

DrawingCommandServices& GetDrawingCommandServices() {
  return s_installed ? *s_installed : s_defaults;
}

DrawingCommandServices* InstallDrawingCommandServices(DrawingCommandServices* services) {
  DrawingCommandServices* previous = s_installed;
  s_installed = services;
  return previous;
}
