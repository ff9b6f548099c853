// The registry store: names, default values, key trees, copies, its file
// (round trip, damage, failed saves) and the program-wide store.
#include "platform/Registry.h"

#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using tv::Registry;

namespace {

// The trailing backslash lets tests append a sub-key name directly. Where the path is used alone,
// the store ignores the empty part behind it.
const QString kEnvironment = QStringLiteral("Software\\Trelvar Application\\ZNW11\\Environment\\");

// Every key below the path ("\\A\\B") and value ("\\A|Name=text"), relative to it.
QStringList TreeLines(const Registry& registry, const QString& path, const QString& relative = QString()) {
  // Lists the values of a key first, then each sub-key followed at once by everything below it.
  // The full path for reading and the relative one for printing grow together. A key A with a
  // sub-key D holding v=3 gives "\A", "\A\D" and "\A\D|v=3". Since the lines leave out the
  // starting path, trees from different places can be compared.
  QStringList lines;
  for (const QString& name : registry.ValueNames(path))
    lines += relative + QLatin1Char('|') + name + QLatin1Char('=') +
             registry.ReadValue(path, name).value_or(QStringLiteral("<missing>"));
  for (const QString& sub : registry.SubKeyNames(path)) {
    lines += relative + QLatin1Char('\\') + sub;
    lines += TreeLines(registry, path + QLatin1Char('\\') + sub, relative + QLatin1Char('\\') + sub);
  }
  return lines;
}

// The same, one line each, as a text that test failures print readably.
std::string Tree(const Registry& registry, const QString& path) {
  return TreeLines(registry, path).join(QLatin1Char('\n')).toStdString();
}

QByteArray ReadRegistryFile(const QString& path) {
  QFile file(path);
  // The marker keeps an unreadable file from passing for an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteRegistryFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class RegistryTest : public ::testing::Test {
protected:
  // The file does not exist until a test saves or writes it, and each test gets a folder of its
  // own.
  QString Path() const { return m_dir.filePath(QStringLiteral("Registry.txt")); }

  QTemporaryDir m_dir;
};

TEST_F(RegistryTest, ValuesKeysAndTheirCaseSurviveSaveAndReload) {
  // Most of these texts contain something the file format itself uses or could lose: quotes,
  // backslashes, line ends, outer spaces, section brackets and the sign of the default value.
  const QStringList texts = {QString(),
                             QStringLiteral("plain"),
                             QStringLiteral("back\\slash\\"),
                             QStringLiteral("quote \" inside"),
                             QStringLiteral("line\nbreak"),
                             QStringLiteral("crlf\r\n"),
                             QStringLiteral("  spaces  "),
                             QStringLiteral("=;[x]@"),
                             QStringLiteral("\\n is not a line feed"),
                             QStringLiteral("\"\""),
                             QStringLiteral("tab\there"),
                             QString::fromUtf8("Ünïcödé €")};
  Registry registry(Path());
  int i = 0;
  for (const QString& text : texts) {
    ++i;
    // The text as a value, and as a value name (the empty name is the default value).
    registry.WriteValue(kEnvironment + QStringLiteral("Texts"), QStringLiteral("Value%1").arg(i), text);
    // The number is stored as the value here, so two names mixed up on reload would show in the
    // tree.
    registry.WriteValue(kEnvironment + QStringLiteral("Names"), text, QString::number(i));
  }
  // The file writes a default value as @, so a value really named "@" has to stay distinct from
  // it. The key name also carries the brackets, quotes and equals sign of the file's syntax.
  registry.WriteValue(kEnvironment + QStringLiteral("Dialog\\Key [1] = \"x\" ü"), QStringLiteral("@"),
                      QStringLiteral("not default"));
  // A key without values has no value line to imply it, so it must be saved in its own right.
  registry.CreateKey(kEnvironment + QStringLiteral("Empty Key"));
  ASSERT_TRUE(registry.Save()) << registry.ErrorText().toStdString();

  Registry reloaded(Path());
  ASSERT_TRUE(reloaded.Load()) << reloaded.ErrorText().toStdString();
  EXPECT_EQ(Tree(reloaded, QString()), Tree(registry, QString()));
  // Counting starts at 1, so Value5 is the fifth text, the one with a line break inside.
  EXPECT_EQ(reloaded.ReadValue(kEnvironment + QStringLiteral("Texts"), QStringLiteral("Value5")),
            QStringLiteral("line\nbreak"));
  // Reading nothing here proves that the value named "@" did not come back as the default value.
  EXPECT_FALSE(reloaded.ReadValue(kEnvironment + QStringLiteral("Dialog\\Key [1] = \"x\" ü"), QString()));
  EXPECT_TRUE(reloaded.KeyExists(kEnvironment + QStringLiteral("Empty Key")));
  // Filling the store from its file must not count as a change.
  EXPECT_FALSE(reloaded.IsModified());
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheCaseTheyWereCreatedWith) {
  Registry registry;
  const QString quickEdit = kEnvironment + QStringLiteral("Dialog\\QuickEdit");
  ASSERT_TRUE(registry.WriteValue(quickEdit, QStringLiteral("Left"), QStringLiteral("1")));
  // The differently written path and name reach the same value: its text is replaced, while its
  // name stays "Left".
  ASSERT_TRUE(registry.WriteValue(quickEdit.toUpper(), QStringLiteral("LEFT"), QStringLiteral("2")));
  ASSERT_TRUE(registry.CreateKey(kEnvironment.toLower() + QStringLiteral("DIALOG\\LayerMgr")));

  EXPECT_EQ(registry.ReadValue(quickEdit.toLower(), QStringLiteral("left")), QStringLiteral("2"));
  EXPECT_EQ(registry.ValueNames(quickEdit), QStringList{QStringLiteral("Left")});
  EXPECT_EQ(registry.SubKeyNames(kEnvironment), QStringList{QStringLiteral("Dialog")});
  // LayerMgr was created second but is listed first: the list follows the names, not the order of
  // creation.
  EXPECT_EQ(registry.SubKeyNames(kEnvironment + QStringLiteral("dialog")),
            (QStringList{QStringLiteral("LayerMgr"), QStringLiteral("QuickEdit")}));
  // Empty parts of a path are ignored: a root ending in '\' joins a sub-key directly.
  EXPECT_EQ(registry.ReadValue(
                QStringLiteral("\\Software\\\\Trelvar Application\\ZNW11\\Environment\\Dialog\\QuickEdit\\"),
                QStringLiteral("Left")),
            QStringLiteral("2"));
  // The store file keeps one key per line: a line break cannot be part of a key name.
  EXPECT_FALSE(registry.CreateKey(kEnvironment + QStringLiteral("Bad\nName\\Sub")));
  EXPECT_FALSE(
      registry.WriteValue(kEnvironment + QStringLiteral("Bad\rName"), QString(), QStringLiteral("x")));
  // A refused name leaves nothing behind, not even the part of the path in front of the line
  // break.
  EXPECT_EQ(registry.SubKeyNames(kEnvironment), QStringList{QStringLiteral("Dialog")});
}

TEST_F(RegistryTest, DefaultValueIsTheUnnamedValueAndMayBeUnset) {
  Registry registry;
  const QString updates = kEnvironment + QStringLiteral("Updates");
  ASSERT_TRUE(registry.CreateKey(updates));
  // A new key has no default value, which is different from having an empty one.
  EXPECT_FALSE(registry.ReadValue(updates, QString()));
  EXPECT_TRUE(registry.ValueNames(updates).isEmpty());

  ASSERT_TRUE(registry.WriteValue(updates, QString(), QStringLiteral("12")));
  ASSERT_TRUE(registry.WriteValue(updates, QStringLiteral("Frequency"), QStringLiteral("7")));
  EXPECT_EQ(registry.ReadValue(updates, QString()), QStringLiteral("12"));
  // The default value appears in the list under an empty name, ahead of the named one.
  EXPECT_EQ(registry.ValueNames(updates), (QStringList{QString(), QStringLiteral("Frequency")}));

  EXPECT_TRUE(registry.DeleteValue(updates, QString()));
  // Deleting it again returns false because nothing is left to remove.
  EXPECT_FALSE(registry.DeleteValue(updates, QString()));
  EXPECT_FALSE(registry.ReadValue(updates, QString()));
  // Removing the default value leaves the key and its other values in place.
  EXPECT_EQ(registry.ReadValue(updates, QStringLiteral("frequency")), QStringLiteral("7"));
  EXPECT_FALSE(registry.ReadValue(kEnvironment + QStringLiteral("Missing"), QString()));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTreeAndNeverTheTop) {
  Registry registry;
  // Writing a value creates the missing keys on the way, here A, B and C.
  registry.WriteValue(QStringLiteral("A\\B\\C"), QStringLiteral("v"), QStringLiteral("1"));
  registry.WriteValue(QStringLiteral("A\\B"), QString(), QStringLiteral("2"));
  registry.WriteValue(QStringLiteral("A\\D"), QStringLiteral("v"), QStringLiteral("3"));

  EXPECT_TRUE(registry.DeleteKey(QStringLiteral("a\\b")));
  EXPECT_FALSE(registry.KeyExists(QStringLiteral("A\\B\\C")));
  EXPECT_FALSE(registry.KeyExists(QStringLiteral("A\\B")));
  EXPECT_FALSE(registry.DeleteKey(QStringLiteral("A\\B")));
  EXPECT_FALSE(registry.DeleteKey(QString()));
  // A lone backslash has only empty parts, so it names the top just as an empty path does.
  EXPECT_FALSE(registry.DeleteKey(QStringLiteral("\\")));
  // A stays because only B and what was below it were removed.
  EXPECT_EQ(Tree(registry, QString()), "\\A\n\\A\\D\n\\A\\D|v=3");
}

// A source key two levels deep; returns its tree.
std::string FillSource(Registry& registry) {
  registry.WriteValue(QStringLiteral("S"), QString(), QStringLiteral("default"));
  registry.WriteValue(QStringLiteral("S"), QStringLiteral("Name"), QStringLiteral("top"));
  registry.WriteValue(QStringLiteral("S\\A"), QStringLiteral("Level"), QStringLiteral("1"));
  registry.WriteValue(QStringLiteral("S\\A\\B"), QStringLiteral("Level"), QStringLiteral("2"));
  // A name that begins the name of a copy target is copied like any other.
  registry.WriteValue(QStringLiteral("S\\Co"), QStringLiteral("Prefix"), QStringLiteral("yes"));
  return Tree(registry, QStringLiteral("S"));
}

TEST(RegistryCopy, CopyReproducesTheTreeAndMergesIntoAnExistingTarget) {
  Registry registry;
  const std::string source = FillSource(registry);
  // Keep exists only in the target and must survive the copy. NAME matches the source's Name apart
  // from case, so it is overwritten.
  registry.WriteValue(QStringLiteral("T"), QStringLiteral("Keep"), QStringLiteral("mine"));
  registry.WriteValue(QStringLiteral("T"), QStringLiteral("NAME"), QStringLiteral("replaced"));

  ASSERT_TRUE(registry.CopyKey(QStringLiteral("s"), QStringLiteral("T")));
  EXPECT_EQ(Tree(registry, QStringLiteral("S")), source);
  // NAME keeps the target's spelling but takes the source's text "top".
  const std::string merged =
      "|=default\n|Keep=mine\n|NAME=top\n\\A\n\\A|Level=1\n\\A\\B\n\\A\\B|Level=2\n\\Co\n\\Co|Prefix=yes";
  EXPECT_EQ(Tree(registry, QStringLiteral("T")), merged);

  EXPECT_TRUE(registry.CopyKey(QStringLiteral("S"), QStringLiteral("New\\Place")));
  // The missing parent New was created on the way to the target.
  EXPECT_EQ(Tree(registry, QStringLiteral("New\\Place")), source);
  // Copying a key onto itself succeeds and changes nothing.
  EXPECT_TRUE(registry.CopyKey(QStringLiteral("S"), QStringLiteral("S")));
  EXPECT_EQ(Tree(registry, QStringLiteral("S")), source);
  EXPECT_FALSE(registry.CopyKey(QStringLiteral("Missing"), QStringLiteral("Elsewhere")));
  // A missing source must fail before the target is created, or an empty key would remain.
  EXPECT_FALSE(registry.KeyExists(QStringLiteral("Elsewhere")));
}

TEST(RegistryCopy, CopyIntoItsOwnSubKeyEndsWithExactlyOneCopy) {
  // Keys named Copy anywhere below S.
  auto copies = [](const Registry& registry) {
    // Only key lines can end in "\Copy", since a value line goes on with a bar and its name. The
    // key Co does not match.
    return TreeLines(registry, QStringLiteral("S"))
        .filter(QRegularExpression(QStringLiteral("\\\\Copy$"), QRegularExpression::CaseInsensitiveOption))
        .size();
  };
  // The targets lie directly below the source, below its deepest key, and below a key New that the
  // copy itself has to create. The last is also written in another case.
  for (const char* target : {"S\\Copy", "S\\A\\B\\Copy", "s\\a\\New\\Copy"}) {
    SCOPED_TRACE(target);
    const QString targetPath = QString::fromLatin1(target);
    Registry registry;
    FillSource(registry);
    // The snapshot is taken before the target exists, so it is exactly what the copy should
    // contain.
    const std::string source = Tree(registry, QStringLiteral("S"));
    ASSERT_TRUE(registry.CopyKey(QStringLiteral("S"), targetPath));
    // The target lies inside the tree being copied. A copy that also picked up its own new keys
    // would nest deeper and deeper and would not match the snapshot.
    EXPECT_EQ(Tree(registry, targetPath), source);
    EXPECT_EQ(copies(registry), 1);

    // Copying again copies the source as it is now (with the keys leading to
    // the copy) but never the copy itself.
    QStringList now = TreeLines(registry, QStringLiteral("S"));
    // Dropping the first part gives the form TreeLines prints: "S\A\B\Copy" becomes "\A\B\Copy".
    const QString inside = QLatin1Char('\\') + targetPath.section(QLatin1Char('\\'), 1);
    // Takes the earlier copy out of the expected tree. Keys leading to it stay, so for the last
    // target a second copy contains "\A\New" but not the Copy below it.
    now.erase(
        std::remove_if(now.begin(), now.end(),
                       [&](const QString& line) { return line.startsWith(inside, Qt::CaseInsensitive); }),
        now.end());
    ASSERT_TRUE(registry.CopyKey(QStringLiteral("S"), targetPath));
    EXPECT_EQ(Tree(registry, targetPath), now.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(copies(registry), 1);
  }
}

TEST_F(RegistryTest, DamagedFileLoadsEveryReadableLineAndIsKeptAtTheNextSave) {
  struct Case {
    const char* name;
    QByteArray damage;
  };
  // Each damage has its own way of failing. The last two give their length explicitly; for the
  // binary one this is essential, as the text would otherwise end at its first zero byte.
  const Case cases[] = {
      {"unclosed quote", "\"Unclosed=\"value\n"},
      {"unknown escape", "\"Name\"=\"bad \\q escape\"\n"},
      {"text behind the value", "\"Name\"=\"x\" trailing\n"},
      {"unquoted", "Name=value\n"},
      {"name only", "\"Name\"\n"},
      {"unclosed section swallows its values", "[Unclosed\n\"Lost\"=\"1\"\n"},
      {"not UTF-8", QByteArray("\"Bytes\"=\"\xff\xfe\x80\"\n", 14)},
      {"binary", QByteArray("\x00\x01[\x02\"\x03=\xff\n\x00", 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The damage sits between two good sections, so reading has to recover after it. The line feed
    // behind it keeps it from running into the second section.
    const QByteArray damaged = "[First]\n\"Good\"=\"1\"\n" + c.damage + "\n[Second]\n@=\"2\"\n";
    WriteRegistryFile(Path(), damaged);
    // Removes the copy kept by the previous row, so that the check below can only see the one from
    // this row.
    QFile::remove(Path() + QStringLiteral(".damaged"));

    Registry registry(Path());
    // False means that something was left out, not that nothing was loaded: the good values are
    // there afterwards.
    EXPECT_FALSE(registry.Load());
    EXPECT_TRUE(registry.ErrorText().contains(Path())) << registry.ErrorText().toStdString();
    EXPECT_EQ(registry.ReadValue(QStringLiteral("First"), QStringLiteral("Good")), QStringLiteral("1"));
    EXPECT_EQ(registry.ReadValue(QStringLiteral("Second"), QString()), QStringLiteral("2"));
    // Matters for the unclosed section: its values must not appear under the name that could be
    // guessed from the broken line.
    EXPECT_FALSE(registry.ReadValue(QStringLiteral("Unclosed"), QStringLiteral("Lost")));

    ASSERT_TRUE(registry.Save()) << registry.ErrorText().toStdString();
    // Saving writes only what could be read, so the original bytes are kept beside the file for
    // whatever the store did not understand.
    EXPECT_EQ(ReadRegistryFile(Path() + QStringLiteral(".damaged")), damaged);
    Registry reloaded(Path());
    // The rewritten file no longer has the damage and loads without an error.
    EXPECT_TRUE(reloaded.Load()) << reloaded.ErrorText().toStdString();
    EXPECT_EQ(Tree(reloaded, QString()), Tree(registry, QString()));
  }
}

TEST_F(RegistryTest, KeysNestedBeyondTheDepthLimitAreLeftOutWithAMessage) {
  // nested(2) is "k\k\"; the backslash at the end adds no level.
  const auto nested = [](int levels) { return QString(QStringLiteral("k\\")).repeated(levels); };
  // A 40 KB file nesting keys 20000 deep; the limit itself still loads.
  const QByteArray text = "[" + nested(20000).toUtf8() + "]\n\"Deep\"=\"1\"\n[" + nested(512).toUtf8() +
                          "]\n\"Edge\"=\"2\"\n[" + nested(513).toUtf8() + "]\n[Second]\n@=\"3\"\n";
  WriteRegistryFile(Path(), text);
  Registry registry(Path());
  EXPECT_FALSE(registry.Load());
  // The message names the line of the first section left out, not of each one.
  EXPECT_TRUE(registry.ErrorText().contains(QStringLiteral("deeper than 512 levels")) &&
              registry.ErrorText().contains(QStringLiteral("the first at line 1")))
      << registry.ErrorText().toStdString();
  EXPECT_EQ(registry.ReadValue(nested(512), QStringLiteral("Edge")), QStringLiteral("2"));
  EXPECT_EQ(registry.ReadValue(QStringLiteral("Second"), QString()), QStringLiteral("3"));
  EXPECT_FALSE(registry.KeyExists(nested(513)));

  // Neither the API nor a copy nests deeper than the file may.
  EXPECT_FALSE(registry.CreateKey(nested(513)));
  // The chain of keys ends at level 512. Moved from level 2 to level 3 it would end at 513, so the
  // copy is refused.
  EXPECT_FALSE(registry.CopyKey(nested(2), nested(3)));
  // Other is one level deep and takes over the 510 levels below the source, so the deepest key
  // lands at 511, within the limit.
  EXPECT_TRUE(registry.CopyKey(nested(2), QStringLiteral("Other")));
  EXPECT_EQ(registry.ReadValue(QStringLiteral("Other\\") + nested(510), QStringLiteral("Edge")),
            QStringLiteral("2"));

  ASSERT_TRUE(registry.Save()) << registry.ErrorText().toStdString();
  Registry reloaded(Path());
  EXPECT_TRUE(reloaded.Load()) << reloaded.ErrorText().toStdString();
  EXPECT_EQ(Tree(reloaded, QString()), Tree(registry, QString()));
}

// Lets no file of the process grow beyond a few bytes while it lives, so a
// write fails as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    // The signal must be ignored before the limit drops. Its default action ends the process,
    // whereas an ignored signal lets the write fail with an error that Save can report.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit changes. The hard one stays as it was, so the process may raise the
    // limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Reverses the order of the constructor: the limit goes up first, so the low limit is never in
    // force together with the old signal handling.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST_F(RegistryTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  Registry registry(Path());
  registry.WriteValue(kEnvironment, QStringLiteral("Old"), QStringLiteral("1"));
  ASSERT_TRUE(registry.Save());
  // These bytes are the reference: the failed save further down must leave exactly this content.
  const QByteArray old = ReadRegistryFile(Path());

  // The value alone is far larger than the 4096 bytes allowed below, so the save cannot fit.
  registry.WriteValue(kEnvironment, QStringLiteral("Big"), QString(100000, QLatin1Char('x')));
  {
    // The block ends the limit before the checks and the second save, as it applies to every file
    // the process writes.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(registry.Save());
  }
  EXPECT_TRUE(registry.ErrorText().contains(Path())) << registry.ErrorText().toStdString();
  // The change is still not on disk, so the store has to go on reporting it as unsaved.
  EXPECT_TRUE(registry.IsModified());
  EXPECT_EQ(ReadRegistryFile(Path()), old);
  // A failed save must not leave a half-written helper file next to the old one.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Registry.txt")});

  // The same object can save once there is room; the failure does not block it.
  ASSERT_TRUE(registry.Save()) << registry.ErrorText().toStdString();
  Registry reloaded(Path());
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.ReadValue(kEnvironment, QStringLiteral("Big"))->size(), 100000);
}

TEST(ProgramRegistry, LivesInTheConfigFolderAndSavesEveryChange) {
  Registry& program = tv::ProgramRegistry();
  ASSERT_EQ(program.FilePath(), tv::ConfigFolder() + QStringLiteral("Registry.txt"));
  const QString updates = kEnvironment + QStringLiteral("Updates");
  // Reads the file through a new store each time, so it sees only what was really saved and not
  // what the program-wide store holds in memory.
  auto onDisk = [&](const QString& name) {
    Registry disk(program.FilePath());
    disk.Load();
    return disk.ReadValue(updates, name);
  };

  program.WriteValue(updates, QStringLiteral("Frequency"), QStringLiteral("7"));
  // No call to Save is needed: the write alone brings the value to the file.
  EXPECT_EQ(onDisk(QStringLiteral("Frequency")), QStringLiteral("7"));
  {
    // While this object lives, changes stay in memory; its end writes them. That spares a save for
    // each value when many are written together.
    Registry::DeferSave defer(program);
    program.WriteValue(updates, QStringLiteral("FrequencyLastChecked"), QStringLiteral("0"));
    EXPECT_FALSE(onDisk(QStringLiteral("FrequencyLastChecked")));
  }
  EXPECT_EQ(onDisk(QStringLiteral("FrequencyLastChecked")), QStringLiteral("0"));
  program.DeleteKey(updates);
  // Deleting a key is a change too and reaches the file at once.
  EXPECT_FALSE(onDisk(QStringLiteral("Frequency")));

  // Declared outside the block, so the store outlives the scope that makes it the program-wide
  // one.
  Registry mine;
  {
    tv::RegistryScope scope(mine);
    EXPECT_EQ(&tv::ProgramRegistry(), &mine);
  }
  // The end of the scope brings back the same object as before, so the reference taken at the
  // start is still the current store.
  EXPECT_EQ(&tv::ProgramRegistry(), &program);
}

}  // namespace
