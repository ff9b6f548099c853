// The command processor's input roads: typed characters and the command line,
// and the drawing view's pointing events handed to the command on top.
#include "commands/CCommand.h"
#include "commands/CCommandLineSelection.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "app/CTranslationTable.h"
#include "commands/CMacroProcessor.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr char16_t kBackspaceChar = 8;
constexpr char16_t kTabChar = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kCarriageReturnChar = 13;
constexpr char16_t kEscapeChar = 27;
constexpr char16_t kSpace = 32;

// The main frame's timer that follows a click which started the default command.
constexpr int kTimerDefaultCommandClick = 61;
constexpr int kDefaultCommandClickMs = 100;

}  // namespace

// ---- Typed input

void CCommandProcessor::CharInput(char16_t character, int repeat, unsigned /*flags*/) {
  m_refusalShown = false;  // the step's prompt comes back with the typed text
  PostPromptRefresh();
  repeat = std::max(repeat, 1);
  // Keys typed before a posted command has begun, a posted point has
  // arrived or a posted end has run are meant for what follows, not for the
  // step that is ending.
  if (!m_postedStarts.empty() || m_postedPoints > 0 || m_postedEnds > 0) {
    m_typeAhead.append({character, repeat});
    return;
  }
  // A command may take keys at once; a letter that asks for a value pick the
  // step allows starts that pick without Enter.
  if (CCommand* command = GetCurrentCommand()) {
    if (command->OnChar(character))
      return;
    if (character > kSpace && command->OnPickLetterKey(QChar(character)) != 0)
      return;
  }
  switch (character) {
    case kEscapeChar:
      OnEscape();
      return;
    case kTabChar:
      if (CCommand* command = GetCurrentCommand(); command && command->OnTabInListDialog())
        return;
      [[fallthrough]];
    case kCarriageReturnChar:
    case kLineFeed: {
      const QString text = m_inputText;
      m_inputText.clear();
      OnEnter(text);
      return;
    }
    case kBackspaceChar:
      m_inputText.chop(repeat);
      return;
    case kSpace:
      if (m_inputText.isEmpty()) {
        if (CCommand* command = GetCurrentCommand())
          command->OnSpace();
        return;
      }
      break;
    default:
      if (character < kSpace)
        return;
      break;
  }
  m_inputText += QString(repeat, QChar(character));
}

void CCommandProcessor::ReplayTypeAhead() {
  // A replayed key may post another start: the rest waits for that one.
  while (m_postedStarts.empty() && m_postedPoints == 0 && m_postedEnds == 0 && !m_typeAhead.empty()) {
    const auto [character, repeat] = m_typeAhead.takeFirst();
    CharInput(character, repeat);
  }
}

void CCommandProcessor::HandleKey(int key, int repeat, int flags) {
  CharInput(static_cast<char16_t>(key), repeat, static_cast<unsigned>(flags));
}

void CCommandProcessor::OnEnter(const QString& text) {
  QString word = text.trimmed();
  CCommand* command = GetCurrentCommand();
  // A local letter of a translated option line stands for its English one;
  // a letter typed as a value stays as it is.
  if (command && word.size() == 1 && !command->IsWaitingForValue()) {
    if (CTranslationTable* table = m_host->GetTranslationTable()) {
      table->TranslatePromptLine(command->GetOptionLine());
      word = QString(table->TranslatePromptLetter(word[0]));
    }
  }
  // A single option letter goes to the running command first; a command that
  // does not take it leaves it to the table.
  const bool offered = command && !command->IsWaitingForValue() && command->IsOptionText(word);
  if (offered) {
    QPointer<CCommandWindow> window(&command->GetWindow());
    if (command->OnTextInput(word) || !window || GetCurrentCommand() != command)
      return;
  }
  // A command code starts its command, unless the running command waits for
  // a value that the word may be.
  if (!word.isEmpty() && (!command || !command->IsWaitingForValue())) {
    CCmdCreateContext context;
    // Macros reach the hidden codes too (".DREXIT2").
    if (m_table->Lookup(word, context) || (GetMacroProcessor().IsActive() && m_table->LookupHidden(word, context))) {
      RunCommand(context);
      return;
    }
  }
  if (command && !offered) {
    command->OnTextInput(word != text.trimmed() ? word : text);
    return;
  }
  if (!word.isEmpty())
    ReportUnknownCommand(word);
}

void CCommandProcessor::ReportUnknownCommand(const QString& word) {
  ErrorBeep();
  m_host->SetPrompt(QStringLiteral("[Unknown command: %1]").arg(word.toUpper()));
}

void CCommandProcessor::OnEscape() {
  m_inputText.clear();
  m_followUpCommandId = 0;
  CCommand* command = GetCurrentCommand();
  if (!command)
    return;
  // The command may back out of an option first; what it leaves cancels it.
  QPointer<CCommandWindow> window(&command->GetWindow());
  if (command->OnTextInput(QString(QChar(kEscapeChar))) || !window)
    return;
  if (GetCurrentCommand() == command && AllowsEscape())
    CancelCommand();
}

bool CCommandProcessor::PassText(const QString& text) {
  PostPromptRefresh();
  CCommand* command = GetCurrentCommand();
  return command && command->OnTextInput(text);
}

// ---- The prompt bars' texts

QString CCommandProcessor::LocalText(const QString& english) const {
  const CTranslationTable* table = m_host->GetTranslationTable();
  return table ? table->LocalText(english) : english;
}

QString CCommandProcessor::GetIdleLine() const {
  return LocalText(QStringLiteral("Command> ")) + m_inputText;
}

QString CCommandProcessor::GetTitleText() const {
  QString title;
  for (const auto& command : m_stack) {
    const QString own = command->GetTitle();
    if (own == QLatin1String("***"))
      return {};
    if (own.startsWith(QLatin1Char('!')))
      return LocalText(own.mid(1));
    title += LocalText(own) + QLatin1String("  ");
  }
  return title;
}

QString CCommandProcessor::GetPromptText() const {
  CCommand* command = GetCurrentCommand();
  // A command's prompt shows the typed text itself.
  if (!command)
    return GetIdleLine();
  const CTranslationTable* table = m_host->GetTranslationTable();
  return table ? table->LocalPrompt(command->GetPrompt(), m_inputText) : command->GetPrompt();
}

QString CCommandProcessor::GetOptionText() const {
  CCommand* command = GetCurrentCommand();
  if (!command)
    return m_host->GetStatusInfo();
  CTranslationTable* table = m_host->GetTranslationTable();
  return table ? table->TranslatePromptLine(command->GetOptionLine()) : command->GetOptionLine();
}

// ---- The view's pointing events

void CCommandProcessor::PointInput(const Point3D& point) {
  m_refusalShown = false;
  PostPromptRefresh();
  // A click with Shift and no command toggles the object under it into the
  // selection, as the selection engine picks; it never starts a line.
  if (IsIdle() && m_host->IsShiftDown()) {
    if (CommandView* view = m_host->GetView())
      CCommandLineSelection::ShiftPick(*view, CFPoint(point.x, point.y));
    return;
  }
  if (IsIdle() && RunCommandId(CommandIds::kDotL1) == kStarted) {
    m_host->StartFrameTimer(kTimerDefaultCommandClick, kDefaultCommandClickMs);
    m_host->SetSkipNextMove();
  }
  CCommand* command = GetCurrentCommand();
  if (!command)
    return;
  QPointer<CCommandWindow> window(&command->GetWindow());
  const CCommandResult result = command->OnPointInputXY(point);
  if (!window)
    return;
  if (CCommand* parent = command->GetParentCommand())
    parent->OnChildResult(result);
  if (result.IsDone())
    EndCommands(command);
}

void CCommandProcessor::OnMouseMove(unsigned flags, const CFPoint& point) {
  PostPromptRefresh();
  if (CCommand* command = GetCurrentCommand())
    command->OnMouseMove(flags, point);
}

void CCommandProcessor::OnLButtonUp(unsigned flags, const Point3D& point) {
  PostPromptRefresh();
  if (CCommand* command = GetCurrentCommand())
    command->OnLButtonUp(flags, CFPoint(point.x, point.y));
}

void CCommandProcessor::OnRButtonUp(unsigned flags, const Point3D& point) {
  PostPromptRefresh();
  if (CCommand* command = GetCurrentCommand())
    command->OnRButtonUp(flags, CFPoint(point.x, point.y));
}

bool CCommandProcessor::OnRButtonDown(unsigned flags, POINT position) {
  CCommand* command = GetCurrentCommand();
  return command && command->OnRButtonDown(flags, position);
}

bool CCommandProcessor::OnRightClick(int kind) {
  CCommand* command = GetCurrentCommand();
  return command && command->OnRightClick(kind);
}

int CCommandProcessor::OnDoubleClick(const CFPoint& point) {
  CCommand* command = GetCurrentCommand();
  return command && command->OnDoubleClick(point) ? 1 : 0;
}

int CCommandProcessor::OnSetCursor() {
  CCommand* command = GetCurrentCommand();
  return command && command->OnSetCursor() ? 1 : 0;
}

bool CCommandProcessor::WantsButtonDown() const {
  CCommand* command = GetCurrentCommand();
  return command && command->WantsButtonDown();
}

bool CCommandProcessor::WantsCursorTracking() const {
  CCommand* command = GetCurrentCommand();
  return command && command->WantsCursorTracking();
}

bool CCommandProcessor::AllowsSnap() const {
  CCommand* command = GetCurrentCommand();
  return !command || command->AllowsSnap();
}

bool CCommandProcessor::TestAndSetClick() {
  CCommand* command = GetCurrentCommand();
  return !command || command->TestAndSetClick();
}

bool CCommandProcessor::WantsWheel() {
  CCommand* command = GetCurrentCommand();
  return command && command->OnMouseWheel(0, 0, {0, 0});
}

bool CCommandProcessor::OnWheelModifier(const WheelInput& wheel) {
  CCommand* command = GetCurrentCommand();
  return command && command->OnWheelModifier(wheel);
}

bool CCommandProcessor::OfferUndo(bool redo) {
  CCommand* command = GetCurrentCommand();
  if (!command)
    return false;
  return redo ? command->OnRedoInCommand() : command->OnUndoInCommand();
}

bool CCommandProcessor::DrawsDragBoxes() const {
  // Only the mirror commands and drawing rotate draw boxes; none of them is
  // registered yet.
  return false;
}

void CCommandProcessor::OnViewWillRepaint() {
  if (CCommand* command = GetCurrentCommand())
    command->OnViewWillRepaint();
}

void CCommandProcessor::OnViewPaint(CWorldDC& dc) {
  if (CCommand* command = GetCurrentCommand())
    command->OnViewPaint(dc);
}

bool CCommandProcessor::HidesDrawingObjects() const {
  const CCommand* command = GetCurrentCommand();
  return command && command->HidesDrawingObjects();
}
