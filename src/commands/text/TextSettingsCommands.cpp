// The text settings commands: "TS" letters over a working copy of the current
// text record, "TJ" its justification step alone, "TR" and "TZ" one value each.
#include "commands/text/TextSettingsCommands.h"

#include "app/DrawingDocument.h"
#include "commands/PickListDialogs.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"
#include "entities/CLayerTable.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"

#include <cmath>

IMPLEMENT_SERIAL(CTextSettingsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextJustifyCommand, CTextSettingsCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextRotateCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextScaleCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kTextSettingsEscape = 27;
constexpr char16_t kTextSettingsEnter = 13;

// Stored fractions are shown as whole percentages, halves away from zero.
long PercentOf(double fraction) {
  // 0.125 gives 12.5 and is shown as 13. This rounding serves prompts and macro values only; the
  // stored fraction keeps its full precision.
  return std::lround(fraction * 100.0);
}

// Any mode besides 1 and 2 reads as off, so a number outside the range still yields a text.
QString ExplodeModeText(int mode) {
  if (mode == 1)
    return QStringLiteral("single_lines");
  if (mode == 2)
    return QStringLiteral("line_breaks");
  return QStringLiteral("off");
}

// The comparison is by exact upper-case letter. A current value that is none of the three
// highlights no choice.
QString JustificationChoices(char current) {
  QString line;
  const struct {
    char letter;
    const char* text;
  } choices[] = {{'L', "[L]eft"}, {'C', "[C]enter"}, {'R', "[R]ight"}};
  for (const auto& choice : choices) {
    const QString item = QString::fromLatin1(choice.text);
    line += QStringLiteral("   ") + (choice.letter == current ? CCommand::HighlightOption(item) : item);
  }
  return line;
}

// A text size is a height above zero; any other is told and not taken.
bool IsTextSizeTaken(CCommand& command, const QString& text, double height) {
  // Written as a test for "greater than" so that a NaN fails it too and is refused like zero or a
  // negative height.
  if (height > 0.0)
    return true;
  command.RefuseTypedInput(QStringLiteral("Text size must be greater than zero: %1").arg(text.trimmed()));
  return false;
}

}  // namespace

// ---- TS

bool CTextSettingsCommand::Start() {
  // Value steps are recognised by non-empty option letters, so the command must begin with none.
  // From here on, record fields are changed in m_working only, while the explode mode, the
  // filled-font display and the use-current-layer flag are settings outside the record and are
  // written at once.
  ClearOptionString();
  m_dollar = 0;
  m_working = GetSettingValues()->TextSettingsRecord;
  return false;
}

void CTextSettingsCommand::OnFinish() {
  // The copy replaces the whole record, not just the fields that were changed, and does so before
  // the base class finishes the command.
  GetSettingValues()->TextSettingsRecord = m_working;
  CCommand::OnFinish();
}

// Tells OnChar whether keys must be gathered into a longer text. J, X and P are absent because one
// key answers them; J turns into a gathered value once "$" has set m_dollar. A new option with a
// longer answer has to be added to the list.
bool CTextSettingsCommand::IsWaitingForValue() const {
  if (m_dollar != 0)
    return true;
  static const QStringList kValueOptions{QStringLiteral("F"), QStringLiteral("Z"), QStringLiteral("R"),
                                         QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("C"),
                                         QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("PC"),
                                         QStringLiteral("PL")};
  return kValueOptions.contains(m_optionLetters);
}

// True only where a letter chooses something: the main prompt, P and J. At X the answer is a
// digit, and at the other steps a single letter may be a font or layer name.
bool CTextSettingsCommand::IsOptionText(const QString& text) const {
  const QString trimmed = text.trimmed();
  const bool letterStep = m_optionLetters.isEmpty() || m_optionLetters == QLatin1String("P") ||
                          m_optionLetters == QLatin1String("J");
  return letterStep && trimmed.size() == 1 && trimmed.at(0).isLetter();
}

// False leaves the key to the command line, true means it was used here. At X the key "2" is
// passed on at once as the text "2"; at Z it returns false, so that a height such as 2.5 can be
// typed to its end.
bool CTextSettingsCommand::OnChar(unsigned character) {
  if (m_optionLetters == QLatin1String("J") && character == '$') {
    m_dollar = 1;
    return false;  // the "$" starts the value on the command line
  }
  // Tested before the waiting check, so Escape acts at once even in the middle of a value. Enter
  // is tested after it, so at a value step Enter is left to the command line, which holds the text
  // typed so far.
  if (character == kTextSettingsEscape) {
    OnTextInput(QString(QChar(kTextSettingsEscape)));
    return true;
  }
  if (IsWaitingForValue())
    return false;
  if (character == kTextSettingsEnter) {
    OnTextInput(QString());
    return true;
  }
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

bool CTextSettingsCommand::OnTextInput(const QString& input) {
  TakeText(input);
  return true;
}

// Routes one text by m_optionLetters: with none set it is an option letter, otherwise the answer
// to the option already chosen. Typed keys, whole lines and the "J" that CTextJustifyCommand feeds
// in all pass through here.
void CTextSettingsCommand::TakeText(const QString& input) {
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  const bool escape = IsEscapeTyped();
  const bool enter = IsEnterTyped();
  if (m_optionLetters.isEmpty()) {
    // Both accept the working settings.
    if (escape || enter || hasText == 0) {
      EndAfterInput(QString(), 1);
      return;
    }
    TakeOptionLetter(text);
  } else {
    // While a macro runs, Escape cancels the command. Otherwise it falls through as an answer
    // without text, which leaves the option's value as it was and goes back to the main prompt.
    if (escape && GetMacroProcessor().IsActive()) {
      CancelIfEscape(true);
      return;
    }
    // Enter, Escape and empty input all arrive as "no text", so TakeOptionValue needs just one
    // case for keeping the old value.
    TakeOptionValue(text, hasText != 0 && !escape && !enter);
  }
  EndTextInput(text, 1);
}

// The flag letters finish here and clear the option string, so the main prompt stays. The others
// leave their letter in m_optionLetters, which sends the next text to TakeOptionValue and selects
// the matching prompt.
void CTextSettingsCommand::TakeOptionLetter(const QString& text) {
  Settings& settings = *GetSettingValues();
  const QChar letter = GetOptionChar(m_optionLetters, text);
  switch (letter.unicode()) {
    case 'B':
      ToggleFlagValue(m_working.Bold);
      ClearOptionString();
      break;
    case 'I':
      ToggleFlagValue(m_working.Filled);
      // Switching filled text on also switches on the display of filled fonts in the settings;
      // switching it off again leaves that display as it is.
      if (m_working.Filled != 0)
        settings.FilledFontDisplay = 1;
      ClearOptionString();
      break;
    case 'T':
      ToggleFlagValue(m_working.BlotOut);
      ClearOptionString();
      break;
    case 'W':
      ToggleFlagValue(m_working.WordWrap);
      ClearOptionString();
      break;
    case 'R':
      SetAnglePickAllowed(true);
      break;
    case 'Z':
      SetDistancePickAllowed(true);
      break;
    case 'Y':
      ShowListDialog(CommandListDialogs::kLayer);
      break;
    case 'F':
      ShowListDialog(CommandListDialogs::kFont);
      break;
    case 'C':
      ShowListDialog(CommandListDialogs::kColor, settings.TextSettingsRecord.ColorIndex);
      break;
    case 'L':
      ShowListDialog(CommandListDialogs::kLinetype);
      break;
    // These need neither a list nor a pick. Keeping the letter is enough, since the prompt and the
    // value step both go by it.
    case 'S':
    case 'J':
    case 'X':
    case 'A':
    case 'P':
      break;
    default:
      // A letter without a meaning is no option.
      ClearOptionString();
      break;
  }
}

// Takes the answer to the option in m_optionLetters. The input helpers receive a variable that
// already holds the current value and return non-zero when they took the text, so a field is
// assigned only after a successful read.
void CTextSettingsCommand::TakeOptionValue(const QString& text, bool hasText) {
  Settings& settings = *GetSettingValues();
  // A copy, because GetOptionChar is handed m_optionLetters itself. After "P" and then "C" the
  // member has become "PC", while this text still belongs to the step "P".
  const QString option = m_optionLetters;
  // After every value the main prompt returns.
  bool dropOption = true;
  if (option == QLatin1String("P")) {
    // Without text the letter is a null QChar. It matches none of the choices, so the P step ends
    // with nothing changed. C and L are the only answers that keep the option open, as PC and PL
    // need a further text.
    const QChar letter = hasText ? GetOptionChar(m_optionLetters, text) : QChar();
    if (letter == QLatin1Char('P'))
      ToggleFlagValue(m_working.Proportional);
    else if (letter == QLatin1Char('C') || letter == QLatin1Char('L'))
      dropOption = false;
  } else if (!hasText) {
    // A spacing step left without a new value still reports the current one to the macro: a stored
    // 0.5 is handed over as 50.
    if (option == QLatin1String("PC"))
      SetMacroLastValue(PercentOf(m_working.CharSpacing));
    else if (option == QLatin1String("PL"))
      SetMacroLastValue(PercentOf(m_working.LineSpacing));
  } else if (option == QLatin1String("X")) {
    int mode = settings.TextExplode2;
    if (GetIntInput(text, mode) != 0) {
      if (mode >= 0 && mode <= 2)
        settings.TextExplode2 = mode;
      else
        RefuseOutOfRange(text, 0, 2);
    }
  } else if (option == QLatin1String("F")) {
    // The entry "<Browse...>" stands for a file choice rather than a font name. Both ways store
    // the name in upper case, and a blank name or an abandoned browse keeps the old font.
    QString chosen = text.trimmed();
    QString name = m_working.GetFontName();
    if (chosen == QLatin1String("<Browse...>")) {
      if (BrowseFontFile(chosen) != 0)
        m_working.SetFontName(chosen.toUpper());
    } else if (GetNameInput(text, name) != 0 && !name.trimmed().isEmpty()) {
      m_working.SetFontName(name.trimmed().toUpper());  // the text loads it when first drawn
    }
  } else if (option == QLatin1String("Z")) {
    double height = m_working.CharSize.cy;
    // The aspect is read before the height changes, because it comes from the same record. With an
    // aspect of 0.5, a new height of 4 gives a width of 2, so the letters keep their shape.
    const double aspect = m_working.GetAspect();
    if (GetDistanceInput(text, height) != 0 && IsTextSizeTaken(*this, text, height)) {
      m_working.CharSize.cy = height;
      m_working.CharSize.cx = aspect * height;
    }
  } else if (option == QLatin1String("R") || option == QLatin1String("S")) {
    // Rotation and slant differ only in the field they write. Both are stored in radians and typed
    // in degrees: 90 becomes about 1.5708.
    double& field = option == QLatin1String("R") ? m_working.Angle : m_working.Slant;
    double degrees = field * kDegPerRad;
    if (GetAngleInput(text, degrees) != 0)
      field = degrees / kDegPerRad;
    SetAnglePickAllowed(false);
  } else if (option == QLatin1String("Y")) {
    if (text == QLatin1String("~")) {
      ShowListDialog(CommandListDialogs::kLayer);
    } else {
      int layer = m_working.Layer;
      if (GetLayerInput(text, layer) != 0) {
        // A negative layer from GetLayerInput means "follow the current layer". The flag records
        // that choice, and the copy takes the number of the layer current at this moment.
        if (layer < 0) {
          settings.UseCurrentLayerForText = 1;
          AssignUnlockedLayer(&m_working.Layer, settings.CurrentLayer);
        } else {
          AssignUnlockedLayer(&m_working.Layer, layer);
          settings.UseCurrentLayerForText = 0;
          // The check uses m_working.Layer and not the typed number, so it concerns the layer the
          // copy holds after the assignment. If that layer is hidden it is switched on, which
          // keeps new text visible.
          if (CLayerTable* layers = GetLayerTable(); layers && !layers->IsDisplayed(m_working.Layer))
            layers->SetDisplayed(m_working.Layer, true);
        }
      }
    }
  } else if (option == QLatin1String("C")) {
    GetColorInput(text, m_working.ColorIndex);
  } else if (option == QLatin1String("L")) {
    GetLinetypeInput(text, m_working.LineType);
  } else if (option == QLatin1String("J")) {
    QString name;
    if (GetNameInput(text, name) != 0 && !name.isEmpty()) {
      // Only the first letter counts, in either case: "center" sets C. Any other letter keeps the
      // old justification.
      const QChar letter = name.at(0).toUpper();
      if (letter == QLatin1Char('L') || letter == QLatin1Char('C') || letter == QLatin1Char('R'))
        m_working.Justification = char(letter.unicode());
    }
    // Reports the justification now in force, whether or not this answer changed it.
    SetMacroLastString(QString(QChar(m_working.Justification)));
    m_dollar = 0;
  } else if (option == QLatin1String("A")) {
    double aspect = m_working.GetAspect();
    if (GetNonZeroInput(text, aspect) != 0)
      m_working.SetAspect(aspect);
  } else if (option == QLatin1String("PC") || option == QLatin1String("PL")) {
    // The user types percent and the record keeps a fraction: 150 is stored as 1.5. The starting
    // value is not rounded, so 0.125 goes in as 12.5 although the prompt shows 13.
    double& field = option == QLatin1String("PC") ? m_working.CharSpacing : m_working.LineSpacing;
    double percent = field * 100.0;
    if (GetNonZeroInput(text, percent) != 0)
      field = percent / 100.0;
  }
  // A refused value comes here as well, so a bad size or mode is not asked for again; the user has
  // to choose the option anew. CTextJustifyCommand relies on the letters being empty afterwards to
  // know that its answer was taken.
  if (dropOption) {
    SetResetOptionLetters(true);
    BackOutOption(text, false);
  }
}

// One branch per state of m_optionLetters, so a new option needs its own branch or its prompt is
// empty. Values come from the working copy, except the explode mode and the use-current-layer
// flag, which live in the settings.
QString CTextSettingsCommand::GetPrompt() const {
  const Settings& settings = *GetSettingValues();
  const QString input = GetInputText();
  const QString& o = m_optionLetters;
  if (o.isEmpty()) {
    const QString layer =
        settings.UseCurrentLayerForText != 0 ? QStringLiteral("UseCurrent") : LayerLabelText(m_working.Layer);
    // Blanks in the font name become underscores so that it reads as one word among the options.
    // All texts go into a single arg call, which fills the places in one pass, so a "%2" inside a
    // name is not replaced in turn.
    return QStringLiteral(
               "_[F]ont(%1)  si[Z]e(%2)  [R]otation(%3)  [J]ustify(%4)  [C]olor(%5)  la[Y]er(%6)  "
               "[L]type(%7)  blo[T]out(%8)  [W]ord.wrap(%9)")
        .arg(m_working.GetFontName().replace(QLatin1Char(' '), QLatin1Char('_')),
             DistanceToText(m_working.CharSize.cy, true), RadiansToAngleText(m_working.Angle, true),
             QString(QChar(m_working.Justification)), QString::number(m_working.ColorIndex), layer,
             QString::number(m_working.LineType), OnOffText(m_working.BlotOut),
             OnOffText(m_working.WordWrap));
  }
  if (o == QLatin1String("F"))
    return QStringLiteral("Enter Text Font> ") + input.toUpper();
  if (o == QLatin1String("Z"))
    return QStringLiteral("Enter Text Height> ") + input;
  if (o == QLatin1String("S"))
    return QStringLiteral("Enter Slant Angle > ") + input;
  if (o == QLatin1String("R"))
    return QStringLiteral("Enter Text Rotation> ") + input;
  // The typed text is filled in last, here and in the other chained prompts, so that a "%1" typed
  // by the user is not taken for a place still to be filled.
  if (o == QLatin1String("Y"))
    return QStringLiteral("Enter Layer Name or Number ( %1 ) > %2").arg(m_working.Layer).arg(input);
  if (o == QLatin1String("C"))
    return QStringLiteral("Enter Text Color> ") + input;
  if (o == QLatin1String("L"))
    return QStringLiteral("Enter Text Linetype> ") + input;
  if (o == QLatin1String("J"))
    return QStringLiteral("Enter Text Justification: %1 > %2")
        .arg(JustificationChoices(m_working.Justification), input);
  if (o == QLatin1String("X"))
    return QStringLiteral("Enter Text Explode mode (0=(off), 1=(single lines), 2=(line breaks)  (%1) > %2")
        .arg(settings.TextExplode2)
        .arg(input);
  if (o == QLatin1String("A"))
    return QStringLiteral("Enter Text Aspect> ") + input;
  // In "%1%" the first two characters are the place and the last is a plain percent sign, so 0.5
  // appears as "(50%)".
  if (o == QLatin1String("P"))
    return QStringLiteral("[C]haracter.spacing(%1%)  [L]ine.spacing(%2%)  [P]roportional.spacing(%3) > ")
        .arg(PercentOf(m_working.CharSpacing))
        .arg(PercentOf(m_working.LineSpacing))
        .arg(OnOffText(m_working.Proportional));
  if (o == QLatin1String("PC"))
    return QStringLiteral("Enter between Character spacing (%1%) of text size> %2")
        .arg(PercentOf(m_working.CharSpacing))
        .arg(input);
  if (o == QLatin1String("PL"))
    return QStringLiteral("Enter between Line spacing (%1%) of text size> %2")
        .arg(PercentOf(m_working.LineSpacing))
        .arg(input);
  return {};
}

// The main prompt's options are split: GetPrompt shows one part and this line the rest. At a value
// step only the accept hint is left, since no other option can be chosen there.
QString CTextSettingsCommand::GetOptionLine() const {
  if (!m_optionLetters.isEmpty())
    return QStringLiteral("[RET]=accept");
  // The three parts follow the order of the P prompt: 0.5 and 1.5 start the text as "50/150/",
  // then comes the proportional state.
  const QString spacing = QStringLiteral("%1/%2/%3")
                              .arg(PercentOf(m_working.CharSpacing))
                              .arg(PercentOf(m_working.LineSpacing))
                              .arg(OnOffText(m_working.Proportional));
  return QStringLiteral(
             "[RET]=accept  [S]lant(%1)  [A]spect(%2)  [B]old(%3)  f[I]lled(%4)  s[P]acing(%5)  "
             "e[X]plode(%6)")
      .arg(RadiansToAngleText(m_working.Slant, true), QString::asprintf("%1.2f", m_working.GetAspect()),
           OnOffText(m_working.Bold), OnOffText(m_working.Filled), spacing,
           ExplodeModeText(GetSettingValues()->TextExplode2));
}

// ---- TJ

bool CTextJustifyCommand::Start() {
  (void)CTextSettingsCommand::Start();
  // Fed in as if typed, which opens the J step directly. The base Start has to run first: it
  // empties the option letters, without which "J" would be read as an answer, and it loads the
  // copy that is changed.
  TakeText(QStringLiteral("J"));
  return false;
}

bool CTextJustifyCommand::OnTextInput(const QString& text) {
  // Text arriving after the end is swallowed, so the command cannot be ended a second time.
  if (IsEnded())
    return true;
  // "!" accepts the present justification without going through the value step.
  if (text == QLatin1String("!") && m_optionLetters == QLatin1String("J")) {
    EndAfterInput(QString(), 1);
    return true;
  }
  TakeText(text);
  // Empty letters mean that the J step is over. That includes an answer with an unknown letter,
  // which ends the command with the justification unchanged.
  if (m_optionLetters.isEmpty())
    EndAfterInput(text, 1);
  return true;
}

// ---- TR

bool CTextRotateCommand::Start() {
  SetAnglePickAllowed(true);
  return false;
}

QString CTextRotateCommand::GetPrompt() const {
  return QStringLiteral("Enter Text Angle (%1)> %2")
      .arg(RadiansToAngleText(GetSettingValues()->TextSettingsRecord.Angle, true), GetInputText());
}

// Works on the settings record itself, with no copy, so the angle is in force as soon as it is
// read. Text that gives no angle leaves the command open and the prompt is shown for another try.
bool CTextRotateCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  // Escape is handled before anything is read, so the record is still untouched when the command
  // is cancelled.
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  double& angle = GetSettingValues()->TextSettingsRecord.Angle;
  double degrees = angle * kDegPerRad;
  if (GetAngleInput(text, degrees) != 0) {
    angle = degrees / kDegPerRad;
    AcceptInput(1);
    EndAfterInput(text, 1);
  }
  return true;
}

// ---- TZ

bool CTextScaleCommand::Start() {
  SetDistancePickAllowed(true);
  return false;
}

QString CTextScaleCommand::GetPrompt() const {
  return QStringLiteral("Enter Text Size (%1)> %2")
      .arg(DistanceToText(GetSettingValues()->TextSettingsRecord.CharSize.cy, true), GetInputText());
}

bool CTextScaleCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  CTextSettings& record = GetSettingValues()->TextSettingsRecord;
  double height = record.CharSize.cy;
  // Taken before the height is stored, for the same reason as in the Z option: the new width is
  // computed from the old proportion.
  const double aspect = record.GetAspect();
  if (GetDistanceInput(text, height) != 0) {
    if (IsTextSizeTaken(*this, text, height)) {
      record.CharSize.cy = height;
      record.CharSize.cx = aspect * height;
    }
    AcceptInput(1);
  }
  // Unlike the angle command, this one ends whatever was typed. A text that is no distance, or a
  // size not above zero, leaves the old height and width in place.
  EndAfterInput(text, 1);
  return true;
}
