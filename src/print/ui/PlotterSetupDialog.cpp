// The plotter set-up dialog: opening from the stored settings, picking a
// model or a paper, and OK storing every choice.
#include "print/ui/PlotterSetupDialog.h"

#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "print/PlotPort.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "util/NumberText.h"

namespace {

constexpr int kPlotterSetupTemplate = 1400;

// The output buttons: label and port code.
struct OutputButton {
  const char* label;
  int code;
};
constexpr OutputButton kOutputButtons[] = {
    {"COM&1", 1}, {"COM&2", 2},  {"COM&3", 3}, {"COM&4", 4}, {"&LPT1", 5}, {"L&PT2", 6},
    {"L&PT3", 7}, {"L&PT4", 8}, {"&File", kHPGLCommFile}, {"&Spooler", kHPGLCommSpooler}};

int ResolutionOf(double curveStepFactor) {
  if (curveStepFactor >= 1.0)
    return 0;
  if (curveStepFactor >= 0.75)
    return 1;
  return curveStepFactor >= 0.5 ? 2 : 3;
}

QLineEdit* NamedField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  return field;
}

}  // namespace

CPlotterSetupDialog::CPlotterSetupDialog(std::vector<CPlotterInfo> models, const QString& plotFile,
                                         QWidget* parent)
    : CDialogEx(kPlotterSetupTemplate, parent), m_models(std::move(models)), m_plotFile(plotFile) {
  setWindowTitle(QStringLiteral("Plotter Setup"));
  Settings& c = *GetSettingValues();

  m_plotters = new QListWidget(this);
  m_plotters->setObjectName(QStringLiteral("plotters"));
  m_papers = new QListWidget(this);
  m_papers->setObjectName(QStringLiteral("papers"));
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(QStringLiteral("Plotters:"), this), 0, 0);
  lists->addWidget(new QLabel(QStringLiteral("Paper Sizes:"), this), 0, 1);
  lists->addWidget(m_plotters, 1, 0);
  lists->addWidget(m_papers, 1, 1);

  auto* output = new QGroupBox(QStringLiteral("Output to:"), this);
  auto* outputGrid = new QGridLayout(output);
  m_output = new QButtonGroup(this);
  int column = 0;
  for (const OutputButton& b : kOutputButtons) {
    auto* button = new QRadioButton(QString::fromLatin1(b.label), output);
    m_output->addButton(button, b.code);
    outputGrid->addWidget(button, column / 4, column % 4);
    ++column;
  }
  m_device = NamedField("device", output);
  m_file = NamedField("file", output);
  m_queue = NamedField("queue", output);
  auto* browseFile = new QPushButton(QStringLiteral("..."), output);
  outputGrid->addWidget(new QLabel(QStringLiteral("Device:"), output), 3, 0);
  outputGrid->addWidget(m_device, 3, 1, 1, 3);
  outputGrid->addWidget(new QLabel(QStringLiteral("File:"), output), 4, 0);
  outputGrid->addWidget(m_file, 4, 1, 1, 2);
  outputGrid->addWidget(browseFile, 4, 3);
  outputGrid->addWidget(new QLabel(QStringLiteral("Queue:"), output), 5, 0);
  outputGrid->addWidget(m_queue, 5, 1, 1, 3);

  auto* line = new QGroupBox(QStringLiteral("Port Configuration:"), this);
  auto* lineForm = new QFormLayout(line);
  m_baud = new QComboBox(line);
  m_baud->addItems({QStringLiteral("19200"), QStringLiteral("9600"), QStringLiteral("4800"), QStringLiteral("2400"),
                    QStringLiteral("1200")});
  m_dataBits = new QComboBox(line);
  m_dataBits->addItems({QStringLiteral("8"), QStringLiteral("7")});
  m_stopBits = new QComboBox(line);
  m_stopBits->addItems({QStringLiteral("1"), QStringLiteral("2")});
  m_parity = new QComboBox(line);
  m_parity->addItems({QStringLiteral("NO"), QStringLiteral("EVEN"), QStringLiteral("ODD")});
  lineForm->addRow(QStringLiteral("Baud Rate:"), m_baud);
  lineForm->addRow(QStringLiteral("Data Bits:"), m_dataBits);
  lineForm->addRow(QStringLiteral("Stop Bits:"), m_stopBits);
  lineForm->addRow(QStringLiteral("Parity:"), m_parity);

  auto* plotter = new QGroupBox(QStringLiteral("Plotter configuration"), this);
  auto* plotterForm = new QFormLayout(plotter);
  m_pens = NamedField("pens", plotter);
  m_thickness = NamedField("thickness", plotter);
  plotterForm->addRow(QStringLiteral("Number of pens:"), m_pens);
  auto* thicknessRow = new QHBoxLayout;
  thicknessRow->addWidget(m_thickness);
  thicknessRow->addWidget(new QLabel(QStringLiteral("mm -  (used by Fills && LW)"), plotter));
  plotterForm->addRow(QStringLiteral("Plotter pen thickness:"), thicknessRow);

  auto* commands = new QGroupBox(QStringLiteral("Plot Command File"), this);
  auto* commandsRow = new QHBoxLayout(commands);
  m_commandFile = NamedField("commandFile", commands);
  auto* browseCommands = new QPushButton(QStringLiteral("..."), commands);
  commandsRow->addWidget(m_commandFile);
  commandsRow->addWidget(browseCommands);

  m_custom = new QCheckBox(QStringLiteral("Use custom paper size"), this);
  m_width = NamedField("width", this);
  m_length = NamedField("length", this);
  auto* custom = new QHBoxLayout;
  custom->addWidget(m_custom);
  custom->addWidget(new QLabel(QStringLiteral("Width:"), this));
  custom->addWidget(m_width);
  custom->addWidget(new QLabel(QStringLiteral("Length:"), this));
  custom->addWidget(m_length);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* right = new QVBoxLayout;
  right->addWidget(line);
  right->addWidget(plotter);
  auto* middle = new QHBoxLayout;
  middle->addWidget(output);
  middle->addLayout(right);
  auto* all = new QVBoxLayout(this);
  all->addLayout(lists);
  all->addLayout(middle);
  all->addWidget(commands);
  all->addLayout(custom);
  all->addWidget(buttons);

  // Opening: the models, the stored plotter picked, its papers, the stored settings.
  for (const CPlotterInfo& model : m_models)
    m_plotters->addItem(model.name);
  if (c.PlotterDevice.isEmpty() && !m_models.empty())
    c.PlotterDevice = m_models.front().name;
  int row = 0;
  for (int i = 0; i < int(m_models.size()); ++i) {
    if (m_models[size_t(i)].name.compare(c.PlotterDevice, Qt::CaseInsensitive) == 0) {
      row = i;
      break;
    }
  }
  if (!m_models.empty()) {
    m_plotters->setCurrentRow(row);
    m_record = m_models[size_t(row)];
  }
  FillPapers();
  if (c.PaperIndex >= 0 && c.PaperIndex < m_papers->count()) {
    // The selected row's size becomes the stored paper size.
    m_papers->setCurrentRow(c.PaperIndex);
    c.PaperSizeX = m_record.papers[size_t(c.PaperIndex)].x;
    c.PaperSizeY = m_record.papers[size_t(c.PaperIndex)].y;
  }
  if (!c.PlotterDevice.isEmpty()) {
    m_record.name = c.PlotterDevice;
    m_record.unitsPerInch = c.DPI;
    m_record.type = c.Type;
    m_record.pens = c.Pens;
    m_record.baud = c.Baud;
    m_record.dataBits = c.DataBits;
    m_record.stopBits = c.StopBits;
    m_record.parity = c.Parity;
    m_record.hardwareHandshaking = c.Handshaking;
    m_record.paperIndex = c.PaperIndex;
    m_record.paperSize = {c.PaperSizeX, c.PaperSizeY};
  }
  const PlotPortAddress port = ParsePlotPort(c.Comm);
  if (QAbstractButton* button = m_output->button(port.comm))
    button->setChecked(true);
  else
    m_output->button(kHPGLCommFile)->setChecked(true);
  m_device->setText(port.comm == kHPGLCommSpooler ? QString() : port.device);
  m_queue->setText(port.comm == kHPGLCommSpooler ? port.device : QString());
  m_file->setText(m_plotFile);
  m_resolution = ResolutionOf(c.CurveStepFactor);
  m_baud->setCurrentText(QString::number(PlotterBaudRate(m_record.baud)));
  m_stopBits->setCurrentIndex(m_record.stopBits == 2 ? 1 : 0);
  m_dataBits->setCurrentIndex(m_record.dataBits == 7 ? 1 : 0);
  m_parity->setCurrentIndex(m_record.parity == 'E' ? 1 : m_record.parity == 'O' ? 2 : 0);
  m_commandFile->setText(c.PlotCommandFile);
  m_thickness->setText(QString::number(c.PenThickness));
  m_pens->setText(QString::number(c.Pens));
  m_custom->setChecked(c.UseCustomSize != 0);
  m_width->setText(QString::number(c.CustomPaperSizeX));
  m_length->setText(QString::number(c.CustomPaperSizeY));
  UpdateEnabling();
  m_opening = false;

  connect(m_plotters, &QListWidget::currentRowChanged, this, &CPlotterSetupDialog::PickModel);
  connect(m_papers, &QListWidget::currentRowChanged, this, &CPlotterSetupDialog::PickPaper);
  connect(m_custom, &QCheckBox::toggled, this, [this](bool on) {
    GetSettingValues()->UseCustomSize = on ? 1 : 0;
    UpdateEnabling();
  });
  connect(m_output, &QButtonGroup::idClicked, this, [this](int code) {
    // A port button puts its own device in the field.
    if (IsSerialPlotPort(code) || IsParallelPlotPort(code))
      m_device->setText(DefaultPlotPortDevice(code));
    UpdateEnabling();
  });
  connect(browseCommands, &QPushButton::clicked, this, &CPlotterSetupDialog::BrowseCommandFile);
  connect(browseFile, &QPushButton::clicked, this, &CPlotterSetupDialog::BrowsePlotFile);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPlotterSetupDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPlotterSetupDialog::reject);
}

void CPlotterSetupDialog::FillPapers() {
  const QSignalBlocker blocker(m_papers);
  m_papers->clear();
  for (const CFPoint& paper : m_record.papers)
    m_papers->addItem(QStringLiteral("%1 , %2").arg(PaperLengthToText(paper.x), PaperLengthToText(paper.y)));
}

void CPlotterSetupDialog::PickModel(int row) {
  if (m_opening || row < 0 || row >= int(m_models.size()))
    return;
  Settings& c = *GetSettingValues();
  m_record = m_models[size_t(row)];
  FillPapers();
  c.PaperIndex = 0;
  if (!m_record.papers.empty()) {
    c.PaperSizeX = m_record.papers.front().x;
    c.PaperSizeY = m_record.papers.front().y;
    m_record.paperSize = m_record.papers.front();
    const QSignalBlocker blocker(m_papers);
    m_papers->setCurrentRow(0);
  }
  c.Pens = m_record.pens;
  m_pens->setText(QString::number(m_record.pens));
}

void CPlotterSetupDialog::PickPaper(int row) {
  if (m_opening || row < 0 || row >= int(m_record.papers.size()))
    return;
  Settings& c = *GetSettingValues();
  m_record.paperSize = m_record.papers[size_t(row)];
  m_record.paperIndex = row;
  c.PaperSizeX = m_record.paperSize.x;
  c.PaperSizeY = m_record.paperSize.y;
  c.PaperIndex = row;
}

void CPlotterSetupDialog::UpdateEnabling() {
  const int code = m_output->checkedId();
  m_device->setEnabled(IsSerialPlotPort(code) || IsParallelPlotPort(code));
  m_file->setEnabled(code == kHPGLCommFile || code == kHPGLCommSpooler);
  m_queue->setEnabled(code == kHPGLCommSpooler);
  const bool custom = m_custom->isChecked();
  m_width->setEnabled(custom);
  m_length->setEnabled(custom);
  m_papers->setEnabled(!custom);
}

void CPlotterSetupDialog::BrowseCommandFile() {
  FileDialogRequest request;
  request.title = QStringLiteral("Plot Command File");
  request.filter = QStringLiteral("Plot command file (*.cmd;*.txt)|*.cmd;*.txt||");
  request.defaultExtension = QStringLiteral("CMD");
  request.initialFolder = GetSettingValues()->PlotPath;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (answer.accepted && !answer.paths.isEmpty())
    m_commandFile->setText(answer.paths.first());
}

void CPlotterSetupDialog::BrowsePlotFile() {
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Plot File");
  request.filter = QStringLiteral("Plot file (*.plt)|*.plt||");
  request.defaultExtension = QStringLiteral("PLT");
  request.initialFolder = GetSettingValues()->PlotPath;
  request.initialFileName = QFileInfo(m_file->text()).fileName();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (answer.accepted && !answer.paths.isEmpty())
    m_file->setText(answer.paths.first());
}

void CPlotterSetupDialog::accept() {
  // Every typed value first: one that is wrong changes nothing.
  bool ok = false;
  const int pens = ParseCInteger(m_pens->text().trimmed(), &ok);
  if (!ok || pens < 1 || pens > 256) {
    ShowMessageBox(QStringLiteral("Number of pens: enter a whole number from 1 to 256."), MB_OK | MB_ICONWARNING);
    return;
  }
  double thickness = ParseCNumber(m_thickness->text().trimmed(), &ok);
  if (!ok) {
    ShowMessageBox(QStringLiteral("Plotter pen thickness: enter a number of millimetres."), MB_OK | MB_ICONWARNING);
    return;
  }
  const double width = ParseCNumber(m_width->text().trimmed(), &ok);
  bool lengthOk = false;
  const double length = ParseCNumber(m_length->text().trimmed(), &lengthOk);
  if (m_custom->isChecked() && (!ok || !lengthOk || width <= 0.0 || length <= 0.0)) {
    ShowMessageBox(QStringLiteral("Custom paper size: enter a width and a length above 0."), MB_OK | MB_ICONWARNING);
    return;
  }
  const int code = m_output->checkedId();
  PlotPortAddress port{code, QString()};
  if (IsSerialPlotPort(code) || IsParallelPlotPort(code)) {
    port.device = m_device->text().trimmed();
    if (port.device.isEmpty())
      port.device = DefaultPlotPortDevice(code);
    if (!port.device.startsWith(u'/')) {
      ShowMessageBox(QStringLiteral("Device: enter the path of the port's device, such as /dev/ttyUSB0."),
                     MB_OK | MB_ICONWARNING);
      return;
    }
  } else if (code == kHPGLCommSpooler) {
    port.device = m_queue->text().trimmed();
    if (port.device.isEmpty() || port.device.contains(QRegularExpression(QStringLiteral("[\\s/;=]")))) {
      ShowMessageBox(QStringLiteral("Queue: enter the name of a printer queue."), MB_OK | MB_ICONWARNING);
      return;
    }
  }
  if ((code == kHPGLCommFile || code == kHPGLCommSpooler) && m_file->text().trimmed().isEmpty()) {
    ShowMessageBox(QStringLiteral("File: enter the name of the plot file."), MB_OK | MB_ICONWARNING);
    return;
  }

  Settings& c = *GetSettingValues();
  c.Comm = PlotPortSettingText(port);
  static constexpr double kSteps[] = {1.0, 0.75, 0.5, 0.25};
  c.CurveStepFactor = kSteps[m_resolution];
  m_record.baud = m_baud->currentText().toInt();
  m_record.stopBits = m_stopBits->currentText().toInt();
  m_record.dataBits = m_dataBits->currentText().toInt();
  m_record.parity = m_parity->currentIndex() == 1 ? 'E' : m_parity->currentIndex() == 2 ? 'O' : 'N';
  c.UseCustomSize = m_custom->isChecked() ? 1 : 0;
  if (c.UseCustomSize) {
    c.CustomPaperSizeX = width;
    c.CustomPaperSizeY = length;
  }
  m_record.pens = pens;
  if (m_plotters->currentRow() >= 0)
    c.PlotterDevice = m_plotters->currentItem()->text();
  c.DPI = m_record.unitsPerInch;
  c.Type = m_record.type;
  c.Pens = m_record.pens;
  c.Baud = m_record.baud;
  c.DataBits = m_record.dataBits;
  c.StopBits = m_record.stopBits;
  c.Parity = m_record.parity;
  c.Handshaking = m_record.hardwareHandshaking;
  c.PaperIndex = std::max(0, m_papers->currentRow());
  const CFPoint paper = c.UseCustomSize ? CFPoint{c.CustomPaperSizeX, c.CustomPaperSizeY} : m_record.paperSize;
  c.PaperSizeX = paper.x;
  c.PaperSizeY = paper.y;
  c.PlotCommandFile = m_commandFile->text().trimmed();
  if (thickness < 0.1)
    thickness = 0.1;
  c.PenThickness = thickness;
  m_plotFile = m_file->text().trimmed();
  CDialogEx::accept();
}

bool RunPlotterSetupDialog(QString& plotFile) {
  QString models = PlotterModelsPath();
  if (!QFileInfo::exists(models))
    models = tv::ProgramFolder() + QStringLiteral("Plotters.cfg");
  CPlotterSetupDialog dialog(ReadPlotterModels(models), plotFile, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted)
    return false;
  plotFile = dialog.PlotFile();
  return true;
}
