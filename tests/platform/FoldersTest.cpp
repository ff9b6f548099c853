// Where the program's folders are, and the first-run fill of the data folder.
#include "platform/Folders.h"

#include "TrelvarVersion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Sets or unsets an environment variable while it lives.
class EnvironmentScope {
public:
  // A null value unsets the variable. The old state is read in the initializers, before the body
  // changes it. Only the name pointer is kept, so the name must outlive the object, as string
  // literals do.
  EnvironmentScope(const char* name, const QString* value)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    if (value)
      qputenv(name, value->toLocal8Bit());
    else
      qunsetenv(name);
  }
  ~EnvironmentScope() {
    // A variable that was unset is removed again rather than left behind as an empty one.
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // The marker text keeps a missing file apart from an empty one and shows up readably in a failed
  // comparison.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  // QFile creates the file but not the folders above it.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // A failed ASSERT leaves only this function, so the calling test still goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(Folders, DataAndConfigFoldersFollowTheXdgVariablesAndEndInOneSlash) {
  QTemporaryDir home;
  const QString base = home.path();
  struct Case {
    QString variable;  // null: unset
    QString expected;  // below the home folder
  };
  // The second row has doubled slashes and one at the end: all are reduced before the program's
  // own folder name and a single slash are added.
  const Case dataCases[] = {
      {base + QStringLiteral("/xdg"), base + QStringLiteral("/xdg/trelvar/")},
      {base + QStringLiteral("//xdg//deeper/"), base + QStringLiteral("/xdg/deeper/trelvar/")},
      {QString(), base + QStringLiteral("/.local/share/trelvar/")},
  };
  const Case configCases[] = {
      {base + QStringLiteral("/conf/"), base + QStringLiteral("/conf/trelvar/")},
      {QString(), base + QStringLiteral("/.config/trelvar/")},
  };
  // HOME has to be redirected before the unset rows run, or they would create folders in the real
  // home of whoever runs the test.
  EnvironmentScope homeScope("HOME", &base);
  for (const Case& c : dataCases) {
    SCOPED_TRACE(c.variable.toStdString());
    // The variable gets its earlier state back at the end of each pass, so no row sees the value
    // of the one before.
    EnvironmentScope scope("XDG_DATA_HOME", c.variable.isNull() ? nullptr : &c.variable);
    EXPECT_EQ(tv::DataFolder(), c.expected);
    // The temporary home starts empty, so the folder exists only because asking for its path also
    // creates it.
    EXPECT_TRUE(QFileInfo(c.expected).isDir());
  }
  for (const Case& c : configCases) {
    SCOPED_TRACE(c.variable.toStdString());
    EnvironmentScope scope("XDG_CONFIG_HOME", c.variable.isNull() ? nullptr : &c.variable);
    EXPECT_EQ(tv::ConfigFolder(), c.expected);
    EXPECT_TRUE(QFileInfo(c.expected).isDir());
  }
}

TEST(Folders, ProgramFolderIsTheSourceDataFolderWhenNotInstalled) {
  // cleanPath drops a trailing slash, so the one the function promises is added back.
  EXPECT_EQ(tv::ProgramFolder(),
            QDir::cleanPath(QStringLiteral(TRELVAR_SOURCE_DIR "/data")) + QLatin1Char('/'));
}

class FillTest : public ::testing::Test {
protected:
  // The shipped tree covers a file at the top, files one and two folders down and an empty folder.
  // Fonts/Main.fnt exists on both sides with different contents, which shows whether a copy
  // replaces the user's file.
  void SetUp() override {
    WriteAll(Program() + QStringLiteral("Top.lst"), "shipped top");
    WriteAll(Program() + QStringLiteral("Fonts/Main.fnt"), "shipped font");
    WriteAll(Program() + QStringLiteral("Hatch/Deeper/Brick.hat"), "shipped hatch");
    QDir().mkpath(Program() + QStringLiteral("Logs"));
    // Shipped files may be read-only, yet the user's copy has to be writable; the copy test checks
    // this.
    QFile::setPermissions(Program() + QStringLiteral("Top.lst"), QFile::ReadOwner | QFile::ReadGroup);
    WriteAll(Data() + QStringLiteral("Fonts/Main.fnt"), "the user's font");
  }

  // Both paths end in a slash because file names are appended to them directly.
  QString Program() const { return m_dir.path() + QStringLiteral("/program/"); }
  QString Data() const { return m_dir.path() + QStringLiteral("/data/"); }

  QTemporaryDir m_dir;
};

TEST_F(FillTest, CopyKeepsTheFolderStructureAndNeverReplacesTheUsersFiles) {
  // The result lists what could not be copied, so empty means success.
  EXPECT_TRUE(tv::CopyMissingFiles(Program(), Data()).isEmpty());
  EXPECT_EQ(ReadAll(Data() + QStringLiteral("Top.lst")), "shipped top");
  EXPECT_EQ(ReadAll(Data() + QStringLiteral("Fonts/Main.fnt")), "the user's font");
  EXPECT_EQ(ReadAll(Data() + QStringLiteral("Hatch/Deeper/Brick.hat")), "shipped hatch");
  EXPECT_TRUE(QFileInfo(Data() + QStringLiteral("Logs")).isDir());
  EXPECT_TRUE(QFile::permissions(Data() + QStringLiteral("Top.lst")) & QFile::WriteOwner);
}

TEST_F(FillTest, FillRunsOncePerVersionAndRetriesWhenTheProgramFolderIsMissing) {
  // The failed fill must not count as done, or the next call would skip the copying and the data
  // folder would stay incomplete.
  EXPECT_EQ(tv::FillDataFolderOnFirstRun(m_dir.path() + QStringLiteral("/missing"), Data()),
            QStringList{m_dir.path() + QStringLiteral("/missing")});

  EXPECT_TRUE(tv::FillDataFolderOnFirstRun(Program(), Data()).isEmpty());
  EXPECT_EQ(ReadAll(Data() + QStringLiteral("Hatch/Deeper/Brick.hat")), "shipped hatch");
  EXPECT_EQ(ReadAll(Data() + QStringLiteral("Fonts/Main.fnt")), "the user's font");

  // A shipped file the user deleted stays deleted until another version fills again.
  ASSERT_TRUE(QFile::remove(Data() + QStringLiteral("Top.lst")));
  EXPECT_TRUE(tv::FillDataFolderOnFirstRun(Program(), Data()).isEmpty());
  EXPECT_FALSE(QFile::exists(Data() + QStringLiteral("Top.lst")));

  // The mark file holds the version that last filled the folder. An older version there makes the
  // next call copy again, which brings back the deleted Top.lst and then updates the mark.
  WriteAll(Data() + QStringLiteral(".trelvar-filled"), "0.0.1");
  EXPECT_TRUE(tv::FillDataFolderOnFirstRun(Program(), Data()).isEmpty());
  EXPECT_EQ(ReadAll(Data() + QStringLiteral("Top.lst")), "shipped top");
  EXPECT_EQ(ReadAll(Data() + QStringLiteral(".trelvar-filled")), TRELVAR_VERSION);
}

}  // namespace
