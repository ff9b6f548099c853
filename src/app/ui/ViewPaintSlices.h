// The state of a sliced render of the drawing view: where the collection
// and the drawing stand, and the picture being rendered off screen.
#pragma once

#include "app/DrawParams.h"
#include "app/ui/CVantroView.h"
#include "display/LabelCrowding.h"

#include <QImage>

#include <memory>
#include <vector>

class CDrawObjectArray;

struct CVantroView::PaintSlices {
  QImage image;                               // rendered off screen, shown when whole
  const CDrawObjectArray* objects = nullptr;  // the array being drawn and its size:
  qsizetype objectCount = 0;                  // a change of either starts again
  qsizetype collectNext = 0;
  bool collected = false;
  // The points' index being built for this array is finished first, a piece
  // at a time: the indexed paint is far shorter than the walk of all.
  bool building = false;
  // The positions the points' index leaves to visit (indexed), else all.
  bool indexed = false;
  std::unique_ptr<PointPaintIndex::Collection> collection;  // while the positions are collected
  std::vector<qsizetype> positions;
  DrawOrderBuckets buckets;
  std::vector<CDrawObject*> order;  // the buckets in drawing order
  qsizetype drawNext = 0;
  // Shared by every slice, so what crowds does not hang on where a slice ends.
  std::unique_ptr<LabelCrowding> labels;
  int highest = 0;
  bool commandRunning = false;
  bool objectsHidden = false;  // the command shows its own picture alone
  bool restart = false;    // the window or the drawing changed: render again
  bool scheduled = false;  // a slice is due from the event loop
};
