// The "Points" page of the field-to-finish dialog: the point file opened,
// confirmed and shown one point a row, saved under a "-Modified" name,
// adjusted, and rows selected by code, by number or all.
#include "survey/ui/CFieldToFinishDlg.h"

#include "util/ui/ShowFileResult.h"
#include "config/Settings.h"
#include "controls/DialogHost.h"
#include "controls/FileDialogService.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishLists.h"
#include "survey/FieldToFinishPointLines.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/CF2FAdjustPoint.h"
#include "survey/ui/LoadPointsDialogs.h"
#include "survey/ui/PointNumberDialogs.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"

#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QCheckBox>
#include <QMenu>

#include <algorithm>

namespace {

// Loads a point file into m_lines, shows it in the grid and turns the grid back into lines when
// they are needed. Opening runs from OpenAsciiFile through ConfirmAsciiFormat, which settles
// layout and delimiter in m_format, to ShowPointRows. Cells are edited in the grid, so on page 0
// LinesFromGrid reads them there and m_lines may lag behind until a save or an adjustment. Grid
// row 0 is the header, so line r stands in grid row r + 1: SelectedRows and SelectRows use line
// indexes, while m_menuRow and the focus cell use grid rows.
const QString kRegistryKey = QStringLiteral("F2F");
// A row whose elevation is unassigned shows this in front; it is no part of the line.
const QString kUnassignedMark = QStringLiteral("!!! ");
// Points-page grid column widths (pixels).
constexpr int kNumberWidth = 40;
constexpr int kValueWidth = 96;
constexpr int kDescriptionWidth = 256;

// Header texts and widths of the Points page by layout.
QList<QPair<QString, int>> PointColumns(int layout) {
  // The roles are tested in a fixed order and the first match names the column. A column without a
  // role keeps an empty title and the default width, so the result has one entry for every column
  // of the layout.
  const PointFileColumns& columns = ColumnsOfLayout(layout);
  QList<QPair<QString, int>> result;
  for (int c = 0; c < columns.count; ++c) {
    QString title;
    int width = kValueWidth;
    if (c == columns.number) {
      title = QStringLiteral("Pt");
      width = kNumberWidth;
    } else if (c == columns.description) {
      title = QStringLiteral("Desc");
      width = kDescriptionWidth;
    } else if (c == columns.z) {
      title = layout == kLayoutNorthEast ? QStringLiteral("Elevation (Z)") : QStringLiteral("Z");
    } else if (c == columns.x) {
      title = layout == kLayoutNorthEast ? QStringLiteral("Easting (X)") : QStringLiteral("X");
    } else if (c == columns.y) {
      title = layout == kLayoutNorthEast ? QStringLiteral("Northing (Y)") : QStringLiteral("Y");
    }
    result.append({title, width});
  }
  return result;
}

}  // namespace

void CFieldToFinishDlg::BuildPointsControls() {
  CGridCellStore& store = m_grid->Store();
  store.options.listMode = true;
  store.options.gridLineColor = RGB(0, 0, 255);
  // One handler serves the pages that share this grid, which is why the branches test m_page
  // before acting.
  m_grid->onNotify = [this](int code, int row, int col) {
    if (code == GVN_CLICK && col >= 0)
      m_clickedColumn = col;
    // The clicked rows join the ordered list once the selection has settled.
    if (code == GVN_CLICK && m_page == 0 && IsManualLineWork() && m_collectOrdered->isChecked())
      StartTimer(kOrderedPointsTimer, 100);
    // Shift and a click on a label box: every code row takes the clicked row's state.
    if (code == GVN_CLICK && col == kCodeLabelField && m_page == m_codesPage && m_page >= 0 && row >= 1 &&
        (GetDialogHost().KeyboardModifiers() & Qt::ShiftModifier) != 0) {
      CGridCellStore& cells = m_grid->Store();
      // The clicked row's state is read once, before the loop writes to the rows; the loop starts
      // at 1 to leave out the header.
      const bool on = cells.GetCheck(row, kCodeLabelField);
      for (int r = 1; r < cells.GetRowCount(); ++r)
        cells.SetCheck(r, kCodeLabelField, on);
      m_grid->viewport()->update();
    }
    if (code == GVN_RCLICK && m_page == 0 && m_mode == FieldToFinishDialogMode::kNormal)
      ShowGridMenu(row, col);
    // A header click on the codes page takes the tracked row anew from the first selected row, or
    // -1 when none is selected.
    if (code == GVN_COLUMNCLICK && m_page == m_codesPage)
      m_trackedRow = SelectedRows().empty() ? -1 : SelectedRows().front();
    return 0;
  };
}

QString CFieldToFinishDlg::OpenFilter() const { return AsciiOpenFilter(m_values.asciiExts); }

// Compares only the part after the last dot, ignoring case: "job.v2.txt" is looked up as "TXT". A
// name without an extension asks nothing.
void CFieldToFinishDlg::CheckExtension(const QString& path) {
  const QString extension = QFileInfo(path).suffix().toUpper();
  if (extension.isEmpty())
    return;
  for (const QString& known : m_values.asciiExts.split(u','))
    if (known.trimmed().compare(extension, Qt::CaseInsensitive) == 0)
      return;
  if (tv::MessageBox(QStringLiteral("Would you like  < %1 >  added to the extension list?").arg(extension),
                     MB_YESNO) != IDYES)
    return;
  // The addition holds for this dialog at once and is stored right away, without waiting for OK.
  // If storing fails the user is told, and the extension stays in m_values.
  m_values.asciiExts += u',' + extension;
  if (m_extensions != nullptr)
    m_extensions->setText(m_values.asciiExts);
  if (!StoreFieldToFinishValues(m_values, GetFieldToFinishSettings(), m_mode, m_settingsPath))
    tv::MessageBox(QStringLiteral("The settings could not be written to %1.").arg(m_settingsPath),
                   MB_OK | MB_ICONWARNING);
}

bool CFieldToFinishDlg::OpenAsciiFile() {
  // A second call while the first is still waiting in a dialog beeps and gives up. The small guard
  // object clears the flag on every way out, including the early returns below.
  if (m_fileDialogOpen) {
    ErrorBeep();
    return false;
  }
  m_fileDialogOpen = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_fileDialogOpen};

  Settings& settings = *GetSettingValues();
  QString folder = settings.ASCIIPath;
  QString fileName;
  const QString last = ReadRegString(kRegistryKey, QStringLiteral("LastFilename"), QString());
  if (!last.isEmpty() && QFileInfo::exists(last)) {
    folder = QFileInfo(last).absolutePath();
    fileName = QFileInfo(last).fileName();
  }
  QString path;
  bool restored = false;
  // The last file is offered only while the dialog is not ready yet, no file has been opened and
  // the file still exists. Accepting it skips the file dialog, the extension check and, through
  // restored, the format dialog.
  if (!m_ready && !m_openedFile && !last.isEmpty() && QFileInfo::exists(last) &&
      tv::MessageBox(QStringLiteral("Restore the last file <%1> ?").arg(QFileInfo(last).fileName()), MB_YESNO) ==
          IDYES) {
    path = QFileInfo(last).absoluteFilePath();
    restored = true;
  }
  if (path.isEmpty()) {
    FileDialogRequest request;
    request.title = QStringLiteral("Open ASCII File");
    request.filter = OpenFilter();
    request.initialFolder = folder;
    request.initialFileName = fileName;
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty())
      return false;
    path = answer.paths.front();
    CheckExtension(path);
  }
  WriteRegString(kRegistryKey, QStringLiteral("LastFilename"), path, true);
  WriteRegString(kRegistryKey, QStringLiteral("LastSurveyPtFilename"), path, true);
  settings.ASCIIPath = QFileInfo(path).absolutePath();

  QStringList lines;
  const FileResult read = ReadPointFileLines(path, lines);
  if (!read.ok) {
    // The open file and its rows stay as they were; the user hears why.
    ShowFileResult(read);
    return false;
  }
  // ConfirmAsciiFormat works directly on m_lines and m_pointFile, so the new file must be put
  // there before the format is agreed. The copies bring back the old lines, format and name if the
  // user cancels.
  const QStringList previous = m_lines;
  const PointFileFormat previousFormat = m_format;
  const QString previousFile = m_pointFile;
  m_lines = lines;
  m_pointFile = path;
  if (!ConfirmAsciiFormat(!restored)) {
    m_lines = previous;
    m_format = previousFormat;
    m_pointFile = previousFile;
    return false;
  }
  m_openedFile = true;
  // The kept lines and the remembered selection belong to the file shown before and must not be
  // applied to the new rows.
  m_keptLines.clear();
  m_rememberedSelection.clear();
  setWindowTitle(QStringLiteral("Field to Finish <%1>").arg(QFileInfo(path).fileName()));
  if (m_page != 0)
    SelectTab(0);
  else
    FillPointGrid();
  return true;
}

// Proposes a format from the lines and the last used layout, then either lets the user confirm it
// or, for a restored file, takes the stored delimiter. False comes only from a cancelled dialog,
// before anything is written to the registry or changed in the lines.
bool CFieldToFinishDlg::ConfirmAsciiFormat(bool showDialog) {
  PointFileFormat format = ProposePointFileFormat(m_lines, ReadRegIntDefault(kRegistryKey, QStringLiteral("FormatIndex"), 0));
  format.unit = m_values.unit;
  if (showDialog) {
    CFormatCheckDlg check(this);
    if (!check.Ask(m_pointFile, m_lines, format))
      return false;
  } else {
    // The delimiter is looked up by its stored character, with a comma as the fallback when none
    // is stored.
    format.delimiterIndex =
        IndexOfDelimiter(QChar(ReadRegIntDefault(kRegistryKey, QStringLiteral("DelimChar"), ',')));
  }
  WriteRegInt(kRegistryKey, QStringLiteral("DelimIndex"), format.delimiterIndex);
  WriteRegInt(kRegistryKey, QStringLiteral("DelimChar"), DelimiterOfIndex(format.delimiterIndex).unicode());
  WriteRegInt(kRegistryKey, QStringLiteral("FormatIndex"), format.layout);
  AddLineNumbers(m_lines, format);
  NormalizePointLines(m_lines, DelimiterOfIndex(format.delimiterIndex));
  // Set before SetDelimiter, which refills the grid on page 0 and draws the columns from
  // m_format.layout; the old layout would otherwise be used for the new lines.
  m_format = format;
  SetInputUnit(format.unit);
  SetDelimiter(format.delimiterIndex);
  UpdateCodesTab();
  return true;
}

void CFieldToFinishDlg::SetDelimiter(int index) {
  // Out of range values are pulled to the nearest end: 5 becomes 2 and -1 becomes 0.
  m_format.delimiterIndex = std::clamp(index, 0, 2);
  if (m_page == 0)
    FillPointGrid();
}

void CFieldToFinishDlg::FillPointGrid() {
  // The test for 0 or more keeps a negative page number from matching an equally negative
  // m_codesPage. Pages other than the codes page and page 0 are left alone.
  if (m_page == m_codesPage && m_page >= 0) {
    FillCodeGrid();
    return;
  }
  if (m_page != 0)
    return;
  static_cast<QWidget*>(Item(kEditFile))->setProperty("text", QStringLiteral("Edit File..."));
  ShowPointRows();
}

void CFieldToFinishDlg::ShowPointRows() {
  CGridCellStore& store = m_grid->Store();
  // Header clicks must not sort here, because other methods count on line r standing in grid row r
  // + 1.
  store.options.sortOnHeaderClick = false;
  store.options.listMode = true;
  store.DeleteAllItems();
  const QList<QPair<QString, int>> columns = PointColumns(m_format.layout);
  const PointFileColumns& layout = ColumnsOfLayout(m_format.layout);
  store.SetColumnCount(int(columns.size()));
  // One row more than there are lines, for the header; an empty file still shows its column
  // titles.
  store.SetRowCount(int(m_lines.size()) + 1);
  store.SetFixedRowCount(1);
  for (int c = 0; c < columns.size(); ++c) {
    store.SetItemText(0, c, columns[c].first);
    store.SetColumnWidth(c, columns[c].second);
  }
  for (int r = 0; r < m_lines.size(); ++r)
    for (int c = 0; c < columns.size(); ++c)
      store.SetItemText(r + 1, c, PointLineCellText(m_lines[r], c, c == layout.description, layout.z));
  store.AutoSizeRow(0);
  m_grid->ResetScrollBars();
  m_grid->viewport()->update();
}

// On other pages the grid holds something else, so m_lines is the answer there. On page 0 the
// cells are joined again with commas, whatever delimiter the file had, and so include edits that
// m_lines does not have yet.
QStringList CFieldToFinishDlg::LinesFromGrid() const {
  if (m_page != 0)
    return m_lines;
  const CGridCellStore& store = m_grid->Store();
  const int zColumn = ColumnsOfLayout(m_format.layout).z;
  QStringList lines;
  for (int r = 1; r < store.GetRowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < store.GetColumnCount(); ++c) {
      QString text = store.GetItemText(r, c);
      // The mark is for display only and is cut off again: "!!! 0.00" gives "0.00". Left in, it
      // would end up in saved files and in the lines given to the build.
      if (c == zColumn && text.startsWith(kUnassignedMark))
        text = text.mid(kUnassignedMark.size());
      cells << text;
    }
    lines << cells.join(u',');
  }
  return lines;
}

// A row counts as selected when its first cell is. The result is in ascending order and holds line
// indexes, so grid row 4 is returned as 3.
std::vector<int> CFieldToFinishDlg::SelectedRows() const {
  std::vector<int> rows;
  const CGridCellStore& store = m_grid->Store();
  for (int r = 1; r < store.GetRowCount(); ++r)
    if (store.IsCellSelected(r, 0))
      rows.push_back(r - 1);
  return rows;
}

void CFieldToFinishDlg::SelectRows(const std::vector<int>& rows) {
  CGridCellStore& store = m_grid->Store();
  // Each row is added to the selection; the rows selected already stay.
  for (int row : rows) {
    if (row < 0 || row + 1 >= store.GetRowCount())
      continue;
    // The selection so far is set aside before each range is set, so that the new row is added to
    // it instead of replacing it. The focus moves along and ends on the last valid row.
    store.KeepSelectionAsPrevious();
    store.SetSelectedRange(CellRange(row + 1, 0, row + 1, store.GetColumnCount() - 1), true, true);
    store.SetFocusCell(row + 1, 0);
  }
  // Ends the adding, so that the set-aside selection does not carry over into a later one.
  store.ForgetPreviousSelection();
  m_grid->viewport()->update();
}

void CFieldToFinishDlg::SelectAllRows() {
  // The lower bound of 0 matters for a grid without rows: -1 turned into size_t would ask for an
  // enormous vector.
  std::vector<int> rows(size_t(std::max(0, m_grid->Store().GetRowCount() - 1)));
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = int(i);
  SelectRows(rows);
}

bool CFieldToFinishDlg::SaveAsciiFile() {
  QStringList lines = LinesFromGrid();
  // m_lines takes over all rows, with their edits, before the choice below narrows the local list,
  // so saving a selection does not shorten what the dialog holds.
  m_lines = lines;
  const std::vector<int> selected = SelectedRows();
  // The question comes up only from two selected rows on, since a single selected row is often
  // just the one last clicked; then all points are saved.
  if (selected.size() >= 2 &&
      tv::MessageBox(QStringLiteral("Save selected points?\n\nYes = Save selected points\nNo = Save all points"),
                     MB_YESNO) == IDYES) {
    QStringList chosen;
    for (int row : selected)
      chosen << lines[row];
    lines = chosen;
  }
  Settings& settings = *GetSettingValues();
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Save ASCII File");
  request.filter = OpenFilter();
  request.initialFolder = settings.ASCIIPath;
  // The proposed name is derived from the open file's name; without an open file the field starts
  // empty.
  request.initialFileName = m_pointFile.isEmpty() ? QString() : QFileInfo(AdjustedPointFileName(m_pointFile)).fileName();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  if (QFileInfo::exists(path) &&
      tv::MessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                     MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  const FileResult written = WritePointFile(path, lines, false);
  if (!written.ok) {
    // The rows stay in the grid, so nothing typed is lost.
    ShowFileResult(written);
    return false;
  }
  // From here on the written file counts as the open one, and the next save proposes a name from
  // it. A cancelled or failed save returns earlier and changes neither name nor title.
  m_pointFile = path;
  settings.ASCIIPath = QFileInfo(path).absolutePath();
  setWindowTitle(QStringLiteral("Field to Finish <%1>").arg(QFileInfo(path).fileName()));
  return true;
}

// Finds the line a menu command is about. With several rows selected it is the row the menu was
// opened on, otherwise the focus row, and failing that the first selected one. The values from the
// menu and the focus are grid rows, so 1 is taken off; with no usable row the text is empty.
QString CFieldToFinishDlg::CommandRowText() const {
  const std::vector<int> selected = SelectedRows();
  int row = -1;
  if (selected.size() >= 2 && m_menuRow >= 1)
    row = m_menuRow - 1;
  else if (m_grid->Store().GetFocusCell().row >= 1)
    row = m_grid->Store().GetFocusCell().row - 1;
  else if (!selected.empty())
    row = selected.front();
  const QStringList lines = LinesFromGrid();
  return row >= 0 && row < lines.size() ? lines[row] : QString();
}

void CFieldToFinishDlg::AdjustPoints() {
  QStringList rows = LinesFromGrid();
  const std::vector<int> selected = SelectedRows();
  // A focus on the header gives -1, and no focus gives a negative value as well; both fall back to
  // the first selected row.
  int row = m_grid->Store().GetFocusCell().row - 1;
  if (row < 0 && !selected.empty())
    row = selected.front();
  if (row < 0 || row >= rows.size())
    return;
  QString file = m_pointFile;
  // Works on local copies of the rows and the file name, so a false answer leaves the dialog
  // unchanged.
  if (!AdjustPointRows(rows, m_format, row, selected, file, this))
    return;
  m_lines = rows;
  // Lines kept from before the adjustment no longer match the new rows.
  m_keptLines.clear();
  m_pointFile = file;
  setWindowTitle(QStringLiteral("Field to Finish <%1>").arg(QFileInfo(file).fileName()));
  FillPointGrid();
}

// Compares group codes, not whole descriptions, so rows that differ only in the text after the
// code can match. The hits are added to the rows already selected.
void CFieldToFinishDlg::SelectPointsOfCode() {
  const int column = ColumnsOfLayout(m_format.layout).description;
  if (column < 0)
    return;
  const QString code = GroupCodeOf(CodeOfDescription(PointLineCellText(CommandRowText(), column, true)));
  if (code.isEmpty())
    return;
  const QStringList lines = LinesFromGrid();
  std::vector<int> rows;
  for (int r = 0; r < lines.size(); ++r)
    if (SameCodeText(GroupCodeOf(CodeOfDescription(PointLineCellText(lines[r], column, true))), code))
      rows.push_back(r);
  SelectRows(rows);
  // Selecting from code raises no grid click, and the delayed update of the ordered list starts
  // only from a click, so it is called here directly.
  if (IsManualLineWork())
    SyncOrderedPoints();
}

void CFieldToFinishDlg::SelectByPointSelector() {
  CPtSelectorDlg selector(this);
  if (!selector.Ask())
    return;
  if (selector.IsAll()) {
    SelectAllRows();
    return;
  }
  const QStringList lines = LinesFromGrid();
  const int numberColumn = ColumnsOfLayout(m_format.layout).number;
  QStringList numbers = ExpandOrderedNumbers(selector.GetNumbers());
  std::vector<int> rows;
  // An answer that expands to no numbers is treated like "all".
  if (numbers.isEmpty()) {
    SelectAllRows();
    return;
  }
  for (const QString& number : numbers) {
    for (int r = 0; r < lines.size(); ++r) {
      // Only the first row with the number is taken, and a number without a row is passed over
      // silently.
      if (PointLineCellText(lines[r], numberColumn, false) == number) {
        rows.push_back(r);
        break;
      }
    }
  }
  SelectRows(rows);
  // Scrolls to the row of the last number found, which need not be the lowest in the grid; 1 is
  // added for the header.
  if (!rows.empty())
    m_grid->EnsureVisible(rows.back() + 1, 0);
}

// Edits the description of the first selected row, with command 0 meaning removal and other values
// naming the word to insert. Only the grid cell changes; LinesFromGrid picks the edit up later.
void CFieldToFinishDlg::ApplyCodeCommand(int command) {
  const std::vector<int> selected = SelectedRows();
  const int column = ColumnsOfLayout(m_format.layout).description;
  if (selected.empty() || column < 0)
    return;
  const int row = selected.front() + 1;
  const QString description = m_grid->Store().GetItemText(row, column);
  // Runs of spaces count as one separator and are written back as one, so a description with
  // double spaces comes out with single ones.
  QStringList words = description.split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty())
    return;
  if (command == 0) {
    // "Clear Command" drops the command word; a second word that is no
    // command word is the user's text and stays.
    static const QStringList kWords = {CodeCommandWord(kCodeArcBegin), CodeCommandWord(kCodeArcRight),
                                       CodeCommandWord(kCodeArcLeft), CodeCommandWord(kCodeCloseLine)};
    if (words.size() < 2 || !kWords.contains(words[1], Qt::CaseInsensitive)) {
      ErrorBeep();
      return;
    }
    words.removeAt(1);
  } else {
    // The command word goes directly behind the code: with the word AB, "EP north side" becomes
    // "EP AB north side", and clearing it gives "EP north side" again.
    words.insert(1, CodeCommandWord(command));
  }
  m_grid->Store().SetItemText(row, column, words.join(u' '));
  m_grid->viewport()->update();
}

void CFieldToFinishDlg::ShowGridMenu(int row, int /*col*/) {
  // Remembered before the menu is built, because CommandRowText reads it both for the code shown
  // in the menu and when a command runs.
  m_menuRow = row;
  QMenu menu(this);
  const bool several = SelectedRows().size() > 1;
  const std::pair<const char*, int> commands[] = {{"Arc Begin\tAB", kCodeArcBegin},
                                                  {"Arc Radius (Right) \tAR", kCodeArcRight},
                                                  {"Arc Radius Left \tARL", kCodeArcLeft},
                                                  {"Close Line\tCL", kCodeCloseLine},
                                                  {"Clear Command", 0}};
  for (const auto& [text, command] : commands) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    // The commands edit a single row, so they are disabled while several are selected.
    action->setEnabled(!several);
    // The value is copied into the lambda under its own name, as a structured binding cannot be
    // captured directly in C++17.
    connect(action, &QAction::triggered, this, [this, c = command] { ApplyCodeCommand(c); });
  }
  menu.addSeparator();
  const int column = ColumnsOfLayout(m_format.layout).description;
  // A layout without a description column gives an empty code, which disables the entry below.
  const QString code =
      column < 0 ? QString() : GroupCodeOf(CodeOfDescription(PointLineCellText(CommandRowText(), column, true)));
  QAction* byCode = menu.addAction(QStringLiteral("Select All < %1 > Points").arg(code));
  byCode->setEnabled(!code.isEmpty());
  connect(byCode, &QAction::triggered, this, [this] { SelectPointsOfCode(); });
  connect(menu.addAction(QStringLiteral("Select All Points")), &QAction::triggered, this,
          [this] { SelectAllRows(); });
  menu.addSeparator();
  connect(menu.addAction(QStringLiteral("Adjust Points")), &QAction::triggered, this, [this] { AdjustPoints(); });
  // Runs until the menu closes, so the local menu outlives its actions.
  menu.exec(QCursor::pos());
}
