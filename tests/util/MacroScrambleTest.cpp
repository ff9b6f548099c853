// Our line scrambler for protected menu files: every line comes back as it
// was under its key, an empty key leaves lines alone, and a line that is not
// ours (or is damaged) is refused rather than read as nonsense.
#include "util/MacroScramble.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(MacroScramble, LinesRoundTripUnderTheirKey) {
  const QString lines[] = {QString(),
                           QStringLiteral("*"),
                           QStringLiteral("Zoom All /* all */,ZA;"),
                           QStringLiteral("Draw,** ; a comment, with commas"),
                           QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
                           QStringLiteral("Caf\u00e9 \u20ac5,SH,\"a b\";")};
  for (const QString& key : {QStringLiteral("k"), QStringLiteral("a longer key, with a comma")}) {
    for (const QString& line : lines) {
      const QString scrambled = ScrambleMacroText(line, key);
      EXPECT_EQ(UnscrambleMacroText(scrambled, key), line) << line.toStdString();
      // One printable line, whatever the text held.
      for (const QChar c : scrambled)
        EXPECT_TRUE(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))) << scrambled.toStdString();
      if (!line.isEmpty()) {
        EXPECT_FALSE(scrambled.contains(line)) << "the text shows through";
      }
    }
  }
  // Repeated characters do not show as repeated digit pairs.
  const QString run = ScrambleMacroText(QStringLiteral("aaaa"), QStringLiteral("k"));
  EXPECT_NE(run.mid(0, 2), run.mid(2, 2));
  // Another key reads another text.
  const QString scrambled = ScrambleMacroText(QStringLiteral("LI;"), QStringLiteral("one"));
  EXPECT_NE(UnscrambleMacroText(scrambled, QStringLiteral("two")), QStringLiteral("LI;"));
}

TEST(MacroScramble, EmptyKeyLeavesLinesAsTheyAre) {
  EXPECT_EQ(ScrambleMacroText(QStringLiteral("Line,LI"), QString()), QStringLiteral("Line,LI"));
  EXPECT_EQ(UnscrambleMacroText(QStringLiteral("Line,LI"), QString()), QStringLiteral("Line,LI"));
}

TEST(MacroScramble, LinesThatAreNotOursAreRefused) {
  const QString key = QStringLiteral("k");
  for (const char* line : {"Line,LI", "ABC", "0G", "12 34"})
    EXPECT_FALSE(UnscrambleMacroText(QString::fromLatin1(line), key).has_value()) << line;
  // Lower-case digits and blanks around the line are read.
  const QString scrambled = ScrambleMacroText(QStringLiteral("PG,2;"), key);
  EXPECT_EQ(UnscrambleMacroText(QStringLiteral("  ") + scrambled.toLower() + QStringLiteral(" "), key),
            QStringLiteral("PG,2;"));
}

TEST(MacroScramble, HeaderLineNamesTheKey) {
  struct Case {
    const char* line;
    std::optional<QString> key;
  };
  const Case cases[] = {
      {"ZQVE,secret", QStringLiteral("secret")},
      {"zqve,with, comma", QStringLiteral("with, comma")},
      {"ZQVE", QString()},
      {"ZQVE,", QString()},
      {"  ZQVE ,k", QStringLiteral("k")},
      {"*Main", std::nullopt},
      {"", std::nullopt},
      {"ZQVEX,k", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyOfScrambledFileHeader(QString::fromLatin1(c.line)), c.key) << c.line;
  EXPECT_EQ(KeyOfScrambledFileHeader(ScrambledFileHeader(QStringLiteral("k1"))), QStringLiteral("k1"));
}
