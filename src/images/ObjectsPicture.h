// A picture of drawing objects for other programs: the objects drawn on white
// paper, fitted into a picture of a given size.
#pragma once

#include "entities/DrawObjectArray.h"

#include <QImage>
#include <QSize>

class CLayerTable;

// The live objects whose layers the table displays (all without a table), fitted into the size with
// their proportions kept, on white (objects drawn in the background colour
// come out as on paper). A null picture for an empty size or no extents.
[[nodiscard]] QImage RenderObjectsPicture(const CDrawObjectPtrArray& objects, QSize size,
                                           const CLayerTable* layers);
// The picture's size in pixels for a frame of inches at the resolution.
[[nodiscard]] QSize PictureSizeForInches(double width, double height, double dotsPerInch);
