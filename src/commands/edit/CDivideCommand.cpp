// Divide: the options ("D" distance, "E" equal parts), then one pick.
#include "commands/edit/CDivideCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/CommandRows.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "objectgeometry/ObjectArrays.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"

#include <array>

// Runs in two phases: first the options, then a single pick. D or E picks a mode and opens a typed
// value, and a taken value or a bare Enter sets m_optionsAccepted, which changes the prompt and
// makes OnChar leave further letters alone. The pick then goes to DivideObject, which gets a piece
// length from the settings, splits the object and swaps it for the pieces in one transaction. The
// two typing flags route input: while one is set, text is read as a value instead of a coordinate.
IMPLEMENT_SERIAL(CDivideCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A distance at or below this cannot be divided by.
constexpr double kSmallestDivideDistance = 0.00001;
// Each failed split tries again with ten times the tolerance.
constexpr std::array<double, 5> kDivideTolerances = {0.000001, 0.00001, 0.0001, 0.001, 0.01};

}  // namespace

QString CDivideCommand::GetTitle() const {
  return QStringLiteral("Divide Object");
}

QString CDivideCommand::GetPrompt() const {
  const Settings& configuration = *GetSettingValues();
  QString prompt;
  if (m_optionsAccepted)
    prompt = QStringLiteral("Select object to divide> ");
  else if (configuration.DivideMode == 1) {
    const QString distance = DistanceToText(configuration.DivideDistance, true);
    // The typing flag chooses between asking for the number and listing the options, where the
    // mode not in use reads OFF.
    prompt = m_typingDistance ? QStringLiteral("Enter segment distance(%1) > ").arg(distance)
                              : QStringLiteral("[D]ivide.distance(%1)   [E]qual.parts(OFF)").arg(distance);
  } else {
    const int parts = configuration.DivideEqualParts;
    prompt = m_typingParts ? QStringLiteral("Enter equal number of parts (%1) > ").arg(parts)
                           : QStringLiteral("[D]ivide.distance(OFF)   [E]qual.parts(%1)").arg(parts);
  }
  return prompt + GetInputText();
}

QString CDivideCommand::GetOptionLine() const {
  return m_optionsAccepted ? QString() : QStringLiteral("[RET]=accept");
}

bool CDivideCommand::Start() {
  m_typingDistance = m_typingParts = false;
  return false;
}

CCommandResult CDivideCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = PickObjectAt(*this, point, {});
  if (!object) {
    // The message asks for another pick, so the command waits for it.
    ShowNotFoundWarning(QStringLiteral("Object not found, please try again."));
    // Back to step 0 with an empty result, so the next pick is handled like the first.
    SetStep(0);
    return {};
  }
  // The result is not needed here: on failure DivideObject has already shown its message, and the
  // command ends either way.
  DivideObject(object);
  return CCommandResult(CCommandResult::kDone);
}

bool CDivideCommand::OnChar(unsigned character) {
  const QChar c{char16_t(character)};
  // Escape is tested before the typing check, so it reaches OnTextInput and can abandon a
  // half-typed value.
  if (IsEscapeChar(c))
    return OnTextInput(QString(c));
  // While a value is typed, or once the options are accepted, D and E are no longer options and go
  // back to the caller unhandled.
  if (IsTypingValue() || m_optionsAccepted)
    return false;
  const QChar upper = c.toUpper();
  if (upper == QLatin1Char('D') && GetInputText().isEmpty()) {
    // The mode is stored before the distance is typed, so Escape at the value still leaves
    // distance mode on.
    GetSettingValues()->DivideMode = 1;
    m_typingDistance = true;
    ResetPromptCaret(true);
    UpdatePromptBar(kPromptBar, {});
    return true;
  }
  if (upper == QLatin1Char('E') && GetInputText().isEmpty()) {
    GetSettingValues()->DivideMode = 2;
    m_typingParts = true;
    ResetPromptCaret(true);
    UpdatePromptBar(kPromptBar, {});
    return true;
  }
  // Enter on an empty line accepts the mode and value already in the settings and moves on to the
  // pick.
  if (IsEnterChar(c) && GetInputText().isEmpty()) {
    m_optionsAccepted = true;
    AcceptInput(1);
    UpdatePromptBar(kPromptBar, {});
    UpdatePromptBar(kOptionBar, {});
    return true;
  }
  return false;
}

bool CDivideCommand::OnTextInput(const QString& text) {
  // Coordinates for the pick, and Escape, are the framework's.
  if (!IsTypingValue())
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    m_typingDistance = m_typingParts = false;  // the value is abandoned
  else
    TakeTypedValue(typed);
  EndTextInput(typed, 1);
  UpdatePromptBar(kPromptBar, {});
  return true;
}

// Reads the text for whichever flag is set and stores it only after it parses and passes its range
// check. With parts asked for, "4" is stored, both flags drop and the pick begins; "0" is refused,
// the flags stay set and the same prompt returns.
void CDivideCommand::TakeTypedValue(const QString& text) {
  Settings& configuration = *GetSettingValues();
  bool taken = text.isEmpty();  // Enter keeps the value shown
  if (m_typingDistance && !taken) {
    double distance = configuration.DivideDistance;
    if (GetDistanceInput(text, distance) == 1) {
      // The limit itself is refused: 0.00001 fails, 0.00002 is taken.
      if (distance <= kSmallestDivideDistance)
        RefuseNotPositive(text);
      else {
        configuration.DivideDistance = distance;
        taken = true;
      }
    }
  } else if (m_typingParts && !taken) {
    int parts = configuration.DivideEqualParts;
    if (GetIntInput(text, parts) == 1) {
      if (parts < 1)
        RefuseNotPositive(text);
      else {
        configuration.DivideEqualParts = parts;
        taken = true;
      }
    }
  }
  if (!taken)
    return;  // the value is asked again
  // Dropping the flags makes IsTypingValue false, so the next point counts as a pick.
  m_typingDistance = m_typingParts = false;
  m_optionsAccepted = true;
  AcceptInput(1);
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
}

// In equal-parts mode an object 12 long with 4 parts gives 3; in other modes the stored distance
// is returned whatever the object's length.
double CDivideCommand::GetDivideSegmentLength(const CDrawObject& object) {
  Settings& configuration = *GetSettingValues();
  if (configuration.DivideMode != 2)
    return configuration.DivideDistance;
  // Prevents a division by zero or a negative length. The corrected count is written back to the
  // settings, and one part means the whole length.
  if (configuration.DivideEqualParts <= 0)
    configuration.DivideEqualParts = 1;
  return object.GetLength() / configuration.DivideEqualParts;
}

bool CDivideCommand::DivideObject(CDrawObject* object) {
  const WaitCursor wait;
  Settings& configuration = *GetSettingValues();
  // Written as a negated comparison so that a NaN distance is refused as well.
  if (!(configuration.DivideDistance > kSmallestDivideDistance)) {
    ShowMessageBox(QStringLiteral("Divide distance needs to be larger than zero."), MB_OK);
    return false;
  }
  if (!object->UsesLineType()) {
    ShowMessageBox(QStringLiteral("Object type cannot be divided."), MB_OK);
    return false;
  }
  const double length = GetDivideSegmentLength(*object);
  CDrawObjectArray pieces;
  bool divided = false;
  // Starts with the tightest tolerance and stops at the first success, so a looser one, up to
  // 0.01, is used only when the tighter ones have failed.
  for (double tolerance : kDivideTolerances) {
    if ((divided = DivideByLength(object, length, pieces, tolerance)))
      break;
  }
  // Leaving here, before the transaction begins, keeps the object in the drawing untouched.
  if (!divided) {
    ShowMessageBox(QStringLiteral("Object could not be divided."), MB_OK);
    return false;
  }
  // The saver is built before the setting is overwritten, so it sees the user's value and not the
  // 1 needed while the pieces are added.
  const CTemp::Saver<int> construction(&configuration.ConstructionPoints);
  configuration.ConstructionPoints = 1;
  // Erase and add share one transaction, so the object and its pieces change places as a single
  // change.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(object);
  change.Add(pieces);
  change.Commit();
  SetMacroEntityList(change.GetAdded());
  return true;
}

namespace {

constexpr CommandRow kDivideCommandsRows[] = {
    {"DJ", CommandIds::kDJ, RUNTIME_CLASS(CDivideCommand), "Divide Object", "Edits", 8},
};

}  // namespace

COMMAND_FAMILY(DivideCommands, CommandSet::kMain, kDivideCommandsRows)
