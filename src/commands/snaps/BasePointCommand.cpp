// "BP" sets the basepoint settings from a picked or typed point.
#include "commands/snaps/BasePointCommand.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"

IMPLEMENT_SERIAL(CBasepointCommand, CCommand, 1, ClassCategory::plain);

QString CBasepointCommand::GetPrompt() const {
  return QStringLiteral("Enter Basepoint> ") + GetInputText();
}

QString CBasepointCommand::GetOptionLine() const {
  Settings& c = *GetSettingValues();
  // Always with the leading zero, whatever the drawing's number format says.
  CTemp::Saver<int> zeros(&c.LeadingZeros);
  c.LeadingZeros = 1;
  return QStringLiteral("Current Basepoint : [%1, %2]")
      .arg(DistanceToText(c.BasepointX, false), DistanceToText(c.BasepointY, false));
}

CCommandResult CBasepointCommand::OnPointInput(const CFPoint& point) {
  if (m_step != 0)
    return {};
  Settings& c = *GetSettingValues();
  c.BasepointX = point.x;
  c.BasepointY = point.y;
  c.SetModifiedFlag(c.MarkModifiedOnChange);
  return CCommandResult(CCommandResult::kDone);
}
