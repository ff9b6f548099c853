// The job file's writer and reader.
#include "entities/CDrawObject.h"
#include "print/BatchPrintJobFile.h"

#include "app/BatchPrintSettings.h"
#include "app/CDrawingTabs.h"
#include "config/Settings.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"

namespace {

QString JobHeaderBool(int value) {
  return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

}  // namespace

QString CompleteJobFilePath(const QString& path) {
  QString full = path.trimmed();
  CompleteFilePath(GetSettingValues()->DrawingPath, full, QStringLiteral(".zqj"));
  return full;
}

bool WriteJobFile(CDrawingTabs& tabs, const QString& path, const QStringList& names, QString* error) {
  const Settings& configuration = *GetSettingValues();
  QStringList lines{QStringLiteral("Collate = ") + JobHeaderBool(configuration.Collate),
                    QStringLiteral("PDFMultiPage = ") + JobHeaderBool(configuration.PDFMultiPage)};
  for (const QString& name : names) {
    // The record is a local copy that turns itself into lines. The whole text is gathered in
    // memory first, so WriteTextLines gets it in one call.
    CBatchPrintSettings record = tabs.GetBPSByName(name);
    lines.append(record.JobFileTabLines());
  }
  return WriteTextLines(CompleteJobFilePath(path), lines, error);
}

bool ReadJobFile(CDrawingTabs& tabs, const QString& path, QStringList& names, QString* error) {
  if (path.right(3).compare(QLatin1String("zqj"), Qt::CaseInsensitive) != 0) {
    if (error)
      *error = QStringLiteral("%1 is not a job file.").arg(path);
    return false;
  }
  QStringList lines;
  if (!ReadTextLines(path, lines, error))
    return false;
  // Pending records and settings are touched from here on, after both early returns, which is what
  // keeps a refused or unreadable file from changing anything.
  Settings& configuration = *GetSettingValues();
  tabs.ClearPendingBPS();
  configuration.JobFileName = path;
  CBatchPrintSettings working;
  bool blockOpen = false;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty())
      continue;  // a blank line names no drawing
    QString key;
    QString value;
    SplitJobFileLine(line, key, value);
    // Keys match in any case. The record is handed the untouched line, not this lowered key.
    key = key.toLower();
    if (key == QLatin1String("jobpath"))
      continue;  // where the file was made: not where this copy keeps its jobs
    if (key == QLatin1String("collate")) {
      configuration.Collate = ParseBoolText(value);
    } else if (key == QLatin1String("pdfmultipage")) {
      configuration.PDFMultiPage = ParseBoolText(value);
    } else if (key == QLatin1String("filename")) {
      // A "filename" line closes the block before it. With lines filename A, settings, filename B,
      // settings, A's record is added when B's name is read. The reset that follows keeps A's
      // values out of B's record, so it must come after the add.
      if (blockOpen)
        tabs.AddPendingBPS(working);
      working.Reset();
      working.ReadJobFileTab(line);
      names.append(working.Filename);
    } else {
      working.ReadJobFileTab(line);
      blockOpen = true;
    }
  }
  // The last block has no following "filename" line to close it, so it is added here.
  if (blockOpen)
    tabs.AddPendingBPS(working);
  return true;
}
