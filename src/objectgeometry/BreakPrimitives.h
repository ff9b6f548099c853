// Breaking lines, circles and circular arcs between two picks: the defining points of
// what remains (segments, counter-clockwise three-point arcs); the caller makes objects.
#pragma once

#include "geometry/CFPoint.h"

// The segment a-b without the part between the perpendicular feet of the picks.
// Returns the number of pieces left (0, 1 or 2): (s1, e1) first, (s2, e2) second.
int BreakLine(CFPoint* s1, CFPoint* e1, CFPoint* s2, CFPoint* e2, CFPoint* a, CFPoint* b, CFPoint* pick1,
              CFPoint* pick2);

// The circle about centre through onCircle opened between the radial projections of the
// picks: the arc (s, m, e) that passes on the side of `side`. Picks closer than 0.0001
// open the circle at one point (false when that point is the circle's parameter 0).
bool BreakCircle(CFPoint* s, CFPoint* m, CFPoint* e, CFPoint centre, CFPoint onCircle, CFPoint* pick1,
                 CFPoint* pick2, CFPoint* side);

// The three-point arc without the part between the radial projections of the picks.
// Returns the number of arcs left (0, 1 or 2), each counter-clockwise.
int BreakArc(CFPoint* s1, CFPoint* m1, CFPoint* e1, CFPoint* s2, CFPoint* m2, CFPoint* e2, CFPoint centre,
             CFPoint start, CFPoint middle, CFPoint end, CFPoint* pick1, CFPoint* pick2);
