// The command base: construction and destruction, the base answers of the
// protocol that do more than return a constant, nesting and ending.
#include "commands/CCommand.h"

#include "app/CTranslationTable.h"
#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"
#include "util/UserFeedback.h"
#include "util/UtilServices.h"  // ErrorBeep

// Commands are never stored; the registry takes only classes with a schema.
IMPLEMENT_SERIAL(CCommand, CObject, 1, ClassCategory::plain);

namespace {

// Virtual key codes of End, Home and the four arrows.
constexpr unsigned kFirstCursorKey = 35;
constexpr unsigned kLastCursorKey = 40;

}  // namespace

CCommand::CCommand() : m_window(*this) {
  m_window.setObjectName(QStringLiteral("CommandWindow"));
  LoadCurrentProperties();
  m_cursorFree = m_savedCursorFree = GetSettingValues()->CursorFree;
}

CCommand::~CCommand() {
  if (m_listDialogs)
    m_listDialogs->CloseListDialogs();
  if (m_cursorFreeChanged)
    SetCursorFree(*GetSettingValues(), m_savedCursorFree);
  if (m_processor) {
    if (m_caretResetAllowed)
      m_processor->ResetPromptCaret(false);
    if (m_commandId != 0)
      m_processor->OnCommandDestroyed(m_commandId);
  }
  KillTimers();
  if (m_equalPointsRefused)
    m_processor ? m_processor->ClearPromptMessage() : Host().ClearPromptMessage();
  if (CTranslationTable* table = Host().GetTranslationTable())
    table->ClearPromptLetters();
}

void CCommand::AttachToProcessor(CCommandProcessor& processor) {
  m_processor = &processor;
  m_window.setParent(&processor);
  processor.ResetPromptCaret(true);
  if (processor.IsIdle())
    processor.GetHost().ClearTransformedEntities();
}

CCommandProcessor* CCommand::GetProcessor() const {
  return m_processor.data();
}

CommandHost& CCommand::Host() const {
  return m_processor ? m_processor->GetHost() : NeutralCommandHost();
}

void CCommand::SetMacroContinue(int value) const {
  GetMacroProcessor().SetContinue(value);
}

// ---- Identity and state

void CCommand::LoadCurrentProperties() {
  Settings* configuration = GetSettingValues();
  m_color = configuration->LineColor;
  m_width = configuration->LineWidth;
  m_linetype = configuration->LineType;
  // A locked current layer is refused here and the command draws on an unlocked one.
  AssignUnlockedLayer(&m_layer, configuration->CurrentLayer);
}

int CCommand::NextStep() {
  if (m_processor)
    m_processor->ResetPromptCaret(true);
  const int left = m_step++;
  m_inputStep = m_step;
  return left;
}

bool CCommand::IsParentCommand(quint32 id, int step) const {
  CCommand* parent = GetParentCommand();
  if (!parent || parent->GetCommandId() != id)
    return false;
  if (step < 0) {
    ErrorBeep();
    return true;
  }
  return parent->GetStep() == step;
}

DrawingDocument* CCommand::GetDocument() const {
  return Host().GetDocument();
}

CUndoManager* CCommand::GetUndoManager() const {
  DrawingDocument* document = GetDocument();
  return document ? &document->GetUndoManager() : nullptr;
}

void CCommand::PrepareStart() {
  CMacroProcessor& macro = GetMacroProcessor();
  if (IsTransparent())
    m_savedMacroState = macro.EntryStatus();
  else
    macro.SetEntryStatus(0);
}

// ---- Base answers

void CCommand::OnCancel() {
  m_cancelled = true;
}

void CCommand::OnFinish() {
  SetMacroContinue(1);
}

void CCommand::OnEndResumeMacro() {
  SetMacroContinue(1);
}

QString CCommand::GetOptionLine() const {
  // A step that allows both picks shows the size hint.
  if (m_distancePickAllowed)
    return QStringLiteral("_.Click.object.to.match.size__OR   [D].show.distance.between.2.pts");
  if (m_anglePickAllowed)
    return QStringLiteral("_.Click.object.to.match.angle__OR   [A].show.2.pt.angle   [V].show.3.pt.angle");
  return {};
}

CCommandResult CCommand::OnPointInput(const CFPoint& /*point*/) {
  // On a step that asks for a value, a click picks the value from an object.
  if (!IsPointStep() && (m_anglePickAllowed || m_distancePickAllowed)) {
    SendCommand(m_anglePickAllowed ? CommandIds::kDotEqualsA : CommandIds::kDotEqualsS);
    Host().PostLButtonDown();
  }
  return {};
}

void CCommand::OnViewWillRepaint() {
  EraseRubberBand();
  if (IsDragImageShown())
    OnHideDragImage();
}

void CCommand::OnViewPaint(CWorldDC& /*dc*/) {
  m_repainted = true;
}

bool CCommand::OnKeyDown(unsigned key) {
  return key >= kFirstCursorKey && key <= kLastCursorKey;
}

bool CCommand::IsOptionText(const QString& text) const {
  if (text.size() != 1)
    return false;
  const QChar c = text.at(0);
  return c.isLetter() || (m_digitsAreOptions && c.isDigit());
}

bool CCommand::IsValuePickLetter(const QString& text) const {
  if (text == QLatin1String("="))
    return true;
  const QString upper = text.toUpper();
  return m_pickLettersAllowed &&
         (upper == QLatin1String("V") || upper == QLatin1String("A") || upper == QLatin1String("D"));
}

bool CCommand::OnWheelModifier(const WheelInput& wheel) {
  if (!wheel.ctrl)
    return false;
  m_cursorFree = m_cursorFree ? 0 : 1;
  SetCursorFree(*GetSettingValues(), m_cursorFree);
  m_cursorFreeChanged = true;
  PlayConfirmSound();
  Host().ReplayMouseMove();
  return true;
}

bool CCommand::OnRightClick(int kind) {
  if (IsPointStep() || kind != 2)
    return false;
  OnTextInput(QString());
  return true;
}

bool CCommand::TestAndSetClick() {
  const bool first = m_firstClick;
  m_firstClick = true;
  return first;
}

bool CCommand::OnTextInput(const QString& text) {
  m_macroFed = GetMacroProcessor().IsActive();
  if (!m_macroFed) {
    // Typed coordinates at a point step are the step's point; option letters
    // stay with the command table.
    const QString typed = text.trimmed();
    if (!IsPointStep())
      return false;
    // Enter on an empty line enters the point at the cursor.
    if (typed.isEmpty())
      return text.isEmpty() && ParsePoint(QString()) != 0;
    if (typed.at(0) < QChar(u' ') || IsOptionText(typed))
      return false;
    return ParsePoint(typed) != 0;
  }
  // A macro's empty text stands for "!", the point at the cursor.
  ParsePoint(text.isEmpty() ? QStringLiteral("!") : text);
  return true;
}

bool CCommand::OnEnterKey() {
  if (m_optionLetters.isEmpty()) {
    m_ended = true;
    if (m_processor)
      m_processor->PostEndCommand(*this);
  } else {
    OnTextInput(QStringLiteral("\r"));
  }
  return true;
}

// ---- Ending

void CCommand::OnPenUp() {
  EndCommand();
}

void CCommand::EndCommand() {
  m_ended = true;
  if (m_processor)
    m_processor->PostEndCommand(*this);
}

void CCommand::PostCancelCommand() {
  SetMacroContinue(1);
  if (m_processor)
    m_processor->PostCancelCommand();
}

void CCommand::EndAfterInput(const QString& text, int continueFlag) {
  if (m_ended || m_likePickPending || m_distancePickPending || m_anglePickPending)
    return;
  if (text == QLatin1String("~") || text == QLatin1String("=") || text == QLatin1String("@"))
    return;
  SetMacroContinue(continueFlag);
  m_ended = true;
  if (m_processor)
    m_processor->PostEndCommand(*this);
}

// ---- Messages to the main window

void CCommand::SendCommand(quint32 id) {
  Host().SendCommand(static_cast<int>(id));
}

void CCommand::PostCommand(quint32 id) {
  if (m_processor)
    m_processor->PostCommandFor(id, m_startCode);
  else
    Host().PostCommand(static_cast<int>(id));
}
