// The hatch and fill setting commands write straight into the settings; the
// creating and change commands read them when they run.
#include "commands/hatch/HatchSettingCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/PickListDialogs.h"
#include "config/AngleTexts.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/TextFile.h"
#include "util/CommandIds.h"

#include <QDir>
#include <QFileInfo>

// Typed values go into the one Settings object that GetSettingValues returns. The single value
// commands share CHatchValueCommand::OnTextInput, which hands the text to the TakeValue of the
// derived class and then ends the command. The display switches do their work in Start and return
// true; the others return false there and wait for input. HS is a small state machine over
// m_optionLetters: empty means the option line, one letter a pending value, and "EL" or "ES" a
// pending file name. Its prompts, its key handling and its TakeValue all read that state, so a new
// option letter has to be added to each of them.
IMPLEMENT_SERIAL(CHatchNameCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchRotateCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchScaleCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchColorCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFillColorCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDisplayHatchCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDisplayFillCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kEscapeChar = 27;
constexpr unsigned kTabChar = 9;

// The setting is in radians and the text in degrees: a stored 0.7854 is shown as about 45.
QString HatchAngleText() {
  return AngleToText(RadToDeg(GetSettingValues()->HatchAngle), true);
}

QString HatchScaleText() {
  return DistanceToText(GetSettingValues()->HatchScaleX, true);
}

// Pattern names are kept upper-cased; an empty name changes nothing.
void TakePatternName(const QString& text) {
  const QString name = text.trimmed().toUpper();
  if (!name.isEmpty())
    GetSettingValues()->HatchName = name;
}

// The keys a hatch settings file may set.
bool IsHatchFillKey(const QString& key) {
  // The entries must be lower case, because the key is trimmed and lowered before the lookup: "
  // HatchName " matches "hatchname". The display switches are not in the list, so a settings file
  // leaves them as they are.
  static const QStringList kKeys{
      QStringLiteral("hatchname"),     QStringLiteral("hatchangle"), QStringLiteral("hatchscalex"),
      QStringLiteral("hatchscaley"),   QStringLiteral("hatchcolor"), QStringLiteral("hatchlayer"),
      QStringLiteral("hatchboundary"), QStringLiteral("fillcolor"),  QStringLiteral("filllayer")};
  return kKeys.contains(key.trimmed().toLower());
}

}  // namespace

// ---- One value

bool CHatchValueCommand::OnTextInput(const QString& typed) {
  if (typed != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  // The input helpers need a text they can change, and typed is const.
  QString text = typed;
  const bool hasText = BeginTextInput(text) != 0;
  // Tested before TakeValue, so that Escape leaves the setting untouched.
  if (IsEscapeTyped())
    return false;  // the processor cancels
  if (hasText)
    TakeValue(text);
  // Reached also on a bare Enter and after a value that TakeValue refused: the setting then keeps
  // its former value and the command ends all the same.
  EndAfterInput(text, 1);
  return true;
}

// False keeps the command open, so the name can be typed while the list is offered.
bool CHatchNameCommand::Start() {
  ShowListDialog(CommandListDialogs::kHatch);
  return false;
}

QString CHatchNameCommand::GetPrompt() const {
  return QStringLiteral("Enter Hatch Name (%1) > %2").arg(GetSettingValues()->HatchName, GetInputText());
}

QString CHatchNameCommand::GetOptionLine() const {
  return QStringLiteral("_[TAB]_to_browse  --  Hatch Path: [%1]").arg(GetConfiguration()->GetHatchPath());
}

void CHatchNameCommand::TakeValue(const QString& text) {
  QString name = text.trimmed();
  // This list entry is a request and not a name, so it is caught before GetNameInput sees it. The
  // browser puts its choice into name; a result of 0 keeps the current pattern. Both ways end in
  // TakePatternName, which does the upper-casing.
  if (name == QLatin1String("<Browse...>")) {
    if (BrowseHatchPattern(name, false) != 0)
      TakePatternName(name);
    return;
  }
  if (GetNameInput(text, name) != 0)
    TakePatternName(name);
}

bool CHatchRotateCommand::Start() {
  // The angle TakeValue starts from, in radians like the setting.
  m_angle = GetSettingValues()->HatchAngle;
  SetAnglePickAllowed(true);
  return false;
}

QString CHatchRotateCommand::GetPrompt() const {
  return QStringLiteral("Enter Hatch Rotation (%1) > %2").arg(HatchAngleText(), GetInputText());
}

// Keeps m_angle and the setting equal, both in radians: 90 comes in and about 1.5708 is stored. No
// range is checked here.
void CHatchRotateCommand::SetAngleDegrees(double degrees) {
  m_angle = DegToRad(degrees);
  GetSettingValues()->HatchAngle = m_angle;
}

void CHatchRotateCommand::TakeValue(const QString& text) {
  // GetAngleInput works in degrees and starts from the current angle. When it returns 0 nothing is
  // stored, so a text it cannot read does no harm to the setting.
  double degrees = RadToDeg(m_angle);
  if (GetAngleInput(text, degrees) != 0)
    SetAngleDegrees(degrees);
}

bool CHatchScaleCommand::Start() {
  SetDistancePickAllowed(true);
  return false;
}

QString CHatchScaleCommand::GetPrompt() const {
  return QStringLiteral("Enter Hatch Scale (%1)> %2").arg(HatchScaleText(), GetInputText());
}

// Only a scale above zero is stored: 0.5 is taken, while 0 and -2 go to RefuseNotPositive and the
// former scale stays.
void CHatchScaleCommand::TakeValue(const QString& text) {
  double scale = 0.0;
  if (GetDistanceInput(text, scale) != 0) {
    if (scale > 0.0)
      GetSettingValues()->HatchScaleX = scale;
    else
      RefuseNotPositive(text);
  }
}

bool CHatchColorCommand::Start() {
  ShowListDialog(CommandListDialogs::kColor, GetSettingValues()->HatchColor);
  return false;
}

QString CHatchColorCommand::GetPrompt() const {
  return QStringLiteral("Enter Hatch Color (%1) > %2")
      .arg(GetSettingValues()->HatchColor)
      .arg(GetInputText());
}

// GetColorInput works on the setting itself, so there is no result to store here. The prompt and
// the list of the next run start from whatever it left there.
void CHatchColorCommand::TakeValue(const QString& text) {
  GetColorInput(text, GetSettingValues()->HatchColor);
}

bool CFillColorCommand::Start() {
  ShowListDialog(CommandListDialogs::kColor, GetSettingValues()->FillColor);
  return false;
}

QString CFillColorCommand::GetPrompt() const {
  return QStringLiteral("Enter Fill Color (%1) > %2").arg(GetSettingValues()->FillColor).arg(GetInputText());
}

void CFillColorCommand::TakeValue(const QString& text) {
  GetColorInput(text, GetSettingValues()->FillColor);
}

// ---- Display switches

bool CDisplayHatchCommand::Start() {
  // Switched before the message is built, so that the message names the state now in force.
  ToggleFlagInt(GetSettingValues()->HatchDisplay);
  ShowPromptMessage(QStringLiteral("Hatch Display : %1").arg(OnOffText(GetSettingValues()->HatchDisplay)));
  return true;
}

// Fills have a flag of their own, so they can be hidden while hatches stay visible.
bool CDisplayFillCommand::Start() {
  ToggleFlagInt(GetSettingValues()->FillDisplay);
  ShowPromptMessage(QStringLiteral("Fill Display : %1").arg(OnOffText(GetSettingValues()->FillDisplay)));
  return true;
}

// ---- "HS"

QString CHatchSettingsCommand::HatchLayerText() {
  // The flag wins over the number: while it is set, the stored HatchLayer is not shown.
  const Settings& s = *GetSettingValues();
  return s.UseCurrentLayerForHatches ? QStringLiteral("UseCurrent") : LayerLabelText(s.HatchLayer);
}

QString CHatchSettingsCommand::FillLayerText() {
  const Settings& s = *GetSettingValues();
  return s.UseCurrentLayerForFills ? QStringLiteral("UseCurrent") : LayerLabelText(s.FillLayer);
}

QString CHatchSettingsCommand::SettingsFilePath(const QString& name) {
  QString file = name.trimmed();
  // An empty result means the name was refused, and callers must test for it. Both kinds of slash
  // are refused on every platform, and so are the two dot names, which keeps the file directly in
  // the hatch folder.
  if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
      file == QLatin1String(".") || file == QLatin1String(".."))
    return {};
  // The suffix is what follows the last dot: "dense" becomes "dense.cfg", "dense.txt" stays, and
  // "v1.2" stays too, because "2" counts as its suffix.
  if (QFileInfo(file).suffix().isEmpty())
    file += QStringLiteral(".cfg");
  const QString folder = GetConfiguration()->GetDataHatchFolder();
  // Loading comes through here as well, so it also creates the folder. The path is joined without
  // a separator, which relies on the folder text ending in one.
  QDir().mkpath(folder);
  return folder + file;
}

// True means that the file was read, even when no line in it applied.
bool CHatchSettingsCommand::LoadSettingsFile(const QString& name) {
  const QString path = SettingsFilePath(name);
  QStringList lines;
  if (path.isEmpty() || !ReadTextLines(path, lines))
    return false;
  CConfiguration& configuration = *GetConfiguration();
  for (const QString& line : lines) {
    // The first equals sign ends the key. "HatchScaleX=2" gives 11 and the key "HatchScaleX"; "=5"
    // gives 0 and a line without the sign gives -1, and both are skipped.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0 && IsHatchFillKey(line.left(equals)))
      configuration.ReadSettingLine(line);
  }
  return true;
}

bool CHatchSettingsCommand::SaveSettingsFile(const QString& name) {
  const QString path = SettingsFilePath(name);
  CConfiguration& configuration = *GetConfiguration();
  // The path is tested first, so a refused name never reaches the writer.
  if (!path.isEmpty() && configuration.SaveHatchSettingsFile(path))
    return true;
  // The two causes get their own texts. LastSaveError is used only after a write was tried; a
  // refused name is shown as it was typed.
  tv::MessageBox(
      path.isEmpty()
          ? QStringLiteral("Hatch settings are saved by a file name without a folder: %1").arg(name.trimmed())
          : QStringLiteral("Hatch settings could not be saved to %1\n%2")
                .arg(path, configuration.LastSaveError),
      MB_OK | MB_ICONWARNING);
  return false;
}

// After "E" a single letter is expected and not a value. False lets OnChar pass that letter on at
// once, without Enter; with "EL" or "ES" a file name is being typed and the answer is true again.
bool CHatchSettingsCommand::IsWaitingForValue() const {
  return !m_optionLetters.isEmpty() && m_optionLetters != QLatin1String("E");
}

QString CHatchSettingsCommand::GetPrompt() const {
  const Settings& s = *GetSettingValues();
  const QString typed = GetInputText();
  const QString& pending = m_optionLetters;
  if (pending == QLatin1String("P") || pending == QLatin1String("N"))
    return QStringLiteral("Enter Hatch Pattern> ") + typed.toUpper();
  if (pending == QLatin1String("S") || pending == QLatin1String("Z"))
    return QStringLiteral("Enter Hatch Scale> ") + typed;
  if (pending == QLatin1String("R"))
    return QStringLiteral("Enter Hatch Rotation> ") + typed;
  if (pending == QLatin1String("C"))
    return QStringLiteral("Enter Hatch Color> ") + typed;
  if (pending == QLatin1String("Y"))
    return QStringLiteral("Enter Hatch Layer> ") + typed;
  if (pending == QLatin1String("O"))
    return QStringLiteral("Enter Fill Color> ") + typed;
  if (pending == QLatin1String("L"))
    return QStringLiteral("Enter Fill Layer> ") + typed;
  if (pending == QLatin1String("E"))
    return QStringLiteral("[L]oad.hatch.settings   [S]ave.hatch.settings");
  if (pending == QLatin1String("EL"))
    return QStringLiteral("Load Hatch Settings from > ") + typed;
  if (pending == QLatin1String("ES"))
    return QStringLiteral("Save Hatch Settings to > ") + typed;
  // The bracketed letters are the ones OnTextInput takes; the hatch layer uses Y because L is the
  // fill layer. All values go in with one arg call, so a "%2" inside a pattern name is not
  // replaced by a later value. That form takes strings only, hence QString::number for the colour.
  return QStringLiteral(
             "_[P]attern(%1)  [S]cale(%2)  [R]otation(%3)  [C]olor(%4)  la[Y]er(%5)  [D]isplay(%6)  "
             "[B]oundary(%7)")
      .arg(s.HatchName, HatchScaleText(), HatchAngleText(), QString::number(s.HatchColor), HatchLayerText(),
           OnOffBlankText(s.HatchDisplay), OnOffBlankText(s.HatchBoundary));
}

QString CHatchSettingsCommand::GetOptionLine() const {
  const Settings& s = *GetSettingValues();
  const QString& pending = m_optionLetters;
  if (pending.isEmpty()) {
    return QStringLiteral(
               "[RET]=accept   s[E]ttings(load/save)  --  Fill:..c[O]lor(%1)  [L]ayer(%2)  d[I]splay(%3)")
        .arg(QString::number(s.FillColor), FillLayerText(), OnOffBlankText(s.FillDisplay));
  }
  if (pending == QLatin1String("P") || pending == QLatin1String("N"))
    return QStringLiteral("Hatch Path: [%1]").arg(GetConfiguration()->GetHatchPath());
  if (pending == QLatin1String("Y") || pending == QLatin1String("L"))
    return QStringLiteral("[RET]=accept  [-1]=Use.Current.Layer");
  return {};
}

bool CHatchSettingsCommand::OnChar(unsigned character) {
  // Handled before the test for a pending value, so Escape works in the middle of typing too.
  // OnTextInput decides whether it drops the value or ends the command.
  if (character == kEscapeChar) {
    OnTextInput(QString(QChar(char16_t(kEscapeChar))));
    return true;
  }
  if (character == kTabChar) {
    // The colour list is asked only when the layer list did not take the Tab. If neither takes it,
    // the key is treated like any other character.
    CommandListDialogs& lists = ListDialogs();
    if (lists.ToggleLayerListMode() != 0 || lists.ToggleColorListMode(GetInputText().isEmpty()) != 0)
      return true;
  }
  // A value being typed stays on the command line.
  if (IsWaitingForValue())
    return false;
  // With no value pending a single key is a complete input: "S" asks for the scale without Enter.
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

// Scale and rotation have no list and fall to the default. So does E, whose list comes with its
// second letter.
void CHatchSettingsCommand::ShowListFor(QChar letter) {
  const Settings& s = *GetSettingValues();
  switch (letter.unicode()) {
    case 'P':
    case 'N':
      ShowListDialog(CommandListDialogs::kHatch);
      break;
    case 'C':
      ShowListDialog(CommandListDialogs::kColor, s.HatchColor);
      break;
    case 'O':
      ShowListDialog(CommandListDialogs::kColor, s.FillColor);
      break;
    case 'Y':
    case 'L':
      ShowListDialog(CommandListDialogs::kLayer);
      break;
    default:
      break;
  }
}

// Chooses by the first letter, so pending must not be empty; OnTextInput calls this only in a
// pending state. A value that cannot be read leaves its setting alone.
void CHatchSettingsCommand::TakeValue(const QString& pending, const QString& text) {
  Settings& s = *GetSettingValues();
  CConfiguration& configuration = *GetConfiguration();
  switch (pending.at(0).unicode()) {
    case 'P':
    case 'N': {
      QString name = text.trimmed();
      if (name == QLatin1String("<Browse...>")) {
        if (BrowseHatchPattern(name, false) != 0)
          TakePatternName(name);
      } else if (GetNameInput(text, name) != 0) {
        TakePatternName(name);
      }
      break;
    }
    case 'S':
    case 'Z': {
      double scale = 0.0;
      if (GetDistanceInput(text, scale) != 0) {
        if (scale > 0.0)
          s.HatchScaleX = scale;
        else
          RefuseNotPositive(text);
      }
      break;
    }
    case 'R': {
      // Converted to degrees for the input and back to radians for the setting.
      double degrees = RadToDeg(s.HatchAngle);
      if (GetAngleInput(text, degrees) != 0)
        s.HatchAngle = DegToRad(degrees);
      break;
    }
    case 'C':
      GetColorInput(text, s.HatchColor);
      break;
    case 'O':
      GetColorInput(text, s.FillColor);
      break;
    case 'E': {
      QString name;
      // The length test guards the access to the second letter below.
      if (GetNameInput(text, name) == 0 || pending.size() < 2)
        break;
      if (pending.at(1) == QLatin1Char('L'))
        LoadSettingsFile(name);
      else
        SaveSettingsFile(name);
      break;
    }
    case 'Y':
    case 'L': {
      const bool hatch = pending == QLatin1String("Y");
      int layer = hatch ? s.HatchLayer : s.FillLayer;
      // The layer must have been read and be at least -1. -1 is let through because the option
      // line offers it for the current layer; -2 changes nothing.
      if (GetLayerInput(text, layer) > 0 && layer >= -1) {
        if (hatch)
          SetHatchLayer(configuration, layer);
        else
          SetFillLayer(configuration, layer);
      }
      break;
    }
    default:
      break;
  }
}

bool CHatchSettingsCommand::OnTextInput(const QString& typed) {
  if (typed != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  QString text = typed;
  const bool hasText = BeginTextInput(text) != 0;
  // The state at entry decides the branch; the branches below change m_optionLetters.
  const QString pending = m_optionLetters;
  if (pending.isEmpty()) {
    // Values are stored as they are entered, so Escape at the option line ends the command without
    // taking earlier changes back.
    if (IsEscapeTyped() || (IsEnterTyped() && !hasText)) {
      EndAfterInput(text, 1);
      return true;
    }
    Settings& s = *GetSettingValues();
    // Only the first letter counts, so "scale" acts like "S". Without text the null character
    // falls to the default and changes nothing.
    const QChar letter = hasText ? text.trimmed().toUpper().front() : QChar();
    switch (letter.unicode()) {
      // The three switches act at once and leave no state behind; the letters further down wait
      // for a value.
      case 'B':
        ToggleFlagInt(s.HatchBoundary);
        break;
      case 'D':
        ToggleFlagInt(s.HatchDisplay);
        break;
      case 'I':
        ToggleFlagInt(s.FillDisplay);
        break;
      case 'C':
      case 'E':
      case 'L':
      case 'N':
      case 'O':
      case 'P':
      case 'R':
      case 'S':
      case 'Y':
      case 'Z':
        m_optionLetters = QString(letter);
        ShowListFor(letter);
        break;
      default:
        break;
    }
  } else if (IsEscapeTyped()) {
    // Escape drops only the pending value and returns to the option line. It takes a second one to
    // end the command.
    m_optionLetters.clear();
  } else if (pending == QLatin1String("E")) {
    const QChar letter = hasText ? text.trimmed().toUpper().front() : QChar();
    if (letter == QLatin1Char('L') || letter == QLatin1Char('S')) {
      // The state becomes "EL" or "ES", and the next text is taken as a file name. Any other input
      // goes back to the option line.
      m_optionLetters += letter;
      ShowListDialog(CommandListDialogs::kHatchSettings);
    } else {
      m_optionLetters.clear();
    }
  } else {
    if (hasText)
      TakeValue(pending, text);
    // Cleared whether or not the value was accepted, so after a refusal the option letter has to
    // be given again. A bare Enter keeps the old value.
    m_optionLetters.clear();
  }
  // Both texts are built from m_optionLetters, so the bars are refreshed after the state has
  // settled.
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
  EndTextInput(text, 1);
  return true;
}

// ---- Registration

constexpr CommandRow kHatchSettingCommandsRows[] = {
    {"HN", CommandIds::kHN, RUNTIME_CLASS(CHatchNameCommand), "Hatch Name", "Hatch"},
    {"HR", CommandIds::kHR, RUNTIME_CLASS(CHatchRotateCommand), "Hatch Rotate", "Hatch"},
    {"HZ", CommandIds::kHZ, RUNTIME_CLASS(CHatchScaleCommand), "Hatch Scale", "Hatch"},
    {"HK", CommandIds::kHK, RUNTIME_CLASS(CHatchColorCommand), "Hatch Color", "Hatch"},
    {"HC", CommandIds::kHK, RUNTIME_CLASS(CHatchColorCommand), "Hatch Color", "Hatch", 0,
     RowClaim::kTakesOver},
    {"FK", CommandIds::kFK, RUNTIME_CLASS(CFillColorCommand), "Fill Color", "Fill"},
    {"FC", CommandIds::kFK, RUNTIME_CLASS(CFillColorCommand), "Fill Color", "Fill", 0, RowClaim::kTakesOver},
    WithCheck({"DH", CommandIds::kDH, RUNTIME_CLASS(CDisplayHatchCommand), "Hatch Display", "Hatch"},
              CheckedWhileOn(TV_MENU_SETTING(HatchDisplay))),
    WithCheck({"DF", CommandIds::kDF, RUNTIME_CLASS(CDisplayFillCommand), "Fill Display", "Fill"},
              CheckedWhileOn(TV_MENU_SETTING(FillDisplay))),
    WithMenu({"HS", CommandIds::kHS, RUNTIME_CLASS(CHatchSettingsCommand), "Hatch Settings", "Hatch"},
             {FrameMenu::kDraw, 7, 30, "Hatch &Settings"}),
};
// HK and HC share one id and one class, as do FK and FC, so a change to either class affects both
// names.
COMMAND_FAMILY(HatchSettingCommands, CommandSet::kMain, kHatchSettingCommandsRows)
