// The command base: construction and destruction, the base answers of the
// protocol that do more than return a constant, nesting and ending.
#include "commands/CCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/CConfiguration.h"
#include "macro/CMacroProcessor.h"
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
  m_bCursorFree = m_bSavedCursorFree = GetConfiguration()->CursorFree;
}

CCommand::~CCommand() {
  if (m_bCursorFreeChanged)
    GetConfiguration()->SetCursorFree(m_bSavedCursorFree);
  if (m_processor) {
    if (m_bCaretResetAllowed)
      m_processor->ResetPromptCaret(false);
    if (m_nCommandId != 0)
      m_processor->OnCommandDestroyed(m_nCommandId);
  }
  KillTimers();
  if (m_bEqualPointsRefused)
    Host().ClearPromptMessage();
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
  CConfiguration* configuration = GetConfiguration();
  m_nColor = configuration->LineColor;
  m_nWidth = configuration->LineWidth;
  m_nLinetype = configuration->LineType;
  // A locked current layer is refused here and the command draws on an unlocked one.
  AssignUnlockedLayer(&m_nLayer, configuration->CurrentLayer);
}

int CCommand::NextStep() {
  if (m_processor)
    m_processor->ResetPromptCaret(true);
  const int left = m_nStep++;
  m_nInputStep = m_nStep;
  return left;
}

bool CCommand::IsParentCommand(quint32 id, int step) {
  CCommand* parent = GetParentCommand();
  if (!parent || parent->GetCommandId() != id)
    return false;
  if (step < 0) {
    ErrorBeep();
    return true;
  }
  return parent->GetStep() == step;
}

CVantroDoc* CCommand::GetDocument() const {
  return Host().GetDocument();
}

CUndoManager* CCommand::GetUndoManager() const {
  CVantroDoc* document = GetDocument();
  return document ? &document->GetUndoManager() : nullptr;
}

void CCommand::PrepareStart() {
  CMacroProcessor& macro = GetMacroProcessor();
  if (IsTransparent())
    m_nSavedMacroState = macro.EntryStatus();
  if (IsNotTransparent())
    macro.SetEntryStatus(0);
}

// ---- Base answers

void CCommand::OnCancel() {
  m_bCancelled = true;
}

void CCommand::OnFinish() {
  SetMacroContinue(1);
}

void CCommand::OnPenUp() {
  if (m_processor)
    m_processor->PostEndCommand(*this);
}

void CCommand::OnEndResumeMacro() {
  SetMacroContinue(1);
}

QString CCommand::GetOptionLine() {
  // A step that allows both picks shows the size hint.
  if (m_bDistancePickAllowed)
    return QStringLiteral("_.Click.object.to.match.size__OR   [D].show.distance.between.2.pts");
  if (m_bAnglePickAllowed)
    return QStringLiteral("_.Click.object.to.match.angle__OR   [A].show.2.pt.angle   [V].show.3.pt.angle");
  return {};
}

CCommandResult CCommand::OnPointInputXY(double x, double y) {
  return OnPointInput(CFPoint(x, y));
}

CCommandResult CCommand::OnPointInput(const CFPoint& /*point*/) {
  // On a step that asks for a value, a click picks the value from an object.
  if (!IsPointStep() && (m_bAnglePickAllowed || m_bDistancePickAllowed)) {
    SendCommand(m_bAnglePickAllowed ? CommandIds::kDotEqualsA : CommandIds::kDotEqualsS);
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
  m_bRepainted = true;
}

int CCommand::OnKeyDown(unsigned key) {
  return key >= kFirstCursorKey && key <= kLastCursorKey ? 1 : 0;
}

bool CCommand::HasMacroToggleToken(const QString& text) {
  return text.contains(QLatin1Char('#')) || text.contains(QLatin1String("++")) ||
         text.contains(QLatin1String("--"));
}

bool CCommand::IsOptionText(const QString& text) {
  if (text.size() != 1)
    return false;
  const QChar c = text.at(0);
  return c.isLetter() || (m_bDigitsAreOptions && c.isDigit());
}

int CCommand::IsValuePickLetter(const QString& text, int& out) {
  out = 0;
  if (text == QLatin1String("="))
    return 1;
  const QString upper = text.toUpper();
  if (m_bPickLettersAllowed &&
      (upper == QLatin1String("V") || upper == QLatin1String("A") || upper == QLatin1String("D")))
    return 1;
  return 0;
}

int CCommand::OnWheelModifier(int modifier) {
  if (modifier == 0)
    return 0;
  m_bCursorFree = m_bCursorFree ? 0 : 1;
  GetConfiguration()->SetCursorFree(m_bCursorFree);
  m_bCursorFreeChanged = true;
  PlayConfirmSound();
  Host().ReplayMouseMove();
  return 1;
}

int CCommand::OnRightClick(int kind) {
  if (!IsPointStep() && kind == 2) {
    OnTextInput(QString());
    return 1;
  }
  return 0;
}

int CCommand::TestAndSetClick() {
  const int first = m_bFirstClick ? 1 : 0;
  m_bFirstClick = true;
  return first;
}

int CCommand::SendToFrame(const QString& text) {
  Host().SendTextToFrame(text);
  return 1;
}

int CCommand::OnTextInput(const QString& text) {
  m_bMacroFed = GetMacroProcessor().IsActive();
  CFPoint point;
  if (!m_bMacroFed) {
    // Typed coordinates at a point step are the step's point; option letters
    // stay with the command table.
    const QString typed = text.trimmed();
    if (IsPointStep() == 0)
      return 0;
    // Enter on an empty line enters the point at the cursor.
    if (typed.isEmpty())
      return text.isEmpty() ? ParsePoint(QString(), point) : 0;
    if (typed.at(0) < QChar(u' ') || IsOptionText(typed))
      return 0;
    return ParsePoint(typed, point);
  }
  // A macro's empty text stands for "!", the point at the cursor.
  ParsePoint(text.isEmpty() ? QStringLiteral("!") : text, point);
  return 1;
}

int CCommand::OnEnterKey() {
  if (m_strOptionLetters.isEmpty()) {
    m_bEnded = true;
    if (m_processor)
      m_processor->PostEndCommand(*this);
  } else {
    OnTextInput(QStringLiteral("\r"));
  }
  return 1;
}

int CCommand::ParsePoint(const QString& text, CFPoint& /*point*/) {
  return ParsePoint(text);
}

int CCommand::ParseAngle(const QString& text, int& mode) {
  if (text == QLatin1String("@")) {
    mode = 2;
    return ParsePoint(text);
  }
  if (!GetMacroProcessor().IsActive()) {
    mode = 0;
    EndTextInput(text, 1);
    return 0;
  }
  // The macro's own point parameter; whether it has one more is the macro
  // engine's to tell once it reads parameters.
  mode = 2;
  m_bFirstMacroPoint = false;
  return ParsePoint(text);
}

int CCommand::GetCursorFree() {
  return GetConfiguration()->CursorFree;
}

// ---- Ending

void CCommand::EndCommand() {
  m_bEnded = true;
  if (m_processor)
    m_processor->PostEndCommand(*this);
}

void CCommand::PostCancelCommand() {
  SetMacroContinue(1);
  if (m_processor)
    m_processor->PostCancelCommand();
}

void CCommand::EndAfterInput(const QString& text, int continueFlag) {
  if (m_bEnded || m_bLikePickPending || m_bDistancePickPending || m_bAnglePickPending)
    return;
  if (text == QLatin1String("~") || text == QLatin1String("=") || text == QLatin1String("@"))
    return;
  SetMacroContinue(continueFlag);
  m_bEnded = true;
  if (m_processor)
    m_processor->PostEndCommand(*this);
}

// ---- Messages to the main window

void CCommand::SendCommand(quint32 id) {
  Host().SendCommand(static_cast<int>(id));
}

void CCommand::PostCommand(quint32 id) {
  Host().PostCommand(static_cast<int>(id));
}
