// The arc and circle commands' rows and shared step helpers.
#include "commands/draw/ArcCircleCommands.h"

#include "commands/CCommand.h"
#include "commands/CommandTable.h"
#include "commands/draw/CArc2Command.h"
#include "commands/draw/CArc4Command.h"
#include "commands/draw/CArc6Command.h"
#include "commands/draw/CArcCommand.h"
#include "commands/draw/CArcTangentCommand.h"
#include "commands/draw/CCircle2Command.h"
#include "commands/draw/CCircle3Command.h"
#include "commands/draw/CCircleConstrainedTangentCommand.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/LinesArcs.h"
#include "util/CommandIds.h"

void XorDrawShape(CCommand& command, CDrawObject* shape) {
  if (!shape)
    return;
  CDrawObjectPtrArray objects;
  objects.Add(shape);
  command.XorDrawObjects(objects, CFTransform());
}

bool PointsMakeCircle(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  CFPoint center;
  return CircleCenter3Points(center, a, b, c);
}

void WarnPointRefused(const QString& text) {
  int style = kWarningPromptLine;
  ShowWarning(text, &style);
}

void RegisterArcCircleCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString draw = QStringLiteral("Draw");
  table.AddCommand(QStringLiteral("A3"), kA3, QStringLiteral("Arc : St-Mid-End 3pt"), draw,
                   RUNTIME_CLASS(CArcCommand), 0);
  table.AddCommand(QStringLiteral("A2"), kA2, QStringLiteral("Arc : Cen-St-End"), draw,
                   RUNTIME_CLASS(CArc2Command), 0);
  table.AddCommand(QStringLiteral("A4"), kA4, QStringLiteral("Arc : Cen-St-Mid-End"), draw,
                   RUNTIME_CLASS(CArc4Command), 0);
  table.AddCommand(QStringLiteral("A5"), kA5, QStringLiteral("Arc Tangent"), draw,
                   RUNTIME_CLASS(CArcTangentCommand), 0);
  table.AddCommand(QStringLiteral("A6"), kA6, QStringLiteral("Arc : Radius-Span-Len"), draw,
                   RUNTIME_CLASS(CArc6Command), 7);
  table.AddCommand(QStringLiteral("C2"), kC2, QStringLiteral("Circle 2pt"), draw,
                   RUNTIME_CLASS(CCircle2Command), 0);
  table.AddCommand(QStringLiteral("C3"), kC3, QStringLiteral("Circle 3pt"), draw,
                   RUNTIME_CLASS(CCircle3Command), 0);
  // Hidden: the tangent snap at the first point of "C3" starts it.
  table.AddCommand(QStringLiteral("/CTAN"), kCTAN, QString(), QString(),
                   RUNTIME_CLASS(CCircleConstrainedTangentCommand), 0);
}
