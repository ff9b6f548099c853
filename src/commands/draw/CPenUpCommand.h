// The pen-up command "PU": runs over a drawing command and ends it normally,
// as finishing it does (a polyline keeps its points, a line its last piece).
#pragma once

#include "commands/CCommand.h"

class CPenUpCommand : public CCommand {
  DECLARE_SERIAL(CPenUpCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Pen Up"); }
  bool IsTransparent() const override { return true; }
  // Tells the command below and is done at once.
  bool Start() override;
};
