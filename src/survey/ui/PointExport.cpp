#include "survey/ui/PointExport.h"

#include "app/DrawingDocument.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/PointFiles.h"
#include "survey/PointNumbers.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

IMPLEMENT_SERIAL(CSelectionPointExportCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kExportUnitFactors[] = {1.0, 12.0, 1.0 / 25.4, 1.0 / 2.54, 39.37007874015748};

}  // namespace

double ExportUnitFactor(int unitIndex) {
  return kExportUnitFactors[std::clamp(unitIndex, 0, 4)];
}

CExportPointsOptionsDlg::CExportPointsOptionsDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Export Points Options"));
  auto* layout = new QVBoxLayout(this);
  auto* notice =
      new QLabel(QStringLiteral(" Some of the selected points do not have assigned point numbers. Point "
                                "Numbers will automatically be assigned. Please set the Starting Index."),
                 this);
  notice->setWordWrap(true);
  SetItemId(notice, 1283);
  layout->addWidget(notice);
  auto* grid = new QGridLayout;
  auto* startLabel = new QLabel(QStringLiteral("Point Number Starting Index:"), this);
  SetItemId(startLabel, 1284);
  m_startEdit = new QLineEdit(this);
  SetItemId(m_startEdit, 1221);
  grid->addWidget(startLabel, 0, 0);
  grid->addWidget(m_startEdit, 0, 1);
  auto* highest = new QLabel(this);
  SetItemId(highest, 1619);
  grid->addWidget(highest, 1, 0, 1, 2);
  layout->addLayout(grid);
  m_layouts = new QButtonGroup(this);
  const char* layouts[2] = {"PtNum, North, East, Elev, Desc", "PtNum, X, Y, Z, Desc"};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(layouts[i]), this);
    SetItemId(radio, 1378 + i);
    m_layouts->addButton(radio, i);
    layout->addWidget(radio);
  }
  m_commaBox = new QCheckBox(QStringLiteral("Append comma to the end of each line"), this);
  SetItemId(m_commaBox, 1272);
  layout->addWidget(m_commaBox);
  auto* unitRow = new QHBoxLayout;
  m_units = new QComboBox(this);
  SetItemId(m_units, 1295);
  for (const char* unit : {"Inch", "Feet", "Millimeter", "Centimeter", "Meter"})
    m_units->addItem(QString::fromLatin1(unit));
  m_decimalEdit = new QLineEdit(this);
  SetItemId(m_decimalEdit, 1222);
  unitRow->addWidget(m_units);
  unitRow->addWidget(m_decimalEdit);
  unitRow->addWidget(new QLabel(QStringLiteral("Decimal Value"), this));
  layout->addLayout(unitRow);
  m_useUnassignedBox = new QCheckBox(QStringLiteral("UnAssigned Z  ="), this);
  SetItemId(m_useUnassignedBox, 1303);
  m_codeEdit = new QLineEdit(this);
  SetItemId(m_codeEdit, 1223);
  m_zeroBox = new QCheckBox(QStringLiteral("Zero Z UnAssigned"), this);
  SetItemId(m_zeroBox, 1304);
  layout->addWidget(m_useUnassignedBox);
  layout->addWidget(m_codeEdit);
  layout->addWidget(m_zeroBox);
  connect(m_useUnassignedBox, &QCheckBox::toggled, m_codeEdit, &QWidget::setEnabled);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

bool CExportPointsOptionsDlg::Ask() {
  m_startEdit->setText(m_startIndex);
  for (const int id : {1221, 1283, 1284})
    DisableItem(id, m_mixed ? 0 : 1);
  SetItemText(1619, m_highest.isEmpty()
                        ? QString()
                        : QStringLiteral("* highest pt num in drawing : %1 *").arg(m_highest));
  m_layouts->button(m_northEast ? 0 : 1)->setChecked(true);
  m_commaBox->setChecked(m_appendComma);
  m_units->setCurrentIndex(m_unitIndex);
  m_decimalEdit->setText(QString::number(m_decimals));
  m_useUnassignedBox->setChecked(m_useUnassigned);
  m_codeEdit->setText(m_unassignedCode);
  m_codeEdit->setEnabled(m_useUnassigned);
  m_zeroBox->setChecked(m_zeroUnassigned);
  const tv::CustomMessageBox box{
      windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  m_startIndex = m_startEdit->text().trimmed();
  m_northEast = m_layouts->checkedId() != 1;
  m_appendComma = m_commaBox->isChecked();
  m_unitIndex = std::max(0, m_units->currentIndex());
  m_decimals = std::clamp(m_decimalEdit->text().toInt(), 0, 8);
  m_useUnassigned = m_useUnassignedBox->isChecked();
  m_unassignedCode = m_codeEdit->text();
  m_zeroUnassigned = m_zeroBox->isChecked();
  return true;
}

bool CSelectionPointExportCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return true;
  if (!m_append) {
    UpdatePromptBar(kPromptBar, QStringLiteral("Export Points"));
    if (!GetSelectedObjects(m_objects))
      return true;
  }
  std::vector<CPointObject*> points;
  int numbered = 0;
  for (CDrawObject* object : m_objects.Objects()) {
    if (CPointObject* point = AsLiveSurveyPoint(object)) {
      points.push_back(point);
      numbered += point->HasPointNumber() ? 1 : 0;
    }
  }
  const bool sort = numbered == int(points.size());

  Settings& settings = *GetSettingValues();
  CExportPointsOptionsDlg options;
  options.m_mixed = numbered > 0 && !sort;
  QString highest;
  if (FindHighestPointNumber(document->GetObjectArray(), highest) && options.m_mixed) {
    options.m_highest = highest;
    options.m_startIndex = QString::number((PointNumberValue(highest) + 100) / 100 * 100);
  }
  options.m_appendComma = settings.AppendCommaToExportedPoints != 0;
  options.m_unitIndex = std::clamp(settings.Unit - 1, 0, 4);
  options.m_decimals = settings.ExportPointDecimalValue;
  options.m_useUnassigned = settings.UseUnAssignedZValue != 0;
  options.m_unassignedCode = settings.UnAssignedZValue;
  options.m_zeroUnassigned = settings.ZeroZisUnAssigned != 0;
  if (!options.Ask())
    return true;
  settings.ExportPointDecimalValue = options.m_decimals;
  settings.AppendCommaToExportedPoints = options.m_appendComma ? 1 : 0;
  settings.UseUnAssignedZValue = options.m_useUnassigned ? 1 : 0;
  settings.UnAssignedZValue = options.m_unassignedCode;
  settings.ZeroZisUnAssigned = options.m_zeroUnassigned ? 1 : 0;

  QStringList lines;
  // Unnumbered points count on from the starting index itself.
  QString next = options.m_startIndex.isEmpty() ? QStringLiteral("1") : options.m_startIndex;
  for (CPointObject* point : points) {
    ExportPoint e;
    if (point->HasPointNumber()) {
      e.number = point->PointNumberText();
    } else {
      e.number = next;
      next = NextPointNumber(next);
    }
    Point3D p;
    point->Get3DVertex(p, 0);
    e.x = p.x;
    e.y = p.y;
    e.z = p.z;
    e.hasElevation = point->Has3DVertex(0);
    point->GetDescription(e.description);
    lines << ExportPointLine(e, options.m_northEast, options.m_decimals,
                             ExportUnitFactor(options.m_unitIndex), options.m_appendComma);
  }
  if (sort)
    SortLinesByNumber(lines);

  QString path = m_fileName;
  if (path.isEmpty()) {
    FileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral("Export Points to File");
    request.filter = QStringLiteral("ASCII Point File (*.txt)|*.txt||");
    request.defaultExtension = QStringLiteral("txt");
    request.initialFolder = settings.ASCIIPath;
    request.initialFileName = QFileInfo(document->GetDrawingName()).completeBaseName();
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty())
      return true;
    path = answer.paths.front();
    if (QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".txt");
    if (QFileInfo::exists(path) &&
        tv::MessageBox(
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
            MB_YESNO | MB_ICONWARNING) != IDYES)
      return true;
  }
  WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastSurveyPtFilename"), path, true);
  const FileResult result = WritePointFile(path, lines, m_append);
  if (!result.ok)
    ShowFileResult(result);
  return true;
}

constexpr CommandRow kPointExportCommandsRows[] = {
    {".S9", CommandIds::kDotS9, RUNTIME_CLASS(CSelectionPointExportCommand)},
};
COMMAND_FAMILY(PointExportCommands, CommandSet::kSurvey, kPointExportCommandsRows)
