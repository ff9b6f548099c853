// The main window's command bars: the tabbed toolbar first, then the toolbars
// of the resource table; their buttons carry command ids. Their layout is the
// window's saved state in the registry store, their contents the toolbar files.
#pragma once

#include "settings/toolbars/ToolbarFiles.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CTabbedToolbar;
class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

// Where the layout lies in the registry store, below the program's root.
inline const QString kCommandBarsKey = QStringLiteral("Toolbars\\CommandBars");
inline const QString kPrintModeCommandBarsKey = QStringLiteral("Toolbars\\PrintModeSave\\CommandBars");

// Button styles of the customise sheet.
enum class ButtonStyle { kCaption = 1, kIcon = 2, kIconAndCaption = 3 };

class CCommandBars : public QObject {
  Q_OBJECT
public:
  // A pick of a button sends its command id.
  using CommandSender = std::function<void(quint32 id)>;
  // A bar asks its owner for a control other than a button: the widget, or
  // null when the owner makes none of that id.
  using ControlCreator = std::function<QWidget*(int controlId, QWidget* parent)>;
  CCommandBars(QMainWindow& window, CommandSender sender);
  ~CCommandBars() override;
  CCommandBars(const CCommandBars&) = delete;
  CCommandBars& operator=(const CCommandBars&) = delete;

  [[nodiscard]] QMainWindow& Window() const { return m_window; }
  // The first bar; made by AddTabbedToolbar.
  [[nodiscard]] CTabbedToolbar* GetTabbedToolbar() const { return m_tabbed; }
  CTabbedToolbar& AddTabbedToolbar();
  // A hidden or shown bar of that title holding the ids' buttons.
  QToolBar* AddToolbar(const QString& title, int barId, const std::vector<quint32>& ids, bool visible);
  // Every bar, the tabbed toolbar first.
  [[nodiscard]] std::vector<QToolBar*> Bars() const;
  [[nodiscard]] QToolBar* FindBar(int barId) const;
  void SetControlCreator(ControlCreator creator) { m_controlCreator = std::move(creator); }
  // Places the owner's control of that id at the end of the bar; false when none was made.
  bool AddControl(QToolBar& bar, int controlId);
  [[nodiscard]] static int BarId(const QToolBar& bar);
  [[nodiscard]] static std::vector<quint32> BarCommandIds(const QToolBar& bar);

  // The button of a command: the command's code as caption, its description
  // as tooltip; a custom command's name and description.
  QAction* MakeAction(quint32 id, QObject* parent);
  void SetButtonStyle(QToolBar& bar, QAction& action, ButtonStyle style) const;

  void ToggleCommandBar(int barId);
  void ShowCommandBar(int barId, bool show);

  // Every bar's file into the folder (the tabbed toolbar as "TabbedToolbar");
  // true when every file was written.
  [[nodiscard]] bool WriteToolbarFiles(const QString& folder) const;
  // The tabs from "TabbedToolbar.dat" of the folder; false, nothing changed,
  // when it cannot be read.
  bool LoadTabbedToolbar(const QString& folder);
  // Appends the command to every line of the folder's tab file named exactly
  // by the tab that does not hold it yet, and to the live tab; true when the
  // file changed.
  bool AddCommandToTab(const QString& folder, const QString& tabName, const QString& commandText);

  // The custom buttons (ids 35600-35799) on toolbars 402 and 541.
  QToolBar* RefreshCustomButton(quint32 id);
  void RefreshCustomButtons();
  // Every tabbed-toolbar button takes the caption, tooltip and style of the
  // same command's button on the other bars.
  void CopyOriginalLooks();

  // The window's layout of the bars.
  [[nodiscard]] QByteArray SaveLayout() const;
  // False when the state could not be applied (the bars stay as they are).
  bool RestoreLayout(const QByteArray& state);
  // Under the registry key below the program's root.
  void SaveLayoutToRegistry(const QString& key) const;
  bool RestoreLayoutFromRegistry(const QString& key);

private:
  void RefreshCustomToolbar(int barId);
  void EnsureCustomButtons(QToolBar& bar, int base);
  void ApplyLooks(QAction& action, quint32 id) const;

  QMainWindow& m_window;
  CommandSender m_sender;
  ControlCreator m_controlCreator;
  CTabbedToolbar* m_tabbed = nullptr;
  std::vector<QToolBar*> m_bars;  // owned by the window
};

// The running program's command bars; null without a main window.
[[nodiscard]] CCommandBars* GetCommandBars();
void InstallCommandBars(CCommandBars* bars);
