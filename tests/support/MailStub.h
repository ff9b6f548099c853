// A stand-in "xdg-email" first on the PATH: it records its arguments and exits
// with the code the test chose, so the mail layer's whole road runs.
#pragma once

#include "util/MailMessage.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class MailStub {
public:
  MailStub() : m_oldPath(qgetenv("PATH")) {
    QFile script(Folder() + QStringLiteral("/xdg-email"));
    if (script.open(QIODevice::WriteOnly)) {
      script.write(
          "#!/bin/sh\n"
          "dir=$(dirname \"$0\")\n"
          ": > \"$dir/argv.part\"\n"
          "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$dir/argv.part\"; done\n"
          "mv \"$dir/argv.part\" \"$dir/argv\"\n"
          "echo x >> \"$dir/calls\"\n"
          "exit $(cat \"$dir/code\")\n");
      script.close();
      script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    SetExitCode(0);
    qputenv("PATH", Folder().toLocal8Bit() + ':' + m_oldPath);
    m_previous = SetMailResultObserver([this](int code) {
      m_results.append(code);
      m_loop.quit();
    });
  }
  ~MailStub() {
    SetMailResultObserver(std::move(m_previous));
    qputenv("PATH", m_oldPath);
  }
  MailStub(const MailStub&) = delete;
  MailStub& operator=(const MailStub&) = delete;

  [[nodiscard]] QString Folder() const { return m_folder.path(); }
  void SetExitCode(int code) {
    QFile file(Folder() + QStringLiteral("/code"));
    if (file.open(QIODevice::WriteOnly))
      file.write(QByteArray::number(code));
  }
  // The arguments of the last call.
  [[nodiscard]] QStringList LastArguments() const {
    QFile file(Folder() + QStringLiteral("/argv"));
    if (!file.open(QIODevice::ReadOnly))
      return {};
    QStringList arguments;
    for (const QByteArray& part : file.readAll().split('\0'))
      arguments.append(QString::fromLocal8Bit(part));
    arguments.removeLast();  // after the last terminator
    return arguments;
  }
  [[nodiscard]] int Calls() const {
    QFile file(Folder() + QStringLiteral("/calls"));
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
  }
  // Runs the event loop until the mail program's next result has arrived (the
  // timer only keeps a broken run from hanging). False when none came.
  bool WaitForResult() {
    const qsizetype before = m_told;
    if (m_results.size() == before) {
      QTimer guard;
      guard.setSingleShot(true);
      QObject::connect(&guard, &QTimer::timeout, &m_loop, &QEventLoop::quit);
      guard.start(60000);
      m_loop.exec();
    }
    m_told = m_results.size();
    return m_results.size() > before;
  }
  [[nodiscard]] int LastResult() const { return m_results.isEmpty() ? -100 : m_results.constLast(); }

private:
  QTemporaryDir m_folder;
  QByteArray m_oldPath;
  MailResultObserver m_previous;
  QEventLoop m_loop;
  QList<int> m_results;
  qsizetype m_told = 0;
};
