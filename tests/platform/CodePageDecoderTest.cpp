// Texts of the single-byte and double-byte Windows code pages a drawing can
// name decode to their letters; a second byte that is also ASCII ('\') stays
// part of its character, and bytes no character begins are counted.
#include "platform/CodePageDecoder.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  int codePage;
  QByteArray bytes;
  QString expected;
  qint64 undecoded = 0;
  bool cut = false;  // the bytes end where a longer text was cut
};

TEST(CodePageDecoder, DecodesTheLettersOfEachPage) {
  const Case cases[] = {
      {"Cyrillic 1251", 1251, "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! \xa8\xb9", QStringLiteral(u"Привет, мир! Ё№")},
      {"Central European 1250", 1250, "\x8a\x9e\xb3\xf8", QStringLiteral(u"Šžłř")},
      {"Greek 1253", 1253, "\xc1\xe8\xde\xed\xe1", QStringLiteral(u"Αθήνα")},
      {"DOS Cyrillic 866", 866, "\x8f\xe0\xa8\xa2\xa5\xe2", QStringLiteral(u"Привет")},
      {"DOS Latin 850", 850, "\x82\x90", QStringLiteral(u"éÉ")},
      {"ISO 8859-5", 28595, "\xbf\xe0\xd8", QStringLiteral(u"При")},
      {"Macintosh", 10000, "\x8e\x87", QStringLiteral(u"éá")},
      {"Thai 874", 874, "\xa1\xd2", QStringLiteral(u"กา")},
      // The second bytes 0x5C of these are a backslash in ASCII.
      {"Japanese 932", 932, "\x95\x5c\x83\x5c \xb1 \x93\xfa\x96\x7b", QStringLiteral(u"表ソ ｱ 日本")},
      {"Simplified Chinese 936", 936, "\xd6\xd0\xce\xc4\\P", QStringLiteral(u"中文\\P")},
      {"Korean 949", 949, "\xc7\xd1\xb1\xb9", QStringLiteral(u"한국")},
      {"Traditional Chinese 950", 950, "\xa4\xa4\xb3\x5c", QStringLiteral(u"中許")},
      {"Johab 1361", 1361, "\x88\x61\\", QStringLiteral(u"가\\")},
      {"ASCII alone", 932, "plain \\U+0041", QStringLiteral(u"plain \\U+0041")},
      {"empty", 1251, "", QString()},
      // A lead byte at the end, or before a byte it does not pair with, stands alone.
      {"lead byte at the end", 932, "A\x95", QStringLiteral(u"A\uFFFD"), 1},
      {"lead byte before a blank", 932, "\x95 B", QStringLiteral(u"\uFFFD B"), 1},
      {"byte the page leaves out", 1253, "\xaa\xc1", QStringLiteral(u"\uFFFDΑ"), 1},
      {"lead byte where a text was cut", 932, "A\x95", QStringLiteral(u"A"), 0, true},
      {"lone lead byte inside a cut text", 932, "\x95 B", QStringLiteral(u"\uFFFD B"), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodePageDecoder decoder(c.codePage);
    ASSERT_TRUE(decoder.IsOpen());
    EXPECT_EQ(decoder.Decode(c.bytes.constData(), c.bytes.size(), c.cut), c.expected);
    EXPECT_EQ(decoder.UndecodedBytes(), c.undecoded);
  }
}

// The decoder is made once a file: the pairs asked of iconv on first use
// decode every later text alike.
TEST(CodePageDecoder, KeepsDecodingAlikeAcrossTexts) {
  CodePageDecoder decoder(932);
  const QByteArray text = "\x93\xfa\x96\x7b\x8c\xea";
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(decoder.Decode(text.constData(), text.size()), QStringLiteral(u"日本語")) << i;
  EXPECT_EQ(decoder.UndecodedBytes(), 0);
}

TEST(CodePageDecoder, WindowsWesternAndUnknownPagesReadAsWindows1252) {
  const QByteArray bytes = "\x80\xe9\x8d";
  const QString western = QStringLiteral(u"€é\u008D");
  CodePageDecoder plain(1252);
  EXPECT_TRUE(plain.IsOpen());
  EXPECT_EQ(plain.Decode(bytes.constData(), bytes.size()), western);
  for (const int page : {4711, 0, -3}) {
    CodePageDecoder unknown(page);
    EXPECT_FALSE(unknown.IsOpen()) << page;
    EXPECT_EQ(unknown.Decode(bytes.constData(), bytes.size()), western) << page;
    EXPECT_EQ(unknown.UndecodedBytes(), 0) << page;
  }
}

}  // namespace
