// A modeless progress window with a Cancel button that only raises a flag:
// the caller polls it and asks its own question.
#pragma once

#include "controls/CDialogEx.h"

class QLabel;
class QProgressBar;

class CProgressDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kTopText = 1526, kMessage = 1210, kBar = 1211 };
  static constexpr int kTemplate = 235;

  explicit CProgressDialog(QWidget* parent = nullptr);

  int m_upper = 0;
  int m_lower = 1;
  QString m_caption;
  QString m_message;

  [[nodiscard]] bool IsCancelled() const { return m_cancelled; }
  [[nodiscard]] int Position() const { return m_position; }
  [[nodiscard]] QProgressBar* Bar() const { return m_bar; }

  void SetTopText(const QString& text);
  // "message , text" in the centred line.
  void SetMessageSuffix(const QString& text);
  void SetProgressPos(int position);
  // Shows the position, then counts it up.
  void StepProgress();
  // Counts up, shows the new position and the text as the message.
  void StepWithMessage(const QString& text);

  void reject() override;

protected:
  void OnInitDialog() override;

private:
  void ShowPosition();

  int m_position = 0;
  bool m_cancelled = false;
  QLabel* m_top = nullptr;
  QLabel* m_centred = nullptr;
  QProgressBar* m_bar = nullptr;
};
