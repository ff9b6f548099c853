// The numeric format command and its row.
#include "settings/commands/NumericFormatCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <algorithm>

// Changes how numbers are shown, through one-letter options that write straight into the shared
// settings. OnChar passes a letter on to OnTextInput, which either flips a value or sets
// m_pending, so that the next input answers a follow-up question. The prompt and option line are
// built from m_pending and the current settings. OnFinish then copies the values to the dimension
// settings if that option is on.
IMPLEMENT_SERIAL(CNumericFormatCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The samples follow the codes OnTextInput stores: M gives 0, D gives 1 and S gives 2. Any other
// value is shown like 2.
QString AngleExample(int format) {
  switch (format) {
    case 0:
      return QStringLiteral("45:30:15");
    case 1:
      return QStringLiteral("Degrees");
    default:
      return QStringLiteral("45\u00B030'15\"");
  }
}

bool IsDenominator(int value) {
  return value == 2 || value == 4 || value == 8 || value == 16 || value == 32 || value == 64;
}

}  // namespace

QString CNumericFormatCommand::GetPrompt() const {
  const Settings& c = *GetSettingValues();
  if (m_pending == u'A')
    return QStringLiteral("_[D]egree   deg:[M]in:sec   deg\u00B0min'[S]ec\"");
  if (m_pending == u'D')
    return QStringLiteral("(Decimal Value) Enter number of decimal places (%1) Limits: 0 to 6 > %2")
        .arg(c.DecimalValue)
        .arg(GetInputText());
  if (m_pending == u'F')
    return QStringLiteral("(Fractional Value) Enter fractional value (1/%1) Valid: 2,4,8,16,32,64 > %2")
        .arg(c.FractionalValue)
        .arg(GetInputText());
  // Only the precision option of the current mode is offered here, though OnTextInput takes both D
  // and F in either mode.
  if (c.DecimalMode != 0)
    return QStringLiteral("_[A]ngular(%1)  [L]inear(Decimal)  [D]ecimal.value(%2)")
        .arg(AngleExample(c.AngularDegree))
        .arg(c.DecimalValue);
  return QStringLiteral("_[A]ngular(%1)  [L]inear(Fractions)  [F]ractional.value(%2)")
      .arg(AngleExample(c.AngularDegree))
      .arg(c.FractionalValue);
}

QString CNumericFormatCommand::GetOptionLine() const {
  if (m_pending == u'A')
    return {};
  if (!m_pending.isNull())
    return QStringLiteral("[RET]=accept");
  const Settings& c = *GetSettingValues();
  return QStringLiteral(
             "[RET]=accept  leading.[Z]eros(%1)  [S]how.units(%2)  das[H](%3)  a[P]ply.to.dimensions(%4)")
      .arg(OnOffText(c.LeadingZeros), OnOffText(c.ShowUnits), OnOffText(c.ShowDash), OnOffText(c.ApplyToNF));
}

bool CNumericFormatCommand::OnChar(unsigned character) {
  // While a number is awaited the key is declined, so that digits can gather into a word. Spaces
  // and control characters such as Enter are declined too, and a code above 0xFFFF would not fit
  // one QChar. The angle question is not such a wait, so its answer letter acts at once.
  if (IsWaitingForValue() || character <= u' ' || character > 0xFFFF)
    return false;
  const QChar key(static_cast<char16_t>(character));
  if (!key.isLetter())
    return false;
  // Options act as they are typed.
  OnTextInput(QString(key.toUpper()));
  return true;
}

bool CNumericFormatCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels; the choices made stay
  Settings& c = *GetSettingValues();
  const QString typed = text.trimmed();
  if (m_pending == u'D' || m_pending == u'F') {
    // Starts from the current setting. Decimal places are clamped, so 9 is stored as 6. A
    // denominator has no sensible nearest value, so 12 is dropped and the old one stays.
    int value = m_pending == u'D' ? c.DecimalValue : c.FractionalValue;
    if (hasText != 0 && GetIntInput(typed, value) != 0) {
      if (m_pending == u'D')
        c.DecimalValue = std::clamp(value, 0, 6);
      else if (IsDenominator(value))
        c.FractionalValue = value;
    }
    // The macro processor gets the setting as it now stands, not the typed number: after 9 decimal
    // places it receives 6.
    GetMacroProcessor().SetValueInt(m_pending == u'D' ? c.DecimalValue : c.FractionalValue);
    m_pending = QChar();
    return true;
  }
  // Any answer other than D, M or S, an empty one included, keeps the angle format but still
  // closes the question.
  if (m_pending == u'A') {
    const QChar letter = typed.isEmpty() ? QChar() : typed.at(0).toUpper();
    if (letter == u'D')
      c.AngularDegree = 1;
    else if (letter == u'M')
      c.AngularDegree = 0;
    else if (letter == u'S')
      c.AngularDegree = 2;
    m_pending = QChar();
    return true;
  }
  // Reached only with no question pending. An empty answer to a question closes just that
  // question, while empty input here goes on to end the command.
  if (hasText == 0) {
    EndAfterInput(text, 1);
    return true;
  }
  switch (typed.at(0).toUpper().unicode()) {
    case u'A':
      m_pending = u'A';
      break;
    case u'L':
      // Every nonzero mode counts as decimal, so the switch leaves exactly 0 or 1.
      c.DecimalMode = c.DecimalMode != 0 ? 0 : 1;
      break;
    case u'D':
      m_pending = u'D';
      break;
    case u'F':
      m_pending = u'F';
      break;
    case u'Z':
      ToggleFlagValue(c.LeadingZeros);
      break;
    case u'S':
      ToggleFlagValue(c.ShowUnits);
      break;
    case u'H':
      ToggleFlagValue(c.ShowDash);
      break;
    case u'P':
      ToggleFlagValue(c.ApplyToNF);
      break;
    default:
      break;  // no option
  }
  return true;
}

void CNumericFormatCommand::OnFinish() {
  Settings& c = *GetSettingValues();
  // Copying waits until the finish, so the dimensions get the final values whatever the order of
  // the options, and switching the option on and off again copies nothing.
  if (c.ApplyToNF != 0) {
    DimSettings& dims = c.DimSettingsRecord;
    dims.DimDecimalMode = c.DecimalMode;
    dims.DimDecimalValue = c.DecimalValue;
    dims.DimFractionalValue = c.FractionalValue;
    dims.DimAngularDegree = c.AngularDegree;
    dims.DimLeadingZeros = c.LeadingZeros;
    dims.DimShowUnits = c.ShowUnits;
    dims.DimShowDash = c.ShowDash;
  }
  CCommand::OnFinish();
}

constexpr CommandRow kNumericFormatCommandsRows[] = {
    WithMenu({"NF", CommandIds::kNF, RUNTIME_CLASS(CNumericFormatCommand), "Numerical Format", "Units"},
             {FrameMenu::kUnits, 3, 10, "Numeric Format"}),
};
COMMAND_FAMILY(NumericFormatCommands, CommandSet::kMain, kNumericFormatCommandsRows)
