// The file finder over a temporary tree: names, sizes, dates, attributes and
// contents, with texts around the content-search buffer size.
#include "util/CFileFinder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace file_finder_test {

// Builds a small known tree in a temporary folder for each test and checks which paths CFileFinder
// reports for it. SetUp fills the tree through Write; Find runs one search with a new finder and
// strips the root, so the expected lists hold relative paths. The lists are compared in order, so
// a change in the walk's order fails tests even when the same files are found. Some tests change
// or add files first, and the content tests also call the static text search directly on single
// files.
class FileFinderTest : public testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so no search runs over a folder that
  // could not be made.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // The separator at the end lets names be appended directly, and lets Find cut the root off
    // without leaving a leading slash.
    m_root = m_dir.path() + QLatin1Char('/');
    // The folders come first because opening a QFile for writing does not create missing ones.
    ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("sub/deep")));
    Write(QStringLiteral("a.txt"), "alpha");
    Write(QStringLiteral("b.cfg"), "Key=Value;");
    Write(QStringLiteral("empty.txt"), "");
    Write(QStringLiteral(".hidden"), "x");
    Write(QStringLiteral("noext"), "plain");
    Write(QStringLiteral("sub/c.txt"), "gamma");
    Write(QStringLiteral("sub/deep/d.txt"), "delta");
  }
  // Creates or overwrites a file below the root. The QFile closes at the end of the scope, so the
  // bytes are on disk before a search reads them. A failed assertion leaves this function but not
  // the calling test.
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(m_root + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // Results relative to the root.
  QStringList Find(CFileFinder::FindOptions options) {
    options.baseFolder = m_dir.path();  // without the separator: the finder adds it
    // A new finder for each call, because results pile up in a finder that is used again.
    CFileFinder finder;
    finder.FindFiles(options);
    QStringList relative;
    for (const QString& path : finder.Results())
      relative << path.mid(m_root.size());
    return relative;
  }
  QTemporaryDir m_dir;
  QString m_root;
};

// With subfolders on, matches in the deepest folder come first: sub/deep/d.txt, then sub/c.txt,
// then the root's files. The size limits are not set here, so the size row relies on the defaults;
// folders pass it as well.
TEST_F(FileFinderTest, NamesSizesAndSubfolders) {
  struct Case {
    const char* name;
    QString mask;
    bool subfolders;
    std::uint32_t conditions;
    QStringList expected;
  };
  const Case cases[] = {
      {"mask, this folder", QStringLiteral("*.txt"), false, 0, {"a.txt", "empty.txt"}},
      {"deepest first", QStringLiteral("*.txt"), true, 0, {"sub/deep/d.txt", "sub/c.txt", "a.txt", "empty.txt"}},
      {"all names, also without extension and folders", QStringLiteral("*.*"), false, 0,
       {".hidden", "a.txt", "b.cfg", "empty.txt", "noext", "sub/"}},
      {"a size of 0 to 0 keeps empty files", QStringLiteral("*.*"), true, CFileFinder::kFindSize,
       {"sub/deep/", "empty.txt", "sub/"}},
      {"no match", QStringLiteral("*.zqd"), true, 0, {}},
  };
  for (const Case& c : cases) {
    CFileFinder::FindOptions options;
    options.fileMask = c.mask;
    options.subfolders = c.subfolders;
    options.conditions = c.conditions;
    EXPECT_EQ(Find(options), c.expected) << c.name;
  }
}

// No mask or subfolder flag is set, so the defaults must match every name and stay in the root:
// the directory row expects sub/ but not sub/deep/.
TEST_F(FileFinderTest, AttributesAndDates) {
  ASSERT_TRUE(QFile::setPermissions(m_root + QStringLiteral("b.cfg"), QFileDevice::ReadOwner));
  // UTC keeps the expected seconds independent of the machine's time zone. The other files carry
  // the time of the test run, so a range around this date catches a.txt alone.
  const QDateTime old = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
  {
    QFile file(m_root + QStringLiteral("a.txt"));
    // Qt sets file times only on an open file, and ReadWrite keeps the contents where WriteOnly
    // would truncate them. The block closes the file before the searches start.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }
  struct Case {
    const char* name;
    std::uint32_t conditions;
    std::uint32_t attributes;
    std::int64_t from, to;
    QStringList expected;
  };
  const std::int64_t t = old.toSecsSinceEpoch();
  const Case cases[] = {
      {"hidden is a dot name", CFileFinder::kFindAttributes, CFileFinder::kAttrHidden, 0, 0, {".hidden"}},
      {"folders end in a separator", CFileFinder::kFindAttributes, CFileFinder::kAttrDirectory, 0, 0, {"sub/"}},
      {"read-only from the permissions", CFileFinder::kFindAttributes, CFileFinder::kAttrReadOnly, 0, 0,
       {"b.cfg"}},
      {"any of the bits", CFileFinder::kFindAttributes, CFileFinder::kAttrReadOnly | CFileFinder::kAttrHidden, 0,
       0, {".hidden", "b.cfg"}},
      {"modified inside the range", CFileFinder::kFindDateModified, 0, t - 1, t + 1, {"a.txt"}},
      {"range bounds are inclusive", CFileFinder::kFindDateModified, 0, t, t, {"a.txt"}},
      {"modified after the range", CFileFinder::kFindDateModified, 0, 0, t - 1, {}},
  };
  for (const Case& c : cases) {
    CFileFinder::FindOptions options;
    options.conditions = c.conditions;
    options.attributes = c.attributes;
    options.minModified = c.from;
    options.maxModified = c.to;
    EXPECT_EQ(Find(options), c.expected) << c.name;
  }
}

// FindFiles returns how many results the finder holds, not how many this call added: the second
// search matches only b.cfg yet returns 2. The base folder ends in a separator here, unlike in
// Find, and both forms must work.
TEST_F(FileFinderTest, ResultsOfTwoSearchesAddUpUntilCleared) {
  CFileFinder finder;
  CFileFinder::FindOptions options;
  options.baseFolder = m_root;
  options.fileMask = QStringLiteral("a.txt");
  EXPECT_EQ(finder.FindFiles(options), 1);
  options.fileMask = QStringLiteral("b.cfg");
  EXPECT_EQ(finder.FindFiles(options), 2);
  QStringList results;
  finder.GetResults(results);
  EXPECT_EQ(results, QStringList({m_root + "a.txt", m_root + "b.cfg"}));
  finder.ClearResults();
  EXPECT_TRUE(finder.Results().isEmpty());
  // The 0 for a missing folder depends on the ClearResults above; without it the two earlier
  // results would still be counted.
  options.baseFolder = m_root + QStringLiteral("missing");
  EXPECT_EQ(finder.FindFiles(options), 0);
}

TEST_F(FileFinderTest, ContentSearchAroundTheBufferSize) {
  // Every read asks for at least one byte, whatever the text's length.
  for (const int length : {0, 1, 63, 64, 65, 127, 128, 129, 130, 1000})
    EXPECT_GE(CFileFinder::ContentBufferSize(length) - length, std::max(1, length)) << length;

  for (const int length : {1, 127, 128, 129, 130}) {
    // Steps of 7 through 26 letters give a, h, o, v, c and so on, with no repeat within 26
    // characters, so a match shifted by a few places cannot pass unnoticed.
    QByteArray text;
    for (int i = 0; i < length; ++i)
      text += char('a' + (i * 7) % 26);
    // The bytes fetched by one read, which the offsets are measured against: at ask - 1 the text's
    // first byte is the last of the first read. As ask is at least the text's length, no offset is
    // negative.
    const qsizetype ask = CFileFinder::ContentBufferSize(length) - length;
    // Offsets at the start, across the first, second and a later read, and at the end.
    for (const qsizetype offset : {qsizetype(0), ask - 1, ask - length / 2, 2 * ask - 1, 3 * ask + 5}) {
      const QByteArray filler(offset, '.');
      const QString name = QStringLiteral("t%1_%2.dat").arg(length).arg(offset);
      // The file holds the text in capitals while the search uses small letters, so a match also
      // shows that case is ignored.
      Write(name, filler + text.toUpper() + QByteArray(3 * ask, '-'));
      const QString path = m_root + name;
      EXPECT_TRUE(CFileFinder::FindTextInFile(path, QString::fromLatin1(text)))
          << "length " << length << " at " << offset;
      // '#' occurs nowhere in the file, so a search that accepted all but the last character would
      // be caught here.
      QByteArray broken = text;
      broken[length - 1] = '#';
      EXPECT_FALSE(CFileFinder::FindTextInFile(path, QString::fromLatin1(broken)))
          << "length " << length << " at " << offset;
    }
    // Text at the very end of a file whose size is a whole number of reads.
    const QString tail = QStringLiteral("tail%1.dat").arg(length);
    Write(tail, QByteArray(2 * ask - length, '.') + text);
    EXPECT_TRUE(CFileFinder::FindTextInFile(m_root + tail, QString::fromLatin1(text))) << length;
  }
}

// DELTA must be found in "delta" and in the wide form of "Delta". An empty search text matches no
// file, and neither does a text that is longer than the file, even if it begins with the file's
// whole contents.
TEST_F(FileFinderTest, ContentConditionInASearch) {
  // Zero bytes are left out, so a text stored as UTF-16 is found too.
  Write(QStringLiteral("wide.txt"), QByteArray("D\0e\0l\0t\0a\0", 10));
  CFileFinder::FindOptions options;
  options.fileMask = QStringLiteral("*.txt");
  options.subfolders = true;
  options.conditions = CFileFinder::kFindText;
  options.textToFind = QStringLiteral("DELTA");
  EXPECT_EQ(Find(options), QStringList({"sub/deep/d.txt", "wide.txt"}));
  options.textToFind.clear();
  EXPECT_EQ(Find(options), QStringList());
  EXPECT_FALSE(CFileFinder::FindTextInFile(m_root + QStringLiteral("missing.txt"), QStringLiteral("a")));
  EXPECT_FALSE(CFileFinder::FindTextInFile(m_root + QStringLiteral("empty.txt"), QStringLiteral("a")));
  EXPECT_FALSE(CFileFinder::FindTextInFile(m_root + QStringLiteral("a.txt"), QStringLiteral("alpha and more")));
}

// The link in the deepest folder points to the root, so following it would walk root, sub, deep
// and root again. The expected list is the same as without the link.
TEST_F(FileFinderTest, ALinkBackUpIsNotFollowed) {
  ASSERT_TRUE(QFile::link(m_root, m_root + QStringLiteral("sub/deep/up")));
  CFileFinder::FindOptions options;
  options.fileMask = QStringLiteral("*.txt");
  options.subfolders = true;
  EXPECT_EQ(Find(options), QStringList({"sub/deep/d.txt", "sub/c.txt", "a.txt", "empty.txt"}));
}

}  // namespace file_finder_test
