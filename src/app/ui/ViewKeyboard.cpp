// The drawing view's keyboard: pre-translation of clipboard keys, key-down
// and key-up handling (cursor steps, tab switching, Ctrl and Shift taps) and
// typed characters for the command processor with the Escape-twice reset.
#include "app/ui/CVantroView.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/DrawingTabsAccess.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/SideMenuTarget.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/SnapOffsetDialog.h"
#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "macro/CDebugger.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

namespace vk {
constexpr int kTab = 9;
constexpr int kClear = 12;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kMenu = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPrior = 33;
constexpr int kNext = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kInsert = 45;
constexpr int kDelete = 46;
constexpr int kAdd = 107;
constexpr int kSubtract = 109;
constexpr int kF1 = 112;
constexpr int kF8 = 119;
constexpr int kGrave = 0xC0;
}  // namespace vk

constexpr char16_t kEscapeChar = 27;
constexpr char16_t kEnterChar = 13;
constexpr char16_t kTabChar = 9;
constexpr qint64 kTapMs = 250;
constexpr qint64 kMacroEscapeMs = 220;

qint64 SteadyMilliseconds() {
  static QElapsedTimer timer;
  if (!timer.isValid())
    timer.start();
  return timer.elapsed();
}

}  // namespace

int CVantroView::VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9 && !keypad)
    return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return vk::kF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vk::kTab;
    case Qt::Key_Clear:
      return vk::kClear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Shift:
      return vk::kShift;
    case Qt::Key_Control:
      return vk::kControl;
    case Qt::Key_Alt:
      return vk::kMenu;
    case Qt::Key_Escape:
      return vk::kEscape;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_PageUp:
      return vk::kPrior;
    case Qt::Key_PageDown:
      return vk::kNext;
    case Qt::Key_End:
      return vk::kEnd;
    case Qt::Key_Home:
      return vk::kHome;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Insert:
      return vk::kInsert;
    case Qt::Key_Delete:
      return vk::kDelete;
    case Qt::Key_Plus:
      return keypad ? vk::kAdd : 0;
    case Qt::Key_Minus:
      return keypad ? vk::kSubtract : 0;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return vk::kGrave;
    default:
      return 0;
  }
}

// ---- Pre-translation

void CVantroView::SendCommandCode(const QString& code) {
  if (!m_processor)
    return;
  // A command that is not built yet says so instead of doing nothing.
  if (const quint32 id = m_processor->GetCommandTable().GetCommandId(code); id != 0)
    m_processor->GetHost().SendCommand(int(id));
  else
    m_processor->ReportUnknownCommand(code);
}

bool CVantroView::PreTranslateKey(const QKeyEvent& event) {
  const int key = VirtualKeyOf(event);
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  if (event.type() == QEvent::KeyRelease) {
    if (key == vk::kControl)
      m_clipboardKey = false;
    return false;
  }
  if (event.type() != QEvent::KeyPress || key <= 20)
    return false;
  if (CCommand* top = m_processor ? m_processor->GetCurrentCommand() : nullptr;
      top && top->OnKeyPress(unsigned(key), shift, ctrl))
    return true;
  EndCtrlTiming();
  const auto paste = [this] {
    SendCommandCode(m_processor && m_processor->IsIdle() ? QStringLiteral("/PASTE")
                                                         : QStringLiteral("/PASTECMDLN"));
  };
  if (key == vk::kEscape && GetMacroProcessor().IsActive()) {
    // A second Escape soon after the first stops the macro; the key goes on.
    const qint64 now = m_keyClock ? m_keyClock() : SteadyMilliseconds();
    ++m_macroEscCount;
    if (m_macroEscCount > 1 && m_lastEscTime >= 0 && now - m_lastEscTime < kMacroEscapeMs) {
      StopMacroByEscape();
      m_macroEscCount = 0;
    }
    m_lastEscTime = now;
    return false;
  }
  if (key == vk::kInsert && shift && !ctrl) {
    paste();
    return true;
  }
  if (!ctrl || shift)
    return false;
  switch (key) {
    case 'C':
      // Inside a macro Ctrl+C asks to stop it; it never copies then.
      if (GetMacroProcessor().IsActive()) {
        if (ShowMessageBox(QStringLiteral("Are you sure you want to cancel the Macro?"), MB_YESNO) == IDYES)
          StopMacroByEscape();
        return true;
      }
      m_clipboardKey = true;
      SendCommandCode(QStringLiteral("/COPY"));
      return true;
    case 'X':
      m_clipboardKey = true;
      SendCommandCode(QStringLiteral("/CUT"));
      return true;
    case 'V':
      m_clipboardKey = true;
      paste();
      return true;
    default:
      return false;
  }
}

void CVantroView::StopMacroByEscape() {
  if (!m_processor)
    return;
  m_processor->GetHost().AbortAllMacros();
  m_processor->CancelCommand();
  m_processor->CancelCommand();
}

// ---- Key down and up

bool CVantroView::DropsKeyWhileMacroStops(int key, bool ctrl) {
  const CMacroProcessor& macro = GetMacroProcessor();
  if (!macro.IsActive() || macro.IsDebugging() || !macro.IsStopRequested())
    return false;
  return !(ctrl && QChar(char16_t(key)).toUpper() == u'C');
}

void CVantroView::OnKeyDown(int key, int /*repeat*/, bool shift, bool ctrl, bool alt) {
  if (key == vk::kEscape && m_magnifierMode && !m_Magnifier.IsDragging())
    ToggleMagnifierMode();
  if (key == vk::kTab) {
    // With snap-offset nodes on show, Tab opens their options, unless the
    // layer side menu takes it to its search box.
    if (m_snapTracker->HasOffsetNodes()) {
      if (!m_sideMenu || !m_sideMenu->FocusSearch())
        RunSnapOffsetDialog();
    }
    else
      EndCtrlTiming();
  }
  if (key == vk::kGrave && shift) {
    if (!GetMacroProcessor().IsActive() && m_processor) {
      m_processor->SetFollowUpCommand(CommandIds::kShiftGraveFollowUp);
      SetPrompt(QStringLiteral("[Persistent command set - Shift + Command will also work - ESC to cancel]"));
    }
    return;
  }
  if (DropsKeyWhileMacroStops(key, ctrl))
    return;
  if (!shift && !ctrl && m_sideMenu && GetConfiguration()->TandemCursor) {
    // Paging and stepping keys go to the open side menu.
    switch (key) {
      case vk::kPrior:
      case vk::kNext:
        m_sideMenu->PageScroll(key == vk::kNext);
        return;
      case vk::kHome:
        m_sideMenu->PickHighlighted();
        return;
      case vk::kUp:
        m_sideMenu->SelectPrevious();
        return;
      case vk::kDown:
        m_sideMenu->SelectNext();
        return;
      default:
        break;
    }
  }
  CCommand* command = m_processor ? m_processor->GetCurrentCommand() : nullptr;
  const bool waitsForValue = command && command->IsWaitingForValue();
  switch (key) {
    case vk::kTab:
      if (ctrl && m_tabs && m_tabs->TabCount() > 1) {
        const int count = m_tabs->TabCount();
        m_tabs->SelectTab((m_tabs->CurrentTab() + (shift ? count - 1 : 1)) % count);
      }
      return;
    case vk::kShift:
      if (!ctrl)
        BeginShiftTap();
      return;
    case vk::kControl:
      BeginCtrlTap();
      return;
    case vk::kPrior:
    case vk::kNext:
      if (shift)
        KeypadPan(key);
      return;
    case vk::kEnd:
    case vk::kHome:
      if (shift && !waitsForValue)
        KeypadPan(key);
      return;
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
      if (waitsForValue) {
        command->OnKeyDown(unsigned(key));
        return;
      }
      if (shift)
        KeypadPan(key);
      else
        StepCursor(key);
      return;
    case vk::kClear:
      SaveNowFromKeypad();
      return;
    case vk::kDelete:
      if (command)
        command->OnKeyDown(unsigned(key));
      return;
    case vk::kF8:
      // While the debugger is open F8 steps it: a key macro typed now would
      // land in the macro being stepped.
      if (!shift && !ctrl && StepMacroDebuggerIfOpen())
        return;
      RunKeyMacro(key, shift, ctrl, alt);
      return;
    case vk::kF1:
      if (!shift && !ctrl && !alt && GetConfiguration()->ReserveF1Help) {
        if (CMainFrame* frame = GetMainFrame())
          frame->Requests().Handle(int(FrameRequest::kShowHelp), 0);
        return;
      }
      RunKeyMacro(key, shift, ctrl, alt);
      return;
    default:
      RunKeyMacro(key, shift, ctrl, alt);
      return;
  }
}

bool CVantroView::RunKeyMacro(int key, bool shift, bool ctrl, bool alt) {
  if (!m_processor)
    return false;
  // Alt with a letter types into the text commands instead.
  if (alt && key >= 'A' && key <= 'Z') {
    QString code;
    if (m_processor->GetCurrentCommandCode(code) &&
        QStringList{QStringLiteral("TL"), QStringLiteral("TE"), QStringLiteral("TA"), QStringLiteral("QE")}.contains(
            code, Qt::CaseInsensitive))
      return false;
  }
  const QString macro = GetConfiguration()->GetButtonMacro(shift, ctrl, alt, key, true);
  if (macro.isEmpty())
    return false;
  m_macroKeyCtrl = ctrl;
  TypeMacroText(*m_processor, macro);
  return true;
}

QString CVantroView::ButtonMacroFor(int number, unsigned flags) const {
  const bool alt = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
  return GetConfiguration()->GetButtonMacro((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0, alt, number, false);
}

bool CVantroView::RunButtonMacro(int number, unsigned flags) {
  if (!m_processor)
    return false;
  const QString macro = ButtonMacroFor(number, flags);
  if (macro.isEmpty())
    return false;
  TypeMacroText(*m_processor, macro);
  return true;
}

void CVantroView::OnKeyUp(int key) {
  if (key == vk::kControl)
    EndCtrlTap();
  else if (key == vk::kShift)
    EndShiftTap();
}

void CVantroView::KeypadPan(int key) {
  constexpr int kWheelDelta = 120;  // one notch of the wheel
  // The cursor goes half the client's smaller side from the centre, towards
  // the key's side or corner, and a Shift wheel step there pans that way.
  const int a = std::min(width(), height()) / 2;
  const POINT centre{width() / 2, height() / 2};
  struct Step {
    int key;
    int dx;
    int dy;
    bool forwards;
  };
  static constexpr Step kSteps[] = {
      {vk::kPrior, 1, -1, true}, {vk::kNext, 1, 1, false},  {vk::kEnd, -1, 1, false},
      {vk::kHome, -1, -1, true}, {vk::kLeft, -1, 0, false}, {vk::kUp, 0, -1, true},
      {vk::kRight, 1, 0, true},  {vk::kDown, 0, 1, false},
  };
  for (const Step& step : kSteps) {
    if (step.key != key)
      continue;
    const POINT at{centre.x + step.dx * a, centre.y + step.dy * a};
    if (isVisible())
      QCursor::setPos(mapToGlobal(QPoint(at.x, at.y)));
    m_mousePos = at;
    WheelStep(MK_SHIFT, step.forwards ? kWheelDelta : -kWheelDelta, at, true);
    return;
  }
}

void CVantroView::SaveNowFromKeypad() {
  CMainFrame* frame = GetMainFrame();
  if (frame && frame->FindView() == this && frame->CanAutoSave(false))
    frame->DoAutoSave();
}

void CVantroView::BeginCtrlTap() {
  if (m_ctrlCombined || !GetConfiguration()->AutoSnapCtrlKeyToggle || m_ctrlMeasuring)
    return;
  m_ctrlStart = m_keyClock ? m_keyClock() : SteadyMilliseconds();
  m_ctrlMeasuring = true;
}

void CVantroView::EndCtrlTap() {
  m_ctrlCombined = false;
  if (GetConfiguration()->AutoSnapCtrlKeyToggle && m_ctrlMeasuring) {
    const qint64 now = m_keyClock ? m_keyClock() : SteadyMilliseconds();
    if (now - m_ctrlStart < kTapMs)
      SendCommandCode(QStringLiteral("/AST"));
  }
  m_ctrlMeasuring = false;
}

void CVantroView::EndCtrlTiming() {
  m_ctrlMeasuring = false;
  m_ctrlCombined = true;
}

void CVantroView::BeginShiftTap() {
  if (m_shiftMeasuring)
    return;
  m_shiftStart = m_keyClock ? m_keyClock() : SteadyMilliseconds();
  m_shiftMeasuring = true;
}

void CVantroView::EndShiftTap() {
  // The running command's answer to a Shift tap comes with the snap-offset dialog.
  m_shiftMeasuring = false;
}

void CVantroView::StepCursor(int key) {
  const CConfiguration& c = *GetConfiguration();
  const double base = c.OrthoMode ? c.OrthoAngle : 0.0;
  double length = c.GridSizeX;
  double angle = base;
  switch (key) {
    case vk::kLeft:
      angle = base + std::numbers::pi;
      break;
    case vk::kUp:
      length = c.GridSizeY;
      angle = base + std::numbers::pi / 2.0;
      break;
    case vk::kDown:
      length = c.GridSizeY;
      angle = base - std::numbers::pi / 2.0;
      break;
    default:
      break;
  }
  const CFPoint from = m_mouseInfo.GetCursorPoint();
  const CFPoint to(from.x + length * std::cos(angle), from.y + length * std::sin(angle));
  TrackMouse(0, to, true);
  MoveCursorToWorldPoint(m_mouseInfo.GetCursorPoint());
  m_mouseInfo.ClearDragging();
}

// ---- Typed characters

bool CVantroView::OnGraveKey(char16_t& character) {
  if (character != u'`' || !m_processor)
    return false;
  const QString macro = GetConfiguration()->GraveKeyMacro;
  if (macro.isEmpty()) {
    // Quick Select on an empty command line.
    if (!m_processor->GetInputText().isEmpty() || !m_processor->IsIdle())
      return false;
    if (m_processor->IsKnownCommandId(CommandIds::kQS))
      m_processor->GetHost().PostCommand(int(CommandIds::kQS));
    else
      m_processor->ReportUnknownCommand(QStringLiteral("QS"));
    return true;
  }
  if (macro == QLatin1String("/;") || macro == QLatin1String("/")) {
    character = u'/';
    return false;
  }
  // "label,macro": the macro runs on an empty command line; after typed text
  // the key is typed.
  if (!m_processor->GetInputText().isEmpty())
    return false;
  const qsizetype comma = macro.indexOf(QLatin1Char(','));
  TypeMacroText(*m_processor, comma >= 0 ? macro.mid(comma + 1) : macro);
  return true;
}

bool CVantroView::OnHotKey(char16_t character) {
  int slot = -1;
  if (character >= u'A' && character <= u'Z')
    slot = character - u'A';
  else if (character >= u'0' && character <= u'9')
    slot = 26 + (character - u'0');
  const QString macro = slot >= 0 ? GetConfiguration()->WinKeyMacros.value(slot) : QString();
  // The slots the desktop keeps hold a comment, not a macro.
  if (!m_processor || macro.isEmpty() || macro.startsWith(QStringLiteral("; /* Reserved")))
    return false;
  TypeMacroText(*m_processor, macro);
  return true;
}

namespace {

// Tab on an empty command line: the snaps of the object under the cursor stay.
bool MakeSnapsSticky(CVantroView& view, bool commandRunning) {
  CSnapPreviewTracker& tracker = view.GetSnapTracker();
  tracker.SetView(&view.GetViewWorld());
  const CFPoint marker = view.GetMouseInfo().GetRawPoint();
  CDrawObject* under = tracker.GetHoveredSource() ? nullptr : view.FindObjectForSnap(marker, false);
  view.ShowCursorMarks(false);
  const bool made = tracker.MakeSticky(marker, commandRunning, under);
  view.ShowCursorMarks(true);
  return made;
}

}  // namespace

void CVantroView::OnChar(char16_t character, int repeat, bool shift, bool ctrl) {
  if (!m_processor)
    return;
  const bool wasIdle = m_processor->IsIdle();
  const bool inputWasEmpty = m_processor->GetInputText().isEmpty();
  if (OnGraveKey(character))
    return;
  if (character == kTabChar && !shift && !ctrl && inputWasEmpty && MakeSnapsSticky(*this, !wasIdle))
    return;
  if (character == kTabChar && !shift && !ctrl && m_snapTracker->HasOffsetNodes())
    return;
  CCommand* command = m_processor->GetCurrentCommand();
  const bool notTransparent = !command || !command->IsTransparent();
  if (!m_swallowNextChar)
    m_processor->CharInput(character, repeat, 0);
  m_swallowNextChar = false;
  CMacroProcessor& macro = GetMacroProcessor();
  if ((character == kEnterChar || character == kTabChar) && inputWasEmpty && notTransparent)
    macro.SetEntryStatus(-1);
  if (character != kEscapeChar) {
    m_escCount = 0;
    return;
  }
  // No move is skipped after Escape: a click that follows at once must be
  // taken where it lands, not where the cursor was.
  if (notTransparent)
    macro.SetEntryStatus(-2);
  macro.RequestStop();
  if (wasIdle)
    m_snapTracker->ClearOffsetNodes();
  if (++m_escCount >= 2) {
    ResetAfterDoubleEscape();
    return;
  }
  m_shiftMeasuring = false;
  m_ctrlMeasuring = false;
}

void CVantroView::ResetAfterDoubleEscape() {
  ShowCursorMarks(false);
  m_snapTracker->DropObjects();
  if (m_processor)
    m_processor->SetFollowUpCommand(0);
  m_escCount = 0;
  m_paintGuard = false;
  m_painting = false;
  m_ignoreButtons = false;
  m_mouseInfo.ClearDragging();
  m_snapTracker->ClearAll();
  if (GetConfiguration()->EscTwiceCancelViewportModes != 0)
    EndViewportModes();
  ShowCursorMarks(true);
}
