// "/LOG": switches the session log on, or while it is on opens "Log Mgr" to
// switch it, view, mail or copy the file and check the drawing's objects.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "util/MailMessage.h"

#include <functional>

class DrawingDocument;
class QRadioButton;
class QCheckBox;

class CLogCommand : public CCommand {
  DECLARE_SERIAL(CLogCommand)

public:
  bool Start() override;
};

class CLogDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kLogOn = 1378, kLogOff = 1379, kView = 1313, kEmail = 1314, kDropbox = 1315, kCheck = 1316,
               kOnAtStartup = 1272 };
  explicit CLogDialog(DrawingDocument* document, QWidget* parent = nullptr);

private:
  void CopyLogToFolder();
  DrawingDocument* m_document;
  QRadioButton* m_on = nullptr;
  QRadioButton* m_off = nullptr;
  QCheckBox* m_atStartup = nullptr;
};

// Mails the log file to support: subject the file name, or "Log file from %s :
// %s" with the customer name; body "Log file attached".
void MailLogFile(std::function<void(bool)> done = {});
// The mail MailLogFile hands over.
[[nodiscard]] MailMessage LogFileMail();
// Copies the log file to the path, replacing a file there; false with nothing
// changed when it cannot be read or written.
bool CopyLogFile(const QString& source, const QString& target);
// "Database check Start: %d objects", an "Invalid entity at location %d" line for
// every object of an unknown kind, "Database check Complete"; into the log only.
void RunDatabaseCheck(DrawingDocument& document);
