// The command base's value readers: numbers, distances, integers, angles,
// characters and texts typed for a step, with the macro engine's $VAL, its
// last string and its pause, and the like-picks and value picks by letter.
#include "commands/CCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/LayerTableAccess.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "drawing/EntryTexts.h"
#include "entities/CLayerTable.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/FormulaTextTests.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The like-pick commands of kinds 1 to 10.
constexpr std::array<quint32, 10> kLikePickIds = {
    CommandIds::kDotEqualsC, CommandIds::kDotEqualsL, CommandIds::kDotEqualsT, CommandIds::kDotEqualsW,
    CommandIds::kDotEqualsN, CommandIds::kDotEqualsS, CommandIds::kDotEqualsA, CommandIds::kDotEqualsF,
    CommandIds::kDotEqualsO, CommandIds::kDotEqualsB};
// Like kinds count from 1 into the table above, because PickValueLike subtracts 1: kind 6 sends
// kDotEqualsS and kind 7 sends kDotEqualsA. Reordering the table changes what these constants
// pick.
constexpr int kSizeLikeKind = 6;
constexpr int kAngleLikeKind = 7;
constexpr int kFontLikeKind = 8;
constexpr int kNameLikeKind = 5;
// Lies outside 1 to 10 on purpose of the tests in GetStringValue: a leading "=" stays text for
// this kind, and the final result is not stored as the macro's last string.
constexpr int kUnrecordedKind = 20;

// What a refused typed value is told (the step keeps its value).
QString InvalidNumberText(const QString& text) { return QStringLiteral("Invalid number: %1").arg(text); }
QString InvalidDistanceText(const QString& text) { return QStringLiteral("Invalid distance: %1").arg(text); }
QString InvalidAngleText(const QString& text) { return QStringLiteral("Invalid angle: %1").arg(text); }
QString ZeroValueText(const QString& text) { return QStringLiteral("Value cannot be zero: %1").arg(text); }
QString NumberOutOfRangeText(const QString& text) { return QStringLiteral("Number out of range: %1").arg(text); }
QString LayerNotFoundText(const QString& text) { return QStringLiteral("Layer not found: %1").arg(text); }

// The comparison is case-sensitive, so "D" is a pick letter and "d" is not. An empty text answers
// false.
bool StartsWith(const QString& text, char c) {
  return text.startsWith(QLatin1Char(c));
}

// A formula through the program's evaluator; false on a parse error.
bool EvaluateNumber(const QString& text, double& value) {
  // The evaluator takes its text by reference and may rewrite it; the copy keeps the typed text
  // intact for the messages of the callers.
  QString copy = text;
  return EvaluateValueText(copy, value);
}

// The numeric macro functions and variables that make a typed text a formula.
bool MentionsNumericMacroValue(const QString& text) {
  // Functions are listed with their parenthesis, so "$I(" does not match a longer name that merely
  // begins with "$I". Entries without one, such as "$PI", match anywhere in the text.
  static const char* const kNames[] = {"$I(",   "$GI(",  "$X(",   "$GX(",  "$VX(",  "$Y(",     "$GY(",
                                       "$VY(",  "$R(",   "$GR(",  "$ABS(", "$RND(", "$ROUND(", "$SQR(",
                                       "$SQT(", "$ATN(", "$LN(",  "$EXP(", "$SIN(", "$COS(",   "$TAN(",
                                       "$PNTX", "$PNTY", "$FERR", "$DERR", "$PI",   "$LIST",   "$VAL"};
  for (const char* name : kNames)
    if (text.contains(QLatin1String(name), Qt::CaseInsensitive))
      return true;
  return false;
}

// "%%65%%", "%%NL%%", "%%CR%%", "%%TAB%%": one character; false otherwise.
bool CharacterCode(const QString& text, QString& out) {
  // Five characters are the least that hold one character between two separate pairs of percent
  // signs; "%%%%" would otherwise pass both tests with no code inside.
  if (text.size() < 5 || !text.startsWith(QLatin1String("%%")) || !text.endsWith(QLatin1String("%%")))
    return false;
  // "%%65%%" leaves "65", which becomes "A". The later limit of five digits keeps toInt from
  // overflowing before the value is compared with 0xFFFF, and code 0 is refused.
  const QString code = text.mid(2, text.size() - 4).trimmed();
  if (code.compare(QLatin1String("NL"), Qt::CaseInsensitive) == 0)
    out = QString(QChar(10));
  else if (code.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0)
    out = QString(QChar(13));
  else if (code.compare(QLatin1String("TAB"), Qt::CaseInsensitive) == 0)
    out = QString(QChar(9));
  else if (IsDigits(code) && code.size() <= 5 && code.toInt() > 0 && code.toInt() <= 0xFFFF)
    out = QString(QChar(static_cast<char16_t>(code.toInt())));
  else
    return false;
  return true;
}

// A formula that passes the zero test; an unreadable text counts as zero.
bool ReadCheckedNumber(CCommand& command, const QString& text, double& value) {
  double read = 0.0;
  const bool evaluated = EvaluateNumber(text, read);
  if (!evaluated)
    read = 0.0;
  // The check stands before the evaluation result so that it runs even for an unreadable text,
  // with 0 as its value; a refusal there also sets the macro's entry status. The caller's value is
  // written only when both tests pass.
  if (!command.CheckValueText(text, read) || !evaluated)
    return false;
  value = read;
  return true;
}

}  // namespace

void CCommand::RefuseTypedInput(const QString& message) {
  ErrorBeep();
  const QString text = QStringLiteral("[%1]").arg(message);
  if (CCommandProcessor* processor = GetProcessor())
    processor->ShowRefusalMessage(text);
  else
    Host().SetPrompt(text);
}

// The typed text is filled in last, so a "%1" inside it is not taken for a placeholder.
void CCommand::RefuseOutOfRange(const QString& text, int low, int high) {
  RefuseTypedInput(QStringLiteral("Value must be from %1 to %2: %3").arg(low).arg(high).arg(text.trimmed()));
}

void CCommand::RefuseNotPositive(const QString& text) {
  RefuseTypedInput(QStringLiteral("Value must be greater than zero: %1").arg(text.trimmed()));
}

// The layer limit itself is excluded: with a limit of 1000 the message offers 0 to 999.
void CCommand::RefuseLayerOutOfRange(const QString& text) {
  RefuseTypedInput(QStringLiteral("Layer: %1 is out of range. (0 - %2)").arg(text.trimmed()).arg(GetLayerLimit() - 1));
}

void CCommand::PickValueLike(int kind) {
  // A kind without a command, such as the 0 a caller of GetIntInput may pass, sends nothing.
  // TakeLikePick still counts the "=" as consumed.
  if (kind < 1 || kind > static_cast<int>(kLikePickIds.size()))
    return;
  // Set before the command is sent, so that a command started at once already finds the pick
  // pending.
  m_likePickPending = true;
  SendCommand(kLikePickIds[static_cast<size_t>(kind - 1)]);
}

// A refusal leaves status 1 with the macro engine; an accepted value does not touch the status.
// The message to the user is left to the caller.
bool CCommand::CheckValueText(const QString& text, double value) {
  if (IsAcceptedValueText(text, value))
    return true;
  GetMacroProcessor().SetEntryStatus(1);
  return false;
}

// Only the first character counts, so "~5" pauses as well as "~". True means the text is used up
// and the reader must stop without a value.
bool CCommand::TakeMacroPause(const QString& text) {
  if (!StartsWith(text, '~'))
    return false;
  SetMacroContinue(0);
  return true;
}

bool CCommand::TakeLikePick(const QString& text, int likeKind) {
  if (!StartsWith(text, '='))
    return false;
  SetMacroContinue(0);
  PickValueLike(likeKind);
  return true;
}

// Any text with a capital D in front starts the pick, so readers that offer it must ask before
// they evaluate the text. Unlike the pause and the like-pick, it leaves the macro's continue state
// alone.
bool CCommand::TakeDistancePick(const QString& text) {
  if (!StartsWith(text, 'D'))
    return false;
  m_distancePickPending = true;
  SendCommand(CommandIds::kDotD);
  return true;
}

// Answers 1 only when value was replaced. Empty input, a pause and a refusal all answer 0 and keep
// the old value; empty input also hands that old value to the macro as its current one.
int CCommand::GetRealInput(QString text, double& value) {
  CMacroProcessor& macro = GetMacroProcessor();
  if (text.isEmpty()) {
    macro.SetValue(value);
    return 0;
  }
  if (TakeMacroPause(text))
    return 0;
  // The suffix is only stripped here; its factor belongs to the distance reader.
  LengthSuffixFactor(text);
  double read = 0.0;
  if (!ReadCheckedNumber(*this, text, read)) {
    RefuseTypedInput(InvalidNumberText(text));
    return 0;
  }
  value = read;
  macro.SetValue(value);
  return 1;
}

// Pause, distance pick and like-pick are sorted out by the first character before anything is
// evaluated, since their texts are requests and not numbers.
int CCommand::GetNonZeroInput(QString text, double& value) {
  CMacroProcessor& macro = GetMacroProcessor();
  if (text.isEmpty()) {
    macro.SetValue(value);
    return 0;
  }
  if (TakeMacroPause(text))
    return 0;
  if (TakeDistancePick(text))
    return 0;
  if (TakeLikePick(text, kSizeLikeKind))
    return 0;
  double read = 0.0;
  if (!ReadCheckedNumber(*this, text, read)) {
    RefuseTypedInput(InvalidNumberText(text));
    return 0;
  }
  // The test is on the size, so -2 passes while 0.000009 counts as zero. It comes after the
  // evaluation because a formula such as 3-3 shows its zero only then.
  if (std::fabs(read) < 1e-05) {
    RefuseTypedInput(ZeroValueText(text));
    return 0;
  }
  value = read;
  macro.SetValue(value);
  return 1;
}

// The step's value is held in inches, while the macro engine receives it in the user's units. With
// millimetres as the unit, a stored 2 reaches the macro as 50.8.
int CCommand::GetDistanceInput(QString text, double& value) {
  CMacroProcessor& macro = GetMacroProcessor();
  if (text.isEmpty()) {
    macro.SetValue(InchesToUnits(value));
    return 0;
  }
  if (TakeDistancePick(text))
    return 0;
  if (TakeMacroPause(text))
    return 0;
  if (TakeLikePick(text, kSizeLikeKind))
    return 0;
  // Only a distance that passed the checks replaces the step's value.
  const double read = ParseDistance(text);
  // ParseDistance returns a bare number with no success flag, so this check on text and number
  // together is what decides whether the entry counts.
  if (!CheckValueText(text, read)) {
    RefuseTypedInput(InvalidDistanceText(text));
    return 0;
  }
  value = read;
  macro.SetValue(InchesToUnits(value));
  // Reached only by an accepted distance; after an empty or refused entry the pick stays as
  // allowed as it was.
  m_distancePickAllowed = false;
  return 1;
}

int CCommand::GetIntInput(QString text, int& value, int likeKind) {
  CMacroProcessor& macro = GetMacroProcessor();
  if (text.isEmpty()) {
    // Kind 0 keeps the macro's value out of it, here and after a successful read.
    if (likeKind != 0)
      macro.SetValueInt(value);
    return 0;
  }
  if (TakeMacroPause(text))
    return 0;
  if (TakeLikePick(text, likeKind))
    return 0;
  double read = 0.0;
  if (!ReadCheckedNumber(*this, text, read)) {
    RefuseTypedInput(InvalidNumberText(text));
    return 0;
  }
  // An integer out of range is no value of a step.
  const double whole = std::trunc(read);
  // The range is tested on the double because converting one that does not fit an int is
  // undefined. Truncation comes first: 7.9 reads 7, -7.9 reads -7, and 2147483647.5 still passes
  // while 2147483648 is refused.
  if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
      whole > static_cast<double>(std::numeric_limits<int>::max())) {
    RefuseTypedInput(NumberOutOfRangeText(text));
    return 0;
  }
  value = static_cast<int>(whole);
  if (likeKind != 0)
    macro.SetValueInt(value);
  return 1;
}

// The leading colons select the free function; without them the member would call itself
// endlessly. The same holds for the quadrant conversion below.
void CCommand::EvaluateAngleExpression(QString& text) {
  ::EvaluateAngleExpression(text);
}

double CCommand::ConvertQuadrantAngle(const QString& quadrant, double degrees) {
  return ::ConvertQuadrantAngle(quadrant, degrees);
}

// An answer of 0 leaves degrees untouched and lets GetAngleInput go on to read the text as a plain
// number or formula.
int CCommand::ParseDmsAngle(QString text, double& degrees) {
  AngleEntryMode mode;
  mode.dddmmssSetting = GetDddMmssEntrySetting();
  // Either the angle mode or the setting turns this reading on; the setting is also passed by
  // itself so the parser can tell the two apart.
  mode.dddmmss = GetAngleMode() != 0 || mode.dddmmssSetting;
  double read = 0.0;
  switch (ParseDmsAngleText(text, read, mode)) {
    case DmsAnswer::read:
      // An infinite or undefined result is treated like a text that was not read, so it never
      // reaches the step.
      if (!std::isfinite(read))
        return 0;
      degrees = read;
      return 1;
    case DmsAnswer::warnNotDms:
      // Told, then read as decimal degrees by the caller.
      ShowMessage(DmsWarningText(text));
      return 0;
    case DmsAnswer::notRead:
      break;
  }
  return 0;
}

int CCommand::GetAngleInput(QString text, double& degrees) {
  CMacroProcessor& macro = GetMacroProcessor();
  // Empty input answers 1 here, where the number and distance readers answer 0: the current angle
  // is accepted as the entry.
  if (text.isEmpty()) {
    macro.SetValue(degrees);
    return 1;
  }
  // The pick letters are upper case only here.
  if (StartsWith(text, 'V') || StartsWith(text, 'A')) {
    m_anglePickPending = true;
    SendCommand(StartsWith(text, 'V') ? CommandIds::kDotV : CommandIds::kDotA);
    return 0;
  }
  // While m_xTyped is set, even a plain 45 goes to ParsePoint instead of being read as an angle.
  // The answer 0 tells the caller that degrees did not change.
  if (StartsWith(text, '@') || m_xTyped) {
    ParsePoint(text);
    return 0;
  }
  if (TakeLikePick(text, kAngleLikeKind))
    return 0;
  if (TakeMacroPause(text))
    return 0;
  // Degree notation is tried before the formula evaluator, which gets only what this parser did
  // not read.
  if (ParseDmsAngle(text, degrees) > 0) {
    macro.SetValue(degrees);
    return 1;
  }
  double read = 0.0;
  if (!ReadCheckedNumber(*this, text, read)) {
    RefuseTypedInput(InvalidAngleText(text));
    return 0;
  }
  degrees = read;
  macro.SetValue(degrees);
  m_anglePickAllowed = false;
  return 1;
}

int CCommand::GetCharInput(QString text, QChar& value, bool upper) {
  CMacroProcessor& macro = GetMacroProcessor();
  if (text.isEmpty()) {
    macro.SetValue(value.unicode());
    return 0;
  }
  // Only a lone "~" pauses, so a longer text such as "~x" yields the character "~".
  if (text == QLatin1String("~")) {
    SetMacroContinue(0);
    return 0;
  }
  if (StartsWith(text, '$')) {
    // The variable is replaced within the text and the first character of its content is taken. If
    // it expands to nothing, the old value stays.
    macro.SubstituteVariables(text);
    if (text.isEmpty())
      return 0;
    value = upper ? text.at(0).toUpper() : text.at(0);
    return 1;
  }
  value = upper ? text.at(0).toUpper() : text.at(0);
  // The macro gets the character's code after any change of case: "a" with upper set is recorded
  // as 65.
  macro.SetValue(value.unicode());
  return 1;
}

int CCommand::GetCharOrLikeFont(QString text, QChar& value) {
  if (text.isEmpty())
    return 0;
  if (TakeLikePick(text, kFontLikeKind))
    return 0;
  value = text.at(0);
  return 1;
}

// On entry out holds the current value, which empty input, "!" and "#" keep. The order of the
// tests matters: requests come first, then quoted text, then formulas, and variables and character
// codes last.
int CCommand::GetStringValue(QString text, QString& out, int likeKind, bool evaluate, bool& substituted) {
  CMacroProcessor& macro = GetMacroProcessor();
  substituted = false;
  if (text.isEmpty()) {
    macro.SetStringResult(out);
    return 0;
  }
  if (TakeMacroPause(text))
    return 0;
  // For kinds 0 and 20 a leading "=" is ordinary text, so it is not taken as a pick.
  if (likeKind != 0 && likeKind != kUnrecordedKind && TakeLikePick(text, likeKind))
    return 0;
  // Quotes make the content literal: '$VAL' gives $VAL unexpanded, and '~x' does not pause. The
  // length test keeps a single quote mark from serving as both ends.
  if (text.size() >= 2 && StartsWith(text, '\'') && text.endsWith(QLatin1Char('\''))) {
    out = text.mid(1, text.size() - 2);
    macro.SetStringResult(out);
    return 1;
  }
  if (text == QLatin1String("!") || (text == QLatin1String("#") && likeKind == kNameLikeKind)) {
    macro.SetStringResult(out);
    return 1;
  }

  bool evaluated = false;
  // A text must mention a numeric macro name to be evaluated, otherwise a name like "12-34" would
  // turn into a subtraction.
  if (evaluate && !IsStringVariableText(text) && MentionsNumericMacroValue(text)) {
    QString result = text;
    double value = 0.0;
    if (EvaluateValueText(result, value)) {
      // Decided from the typed text, before the next line overwrites it with the evaluator's
      // result.
      const bool rewrite = text.contains(QLatin1Char('$')) && !ContainsIntegerVariable(text);
      text = result;
      if (rewrite) {
        const Settings& configuration = *GetSettingValues();
        // The larger of the two settings wins, so decimals of 2 and 4 ask for 4 places.
        text = FormatFixed(value, std::max(configuration.DecimalValue, configuration.MacroDecimalValue));
      }
      evaluated = true;
    }
  }
  // An evaluated result is not expanded again, and entries of three characters or fewer stay as
  // typed.
  if (!evaluated && text.trimmed().size() > 3) {
    QString expanded;
    if (ExpandStringVariable(text, expanded, macro)) {
      text = expanded;
      substituted = true;
    } else if (CharacterCode(text, expanded)) {
      text = expanded;
      substituted = true;
    }
  }
  out = text;
  if (likeKind != kUnrecordedKind)
    macro.SetStringResult(out);
  return 1;
}

// Formulas stay as typed and "=" is plain text, but string variables and character codes are still
// expanded.
int CCommand::GetStringInput(const QString& text, QString& out) {
  bool substituted = false;
  return GetStringValue(text, out, 0, false, substituted);
}

int CCommand::GetNameInput(const QString& text, QString& out) {
  bool substituted = false;
  return GetStringValue(text, out, kNameLikeKind, true, substituted);
}

int CCommand::ExpandTextInput(QString& text) {
  bool substituted = false;
  // Starting from the typed text makes "!" come back as itself, since GetStringValue leaves out
  // alone for it.
  QString out = text;
  if (!GetStringValue(text, out, kUnrecordedKind, true, substituted))
    return 0;
  text = out;
  return 1;
}

// Empty input skips the lookup, keeps the step's layer and still answers 1 after recording it for
// the macro.
int CCommand::GetLayerInput(QString text, int& layer) {
  CMacroProcessor& macro = GetMacroProcessor();
  if (!text.isEmpty()) {
    if (TakeMacroPause(text))
      return 0;
    if (TakeLikePick(text, 2))
      return 0;
    // The letter is replaced by the current layer's number, which then runs through the same
    // lookup and limits as a typed one.
    if (text.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
      text = QString::number(GetSettingValues()->CurrentLayer);
    if (text.at(0).unicode() == 0xFF)
      text.remove(0, 2);
    // "12 Walls" reads 12; a name with spaces stays whole.
    const qsizetype space = text.indexOf(QLatin1Char(' '), 1);
    if (space > 0 && IsDigits(text.left(space)))
      text.truncate(space);
    double number = 0.0;
    // Only plain digits are evaluated, so "3+4" is looked up as a name and not as layer 7.
    const bool digits = IsDigits(text) && EvaluateNumber(text, number);
    DrawingDocument* document = GetDocument();
    // A match in the layer table decides before the number does; -1 means no match and also stands
    // in when there is no document.
    const int named = document ? document->GetLayerTable().FindLayer(text) : -1;
    bool isInteger = false;
    const int integer = ParseCInteger(text.trimmed(), &isInteger);
    if (named == -1) {
      // A number past the limit, or below 0 other than "-1", is no layer.
      const bool negative = !digits && isInteger && integer < -1;
      // Compared as a double, so a very long number is refused before the conversion to int
      // further down. With a limit of 1000, 999 passes and 1000 does not; "-2" is refused here,
      // while "-1" goes on.
      if ((digits && number >= static_cast<double>(GetLayerLimit())) || negative) {
        RefuseLayerOutOfRange(text);
        return 0;
      }
      // A name that is no layer keeps the step's value; only "-1" itself
      // means "follow the current layer" where a prompt allows that.
      if (!digits && !(isInteger && integer == -1)) {
        RefuseTypedInput(LayerNotFoundText(text));
        return 0;
      }
    }
    layer = named;
    if (layer == -1 && digits)
      layer = static_cast<int>(number);
  }
  macro.SetValueInt(layer);
  DrawingDocument* document = GetDocument();
  // Layer -1 has no name to fetch, so the macro's last string stays as it was.
  if (document && layer >= 0 && layer < tv::MaxLayerCount()) {
    QString name;
    document->GetLayerTable().GetLayerName(layer, name);
    macro.SetStringResult(name);
  }
  return 1;
}

int CCommand::GetPathInput(const QString& text, QString& out) {
  bool substituted = false;
  return GetStringValue(text, out, 0, true, substituted);
}

// A text without "$" gives its first character at once and leaves the macro's last string alone;
// only a variable goes through the full name reader. A null character means there was nothing to
// take.
QChar CCommand::GetNameFirstChar(const QString& text) {
  if (text.isEmpty())
    return {};
  if (text.at(0) != QLatin1Char('$'))
    return text.at(0);
  QString name;
  if (!GetNameInput(text, name) || name.isEmpty())
    return {};
  return name.at(0);
}

bool CCommand::ParseLayerList(std::vector<uint32_t>& layers, const QString& text) {
  // A lone number is a layer, not a list.
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('-')))
    return false;
  return ParseNumberList(layers, text);
}

bool CCommand::ParseLayerListToStrings(QStringList& layers, const QString& text) {
  std::vector<uint32_t> numbers;
  // When the text is no list, or the list parser refuses it, the whole trimmed text is added as
  // one entry, so "Walls" and "7" both work. Entries already in layers stay.
  if (ParseLayerList(numbers, text)) {
    for (const uint32_t number : numbers)
      layers.append(QString::number(number));
    return true;
  }
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty())
    return false;
  layers.append(trimmed);
  return true;
}

void CCommand::FeedNumbersAsText(const std::vector<uint32_t>& numbers) {
  // The command may end on any of them.
  QPointer<CCommandWindow> window(&GetWindow());
  for (const uint32_t number : numbers) {
    // The window is tested first because m_ended may be read only while this command still exists.
    if (!window || m_ended)
      return;
    OnTextInput(QString::number(number));
  }
}
