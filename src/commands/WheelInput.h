// A wheel turn as the view hands it to the running command.
#pragma once

#include "platform/DeviceContext.h"

struct WheelInput {
  int delta = 0;         // positive: away from the user
  POINT position{0, 0};  // device position of the cursor
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
