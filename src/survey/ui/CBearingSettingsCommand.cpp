/*
 * Shows and changes the bearing settings from the prompt line, one keystroke or one typed value at
 * a time, when a macro supplies the input; otherwise Start opens the settings dialog instead.
 * Single letters on the main line either flip a setting at once or open a sub-prompt, whose letter
 * is kept in m_subPrompt. That string steers everything: which prompt and options are shown,
 * whether a key acts alone or waits for Enter, and where the text goes. Changes are written
 * straight into the shared settings, so accepting only ends the command.
 */
#include "survey/ui/CBearingSettingsCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/AngleTexts.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "survey/BearingSettings.h"
#include "survey/ui/CBearingSettingsDialog.h"
#include "util/CommandIds.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_SERIAL(CBearingSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kBearingSettingsEscape = 27;
// 100 grads make a right angle: 100 * 0.9 = 90 degrees. Dividing by it turns degrees into grads
// for display, multiplying turns typed grads into degrees.
constexpr double kDegreesPerGrad = 0.9;

QString OnOffText(int on) {
  return on != 0 ? QStringLiteral("ON") : QStringLiteral("off");
}

// One whole prompt line for each spacing value 0, 1 and 2; the line's own choice stands between {.
// and .} to mark it as the one in force.
const char* const kSpacingLines[3] = {
    " {.[M]in..(N45\u00B030'30\"E_100).}    m[E]dium..(N_45\u00B030'30\"E__100)     "
    "ma[X]..(N_45\u00B0_30'_30\"E__100)",
    " .[M]in..(N45\u00B030'30\"E_100)    {.m[E]dium..(N_45\u00B030'30\"E__100).}     "
    "ma[X]..(N_45\u00B0_30'_30\"E__100)",
    " .[M]in..(N45\u00B030'30\"E_100)    m[E]dium..(N_45\u00B030'30\"E__100)     "
    "{.ma[X]..(N_45\u00B0_30'_30\"_E__100).}"};

}  // namespace

bool CBearingSettingsCommand::Start() {
  // Only a macro that feeds it works on the prompt line; the keyboard gets the dialog.
  if (GetMacroProcessor().IsActive())
    return false;
  // Opens the dialog, or brings it forward: unlike "BQ" it never closes it.
  CCommandProcessor* processor = GetProcessor();
  // Without a processor there is no view, and the dialog opens without a parent. Otherwise its
  // parent is the top-level window around the view, not the view itself.
  QWidget* view = processor ? processor->GetHost().GetViewWindow() : nullptr;
  CBearingSettingsDialog::Open(processor, view ? view->window() : nullptr);
  return true;
}

QString CBearingSettingsCommand::GetPrompt() const {
  const Settings& s = *GetSettingValues();
  const QString typed = GetInputText();
  if (m_subPrompt == u"B")
    return QStringLiteral("Enter Baseline Angle > %1").arg(typed);
  if (m_subPrompt == u"R")
    return QStringLiteral("Enter Reference Angle > %1").arg(typed);
  if (m_subPrompt == u"F")
    return QStringLiteral("Enter Bearing Conversion Factor > %1").arg(typed);
  if (m_subPrompt == u"O")
    return QStringLiteral("Enter Bearing Label Offset > %1").arg(typed);
  if (m_subPrompt == u"L")
    return QStringLiteral(
        " [N]ormal   [D]istance/bearing   [B]earing/distance   distance.[O]nly   b[E]earing.only");
  if (m_subPrompt == u"C")
    return QString::fromUtf8(kSpacingLines[std::clamp(s.BearingLabelSpaces, 0, 2)]);
  // The reference angle stays stored while it is switched off, so the flag, not the angle, decides
  // whether "off" or a value is shown.
  QString reference = QStringLiteral("off");
  if (s.UseRefAngle != 0) {
    reference = s.BearingAngleEntry == 1
                    ? QString::asprintf("%1.4lfg", s.BearingReferenceAngle * kDegPerRad / kDegreesPerGrad)
                    : AngleToText(s.BearingReferenceAngle * kDegPerRad, true);
  }
  return QStringLiteral(
             "[B]ase.angle(%1)   [R]ef.angle(%2)   [D]irection(%3)   [A]ngle.entry(%4)   [S]hot(%5)   "
             "[P]lace(%6)  [F]actor(%7)")
      .arg(AngleToText(s.BearingBaseAngle * kDegPerRad, true), reference,
           s.AngleDirectionCCW != 0 ? QStringLiteral("CCW") : QStringLiteral("CW"),
           s.BearingAngleEntry == 1 ? QStringLiteral("Grads") : QStringLiteral("Degs"),
           s.BearingSideshotMode != 0 ? QStringLiteral("Sideshot") : QStringLiteral("Traverse"),
           s.BearingPlacePoint != 0 ? QStringLiteral("Point") : QStringLiteral("Line"),
           QString::asprintf("%.15f", s.BearingConversionFactor));
}

QString CBearingSettingsCommand::GetOptionLine() const {
  const Settings& s = *GetSettingValues();
  // Of the sub-prompts only the reference angle has an option of its own; the others show an empty
  // option line.
  if (m_subPrompt == u"R")
    return QStringLiteral("[RET]=accept   [U]se.ref.angle(%1)").arg(OnOffText(s.UseRefAngle));
  if (!m_subPrompt.isEmpty())
    return {};
  static const char* const kSpacingNames[3] = {"min", "med", "max"};
  return QStringLiteral(
             "[RET]=accept -__[L]abel.format(%1)  [M]ode(%2)  pic[K].method(%3)  [O]ffset(%4)  "
             "spa[C]ing(%5)  a[U]to.label(%6)")
      .arg(GetBearingLabelFormatName(),
           s.BearingLabelMode != 0 ? QStringLiteral("Azimuth") : QStringLiteral("Quadrant"),
           s.BearingLabelPickMethod == 2 ? QStringLiteral("2-pick") : QStringLiteral("1-pick"),
           DistanceToText(s.BearingLabelOffset, true),
           QString::fromLatin1(kSpacingNames[std::clamp(s.BearingLabelSpaces, 0, 2)]),
           OnOffText(s.BearingLabel));
}

// Decides which keys act without Enter. Main-line letters and the L and C choices are one key long
// and go straight to OnTextInput; the B, R, O and F prompts take values of several characters, so
// their keys are refused here and left to the normal input.
bool CBearingSettingsCommand::OnChar(unsigned character) {
  const QChar c{char16_t(character)};
  if (character == kBearingSettingsEscape || c == u'\r' || c == u'\n')
    return false;
  const bool valueOpen =
      m_subPrompt == u"B" || m_subPrompt == u"R" || m_subPrompt == u"O" || m_subPrompt == u"F";
  // U can't begin an angle, so on the reference prompt it works as a switch at once. This test
  // must precede the valueOpen test, which would refuse the key.
  if (m_subPrompt == u"R" && c.toUpper() == u'U') {
    OnTextInput(QStringLiteral("U"));
    return true;
  }
  if (valueOpen || character < 32)
    return false;
  OnTextInput(QString(c));
  return true;
}

bool CBearingSettingsCommand::OnTextInput(const QString& input) {
  // Escape steps back one level: an open sub-prompt is closed without storing anything, while on
  // the main line it is left to the caller.
  if (input == QString(QChar(kBearingSettingsEscape))) {
    if (m_subPrompt.isEmpty())
      return false;
    m_subPrompt.clear();
    return true;
  }
  QString text = input;
  if (BeginTextInput(text) == 0 && m_subPrompt.isEmpty()) {
    // Enter on the main line accepts.
    EndCommand();
    return true;
  }
  if (m_subPrompt.isEmpty())
    OnMainLetter(text.trimmed().isEmpty() ? QChar() : text.trimmed().front().toUpper());
  else
    OnSubPromptText(text.trimmed());
  EndTextInput(text, 1);
  return true;
}

void CBearingSettingsCommand::OnMainLetter(QChar letter) {
  Settings& s = *GetSettingValues();
  switch (letter.unicode()) {
    case u'A':
      // Value 1 is grads. Any other stored value counts as degrees and so turns into 1.
      s.BearingAngleEntry = s.BearingAngleEntry == 1 ? 0 : 1;
      break;
    case u'D':
      ToggleFlagInt(s.AngleDirectionCCW);
      break;
    case u'S':
      ToggleFlagInt(s.BearingSideshotMode);
      break;
    case u'P':
      ToggleFlagInt(s.BearingPlacePoint);
      break;
    case u'M':
      ToggleFlagInt(s.BearingLabelMode);
      break;
    case u'K':
      s.BearingLabelPickMethod = s.BearingLabelPickMethod == 2 ? 1 : 2;
      break;
    case u'U':
      ToggleFlagInt(s.BearingLabel);
      break;
    case u'B':
    case u'R':
    case u'F':
    case u'O':
    case u'L':
    case u'C':
      // The letter itself becomes the sub-prompt's key, which GetPrompt, OnChar and
      // OnSubPromptText compare against. Picking is allowed by kind: an angle for B, a distance
      // for O, neither for the rest.
      m_subPrompt = QString(letter);
      SetAnglePickAllowed(letter == u'B');
      SetDistancePickAllowed(letter == u'O');
      break;
    default:
      break;
  }
}

// Stores the answer to the open sub-prompt. A value the input helper answers with 0 leaves the
// setting as it was, and the sub-prompt closes all the same unless a pick is pending.
void CBearingSettingsCommand::OnSubPromptText(const QString& text) {
  Settings& s = *GetSettingValues();
  const QChar letter = text.isEmpty() ? QChar() : text.front().toUpper();
  double value = 0.0;
  if (m_subPrompt == u"B") {
    // Angles are typed in degrees and stored in radians: 90 becomes about 1.5708.
    if (GetAngleInput(text, value) != 0)
      s.BearingBaseAngle = value / kDegPerRad;
  } else if (m_subPrompt == u"R") {
    if (letter == u'U' && text.size() == 1) {
      ToggleFlagInt(s.UseRefAngle);
    } else if (!text.isEmpty() && GetAngleInput(text, value) != 0) {
      // With grads in force, 100 becomes 90 degrees and then about 1.5708 radians. Entering an
      // angle also switches its use on.
      s.BearingReferenceAngle = (s.BearingAngleEntry == 1 ? value * kDegreesPerGrad : value) / kDegPerRad;
      s.UseRefAngle = 1;
    }
  } else if (m_subPrompt == u"O") {
    value = s.BearingLabelOffset;
    if (GetDistanceInput(text, value) != 0)
      s.BearingLabelOffset = value;
  } else if (m_subPrompt == u"F") {
    value = s.BearingConversionFactor;
    if (GetNonZeroInput(text, value) != 0)
      s.BearingConversionFactor = value;
  } else if (m_subPrompt == u"L") {
    // Format numbers for the upper and lower line: 1 is bearing with distance, 2 distance, 3
    // bearing, 0 nothing. D thus gives 2 over 3, and B the reverse.
    static constexpr struct {
      char16_t letter;
      int top;
      int bottom;
    } kPairs[] = {{u'N', 1, 0}, {u'D', 2, 3}, {u'B', 3, 2}, {u'O', 2, 0}, {u'E', 3, 0}};
    // Normal is set first and replaced only by a listed letter, so any other answer, an empty one
    // included, ends as 1 over 0.
    s.BearingTopLabelFormat = 1;
    s.BearingBottomLabelFormat = 0;
    for (const auto& pair : kPairs) {
      if (letter == pair.letter) {
        s.BearingTopLabelFormat = pair.top;
        s.BearingBottomLabelFormat = pair.bottom;
      }
    }
  } else if (m_subPrompt == u"C") {
    if (letter == u'M')
      s.BearingLabelSpaces = 0;
    else if (letter == u'E')
      s.BearingLabelSpaces = 1;
    else if (letter == u'X')
      s.BearingLabelSpaces = 2;
  }
  // A pick started here answers this same sub-prompt.
  if (IsValuePickPending())
    return;
  // Back to the main line; the pick permissions belong to the sub-prompt and end with it.
  m_subPrompt.clear();
  SetAnglePickAllowed(false);
  SetDistancePickAllowed(false);
}

constexpr CommandRow kBearingSettingsCommandsRows[] = {
    {"BG", CommandIds::kBG, RUNTIME_CLASS(CBearingSettingsCommand), "Bearing Settings", "Draw", 3},
};
COMMAND_FAMILY(BearingSettingsCommands, CommandSet::kMain, kBearingSettingsCommandsRows)
