// The like commands: an object's colour, layer, linetype, width, name, size,
// angle, or the object itself, handed to the command that asked.
#include "commands/edit/CLikeCommand.h"

#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/edit/ObjectPick.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CTextLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CLikeCommand, CCommand, 1, ClassCategory::plain);

namespace {

namespace LikeIds {
inline constexpr quint32 kColor = 34166;
inline constexpr quint32 kLayer = 34167;
inline constexpr quint32 kLineType = 34168;
inline constexpr quint32 kWidth = 34169;
inline constexpr quint32 kName = 34170;
inline constexpr quint32 kSize = 34171;
inline constexpr quint32 kAngle = 34172;
inline constexpr quint32 kObject = 34365;
inline constexpr quint32 kBearing = 34496;
}  // namespace LikeIds

// A line's end counts as the first vertex this close to it.
constexpr double kLikeEndTolerance = 0.001;
// Sizes are shown with at least this many decimals.
constexpr int kLikeSizeDecimals = 6;

double LikeDistance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

QString CLikeCommand::GetPrompt() const {
  QString prompt;
  switch (GetCommandId()) {
    case LikeIds::kColor:
      prompt = QStringLiteral("Pick object to extract Color> ");
      break;
    case LikeIds::kLayer:
      prompt = QStringLiteral("Pick object to extract Layer> ");
      break;
    case LikeIds::kLineType:
      prompt = QStringLiteral("Pick object to extract Line Type> ");
      break;
    case LikeIds::kWidth:
      prompt = QStringLiteral("Pick object to extract Width> ");
      break;
    case LikeIds::kName:
      prompt = QStringLiteral("Pick object to extract Name> ");
      break;
    case LikeIds::kSize:
      prompt = QStringLiteral("Pick object to extract Size> ");
      break;
    case LikeIds::kAngle:
      prompt = QStringLiteral("Pick object to extract Angle> ");
      break;
    case LikeIds::kBearing:
      prompt = QStringLiteral("Pick Line object to extract Bearing> ");
      break;
    default:
      prompt = QStringLiteral("Pick object to Match> ");
      break;
  }
  return prompt + GetInputText();
}

double CLikeCommand::GetSize(const CDrawObject& object) {
  return object.GetLikeSize();
}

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

void CLikeCommand::Report(const QString& value, const QString& status) {
  if (CCommand* asking = GetParentCommand())
    asking->OnTextInput(value);
  if (!status.isEmpty())
    ShowPromptMessage(status);
}

void CLikeCommand::ReportInt(int value, const char* status) {
  Report(QString::number(value), QString::fromLatin1(status).arg(value));
}

void CLikeCommand::ReportDistance(double length) {
  QString status;
  {
    Settings& settings = *GetSettingValues();
    const CTemp::Saver<int> decimals(&settings.DecimalValue);
    settings.DecimalValue = std::max(settings.DecimalValue, kLikeSizeDecimals);
    status = DistanceToText(length, true);
  }
  Report(QString::asprintf("%1.7f", InchesToUnits(length)), QStringLiteral("Size: %1").arg(status));
}

void CLikeCommand::ReportAngle(double radians) {
  const QString degrees = QString::asprintf("%1.16f", radians * 180.0 / std::numbers::pi);
  Report(degrees, QStringLiteral("Angle: %1").arg(degrees));
}

CCommandResult CLikeCommand::OnPointInput(const CFPoint& point) {
  const quint32 id = GetCommandId();
  std::vector<int> kinds;
  if (const CCommand* asking = GetParentCommand())
    asking->GetKindFilter(kinds);
  CDrawObject* found = nullptr;
  if (CommandView* view = GetCommandView())
    found = kinds.empty() ? PickEditObjectAt(*this, point) : view->FindObject(point, kinds);
  if (found == nullptr) {
    if (id == LikeIds::kAngle) {
      ReportAngle(0.0);
      ShowNotFoundWarning(QStringLiteral("Object not found - angle set to 0.0"));
      return CCommandResult(CCommandResult::kDone);
    }
    ShowObjectNotFoundWarning();
    return {};
  }
  // A value of a bulge polyline is the value of its segment under the pick.
  std::unique_ptr<CDrawObject> segment = found->IsBulgePolyline() ? found->GetSegmentAt(point) : nullptr;
  const CDrawObject& object = segment ? *segment : *found;
  switch (id) {
    case LikeIds::kColor:
      if (!object.HasOwnColor()) {
        ShowNotFoundWarning(QStringLiteral("Component color undefined - please try again"));
        return CCommandResult(CCommandResult::kDone);
      }
      ReportInt(object.GetColorIndex(), "Color: %1");
      break;
    case LikeIds::kLayer:
      ReportInt(object.GetLayer(), "Layer: %1");
      break;
    case LikeIds::kLineType: {
      int number = object.GetLineType();
      if (!object.LookupLineType(number))
        number = object.GetLineType();
      ReportInt(number, "Line Type: %1");
      break;
    }
    case LikeIds::kWidth:
      ReportInt(object.GetWidth(), "Width: %1");
      break;
    case LikeIds::kName: {
      QString name;
      object.GetName(name);
      Report(name, QStringLiteral("Name: %1").arg(name));
      break;
    }
    case LikeIds::kSize:
      ReportDistance(GetSize(object));
      break;
    case LikeIds::kAngle:
      ReportAngle(GetAngle(object, point));
      break;
    case LikeIds::kBearing:
      // Two texts: the direction toward the end nearer the pick, then the length.
      ReportAngle(GetAngle(object, point));
      ReportDistance(GetSize(object));
      break;
    case LikeIds::kObject:
      // The whole object, not a segment: its properties are what is matched.
      if (auto* receiver = dynamic_cast<LikeObjectReceiver*>(GetParentCommand()))
        receiver->SetLikeObject(found);
      Report(QStringLiteral("="), QString());
      break;
    default:
      break;
  }
  return CCommandResult(CCommandResult::kDone);
}

void RegisterLikeCommands(CCommandAlias& table) {
  // Hidden codes: no description or category, started by the value steps.
  table.AddName(QStringLiteral(".=C"), LikeIds::kColor, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=L"), LikeIds::kLayer, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=T"), LikeIds::kLineType, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=W"), LikeIds::kWidth, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=N"), LikeIds::kName, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=S"), LikeIds::kSize, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=A"), LikeIds::kAngle, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=O"), LikeIds::kObject, RUNTIME_CLASS(CLikeCommand));
  table.AddName(QStringLiteral(".=B"), LikeIds::kBearing, RUNTIME_CLASS(CLikeCommand));
}
