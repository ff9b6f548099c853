// The display settings ("DI") and fast display settings ("FA") commands.
#include "display/ui/DisplaySettingsCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/PickListDialogs.h"
#include "commands/PromptBarSink.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "config/ValueText.h"
#include "display/ViewWindow.h"
#include "display/ui/ZoomCommands.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "util/CommandIds.h"

#include <QSet>

#include <algorithm>

// Runs two option menus, one for the look of the drawing and one for faster redraws, which write
// straight into the shared CConfiguration. m_optionLetters holds the path through a menu: OnChar
// hands a letter to OnTextInput, which toggles a setting, opens a list or leaves the letter on the
// path, and the prompt lines word themselves from that path. Once the path names a value step, the
// next text is read as its value and the path is backed out again. Two changes wait for the
// destructors: the prompt cursor and the invalidated extents.
IMPLEMENT_SERIAL(CDisplaySettingsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFastSettingsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kDisplayEscape = 27;
// The size counts one arm of the crosshair: two arms of 288 make 576 pixels, and 576 / 96 gives
// the six inches below. The two constants must change together.
constexpr int kCalibrationCursorSize = 288;  // six inches at 96 pixels per inch
constexpr double kCalibrationInches = 6.0;

CConfiguration& DisplayConfig() { return *GetConfiguration(); }

// Colours are stored as RGB values, but the user reads and types palette numbers, so prompts and
// input defaults go through this lookup.
int DisplayColorNumber(COLORREF color) { return DisplayConfig().FindColorIndex(color); }

// Blanks of a font name shown as dots, so the option line stays one word.
QString DottedFontName(QString name) { return name.replace(QLatin1Char(' '), QLatin1Char('.')); }

// Tells whether a path waits for a typed value. Each entry is the whole path, so "HC" is C chosen
// inside the H menu. "H" and "F" are missing because they are menus that take another letter. A
// new value step has to be added here, or OnChar would take its keys for menu letters.
bool IsDisplayValueStep(const QString& letters) {
  static const QSet<QString> kSteps = {"C",  "B",  "HC", "FH", "HL", "D",  "G",  "Z",
                                      "O",  "S",  "FF", "FZ", "FB", "FT", "FO", "FS"};
  return kSteps.contains(letters);
}

// These are the value steps that take a palette number. The set must agree with the chain of
// targets in OnValue, whose last branch takes whatever is left for "FH"; a path added only here
// would overwrite the prompt's highlight colour.
bool IsDisplayColorStep(const QString& letters) {
  static const QSet<QString> kSteps = {"C", "B", "D", "G", "HC", "FB", "FT", "FH"};
  return kSteps.contains(letters);
}

void RedrawForDisplay(const CCommand& command) {
  if (ViewWindow* view = GetViewWindow(command))
    view->RedrawAll();
}

// Call this before changing the cursor's size, colour or rotation, so the marks are taken down
// while the settings they were drawn with still hold.
void HideDisplayCross(const CCommand& command) {
  if (CommandView* view = command.GetCommandView())
    view->HideCursorMarks();
}

// The frame's prompt bars of the command's processor; null without them.
PromptBarSink* PromptBarsOf(const CCommand& command) {
  CCommandProcessor* processor = command.GetProcessor();
  return processor ? processor->GetPromptBarSink() : nullptr;
}

// The prompt bars and side menus take the prompt and menu settings again.
void ApplyPromptMenuAppearance(const CCommand& command) {
  if (PromptBarSink* bars = PromptBarsOf(command))
    bars->ApplyPromptBarSettings();
}

}  // namespace

// ---- DI

CDisplaySettingsCommand::~CDisplaySettingsCommand() {
  // Without Start the members hold only their zero defaults, and writing them back would switch
  // the prompt cursor off.
  if (!m_started)
    return;
  CConfiguration& c = DisplayConfig();
  // The P option toggles only the member, so the new prompt cursor setting takes effect here, when
  // the command goes away.
  c.PromptCursor = m_promptCursor;
  // Nothing in this class writes UseMonoFont; the comparison with the value taken in Start catches
  // a change made elsewhere while the command was alive.
  if (c.UseMonoFont != m_useMonoFont)
    ApplyPromptMenuAppearance(*this);
}

bool CDisplaySettingsCommand::Start() {
  // Takes the two values the destructor needs: the prompt cursor as a working copy for the P
  // option, the font flag as the state to compare with.
  const CConfiguration& c = DisplayConfig();
  m_promptCursor = c.PromptCursor;
  m_useMonoFont = c.UseMonoFont;
  m_started = true;
  return false;
}

bool CDisplaySettingsCommand::IsWaitingForValue() const {
  return IsDisplayValueStep(m_optionLetters);
}

QString CDisplaySettingsCommand::GetTitle() const {
  const CConfiguration& c = DisplayConfig();
  if (m_optionLetters.isEmpty())
    return QStringLiteral("Display Settings  --  [B]ackground.clr(%1)  rubberban[D].clr(%2)  [G]rid.clr(%3) ")
        .arg(DisplayColorNumber(c.BackgroundColor))
        .arg(DisplayColorNumber(c.RubberbandColor))
        .arg(DisplayColorNumber(c.GridColor));
  if (m_optionLetters == QLatin1String("H"))
    return QStringLiteral("Display Settings : Highlight selection options");
  return QStringLiteral("Display Settings");
}

QString CDisplaySettingsCommand::GetPrompt() const {
  const CConfiguration& c = DisplayConfig();
  const QString& l = m_optionLetters;
  const QString typed = GetInputText();
  // The prompt cursor is shown from the member, not from the configuration, because the toggled
  // value is not stored until the command ends.
  if (l.isEmpty())
    return QStringLiteral("_  Cursor_:[C]olor(%1) :si[Z]e(%2) :[R]otate(%3) :[T]andem(%4) :[P]rompt(%5)  [S]creen.DPI(%6)")
        .arg(DisplayColorNumber(c.CursorColor))
        .arg(c.CursorSize)
        .arg(OnOffText(c.CursorRotate), OnOffText(c.TandemCursor), OnOffText(m_promptCursor))
        .arg(int(c.ScreenDPI));
  // With dithering on, the highlight colour is not in use, so its place reads "off" instead of a
  // number.
  if (l == QLatin1String("H"))
    return QStringLiteral("_[H]ighlight.selection(%1)  [C]olor(%2)  [D]ither(%3)  dither-[L]inetype(%4)")
        .arg(OnOffText(c.Highlight),
             c.Dither ? QStringLiteral("off") : QString::number(DisplayColorNumber(c.HighlightColor)),
             OnOffText(c.Dither), QString::number(c.DitherLtypeIndex));
  if (l == QLatin1String("F"))
    return QStringLiteral("[Menu]: [F]ont(%1)   si[Z]e(%2)   [B]ackground.color(%3)   [T]ext.color(%4)")
        .arg(c.MenuFont)
        .arg(c.MenuFontSize)
        .arg(DisplayColorNumber(c.MenuBackgroundColor))
        .arg(DisplayColorNumber(c.MenuTextColor));
  // The typed text is filled in last, so a percent sign the user types is not taken for a place
  // marker.
  const auto number = [&](const char* format, int value) {
    return QString::fromLatin1(format).arg(value).arg(typed);
  };
  // Here both texts go in with a single arg call, which does not search the inserted font name for
  // markers; two chained calls would.
  const auto name = [&](const char* format, const QString& value) {
    return QString::fromLatin1(format).arg(value, typed);
  };
  if (l == QLatin1String("B"))
    return number("Enter Background Color ( %1 ) > %2", DisplayColorNumber(c.BackgroundColor));
  if (l == QLatin1String("C"))
    return number("Enter Cursor Color ( %1 ) > %2", DisplayColorNumber(c.CursorColor));
  if (l == QLatin1String("D"))
    return number("Enter Rubberband Color ( %1 ) > %2", DisplayColorNumber(c.RubberbandColor));
  if (l == QLatin1String("G"))
    return number("Enter Grid Color ( %1 ) > %2", DisplayColorNumber(c.GridColor));
  if (l == QLatin1String("Z"))
    return number("Enter Cursor Size ( %1 ) > %2", c.CursorSize);
  if (l == QLatin1String("O"))
    return number("Enter Standard Point size : 100 = inch on screen   ( %1 ) > %2", c.PointSize);
  if (l == QLatin1String("S"))
    return QStringLiteral("Measure the [Horizontal] crosshair line with a [Ruler] and enter the measurement > %1")
        .arg(typed);
  if (l == QLatin1String("HC"))
    return number("Enter Highlight selection color ( %1 ) > %2", DisplayColorNumber(c.HighlightColor));
  if (l == QLatin1String("HL"))
    return number("Enter Dither Linetype - Range:1-9   ( %1 ) > %2", c.DitherLtypeIndex);
  if (l == QLatin1String("FF"))
    return name("Enter Menu Font ( %1 ) > %2", c.MenuFont);
  if (l == QLatin1String("FZ"))
    return number("Enter Menu Font size( %1 ) > %2", c.MenuFontSize);
  if (l == QLatin1String("FB"))
    return number("Enter Menu Background Color ( %1 ) > %2", DisplayColorNumber(c.MenuBackgroundColor));
  if (l == QLatin1String("FT"))
    return number("Enter Menu Text Color ( %1 ) > %2", DisplayColorNumber(c.MenuTextColor));
  if (l == QLatin1String("FO"))
    return name("Enter Prompt Font ( %1 ) > %2", c.PromptFont);
  if (l == QLatin1String("FS"))
    return number("Enter Prompt Font size( %1 ) > %2", c.PromptFontSize);
  if (l == QLatin1String("FH"))
    return number("Enter Prompt's highlight color ( %1 ) > %2", DisplayColorNumber(c.PromptHighlightColor));
  return QString();
}

QString CDisplaySettingsCommand::GetOptionLine() const {
  const CConfiguration& c = DisplayConfig();
  const QString& l = m_optionLetters;
  if (l.isEmpty()) {
    // Highlight decides before Dither: with Highlight 0 and Dither 1 the line still says "off".
    const QString highlight = !c.Highlight ? QStringLiteral("off")
                              : c.Dither   ? QStringLiteral("dither")
                                           : QStringLiteral("color");
    return QStringLiteral("[RET]=accept  [H]ighlight(%1)  p[O]int.size(%2)  [M]enu.tips(%3)  [F]onts(%4/%5)")
        .arg(highlight)
        .arg(c.PointSize)
        .arg(OnOffText(c.MenuTips), DottedFontName(c.MenuFont), DottedFontName(c.PromptFont));
  }
  if (l == QLatin1String("F"))
    return QStringLiteral("[Prompt]: f[O]nt(%1)   [S]ize(%2)   prompt.[H]ighlight.color(%3)   [D]arker.background(%4)")
        .arg(c.PromptFont)
        .arg(c.PromptFontSize)
        .arg(QString::number(DisplayColorNumber(c.PromptHighlightColor)), OnOffText(c.DarkerPromptBackground));
  if (l == QLatin1String("D"))
    return QStringLiteral("[Rubberband color must NOT equal 0 or 15! Conflicts with the Background color.]");
  if (l == QLatin1String("S"))
    return QStringLiteral(
        "Ex: [6 1/4] or [6.25] - Move mouse if Crosshair not visible - Don't forget to Save Environment [EN]");
  if (l == QLatin1String("FZ") || l == QLatin1String("FS"))
    return QStringLiteral("[1=small...5=default.size...10=large]");
  if (l == QLatin1String("FB"))
    return QStringLiteral("[Background color of Video Menu and Side Menus]");
  if (l == QLatin1String("FT"))
    return QStringLiteral("[Text color of Video Menu and Side Menus]");
  if (l == QLatin1String("FH"))
    return QStringLiteral("[RET]=accept  Hint: Set Darker prompt background for better contrast");
  return QStringLiteral("[RET]=accept");
}

// Escape comes first so that it also works while a value is being typed. In a value step the key
// is left to the command line by returning false; in a menu a single key is already the whole
// answer and goes on as text at once.
bool CDisplaySettingsCommand::OnChar(unsigned character) {
  if (character == kDisplayEscape) {
    OnTextInput(QString(QChar(kDisplayEscape)));
    return true;
  }
  // A TAB turns the open pick list's page first.
  constexpr unsigned kTab = 9;
  if (character == kTab && OnTabInListDialog())
    return true;
  // A value step reads its value from the command line.
  if (IsWaitingForValue())
    return false;
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

bool CDisplaySettingsCommand::OnTextInput(const QString& input) {
  // The text "~" leaves an open pick list standing; other input, Escape included, closes it before
  // it is handled.
  if (input != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  CConfiguration& c = DisplayConfig();
  if (IsEscapeTyped()) {
    // StartCalibration has put its test values into the live configuration, so leaving the step by
    // Escape must put the user's cursor size and resolution back before the path is backed out.
    if (m_optionLetters == QLatin1String("S")) {
      SetCursorSize(c, m_savedCursorSize);
      c.ScreenDPI = m_savedDpi;
      RedrawForDisplay(*this);
    }
    EscapeEndsOrBacksOut(true);
    if (PromptBarSink* bars = PromptBarsOf(*this))
      bars->CloseFontDialog();
    return true;
  }
  // GetOptionChar changes m_optionLetters further down. This copy keeps the path the input arrived
  // on, and the branches below test the copy to learn where they are and the member to learn where
  // the letter led.
  const QString letters = m_optionLetters;
  // Enter leaves a menu, but in a value step it must pass on to OnValue, where an empty answer can
  // have a meaning: the calibration takes it as six inches.
  if (!IsDisplayValueStep(letters) && (IsEnterTyped() || hasText == 0)) {
    EnterEndsOrBacksOut(true);
    EndTextInput(text, 1);
    return true;
  }
  if (letters.isEmpty()) {
    OnTopLevelLetter(text);
  } else if (letters == QLatin1String("H")) {
    const QChar letter = GetOptionChar(m_optionLetters, text);
    if (letter == QLatin1Char('H')) {
      ToggleFlagValue(c.Highlight);
      BackOutOption(text, false);
    } else if (letter == QLatin1Char('D')) {
      ToggleFlagValue(c.Dither);
      // Dithering is a way of highlighting, so toggling it also turns highlighting on; otherwise
      // the change could stay invisible.
      c.Highlight = 1;
      BackOutOption(text, false);
    } else if (letter == QLatin1Char('C')) {
      // The path stays at "HC" while the list is open, so the next text, picked or typed, is read
      // by OnValue as the colour. L below works the same way with "HL".
      ShowListDialog(CommandListDialogs::kColor);
    } else if (letter == QLatin1Char('L')) {
      ShowListDialog(CommandListDialogs::kLinetype);
    } else {
      BackOutOption(text, false);  // names nothing
    }
  } else if (letters == QLatin1String("F")) {
    const QChar letter = GetOptionChar(m_optionLetters, text);
    if (letter == QLatin1Char('D')) {
      ToggleFlagValue(c.DarkerPromptBackground);
      BackOutOption(text, false);
      // Has to follow the toggle, since the bars read the configuration afresh.
      ApplyPromptMenuAppearance(*this);
    } else if (!IsDisplayValueStep(m_optionLetters)) {
      // The letter led to no value step, so it is dropped from the path and the F menu stays
      // usable.
      BackOutOption(text, false);
    } else if (IsDisplayColorStep(m_optionLetters)) {
      ShowListDialog(CommandListDialogs::kColor);
    } else if (letter == QLatin1Char('F') || letter == QLatin1Char('O')) {
      // Only the two font names have a list to pick from; the sizes Z and S are typed on the
      // command line.
      ShowListDialog(CommandListDialogs::kSystemFont);
    }
  } else if (IsDisplayValueStep(letters)) {
    // OnValue gets the path the text was typed for. The path is backed out whether the value was
    // taken or refused, so after a refusal the user is in the menu again, not at the same
    // question.
    OnValue(letters, text);
    BackOutOption(text, false);
    if (letters.startsWith(QLatin1Char('F')))
      ApplyPromptMenuAppearance(*this);
  } else {
    // A path that is neither a known menu nor a value step is cleared, which brings the command
    // back to its top level.
    ClearOptionString();
  }
  EndTextInput(text, 1);
  return true;
}

// Handles a letter typed at the top. A case that breaks has finished its work, and its letter is
// backed out below; a case that returns leaves the letter on the path, where it selects the
// submenu or value step for the next input.
void CDisplaySettingsCommand::OnTopLevelLetter(const QString& text) {
  CConfiguration& c = DisplayConfig();
  const QChar letter = GetOptionChar(m_optionLetters, text);
  switch (letter.unicode()) {
    case u'T': ToggleFlagValue(c.TandemCursor); break;
    case u'P': ToggleFlagValue(m_promptCursor); break;
    case u'M': ToggleFlagValue(c.MenuTips); break;
    case u'E': ToggleFlagValue(c.Dither); break;
    case u'R':
      HideDisplayCross(*this);
      ToggleFlagValue(c.CursorRotate);
      break;
    case u'S': StartCalibration(); return;
    case u'F':
      // The dialog is an addition to the typed menu: the path stays at "F", so the letters of the
      // F menu work with or without prompt bars. Escape closes the dialog in OnTextInput.
      if (PromptBarSink* bars = PromptBarsOf(*this))
        bars->ShowFontDialog();
      return;
    case u'B':
    case u'C':
    case u'D':
    case u'G':
      ShowListDialog(CommandListDialogs::kColor);
      return;
    // H opens a submenu, O and Z ask for a number; the letter left on the path is all they need.
    case u'H':
    case u'O':
    case u'Z':
      return;
    default: break;  // X and letters that name nothing
  }
  BackOutOption(text, false);
}

void CDisplaySettingsCommand::StartCalibration() {
  CConfiguration& c = DisplayConfig();
  // Both values must be saved before they are overwritten below, as Escape and OnValue restore
  // from these members.
  m_savedCursorSize = c.CursorSize;
  m_savedDpi = int(c.ScreenDPI);
  HideDisplayCross(*this);
  // The test line is six inches long only at 96 pixels per inch, so that resolution is assumed
  // while the user measures; OnValue corrects it by the ratio of expected to measured length.
  c.ScreenDPI = 96.0;
  SetCursorSize(c, kCalibrationCursorSize);
  RedrawForDisplay(*this);
}

// Reads the value for one step and stores it if it is acceptable. Refused or unreadable input
// leaves the setting as it was. The caller backs out the path, so the early returns need not do
// so.
void CDisplaySettingsCommand::OnValue(const QString& letters, const QString& text) {
  CConfiguration& c = DisplayConfig();
  if (letters == QLatin1String("S")) {
    double inches = kCalibrationInches;
    // Enter takes six inches, the length that is right at 96 pixels per inch.
    const bool read = text.trimmed().isEmpty() || GetDistanceInput(text, inches) != 0;
    // The long test crosshair has done its work, so the user's own size returns even if the
    // measurement turns out to be unusable.
    SetCursorSize(c, m_savedCursorSize);
    if (read && inches > 0.0) {
      // A line that measures longer than six inches means fewer pixels per inch: 6.25 typed gives
      // 6 / 6.25 * 96 = 92.16, and exactly 6 gives 96.
      c.ScreenDPI = kCalibrationInches / inches * 96.0;
      ZoomAllNow(Host());
    } else {
      // A length that is no length changes nothing.
      if (read)
        RefuseNotPositive(text);
      c.ScreenDPI = m_savedDpi;
      RedrawForDisplay(*this);
    }
    return;
  }
  if (letters == QLatin1String("FF") || letters == QLatin1String("FO")) {
    QString name;
    // A blank answer keeps the present font, so a font name can't be emptied here.
    if (GetNameInput(text, name) != 0 && !name.trimmed().isEmpty())
      (letters == QLatin1String("FF") ? c.MenuFont : c.PromptFont) = name.trimmed();
    ApplyVideoMenuFont();
    return;
  }
  if (letters == QLatin1String("HL")) {
    int linetype = c.DitherLtypeIndex;
    // Choosing a linetype also switches highlighting and dithering on, so the choice shows at
    // once. The HC step below is the counterpart and switches dithering off.
    if (GetLinetypeInput(text, linetype) != 0) {
      c.SetDitherLtypeIndex(linetype);
      c.Highlight = 1;
      c.Dither = 1;
    }
    return;
  }
  if (IsDisplayColorStep(letters)) {
    COLORREF* target = letters == QLatin1String("B")    ? &c.BackgroundColor
                       : letters == QLatin1String("C")  ? &c.CursorColor
                       : letters == QLatin1String("D")  ? &c.RubberbandColor
                       : letters == QLatin1String("G")  ? &c.GridColor
                       : letters == QLatin1String("HC") ? &c.HighlightColor
                       : letters == QLatin1String("FB") ? &c.MenuBackgroundColor
                       : letters == QLatin1String("FT") ? &c.MenuTextColor
                                                        : &c.PromptHighlightColor;
    // Starts from the number of the present colour, which is the default offered in the prompt.
    int number = DisplayColorNumber(*target);
    if (GetColorInput(text, number) == 0)
      return;
    // The palette runs from 0 to 255, and the number must be checked before it is turned into an
    // RGB value.
    if (number < 0 || number > 255) {
      RefuseOutOfRange(text, 0, 255);
      return;
    }
    // The two numbers are refused in either case, but the message box stays away while a macro is
    // running, because it would hold the macro up until someone answered it.
    if (letters == QLatin1String("D") && (number == 0 || number == 15)) {
      if (!GetMacroProcessor().IsActive())
        tv::MessageBox(QStringLiteral("Rubberband color 0 and 15 conflict with the Background color.\n"
                                      "Please change to a different color."),
                       MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    const COLORREF rgb = ColorIndexToRGB(number);
    if (letters == QLatin1String("C")) {
      HideDisplayCross(*this);
      SetCursorColor(c, rgb);
      return;
    }
    // Picking a colour means highlighting by colour: it turns highlighting on and dithering off,
    // whatever they were before.
    if (letters == QLatin1String("HC")) {
      c.HighlightColor = c.ContrastColor(rgb, 0);
      c.Highlight = 1;
      c.Dither = 0;
      return;
    }
    *target = rgb;
    // Background and grid are part of the painted drawing and need a full redraw. The menu and
    // prompt colours are applied by OnTextInput after this method returns.
    if (letters == QLatin1String("B") || letters == QLatin1String("G")) {
      HideDisplayCross(*this);
      RedrawForDisplay(*this);
    }
    return;
  }
  // Z, O, FZ and FS: whole numbers.
  int* target = letters == QLatin1String("Z")    ? &c.CursorSize
                : letters == QLatin1String("O")  ? &c.PointSize
                : letters == QLatin1String("FZ") ? &c.MenuFontSize
                                                 : &c.PromptFontSize;
  // The checks differ by step: a cursor size below 1 and a negative point size are refused, while
  // the two font sizes are pulled into 1 to 10, so a typed 14 is stored as 10.
  int value = *target;
  if (GetIntInput(text, value, 11) == 0)
    return;
  if (letters == QLatin1String("Z")) {
    if (value < 1) {
      RefuseNotPositive(text);
      return;
    }
    HideDisplayCross(*this);
    SetCursorSize(c, value);
  } else if (letters == QLatin1String("O")) {
    if (value < 0) {
      RefuseOutOfRange(text, 0, 10000);
      return;
    }
    c.PointSize = value;
  } else {
    *target = std::clamp(value, 1, 10);
    ApplyVideoMenuFont();
  }
}

// ---- FA

CFastSettingsCommand::~CFastSettingsCommand() {
  // The X option only sets the flag; the extents are invalidated once, when the command goes away,
  // however often X was typed.
  if (!m_invalidateExtents)
    return;
  if (DrawingDocument* document = GetDocument())
    document->InvalidateExtents();
}

QString CFastSettingsCommand::GetPrompt() const {
  const CConfiguration& c = DisplayConfig();
  // The typed text is appended outside asprintf, so a percent sign in it can't be read as a
  // format.
  if (m_optionLetters == QLatin1String("R"))
    return QString::asprintf("Enter Pixel Threshold for Fast Text (%1.1lf) > ", c.FastTextThreshold) +
           GetInputText();
  // The qPrintable pointers are valid only until this statement ends, so they can't be kept in
  // variables first.
  return QString::asprintf(
             "_fast.[T]ext(%s)  th[R]eshold(%1.1lfpx)  fast.[C]urve(%s)  [D]isable.line.type(%s)  "
             "disable.line.[W]idth(%s)  disable.[I]mages(%s)",
             qPrintable(OnOffText(c.FastText)), c.FastTextThreshold, qPrintable(OnOffText(c.FastCurve)),
             qPrintable(OnOffText(c.DisableLT)), qPrintable(OnOffText(c.DisableLW)),
             qPrintable(OnOffText(c.DisableImage)));
}

QString CFastSettingsCommand::GetOptionLine() const {
  const CConfiguration& c = DisplayConfig();
  if (m_optionLetters == QLatin1String("R"))
    return QStringLiteral("Fast Text invoked when Pixel Height of Text is less than or equal to Threshold");
  return QStringLiteral("[RET]=accept  display.[F]ills(%1)  display.[H]atches(%2)  filled.f[O]nts(%3)  [L]ayer.update(%4)")
      .arg(OnOffText(c.FillDisplay), OnOffText(c.HatchDisplay), OnOffText(c.FilledFontDisplay),
           OnOffText(c.UpdateLayer));
}

// In the menu each key is a complete answer. In the threshold step only Escape is taken here.
bool CFastSettingsCommand::OnChar(unsigned character) {
  if (m_optionLetters.isEmpty() || character == kDisplayEscape) {
    OnTextInput(QString(QChar(char16_t(character))));
    return true;
  }
  return false;  // the threshold is typed on the command line
}

bool CFastSettingsCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  const bool threshold = m_optionLetters == QLatin1String("R");
  // Enter ends the command from the menu only; in the threshold step it has to reach the reading
  // of the value below.
  if (EscapeOrEnterEnds(IsEscapeTyped(), IsEnterTyped() && !threshold))
    return true;
  CConfiguration& c = DisplayConfig();
  if (!threshold) {
    QChar letter;
    if (GetCharInput(text, letter, true) == 0)
      return false;
    // The toggles share one ending: a case that sets the pointer gets its flag switched and the
    // view redrawn, while R and X leave it null and redraw nothing.
    int* flag = nullptr;
    switch (letter.unicode()) {
      case u'T': flag = &c.FastText; break;
      case u'C': flag = &c.FastCurve; break;
      case u'D': flag = &c.DisableLT; break;
      case u'W': flag = &c.DisableLW; break;
      case u'I': flag = &c.DisableImage; break;
      case u'F': flag = &c.FillDisplay; break;
      case u'H': flag = &c.HatchDisplay; break;
      case u'O': flag = &c.FilledFontDisplay; break;
      case u'L': flag = &c.UpdateLayer; break;
      case u'R': m_optionLetters = QStringLiteral("R"); break;
      // Neither prompt line names this letter.
      case u'X': m_invalidateExtents = true; break;
      default: break;
    }
    if (flag) {
      ToggleFlagValue(*flag);
      RedrawForDisplay(*this);
    }
    EndTextInput(QString(), 1);
    return true;
  }
  double value = c.FastTextThreshold;
  if (GetRealInput(text, value) != 0) {
    // A negative entry is stored as 0, so -2 gives a threshold of 0.0.
    c.FastTextThreshold = std::max(0.0, value);
    RedrawForDisplay(*this);
  }
  // Returns to the menu even if the number could not be read; the old threshold then stays.
  BackOutOption(text, false);
  EndTextInput(text, 1);
  return true;
}

// Ties each typed name to its id and class; the class must also have its IMPLEMENT_SERIAL line
// above.
constexpr CommandRow kDisplaySettingsRows[] = {
    {"DI", CommandIds::kDI, RUNTIME_CLASS(CDisplaySettingsCommand), "Display Settings", "Screen Display"},
    {"FA", CommandIds::kFA, RUNTIME_CLASS(CFastSettingsCommand), "Fast Settings", "Utility"},
};
COMMAND_FAMILY(DisplaySettingsCommands, CommandSet::kMain, kDisplaySettingsRows)
