// Windows-1252 conversion: every byte round-trips, the 0x80-0x9F block decodes
// to its assigned characters, and characters without a byte become '?'.
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteRoundTrips) {
  QByteArray all(256, Qt::Uninitialized);
  for (int i = 0; i < 256; ++i)
    all[i] = char(i);
  const QString text = Windows1252::Decode(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(Windows1252::Encode(text), all);
}

TEST(Windows1252, DecodesAssignedAndUnassignedBytes) {
  struct Case {
    unsigned char byte;
    char16_t expected;
  };
  const Case cases[] = {
      {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
      {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x96, 0x2013}, {0x99, 0x2122},
      {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Windows1252::ToUnicode(c.byte), c.expected) << "byte " << int(c.byte);
}

TEST(Windows1252, CharactersWithoutByteBecomeQuestionMarks) {
  struct Case {
    const char* name;
    QString text;
    QByteArray expected;
  };
  const Case cases[] = {
      {"control U+0080 (0x80 is the euro)", QString(QChar(0x0080)), "?"},
      {"Latin Extended-A", QStringLiteral(u"a\u0100b"), "a?b"},
      {"CJK", QStringLiteral(u"\u4E2D"), "?"},
      {"surrogate pair is one character", QStringLiteral(u"x\U0001F600y"), "x?y"},
      {"lone high surrogate", QString(QChar(0xD83D)) + u'z', "?z"},
      {"lone low surrogate", QString(QChar(0xDE00)), "?"},
      {"assigned characters", QStringLiteral(u"\u20AC\u2013\u2018x\u2019\u0178"),
       QByteArray("\x80\x96\x91x\x92\x9F")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Windows1252::Encode(c.text), c.expected) << c.name;
    EXPECT_EQ(Windows1252::EncodedSize(c.text), c.expected.size()) << c.name;
  }
}

// The stored form of the native file: a character without a byte is its
// "\U+XXXX" escape and reads back as itself; old bytes read as before.
TEST(Windows1252, EscapedFormKeepsEveryCharacterAndOldBytes) {
  struct Case {
    const char* name;
    QString text;
    QByteArray stored;
  };
  const Case cases[] = {
      {"plain and Windows-1252", QStringLiteral(u"Caf\u00E9 \u20AC"), QByteArray("Caf\xE9 \x80")},
      {"Cyrillic", QStringLiteral(u"\u0421\u043B\u043E\u0439"), "\\U+0421\\U+043B\\U+043E\\U+0439"},
      {"Greek and CJK", QStringLiteral(u"\u03A9\u4E2D"), "\\U+03A9\\U+4E2D"},
      {"surrogate pair as its two units", QStringLiteral(u"x\U0001F600"), "x\\U+D83D\\U+DE00"},
      {"a typed escape keeps its backslash", QStringLiteral(u"\\U+0416"), "\\U+005CU+0416"},
      {"a backslash before other text stays", QStringLiteral(u"a\\b \\U+0041 \\U+12"),
       "a\\b \\U+0041 \\U+12"},
      {"question mark", QStringLiteral("?"), "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Windows1252::EncodeEscaped(c.text), c.stored) << c.name;
    EXPECT_EQ(Windows1252::EscapedSize(c.text), c.stored.size()) << c.name;
    EXPECT_EQ(Windows1252::DecodeEscaped(c.stored), c.text) << c.name;
  }
  // Every byte of an old file reads as it always did.
  QByteArray all(256, Qt::Uninitialized);
  for (int i = 0; i < 256; ++i)
    all[i] = char(i);
  EXPECT_EQ(Windows1252::DecodeEscaped(all), Windows1252::Decode(all));
  // Lower-case digits are read too; an escape of a character with a byte is other text.
  EXPECT_EQ(Windows1252::DecodeEscaped(QByteArray("\\U+043b")), QStringLiteral(u"\u043B"));
  EXPECT_EQ(Windows1252::DecodeEscaped(QByteArray("\\U+00E9")), QStringLiteral(u"\\U+00E9"));
}

TEST(Windows1252, EscapedFormWithinAFieldEndsOnAWholeCharacter) {
  const QString text = QStringLiteral(u"ab\u0416c");
  EXPECT_EQ(Windows1252::EncodeEscapedWithin(text, 20), QByteArray("ab\\U+0416c"));
  EXPECT_EQ(Windows1252::EncodeEscapedWithin(text, 9), QByteArray("ab\\U+0416"));
  EXPECT_EQ(Windows1252::EncodeEscapedWithin(text, 8), QByteArray("ab"));
  EXPECT_EQ(Windows1252::EncodeEscapedWithin(text, 0), QByteArray());
}
