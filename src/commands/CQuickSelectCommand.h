// Quick select ("QS"): picks toggle objects into the selection that the next
// command takes. Escape drops the selection; ended by a popup menu's pick or
// by the command that takes over, it is left for that command.
#pragma once

#include "commands/CCommand.h"

class CQuickSelectCommand : public CCommand {
  DECLARE_SERIAL(CQuickSelectCommand)

public:
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  // A click is a pick: no snap moves it.
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnCancel() override;

  // A pick in a popup menu ends the command: its cancel keeps the selection.
  void SetEndedByMenu(bool ended) { m_endedByMenu = ended; }
  [[nodiscard]] bool IsEndedByMenu() const { return m_endedByMenu; }
  // Highlights again the previous selection's objects of the current layout
  // that are still live; answers how many.
  int ReselectPrevious();

private:
  bool m_endedByMenu = false;
};
