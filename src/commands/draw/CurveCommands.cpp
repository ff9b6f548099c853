#include "commands/draw/CurveCommands.h"

#include "commands/CommandTable.h"
#include "commands/draw/CBezierCommand.h"
#include "commands/draw/CContinuousBezierCommand.h"
#include "commands/draw/CCurveCommand.h"
#include "commands/draw/CParabolaCommand.h"
#include "util/CommandIds.h"

void RegisterCurveCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString draw = QStringLiteral("Draw");
  table.AddCommand(QStringLiteral("CV"), kCV, QStringLiteral("Spline Curve"), draw,
                   RUNTIME_CLASS(CCurveCommand), 0);
  table.AddCommand(QStringLiteral("BW"), kBW, QStringLiteral("Bezier - single"), draw,
                   RUNTIME_CLASS(CBezierCommand), 0);
  table.AddCommand(QStringLiteral("QC"), kQC, QStringLiteral("Quadratic curve"), draw,
                   RUNTIME_CLASS(CParabolaCommand), 0);
  table.AddCommand(QStringLiteral("BV"), kBV, QStringLiteral("Bezier - continuous"), draw,
                   RUNTIME_CLASS(CContinuousBezierCommand), 0);
}
