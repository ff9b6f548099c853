// The opt-in automation channel: other programs of the same user run macros
// and read their results through a local socket in the user's runtime folder.
// One request per line, UTF-8: "Macro <text>" answers "OK"; "Val" and "Str"
// answer the macro processor's numeric and text result once the running macro
// has ended. A connection from another user is closed unanswered, and while a
// macro sent here runs, starting a program needs the user's consent.
#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QTimer;
class CShellLauncher;

// What the channel drives; the program's is the macro processor.
class AutomationTarget {
public:
  virtual ~AutomationTarget() = default;
  virtual void RunMacro(const QString& text) = 0;
  [[nodiscard]] virtual bool IsMacroRunning() const = 0;
  [[nodiscard]] virtual double Value() const = 0;
  [[nodiscard]] virtual QString Text() const = 0;
};

// The macro processor and the command processor of the running program.
AutomationTarget& ProgramAutomationTarget();

class AutomationChannel : public QObject {
  Q_OBJECT
public:
  // Answers the user's yes (true) or no to starting the program.
  using ConsentFn = std::function<bool(const QString& program)>;

  // The runtime folder's "trelvar-automation" socket; empty `path`: that one.
  AutomationChannel(AutomationTarget& target, ConsentFn consent, const QString& path = QString());
  ~AutomationChannel() override;

  // Listens; false with the reason when the folder is not the user's own
  // (mode 0700), another copy already listens there, or the socket fails.
  bool Start(QString* reason = nullptr);
  [[nodiscard]] const QString& Path() const { return m_path; }
  // The program's runtime folder socket path.
  static QString DefaultPath();
  // The user's opt-in ("AutomationChannel" in the program's settings store); off by default.
  static bool IsEnabled();

  // Answers the requests that waited for the macro and gives the program
  // starts back to the user once it has ended; a timer calls it while one runs.
  void CheckMacroEnded();

private:
  struct Waiting {
    QPointer<QLocalSocket> socket;
    bool text = false;
  };
  void WatchMacro();
  void Accept();
  void Serve(QLocalSocket* socket);
  void AnswerWhenIdle(QLocalSocket* socket, bool text);
  void EndMacroWatch();

  AutomationTarget& m_target;
  ConsentFn m_consent;
  QString m_path;
  std::unique_ptr<QLocalServer> m_server;
  class AskingLauncher;
  std::unique_ptr<AskingLauncher> m_launcher;  // installed while a macro sent here runs
  CShellLauncher* m_previousLauncher = nullptr;
  QTimer* m_macroWatch = nullptr;
  std::vector<Waiting> m_waiting;
};

// The peer's user id of a connected local socket (SO_PEERCRED); -1 when unknown.
long long PeerUserId(QLocalSocket& socket);
