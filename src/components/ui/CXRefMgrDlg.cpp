// The external reference manager's dialog and the report of references not
// found after a load.
#include "components/ui/CXRefMgrDlg.h"

#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// RowText compares with this mark and OnRelocate stores it, so both must use the same text.
const QString kRelocateMark = QStringLiteral("Relocate");

}  // namespace

// The dialog edits its own copies of the lists, which the caller reads back through the accessors.
// The three lists run in parallel: one index means the same reference in each and the same row in
// m_list.
CXRefMgrDlg::CXRefMgrDlg(const QStringList& paths, const QStringList& foundPaths, const QStringList& actions,
                         QWidget* parent)
    : CDialogEx(kTemplate, parent), m_paths(paths), m_foundPaths(foundPaths), m_actions(actions) {
  setWindowTitle(QStringLiteral("XRef Manager"));
  auto* layout = new QHBoxLayout(this);
  m_list = new QListWidget(this);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setMinimumSize(640, 220);
  // A fixed background, whatever colours the drawing lists are given.
  m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
  SetItemId(m_list, kList);
  layout->addWidget(m_list, 1);
  auto* column = new QVBoxLayout;
  // The item id given here is what lets EnableActions reach the buttons later. The buttons stand
  // in the column in the order of these calls.
  const auto button = [&](int id, const QString& text) {
    auto* pushButton = new QPushButton(text, this);
    SetItemId(pushButton, id);
    column->addWidget(pushButton);
    return pushButton;
  };
  QPushButton* ok = button(IDOK, QStringLiteral("OK"));
  ok->setDefault(true);
  QPushButton* cancel = button(IDCANCEL, QStringLiteral("Cancel"));
  QPushButton* relocate = button(kRelocate, QStringLiteral("Relocate..."));
  QPushButton* reload = button(kReload, QStringLiteral("Reload"));
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  column->addWidget(rule);
  QPushButton* detach = button(kDetach, QStringLiteral("Detach"));
  QPushButton* bind = button(kBind, QStringLiteral("Bind"));
  QPushButton* unload = button(kUnload, QStringLiteral("Unload"));
  column->addStretch(1);
  layout->addLayout(column);
  // OK goes through this class's accept, which can still ask and stay open; Cancel rejects at
  // once.
  connect(ok, &QPushButton::clicked, this, &CXRefMgrDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(relocate, &QPushButton::clicked, this, &CXRefMgrDlg::OnRelocate);
  connect(reload, &QPushButton::clicked, this, &CXRefMgrDlg::OnReload);
  connect(detach, &QPushButton::clicked, this, &CXRefMgrDlg::OnDetach);
  connect(bind, &QPushButton::clicked, this, &CXRefMgrDlg::OnBind);
  connect(unload, &QPushButton::clicked, this, &CXRefMgrDlg::OnUnload);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CXRefMgrDlg::OnSelChange);
  // Rows past the shortest list would pair a path with nothing.
  const qsizetype rows = std::min({m_paths.size(), m_foundPaths.size(), m_actions.size()});
  // With 3 paths, 3 found paths and 2 actions, rows is 2 and each list is cut to 2. FillList and
  // the mark handlers rely on this when they index the lists by row without a check.
  m_paths = m_paths.mid(0, rows);
  m_foundPaths = m_foundPaths.mid(0, rows);
  m_actions = m_actions.mid(0, rows);
  FillList();
  m_changed = false;
}

// For a.zqd found as b.zqd, an empty action gives "Original: a.zqd  Found in: b.zqd", and the
// relocate mark gives "<Relocate> Original: a.zqd  Now using: b.zqd". When both paths are equal
// and the mark is not relocate, the second part is left out.
QString CXRefMgrDlg::RowText(const QString& path, const QString& foundIn, const QString& action) {
  QString text = QStringLiteral("Original: %1").arg(path);
  if (action == kRelocateMark)
    text += QStringLiteral("  Now using: %1").arg(foundIn);
  else if (path != foundIn)
    text += QStringLiteral("  Found in: %1").arg(foundIn);
  // Both values go in with one arg call, so a "%1" inside a path is not taken for a place marker.
  return action.isEmpty() ? text : QStringLiteral("<%1> %2").arg(action, text);
}

QString CXRefMgrDlg::RowTextAt(int row) const {
  // A row out of range, such as the -1 OnSelChange uses for no selection, gives an empty text.
  return row >= 0 && row < m_list->count() ? m_list->item(row)->text() : QString();
}

void CXRefMgrDlg::FillList() {
  // Read before the list is cleared, because clearing loses the selection.
  const std::vector<int> selected = GetSelection();
  // Clearing and reselecting would otherwise run OnSelChange on a half-filled list. As that
  // handler is silenced, the buttons are set by hand at the end.
  m_list->blockSignals(true);
  m_list->clear();
  for (qsizetype i = 0; i < m_paths.size(); ++i)
    m_list->addItem(RowText(m_paths[i], m_foundPaths[i], m_actions[i]));
  // The rows stay selected, so marks can be toggled again.
  for (const int row : selected)
    if (row < m_list->count())
      m_list->item(row)->setSelected(true);
  m_list->blockSignals(false);
  m_currentRow = 0;
  EnableActions(!GetSelection().empty());
}

std::vector<int> CXRefMgrDlg::GetSelection() const {
  std::vector<int> rows;
  // Rows come out in ascending order, so front() is the topmost selected one. Before the list
  // widget exists the result is empty.
  for (int i = 0; m_list && i < m_list->count(); ++i)
    if (m_list->item(i)->isSelected())
      rows.push_back(i);
  return rows;
}

void CXRefMgrDlg::EnableActions(bool on) {
  // DisableItem takes the opposite sense, hence 0 for on. OK and Cancel are not in the list and
  // stay usable with nothing selected.
  for (const int id : {kRelocate, kReload, kDetach, kBind, kUnload})
    DisableItem(id, on ? 0 : 1);
}

void CXRefMgrDlg::OnSelChange() {
  const std::vector<int> rows = GetSelection();
  m_currentRow = rows.empty() ? -1 : rows.front();
  m_currentText = RowTextAt(m_currentRow);
  EnableActions(!rows.empty());
}

void CXRefMgrDlg::OnRelocate() {
  const std::vector<int> rows = GetSelection();
  // One chosen file can stand for one reference only. An empty selection is refused here too, with
  // the same message.
  if (rows.size() != 1) {
    ShowMessageBox(QStringLiteral("Only 1 item can be selected with this operation."), MB_OK);
    return;
  }
  m_currentRow = rows.front();
  const Settings& settings = *GetSettingValues();
  // The test reads the whole row text, so ".zqd" in either the original or the found path selects
  // the native filter and folder.
  const bool native = RowTextAt(m_currentRow).contains(QStringLiteral(".zqd"), Qt::CaseInsensitive);
  CXFileDialog dialog(true, native ? QStringLiteral("zqd") : QStringLiteral("dwg"), QString(),
                      native ? QStringLiteral("Trelvar Pro Files (*.zqd)|*.zqd||")
                             : QStringLiteral("DWG/DXF Files (*.dwg,*.dxf)|*.dwg;*.dxf||"));
  dialog.m_title = QStringLiteral("Locate XRef File");
  dialog.m_initialDir = native ? settings.DrawingPath : settings.DWGPath;
  if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
    return;
  // Nothing changes until a file has been chosen. m_paths keeps the original path, which RowText
  // shows beside the new one.
  m_foundPaths[m_currentRow] = dialog.GetPathName();
  m_actions[m_currentRow] = kRelocateMark;
  FillList();
  m_changed = true;
}

void CXRefMgrDlg::MarkSelected(const std::function<QString(const QString&)>& toggle) {
  const std::vector<int> rows = GetSelection();
  if (rows.empty())
    return;
  // Each row is toggled from its own mark: with one row at "Bind" and one without a mark, OnBind
  // leaves "No Bind" and "Bind".
  for (const int row : rows)
    m_actions[row] = toggle(m_actions[row]);
  FillList();
  m_changed = true;
}

void CXRefMgrDlg::OnReload() {
  // Reload has no opposite, so pressing it again leaves the mark as it is.
  MarkSelected([](const QString&) { return QStringLiteral("Reload"); });
}

void CXRefMgrDlg::OnBind() {
  MarkSelected([](const QString& action) {
    // A row holds one mark at a time, so this replaces whatever was there; a row marked "Detach"
    // becomes "Bind".
    return action == QLatin1String("Bind") ? QStringLiteral("No Bind") : QStringLiteral("Bind");
  });
}

void CXRefMgrDlg::OnDetach() {
  MarkSelected([](const QString& action) {
    return action == QLatin1String("Detach") ? QStringLiteral("No Detach") : QStringLiteral("Detach");
  });
}

void CXRefMgrDlg::OnUnload() {
  MarkSelected([](const QString& action) {
    return action == QLatin1String("Loaded") ? QStringLiteral("Unloaded") : QStringLiteral("Loaded");
  });
}

void CXRefMgrDlg::accept() {
  m_confirmedChanges = m_changed;
  // It may detach or bind references, removing their definitions: No is the default.
  if (m_changed &&
      ShowMessageBox(QStringLiteral("You are sure? This operation is not undoable."), MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  CDialogEx::accept();
}

// ---- CXRefNotFoundWarningDlg

CXRefNotFoundWarningDlg::CXRefNotFoundWarningDlg(const QStringList& missing, const QStringList& substitutes,
                                                 QWidget* parent)
    : CDialogEx(kTemplate, parent), m_text(ReportText(missing, substitutes)) {
  setWindowTitle(QStringLiteral("X-Ref(s) not found"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("The following XRefs were not found (substitutions made if local files found)"), this));
  auto* text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  // The widget shows the text as paragraphs, while m_text keeps the "\r\n" line ends for Text().
  text->setPlainText(m_text);
  text->setMinimumSize(560, 180);
  SetItemId(text, kText);
  layout->addWidget(text);
  auto* offline = new QCheckBox(QStringLiteral("Check this box if your local network is OFFLINE. (This will speed up "
                                               "loads searching for external X-Refs.)"),
                                this);
  SetItemId(offline, kOffline);
  offline->setChecked(GetSettingValues()->NetworkOffline != 0);
  // The setting changes as soon as the box is toggled, without waiting for OK. Connecting after
  // setChecked keeps the initial state from being written back.
  connect(offline, &QCheckBox::toggled, this, [](bool on) { GetSettingValues()->NetworkOffline = on ? 1 : 0; });
  layout->addWidget(offline);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetItemId(ok, IDOK);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

QString CXRefNotFoundWarningDlg::ReportText(const QStringList& missing, const QStringList& substitutes) {
  QString text;
  for (qsizetype i = 0; i < missing.size(); ++i) {
    // The substitutes may be the shorter list: with two missing paths and one substitute, the
    // second block ends in an empty "Found in: ".
    const QString substitute = i < substitutes.size() ? substitutes[i] : QString();
    text += QStringLiteral("*** Not Found: %1\r\nFound in: %2\r\n\r\n").arg(missing[i], substitute);
  }
  return text;
}
