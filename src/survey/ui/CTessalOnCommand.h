// "/TESSALINE": shows the survey command set, or asks to hide it from the next
// start on. Menus follow at the next start; the set's codes join at once.
#pragma once

#include "commands/CCommand.h"

#include <QString>

class CTessalOnCommand : public CCommand {
  DECLARE_SERIAL(CTessalOnCommand)

public:
  bool Start() override;
};
