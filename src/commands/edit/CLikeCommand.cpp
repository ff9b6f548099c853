// The like commands: an object's colour, layer, linetype, width, name, size,
// angle, or the object itself, handed to the command that asked.
#include "commands/edit/CLikeCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/LikeObjectReceiver.h"
#include "commands/edit/KindMatchAnswers.h"
#include "commands/ObjectPick.h"
#include "commands/ValuePickCommands.h"
#include "commands/snaps/TrackingCommand.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "drawing/EntryTexts.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CHatch.h"
#include "entities/CTextLine.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CLikeCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A line's end counts as the first vertex this close to it.
constexpr double kLikeEndTolerance = 0.001;
// The kind a bulge polyline has in the match record.
constexpr int kMatchBulgePolyline = 45;
// Sizes are shown with at least this many decimals.
constexpr int kLikeSizeDecimals = 6;

double LikeDistance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The tracking under this command that has its points, or null.
CTrackingCommand* RunningTracking(const CCommand& command) {
  // Climbs the whole chain of parents, because the tracking may sit below other commands. A
  // tracking without points yet is passed over.
  for (CCommand* below = command.GetParentCommand(); below != nullptr; below = below->GetParentCommand())
    if (auto* tracking = dynamic_cast<CTrackingCommand*>(below); tracking && tracking->HasTrackingPoints())
      return tracking;
  return nullptr;
}

}  // namespace

QString CLikeCommand::GetPrompt() const {
  QString prompt;
  switch (GetCommandId()) {
    case CommandIds::kDotEqualsC:
      prompt = QStringLiteral("Pick object to extract Color> ");
      break;
    case CommandIds::kDotEqualsL:
      prompt = QStringLiteral("Pick object to extract Layer> ");
      break;
    case CommandIds::kDotEqualsT:
      prompt = QStringLiteral("Pick object to extract Line Type> ");
      break;
    case CommandIds::kDotEqualsW:
      prompt = QStringLiteral("Pick object to extract Width> ");
      break;
    case CommandIds::kDotEqualsN:
      prompt = QStringLiteral("Pick object to extract Name> ");
      break;
    case CommandIds::kDotEqualsS:
      prompt = QStringLiteral("Pick object to extract Size> ");
      break;
    case CommandIds::kDotEqualsA:
      prompt = QStringLiteral("Pick object to extract Angle> ");
      break;
    case CommandIds::kDotEqualsB:
      prompt = QStringLiteral("Pick Line object to extract Bearing> ");
      break;
    default:
      prompt = QStringLiteral("Pick object to Match> ");
      break;
  }
  return prompt + GetInputText();
}

double CLikeCommand::GetSize(const CDrawObject& object) {
  return KindLikeSize(object);
}

// Objects other than lines give their own angle and ignore the pick. For a line from (0,0) to
// (10,0), a pick at (2,0) is nearer the first end, so the direction runs from (10,0) to (0,0) and
// the result is pi; a pick at (8,0) gives 0. A pick at equal distance counts as nearer the first
// end.
double CLikeCommand::GetAngle(const CDrawObject& object, const CFPoint& pick) {
  if (object.GetTypeCode() != EntityType::kLine)
    return object.GetAngle();
  const CFPoint first = object.Vertex(0);
  const CFPoint last = object.Vertex(object.GetVertexCount() - 1);
  const CFPoint nearer = LikeDistance(pick, first) <= LikeDistance(pick, last) ? first : last;
  // Toward the end nearer the pick.
  const bool atFirst = LikeDistance(nearer, first) <= kLikeEndTolerance;
  const CFPoint from = atFirst ? last : first;
  const CFPoint to = atFirst ? first : last;
  return std::atan2(to.y - from.y, to.x - from.x);
}

// The asking command handles the value first, and the status is shown after that. Without a parent
// command the value goes nowhere and only the status appears.
void CLikeCommand::Report(const QString& value, const QString& status) {
  if (CCommand* asking = GetParentCommand())
    asking->OnTextInput(value);
  if (!status.isEmpty())
    ShowPromptMessage(status);
}

// With 7 and "Color: %1", the asking command receives "7" and the prompt line shows "Color: 7".
void CLikeCommand::ReportInt(int value, const char* status) {
  Report(QString::number(value), QString::fromLatin1(status).arg(value));
}

void CLikeCommand::ReportDistance(double length) {
  QString status;
  {
    Settings& settings = *GetSettingValues();
    // The saver puts the user's decimals back when the block ends, so the text must be made inside
    // it. A setting of 2 is raised to 6 for the moment, while 8 stays 8.
    const CTemp::Saver<int> decimals(&settings.DecimalValue);
    settings.DecimalValue = std::max(settings.DecimalValue, kLikeSizeDecimals);
    status = DistanceToText(length, true);
  }
  // The typed value is converted to the user's units with seven decimals, independent of the
  // decimals used for the status.
  Report(QString::asprintf("%1.7f", InchesToUnits(length)), QStringLiteral("Size: %1").arg(status));
}

// Half of pi becomes 90 and is typed as "90.0000000000000000", the many digits keeping the
// rounding loss small. The status shows decimal degrees even when the answer goes out as ddd.mmss.
void CLikeCommand::ReportAngle(double radians, bool asTheStepReads) {
  const double value = radians * 180.0 / std::numbers::pi;
  const QString degrees = QString::asprintf("%1.16f", value);
  // A step that reads ddd.mmss would take decimal degrees for minutes and seconds.
  const CCommand* asking = GetParentCommand();
  // Either the user's setting or the asking command's own angle mode is enough to call for
  // ddd.mmss; it takes effect only if the caller passed asTheStepReads.
  const bool dddmmss = GetDddMmssEntrySetting() || (asking != nullptr && asking->GetAngleMode() != 0);
  Report(asTheStepReads && dddmmss ? CUserValuePickCommand::AngleAnswer(value, true) : degrees,
         QStringLiteral("Angle: %1").arg(degrees));
}

// Finds the object under the point, reads the value the command id stands for and reports it to
// the asking command. Most ids need a parent to be of use, yet a null parent is tolerated
// throughout.
CCommandResult CLikeCommand::OnPointInput(const CFPoint& point) {
  const quint32 id = GetCommandId();
  std::vector<int> kinds;
  // The asking command may limit which kinds can be picked. An empty list means no limit, and the
  // ordinary edit pick is used.
  if (const CCommand* asking = GetParentCommand())
    asking->GetKindFilter(kinds);
  CDrawObject* found = nullptr;
  if (CommandView* view = GetCommandView())
    found = kinds.empty() ? PickEditObjectAt(*this, point) : view->FindObject(point, kinds);
  if (found == nullptr) {
    // An angle pick that misses still answers, with 0.0, and finishes. A miss under the other ids
    // only warns and leaves the command waiting for another pick.
    if (id == CommandIds::kDotEqualsA) {
      ReportAngle(0.0);
      ShowNotFoundWarning(QStringLiteral("Object not found - angle set to 0.0"));
      return CCommandResult(CCommandResult::kDone);
    }
    ShowObjectNotFoundWarning();
    return {};
  }
  // A value of a bulge polyline is the value of its segment under the pick.
  std::unique_ptr<CDrawObject> segment = found->IsBulgePolyline() ? found->GetSegmentAt(point) : nullptr;
  // The reference may point into segment, which therefore has to live until the value is reported.
  // If no segment comes back, the whole polyline is read.
  const CDrawObject& object = segment ? *segment : *found;
  switch (id) {
    case CommandIds::kDotEqualsC:
      // An object without a colour of its own ends the command with a warning, and the asking
      // command receives nothing.
      if (!object.HasOwnColor()) {
        ShowNotFoundWarning(QStringLiteral("Component color undefined - please try again"));
        return CCommandResult(CCommandResult::kDone);
      }
      ReportInt(object.GetColorIndex(), "Color: %1");
      break;
    case CommandIds::kDotEqualsL:
      ReportInt(object.GetLayer(), "Layer: %1");
      break;
    case CommandIds::kDotEqualsT: {
      int number = object.GetLineType();
      // A failed lookup may have left something else in number, so it is read afresh from the
      // object.
      if (!object.LookupLineType(number))
        number = object.GetLineType();
      ReportInt(number, "Line Type: %1");
      break;
    }
    case CommandIds::kDotEqualsW:
      ReportInt(object.GetWidth(), "Width: %1");
      break;
    case CommandIds::kDotEqualsN: {
      QString name;
      object.GetName(name);
      Report(name, QStringLiteral("Name: %1").arg(name));
      break;
    }
    case CommandIds::kDotEqualsS:
      ReportDistance(GetSize(object));
      break;
    case CommandIds::kDotEqualsA:
      ReportAngle(GetAngle(object, point), true);
      break;
    case CommandIds::kDotEqualsB:
      // While tracking, the line's direction becomes the legs' angle and nothing is typed.
      if (CTrackingCommand* tracking = RunningTracking(*this)) {
        tracking->SetTrackingAngle(GetAngle(object, point));
        break;
      }
      // Two texts: the direction toward the end nearer the pick, then the length.
      ReportAngle(GetAngle(object, point));
      // The order matters: the asking command takes each text as a separate entry, the angle
      // first. Here the angle goes out in decimal degrees, because asTheStepReads is left at
      // false.
      ReportDistance(GetSize(object));
      break;
    case CommandIds::kDotEqualsF:
      // The whole object: a polyline's kind is its own, not its segment's.
      MatchObject(*found);
      // The record is stored before "=" is sent, so the asking command can read it while handling
      // that text. The empty status leaves the prompt line alone.
      Report(QStringLiteral("="), QString());
      break;
    case CommandIds::kDotEqualsO:
      // The whole object, not a segment: its properties are what is matched.
      if (auto* receiver = dynamic_cast<LikeObjectReceiver*>(GetParentCommand()))
        receiver->SetLikeObject(found);
      // Sent even when the parent is no LikeObjectReceiver; in that case no object was handed over
      // beforehand.
      Report(QStringLiteral("="), QString());
      break;
    default:
      break;
  }
  return CCommandResult(CCommandResult::kDone);
}

// Starts from the current filter values, so fields not written here keep what they had, and stores
// the whole record back at the end.
void CLikeCommand::MatchObject(const CDrawObject& object) {
  CConfiguration& configuration = *GetConfiguration();
  SelectionFilterValues record;
  configuration.GetSelectionFilter(record);
  quint8 type = 0;
  object.GetProperties(type, record.Color, record.Layer, record.Type, record.Width, record.Size, record.Font,
                       record.Name);
  record.Entity = object.IsBulgePolyline() ? kMatchBulgePolyline : int(type);
  // Replaces the line type from GetProperties with the one the object is drawn with. It has to
  // precede the placement branch, which overwrites it again with -1.
  record.Type = object.GetDrawLineType();
  if (type == EntityType::kComponentPlacement) {
    object.GetName(record.Name);
    record.Color = record.Type = record.Width = -1;
  } else if (type == EntityType::kHatch) {
    // The type code just tested is what makes the unchecked cast to CHatch valid.
    record.Name = static_cast<const CHatch&>(object).GetPatternName();
    record.Color = record.Width = -1;
  }
  configuration.SetSelectionFilter(record);
}

// The rows share one class and differ in their id, which GetPrompt and OnPointInput switch on; a
// new row needs a case in both.
constexpr CommandRow kLikeCommandsRows[] = {
    // Hidden codes: no description or category, started by the value steps.
    ActsOnLockedLayers({".=C", CommandIds::kDotEqualsC, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=L", CommandIds::kDotEqualsL, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=T", CommandIds::kDotEqualsT, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=W", CommandIds::kDotEqualsW, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=N", CommandIds::kDotEqualsN, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=S", CommandIds::kDotEqualsS, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=A", CommandIds::kDotEqualsA, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=F", CommandIds::kDotEqualsF, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=O", CommandIds::kDotEqualsO, RUNTIME_CLASS(CLikeCommand)}),
    ActsOnLockedLayers({".=B", CommandIds::kDotEqualsB, RUNTIME_CLASS(CLikeCommand)}),
};
COMMAND_FAMILY(LikeCommands, CommandSet::kMain, kLikeCommandsRows)
