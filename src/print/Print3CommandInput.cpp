// What the user types in the print command: one-letter options in nested
// menus, values for the entries, the R keys, and Enter that prints.
#include "entities/CDrawObject.h"
#include "print/Print3Command.h"

#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <cmath>

namespace {

// Turns keys, typed text and timer ticks into actions of the print command. The open menu or entry
// is held in m_optionLetters: empty at the top, "T" inside a menu, "TW" inside an entry below it.
// OnChar passes a single letter straight to OnTextInput, which deals first with a run in progress,
// Escape and Enter, then hands a value to TakeValue or a letter to the method for the open menu.
// Those methods change the shared Settings and the device, and set the next state. Each path also
// decides whether a running macro may go on or must wait for the print delay.
constexpr unsigned kEscapeChar = 27;
constexpr unsigned kEnterChar = 13;
constexpr unsigned kLineFeedChar = 10;
constexpr unsigned kTabChar = 9;
constexpr unsigned kBackspaceChar = 8;
constexpr unsigned kKeyR = 'R';
constexpr unsigned kKeyU = 'U';

// States listed here take a whole value; the others ("T", "TS", "TP", "E", "Z") are menus where
// one letter acts. A new entry needs its place in this list and a branch in TakeValue, or its
// first character is taken as a menu letter.
bool IsValueState(const QString& s) {
  static const QStringList kEntries = {QStringLiteral("S"),  QStringLiteral("TW"), QStringLiteral("TL"),
                                       QStringLiteral("TC"), QStringLiteral("TO"), QStringLiteral("TR"),
                                       QStringLiteral("ES"), QStringLiteral("EL"), QStringLiteral("O")};
  return kEntries.contains(s);
}

}  // namespace

bool CPrint3Command::IsWaitingForValue() const {
  return IsValueState(m_optionLetters);
}

bool CPrint3Command::OnChar(unsigned character) {
  if (character == kTabChar && m_optionLetters == QLatin1String("TO")) {
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                                             QStringLiteral("Print/Plot File Folder"),
                                                             GetSettingValues()->PlotPath);
    // A cancelled dialog returns an empty string: the stored path stays, the entry stays open and
    // the Tab still counts as used.
    if (!folder.isEmpty())
      TakeValue(folder);
    return true;
  }
  // Returning false leaves these keys to the caller, so Enter and Escape do not arrive in
  // OnTextInput as letters.
  if (character == kEscapeChar || character == kEnterChar || character == kLineFeedChar ||
      character == kTabChar || character == kBackspaceChar)
    return false;
  // A value being typed goes to the command line; a letter acts at once.
  if (IsWaitingForValue() || character < 32)
    return false;
  OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

bool CPrint3Command::OnKeyPress(unsigned key, bool shift, bool ctrl) {
  // Works only at the top level and outside plot mode, since it rebuilds printer settings.
  if (key == kKeyU && shift && !ctrl && m_optionLetters.isEmpty() && !m_plotMode) {
    ResetDefaultPrinterSettings(true);
    return true;
  }
  // With a menu or entry open the key is left alone. If Shift and Ctrl are both held, Shift
  // decides the direction.
  if (key != kKeyR || !m_optionLetters.isEmpty() || (!shift && !ctrl))
    return false;
  // Shift+R turns the paper a quarter clockwise, Ctrl+R anticlockwise; a
  // plain R is the typed toggle.
  StepRotation(shift ? -1 : 1);
  return true;
}

// With ask false the reset runs without the question. The stored pair is removed before the read,
// because a pair still on disk would be read back instead of built anew.
void CPrint3Command::ResetDefaultPrinterSettings(bool ask) {
  if (ask &&
      ShowMessageBox(QStringLiteral("Shift + page setUp will reset the default printer.\n\nIf you are having trouble "
                                    "getting into Page Setup\nyou should try resetting the default printer.\n\n"
                                    "Reset default printer now?"),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CPrintSettingsFiles files;
  const QDir folder(files.Folder());
  QFile::remove(folder.filePath(QStringLiteral("Default.pra")));
  QFile::remove(folder.filePath(QStringLiteral("Default.prb")));
  // The reader builds the pair anew from the default printer.
  m_device = CPrinterDeviceSettings();
  m_settingsText.Clear();
  files.ReadPrintSettingsPair(QStringLiteral("Default"), m_device, m_settingsText, m_settingsValues,
                              GetPrinterSystem());
  // If the read leaves no device block, the default printer is asked for directly, so the page
  // metrics below have a device to work from.
  if (!m_device.HasDeviceBlock())
    m_device.UseDefaultPrinter(GetPrinterSystem());
  ComputePageMetrics();
  Redraw(false);
}

void CPrint3Command::OnCommandTimer(unsigned id) {
  if (id == kRotateTimer) {
    ToggleRotation();
  } else if (id == kDialogActionsTimer) {
    RunDialogActions();
  } else if (id == kTabListTimer) {
    TabListStep();
  } else if (id == kPanelResultTimer || id == kPanelPlaceTimer || id == kPanelPreviewTimer ||
             id == kPanelShowTimer || id == kPanelCopiesTimer) {
    OnLayoutPanelTimer(id);
  } else if (id == kPrintDelayTimer && m_printDelayOn) {
    // Counts ticks down and restarts the timer until none are left: from 3, two ticks restart it
    // and the third clears the flag and resumes the macro. The flag must be cleared there, or
    // GoOnWithMacro would keep holding the macro back.
    if (--m_printDelay > 0) {
      StartTimer(kPrintDelayTimer, kPrintDelayTickMs);
    } else {
      m_printDelayOn = false;
      ResumeMacro();
    }
    UpdatePromptBar(kOptionBar, QString());
  }
}

void CPrint3Command::GoOnWithMacro() {
  if (m_printDelayOn)
    SetMacroContinue(0);  // the delay's last tick lets the macro go on
  else
    ResumeMacro();
}

// Goes up one level by dropping the last letter: "TW" becomes "T", "T" becomes empty. At the top
// the state stays empty and just the input text is cleared.
void CPrint3Command::BackOut() {
  m_drivenFromBar = false;
  if (!m_optionLetters.isEmpty())
    m_optionLetters.chop(1);
  SetInputText(QString(), true);
}

bool CPrint3Command::OnTextInput(const QString& input) {
  // During a run input is swallowed, so nothing typed can change settings or start a second print.
  if (m_running)
    return true;
  if (m_tabListPrinting) {
    QString typed = input;
    BeginTextInput(typed);
    // Only Escape reaches a list being printed: it may stop the rest.
    if (IsEscapeTyped() && ShowMessageBox(QStringLiteral("Abort Print?"), MB_YESNO | MB_ICONQUESTION) == IDYES)
      m_abortList = true;
    return true;
  }
  QString text = input;
  // Sets what IsEscapeTyped reports and may change the text, so it has to come before the tests
  // below.
  const int hasText = BeginTextInput(text);
  // An "R" still waiting: a "D" makes it the redraw.
  if (IsTimerRunning(kRotateTimer)) {
    StopTimer(kRotateTimer);
    if (hasText != 0 && text.startsWith(QLatin1Char('D'), Qt::CaseInsensitive)) {
      PostRedraw(Host());
      return true;
    }
    // Any other input ends the wait: the pending rotation is done first, then the input is handled
    // as usual. "R" followed by "T" rotates and then opens the T menu.
    ToggleRotation();
  }
  if (IsEscapeTyped()) {
    if (m_optionLetters.isEmpty() && m_layoutPanel) {
      // Escape closes the panel and keeps the command.
      CloseLayoutPanel();
      RefreshFromTabSettings();
      return true;
    }
    // Escape leaves one level at a time, so the command can end only from the top with no panel
    // open.
    if (m_optionLetters.isEmpty())
      return false;  // the processor ends the command
    if (m_originMode)
      LeaveOriginMode(true);
    else
      BackOut();
    GoOnWithMacro();
    return true;
  }
  if (hasText == 0) {
    // Plot mode is tested before the number of drawings, so there Enter plots just the current
    // tab. With PrintMessage off no question is asked; an answer other than Yes skips the output
    // but still lets the macro go on.
    if (m_optionLetters.isEmpty() && m_plotMode) {
      if (!GetSettingValues()->PrintMessage ||
          ShowMessageBox(FormatPlotterInfo(), MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES)
        PlotCurrentTab();
      GoOnWithMacro();
      return true;
    }
    if (m_optionLetters.isEmpty() && m_drawingTabs > 1) {
      // Several drawings: which of them, then the list.
      AskAndPrintTabs();
      GoOnWithMacro();
      return true;
    }
    if (m_optionLetters.isEmpty()) {
      // Enter at the top prints.
      if (!GetSettingValues()->PrintMessage ||
          ShowMessageBox(FormatPrinterInfo(), MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES)
        PrintCurrentTab();
      GoOnWithMacro();
      return true;
    }
    // Enter in a menu backs out; in an entry it keeps the value shown.
    if (m_originMode)
      LeaveOriginMode(true);
    else if (IsWaitingForValue())
      m_optionLetters = m_optionLetters.size() > 1 ? m_optionLetters.left(1) : QString();
    else
      BackOut();
    // Enter in "ES" or "EL" has just left "E", which is cleared as well, so it returns to the top.
    // Escape goes through BackOut instead and stops in the "E" menu.
    if (m_optionLetters == QLatin1String("E") || m_optionLetters == QLatin1String("S"))
      m_optionLetters.clear();
    GoOnWithMacro();
    return true;
  }
  if (IsWaitingForValue()) {
    TakeValue(text);
    return true;
  }
  // Only the first character counts, in either case. "TW" given as one text opens just the T menu;
  // the W needs a call of its own, which is why TypeFromBar sends letters singly.
  const QChar letter = text.at(0).toUpper();
  const QString state = m_optionLetters;
  bool taken = false;
  if (state.isEmpty())
    taken = TopLetter(letter);
  else if (state == QLatin1String("T"))
    taken = OptionsLetter(letter);
  else if (state == QLatin1String("TS"))
    taken = StampLetter(letter);
  else if (state == QLatin1String("TP"))
    taken = PdfLetter(letter);
  else if (state == QLatin1String("E"))
    taken = SettingsLetter(letter);
  else if (state == QLatin1String("Z"))
    taken = ZoomLetter(letter);
  // An unknown letter in a menu closes one level: "TS" falls back to "T". At the top it is
  // ignored, though still reported as handled.
  if (!taken && !state.isEmpty())
    BackOut();
  SetMacroContinue(m_printDelayOn ? 0 : 1);
  return true;
}

bool CPrint3Command::TopLetter(QChar letter) {
  Settings& configuration = *GetSettingValues();
  switch (letter.unicode()) {
    case 'C':
      Center();
      // The switch stays on, so RecomputePrintArea centers again on later changes.
      configuration.AlwaysCenter = 1;
      Redraw(false);
      return true;
    case 'F':
      Fit();
      Redraw(false);
      return true;
    case 'O':
      EnterOriginMode();
      return true;
    case 'R':
      // A macro gets its rotation at once. From the keyboard the letter waits for a possible "D",
      // and OnCommandTimer does the rotation if none comes.
      if (IsMacroStarted())
        ToggleRotation();
      else
        StartTimer(kRotateTimer, kRotateWaitMs);
      return true;
    case 'U':
      if (m_plotMode)
        PlotterSetup(true);
      else
        PageSetup();
      return true;
    case 'J': {
      QString error;
      CPrintSettingsFiles files;
      // The current settings are copied in first, so the pair is written with them. A result other
      // than 0 is a failure, and then the job file is not written.
      m_settingsValues.TakeFrom(configuration);
      if (files.WritePrintSettingsPair(configuration.PrinterSettingsName, m_device, m_settingsText,
                                       m_settingsValues, &error) != 0)
        ShowMessageBox(error, MB_OK | MB_ICONWARNING);
      else if (m_drawingTabs > 1 && m_layoutTabs == 0)
        SaveJobFile();
      return true;
    }
    case 'B':
      if (m_plotMode || (m_drawingTabs < 2 && m_layoutTabs == 0))
        return false;
      // Layout tabs take precedence: with some present the panel is toggled, even if there are
      // several drawings too.
      if (m_layoutTabs > 0)
        ToggleLayoutPanel();
      else
        ShowBatchOptions();
      return true;
    case 'E':
    case 'S':
    case 'T':
    case 'Z':
      // "S" goes straight to a value entry; the other three open menus.
      m_optionLetters = QString(letter);
      SetInputText(QString(), true);
      return true;
    default:
      return false;
  }
}

bool CPrint3Command::OptionsLetter(QChar letter) {
  Settings& c = *GetSettingValues();
  switch (letter.unicode()) {
    case 'A':
      c.AllToBlack = c.AllToBlack ? 0 : 1;
      break;
    case 'U':
      // Shares the pane's switch, which also turns AllToBlack off when the table just enabled maps
      // colors.
      FlipUsePenTable();
      break;
    case 'M':
      c.PrintMessage = c.PrintMessage ? 0 : 1;
      break;
    case 'B':
      SetPreviewWhiteBackground(c.PreviewWhiteBackground == 0);
      break;
    case 'O':
      m_optionLetters = QStringLiteral("TO");
      SetInputText(c.PlotPath, false);
      return true;
    case 'C':
    case 'L':
    case 'P':
    case 'R':
    case 'S':
    case 'W':
      // "TS" and "TP" are further menus, the rest are entries. The letter is already upper case,
      // as the state comparisons need.
      m_optionLetters = QStringLiteral("T") + letter;
      SetInputText(QString(), true);
      return true;
    default:
      return false;
  }
  // A toggle closes the menu.
  m_optionLetters.clear();
  return true;
}

bool CPrint3Command::StampLetter(QChar letter) {
  Settings& c = *GetSettingValues();
  // Turning a part on also turns the stamp on, since the part would not show otherwise; turning a
  // part off leaves the stamp as it is.
  auto partOn = [&c](int& part) {
    part = part ? 0 : 1;
    if (part)
      c.StampEnable = 1;
  };
  switch (letter.unicode()) {
    case 'E':
      c.StampEnable = c.StampEnable ? 0 : 1;
      break;
    case 'F':
      partOn(c.StampFilename);
      break;
    case 'T':
      partOn(c.StampTime);
      break;
    case 'S':
      partOn(c.StampScale);
      break;
    case 'D':
      // off, then month first, then day first, then off again
      if (c.StampDateMDY) {
        c.StampDateMDY = 0;
        c.StampDateDMY = 1;
      } else if (c.StampDateDMY) {
        c.StampDateDMY = 0;
      } else {
        c.StampDateMDY = 1;
      }
      if (c.StampDateMDY || c.StampDateDMY)
        c.StampEnable = 1;
      break;
    case 'L':
      c.StampLocation = c.StampLocation == 1 ? 0 : 1;
      c.StampEnable = 1;
      break;
    case 'Z':
      // Steps 1, 2, 3, 4 and back to 1; a stored size outside that range also becomes 1.
      c.StampSize = c.StampSize >= 1 && c.StampSize < 4 ? c.StampSize + 1 : 1;
      c.StampEnable = 1;
      break;
    default:
      return false;
  }
  // Stays in the T menu, unlike the toggles of OptionsLetter, which return to the top.
  m_optionLetters = QStringLiteral("T");
  return true;
}

bool CPrint3Command::PdfLetter(QChar letter) {
  Settings& c = *GetSettingValues();
  switch (letter.unicode()) {
    case 'M':
      c.PDFMultiPage = c.PDFMultiPage ? 0 : 1;
      break;
    case 'S':
      c.PDF_SaveAsDialog = c.PDF_SaveAsDialog ? 0 : 1;
      break;
    case 'V':
      c.ViewPDFMessage = c.ViewPDFMessage ? 0 : 1;
      break;
    default:
      return false;
  }
  m_optionLetters = QStringLiteral("T");
  return true;
}

bool CPrint3Command::SettingsLetter(QChar letter) {
  Settings& c = *GetSettingValues();
  switch (letter.unicode()) {
    case 'U':
      c.UsePrinterSettings = c.UsePrinterSettings ? 0 : 1;
      // The device is read after the switch has changed, and the metrics after the device, so the
      // redraw shows the page now in force.
      ReadDevice();
      ComputePageMetrics();
      Redraw(false);
      m_optionLetters.clear();
      return true;
    case 'L':
    case 'S':
      m_optionLetters = QStringLiteral("E") + letter;
      SetInputText(QString(), true);
      return true;
    default:
      return false;
  }
}

bool CPrint3Command::ZoomLetter(QChar letter) {
  // Cleared before the letter is looked at, so the posted zoom commands find no menu open and an
  // unknown letter simply closes it.
  m_optionLetters.clear();
  switch (letter.unicode()) {
    case 'A':
      Redraw(false);
      return true;
    case 'P':
      Redraw(true);
      return true;
    case 'I':
      PostCommand(CommandIds::kZI);
      return true;
    case 'O':
      PostCommand(CommandIds::kZO);
      return true;
    case 'W':
      PostCommand(CommandIds::kZW);
      return true;
    case 'M':
      PostCommand(CommandIds::kZV);
      return true;
    case 'F':
      m_fastRedraw = !m_fastRedraw;
      Redraw(false);
      PostRedraw(Host());
      return true;
    default:
      return true;
  }
}

// An early return leaves the entry open and skips AcceptInput at the end, so a value that fails to
// parse changes nothing and can be typed again.
void CPrint3Command::TakeValue(const QString& text) {
  Settings& c = *GetSettingValues();
  const QString state = m_optionLetters;
  if (state == QLatin1String("O")) {
    // The parsed point comes back as a pick.
    if (ParsePoint(text) == 0)
      ShowPromptMessage(QStringLiteral("[Invalid point: %1]").arg(text));
    return;
  }
  if (state == QLatin1String("S")) {
    double scale = m_placement.GetPrintScale();
    if (GetNonZeroInput(text, scale) != 1)
      return;  // stays open for another try
    if (!SetScale(scale)) {
      ShowPromptMessage(QStringLiteral("[The print scale must be above 0]"));
      return;
    }
    Redraw(true);
    m_optionLetters.clear();
  } else if (state == QLatin1String("TW") || state == QLatin1String("TL")) {
    double value = 0.0;
    if (GetRealInput(text, value) != 1)
      return;
    // A negative number restores the default: -1 gives a multiplier of 1.0 here, or a width of
    // 0.25 below.
    if (state == QLatin1String("TW"))
      c.LineWidthMultiplier = value < 0.0 ? 1.0 : value;
    else
      c.PrintedLineWidth = value < 0.0 ? 0.25 : value;
    // An entry opened from a bar returns to the top, one reached by typing to its menu. The flag
    // is cleared only after this choice.
    m_optionLetters = m_drivenFromBar ? QString() : QStringLiteral("T");
  } else if (state == QLatin1String("TC")) {
    int copies = 0;
    if (GetIntInput(text, copies) != 1)
      return;
    m_device.SetCopies(copies < 0 ? 1 : copies);
    m_optionLetters = m_drivenFromBar ? QString() : QStringLiteral("T");
  } else if (state == QLatin1String("TR")) {
    double degrees = 0.0;
    if (GetAngleInput(text, degrees) != 1)
      return;
    // Typed in degrees, kept in radians: 90 becomes about 1.5708. With rotation off the angle is
    // only stored, and the page is not redrawn.
    m_angle = degrees * M_PI / 180.0;
    c.RotateAng = m_angle;
    if (m_rotateOn) {
      ApplyRotation();
      Center();
      Redraw(false);
    }
    m_optionLetters = QStringLiteral("T");
  } else if (state == QLatin1String("TO")) {
    // cleanPath drops a trailing slash before one is added, so "plots" and "plots/" both store
    // "plots/".
    QString folder = QDir::cleanPath(text.trimmed());
    if (folder.isEmpty())
      return;
    c.PlotPath = folder + QLatin1Char('/');
    m_optionLetters = QStringLiteral("T");
  } else if (state == QLatin1String("ES") || state == QLatin1String("EL")) {
    QString name = text.trimmed();
    // A blank name means the pair now in use; with none in use either, the entry stays open.
    if (name.isEmpty())
      name = c.PrinterSettingsName;
    if (name.isEmpty())
      return;
    CPrintSettingsFiles files;
    if (state == QLatin1String("ES")) {
      QString error;
      m_settingsValues.TakeFrom(c);
      if (files.WritePrintSettingsPair(name, m_device, m_settingsText, m_settingsValues, &error) != 0) {
        ShowMessageBox(error, MB_OK | MB_ICONWARNING);
        return;
      }
      // Taken over only after the write has succeeded, so a failed save keeps the former name.
      c.PrinterSettingsName = name;
    } else {
      c.PrinterSettingsName = name;
      c.UsePrinterSettings = 1;
      ReadDevice();
      ComputePageMetrics();
      // The page size may have changed with the device, so the paper is placed again on the same
      // origin.
      m_placement.PlacePaper(m_placement.GetOrigin());
      Redraw(false);
    }
    m_optionLetters.clear();
  }
  m_drivenFromBar = false;
  SetInputText(QString(), true);
  AcceptInput(1);
}
