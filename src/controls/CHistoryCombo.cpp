// The history combo: load, add and save against the registry store.
#include "controls/CHistoryCombo.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {
// Values past this index are never looked at when stale ones are deleted.
constexpr int kHistoryLastDeletable = 999;

// Read straight from the store: a long folder path must not count as missing.
QString HistoryValue(const QString& section, const QString& name) {
  // A missing value and an empty one look alike to the callers; both end the numbered list.
  return tv::ProgramRegistry().ReadValue(kEnvironmentRoot + section, name).value_or(QString());
}
}  // namespace

CHistoryCombo::CHistoryCombo(bool allowSort, QWidget* parent) : QComboBox(parent), m_allowSort(allowSort) {
  setEditable(true);
  // The history decides the order; Qt would otherwise insert typed texts itself.
  setInsertPolicy(QComboBox::NoInsert);
  setDuplicatesEnabled(false);
}

// With prefix "File" and no key of its own, the entries are File0, File1 and so on, and the
// current text is under File.
QString CHistoryCombo::CurrentItemKey() const {
  if (!m_currentItemKey.isEmpty())
    return m_currentItemKey;
  return m_keyPrefix.isEmpty() ? QStringLiteral("Last") : m_keyPrefix;
}

QString CHistoryCombo::LoadFromProfile(const QString& section, const QString& keyPrefix, bool saveRestoreCurrent,
                                       const QString& currentItemKey) {
  if (section.isEmpty() || keyPrefix.isEmpty())
    return QString();
  // These are kept for later calls. Before a load, SaveToProfile does nothing and AddToHistory
  // merely appends the text.
  m_section = section;
  m_keyPrefix = keyPrefix;
  m_currentItemKey = currentItemKey;
  m_saveRestoreCurrent = saveRestoreCurrent;
  QString text;
  // Reading stops at the first empty value, so entries behind a gap are not loaded. A path that no
  // longer exists is skipped without ending the loop, but still counts towards the limit.
  for (int n = 0;; ++n) {
    text = HistoryValue(m_section, m_keyPrefix + QString::number(n));
    if (!text.isEmpty() && (!m_checkExistence || QFileInfo::exists(text)))
      addItem(text);
    if (text.isEmpty() || n + 1 >= m_maxEntries)
      break;
  }
  if (m_allowSort)
    model()->sort(0);
  if (m_saveRestoreCurrent) {
    const QString current = HistoryValue(m_section, CurrentItemKey());
    if (!current.isEmpty()) {
      // MatchFixedString ignores case. A text not in the list is still shown in the edit.
      const int index = findText(current, Qt::MatchFixedString);
      if (index >= 0)
        setCurrentIndex(index);
      else
        setEditText(current);
    }
  }
  // This is the last value read, so it is empty when the list ended before the limit.
  return text;
}

int CHistoryCombo::AddToHistory(const QString& text) {
  if (m_section.isEmpty() || m_keyPrefix.isEmpty()) {
    addItem(text);
    return count() - 1;
  }
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty())
    return kCbErr;
  // The new text goes in first and the search for its double starts at 1, so it cannot remove
  // itself. Adding "B" to A, b, C gives B, A, C.
  insertItem(0, trimmed);
  for (int i = 1; i < count(); ++i) {
    if (itemText(i).compare(trimmed, Qt::CaseInsensitive) == 0) {
      removeItem(i);
      break;
    }
  }
  TrimToMax();
  setCurrentIndex(0);
  return 0;
}

void CHistoryCombo::TrimToMax() {
  // New entries go in at the top, so the ones dropped from the end are the oldest unless the list
  // was sorted.
  while (count() > m_maxEntries)
    removeItem(count() - 1);
}

void CHistoryCombo::SaveToProfile(bool addCurrent) {
  if (m_section.isEmpty())
    return;
  if (addCurrent) {
    const QString current = currentText().trimmed();
    if (!current.isEmpty())
      AddToHistory(current);
  }
  const int n = std::min(count(), m_maxEntries + 1);
  for (int i = 0; i < n; ++i)
    WriteRegString(m_section, m_keyPrefix + QString::number(i), itemText(i), true);
  tv::Registry& registry = tv::ProgramRegistry();
  // Values left from a longer list would come back at the next load. With 3 entries now and 5
  // before, values 3 and 4 are deleted and the empty 5 ends the loop.
  for (int i = n; i <= kHistoryLastDeletable; ++i) {
    const QString name = m_keyPrefix + QString::number(i);
    if (HistoryValue(m_section, name).isEmpty())
      break;
    registry.DeleteValue(kEnvironmentRoot + m_section, name);
  }
  if (m_saveRestoreCurrent)
    WriteRegString(m_section, CurrentItemKey(), currentText(), true);
}

void CHistoryCombo::SetMaxEntries(int count) {
  // A negative count becomes 0, which empties the list.
  m_maxEntries = std::max(0, count);
  TrimToMax();
}

QStringList CHistoryCombo::Entries() const {
  QStringList entries;
  for (int i = 0; i < count(); ++i)
    entries << itemText(i);
  return entries;
}
