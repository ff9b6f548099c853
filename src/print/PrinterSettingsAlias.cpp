// The printer settings alias file read line by line, and the display name of
// the current print setting.
#include "print/PrinterSettingsAlias.h"

#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "print/PrintSettingsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// Replaces the print setting a drawing asks for through the first matching line of an alias file,
// and gives the text shown for the current setting. Both functions work on the caller's Settings
// object in the folder they are given. The first changes names in it, the second may switch
// UsePrinterSettings off.
bool ApplyPrinterSettingsAlias(Settings& c, const QString& folder, QString* mainWindowText) {
  const QString path = QDir(folder).filePath(QStringLiteral("PrinterSettingsAlias.txt"));
  QStringList lines;
  if (!QFileInfo::exists(path) || !ReadTextLines(path, lines))
    return false;
  for (const QString& line : lines) {
    const QStringList pieces = line.split(u'=');
    // A line without "=" gives one piece and is passed over. Text after a second "=" is dropped:
    // "A = B = C" renames A to B.
    if (pieces.size() < 2)
      continue;
    const QString oldName = pieces[0].trimmed();
    const QString newName = pieces[1].trimmed();
    if (newName.isEmpty() || oldName.compare(c.PrinterSettingsName, Qt::CaseInsensitive) != 0)
      continue;
    c.PrinterSettingsName = newName;
    // Looked up under the new name; an empty answer leaves PenTableName as it was.
    const QString colorMap = CPrintSettingsFiles(folder).GetPrintSettingsColorMap(newName);
    if (!colorMap.isEmpty())
      c.PenTableName = colorMap;
    ShowMessageBox(QStringLiteral("Alias found in PrinterSettingsAlias.txt and substitution made.\n\nOld name: "
                                  "%1\nNew name: %2")
                       .arg(oldName, newName),
                   MB_OK);
    if (mainWindowText)
      *mainWindowText = newName + QLatin1Char('^') + c.PenTableName;
    return true;
  }
  return false;
}

QString PrinterSettingsDisplayName(Settings& c, const QString& folder) {
  QString name = c.PrinterSettingsName;
  while (!name.isEmpty() && name.back().isSpace())
    name.chop(1);
  // A blank name returns before the file check, so UsePrinterSettings keeps its value.
  if (name.isEmpty())
    return name;
  // The ending in any case names the one ".prb" the settings files are written as.
  const QString base = name.endsWith(QLatin1String(".prb"), Qt::CaseInsensitive) ? name.chopped(4) : name;
  const QString file = base + QStringLiteral(".prb");
  if (QFileInfo::exists(QDir(folder).filePath(file)))
    return name;
  c.UsePrinterSettings = 0;
  return QStringLiteral("<Not Found> ") + name;
}
