// The front of the linear dimension commands, their wheel and their rows.
#include "commands/dims/LinDimCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/CLinDim.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CLinDimCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHorzDimCommand, CLinDimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVertDimCommand, CLinDimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAlignedDimCommand, CLinDimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CQuickDimCommand, CLinDimCommand, 1, ClassCategory::plain);

CLinDimCommand::CLinDimCommand() = default;
CLinDimCommand::~CLinDimCommand() = default;

std::unique_ptr<CCommand> CLinDimCommand::MakeModeCommand(DimMode mode) const {
  switch (mode) {
    case DimMode::Partitioned:
      return std::make_unique<CLinDimPartitionedCommand>();
    case DimMode::Cumulative:
      return std::make_unique<CLinDimCumulativeCommand>();
    case DimMode::Single:
      break;
  }
  auto single = std::make_unique<CLinDimSingleCommand>();
  single->SetQuickMode(m_quickMode);
  return single;
}

bool CLinDimCommand::Start() {
  m_quickMode = false;
  DimSettings& record = GetSettingValues()->DimSettingsRecord;
  record.TextOffsetX = 0.0;
  record.TextOffsetY = 0.0;
  DropModeCommand();
  return false;
}

bool CLinDimCommand::OnDimWheel(CCommand& command, const WheelInput& wheel) {
  Settings& configuration = *GetSettingValues();
  if (wheel.alt) {
    AdjustWheelIncrement(configuration, wheel.delta > 0 ? 0u : 0x8000u);
    command.ShowPromptMessage(QStringLiteral("Increment/Decrement size by [%1]")
                                  .arg(DistanceToText(GetWheelIncTextSize(configuration), true)));
    return true;
  }
  command.EraseRubberBand();
  DimSettings& record = GetSettingValues()->DimSettingsRecord;
  const double step = GetWheelIncTextSize(configuration);
  const double height = record.DimTextSize + (wheel.delta > 0 ? step : -step);
  ScaleDimSettingsToTextSize(record, height);
  command.ReplayMouseMove();
  command.ShowPromptMessage(
      QStringLiteral("Text Height = [%1]").arg(DistanceToText(record.DimTextSize, true)));
  return true;
}

namespace {

bool StartWithDirection(CLinDimCommand& command, int direction) {
  const bool done = command.CLinDimCommand::Start();
  GetSettingValues()->DimSettingsRecord.DimDirection = direction;
  return done;
}

}  // namespace

bool CHorzDimCommand::Start() {
  return StartWithDirection(*this, LinearAlignment::kHorizontal);
}
bool CVertDimCommand::Start() {
  return StartWithDirection(*this, LinearAlignment::kVertical);
}
bool CAlignedDimCommand::Start() {
  return StartWithDirection(*this, LinearAlignment::kAligned);
}

CQuickDimCommand::CQuickDimCommand() {
  m_savedMode = GetSettingValues()->DimMode;
  m_savedDirection = GetSettingValues()->DimSettingsRecord.DimDirection;
}

CQuickDimCommand::~CQuickDimCommand() {
  GetSettingValues()->DimMode = m_savedMode;
  GetSettingValues()->DimSettingsRecord.DimDirection = m_savedDirection;
}

bool CQuickDimCommand::Start() {
  const bool done = CLinDimCommand::Start();
  GetSettingValues()->DimMode = static_cast<int>(DimMode::Single);
  GetSettingValues()->DimSettingsRecord.DimDirection = LinearAlignment::kAligned;
  m_quickMode = true;
  DropModeCommand();
  if (CMouseInfo* mouse = GetActiveMouseInfo())
    mouse->SetDragEnded(false);
  return done;
}

constexpr CommandRow kLinDimCommandsRows[] = {
    WithMenu({"LX", CommandIds::kLX, RUNTIME_CLASS(CLinDimCommand), "Linear Dimen", "Dimension"},
             {FrameMenu::kDimension, 1, 10, "&Linear"}),
    WithMenu({"H1", CommandIds::kH1, RUNTIME_CLASS(CHorzDimCommand), "Horizontal Linear Dimen", "Dimension"},
             {FrameMenu::kDimension, 1, 20, "&Horizontal"}),
    WithMenu({"V1", CommandIds::kV1, RUNTIME_CLASS(CVertDimCommand), "Vertical Linear Dimen", "Dimension"},
             {FrameMenu::kDimension, 1, 30, "&Vertical"}),
    WithMenu({"A1", CommandIds::kA1, RUNTIME_CLASS(CAlignedDimCommand), "Aligned Linear Dimen", "Dimension"},
             {FrameMenu::kDimension, 1, 40, "Ali&gned"}),
    WithMenu({"Q1", CommandIds::kQ1, RUNTIME_CLASS(CQuickDimCommand), "Quick Dim", "Dimension", 4},
             {FrameMenu::kDimension, 1, 50, "&Quick Dimension"}),
};
COMMAND_FAMILY(LinDimCommands, CommandSet::kMain, kLinDimCommandsRows)
