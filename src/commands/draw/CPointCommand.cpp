#include "commands/draw/CPointCommand.h"

#include "app/DrawingTransaction.h"
#include "config/Settings.h"
#include "entities/CPointObject.h"

#include <cmath>

IMPLEMENT_SERIAL(CPointCommand, CCommand, 1, ClassCategory::plain);

namespace {
constexpr double kPointElevationTolerance = 1e-6;
}  // namespace

bool CPointCommand::Start() {
  m_step = 0;
  // 1 (a tablet packet seen) goes back to 2: a packet from before this command does not count.
  if (GetSettingValues()->UseRawDigPoint == 1)
    GetSettingValues()->UseRawDigPoint = 2;
  return 0;
}

QString CPointCommand::GetTitle() const {
  return QStringLiteral("Point");
}

QString CPointCommand::GetPrompt() const {
  return QStringLiteral("Enter point> ") + GetInputText();
}

CCommandResult CPointCommand::OnPointInput(const CFPoint& point) {
  return OnPoint3D(Point3D{point.x, point.y, 0.0});
}

CCommandResult CPointCommand::OnPoint3D(const Point3D& point) {
  if (NextStep() != 0)
    return {};
  m_location = point;
  LoadCurrentProperties();
  auto object =
      std::make_unique<CPointObject>(CFPoint(point.x, point.y), GetLayer(), GetColor(), GetLinetype());
  if (std::fabs(point.z) > kPointElevationTolerance)
    object->Set3DVertex(0, point.x, point.y, point.z);
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(object));
  change.Commit();
  SetCurrentLayer(GetLayer());
  return CCommandResult(CCommandResult::kDone);
}
