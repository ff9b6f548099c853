// The main frame's drawing-tab operations: selecting by text, removing and
// closing tabs, the layout-disabled toggle, the order of the tabs (by drag
// or by list), the tab bar's menu and the files dropped on the window.
#pragma once

#include "commands/TabOperations.h"

#include <QString>

class CMainFrame;
class QMenu;
class QPoint;

class FrameTabs : public TabOperations {
public:
  // Numbers of the tab menu's items (their data), as the bar builds them.
  enum MenuItem {
    kNewDrawing = 1,
    kCloseTab = 2,
    kNewView = 3,
    kRename = 4,
    kCloseAll = 5,
    kCloseOthers = 6,
    kLoad = 7,
    kSave = 8,
    kNewLayout = 9,
    kReorder = 11,
    kViewportManager = 12,
    kViewLayouts = 13,
    kExportLayout = 20,
    kImportLayout = 21,
    kDuplicate = 22,
    kNewThreeD = 34720,
    kDisableLayout = 34934,
  };

  explicit FrameTabs(CMainFrame& frame) : m_frame(frame) {}

  TabCounts Counts() override;
  bool SelectTabByText(const QString& text) override;
  bool NewUntitledTab() override;
  bool NewLayoutTab(const QString& name, bool copy) override;
  bool NewViewTab(const QString& name, bool threeD) override;
  void SelectTab(int index) override;
  // Which of the new-tab items the tabs there are allow.
  struct NewTabItems {
    bool drawing = true;
    bool layout = true;
    bool view = true;
  };
  static NewTabItems AllowedNewTabs(int drawingTabs, bool anyLayout, bool anyView);
  // "Copy of <name>" as a new layout tab copying the current one.
  bool DuplicateCurrentLayout();
  void RemoveCurrentTab() override;
  void CloseTabs(bool all) override;
  int CurrentLayoutDisabled() override;
  void SetCurrentLayoutDisabled(bool disabled) override;
  QStringList TabNames() override;
  bool RenameCurrentTab(const QString& name) override;
  bool ApplyTabOrder(const QStringList& names) override;
  QString DrawingPath() override;
  QString CurrentTabName() override;
  bool LayoutNameExists(const QString& name) override;

  // The tab dragged from one place to another on the bar; a refused move
  // ("The Drawing Tab cannot be moved") puts the bar back.
  void MoveTab(int from, int to);
  // The tab menu for the tabs there are; item data are the MenuItem numbers.
  void BuildTabMenu(QMenu& menu);
  // The command an item of the tab menu starts; 0 for none.
  static int CommandForMenuItem(int item);
  // A right click on the bar: the tab under it (-1: none) is selected first.
  void ShowTabMenu(int index, const QPoint& globalPosition);
  // Opens a file dropped on the window: a missing file is told, a drawing
  // with objects keeps its tab and the file gets a new one.
  void OpenDroppedFile(const QString& path);

private:
  CMainFrame& m_frame;
};
