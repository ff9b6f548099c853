/*
 * Computes cut and fill between two named surfaces of the current selection and lists the results
 * stored with the drawing. The volume command gathers the selected faces and their distinct names,
 * offers to build a second surface when only one name is found, then opens a modal dialog that
 * keeps a reference to the command. The dialog calls back into the command to calculate and to
 * place labels, and both use one calculator, so labels need an earlier calculation. A successful
 * calculation adds a record to the document's data; the report dialog turns such records into a
 * table and can write it as comma-separated text.
 */
#include "survey/ui/VolumeCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "controls/CProgressDialog.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/TerrainFaces.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/TextFile.h"
#include "survey/CogoTexts.h"
#include "geometry/PlanPointIndex.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/terrain/volumes/SurfaceLabels.h"
#include "survey/terrain/volumes/VolumeReport.h"
#include "survey/ui/SurfaceLabelTextDialog.h"
#include "survey/ui/SurfaceSettingsDialog.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/ShellPrograms.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Supplies the runtime class data that RUNTIME_CLASS refers to in the command rows at the end.
IMPLEMENT_SERIAL(CSelectionVolumeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVolumeCalcReportCommand, CCommand, 1, ClassCategory::plain);

namespace {
namespace volume_commands_detail {

// Passed as the second argument of processEvents, where it is a time limit in milliseconds and not
// a number of events.
constexpr int kMaxPumpedEvents = 100;

bool ContainsIgnoringCase(const QStringList& names, const QString& name) {
  return names.contains(name, Qt::CaseInsensitive);
}

// One format for the grid size, the extents and the stored record, so the same length reads alike
// in all of them.
QString DistanceText(double inches) {
  return FormatDistance(inches, 3, false, false);
}

}  // namespace volume_commands_detail
}  // namespace

// Every path returns true, also when there is nothing to do or the user declines, so the result
// does not tell whether a volume was computed.
bool CSelectionVolumeCommand::Start() {
  using namespace volume_commands_detail;
  DrawingDocument* document = GetDocument();
  CDrawObjectPtrArray selected;
  if (document == nullptr || !GetSelectedObjects(selected))
    return true;
  UnhighlightObjects(selected);
  // Other objects in the selection are passed over without a message. m_faces holds plain pointers
  // to objects it does not own.
  for (CDrawObject* object : selected.Objects()) {
    if (IsSurfaceFace(*object))
      m_faces.push_back(object);
  }
  if (m_faces.empty())
    return true;
  // Names differing only in case become one entry, in the spelling of the first face met: faces
  // named Ground, GROUND and Design give the two entries Ground and Design.
  for (CDrawObject* face : m_faces) {
    const QString name = GetSurfaceName(*face);
    if (!ContainsIgnoringCase(m_names, name))
      m_names << name;
  }
  // The offer is made only for a single name. False means the user has declined or has already
  // seen a message; true does not promise a second name, so the count is tested again below.
  if (m_names.size() == 1 && !OfferBorderBaseSurface())
    return true;
  if (m_names.size() < 2) {
    tv::MessageBox(QStringLiteral("Selection must contain at least one surface."), MB_OK);
    return true;
  }
  CVolumeDlg dialog(*this);
  const tv::CustomMessageBox box{dialog.windowTitle(), dialog.windowTitle(), MB_OK, {QStringLiteral("Close")}, IDOK};
  // The dialog is handed over as a closure together with a one-button description of it. Dialog,
  // description and command all stay alive on this call's side until ShowCustom returns.
  tv::CurrentMessageBoxService().ShowCustom(box, [&dialog] { return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL; });
  return true;
}

// Collects the distinct vertices of the displayed borders, triangulates them after the user
// agrees, and adds the faces to both the document and m_faces. True is also returned when m_names
// still has one entry, which leaves the closing message to Start. The document is not tested here
// because Start has already done so.
bool CSelectionVolumeCommand::OfferBorderBaseSurface() {
  DrawingDocument* document = GetDocument();
  std::vector<Point3D> points;
  PlanPointIndex index(0.00001);
  for (const auto& slot : document->GetObjectArray()) {
    CDrawObject* object = std::to_address(slot);
    // Erased objects can still be in the array, so they are filtered out along with those on
    // layers that are not displayed.
    if (object->IsErased() || !object->IsTinBorder() || !document->GetLayerTable().IsObjectDisplayed(*object))
      continue;
    std::vector<Point3D> vertices;
    object->Get3DPoints(vertices);
    for (const Point3D& p : vertices) {
      if (index.Find(points, p, 0.00001, true) < 0) {
        // The index records the position the point is about to take, so this must come before
        // push_back; in the other order each entry would refer to the place after its point.
        index.Add(p, int(points.size()));
        points.push_back(p);
      }
    }
  }
  // A triangle needs three points, so fewer cannot give a surface.
  if (points.size() <= 2) {
    tv::MessageBox(
        QStringLiteral("Only one surface layer found and no border is visible for automatic base surface creation."),
        MB_OK);
    return false;
  }
  // No and Cancel have the same effect: both end the command.
  if (tv::MessageBox(QStringLiteral("Only one surface layer found, create a base surface from border points?"),
                     MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
    return false;
  // The proposed layer goes into the settings before the dialog is created, and the style is read
  // from the settings only after the dialog has been confirmed.
  GetSettingValues()->_3DSurfaceLayer = document->GetLayerTable().FirstFreeOtherLayer();
  CSurfaceSettingsDlg settings(document);
  if (!settings.Ask())
    return true;  // the single surface stays; the caller says a second one is missing
  CDrawObjectArray faces;
  BuildSurfaceTinFromBorder(faces, points, {}, {}, SurfaceStyleFromSettings());
  if (faces.IsEmpty()) {
    tv::MessageBox(QStringLiteral("Base surface could not be computed."), MB_OK);
    return false;
  }
  // All faces come from one call with one style, so the first one gives the name for the whole
  // surface.
  const QString name = GetSurfaceName(*faces.GetAt(0));
  // Tested before anything is added, so a refused name leaves the document and m_faces as they
  // were.
  if (name.compare(m_names.front(), Qt::CaseInsensitive) == 0) {
    tv::MessageBox(QStringLiteral("Base surface and proposed surface cannot have the same name"), MB_OK);
    return true;
  }
  m_names << name;
  // The pointers are collected before the array is handed to the transaction, because it need not
  // still hold the faces afterwards.
  std::vector<CDrawObject*> added;
  for (const auto& slot : faces)
    added.push_back(std::to_address(slot));
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(faces);
  change.Commit();
  // The new faces must join m_faces as well as the document, since the calculation looks for a
  // surface's faces only there.
  m_faces.insert(m_faces.end(), added.begin(), added.end());
  return true;
}

// Works on the grid that the last calculation left in the calculator; before any calculation there
// is none and nothing is placed.
bool CSelectionVolumeCommand::AddSurfaceLabels() {
  using namespace volume_commands_detail;
  if (m_calculator.grid == nullptr)
    return false;
  // The columns can differ in length, so the cells are summed: columns of 4, 4 and 3 cells make a
  // progress range of 11.
  int cells = 0;
  for (const auto& column : m_calculator.grid->columns)
    cells += int(column.size());
  CProgressDialog progress;
  progress.m_caption = QStringLiteral("Surface Labels");
  progress.m_message = QStringLiteral("Creating Surface Label Text");
  progress.m_upper = cells;
  // Widgets can be shown only under a full QApplication; with a plain core application the work
  // runs without a visible window.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    progress.show();
  CDrawObjectArray labels;
  const bool made = PlaceSurfaceLabels(m_calculator, labels, [&progress](int cellsDone, int) {
    progress.SetProgressPos(cellsDone);
    // The request stays latched: after No the question comes again with the next cell.
    if (progress.IsCancelled() &&
        tv::MessageBox(QStringLiteral("Are you sure you want to cancel surface label creation?"),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
      return false;
    // The work runs on this thread, so without handling events here the progress window could
    // neither repaint nor receive the click on its cancel button.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kMaxPumpedEvents);
    return true;
  });
  progress.hide();
  // Labels made before a stop are still only in the local array, so leaving here adds none of them
  // to the drawing.
  if (!made || labels.IsEmpty())
    return false;
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(labels);
  change.Commit();
  return true;
}

// Splits m_faces into the two named sets, runs the calculator over them and formats its numbers.
// The texts are filled only on success, after the calculator has finished.
bool CSelectionVolumeCommand::CalculateVolumesByName(QString& cut, QString& fill, QString& area,
                                                     const QString& baseName, const QString& proposedName,
                                                     double gridSize) {
  using namespace volume_commands_detail;
  // Cleared before the first test, so every false return leaves empty texts. The dialog shows them
  // without looking at the result and takes an empty fill as "no calculation".
  cut.clear();
  fill.clear();
  area.clear();
  // A surface cannot be compared with itself, and names differing only in case count as the same
  // surface.
  if (baseName.isEmpty() || proposedName.isEmpty() || baseName.compare(proposedName, Qt::CaseInsensitive) == 0)
    return false;
  std::vector<CDrawObject*> base, proposed;
  // Faces of any further selected surface go into neither set and have no part in the result.
  for (CDrawObject* face : m_faces) {
    const QString name = GetSurfaceName(*face);
    if (name == baseName)
      base.push_back(face);
    else if (name == proposedName)
      proposed.push_back(face);
  }
  if (base.empty() || proposed.empty())
    return false;

  CProgressDialog progress;
  progress.m_caption = QStringLiteral("Volume Calculation");
  progress.m_message = QStringLiteral("Computing Cut/Fill Volumes");
  // Progress is counted in faces of both surfaces: 1200 base and 800 proposed faces give a range
  // of 2000.
  progress.m_upper = int(base.size() + proposed.size());
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    progress.show();
  double areaFeet = 0.0, cutYards = 0.0, fillYards = 0.0;
  // The callback decides whether the work goes on; it returns false only after a confirmed cancel,
  // and the calculation then ends without texts or a record.
  const bool done = m_calculator.ComputeCutFillVolumes(
      areaFeet, cutYards, fillYards, base, proposed, gridSize, [&progress](int facesDone, int) {
        progress.SetProgressPos(facesDone);
        // The request stays latched: after No the question comes again with the next face.
        if (progress.IsCancelled() &&
            tv::MessageBox(QStringLiteral("Are you sure you want to cancel Volume Calculations?"),
                           MB_YESNO | MB_ICONQUESTION) == IDYES)
          return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kMaxPumpedEvents);
        return true;
      });
  progress.hide();
  if (!done)
    return false;
  cut = FormatVolume(cutYards);
  fill = FormatVolume(fillYards);
  // The area arrives in square feet and is passed on in square inches, 144 to the square foot: 100
  // becomes 14400.
  area = FormatCogoArea(areaFeet * 144.0, true);
  DrawingDocument* document = GetDocument();
  // Names and values pair by position and become the first four columns of the report, so both
  // lists must keep the same order and length. Without a document the texts are still returned,
  // but no record is made.
  if (document != nullptr)
    CCogoReport(document->GetCurrentCogoData())
        .AddVolumeReportRecord(QStringLiteral("Volume Calculation"),
                               {QStringLiteral("Cut Volume"), QStringLiteral("Fill Volume"),
                                QStringLiteral("Common Area"), QStringLiteral("Grid Size")},
                               {cut, fill, area, DistanceText(gridSize)});
  return true;
}

// Builds the widgets, connects them, and only then fills in the names and preselects a base,
// because ChooseBase and UpdateStates use nearly all the widgets.
CVolumeDlg::CVolumeDlg(CSelectionVolumeCommand& command, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_command(command) {
  using namespace volume_commands_detail;
  setWindowTitle(QStringLiteral("Volume"));
  auto* outer = new QVBoxLayout(this);
  auto* surfaces = new QGroupBox(QStringLiteral("Surface Selection"), this);
  auto* grid = new QGridLayout(surfaces);
  m_base = new QComboBox(surfaces);
  m_proposed = new QComboBox(surfaces);
  grid->addWidget(new QLabel(QStringLiteral("Surface 1 (base) is on which layer:"), surfaces), 0, 0);
  grid->addWidget(m_base, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Surface 2 is on which layer:"), surfaces), 1, 0);
  grid->addWidget(m_proposed, 1, 1);
  m_deltaX = new QLineEdit(surfaces);
  m_deltaY = new QLineEdit(surfaces);
  m_deltaX->setReadOnly(true);
  m_deltaY->setReadOnly(true);
  grid->addWidget(new QLabel(QStringLiteral("Delta X:"), surfaces), 2, 0);
  grid->addWidget(m_deltaX, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Delta Y:"), surfaces), 3, 0);
  grid->addWidget(m_deltaY, 3, 1);
  outer->addWidget(surfaces);
  auto* sizeRow = new QHBoxLayout;
  m_gridSize = new QLineEdit(this);
  m_calculate = new QPushButton(QStringLiteral("Calculate"), this);
  sizeRow->addWidget(new QLabel(QStringLiteral("Grid Size:"), this));
  sizeRow->addWidget(m_gridSize);
  sizeRow->addWidget(m_calculate);
  outer->addLayout(sizeRow);
  auto* results = new QGroupBox(QStringLiteral("Calculations"), this);
  // Kept as a plain widget so that UpdateStates can enable or disable the whole result group at
  // once.
  m_results = results;
  auto* resultGrid = new QGridLayout(results);
  m_cut = new QLineEdit(results);
  m_fill = new QLineEdit(results);
  m_area = new QLineEdit(results);
  const QStringList labels{QStringLiteral("Cut"), QStringLiteral("Fill"), QStringLiteral("Common Area:")};
  // Fields and captions are matched by index, so the order here must follow that of the labels.
  QLineEdit* const fields[] = {m_cut, m_fill, m_area};
  for (int i = 0; i < 3; ++i) {
    fields[i]->setReadOnly(true);
    resultGrid->addWidget(new QLabel(labels[i], results), i, 0);
    resultGrid->addWidget(fields[i], i, 1);
  }
  outer->addWidget(results);
  auto* buttons = new QHBoxLayout;
  auto* report = new QPushButton(QStringLiteral("Report..."), this);
  m_labels = new QPushButton(QStringLiteral("Surface Labels..."), this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  buttons->addWidget(report);
  buttons->addWidget(m_labels);
  buttons->addStretch();
  buttons->addWidget(close);
  outer->addLayout(buttons);

  // The activated signal comes only from a choice by the user, not from setCurrentIndex. The code
  // can therefore refill the boxes without setting off these slots, and must call ChooseBase
  // itself when it preselects.
  connect(m_base, &QComboBox::activated, this, &CVolumeDlg::ChooseBase);
  connect(m_proposed, &QComboBox::activated, this, &CVolumeDlg::ChooseProposed);
  connect(m_calculate, &QPushButton::clicked, this, &CVolumeDlg::Calculate);
  connect(m_labels, &QPushButton::clicked, this, &CVolumeDlg::PlaceLabels);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(report, &QPushButton::clicked, this, [this] {
    if (DrawingDocument* document = m_command.GetDocument()) {
      // The records are read at each click, so a calculation made a moment ago is already in the
      // list.
      CVolumeCalcReportDlg reportDialog(document->GetCurrentCogoData(), this);
      reportDialog.exec();
    }
  });

  m_gridSize->setText(DistanceText(GetSettingValues()->VolumeGridDist));
  m_base->addItems(m_command.m_names);
  // Adding items to an empty combo box selects the first one; clearing that makes the user choose
  // a base.
  m_base->setCurrentIndex(-1);
  int preselected = -1;
  // Names are distinct without regard to case, so at most one can match. If none does and there
  // are exactly two, the first becomes the base: FG and EG give FG as base and leave EG as the
  // proposed surface. With three or more the choice stays open.
  for (int i = 0; i < m_command.m_names.size(); ++i) {
    if (m_command.m_names[i].compare(QStringLiteral("EXISTING"), Qt::CaseInsensitive) == 0)
      preselected = i;
  }
  if (preselected < 0 && m_command.m_names.size() == 2)
    preselected = 0;
  if (preselected >= 0) {
    m_base->setCurrentIndex(preselected);
    ChooseBase(preselected);
  }
  UpdateStates();
}

// Offers every name except the base as the proposed surface, so the same entry cannot be picked
// twice. An earlier proposed choice is dropped with the old list.
void CVolumeDlg::ChooseBase(int entry) {
  if (entry < 0)
    return;
  m_basePending = false;
  const QString base = m_base->itemText(entry);
  m_proposed->clear();
  for (const QString& name : m_command.m_names) {
    if (name != base)
      m_proposed->addItem(name);
  }
  // The first added name was selected automatically. It is cleared so that Calculate stays
  // disabled until the user chooses, unless only one name is left to choose.
  m_proposed->setCurrentIndex(-1);
  m_proposedPending = true;
  if (m_proposed->count() == 1) {
    m_proposed->setCurrentIndex(0);
    m_proposedPending = false;
  }
  UpdateStates();
  // Comes last because it reads the current text of both boxes; with the proposed choice still
  // open it returns at once.
  MeasureExtents();
}

void CVolumeDlg::ChooseProposed(int entry) {
  if (entry < 0)
    return;
  m_proposedPending = false;
  UpdateStates();
  MeasureExtents();
}

// Opens the controls in steps: a base enables the proposed list, and a proposed surface enables
// the grid size, Calculate and the results. Labels depend on a fill text, which is present only
// after a successful calculation.
void CVolumeDlg::UpdateStates() {
  m_proposed->setEnabled(!m_basePending);
  m_gridSize->setEnabled(!m_proposedPending);
  m_calculate->setEnabled(!m_proposedPending);
  m_results->setEnabled(!m_proposedPending);
  m_labels->setEnabled(!m_fill->text().isEmpty());
}

// Shows the width and height covered by both surfaces together. It scans the document and not
// m_faces, so displayed faces outside the selection count too. The last measured pair is
// remembered, and choosing it again skips the scan.
void CVolumeDlg::MeasureExtents() {
  using namespace volume_commands_detail;
  const QString base = m_base->currentText();
  const QString proposed = m_proposed->currentText();
  if (base.isEmpty() || proposed.isEmpty() || (base == m_measuredBase && proposed == m_measuredProposed))
    return;
  DrawingDocument* document = m_command.GetDocument();
  if (document == nullptr)
    return;
  CFRect baseBox, proposedBox;
  for (CDrawObject* face : LiveSurfaceFaces(document->GetObjectArray())) {
    if (!document->GetLayerTable().IsObjectDisplayed(*face))
      continue;
    const QString name = GetSurfaceName(*face);
    CFRect r;
    face->GetExtents(r);
    if (name.compare(base, Qt::CaseInsensitive) == 0)
      baseBox.UnionRect(r);
    else if (name.compare(proposed, Qt::CaseInsensitive) == 0)
      proposedBox.UnionRect(r);
  }
  // The deltas span the union and not the overlap: a base from x = 0 to 100 and a proposed surface
  // from 50 to 180 give a Delta X of 180.
  if (baseBox.IsValid() && proposedBox.HasArea())
    baseBox.UnionRect(proposedBox);
  m_deltaX->setText(DistanceText(baseBox.Width()));
  m_deltaY->setText(DistanceText(baseBox.Height()));
  // Stored only after the fields are set, so an early return never marks a pair as measured.
  m_measuredBase = base;
  m_measuredProposed = proposed;
}

void CVolumeDlg::Calculate() {
  const QString base = m_base->currentText();
  const QString proposed = m_proposed->currentText();
  if (base.isEmpty() || proposed.isEmpty())
    return;
  const double size = ParseDistance(m_gridSize->text());
  QString cut, fill, area;
  // The result can be ignored: on failure all three texts are empty, which blanks the fields and
  // makes UpdateStates disable the label button.
  m_command.CalculateVolumesByName(cut, fill, area, base, proposed, size);
  m_cut->setText(cut);
  m_fill->setText(fill);
  m_area->setText(area);
  UpdateStates();
}

void CVolumeDlg::PlaceLabels() {
  // The method is public and can be called without the button, so it repeats the button's
  // condition.
  if (m_fill->text().isEmpty())
    return;
  // The text height starts at one eighth of the grid size, so a grid of 120 gives 15. It is set
  // before the dialog is created, and the labels are placed only if that dialog is confirmed.
  GetSettingValues()->VolumeSurfaceLabelTextSize = ParseDistance(m_gridSize->text()) * 0.125;
  CSurfaceLabelTextDlg text(m_command.GetDocument(), this);
  if (text.Ask())
    m_command.AddSurfaceLabels();
}

// Accepting and rejecting both pass through here, so the grid size is remembered however the
// dialog is closed. A size of zero or less leaves the earlier setting alone.
void CVolumeDlg::done(int result) {
  const double size = ParseDistance(m_gridSize->text());
  if (size > 0.0)
    GetSettingValues()->VolumeGridDist = size;
  CDialogEx::done(result);
}

CVolumeCalcReportDlg::CVolumeCalcReportDlg(const std::vector<CCogoData>& records, QWidget* parent)
    : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Volume Calculation Report"));
  auto* outer = new QVBoxLayout(this);
  m_grid = new QTableWidget(this);
  outer->addWidget(m_grid);
  auto* buttons = new QHBoxLayout;
  auto* view = new QPushButton(QStringLiteral("View Text File..."), this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  buttons->addWidget(view);
  buttons->addStretch();
  buttons->addWidget(close);
  outer->addLayout(buttons);
  connect(view, &QPushButton::clicked, this, &CVolumeCalcReportDlg::ViewTextFile);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  const std::vector<VolumeReportRow> rows = ReadVolumeRecords(records);
  // Without records the table keeps no rows or columns, and only the buttons are usable.
  if (rows.empty())
    return;
  m_grid->setColumnCount(5);
  // The captions are ordinary cells in row 0 while the real headers are hidden, so WriteTextFile
  // writes them like any other row. Three records need four rows, with record r in row r + 1.
  m_grid->setRowCount(int(rows.size()) + 1);
  m_grid->horizontalHeader()->hide();
  m_grid->verticalHeader()->hide();
  const auto put = [this](int row, int column, const QString& text) {
    // The table takes ownership of the item, so it is not deleted here.
    m_grid->setItem(row, column, new QTableWidgetItem(text));
  };
  // The first record's names serve as captions for all rows. A list with fewer than four entries
  // gives empty cells, since value returns an empty string beyond the end.
  for (int c = 0; c < 4; ++c)
    put(0, c, rows.front().names.value(c));
  put(0, 4, QStringLiteral("Date Stamp"));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < 4; ++c)
      put(int(r) + 1, c, rows[r].values.value(c));
    put(int(r) + 1, 4, rows[r].date);
  }
  m_grid->resizeColumnsToContents();
  m_grid->resizeRowsToContents();
}

bool CVolumeCalcReportDlg::WriteTextFile(const QString& path) {
  // The selection does not limit the output: the loops below go through the whole table.
  if (m_grid->selectedItems().isEmpty())
    m_grid->selectAll();
  QStringList lines;
  for (int r = 0; r < m_grid->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
      const QTableWidgetItem* item = m_grid->item(r, c);
      // A cell that was never set has no item and is written as an empty field, which keeps the
      // later columns in place.
      cells << (item != nullptr ? item->text() : QString());
    }
    // Rows starting with this word are left out. The test comes before quoting, which could change
    // the text being compared.
    if (cells.value(0) == QStringLiteral("OPENED"))
      continue;
    // Quoting comes before joining, so that a comma inside a value such as 1,250 is not taken for
    // a column break.
    for (QString& cell : cells)
      cell = QuoteCsvField(cell);
    lines << cells.join(u',');
  }
  QString error;
  if (!WriteTextLines(path, lines, &error)) {
    tv::MessageBox(QStringLiteral("%1 could not be written.\n%2").arg(path, error), MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

void CVolumeCalcReportDlg::ViewTextFile() {
  const QString path = VolumeReportPath(GetSettingValues()->MiscPath);
  // The file is opened only after it was written; a failure has already been reported by
  // WriteTextFile.
  if (WriteTextFile(path))
    ShellOpenDocument(path);
}

// Shows the same report dialog as the volume dialog's button, without needing a selection. With no
// document it ends quietly.
bool CVolumeCalcReportCommand::Start() {
  if (DrawingDocument* document = GetDocument()) {
    CVolumeCalcReportDlg dialog(document->GetCurrentCogoData());
    const tv::CustomMessageBox box{dialog.windowTitle(), dialog.windowTitle(), MB_OK, {QStringLiteral("Close")}, IDOK};
    tv::CurrentMessageBoxService().ShowCustom(box, [&dialog] { return dialog.exec(); });
  }
  return true;
}

// Each row ties a typed command to its id and to the class that carries it out.
constexpr CommandRow kVolumeCommandsRows[] = {
    {".S3", CommandIds::kDotS3, RUNTIME_CLASS(CSelectionVolumeCommand)},
    {"/VCR", CommandIds::kSlashVCR, RUNTIME_CLASS(CVolumeCalcReportCommand), "Volume Calc Report",
     "Tessaline"},
};
COMMAND_FAMILY(VolumeCommands, CommandSet::kSurvey, kVolumeCommandsRows)
