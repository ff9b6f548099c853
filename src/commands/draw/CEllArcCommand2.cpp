// "/EA": the steps of "EA" with a point of the arc before its end.
#include "commands/draw/CEllArcCommand2.h"

IMPLEMENT_SERIAL(CEllArcCommand2, CEllArcCommand, 1, ClassCategory::plain);

CEllArcCommand2::CEllArcCommand2() : CEllArcCommand(true) {}

QString CEllArcCommand2::GetTitle() const {
  return QStringLiteral("Elliptical Arc with Direction Point");
}
