// The macro debugger window: while it is open a running macro types one
// parameter per step (its button or F8), and the window shows the parameter
// the next step types, the ones after it and the one typed last.
#pragma once

#include "controls/CDialogEx.h"

class QLabel;
class QPushButton;

class CDebugger : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 306;
  static constexpr int kStepId = 1001;
  static const QString kPlacementKey;

  explicit CDebugger(QWidget* parent = nullptr);
  ~CDebugger() override;

  void Step();
  // The macro processor's debug texts again.
  void ShowTexts();
  [[nodiscard]] QString NextText() const;
  [[nodiscard]] QString RestText() const;
  [[nodiscard]] QString TypedText() const;

protected:
  void reject() override;

private:
  QLabel* m_next = nullptr;
  QLabel* m_rest = nullptr;
  QLabel* m_typed = nullptr;
  QPushButton* m_step = nullptr;
};

// "GG": closes the open debugger, else opens one; true when it is open after.
bool ToggleMacroDebugger(QWidget* parent);
[[nodiscard]] CDebugger* GetMacroDebugger();
void CloseMacroDebugger();
// F8 in the drawing: one step when the debugger is open; false otherwise.
bool StepMacroDebuggerIfOpen();
