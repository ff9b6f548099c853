// The line and curve table's rows, its placement and its grid dialog.
#include "survey/ui/CTextTableDlg.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "commands/CommandHost.h"
#include "commands/PasteHandOver.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "drawing/DrawingTables.h"
#include "survey/LineCurveTables.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace {

constexpr int kPostDelay = 100;

// Returns a reference to the document's own list, so clearing the result empties what the labels
// have collected.
QStringList& CollectedRows(DrawingDocument& document, int kind) {
  DrawingTables& tables = document.GetTables();
  return kind == kCurveTable ? tables.curveTableRows : tables.lineTableRows;
}

}  // namespace

TextTableRun::TextTableRun(CCommand& command, int kind) : m_command(command), m_kind(kind) {}

// Sets up everything PlaceTable and the dialog rely on: table, title and rows. It must therefore
// come before them, and they should be used only if the result is not kClosed.
TextTableRun::Opened TextTableRun::Open(CComponentPlace* edited, bool fromLabels, const QStringList& givenRows) {
  DrawingDocument* document = m_command.GetDocument();
  if (!document)
    return Opened::kClosed;
  if (m_kind != kCurveTable && m_kind != kLineTable) {
    ShowMessage(QStringLiteral("Unknown Text Table type"));
    return Opened::kClosed;
  }
  m_edit = edited != nullptr;
  // Without an edited table the newest of the kind is taken, so "/LINETABLE" updates an existing
  // table and makes a new one only if none is found.
  m_table = edited ? edited : FindLastGroupTable(document->GetObjects(), m_kind);
  m_title = m_kind == kCurveTable ? QStringLiteral("Curve Table") : QStringLiteral("Line Table");
  if (m_table && m_table->GetName().contains(QLatin1String("_LINETABLE_")))
    m_title = QStringLiteral("Line Table");
  // Refused before the collected rows are touched, so they stay available for a later command.
  if (fromLabels && m_table) {
    ShowMessage(QStringLiteral("A table already exists in the drawing. You must delete the existing table before "
                               "creating a new one."));
    return Opened::kClosed;
  }
  m_rows.clear();
  if (m_table)
    m_rows = ReadTableRows(*m_table);
  QStringList& collected = CollectedRows(*document, m_kind);
  // New rows go after the table's own. A table of 3 rows with 2 collected ones gives 5, in that
  // order. The collected list is then emptied so that the same labels are not added again next
  // time.
  m_rows.append(fromLabels ? givenRows : collected);
  collected.clear();
  if (m_edit || fromLabels)
    return Opened::kShow;
  return Opened::kAutomatic;
}

// Serves both the automatic run and the dialog's button. On false nothing has been placed, and the
// dialog uses that to stay open.
bool TextTableRun::PlaceTable() {
  DrawingDocument* document = m_command.GetDocument();
  if (!document)
    return false;
  CollectedRows(*document, m_kind).clear();
  // Without a row there are no column heads either: such a table would be
  // lines of no length, so nothing is placed and the old table stays.
  if (m_rows.isEmpty()) {
    ShowMessage(m_kind == kCurveTable ? QStringLiteral("There are no curve labels to put in a table.")
                                      : QStringLiteral("There are no line labels to put in a table."));
    return false;
  }
  Settings& configuration = *GetSettingValues();
  LineCurveTableLook look;
  look.text = configuration.TextSettingsRecord;
  look.textLayer = GetTextLayer(configuration);
  look.lineLayer = m_command.GetLayer();
  look.lineColor = m_command.GetColor();
  // The lambda lets the builder ask whether a definition name is already taken in this document.
  GroupPlacement group = MakeLineCurveTable(
      m_rows, m_kind, look, [document](const QString& name) { return document->HasComponentDefinition(name); },
      m_command.GetLayer());
  if (!group.definition || !group.placement) {
    ShowMessage(QStringLiteral("The table could not be made, so nothing was placed."));
    return false;
  }
  // m_table separates the two outcomes: set, the old table is replaced here; null, the new one is
  // handed to the paste command.
  if (m_table) {
    // In place: the new table stands where the old one stood, in one undo level.
    group.placement->SetVertex(0, m_table->GetInsertionPoint());
    group.placement->SetDocument(document);
    m_table->SetHighlighted(false);
    // Definition, erasure and new placement share one transaction, so a single undo brings the old
    // table back. The insertion point was read above, while the old table was still in place.
    DrawingTransaction change = m_command.BeginChange(kUndoDefinitionChange);
    change.AddDefinition(std::move(group.definition), false);
    change.Erase(m_table);
    change.Add(std::move(group.placement));
    change.Commit();
    // The old table is erased now, so the run must not keep pointing at it.
    m_table = nullptr;
    // Labels may have collected rows for the other kind as well. After a curve table update with
    // line rows waiting, "/LINETABLE" is posted to bring that table up to date too.
    const int other = m_kind == kCurveTable ? kLineTable : kCurveTable;
    if (!CollectedRows(*document, other).isEmpty())
      m_command.Host().PostCommandLater(
          int(other == kCurveTable ? CommandIds::kSlashCURVETABLE : CommandIds::kSlashLINETABLE), kPostDelay);
    GetConfigServices().MessageBeep(0);
    return true;
  }
  // A new table follows the cursor: handed to the paste command in process,
  // the user's clipboard left alone.
  PasteHandOver& handOver = GetPasteHandOver();
  // Emptied first so that leftovers of an earlier hand-over are not pasted along with the table.
  handOver.Clear();
  handOver.objects.Add(std::move(group.placement));
  // The placement is already in the hand-over at this point, so a failed definition clears it
  // again rather than leaving a placement without its definition.
  if (!handOver.definitions.Add(std::move(group.definition))) {
    handOver.Clear();
    ShowMessage(QStringLiteral("The table could not be handed to the placement, so nothing was placed."));
    return false;
  }
  m_command.Host().PostCommandLater(int(CommandIds::kDotPASTEMATRIXTT), kPostDelay);
  return true;
}

// Expects a run whose Open returned kShow, since title, button text and grid are all taken from it
// here.
CTextTableDlg::CTextTableDlg(TextTableRun& run, QWidget* parent) : CDialogEx(kTemplateId, parent), m_run(run) {
  setWindowTitle(run.GetTitle());
  m_grid = new CNewGridCtrl(this, 1, 1, 1, 0);
  m_grid->setObjectName(QStringLiteral("grid%1").arg(kGridId));
  m_place = new QPushButton(run.GetTable() ? QStringLiteral("Update Table") : QStringLiteral("Place Table"), this);
  m_place->setToolTip(QStringLiteral("Place new or Update existing table"));
  m_place->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* remove = new QPushButton(QStringLiteral("Remove"), this);
  remove->setToolTip(QStringLiteral("Remove labels from table"));
  // "Options" stays hidden, as the dialog has none yet.
  auto* options = new QPushButton(QStringLiteral("Options"), this);
  options->setToolTip(QStringLiteral("Table options"));
  options->hide();
  connect(m_place, &QPushButton::clicked, this, &CTextTableDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CTextTableDlg::reject);
  connect(remove, &QPushButton::clicked, this, &CTextTableDlg::OnRemove);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(remove);
  buttons->addStretch();
  buttons->addWidget(m_place);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid, 1);
  layout->addLayout(buttons);
  resize(584, 348);
  FillGrid();
  // The question waits for a timer instead of being asked here, because the dialog is not yet
  // visible during construction.
  if (m_run.HasRemovalText())
    StartTimer(kRemovalTimer, kRemovalDelayMs);
}

CTextTableDlg::~CTextTableDlg() = default;

// Rebuilds the whole grid from the run's rows. Edits still only in the grid would be lost, so
// RemoveRows copies them back first.
void CTextTableDlg::FillGrid() {
  CGridCellStore& store = m_grid->Store();
  const QStringList& rows = m_run.Rows();
  // Keys come from the first row alone and set the columns for all rows. With no rows there are no
  // keys, and the grid keeps one empty column under the head row.
  m_keys.clear();
  if (!rows.isEmpty())
    for (const TableRowField& field : SplitTableRow(rows.front()))
      m_keys.append(field.key);
  store.SetRowCount(1 + int(rows.size()));
  store.SetColumnCount(std::max(1, int(m_keys.size())));
  store.SetFixedRowCount(1);
  // A table cell is one line: left to wrap, a bearing wider than the column
  // broke after its quadrant letter and the one-line row showed only that.
  // Kept on one line, the columns are sized to the whole texts.
  constexpr unsigned kOneLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  for (int c = 0; c < m_keys.size(); ++c) {
    store.SetItemText(0, c, m_keys[c]);
    store.SetItemFormat(0, c, kOneLine);
  }
  for (int r = 0; r < rows.size(); ++r) {
    const std::vector<TableRowField> fields = SplitTableRow(rows[r]);
    for (int c = 0; c < m_keys.size(); ++c) {
      // Values are placed by position; a row with fewer fields than there are keys gets empty
      // cells at its end.
      store.SetItemText(r + 1, c, c < int(fields.size()) ? fields[size_t(c)].value : QString());
      store.SetItemFormat(r + 1, c, kOneLine);
    }
  }
  store.AutoSizeColumns();
  m_grid->ResetScrollBars();
  m_grid->viewport()->update();
}

// The inverse of FillGrid. Row 0 is skipped as the head, and the keys come from m_keys, not from
// the head cells. Keys A and B with cells 1 and 2 build "A=1,B=2,", and chop drops the last comma.
QStringList CTextTableDlg::GridRows() const {
  const CGridCellStore& store = m_grid->Store();
  QStringList rows;
  for (int r = 1; r < store.GetRowCount(); ++r) {
    QString row;
    for (int c = 0; c < m_keys.size(); ++c)
      row += QStringLiteral("%1=%2,").arg(m_keys[c], store.GetItemText(r, c));
    row.chop(1);
    rows.append(row);
  }
  return rows;
}

void CTextTableDlg::RemoveRows(const QString& tags) {
  // Takes the grid's current texts into the run first, so cell edits made before the removal
  // survive the refill.
  m_run.Rows() = GridRows();
  RemoveTableRows(m_run.Rows(), tags);
  FillGrid();
}

// Column 0 serves as the tag of a row. The set drops repeated row numbers and sorts them: data
// rows 2 and 0 selected give the first cells of grid rows 1 and 3, as in "L1,L3".
QString CTextTableDlg::SelectedTags() const {
  const CGridCellStore& store = m_grid->Store();
  std::vector<unsigned> selected;
  store.GetSelectedRows(selected);
  const std::set<unsigned> rows(selected.begin(), selected.end());
  QString tags;
  // The store answers data rows (grid row - 1).
  for (unsigned row : rows)
    if (int(row) + 1 < store.GetRowCount())
      tags += store.GetItemText(int(row) + 1, 0) + QLatin1Char(',');
  // A loop, since rows with an empty first cell at the end leave several commas. If only such rows
  // are selected, the result is empty and OnRemove does nothing.
  while (tags.endsWith(QLatin1Char(',')))
    tags.chop(1);
  return tags;
}

void CTextTableDlg::OnRemove() {
  const QString tags = SelectedTags();
  if (tags.isEmpty())
    return;
  if (AskYesNo(QStringLiteral("Are you sure you want to remove <%1>?\n\nRemoving a label in the table will not "
                              "automatically erase the label text\nin the drawing. You must find and erase the "
                              "drawing's label text manually.")
                   .arg(tags)))
    RemoveRows(tags);
}

void CTextTableDlg::AskPendingRemoval() {
  // The timer is stopped and the text taken before the question opens, so a further tick finds
  // nothing left to ask and the user is asked once, whatever the answer.
  StopTimer(kRemovalTimer);
  const QString tags = m_run.TakeRemovalText();
  if (tags.isEmpty())
    return;
  if (AskYesNo(QStringLiteral("These labels were just removed from the drawing <%1>.\n\nWould you like them removed "
                              "from the table?")
                   .arg(tags)))
    RemoveRows(tags);
}

void CTextTableDlg::OnTimer(int id) {
  if (id == kRemovalTimer) {
    AskPendingRemoval();
    return;
  }
  CDialogEx::OnTimer(id);
}

void CTextTableDlg::accept() {
  // Ends an open cell edit before the grid is read, so the text being typed is part of the rows.
  m_grid->EndEditing();
  m_run.Rows() = GridRows();
  // On failure the dialog stays open with its rows, as when all of them were removed; PlaceTable
  // has then shown the reason.
  if (!m_run.PlaceTable())
    return;
  CDialogEx::accept();
}
