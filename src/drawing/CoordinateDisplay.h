// The cursor's coordinate read-out (CConfiguration::FormatCoordinateDisplay) and
// the view's last picked point it measures from in its relative modes.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <functional>

// The view's last picked point (its mouse state's); the view installs it.
using LastPointSource = std::function<CFPoint()>;

// Returns the source it replaces, so a test can put it back.
LastPointSource SetLastPointSource(LastPointSource source);
// The last picked point; the origin while no view has installed a source.
CFPoint GetViewLastPoint();
// The read-out of a point in the run's configuration.
QString FormatCoordinateDisplay(const CFPoint& point);
