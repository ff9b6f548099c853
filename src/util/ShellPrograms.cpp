// Opening documents, web addresses and programs through the desktop, without a shell.
#include "util/ShellPrograms.h"

#include "util/FileHelpers.h"
#include "util/FormatText.h"
#include "util/PathHelpers.h"
#include "util/TextHelpers.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include <utility>

namespace {

class DesktopShellLauncher : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
  // xdg-open says by its exit code whether a program took the address (with no
  // browser it fails, where QDesktopServices only writes to standard error).
  void OpenUrlWithResult(const QUrl& url, std::function<void(bool)> opened) override {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty() &&
        StartProgramWithResult(opener, {url.toString()}, [opened](int code) { opened(code == 0); }))
      return;
    opened(OpenUrl(url));
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    return QProcess::startDetached(program, arguments);
  }
};

CShellLauncher*& InstalledLauncher() {
  static CShellLauncher* launcher = nullptr;
  return launcher;
}

// "https://...", "mailto:..."; a stored drive name such as "C:\x" is no address.
bool IsDesktopAddress(const QString& text) {
  if (text.startsWith(u'/'))
    return false;
  const QUrl url(text);
  return url.isValid() && url.scheme().size() >= 2;
}

// An executable file whose content is a binary or a script; a document stays a
// document even when its executable permission is set.
bool IsProgramFile(const QFileInfo& info) {
  if (!info.isFile() || !info.isExecutable())
    return false;
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  static const QByteArray kElfMagic = QByteArray::fromHex("7f454c46");
  const QByteArray head = file.read(4);
  return head == kElfMagic || head.startsWith("#!");
}

// The code of a file that is not there: its folder missing, or the file.
int MissingFileCode(const QString& file) {
  const QString folder = GetFileFolder(file);
  return !folder.isEmpty() && !FolderExists(folder) ? SE_ERR_PNF : SE_ERR_FNF;
}

int OpenWithDesktop(const QUrl& url) {
  return CurrentShellLauncher().OpenUrl(url) ? kShellOk : SE_ERR_NOASSOC;
}

int OpenLocalDocument(const QString& file) {
  return OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

// ShellOpenWithParams without its messages.
int OpenOrStart(const QString& file, const QString& parameters) {
  if (IsDesktopAddress(file))
    return OpenWithDesktop(QUrl(file));

  QString program;
  const QFileInfo info(file);
  if (info.exists()) {
    if (!IsProgramFile(info))
      return OpenLocalDocument(file);
    program = info.absoluteFilePath();
  } else if (!file.contains(u'/')) {
    program = QStandardPaths::findExecutable(file);
  }
  if (program.isEmpty())
    return MissingFileCode(file);
  return CurrentShellLauncher().StartProgram(program, QProcess::splitCommand(parameters))
             ? kShellOk
             : SE_ERR_ACCESSDENIED;
}

}  // namespace

void CShellLauncher::OpenUrlWithResult(const QUrl& url, std::function<void(bool)> opened) {
  opened(OpenUrl(url));
}

bool CShellLauncher::StartProgramWithResult(const QString& program, const QStringList& arguments,
                                            std::function<void(int)> finished) {
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, finished = std::move(finished)](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (finished)
                       finished(status == QProcess::NormalExit ? exitCode : -1);
                   });
  process->start(program, arguments);
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  return true;
}

CShellLauncher& CurrentShellLauncher() {
  static DesktopShellLauncher desktop;
  return InstalledLauncher() ? *InstalledLauncher() : desktop;
}

CShellLauncher* InstallShellLauncher(CShellLauncher* launcher) {
  return std::exchange(InstalledLauncher(), launcher);
}

int ShellOpenWithParams(const QString& file, const QString& parameters) {
  return OpenOrStart(file, parameters);
}

QString ShellOpenFailureText(const QString& file, int code) {
  if (code == SE_ERR_FNF)
    return FormatStr(QStringLiteral("Not able to find %s"), file);
  if (code == SE_ERR_PNF)
    return FormatStr(QStringLiteral("Not able to find file path %s"), GetFileFolder(file));
  if (code <= 32)
    return QStringLiteral("There is no association for the specified file type");
  return {};
}

int ShellOpenDocument(const QString& file) {
  if (IsDesktopAddress(file))
    return OpenWithDesktop(QUrl(file));

  int code = QFileInfo::exists(file) ? OpenLocalDocument(file) : MissingFileCode(file);
  if (code == SE_ERR_ASSOCINCOMPLETE || code == SE_ERR_NOASSOC)
    code = ShowOpenWithDialog(file);
  // A missing document is made, so that the user can write it.
  if ((code == SE_ERR_FNF || code == SE_ERR_PNF) && CreateEmptyFile(file))
    code = OpenLocalDocument(file);
  return code;
}

int ShowOpenWithDialog(const QString& /*file*/) {
  return SE_ERR_NOASSOC;
}

int OpenHelpFile(const QString& helpFile, int /*topic*/) {
  return ShellOpenWithParams(helpFile, QString());
}

QWindow* FindWindowByTitle(const QString& text) {
  if (qGuiApp == nullptr)
    return nullptr;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (ContainsNoCase(window->title().left(512), text))
      return window;
  }
  return nullptr;
}
