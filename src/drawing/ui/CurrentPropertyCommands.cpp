// The current colour, width and linetype commands: the values live in the
// settings, where every drawing command reads them.
#include "drawing/ui/CurrentPropertyCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/PickListDialogs.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "drawing/ui/LoadLinetypeCommand.h"
#include "drawing/ui/UnitSettingsCommand.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CLineColorCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLineWidthCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLineTypeCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kTabKey = 9;

QString OnOff(int flag) {
  return flag ? QStringLiteral("ON") : QStringLiteral("off");
}

// Any input but "~" closes the pick lists; Escape cancels (answered true).
bool BeginPropertyInput(CCommand& command, QString& text, int& hasText) {
  if (text != QLatin1String("~"))
    command.ListDialogs().CloseListDialogs();
  hasText = command.BeginTextInput(text);
  return command.CancelIfEscape(command.IsEscapeTyped()) != 0;
}

}  // namespace

// "LK" and "LC" share one id and one class, so either word starts the same colour command, and a
// change to CLineColorCommand reaches both. The last two rows start commands whose classes come
// from their own headers.
constexpr CommandRow kCurrentPropertyCommandsRows[] = {
    {"LK", CommandIds::kLC, RUNTIME_CLASS(CLineColorCommand), "Line Color", "Draw"},
    {"LC", CommandIds::kLC, RUNTIME_CLASS(CLineColorCommand), "Line Color", "Draw", 0, RowClaim::kTakesOver},
    {"LW", CommandIds::kLW, RUNTIME_CLASS(CLineWidthCommand), "Line Width", "Draw"},
    {"LT", CommandIds::kLT, RUNTIME_CLASS(CLineTypeCommand), "Line Type", "Draw"},
    {"/LLT", CommandIds::kSlashLLT, RUNTIME_CLASS(CLoadLineTypeCommand), "Load LineType File", "Utility"},
    {"UN", CommandIds::kUN, RUNTIME_CLASS(CUnitSettingsCommand), "Unit Settings", "Units"},
};
COMMAND_FAMILY(CurrentPropertyCommands, CommandSet::kMain, kCurrentPropertyCommandsRows)

// ---- "LK", "LC"

bool CLineColorCommand::Start() {
  // The setting holds an RGB value while the prompt, the list and the entry work with a colour
  // number, so it is converted once here and kept in m_colorNumber.
  m_colorNumber = RGBToColorIndex(GetSettingValues()->LineColor);
  ShowListDialog(CommandListDialogs::kColor, m_colorNumber);
  return false;
}

QString CLineColorCommand::GetPrompt() const {
  // The typed text is filled in last: a "%1" typed by the user is then not taken for a place still
  // to be filled.
  return QStringLiteral("Enter Line Color ( %1 ) > %2").arg(m_colorNumber).arg(GetInputText());
}

QString CLineColorCommand::GetOptionLine() const {
  return QStringLiteral("[TAB].=.Show Side Menu Colors");
}

bool CLineColorCommand::OnChar(unsigned character) {
  if (character != kTabKey)
    return false;
  // TAB acts on the list instead of being typed. The list is told whether the entry is still
  // empty, so this must read the text before anything clears it.
  ListDialogs().ToggleColorListMode(GetInputText().isEmpty());
  return true;
}

bool CLineColorCommand::OnTextInput(const QString& input) {
  QString text = input;
  int hasText = 0;
  if (BeginPropertyInput(*this, text, hasText))
    return true;
  // The number starts as the current colour, so an entry that is accepted without changing it
  // stores the same colour again.
  int number = m_colorNumber;
  // With no text an empty string is passed on, whatever the text variable holds. The input is read
  // first and the pending pick is asked about afterwards; while one is pending the setting stays
  // as it was.
  if (GetColorInput(hasText == 0 ? QString() : text, number) && !IsLikePickPending()) {
    Settings& configuration = *GetSettingValues();
    // Only 0 to 255 are looked up as they are: 255 gives its own colour, while 256 or -1 gives the
    // colour of number 0.
    configuration.LineColor = ColorIndexToRGB(number >= 0 && number <= 255 ? number : 0);
    m_colorNumber = number;
  }
  EndAfterInput(text, 1);
  return true;
}

// ---- "LW"

bool CLineWidthCommand::Start() {
  ShowListDialog(CommandListDialogs::kWidth);
  return false;
}

QString CLineWidthCommand::GetPrompt() const {
  return QStringLiteral("Enter Line Width ( %1 ) > %2")
      .arg(GetSettingValues()->LineWidth)
      .arg(GetInputText());
}

bool CLineWidthCommand::OnTextInput(const QString& input) {
  QString text = input;
  int hasText = 0;
  if (BeginPropertyInput(*this, text, hasText))
    return true;
  int width = GetSettingValues()->LineWidth;
  // The width goes through a local copy, so a refused entry or a pending pick leaves the setting
  // untouched.
  if (GetWidthInput(hasText == 0 ? QString() : text, width) && !IsLikePickPending())
    GetSettingValues()->LineWidth = width;
  EndAfterInput(text, 1);
  return true;
}

// ---- "LT"

bool CLineTypeCommand::Start() {
  ClearOptionString();
  ShowListDialog(CommandListDialogs::kLinetype);
  return false;
}

QString CLineTypeCommand::GetTitle() const {
  // Only the file name is shown, without its folder, to keep the title short.
  const QString file = QFileInfo(GetSettingValues()->LinetypeFile).fileName();
  return QStringLiteral("Line Type                            ** Linetype Filename: [%1] **").arg(file);
}

QString CLineTypeCommand::GetPrompt() const {
  const Settings& settings = *GetSettingValues();
  const QString typed = GetInputText();
  // m_optionLetters is the state of this command: empty means a linetype is being asked for, and
  // Z, M or T means the next entry is a value for that scale.
  if (m_optionLetters.isEmpty())
    return QStringLiteral("Enter Line Type ( %1 ) > %2").arg(settings.LineType).arg(typed);
  switch (m_optionLetters.at(0).unicode()) {
    case 'Z':
      // The typed text is appended after formatting and not put into the format string, where a
      // percent sign in it would be read as a conversion. A scale of 0.5 shows as 0.50.
      return QString::asprintf("Change Linetype Multiplier (%1.2lf)> ", settings.LineTypeScale) + typed;
    case 'M':
      return QString::asprintf("Change Symbolic Linetype Multiplier (%1.2lf)> ",
                               settings.SymbolicLineTypeScale) +
             typed;
    case 'T':
      return QString::asprintf("Change Contour Linetype Scale (%1.2lf)> ", settings.ContourLineTypeScale) +
             typed;
    default:
      return {};
  }
}

QString CLineTypeCommand::GetOptionLine() const {
  // Asking which lists are open changes nothing.
  auto& lists = const_cast<CLineTypeCommand*>(this)->ListDialogs();
  // The option letters are listed only while the linetype list is open and no scale is being asked
  // for, since OnChar takes no option letter while one is pending.
  if (!m_optionLetters.isEmpty() || !lists.GetListDialog(CommandListDialogs::kLinetype))
    return {};
  const Settings& settings = *GetSettingValues();
  // The list shows every linetype.
  QString line =
      QStringLiteral(".[TAB].=.Show.Symbolic.Only   Linetype.L[Z].scale(%1)   [U]se.symbolic.scale(%2)")
          .arg(QString::asprintf("%.3f", settings.LineTypeScale), OnOff(settings.UseSymbolicLineTypeScale));
  // The symbolic scale is listed only while it is in use; the contour scale below follows the same
  // rule, and needs the survey commands to be shown as well.
  if (settings.UseSymbolicLineTypeScale)
    line += QStringLiteral("   sy[M]bolic.scale(%1)")
                .arg(QString::asprintf("%.3f", settings.SymbolicLineTypeScale));
  if (GetShowSurveyCommands()) {
    line += QStringLiteral("    use.[C]ontour.scale(%1)").arg(OnOff(settings.UseContourLineTypeScale));
    if (settings.UseContourLineTypeScale)
      line += QStringLiteral("   con[T]our.scale(%1)")
                  .arg(QString::asprintf("%.3f", settings.ContourLineTypeScale));
  }
  return line;
}

bool CLineTypeCommand::OnChar(unsigned character) {
  // While a scale is pending every key is left to the text entry, so a letter typed there cannot
  // switch options. The upper limit also protects the cast below, which keeps 16 bits: 0x1005A
  // would otherwise turn into 0x5A, the letter Z.
  if (character == kTabKey || !m_optionLetters.isEmpty() || character > 0x7F)
    return false;
  const QChar letter = QChar(char16_t(character)).toUpper();
  Settings& settings = *GetSettingValues();
  if (letter == QLatin1Char('C')) {
    // C and U flip their flag at once and leave the linetype entry as it is, unlike Z, M and T,
    // which ask for a value first.
    ToggleFlagValue(settings.UseContourLineTypeScale);
    return true;
  }
  if (letter == QLatin1Char('U')) {
    ToggleFlagValue(settings.UseSymbolicLineTypeScale);
    return true;
  }
  if (letter == QLatin1Char('Z') || letter == QLatin1Char('M') || letter == QLatin1Char('T')) {
    // From here GetPrompt asks for the scale and OnTextInput hands the next entry to TakeScale.
    // The linetype list is closed meanwhile and shown again once that entry is done.
    m_optionLetters = QString(letter);
    ResetPromptCaret(true);
    ListDialogs().CloseListDialogs();
    return true;
  }
  return false;
}

// Picks the setting by letter and writes it only when a value was read. Whatever is not Z or M
// falls to the contour scale, so the caller must pass only Z, M or T.
void CLineTypeCommand::TakeScale(QChar option, const QString& text, bool hasText) {
  Settings& settings = *GetSettingValues();
  double* scale = option == QLatin1Char('Z')   ? &settings.LineTypeScale
                  : option == QLatin1Char('M') ? &settings.SymbolicLineTypeScale
                                               : &settings.ContourLineTypeScale;
  // Starts from the present scale and is copied back only on success: with 2.5 set, Enter alone
  // leaves 2.5.
  double value = *scale;
  if (hasText && GetNonZeroInput(text, value))
    *scale = value;
  // The symbolic and contour scales take effect once they are given, also when no value was read.
  if (option == QLatin1Char('M'))
    settings.UseSymbolicLineTypeScale = 1;
  else if (option == QLatin1Char('T'))
    settings.UseContourLineTypeScale = 1;
}

bool CLineTypeCommand::OnTextInput(const QString& input) {
  QString text = input;
  int hasText = 0;
  if (BeginPropertyInput(*this, text, hasText))
    return true;
  if (!m_optionLetters.isEmpty()) {
    const QChar option = m_optionLetters.at(0);
    if (option == QLatin1Char('Z') || option == QLatin1Char('M') || option == QLatin1Char('T'))
      TakeScale(option, text, hasText != 0);
    // A scale entry does not set a linetype: the option is backed out whether or not a value was
    // read, and the list comes back for the linetype itself. The letter was copied before this, as
    // TakeScale needs it.
    BackOutOption(text, false);
    ShowListDialog(CommandListDialogs::kLinetype);
    EndTextInput(text, 1);
    return true;
  }
  Settings& settings = *GetSettingValues();
  int linetype = settings.LineType;
  if (GetLinetypeInput(hasText == 0 ? QString() : text, linetype) && !IsLikePickPending()) {
    settings.LineType = linetype;
    // A macro gets the name of the linetype, not its number, and only when the entry was accepted
    // and stored.
    GetMacroProcessor().SetStringResult(GetDrawObjectContext().GetLinetypeMgr().GetLinetypeName(linetype));
  }
  EndAfterInput(text, 1);
  return true;
}
