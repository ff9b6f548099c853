// The customer service report: its number, text, file and mail forms. The
// dialog in BugReportDialog.h fills a BugReport and uses these.
#pragma once

#include "util/MailMessage.h"

#include <QString>

inline const QString kReportProgramVersion = QStringLiteral("11.1.28");
// Registry keys (each its key's default value).
inline const QString kBugNumberKey = QStringLiteral("BugNumber");
inline const QString kNonOutlookKey = QStringLiteral("AOL");

struct BugReport {
  int counter = 1;
  QString name;
  QString date;
  QString brief;
  QString description;
  QString steps;
  QString osText;      // GetOSCodeWithRights
  QString systemText;  // GetSystemText
};

// The counter with leading zeros to four digits, and all its digits from 10000 on.
[[nodiscard]] QString ReportNumberText(int counter);
// Each \ / : * ? " < > | becomes "_"; stripped tells whether any was found.
[[nodiscard]] QString MakeSafeFileName(const QString& text, bool& stripped);
// "<number>_<brief made safe>.txt".
[[nodiscard]] QString ReportFileName(const BugReport& report, bool& stripped);
// The first counter from the report's on whose file name is free in the folder.
[[nodiscard]] int FreeReportCounter(const QString& folder, BugReport report);

struct SavedReport {
  bool ok = false;
  int counter = 0;    // the number it was saved under
  QString path;
  QString error;
  bool stripped = false;  // the brief held characters a file name cannot
};
// Writes the report into the folder (made when missing). The file saved
// before by the same dialog (previousPath) is written again or, when the name
// changed, replaced; any other report's file is never taken: the number moves
// on to a free name.
[[nodiscard]] SavedReport SaveReportFile(const QString& folder, BugReport report, const QString& previousPath);
// The report's lines, ended by CR LF, none after the last.
[[nodiscard]] QString BuildReportText(const BugReport& report);
// "ZNW11.1.28 / #<number> / <name> / <first 60 characters of the brief>".
[[nodiscard]] QString ReportMailSubject(const BugReport& report);
// Every character but the unreserved ones percent-encoded as UTF-8 ("%", "+",
// "&", "#", line ends and all).
[[nodiscard]] QString EscapeMailText(const QString& text);
// "mailto:<support>?subject=...&body=..."; without the body when body is empty.
[[nodiscard]] QString ReportMailtoLink(const QString& subject, const QString& body);
// " <processor> - <memory and swap>MB" with "(R)", "(TM)" and "@" removed and
// "CPU" made "-".
[[nodiscard]] QString GetSystemText();
// The processor's model name from /proc/cpuinfo; empty when it has none.
[[nodiscard]] QString GetProcessorName();
// Writes the report's text to the path (replacing a file there only once the
// whole text is written); false with the reason.
bool WriteReportFile(const QString& path, const QString& text, QString& error);
