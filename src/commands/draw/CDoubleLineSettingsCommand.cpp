// The double line's settings: option letters act as typed, without Enter;
// a pending letter takes its distance through the usual value entry.
#include "commands/draw/CDoubleLineSettingsCommand.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"

// Edits the double line values in the shared Settings object from the prompt, one option letter at
// a time. OnChar hands single keys to OnTextInput while no letter is pending, and OnTextInput
// either switches a flag at once or leaves the letter in m_optionLetters until a distance arrives.
// The pending letter steers the prompt, the option line and the key handling, so the ways out of
// an option go through BackOutOption.
IMPLEMENT_SERIAL(CDoubleLineSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kEscapeKey = 27;

// The pointer leads into the live settings, so a write through it takes effect at once. Null marks
// a letter without a distance, which is how OnTextInput tells L, R and F from the switches.
double* PendingDistance(QChar option) {
  Settings& settings = *GetSettingValues();
  if (option == QLatin1Char('L'))
    return &settings.LeftOffset;
  if (option == QLatin1Char('R'))
    return &settings.RightOffset;
  if (option == QLatin1Char('F'))
    return &settings.FilletRadius;
  return nullptr;
}

}  // namespace

QString CDoubleLineSettingsCommand::GetTitle() const {
  return QStringLiteral("Double Line Settings");
}

QString CDoubleLineSettingsCommand::GetPrompt() const {
  const Settings& settings = *GetSettingValues();
  if (m_optionLetters.isEmpty())
    return QStringLiteral(
               "_[L]eft_offset(%1)  [R]ight_offset(%2)  [S]olid(%3)  [A]uto_fillet(%4)  [F]illet_radius(%5)")
        .arg(DistanceToText(settings.LeftOffset, true), DistanceToText(settings.RightOffset, true),
             OnOffText(settings.SolidFill), OnOffText(settings.AutoFillet),
             DistanceToText(settings.FilletRadius, true));
  const QChar option = m_optionLetters.at(0);
  const char* format = option == QLatin1Char('L')   ? "Enter Left Offset (%1) > %2"
                       : option == QLatin1Char('R') ? "Enter Right Offset (%1) > %2"
                                                    : "Enter Fillet Radius (%1) > %2";
  const double* value = PendingDistance(option);
  return QString::fromLatin1(format).arg(value ? DistanceToText(*value, true) : QString(), GetInputText());
}

QString CDoubleLineSettingsCommand::GetOptionLine() const {
  return m_optionLetters.isEmpty() ? QStringLiteral("[RET]=accept") : QString();
}

bool CDoubleLineSettingsCommand::OnChar(unsigned character) {
  // Escape is tested before the pending letter, so it also backs out of a half-entered distance
  // instead of being left to the command line.
  if (character == kEscapeKey) {
    OnTextInput(QString(QChar(kEscapeKey)));
    return true;
  }
  // A pending letter reads its value from the command line.
  if (!m_optionLetters.isEmpty() || IsWaitingForValue())
    return false;
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

bool CDoubleLineSettingsCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped() || IsEnterTyped() || hasText == 0) {
    if (m_optionLetters.isEmpty()) {
      // Empty input counts as Enter here: without a pending letter it ends the command.
      EscapeOrEnterEnds(IsEscapeTyped(), !IsEscapeTyped());
    } else {
      BackOutOption(QString(), true);
      ResumeMacro();
    }
    return true;
  }
  if (m_optionLetters.isEmpty()) {
    Settings& settings = *GetSettingValues();
    const QChar letter = GetOptionChar(m_optionLetters, text);
    if (letter == QLatin1Char('A'))
      ToggleFlagValue(settings.AutoFillet);
    else if (letter == QLatin1Char('S'))
      ToggleFlagValue(settings.SolidFill);
    // A distance letter stays pending, and "D" picks its value.
    if (PendingDistance(letter))
      SetDistancePickAllowed(true);
    else
      BackOutOption(text, false);
    SetMacroContinue(1);
    return true;
  }
  // Only letters known to PendingDistance stay pending, so the pointer is not null here.
  double* value = PendingDistance(m_optionLetters.at(0));
  // Starting from the current value and storing only on a result of 1 keeps the old distance when
  // the entry gives none.
  double read = *value;
  if (GetDistanceInput(text, read) == 1)
    *value = read;
  BackOutOption(text, false);
  EndTextInput(text, 1);
  return true;
}
