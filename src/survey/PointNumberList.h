// Runs of survey points typed as numbers ("1-5p", "1,3,9pc"): the numbers
// read by the number-list reader, each turned into its point's location.
#pragma once

#include "geometry/Point3D.h"

#include <QString>

#include <functional>
#include <vector>

// Finds the location of the survey point with the number text; false when
// no point carries it.
using PointNumberLookupFn = std::function<bool(const QString& number, Point3D& location)>;

// The text must hold a "p" (any case); every "p" is dropped, a "c" closes the
// run. True when the rest is a number list (at least two numbers); points
// then holds the locations found, in the order read, numbers without a point
// skipped, the first location again at the end of a closed run.
bool ParsePointNumberList(const QString& text, std::vector<Point3D>& points, const PointNumberLookupFn& find);
