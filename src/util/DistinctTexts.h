// DistinctTexts: texts in the order first added, each held once without
// regard to case, found through a set of their folded forms, so a drawing
// that brings a hundred thousand of them adds each in constant time.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The text with each character's simple case folding: two texts have the
// same key exactly when QString::compare with Qt::CaseInsensitive finds them equal.
[[nodiscard]] QString CaseBlindKey(const QString& text);

class DistinctTexts {
public:
  // Adds the text unless one equal to it without regard to case (as
  // QString::compare with Qt::CaseInsensitive) is held; true when added.
  bool Add(const QString& text);
  [[nodiscard]] bool Contains(const QString& text) const;
  [[nodiscard]] const QStringList& Texts() const { return m_texts; }
  [[nodiscard]] bool IsEmpty() const { return m_texts.isEmpty(); }
  void Clear();

private:
  QStringList m_texts;
  QSet<QString> m_folded;
};
