// The front of the linear dimension commands, their wheel and their rows.
#include "commands/dims/LinDimCommands.h"

#include "commands/CommandTable.h"
#include "commands/snaps/ActiveSnapView.h"
#include "commands/snaps/CMouseInfo.h"
#include "config/CConfiguration.h"
#include "drawing/LengthUnits.h"
#include "entities/CLinDim.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CLinDimCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHorzDimCommand, CLinDimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CVertDimCommand, CLinDimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAlignedDimCommand, CLinDimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CQuickDimCommand, CLinDimCommand, 1, ClassCategory::plain);

CLinDimCommand::CLinDimCommand() = default;

CLinDimCommand::~CLinDimCommand() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

CCommand& CLinDimCommand::GetModeCommand() const {
  if (!m_mode) {
    std::unique_ptr<CLinDimModeCommand> mode;
    switch (DimModeOf(GetSettingValues()->DimMode)) {
      case DimMode::Partitioned:
        mode = std::make_unique<CLinDimPartitionedCommand>();
        break;
      case DimMode::Cumulative:
        mode = std::make_unique<CLinDimCumulativeCommand>();
        break;
      case DimMode::Single:
        mode = std::make_unique<CLinDimSingleCommand>();
        mode->SetQuickMode(m_quickMode);
        break;
    }
    mode->SetMacroStarted(IsMacroStarted());
    mode->SetCommandId(GetCommandId());
    if (CCommandProcessor* processor = GetProcessor())
      mode->AttachToProcessor(*processor);
    m_mode = std::move(mode);
  }
  return *m_mode;
}

bool CLinDimCommand::Start() {
  m_quickMode = false;
  DimSettings& record = GetSettingValues()->DimSettingsRecord;
  record.TextOffsetX = 0.0;
  record.TextOffsetY = 0.0;
  DropModeCommand();
  return false;
}

void CLinDimCommand::OnCancel() {
  GetModeCommand().OnCancel();
  CCommand::OnCancel();
}

QString CLinDimCommand::GetTitle() const {
  return GetModeCommand().GetTitle();
}
QString CLinDimCommand::GetPrompt() const {
  return GetModeCommand().GetPrompt();
}
QString CLinDimCommand::GetOptionLine() const {
  return GetModeCommand().GetOptionLine();
}
bool CLinDimCommand::IsPointStep() const {
  return GetModeCommand().IsPointStep();
}

CCommandResult CLinDimCommand::OnPointInput(const CFPoint& point) {
  const CCommandResult result = GetModeCommand().OnPointInput(point);
  m_step = GetModeCommand().GetStep();
  return result;
}

void CLinDimCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  GetModeCommand().OnMouseMove(flags, point);
}

void CLinDimCommand::EraseRubberBand() {
  GetModeCommand().EraseRubberBand();
}

void CLinDimCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  GetModeCommand().GetPreviewObjects(objects);
}

bool CLinDimCommand::WantsCursorTracking() const {
  return GetModeCommand().WantsCursorTracking();
}
bool CLinDimCommand::IsWaitingForValue() const {
  return GetModeCommand().IsWaitingForValue();
}
bool CLinDimCommand::OnChar(unsigned character) {
  const bool taken = GetModeCommand().OnChar(character);
  m_step = GetModeCommand().GetStep();
  return taken;
}
bool CLinDimCommand::WantsButtonDown() const {
  return GetModeCommand().WantsButtonDown();
}

bool CLinDimCommand::OnTextInput(const QString& text) {
  const bool taken = GetModeCommand().OnTextInput(text);
  m_step = GetModeCommand().GetStep();
  return taken;
}

bool CLinDimCommand::OnWheelModifier(const WheelInput& wheel) {
  return OnDimWheel(*this, wheel);
}

bool CLinDimCommand::OnDimWheel(CCommand& command, const WheelInput& wheel) {
  CConfiguration& configuration = *GetConfiguration();
  if (wheel.alt) {
    configuration.AdjustWheelIncrement(wheel.delta > 0 ? 0u : 0x8000u);
    command.ShowPromptMessage(QStringLiteral("Increment/Decrement size by [%1]")
                                  .arg(DistanceToText(configuration.GetWheelIncTextSize(), true)));
    return true;
  }
  command.EraseRubberBand();
  DimSettings& record = GetSettingValues()->DimSettingsRecord;
  const double step = configuration.GetWheelIncTextSize();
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

void RegisterLinDimCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString category = QStringLiteral("Dimension");
  table.AddCommand(QStringLiteral("LX"), kLX, QStringLiteral("Linear Dimen"), category,
                   RUNTIME_CLASS(CLinDimCommand), 0);
  table.AddCommand(QStringLiteral("H1"), kH1, QStringLiteral("Horizontal Linear Dimen"), category,
                   RUNTIME_CLASS(CHorzDimCommand), 0);
  table.AddCommand(QStringLiteral("V1"), kV1, QStringLiteral("Vertical Linear Dimen"), category,
                   RUNTIME_CLASS(CVertDimCommand), 0);
  table.AddCommand(QStringLiteral("A1"), kA1, QStringLiteral("Aligned Linear Dimen"), category,
                   RUNTIME_CLASS(CAlignedDimCommand), 0);
  table.AddCommand(QStringLiteral("Q1"), kQ1, QStringLiteral("Quick Dim"), category,
                   RUNTIME_CLASS(CQuickDimCommand), 4);
}
