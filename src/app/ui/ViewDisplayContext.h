// The display services of the running program: drawing code reaches the
// current view's window through them.
#pragma once

#include "display/DisplayContext.h"

class ViewDisplayContext : public DisplayContext {
public:
  std::unique_ptr<CWorldDC> CreateViewWorldDC() override;
};
