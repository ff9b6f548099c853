// The window form of the property change.
#include "commands/edit/CWindowChangeCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/edit/CWindowMoveCommand.h"
#include "commands/ObjectPick.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"

IMPLEMENT_SERIAL(CWindowChangeCommand, CChangeBaseCommand, 1, ClassCategory::plain);

CWindowChangeCommand::CWindowChangeCommand() = default;
CWindowChangeCommand::~CWindowChangeCommand() = default;

bool CWindowChangeCommand::Start() {
  ResetValues();
  m_window = std::make_unique<CWindowMoveCommand>();
  // The window takes only what this command may edit: it asks with our id.
  m_window->SetCommandId(GetCommandId());
  if (CCommandProcessor* processor = GetProcessor())
    m_window->AttachToProcessor(*processor);
  return m_window->Start();
}

CDrawObjectPtrArray CWindowChangeCommand::LiveWindowObjects() const {
  CDrawObjectPtrArray live;
  for (CDrawObject* object : m_objects) {
    if (IsLiveObject(object))
      live.Add(object);
  }
  return live;
}

void CWindowChangeCommand::OnFinish() {
  if (!m_matchSource)
    ApplyValues(LiveWindowObjects());
  m_objects.RemoveAll();
  CChangeBaseCommand::OnFinish();
}

void CWindowChangeCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(LiveWindowObjects());
  m_objects.RemoveAll();
  ClearMacroEntityLists();
  CChangeBaseCommand::OnCancel();
}

void CWindowChangeCommand::EraseRubberBand() {
  if (m_window)
    m_window->EraseRubberBand();
}

QString CWindowChangeCommand::GetTitle() const {
  return QStringLiteral("Window Change");
}

QString CWindowChangeCommand::GetPrompt() const {
  if (m_window)
    return m_window->GetPrompt();
  const QString pending = GetPendingPrompt();
  return pending.isEmpty() ? GetOptionPrompt(false) : pending;
}

QString CWindowChangeCommand::GetOptionLine() const {
  if (m_window)
    return m_window->GetOptionLine();
  return GetAcceptOptionLine();
}

bool CWindowChangeCommand::OnTextInput(const QString& text) {
  // Coordinates, and the matched line angle of the window's "=".
  if (m_window)
    return m_window->OnTextInput(text);
  return OnOptionText(text, true, false);
}

bool CWindowChangeCommand::OnChar(unsigned character) {
  if (m_window)
    return m_window->OnChar(character);
  return OnOptionChar(character);
}

bool CWindowChangeCommand::OnWheelModifier(const WheelInput& wheel) {
  if (m_window)
    return m_window->OnWheelModifier(wheel);
  return CChangeBaseCommand::OnWheelModifier(wheel);
}

void CWindowChangeCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_window && m_step == 1)
    m_window->TrackWindow(point);
}

CCommandResult CWindowChangeCommand::OnWindowPoint(const CFPoint& point) {
  if (m_step == 0) {
    m_window->SetFirstCorner(point);
    NextStep();
    m_window->SetStep(m_step);
    return {};
  }
  // A turned window that took nothing says nothing itself.
  if (!m_window->FinishWindow(point, false) || m_window->GetSelection().IsEmpty()) {
    return CCommandResult(CCommandResult::kDone);
  }
  m_objects = m_window->GetSelection();
  m_window.reset();
  HighlightObjects(m_objects);
  GatherValues(m_objects);
  NextStep();
  return {};
}

CCommandResult CWindowChangeCommand::OnPointInput(const CFPoint& point) {
  if (m_window)
    return OnWindowPoint(point);
  CDrawObject* object = PickEditObjectAt(*this, point);
  if (!m_matchSource) {
    // The first object clicked becomes the look of every object of the window.
    if (!object)
      return {};
    m_matchSource = object;
    MatchObjectsTo(m_matchSource, LiveWindowObjects());
    m_objects.RemoveAll();
    return {};
  }
  if (!object) {
    ShowObjectNotFoundWarning();
    return {};
  }
  MatchObjectTo(m_matchSource, object);
  return {};
}
