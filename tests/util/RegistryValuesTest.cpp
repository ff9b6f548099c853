// Environment values on a test's own registry store: the 255-byte rule,
// integers as text, default values, whole-key copies, saves and deletes.
#include "util/RegistryValues.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the registry helpers against a text-file store in a fresh temporary folder, so every test
// starts without keys. Helpers that take no store argument, such as WriteRegString, reach m_store
// through the scope object that lives as long as the fixture. The tests then work from both sides:
// they write through a helper and read m_store directly, or seed m_store and call the helper. Tree
// flattens a whole key into lines, so that copies and saved files can be compared with their
// source in one step.
class RegistryValuesTest : public ::testing::Test {
protected:
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }

  // The order of these three members matters: m_store's initializer asks m_dir for a path and
  // m_scope takes m_store, so each needs the one before it. Destruction runs in reverse, which
  // ends the scope before the store goes away.
  QTemporaryDir m_dir;
  tv::Registry m_store{m_dir.filePath(QStringLiteral("Registry.txt"))};
  tv::RegistryScope m_scope{m_store};
};

// Every value below the path as "\Sub|Name=text" lines, keys included.
QStringList Tree(const tv::Registry& store, const QString& path, const QString& relative = QString()) {
  QStringList lines;
  // A value x=1 in sub-key A gives the line "\A|x=1"; a value name without a stored value would
  // show as "?".
  for (const QString& name : store.ValueNames(path))
    lines += relative + u'|' + name + u'=' + store.ReadValue(path, name).value_or(QStringLiteral("?"));
  // The sub-key's own line comes before its contents, so a key without values still leaves a trace
  // in the comparison.
  for (const QString& sub : store.SubKeyNames(path)) {
    lines += relative + u'\\' + sub;
    // The path grows for the lookup and the relative part for the output. As the latter starts
    // empty, equal trees below different keys give equal lists.
    lines += Tree(store, path + u'\\' + sub, relative + u'\\' + sub);
  }
  return lines;
}

TEST_F(RegistryValuesTest, ValuesOf255BytesOrMoreReadAsMissing) {
  struct Case {
    QString value;
    bool readable;
  };
  const Case cases[] = {
      {QString(253, u'x'), true},   // 254 bytes with the terminator
      {QString(254, u'x'), false},  // 255 bytes
      {QString(300, u'x'), false},
      // One stored byte per character, also for characters beyond the first plane.
      {QString(126, u'x') + QString(127, QChar(0x00E9)), true},
      {QStringLiteral("\U0001F600").repeated(150), true},
      {QString(), true},
  };
  // The limit counts characters plus a terminator, not UTF-8 bytes or QChars: the 150 emoji are
  // 300 QChars in memory but count as 151 bytes and stay readable.
  for (const Case& c : cases) {
    WriteRegString(QStringLiteral("Long"), QStringLiteral("Value"), c.value, true);
    // An empty value is readable and comes back empty; the default stands only for a value that is
    // missing or too long.
    const QString expected = c.readable ? c.value : QStringLiteral("default");
    EXPECT_EQ(ReadRegString(QStringLiteral("Long"), QStringLiteral("Value"), QStringLiteral("default")),
              expected)
        << c.value.size();
    EXPECT_EQ(ReadRegStringAt(kEnvironmentRoot + QStringLiteral("Long"), QStringLiteral("Value"),
                              QStringLiteral("default")),
              expected);
  }
  WriteRegInt(QStringLiteral("Long"), QStringLiteral("Number"), 7);
  // Overwrites the 7 with text of 261 characters. Parsing alone would still find 7, so the
  // expected -3 shows that the length rule applies to integers too.
  m_store.WriteValue(kEnvironmentRoot + QStringLiteral("Long"), QStringLiteral("Number"),
                     QStringLiteral("7") + QString(260, u' '));
  EXPECT_EQ(ReadRegIntDefault(QStringLiteral("Long"), QStringLiteral("Number"), -3), -3);
}

TEST_F(RegistryValuesTest, IntegersAreDecimalTextReadLikeAtoi) {
  WriteRegKeyInt(QStringLiteral("Updates"), 12);
  // The key form of the integer helpers uses the key's unnamed default value, hence the empty
  // value name.
  EXPECT_EQ(m_store.ReadValue(kEnvironmentRoot + QStringLiteral("Updates"), QString()), QStringLiteral("12"));
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("Updates")), 12);
  WriteRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"), -30);
  // Written as "Frequency" and read as "frequency": value names match without regard to case.
  EXPECT_EQ(m_store.ReadValue(kEnvironmentRoot + QStringLiteral("Updates"), QStringLiteral("frequency")),
            QStringLiteral("-30"));

  struct Case {
    QString stored;
    int value;
  };
  // Leading blanks and a plus sign are accepted, reading stops at the first non-digit, and a
  // number too large for int is held at 2147483647.
  const Case cases[] = {{"abc", 0}, {" 42x", 42}, {"+7", 7}, {"99999999999", 2147483647}, {"", 0}};
  for (const Case& c : cases) {
    WriteRegString(QStringLiteral("Numbers"), QStringLiteral("N"), c.stored, true);
    EXPECT_EQ(ReadRegInt(QStringLiteral("Numbers"), QStringLiteral("N")), c.value) << c.stored.toStdString();
    // The default of -1 never appears here: text that is no number, even empty text, counts as a
    // present value of 0.
    EXPECT_EQ(ReadRegIntDefault(QStringLiteral("Numbers"), QStringLiteral("N"), -1), c.value);
  }

  // Missing values: 0, or the default.
  EXPECT_EQ(ReadRegInt(QStringLiteral("Numbers"), QStringLiteral("Missing")), 0);
  EXPECT_EQ(ReadRegIntDefault(QStringLiteral("Numbers"), QStringLiteral("Missing"), 9), 9);
  // The key exists by now through its value N, but it has no default value, so the fallback is
  // used.
  EXPECT_EQ(ReadRegKeyIntDefault(QStringLiteral("Numbers"), 5), 5);
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("No such key")), 0);
  EXPECT_EQ(ReadRegIntText(QStringLiteral("Numbers"), QStringLiteral("Missing"), 0), QStringLiteral("0"));
  // N still holds the empty text of the last case above. The text form hands it back as it is,
  // neither as "0" nor as the default 3.
  EXPECT_EQ(ReadRegIntText(QStringLiteral("Numbers"), QStringLiteral("N"), 3), QString());
}

TEST_F(RegistryValuesTest, AbsoluteAndRelativeKeysAndRoots) {
  // The last argument picks how the key is read: false takes it as a full path, true places it
  // below kEnvironmentRoot.
  WriteRegString(QStringLiteral("Software\\Other"), QStringLiteral("A"), QStringLiteral("abs"), false);
  WriteRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), QStringLiteral("rel"), true);
  EXPECT_EQ(m_store.ReadValue(QStringLiteral("Software\\Other"), QStringLiteral("A")), QStringLiteral("abs"));
  EXPECT_EQ(ReadRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), QString()),
            QStringLiteral("rel"));
  EXPECT_EQ(
      ReadRegStringFrom(RegistryRootKey::CurrentUser, QStringLiteral("Software\\Other"), QStringLiteral("A")),
      QStringLiteral("abs"));
  // The same path under the other root finds nothing, so the two roots do not share values.
  EXPECT_EQ(ReadRegStringFrom(RegistryRootKey::LocalMachine, QStringLiteral("Software\\Other"),
                              QStringLiteral("A")),
            QString());
  EXPECT_EQ(
      ReadRegStringFrom(RegistryRootKey::CurrentUser, QStringLiteral("Software\\None"), QStringLiteral("A")),
      QString());
  EXPECT_FALSE(IsUacEnabled());
}

TEST_F(RegistryValuesTest, CopyReproducesTheTreeAndACopyIntoItsOwnSubKeyHoldsNoSecondCopy) {
  const QString source = QStringLiteral("Software\\Src");
  m_store.WriteValue(source, QString(), QStringLiteral("top"));
  m_store.WriteValue(source + QStringLiteral("\\A"), QStringLiteral("x"), QStringLiteral("1"));
  m_store.WriteValue(source + QStringLiteral("\\A\\B"), QStringLiteral("y"), QStringLiteral("2"));
  m_store.WriteValue(source + QStringLiteral("\\Back"), QStringLiteral("z"), QStringLiteral("3"));
  // Taken before any copy, because the second copy below changes the source tree itself.
  const QStringList original = Tree(m_store, source);

  ASSERT_TRUE(CopyRegKey(source, QStringLiteral("Software\\Dst")));
  EXPECT_EQ(Tree(m_store, QStringLiteral("Software\\Dst")), original);

  // Into its own sub-key: once, without the new key, and "Back" (a prefix of
  // the target's name) is copied like any other sub-key.
  ASSERT_EQ(CopyRegTree(source, source, QStringLiteral("Backup")), 0);
  EXPECT_EQ(Tree(m_store, source + QStringLiteral("\\Backup")), original);
  EXPECT_FALSE(m_store.KeyExists(source + QStringLiteral("\\Backup\\Backup")));
  // The source now lists its own lines, the same number again for the copy, and one line for the
  // Backup key itself.
  EXPECT_EQ(Tree(m_store, source).size(), original.size() * 2 + 1);

  // CopyRegTree answers 0 on success, unlike CopyRegKey with its bool. A missing source must fail
  // before the target key is created.
  EXPECT_NE(CopyRegTree(QStringLiteral("Software\\Missing"), source, QStringLiteral("X")), 0);
  EXPECT_FALSE(m_store.KeyExists(source + QStringLiteral("\\X")));
  EXPECT_FALSE(CopyRegKey(QStringLiteral("Software\\Missing"), QStringLiteral("Software\\Target")));
}

TEST_F(RegistryValuesTest, SaveWritesTheKeyInTheStoreFormAndDeleteRemovesIt) {
  const QString key = kEnvironmentRoot + QStringLiteral("Dialog");
  m_store.WriteValue(key, QStringLiteral("Pos"), QStringLiteral("1,2"));
  m_store.WriteValue(key + QStringLiteral("\\Sub"), QStringLiteral("Size"), QStringLiteral("3"));
  m_store.WriteValue(kEnvironmentRoot + QStringLiteral("Other"), QStringLiteral("Q"), QStringLiteral("no"));

  const QString file = FilePath(QStringLiteral("dialog.reg"));
  ASSERT_TRUE(SaveRegKeyToFile(key, file));
  tv::Registry saved(file);
  ASSERT_TRUE(saved.Load());
  // Both trees are read at the same full path, so the file keeps the key's place and not just its
  // contents.
  EXPECT_EQ(Tree(saved, key), Tree(m_store, key));
  EXPECT_FALSE(saved.KeyExists(kEnvironmentRoot + QStringLiteral("Other")));

  // A missing key is created with an empty default value and saved as such.
  const QString missing = kEnvironmentRoot + QStringLiteral("New");
  ASSERT_TRUE(SaveRegKeyToFile(missing, file));
  EXPECT_EQ(m_store.ReadValue(missing, QString()), QString());
  // The same file and the same Registry object are used again. That the first key is gone
  // afterwards shows that the save replaces the file and Load drops what was held before.
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.ReadValue(missing, QString()), QString());
  EXPECT_FALSE(saved.KeyExists(key));

  // A save that cannot write fails.
  QFile blocker(FilePath(QStringLiteral("file.txt")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The path uses a regular file as a folder, so nothing can be created below it.
  EXPECT_FALSE(SaveRegKeyToFile(key, FilePath(QStringLiteral("file.txt/dialog.reg"))));

  EXPECT_TRUE(RegKeyExists(key + QStringLiteral("\\Sub")));
  // Deleting takes the sub-keys along; a second delete finds no key and answers false.
  EXPECT_TRUE(DeleteRegKey(key));
  EXPECT_FALSE(RegKeyExists(key + QStringLiteral("\\Sub")));
  EXPECT_FALSE(DeleteRegKey(key));
}

TEST_F(RegistryValuesTest, OlderVersionKeys) {
  m_store.CreateKey(kRegistryRoot + QStringLiteral("Environment"));
  m_store.CreateKey(QStringLiteral("Software\\Trelvar Application\\ZNW9\\Environment\\Dialog\\Pos"));
  // Neither the current root nor the key ending in 9 counts as older; the one ending in 4 does,
  // even in lower case.
  EXPECT_FALSE(HasOlderVersionKeys());
  m_store.CreateKey(QStringLiteral("Software\\Trelvar Application\\znw4"));
  EXPECT_TRUE(HasOlderVersionKeys());

  DeleteOldDialogSettings();
  // The Dialog key goes although it still has a sub-key, while its parent stays.
  EXPECT_FALSE(m_store.KeyExists(QStringLiteral("Software\\Trelvar Application\\ZNW9\\Environment\\Dialog")));
  EXPECT_TRUE(m_store.KeyExists(QStringLiteral("Software\\Trelvar Application\\ZNW9\\Environment")));
}

}  // namespace
