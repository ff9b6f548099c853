// The program's command line: the drawing, macro and job files named on it,
// the network-offline switch, and the requests for help and version.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Joins several start-up file names into one text.
inline constexpr QChar kStartupNameSeparator = QChar(2);

// 2 for a native drawing (".zqd"), 1 for another file the program loads from
// the command line (".ksd", ".zqm", ".mcr", ".dwg", ".dxf", ".mvd", ".zqj"),
// 0 otherwise. The extension is compared without regard to case.
int GetCommandLineFileKind(const QString& fileName);

// The last four characters, lower-cased, are ".mcr", ".zqm" or "zqme".
bool IsMacroFileName(const QString& fileName);

// ".zqd" occurs in the path (case ignored) after its first character.
bool IsNativeDrawingPath(const QString& path);

struct CommandLineInfo {
  enum class Request { Run, Help, Version, UnknownOption };
  Request request = Request::Run;
  // The first argument that begins with '-' and is no switch (UnknownOption).
  QString unknownOption;
  // The full path of the one file named, or the names as given joined by
  // kStartupNameSeparator; empty when no file was named.
  QString startupFile;
  int nameCount = 0;
  // The start-up text names a macro: it runs at once instead of being loaded.
  bool isMacro = false;
  // "/NETOFF" (any case, also inside a longer argument) or "--netoff".
  bool networkOffline = false;
};

// Reads the arguments after the program name. Files of kind 1 or 2 and macro
// files are taken; an argument that begins with '-' and is no known switch is
// an unknown option; other arguments are ignored. A single drawing named
// without a folder is first looked for in drawingFolder; a name that is not
// found there is still taken, as a full path from the working folder.
CommandLineInfo ParseCommandLineArguments(const QStringList& arguments, const QString& drawingFolder);

// What "--help" prints: every kind of file the program opens at start-up.
QString CommandLineHelpText();
// What an unknown option prints (to standard error; the exit status is 2).
QString UnknownOptionText(const QString& option);
