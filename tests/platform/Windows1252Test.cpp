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
