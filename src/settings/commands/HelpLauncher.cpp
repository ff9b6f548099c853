// Opening the help file, and the help number a setting's description names.
#include "settings/commands/HelpLauncher.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/CommandReference.h"
#include "settings/commands/HelpWindow.h"
#include "util/ShellPrograms.h"

#include "util/CommandIds.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// The topics with a page of their own; the others show the contents.
struct HelpPage {
  int topic;
  const char* page;
};
constexpr HelpPage kHelpPages[] = {
    {kHelpContentsTopic, "index.html"},
    {int(CommandIds::kFB), "bug-report.html"},
    {int(CommandIds::kSlashLOG), "session-log.html"},
    {int(CommandIds::kSlashSENDZQD), "send-by-mail.html"},
    {int(CommandIds::kSlashSENDDWG), "send-by-mail.html"},
    {int(CommandIds::kSlashSENDDXF), "send-by-mail.html"},
    {int(CommandIds::kSlashSENDJPG), "send-by-mail.html"},
    {int(CommandIds::kSlashSENDGIF), "send-by-mail.html"},
    {int(CommandIds::kSlashSENDTIF), "send-by-mail.html"},
};

QString HelpFolder() { return GetDataFolder() + QStringLiteral("Help/"); }

}  // namespace

QString HelpTopicPage(int topic) {
  for (const HelpPage& page : kHelpPages) {
    if (page.topic == topic)
      return QString::fromLatin1(page.page);
  }
  return QStringLiteral("index.html");
}

QString InstalledHelpFile(int topic) {
  for (const QString& page : {HelpTopicPage(topic), HelpTopicPage(kHelpContentsTopic)}) {
    const QString path = HelpFolder() + page;
    if (QFileInfo(path).isFile())
      return path;
  }
  return {};
}

bool ShowHelpTopic(int topic) {
  const QString file = InstalledHelpFile(topic == 0 ? kHelpContentsTopic : topic);
  if (file.isEmpty()) {
    ShowMessageBox(QStringLiteral("Help is not installed"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The reference follows the command table of this build; a folder that
  // cannot take it keeps the page it has.
  WriteCommandReference(HelpFolder());
  // Where the desktop cannot show the page, the program does.
  CurrentShellLauncher().OpenUrlWithResult(QUrl::fromLocalFile(file), [file](bool opened) {
    if (!opened)
      ShowHelpWindow(file);
  });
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
