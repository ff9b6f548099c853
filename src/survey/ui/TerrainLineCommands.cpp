#include "survey/ui/TerrainLineCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "commands/edit/ObjectPick.h"
#include "commands/snaps/ActiveSnapView.h"
#include "entities/CDrawObject.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CTerrainLineCommand, CCurveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBreakRidgeLineCommand, CTerrainLineCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTINBorderCommand, CTerrainLineCommand, 1, ClassCategory::plain);

namespace {
namespace terrain_line_detail {

constexpr quint32 kBreakLineId = 34773;
constexpr quint32 kBorderId = 34790;
constexpr quint32 kSelectBreaklinesId = 34782;
constexpr quint32 kSelectBorderId = 34791;
constexpr quint32 kAutomaticBorderId = 34792;
constexpr double kFlat = 0.000001;

}  // namespace terrain_line_detail
}  // namespace

CTerrainLineCommand::CTerrainLineCommand(bool border) : m_border(border) {
  SetPolylineMode(true);
  SetBreaklineMode(!border);
  SetBorderMode(border);
}

CTerrainLineCommand::~CTerrainLineCommand() {
  LiftSnapRestrictions();
}

bool CTerrainLineCommand::Start() {
  if (CCurveCommand::Start())
    return true;
  SetSnapRestrictions(true, true);
  m_snapsRestricted = true;
  return false;
}

void CTerrainLineCommand::LiftSnapRestrictions() {
  if (m_snapsRestricted)
    SetSnapRestrictions(false, false);
  m_snapsRestricted = false;
}

void CTerrainLineCommand::OnCancel() {
  LiftSnapRestrictions();
  CCurveCommand::OnCancel();
}

void CTerrainLineCommand::OnFinish() {
  LiftSnapRestrictions();
  CCurveCommand::OnFinish();
}

QString CTerrainLineCommand::GetTitle() const {
  return m_border ? QStringLiteral("TIN Border") : QStringLiteral("TIN Breakline");
}

CCommandResult CTerrainLineCommand::OnPointInputXY(const Point3D& point) {
  Point3D p = point;
  if (std::fabs(p.z) < terrain_line_detail::kFlat) {
    CDrawObject* snapped = PickObjectAt(*this, {p.x, p.y}, {EntityType::kPoint});
    if (snapped == nullptr || !snapped->HasAll3DPoints()) {
      EraseRubberBand();
      tv::MessageBox(QStringLiteral("Point needs to be snapped to a 3D coordinate."), MB_OK);
      return {};
    }
    snapped->Get3DVertex(p, 0);
  }
  return CCurveCommand::OnPointInputXY(p);
}

bool CTerrainLineCommand::OnTextInput(const QString& text) {
  using namespace terrain_line_detail;
  const QString option = text.trimmed().toUpper();
  if (GetPickedPoints().empty() && (option == u'S' || (m_border && option == u'A'))) {
    const quint32 next = option == u'A' ? kAutomaticBorderId : (m_border ? kSelectBorderId : kSelectBreaklinesId);
    EndCommand();
    Host().PostCommand(int(next));
    return true;
  }
  return CCurveCommand::OnTextInput(text);
}

void RegisterTerrainLineCommands(CCommandAlias& table) {
  using namespace terrain_line_detail;
  table.AddCommand(QStringLiteral("BN"), kBreakLineId, QStringLiteral("Break Line"), QStringLiteral("Tessaline"),
                   RUNTIME_CLASS(CBreakRidgeLineCommand), 0);
  table.AddName(QStringLiteral("/BRLN"), kBreakLineId, RUNTIME_CLASS(CBreakRidgeLineCommand));
  table.AddCommand(QStringLiteral("BT"), kBorderId, QStringLiteral("Border"), QStringLiteral("Tessaline"),
                   RUNTIME_CLASS(CTINBorderCommand), 0);
  table.AddName(QStringLiteral("/BORDER"), kBorderId, RUNTIME_CLASS(CTINBorderCommand));
}
