// The main frame's drawing-tab operations.
#include "app/ui/FrameTabs.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/FrameServices.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/LocalText.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/ui/UserMessages.h"

#include <QFileInfo>
#include <QMenu>

namespace {

bool HasDuplicates(const QStringList& names) {
  for (qsizetype i = 0; i < names.size(); ++i)
    for (qsizetype j = i + 1; j < names.size(); ++j)
      if (QFileInfo(names[i]).completeBaseName().compare(QFileInfo(names[j]).completeBaseName(),
                                                          Qt::CaseInsensitive) == 0)
        return true;
  return false;
}

}  // namespace

TabCounts FrameTabs::Counts() {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  const TabKinds kinds = tabs.GetTabKinds();
  TabCounts counts;
  counts.tabs = tabs.GetCount();
  counts.drawingTabs = kinds.drawingTabs;
  counts.anyLayout = kinds.anyLayout;
  counts.anyView = kinds.anyView && !kinds.anyThreeD;
  counts.anyThreeD = kinds.anyThreeD;
  counts.currentIsLayout = tabs.IsLayoutTab(tabs.GetCurrentIndex());
  counts.currentIsView = tabs.GetViewKind(tabs.GetCurrentIndex()) != kPlainTab;
  return counts;
}

void FrameTabs::SelectTab(int index) {
  m_frame.TabsAccess().SelectTab(index);
  m_frame.OnDocumentTabSwitched();
}

bool FrameTabs::NewLayoutTab(const QString& typed, bool copy) {
  const QString name = typed.trimmed();
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (name.isEmpty()) {
    ShowMessageBox(QStringLiteral("Invalid label name"), MB_OK);
    return false;
  }
  // Layouts are stored, exported and found by their names: one name, one layout.
  for (const QString& used : tabs.GetLayoutNames())
    if (used.compare(name, Qt::CaseInsensitive) == 0) {
      ShowMessageBox(QStringLiteral("The Layout Tab name already exists."), MB_OK);
      return false;
    }
  const int current = tabs.GetCurrentIndex();
  QString settings;
  CDrawObjectArray objects;
  if (copy && tabs.IsLayoutTab(current)) {
    // The settings in use are the layout's own until it is left.
    tabs.GetCurrentTab().SaveSettings();
    settings = tabs.GetLayoutConfigText(current);
    for (const auto& object : tabs.GetObjectArray(current))
      if (!object->IsErased())
        objects.Add(object->Clone());
  }
  const int index = document.AddStoredLayout(name, settings, objects, false);
  document.SwitchDrawingTab(tabs.GetCurrentIndex(), index);
  document.SetModifiedFlag(true);
  m_frame.OnDocumentTabSwitched();
  m_frame.Services().RequestZoomAll();
  return true;
}

bool FrameTabs::DuplicateCurrentLayout() {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  if (!tabs.IsLayoutTab(current))
    return false;
  return NewLayoutTab(QStringLiteral("Copy of %1").arg(tabs.GetTabRecord(current, true).subName), true);
}

bool FrameTabs::NewViewTab(const QString& name, bool threeD) {
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (name.trimmed().isEmpty()) {
    ShowMessageBox(QStringLiteral("Invalid label name"), MB_OK);
    return false;
  }
  const int current = tabs.GetCurrentIndex();
  const int index =
      tabs.AddStoredTab(document.GetDrawingName(), name, QString(), threeD ? kThreeDViewTab : kViewTab);
  // Entered as any tab is, so that the tab left parks its settings and view.
  tabs.SelectIndex(current);
  document.SwitchDrawingTab(current, index);
  m_frame.OnDocumentTabSwitched();
  m_frame.Services().RequestZoomAll();
  return true;
}

bool FrameTabs::SelectTabByText(const QString& text) {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  bool number = false;
  const int n = text.trimmed().toInt(&number);
  const int index = number ? std::max(0, n - 1) : tabs.FindTab(text.trimmed());
  if (index < 0 || index >= tabs.GetCount())
    return false;
  m_frame.TabsAccess().SelectTab(index);
  m_frame.OnDocumentTabSwitched();
  return true;
}

FrameTabs::NewTabItems FrameTabs::AllowedNewTabs(int drawingTabs, bool anyLayout, bool anyView) {
  NewTabItems items;
  if (anyLayout)
    items.drawing = items.view = false;
  else if (anyView)
    items.drawing = items.layout = false;
  else if (drawingTabs >= 2)
    items.layout = items.view = false;
  return items;
}

bool FrameTabs::NewUntitledTab() {
  DrawingDocument& document = m_frame.Document();
  const TabKinds kinds = document.GetDrawingTabs().GetTabKinds();
  if (kinds.anyLayout || kinds.anyView || kinds.anyThreeD) {
    ShowMessageBox(QStringLiteral("Sorry, New Drawing Tabs are not supported when View or Layout Tabs exist."),
                   MB_OK);
    return false;
  }
  document.AddTab(QStringLiteral("Untitled"), true);
  Settings& configuration = *GetSettingValues();
  configuration.UnitScale = 1.0;
  configuration.StatusBarString.clear();
  m_frame.OnDocumentTabSwitched();
  m_frame.Services().RequestZoomAll();
  return true;
}

void FrameTabs::RemoveCurrentTab() {
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  const bool drawing = tabs.IsDrawingTab(current);
  const bool layout = tabs.IsLayoutTab(current);
  if ((drawing || layout) && !document.IsEmpty()) {
    if (document.IsTabModified(current)) {
      // The tab closes; its file stays as it is on disk unless the user saves.
      const QString name = QFileInfo(tabs.GetTabRecord(current, true).name).fileName();
      const int answer = AskSaveDiscardCancel(
          QStringLiteral("%1 has changes that are not saved.\n\nSave them before the tab closes?").arg(name),
          QStringLiteral("Close Tab"));
      if (answer == IDCANCEL || (answer == IDYES && !m_frame.TabsAccess().SaveDrawing(current)))
        return;
    } else {
      const QString question = QStringLiteral("Are you sure you want to permanently remove this %1 Tab?")
                                   .arg(drawing ? QStringLiteral("Drawing") : QStringLiteral("Layout"));
      if (ShowMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    }
  }
  if (drawing && tabs.CountDrawingTabs() <= 1) {
    // The only drawing is cleared by the drawing erase command instead.
    m_frame.PostCommand(int(CommandIds::kDotDX2));
    return;
  }
  if (tabs.GetCount() <= 1)
    return;
  // The neighbour is entered first, so the settings are parked and loaded
  // as on any switch; then the tab left goes.
  const QString name = tabs.GetTabRecord(current, true).name;
  // The neighbour entered is one that stays: a layout tab of the drawing
  // that goes would leave its settings with the drawing left open.
  const auto goes = [&](int i) {
    return i == current || (drawing && !tabs.IsDrawingTab(i) && tabs.GetTabRecord(i, true).name == name);
  };
  int next = -1;
  for (int i = current + 1; i < tabs.GetCount() && next < 0; ++i)
    if (!goes(i))
      next = i;
  for (int i = current - 1; i >= 0 && next < 0; --i)
    if (!goes(i))
      next = i;
  if (next < 0)
    return;
  const CTabSettings* entered = &tabs.GetTabRecord(next, true);
  document.SwitchDrawingTab(current, next);
  tabs.RemoveTab(current);
  if (drawing) {
    // The drawing's layout tabs go with it.
    for (int i = tabs.GetCount() - 1; i >= 0; --i)
      if (!tabs.IsDrawingTab(i) && tabs.GetTabRecord(i, true).name == name && tabs.GetCount() > 1)
        tabs.RemoveTab(i);
    CVantroDoc::Whole(document).ReleaseSessionLock(name);
  }
  for (int i = 0; i < tabs.GetCount(); ++i)
    if (&tabs.GetTabRecord(i, true) == entered)
      tabs.SelectIndex(i);
  m_frame.OnDocumentTabSwitched();
}

void FrameTabs::CloseTabs(bool all) {
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (tabs.GetCount() <= 1 && !all)
    return;
  const QStringList before = tabs.GetDrawingTabNames();
  m_frame.SetTimersBlocked(1, true);
  if (all) {
    // The first tab is the one that stays, emptied.
    if (tabs.GetCurrentIndex() != 0)
      document.SwitchDrawingTab(tabs.GetCurrentIndex(), 0);
    tabs.RemoveAllTabs(false);
    document.DeleteContents();
    document.SetPathName(QStringLiteral("Untitled"));
    document.SetModifiedFlag(false);
  } else {
    int current = tabs.GetCurrentIndex();
    int second = 0;
    tabs.CloseOtherTabs(current, second);
    // The kept tab (a layout or view tab stays after its drawing) stays current.
    tabs.SelectIndex(tabs.GetCount() > 1 ? 1 : 0);
  }
  // The locks of the drawings that went.
  const QStringList after = tabs.GetDrawingTabNames();
  for (const QString& name : before)
    if (!after.contains(name))
      CVantroDoc::Whole(document).ReleaseSessionLock(name);
  m_frame.SetTimersBlocked(1, false);
  m_frame.OnDocumentTabSwitched();
  m_frame.Services().RequestZoomAll();
}

int FrameTabs::CurrentLayoutDisabled() {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  if (!tabs.IsLayoutTab(current))
    return -1;
  return tabs.GetLayoutDisabled(current) ? 1 : 0;
}

void FrameTabs::SetCurrentLayoutDisabled(bool disabled) {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  if (!tabs.IsLayoutTab(current))
    return;
  tabs.SetLayoutDisabled(current, disabled ? 1 : 0);
  m_frame.RefreshDrawingTabBar();
}

bool FrameTabs::RenameCurrentTab(const QString& typed) {
  const QString name = typed.trimmed();
  if (name.isEmpty()) {
    ShowMessageBox(QStringLiteral("Invalid label name"), MB_OK);
    return false;
  }
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  if (tabs.IsDrawingTab(current)) {
    // The drawing keeps its folder and kind; only its title changes.
    const QString old = tabs.GetTabRecord(current, true).name;
    QString path = GetFileFolder(old) + GetFileName(name);
    if (GetFileExtension(name).isEmpty())
      path += QStringLiteral(".zqd");
    if (path != old) {
      tabs.RenameDrawing(current, path);
      document.SetPathName(path);
      document.SetModifiedFlag(true);
    }
  } else {
    tabs.SetSubName(GetFileBaseName(name));
  }
  m_frame.RefreshDrawingTabBar();
  return true;
}

QString FrameTabs::DrawingPath() {
  // A new drawing is "Untitled" until it has a file.
  return m_frame.Document().GetDrawingName();
}

QString FrameTabs::CurrentTabName() {
  return m_frame.Document().GetDrawingTabs().GetTabLabel();
}

bool FrameTabs::LayoutNameExists(const QString& name) {
  return m_frame.Document().GetDrawingTabs().IsLayoutNameUsed(name);
}

QStringList FrameTabs::TabNames() {
  return m_frame.Document().GetDrawingTabs().GetTabNames();
}

bool FrameTabs::ApplyTabOrder(const QStringList& names) {
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (HasDuplicates(tabs.GetTabNames())) {
    ShowMessageBox(QStringLiteral("Reordering not allowed when there are duplicate tab names."), MB_OK);
    m_frame.RefreshDrawingTabBar();
    return false;
  }
  tabs.ReorderTabs(names);
  m_frame.RefreshDrawingTabBar();
  return true;
}

void FrameTabs::MoveTab(int from, int to) {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  const int count = tabs.GetCount();
  if (count <= 1 || from < 0 || from >= count || to < 0 || to >= count || from == to)
    return;
  // The first tab is the drawing its layout and view tabs belong to.
  const bool allowed = tabs.IsDrawingTab(1) || (from != 0 && to != 0);
  if (!allowed) {
    ShowMessageBox(QStringLiteral("The Drawing Tab cannot be moved"), MB_OK);
    m_frame.RefreshDrawingTabBar();
    return;
  }
  QStringList names = tabs.GetTabNames();
  names.move(from, to);
  ApplyTabOrder(names);
}

void FrameTabs::BuildTabMenu(QMenu& menu) {
  CDrawingTabs& tabs = m_frame.Document().GetDrawingTabs();
  const TabKinds kinds = tabs.GetTabKinds();
  const int current = tabs.GetCurrentIndex();
  // An item whose command is not built yet stays greyed.
  const auto add = [&menu](const QString& text, int item, bool enabled = true) {
    QAction* action = menu.addAction(tv::LocalMenuText(text));
    action->setData(item);
    const int command = CommandForMenuItem(item);
    action->setEnabled(enabled && (command == 0 || GetCommandProcessor().IsKnownCommandId(quint32(command))));
    return action;
  };
  const NewTabItems allowed = AllowedNewTabs(kinds.drawingTabs, kinds.anyLayout, kinds.anyView || kinds.anyThreeD);
  add(QStringLiteral("New ( Drawing ) Tab\tNT"), kNewDrawing, allowed.drawing);
  add(QStringLiteral("New ( Layout ) Tab\tYT"), kNewLayout, allowed.layout);
  add(QStringLiteral("New ( View ) Tab\tVT"), kNewView, allowed.view);
  // A three-dimensional view tab goes where a view tab may.
  if (kinds.anyThreeD || GetShowSurveyCommands() != 0)
    add(QStringLiteral("New ( 3D View ) Tab"), kNewThreeD, allowed.view);
  const bool layoutCurrent = tabs.IsLayoutTab(current);
  if (layoutCurrent) {
    menu.addSeparator();
    add(QStringLiteral("Make Duplicate Tab"), kDuplicate);
    add(QStringLiteral("Export Layout Data...\t/YTEX"), kExportLayout);
    add(QStringLiteral("Import Layout Data...\t/YTIM"), kImportLayout);
  }
  menu.addSeparator();
  add(QStringLiteral("Re-Name Tab"), kRename);
  if (kinds.drawingTabs > 1)
    add(QStringLiteral("Re-Order Tabs"), kReorder);
  menu.addSeparator();
  add(QStringLiteral("Close Tab"), kCloseTab);
  add(QStringLiteral("Close All Tabs"), kCloseAll);
  if (tabs.GetCount() > 1)
    add(QStringLiteral("Close All But This"), kCloseOthers);
  if (layoutCurrent) {
    QAction* disable = add(QStringLiteral("Disable Layout"), kDisableLayout);
    disable->setCheckable(true);
    disable->setChecked(tabs.GetLayoutDisabled(current) != 0);
  }
  menu.addSeparator();
  if (kinds.anyLayout) {
    add(QStringLiteral("View the Layouts...\tVL"), kViewLayouts);
    add(QStringLiteral("Viewport Manager..."), kViewportManager);
  } else {
    add(QStringLiteral("Load"), kLoad);
    add(QStringLiteral("Save"), kSave);
  }
}

int FrameTabs::CommandForMenuItem(int item) {
  switch (item) {
    case kNewDrawing:
      return int(CommandIds::kNT);
    case kCloseTab:
      return int(CommandIds::kSlashCLOSETAB);
    case kNewView:
      return int(CommandIds::kVT);
    case kRename:
      return int(CommandIds::kDN);
    case kCloseAll:
      return int(CommandIds::kSlashCLOSEALLTABS);
    case kCloseOthers:
      return int(CommandIds::kSlashCLOSEALLBUTCURRENT);
    case kLoad:
      return int(CommandIds::kDL);
    case kSave:
      return int(CommandIds::kDS);
    case kNewLayout:
      return int(CommandIds::kYT);
    case kReorder:
      return int(CommandIds::kSlashTABORDER);
    case kDisableLayout:
      return int(CommandIds::kSlashDISABLELAYOUT);
    case kNewThreeD:
      return int(CommandIds::kThreeDViewTab);
    case kViewportManager:
      return int(CommandIds::kVQ);
    case kViewLayouts:
      return int(CommandIds::kVL);
    case kExportLayout:
      return int(CommandIds::kSlashYTEX);
    case kImportLayout:
      return int(CommandIds::kSlashYTIM);
    default:
      return 0;
  }
}

void FrameTabs::ShowTabMenu(int index, const QPoint& globalPosition) {
  if (index >= 0 && index != m_frame.Document().GetDrawingTabs().GetCurrentIndex()) {
    m_frame.TabsAccess().SelectTab(index);
    m_frame.OnDocumentTabSwitched();
  }
  QMenu menu(&m_frame);
  menu.setObjectName(QStringLiteral("TabMenu"));
  BuildTabMenu(menu);
  const QAction* chosen = menu.exec(globalPosition);
  if (!chosen)
    return;
  if (chosen->data().toInt() == kDuplicate) {
    DuplicateCurrentLayout();
    return;
  }
  if (const int command = CommandForMenuItem(chosen->data().toInt()))
    m_frame.PostCommand(command);
}

void FrameTabs::OpenDroppedFile(const QString& path) {
  if (path.isEmpty())
    return;
  if (!QFileInfo(path).isFile()) {
    ShowMessageBox(QStringLiteral("The file no longer exists at this location: ") + path, MB_OK);
    return;
  }
  DrawingDocument& document = m_frame.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const bool reuse = tabs.IsCurrentTabEmpty() && document.GetPathName().isEmpty() && !document.IsModified();
  if (!reuse) {
    if (const QString refusal = CVantroDoc::Whole(document).WhyNoNewDrawingTab(path); !refusal.isEmpty()) {
      ShowMessageBox(refusal, MB_OK);
      return;
    }
    document.AddTab(path, true);
  }
  // The document tells the user what went wrong with the file.
  const bool opened = CVantroDoc::Whole(document).OpenDrawingFile(path);
  Settings& configuration = *GetSettingValues();
  if (opened && !configuration.LockPath && path.endsWith(QLatin1String(".zqd"), Qt::CaseInsensitive))
    SetDrawingPath(configuration, GetFileFolder(path));
  m_frame.OnDocumentTabSwitched();
}
