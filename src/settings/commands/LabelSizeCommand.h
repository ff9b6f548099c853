// "/LABSIZE": the text size of contour labels ("ContourTextSize") by a typed or a
// picked distance; the two-point distance pick starts by itself unless a macro's
// "$" text comes first. However it ends, the contour label font dialog opens again.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CLabelSizeCommand : public CCommand {
  DECLARE_SERIAL(CLabelSizeCommand)

public:
  static constexpr unsigned kDistancePickTimer = 1;

  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  void OnCommandTimer(unsigned id) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void OnFinish() override;

private:
  void ReopenLabelDialog();

  bool m_reopenDialog = false;
};
