// The hand-over to the image placement commands: a command that made a
// picture (the web map, a snapshot) leaves its file, the box it should fill
// and the snapshot mark here before it starts "IG" or ".BING"; the placement
// and geo-image commands clear it when they go.
#pragma once

#include "geometry/CFRect.h"

#include <QString>

struct PendingImage {
  QString fileName;
  CFRect rect;  // empty: the user drags the box
  bool snapshot = false;

  void Clear() { *this = PendingImage(); }
};

// The run's one hand-over record.
inline PendingImage& GetPendingImage() {
  static PendingImage pending;
  return pending;
}
