// ".X50": keeps the find text dialog open over the selected text lines while
// the user searches and replaces ("FX" runs the selection first). The command
// ends when the dialog closes or Escape reaches it.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CFindTextDlg;

class CSelectionFindTextCommand : public CCommand {
  DECLARE_SERIAL(CSelectionFindTextCommand)

public:
  CSelectionFindTextCommand();
  ~CSelectionFindTextCommand() override;

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }

  [[nodiscard]] CFindTextDlg* GetDialog() const { return m_dialog.get(); }
  // The dialog was closed by the user.
  void OnDialogClosed();

private:
  std::unique_ptr<CFindTextDlg> m_dialog;
};
