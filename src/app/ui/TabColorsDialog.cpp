// The tab colour dialog and its command.
#include "app/ui/TabColorsDialog.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CListBoxEx.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrintTabColours.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Lets the user give print settings files a tab colour and repaints the drawing tabs to match. The
// command builds the dialog on the stack and runs it modally; the dialog lists the "*.pra" files
// of the settings folder beside a list of 256 colours. Choosing a file loads its stored colour,
// and Apply() writes the chosen one back and then emits Applied, which the command answers by
// refreshing the tabs of the current document. Nothing is written until Apply or OK is pressed.
IMPLEMENT_SERIAL(CTabColorsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kColorCount = 256;

}  // namespace

CTabColorsDialog::CTabColorsDialog(const CPrintSettingsFiles& files, const QString& currentName,
                                   QWidget* parent)
    : QDialog(parent), m_files(files) {
  setWindowTitle(QStringLiteral("Tab Colors"));
  setObjectName(QStringLiteral("TabColors"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Print Settings Files"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Tab Color:"), this), 0, 1);
  m_names = new QListWidget(this);
  m_names->setObjectName(QStringLiteral("PrintSettingsFiles"));
  grid->addWidget(m_names, 1, 0);
  m_colors = new CListBoxEx(this);
  m_colors->setObjectName(QStringLiteral("TabColor"));
  m_colors->SetDrawingMode(CListBoxEx::kColors);
  // Rows are added in colour order, so a row's index is its colour number; Color() and
  // SelectColor() rely on that.
  for (int i = 0; i < kColorCount; ++i)
    m_colors->addItem(QString::number(i));
  grid->addWidget(m_colors, 1, 1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* apply = box->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
  apply->setObjectName(QStringLiteral("Apply"));
  grid->addWidget(box, 2, 0, 1, 2);
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  // OK closes the dialog only when the write succeeded; after a failure it stays open so that
  // another file or Cancel can be chosen.
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    if (Apply())
      accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

  const QFileInfoList found =
      QDir(m_files.Folder())
          .entryInfoList({QStringLiteral("*.pra")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  int current = -1;
  for (const QFileInfo& info : found) {
    // Only the last suffix is dropped: "site.v2.pra" is listed as "site.v2". Should two names
    // differ only in case, the later one wins.
    if (info.completeBaseName().compare(currentName.trimmed(), Qt::CaseInsensitive) == 0)
      current = m_names->count();
    m_names->addItem(info.completeBaseName());
  }
  connect(m_names, &QListWidget::currentRowChanged, this, &CTabColorsDialog::SelectFile);
  // Without a match the first file is taken; an empty folder gives -1, which SelectFile() ignores.
  SelectFile(current >= 0 ? current : (m_names->count() > 0 ? 0 : -1));
}

QString CTabColorsDialog::SettingsName() const {
  const QListWidgetItem* item = m_names->currentItem();
  return item ? item->text() : QString();
}

int CTabColorsDialog::Color() const {
  return std::max(0, m_colors->GetFirstSelected());
}

// A number outside 0..255 leaves the colour list as it was.
void CTabColorsDialog::SelectColor(int color) {
  if (color >= 0 && color < kColorCount) {
    m_colors->SelectOnly(color);
    m_colors->scrollToItem(m_colors->item(color));
  }
}

void CTabColorsDialog::SelectFile(int row) {
  if (row < 0 || row >= m_names->count())
    return;
  if (m_names->currentRow() != row) {
    // Without the blocker, setCurrentRow() would emit currentRowChanged and enter this method a
    // second time. After a user's click the row is already current and this step is skipped.
    const QSignalBlocker quiet(m_names);
    m_names->setCurrentRow(row);
  }
  SelectColor(m_files.GetPrintSettingsTabColor(m_names->item(row)->text()));
}

bool CTabColorsDialog::Apply() {
  const QString name = SettingsName();
  // With no file selected there is nothing to write, and true still lets OK close the dialog.
  if (name.isEmpty())
    return true;
  if (!m_files.SetPrintSettingsTabColor(name, Color())) {
    ShowMessageBox(QStringLiteral("The tab colour could not be written to the print settings file:\n%1")
                       .arg(QDir(m_files.Folder()).filePath(name + QStringLiteral(".pra"))),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  emit Applied();
  return true;
}

bool CTabColorsCommand::Start() {
  Settings& configuration = *GetSettingValues();
  const CPrintSettingsFiles files;
  CTabColorsDialog dialog(files, configuration.PrinterSettingsName, QApplication::activeWindow());
  DrawingDocument* document = Host().GetDocument();
  // The captured locals outlive every call, since Applied is emitted only while exec() runs below.
  // Without a document the colour is still stored, just not shown.
  const auto refresh = [&] {
    if (document)
      RefreshPrintTabColours(document->GetDrawingTabs(), configuration, files);
  };
  QObject::connect(&dialog, &CTabColorsDialog::Applied, &dialog, refresh);
  dialog.exec();
  return true;
}

constexpr CommandRow kTabColorsRows[] = {
    {"/TABCOLORS", CommandIds::kSlashTABCOLORS, RUNTIME_CLASS(CTabColorsCommand), nullptr, nullptr, 0},
};
COMMAND_FAMILY(TabColors, CommandSet::kMain, kTabColorsRows)
