#include "commands/draw/PolylineShapeCommands.h"

#include "commands/CommandTable.h"
#include "commands/draw/CPointCommand.h"
#include "commands/draw/CPolylineCommand.h"
#include "commands/draw/CRPolygonCommand.h"
#include "commands/draw/CRect3Command.h"
#include "commands/draw/CRectCommand.h"
#include "util/CommandIds.h"

void RegisterPolylineShapeCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString draw = QStringLiteral("Draw");
  table.AddCommand(QStringLiteral("PI"), kPI, QStringLiteral("Polyline"), draw,
                   RUNTIME_CLASS(CPolylineCommand), 6);
  table.AddCommand(QStringLiteral("PO"), kPO, QStringLiteral("Point"), draw, RUNTIME_CLASS(CPointCommand), 0);
  table.AddCommand(QStringLiteral("RP"), kRP, QStringLiteral("Reg Polygon"), draw,
                   RUNTIME_CLASS(CRPolygonCommand), 0);
  table.AddCommand(QStringLiteral("RE"), kRE, QStringLiteral("Rectangle"), draw, RUNTIME_CLASS(CRectCommand),
                   0);
  table.AddCommand(QStringLiteral("R3"), kR3, QStringLiteral("Rectangle 3-pt"), draw,
                   RUNTIME_CLASS(CRect3Command), 3);
}
