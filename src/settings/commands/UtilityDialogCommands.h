// ".RESETDLG" (every dialog back at its default place, after a question) and
// "/SFO" (the snap offset options dialog).
#pragma once

#include "commands/CCommand.h"

class CResetDialogsCommand : public CCommand {
  DECLARE_SERIAL(CResetDialogsCommand)

public:
  bool Start() override;
};

class CSnapOffsetOptionsCommand : public CCommand {
  DECLARE_SERIAL(CSnapOffsetOptionsCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Snap Offset Options"); }
  bool Start() override;
};
