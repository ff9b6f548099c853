// The unit settings command: a unit letter or digit ends it, "U" asks for the
// unit scale, "P" switches the unit for dimensions.
#include "drawing/ui/UnitSettingsCommand.h"

#include "config/Settings.h"
#include "config/ValueText.h"
#include "util/NumberText.h"

// Asks for the drawing unit, with the unit scale as a side question. An empty m_optionLetters
// means the unit question is open, and "U" means a scale is being typed; prompt, option line and
// both input methods go by it. Start notes the unit in force, and OnFinish compares it with the
// new one to decide whether the scale goes back to 1.
IMPLEMENT_SERIAL(CUnitSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A unit can be picked by letter or by digit, and the digit is the same number as the stored unit.
struct UnitChoice {
  char letter;
  char digit;
  int unit;
  const char* item;
  const char* name;
};

// In the order of the option line.
constexpr UnitChoice kUnitChoices[] = {
    {'I', '1', 1, "_[I]nch_", "Inch"},         {'F', '6', 6, "_[F]eet/Inches_", "Feet/Inch"},
    {'T', '2', 2, "_fee[T]_", "Feet"},         {'M', '3', 3, "_[M]illimeters_", "Millimeters"},
    {'C', '4', 4, "_[C]entimeters_", "Centimeters"}, {'S', '5', 5, "_meter[S]_", "Meters"},
};

const UnitChoice* UnitChoiceFor(QChar key) {
  for (const UnitChoice& choice : kUnitChoices) {
    if (key == QLatin1Char(choice.letter) || key == QLatin1Char(choice.digit))
      return &choice;
  }
  return nullptr;
}

}  // namespace

bool CUnitSettingsCommand::Start() {
  m_startUnit = GetSettingValues()->Unit;
  m_scaleEntered = false;
  // Stays true until the scale question has been answered.
  m_resetScale = true;
  return false;
}

QString CUnitSettingsCommand::GetPrompt() const {
  const Settings& c = *GetSettingValues();
  if (!m_optionLetters.isEmpty())
    return QStringLiteral("Enter Unit Scale (%1) > %2").arg(FormatDouble4(c.UnitScale), GetInputText());
  QStringList items;
  for (const UnitChoice& choice : kUnitChoices) {
    const QString item = QString::fromLatin1(choice.item);
    items << (choice.unit == c.Unit ? HighlightOption(item) : item);
  }
  return QStringLiteral("%1  -  [U]nit.Scale(%2) > ").arg(items.join(QLatin1Char(' ')), FormatDouble4(c.UnitScale));
}

QString CUnitSettingsCommand::GetOptionLine() const {
  if (!m_optionLetters.isEmpty())
    return {};
  return QStringLiteral("[RET]=accept   a[P]ply_to_dimensions(%1)_")
      .arg(OnOffText(GetSettingValues()->ApplyToNF));
}

bool CUnitSettingsCommand::OnChar(unsigned character) {
  // Each key is an answer of its own while no scale is being typed.
  if (!m_optionLetters.isEmpty() || character > 0x7F || character == '$')
    return false;
  if (character == '\r' || character == '\n')
    return OnTextInput(QString());
  const QChar key = QChar(char16_t(character)).toUpper();
  // Other keys are refused here, so they do not count as an answer.
  if (!UnitChoiceFor(key) && key != QLatin1Char('P') && key != QLatin1Char('U'))
    return false;
  return OnTextInput(QString(key));
}

bool CUnitSettingsCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const int state = BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  Settings& c = *GetSettingValues();
  if (!m_optionLetters.isEmpty()) {
    double scale = c.UnitScale;
    // Empty or refused input leaves the scale as it was. A scale of 4 sets the dimension factor to
    // 1 / 4 = 0.25, and zero has to be kept out because of this division.
    if (state != 0 && GetNonZeroInput(text, scale)) {
      c.UnitScale = scale;
      c.DimSettingsRecord.TextTolMult = 1.0 / scale;
      m_scaleEntered = true;
    }
    // Cleared even when no new scale was given: once the scale question has been answered, a
    // change of unit keeps the scale.
    m_resetScale = false;
    BackOutOption(text, false);
    EndTextInput(text, 1);
    return true;
  }
  if (state == 0) {
    SetUnit(c, c.Unit);
    // The macro gets the scale as its last value only if one was entered in this run.
    if (m_scaleEntered)
      SetMacroLastValue(c.UnitScale);
    EndAfterInput(text, 1);
    return true;
  }
  const QChar key = text.trimmed().isEmpty() ? QChar() : text.trimmed().at(0).toUpper();
  // Only a text of one character counts, so "F" picks Feet/Inch while "FT" changes nothing and the
  // question stays open.
  if (const UnitChoice* choice = text.trimmed().size() == 1 ? UnitChoiceFor(key) : nullptr) {
    SetUnit(c, choice->unit);
    EndAfterInput(text, 1);
  } else if (key == QLatin1Char('P') && text.trimmed().size() == 1) {
    ToggleFlagValue(c.ApplyToNF);
    EndAfterInput(text, 1);
  } else if (key == QLatin1Char('U') && text.trimmed().size() == 1) {
    m_optionLetters = QStringLiteral("U");
    ResetPromptCaret(true);
    EndTextInput(text, 1);
  } else {
    EndTextInput(text, 1);
  }
  return true;
}

void CUnitSettingsCommand::OnFinish() {
  Settings& c = *GetSettingValues();
  // Going from Inch at scale 4 straight to Millimeters resets both factors to 1. Choosing Inch
  // again, or answering "U" first, keeps them.
  if (m_resetScale && c.Unit != m_startUnit) {
    c.UnitScale = 1.0;
    c.DimSettingsRecord.TextTolMult = 1.0;
  }
  QString name;
  for (const UnitChoice& choice : kUnitChoices) {
    if (choice.unit == c.Unit)
      name = QString::fromLatin1(choice.name);
  }
  QString message = QStringLiteral("Unit set to : %1").arg(name);
  if (c.UnitScale != 1.0)
    message += QStringLiteral("   [!!! Warning !!! - Unit Scale =  %1  /  Dim Muliplier = %2]")
                   .arg(FormatDouble4(c.UnitScale), FormatDouble4(c.DimSettingsRecord.TextTolMult));
  // Run from another command, it leaves the prompt message to that one.
  if (!GetParentCommand())
    ShowPromptMessage(message);
  CCommand::OnFinish();
}
