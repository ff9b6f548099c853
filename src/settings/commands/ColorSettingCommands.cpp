// The colour setting commands and their rows.
#include "settings/commands/ColorSettingCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/PickListDialogs.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CKindColorCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextColorCommand, CKindColorCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimColorCommand, CKindColorCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CColorSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

int LineColorNumber() {
  const Settings& c = *GetSettingValues();
  return RGBToColorIndex(c.LineColor);
}

}  // namespace

// ---- "TC" and "/DIMCOLOR"

int& CKindColorCommand::Value() const {
  Settings& c = *GetSettingValues();
  return IsText() ? c.TextSettingsRecord.ColorIndex : c.DimSettingsRecord.DimColor;
}

QString CKindColorCommand::GetTitle() const {
  return IsText() ? QStringLiteral("Text Color") : QStringLiteral("Dimension Color");
}

QString CKindColorCommand::GetPrompt() const {
  return (IsText() ? QStringLiteral("Enter Text Color (%1) > %2")
                   : QStringLiteral("Enter Dim Color (%1) > %2"))
      .arg(Value())
      .arg(GetInputText());
}

bool CKindColorCommand::Start() {
  ShowListDialog(CommandListDialogs::kColor, Value());
  return false;
}

bool CKindColorCommand::OnTextInput(const QString& input) {
  QString text = input;
  if (text != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  const int hasText = BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()) != 0)
    return true;
  int number = Value();
  if (GetColorInput(hasText == 0 ? QString() : text, number) != 0 && !IsLikePickPending())
    Value() = number;
  EndAfterInput(text, 1);
  return true;
}

// ---- "CS"

QString CColorSettingsCommand::GetPrompt() const {
  const Settings& c = *GetSettingValues();
  const QString typed = GetInputText();
  switch (m_option.unicode()) {
    case 0:
      return QStringLiteral("_[L]ine(%1)  [T]ext(%2)  [D]imension(%3)  [H]atch(%4)  [F]ill(%5) >")
          .arg(LineColorNumber())
          .arg(c.TextSettingsRecord.ColorIndex)
          .arg(c.DimSettingsRecord.DimColor)
          .arg(c.HatchColor)
          .arg(c.FillColor);
    case u'L':
      return QStringLiteral("(Line Color) Enter Color ( %1 ) > %2").arg(LineColorNumber()).arg(typed);
    case u'T':
      return QStringLiteral("(Text Color) Enter Color (%1) > %2")
          .arg(c.TextSettingsRecord.ColorIndex)
          .arg(typed);
    case u'D':
      return QStringLiteral("(Dimension Color) Enter Color (%1) > %2")
          .arg(c.DimSettingsRecord.DimColor)
          .arg(typed);
    case u'H':
      return QStringLiteral("(Hatch Color) Enter Color (%1) > %2").arg(c.HatchColor).arg(typed);
    case u'F':
      return QStringLiteral("(Fill Color) Enter Color (%1) > %2").arg(c.FillColor).arg(typed);
    default:
      return {};
  }
}

bool CColorSettingsCommand::OnTextInput(const QString& input) {
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (m_option.isNull()) {
    if (EscapeOrEnterEnds(IsEscapeTyped(), hasText == 0) != 0)
      return true;
    const QChar letter = text.trimmed().isEmpty() ? QChar() : text.trimmed().at(0).toUpper();
    // A letter of no colour is dropped: the next text is a letter again.
    if (letter == u'L' || letter == u'T' || letter == u'D' || letter == u'H' || letter == u'F') {
      m_option = letter;
      ShowListDialog(CommandListDialogs::kColor, 0);
    }
    EndTextInput(text, 1);
    return true;
  }
  if (IsEscapeTyped()) {
    m_option = QChar();
    return true;
  }
  Settings& c = *GetSettingValues();
  const QString value = hasText == 0 ? QString() : text;
  if (m_option == u'L') {
    int number = LineColorNumber();
    if (GetColorInput(value, number) != 0 && number >= 0 && number <= 255)
      c.LineColor = ColorIndexToRGB(number);
  } else {
    int& setting = m_option == u'T'   ? c.TextSettingsRecord.ColorIndex
                   : m_option == u'D' ? c.DimSettingsRecord.DimColor
                   : m_option == u'H' ? c.HatchColor
                                      : c.FillColor;
    int number = setting;
    if (GetColorInput(value, number) != 0)
      setting = number;
  }
  if (!IsLikePickPending())
    m_option = QChar();
  EndTextInput(text, 1);
  return true;
}

constexpr CommandRow kColorSettingCommandsRows[] = {
    {"TC", CommandIds::kTC, RUNTIME_CLASS(CTextColorCommand), "Text Color", "Text"},
    {"/DIMCOLOR", CommandIds::kSlashDIMCOLOR, RUNTIME_CLASS(CDimColorCommand), "Dimension Color",
     "Dimension"},
    WithMenu({"CS", CommandIds::kCS, RUNTIME_CLASS(CColorSettingsCommand), "Color Settings", "Draw"},
             {FrameMenu::kSettings, 9, 10, "Color Settings"}),
};
COMMAND_FAMILY(ColorSettingCommands, CommandSet::kMain, kColorSettingCommandsRows)
