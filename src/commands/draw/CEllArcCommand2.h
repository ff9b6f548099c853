// "/EA": the elliptical arc from its start over a point of the arc to its end.
#pragma once

#include "commands/draw/CEllArcCommand.h"

class CEllArcCommand2 : public CEllArcCommand {
  DECLARE_SERIAL(CEllArcCommand2)

public:
  CEllArcCommand2();
  QString GetTitle() const override;
};
