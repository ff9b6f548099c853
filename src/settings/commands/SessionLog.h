// The session log: a text file in the logs folder to which the command
// processor appends the start and end of every command and other parts their
// trace lines, while the user has it switched on.
#pragma once

#include <QDateTime>
#include <QString>

class CSessionLog {
public:
  // On, with a new file named by the time: a new log begins.
  void Start();
  void Stop() { m_on = false; }
  // Appends the line (CR LF) while on; the log command's own line is left out.
  // A file that cannot be opened loses the line.
  void Write(const QString& line) const;
  [[nodiscard]] bool IsOn() const { return m_on; }
  [[nodiscard]] QString GetFileName() const { return m_fileName; }
  // The logs folder + the file name.
  [[nodiscard]] QString GetFilePath() const;

  // "Log_YYYYMMDDhhmmss.txt".
  [[nodiscard]] static QString MakeLogFileName(const QDateTime& time);

private:
  bool m_on = false;
  QString m_fileName = QStringLiteral("Log.txt");
};

// The one log of the run.
CSessionLog& GetSessionLog();
// Starts the log when "Log\OnAtStartup" reads "ON" exactly.
void StartLogIfWanted();
// The registry key of the start-up switch and its values.
inline const QString kLogOnAtStartupKey = QStringLiteral("Log\\OnAtStartup");
