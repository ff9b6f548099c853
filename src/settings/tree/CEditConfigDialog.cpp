// The configuration file editor.
#include "settings/tree/CEditConfigDialog.h"

#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "util/CommandIds.h"
#include "util/FileResult.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Edits one settings file at a time as plain text and feeds it back into the running program.
// OpenFileDialog and OpenConfigurationFile load the text with ShowFile and, if that succeeds,
// record path and kind through SetCurrent; SaveFile writes to that path and then calls Reload,
// which picks the reader by m_kind. The pairs in this filter run in the order of the Kind
// enumeration, so the dialog's one-based filter index is the kind itself. Adding or moving a pair
// means changing the enumeration as well.
const QString CEditConfigDialog::kFilter = QStringLiteral(
    "Configuration files (*.cfg)|*.cfg|Linetypes file (*.lst)|*.lst|Hatches file (*.lst)|*.lst|Palette files "
    "(*.pal)|*.pal|Macros file (*.fil)|*.fil|PrintPlot file (*.fil)|*.fil|Pen Table files (*.gpt)|*.gpt|Batch files "
    "(*.zqm)|*.zqm|Video Menus (*.zqv)|*.zqv|Kestrin Batch (*.mcr)|*.mcr|Kestrin Menu (.mnu)|*.mnu|All files "
    "(*.*)|*.*||");

namespace {
const QString kCurrentConfiguration = QStringLiteral("Current Configuration");
}

CEditConfigDialog::CEditConfigDialog(CConfiguration& configuration, QWidget* parent)
    : CDialogEx(kTemplate, parent),
      m_configuration(configuration),
      m_label(new QLabel(this)),
      m_text(new QPlainTextEdit(this)),
      m_reload(new QPushButton(QStringLiteral("&Reload"), this)) {
  setWindowTitle(QStringLiteral("Edit Configuration"));
  EnableContextHelp(static_cast<int>(CommandIds::kEC));
  setSizeGripEnabled(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  SetItemId(m_label, 1283);
  SetItemId(m_text, 1221);
  SetItemId(m_reload, 1330);
  auto* open = new QPushButton(QStringLiteral("&Open ..."), this);
  auto* openMain = new QPushButton(QStringLiteral("Open &Trelvar.cfg"), this);
  auto* save = new QPushButton(QStringLiteral("&Save"), this);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  for (QPushButton* button : {open, openMain, save, m_reload, close})
    button->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  layout->addWidget(m_text, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {open, openMain, save, m_reload})
    buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(open, &QPushButton::clicked, this, [this] { OpenFileDialog(); });
  connect(openMain, &QPushButton::clicked, this, [this] { OpenConfigurationFile(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveFile(); });
  connect(m_reload, &QPushButton::clicked, this, [this] { Reload(); });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  resize(720, 540);

  // The running configuration as it would be written, straight from memory.
  QString text = configuration.ConfigurationFileText();
  // The final newline would show as an empty last line in the editor, so one is removed.
  if (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  m_text->setPlainText(text);
  m_label->setText(kCurrentConfiguration);
  // The text came from memory, yet its target is the main configuration file: Save replaces that
  // file with the text shown.
  m_path = configuration.GetCfgPath() + QStringLiteral("Trelvar.cfg");
  m_kind = kConfiguration;
  m_reload->setEnabled(true);
}

QString CEditConfigDialog::LabelText() const {
  return m_label->text();
}

bool CEditConfigDialog::ReloadEnabled() const {
  return m_reload->isEnabled();
}

// Called after the file's text has been shown, so path, kind and label describe what the editor
// holds. Kinds from kOlderBatch up have no reader here, which is why their Reload button is
// disabled.
void CEditConfigDialog::SetCurrent(const QString& path, int kind) {
  m_path = path;
  m_kind = kind;
  m_label->setText(path);
  m_reload->setEnabled(kind < kOlderBatch);
}

// Changes the text alone; path and kind stay with the caller, so a failed read leaves the previous
// file as the target of Save.
bool CEditConfigDialog::ShowFile(const QString& path) {
  QStringList lines;
  QString error;
  if (!ReadTextLines(path, lines, &error)) {
    ShowMessageBox(QStringLiteral("Unable to open %1\n%2").arg(path, error), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_text->setPlainText(lines.join(QLatin1Char('\n')));
  return true;
}

// Linetypes, hatches, palettes and the other kinds not named here share the data folder.
QString CEditConfigDialog::StartFolder(int kind) const {
  if (kind == kConfiguration)
    return m_configuration.GetCfgPath();
  if (kind == kBatch || kind == kOlderBatch)
    return m_configuration.GetBatchPath();
  return m_configuration.GetDataFolder();
}

bool CEditConfigDialog::OpenFileDialog() {
  FileDialogRequest request;
  request.open = true;
  request.filter = kFilter;
  request.filterIndex = m_kind;
  request.defaultExtension = QStringLiteral("cfg");
  request.initialFolder = StartFolder(m_kind);
  // One folder is pushed per filter pair, in the same order. The two older kinds get an empty
  // string instead of being left out, which would shift the folders after them.
  for (int kind = kConfiguration; kind <= kAllFiles; ++kind)
    request.typeFolders.push_back(kind == kOlderBatch || kind == kOlderMenu ? QString() : StartFolder(kind));
  SuspendDigitizer();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  if (!ShowFile(path))
    return false;
  // The chosen filter decides the kind, not the file's extension: a .lst file picked under "All
  // files" becomes kAllFiles and can't be reloaded. The clamp turns an index outside the
  // enumeration into the nearest kind, 0 into kConfiguration.
  SetCurrent(path, std::clamp(answer.filterIndex, static_cast<int>(kConfiguration), static_cast<int>(kAllFiles)));
  return true;
}

void CEditConfigDialog::OpenConfigurationFile() {
  const QString path = m_configuration.GetCfgPath() + QStringLiteral("Trelvar.cfg");
  if (ShowFile(path))
    SetCurrent(path, kConfiguration);
}

// The result tells about the write alone. Reload runs once the file is on disk, because its
// readers take the path and not the editor's text, and it shows its own messages.
bool CEditConfigDialog::SaveFile() {
  QStringList lines = m_text->toPlainText().split(QLatin1Char('\n'));
  QString error;
  if (!WriteTextLines(m_path, lines, &error)) {
    ShowMessageBox(QStringLiteral("Unable to save %1\n%2\nThe file was not changed.").arg(m_path, error),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  Reload();
  return true;
}

void CEditConfigDialog::Reload() {
  if (m_kind >= kOlderBatch)
    return;
  switch (m_kind) {
    case kConfiguration:
      // The configuration reads the file first. If that fails, the return leaves the editor's text
      // and the label as they were.
      if (!m_configuration.OnOpenDocument(m_path)) {
        ShowMessageBox(QStringLiteral("Unable to open %1\n%2").arg(m_path, m_configuration.LastReadError),
                       MB_OK | MB_ICONEXCLAMATION);
        return;
      }
      // Shows the file again from disk, so text typed since the last save is replaced. The other
      // kinds leave the editor alone.
      ShowFile(m_path);
      break;
    case kLinetypes:
      ShowResultMessages(m_configuration.SetLinetypeFile(m_path));
      break;
    case kPalette:
      if (!m_configuration.LoadPaletteFile(m_path))
        ShowMessageBox(QStringLiteral("Unable to open %1").arg(m_path), MB_OK | MB_ICONEXCLAMATION);
      break;
    case kMacroOptions:
      m_configuration.ReadMacroOptions(m_path);
      break;
    case kPrintPlot:
      GetConfigServices().ReadPrintPlotFile(m_configuration, m_path);
      break;
    case kVideoMenu:
      SetMenuName(m_configuration, m_path);
      break;
    default:
      // Hatch lists, batch macros and pen tables are read where they are used.
      break;
  }
  // Replaces the "Current Configuration" label of a freshly opened dialog, as the text now stands
  // for this file.
  m_label->setText(m_path);
}
