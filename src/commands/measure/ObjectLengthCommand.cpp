// The object length label: the text is composed here, the placing command
// (".TEOL" for text, ".LDOL" for a leader) takes it from PendingText.
#include "commands/measure/ObjectLengthCommand.h"

#include "commands/CommandView.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CObjectLengthCommand, CCommand, 1, ClassCategory::plain);

bool CObjectLengthCommand::Start() {
  // Drops the text of an earlier run, so a pick that hits nothing leaves PendingText empty.
  GetSettingValues()->PendingText.clear();
  return false;
}

QString CObjectLengthCommand::GetOptionLine() const {
  // One setting feeds both options, so exactly one of them shows as on.
  const int placeText = GetSettingValues()->ObjectLengthPlaceText;
  return QStringLiteral("place.[T]ext.only(%1)   [L]eader(%2)")
      .arg(OnOffBlankText(placeText != 0 ? 1 : 0), OnOffBlankText(placeText != 0 ? 0 : 1));
}

bool CObjectLengthCommand::OnChar(unsigned character) {
  // Upper-casing first lets "t" and "T" do the same. Keys other than T and L return false and
  // change nothing.
  const QChar upper = QChar(char16_t(character)).toUpper();
  if (upper == QLatin1Char('T')) {
    GetSettingValues()->ObjectLengthPlaceText = 1;
    return true;
  }
  if (upper == QLatin1Char('L')) {
    GetSettingValues()->ObjectLengthPlaceText = 0;
    return true;
  }
  return false;
}

CCommandResult CObjectLengthCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = nullptr;
  if (CommandView* view = GetCommandView())
    object = view->FindObject(point, {});
  // Without a view or an object under the point the command ends here, and no placing command is
  // posted.
  if (!object)
    return CCommandResult(CCommandResult::kDone);
  Settings& settings = *GetSettingValues();
  // Point and text are stored before the command is posted, since the placing command picks them
  // up from the settings.
  settings.PendingPoint = point;
  settings.PendingText =
      QStringLiteral("L: %1").arg(DistanceToText(object->GetLength(), settings.ShowUnits != 0));
  PostCommand(settings.ObjectLengthPlaceText ? CommandIds::kDotTEOL : CommandIds::kDotLDOL);
  return CCommandResult(CCommandResult::kDone);
}
