// Manual line work of the field-to-finish dialog: chosen points, or a typed
// ordered list or shortcut list, built with one chosen type into objects the
// dialog keeps (and the preview shows) until "Place" hands them to the
// drawing as one undo level, or "Clear" throws them away.
#include "survey/ui/CFieldToFinishDlg.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishPointLines.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "survey/ui/CFieldToFinishCommand.h"
#include "survey/ui/FieldToFinishSmallDialogs.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Builds line work objects from the point lines of the grid and holds them in m_added until they
// are placed or cleared. The add button leads to OnAddToDrawing, which first tries the typed text
// as a shortcut list and otherwise goes through the confirmation in PlacePoints; both ways build
// with BuildManual and store the result in m_added. BuildManual reads the check boxes and the
// numbers of the points already in m_added, so the boxes must hold the final choice and earlier
// results must be stored before it runs. PlaceAdded hands the whole collection to the drawing.
const QString kLineWorkKey = QStringLiteral("F2F");
const QString kCollectValue = QStringLiteral("CollectOrderedPoints");

}  // namespace

void CFieldToFinishDlg::BuildLineWorkControls() {
  m_added = std::make_unique<CDrawObjectArray>();
  m_lineWorkRow = new QWidget(this);
  auto* row = new QHBoxLayout(m_lineWorkRow);
  row->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("Apply Line Work:"), m_lineWorkRow);
  SetItemId(caption, kLineWorkCaption);
  m_collectOrdered = new QCheckBox(
      QStringLiteral("Collect Ordered Points: ( select points or type pt numbers -- ex: 1,2,3,7-10,20)"), m_lineWorkRow);
  SetItemId(m_collectOrdered, kCollectOrdered);
  m_orderedPoints = new QLineEdit(m_lineWorkRow);
  SetItemId(m_orderedPoints, kOrderedPoints);
  auto* clearOrdered = new QToolButton(m_lineWorkRow);
  clearOrdered->setText(QStringLiteral("x"));
  clearOrdered->setToolTip(QStringLiteral("Empty the ordered points"));
  SetItemId(clearOrdered, kClearOrdered);
  m_includePoints = new QCheckBox(QStringLiteral("Include Pts"), m_lineWorkRow);
  SetItemId(m_includePoints, kIncludePoints);
  m_includeLabels = new QCheckBox(QStringLiteral("Labels"), m_lineWorkRow);
  SetItemId(m_includeLabels, kIncludeLabels);
  auto* add = new QPushButton(QStringLiteral("Add to Drawing"), m_lineWorkRow);
  // Auto-default is off so that Enter typed in the ordered points field does not press this
  // button.
  add->setAutoDefault(false);
  SetItemId(add, kAddToDrawing);
  auto* clear = new QPushButton(QStringLiteral("Clear"), m_lineWorkRow);
  clear->setAutoDefault(false);
  SetItemId(clear, kClearLineWork);
  auto* top = new QHBoxLayout;
  top->addWidget(caption);
  top->addWidget(m_collectOrdered);
  top->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_orderedPoints, 1);
  bottom->addWidget(clearOrdered);
  // The type box of the Codes page stands here while the row is shown.
  bottom->addSpacing(24);
  bottom->addWidget(m_includePoints);
  bottom->addWidget(m_includeLabels);
  bottom->addWidget(add);
  bottom->addWidget(clear);
  auto* rows = new QVBoxLayout;
  rows->addLayout(top);
  rows->addLayout(bottom);
  row->addLayout(rows, 1);
  m_lineWorkRow->hide();

  // The stored choice is applied before the signals are connected, so restoring it neither writes
  // the registry again nor calls UpdateAddToDrawing, which reads the type box.
  const bool collect = ReadRegIntDefault(kLineWorkKey, kCollectValue, 0) != 0;
  m_collectOrdered->setChecked(collect);
  m_orderedPoints->setEnabled(collect);
  connect(m_collectOrdered, &QCheckBox::toggled, this, [this](bool on) {
    m_orderedPoints->setEnabled(on);
    WriteRegInt(kLineWorkKey, kCollectValue, on ? 1 : 0);
    UpdateAddToDrawing();
  });
  connect(m_orderedPoints, &QLineEdit::textChanged, this, [this] { UpdateAddToDrawing(); });
  connect(clearOrdered, &QToolButton::clicked, m_orderedPoints, &QLineEdit::clear);
  connect(m_includePoints, &QCheckBox::toggled, this, [this] { UpdateAddToDrawing(); });
  connect(m_includeLabels, &QCheckBox::toggled, this, [this] { UpdateAddToDrawing(); });
  connect(add, &QPushButton::clicked, this, [this] { OnAddToDrawing(); });
  connect(clear, &QPushButton::clicked, this, [this] { OnClearLinework(); });
}

// The parent of m_typeBox tells where the box stands now, so a repeated call with the same value
// moves nothing and only sets the visibility again.
void CFieldToFinishDlg::ShowLineWorkRow(bool show) {
  if (show && m_typeBox->parentWidget() != m_lineWorkRow) {
    // The one type box moves between the code strip and this row.
    auto* bottom = static_cast<QHBoxLayout*>(m_lineWorkRow->layout()->itemAt(0)->layout()->itemAt(1)->layout());
    // The path to this layout depends on BuildLineWorkControls: item 0 of the row is the column of
    // lines, and item 1 of that is the bottom line. Index 3 follows the field, its clear button
    // and the spacing, which counts as an item, so the box lands just before "Include Pts". Adding
    // items in front of it means changing the index.
    bottom->insertWidget(3, m_typeBox);
    m_typeBox->setFixedWidth(128);
    m_typeBox->show();
  } else if (!show && m_typeBox->parentWidget() == m_lineWorkRow) {
    static_cast<QHBoxLayout*>(m_codeStrip->layout())->insertWidget(2, m_typeBox);
  }
  m_lineWorkRow->setVisible(show);
}

int CFieldToFinishDlg::AddedObjectCount() const { return int(m_added->GetSize()); }

QString CFieldToFinishDlg::OrderedPointsText() const { return m_orderedPoints->text(); }

void CFieldToFinishDlg::DropAddedObjects() {
  m_added->DeleteAll();
  m_addedPoints = 0;
}

// An entry that starts with '<' counts as no type and gives an empty string.
QString CFieldToFinishDlg::ChosenType() const {
  const QString text = m_typeBox->currentText();
  return text.startsWith(u'<') ? QString() : text;
}

// With no type and neither box ticked there would be nothing to build, so "Points" stands in. With
// a box ticked the empty type is passed on as it is.
QString CFieldToFinishDlg::BuildType(const QString& type) const {
  if (type.isEmpty() && !m_includePoints->isChecked() && !m_includeLabels->isChecked())
    return QStringLiteral("Points");
  return type;
}

void CFieldToFinishDlg::UpdateAddToDrawing() {
  bool on = m_includePoints->isChecked() || m_includeLabels->isChecked() || !ChosenType().isEmpty();
  if (!on && m_collectOrdered->isChecked()) {
    // A shortcut list names its types itself.
    const QString text = m_orderedPoints->text().toUpper();
    // The search starts at the second character: "12L" switches the button on, while "L12" does
    // not, its only letter being at index 0. The text was upper-cased, so "12l" counts too.
    for (qsizetype i = 1; i < text.size() && !on; ++i)
      on = text[i] >= u'A' && text[i] <= u'Z';
  }
  Item(kAddToDrawing)->setEnabled(on);
}

// The lines come back in the order of the numbers asked for, not in grid order, and a number given
// twice gives its line twice, so 1,2,3,1 can end on its first point. Numbers without a row go to
// missing, which may be null.
QStringList CFieldToFinishDlg::LinesOfNumbers(const QStringList& numbers, QStringList* missing) const {
  const QStringList lines = LinesFromGrid();
  const int column = ColumnsOfLayout(m_format.layout).number;
  // Each number's first row, wherever it stands in the grid.
  QHash<QString, qsizetype> rowOf;
  // Walked from the last row up because insert replaces an earlier entry: with number 5 in rows 2
  // and 7, row 7 is stored first and row 2 then overwrites it.
  for (qsizetype r = lines.size() - 1; r >= 0; --r)
    rowOf.insert(PointLineCellText(lines[r], std::max(0, column), false), r);
  QStringList result;
  for (const QString& number : numbers) {
    const auto found = rowOf.constFind(number);
    if (found != rowOf.constEnd())
      result << lines[*found];
    else if (missing != nullptr)
      *missing << number;
  }
  return result;
}

// Takes the typed list while collecting, otherwise the selected rows in grid order. A list that
// expands to no numbers and an empty selection both mean every row.
QStringList CFieldToFinishDlg::ManualLines(QStringList* missing) const {
  if (m_collectOrdered->isChecked()) {
    QStringList numbers = ExpandOrderedNumbers(m_orderedPoints->text());
    if (numbers.isEmpty())
      return LinesFromGrid();
    return LinesOfNumbers(numbers, missing);
  }
  QStringList lines = LinesFromGrid();
  const std::vector<int> rows = SelectedRows();
  if (rows.empty())
    return lines;
  QStringList chosen;
  for (int row : rows)
    if (row < lines.size())
      chosen << lines[row];
  return chosen;
}

QStringList CFieldToFinishDlg::BuildManual(const QStringList& lines, const QString& type, CDrawObjectArray& out,
                                           bool preview) {
  // The controls are read into m_values and then copied over a local copy of the settings, so
  // choices not yet saved count in the build and the stored settings stay untouched. UseFieldCodes
  // is cleared after that copy, so nothing from m_values can set it again.
  ReadSettingsControls();
  FieldToFinishSettings settings = GetFieldToFinishSettings();
  m_values.CopyOut(settings);
  settings.UseFieldCodes = 0;
  FieldToFinishLineOptions options;
  options.preview = preview;
  if (!m_pointNumberBase.isEmpty())
    options.numberBase = m_pointNumberBase;
  options.overrideLayer = OverrideLayer();
  FieldToFinishManual manual;
  manual.type = type;
  manual.includePoints = m_includePoints->isChecked();
  manual.includeLabels = m_includeLabels->isChecked();
  options.manual = manual;
  // The points added before and not yet placed are not made twice.
  for (qsizetype i = 0; i < m_added->GetSize(); ++i) {
    if (auto* point = dynamic_cast<CPointObject*>(m_added->GetAt(i))) {
      QString number;
      point->GetPointNumber(number);
      if (!number.isEmpty())
        options.takenNumbers << number;
    }
  }
  FileResult file;
  const FieldToFinishBuildResult built =
      BuildFieldToFinishLines(m_document, lines, m_format, m_codeRows, settings, options, out, file);
  QStringList report = built.report;
  for (const FileMessage& warning : file.warnings)
    report << warning.text;
  return report;
}

// False means the user refused one of the two questions; true also covers a build that made
// nothing.
bool CFieldToFinishDlg::PlacePoints() {
  QStringList missing;
  QStringList lines;
  if (m_collectOrdered->isChecked() && m_orderedPoints->text().trimmed().isEmpty()) {
    const int rows = std::max(0, m_grid->Store().GetRowCount() - 1);
    if (tv::MessageBox(QStringLiteral("Place all %1 points?").arg(rows), MB_YESNO) != IDYES)
      return false;
  }
  lines = ManualLines(&missing);
  const QString type = BuildType(ChosenType());
  CAddToListConfirmationDlg confirm(this);
  confirm.m_title = QStringLiteral("Add Objects To Drawing Confirmation");
  confirm.m_lines = lines;
  confirm.m_includePoints = m_includePoints->isChecked();
  confirm.m_includeLabels = m_includeLabels->isChecked();
  confirm.m_pointsForced = type == u"Points";
  confirm.m_message = QStringLiteral("Apply < %1 > to the following < %2 > points?").arg(type).arg(lines.size());
  // A typed number without a row is named, not dropped in silence.
  if (!missing.isEmpty())
    confirm.m_message += QStringLiteral("\n(Not in the point list: %1)").arg(missing.join(QStringLiteral(", ")));
  if (confirm.Run() != IDOK) {
    UpdatePlaceCaption();
    return false;
  }
  // The boxes take over the answers from the confirmation before the build, because BuildManual
  // reads the boxes and knows nothing of the confirmation dialog.
  m_includePoints->setChecked(confirm.m_includePoints);
  m_includeLabels->setChecked(confirm.m_includeLabels);
  CDrawObjectArray built;
  const QStringList report = lines.isEmpty() ? QStringList() : BuildManual(lines, type, built, false);
  if (built.IsEmpty()) {
    tv::MessageBox(QStringLiteral("No objects added. Check the state of Line Work and Include Pts/Labels."), MB_OK);
    return true;
  }
  // The report gets the number of objects while built still holds them. m_addedPoints counts
  // source lines instead: three points joined into one object add 3 to it, not 1.
  ShowFieldToFinishReport(report, 0, int(built.GetSize()));
  m_addedPoints += int(lines.size());
  m_added->TakeAll(built);
  m_typeBox->setCurrentIndex(0);
  m_orderedPoints->clear();
  m_grid->Store().ClearSelection();
  m_grid->viewport()->update();
  UpdateAddToDrawing();
  UpdatePlaceCaption();
  return true;
}

// False means that no group could be parsed, and OnAddToDrawing then treats the text as plain
// numbers. Once one group is parsed the answer is true even if it built nothing, so PlacePoints
// does not take up the same text again.
bool CFieldToFinishDlg::ApplyLineWorkShortcuts(const QString& shortcuts) {
  QString text = shortcuts;
  QString numbers;
  QString type = ChosenType();
  QString unknown;
  QStringList missing;
  QStringList report;
  bool any = false;
  // The type lives outside the loop: the first pass starts from the type box, and each later pass
  // from what the one before left in it.
  while (ParseLineWorkCode(text, numbers, type, &unknown)) {
    any = true;
    if (!unknown.isEmpty()) {
      tv::MessageBox(unknown, MB_OK);
      unknown.clear();
    }
    QStringList expanded = ExpandOrderedNumbers(numbers);
    // Missing numbers pile up over all groups and are reported once after the loop, also for a
    // group that is skipped because none of its numbers has a row.
    const QStringList lines = LinesOfNumbers(expanded, &missing);
    if (lines.isEmpty())
      continue;
    CDrawObjectArray built;
    report += BuildManual(lines, type, built, false);
    if (!built.IsEmpty()) {
      m_addedPoints += int(lines.size());
      // Stored before the next group is built, since BuildManual collects the taken numbers from
      // m_added. If two groups share point 4 and the first one made its point object, the second
      // build is told that 4 is taken.
      m_added->TakeAll(built);
    }
  }
  if (!any)
    return false;
  if (!missing.isEmpty())
    report << QStringLiteral("Not in the point list: %1").arg(missing.join(QStringLiteral(", ")));
  ShowFieldToFinishReport(report, 0, int(m_added->GetSize()));
  m_typeBox->setCurrentIndex(0);
  UpdateAddToDrawing();
  UpdatePlaceCaption();
  return true;
}

void CFieldToFinishDlg::OnAddToDrawing() {
  if (!IsManualLineWork())
    return;
  if (m_collectOrdered->isChecked() && ApplyLineWorkShortcuts(m_orderedPoints->text()))
    return;
  PlacePoints();
  DrawPreview();
}

void CFieldToFinishDlg::PlaceAdded() {
  if (m_added->IsEmpty())
    return;
  // The placed flag and the remembered unit change only when the hand-over reports success; the
  // collection is emptied either way.
  if (HandFieldToFinishObjects(m_document, *m_added)) {
    m_placed = true;
    m_savedUnit = GetSettingValues()->Unit;
  }
  // What the drawing did not take is dropped with the rest.
  m_added->DeleteAll();
}

void CFieldToFinishDlg::OnClearLinework() {
  if (tv::MessageBox(QStringLiteral("Are you sure you want to clear out all Linework objects?"), MB_YESNO) != IDYES)
    return;
  // The objects and their point count go first, so that the caption and the button are refreshed
  // from the cleared state.
  DropAddedObjects();
  m_orderedPoints->clear();
  m_grid->Store().ClearSelection();
  m_grid->viewport()->update();
  UpdatePlaceCaption();
  UpdateAddToDrawing();
}

// Merges the typed numbers with those of the selected rows and writes the result back as a plain
// list. Typed numbers keep their place in front; the rows follow from top to bottom, whatever
// order they were clicked in.
void CFieldToFinishDlg::SyncOrderedPoints() {
  if (!IsManualLineWork() || !m_collectOrdered->isChecked())
    return;
  const QStringList lines = LinesFromGrid();
  const int column = std::max(0, ColumnsOfLayout(m_format.layout).number);
  // The typed list (its ranges whole), then the selected rows' numbers.
  QStringList numbers = ExpandOrderedNumbers(m_orderedPoints->text());
  if (m_orderedPoints->text().trimmed().isEmpty())
    numbers.clear();
  for (int row : SelectedRows())
    if (row < lines.size())
      numbers << PointLineCellText(lines[row], column, false);
  QStringList kept;
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    // A repeated number is dropped unless it is the last one and equals the first, which closes
    // the figure: 1,2,3,2,1 becomes 1,2,3,1, losing the second 2 but keeping the final 1.
    const bool closes = i == numbers.size() - 1 && i > 0 && numbers[i] == numbers.front();
    if (closes || !kept.contains(numbers[i]))
      kept << numbers[i];
  }
  // A changed text raises textChanged, which refreshes the add button, so no separate call is
  // needed.
  m_orderedPoints->setText(kept.join(u','));
}
