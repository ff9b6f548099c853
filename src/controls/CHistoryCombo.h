// A combo box that remembers the texts a user entered, most recent first,
// in a section of the registry store's environment key.
#pragma once

#include <QComboBox>

class CHistoryCombo : public QComboBox {
  Q_OBJECT
public:
  static constexpr int kDefaultMaxEntries = 20;
  static constexpr int kCbErr = -1;

  // An editable combo box; without sorting the entries keep the history's order.
  explicit CHistoryCombo(bool allowSort = false, QWidget* parent = nullptr);

  // Fills the list from values prefix + "0", prefix + "1", ... of the section
  // and returns the last text read. Nothing without a section or a prefix.
  QString LoadFromProfile(const QString& section, const QString& keyPrefix, bool saveRestoreCurrent = false,
                          const QString& currentItemKey = QString());
  // Puts the text at the top, once (ignoring case); kCbErr for a blank text.
  int AddToHistory(const QString& text);
  // Writes the list back, first adding the edit text when asked.
  void SaveToProfile(bool addCurrent = true);
  void SetMaxEntries(int count);
  [[nodiscard]] int MaxEntries() const { return m_maxEntries; }
  // The entries in list order.
  [[nodiscard]] QStringList Entries() const;

  // Set before loading: only entries naming an existing file or folder load.
  bool m_checkExistence = false;

private:
  [[nodiscard]] QString CurrentItemKey() const;
  void TrimToMax();

  QString m_section;
  QString m_keyPrefix;
  QString m_currentItemKey;
  bool m_saveRestoreCurrent = false;
  int m_maxEntries = kDefaultMaxEntries;
  bool m_allowSort = false;
};
