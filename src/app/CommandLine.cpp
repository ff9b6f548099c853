// The program's command line.
#include "app/CommandLine.h"

#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

int GetCommandLineFileKind(const QString& fileName) {
  const QString extension = GetFileExtension(fileName).toLower().trimmed();
  if (extension == QLatin1String(".zqd"))
    return 2;
  static const QLatin1String kLoadable[] = {QLatin1String(".ksd"), QLatin1String(".zqm"), QLatin1String(".mcr"),
                                            QLatin1String(".dwg"), QLatin1String(".dxf"), QLatin1String(".mvd"),
                                            QLatin1String(".zqj")};
  for (const QLatin1String& loadable : kLoadable) {
    if (extension == loadable)
      return 1;
  }
  return 0;
}

bool IsMacroFileName(const QString& fileName) {
  const QString tail = fileName.right(4).toLower();
  return tail == QLatin1String(".mcr") || tail == QLatin1String(".zqm") || tail == QLatin1String("zqme");
}

bool IsNativeDrawingPath(const QString& path) {
  return path.indexOf(QLatin1String(".zqd"), 0, Qt::CaseInsensitive) > 0;
}

namespace {

QString FullPath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

CommandLineInfo ParseCommandLineArguments(const QStringList& arguments, const QString& drawingFolder) {
  CommandLineInfo info;
  QStringList names;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--help")) {
      if (info.request == CommandLineInfo::Request::Run)
        info.request = CommandLineInfo::Request::Help;
    } else if (argument == QLatin1String("--version")) {
      if (info.request == CommandLineInfo::Request::Run)
        info.request = CommandLineInfo::Request::Version;
    } else if (GetCommandLineFileKind(argument) != 0 || IsMacroFileName(argument)) {
      // Scrambled macros (".zqme") have no file kind but run like the others.
      names << argument;
    } else if (argument == QLatin1String("--netoff") ||
               argument.contains(QLatin1String("/NETOFF"), Qt::CaseInsensitive)) {
      info.networkOffline = true;
    } else if (argument.startsWith(QLatin1Char('-')) && info.request == CommandLineInfo::Request::Run) {
      info.request = CommandLineInfo::Request::UnknownOption;
      info.unknownOption = argument;
    }
  }

  info.nameCount = static_cast<int>(names.size());
  if (names.size() == 1) {
    QString path = names.front();
    if (GetCommandLineFileKind(path) == 2) {
      QString completed = path;
      CompleteFilePath(drawingFolder, completed, QStringLiteral(".zqd"));
      if (QFileInfo::exists(completed))
        path = completed;
    }
    info.startupFile = FullPath(path);
  } else if (names.size() > 1) {
    info.startupFile = names.join(kStartupNameSeparator);
  }
  info.isMacro = !info.startupFile.isEmpty() && IsMacroFileName(info.startupFile);
  return info;
}

QString CommandLineHelpText() {
  return QStringLiteral(
      "Usage: trelvar [OPTION]... [FILE]...\n"
      "Starts Trelvar and opens the drawings named: Trelvar drawings (.zqd) and\n"
      "DXF drawings (.dxf).\n"
      "\n"
      "  --netoff    work off the network (also /NETOFF)\n"
      "  --help      show this text and exit\n"
      "  --version   show the version and exit\n");
}

QString UnknownOptionText(const QString& option) {
  return QStringLiteral("trelvar: unknown option '%1'\nTry 'trelvar --help' for the options.\n").arg(option);
}
