// Moving and copying the data of whole layers, with their names, in one
// undo step: a change step for a move, an add step for a copy.
#pragma once

#include <QString>

#include <vector>

class CDrawObjectPtrArray;
class DrawingDocument;

enum class LayerMoveMode { kOffset = 1, kStart = 2, kCombine = 3 };

// The layer manager's multi-layer move: each selected layer goes to layer +
// value (offset), to value, value + 1 ... (start) or all to value (combine,
// which names that layer combinedName when no layer has the name yet). The
// names move with the data, also when copying. Every destination is checked
// before anything changes: one out of range refuses the whole move with a
// message. Sources are read before any object or name moves, so ranges that
// overlap (1, 2, 3 by 1) never carry one layer's data on to the next.
// Answers whether anything was moved.
bool MoveLayerData(DrawingDocument& document, const std::vector<int>& layers, LayerMoveMode mode, int value,
                   const QString& combinedName, bool copy);

// The single-layer move: the source's objects to the destination. With
// moveName (moving only) the source's name goes along; a named destination
// is asked about first. Answers whether the run went ahead.
bool MoveLayerDataSimple(DrawingDocument& document, int source, int destination, bool copy, bool moveName);

// The objects go to the destination layer in one undo step (moved, or
// copied with the originals left); the layers in use are recounted.
void PlaceObjectsOnLayer(DrawingDocument& document, const CDrawObjectPtrArray& objects, int destination,
                         bool copy);

// The start value of the multi-layer dialog: the highest layer holding data
// plus 100, rounded down to a multiple of 100 (no data gives 100).
int DefaultLayerMoveTarget(DrawingDocument& document);
