// The menus the frame builds from the user's files: the Custom and PlugIns
// menus of the menu bar and the popup of a right click in empty space. Each
// pick is run on the next turn of the event loop, never inside the menu.
#pragma once

#include "app/ui/PlugInsMenu.h"
#include "app/ui/PopupMenuFiles.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;

class FrameUserMenus : public QObject {
  Q_OBJECT
public:
  explicit FrameUserMenus(CMainFrame& frame);
  ~FrameUserMenus() override;

  // The frame's instance, or null before the menus are made.
  static FrameUserMenus* Of(const QObject& frame);

  // (Re)builds Custom and PlugIns on the menu bar, before the Help menu.
  void BuildMenuBarMenus();
  // Scans the plug-ins folder again, then rebuilds both menus.
  void ReloadPlugInsMenu();
  // Shows the popup of "Default.pop" at the global position and queues the pick.
  void ShowEmptySpacePopup(const QPoint& globalPos);

  // The quick-select popup at the global position: the object menu of the
  // object under the cursor, then "QuickSelect.pop" and the fixed items.
  void ShowQuickSelectPopup(const QPoint& globalPos);
  // What the quick-select popup shows; reads the file, creating a missing
  // one with a message.
  struct QuickSelectPopup {
    PopupMenuModel model;
    std::unique_ptr<QMenu> menu;
  };
  [[nodiscard]] QuickSelectPopup MakeQuickSelectPopup();
  // Carries out a pick of the quick-select popup; 0 is a dismissal.
  void RunQuickSelectPick(const PopupMenuModel& model, quint32 id);

  // Runs what a pick of the id in one of these menus asks for.
  void RunPick(const PopupMenuModel& model, quint32 id);

  // Tests install a recorder; null goes back to the program's own.
  void SetPlugInRunner(PlugInRunner* runner) { m_runnerOverride = runner; }
  [[nodiscard]] QMenu* CustomMenu() const { return m_custom; }
  [[nodiscard]] QMenu* PlugInsMenu() const { return m_plugIns; }

private:
  void RunPlugInId(quint32 id);
  void OpenDataFile(const QString& name);
  void Queue(std::function<void()> step);

  CMainFrame& m_frame;
  QPointer<QMenu> m_custom;
  QPointer<QMenu> m_plugIns;
  PopupMenuModel m_customModel;
  PopupMenuModel m_plugInsModel;
  std::vector<PlugInFamily> m_families;
  std::unique_ptr<PlugInRunner> m_runner;
  PlugInRunner* m_runnerOverride = nullptr;
};

// The custom commands and key lists of the configuration store.
CustomCommandSource CurrentCustomCommands();

// Puts the object menu at the head of the popup, captioned with the type
// name of the processor's menu object ("Object Menu" without one), and a
// separator after it.
void InsertObjectMenu(QMenu& popup, QMenu& objectMenu, const QString& caption);
