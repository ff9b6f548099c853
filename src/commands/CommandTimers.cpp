// The command's window and its timers: every command timer is one-shot, the
// end timer ends the command and the others reach CCommand::OnCommandTimer.
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "platform/FrameTimers.h"

#include <algorithm>

CCommandWindow::CCommandWindow(CCommand& command) : m_command(command) {}

CCommandWindow::~CCommandWindow() {
  // Commands end from the top of the stack down, so no window of a nested
  // command is left under this one; should one be, it must not die with it.
  for (QObject* child : children())
    child->setParent(nullptr);
}

CCommand* CCommandWindow::GetParentCommand() const {
  auto* parentWindow = dynamic_cast<CCommandWindow*>(parent());
  return parentWindow ? &parentWindow->GetCommand() : nullptr;
}

void CCommandWindow::SetTimer(unsigned id, int milliseconds) {
  if (!m_clock) {
    CCommandProcessor* processor = m_command.GetProcessor();
    m_clock = processor ? processor->CreateTimerClock() : std::make_unique<QtTimerClock>();
    m_clock->SetFireHandler([this](int firedId) { m_command.OnTimer(static_cast<unsigned>(firedId)); });
  }
  m_clock->Arm(static_cast<int>(id), milliseconds);
}

void CCommandWindow::KillTimer(unsigned id) {
  if (m_clock)
    m_clock->Disarm(static_cast<int>(id));
}

bool CCommand::StartTimer(unsigned id, int milliseconds) {
  if (IsTimerRunning(id))
    return false;
  m_window.SetTimer(id, milliseconds);
  m_runningTimers.push_back(id);
  return true;
}

void CCommand::StopTimer(unsigned id) {
  const auto found = std::find(m_runningTimers.begin(), m_runningTimers.end(), id);
  if (found == m_runningTimers.end())
    return;
  m_window.KillTimer(id);
  m_runningTimers.erase(found);
}

void CCommand::KillTimers() {
  for (unsigned id : m_runningTimers)
    m_window.KillTimer(id);
  m_runningTimers.clear();
}

bool CCommand::IsTimerRunning(unsigned id) const {
  return std::find(m_runningTimers.begin(), m_runningTimers.end(), id) != m_runningTimers.end();
}

void CCommand::SetCommandTimer(int milliseconds) {
  m_delayedTimerKind = 1;
  StartTimer(kTickTimer, milliseconds);
}

void CCommand::StartEndTimer(int milliseconds) {
  m_delayedTimerKind = 0;
  StartTimer(kEndTimer, milliseconds);
}

void CCommand::OnTimer(unsigned id) {
  StopTimer(id);
  if (id == kEndTimer)
    EndAfterInput(QString(), 1);
  else
    OnCommandTimer(id);
}
