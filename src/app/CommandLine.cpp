// The program's command line.
#include "app/CommandLine.h"

#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The files the command line takes, and what the help says each one opens as
// (none: taken but not opened at start-up yet).
struct CommandLineFile {
  // Written in lower case with its dot, because GetCommandLineFileKind lower-cases the name's
  // extension and then compares it exactly; an entry with a capital letter would never match.
  QLatin1String extension;
  int kind;
  const char* opensAs;
};
constexpr CommandLineFile kCommandLineFiles[] = {
    {QLatin1String(".zqd"), 2, "Trelvar drawings"},
    {QLatin1String(".dwg"), 1, "DWG drawings of R13 to R2018"},
    {QLatin1String(".dxf"), 1, "DXF drawings, R12 to R2018"},
    {QLatin1String(".ksd"), 1, "Kestrin drawings"},
    {QLatin1String(".mvd"), 1, "Morvane drawings"},
    {QLatin1String(".zqj"), 1, "job files: the drawings each job names"},
    {QLatin1String(".zqm"), 1, nullptr},
    {QLatin1String(".mcr"), 1, nullptr},
};

}  // namespace

// Walks the table and returns the kind of the first matching row: "Plan.DWG" gives ".dwg" and so
// 1, "notes.txt" matches no row and gives 0. Trimming lets a name with a trailing blank still
// match.
int GetCommandLineFileKind(const QString& fileName) {
  const QString extension = GetFileExtension(fileName).toLower().trimmed();
  for (const CommandLineFile& file : kCommandLineFiles) {
    if (extension == file.extension)
      return file.kind;
  }
  return 0;
}

bool IsMacroFileName(const QString& fileName) {
  // The last four characters of ".zqme" are "zqme", which is why that ending is compared without
  // its dot. A name shorter than four characters is taken whole.
  const QString tail = fileName.right(4).toLower();
  return tail == QLatin1String(".mcr") || tail == QLatin1String(".zqm") || tail == QLatin1String("zqme");
}

bool IsNativeDrawingPath(const QString& path) {
  return path.indexOf(QLatin1String(".zqd"), 0, Qt::CaseInsensitive) > 0;
}

namespace {

// Resolves a relative path against the working folder and removes "." and ".." parts. The file
// need not exist.
QString FullPath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

CommandLineInfo ParseCommandLineArguments(const QStringList& arguments, const QString& drawingFolder) {
  CommandLineInfo info;
  QStringList names;
  // The order of the tests matters: file names are recognised before switches, so "-plan.dwg" is
  // taken as a file and not reported as an unknown option.
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--help")) {
      // The first request wins: "--version --help" stays Version, and an unknown option after
      // either one is no longer reported.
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
      // Completed on a copy, so that a drawing not found in drawingFolder keeps the name as it was
      // given and is resolved from the working folder below.
      QString completed = path;
      CompleteFilePath(drawingFolder, completed, QStringLiteral(".zqd"));
      if (QFileInfo::exists(completed))
        path = completed;
    }
    info.startupFile = FullPath(path);
  } else if (names.size() > 1) {
    // Several names are joined exactly as given, without the folder lookup or the full path that a
    // single name gets.
    info.startupFile = names.join(kStartupNameSeparator);
  }
  info.isMacro = !info.startupFile.isEmpty() && IsMacroFileName(info.startupFile);
  return info;
}

QString CommandLineHelpText() {
  QString files;
  for (const CommandLineFile& file : kCommandLineFiles) {
    if (file.opensAs)
      files += QStringLiteral("  %1  %2\n").arg(file.extension, QLatin1String(file.opensAs));
  }
  return QStringLiteral(
             "Usage: trelvar [OPTION]... [FILE]...\n"
             "Starts Trelvar and opens the files named:\n") +
         files +
         QStringLiteral(
             "\n"
             "  --netoff    work off the network (also /NETOFF)\n"
             "  --help      show this text and exit\n"
             "  --version   show the version and exit\n");
}

QString UnknownOptionText(const QString& option) {
  return QStringLiteral("trelvar: unknown option '%1'\nTry 'trelvar --help' for the options.\n").arg(option);
}
