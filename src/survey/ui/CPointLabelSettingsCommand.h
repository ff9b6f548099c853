// "/PLS": the field-to-finish dialog cut down to its point label settings;
// the command is done as soon as the dialog closes.
#pragma once

#include "commands/CCommand.h"

class CPointLabelSettingsCommand : public CCommand {
  DECLARE_SERIAL(CPointLabelSettingsCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Point Label Settings"); }
  bool Start() override;
};
