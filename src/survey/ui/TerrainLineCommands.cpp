/*
 * Draws a breakline or a border by running the polyline command with different mode flags and an
 * elevation check on each picked point. Start narrows the object snaps, and finishing, cancelling
 * and destruction all lift that through one guarded helper. Until the first point is placed, a
 * typed option can end this command and post a selection-based one in its place; other text goes
 * to the base class.
 */
#include "survey/ui/TerrainLineCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ObjectPick.h"
#include "commands/ActiveSnapView.h"
#include "entities/CDrawObject.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CTerrainLineCommand, CCurveCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBreakRidgeLineCommand, CTerrainLineCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTINBorderCommand, CTerrainLineCommand, 1, ClassCategory::plain);

namespace {
namespace terrain_line_detail {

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
  // A true result from the base class is passed on before the snaps are touched, so
  // m_snapsRestricted stays false and nothing has to be lifted later.
  if (CCurveCommand::Start())
    return true;
  SetSnapRestrictions(true, true);
  m_snapsRestricted = true;
  return false;
}

// Runs from the finish and cancel handlers and again from the destructor. The flag makes repeated
// calls harmless: without it, a late destructor call could clear snap restrictions that another
// command has set since.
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
  // Any z within a millionth of zero counts as missing elevation, so 0.5 and -3.2 pass straight
  // through while 0 needs a point object under the pick. That object may itself lie at elevation
  // 0, since it is tested for having 3D points and not for its height.
  if (std::fabs(p.z) < terrain_line_detail::kFlat) {
    CDrawObject* snapped = PickObjectAt(*this, {p.x, p.y}, {EntityType::kPoint});
    if (snapped == nullptr || !snapped->HasAll3DPoints()) {
      EraseRubberBand();
      tv::MessageBox(QStringLiteral("Point needs to be snapped to a 3D coordinate."), MB_OK);
      return {};
    }
    // The whole vertex replaces the pick, so x and y also move onto the point object.
    snapped->Get3DVertex(p, 0);
  }
  return CCurveCommand::OnPointInputXY(p);
}

bool CTerrainLineCommand::OnTextInput(const QString& text) {
  using namespace terrain_line_detail;
  const QString option = text.trimmed().toUpper();
  // "A" is an option for borders only; typed for a breakline it falls through to the base class.
  // Once a point has been placed neither letter is taken here. Trimming and upper-casing let " s "
  // count as "S".
  if (GetPickedPoints().empty() && (option == u'S' || (m_border && option == u'A'))) {
    const quint32 next = option == u'A' ? CommandIds::kDotBORDERa : (m_border ? CommandIds::kDotBORDER : CommandIds::kDotBRLN2);
    EndCommand();
    Host().PostCommand(int(next));
    return true;
  }
  return CCurveCommand::OnTextInput(text);
}

constexpr CommandRow kTerrainLineCommandsRows[] = {
    {"BN", CommandIds::kBN, RUNTIME_CLASS(CBreakRidgeLineCommand), "Break Line", "Tessaline"},
    {"/BRLN", CommandIds::kBN, RUNTIME_CLASS(CBreakRidgeLineCommand), nullptr, nullptr, 0,
     RowClaim::kTakesOver},
    {"BT", CommandIds::kBT, RUNTIME_CLASS(CTINBorderCommand), "Border", "Tessaline"},
    {"/BORDER", CommandIds::kBT, RUNTIME_CLASS(CTINBorderCommand), nullptr, nullptr, 0, RowClaim::kTakesOver},
};
COMMAND_FAMILY(TerrainLineCommands, CommandSet::kSurvey, kTerrainLineCommandsRows)
