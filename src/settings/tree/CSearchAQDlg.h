// "Search" of the all-settings dialog: the items under the categories whose
// labels hold the typed text; picking one goes to it in the tree.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

#include <vector>

class CAllSettingsDialog;
class QLineEdit;
class QListWidget;

class CSearchAQDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 379;
  explicit CSearchAQDlg(CAllSettingsDialog& owner);

  [[nodiscard]] QLineEdit& Edit() const { return *m_edit; }
  [[nodiscard]] QListWidget& Found() const { return *m_found; }
  [[nodiscard]] const std::vector<int>& FoundNumbers() const { return m_numbers; }
  // Runs the search for the text (an empty text keeps the results).
  void Search(const QString& text);
  // Goes to the found item at the row and puts its label in the edit.
  void PickRow(int row);
  void CloseSearch();

private:
  CAllSettingsDialog& m_owner;
  QLineEdit* m_edit;
  QListWidget* m_found;
  std::vector<int> m_numbers;
  QStringList m_labels;
};
