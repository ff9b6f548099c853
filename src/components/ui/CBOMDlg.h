// "TT" and "/BOM": the text table dialog. Its model is the row strings
// (fields joined by 0xFF) with per-column widths, justifications and
// maximum widths; the grid (fixed width row, fixed column, a check box per
// row, then the fields) is rebuilt from them after every structural change.
// It fills from the layout's component counts or from a CSV file, edits
// cells, checks, hides, sizes and justifies columns, and builds the table
// (components/TextTables) for the command to place or to put in place.
#pragma once

#include "components/GroupTables.h"
#include "components/TextTables.h"
#include "controls/CDialogEx.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CComponentPlace;
class CDrawObjectArray;
class CNewGridCtrl;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;

class CBOMDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 2065;
  // Content modes; 0 and 1 are kept in the registry value "BOM-Attributes".
  static constexpr int kCountMode = 0;
  static constexpr int kAttributeMode = 1;
  static constexpr int kFileMode = 2;
  static constexpr int kWidthTimer = 1;
  static constexpr int kWidthDelay = 1250;
  static constexpr int kSpinWidthDelay = 200;
  static constexpr int kMinWidth = 4;
  static constexpr int kMaxWidth = 2000;

  // The layout whose placements are counted; table: the settings (and rows,
  // when started on a placed table).
  CBOMDlg(const CDrawObjectArray& objects, const TextTableData& table, bool startedOnTable,
          QWidget* parent = nullptr);
  ~CBOMDlg() override;

  // ---- The model
  [[nodiscard]] const QStringList& Rows() const { return m_rows; }
  void SetRows(const QStringList& rows) { m_rows = rows; }
  [[nodiscard]] const std::vector<int>& Widths() const { return m_widths; }
  [[nodiscard]] const std::vector<char>& Justifications() const { return m_justify; }
  [[nodiscard]] const std::vector<double>& MaxWidths() const { return m_maxWidths; }
  [[nodiscard]] TextTableData& Table() { return m_table; }
  [[nodiscard]] int GetMode() const { return m_mode; }

  // Fills the rows from the layout's component counts.
  void BuildComponentCounts(bool emptyFirst);
  // Count mode or attribute mode, as "Show Component Count" switches them.
  void ShowComponentCount(bool attributes);
  // The grid from the rows and the column data.
  void FillGrid();
  // Refills keeping the checks of rows whose text (all data cells, or the
  // first only) equals one checked before, ignoring case.
  void RefreshGrid(bool allColumns);
  // The checked data rows' cells joined by 0xFF; all rows when none is checked.
  [[nodiscard]] QStringList GetCheckedRows() const;

  // ---- Checks, hidden rows and columns
  [[nodiscard]] bool IsRowChecked(int dataRow) const;
  void SetRowChecked(int dataRow, bool checked);
  // The row-0 box: checks every row, or clears them all when all were checked.
  void ToggleAllChecks();
  void SetHideUnchecked(bool hide);
  [[nodiscard]] bool IsRowHidden(int dataRow) const;
  // The width box: applied to the selected data columns, held within 4..2000.
  void ApplyWidth(int width);
  void SetJustification(char letter);
  // Selects the data column (0-based) as a click on its row-0 cell does.
  void SelectColumn(int dataColumn);
  void SelectDataRows(const std::vector<int>& dataRows);
  [[nodiscard]] QSpinBox* WidthSpin() const { return m_spin; }
  [[nodiscard]] QTimer* WidthTimer() const { return m_widthTimer; }

  // ---- Context menu and its actions
  // The menu of a right click on the grid cell (row, column).
  [[nodiscard]] std::unique_ptr<QMenu> MakeContextMenu(int row, int col);
  void DeleteSelectedRows();
  void DeleteColumn(int dataColumn);
  void InsertRow(int dataRow);
  void InsertColumn(int dataColumn);
  void AddColumn();
  void AddRow();
  // Replaces every row by the text's lines, split at tabs or commas.
  void PasteCsvData(const QString& text);
  void NewTable();

  // ---- Files (the folder "TextTablePath")
  // False (the message shown) when the file could not be written or read.
  bool SaveCSV(const QString& path);
  bool LoadCSV(const QString& path);
  void OnSaveCsv();
  void OnLoadCsv();
  void OnOptions();

  // ---- Placing
  // With place: builds the table; false with a message when there is nothing to place.
  bool PlaceTextTable(bool place);
  [[nodiscard]] GroupPlacement& Built() { return m_built; }
  [[nodiscard]] bool IsPasteWanted() const { return m_pasteWanted; }
  [[nodiscard]] QPushButton* PlaceButton() const { return m_place; }
  [[nodiscard]] CNewGridCtrl& Grid() const { return *m_grid; }
  // The wrap of a cell text at a pixel width, with the grid's font at 12 pixels.
  [[nodiscard]] QStringList WrapCellText(const QString& text, int pixelWidth) const;

  // Where the built table's definition is named and the placement's layer.
  void SetPlacementTarget(std::function<bool(const QString&)> taken, int layer) {
    m_hasName = std::move(taken);
    m_layer = layer;
  }

  void reject() override;

private:
  [[nodiscard]] int DataColumns() const;
  [[nodiscard]] int SelectedDataColumn() const;
  [[nodiscard]] std::vector<int> SelectedDataRows() const;
  void RebuildRowsFromGrid();
  void UpdateAllCheck();
  void ShowWidthControls(bool shown);

  const CDrawObjectArray& m_objects;
  TextTableData m_table;
  QStringList m_rows;
  std::vector<int> m_widths;
  std::vector<char> m_justify;
  std::vector<double> m_maxWidths;
  int m_mode = kCountMode;
  bool m_startedOnTable = false;
  bool m_pasteWanted = false;
  bool m_keepWidths = false;
  bool m_fromSpin = false;
  GroupPlacement m_built;
  std::function<bool(const QString&)> m_hasName;
  int m_layer = 0;
  CNewGridCtrl* m_grid = nullptr;
  QPushButton* m_place = nullptr;
  QCheckBox* m_hide = nullptr;
  QLineEdit* m_widthEdit = nullptr;
  QSpinBox* m_spin = nullptr;
  std::vector<QPushButton*> m_justifyButtons;
  QTimer* m_widthTimer = nullptr;
};
