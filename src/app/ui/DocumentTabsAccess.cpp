// Closing's view of the document's drawing tabs.
#include "app/ui/DocumentTabsAccess.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/CVantroDoc.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "platform/MessageBoxService.h"

#include <QFileInfo>

// Asking for a name goes through m_saveName, which starts out as the file dialog.
DocumentTabsAccess::DocumentTabsAccess(DrawingDocument& document)
    : m_document(document), m_saveName(&DocumentTabsAccess::AskSaveName) {}

int DocumentTabsAccess::TabCount() const {
  return m_document.GetDrawingTabs().GetCount();
}

int DocumentTabsAccess::CurrentTab() const {
  return m_document.GetDrawingTabs().GetCurrentIndex();
}

// An index that is out of range or already current is ignored without a report, so a caller that
// depends on the switch must compare CurrentTab afterwards, as SaveDrawingTo does.
void DocumentTabsAccess::SelectTab(int index) {
  const int current = CurrentTab();
  if (index == current || index < 0 || index >= TabCount())
    return;
  m_document.SwitchDrawingTab(current, index);
}

bool DocumentTabsAccess::IsDrawingTab(int index) const {
  return m_document.GetDrawingTabs().IsDrawingTab(index);
}

bool DocumentTabsAccess::IsThreeDViewTab(int index) const {
  return m_document.GetDrawingTabs().IsThreeDTab(index);
}

bool DocumentTabsAccess::IsModified(int index) const {
  return m_document.IsTabModified(index);
}

QString DocumentTabsAccess::DrawingPath(int index) const {
  return m_document.GetDrawingTabs().GetTabRecord(index, true).name;
}

// Makes the tab current first, because the path and the save below belong to the document's
// current drawing. False means the tab could not be selected, the user cancelled, or the save
// failed.
bool DocumentTabsAccess::SaveDrawingTo(int index, const QString& folder) {
  SelectTab(index);
  if (CurrentTab() != index)
    return false;
  const QString own = m_document.GetPathName();
  QString path = own;
  if (own.isEmpty()) {
    // The file name is appended to the DrawingPath setting as it stands, with no separator added
    // between them.
    const QString suggested = folder.isEmpty() ? GetSettingValues()->DrawingPath + QStringLiteral("Untitled.zqd")
                                               : DrawingPathInFolder(QStringLiteral("Untitled"), folder);
    // An unset m_saveName gives an empty path and so counts as a cancel.
    path = m_saveName ? m_saveName(suggested) : QString();
    if (path.isEmpty())
      return false;  // cancelled
  } else if (!folder.isEmpty()) {
    // A named drawing goes to the given folder without a question. With no folder, path still
    // equals own, so it is saved in place and SetPathName is skipped.
    path = DrawingPathInFolder(own, folder);
  }
  const bool saved = CVantroDoc::Whole(m_document).SaveDrawingFile(path, false, CVantroDoc::kOwnVersion);
  // The drawing takes the new name only once it stands on disk under it.
  if (saved && path != own)
    m_document.SetPathName(path);
  return saved;
}

void DocumentTabsAccess::CloseAllTabs() {
  CDrawingTabs& tabs = m_document.GetDrawingTabs();
  // Must come before the lock is released, since the path read below is the one the document has
  // once the other tabs are gone.
  tabs.RemoveAllTabs(false);
  // The last tab lives on until the document ends; its lock goes now.
  if (!tabs.IsEmpty())
    CVantroDoc::Whole(m_document).ReleaseSessionLock(m_document.GetPathName());
}

// Splits the suggestion between the dialog's two fields: "/plans/Untitled.zqd" gives the name
// "Untitled.zqd" and the starting folder "/plans". Any answer but OK returns an empty string,
// which SaveDrawingTo takes as a cancel.
QString DocumentTabsAccess::AskSaveName(const QString& suggested) {
  // Through the dialog seam: it starts in the drawing folder and a test can answer it.
  CXFileDialog dialog(false, QStringLiteral("zqd"), QFileInfo(suggested).fileName(),
                      QStringLiteral("Trelvar Pro Drawing (*.zqd)|*.zqd||"));
  dialog.m_title = QStringLiteral("Save Drawing As");
  dialog.m_initialDir = QFileInfo(suggested).path();
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}
