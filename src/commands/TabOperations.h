// What the tab commands ask of the main frame's drawing tabs: selecting,
// closing, disabling layouts and reordering. The frame answers; without a
// frame (the neutral host) there are no tab operations.
#pragma once

#include <QString>
#include <QStringList>

// What tabs there are, for the refusals of the new-tab commands.
struct TabCounts {
  int tabs = 0;
  int drawingTabs = 0;
  bool anyLayout = false;
  bool anyView = false;
  bool anyThreeD = false;
  bool currentIsLayout = false;
  bool currentIsView = false;
};

class TabOperations {
public:
  virtual ~TabOperations() = default;
  [[nodiscard]] virtual TabCounts Counts() = 0;
  // A whole number n selects tab n - 1 (never below the first); any other
  // text the tab of that name. False when no tab was found.
  virtual bool SelectTabByText(const QString& text) = 0;
  // A new empty drawing tab "Untitled", made current; false (and the
  // message box) while layout or view tabs exist.
  virtual bool NewUntitledTab() = 0;
  // A new layout tab of the current drawing, made current. With copy (and a
  // layout tab current) it takes the current layout's settings and objects.
  // False when the name is refused (told to the user).
  virtual bool NewLayoutTab(const QString& name, bool copy) = 0;
  // A new view tab of the current drawing (three-dimensional when asked)
  // that first shows the whole drawing, made current.
  virtual bool NewViewTab(const QString& name, bool threeD) = 0;
  virtual void SelectTab(int index) = 0;
  // Asks first; the only drawing tab is handed to the drawing erase command.
  virtual void RemoveCurrentTab() = 0;
  // Every tab, or every tab but the current one (and its drawing tab).
  virtual void CloseTabs(bool all) = 0;
  // -1 when the current tab is no layout tab, else its disabled state (0 or 1).
  virtual int CurrentLayoutDisabled() = 0;
  virtual void SetCurrentLayoutDisabled(bool disabled) = 0;
  // The tab names (drawing file or sub name) in tab order.
  virtual QStringList TabNames() = 0;
  // The tabs take this order; false when it was refused.
  virtual bool ApplyTabOrder(const QStringList& names) = 0;
  // The current drawing's path name ("Untitled" while it has no file).
  [[nodiscard]] virtual QString DrawingPath() = 0;
  // The current tab's own name, else its drawing's title; "." shown as "_".
  [[nodiscard]] virtual QString CurrentTabName() = 0;
  // Another layout tab bears the name (ignoring case).
  [[nodiscard]] virtual bool LayoutNameExists(const QString& name) = 0;
  // The current tab's label; a drawing tab's drawing takes the name in its
  // own folder. An empty name is refused with "Invalid label name".
  virtual bool RenameCurrentTab(const QString& name) = 0;
};
