// The pop-up form of a warning: the text, and a list where the user changes
// how this warning is shown from now on.
#pragma once

#include "controls/CDialogEx.h"

class QComboBox;
class QLabel;

class CWarningDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kLevelList = 1291, kText = 1436 };
  static constexpr int kTemplate = 389;

  explicit CWarningDialog(QWidget* parent = nullptr);

  QString m_text;
  QString m_caption;
  // 0 none, 1 prompt line, 2 pop-up, 3 title bar.
  int m_level = 2;

  [[nodiscard]] QComboBox* LevelList() const { return m_list; }

protected:
  void OnInitDialog() override;

private:
  static constexpr int kWidestTextLine = 640;  // pixels; longer lines wrap

  QComboBox* m_list = nullptr;
  QLabel* m_textLabel = nullptr;
};

// Runs the dialog for a warning shown at the level; true on OK, with the level
// chosen in level (Cancel leaves it).
bool RunWarningDialog(const QString& text, int& level, QWidget* parent = nullptr);
