// The snap offset command: nodes around a clicked point.
#include "commands/snaps/SnapOffsetCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandChars.h"
#include "commands/snaps/CSnapNearLineCommand.h"
#include "commands/snaps/SnapOffsetDialog.h"
#include "commands/SnapOffsetNodes.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"
#include "util/CommandIds.h"

#include <cmath>

// A click optionally turns the shared snap-offset angle to a nearby line, then shows the nodes and
// posts the command's own cancel. Mouse moves and the cursor tracking answer come from the parent
// command, so the command below keeps behaving as if it were on top. Keys open the options or send
// the distance and angle commands.
IMPLEMENT_SERIAL(CSnapOffsetCommand, CCommand, 1, ClassCategory::plain);

CDrawObject* AlignOffsetToNearObject(CCommandProcessor& processor, CFPoint& point) {
  // The search borrows a near-line command that lives only for this call; it is attached to the
  // processor and started before it is asked.
  CSnapNearLineCommand near;
  near.AttachToProcessor(processor);
  (void)near.Start();
  CDrawObject* object = near.FindWithoutDelivery(point);
  if (object != nullptr && object->GetTypeCode() == EntityType::kLine) {
    // An angle that is not finite is ignored, and the shared state keeps its earlier one.
    const double angle = object->GetAngle();
    if (std::isfinite(angle))
      GetSnapOffsetState().angle = angle;
  }
  return object;
}

QString CSnapOffsetCommand::GetPrompt() const {
  return QStringLiteral("Click mouse to determine point > ") + GetInputText();
}

CCommandResult CSnapOffsetCommand::OnPointInput(const CFPoint& point) {
  if (NextStep() > 0)
    return CCommandResult(CCommandResult::kDone);
  if (GetSettingValues()->SnapOffsetAutoAlignAngleToObject != 0 && GetProcessor() != nullptr) {
    // Only the angle counts: the nodes stay around the click itself.
    CFPoint copy = point;
    AlignOffsetToNearObject(*GetProcessor(), copy);
  }
  // This follows the alignment, so the shared angle is already up to date when the nodes are
  // shown.
  ShowOffsetNodesAt(point);
  PostCancelCommand();
  return {};
}

void CSnapOffsetCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (CCommand* parent = GetParentCommand())
    parent->OnMouseMove(flags, point);
}

bool CSnapOffsetCommand::WantsCursorTracking() const {
  // Without a parent there is nothing to track for, and the answer is false.
  CCommand* parent = GetParentCommand();
  return parent != nullptr && parent->WantsCursorTracking();
}

bool CSnapOffsetCommand::OnChar(unsigned character) {
  // Letters count in either case. A key that matches nothing returns 0, which reports it as not
  // handled.
  const QChar c(character);
  if (IsTabChar(c)) {
    RunSnapOffsetDialog();
    return 1;
  }
  if (c.toUpper() == QLatin1Char('D')) {
    SendCommand(CommandIds::kDotSFD);
    return 1;
  }
  if (c.toUpper() == QLatin1Char('A')) {
    SendCommand(CommandIds::kDotSFA);
    return 1;
  }
  return 0;
}
