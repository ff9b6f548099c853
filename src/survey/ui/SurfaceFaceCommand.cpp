/*
 * Builds a triangular surface face from three corners, adds it in one undo step and ends. Plain
 * clicks enter with elevation 0 and go through the same routine as typed 3D points, which looks
 * for a 3D point object when the elevation is missing. The count of corners picked so far selects
 * the prompt, the shape of the rubber band and the moment the face is made. The band is drawn in
 * exclusive-or, so it has to be erased before corners, count or cursor change.
 */
#include "survey/ui/SurfaceFaceCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ObjectPick.h"
#include "entities/CComplexCurve.h"
#include "entities/TerrainFaces.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/ui/SurfaceSettingsDialog.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CSurfaceCommand, CCommand, 1, ClassCategory::plain);

namespace {
namespace surface_face_detail {

// Elevations closer to zero than this count as not given.
constexpr double kFlat = 0.000001;

}  // namespace surface_face_detail
}  // namespace

QString CSurfaceCommand::GetPrompt() const {
  static const QString kPrompts[] = {QStringLiteral("Enter 1st surface point > "),
                                     QStringLiteral("Enter 2nd surface point > "),
                                     QStringLiteral("Enter 3rd surface point > ")};
  // The count reaches 3 once the last corner is in, so the clamp keeps the index inside the table.
  return kPrompts[std::clamp(m_picked, 0, 2)] + GetInputText();
}

CCommandResult CSurfaceCommand::OnPointInput(const CFPoint& point) {
  // The zero elevation makes a plain click take the snap path below.
  return OnPointInputXY({point.x, point.y, 0.0});
}

CCommandResult CSurfaceCommand::OnPointInputXY(const Point3D& point) {
  Point3D p = point;
  // An entered elevation such as 12.5 is used as it stands; 0 needs a 3D point object under the
  // pick. A refused pick leaves the count alone, so the same corner is asked for again.
  if (std::fabs(p.z) < surface_face_detail::kFlat) {
    CDrawObject* snapped = PickObjectAt(*this, {p.x, p.y}, {EntityType::kPoint});
    if (snapped == nullptr || !snapped->HasAll3DPoints()) {
      tv::MessageBox(QStringLiteral("Point needs to be snapped to a 3D coordinate."), MB_OK);
      return {};
    }
    snapped->Get3DVertex(p, 0);
  }
  // Must precede the new corner: DrawBand() chooses its lines by m_picked, and with the count
  // already raised it would draw a different shape instead of removing the old one.
  EraseRubberBand();
  m_corners[m_picked++] = p;
  if (m_picked < 3) {
    NextStep();
    return {};
  }
  const SurfaceFaceStyle style = SurfaceStyleFromSettings();
  // The first corner is repeated as a fourth vertex to close the outline.
  auto face = std::make_unique<CComplexCurve>(
      std::vector<Point3D>{m_corners[0], m_corners[1], m_corners[2], m_corners[0]}, style.layer, style.color,
      style.width, style.lineType);
  face->SetCurveType(CComplexCurve::kBulgePolyline);
  SetSurfaceTriangle(*face, 1);
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(face));
  change.Commit();
  EndCommand();
  return {};
}

// One corner gives a single line to the cursor, two give the whole triangle; with 0 or 3 corners
// nothing is drawn.
void CSurfaceCommand::DrawBand(const CFPoint& cursor) {
  const CFPoint first(m_corners[0].x, m_corners[0].y);
  if (m_picked == 1) {
    DrawRubberLine(first, cursor);
  } else if (m_picked == 2) {
    const CFPoint second(m_corners[1].x, m_corners[1].y);
    DrawRubberLine(first, second);
    DrawRubberLine(second, cursor);
    DrawRubberLine(cursor, first);
  }
}

void CSurfaceCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_picked == 0)
    return;
  // The old band is removed while m_cursor still holds the position it was drawn to.
  EraseRubberBand();
  m_cursor = point;
  DrawBand(point);
  m_bandShown = true;
}

void CSurfaceCommand::EraseRubberBand() {
  if (!m_bandShown)
    return;
  DrawBand(m_cursor);  // exclusive-or: drawn again, it is gone
  m_bandShown = false;
}

constexpr CommandRow kSurfaceFaceCommandsRows[] = {
    {"D3", CommandIds::kD3, RUNTIME_CLASS(CSurfaceCommand), "Surface", "Tessaline"},
};
COMMAND_FAMILY(SurfaceFaceCommands, CommandSet::kSurvey, kSurfaceFaceCommandsRows)
