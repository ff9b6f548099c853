// The arc and circle commands' table rows, and what their steps share: the
// exclusive-or image of a preview object and the refusal of a point that
// gives no arc or circle.
#pragma once

#include "geometry/CFPoint.h"
#include "util/CommandIds.h"

#include <QString>

class CCommand;
class CDrawObject;

// The object drawn exclusive-or on the command's view; drawn again it is gone.
void XorDrawShape(CCommand& command, CDrawObject* shape);

// Three points admit a circle: no two coincide and they are not in line.
bool PointsMakeCircle(const CFPoint& a, const CFPoint& b, const CFPoint& c);

// The warning on the prompt message line for a point that is refused.
void WarnPointRefused(const QString& text);

// An end closer than this to the mid point in x and in y gives no arc.
inline constexpr double kArcEndNearMid = 0.001;

inline const QString kCollinearPointsWarning = QStringLiteral("Points are in line - please try again");
inline const QString kEndNearMidWarning =
    QStringLiteral("End point too close to midpoint - please try again");
inline const QString kNoTangentArcWarning =
    QStringLiteral("No tangent arc ends at that point - please try again");
inline const QString kNoTangentCircleWarning =
    QStringLiteral("No tangent circle passes through that point - please try again");
