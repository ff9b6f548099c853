// The command processor's stack: creating commands from table rows, starting
// them (nested or not), ending and cancelling them, and the follow-up command.
#include "commands/CCommandProcessor.h"

#include "app/DrawingChange.h"
#include "app/DrawingDocument.h"
#include "commands/CCommand.h"
#include "commands/CQuickSelectCommand.h"
#include "commands/CommandHost.h"
#include "commands/PromptBarSink.h"
#include "commands/SelectionCommands.h"
#include "commands/ActiveSnapView.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "commands/CMacroProcessor.h"
#include "commands/MacroEngine.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/InputState.h"
#include "util/UtilServices.h"

#include <QMetaObject>
#include <QRect>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

bool IsLineCommandId(quint32 id) {
  using namespace CommandIds;
  return id == kLI || id == kL1 || id == kDotL0 || id == kDotL1;
}

CommandHost s_neutralHost;

}  // namespace

CommandHost& NeutralCommandHost() {
  return s_neutralHost;
}

// Listens to the drawing that holds the object, so that the pointer is never
// followed once the object went (an undo may delete it outright).
class CCommandProcessor::HeldObject : public DrawingChangeListener {
public:
  HeldObject(DrawingDocument& document, CDrawObject& object) : m_document(document), m_object(&object) {
    m_document.AddChangeListener(this);
  }
  ~HeldObject() override { m_document.RemoveChangeListener(this); }
  HeldObject(const HeldObject&) = delete;
  HeldObject& operator=(const HeldObject&) = delete;

  void OnDrawingChanged(const DrawingChange& change) override {
    if (m_object && std::find(change.hidden.begin(), change.hidden.end(), m_object) != change.hidden.end())
      m_object = nullptr;
  }
  DrawingDocument& Document() const { return m_document; }
  CDrawObject* Object() const { return m_object; }
  void Retarget(CDrawObject* object) { m_object = object; }

private:
  DrawingDocument& m_document;
  CDrawObject* m_object;
};

CCommandProcessor::CCommandProcessor(std::unique_ptr<CCommandAlias> table)
    : m_table(table ? std::move(table) : std::make_unique<CCommandAlias>()), m_host(&NeutralCommandHost()) {
  setObjectName(QStringLiteral("CommandProcessor"));
}

CCommandProcessor::~CCommandProcessor() {
  // Top down, so that no command outlives the one it was nested over.
  while (!m_stack.empty())
    m_stack.pop_back();
  ReleaseCurrentObject();
  m_menuObject.reset();
  m_tableRemovals.clear();
  // Windows of commands that were created here but never started belong to
  // their commands, not to this object.
  for (QObject* child : children()) {
    if (dynamic_cast<CCommandWindow*>(child))
      child->setParent(nullptr);
  }
}

void CCommandProcessor::SetHost(CommandHost* host) {
  // The old host's document may go with it.
  ReleaseCurrentObject();
  m_menuObject.reset();
  m_tableRemovals.clear();
  m_host = host ? host : &NeutralCommandHost();
}

std::unique_ptr<TimerClock> CCommandProcessor::CreateTimerClock() const {
  if (m_clockFactory)
    return m_clockFactory();
  return std::make_unique<QtTimerClock>();
}

// ---- The stack

quint32 CCommandProcessor::GetCurrentCommandId() const {
  const CCommand* command = GetCurrentCommand();
  return command ? command->GetCommandId() : 0;
}

CCommand* CCommandProcessor::GetCommandAt(int index) const {
  if (index < 0 || index >= GetStackCount())
    return nullptr;
  return m_stack[static_cast<size_t>(index)].get();
}

bool CCommandProcessor::IsTopTransparent() const {
  CCommand* command = GetCurrentCommand();
  return command && command->IsTransparent();
}

bool CCommandProcessor::GetCurrentCommandCode(QString& code) const {
  const CCommand* command = GetCurrentCommand();
  return command && m_table->GetCommandName(command->GetCommandId(), code);
}

bool CCommandProcessor::GetShownCommandCode(QString& code) const {
  const CCommand* command = GetCurrentCommand();
  if (command && !command->GetStartCode().isEmpty()) {
    code = command->GetStartCode();
    return true;
  }
  return GetCurrentCommandCode(code);
}

QString CCommandProcessor::CodeOf(quint32 commandId) const {
  QString code;
  if (!m_table->GetCommandName(commandId, code))
    code = QString::number(commandId);
  return code;
}

// ---- Starting

bool CCommandProcessor::OnCmdMsg(quint32 commandId) {
  PostPromptRefresh();
  if (CCommand* command = GetCurrentCommand(); command && command->OnCmdMsg(commandId))
    return true;
  if (!IsCommandRangeId(commandId))
    return false;
  return RunCommandId(commandId) != kNoSuchCommand;
}

QString CCommandProcessor::StartCodeForId(quint32 commandId) const {
  const QString code = m_table->GetShownCode(commandId);
  if (!code.startsWith(u'.'))
    return code;
  // A follow-up posted by a command (the selection engine's move after "MV")
  // is named by the code that started the poster.
  const qsizetype posted = m_postedStarts.indexOf(commandId);
  if (posted >= 0 && !m_postedStartCodes.value(posted).isEmpty())
    return m_postedStartCodes.value(posted);
  return code;
}

int CCommandProcessor::RunCommandId(quint32 commandId) {
  CCmdCreateContext context;
  if (!m_table->LookupId(commandId, context))
    return kNoSuchCommand;
  context.m_code = StartCodeForId(commandId);
  return RunCommand(context);
}

int CCommandProcessor::RunCommand(const CCmdCreateContext& context) {
  if (m_host->IsAutoSaving()) {
    m_host->SetPrompt(
        QStringLiteral("Command <%1> attempted to execute while in Auto Save").arg(context.m_code));
    return kRefusedInAutoSave;
  }
  if (!m_host->IsDrawingViewActive() || !context.m_runtimeClass)
    return kNotCreated;
  ClearPromptMessage();

  const auto create = [](const CRuntimeClass* runtimeClass) -> std::unique_ptr<CCommand> {
    std::unique_ptr<CObject> object = runtimeClass ? runtimeClass->CreateObject() : nullptr;
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CCommand)))
      return nullptr;
    return std::unique_ptr<CCommand>(static_cast<CCommand*>(object.release()));
  };
  std::unique_ptr<CCommand> command = create(context.m_runtimeClass);
  if (!command)
    return kNotCreated;
  const bool selectionMade = m_selectionMadeFor != 0 && m_selectionMadeFor == context.m_commandId;
  m_selectionMadeFor = 0;
  if (command->NeedsSelection() && !selectionMade) {
    // The selection engine collects the objects and then runs the action of the id.
    command = create(GetSelectionEngineClass());
    if (!command)
      return kNotCreated;
  }
  command->SetCommandId(context.m_commandId);
  command->SetStartCode(context.m_code);
  command->AttachToProcessor(*this);
  return StartCommand(std::move(command));
}

bool CCommandProcessor::CanStartCommand(CCommand& command) {
  CCommand* running = GetCurrentCommand();
  if (!running)
    return true;
  const quint32 id = command.GetCommandId();
  if (command.IsTransparent() || running->AcceptsNestedCommand(id)) {
    running->OnNestedStart(id);
    return true;
  }
  if (IsLineCommandId(running->GetCommandId()) || running->IsMacroStarted()) {
    CancelCommand();
    return true;
  }
  if (running->GetCommandId() == CommandIds::kQS) {
    m_useQuickSelectSet = command.UsesQuickSelectSet() != 0;
    // The command that takes over takes the quick selection as its own.
    if (auto* quickSelect = dynamic_cast<CQuickSelectCommand*>(running))
      quickSelect->SetEndedByMenu(true);
    CancelCommand();
    return true;
  }
  ErrorBeep();
  if (GetMacroProcessor().IsActive()) {
    ShowMessageBox(
        QStringLiteral("Launching a non-nested command while in another command is not allowed.\n\n"
                       "Macro will now terminate."),
        MB_OK);
    m_host->AbortAllMacros();
  }
  return false;
}

int CCommandProcessor::StartCommand(std::unique_ptr<CCommand> command) {
  PostPromptRefresh();
  if (!command)
    return kNotCreated;
  if (command->GetProcessor() != this)
    command->AttachToProcessor(*this);
  // The held object serves the first command started after it was set.
  const bool takesHeldObject = m_heldObject && !m_heldFor;
  const quint64 heldAtStart = m_heldSerial;
  if (!CanStartCommand(*command)) {
    if (takesHeldObject)
      ReleaseCurrentObject();
    return kNotStarted;
  }
  // Nested over whatever runs now: its window becomes the parent.
  if (CCommand* running = GetCurrentCommand())
    command->GetWindow().setParent(&running->GetWindow());
  else
    command->GetWindow().setParent(this);

  const quint32 id = command->GetCommandId();
  const QString code = CodeOf(id);
  m_host->WriteLog(QStringLiteral("!%1 Start").arg(code));
  command->SetMacroStarted(GetMacroProcessor().IsActive());
  const bool shiftHeld = m_host->IsShiftDown();

  bool entered = command->PreStart();
  if (entered) {
    command->PrepareStart();
    entered = !command->Start();
  }
  if (!entered) {
    m_host->WriteLog(QStringLiteral("!%1 End").arg(code));
    // An object the command held for the command it posts stays.
    if (takesHeldObject && m_heldSerial == heldAtStart)
      ReleaseCurrentObject();
    command.reset();
    if (CCommand* below = GetCurrentCommand())
      below->OnResume(id);
    return kNotStarted;
  }
  // Shift held for a typed capital while a command starts another one is no
  // request to keep the started one coming back.
  const bool postedByCommand = !m_postedStarts.empty() && m_postedStarts.front() == id;
  if (shiftHeld && !postedByCommand && command->CanBePersistent())
    m_followUpCommandId = id;
  if (takesHeldObject && m_heldObject && m_heldSerial == heldAtStart)
    m_heldFor = command.get();
  m_stack.push_back(std::move(command));
  // A dialog inside Start ran the refresh posted above before the command
  // was on the stack: its prompt shows now, not at the next input.
  PostPromptRefresh();
  return kStarted;
}

// ---- The object a command is started for

void CCommandProcessor::SetCurrentObject(CDrawObject* object) {
  ReleaseCurrentObject();
  ++m_heldSerial;
  DrawingDocument* document = m_host->GetDocument();
  if (object && document)
    m_heldObject = std::make_unique<HeldObject>(*document, *object);
}

CDrawObject* CCommandProcessor::GetCurrentObject() const {
  return LiveObject(m_heldObject.get());
}

CDrawObject* CCommandProcessor::LiveObject(const HeldObject* held) const {
  CDrawObject* object = held ? held->Object() : nullptr;
  if (!object || m_host->GetDocument() != &held->Document())
    return nullptr;
  // Only an object of the layout shown (another tab's is not the one to
  // edit), looked up before it is touched.
  for (const auto& entry : held->Document().GetObjects()) {
    if (entry.get() == object)
      return object->IsErased() ? nullptr : object;
  }
  return nullptr;
}

void CCommandProcessor::QueueTableRemoval(CDrawObject* table, const QString& tags) {
  DrawingDocument* document = m_host->GetDocument();
  if (table && document)
    m_tableRemovals.push_back({std::make_unique<HeldObject>(*document, *table), tags});
}

bool CCommandProcessor::TakeTableRemoval(CDrawObject*& table, QString& tags) {
  while (!m_tableRemovals.empty()) {
    TableRemoval next = std::move(m_tableRemovals.front());
    m_tableRemovals.erase(m_tableRemovals.begin());
    table = LiveObject(next.table.get());
    if (table) {
      tags = next.tags;
      return true;
    }
  }
  return false;
}

void CCommandProcessor::SetMenuObject(CDrawObject* object) {
  m_menuObject.reset();
  DrawingDocument* document = m_host->GetDocument();
  if (object && document)
    m_menuObject = std::make_unique<HeldObject>(*document, *object);
}

CDrawObject* CCommandProcessor::GetMenuObject() const {
  return LiveObject(m_menuObject.get());
}

void CCommandProcessor::ReplaceCurrentObject(CDrawObject* object) {
  if (m_heldObject && object)
    m_heldObject->Retarget(object);
  else
    SetCurrentObject(object);
}

void CCommandProcessor::ReleaseCurrentObject() {
  m_heldObject.reset();
  m_heldPickPoint.reset();
  m_heldFor = nullptr;
}

// ---- Ending

void CCommandProcessor::PopAndResume() {
  PostPromptRefresh();
  std::unique_ptr<CCommand> popped = std::move(m_stack.back());
  m_stack.pop_back();
  if (popped.get() == m_heldFor)
    ReleaseCurrentObject();
  const quint32 id = popped->GetCommandId();
  popped.reset();
  m_host->WriteLog(QStringLiteral("!%1 End").arg(CodeOf(id)));
  if (CCommand* below = GetCurrentCommand())
    below->OnResume(id);
}

void CCommandProcessor::EndCommands(CCommand* command) {
  PostPromptRefresh();
  if (command) {
    const bool onStack = std::any_of(m_stack.begin(), m_stack.end(),
                                     [command](const auto& entry) { return entry.get() == command; });
    if (!onStack)
      return;
  }
  while (!m_stack.empty()) {
    CCommand* top = m_stack.back().get();
    // A batch load that runs commands of its own ends only by itself.
    if (top->GetCommandId() == CommandIds::kLB && top != command)
      break;
    const bool last = top == command;
    top->OnFinish();
    top->OnEndResumeMacro();
    PopAndResume();
    if (last)
      break;
  }
  if (m_stack.empty() && m_followUpCommandId != 0)
    m_host->PostCommand(static_cast<int>(m_followUpCommandId));
}

void CCommandProcessor::CancelCommand() {
  PostPromptRefresh();
  CCommand* top = GetCurrentCommand();
  if (!top)
    return;
  top->OnCancel();
  PopAndResume();
  m_host->ResetMouseInfo();
}

bool CCommandProcessor::AllowsEscape() const {
  CCommand* top = GetCurrentCommand();
  return !top || top->CanCancel();
}

void CCommandProcessor::PostEndCommand(CCommand& command) {
  ++m_postedEnds;
  QPointer<CCommandWindow> window(&command.GetWindow());
  QMetaObject::invokeMethod(
      this,
      [this, window] {
        --m_postedEnds;
        if (window)
          EndCommands(&window->GetCommand());
        ReplayTypeAhead();
      },
      Qt::QueuedConnection);
}

void CCommandProcessor::PostCancelCommand() {
  // A cancel ends the command as a posted end does: keys typed meanwhile wait for it.
  ++m_postedEnds;
  QMetaObject::invokeMethod(
      this,
      [this] {
        --m_postedEnds;
        if (!IsIdle() && AllowsEscape())
          CancelCommand();
        ReplayTypeAhead();
      },
      Qt::QueuedConnection);
}

void CCommandProcessor::PostCommandFor(quint32 commandId, const QString& postedBy) {
  m_postedStarts.push_back(commandId);
  m_postedStartCodes.push_back(postedBy);
  m_host->PostCommand(static_cast<int>(commandId));
  // Queued behind the host's start: by then the command has begun (or was refused).
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!m_postedStarts.empty()) {
          m_postedStarts.removeFirst();
          m_postedStartCodes.removeFirst();
        }
        ReplayTypeAhead();
      },
      Qt::QueuedConnection);
}

void CCommandProcessor::PostPointInput(const Point3D& point) {
  ++m_postedPoints;
  QMetaObject::invokeMethod(
      this,
      [this, point] {
        --m_postedPoints;
        PointInput(point);
        ReplayTypeAhead();
      },
      Qt::QueuedConnection);
}

void CCommandProcessor::OnCommandDestroyed(quint32 commandId) {
  if (commandId == m_repeatCommandId)
    m_repeatCommandId = 0;
  else
    m_host->OnCommandEnded(static_cast<int>(commandId));
}

// ---- Follow-up command and prompt caret

void CCommandProcessor::SetPersistentCommand(quint32 commandId) {
  if (m_followUpCommandId != 0)
    return;
  m_followUpCommandId = commandId;
  m_host->SetPrompt(
      QStringLiteral("[Persistent command set - Shift + Command will also work - ESC to cancel]"));
}

void CCommandProcessor::ResetPromptCaret(bool force) {
  if (!force && m_promptCaret <= 0)
    return;
  m_promptCaret = -1;
  if (m_promptBars)
    m_promptBars->ShowPromptCaret(-1, QString());
}

void CCommandProcessor::WritePromptBar(int kind, const QString& text) {
  if (kind < 1 || kind > 3 || !m_promptBars)
    return;
  m_shownBars[kind - 1] = text;
  m_promptBars->SetPromptBarText(kind, text);
}

void CCommandProcessor::RefreshPromptBars() {
  m_promptRefreshPosted = false;
  if (!m_promptBars)
    return;
  // Bar 1 is the command line: the titles led by the command's code, or the
  // idle line with what is typed; bar 2 the step's prompt; bar 3 its options.
  QString title = GetTitleText();
  QString code;
  if (title.isEmpty())
    title = GetIdleLine();
  else if (GetShownCommandCode(code))
    title = QStringLiteral("%1 : %2").arg(code, title);
  title.replace(QLatin1Char('\r'), QLatin1Char(' '));
  const bool message = IsIdle() || m_refusalShown;
  QString texts[3] = {title, message ? m_promptMessage : GetPromptText(), GetOptionText()};
  // A macro stepped in the debugger: its three texts take the bars.
  if (const CMacroProcessor& macro = GetMacroProcessor(); macro.IsDebugging() && macro.IsActive()) {
    for (int kind = 1; kind <= 3; ++kind)
      texts[kind - 1] = macro.GetDebugText(kind);
  }
  for (int kind = 1; kind <= 3; ++kind) {
    if (texts[kind - 1] == m_shownBars[kind - 1])
      continue;
    WritePromptBar(kind, texts[kind - 1]);
    if (kind == 2 && !message && !m_promptMessage.isEmpty()) {
      m_promptMessage.clear();  // a command's prompt took its place
      m_host->HoldMenuTips(false);
    }
  }
}

void CCommandProcessor::ShowPromptMessage(const QString& text) {
  m_promptMessage = text;
  m_host->SetPrompt(text);
  m_host->HoldMenuTips(!text.isEmpty());
}

void CCommandProcessor::ShowRefusalMessage(const QString& text) {
  ShowPromptMessage(text);
  m_refusalShown = true;
  PostPromptRefresh();
}

void CCommandProcessor::ClearPromptMessage() {
  m_refusalShown = false;
  m_promptMessage.clear();
  m_host->ClearPromptMessage();
  m_host->HoldMenuTips(false);
}

void CCommandProcessor::PostPromptRefresh() {
  if (!m_promptBars || m_promptRefreshPosted)
    return;
  m_promptRefreshPosted = true;
  QMetaObject::invokeMethod(
      this, [this] { RefreshPromptBars(); }, Qt::QueuedConnection);
}

namespace {
std::unique_ptr<CCommandProcessor> s_processor;
}  // namespace

void CommandHost::AbortAllMacros() {
  CurrentMacroEngine().AbortText();
}

QRect CommandHost::GetViewScreenRect() {
  return {};
}

CCommandProcessor& GetCommandProcessor() {
  if (!s_processor)
    s_processor = std::make_unique<CCommandProcessor>();
  return *s_processor;
}

void DeleteCommandProcessor() {
  s_processor.reset();
}

void CCommandProcessor::SetPendingOffsetPick(int flag, const CFPoint& point) {
  if (CSnapPreviewTracker* tracker = GetActiveSnapTracker()) {
    if (IsAltDown())
      tracker->KeepOffsetNodes();
    tracker->ClearOffsetNodes();
  }
  m_offsetPick = flag;
  if (flag == 1)
    m_offsetPickPoint = point;
}
