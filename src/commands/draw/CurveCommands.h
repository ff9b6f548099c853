// The rows of the curve, single bezier, quadratic curve and continuous bezier commands.
#pragma once

#include <QtGlobal>

class CCommandAlias;

namespace CommandIds {
inline constexpr quint32 kBV = 34002;
}  // namespace CommandIds

void RegisterCurveCommands(CCommandAlias& table);
