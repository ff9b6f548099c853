// The spell checker over a tiny test dictionary: which words it marks, what
// Hunspell suggests, and the user's word list.
#include "entities/SpellChecker.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace spell_checker_test {

// The variable TRELVAR_TEST_DATA, when set, names the data folder; otherwise the folder is found
// from this source file's own path, as ../data beside its directory. A name such as tiny.aff then
// becomes <data>/spelling/tiny.aff.
QString SpellingData(const QString& name) {
  QString data = QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA"));
  // An unset variable and an empty one look the same here, because qgetenv gives an empty array
  // for both.
  if (data.isEmpty())
    data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data");
  return data + QStringLiteral("/spelling/") + name;
}

// Callers wrap this in ASSERT_TRUE, because a checker without a dictionary marks nothing and every
// expectation of an unmarked word would then pass for the wrong reason.
bool OpenTiny(CSpellChecker& checker) {
  return checker.Open(SpellingData(QStringLiteral("tiny.aff")), SpellingData(QStringLiteral("tiny.dic")));
}

struct WordCase {
  const char* word;
  bool misspelled;
};

TEST(SpellCheckerTest, MarksTheWordsTheDictionaryRefuses) {
  CSpellChecker checker;
  ASSERT_TRUE(OpenTiny(checker));
  // The cases run with the options as a new checker has them, so "ab12" and the address pass
  // because they are skipped and not because the dictionary knows them.
  const WordCase cases[] = {
      {"drawing", false},      {"drawng", true}, {"Drawing", false},  // capitalised ordinary word
      {"DRAWING", false},      {"Paris", false}, {"paris", true},     // a proper name keeps its capital
      {"PARIS", false},        {"circel", true}, {"ab12", false},     // digits are skipped
      {"http://x.org", false},                                        // so are addresses
  };
  for (const WordCase& c : cases)
    EXPECT_EQ(checker.IsMisspelled(QString::fromLatin1(c.word)), c.misspelled) << c.word;

  // With both skips off, the same two words reach the dictionary and are refused, which ties their
  // earlier pass to these two options.
  checker.m_ignoreNumbers = false;
  checker.m_ignoreAddresses = false;
  EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("ab12")));
  EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("http://x.org")));
}

TEST(SpellCheckerTest, SuggestionsComeFromTheDictionary) {
  CSpellChecker checker;
  ASSERT_TRUE(OpenTiny(checker));
  // Only membership is checked, so other suggestions and their order may change with Hunspell
  // without breaking the test.
  EXPECT_TRUE(checker.GetSuggestions(QStringLiteral("drawng")).contains(QStringLiteral("drawing")));
  EXPECT_TRUE(checker.GetSuggestions(QStringLiteral("cirle")).contains(QStringLiteral("circle")));
  // A word in capitals gets its suggestions in capitals.
  EXPECT_TRUE(checker.GetSuggestions(QStringLiteral("LNE")).contains(QStringLiteral("LINE")));
  EXPECT_TRUE(checker.GetSuggestions(QStringLiteral("qqqqqqqq")).isEmpty());
}

TEST(SpellCheckerTest, AddedWordsAreKeptInTheUsersList) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Nothing has made this file yet; SetUserWordList creates it, as the exists check below relies
  // on.
  const QString list = folder.filePath(QStringLiteral("Custom.dic"));
  {
    // This checker lives only inside the block, so whatever the second one knows of "zorb" must
    // have come through the file.
    CSpellChecker checker;
    ASSERT_TRUE(OpenTiny(checker));
    checker.SetUserWordList(list);
    EXPECT_TRUE(QFileInfo::exists(list));
    EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("zorb")));
    checker.AddWord(QStringLiteral("zorb"));
    EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("zorb")));
  }
  CSpellChecker again;
  ASSERT_TRUE(OpenTiny(again));
  // Asked before the list is attached: the added word went neither into the tiny dictionary nor
  // into anything the two checkers share. Attaching the list is what makes it known.
  EXPECT_TRUE(again.IsMisspelled(QStringLiteral("zorb")));
  again.SetUserWordList(list);
  EXPECT_FALSE(again.IsMisspelled(QStringLiteral("zorb")));
}

TEST(SpellCheckerTest, CaseOptionsSkipWordsInCapitalsOrMixedCase) {
  CSpellChecker checker;
  ASSERT_TRUE(OpenTiny(checker));
  struct OptionCase {
    const char* word;
    bool plain;     // misspelt with both options off
    bool upperOff;  // with "IgnoreUpperCase" on
    bool mixedOff;  // with "IgnoreMixedCase" on
  };
  const OptionCase cases[] = {
      {"DRAWNG", true, false, true},
      {"drAwng", true, true, false},
      {"Drawng", true, true, true},  // one leading capital is not mixed case
      {"drawng", true, true, true},
  };
  for (const OptionCase& c : cases) {
    const QString word = QString::fromLatin1(c.word);
    // Both flags are cleared for each word because the round before leaves m_ignoreMixedCase on.
    checker.m_ignoreUpperCase = checker.m_ignoreMixedCase = false;
    EXPECT_EQ(checker.IsMisspelled(word), c.plain) << c.word;
    checker.m_ignoreUpperCase = true;
    EXPECT_EQ(checker.IsMisspelled(word), c.upperOff) << c.word;
    // Switched off again before the other flag goes on, so that each option is seen alone.
    // "DRAWNG" is still marked under the mixed-case option: all capitals do not count as mixed.
    checker.m_ignoreUpperCase = false;
    checker.m_ignoreMixedCase = true;
    EXPECT_EQ(checker.IsMisspelled(word), c.mixedOff) << c.word;
  }
}

TEST(SpellCheckerTest, OptionsFileHoldsTheFiveOptionsInOrder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("Spellican.ini"));
  CSpellChecker checker;
  // The index is the option's place in the file: 1 is IgnoreUpperCase and 4 is IgnoreAddresses, so
  // these two are written as 1 and the rest as 0.
  const bool values[CSpellChecker::kOptionCount] = {false, true, false, false, true};
  for (int option = 0; option < CSpellChecker::kOptionCount; ++option)
    checker.SetOption(option, values[option]);
  ASSERT_TRUE(checker.SaveOptions(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  EXPECT_EQ(QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("[Options]"), QStringLiteral("CheckWhileTyping=0"),
                         QStringLiteral("IgnoreUpperCase=1"), QStringLiteral("IgnoreMixedCase=0"),
                         QStringLiteral("IgnoreNumbers=0"), QStringLiteral("IgnoreAddresses=1")}));
  // A fresh checker, with no dictionary opened, reads the file back; options do not depend on Open
  // having succeeded.
  CSpellChecker loaded;
  loaded.LoadOptions(path);
  for (int option = 0; option < CSpellChecker::kOptionCount; ++option)
    EXPECT_EQ(loaded.GetOption(option), values[option]) << option;
}

TEST(SpellCheckerTest, WithoutADictionaryNothingIsMarked) {
  CSpellChecker checker;
  // A failed Open reports false and leaves an object that can still be asked: words count as
  // correct and suggestions are empty.
  EXPECT_FALSE(
      checker.Open(SpellingData(QStringLiteral("missing.aff")), SpellingData(QStringLiteral("missing.dic"))));
  EXPECT_FALSE(checker.IsUsable());
  EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("drawng")));
  EXPECT_TRUE(checker.GetSuggestions(QStringLiteral("drawng")).isEmpty());
}

}  // namespace spell_checker_test
