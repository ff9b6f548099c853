// Writing the session log, one line at a time so a crash loses no written line.
#include "settings/commands/SessionLog.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "util/RegistryValues.h"
#include "util/UserFeedback.h"

#include <QFile>

void CSessionLog::Start() {
  m_on = true;
  m_fileName = MakeLogFileName(QDateTime::currentDateTime());
  PlayConfirmSound();
}

void CSessionLog::Write(const QString& line) const {
  if (!m_on || line.startsWith(QStringLiteral("!/LOG")))
    return;
  QFile file(GetFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    return;
  // Text mode writes LF as it is here; the log's lines end with CR LF.
  file.write((line + QStringLiteral("\r\n")).toUtf8());
}

QString CSessionLog::GetFilePath() const { return GetLogsFolder() + m_fileName; }

QString CSessionLog::MakeLogFileName(const QDateTime& time) {
  return QStringLiteral("Log_") + time.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
}

CSessionLog& GetSessionLog() {
  static CSessionLog log;
  return log;
}

void StartLogIfWanted() {
  if (ReadRegString(kLogOnAtStartupKey, QString(), QStringLiteral("off")) == QStringLiteral("ON"))
    GetSessionLog().Start();
}
