// The option tree window: a scroll area that paints the rows of its model
// (label column, splitter, value column, info pane below) and places one
// editor (line edit, drop-down list, with a browse button where the item has
// one) over the row being edited. Notifications become the Notify signal.
#pragma once

#include "settings/tree/COptionTreeModel.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>

class COptionTreeItemEditWithButton;
class QComboBox;
class QLineEdit;
class QToolButton;

// What a setting's row says when its description is only its command
// reference ("AU,E"): the command that sets it, its description from the
// command rows, and the choice.
[[nodiscard]] QString CommandReferenceDescription(const QString& reference);

class COptionTree : public QAbstractScrollArea {
  Q_OBJECT
public:
  static constexpr int kInfoHeight = 50;
  static constexpr int kControlId = 372;

  explicit COptionTree(QWidget* parent = nullptr, int options = 0);
  ~COptionTree() override;

  [[nodiscard]] COptionTreeModel& Model() { return m_model; }
  [[nodiscard]] const COptionTreeModel& Model() const { return m_model; }
  void SetNotify(bool on);
  // Scroll range and repaint after the model changed.
  void UpdateTree();
  void SetColumn(int x);
  // The list's scroll position that the first paint applies.
  void SetInitialScroll(int pixels) { m_initialScroll = pixels; }
  [[nodiscard]] int PageHeight() const;
  // Opens the item's editor (a check item flips at once). clickX is the
  // list x of the click that asked for it, -1 for the keyboard.
  void ActivateItem(COptionTreeItem* item, int clickX = -1);
  // Ends the open edit, keeping (commit) or dropping the typed value.
  void CloseEditor(bool commit);
  [[nodiscard]] QWidget* Editor() const { return m_editor; }
  [[nodiscard]] COptionTreeItem* EditedItem() const { return m_editItem; }
  // Runs an edit-with-button item's button action.
  void RunButtonAction(COptionTreeItemEditWithButton& item);
  // The value area of a visible row in viewport pixels (empty when hidden).
  [[nodiscard]] QRect ValueRect(const COptionTreeItem& item) const;
  // How many rows the last paint drew.
  [[nodiscard]] int PaintedRows() const { return m_paintedRows; }
  [[nodiscard]] QString InfoTitle() const;
  [[nodiscard]] QString InfoDescription() const;

  // Seams of the folder picker and of the data folder, replaced by tests.
  std::function<QString(const QString& title, const QString& start)> m_folderPicker;
  QString m_dataFolder;

signals:
  void Notify(int code, COptionTreeItem* item);
  // A right click on an item whose help text names a command or a help topic.
  void HelpRequested(const QString& helpText);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

private:
  void PaintRow(class QPainter& painter, const COptionTreeModel::Row& row);
  void PaintInfo(class QPainter& painter);
  void LayoutEditor();
  void SyncScrollBar();
  void Commit(COptionTreeItem& item);
  void SetEditText(COptionTreeItemEditWithButton& item, const QString& text);
  [[nodiscard]] QRect InfoRect() const;

  COptionTreeModel m_model;
  QWidget* m_info = nullptr;
  QPointer<QWidget> m_editor;
  QPointer<QToolButton> m_button;
  COptionTreeItem* m_editItem = nullptr;
  bool m_dragging = false;
  int m_dragX = 0;
  bool m_firstPaint = true;
  int m_initialScroll = 0;
  int m_paintedRows = 0;
  int m_widestLabel = 0;
  bool m_browsing = false;
};
