/*
 * Runs the two small option dialogs of the text table and the file chooser behind template load
 * and save. The options dialog works on its own copies of line colour, column widths and maximum
 * widths; a template load updates those copies at once, a template save writes them out, and the
 * caller reads them back through the getters. The grid line choice goes straight to the settings
 * instead, and only when OK passes the colour check. The chooser starts in the remembered table
 * folder and moves that folder to wherever the user picks a file.
 */
#include "components/ui/CBOMOptionsDlg.h"

#include "components/TextTableFiles.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "controls/CColourPicker.h"
#include "controls/FileDialogService.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pairs of label and pattern split by bars, with a double bar as the end; a further pair goes in
// before that end.
const QString kTemplateFilter = QStringLiteral("Comma Separated Values (*.csv)|*.csv|Text file (*.txt)|*.txt||");
constexpr int kPaletteColours = 256;

}  // namespace

// The fallback is joined by plain concatenation and the result is returned with its closing slash,
// the same form in which a chosen folder is remembered. mkpath also makes missing parent folders
// and does no harm when the folder exists.
QString TextTableFolder() {
  Settings& configuration = *GetSettingValues();
  QString folder = configuration.TextTablePath;
  if (folder.isEmpty())
    folder = GetDataFolder() + QStringLiteral("Text Table Files/");
  QDir().mkpath(folder);
  return folder;
}

// absolutePath gives the folder without a closing slash, so one is put back: the file
// D:/tables/a.csv gives D:/tables/ as the folder.
void RememberTextTableFolder(const QString& path) {
  SetTextTablePath(*GetSettingValues(), QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

// An empty result covers both a cancelled dialog and a No to the replace question, so callers need
// only one test.
QString ChooseTextTableFile(bool save, const QString& title, const QString& filter, const QString& fileName) {
  FileDialogRequest request;
  request.open = !save;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = QStringLiteral("csv");
  request.initialFolder = TextTableFolder();
  request.initialFileName = fileName;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return {};
  const QString path = answer.paths.front();
  if (save && QFileInfo::exists(path) &&
      !AskYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path)))
    return {};
  // Reached only once a file is settled, so a cancelled dialog or a refused replacement leaves the
  // remembered folder as it was.
  RememberTextTableFolder(path);
  return path;
}

// The widgets belong to their Qt parents, so the raw pointers need no delete. The picker writes
// its number into the edit, but typing in the edit does not move the picker; the edit's text is
// what OK reads.
CBOMOptionsDlg::CBOMOptionsDlg(int lineColor, const std::vector<int>& widths, const std::vector<double>& maxWidths,
                               QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_lineColor(lineColor), m_widths(widths), m_maxWidths(maxWidths) {
  setWindowTitle(QStringLiteral("Text Table Options"));
  auto* grid = new QGroupBox(QStringLiteral("Grid Properties"), this);
  m_colorEdit = new QLineEdit(QString::number(lineColor), grid);
  m_picker = new CColourPicker(grid);
  m_picker->SetupIndexPicker(lineColor);
  m_gridLines = new QCheckBox(QStringLiteral("Place with grid lines"), grid);
  m_gridLines->setChecked(GetSettingValues()->ShowGridLines != 0);
  auto* gridLayout = new QGridLayout(grid);
  gridLayout->addWidget(new QLabel(QStringLiteral("Line color:"), grid), 0, 0);
  gridLayout->addWidget(m_colorEdit, 0, 1);
  gridLayout->addWidget(m_picker, 0, 2);
  gridLayout->addWidget(m_gridLines, 1, 0, 1, 3);
  auto* columns = new QGroupBox(QStringLiteral("Column Widths"), this);
  auto* load = new QPushButton(QStringLiteral("Load Template"), columns);
  auto* save = new QPushButton(QStringLiteral("Save Template"), columns);
  auto* columnLayout = new QVBoxLayout(columns);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(load);
  buttonRow->addWidget(save);
  columnLayout->addLayout(buttonRow);
  columnLayout->addWidget(new QLabel(QStringLiteral("*Only the column widths are loaded and saved."), columns));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid);
  layout->addWidget(columns);
  layout->addWidget(buttons);
  connect(m_picker, &CColourPicker::SelectionChanged, this,
          [this](int number) { m_colorEdit->setText(QString::number(number)); });
  connect(load, &QPushButton::clicked, this, &CBOMOptionsDlg::OnLoadTemplate);
  connect(save, &QPushButton::clicked, this, &CBOMOptionsDlg::OnSaveTemplate);
  connect(buttons, &QDialogButtonBox::accepted, this, &CBOMOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CBOMOptionsDlg::reject);
}

// An empty edit keeps the colour the dialog was opened with. Text that is no whole number, or one
// out of range, keeps the dialog open with the focus back in the edit: 255 passes, 256 and -1 are
// refused. Nothing is stored before this check, so a refused OK leaves the grid line setting
// alone.
void CBOMOptionsDlg::accept() {
  const QString typed = m_colorEdit->text().trimmed();
  if (!typed.isEmpty()) {
    bool ok = false;
    const int number = typed.toInt(&ok);
    if (!ok || number < 0 || number >= kPaletteColours) {
      ShowMessage(QStringLiteral("The line color must be a palette number from 0 to 255."));
      m_colorEdit->setFocus();
      return;
    }
    m_lineColor = number;
  }
  GetSettingValues()->ShowGridLines = m_gridLines->isChecked() ? 1 : 0;
  CDialogEx::accept();
}

// Writes the present copies, so widths loaded from one template earlier in this dialog go into the
// next one saved.
bool CBOMOptionsDlg::SaveTemplate(const QString& path) {
  QString error;
  if (!WriteTextLines(path, TextTableTemplateLines(m_widths, m_maxWidths), &error)) {
    ShowMessage(QStringLiteral("The file <%1> could not be written.\n\n%2").arg(path, error));
    return false;
  }
  return true;
}

// A failed read returns before the parse, so the widths in hand stay as they were.
bool CBOMOptionsDlg::LoadTemplate(const QString& path) {
  QStringList lines;
  QString error;
  if (!ReadTextLines(path, lines, &error)) {
    ShowMessage(QStringLiteral("The file <%1> could not be opened.\n\n%2").arg(path, error));
    return false;
  }
  ParseTemplateLines(lines, m_widths, m_maxWidths);
  return true;
}

void CBOMOptionsDlg::OnSaveTemplate() {
  const QString path = ChooseTextTableFile(true, QStringLiteral("Save Template As"), kTemplateFilter,
                                           QStringLiteral("Default Cols"));
  if (!path.isEmpty())
    SaveTemplate(path);
}

void CBOMOptionsDlg::OnLoadTemplate() {
  const QString path = ChooseTextTableFile(false, QStringLiteral("Open"), kTemplateFilter);
  if (!path.isEmpty())
    LoadTemplate(path);
}

// Stores no result itself: the caller reads the two boxes after the dialog closes and has to look
// at the dialog's result first, since a box changed before Cancel stays changed.
CBOMTableSetup::CBOMTableSetup(bool keepWidths, bool stripBlanks, QWidget* parent)
    : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("BOM Table Setup"));
  m_keep = new QCheckBox(QStringLiteral("Keep existing column widths"), this);
  m_keep->setChecked(keepWidths);
  m_strip = new QCheckBox(QStringLiteral("Strip blank lines from incoming data"), this);
  m_strip->setChecked(stripBlanks);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_keep);
  layout->addWidget(m_strip);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CBOMTableSetup::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CBOMTableSetup::reject);
}
