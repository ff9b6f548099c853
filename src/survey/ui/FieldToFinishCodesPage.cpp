// The "Codes" page of the field-to-finish dialog: the code table in the grid,
// one code a row with the label's check box, the strip of editors above the
// columns, and the table written back (merged when only the codes of the
// point file are shown).
#include "survey/ui/CFieldToFinishDlg.h"

#include "app/DrawingDocument.h"
#include "util/ui/ShowFileResult.h"
#include "controls/AutoCompleteComboBoxes.h"
#include "controls/CColourPicker.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishBuild.h"
#include "survey/FieldToFinishLists.h"
#include "survey/FieldToFinishPointLines.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/FieldToFinishSmallDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>

#include <algorithm>

namespace {

// Caption and width of each column. Entry i describes column i, so the order has to match the
// kCode...Field indexes; the editor strip takes its widths from here too.
constexpr std::array<std::pair<const char*, int>, kCodeFieldCount> kCodeColumns = {{{"Code", 88},
                                                                                   {"Label", 128},
                                                                                   {"Object", 128},
                                                                                   {"Layer", 128},
                                                                                   {"Color", 72},
                                                                                   {"LType", 48},
                                                                                   {"Width", 40}}};
// The blank first entry stands for a row without an object, and the blank last one separates the
// component names that follow. The length of this list is also the position where OnCompListEntry
// inserts a name the list lacks.
const QStringList kFixedKinds = {QString(),
                                 QStringLiteral("Points"),
                                 QStringLiteral("Lines"),
                                 QStringLiteral("Polyline"),
                                 QStringLiteral("Breakline"),
                                 QStringLiteral("Border"),
                                 QStringLiteral("Curve-Right-CW"),
                                 QStringLiteral("Curve-Left-CCW"),
                                 QStringLiteral("CV Curve"),
                                 QString()};

// Looks for the word anywhere in the name and ignores case, so "3D polyline" counts as line work
// as well.
bool IsLineWorkKind(const QString& type) {
  return type.contains(QStringLiteral("Polyline"), Qt::CaseInsensitive) ||
         type.contains(QStringLiteral("Border"), Qt::CaseInsensitive) ||
         type.contains(QStringLiteral("Breakline"), Qt::CaseInsensitive) || IsCurveKindName(type);
}

// A component is whatever is left over: not blank, not exactly "Points" or "Lines", and not line
// work.
bool IsComponentName(const QString& type) {
  return !type.isEmpty() && type.compare(QStringLiteral("Points"), Qt::CaseInsensitive) != 0 &&
         type.compare(QStringLiteral("Lines"), Qt::CaseInsensitive) != 0 && !IsLineWorkKind(type);
}

// Blank text and text that is no whole number give 0: " 7 " is 7, while "2.5" is 0.
int CellNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

// Builds the strip once and leaves it hidden until ShowCodeEditors. The code itself is shown
// read-only; the other six editors feed ApplyCodeRowEdit.
void CFieldToFinishDlg::BuildCodesControls() {
  m_codeStrip = new QWidget(this);
  auto* strip = new QHBoxLayout(m_codeStrip);
  strip->setContentsMargins(0, 0, 0, 0);
  m_codeText = new QLineEdit(m_codeStrip);
  m_codeText->setReadOnly(true);
  SetItemId(m_codeText, kCodeText);
  m_codeLabel = new QLineEdit(m_codeStrip);
  SetItemId(m_codeLabel, kCodeLabel);
  m_typeBox = new QComboBox(m_codeStrip);
  SetItemId(m_typeBox, kTypeBox);
  m_codeLayer = new CComboBoxLayerAutoEx(m_codeStrip);
  SetItemId(m_codeLayer, kCodeLayer);
  m_codeColor = new QSpinBox(m_codeStrip);
  // -1 means no colour. As the lowest value of the range it is shown by the special text, a blank,
  // instead of as a number.
  m_codeColor->setRange(-1, 255);
  m_codeColor->setSpecialValueText(QStringLiteral(" "));
  SetItemId(m_codeColor, kCodeColor);
  m_codeLinetype = new QSpinBox(m_codeStrip);
  m_codeLinetype->setRange(0, 255);
  SetItemId(m_codeLinetype, kCodeLinetype);
  m_codeWidth = new QSpinBox(m_codeStrip);
  m_codeWidth->setRange(0, 255);
  SetItemId(m_codeWidth, kCodeWidth);
  auto* apply = new QPushButton(QStringLiteral("Apply Row"), m_codeStrip);
  // Keeps Enter in one of the editors from pressing this button by default.
  apply->setAutoDefault(false);
  SetItemId(apply, kApplyCodeRow);
  // Each editor stands over the column it edits.
  for (size_t i = 0; i < kCodeColumns.size(); ++i) {
    // Listed in column order, because the same index picks both the editor and its column width.
    QWidget* editor = std::array<QWidget*, kCodeFieldCount>{m_codeText, m_codeLabel, m_typeBox, m_codeLayer,
                                                           m_codeColor, m_codeLinetype, m_codeWidth}[i];
    editor->setFixedWidth(std::max(40, kCodeColumns[i].second));
    strip->addWidget(editor);
    if (editor == m_codeColor) {
      auto* picker = new CColourPicker(m_codeStrip);
      SetItemId(picker, kCodePicker);
      picker->SetupIndexPicker(0);
      strip->addWidget(picker);
      // The picker and the number box follow each other. This does not go round for ever, since
      // the box reports only a value that really changed. A pick outside 0 to 255 is ignored, and
      // -1 in the box leaves the picker as it was.
      connect(picker, &CColourPicker::SelectionChanged, this, [this](int colour) {
        if (colour >= 0 && colour <= 255)
          m_codeColor->setValue(colour);
      });
      connect(m_codeColor, &QSpinBox::valueChanged, picker, [picker](int colour) {
        if (colour >= 0)
          picker->SetColourIndex(colour);
      });
    }
  }
  strip->addWidget(apply);
  strip->addStretch();
  m_codeStrip->hide();
  connect(apply, &QPushButton::clicked, this, [this] { OnApplyCodeRow(); });
  // The activated signal comes only from a choice by the user. Loading a row also sets the index,
  // and with a signal for every index change the default layer would replace the layer just loaded
  // from that row.
  connect(m_typeBox, &QComboBox::activated, this, [this] { OnObjectTypeChanged(); });
}

void CFieldToFinishDlg::ShowCodeEditors(bool show) { m_codeStrip->setVisible(show); }

// True for component names and also for a blank type. Colour, linetype and width cells are left or
// made blank for these.
bool CFieldToFinishDlg::HasNoLineProperties(const QString& type) {
  return !(type.compare(QStringLiteral("Points"), Qt::CaseInsensitive) == 0 ||
           type.compare(QStringLiteral("Lines"), Qt::CaseInsensitive) == 0 || IsLineWorkKind(type));
}

QString CFieldToFinishDlg::TypeDefaultLayer(const QString& type) const {
  const FieldToFinishSettings& settings = GetFieldToFinishSettings();
  // Starts from the component layer and replaces it for the other kinds: a blank type or "Points"
  // gives the point layer, "Lines" and line work give the line work layer.
  int layer = settings.Vars.ComponentLayer;
  if (type.isEmpty() || type.compare(QStringLiteral("Points"), Qt::CaseInsensitive) == 0)
    layer = settings.PointLayer;
  else if (type.compare(QStringLiteral("Lines"), Qt::CaseInsensitive) == 0 || IsLineWorkKind(type))
    layer = settings.LineworkLayer;
  QString label;
  m_document.GetLayerTable().GetLayerLabel(layer, label);
  return label;
}

void CFieldToFinishDlg::ReadCodesFromFile() {
  QStringList rows;
  const FileResult read = ::ReadFieldCodes(m_codesPath, rows);
  if (!read.ok) {
    // The rows held so far stay; the user hears why the file gave none.
    ShowFileResult(read);
    return;
  }
  m_codeRows = rows;
}

// Reads the table from the file again and rebuilds the grid from it, so edits held only in the
// grid are lost. SetShowAllCodes and DeleteCodeRows therefore write the table before they call
// this. When the file cannot be read, the rows already held are shown.
void CFieldToFinishDlg::FillCodeGrid() {
  ShowItem(kExtractCodes, 1);
  ShowItem(kPtSelector, 1);
  ReadCodesFromFile();
  QStringList descriptions;
  const int column = ColumnsOfLayout(m_format.layout).description;
  for (const QString& line : m_lines)
    descriptions << PointLineCellText(line, column, true);
  // In the short view the descriptions of the point lines decide which codes are shown. m_codeRows
  // keeps the whole table either way, which lets WriteFieldCodes merge the rows shown back into
  // it.
  const QStringList shown = m_showAllCodes ? m_codeRows : RelevantCodeRows(m_codeRows, descriptions);

  CGridCellStore& store = m_grid->Store();
  store.DeleteAllItems();
  store.options.sortOnHeaderClick = true;
  store.options.listMode = true;
  store.SetColumnCount(kCodeFieldCount);
  // One row more than the codes, for the fixed heading. Code row 0 is grid row 1, and the row
  // numbers used elsewhere on this page leave the heading out.
  store.SetRowCount(int(shown.size()) + 1);
  store.SetFixedRowCount(1);
  for (int c = 0; c < kCodeFieldCount; ++c) {
    store.SetItemText(0, c, QString::fromLatin1(kCodeColumns[size_t(c)].first));
    store.SetColumnWidth(c, kCodeColumns[size_t(c)].second);
  }
  CLayerTable& layers = m_document.GetLayerTable();
  const FieldLayerResolver resolve = [&layers](const QString& text) { return layers.LayerFromLabel(text, true); };
  for (int r = 0; r < shown.size(); ++r) {
    const QString& row = shown[r];
    const int gridRow = r + 1;
    store.SetCellType<CGridCellCheck>(gridRow, kCodeLabelField);
    const QString code = CodeRowField(row, kCodeField);
    store.SetItemText(gridRow, kCodeField, code);
    bool on = false;
    store.SetItemText(gridRow, kCodeLabelField, ReadLabelField(row, on));
    store.SetCheck(gridRow, kCodeLabelField, on);
    const QString object = CodeRowField(row, kCodeObjectField);
    store.SetItemText(gridRow, kCodeObjectField, object);
    // A row without an object keeps blank layer, colour, linetype and width cells.
    if (object.isEmpty())
      continue;
    // Only this row is passed in, so another row with the same code cannot supply the properties.
    const FieldCodeProperties properties = GetCodeProperties({row}, code, resolve);
    QString layer;
    layers.GetLayerLabel(properties.layer, layer);
    store.SetItemText(gridRow, kCodeLayerField, layer);
    if (HasNoLineProperties(object))
      continue;
    if (properties.color != -1)
      store.SetItemText(gridRow, kCodeColorField, QString::number(properties.color));
    store.SetItemText(gridRow, kCodeLinetypeField, QString::number(properties.linetype));
    store.SetItemText(gridRow, kCodeWidthField, QString::number(properties.width));
  }
  store.AutoSizeRow(0);
  // After the sort the grid no longer follows the order of m_codeRows. A grid row has to be
  // matched to the table by its code, as DeleteCodeRows does, and not by its position.
  store.SortItems(kCodeField, true);
  // Both numbers refer to rows of the grid as it was. Left standing, the next ApplyCodeRowEdit
  // would write the editors into whichever row now has that number.
  m_trackedRow = -1;
  m_editorRow = -1;
  m_grid->ResetScrollBars();
  m_grid->viewport()->update();
  // Has to come after the grid is filled, because on this page the component names are read from
  // its object column.
  FillTypeList();
  FillLayerBoxes();
}

// Takes a row number that leaves the heading out and builds the table text from the cells, not
// from the editors. An edit still in the strip is included only after ApplyCodeRowEdit.
QString CFieldToFinishDlg::CodeGridRowText(int row) const {
  const CGridCellStore& store = m_grid->Store();
  const int r = row + 1;
  auto cell = [&store, r](int c) { return store.GetItemText(r, c).trimmed(); };
  return MakeCodeRow(cell(kCodeField), store.GetCheck(r, kCodeLabelField), cell(kCodeLabelField),
                     cell(kCodeObjectField), cell(kCodeLayerField), CellNumber(cell(kCodeColorField)),
                     CellNumber(cell(kCodeLinetypeField)), CellNumber(cell(kCodeWidthField)));
}

QStringList CFieldToFinishDlg::CodeGridRows() const {
  QStringList rows;
  for (int r = 1; r < m_grid->Store().GetRowCount(); ++r)
    rows << CodeGridRowText(r - 1);
  return rows;
}

bool CFieldToFinishDlg::WriteFieldCodes(bool backup) {
  // Away from this page the cells are not read and the rows in memory are written as they are. The
  // second test keeps a negative page number from counting as this page when both are negative.
  const bool onPage = m_page == m_codesPage && m_page >= 0;
  const QStringList rows = onPage ? MergeCodeRows(m_codeRows, CodeGridRows(), m_showAllCodes) : m_codeRows;
  // The leading :: picks the free function that writes the file. Without it the name would mean
  // this member, which hides the other.
  const FileResult written = ::WriteFieldCodes(m_codesPath, rows, backup);
  if (!written.ok) {
    // The grid keeps the edits; the table file stays as it was.
    ShowFileResult(written);
    return false;
  }
  // Taken over only after the file was written, so a failed write leaves the rows in memory
  // unchanged.
  m_codeRows = rows;
  return true;
}

void CFieldToFinishDlg::SetShowAllCodes(bool on) {
  // Away from the page only the choice is recorded; FillCodeGrid uses it when it next runs.
  if (m_page != m_codesPage || m_page < 0) {
    m_showAllCodes = on;
    return;
  }
  if (on == m_showAllCodes)
    return;
  // The edits of the rows shown are written first, so the new view keeps them.
  ApplyCodeRowEdit(m_editorRow, -1);
  if (!WriteFieldCodes(false)) {
    // The view has not changed, so the two radio buttons are put back to match it.
    m_useFieldCodesRadio->setChecked(m_showAllCodes);
    m_manualRadio->setChecked(!m_showAllCodes);
    return;
  }
  m_showAllCodes = on;
  m_useFieldCodesRadio->setChecked(on);
  m_manualRadio->setChecked(!on);
  FillCodeGrid();
}

// Compares the first selected row with the one seen last, and passes on only a real change. The
// old number is stored over after the handler has run, since the handler needs both. No selection
// counts as row -1.
void CFieldToFinishDlg::TrackCodeRow() {
  const std::vector<int> selected = SelectedRows();
  DisableItem(kCmdCodes, selected.empty());
  const int first = selected.empty() ? -1 : selected.front();
  if (first != m_trackedRow) {
    OnCodeRowChanged(m_trackedRow, first);
    m_trackedRow = first;
  }
}

void CFieldToFinishDlg::OnCodeRowChanged(int oldRow, int newRow) {
  if (SelectedRows().size() != 1)
    return;
  ApplyCodeRowEdit(oldRow, newRow);
  m_editorRow = newRow;
  StartTimer(kCodeFocusTimer, 100);
}

void CFieldToFinishDlg::FocusClickedEditor() {
  QWidget* editors[] = {nullptr, m_codeLabel, m_typeBox, m_codeLayer, m_codeColor, m_codeLinetype, m_codeWidth};
  // Column 0 holds the read-only code and has no editor to focus. This check keeps its null entry,
  // and any column outside the table, from being used.
  if (m_clickedColumn <= 0 || m_clickedColumn >= kCodeFieldCount || !m_codeStrip->isVisible())
    return;
  QWidget* editor = editors[m_clickedColumn];
  editor->setFocus();
  // The whole content is selected, so typing replaces the old value.
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->selectAll();
  else if (auto* spin = qobject_cast<QSpinBox*>(editor))
    spin->selectAll();
}

// Works in two halves: the editors are stored in oldRow, then newRow is loaded into the editors.
// Storing has to come first, because loading overwrites the editors. A row of -1 or past the end
// skips its half, so (m_editorRow, -1) only stores, and the same row given twice stores and then
// reloads it.
void CFieldToFinishDlg::ApplyCodeRowEdit(int oldRow, int newRow) {
  CGridCellStore& store = m_grid->Store();
  const int rows = store.GetRowCount() - 1;
  if (oldRow >= 0 && oldRow < rows) {
    const int r = oldRow + 1;
    store.SetItemText(r, kCodeLabelField, m_codeLabel->text());
    // With nothing chosen in the type box the cell keeps its type. The type is then read back from
    // the cell, so the steps below go by what the row really holds.
    if (m_typeBox->currentIndex() >= 0)
      store.SetItemText(r, kCodeObjectField, m_typeBox->currentText());
    const QString type = store.GetItemText(r, kCodeObjectField);
    if (!type.isEmpty()) {
      if (m_codeLayer->currentIndex() >= 0)
        store.SetItemText(r, kCodeLayerField, m_codeLayer->currentText());
      store.SetItemText(r, kCodeColorField, m_codeColor->value() < 0 ? QString() : QString::number(m_codeColor->value()));
      store.SetItemText(r, kCodeLinetypeField, QString::number(m_codeLinetype->value()));
      store.SetItemText(r, kCodeWidthField, QString::number(m_codeWidth->value()));
      // Components have no line properties, so the three cells just written are blanked again.
      if (HasNoLineProperties(type))
        for (int c : {int(kCodeColorField), int(kCodeLinetypeField), int(kCodeWidthField)})
          store.SetItemText(r, c, QString());
    }
  }
  if (newRow >= 0 && newRow < rows) {
    const int r = newRow + 1;
    m_codeText->setText(store.GetItemText(r, kCodeField));
    const QString label = store.GetItemText(r, kCodeLabelField);
    m_codeLabel->setText(label);
    store.SetCheck(r, kCodeLabelField, !label.isEmpty());
    const QString type = store.GetItemText(r, kCodeObjectField);
    // A row without a type has no properties to edit: both boxes go to their first entry and the
    // remaining cells are cleared.
    if (type.isEmpty()) {
      m_typeBox->setCurrentIndex(0);
      m_codeLayer->setCurrentIndex(0);
      for (int c : {int(kCodeLayerField), int(kCodeColorField), int(kCodeLinetypeField), int(kCodeWidthField)})
        store.SetItemText(r, c, QString());
    } else {
      // Starts at 1 to pass the blank first entry, and the first entry that begins with the type
      // wins, whatever its case. A cell holding "line" selects "Lines". When nothing matches, the
      // box keeps its choice.
      for (int i = 1; i < m_typeBox->count(); ++i) {
        if (!m_typeBox->itemText(i).isEmpty() && m_typeBox->itemText(i).startsWith(type, Qt::CaseInsensitive)) {
          m_typeBox->setCurrentIndex(i);
          break;
        }
      }
      const QString layer = store.GetItemText(r, kCodeLayerField);
      for (int i = 0; i < m_codeLayer->count() && !layer.isEmpty(); ++i) {
        if (m_codeLayer->itemText(i).startsWith(layer)) {
          m_codeLayer->setCurrentIndex(i);
          break;
        }
      }
      m_codeColor->setValue(CellNumber(store.GetItemText(r, kCodeColorField)));
      m_codeLinetype->setValue(CellNumber(store.GetItemText(r, kCodeLinetypeField)));
      m_codeWidth->setValue(CellNumber(store.GetItemText(r, kCodeWidthField)));
    }
  }
  m_grid->viewport()->update();
}

void CFieldToFinishDlg::OnApplyCodeRow() {
  if (m_page != m_codesPage || m_page < 0)
    return;
  const std::vector<int> selected = SelectedRows();
  // Every selected row takes the editors' values in turn, the label included. The blank type is
  // not replaced here as it is for a single row below.
  if (selected.size() > 1) {
    for (int row : selected)
      ApplyCodeRowEdit(row, row);
    return;
  }
  if (selected.empty())
    return;
  // A single row applied with a blank type becomes "Points", the entry at index 1. The count is
  // checked first so that this entry exists.
  if (m_typeBox->currentIndex() <= 0 && m_typeBox->count() > 1)
    m_typeBox->setCurrentIndex(1);
  ApplyCodeRowEdit(selected.front(), selected.front());
}

// The last two entries of the list are actions, recognised by how they begin, and return before a
// default layer is looked up for them. For a real type only the layer box changes here; the grid
// row gets the type and layer when the editors are next stored.
void CFieldToFinishDlg::OnObjectTypeChanged() {
  const QString type = m_typeBox->currentText();
  if (type.startsWith(QStringLiteral("< Add Comp")) || type.startsWith(QStringLiteral("< Remove C"))) {
    OnCompListEntry(type);
    UpdateAddToDrawing();
    return;
  }
  UpdateAddToDrawing();
  const QString layer = TypeDefaultLayer(type);
  for (int i = 0; i < m_codeLayer->count(); ++i) {
    // The whole label has to match. If the box does not list the default layer, its current choice
    // stays.
    if (m_codeLayer->itemText(i) == layer) {
      m_codeLayer->setCurrentIndex(i);
      break;
    }
  }
}

// Gathers component names from the codes and from the component list file, and puts them after the
// fixed kinds. Names differing only in case count as one and the first spelling stays: "Tree" in a
// code hides "tree" in the file.
void CFieldToFinishDlg::FillTypeList() {
  QStringList names;
  QSet<QString> seen;
  auto add = [&names, &seen](const QString& name) {
    if (IsComponentName(name) && !seen.contains(name.toLower())) {
      seen.insert(name.toLower());
      names << name;
    }
  };
  // On this page the grid is read, as it may hold types that are not yet in m_codeRows.
  if (m_page == m_codesPage && m_page >= 0) {
    for (int r = 1; r < m_grid->Store().GetRowCount(); ++r)
      add(m_grid->Store().GetItemText(r, kCodeObjectField).trimmed());
  } else {
    for (const QString& row : m_codeRows)
      add(CodeRowField(row, kCodeObjectField));
  }
  QStringList listed;
  ReadComponentList(ComponentListPath(), listed);
  for (const QString& name : std::as_const(listed))
    add(name.trimmed());
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // Clearing drops the current choice as well, so OnCompListEntry selects an entry again after
  // each call.
  m_typeBox->clear();
  m_typeBox->addItems(kFixedKinds);
  m_typeBox->addItems(names);
  // OnObjectTypeChanged and OnCompListEntry compare the beginnings of these two texts, so a change
  // of wording has to be made there too.
  m_typeBox->addItems({QString(), QStringLiteral("< Add Component... >"), QStringLiteral("< Remove Components... >")});
}

void CFieldToFinishDlg::OnCompListEntry(const QString& entry) {
  if (entry.startsWith(QStringLiteral("< Remove C"))) {
    // The list is cleared only after Yes, since the second operand is not evaluated otherwise. The
    // warning appears only when the clearing then fails.
    if (tv::MessageBox(QStringLiteral("Are you sure you want all components removed from the list?"), MB_YESNO) ==
            IDYES &&
        !ClearComponentList(ComponentListPath()))
      tv::MessageBox(QStringLiteral("%1 could not be deleted.").arg(ComponentListPath()), MB_OK | MB_ICONWARNING);
    FillTypeList();
    // Moves the box off the action entry, whose text would otherwise be stored as the row's object
    // type. The cancelled dialog below does the same.
    m_typeBox->setCurrentIndex(0);
    return;
  }
  CCompListDlg list(m_document, this);
  if (list.Run() != IDOK || list.m_name.isEmpty()) {
    m_typeBox->setCurrentIndex(0);
    return;
  }
  QString text = list.m_name;
  // The angle is held in radians and written in degrees with one decimal: "Tree" with pi/4 becomes
  // "Tree A:45.0°". An angle of 0 or less adds nothing to the name.
  const double degrees = list.m_angle * 180.0 / M_PI;
  if (degrees > 0.0)
    text += QStringLiteral(" A:%1\u00b0").arg(degrees, 0, 'f', 1);
  const FileResult added = AddToComponentList(ComponentListPath(), text);
  if (!added.ok)
    ShowFileResult(added);
  const int rows = m_grid->Store().GetRowCount() - 1;
  // Stored in the row before the type list is refilled, so that FillTypeList finds the new name in
  // the grid even when the file did not take it.
  if (!IsManualLineWork() && m_page == m_codesPage && m_page >= 0 && m_editorRow >= 0 && m_editorRow < rows)
    m_grid->Store().SetItemText(m_editorRow + 1, kCodeObjectField, text);
  FillTypeList();
  // The list may not hold it when the file could not be written: the text then stands alone.
  int index = -1;
  for (int i = 0; i < m_typeBox->count() && index < 0; ++i)
    if (!m_typeBox->itemText(i).isEmpty() && m_typeBox->itemText(i).startsWith(text, Qt::CaseInsensitive))
      index = i;
  if (index < 0) {
    // Placed directly after the fixed kinds, ahead of the sorted component names.
    m_typeBox->insertItem(kFixedKinds.size(), text);
    index = int(kFixedKinds.size());
  }
  m_typeBox->setCurrentIndex(index);
  m_grid->viewport()->update();
}

// Removes the selected codes from the grid and from the rows in memory, writes the file, and then
// builds the grid anew from it.
void CFieldToFinishDlg::DeleteCodeRows() {
  if (m_page != m_codesPage || m_page < 0)
    return;
  std::vector<int> selected = SelectedRows();
  if (selected.empty())
    return;
  // The table loses the deleted codes too, or the merge would bring them back.
  QSet<QString> deleted;
  // The codes are collected while the row numbers still fit the grid, in lower case because the
  // comparison with the table ignores case.
  for (int row : selected)
    deleted.insert(m_grid->Store().GetItemText(row + 1, kCodeField).trimmed().toLower());
  // Deleting from the highest row down keeps the remaining numbers right. Going up with rows 2 and
  // 5, removing 2 would move the old row 6 into place 5, and the wrong one would go.
  std::sort(selected.rbegin(), selected.rend());
  for (int row : selected)
    m_grid->Store().DeleteRow(row + 1);
  // A copy of the whole table, put back if the file cannot be written.
  const QStringList kept = m_codeRows;
  m_codeRows.erase(std::remove_if(m_codeRows.begin(), m_codeRows.end(),
                                  [&deleted](const QString& row) {
                                    return deleted.contains(CodeRowField(row, kCodeField).toLower());
                                  }),
                   m_codeRows.end());
  if (!WriteFieldCodes(false)) {
    m_codeRows = kept;
    return;
  }
  m_editorRow = -1;
  FillCodeGrid();
}
