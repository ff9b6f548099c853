// The session log's command, its dialog and what the dialog does with the file.
#include "settings/commands/LogCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CDrawObject.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "settings/commands/SessionLog.h"
#include "settings/commands/SupportMail.h"
#include "util/CommandIds.h"
#include "util/FormatText.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

// Switches the session log on, or shows a modal dialog for it when it is already running. The
// dialog's buttons pass their work to free functions, so mailing, copying and checking need no
// dialog of their own. Log switches act at the click, not when the dialog closes. The startup
// choice and the last copy folder are kept as registry strings, while the running log itself is
// shared through GetSessionLog().
IMPLEMENT_SERIAL(CLogCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kDropboxPathKey = QStringLiteral("DropboxPath");

}  // namespace

bool CLogCommand::Start() {
  CSessionLog& log = GetSessionLog();
  if (!log.IsOn()) {
    log.Start();
    return true;
  }
  // exec() returns only after the dialog has closed, so it can live on the stack, and its buttons'
  // lambdas never outlast it.
  CLogDialog dialog(GetDocument(), QApplication::activeWindow());
  dialog.exec();
  return true;
}

// The document may be null: only the database check uses it, and that button then does nothing.
// The controls are children of the dialog, so Qt deletes them with it.
CLogDialog::CLogDialog(DrawingDocument* document, QWidget* parent)
    : CDialogEx(557, parent), m_document(document) {
  setWindowTitle(QStringLiteral("Log Mgr"));
  // F1 opens the help's page of the log.
  EnableContextHelp(int(CommandIds::kSlashLOG));
  auto* layout = new QVBoxLayout(this);
  m_on = new QRadioButton(QStringLiteral("Turn Log ON"), this);
  m_off = new QRadioButton(QStringLiteral("Turn Log OFF"), this);
  (GetSessionLog().IsOn() ? m_on : m_off)->setChecked(true);
  SetItemId(m_on, kLogOn);
  SetItemId(m_off, kLogOff);
  layout->addWidget(m_on);
  layout->addWidget(m_off);
  // A click, not a toggle: "Turn Log ON" again begins a new file.
  connect(m_on, &QRadioButton::clicked, this, [] {
    GetSessionLog().Stop();
    GetSessionLog().Start();
  });
  connect(m_off, &QRadioButton::clicked, this, [] { GetSessionLog().Stop(); });

  auto addButton = [this, layout](const QString& text, int id, auto action) {
    auto* button = new QPushButton(text, this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
    // focused one. With this off, Enter stays with "Close", the default button.
    button->setAutoDefault(false);
    SetItemId(button, id);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, action);
  };
  addButton(QStringLiteral("View Current Log File"), kView, [] {
    // The path is asked for at the click, since "Turn Log ON" may have begun another file while
    // the dialog was open.
    const QString path = GetSessionLog().GetFilePath();
    const int code = ShellOpenWithParams(path, QString());
    if (code != kShellOk)
      ShowMessageBox(ShellOpenFailureText(path, code), MB_OK | MB_ICONEXCLAMATION);
  });
  addButton(QStringLiteral("Email Log File"), kEmail, [] { MailLogFile(); });
  addButton(QStringLiteral("Save Log File to Dropbox"), kDropbox, [this] { CopyLogToFolder(); });
  addButton(QStringLiteral("Run Database Check"), kCheck, [this] {
    if (m_document)
      RunDatabaseCheck(*m_document);
  });

  m_atStartup = new QCheckBox(QStringLiteral("Turn ON at startup"), this);
  SetItemId(m_atStartup, kOnAtStartup);
  // Only the exact text "ON" ticks the box. It is set before toggled is connected, so showing the
  // stored value does not write it back.
  m_atStartup->setChecked(ReadRegString(kLogOnAtStartupKey, QString(), QStringLiteral("off")) ==
                          QStringLiteral("ON"));
  connect(m_atStartup, &QCheckBox::toggled, this, [](bool on) {
    WriteRegString(kLogOnAtStartupKey, QString(), on ? QStringLiteral("ON") : QStringLiteral("off"), true);
  });
  layout->addWidget(m_atStartup);

  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close);
}

// The file dialog starts in the folder of the last successful copy, or in the logs folder when
// none is stored. The folder is stored only after a copy has succeeded, so cancelling or failing
// keeps the old one.
void CLogDialog::CopyLogToFolder() {
  const CSessionLog& log = GetSessionLog();
  QString folder = ReadRegString(kDropboxPathKey, QString(), QString());
  if (folder.isEmpty())
    folder = GetLogsFolder();
  // The file name is appended directly: without the slash "C:/Logs" and "a.txt" would give
  // "C:/Logsa.txt".
  if (!folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  QFileDialog dialog(this, QStringLiteral("Select Dropbox Folder"), folder + log.GetFileName(),
                     QStringLiteral("Filter (*.txt)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString target = dialog.selectedFiles().constFirst();
  if (!CopyLogFile(log.GetFilePath(), target)) {
    ShowMessageBox(FormatStr2(QStringLiteral("The log file %s could not be copied to %s."), log.GetFilePath(), target),
                   MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  WriteRegString(kDropboxPathKey, QString(), GetFileFolder(target), true);
}

MailMessage LogFileMail() {
  const CSessionLog& log = GetSessionLog();
  const QString name = ReadRegString(kCustomerNameKey, QString(), QString());
  MailMessage message;
  message.subject = name.isEmpty() ? log.GetFileName()
                                   : FormatStr2(QStringLiteral("Log file from %s : %s"), name, log.GetFileName());
  message.body = QStringLiteral("Log file attached");
  message.attachments = {log.GetFilePath()};
  return message;
}

void MailLogFile(std::function<void(bool)> done) { SendSupportMail(LogFileMail(), std::move(done)); }

bool CopyLogFile(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  // Written aside and renamed over the target, so a failed copy leaves it whole.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  // Copies in blocks of at most 65536 bytes, so a long log is never held in memory whole. An empty
  // source skips the loop and still gives an empty target.
  while (!in.atEnd()) {
    const QByteArray block = in.read(1 << 16);
    // An empty block before the end means that reading failed, and a short write means that the
    // target could not take it all. Either way the temporary file is dropped and the old target
    // stays.
    if (block.isEmpty() || out.write(block) != block.size()) {
      out.cancelWriting();
      return false;
    }
  }
  // The read error is tested first, so commit() does not replace the target with a partial copy.
  // Without a commit, QSaveFile discards what was written.
  return in.error() == QFileDevice::NoError && out.commit();
}

void RunDatabaseCheck(DrawingDocument& document) {
  const WaitCursor wait;
  const CSessionLog& log = GetSessionLog();
  const int count = document.GetObjectCount();
  log.Write(FormatInt(QStringLiteral("Database check Start: %d objects"), count));
  for (int i = 0; i < count; ++i) {
    const CDrawObject* object = document.GetObjectAt(i);
    // An empty slot counts as type 0, which lies outside 1 to 25, so it is logged like an unknown
    // type. The logged location is the zero-based index: the first object is location 0.
    const int type = object ? object->GetTypeCode() : 0;
    if (type < 1 || type > 25)
      log.Write(FormatInt(QStringLiteral("Invalid entity at location %d"), i));
  }
  log.Write(QStringLiteral("Database check Complete"));
  BeepUnlessExpert(0);
}

constexpr CommandRow kLogCommandRows[] = {
    {"/LOG", CommandIds::kSlashLOG, RUNTIME_CLASS(CLogCommand)},
};
COMMAND_FAMILY(LogCommand, CommandSet::kMain, kLogCommandRows)
