// The hidden commands that print or plot the current selection: each sets
// the print-the-selection flag and hands over to the print command.
#pragma once

#include "commands/CCommand.h"

// ".X10": the flag, then "DP", which takes over from it.
class CSelectionPrintCommand : public CCommand {
  DECLARE_SERIAL(CSelectionPrintCommand)

public:
  [[nodiscard]] bool Start() override;
};

// ".X11": the flag only; the plot of a selection is the plot command's
// ("PL" prints what is highlighted while the flag is set). Stays until the
// processor ends it; the highlight goes with it.
class CSelectionPlotCommand : public CCommand {
  DECLARE_SERIAL(CSelectionPlotCommand)

public:
  ~CSelectionPlotCommand() override;
  [[nodiscard]] bool Start() override;
};

// "/SELPRINT": the flag, then "DP" posted; this command has ended before
// the print command starts.
class CSelectionPrint2Command : public CCommand {
  DECLARE_SERIAL(CSelectionPrint2Command)

public:
  [[nodiscard]] bool Start() override;
};
