/*
 * Runs three interactive commands that take points from a tablet and write what they learn into
 * the run's settings and the shared digitizer state. Each start stops with a warning when no
 * tablet is present; otherwise it switches tracing off, marks the last tablet point as used up and
 * waits for input. "DM" is a small state machine over an option letter and a setup step, while the
 * other two count steps with the base class. "DM" and ".AA" put a saved trace mode back when they
 * end, whereas ".DA" decides the mode by its own outcome.
 */
#include "settings/digitizer/DigitizerCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/DataFolders.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "settings/digitizer/DigitizerState.h"
#include "settings/digitizer/TabletAlignment.h"
#include "util/CommandIds.h"

#include <QFileInfo>

#include <cmath>

IMPLEMENT_SERIAL(CDigitizerMenuCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingAlignCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CActiveAreaCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kFollowUpDelayMs = 100;
// Compared with raw points, so it is in tablet inches and not in drawing units.
constexpr double kMinimumCornerDistance = 0.1;

// The reference is to the live settings, so an assignment through it takes effect at once and
// Cancel undoes only what a command has saved itself.
Settings& S() {
  return *GetSettingValues();
}

// True means the tablet is missing and the user has been told; callers then return true from
// Start, which ends the command before it changes any setting.
bool NoDigitizer() {
  if (GetConfigServices().TabletPresent())
    return false;
  ShowNotFoundWarning(QString::fromLatin1(DigitizerTexts::kNoDigitizer));
  return true;
}

QString OnOff(bool on) {
  return on ? QStringLiteral("ON") : QStringLiteral("off");
}

// Four decimals with the idle zeros removed: 1.5 prints as "1.5000" and becomes "1.5", 10 becomes
// "10.0000", then "10." and "10". The point stops the loop, so the zeros of a whole number
// survive.
QString ScaleText(double scale) {
  QString text = QString::asprintf("%1.4f", scale);
  while (text.endsWith(QLatin1Char('0')))
    text.chop(1);
  if (text.endsWith(QLatin1Char('.')))
    text.chop(1);
  return text;
}

}  // namespace

// ---- "DM"

bool CDigitizerMenuCommand::Start() {
  if (NoDigitizer())
    return true;
  // Corners are digitized in raw tablet inches while the command runs.
  m_traceMode = S().TraceMode;
  // Both values must be copied before the next lines overwrite them; Restore writes them back.
  m_activeArea = S().ActiveArea;
  S().TraceMode = 0;
  S().ActiveArea.SetRectEmpty();
  // A point the tablet delivered before the command must not pass for a corner.
  GetDigitizerState().tabletPointFresh = false;
  return false;
}

// Runs from both cancel and finish, and the flag lets only the first call write. A later call
// would otherwise overwrite a trace mode or active area set since then. The trace mode written is
// the member, so it includes any change made with "T".
void CDigitizerMenuCommand::Restore() {
  if (m_restored)
    return;
  m_restored = true;
  S().ActiveArea = m_activeArea;
  S().TraceMode = m_traceMode;
}

void CDigitizerMenuCommand::OnCancel() {
  Restore();
  CCommand::OnCancel();
}

void CDigitizerMenuCommand::OnFinish() {
  Restore();
  CCommand::OnFinish();
}

QString CDigitizerMenuCommand::GetTitle() const {
  const DigitizerMenus& menus = GetDigitizerState().menus;
  QString loaded = QStringLiteral("  -  no menu loaded");
  if (!menus.MenuPath().isEmpty())
    loaded = QStringLiteral("  -  Menu loaded: [%1] , [%2] commands")
                 .arg(QFileInfo(menus.MenuPath()).completeBaseName())
                 .arg(menus.Macros().size());
  return QStringLiteral("Digitizer Settings/Menus ") + loaded;
}

QString CDigitizerMenuCommand::GetPrompt() const {
  const DigitizerMenus& menus = GetDigitizerState().menus;
  switch (m_option) {
    case 'S':
      switch (m_setupStep) {
        case 0:
          return QStringLiteral("Enter Menu area number > ");
        case 1:
          return QStringLiteral("Digitize Lower Left corner of Menu region > ");
        case 2:
          return QStringLiteral("Digitize Upper Right corner of Menu region > ");
        case 3:
          return QStringLiteral("Enter number of Horizontal Boxes > ");
        default:
          return QStringLiteral("Enter number of Vertical Boxes > ");
      }
    case 'E':
      return QStringLiteral("Enter Menu area number to toggle Enable state > ");
    case 'R':
      return QStringLiteral("Remove all digitizer menus and defined menu areas? ( Y / N ) > ");
    case 'W':
      return QStringLiteral("WinTab.mode..[O]n  o[F]F  [A]uto.>");
    case 'Z':
      return QStringLiteral("Enter Trace Scale > ");
    case 'L':
      return QStringLiteral("Enter Menu Name > ");
    default:
      break;
  }
  const Settings& s = *GetSettingValues();
  // Auto is tested first because choosing it also sets DigitizerMode to 1, which alone would read
  // as "ON".
  const QString mode = s.DigitizerAutoMode ? QStringLiteral("Auto") : OnOff(s.DigitizerMode != 0);
  return QStringLiteral(
             "_[L]oad.menu   [S]etup.menu.area(%1)   [E]nable.menu.area(%2)   [R]emove.menu   "
             "[W]intab.digitizer.mode(%3)")
      .arg(menus.Areas().size())
      .arg(menus.CountEnabled())
      .arg(mode);
}

QString CDigitizerMenuCommand::GetOptionLine() const {
  if (m_option == 'W')
    return QStringLiteral("[On:] Digitizer mode   [Off:] Mouse mode   [Auto:] Switch modes on Dialogs");
  if (m_option == 'E') {
    const DigitizerMenus& menus = GetDigitizerState().menus;
    // Leaving early on an empty list also protects the heading, from which the final chop would
    // otherwise cut three characters.
    if (menus.Areas().empty())
      return QStringLiteral("No digitizer menus loaded");
    QString line = QStringLiteral("Enabled menu areas: ");
    for (const CDigMenu& a : menus.Areas())
      line += QStringLiteral("%1 = %2").arg(a.number).arg(a.enabled ? QStringLiteral("ON,  ")
                                                                    : QStringLiteral("off,  "));
    line.chop(3);  // the last ",  "
    return line;
  }
  if (m_option != 0)
    return {};
  // The trace mode shown is the saved member, since the live setting is held at 0 while the
  // command runs.
  return QStringLiteral(
             "_[RET]=accept    [A]ctive.area   [D]rawing.align   [T]race.mode(%1)   Trace.[Z].scale(%2)  "
             "[U]se.raw.dig.point(%3)")
      .arg(OnOff(m_traceMode != 0), ScaleText(S().TraceScale), OnOff(S().UseRawDigPoint != 0));
}

// A point counts only at the two corner steps; at any other prompt it is dropped without a
// message.
CCommandResult CDigitizerMenuCommand::OnPointInput(const CFPoint& point) {
  if (!IsPointStep())
    return {};
  const CFPoint raw = GetDigitizerState().TakeRawPoint(point);
  if (m_setupStep == 1) {
    m_corner = raw;
    m_setupStep = 2;
  } else {
    // Corners (2, 3) and (2.05, 3.05) lie about 0.07 apart and are refused. The step stays at 2
    // and the first corner is kept, so only the second has to be digitized again.
    if (std::hypot(raw.x - m_corner.x, raw.y - m_corner.y) < kMinimumCornerDistance) {
      RefuseTypedInput(QStringLiteral("The corners are too close"));
      return {};
    }
    m_setupRect = CFRect(m_corner, raw);
    m_setupStep = 3;
  }
  UpdatePromptBar(kPromptBar, QString());
  return {};
}

bool CDigitizerMenuCommand::OnTextInput(const QString& typed) {
  // Typed coordinates at a corner step are the corner.
  if (IsPointStep() && CCommand::OnTextInput(typed))
    return true;
  // A copy is needed because BeginTextInput takes the text by a name it may change, and
  // EndTextInput gets the same copy at the end.
  QString text = typed;
  const bool entered = BeginTextInput(text) != 0;
  if (IsEscapeTyped())
    return false;  // the processor cancels
  if (!entered) {
    // Enter accepts: at the main prompt it ends the command, at a question it
    // goes back to the main prompt.
    if (m_option == 0)
      EndCommand();
    // The setup step may keep its old value here: it is read only under option S, and choosing S
    // sets it to 0 again.
    m_option = 0;
  } else if (m_option == 0) {
    OnMainLetter(text.at(0).toUpper());
  } else {
    OnOptionText(text);
  }
  // One answer can change the question as well as the states shown in the option line, so both
  // bars are refreshed after any input.
  UpdatePromptBar(kPromptBar, QString());
  UpdatePromptBar(kOptionBar, QString());
  EndTextInput(text, 1);
  return true;
}

// Works on the upper-case first letter. A character outside Latin-1 turns into 0 in the switch and
// lands in the default case, where it is refused.
bool CDigitizerMenuCommand::OnMainLetter(QChar letter) {
  switch (letter.toLatin1()) {
    case 'A':
      // This command ends first and the follow-up is posted for later, so that ".AA" saves the
      // user's trace mode and not the 0 held during this command.
      EndCommand();
      Host().PostCommandLater(int(CommandIds::kDotAA), kFollowUpDelayMs);
      return true;
    case 'D':
      EndCommand();
      Host().PostCommandLater(int(CommandIds::kDotDA), kFollowUpDelayMs);
      return true;
    case 'T':
      // Toggles the saved copy, because tracing must stay off until the command ends; Restore then
      // makes the choice take effect.
      m_traceMode = m_traceMode ? 0 : 1;
      return true;
    case 'U':
      S().UseRawDigPoint = S().UseRawDigPoint ? 0 : 1;
      return true;
    case 'L':
      // A running macro supplies the menu name as its next text, so it gets a prompt and no file
      // dialog.
      if (IsMacroStarted())
        m_option = 'L';
      else
        LoadMenu();
      return true;
    case 'S':
      m_option = 'S';
      // Without this an abandoned setup would resume in the middle, with the old area number or
      // corner.
      m_setupStep = 0;
      return true;
    case 'E':
    case 'R':
    case 'W':
    case 'Z':
      m_option = letter.toLatin1();
      return true;
    default:
      RefuseTypedInput(QStringLiteral("Unknown option: %1").arg(letter));
      return false;
  }
}

// An answer that is refused returns with m_option unchanged, so the same question stays up. An
// accepted answer sets it to 0, which brings back the main prompt, except inside the setup, where
// it moves to the next step.
void CDigitizerMenuCommand::OnOptionText(const QString& text) {
  DigitizerMenus& menus = GetDigitizerState().menus;
  switch (m_option) {
    case 'S': {
      int value = 0;
      if (m_setupStep == 0) {
        if (GetIntInput(text, value) != 1)
          return;
        if (value < 1 || value > DigitizerMenus::kMaxAreaNumber) {
          RefuseOutOfRange(text, 1, DigitizerMenus::kMaxAreaNumber);
          return;
        }
        m_areaNumber = value;
        m_setupStep = 1;
        // The next input is a corner, so a tablet point from before this question is no longer
        // fresh.
        GetDigitizerState().tabletPointFresh = false;
        return;
      }
      // At steps 1 and 2 the corners come through OnPointInput, and text that was not coordinates
      // is ignored here.
      if (m_setupStep < 3 || GetIntInput(text, value) != 1)
        return;
      if (value <= 0) {
        RefuseNotPositive(text);
        return;
      }
      if (m_setupStep == 3) {
        m_columns = value;
        m_setupStep = 4;
        return;
      }
      // The area is built only after the last answer, so leaving the setup early changes no
      // existing area. The value just read is the number of rows, the vertical boxes.
      CDigMenu area;
      area.number = m_areaNumber;
      area.columns = m_columns;
      area.rows = value;
      area.rectangle = m_setupRect;
      menus.AddOrReplaceArea(area);
      m_option = 0;
      return;
    }
    case 'E': {
      int value = 0;
      if (GetIntInput(text, value) != 1)
        return;
      if (!menus.ToggleArea(value))
        ShowMessageBox(QStringLiteral("Menu area must first be Setup"), MB_OK);
      m_option = 0;
      return;
    }
    case 'R':
      // Any answer that does not begin with Y counts as no.
      if (text.at(0).toUpper() == QLatin1Char('Y'))
        menus.RemoveAll();
      m_option = 0;
      return;
    case 'W': {
      Settings& s = S();
      const QChar c = text.at(0).toUpper();
      // Only the first letter decides: O is on, F is off, A is automatic. Automatic also switches
      // the digitizer on, so both flags are written in each case and no old combination remains.
      if (c == QLatin1Char('A')) {
        s.DigitizerMode = 1;
        s.DigitizerAutoMode = 1;
      } else if (c == QLatin1Char('F')) {
        s.DigitizerMode = 0;
        s.DigitizerAutoMode = 0;
      } else if (c == QLatin1Char('O')) {
        s.DigitizerMode = 1;
        s.DigitizerAutoMode = 0;
      } else {
        RefuseTypedInput(QStringLiteral("Type O, F or A"));
        return;
      }
      // Reached only after a valid letter; a refused one returns above and leaves the tablet
      // context alone.
      GetConfigServices().SetTabletContext(s.DigitizerMode != 0);
      m_option = 0;
      return;
    }
    case 'Z': {
      double scale = 0.0;
      if (GetRealInput(text, scale) != 1)
        return;
      // Zero cannot serve as a scale, so it stands for 1.0.
      S().TraceScale = scale != 0.0 ? scale : 1.0;
      m_option = 0;
      return;
    }
    case 'L':
      LoadMenuByName(text);
      m_option = 0;
      return;
    default:
      m_option = 0;
  }
}

// The menu name and folder are stored only after the file has been read, so a cancelled dialog or
// a failed load leaves the earlier ones in place.
void CDigitizerMenuCommand::LoadMenu() {
  DigitizerState& state = GetDigitizerState();
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Load Digitizer Menu");
  request.filter = QStringLiteral("Digitizer Menu Files (*.mnu)|*.mnu||");
  request.defaultExtension = QStringLiteral("MNU");
  request.initialFolder = state.menuFolder.isEmpty() ? GetDataFolder() : state.menuFolder;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  const QString path = answer.paths.first();
  if (!state.menus.LoadMenuFile(path)) {
    ShowMessageBox(QStringLiteral("Unable to open the menu file %1").arg(path), MB_OK | MB_ICONWARNING);
    return;
  }
  S().DigMenuName = path;
  // absolutePath gives no closing slash for an ordinary folder, and LoadMenuByName appends the
  // file name directly to this text.
  state.menuFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
}

void CDigitizerMenuCommand::LoadMenuByName(const QString& name) {
  DigitizerState& state = GetDigitizerState();
  // Only a name inside the menu folder: a macro's text names no other place.
  const QString base = QFileInfo(name).fileName();
  // A name that ends in a slash has no file part and loads nothing.
  if (base.isEmpty())
    return;
  const QString folder = state.menuFolder.isEmpty() ? GetDataFolder() : state.menuFolder;
  QString path = folder + base;
  // "plan" becomes "plan.mnu", "plan.MNU" stays as typed, and "plan.v2" becomes "plan.v2.mnu"
  // because its suffix is another one.
  if (QFileInfo(path).suffix().compare(QLatin1String("mnu"), Qt::CaseInsensitive) != 0)
    path += QStringLiteral(".mnu");
  if (!state.menus.LoadMenuFile(path)) {
    ShowMessageBox(QStringLiteral("Unable to open the menu file %1").arg(path), MB_OK | MB_ICONWARNING);
    return;
  }
  S().DigMenuName = path;
}

// ---- ".DA"

bool CDrawingAlignCommand::Start() {
  if (NoDigitizer())
    return true;
  // The old alignment is dropped at the start, so a cancel before the first pair is complete
  // leaves the default one.
  GetDigitizerState().alignment = TabletAlignment();
  GetDigitizerState().tabletPointFresh = false;
  // The old mode is not saved: OnCancel or ComputeAlignment sets the mode that holds afterwards.
  S().TraceMode = 0;
  return false;
}

QString CDrawingAlignCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Digitize 1st point > ");
    case 1:
      return QStringLiteral("Enter cooresponding 1st point on Screen> ");
    case 2:
      return QStringLiteral("Digitize 2nd point > ");
    default:
      return QStringLiteral("Enter cooresponding 2nd point on Screen> ");
  }
}

QString CDrawingAlignCommand::GetOptionLine() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("You MUST Digitize a Horizontal line");
    case 2:
      return QStringLiteral("[Digitizer Origin is set] - Hit <ESC> now to skip Scaling and Alignment");
    default:
      return QStringLiteral("[*Use mouse and NP for best results]");
  }
}

// Steps 0 and 2 take raw tablet points, steps 1 and 3 the matching drawing points exactly as
// given. The order matters, because the two pairs are matched by step alone.
CCommandResult CDrawingAlignCommand::OnPointInput(const CFPoint& point) {
  DigitizerState& state = GetDigitizerState();
  switch (GetStep()) {
    case 0:
      m_tablet1 = state.TakeRawPoint(point);
      break;
    case 1:
      m_drawing1 = point;
      break;
    case 2:
      m_tablet2 = state.TakeRawPoint(point);
      break;
    default:
      m_drawing2 = point;
      // The result must be stored before the command ends, as nothing computes it afterwards.
      ComputeAlignment();
      EndCommand();
      return {};
  }
  NextStep();
  UpdatePromptBar(kPromptBar, QString());
  UpdatePromptBar(kOptionBar, QString());
  return {};
}

void CDrawingAlignCommand::OnCancel() {
  Settings& s = S();
  // Step 2 means that the first pair is complete. The IsEnded test keeps a cancel that arrives
  // after the end from overwriting the computed alignment.
  if (GetStep() >= 2 && !IsEnded()) {
    // The origin is set; the old scale and no turn stay.
    TabletAlignment& a = GetDigitizerState().alignment;
    // The origin is stored as an offset with its sign turned: a first tablet point of (2, 3) gives
    // (-2, -3), and adding the two gives zero.
    a.tabletOrigin = CFPoint(-m_tablet1.x, -m_tablet1.y);
    a.drawingOrigin = m_drawing1;
    a.angle = 0.0;
    s.TraceMode = 1;
  } else if (!IsEnded()) {
    s.TraceMode = 0;
  }
  CCommand::OnCancel();
}

void CDrawingAlignCommand::ComputeAlignment() {
  // The leading :: selects the free function; without it the name would mean this member, which
  // takes no arguments.
  const AlignmentResult result = ::ComputeAlignment(m_tablet1, m_tablet2, m_drawing1, m_drawing2);
  if (!result.registered)
    ShowMessageBox(QString::fromLatin1(DigitizerTexts::kNotRegistered), MB_OK | MB_ICONWARNING);
  // Alignment and scale come from one result and are stored together, also after the warning
  // above.
  GetDigitizerState().alignment = result.alignment;
  S().TraceScale = result.traceScale;
  S().TraceMode = 1;
}

// ---- ".AA"

bool CActiveAreaCommand::Start() {
  if (NoDigitizer())
    return true;
  // Only the trace mode is saved, not the old area, so cancelling this command leaves no active
  // area set.
  S().ActiveArea.SetRectEmpty();
  // Must be read before the next line sets it to 0.
  m_traceMode = S().TraceMode;
  S().TraceMode = 0;
  GetDigitizerState().tabletPointFresh = false;
  return false;
}

QString CActiveAreaCommand::GetPrompt() const {
  return GetStep() == 0 ? QStringLiteral("Digitize first corner> ")
                        : QStringLiteral("Digitize next corner> ");
}

CCommandResult CActiveAreaCommand::OnPointInput(const CFPoint& point) {
  const CFPoint raw = GetDigitizerState().TakeRawPoint(point);
  if (GetStep() == 0) {
    m_first = raw;
    NextStep();
    UpdatePromptBar(kPromptBar, QString());
    return {};
  }
  const CFRect rectangle(m_first, raw);
  // An area without width or height would leave no room to point.
  if (!rectangle.HasArea()) {
    RefuseTypedInput(QStringLiteral("The corners must span an area"));
    return {};
  }
  m_rectangle = rectangle;
  S().ActiveArea = m_rectangle;
  EndCommand();
  return {};
}

// The flag makes this a single write although cancel and finish both call it, so a trace mode set
// after the first call is not overwritten.
void CActiveAreaCommand::RestoreTraceMode() {
  if (m_restored)
    return;
  m_restored = true;
  S().TraceMode = m_traceMode;
}

void CActiveAreaCommand::OnCancel() {
  RestoreTraceMode();
  CCommand::OnCancel();
}

void CActiveAreaCommand::OnFinish() {
  RestoreTraceMode();
  CCommand::OnFinish();
}

// "DM" posts the commands of the other two rows by their ids when the user types D or A.
constexpr CommandRow kDigitizerCommandsRows[] = {
    {"DM", CommandIds::kDM, RUNTIME_CLASS(CDigitizerMenuCommand), "Dig Settings/Menus", "Digitizer"},
    {".DA", CommandIds::kDotDA, RUNTIME_CLASS(CDrawingAlignCommand)},
    {".AA", CommandIds::kDotAA, RUNTIME_CLASS(CActiveAreaCommand)},
};
COMMAND_FAMILY(DigitizerCommands, CommandSet::kMain, kDigitizerCommandsRows)
