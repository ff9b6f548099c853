// A recording view of size x size pixels on the world square 0..size (one
// pixel per world unit) or 0..world, for tests that check what an entity draws.
#pragma once

#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "platform/RecordingDeviceContext.h"

struct RecordingScreen {
  explicit RecordingScreen(int size = 1000, double world = 0.0) : output{RECT{0, 0, size, size}} {
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, size, size});
    const double side = world > 0.0 ? world : double(size);
    view.SetWorldRect(CFRect(0, 0, side, side));
  }
  RecordingDeviceContext output;
  CViewWorld view;
  CWorldDC dc{output, view};
};
