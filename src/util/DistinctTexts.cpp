// Texts held once without regard to case.
#include "util/DistinctTexts.h"

#include <QChar>

// Each code point's simple case folding, as the case-blind comparison folds
// them (QString::toCaseFolded may fold a character into several).
QString CaseBlindKey(const QString& text) {
  QString folded;
  folded.reserve(text.size());
  const char16_t* const begin = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    char32_t code = begin[i];
    if (QChar::isHighSurrogate(code) && i + 1 < size && QChar::isLowSurrogate(begin[i + 1]))
      code = QChar::surrogateToUcs4(char16_t(code), begin[++i]);
    const char32_t fold = QChar::toCaseFolded(code);
    if (QChar::requiresSurrogates(fold)) {
      folded.append(QChar(QChar::highSurrogate(fold)));
      folded.append(QChar(QChar::lowSurrogate(fold)));
    } else {
      folded.append(QChar(char16_t(fold)));
    }
  }
  return folded;
}

bool DistinctTexts::Add(const QString& text) {
  const qsizetype before = m_folded.size();
  m_folded.insert(CaseBlindKey(text));
  if (m_folded.size() == before)
    return false;
  m_texts.append(text);
  return true;
}

bool DistinctTexts::Contains(const QString& text) const { return m_folded.contains(CaseBlindKey(text)); }

void DistinctTexts::Clear() {
  m_texts.clear();
  m_folded.clear();
}
