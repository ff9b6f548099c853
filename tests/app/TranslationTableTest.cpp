// The language files read as line-aligned pairs: comments, labels, escapes,
// the shorter file ending the read, the sort, and the prompt letters.
#include "app/CTranslationTable.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// A data folder with the two files; a null list leaves that file out.
bool WriteLanguageFiles(const QTemporaryDir& data, const QStringList* english, const QStringList* local) {
  const QString folder = data.filePath(QStringLiteral("Translation"));
  if (!QDir().mkpath(folder))
    return false;
  return (!english || WriteTextLines(folder + QStringLiteral("/English.Lan"), *english)) &&
         (!local || WriteTextLines(folder + QStringLiteral("/Local.Lan"), *local));
}

}  // namespace

TEST(TranslationTable, ReadsAlignedPairsSkippingCommentsAndStopsAtTheShorterFile) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QStringList english = {QStringLiteral("L1:b"),          QStringLiteral("; a comment"),
                               QStringLiteral("L3:a\\tx"),      QStringLiteral("no colon"),
                               QStringLiteral(":leading"),      QStringLiteral("L6:Beta:two"),
                               QStringLiteral("L7:after end")};
  const QStringList local = {QStringLiteral("X:lb"),     QStringLiteral("X:swallowed"), QStringLiteral("X:la"),
                             QStringLiteral("X:nc"),     QStringLiteral("X:lead"),      QStringLiteral("X:lB")};
  ASSERT_TRUE(WriteLanguageFiles(data, &english, &local));
  const CTranslationTable table(data.path());
  ASSERT_TRUE(table.IsLoaded());
  std::vector<std::pair<QString, QString>> pairs;
  for (const auto& pair : table.Pairs())
    pairs.emplace_back(pair.english, pair.local);
  // Sorted case-sensitively: empty texts first, "B" before "a" before "b".
  const std::vector<std::pair<QString, QString>> expected = {
      {QString(), QStringLiteral("nc")},
      {QString(), QStringLiteral("lead")},
      {QStringLiteral("Beta:two"), QStringLiteral("lB")},
      {QStringLiteral("a\tx"), QStringLiteral("la")},
      {QStringLiteral("b"), QStringLiteral("lb")}};
  EXPECT_EQ(pairs, expected);
}

TEST(TranslationTable, OneFileMissingLeavesTheTableEmptyAndUnloaded) {
  const QStringList lines = {QStringLiteral("L:a")};
  for (const bool englishPresent : {true, false}) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(WriteLanguageFiles(data, englishPresent ? &lines : nullptr, englishPresent ? nullptr : &lines));
    const CTranslationTable table(data.path());
    EXPECT_FALSE(table.IsLoaded()) << englishPresent;
    EXPECT_TRUE(table.Pairs().empty()) << englishPresent;
  }
}

TEST(TranslationTable, DecodesEscapesInTheirOrder) {
  const std::vector<std::pair<QString, QString>> cases = {
      {QStringLiteral("a\\nb"), QStringLiteral("a\nb")},
      // The line-feed escape goes first: "\\n" keeps one backslash before the line feed.
      {QStringLiteral("a\\\\nb"), QStringLiteral("a\\\nb")},
      {QStringLiteral("\\r\\t"), QStringLiteral("\r\t")},
      {QStringLiteral("\\'q\\\""), QStringLiteral("'q\"")},
      {QStringLiteral("c:\\\\dir"), QStringLiteral("c:\\dir")},
      {QStringLiteral("plain \\x"), QStringLiteral("plain \\x")}};
  for (const auto& [coded, decoded] : cases) {
    QString text = coded;
    CTranslationTable::DecodeEscapes(text);
    EXPECT_EQ(text, decoded) << coded.toStdString();
  }
}

TEST(TranslationTable, PromptLettersMapLocalToEnglishIgnoringCase) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  CTranslationTable table(data.path());
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('j')), QLatin1Char('j')) << "no pairs: unchanged";
  table.AddPromptLetter(QLatin1Char('Y'), QLatin1Char('J'));
  table.AddPromptLetter(QLatin1Char('N'), QLatin1Char('j'));  // never reached: the first match wins
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('j')), QLatin1Char('Y'));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('J')), QLatin1Char('Y'));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('N')), QLatin1Char('N'));
  table.ClearPromptLetters();
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('J')), QLatin1Char('J'));
}
