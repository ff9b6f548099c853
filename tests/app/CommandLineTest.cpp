// The command line: which arguments become start-up files, which are switches,
// and what is ignored.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Request = CommandLineInfo::Request;

// The working folder differs from run to run, so the expected path is built from the current one.
// cleanPath takes out "." and ".." parts, as the "sub/../plan.zqd" row shows for paths with a
// folder.
QString FromWorkingFolder(const QString& name) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

// WriteOnly creates the file empty, which is enough where only its existence counts. A failing
// ASSERT leaves this helper alone; the calling test is marked failed but runs on.
void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

}  // namespace

// All rows are parsed against one temporary drawing folder that holds just plan.zqd and "site
// plan.ZQD". A bare name found there gets that folder; missing.zqd is not there and falls back to
// the working folder.
TEST(CommandLineTest, ArgumentTable) {
  QTemporaryDir drawings;
  ASSERT_TRUE(drawings.isValid());
  // The closing slash matters: the rows join folder and name by plain concatenation.
  const QString folder = drawings.path() + QLatin1Char('/');
  Touch(folder + QStringLiteral("plan.zqd"));
  Touch(folder + QStringLiteral("site plan.ZQD"));
  const QString sep(kStartupNameSeparator);

  struct Case {
    const char* name;
    QStringList arguments;
    QString startupFile;
    // Counts the names that were accepted, not the arguments: b.zqd, /x/a.dxf, c.txt and /j/w.zqj
    // give 3, since c.txt is dropped.
    int nameCount;
    bool isMacro;
    bool networkOffline;
    Request request;
  };
  // Files, switches and requests are told apart independently: "plan.zqd" with "--help" yields
  // both the file and Help. A lone bare name is resolved to a full path, but beside other files
  // "b.zqd" stays as typed. "-x/NetOff=1" counts as the switch and so is not reported as an
  // unknown option.
  const Case cases[] = {
      {"nothing", {}, {}, 0, false, false, Request::Run},
      {"bare drawing found in the drawing folder", {"plan.zqd"}, folder + "plan.zqd", 1, false, false, Request::Run},
      {"drawing name with a blank and upper-case extension", {"site plan.ZQD"}, folder + "site plan.ZQD", 1, false,
       false, Request::Run},
      {"bare drawing not found is taken from the working folder", {"missing.zqd"}, FromWorkingFolder("missing.zqd"),
       1, false, false, Request::Run},
      {"drawing with a folder", {folder + "sub/../plan.zqd"}, folder + "plan.zqd", 1, false, false, Request::Run},
      {"macro", {"run.zqm"}, FromWorkingFolder("run.zqm"), 1, true, false, Request::Run},
      {"old macro", {"/m/Run.MCR"}, "/m/Run.MCR", 1, true, false, Request::Run},
      {"scrambled macro", {"/m/run.zqme"}, "/m/run.zqme", 1, true, false, Request::Run},
      {"job", {"/jobs/week.zqj"}, "/jobs/week.zqj", 1, false, false, Request::Run},
      {"foreign drawing", {"/d/a.dwg"}, "/d/a.dwg", 1, false, false, Request::Run},
      {"unknown file is ignored", {"notes.txt"}, {}, 0, false, false, Request::Run},
      {"unknown option", {"--frobnicate", "-x"}, {}, 0, false, false, Request::UnknownOption},
      {"unknown option after a request", {"--help", "-x"}, {}, 0, false, false, Request::Help},
      {"switch", {"/NETOFF"}, {}, 0, false, true, Request::Run},
      {"switch in another case inside a longer argument", {"-x/NetOff=1"}, {}, 0, false, true, Request::Run},
      {"Linux switch", {"--netoff"}, {}, 0, false, true, Request::Run},
      {"switch beside a drawing", {"/netoff", "/d/a.zqd"}, "/d/a.zqd", 1, false, true, Request::Run},
      {"several files keep their names and order", {"b.zqd", "/x/a.dxf", "c.txt", "/j/w.zqj"},
       "b.zqd" + sep + "/x/a.dxf" + sep + "/j/w.zqj", 3, false, false, Request::Run},
      {"several files ending in a macro", {"/d/a.zqd", "/m/go.zqm"}, "/d/a.zqd" + sep + "/m/go.zqm", 2, true, false,
       Request::Run},
      {"help", {"plan.zqd", "--help"}, folder + "plan.zqd", 1, false, false, Request::Help},
      {"version", {"--version"}, {}, 0, false, false, Request::Version},
      {"the first request wins", {"--version", "--help"}, {}, 0, false, false, Request::Version},
  };
  // EXPECT keeps the loop going after a mismatch, and the row's name in the message tells which
  // one broke.
  for (const Case& c : cases) {
    const CommandLineInfo info = ParseCommandLineArguments(c.arguments, folder);
    EXPECT_EQ(info.startupFile, c.startupFile) << c.name;
    EXPECT_EQ(info.nameCount, c.nameCount) << c.name;
    EXPECT_EQ(info.isMacro, c.isMacro) << c.name;
    EXPECT_EQ(info.networkOffline, c.networkOffline) << c.name;
    EXPECT_EQ(info.request, c.request) << c.name;
  }
}

// The kind is 2 for a native drawing, 1 for another loadable file and 0 for the rest, whatever the
// case of the extension.
TEST(CommandLineTest, FileKindsAndNames) {
  EXPECT_EQ(GetCommandLineFileKind(QStringLiteral("/a/b.zqd")), 2);
  EXPECT_EQ(GetCommandLineFileKind(QStringLiteral("/a/b.ZqD")), 2);
  for (const char* loadable : {"x.ksd", "x.zqm", "x.mcr", "x.dwg", "x.DXF", "x.mvd", "x.zqj"})
    EXPECT_EQ(GetCommandLineFileKind(QString::fromLatin1(loadable)), 1) << loadable;
  // A .zqme file has kind 0 here, yet the argument table accepts it as a macro through its name.
  // "zqd" lacks the dot, and "/a.zqd/x" has the extension on a folder, so neither counts.
  for (const char* other : {"x.zqme", "x.zqc", "x", "zqd", "/a.zqd/x"})
    EXPECT_EQ(GetCommandLineFileKind(QString::fromLatin1(other)), 0) << other;

  EXPECT_TRUE(IsMacroFileName(QStringLiteral("a.ZQM")));
  EXPECT_TRUE(IsMacroFileName(QStringLiteral("a.zqme")));
  EXPECT_FALSE(IsMacroFileName(QStringLiteral("a.zqd")));

  EXPECT_TRUE(IsNativeDrawingPath(QStringLiteral("/d/a.ZQD")));
  // A further suffix after .zqd is still native, while ".zqd" with no name before it is not.
  EXPECT_TRUE(IsNativeDrawingPath(QStringLiteral("/d/a.zqd.tmp")));
  EXPECT_FALSE(IsNativeDrawingPath(QStringLiteral(".zqd")));
  EXPECT_FALSE(IsNativeDrawingPath(QStringLiteral("/d/a.dwg")));
}

// The help names every kind of file that opens at start-up, and only those
// (macros named there do not run yet); an unknown option is named back to the
// user.
TEST(CommandLineTest, HelpTextAndUnknownOptions) {
  const QString help = CommandLineHelpText();
  const struct {
    const char* extension;
    const char* line;
  } opened[] = {{".zqd", "Trelvar drawings"}, {".dwg", "DWG drawings of R13 to R2018"},
                {".dxf", "DXF drawings"},     {".ksd", "Kestrin drawings"},
                {".mvd", "Morvane drawings"}, {".zqj", "job files"}};
  // Each extension is checked against the file kinds as well as the help, so a change to one
  // without the other fails here.
  for (const auto& kind : opened) {
    EXPECT_NE(GetCommandLineFileKind(QStringLiteral("x") + QLatin1String(kind.extension)), 0)
        << kind.extension;
    EXPECT_TRUE(help.contains(
        QStringLiteral("  %1  %2").arg(QLatin1String(kind.extension), QLatin1String(kind.line))))
        << kind.extension << "\n"
        << help.toStdString();
  }
  for (const char* notYet : {".zqm", ".mcr", "macro"})
    EXPECT_FALSE(help.contains(QLatin1String(notYet), Qt::CaseInsensitive)) << notYet;

  // The drawing ahead of the options does not hide them, and of the two unknown ones the first is
  // kept for the message.
  const CommandLineInfo info =
      ParseCommandLineArguments({QStringLiteral("/d/a.zqd"), QStringLiteral("--frobnicate"), QStringLiteral("-x")}, {});
  EXPECT_EQ(info.request, CommandLineInfo::Request::UnknownOption);
  EXPECT_EQ(info.unknownOption, QStringLiteral("--frobnicate")) << "the first one is named";
  EXPECT_TRUE(UnknownOptionText(info.unknownOption).startsWith(QStringLiteral("trelvar: unknown option '--frobnicate'")));
}
