// The "Clipboard Format List" dialog of "KP": one line per format the
// clipboard offers, each line pasting the format it names, and the choice
// never to be asked again.
#pragma once

#include "controls/CDialogEx.h"

#include <vector>

class QCheckBox;
class QListWidget;

class CClipboardListDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 409;
  static constexpr int kListId = 1282;
  static constexpr int kDontShowId = 1272;

  // The kinds the clipboard offers, in its order (ClipboardKindsOf).
  explicit CClipboardListDlg(const std::vector<int>& kinds, QWidget* parent = nullptr);

  // Shows the dialog: true for OK, with the chosen kind and the show-again answer.
  bool Ask();
  // What OK takes from the dialog as it stands.
  void TakeChoice();
  [[nodiscard]] int GetChosenKind() const { return m_chosen; }
  [[nodiscard]] bool GetShowAgain() const { return m_showAgain; }
  [[nodiscard]] QListWidget* List() const { return m_list; }
  [[nodiscard]] QCheckBox* DontShowCheck() const { return m_dontShow; }

private:
  std::vector<int> m_kinds;
  QListWidget* m_list = nullptr;
  QCheckBox* m_dontShow = nullptr;
  int m_chosen = 0;
  bool m_showAgain = true;
};
