// The report's number, text, file name and mail forms.
#include "settings/commands/BugReport.h"

#include "settings/commands/SupportMail.h"
#include "util/FormatText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {

// "MemTotal:  16318480 kB" -> the kilobytes.
qint64 MemInfoKB(const QByteArray& meminfo, const QByteArray& key) {
  // The colon is part of the match, so a longer key that merely begins with the same letters is
  // not taken. After the key is cut off and the blanks trimmed, the first word is the number; a
  // value that is no number gives 0.
  for (const QByteArray& line : meminfo.split('\n')) {
    if (line.startsWith(key + ':'))
      return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
  }
  // A missing key counts as 0, so the sum in GetSystemText still works without a swap line.
  return 0;
}

QByteArray ReadProcFile(const QString& path) {
  QFile file(path);
  // The proc files report no size: read to the end.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString ReportNumberText(int counter) { return FormatInt(QStringLiteral("%04d"), counter); }

// Characters are replaced one for one, so the length stays: "a/b: c" becomes "a_b_ c". The flag is
// reset first, whatever the caller passed in.
QString MakeSafeFileName(const QString& text, bool& stripped) {
  static const QString kUnsafe = QStringLiteral("\\/:*?\"<>|");
  QString safe = text;
  stripped = false;
  for (QChar& c : safe) {
    if (kUnsafe.contains(c)) {
      c = QLatin1Char('_');
      stripped = true;
    }
  }
  return safe;
}

QString ReportFileName(const BugReport& report, bool& stripped) {
  // Counter 7 with the brief "Line/arc" gives "0007_Line_arc.txt".
  return ReportNumberText(report.counter) + QLatin1Char('_') + MakeSafeFileName(report.brief, stripped) +
         QStringLiteral(".txt");
}

// The report comes by value, so counting up does not touch the caller's. The folder must end with
// a separator, because the name is appended directly.
int FreeReportCounter(const QString& folder, BugReport report) {
  bool stripped = false;
  while (QFileInfo::exists(folder + ReportFileName(report, stripped)))
    ++report.counter;
  return report.counter;
}

SavedReport SaveReportFile(const QString& folder, BugReport report, const QString& previousPath) {
  SavedReport saved;
  // mkpath also succeeds when the folder is already there.
  if (!QDir().mkpath(folder)) {
    saved.error = QStringLiteral("The folder %1 could not be made.").arg(folder);
    return saved;
  }
  // An unchanged name means this dialog's own file, which keeps its number and is overwritten.
  // Otherwise the search starts at the present number: if 0005 with this brief exists, the report
  // becomes 0006.
  if (folder + ReportFileName(report, saved.stripped) != previousPath)
    report.counter = FreeReportCounter(folder, report);
  saved.counter = report.counter;
  // Path and text are both built after the number is settled, so the file name and the [REPORT]
  // entry agree.
  saved.path = folder + ReportFileName(report, saved.stripped);
  saved.ok = WriteReportFile(saved.path, BuildReportText(report), saved.error);
  // The older file goes only after the new one is written, so a failed save leaves it in place.
  if (saved.ok && !previousPath.isEmpty() && previousPath != saved.path)
    QFile::remove(previousPath);
  return saved;
}

QString BuildReportText(const BugReport& report) {
  const QStringList lines = {
      QStringLiteral("[VER] ") + kReportProgramVersion + QStringLiteral("  [OS] ") + report.osText +
          QStringLiteral("  [REPORT] ") + ReportNumberText(report.counter),
      QStringLiteral("[SYSTEM]") + report.systemText,
      QStringLiteral("[NAME] ") + report.name + QStringLiteral("  [SENDTO] ") + kSupportMailAddress,
      QStringLiteral("[DATE] ") + report.date,
      QStringLiteral("[BRIEF] ") + report.brief,
      QString(),
      QStringLiteral("[DESC]"),
      report.description,
      QString(),
      QStringLiteral("[STEPS]"),
      report.steps,
  };
  // The optional CR in the pattern below lets the line ends just joined match as well, so they are
  // rewritten as they were and not doubled.
  QString text = lines.join(QStringLiteral("\r\n"));
  // Typed lines end with LF in the edit boxes; the report's with CR LF.
  text.replace(QRegularExpression(QStringLiteral("\r?\n")), QStringLiteral("\r\n"));
  return text;
}

QString ReportMailSubject(const BugReport& report) {
  return QStringLiteral("ZNW") + kReportProgramVersion + QStringLiteral(" / #") + ReportNumberText(report.counter) +
         QStringLiteral(" / ") + report.name + QStringLiteral(" / ") + report.brief.left(60);
}

// Percent-encoded text is plain ASCII, so the Latin-1 conversion loses nothing.
QString EscapeMailText(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// Subject and body are encoded before they are joined, so an "&" or "#" in the report cannot start
// a new part of the link.
QString ReportMailtoLink(const QString& subject, const QString& body) {
  QString link = QStringLiteral("mailto:") + kSupportMailAddress + QStringLiteral("?subject=") + EscapeMailText(subject);
  if (!body.isEmpty())
    link += QStringLiteral("&body=") + EscapeMailText(body);
  return link;
}

QString GetProcessorName() {
  for (const QByteArray& line : ReadProcFile(QStringLiteral("/proc/cpuinfo")).split('\n')) {
    const qsizetype colon = line.indexOf(':');
    // The first matching line ends the search, so a machine with many cores gives one name. A line
    // without a colon has position -1 and is skipped.
    if (colon > 0 && line.left(colon).trimmed() == "model name")
      return QString::fromUtf8(line.mid(colon + 1)).trimmed();
  }
  return {};
}

QString GetSystemText() {
  const QByteArray meminfo = ReadProcFile(QStringLiteral("/proc/meminfo"));
  // Whole megabytes, rounded down: 16318480 kB of memory and 2097148 kB of swap give 17984.
  const qint64 megabytes = (MemInfoKB(meminfo, "MemTotal") + MemInfoKB(meminfo, "SwapTotal")) / 1024;
  QString text = QStringLiteral(" %1 - %2MB").arg(GetProcessorName()).arg(megabytes);
  text.remove(QStringLiteral("(R)"));
  text.remove(QStringLiteral("(TM)"));
  text.remove(QLatin1Char('@'));
  text.replace(QStringLiteral("CPU"), QStringLiteral("-"));
  return text;
}

bool WriteReportFile(const QString& path, const QString& text, QString& error) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and commit puts it in place. The first step that fails
  // stops the rest and supplies the error text, and an existing file stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}
