// The angle, offset and snap-offset setting commands and their rows.
#include "settings/commands/AngleOffsetCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/SnapOffsetNodes.h"
#include "commands/SnapOffsetState.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Sets one angle or distance per command, by typing or by picking. Start returns true when nothing
// is left to ask and false when the command waits; OnTextInput then parses the text, stores the
// value and closes the input. The two bearing angles share one class that picks its field and
// texts through IsBaseAngle. Their values and the label offset go to the settings, the snap offset
// values through the snap offset setters. Angles are kept in radians but typed and shown in
// degrees.
IMPLEMENT_SERIAL(CBearingAngleCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBaseAngleCommand, CBearingAngleCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRefAngleCommand, CBearingAngleCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLabelOffsetCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapOffsetAngleCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapOffsetDistCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Multiply by this when reading a stored angle, divide by it when storing one.
constexpr double kDegreesPerRadian = 57.29577951308232;
// Time between the start of the label offset command and the "D" its timer enters for the user.
constexpr int kOffsetPickDelayMs = 100;

// The bearing dialogs that are open show the new value.
void RefreshListDialogs(CCommand& command) {
  // Without a document there is nothing to refresh and the call does nothing.
  if (DrawingDocument* document = command.GetDocument())
    document->RequestDialogRefresh(true);
}

}  // namespace

// Both ends of the range are kept: 0 stays 0 and 360 stays 360, so a full turn is not folded to
// zero. At most one of the two corrections applies, since a negative angle plus 360 cannot exceed
// 360.
double NormalizeSettingDegrees(double degrees) {
  if (degrees < 0.0)
    degrees += 360.0;
  if (degrees > 360.0)
    degrees -= 360.0;
  return degrees;
}

// ---- "/BASEANG" and "/REFANG"

bool CBearingAngleCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  SetAnglePickAllowed(true);
  const Settings& c = *GetSettingValues();
  // Loads the present setting in degrees, so that the prompt shows it and OnTextInput starts from
  // it. A stored 1.5707963 becomes 90.
  m_degrees = (IsBaseAngle() ? c.BearingBaseAngle : c.BearingReferenceAngle) * kDegreesPerRadian;
  return false;
}

QString CBearingAngleCommand::GetTitle() const {
  return IsBaseAngle() ? QStringLiteral("Base Angle") : QStringLiteral("Ref Angle");
}

QString CBearingAngleCommand::GetPrompt() const {
  // Both texts go in with one arg call, so a "%1" typed by the user is not taken for a place
  // marker.
  return (IsBaseAngle() ? QStringLiteral("Enter Base Angle (%1)> %2")
                        : QStringLiteral("Enter Ref Angle (%1)> %2"))
      .arg(AngleToText(m_degrees, true), GetInputText());
}

QString CBearingAngleCommand::GetOptionLine() const {
  return QStringLiteral("_Click.object.to.match.angle__OR   [A].show.2.pt.angle   [V].show.3.pt.angle");
}

bool CBearingAngleCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  // Escape returns before anything is stored, so the old angle stays.
  if (IsEscapeTyped())
    return false;
  // The parse works on a copy; m_degrees changes only when the input was taken.
  double degrees = m_degrees;
  const bool taken = GetAngleInput(text, degrees) != 0;
  // While a pick is pending there is no final angle yet: nothing is stored and EndAfterInput is
  // not reached.
  if (m_anglePickPending || IsLikePickPending()) {
    EndTextInput(text, 1);
    return true;
  }
  if (taken) {
    // A typed -30 becomes 330 here and is stored below as about 5.7596 radians.
    m_degrees = NormalizeSettingDegrees(degrees);
    // The conditional below yields the field itself, not its value, so one assignment writes
    // whichever setting belongs to this command.
    Settings& c = *GetSettingValues();
    (IsBaseAngle() ? c.BearingBaseAngle : c.BearingReferenceAngle) = m_degrees / kDegreesPerRadian;
    ShowPromptMessage((IsBaseAngle() ? QStringLiteral("Base Angle: %1") : QStringLiteral("Ref Angle: %1"))
                          .arg(AngleToText(m_degrees, true)));
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

void CBearingAngleCommand::OnFinish() {
  // Open dialogs are refreshed once, when the command ends, and before the base class finishes it.
  RefreshListDialogs(*this);
  CCommand::OnFinish();
}

// ---- "/LABOFF"

bool CLabelOffsetCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  SetDistancePickAllowed(true);
  // The two-point distance pick starts by itself unless a macro's "$" text comes first.
  StartTimer(kDistancePickTimer, kOffsetPickDelayMs);
  return false;
}

QString CLabelOffsetCommand::GetPrompt() const {
  return QStringLiteral("Enter Bearing Label Offset (%1)> %2")
      .arg(DistanceToText(GetSettingValues()->BearingLabelOffset, true), GetInputText());
}

void CLabelOffsetCommand::OnCommandTimer(unsigned id) {
  // The text is looked at when the timer fires, not at the start, so a "$" that arrived in between
  // still holds the pick back. Otherwise "D" takes the same path as a typed one.
  if (id == kDistancePickTimer && !GetInputText().startsWith(QLatin1Char('$')))
    OnTextInput(QStringLiteral("D"));
}

bool CLabelOffsetCommand::OnTextInput(const QString& input) {
  QString text = input;
  const bool entered = BeginTextInput(text) != 0;
  if (IsEscapeTyped())
    return false;
  Settings& c = *GetSettingValues();
  double offset = c.BearingLabelOffset;
  // The offset is stored only on a result of exactly 1. Any other result leaves the setting alone
  // and shows no message, but the input is still closed below.
  if (entered && GetDistanceInput(text, offset) == 1) {
    c.BearingLabelOffset = offset;
    ShowPromptMessage(QStringLiteral("Label offset: %1").arg(DistanceToText(offset, true)));
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

void CLabelOffsetCommand::OnFinish() {
  RefreshListDialogs(*this);
  CCommand::OnFinish();
}

// ---- ".SFA"

bool CSnapOffsetAngleCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  // An active offset angle is switched off at once.
  if (GetSnapOffsetState().angle != 0.0) {
    // This makes the command a switch: with 30 degrees active, one run sets 0 and ends without a
    // prompt, and the next run asks for an angle.
    SetSnapOffsetAngle(0.0);
    ShowPromptMessage(QStringLiteral("Snap Offset Angle: %1").arg(AngleToText(0.0, true)));
    return true;
  }
  SetAnglePickAllowed(true);
  return false;
}

QString CSnapOffsetAngleCommand::GetPrompt() const {
  return QStringLiteral("Enter Snap Offset Angle (%1)> %2")
      .arg(AngleToText(GetSnapOffsetState().angle * kDegreesPerRadian, true), GetInputText());
}

bool CSnapOffsetAngleCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  // Escape is dealt with completely here: the distance from the settings is applied again, the
  // command ends itself and true is returned, where the bearing commands return false.
  if (IsEscapeTyped()) {
    SetSnapOffsetDistance(GetSettingValues()->SnapOffsetDist);
    EndCommand();
    return true;
  }
  double degrees = GetSnapOffsetState().angle * kDegreesPerRadian;
  const bool taken = GetAngleInput(text, degrees) != 0;
  // A pending pick leaves the angle unchanged and skips both EndAfterInput and the replayed mouse
  // move.
  if (m_anglePickPending || IsLikePickPending()) {
    EndTextInput(text, 1);
    return true;
  }
  if (taken) {
    degrees = NormalizeSettingDegrees(degrees);
    SetSnapOffsetAngle(degrees / kDegreesPerRadian);
    ShowPromptMessage(QStringLiteral("Snap Offset Angle: %1").arg(AngleToText(degrees, true)));
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  // Comes after the new angle is set, so the replayed move is handled with it.
  ReplayMouseMove();
  return true;
}

// ---- ".SFD"

bool CSnapOffsetDistCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  SetDistancePickAllowed(true);
  return false;
}

QString CSnapOffsetDistCommand::GetPrompt() const {
  return QStringLiteral("Enter Snap Offset Distance (%1)> %2")
      .arg(DistanceToText(GetSettingValues()->SnapOffsetDist, true), GetInputText());
}

bool CSnapOffsetDistCommand::OnTextInput(const QString& input) {
  QString text = input;
  const bool entered = BeginTextInput(text) != 0;
  // Read before the Escape test because both paths need it: Escape applies it again, and the parse
  // starts from it.
  double distance = GetSettingValues()->SnapOffsetDist;
  if (IsEscapeTyped()) {
    SetSnapOffsetDistance(distance);
    EndCommand();
    return true;
  }
  if (entered && GetDistanceInput(text, distance) == 1)
    SetSnapOffsetDistance(distance);
  // Tested after the parse and the store, so a distance that was taken is already set when this
  // returns early.
  if (IsLikePickPending()) {
    EndTextInput(text, 1);
    return true;
  }
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  ReplayMouseMove();
  return true;
}

// Each row ties a typed name to its id and the class to create. CBearingAngleCommand has no row,
// because only its two derived classes are started by name.
constexpr CommandRow kAngleOffsetCommandsRows[] = {
    {"/BASEANG", CommandIds::kSlashBASEANG, RUNTIME_CLASS(CBaseAngleCommand)},
    {"/REFANG", CommandIds::kSlashREFANG, RUNTIME_CLASS(CRefAngleCommand)},
    {"/LABOFF", CommandIds::kSlashLABOFF, RUNTIME_CLASS(CLabelOffsetCommand)},
    {".SFA", CommandIds::kDotSFA, RUNTIME_CLASS(CSnapOffsetAngleCommand)},
    {".SFD", CommandIds::kDotSFD, RUNTIME_CLASS(CSnapOffsetDistCommand)},
};
COMMAND_FAMILY(AngleOffsetCommands, CommandSet::kMain, kAngleOffsetCommandsRows)
