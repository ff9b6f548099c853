// The text table dialog: the grid of row strings, its checks, column sizes,
// menu, files and the building of the table.
#include "components/ui/CBOMDlg.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/TextTableFiles.h"
#include "components/ui/CBOMOptionsDlg.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "controls/grid/GridCells.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "util/ClipboardText.h"
#include "util/RegistryValues.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

const QString kModeValue = QStringLiteral("BOM-Attributes");
const QString kCsvFilter = QStringLiteral("Comma Separated Values (*.csv)|*.csv|Text file (*.txt)|*.txt||");
constexpr int kFixedColumnWidth = 24;
// The width row: 16 pixels, or the cell font's height where that is taller.
constexpr int kHeadRowHeight = 16;
constexpr int kHeadRowMargin = 4;
constexpr int kFirstDataColumn = 2;
constexpr int kNewColumnWidth = 50;
constexpr int kCellFontPixels = 12;

// The run's loaded file, and the keep-widths answer of "BOM Table Setup".
QString& LastFile() {
  static QString file;
  return file;
}
bool& KeepWidthsAnswer() {
  static bool keep = false;
  return keep;
}

}  // namespace

CBOMDlg::CBOMDlg(const CDrawObjectArray& objects, const TextTableData& table, bool startedOnTable, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_objects(objects), m_table(table), m_startedOnTable(startedOnTable) {
  setWindowTitle(QStringLiteral("Text Table"));
  m_rows = table.rows;
  m_widths = table.widths;
  m_justify = table.justify;
  m_maxWidths = table.maxWidths;

  auto* count = new QPushButton(QStringLiteral("Count"), this);
  count->setToolTip(QStringLiteral("Show Component Count"));
  auto* load = new QPushButton(QStringLiteral("Load"), this);
  load->setToolTip(QStringLiteral("Load CSV (Comma Separated Value) file"));
  auto* save = new QPushButton(QStringLiteral("Save"), this);
  save->setToolTip(QStringLiteral("Save CSV file"));
  auto* fresh = new QPushButton(QStringLiteral("New"), this);
  fresh->setToolTip(QStringLiteral("New Text Table"));
  auto* options = new QPushButton(QStringLiteral("Opt"), this);
  options->setToolTip(QStringLiteral("Options"));
  m_spin = new QSpinBox(this);
  m_spin->setRange(kMinWidth, kMaxWidth);
  m_widthTimer = new QTimer(this);
  m_widthTimer->setSingleShot(true);
  auto* top = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{count, load, save, fresh, options})
    top->addWidget(widget);
  for (const char letter : {'L', 'C', 'R'}) {
    auto* button = new QPushButton(QString(QLatin1Char(letter)), this);
    button->setCheckable(true);
    button->setMaximumWidth(28);
    connect(button, &QPushButton::clicked, this, [this, letter] { SetJustification(letter); });
    m_justifyButtons.push_back(button);
    top->addWidget(button);
  }
  top->addWidget(m_spin);
  top->addStretch();

  m_grid = new CNewGridCtrl(this, 1, kFirstDataColumn, 1, 1);
  QFont cellFont = font();
  cellFont.setPixelSize(kCellFontPixels);
  m_grid->Store().SetFont(cellFont);
  m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

  m_hide = new QCheckBox(QStringLiteral("Hide Unchecked items"), this);
  m_hide->setChecked(table.hideUnchecked);
  m_place = new QPushButton(startedOnTable ? QStringLiteral("Update && Close") : QStringLiteral("Place"), this);
  m_place->setDefault(true);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_hide);
  bottom->addStretch();
  bottom->addWidget(m_place);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addWidget(m_grid, 1);
  layout->addLayout(bottom);
  resize(640, 420);

  connect(count, &QPushButton::clicked, this, [this] { ShowComponentCount(AskYesNo(QStringLiteral("Include Attributes?"))); });
  connect(load, &QPushButton::clicked, this, &CBOMDlg::OnLoadCsv);
  connect(save, &QPushButton::clicked, this, &CBOMDlg::OnSaveCsv);
  connect(fresh, &QPushButton::clicked, this, &CBOMDlg::NewTable);
  connect(options, &QPushButton::clicked, this, &CBOMDlg::OnOptions);
  connect(m_hide, &QCheckBox::toggled, this, &CBOMDlg::SetHideUnchecked);
  connect(m_place, &QPushButton::clicked, this, [this] { PlaceTextTable(true); });
  connect(close, &QPushButton::clicked, this, &CBOMDlg::reject);
  int lastSpin = m_spin->value();
  connect(m_spin, &QSpinBox::valueChanged, this, [this, lastSpin](int value) mutable {
    // A step of the arrows applies sooner than typing.
    m_fromSpin = std::abs(value - lastSpin) == m_spin->singleStep();
    lastSpin = value;
    m_widthTimer->start(m_fromSpin ? kSpinWidthDelay : kWidthDelay);
  });
  connect(m_spin, &QSpinBox::editingFinished, this, [this] {
    m_widthTimer->stop();
    ApplyWidth(m_spin->value());
  });
  connect(m_widthTimer, &QTimer::timeout, this, [this] { ApplyWidth(m_spin->value()); });
  connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    const CellId cell = m_grid->GetCellFromPt(point);
    if (cell.row < 0)
      return;
    if (cell.row > 0 && !m_grid->Store().IsCellSelected(cell.row, cell.col))
      SelectDataRows({cell.row - 1});
    std::unique_ptr<QMenu> menu = MakeContextMenu(cell.row, cell.col);
    menu->exec(m_grid->viewport()->mapToGlobal(point));
  });
  m_grid->onNotify = [this](int code, int row, int col) {
    if (code == GVN_CLICK && row == 0 && col == 1) {
      ToggleAllChecks();
    } else if (code == GVN_CLICK && row > 0 && col == 1) {
      UpdateAllCheck();
      if (m_hide->isChecked())
        SetHideUnchecked(true);
    } else if (code == GVN_COLUMNCLICK && col >= kFirstDataColumn) {
      // A column dragged to a new width keeps it, shown in row 0.
      const int width = m_grid->Store().GetColumnWidth(col);
      const size_t index = size_t(col - kFirstDataColumn);
      if (index < m_widths.size() && m_widths[index] != width) {
        m_widths[index] = width;
        m_grid->Store().SetItemText(0, col, QString::number(width));
        m_maxWidths.clear();
      }
    } else if (code == GVN_CLICK && row == 0 && col >= kFirstDataColumn) {
      if (m_widthTimer->isActive()) {
        m_widthTimer->stop();
        ApplyWidth(m_spin->value());
      }
      SelectColumn(col - kFirstDataColumn);
    }
    return 0;
  };
  connect(m_grid, &CNewGridCtrl::DeleteKeyPressed, this, &CBOMDlg::DeleteSelectedRows);
  ShowWidthControls(false);
  RestorePlacement(QStringLiteral("BOM"), 1);

  // What fills the grid first.
  if (m_rows.isEmpty()) {
    const int stored = ReadRegInt(QString(), kModeValue);
    if (stored == kFileMode && !LastFile().isEmpty())
      QMetaObject::invokeMethod(this, &CBOMDlg::OnLoadCsv, Qt::QueuedConnection);
    else
      ShowComponentCount(stored == kAttributeMode);
  } else if (m_table.type == kComponentCountTable) {
    // A reopened count table: the counts again, checked where a row is unchanged.
    const QStringList stored = m_rows;
    m_mode = kCountMode;
    BuildComponentCounts(true);
    FillGrid();
    for (int r = 0; r < m_rows.size(); ++r) {
      const QStringList cells = SplitTextTableRow(m_rows[r]);
      SetRowChecked(r, stored.contains(JoinTextTableRow(cells), Qt::CaseInsensitive));
    }
    UpdateAllCheck();
    SetHideUnchecked(m_table.hideUnchecked);
    return;
  } else {
    FillGrid();
  }
  for (int r = 0; r < m_rows.size(); ++r)
    SetRowChecked(r, true);
  UpdateAllCheck();
}

CBOMDlg::~CBOMDlg() = default;

int CBOMDlg::DataColumns() const {
  return std::max(0, m_grid->Store().GetColumnCount() - kFirstDataColumn);
}

void CBOMDlg::BuildComponentCounts(bool emptyFirst) {
  ::BuildComponentCounts(m_objects, m_rows, emptyFirst);
}

void CBOMDlg::ShowComponentCount(bool attributes) {
  if (!attributes) {
    const int firstColumns = m_rows.isEmpty() ? 0 : int(SplitTextTableRow(m_rows.front()).size());
    const bool holdsData = std::any_of(m_rows.begin(), m_rows.end(),
                                       [firstColumns](const QString& row) { return row.size() > firstColumns; });
    if (holdsData &&
        !AskYesNo(QStringLiteral("Do you want to update the grid with current Component counts?")))
      return;
  }
  WriteRegInt(QString(), kModeValue, attributes ? kAttributeMode : kCountMode);
  m_mode = attributes ? kAttributeMode : kCountMode;
  m_table.type = attributes ? kTextTable : kComponentCountTable;
  if (attributes)
    BuildAttributeRows(m_objects, m_rows);
  else
    BuildComponentCounts(true);
  m_widths.clear();
  m_maxWidths.clear();
  FillGrid();
  for (int r = 0; r < m_rows.size(); ++r)
    SetRowChecked(r, true);
  UpdateAllCheck();
}

void CBOMDlg::FillGrid() {
  CGridCellStore& store = m_grid->Store();
  int columns = m_rows.isEmpty() ? std::max(DataColumns(), int(m_widths.size()))
                                 : int(SplitTextTableRow(m_rows.front()).size());
  store.SetRowCount(int(m_rows.size()) + 1);
  store.SetColumnCount(columns + kFirstDataColumn);
  store.SetFixedRowCount(1);
  store.SetFixedColumnCount(1);
  store.SetRowHeight(0, kHeadRowHeight);
  store.SetColumnWidth(0, kFixedColumnWidth);
  store.SetColumnWidth(1, kFixedColumnWidth);
  m_justify.resize(size_t(columns), 'L');
  for (int r = 0; r <= m_rows.size(); ++r) {
    store.SetCellType<CGridCellCheck>(r, 1);
    if (r == 0)
      continue;
    const QStringList fields = SplitTextTableRow(m_rows[r - 1]);
    for (int c = 0; c < columns; ++c)
      store.SetItemText(r, c + kFirstDataColumn, c < fields.size() ? fields[c] : QString());
  }
  for (int c = 0; c < columns; ++c)
    store.SetColumnJustification(c + kFirstDataColumn, m_justify[size_t(c)]);
  if (m_widths.empty()) {
    store.AutoSizeColumns();
    store.SetColumnWidth(0, kFixedColumnWidth);
    store.SetColumnWidth(1, kFixedColumnWidth);
  } else {
    for (int c = 0; c < columns; ++c)
      store.SetColumnWidth(c + kFirstDataColumn, c < int(m_widths.size()) ? m_widths[size_t(c)] : kNewColumnWidth);
  }
  m_widths.clear();
  for (int c = 0; c < columns; ++c) {
    m_widths.push_back(store.GetColumnWidth(c + kFirstDataColumn));
    store.SetItemText(0, c + kFirstDataColumn, QString::number(m_widths.back()));
  }
  store.AutoSizeRows();
  const QFont headFont = store.GetDefaultCell(true, false)->GetFont();
  store.SetRowHeight(0, std::max(kHeadRowHeight, QFontMetrics(headFont).height() + 2 * kHeadRowMargin));
  m_grid->ResetScrollBars();
  m_grid->viewport()->update();
  if (m_hide && m_hide->isChecked())
    SetHideUnchecked(true);
}

void CBOMDlg::RefreshGrid(bool allColumns) {
  const CGridCellStore& store = m_grid->Store();
  QStringList remembered;
  for (int r = 1; r < store.GetRowCount(); ++r) {
    if (!IsRowChecked(r - 1))
      continue;
    remembered.append(allColumns ? store.GetRowText(r, kFirstDataColumn, QString(QChar(kTextTableFieldSeparator)))
                                 : store.GetItemText(r, kFirstDataColumn));
  }
  FillGrid();
  for (int r = 0; r < m_rows.size(); ++r) {
    const QStringList fields = SplitTextTableRow(m_rows[r]);
    const QString text = allColumns ? m_rows[r] : fields.value(0);
    SetRowChecked(r, remembered.contains(text, Qt::CaseInsensitive));
  }
  UpdateAllCheck();
  if (allColumns && m_hide->isChecked())
    SetHideUnchecked(true);
}

QStringList CBOMDlg::GetCheckedRows() const {
  const CGridCellStore& store = m_grid->Store();
  QStringList checked;
  QStringList all;
  for (int r = 1; r < store.GetRowCount(); ++r) {
    QStringList cells;
    for (int c = kFirstDataColumn; c < store.GetColumnCount(); ++c)
      cells.append(store.GetItemText(r, c));
    all.append(JoinTextTableRow(cells));
    if (IsRowChecked(r - 1))
      checked.append(all.back());
  }
  return checked.isEmpty() ? all : checked;
}

bool CBOMDlg::IsRowChecked(int dataRow) const {
  return m_grid->Store().GetCheck(dataRow + 1, 1);
}

void CBOMDlg::SetRowChecked(int dataRow, bool checked) {
  m_grid->Store().SetCheck(dataRow + 1, 1, checked);
}

void CBOMDlg::UpdateAllCheck() {
  const CGridCellStore& store = m_grid->Store();
  bool all = store.GetRowCount() > 1;
  for (int r = 1; r < store.GetRowCount() && all; ++r)
    all = IsRowChecked(r - 1);
  m_grid->Store().SetCheck(0, 1, all);
}

void CBOMDlg::ToggleAllChecks() {
  const CGridCellStore& store = m_grid->Store();
  bool all = true;
  for (int r = 1; r < store.GetRowCount() && all; ++r)
    all = IsRowChecked(r - 1);
  for (int r = 1; r < store.GetRowCount(); ++r)
    SetRowChecked(r - 1, !all);
  UpdateAllCheck();
  if (m_hide->isChecked())
    SetHideUnchecked(true);
}

void CBOMDlg::SetHideUnchecked(bool hide) {
  m_table.hideUnchecked = hide;
  if (m_hide->isChecked() != hide)
    m_hide->setChecked(hide);
  CGridCellStore& store = m_grid->Store();
  for (int r = 1; r < store.GetRowCount(); ++r) {
    if (hide && !IsRowChecked(r - 1))
      store.SetRowHeight(r, 0);
    else if (store.GetRowHeight(r) == 0 && store.SetRowHeight(r, 1))
      store.AutoSizeRow(r);
  }
  m_grid->ResetScrollBars();
  m_grid->viewport()->update();
}

bool CBOMDlg::IsRowHidden(int dataRow) const {
  return m_grid->Store().GetRowHeight(dataRow + 1) == 0;
}

int CBOMDlg::SelectedDataColumn() const {
  const CellId focus = m_grid->Store().GetFocusCell();
  return focus.col >= kFirstDataColumn ? focus.col - kFirstDataColumn : -1;
}

std::vector<int> CBOMDlg::SelectedDataRows() const {
  std::vector<unsigned> rows;
  m_grid->Store().GetSelectedRows(rows);
  std::set<int> unique;
  // The store answers data rows (grid row - 1).
  for (unsigned row : rows)
    if (int(row) < m_rows.size())
      unique.insert(int(row));
  return {unique.begin(), unique.end()};
}

void CBOMDlg::SelectColumn(int dataColumn) {
  CGridCellStore& store = m_grid->Store();
  if (dataColumn < 0 || dataColumn >= DataColumns())
    return;
  const int col = dataColumn + kFirstDataColumn;
  store.SetFocusCell(0, col);
  store.SelectColumns(CellId(0, col));
  ShowWidthControls(true);
  const QSignalBlocker quiet(m_spin);
  m_spin->setValue(store.GetColumnWidth(col));
  const char letter = dataColumn < int(m_justify.size()) ? m_justify[size_t(dataColumn)] : 'L';
  for (size_t i = 0; i < m_justifyButtons.size(); ++i)
    m_justifyButtons[i]->setChecked("LCR"[i] == letter);
  m_spin->setFocus();
}

void CBOMDlg::SelectDataRows(const std::vector<int>& dataRows) {
  CGridCellStore& store = m_grid->Store();
  store.ClearSelection();
  for (int row : dataRows)
    if (row >= 0 && row < m_rows.size())
      store.SelectRows(CellId(row + 1, kFirstDataColumn), true);
}

void CBOMDlg::ShowWidthControls(bool shown) {
  m_spin->setVisible(shown);
  for (QPushButton* button : m_justifyButtons)
    button->setVisible(shown);
}

void CBOMDlg::ApplyWidth(int width) {
  width = std::clamp(width, kMinWidth, kMaxWidth);
  CGridCellStore& store = m_grid->Store();
  std::set<int> columns;
  std::vector<unsigned> cols;
  store.GetSelectedColumnsInRow(cols, 0);
  for (unsigned col : cols)
    if (int(col) >= kFirstDataColumn)
      columns.insert(int(col));
  if (SelectedDataColumn() >= 0)
    columns.insert(SelectedDataColumn() + kFirstDataColumn);
  for (int col : columns) {
    store.SetColumnWidth(col, width);
    if (size_t(col - kFirstDataColumn) < m_widths.size())
      m_widths[size_t(col - kFirstDataColumn)] = width;
    store.SetItemText(0, col, QString::number(width));
  }
  if (!columns.empty())
    m_maxWidths.clear();
  m_grid->ResetScrollBars();
  m_grid->viewport()->update();
}

void CBOMDlg::SetJustification(char letter) {
  CGridCellStore& store = m_grid->Store();
  std::vector<unsigned> cols;
  store.GetSelectedColumnsInRow(cols, 0);
  std::set<int> columns;
  for (unsigned col : cols)
    if (int(col) >= kFirstDataColumn)
      columns.insert(int(col) - kFirstDataColumn);
  if (SelectedDataColumn() >= 0)
    columns.insert(SelectedDataColumn());
  for (int c : columns) {
    if (size_t(c) >= m_justify.size())
      continue;
    m_justify[size_t(c)] = letter;
    store.SetColumnJustification(c + kFirstDataColumn, letter);
  }
  for (size_t i = 0; i < m_justifyButtons.size(); ++i)
    m_justifyButtons[i]->setChecked("LCR"[i] == letter);
  m_grid->viewport()->update();
}

void CBOMDlg::RebuildRowsFromGrid() {
  const CGridCellStore& store = m_grid->Store();
  m_rows.clear();
  for (int r = 1; r < store.GetRowCount(); ++r) {
    QStringList cells;
    for (int c = kFirstDataColumn; c < store.GetColumnCount(); ++c)
      cells.append(store.GetItemText(r, c));
    m_rows.append(JoinTextTableRow(cells));
  }
}

std::unique_ptr<QMenu> CBOMDlg::MakeContextMenu(int row, int col) {
  auto menu = std::make_unique<QMenu>(this);
  const std::vector<int> selected = SelectedDataRows();
  const bool rowsSelected = !selected.empty();
  const bool headColumn = row == 0 && col >= kFirstDataColumn;
  const int dataColumn = col - kFirstDataColumn;
  const auto add = [&menu](const QString& text, bool enabled, auto slot) {
    QAction* action = menu->addAction(text);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, slot);
  };
  add(QStringLiteral("Check Selected"), rowsSelected, [this] {
    for (int r : SelectedDataRows())
      SetRowChecked(r, true);
    UpdateAllCheck();
  });
  add(QStringLiteral("Uncheck Selected"), rowsSelected, [this] {
    for (int r : SelectedDataRows())
      SetRowChecked(r, false);
    UpdateAllCheck();
  });
  add(QStringLiteral("Reverse Checks"), rowsSelected, [this] {
    for (int r = 0; r < m_rows.size(); ++r)
      SetRowChecked(r, !IsRowChecked(r));
    UpdateAllCheck();
  });
  menu->addSeparator();
  add(QStringLiteral("Delete Selected Rows (%1)").arg(selected.size()), rowsSelected,
      [this] { DeleteSelectedRows(); });
  add(QStringLiteral("Delete Selected Column"), headColumn, [this, dataColumn] { DeleteColumn(dataColumn); });
  add(QStringLiteral("Insert Row"), selected.size() == 1 || row == 0,
      [this, row] { InsertRow(row == 0 ? 0 : row - 1); });
  add(QStringLiteral("Insert Column"), headColumn, [this, dataColumn] { InsertColumn(dataColumn); });
  if (headColumn && dataColumn == DataColumns() - 1)
    add(QStringLiteral("Add Column"), true, [this] { AddColumn(); });
  else if (row == m_grid->Store().GetRowCount() - 1 && row > 0)
    add(QStringLiteral("Add Row"), true, [this] { AddRow(); });
  menu->addSeparator();
  add(QStringLiteral("Auto Size Columns"), true, [this] {
    m_widths.clear();
    RefreshGrid(true);
  });
  add(QStringLiteral("Auto Size Rows"), true, [this] { m_grid->Store().AutoSizeRows(); });
  add(QStringLiteral("Paste CSV Data"), true, [this] { PasteCsvData(PasteTextFromClipboard()); });
  return menu;
}

void CBOMDlg::DeleteSelectedRows() {
  const std::vector<int> selected = SelectedDataRows();
  if (selected.empty())
    return;
  RebuildRowsFromGrid();
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    m_rows.removeAt(*it);
  RefreshGrid(true);
}

void CBOMDlg::DeleteColumn(int dataColumn) {
  if (dataColumn < 0 || dataColumn >= DataColumns())
    return;
  RebuildRowsFromGrid();
  for (QString& row : m_rows) {
    QStringList fields = SplitTextTableRow(row);
    if (dataColumn < fields.size())
      fields.removeAt(dataColumn);
    row = JoinTextTableRow(fields);
  }
  if (size_t(dataColumn) < m_widths.size())
    m_widths.erase(m_widths.begin() + dataColumn);
  if (size_t(dataColumn) < m_justify.size())
    m_justify.erase(m_justify.begin() + dataColumn);
  m_maxWidths.clear();
  RefreshGrid(true);
}

void CBOMDlg::InsertRow(int dataRow) {
  RebuildRowsFromGrid();
  const int columns = std::max(1, DataColumns());
  m_rows.insert(std::clamp(dataRow, 0, int(m_rows.size())), JoinTextTableRow(QStringList(columns, QString())));
  RefreshGrid(true);
}

void CBOMDlg::InsertColumn(int dataColumn) {
  if (dataColumn < 0 || dataColumn > DataColumns())
    return;
  RebuildRowsFromGrid();
  for (QString& row : m_rows) {
    QStringList fields = SplitTextTableRow(row);
    fields.insert(std::min(dataColumn, int(fields.size())), QString());
    row = JoinTextTableRow(fields);
  }
  m_widths.insert(m_widths.begin() + std::min(size_t(dataColumn), m_widths.size()), kNewColumnWidth);
  m_justify.insert(m_justify.begin() + std::min(size_t(dataColumn), m_justify.size()), 'L');
  m_maxWidths.clear();
  RefreshGrid(true);
}

void CBOMDlg::AddColumn() {
  InsertColumn(DataColumns());
}

void CBOMDlg::AddRow() {
  InsertRow(int(m_rows.size()));
}

void CBOMDlg::PasteCsvData(const QString& text) {
  if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char(',')))
    return;
  QString rows = text;
  const bool tabs = text.count(QLatin1Char('\t')) > text.count(QLatin1Char(','));
  rows.replace(tabs ? QLatin1Char('\t') : QLatin1Char(','), QChar(kTextTableFieldSeparator));
  m_rows = rows.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
  m_widths.clear();
  m_maxWidths.clear();
  m_justify.clear();
  FillGrid();
}

void CBOMDlg::NewTable() {
  if (!AskYesNo(QStringLiteral("This will clear out the grid data, are you sure?")))
    return;
  CGridCellStore& store = m_grid->Store();
  for (int r = 1; r < store.GetRowCount(); ++r)
    for (int c = kFirstDataColumn; c < store.GetColumnCount(); ++c)
      store.SetItemText(r, c, QString());
  m_rows = GetCheckedRows();
  FillGrid();
}

bool CBOMDlg::SaveCSV(const QString& path) {
  QString error;
  if (!WriteTextLines(path, TextTableCsvLines(m_widths, GetCheckedRows(), DataColumns()), &error)) {
    ShowMessage(QStringLiteral("The file <%1> could not be written.\n\n%2").arg(path, error));
    return false;
  }
  LastFile() = path;
  return true;
}

bool CBOMDlg::LoadCSV(const QString& path) {
  QStringList lines;
  QString error;
  if (!ReadTextLines(path, lines, &error)) {
    ShowMessage(QStringLiteral("The file <%1> could not be opened.\n\n%2").arg(path, error));
    return false;
  }
  LastFile() = path;
  const LoadedTextTable probe = ParseTextTableLines(lines, true, false);
  if (probe.isTemplate) {
    m_widths = probe.widths;
    m_maxWidths = probe.maxWidths;
    FillGrid();
    return true;
  }
  if (lines.isEmpty())
    return true;
  CBOMTableSetup setup(KeepWidthsAnswer(), HasBlankTableLines(lines), this);
  if (setup.exec() != QDialog::Accepted)
    return true;
  KeepWidthsAnswer() = setup.KeepWidthsBox()->isChecked();
  m_keepWidths = KeepWidthsAnswer();
  const bool strip = setup.StripBlanksBox()->isChecked();
  const LoadedTextTable loaded = ParseTextTableLines(lines, m_keepWidths, strip);
  m_rows = loaded.rows;
  if (!m_keepWidths)
    m_widths = loaded.widths;
  m_maxWidths.clear();
  m_justify.clear();
  m_mode = kFileMode;
  m_table.type = kTextTable;
  RefreshGrid(true);
  return true;
}

void CBOMDlg::OnSaveCsv() {
  const QString path =
      ChooseTextTableFile(true, QStringLiteral("Save As"), kCsvFilter, QFileInfo(LastFile()).fileName());
  if (!path.isEmpty())
    SaveCSV(path);
}

void CBOMDlg::OnLoadCsv() {
  const QString path = ChooseTextTableFile(false, QStringLiteral("Open"), kCsvFilter);
  if (!path.isEmpty())
    LoadCSV(path);
}

void CBOMDlg::OnOptions() {
  if (m_maxWidths.empty())
    PlaceTextTable(false);
  CBOMOptionsDlg options(m_table.lineColor, m_widths, m_maxWidths, this);
  if (options.exec() != QDialog::Accepted)
    return;
  m_table.lineColor = options.GetLineColor();
  RebuildRowsFromGrid();
  if (m_rows.isEmpty())
    m_rows = {QString(), QString()};
  // One data column per width; the maximum widths taken over position by position.
  const int columns = int(options.Widths().size());
  for (QString& row : m_rows) {
    QStringList fields = SplitTextTableRow(row);
    while (fields.size() < columns)
      fields.append(QString());
    row = JoinTextTableRow(fields.mid(0, std::max(columns, int(fields.size()))));
  }
  m_widths = options.Widths();
  for (size_t i = 0; i < options.MaxWidths().size(); ++i) {
    if (i < m_maxWidths.size())
      m_maxWidths[i] = options.MaxWidths()[i];
    else
      m_maxWidths.push_back(options.MaxWidths()[i]);
  }
  RefreshGrid(true);
}

QStringList CBOMDlg::WrapCellText(const QString& text, int pixelWidth) const {
  QFont cellFont = font();
  cellFont.setPixelSize(kCellFontPixels);
  QTextLayout layout(text, cellFont);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(1, pixelWidth));
    QString piece = text.mid(line.textStart(), line.textLength());
    while (piece.endsWith(QLatin1Char(' ')))
      piece.chop(1);
    lines.append(piece);
  }
  layout.endLayout();
  return lines;
}

bool CBOMDlg::PlaceTextTable(bool place) {
  m_grid->EndEditing();
  TextTableData table = m_table;
  table.rows = GetCheckedRows();
  if (table.rows.isEmpty() || (table.rows.size() == 1 && table.rows.front().isEmpty())) {
    if (place)
      ShowMessage(QStringLiteral("The table holds no rows to place."));
    return false;
  }
  table.widths = m_widths;
  table.justify = m_justify;
  table.maxWidths = m_maxWidths;
  const CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  const double aspect = text.CharSize.cy > 0.0 ? text.CharSize.cx / text.CharSize.cy : 1.0;
  const TextTableWrap wrap = [this](const QString& cell, int pixels) { return WrapCellText(cell, pixels); };
  const int client = m_grid->viewport()->width();
  if (!place) {
    CDrawObjectArray objects;
    std::vector<double> used;
    LayoutTextTable(table, aspect, client, GetSettingValues()->ShowGridLines != 0, wrap, objects, used);
    if (m_maxWidths.empty())
      m_maxWidths = used;
    return true;
  }
  SavePlacement(QStringLiteral("BOM"));
  m_built = MakeTextTable(table, aspect, client, GetSettingValues()->ShowGridLines != 0, wrap,
                          m_hasName ? m_hasName : std::function<bool(const QString&)>(), m_layer);
  if (!m_built.placement || !m_built.definition) {
    ShowMessage(QStringLiteral("The table could not be made, so nothing was placed."));
    return false;
  }
  m_pasteWanted = !m_startedOnTable;
  accept();
  return true;
}

void CBOMDlg::reject() {
  if (!AskYesNo(QStringLiteral("Are you sure you want to exit?")))
    return;
  SavePlacement(QStringLiteral("BOM"));
  CDialogEx::reject();
}
