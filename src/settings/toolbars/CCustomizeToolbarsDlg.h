// The customise sheet of the command bars: the "Tabbed Toolbar" page, the
// "Buttons" page, the bars to show, and the command table whose commands are
// dragged onto any bar or tab while the sheet is open (a right-click on a
// button then removes it).
#pragma once

#include "settings/toolbars/CCommandBars.h"

#include <QDialog>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QToolBar;

inline const QString kCommandMimeType = QStringLiteral("application/x-trelvar-command-id");

// The command list of the sheet: its rows drag their command ids.
class CCommandDragList : public QListWidget {
  Q_OBJECT
public:
  explicit CCommandDragList(QWidget* parent = nullptr);

protected:
  [[nodiscard]] QStringList mimeTypes() const override;
  [[nodiscard]] QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

// A command id dropped on a bar or a tab page goes in before the button under
// the drop, or at the end.
class CToolbarDropTarget : public QObject {
  Q_OBJECT
public:
  CToolbarDropTarget(CCommandBars& bars, QObject* parent);
  // Installs itself on every bar and every tab page.
  void Attach();
  void Detach();
  // The drop itself, also for tests: the command's button before `before`.
  static void InsertCommand(CCommandBars& bars, QToolBar& bar, quint32 id, QAction* before);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  CCommandBars& m_bars;
  std::vector<QPointer<QToolBar>> m_attached;  // a removed tab takes its page along
};

class CCustomizeToolbarsDlg : public QDialog {
  Q_OBJECT
public:
  CCustomizeToolbarsDlg(CCommandBars& bars, int tabbedLength, QWidget* parent = nullptr);
  ~CCustomizeToolbarsDlg() override;

  [[nodiscard]] int TabbedLength() const { return m_length; }

  // --- The "Tabbed Toolbar" page
  // Rows: every tab (checked when visible), then every bar whose title is not
  // listed yet.
  void FillBarList();
  void OnBarRowChanged(QListWidgetItem* item);
  void Shrink();
  void Grow();
  void AddToolbar(const QString& name);
  void RemoveSelectedToolbar();

  // --- The "Buttons" page
  [[nodiscard]] ButtonStyle ChosenStyle() const;
  void ApplyStyleToCustomButtons();
  void ApplyStyleToAllButtons();

  [[nodiscard]] QListWidget& BarList() const { return *m_barList; }
  [[nodiscard]] QListWidget& ShownBarList() const { return *m_shownBars; }
  [[nodiscard]] CCommandDragList& CommandList() const { return *m_commands; }
  [[nodiscard]] QRadioButton& StyleButton(ButtonStyle style) const;

private:
  QWidget* MakeTabbedToolbarPage();
  QWidget* MakeButtonsPage();
  QWidget* MakeCommandsPage();
  QWidget* MakeToolbarsPage();
  void ShowLength();

  CCommandBars& m_bars;
  CToolbarDropTarget* m_dropTarget;
  int m_length;
  bool m_filling = false;
  QListWidget* m_barList = nullptr;
  QLineEdit* m_lengthEdit = nullptr;
  QRadioButton* m_textOnly = nullptr;
  QRadioButton* m_imageOnly = nullptr;
  QRadioButton* m_textAndImage = nullptr;
  QListWidget* m_shownBars = nullptr;
  CCommandDragList* m_commands = nullptr;
};
