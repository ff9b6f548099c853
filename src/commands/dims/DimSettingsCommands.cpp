// The dimension mode command and the option tree of the dimension settings
// commands: letters open menus or act, values land in the working copy, and
// the path backs out as each branch is done.
#include "commands/dims/DimSettingsCommands.h"

#include "commands/CommandRows.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "commands/text/CTextEditorCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandChars.h"
#include "commands/CommandTable.h"
#include "commands/PickListDialogs.h"
#include "config/AngleTexts.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QFileInfo>

// Edits the dimension settings by two routes, a tree of typed letters and a dialog, which both end
// with a copy into the configuration's DimSettingsRecord. In the tree, Start copies that record to
// m_work, OnTextInput hands input to HandleInput, and the path in m_optionLetters decides whether
// HandleMenuLetter or HandleValue takes it; OnFinish copies m_work back. Title, prompt and option
// line are built afresh from the same path. The derived commands feed preset letters into this
// tree and end once BranchLeft says the path has left their branch. Dimension mode, the
// use-current-layer flag and the unit scale bypass m_work and change at once.
IMPLEMENT_SERIAL(CDimModeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimSettingsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimensionSettingsDialogCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimTolSettingsCommand, CDimSettingsCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimDirectionSettingsCommand, CDimSettingsCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimTextSettingsCommand, CDimSettingsCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimArrowSettingsCommand, CDimSettingsCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimExtSettingsCommand, CDimSettingsCommand, 1, ClassCategory::plain);

namespace {

// The arrow letters of the type menus, in the order of the arrow type codes.
const QString kArrowLetters = QStringLiteral("CFONSUI");
// The letters of the leader text's vertical positions, in code order.
const QString kVerticalPositionLetters = QStringLiteral("MLUBWO");

// Paths that prompt for a value; the rest are menus.
bool IsValuePath(const QString& path) {
  // A path spells the letters typed from the root, so TOI is T, then O, then I. A path added here
  // also needs a prompt in GetPrompt and a branch in HandleValue; without the branch its input
  // would be dropped and the path would just back out one letter.
  static const QStringList kPaths = {
      QStringLiteral("F"),   QStringLiteral("C"),   QStringLiteral("L"),   QStringLiteral("TZ"),
      QStringLiteral("TOI"), QStringLiteral("TOA"), QStringLiteral("TTM"), QStringLiteral("TTS"),
      QStringLiteral("TTF"), QStringLiteral("TTU"), QStringLiteral("EO"),  QStringLiteral("EA"),
      QStringLiteral("EB"),  QStringLiteral("AA"),  QStringLiteral("AL"),  QStringLiteral("RAA"),
      QStringLiteral("RAL"), QStringLiteral("RS"),  QStringLiteral("DNE")};
  return kPaths.contains(path);
}

// Menus a letter opens.
bool IsMenuPath(const QString& path) {
  // A path in neither list is treated by HandleMenuLetter as an action, which is carried out and
  // then backed out. A new submenu therefore has to be entered here, or its letter would vanish
  // from the path at once.
  static const QStringList kPaths = {QStringLiteral("T"),  QStringLiteral("TO"),  QStringLiteral("TT"),
                                     QStringLiteral("E"),  QStringLiteral("A"),   QStringLiteral("AT"),
                                     QStringLiteral("D"),  QStringLiteral("DN"),  QStringLiteral("R"),
                                     QStringLiteral("RA"), QStringLiteral("RAT"), QStringLiteral("RJ"),
                                     QStringLiteral("RV")};
  return kPaths.contains(path);
}

// Gives the text of a stored length for the menus, which show current values in brackets.
QString Length(double inches) {
  return DistanceToText(inches, true);
}

// Angles are held in radians and shown in degrees, so a stored 0.7854 appears as 45. HandleValue
// makes the reverse conversion when a typed angle is stored.
QString Degrees(double radians) {
  return AngleToText(radians * kDegPerRad, true);
}

QString Flag(int value) {
  return OnOffBlankText(value);
}

// The pointer is dereferenced unchecked, so a configuration has to exist before these commands
// run.
CConfiguration& Configuration() {
  return *GetConfiguration();
}

// Goes through the settings dialog's own loader, so a font typed at the prompt enters the drawing
// the same way as one loaded through that function elsewhere.
void LoadDimFont(DrawingDocument* document, const QString& name) {
  CDimensionSettingsDialog::LoadFontIntoDrawing(document, name);
}

}  // namespace

// ---- UM

QString CDimModeCommand::BuildModeChoices() {
  // The position in the array is the mode code: 0 single, 1 partitioned, 2 cumulative. OnTextInput
  // relies on the same order in its letters SPC, so the two must change together.
  static const char* const kNames[] = {"[S]ingle", "[P]artitioned", "[C]umulative"};
  const int current = static_cast<int>(DimModeOf(GetSettingValues()->DimMode));
  QString choices;
  for (int mode = 0; mode < 3; ++mode) {
    const QString item = QString::fromLatin1(kNames[mode]);
    choices += QStringLiteral("  ") + (mode == current ? HighlightOption(item) : item);
  }
  return choices;
}

QString CDimModeCommand::GetTitle() const {
  static const char* const kNames[] = {"Single", "Partitioned", "Cumulative"};
  // The mode indexes the array directly, so DimModeOf has to give 0 to 2. In BuildModeChoices
  // another value would merely leave no item highlighted.
  const int mode = static_cast<int>(DimModeOf(GetSettingValues()->DimMode));
  return QStringLiteral("Dimension Mode - %1").arg(QString::fromLatin1(kNames[mode]));
}

QString CDimModeCommand::GetPrompt() const {
  return QStringLiteral("%1 > %2").arg(BuildModeChoices(), GetInputText());
}

// One key is a complete answer here, with no Enter needed. Enter is passed on as empty text, which
// keeps the mode, and letters are raised to upper case first, so p chooses the same as P. Escape
// is returned unhandled.
bool CDimModeCommand::OnChar(unsigned character) {
  const QChar key(static_cast<char16_t>(character));
  if (IsEscapeChar(key))
    return false;
  if (IsEnterChar(key))
    OnTextInput(QString());
  else
    OnTextInput(QString(key.toUpper()));
  return true;
}

bool CDimModeCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  // Escape is the framework's: it cancels the command.
  if (IsEscapeTyped())
    return false;
  // Enter or empty input keeps the mode, but a macro still gets its current value before the
  // command ends.
  if (hasText == 0 || IsEnterTyped()) {
    GetMacroProcessor().SetValueInt(GetSettingValues()->DimMode);
    EndAfterInput(QString(), 1);
    return true;
  }
  QChar letter;
  // This refers to the live setting, not to a copy: a chosen mode takes effect on assignment, and
  // the report to the macro further down reads the new value through it.
  int& mode = GetSettingValues()->DimMode;
  if (GetCharInput(text, letter, true)) {
    // The index of the letter is the mode code, so P gives 1. A letter outside SPC gives -1, which
    // leaves the mode alone and the command running.
    const int chosen = QStringLiteral("SPC").indexOf(letter);
    if (chosen >= 0) {
      mode = chosen;
      EndAfterInput(QString(), 1);
    }
  }
  GetMacroProcessor().SetValueInt(mode);
  SetMacroContinue(1);
  return true;
}

// ---- US: start, end and the prompt bars

bool CDimSettingsCommand::Start() {
  // A macro's "~~" pause needs the macro engine's token reader; until it
  // exists every input lets the macro go on.
  m_continueFlag = 1;
  // Edits go to this copy, so the configuration's record keeps its old values until OnFinish.
  m_work.CopyFrom(GetSettingValues()->DimSettingsRecord);
  m_valueCounter = 0;
  // Preset letters are fed one by one as if typed, so they open menus and set up picks by the same
  // code as the user's keys.
  const QString preset = PresetLetters();
  for (const QChar letter : preset)
    OnTextInput(QString(letter));
  // Set only after the loop, because OnTextInput ends a preset command whose branch has been left.
  // The tolerance command's test looks for TT, and after a first T the path is still just T, so an
  // earlier flag would end the command before its menu opened.
  m_presetFed = !preset.isEmpty();
  return false;
}

// The working copy is written back as a whole and the configuration marked modified before the
// base class finishes the command.
void CDimSettingsCommand::OnFinish() {
  CConfiguration& configuration = Configuration();
  configuration.DimSettingsRecord.CopyFrom(m_work);
  configuration.SetModifiedFlag();
  CCommand::OnFinish();
}

QString CDimSettingsCommand::GetTitle() const {
  const QString& path = m_optionLetters;
  if (path.isEmpty())
    return QStringLiteral("[US] Dimension Settings");
  // Tested before the switch, which looks at the first letter alone and would title this menu
  // Text. The root's own value prompts F, C and L fall to the default title.
  if (path == QLatin1String("TT"))
    return QStringLiteral("Dimension Settings : Tolerance");
  switch (path.at(0).unicode()) {
    case 'T':
      return QStringLiteral("Dimension Settings : Text");
    case 'E':
      return QStringLiteral("Dimension Settings : Extensions");
    case 'A':
      return QStringLiteral("Dimension Settings : Arrows");
    case 'D':
      return QStringLiteral("Dimension Settings : Direction");
    case 'R':
      return QStringLiteral("Dimension Settings : Leaders");
    default:
      return QStringLiteral("[US] Dimension Settings");
  }
}

// The decimal mode picks which of two precision fields is shown: a fraction denominator when it is
// 0, else a number of decimals. HandleToleranceSequence stores into the field picked by the same
// test, so the two must agree.
QString CDimSettingsCommand::PrecisionPrompt() const {
  if (m_work.DimDecimalMode == 0)
    return QStringLiteral("Set fraction (2,4,8,16,32,64) (%1)> %2")
        .arg(m_work.TextTolFractionalValue)
        .arg(GetInputText());
  return QStringLiteral("Set decimal precision of tolerance (%1)> %2")
      .arg(m_work.TextTolDecimalValue)
      .arg(GetInputText());
}

// Compares the whole path and shows values from m_work, so a change appears in the menus before it
// is saved. Letters of a menu that do not fit here are in GetOptionLine; HandleMenuLetter accepts
// both sets alike. An unknown path gives an empty prompt.
QString CDimSettingsCommand::GetPrompt() const {
  const QString& path = m_optionLetters;
  const QString typed = GetInputText();
  const DimSettings& d = m_work;
  // Serves the prompts whose one placeholder is the text typed so far.
  const auto value = [&typed](const char* format) { return QString::fromLatin1(format).arg(typed); };
  if (path.isEmpty())
    return QStringLiteral("_[T]ext  [E]xtensions  [A]rrows  [D]im.line  leade[R]");
  if (path == QLatin1String("F"))
    return QStringLiteral("Enter Dim Font> %1").arg(typed.toUpper());
  if (path == QLatin1String("C"))
    return QStringLiteral("Enter Color Number (0-255)> %1  ").arg(typed);
  if (path == QLatin1String("L"))
    return QStringLiteral("Enter Layer Name or Number ( %1 )> %2").arg(d.DimLayer).arg(typed);
  if (path == QLatin1String("T"))
    return QStringLiteral("_[P]lacement(%1)  [D]irection(%2)  [C]entered(%3)  [F]illed(%4)")
        .arg(GetPlacementName(), GetTextDirectionName(), Flag(d.TextCentered), Flag(d.DimTextFilled));
  if (path == QLatin1String("TZ"))
    return value("Enter Dimension text size> %1");
  if (path == QLatin1String("TO"))
    return QStringLiteral("_[I]n-line.offset(%1)  [A]bove-line.offset(%2)")
        .arg(Length(d.TextInlineOffset), Length(d.TextAboveOffset));
  if (path == QLatin1String("TOI"))
    return value("Enter In-line offset distance> %1");
  if (path == QLatin1String("TOA"))
    return value("Enter Above-line offset distance> %1");
  if (path == QLatin1String("TT"))
    return QStringLiteral("%1   m[U]ltiplier(%2)").arg(BuildToleranceChoices()).arg(d.TextTolMult, 0, 'f', 2);
  if (path == QLatin1String("TTM") || path == QLatin1String("TTS") || path == QLatin1String("TTF")) {
    const bool fixed = path == QLatin1String("TTF");
    // Number of tolerance values asked before the precision: one for the fixed variance, two for
    // lower and upper. It has to equal precisionStep in HandleToleranceSequence, or the prompt
    // would ask for something other than the value about to be stored.
    const int precisionStep = fixed ? 1 : 2;
    if (m_valueCounter >= precisionStep)
      return PrecisionPrompt();
    // Tolerances are shown with the tolerance's own decimal precision, unlike the other lengths,
    // which go through Length.
    const auto tolerance = [&d](double inches) {
      return Configuration().FormatDistance(inches, d.TextTolDecimalValue, false, false);
    };
    if (fixed)
      return QStringLiteral("Enter tolerance(%1)> %2").arg(tolerance(d.TextTolFixed), typed);
    return m_valueCounter == 0
               ? QStringLiteral("Enter lower tolerance(%1)> %2").arg(tolerance(d.TextTolLower), typed)
               : QStringLiteral("Enter upper tolerance(%1)> %2").arg(tolerance(d.TextTolUpper), typed);
  }
  if (path == QLatin1String("TTU"))
    return value("Enter Dimension multiplier> %1");
  if (path == QLatin1String("E"))
    return QStringLiteral("_[O]ffset(%1)  length.[A]bove(%2)  length.[B]elow(%3)")
        .arg(Length(d.ExtOffset), Length(d.ExtAbove), Length(d.ExtBelow));
  if (path == QLatin1String("EO"))
    return value("Enter offset> %1");
  if (path == QLatin1String("EA"))
    return value("Enter above distance> %1");
  if (path == QLatin1String("EB"))
    return value("Enter below distance> %1");
  if (path == QLatin1String("A"))
    return QStringLiteral("_[T]ype(%1)  [A]ngle(%2)  [L]ength(%3)")
        .arg(GetArrowTypeName(d.ArrowType), Degrees(d.ArrowAngle), Length(d.ArrowLength));
  if (path == QLatin1String("AT") || path == QLatin1String("RAT"))
    return QStringLiteral("_normal-[C]losed-unfilled  normal-closed-[F]illed  normal-[O]pen");
  if (path == QLatin1String("AA") || path == QLatin1String("RAA"))
    return value("Enter arrow angle> %1");
  if (path == QLatin1String("AL") || path == QLatin1String("RAL"))
    return value("Enter arrow length> %1");
  if (path == QLatin1String("D"))
    return QStringLiteral("_[P]roximity.fixed(%1)  directio[N](%2)  [D]isplay(%3)")
        .arg(Flag(d.ProximityFixed), GetDimDirectionName(), Flag(d.DimLineDisplay));
  if (path == QLatin1String("DN"))
    return BuildDirectionChoices();
  if (path == QLatin1String("DNE"))
    return QStringLiteral("Enter angle (%1)> %2").arg(Degrees(d.DimLineAngle), typed);
  if (path == QLatin1String("R"))
    return QStringLiteral(
               "_[A]rrows(%1)  text.[J]ustification(%2)  [V]ertical.position(%3)  [S]houlder.length(%4)")
        .arg(GetArrowTypeName(d.LeaderArrowType), QString(QLatin1Char(d.LeaderTextJust)),
             GetVerticalPositionName(), Length(d.ShoulderLength));
  if (path == QLatin1String("RA"))
    return QStringLiteral("_[T]ype(%1)  [A]ngle(%2)  [L]ength(%3)")
        .arg(GetArrowTypeName(d.LeaderArrowType), Degrees(d.LeaderArrowAngle), Length(d.LeaderArrowLength));
  if (path == QLatin1String("RS"))
    return value("Enter shoulder length> %1");
  if (path == QLatin1String("RJ"))
    return QStringLiteral("Enter Text Justification: %1 >").arg(BuildJustificationChoices(d.LeaderTextJust));
  if (path == QLatin1String("RV"))
    return QStringLiteral(
        "_text.vertical.position.[M]id-top   [L]ower-top   [U]pper-top   mid-[B]ox   mid-lo[W]er   "
        "lower-b[O]ttom");
  return {};
}

QString CDimSettingsCommand::GetOptionLine() const {
  const QString& path = m_optionLetters;
  const DimSettings& d = m_work;
  QString line;
  if (path.isEmpty())
    line = QStringLiteral("_[F]ont(%1)  [L]ayer(%2)  [C]olor(%3)")
               .arg(GetFontNameWithUnderscores(), DimLayerText())
               .arg(d.DimColor);
  else if (path == QLatin1String("T"))
    line = QStringLiteral("_si[Z]e(%1)  [O]ffset  [T]olerance  displa[Y](%2)")
               .arg(Length(d.DimTextSize), Flag(d.TextDisplay));
  else if (path == QLatin1String("E"))
    line = QStringLiteral("_[S]tretch(%1)  display[1](%2)  display[2](%3)")
               .arg(Flag(d.ExtStretch), Flag(d.ExtDisplay1), Flag(d.ExtDisplay2));
  else if (path == QLatin1String("A"))
    line = QStringLiteral("_l[O]cation(%1)  display[1](%2)  display[2](%3)")
               .arg(GetArrowLocationName(), Flag(d.ArrowDisplay1), Flag(d.ArrowDisplay2));
  else if (path == QLatin1String("AT") || path == QLatin1String("RAT"))
    line = QStringLiteral("_[N]otched  [S]lash  circle-[U]nfilled  circle-f[I]lled_");
  else if (path == QLatin1String("L"))
    line = QStringLiteral("[-1]=Use.Current.Layer");
  else if (path == QLatin1String("R"))
    line = QStringLiteral("  [U]se.Leader.Arrows(%1)").arg(Flag(d.UseLeaderArrows));
  QString option = QStringLiteral("[RET]=accept  ") + line;
  if (!line.isEmpty())
    option += QStringLiteral("    ---    ");
  return option;
}

QString CDimSettingsCommand::GetFontNameWithUnderscores() const {
  return m_work.GetFontName().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// ---- Names and choice lists

int CDimSettingsCommand::DirectionToListPosition(int direction) {
  // Converts the stored direction code to its 1-based place in the menu, which is what macros are
  // told. The codes run horizontal 0, vertical 1, aligned 2, angle 3, while the menu starts with
  // aligned; horizontal thus gives 2. Aligned and unknown codes both give 1.
  switch (direction) {
    case 0:
      return 2;
    case 1:
      return 3;
    case 3:
      return 4;
    default:
      return 1;
  }
}

QString CDimSettingsCommand::BuildDirectionChoices() const {
  static const char* const kItems[] = {"[A]ligned", "[H]orizontal", "[V]ertical", "at.an.angl[E]"};
  // Back to a 0-based index for the loop: vertical is code 1, list position 3, item 2.
  const int current = DirectionToListPosition(m_work.DimDirection) - 1;
  QString choices;
  for (int i = 0; i < 4; ++i) {
    const QString item = QString::fromLatin1(kItems[i]);
    choices += QStringLiteral("   ") + (i == current ? HighlightOption(item) : item);
  }
  return choices;
}

// The item's index is the TextTol code, the same 0 to 3 that HandleMenuLetter stores for N, M, S
// and F.
QString CDimSettingsCommand::BuildToleranceChoices() const {
  static const char* const kItems[] = {"[N]one", "[M]ax/min", "[S]tacked.variance", "[F]ixed.variance"};
  QString choices;
  for (int i = 0; i < 4; ++i) {
    const QString item = QString::fromLatin1(kItems[i]);
    choices += QStringLiteral("   ") + (i == m_work.TextTol ? HighlightOption(item) : item);
  }
  return choices;
}

// Justification is stored as the letter itself, not as an index, so the current item is found by
// comparing letters. A stored character other than L, C or R highlights nothing.
QString CDimSettingsCommand::BuildJustificationChoices(char letter) {
  static const char* const kItems[] = {"[L]eft", "[C]enter", "[R]ight"};
  static const char kLetters[] = {'L', 'C', 'R'};
  QString choices;
  for (int i = 0; i < 3; ++i) {
    const QString item = QString::fromLatin1(kItems[i]);
    choices += QStringLiteral("   ") + (kLetters[i] == letter ? HighlightOption(item) : item);
  }
  return choices;
}

QString CDimSettingsCommand::GetPlacementName() const {
  return m_work.TextPlacement != 0 ? QStringLiteral("above-line") : QStringLiteral("in-line");
}

QString CDimSettingsCommand::GetTextDirectionName() const {
  return m_work.TextDirection != 0 ? QStringLiteral("aligned") : QStringLiteral("horizontal");
}

// The names follow the order of kVerticalPositionLetters, so B, at index 3, is MidBox. A position
// outside 0 to 5 gives an empty name.
QString CDimSettingsCommand::GetVerticalPositionName() const {
  static const char* const kNames[] = {"MidTop", "LowerTop", "UpperTop", "MidBox", "MidLower", "LowerBottom"};
  const int position = m_work.LeaderTextVerticalPosition;
  return position >= 0 && position < 6 ? QString::fromLatin1(kNames[position]) : QString();
}

// Serves both dimension and leader arrows. The index must match kArrowLetters: typing F stores 1,
// shown as normal.filled. A type outside 0 to 6 gives an empty name.
QString CDimSettingsCommand::GetArrowTypeName(int type) {
  static const char* const kNames[] = {"normal", "normal.filled", "normal.open",  "notched",
                                       "slash",  "circle",        "circle.filled"};
  return type >= 0 && type < 7 ? QString::fromLatin1(kNames[type]) : QString();
}

QString CDimSettingsCommand::GetArrowLocationName() const {
  return m_work.ArrowLocationType != 0 ? QStringLiteral("outside") : QStringLiteral("inside");
}

QString CDimSettingsCommand::GetDimDirectionName() const {
  // Ordered by direction code, which is not the order of the menu in BuildDirectionChoices.
  static const char* const kNames[] = {"horizontal", "vertical", "aligned", "angle"};
  const int direction = m_work.DimDirection;
  return direction >= 0 && direction < 4 ? QString::fromLatin1(kNames[direction]) : QString();
}

// The flag comes from the settings themselves and not from m_work, so the number in the working
// copy is hidden while it is set.
QString CDimSettingsCommand::DimLayerText() const {
  return GetSettingValues()->UseCurrentLayerForDims ? QStringLiteral("UseCurrent")
                                                    : QString::number(m_work.DimLayer);
}

// ---- Keys and typed input

bool CDimSettingsCommand::IsWaitingForValue() const {
  return IsValuePath(m_optionLetters);
}

// Tells whether a text can be a menu choice: one character, and a letter unless the menu is E or
// A, whose display toggles are named 1 and 2.
bool CDimSettingsCommand::IsOptionText(const QString& text) const {
  if (text.size() != 1)
    return false;
  if (text.at(0).isLetter())
    return true;
  const bool digitMenu = m_optionLetters == QLatin1String("E") || m_optionLetters == QLatin1String("A");
  return digitMenu && text.at(0).isDigit();
}

// In a menu a key acts at once. At a value prompt it is returned unhandled, since a number such as
// 12 must be complete before it can be read.
bool CDimSettingsCommand::OnChar(unsigned character) {
  const QChar key(static_cast<char16_t>(character));
  // A value prompt reads its value from the command line.
  if (IsWaitingForValue())
    return false;
  OnTextInput(QString(key));
  return true;
}

bool CDimSettingsCommand::OnTextInput(const QString& input) {
  // A macro's Enter after the branch ended it belongs to nobody.
  if (IsEnded())
    return true;
  const QString trimmed = input.trimmed();
  const bool enter = input.isEmpty() || (!trimmed.isEmpty() && IsEnterChar(trimmed.at(0)));
  // Enter at the menu that a one-letter preset opened ends the command here. With a longer preset
  // Enter goes on to HandleInput, which backs out a letter, and the test below then finds the
  // branch left.
  if (m_presetFed && enter && m_optionLetters == PresetLetters() && PresetLetters().size() == 1) {
    EndAfterInput(QString(), m_continueFlag);
    return true;
  }
  HandleInput(input);
  // HandleInput may have ended the command itself, so that is checked first to avoid ending it
  // twice.
  if (m_presetFed && !IsEnded() && BranchLeft())
    EndAfterInput(QString(), m_continueFlag);
  return true;
}

void CDimSettingsCommand::HandleInput(QString text) {
  // Closes a font, color or layer list opened by an earlier prompt; OnPathOpened opens a new one
  // if the next path needs it.
  ListDialogs().CloseListDialogs();
  const int hasText = BeginTextInput(text);
  // From here on empty text means that Enter was pressed or nothing was given, which value prompts
  // take as keeping the value and menus as leaving.
  if (IsEnterTyped() || hasText == 0)
    text.clear();
  // A lone tilde is finished as input without touching the path or a value.
  if (text == QLatin1String("~")) {
    EndTextInput(text, m_continueFlag);
    return;
  }
  // A copy, not a reference: the calls below change m_optionLetters, while the tests must go on
  // seeing the path the input was meant for.
  const QString path = m_optionLetters;
  if (path != QLatin1String("F") && EscapeEndsOrBacksOut(IsEscapeTyped())) {
    EndTextInput(text, m_continueFlag);
    return;
  }
  // At the root there is no menu to back out to, so Enter accepts the settings and ends the
  // command.
  if (path.isEmpty() && IsEnterTyped()) {
    EndAfterInput(QString(), m_continueFlag);
    return;
  }
  const bool sequence = path == QLatin1String("TTM") || path == QLatin1String("TTS");
  if (sequence && IsEnterTyped()) {
    // Enter keeps the current value and steps on: lower 0, upper 1, precision 2. The third Enter
    // brings the counter to 3, which resets it and leaves the prompt. The fixed variance is not
    // handled here; its empty text goes through HandleValue to HandleToleranceSequence, which does
    // its own counting.
    if (++m_valueCounter > 2) {
      m_valueCounter = 0;
      BackOutOption(QString(), true);
    }
  } else if (IsValuePath(path)) {
    HandleValue(text);
  } else if (text.isEmpty()) {
    // Enter leaves a menu; the type and direction menus tell macros their value first.
    if (path == QLatin1String("AT"))
      ReportValue(m_work.ArrowType);
    else if (path == QLatin1String("RAT"))
      ReportValue(m_work.LeaderArrowType);
    else if (path == QLatin1String("DN"))
      ReportValue(DirectionToListPosition(m_work.DimDirection));
    BackOutOption(QString(), false);
  } else {
    HandleMenuLetter(text);
  }
  EndTextInput(text, m_continueFlag);
}

// Hands a value to the macro processor. Directions are reported as list positions, arrow types as
// codes from 0 and the use of the current layer as -1.
void CDimSettingsCommand::ReportValue(int value) {
  GetMacroProcessor().SetValueInt(value);
}

// A letter in a menu: it joins the path, and the longer path opens a menu or
// a value prompt, or acts and backs out.
void CDimSettingsCommand::HandleMenuLetter(const QString& text) {
  DimSettings& d = m_work;
  // Taken before the letter joins the path. Fixed actions are recognized by the longer path, while
  // the arrow, direction, justification and position menus are recognized by this one and look the
  // letter up in a list.
  const QString menu = m_optionLetters;
  const QChar letter = GetOptionChar(m_optionLetters, text);
  const QString path = m_optionLetters;
  const auto toggle = [this](int& field) { ToggleFlagValue(field); };
  // One step removes the letter just added and stays in the menu; two also leave the menu. From
  // ATF, one step gives AT and two give A.
  int backOut = 1;
  if (IsMenuPath(path) || IsValuePath(path)) {
    if (path == QLatin1String("TTM") || path == QLatin1String("TTS") || path == QLatin1String("TTF")) {
      // The tolerance kind is set as its prompt opens, before a value is typed, so pressing Enter
      // through the values still switches the kind.
      d.TextTol = path == QLatin1String("TTM") ? 1 : path == QLatin1String("TTS") ? 2 : 3;
      // An earlier sequence may have been left halfway; without the reset the new one would start
      // at its second value or at the precision.
      m_valueCounter = 0;
    } else if (path == QLatin1String("DNE")) {
      // As with tolerances, the choice counts as soon as the prompt opens, even if the angle is
      // then kept. The 4 is the menu position of direction code 3.
      d.DimDirection = 3;
      ReportValue(4);
    }
    OnPathOpened();
    return;
  }
  if (path == QLatin1String("TP")) {
    // The toggle works on an on/off flag whose on state is in-line, but in-line is stored as 0, so
    // the value is turned round before and after. Text moved above the line is also made aligned;
    // the TD branch in turn puts horizontal text in-line, so neither action leaves horizontal text
    // above the line.
    int inLine = d.TextPlacement == 0 ? 1 : 0;
    toggle(inLine);
    d.TextPlacement = inLine ? 0 : 1;
    if (!inLine)
      d.TextDirection = 1;
  } else if (path == QLatin1String("TD")) {
    int horizontal = d.TextDirection == 0 ? 1 : 0;
    toggle(horizontal);
    d.TextDirection = horizontal ? 0 : 1;
    if (horizontal)
      d.TextPlacement = 0;
  } else if (path == QLatin1String("TC")) {
    toggle(d.TextCentered);
  } else if (path == QLatin1String("TF")) {
    toggle(d.DimTextFilled);
  } else if (path == QLatin1String("TY")) {
    toggle(d.TextDisplay);
  } else if (path == QLatin1String("TTN")) {
    d.TextTol = 0;
  } else if (path == QLatin1String("E1")) {
    toggle(d.ExtDisplay1);
  } else if (path == QLatin1String("E2")) {
    toggle(d.ExtDisplay2);
  } else if (path == QLatin1String("ED")) {
    // Toggles the first extension line and copies the result to the second, so both end up equal
    // even if they differed before. The prompt bars do not list this letter.
    toggle(d.ExtDisplay1);
    d.ExtDisplay2 = d.ExtDisplay1;
  } else if (path == QLatin1String("ES")) {
    toggle(d.ExtStretch);
  } else if (path == QLatin1String("A1")) {
    toggle(d.ArrowDisplay1);
  } else if (path == QLatin1String("A2")) {
    toggle(d.ArrowDisplay2);
  } else if (path == QLatin1String("AO")) {
    // Turned round like the text placement: inside is the on state but is stored as 0.
    int inside = d.ArrowLocationType == 0 ? 1 : 0;
    toggle(inside);
    d.ArrowLocationType = inside ? 0 : 1;
  } else if (path == QLatin1String("DP")) {
    toggle(d.ProximityFixed);
  } else if (path == QLatin1String("DD")) {
    toggle(d.DimLineDisplay);
  } else if (path == QLatin1String("RU")) {
    toggle(d.UseLeaderArrows);
  } else if (menu == QLatin1String("AT") || menu == QLatin1String("RAT")) {
    const int type = kArrowLetters.indexOf(letter);
    if (type >= 0) {
      (menu == QLatin1String("AT") ? d.ArrowType : d.LeaderArrowType) = type;
      // Choosing a leader arrow type also switches leaders to their own arrows; a leader arrow
      // angle or length accepted in HandleValue does the same.
      if (menu == QLatin1String("RAT"))
        d.UseLeaderArrows = 1;
      ReportValue(type);
      backOut = 2;
    }
  } else if (menu == QLatin1String("DN")) {
    static const QString kDirectionLetters = QStringLiteral("HVA");  // codes 0, 1, 2
    // The index is the direction code, so V stores 1 and a macro is told position 3. The angle
    // choice E does not reach this point, because DNE is a value path and was opened above.
    const int direction = kDirectionLetters.indexOf(letter);
    if (direction >= 0) {
      d.DimDirection = direction;
      ReportValue(DirectionToListPosition(direction));
      backOut = 2;
    }
  } else if (menu == QLatin1String("RJ")) {
    if (letter == QLatin1Char('C') || letter == QLatin1Char('L') || letter == QLatin1Char('R'))
      d.LeaderTextJust = static_cast<char>(letter.toLatin1());
    // This menu and the vertical position menu close after one letter, even one they do not list,
    // which changes nothing. The type and direction menus stay open in that case.
    backOut = 2;
  } else if (menu == QLatin1String("RV")) {
    const int position = kVerticalPositionLetters.indexOf(letter);
    if (position >= 0)
      d.LeaderTextVerticalPosition = position;
    backOut = 2;
  }
  // A letter the menu does not list goes again, so the menu stays.
  for (int i = 0; i < backOut; ++i)
    BackOutOption(QString(), false);
}

void CDimSettingsCommand::OnPathOpened() {
  const QString& path = m_optionLetters;
  // Both kinds of pick are switched off first, so that permission given for an earlier prompt does
  // not carry over to a menu or a list.
  SetDistancePickAllowed(false);
  SetAnglePickAllowed(false);
  if (path == QLatin1String("F")) {
    ShowListDialog(CommandListDialogs::kFont);
  } else if (path == QLatin1String("C")) {
    ShowListDialog(CommandListDialogs::kColor, m_work.DimColor);
  } else if (path == QLatin1String("L")) {
    ShowListDialog(CommandListDialogs::kLayer);
  } else if (path == QLatin1String("AA") || path == QLatin1String("RAA") || path == QLatin1String("DNE")) {
    SetAnglePickAllowed(true);
  } else if (IsValuePath(path) && path != QLatin1String("TTU")) {
    // By now font, color, layer and the angles have been dealt with, so the value paths left take
    // lengths, which can be picked in the drawing. The tolerance multiplier is a plain factor and
    // is left out.
    SetDistancePickAllowed(true);
  }
}

// A value at a value prompt: an accepted one lands in its field, a refused
// one leaves it; the path backs out either way.
void CDimSettingsCommand::HandleValue(const QString& text) {
  DimSettings& d = m_work;
  const QString path = m_optionLetters;
  // Parses into a local copy seeded with the current value, so refused input cannot leave a
  // half-read number in the settings.
  const auto distance = [this, &text](double& field) {
    double value = field;
    if (GetDistanceInput(text, value) == 1)
      field = value;
  };
  // Works in degrees and stores radians, so 90 is kept as about 1.5708. Empty text does not count
  // as a change, which matters to the leader arrow angle: Enter there must not switch on the
  // leader arrows.
  const auto angle = [this, &text](double& field) {
    double degrees = field * kDegPerRad;
    if (GetAngleInput(text, degrees) == 1 && !text.isEmpty()) {
      field = degrees / kDegPerRad;
      return true;
    }
    return false;
  };
  int backOut = 1;
  if (path == QLatin1String("F")) {
    if (!text.isEmpty()) {
      // The name is upper-cased and cut to the maximum length before both uses, so the font loaded
      // is the one recorded. Loading acts on the drawing at once, while the recorded name waits in
      // m_work.
      const QString name = text.toUpper().left(DimSettings::kMaxFontName);
      d.SetFontNameString(name);
      LoadDimFont(GetDocument(), name);
    }
  } else if (path == QLatin1String("C")) {
    int color = d.DimColor;
    // Input that parses but lies outside 0 to 255 is refused like unreadable input, and the old
    // color stays.
    if (GetColorInput(text, color) == 1 && color >= 0 && color <= 255)
      d.DimColor = color;
  } else if (path == QLatin1String("L")) {
    HandleLayer(text);
  } else if (path == QLatin1String("TZ")) {
    distance(d.DimTextSize);
  } else if (path == QLatin1String("TOI") || path == QLatin1String("TOA")) {
    distance(path == QLatin1String("TOI") ? d.TextInlineOffset : d.TextAboveOffset);
    // Leaves the offset menu as well, from TOI straight back to T. The angle at DNE likewise
    // returns to D.
    backOut = 2;
  } else if (path == QLatin1String("TTM") || path == QLatin1String("TTS")) {
    // The count includes the precision: lower, upper, precision here, and fixed value, precision
    // for TTF. Both branches return early because the sequence must hold its path until the last
    // step and then backs out by itself.
    HandleToleranceSequence(text, 3);
    return;
  } else if (path == QLatin1String("TTF")) {
    HandleToleranceSequence(text, 2);
    return;
  } else if (path == QLatin1String("TTU")) {
    double multiplier = d.TextTolMult;
    if (GetNonZeroInput(text, multiplier) == 1) {
      d.TextTolMult = multiplier;
      // An accepted multiplier also sets the configuration's unit scale back to 1, directly and
      // not through m_work.
      Configuration().UnitScale = 1.0;
    }
  } else if (path == QLatin1String("EO")) {
    distance(d.ExtOffset);
  } else if (path == QLatin1String("EA")) {
    distance(d.ExtAbove);
  } else if (path == QLatin1String("EB")) {
    distance(d.ExtBelow);
  } else if (path == QLatin1String("AA")) {
    angle(d.ArrowAngle);
  } else if (path == QLatin1String("AL")) {
    distance(d.ArrowLength);
  } else if (path == QLatin1String("RAA")) {
    if (angle(d.LeaderArrowAngle))
      d.UseLeaderArrows = 1;
  } else if (path == QLatin1String("RAL")) {
    double length = d.LeaderArrowLength;
    if (GetDistanceInput(text, length) == 1) {
      d.LeaderArrowLength = length;
      d.UseLeaderArrows = 1;
    }
  } else if (path == QLatin1String("RS")) {
    distance(d.ShoulderLength);
  } else if (path == QLatin1String("DNE")) {
    angle(d.DimLineAngle);
    backOut = 2;
  }
  for (int i = 0; i < backOut; ++i)
    BackOutOption(text, false);
}

// The tolerance values in turn: lower and upper (max/min and stacked) or the
// fixed value, then the precision of the tolerance texts.
void CDimSettingsCommand::HandleToleranceSequence(const QString& text, int values) {
  DimSettings& d = m_work;
  // The precision is the last step: with three values, counters 0 and 1 are distances and 2 is the
  // precision.
  const int precisionStep = values - 1;
  if (m_valueCounter < precisionStep) {
    double& field = values == 2 ? d.TextTolFixed : m_valueCounter == 0 ? d.TextTolLower : d.TextTolUpper;
    double value = field;
    if (GetDistanceInput(text, value) == 1)
      field = value;
    // Counts on even when the input was refused; the old value then stays and the prompt moves to
    // the next one.
    ++m_valueCounter;
    return;
  }
  int& precision = d.DimDecimalMode != 0 ? d.TextTolDecimalValue : d.TextTolFractionalValue;
  int value = precision;
  if (GetIntInput(text, value) == 1) {
    // Keeps the low byte, so 300 is stored as 44. The macro is told the stored number, not the
    // typed one.
    precision = value & 0xff;
    ReportValue(precision);
  }
  // Reset as the sequence closes, so the prompts start again at the first value next time.
  m_valueCounter = 0;
  BackOutOption(text, false);
}

// A negative number has new dimensions follow the current layer; a layer of
// 0 or more is taken unless it is locked. A name that is no layer is refused.
void CDimSettingsCommand::HandleLayer(const QString& text) {
  CConfiguration& configuration = Configuration();
  // Enter while the current layer is in use keeps that state, and a macro is told -1, the same
  // number that selects it.
  if (text.isEmpty() && configuration.UseCurrentLayerForDims) {
    ReportValue(-1);
  } else {
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    // Seeds the layer input with the layer now in effect: the current one while the flag is set,
    // else the stored one.
    int layer = configuration.UseCurrentLayerForDims ? configuration.CurrentLayer : m_work.DimLayer;
    // Checked before GetLayerInput, since a negative number is a request and not a layer. With
    // current layer 5, typing -1 sets the flag, stores 5 in m_work and reports -1. The flag
    // changes at once, the stored number when the command finishes.
    if (isNumber && number < 0) {
      configuration.UseCurrentLayerForDims = 1;
      m_work.DimLayer = configuration.CurrentLayer;
      ReportValue(-1);
    } else if (GetLayerInput(text, layer) == 1 && layer >= 0) {
      // The flag is cleared only if the layer was assigned; with a locked layer, dimensions go on
      // following the current layer if they did before.
      if (AssignUnlockedLayer(&m_work.DimLayer, layer))
        configuration.UseCurrentLayerForDims = 0;
    } else {
      // Marks the entry as failed for a macro; the settings stay as they were.
      GetMacroProcessor().SetEntryStatus(1);
    }
  }
  BackOutOption(text, false);
}

// ---- The sub-commands end when their branch is left.

bool CDimTolSettingsCommand::BranchLeft() const {
  // Deeper paths such as TTM still contain TT, so the command lasts through a whole value
  // sequence. That sequence and the choice of none both return to TT, leaving Enter or Escape to
  // end the command.
  return !GetPath().contains(QLatin1String("TT"));
}

bool CDimDirectionSettingsCommand::BranchLeft() const {
  // A listed direction backs out from DN to D, and so does the angle prompt, so this command ends
  // after one choice.
  return !GetPath().contains(QLatin1String("DN"));
}

bool CDimTextSettingsCommand::BranchLeft() const {
  // Toggles and values return to the T menu or below it, so the command goes on taking changes
  // until the path is empty. The arrow and extension commands work the same way.
  return GetPath().isEmpty();
}

bool CDimArrowSettingsCommand::BranchLeft() const {
  return GetPath().isEmpty();
}

bool CDimExtSettingsCommand::BranchLeft() const {
  return GetPath().isEmpty();
}

// ---- DQ

bool CDimensionSettingsDialogCommand::Start() {
  UpdatePromptBar(kTitleBar, QStringLiteral("Dimension Settings Dialog"));
  CConfiguration& configuration = Configuration();
  CDimensionSettingsDialog dialog(CDimensionSettingsDialog::DialogParent(), GetDocument());
  // The dialog gets the stored record to work from; its result is copied back below only after
  // macro parameters were used or the dialog was accepted.
  dialog.SetSettings(configuration.DimSettingsRecord);
  // A nonzero result means that macro parameters supplied the settings, so they are stored without
  // showing the dialog.
  if (dialog.RunMacroParameters() != 0) {
    configuration.DimSettingsRecord.CopyFrom(dialog.GetSettings());
    configuration.SetModifiedFlag();
  } else {
    // The pages write these settings of the configuration as they are read;
    // Cancel puts back what the macro parameters left.
    int* const kept[] = {&configuration.DimMode, &configuration.UseCurrentLayerForDims, &configuration.ApplyToNF,
                         &configuration.Unit, &configuration.KeepDialogValuesDecimal};
    // Sized from the pointer list, so a setting added to that list is saved and restored with no
    // other change.
    int before[std::size(kept)];
    for (size_t i = 0; i < std::size(kept); ++i)
      before[i] = *kept[i];
    // Leaving by Cancel returns before the match handling below, so a match requested in the
    // dialog is not started and the stored command id stays as it was.
    if (dialog.exec() != QDialog::Accepted) {
      for (size_t i = 0; i < std::size(kept); ++i)
        *kept[i] = before[i];
      return true;
    }
    configuration.DimSettingsRecord.CopyFrom(dialog.GetSettings());
    configuration.SetModifiedFlag();
    PostCommand(CommandIds::kDotRD2);
  }
  quint32& afterMatch = CTextEditorCommand::AfterMatchCommandId();
  // Cleared first, so an id left by an earlier run does not linger when no match is requested.
  // When one is, the id is set before the match command is posted, so it is in place by the time
  // that command runs.
  afterMatch = 0;
  if (dialog.IsMatchRequested()) {
    afterMatch = CommandIds::kDQ;
    PostCommand(CommandIds::kMH);
  }
  return true;
}

// ---- Registration

constexpr CommandRow kDimSettingsCommandsRows[] = {
    WithMenu({"US", CommandIds::kUS, RUNTIME_CLASS(CDimSettingsCommand), "Dimension Settings", "Dimension"},
             {FrameMenu::kDimension, 2, 20, "Dimension &Settings"}),
    WithMenu({"UT", CommandIds::kUT, RUNTIME_CLASS(CDimTolSettingsCommand), "Dim Tolerance", "Dimension"},
             {FrameMenu::kDimension, 3, 50, "Dim T&olerance"}),
    WithMenu({"UD", CommandIds::kUD, RUNTIME_CLASS(CDimDirectionSettingsCommand), "Dim Direction",
              "Dimension"},
             {FrameMenu::kDimension, 3, 40, "Dim &Direction"}),
    WithMenu({"DT", CommandIds::kDT, RUNTIME_CLASS(CDimTextSettingsCommand), "Dim Text", "Dimension"},
             {FrameMenu::kDimension, 3, 10, "Dim &Text"}),
    WithMenu({"AR", CommandIds::kAR, RUNTIME_CLASS(CDimArrowSettingsCommand), "Dim Arrows", "Dimension"},
             {FrameMenu::kDimension, 3, 20, "Dim &Arrows"}),
    WithMenu({"XS", CommandIds::kXS, RUNTIME_CLASS(CDimExtSettingsCommand), "Dim Extensions", "Dimension"},
             {FrameMenu::kDimension, 3, 30, "Dim &Extensions"}),
    WithMenu({"DQ", CommandIds::kDQ, RUNTIME_CLASS(CDimensionSettingsDialogCommand),
              "Dimension Dialog Settings", "Dimension"},
             {FrameMenu::kDimension, 2, 30, "Dimension Settings &Dialog..."}),
    WithMenu({"UM", CommandIds::kUM, RUNTIME_CLASS(CDimModeCommand), "Dim Mode", "Dimension"},
             {FrameMenu::kDimension, 2, 10, "Dimension &Mode"}),
};
// Registers the rows above, which tie a typed name to its command id, runtime class and menu
// place. A further command needs a row there as well as its IMPLEMENT_SERIAL line at the top.
COMMAND_FAMILY(DimSettingsCommands, CommandSet::kMain, kDimSettingsCommandsRows)
