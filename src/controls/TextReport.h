// The one report window of the program (the macro report): modeless, without
// a parent, replaced by the next report.
#pragma once

#include "controls/CDialogEx.h"

class QPlainTextEdit;

class CEditDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kText = 1221 };
  static constexpr int kTemplate = 381;

  CEditDialog();

  QString m_title;
  QString m_text;
  int m_value = 0;  // kept for the caller

  [[nodiscard]] QString ShownText() const;
  void accept() override;

protected:
  void OnInitDialog() override;

private:
  QPlainTextEdit* m_edit = nullptr;
};

// Closes an open report, then shows the text in a new one.
void ShowTextReport(const QString& title, const QString& text, int value);
// Closes and deletes the open report; nothing when none is open.
void CloseTextReport();
// The open report, or null.
CEditDialog* OpenTextReport();
