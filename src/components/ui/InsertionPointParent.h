// What the insertion point command ("IP") asks of the placing command it runs
// over: the component place command, the multi-copy, the matrix move and the
// paste with matrix each answer it in their own terms.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFSize.h"

class InsertionPointParent {
public:
  // Where the temporary placement stands and how it is scaled and turned.
  struct Placement {
    CFPoint insertion;
    CFSize scale{1.0, 1.0};
    double angle = 0.0;  // radians
  };

  virtual ~InsertionPointParent() = default;
  // True while the command drags what it places, so an insertion point can be chosen.
  [[nodiscard]] virtual bool TakesInsertionPoint() const = 0;
  // Shows the placement at the point for the moment; false when there is nothing to place.
  virtual bool PlaceTemporarily(const CFPoint& point, Placement& placed) = 0;
  // The temporary placement goes again; nothing of it stays in the drawing.
  virtual void TakeBackTemporaryPlacement() = 0;
  // The picked point relative to the temporary placement's insertion point, in
  // the placed objects' own unscaled, unturned units: from now on it follows the cursor.
  virtual void TakeInsertionOffset(const CFPoint& offset) = 0;
};
