// The COGO window's report grid, Clear Report and Save Report.
#include "survey/ui/CCogoDialog.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "util/FileHelpers.h"
#include "util/ui/UserMessages.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// Fills the cells that ReportCellText flags as headings.
const QColor kCurveHeadingBackground(230, 250, 255);

// The data rows (from 0) that the grid has selected, in order.
std::vector<int> SelectedReportRows(const QTableWidget& grid) {
  // The selection model promises no row order, so the rows are sorted; ClearReport and SaveReport
  // both depend on ascending order.
  std::vector<int> rows;
  for (const QModelIndex& index : grid.selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

void CCogoDialog::FillReportGrid() {
  m_rows.clear();
  m_rowIndices.clear();
  if (DrawingDocument* document = Document()) {
    CCogoReport report(document->GetCurrentCogoData());
    for (qsizetype i = 0; i < report.Size(); ++i) {
      CCogoData record;
      if (report.GetRecordAt(i, record) && IsListedCogoKind(record.type)) {
        // Both vectors grow together, which keeps a grid row tied to its place in the drawing's
        // report. If record 1 of 0, 1, 2 is of an unlisted kind, rows 0 and 1 hold indices 0 and
        // 2.
        m_rows.push_back(record);
        m_rowIndices.push_back(i);
      }
    }
  }
  m_grid->clearSelection();
  // clear() drops the header items as well as the cells, so the header labels are set again below.
  m_grid->clear();
  m_grid->setColumnCount(8);
  m_grid->setRowCount(int(m_rows.size()));
  m_grid->setHorizontalHeaderLabels(CogoReportHeaderTexts());
  for (int r = 0; r < int(m_rows.size()); ++r) {
    const CCogoData& record = m_rows[size_t(r)];
    for (int c = 0; c < 8; ++c) {
      bool heading = false;
      auto* item = new QTableWidgetItem(ReportCellText(c, record, heading));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (heading)
        item->setBackground(kCurveHeadingBackground);
      // The table takes ownership of the item, so nothing here deletes it.
      m_grid->setItem(r, c, item);
    }
  }
  // An empty grid has no last item to scroll to; otherwise the newest record comes into view.
  if (!m_rows.empty())
    m_grid->scrollToItem(m_grid->item(int(m_rows.size()) - 1, 0));
  m_grid->resizeColumnsToContents();
  m_grid->resizeRowsToContents();
}

void CCogoDialog::ClearReport() {
  const std::vector<int> selected = SelectedReportRows(*m_grid);
  // A single selected row does not count as a selection: with fewer than two rows the whole report
  // is meant, as the question says.
  const bool some = selected.size() >= 2;
  const QString question = some ? QStringLiteral("Removing selected COGO report data, are you sure?")
                                : QStringLiteral("Removing all COGO report data, are you sure?");
  DrawingDocument* document = Document();
  if (document && AskYesNo(question)) {
    CCogoReport report(document->GetCurrentCogoData());
    if (some) {
      // The drawing's own indices, from the last row to the first.
      for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // Going backwards keeps the remaining indices valid: removing record 5 first leaves record
        // 2 where it was.
        if (size_t(*it) < m_rowIndices.size())
          report.RemoveRecordAt(m_rowIndices[size_t(*it)]);
      }
    } else {
      report.Clear(false);
    }
    document->SetModifiedFlag(true);
  }
  m_grid->clearSelection();
  // The grid is rebuilt even when the answer was no, which also brings the row indices up to date.
  FillReportGrid();
}

bool CCogoDialog::SaveReport(const QString& givenPath) {
  std::vector<int> selected = SelectedReportRows(*m_grid);
  std::vector<CCogoData> records;
  // The same limit of two rows as in ClearReport; below it, all listed rows are saved.
  if (selected.size() < 2) {
    records = m_rows;
  } else {
    for (const int row : selected)
      records.push_back(m_rows[size_t(row)]);
  }
  QString path = givenPath;
  // A path given by the caller skips the file dialog and the question about replacing a file.
  if (path.isEmpty()) {
    FileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral("Save Report");
    request.filter = QStringLiteral("COGO Report text files (*.csv)|*.csv||");
    request.defaultExtension = QStringLiteral("txt");
    request.initialFolder = GetSettingValues()->DrawingPath;
    if (DrawingDocument* document = Document(); document && !document->GetPathName().isEmpty())
      request.initialFileName =
          QFileInfo(document->GetPathName()).completeBaseName() + QStringLiteral(".csv");
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty())
      return false;
    path = answer.paths.front();
    if (QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".txt");
    // Asked after the suffix is added, so the name checked is the name that will be written.
    if (QFileInfo::exists(path) &&
        !AskYesNo(
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName())))
      return false;
  }
  if (!WriteLines(path, CogoReportCsvLines(records), false)) {
    ShowMessage(QStringLiteral("The file %1 could not be written.").arg(path));
    return false;
  }
  return true;
}
