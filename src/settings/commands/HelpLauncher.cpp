// Opening the help file, and the help number a setting's description names.
#include "settings/commands/HelpLauncher.h"

#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "util/ShellPrograms.h"

#include <QFileInfo>

QString InstalledHelpFile() {
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("Help/ZNWHELP.chm");
  return QFileInfo(path).isFile() ? path : QString();
}

bool ShowHelpTopic(int topic) {
  const QString file = InstalledHelpFile();
  if (file.isEmpty() || OpenHelpFile(file, topic) != kShellOk) {
    ShowMessageBox(QStringLiteral("Help is not installed"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return true;
}

int GetHelpIdFromDescription(const QString& description, const std::function<int(const QString&)>& commandIdOfCode) {
  static const QString kCmd = QStringLiteral("<Cmd:");
  static const QString kHid = QStringLiteral("<HID:");
  qsizetype start = description.indexOf(kCmd);
  if (start >= 0) {
    start += kCmd.size();
    const qsizetype end = description.indexOf(QLatin1Char('>'), start);
    if (end >= 0) {
      QString reference = description.mid(start, end - start);
      reference.remove(QLatin1Char('~'));
      return commandIdOfCode ? commandIdOfCode(reference.left(2)) : 0;
    }
  }
  start = description.indexOf(kHid);
  if (start < 0)
    return 0;
  start += kHid.size();
  const qsizetype end = description.indexOf(QLatin1Char('>'), start);
  return end < 0 ? 0 : description.mid(start, end - start).trimmed().toInt();
}
