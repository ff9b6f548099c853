// The mode dispatch shared by the linear and angular dimension commands.
#include "commands/dims/DimModeFrontCommand.h"

#include "commands/dims/LinDimCommands.h"
#include "config/DimSettings.h"
#include "config/Settings.h"

// The front does no drawing work itself: it forwards each call to the mode command and copies that
// command's step number back after a point, a key or a text. The mode setting is read once, when
// GetModeCommand builds the command, so a later change of the setting does not reach a command
// already made unless DropModeCommand discards it.
CDimModeFrontCommand::CDimModeFrontCommand() = default;

CDimModeFrontCommand::~CDimModeFrontCommand() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

CCommand& CDimModeFrontCommand::GetModeCommand() const {
  // Even a const query such as GetPrompt can be the first to need the mode command, hence the
  // mutable member. Macro state, command id and processor are handed over before it is used.
  if (!m_mode) {
    std::unique_ptr<CCommand> mode = MakeModeCommand(DimModeOf(GetSettingValues()->DimMode));
    mode->SetMacroStarted(IsMacroStarted());
    mode->SetCommandId(GetCommandId());
    if (CCommandProcessor* processor = GetProcessor())
      mode->AttachToProcessor(*processor);
    m_mode = std::move(mode);
  }
  return *m_mode;
}

void CDimModeFrontCommand::OnCancel() {
  GetModeCommand().OnCancel();
  CCommand::OnCancel();
}

QString CDimModeFrontCommand::GetTitle() const {
  return GetModeCommand().GetTitle();
}
QString CDimModeFrontCommand::GetPrompt() const {
  return GetModeCommand().GetPrompt();
}
QString CDimModeFrontCommand::GetOptionLine() const {
  return GetModeCommand().GetOptionLine();
}
bool CDimModeFrontCommand::IsPointStep() const {
  return GetModeCommand().IsPointStep();
}

CCommandResult CDimModeFrontCommand::OnPointInput(const CFPoint& point) {
  const CCommandResult result = GetModeCommand().OnPointInput(point);
  m_step = GetModeCommand().GetStep();
  return result;
}

void CDimModeFrontCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  GetModeCommand().OnMouseMove(flags, point);
}
void CDimModeFrontCommand::EraseRubberBand() {
  GetModeCommand().EraseRubberBand();
}
void CDimModeFrontCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  GetModeCommand().GetPreviewObjects(objects);
}
bool CDimModeFrontCommand::WantsCursorTracking() const {
  return GetModeCommand().WantsCursorTracking();
}
bool CDimModeFrontCommand::IsWaitingForValue() const {
  return GetModeCommand().IsWaitingForValue();
}
bool CDimModeFrontCommand::WantsButtonDown() const {
  return GetModeCommand().WantsButtonDown();
}

bool CDimModeFrontCommand::OnChar(unsigned character) {
  const bool taken = GetModeCommand().OnChar(character);
  m_step = GetModeCommand().GetStep();
  return taken;
}

bool CDimModeFrontCommand::OnTextInput(const QString& text) {
  const bool taken = GetModeCommand().OnTextInput(text);
  m_step = GetModeCommand().GetStep();
  // A finished mode command ends the front here only after text. After a point the mode command's
  // own result is passed back instead.
  if (IsModeFinished())
    EndCommand();
  return taken;
}

bool CDimModeFrontCommand::OnWheelModifier(const WheelInput& wheel) {
  return CLinDimCommand::OnDimWheel(*this, wheel);
}
