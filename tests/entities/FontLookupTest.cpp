// Installed font lookup by face name, and code-page conversion.
#include "entities/FontLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(FontLookupTest, CodePageConversions) {
  const struct {
    QByteArray text;
    int from;
    int to;
    QByteArray expected;
  } cases[] = {
      {"\xE9", 1252, 437, "\xE9"},          // never between 1252 and 437
      {"\xE9", 437, 1252, "\xE9"},
      {"\xE9", 1252, 850, "\x82"},          // é
      {"\x82", 850, 1252, "\xE9"},
      {"a\xB0" "b", 1252, 850, "a\xF8" "b"},  // the degree sign
      {"\x80", 1252, 850, "?"},             // the euro sign has no place in 850
      {"\xE9", 0, 850, "\xE9"},
      {"\xE9", 1252, -1, "\xE9"},
      {"\xE9", 1252, 1252, "\xE9"},
      {"\xE9", 1252, 99999, "\xE9"},        // an unknown code page
      {"", 1252, 850, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertCodePage(c.text, c.from, c.to).toHex(), c.expected.toHex())
        << c.text.toHex().constData() << " " << c.from << "->" << c.to;
}

TEST(FontLookupTest, FaceNamesMatchByPrefixWithoutRegardToCase) {
  QString name = QStringLiteral("stale"), file = QStringLiteral("stale");
  EXPECT_EQ(FindFontInRegistry(QString(), name, file), 0);
  EXPECT_TRUE(name.isEmpty() && file.isEmpty());
  EXPECT_EQ(FindFontInRegistry(QStringLiteral("No Such Face Anywhere"), name, file), 0);
  EXPECT_TRUE(GetFontFileName(QStringLiteral("No Such Face Anywhere")).isEmpty());

  // fonts-dejavu-core is a dependency of the program.
  ASSERT_EQ(FindFontInRegistry(QStringLiteral("dejavu sans"), name, file), 1);
  EXPECT_EQ(name, QStringLiteral("DejaVu Sans"));  // the plain face sorts before its longer names
  EXPECT_TRUE(file.endsWith(QStringLiteral("DejaVuSans.ttf"))) << qPrintable(file);
  EXPECT_TRUE(ListTrueTypeFamilies().contains(QStringLiteral("DejaVu Sans")));
}

}  // namespace
