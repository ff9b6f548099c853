// Duplicate survey points: the check of one new point against the layout
// (same number or same location), and the check of a batch of loaded points
// (same number, or within half a unit on every axis).
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CPointObject;

// The answers of the duplicate warning: 0 closed, 1 replace, 2 renumber (a
// number) or allow (a location), 3 the next free number, 4 start over.
enum DuplicateChoice {
  kDuplicateClosed = 0,
  kDuplicateReplace,
  kDuplicateRenumber,
  kDuplicateUseNext,
  kDuplicateCancel
};

// Walks the layout from its newest object: a point at the location (within
// 0.00001) found before any number match ends the walk with highest empty; a
// number match (the oldest of them) answers true with highest holding the
// layout's highest number. existing is the point found.
bool FindDuplicatePoint(const CDrawObjectArray& objects, const QString& number, const CFPoint& location,
                        QString& highest, CPointObject*& existing);

// The batch check of loaded points against the survey points of a layout.
struct LoadedDuplicates {
  int coordinateCount = 0;               // pairs of an existing and a new point this close on every axis
  int numberCount = 0;                   // pairs with the same number
  QString numbers;                       // the existing numbers of those pairs, cut after 45 characters
  std::vector<CDrawObject*> duplicates;  // new points with a taken number, and their labels
};
// newObjects holds points each followed by their labels (tagged "X_PTNUM").
LoadedDuplicates CheckLoadedDuplicates(const CDrawObjectArray& objects, const CDrawObjectArray& newObjects);
// The warning text of a check that found something.
[[nodiscard]] QString LoadedDuplicatesMessage(const LoadedDuplicates& found);
