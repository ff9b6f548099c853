// The language files read as line-aligned pairs: comments, labels, escapes,
// the shorter file ending the read, the sort, the prompt letters, and the
// program's texts looked up through the installed table.
#include "app/CTranslationTable.h"

#include "platform/LocalText.h"
#include "platform/MessageBoxService.h"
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

// Installs a translator for the test and puts the previous one back.
class TranslatorScope {
public:
  explicit TranslatorScope(const tv::TextTranslator* translator) : m_previous(tv::InstallTextTranslator(translator)) {}
  ~TranslatorScope() { tv::InstallTextTranslator(m_previous); }
  TranslatorScope(const TranslatorScope&) = delete;
  TranslatorScope& operator=(const TranslatorScope&) = delete;

private:
  const tv::TextTranslator* m_previous;
};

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

TEST(TranslationTable, APromptLineWithATranslationGivesItsLettersInBracketOrder) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QStringList english = {QStringLiteral("O1:[E]xit [U]ndo [S]cale"), QStringLiteral("O2:[Y]es/[N]o")};
  const QStringList local = {QStringLiteral("O1:[B]eenden [R]\u00fcckg\u00e4ngig"), QStringLiteral("O2:[J]a/[N]ein")};
  ASSERT_TRUE(WriteLanguageFiles(data, &english, &local));
  CTranslationTable table(data.path());
  ASSERT_TRUE(table.IsLoaded());

  // More English letters than local ones: the extra English letter has no pair.
  EXPECT_EQ(table.TranslatePromptLine(QStringLiteral("[E]xit [U]ndo [S]cale")),
            QStringLiteral("[B]eenden [R]\u00fcckg\u00e4ngig"));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('b')), QLatin1Char('E'));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('R')), QLatin1Char('U'));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('S')), QLatin1Char('S'));

  // A second line replaces the letters of the first.
  EXPECT_EQ(table.TranslatePromptLine(QStringLiteral("[Y]es/[N]o")), QStringLiteral("[J]a/[N]ein"));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('J')), QLatin1Char('Y'));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('B')), QLatin1Char('B'));

  // A line without a translation stays and leaves no letters behind.
  EXPECT_EQ(table.TranslatePromptLine(QStringLiteral("[Q]uit")), QStringLiteral("[Q]uit"));
  EXPECT_EQ(table.TranslatePromptLetter(QLatin1Char('J')), QLatin1Char('J'));
  ASSERT_NE(table.Translate(QStringLiteral("[Y]es/[N]o")), nullptr);
  EXPECT_EQ(*table.Translate(QStringLiteral("[Y]es/[N]o")), QStringLiteral("[J]a/[N]ein"));
  EXPECT_EQ(table.Translate(QStringLiteral("[Y]es")), nullptr);
}

// The program's texts through the installed table: exact texts only, a line
// that Local.Lan lacks stays English, a menu item keeps what follows its tab,
// a prompt keeps the typed text, and a message box shows the local text.
TEST(TranslationTable, ProgramTextsAreLocalOnlyWhileATableIsInstalled) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QStringList english = {QStringLiteral("T1:&Draw"), QStringLiteral("T2:&Line"),
                               QStringLiteral("T3:Enter first point> "), QStringLiteral("T4:Object not found, please try again."),
                               QStringLiteral("T5:&Help")};
  // One line shorter: "&Help" has no local text.
  const QStringList local = {QStringLiteral("T1:&Zeichnen"), QStringLiteral("T2:&Linie"),
                             QStringLiteral("T3:Ersten Punkt eingeben> "), QStringLiteral("T4:Objekt nicht gefunden.")};
  ASSERT_TRUE(WriteLanguageFiles(data, &english, &local));
  const CTranslationTable table(data.path());
  ASSERT_TRUE(table.IsLoaded());

  struct Case {
    QString english;
    QString text;      // tv::LocalText
    QString menuText;  // tv::LocalMenuText
  };
  const std::vector<Case> cases = {
      {QStringLiteral("&Draw"), QStringLiteral("&Zeichnen"), QStringLiteral("&Zeichnen")},
      {QStringLiteral("&Line\tLI"), QStringLiteral("&Line\tLI"), QStringLiteral("&Linie\tLI")},
      {QStringLiteral("&Help"), QStringLiteral("&Help"), QStringLiteral("&Help")},
      {QStringLiteral("&line"), QStringLiteral("&line"), QStringLiteral("&line")},  // case counts
      {QStringLiteral("&Draw "), QStringLiteral("&Draw "), QStringLiteral("&Draw ")},
      {QString(), QString(), QString()}};
  {
    const TranslatorScope none(nullptr);
    for (const Case& c : cases) {
      EXPECT_EQ(tv::LocalText(c.english), c.english) << "no table: " << c.english.toStdString();
      EXPECT_EQ(tv::LocalMenuText(c.english), c.english) << "no table: " << c.english.toStdString();
    }
  }
  const TranslatorScope installed(&table);
  for (const Case& c : cases) {
    EXPECT_EQ(tv::LocalText(c.english), c.text) << c.english.toStdString();
    EXPECT_EQ(tv::LocalMenuText(c.english), c.menuText) << c.english.toStdString();
  }

  // The typed text after a prompt is never looked up, nor a prompt it does not end.
  EXPECT_EQ(table.LocalPrompt(QStringLiteral("Enter first point> &Line"), QStringLiteral("&Line")),
            QStringLiteral("Ersten Punkt eingeben> &Line"));
  EXPECT_EQ(table.LocalPrompt(QStringLiteral("Enter first point> "), QString()),
            QStringLiteral("Ersten Punkt eingeben> "));
  EXPECT_EQ(table.LocalPrompt(QStringLiteral("Enter first point> 12"), QStringLiteral("3")),
            QStringLiteral("Enter first point> 12"));

  tv::ScriptedMessageBoxService boxes;
  {
    tv::MessageBoxServiceScope scope(boxes);
    tv::MessageBox(QStringLiteral("Object not found, please try again."), MB_OK, QStringLiteral("&Help"));
    tv::MessageBox(QStringLiteral("File not found: &Draw"), MB_OK);
  }
  ASSERT_EQ(boxes.Shown().size(), 2U);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Objekt nicht gefunden."));
  EXPECT_EQ(boxes.Shown()[0].caption, QStringLiteral("&Help"));
  EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("File not found: &Draw"));
}

