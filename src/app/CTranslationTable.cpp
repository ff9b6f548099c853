// The language files' text pairs and the prompt-letter pairs.
#include "app/CTranslationTable.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The text after the line's first ':'; empty without one or when it leads.
QString EntryText(const QString& line) {
  const qsizetype colon = line.indexOf(QLatin1Char(':'));
  return colon > 0 ? line.mid(colon + 1) : QString();
}

// The letters in square brackets, "[E]xit [U]ndo" → "EU".
QString BracketLetters(const QString& line) {
  QString letters;
  for (qsizetype i = 0; i + 2 < line.size(); ++i) {
    if (line[i] == QLatin1Char('[') && line[i + 2] == QLatin1Char(']'))
      letters += line[i + 1];
  }
  return letters;
}

}  // namespace

CTranslationTable::CTranslationTable(const QString& dataFolder) {
  Load(dataFolder.isEmpty() ? tv::DataFolder() : dataFolder);
}

void CTranslationTable::Load(const QString& dataFolder) {
  m_loaded = false;
  m_pairs.clear();
  const QDir folder(QDir(dataFolder).filePath(QStringLiteral("Translation")));
  const QString englishPath = folder.filePath(QStringLiteral("English.Lan"));
  const QString localPath = folder.filePath(QStringLiteral("Local.Lan"));
  if (!QFileInfo::exists(englishPath) || !QFileInfo::exists(localPath))
    return;
  QStringList english;
  QStringList local;
  if (!ReadTextLines(englishPath, english) || !ReadTextLines(localPath, local))
    return;
  const qsizetype lines = std::min(english.size(), local.size());
  for (qsizetype i = 0; i < lines; ++i) {
    if (english[i].startsWith(QLatin1Char(';')))
      continue;  // a comment swallows the local line beside it
    XTransRecord pair{EntryText(english[i]), EntryText(local[i])};
    DecodeEscapes(pair.english);
    DecodeEscapes(pair.local);
    m_pairs.push_back(std::move(pair));
  }
  SortPairs();
  m_loaded = true;
}

void CTranslationTable::DecodeEscapes(QString& text) {
  text.replace(QLatin1String("\\t"), QLatin1String("\t"));
  text.replace(QLatin1String("\\n"), QLatin1String("\n"));
  text.replace(QLatin1String("\\r"), QLatin1String("\r"));
  text.replace(QLatin1String("\\\\"), QLatin1String("\\"));
  text.replace(QLatin1String("\\'"), QLatin1String("'"));
  text.replace(QLatin1String("\\\""), QLatin1String("\""));
}

void CTranslationTable::SortPairs() {
  std::stable_sort(m_pairs.begin(), m_pairs.end(), [](const XTransRecord& a, const XTransRecord& b) {
    return QString::compare(a.english, b.english, Qt::CaseSensitive) < 0;
  });
}

QChar CTranslationTable::TranslatePromptLetter(QChar letter) const {
  const QChar typed = letter.toUpper();
  for (const PromptCharacterRecord& pair : m_promptLetters) {
    if (pair.local.toUpper() == typed)
      return pair.english;
  }
  return letter;
}

const QString* CTranslationTable::Translate(const QString& english) const {
  const auto found = std::lower_bound(m_pairs.begin(), m_pairs.end(), english, [](const XTransRecord& pair, const QString& text) {
    return QString::compare(pair.english, text, Qt::CaseSensitive) < 0;
  });
  return found != m_pairs.end() && found->english == english ? &found->local : nullptr;
}

QString CTranslationTable::LocalText(const QString& english) const {
  if (!m_loaded || english.isEmpty())
    return english;
  const QString* local = Translate(english);
  return local ? *local : english;
}

QString CTranslationTable::LocalPrompt(const QString& prompt, const QString& typed) const {
  if (!m_loaded)
    return prompt;
  if (typed.isEmpty() || !prompt.endsWith(typed))
    return LocalText(prompt);
  return LocalText(prompt.chopped(typed.size())) + typed;
}

QString CTranslationTable::TranslatePromptLine(const QString& english) {
  ClearPromptLetters();
  const QString* local = english.isEmpty() ? nullptr : Translate(english);
  if (!local)
    return english;
  const QString englishLetters = BracketLetters(english);
  const QString localLetters = BracketLetters(*local);
  for (qsizetype i = 0; i < std::min(englishLetters.size(), localLetters.size()); ++i)
    AddPromptLetter(englishLetters[i], localLetters[i]);
  return *local;
}
