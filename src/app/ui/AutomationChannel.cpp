// The opt-in automation channel over a local socket of the user's own.
#include "app/ui/AutomationChannel.h"

#include "commands/CMacroProcessor.h"
#include "platform/Folders.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kWatchMs = 50;
constexpr qint64 kMaxRequestBytes = 1 << 16;  // a longer line ends the connection
constexpr int kProbeMs = 200;

class ProgramTarget : public AutomationTarget {
public:
  void RunMacro(const QString& text) override { RunMacroText(text); }
  [[nodiscard]] bool IsMacroRunning() const override { return GetMacroProcessor().IsActive(); }
  [[nodiscard]] double Value() const override { return GetMacroProcessor().LastValue(); }
  [[nodiscard]] QString Text() const override { return GetMacroProcessor().LastString(); }
};

}  // namespace

AutomationTarget& ProgramAutomationTarget() {
  static ProgramTarget target;
  return target;
}

long long PeerUserId(QLocalSocket& socket) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials)
    return -1;
  return static_cast<long long>(credentials.uid);
}

// Passes every call on, but asks the user before a program starts.
class AutomationChannel::AskingLauncher : public CShellLauncher {
public:
  AskingLauncher(CShellLauncher& next, ConsentFn consent) : m_next(next), m_consent(std::move(consent)) {}
  bool OpenUrl(const QUrl& url) override { return m_next.OpenUrl(url); }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    if (!m_consent || !m_consent(program))
      return false;
    return m_next.StartProgram(program, arguments);
  }
private:
  CShellLauncher& m_next;
  ConsentFn m_consent;
};

AutomationChannel::AutomationChannel(AutomationTarget& target, ConsentFn consent, const QString& path)
    : m_target(target), m_consent(std::move(consent)), m_path(path.isEmpty() ? DefaultPath() : path) {}

AutomationChannel::~AutomationChannel() {
  EndMacroWatch();
  if (m_launcher && &CurrentShellLauncher() == m_launcher.get())
    InstallShellLauncher(m_previousLauncher);
  m_server.reset();
}

QString AutomationChannel::DefaultPath() {
  const QString folder = tv::RuntimeFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("trelvar-automation"));
}

bool AutomationChannel::IsEnabled() {
  return ReadRegKeyInt(QStringLiteral("AutomationChannel")) != 0;
}

bool AutomationChannel::Start(QString* reason) {
  const auto fail = [reason](const QString& why) {
    if (reason)
      *reason = why;
    return false;
  };
  if (m_path.isEmpty())
    return fail(QStringLiteral("There is no runtime folder for the automation channel."));
  const QString folder = QFileInfo(m_path).absolutePath();
  if (!tv::IsPrivateFolder(folder))
    return fail(QStringLiteral("The folder %1 is not private to this user (mode 0700).").arg(folder));
  {
    // A socket left by a copy that crashed answers nobody; a live one belongs to another copy.
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(kProbeMs))
      return fail(QStringLiteral("Another copy of the program already listens on %1.").arg(m_path));
  }
  QLocalServer::removeServer(m_path);
  m_server = std::make_unique<QLocalServer>();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_path)) {
    const QString why = m_server->errorString();
    m_server.reset();
    return fail(QStringLiteral("The automation channel could not listen on %1: %2").arg(m_path, why));
  }
  connect(m_server.get(), &QLocalServer::newConnection, this, &AutomationChannel::Accept);
  return true;
}

void AutomationChannel::Accept() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (PeerUserId(*socket) != static_cast<long long>(::geteuid())) {
      socket->abort();  // another user's process: no answer at all
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Serve(socket); });
    if (socket->bytesAvailable() > 0)
      Serve(socket);
  }
}

void AutomationChannel::Serve(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    const QString line = QString::fromUtf8(socket->readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (line.startsWith(QLatin1String("Macro "))) {
      if (!m_launcher) {
        m_launcher = std::make_unique<AskingLauncher>(CurrentShellLauncher(), m_consent);
        m_previousLauncher = InstallShellLauncher(m_launcher.get());
      }
      m_target.RunMacro(line.mid(6));
      WatchMacro();
      socket->write("OK\n");
    } else if (line == QLatin1String("Val") || line == QLatin1String("Str")) {
      AnswerWhenIdle(socket, line == QLatin1String("Str"));
    } else {
      socket->write("ERROR unknown request\n");
    }
  }
  if (socket->bytesAvailable() > kMaxRequestBytes)
    socket->abort();
}

void AutomationChannel::AnswerWhenIdle(QLocalSocket* socket, bool text) {
  // Answered once the macro has ended, without a nested event loop.
  if (m_target.IsMacroRunning()) {
    m_waiting.push_back({QPointer<QLocalSocket>(socket), text});
    WatchMacro();
    return;
  }
  QString answer = text ? m_target.Text() : QString::number(m_target.Value(), 'g', 17);
  answer.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
  socket->write(answer.toUtf8() + '\n');
}

void AutomationChannel::WatchMacro() {
  if (m_macroWatch)
    return;
  m_macroWatch = new QTimer(this);
  connect(m_macroWatch, &QTimer::timeout, this, &AutomationChannel::CheckMacroEnded);
  m_macroWatch->start(kWatchMs);
}

void AutomationChannel::CheckMacroEnded() {
  if (m_target.IsMacroRunning())
    return;
  EndMacroWatch();
  const std::vector<Waiting> waiting = std::exchange(m_waiting, {});
  for (const Waiting& request : waiting) {
    if (request.socket)
      AnswerWhenIdle(request.socket, request.text);
  }
}

void AutomationChannel::EndMacroWatch() {
  if (m_macroWatch) {
    m_macroWatch->stop();
    m_macroWatch->deleteLater();
    m_macroWatch = nullptr;
  }
  // Taken out only while it is the one installed; one installed over it keeps it alive.
  if (m_launcher && &CurrentShellLauncher() == m_launcher.get()) {
    InstallShellLauncher(m_previousLauncher);
    m_launcher.reset();
  }
}
