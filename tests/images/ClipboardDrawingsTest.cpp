// The clipboard drawings' numbering, listing and clean-up; the probes of the
// formats a clipboard offers, in its order and one line each; files written
// from the clipboard; the table reader; the macro mark and the line breaks
// of pasted text.
#include "images/ClipboardDrawings.h"

#include "support/FakeClipboard.h"
#include "support/QStringPrinter.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace clipboard_drawings_test {

bool Touch(const QString& path, const QDateTime& time = {}) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.flush())
    return false;
  return !time.isValid() || file.setFileTime(time, QFileDevice::FileModificationTime);
}

QString Numbered(const QString& folder, int n) {
  return folder + QStringLiteral("%1_Clipboard.zqd").arg(n, 2, 10, QLatin1Char('0'));
}

class ClipboardDrawingFiles : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  [[nodiscard]] QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
  QTemporaryDir m_dir;
};

TEST_F(ClipboardDrawingFiles, TheFirstFreeNumberIsTakenAndNinetyNineIsWrittenAnewWhenAllAreTaken) {
  EXPECT_EQ(NextClipboardDrawingPath(Folder()), Numbered(Folder(), 0));
  for (int n : {0, 1, 2, 4, 5})
    ASSERT_TRUE(Touch(Numbered(Folder(), n)));
  EXPECT_EQ(NextClipboardDrawingPath(Folder()), Numbered(Folder(), 3));
  for (int n = 0; n < 100; ++n)
    ASSERT_TRUE(Touch(Numbered(Folder(), n)));
  EXPECT_EQ(NextClipboardDrawingPath(Folder()), Numbered(Folder(), 99));
  // 99 is gone so that it is written anew; the other 99 files stay.
  EXPECT_FALSE(QFile::exists(Numbered(Folder(), 99)));
  EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*.zqd")}, QDir::Files).size(), 99);
}

TEST_F(ClipboardDrawingFiles, TheListIsNewestFirstAndTheCleanUpTakesOnlyItsOwnFiles) {
  const QDateTime base = QDateTime::currentDateTime().addSecs(-600);
  ASSERT_TRUE(Touch(Numbered(Folder(), 0), base));
  ASSERT_TRUE(Touch(Numbered(Folder(), 1), base.addSecs(120)));
  ASSERT_TRUE(Touch(Numbered(Folder(), 2), base.addSecs(60)));
  EXPECT_EQ(ListClipboardFiles(Folder()),
            (QStringList{QStringLiteral("01_Clipboard"), QStringLiteral("02_Clipboard"), QStringLiteral("00_Clipboard")}));

  const QString previews = Folder() + QStringLiteral("previews/");
  ASSERT_TRUE(QDir().mkpath(previews));
  ASSERT_TRUE(Touch(previews + QStringLiteral("00_Clipboard.bmp")));
  ASSERT_TRUE(Touch(previews + QStringLiteral("keep.png")));
  ASSERT_TRUE(Touch(Folder() + QStringLiteral("notes.txt")));
  EXPECT_EQ(DeleteClipboardFiles(Folder(), previews), 4);
  EXPECT_TRUE(ListClipboardFiles(Folder()).isEmpty());
  EXPECT_TRUE(QFile::exists(previews + QStringLiteral("keep.png")));
  EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("notes.txt")));
}

std::unique_ptr<QMimeData> Offering(const QStringList& formats) {
  auto data = std::make_unique<QMimeData>();
  for (const QString& format : formats)
    data->setData(format, format == kPlainTextMimeType ? QByteArray("text") : QByteArray("\x01\x02", 2));
  return data;
}

TEST(ClipboardFormats, EachKindIsOneLineInTheClipboardsOrderAndTheFirstKnownOneCounts) {
  FakeClipboard clipboard;
  EXPECT_EQ(GetClipboardFormatKind(), kClipboardNone);
  EXPECT_TRUE(ClipboardKindsOf(clipboard.Contents()).empty());
  struct Case {
    QStringList formats;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      // Text first: text, though a picture and a drawing follow.
      {{kPlainTextMimeType, kPngMimeType, QStringLiteral("image/bmp"), kNativeClipboardMimeType},
       {kClipboardText, kClipboardBitmap, kClipboardNative}},
      // Two picture types are one picture line; unknown formats have none.
      {{QStringLiteral("application/x-other"), kPngMimeType, QStringLiteral("image/jpeg")}, {kClipboardBitmap}},
      {{kNativeClipboardMimeType, kPlainTextMimeType}, {kClipboardNative, kClipboardText}},
      {{QStringLiteral("text/html")}, {}},
  };
  for (const Case& c : cases) {
    clipboard.Hold(Offering(c.formats));
    const std::vector<int> kinds = ClipboardKindsOf(clipboard.Contents());
    EXPECT_EQ(kinds, c.kinds) << c.formats.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(GetClipboardFormatKind(), c.kinds.empty() ? kClipboardNone : c.kinds.front());
  }
  EXPECT_EQ(ClipboardKindLabel(kClipboardNative), QStringLiteral("Native Trelvar data"));
  EXPECT_EQ(ClipboardKindLabel(kClipboardText), QStringLiteral("Text"));
  EXPECT_EQ(ClipboardKindLabel(kClipboardBitmap), QStringLiteral("Bitmap"));
}

TEST_F(ClipboardDrawingFiles, EachKindIsWrittenAsItsFileOrNothingIsWritten) {
  FakeClipboard clipboard;
  const QString path = Folder() + QStringLiteral("out.dat");
  EXPECT_EQ(SaveClipboardToFile(kClipboardNative, path), kClipboardNone);

  auto data = std::make_unique<QMimeData>();
  const QByteArray native("native drawing bytes\0with a zero", 32);
  data->setData(kNativeClipboardMimeType, native);
  data->setText(QStringLiteral("caf\u00e9"));
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
  data->setData(kPngMimeType, png);
  clipboard.Hold(std::move(data));

  EXPECT_EQ(SaveClipboardToFile(kClipboardNative, path), kClipboardNative);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), native);
  written.close();
  EXPECT_EQ(SaveClipboardToFile(kClipboardText, path), kClipboardText);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("caf\xe9"));
  written.close();
  // The picture goes to the path with the extension ".bmp".
  EXPECT_EQ(SaveClipboardToFile(kClipboardBitmap, path), kClipboardBitmap);
  const QImage back(Folder() + QStringLiteral("out.bmp"));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(3, 2));
  EXPECT_EQ(back.pixel(1, 1), qRgb(10, 200, 30));
  // A folder that does not exist: nothing written, nothing claimed.
  EXPECT_EQ(SaveClipboardToFile(kClipboardNative, Folder() + QStringLiteral("none/out.dat")), kClipboardNone);
}

// Many programs offer their text only as "text/plain;charset=utf-8": it is
// text to the probes and to every reader, as "text/plain" is.
// The files this process writes stop at a size, as on a full disk: a write
// past it is cut short and the next one fails (its signal ignored). The limit
// and the signal's handling come back when the scope ends, however it ends.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    m_signalSet = sigaction(SIGXFSZ, &ignore, &m_previousSignal) == 0;
    if (getrlimit(RLIMIT_FSIZE, &m_previousLimit) != 0)
      return;
    rlimit limited = m_previousLimit;
    limited.rlim_cur = bytes;
    m_limitSet = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    if (m_limitSet)
      setrlimit(RLIMIT_FSIZE, &m_previousLimit);
    if (m_signalSet)
      sigaction(SIGXFSZ, &m_previousSignal, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  [[nodiscard]] bool IsSet() const { return m_signalSet && m_limitSet; }

private:
  struct sigaction m_previousSignal = {};
  rlimit m_previousLimit = {};
  bool m_signalSet = false;
  bool m_limitSet = false;
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file the disk takes only in part is no saved file: the kind is not
// answered, and what stood at the path before stays as it was.
TEST_F(ClipboardDrawingFiles, AFileWrittenOnlyInPartIsAFailureAndTheOldFileStays) {
  FakeClipboard clipboard;
  auto data = std::make_unique<QMimeData>();
  QByteArray native(64 * 1024, '\0');
  for (qsizetype i = 0; i < native.size(); ++i)
    native[i] = char(i * 7);
  data->setData(kNativeClipboardMimeType, native);
  data->setText(QString(64 * 1024, QLatin1Char('t')));
  QImage picture(160, 160, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  data->setImageData(picture);
  clipboard.Hold(std::move(data));

  const QString path = Folder() + QStringLiteral("out.zqd");
  const QString bmpPath = Folder() + QStringLiteral("out.bmp");
  const QByteArray old("the file saved before");
  const struct {
    const char* name;
    int kind;
    QString written;
  } cases[] = {
      {"native drawing", kClipboardNative, path},
      {"text", kClipboardText, path},
      {"picture", kClipboardBitmap, bmpPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& file : {path, bmpPath}) {
      QFile before(file);
      ASSERT_TRUE(before.open(QIODevice::WriteOnly) && before.write(old) == old.size());
    }
    {
      FileSizeLimit limit(4096);
      ASSERT_TRUE(limit.IsSet());
      EXPECT_EQ(SaveClipboardToFile(c.kind, path), kClipboardNone);
    }
    EXPECT_EQ(ReadAll(c.written), old);
    // No part-written file is left beside it.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 2);
    // With room on the disk the same save goes through.
    EXPECT_EQ(SaveClipboardToFile(c.kind, path), c.kind);
    EXPECT_GT(ReadAll(c.written).size(), 4096);
  }
}

TEST_F(ClipboardDrawingFiles, TextUnderAnyPlainTextTypeIsOfferedAndRead) {
  FakeClipboard clipboard;
  const QString text = QStringLiteral("caf\u00e9\t1,2\n3\t4");
  QByteArray utf16("\xFF\xFE", 2);
  for (const char16_t c : text.toStdU16String())
    utf16.append(char(c & 0xFF)).append(char(c >> 8));
  const struct {
    const char* format;
    QByteArray bytes;
  } cases[] = {
      {"text/plain", text.toUtf8()},
      {"text/plain;charset=utf-8", text.toUtf8()},
      {"text/plain;charset=UTF-8", text.toUtf8()},
      {"text/plain;charset=utf-16", utf16},
  };
  const QString path = Folder() + QStringLiteral("out.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(c.format), c.bytes);
    clipboard.Hold(std::move(data));
    EXPECT_EQ(GetClipboardFormatKind(), kClipboardText);
    EXPECT_TRUE(HasClipboardText());
    EXPECT_EQ(ClipboardTextOf(clipboard.Contents()), text);
    QFile::remove(path);
    ASSERT_EQ(SaveClipboardToFile(kClipboardText, path), kClipboardText);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("caf\xe9\t1,2\n3\t4"));
    QStringList lines;
    ASSERT_TRUE(ReadClipboardTable(lines, QLatin1Char('|')));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("caf\u00e9|1,2"), QStringLiteral("3|4")}));
  }
  // Other text types are no plain text.
  clipboard.Hold(Offering({QStringLiteral("text/html")}));
  EXPECT_FALSE(HasClipboardText());
  EXPECT_TRUE(ClipboardTextOf(clipboard.Contents()).isEmpty());
  EXPECT_EQ(SaveClipboardToFile(kClipboardText, path), kClipboardNone);
}

TEST(ClipboardTable, TheMoreFrequentSeparatorSplitsAndTextWithoutOneIsNoTable) {
  FakeClipboard clipboard;
  QStringList lines;
  clipboard.HoldText(QStringLiteral("no separators here"));
  EXPECT_FALSE(ReadClipboardTable(lines, QLatin1Char('|')));
  clipboard.HoldText(QString());
  EXPECT_FALSE(ReadClipboardTable(lines, QLatin1Char('|')));
  // Two tabs against one comma: tabs separate, the comma stays.
  clipboard.HoldText(QStringLiteral("a\tb,c  \r\nd\te\n\n"));
  ASSERT_TRUE(ReadClipboardTable(lines, QLatin1Char('|')));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("a|b,c"), QStringLiteral("d|e")}));
  clipboard.HoldText(QStringLiteral("1,2,3\n4,5\t6"));
  ASSERT_TRUE(ReadClipboardTable(lines, QLatin1Char(';')));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("1;2;3"), QStringLiteral("4;5\t6")}));
}

TEST(ClipboardText, MacroMarksAndTheLastSemicolonMakeAMacro) {
  const std::pair<const char*, bool> cases[] = {
      {"LI,0,0,10,10;", true},       {"LI;\r\n\r\n", true},  {"some ZnwMacro text", true},
      {"x znw_macro y", true},       {"LI,0,0,10,10", false}, {"a; b", false},
      {"", false},                   {";\n x", false},
  };
  for (const auto& [text, macro] : cases)
    EXPECT_EQ(IsClipboardMacroText(QString::fromLatin1(text)), macro) << text;
}

TEST(ClipboardText, LongLinesBreakAtTheFirstBlankPastSeventyFiveCharacters) {
  // Words of nine letters and a blank: the 76th character copied is a letter,
  // the first blank after it (position 80 of the line) becomes the break.
  QString line;
  for (int i = 0; i < 20; ++i)
    line += QStringLiteral("abcdefghi ");
  line.chop(1);
  ASSERT_EQ(line.size(), 199);
  const QString lines = PastedTextLines(line);
  const QStringList parts = lines.split(QLatin1Char('\r'));
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0].size(), 79);
  EXPECT_EQ(parts[1].size(), 79);
  EXPECT_EQ(parts[0] + QLatin1Char(' ') + parts[1] + QLatin1Char(' ') + parts[2], line);
  // Tabs are four blanks; CR LF and LF alone are one break each.
  EXPECT_EQ(PastedTextLines(QStringLiteral("a\tb\r\nc\nd")), QStringLiteral("a    b\rc\rd"));
}

}  // namespace clipboard_drawings_test
