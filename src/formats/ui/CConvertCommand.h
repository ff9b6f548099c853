// "CT": the data conversion dialog, opened from the command's first timer
// tick so that the command line settles first; the command ends with it.
#pragma once

#include "commands/CCommand.h"

class CConvertCommand : public CCommand {
  DECLARE_SERIAL(CConvertCommand)

public:
  static constexpr int kStartDelayMs = 100;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Convert Dialog"); }
  bool Start() override;
  void OnCommandTimer(unsigned id) override;
  // The dialog's modal run; the command's timer calls it.
  void RunDialog();
};
