// The line and curve table of "/LINETABLE", "/CURVETABLE" and "/EDITTABLE":
// TextTableRun gathers the rows (the table's own and the labels' collected
// ones) and places the table, updating an existing one in place in one undo
// level or handing a new one to ".PASTEMATRIXTT"; it runs without a window
// when the table is updated automatically. CTextTableDlg shows the rows in a
// grid when a table is edited or made from labels.
#pragma once

#include "controls/CDialogEx.h"

#include <QString>
#include <QStringList>

#include <utility>

class CCommand;
class CComponentPlace;
class CNewGridCtrl;
class QPushButton;

class TextTableRun {
public:
  TextTableRun(CCommand& command, int kind);

  // What Open decided.
  enum class Opened {
    kClosed,     // nothing to do (the message was shown)
    kAutomatic,  // update or place without a window
    kShow,       // the grid is wanted
  };
  // Kind, table and rows: the edited table or the newest of the kind, its rows
  // and the collected rows (which are then emptied). fromLabels: the rows
  // given (the text grouping command), refused while a table of the kind exists.
  Opened Open(CComponentPlace* edited, bool fromLabels, const QStringList& givenRows);

  // Places a new table (handed over to ".PASTEMATRIXTT") or updates the
  // existing one in one undo level; false with a message when the table
  // cannot be built.
  bool PlaceTable();

  [[nodiscard]] int GetKind() const { return m_kind; }
  [[nodiscard]] const QString& GetTitle() const { return m_title; }
  [[nodiscard]] CComponentPlace* GetTable() const { return m_table; }
  [[nodiscard]] QStringList& Rows() { return m_rows; }
  // The tags of labels just erased from the drawing, asked about once.
  void SetRemovalText(const QString& tags) { m_removal = tags; }
  [[nodiscard]] bool HasRemovalText() const { return !m_removal.isEmpty(); }
  [[nodiscard]] QString TakeRemovalText() { return std::exchange(m_removal, QString()); }

private:
  CCommand& m_command;
  int m_kind;
  QString m_title;
  CComponentPlace* m_table = nullptr;
  QStringList m_rows;
  QString m_removal;
  bool m_edit = false;
};

class CTextTableDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 0;  // resource "Text Table"
  static constexpr int kGridId = 1300;
  // Asks about the rows of erased labels once the grid shows.
  static constexpr int kRemovalTimer = 3;
  static constexpr int kRemovalDelayMs = 250;

  CTextTableDlg(TextTableRun& run, QWidget* parent = nullptr);
  ~CTextTableDlg() override;

  // The grid from the rows: one head row of the first row's keys, one row of
  // values per row, columns sized to their texts.
  void FillGrid();
  // The rows from the grid, "key=value" pairs joined by commas.
  [[nodiscard]] QStringList GridRows() const;
  // Removes the rows of the tags (comma-separated) and refills the grid.
  void RemoveRows(const QString& tags);
  // The tags of the selected grid rows, joined by commas.
  [[nodiscard]] QString SelectedTags() const;
  // The Remove button: asks, then removes the selected rows.
  void OnRemove();
  // Timer 3: "Would you like them removed from the table?" for the tags of
  // the labels just erased; Yes removes their rows.
  void AskPendingRemoval();

  [[nodiscard]] CNewGridCtrl& Grid() const { return *m_grid; }
  [[nodiscard]] QPushButton* PlaceButton() const { return m_place; }

  void accept() override;

protected:
  void OnTimer(int id) override;

private:
  TextTableRun& m_run;
  CNewGridCtrl* m_grid = nullptr;
  QPushButton* m_place = nullptr;
  QStringList m_keys;
};
