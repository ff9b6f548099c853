// The object under the cursor for the snaps: one scan of the current drawing
// within the active view's pick aperture, by the rule each snap picks with.
#pragma once

#include "geometry/CFPoint.h"

class CDrawObject;
class DrawingDocument;

struct SnapPickRule {
  double leastInches = 0.05;           // the smallest aperture, in inches on the screen
  bool (*isKind)(int type) = nullptr;  // the kinds that compete; null takes all
  bool firstDrawnOnTie = true;         // an equal distance (the aperture's too) takes the one drawn first
  bool finiteNearestOnly = false;      // an object whose nearest point is not finite is passed over
};

// The live object nearest the point, scanned from the top of the drawing
// down; its nearest point in nearest. Null without a document, a view that
// shows the drawing or a finite point, and when none lies within the aperture.
CDrawObject* FindSnapObjectNear(DrawingDocument* doc, const CFPoint& p, const SnapPickRule& rule,
                                CFPoint& nearest);
