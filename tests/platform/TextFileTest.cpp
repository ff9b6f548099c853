// Text files: CR LF and LF line ends on reading, Windows-1252 bytes, and
// atomic writing that keeps the old file when the write fails.
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened reads as an empty array, just like an empty file, so only a
// comparison with non-empty bytes also shows that the file is there.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed ASSERT returns from this helper only, so the calling test goes on with its own
  // checks.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace

TEST(TextFile, ReadsCrLfAndLfLines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"CR LF", "a=1;\r\nb=2;\r\n", {"a=1;", "b=2;"}},
      {"LF", "a=1;\nb=2;\n", {"a=1;", "b=2;"}},
      {"mixed, last line without end", "a\r\n\nb\r\nc", {"a", "", "b", "c"}},
      {"empty lines kept", "\r\n\r\n", {"", ""}},
      {"empty file", "", {}},
      {"Windows-1252 bytes",
       "\x80 5\r\n\xE9\x9F\r\n",
       {QStringLiteral(u"\u20AC 5"), QStringLiteral(u"\u00E9\u0178")}},
      {"CR inside a line stays", "a\rb\r\n", {"a\rb"}},
  };
  const QString path = dir.filePath(QStringLiteral("in.txt"));
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    // The old entry shows that the reader replaces the list instead of adding to it; the empty
    // file has to clear it.
    QStringList lines{"stale"};
    EXPECT_TRUE(ReadTextLines(path, lines)) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(TextFile, MissingFileFailsWithReason) {
  QStringList lines{"stale"};
  QString error;
  EXPECT_FALSE(ReadTextLines(QStringLiteral("/nonexistent/folder/x.txt"), lines, &error));
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, WritesWindows1252WithCrLf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("out.cfg"));
  // The empty string must come out as a bare CR LF, and U+4E2D, which has no Windows-1252 byte, as
  // a question mark.
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral(u"Size=2;\u20AC"), QString(), QStringLiteral(u"\u4E2D")}));
  EXPECT_EQ(ReadBytes(path), QByteArray("Size=2;\x80\r\n\r\n?\r\n"));

  QStringList back;
  ASSERT_TRUE(ReadTextLines(path, back));
  // The replaced character does not come back: the third line reads as "?", while the euro sign
  // survives as byte 0x80.
  EXPECT_EQ(back, QStringList({QStringLiteral(u"Size=2;\u20AC"), QString(), QStringLiteral("?")}));
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Trelvar.cfg"));
  WriteBytes(path, "old=1;\r\n");

  // A file size limit makes the write fail half-way, as a full disk would.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit returns an
  // error instead.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  QString error;
  // Each line takes 8 bytes with its CR LF, so 5000 lines make 40000 bytes, well past the limit of
  // 4096.
  const bool written = WriteTextLines(path, QStringList(5000, QStringLiteral("new=2;")), &error);
  // The limit holds for the whole process, so it is lifted before the expectations run and before
  // anything else is written.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadBytes(path), QByteArray("old=1;\r\n"));
  // The listing also shows that no half-written temporary file stays beside the old one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Trelvar.cfg"});

  EXPECT_FALSE(WriteTextLines(dir.filePath(QStringLiteral("missing/x.cfg")), {"a"}, &error));
}
