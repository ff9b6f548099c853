// The one-value prompt: an integer or a text under a label.
#pragma once

#include "controls/CDialogEx.h"

class QLabel;
class QLineEdit;

class CGetValueDlg : public CDialogEx {
  Q_OBJECT
public:
  // 1 an integer shown at start, 2 a text, 0 an integer with an empty edit.
  enum Mode { kIntegerBlank = 0, kInteger = 1, kText = 2 };
  static constexpr int kEdit = 1221;
  static constexpr int kLabel = 1619;

  explicit CGetValueDlg(QWidget* parent = nullptr);

  QString m_caption;
  QString m_label;
  int m_mode = kInteger;
  int m_intValue = 0;
  QString m_textValue;

  void accept() override;

protected:
  void OnInitDialog() override;

private:
  QLineEdit* m_edit = nullptr;
  QLabel* m_labelText = nullptr;
};

// A whole number asked for with the prompt; false when cancelled (an empty entry cancels).
bool AskForInteger(const QString& prompt, int& value, QWidget* parent = nullptr);
