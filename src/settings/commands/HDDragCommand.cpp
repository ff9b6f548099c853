// The high-definition drag command and its row.
#include "settings/commands/HDDragCommand.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/WheelInput.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <algorithm>

IMPLEMENT_SERIAL(CHDDragCommand, CCommand, 1, ClassCategory::plain);

bool CHDDragCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  m_overCommand = GetParentCommand() != nullptr;
  // Over a dragging command only the density is asked.
  m_density = m_overCommand;
  return false;
}

QString CHDDragCommand::GetPrompt() const {
  const Settings& c = *GetSettingValues();
  if (m_density)
    return QStringLiteral("Enter drag density value (%1) > %2").arg(c.HDDragDensity).arg(GetInputText());
  if (m_overCommand)
    return QStringLiteral("drag_[D]ensity(%1) > %2  ").arg(c.HDDragDensity).arg(GetInputText());
  return QStringLiteral("[H]igh-def_drag(%1)   drag_[D]ensity(%2)   [S]how_drag(%3) > %4  ")
      .arg(OnOffText(c.HDDrag))
      .arg(c.HDDragDensity)
      .arg(OnOffText(c.ShowDragImage), GetInputText());
}

QString CHDDragCommand::GetOptionLine() const {
  if (m_density)
    return QStringLiteral("__Range (1=solid - 10=light)  -  [Ctrl+Scroll] to change drag density");
  return QStringLiteral("[RET]=accept  -  [Ctrl+Scroll] to change drag density");
}

void CHDDragCommand::TakeOption(QChar letter) {
  Settings& c = *GetSettingValues();
  switch (letter.toUpper().unicode()) {
    case u'H':
      ToggleFlagValue(c.HDDrag);
      c.ShowDragImage = 1;
      break;
    case u'S':
      ToggleFlagValue(c.ShowDragImage);
      break;
    case u'D':
      m_density = true;
      break;
    default:
      break;  // not an option
  }
}

bool CHDDragCommand::OnChar(unsigned character) {
  if (m_density || character <= u' ' || character > 0xFFFF)
    return false;
  const QChar letter(static_cast<char16_t>(character));
  const QChar upper = letter.toUpper();
  if (upper != u'D' && upper != u'H' && upper != u'S')
    return false;
  // The three options act as they are typed.
  TakeOption(upper);
  Host().SetPrompt(GetPrompt());
  return true;
}

bool CHDDragCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped() && !m_density)
    return false;  // the processor cancels the command
  if (!m_density) {
    if (hasText == 0) {
      EndCommand();
      return true;
    }
    TakeOption(text.trimmed().at(0));
    return true;
  }
  if (IsEscapeTyped()) {
    if (m_overCommand)
      return false;
    m_density = false;
    return true;
  }
  Settings& c = *GetSettingValues();
  int density = c.HDDragDensity;
  if (hasText != 0 && GetIntInput(text.trimmed(), density) != 0) {
    c.HDDragDensity = std::clamp(density, 1, 10);
    c.HDDrag = 1;
    c.ShowDragImage = 1;
  }
  if (m_overCommand) {
    EndAfterInput(text, 1);
    return true;
  }
  m_density = false;
  return true;
}

CCommandResult CHDDragCommand::OnPointInput(const CFPoint& /*point*/) {
  // A click returns to the dragging command; alone the command ignores it.
  if (m_overCommand)
    EndCommand();
  return {};
}

void CHDDragCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (CCommand* parent = GetParentCommand())
    parent->OnMouseMove(flags, point);
}

void CHDDragCommand::RefreshDragModes() {
  RefreshDragMode();
  if (CCommand* parent = GetParentCommand())
    parent->RefreshDragMode();
}

bool CHDDragCommand::OnWheelModifier(const WheelInput& wheel) {
  if (!wheel.ctrl)
    return false;
  AdjustHDDragDensity(wheel.delta);
  RefreshDragModes();
  return true;
}

void CHDDragCommand::OnFinish() {
  if (CCommand* parent = GetParentCommand())
    parent->RefreshDragMode();
  CCommand::OnFinish();
}

constexpr CommandRow kHDDragCommandsRows[] = {
    {"HD", CommandIds::kHD, RUNTIME_CLASS(CHDDragCommand), "High-Def Object Drag", "Edit", 11},
};
COMMAND_FAMILY(HDDragCommands, CommandSet::kMain, kHDDragCommandsRows)
