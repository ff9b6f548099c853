// "CV": the command only collects points; the curve fits its own shape
// through its vertices. The point markers and the preview are exclusive-or
// images, so the drawing holds nothing of the command until it ends.
#include "commands/draw/CCurveCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/draw/ArcCircleCommands.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "util/CommandIds.h"

#include <cmath>

// Keeps the picked points with one floating point behind them, and rebuilds the whole curve from
// that list on each redraw. A pick writes the floating slot and opens a new one, a mouse move
// overwrites it, and undo removes it so that the last picked point takes its place. Three flags
// record which exclusive-or images are on screen. Since erasing draws the same geometry again, the
// handlers erase before they touch the points, markers or curve. Finishing builds the curve once
// more without the floating point and adds it to the drawing.
IMPLEMENT_SERIAL(CCurveCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kCurveBackspace = 8;
constexpr QChar kCurveEscape = QChar(27);
constexpr double kCurveElevationTolerance = 1e-6;
constexpr COLORREF kMarkerColor = 0x00FFFFFF;

CFPoint CurvePlanOf(const Point3D& point) {
  return CFPoint(point.x, point.y);
}

// An elevation within the tolerance of zero, on either side, is written as a plain plan vertex.
void WriteCurveVertex(CDrawObject& object, int index, const Point3D& point) {
  if (std::fabs(point.z) > kCurveElevationTolerance)
    object.Set3DVertex(index, point.x, point.y, point.z);
  else
    object.SetVertex(index, CurvePlanOf(point));
}

}  // namespace

CCurveCommand::CCurveCommand() = default;
CCurveCommand::~CCurveCommand() = default;

QString CCurveCommand::GetTitle() const {
  return QStringLiteral("Curve");
}

QString CCurveCommand::GetPrompt() const {
  const QString prompt =
      m_points.empty() ? QStringLiteral("Enter start point> ") : QStringLiteral("Enter next point > ");
  return prompt + GetInputText();
}

QString CCurveCommand::GetOptionLine() const {
  if (m_points.empty() && m_breaklineMode)
    return QStringLiteral("___or.type.[S].to.select.an.existing.object");
  if (m_points.empty() && m_borderMode)
    return QStringLiteral("___or.type.[S].to.select.an.existing.object  [A]utomatic.from.points");
  return QStringLiteral("<Backspace>=Undo point - <PU> when finished");
}

std::vector<Point3D> CCurveCommand::GetPickedPoints() const {
  if (m_points.empty())
    return {};
  // The last entry is the floating point, never a pick; the check above keeps end() - 1 valid.
  return {m_points.begin(), m_points.end() - 1};
}

std::unique_ptr<CDrawObject> CCurveCommand::MakeCurve(const std::vector<Point3D>& points) {
  LoadCurrentProperties();
  std::unique_ptr<CDrawObject> object;
  // In terrain mode two points make a plain line; any other case makes a complex curve, even with
  // two points.
  if (IsTerrainMode() && points.size() == 2) {
    object = std::make_unique<CLine>(CurvePlanOf(points[0]), CurvePlanOf(points[1]), GetLayer(), GetColor(),
                                     GetWidth(), GetLinetype());
  } else {
    std::vector<CFPoint> plan;
    plan.reserve(points.size());
    for (const Point3D& p : points)
      plan.push_back(CurvePlanOf(p));
    auto curve = std::make_unique<CComplexCurve>(plan, GetLayer(), GetColor(), GetWidth(), GetLinetype());
    if (m_polylineMode)
      curve->SetCurveType(CComplexCurve::kBulgePolyline);
    object = std::move(curve);
  }
  // Both constructors take plan points only, so elevations are written afterwards, vertex by
  // vertex.
  for (size_t i = 0; i < points.size(); ++i)
    WriteCurveVertex(*object, int(i), points[i]);
  // Border wins when both modes are set; the object never gets both marks here.
  if (m_borderMode)
    object->SetTinBorder(true);
  else if (m_breaklineMode)
    object->SetBreakline(true);
  return object;
}

void CCurveCommand::BuildCurve(const std::vector<Point3D>& points) {
  m_curve = MakeCurve(points);
}

void CCurveCommand::DrawMarkers() {
  CDrawObjectPtrArray objects;
  for (const auto& marker : m_markers)
    objects.Add(marker.get());
  if (objects.GetSize() > 0)
    XorDrawObjects(objects, CFTransform());
}

void CCurveCommand::AddPointMarker(const Point3D& point) {
  // Takes the old set off first, since the call after the push draws all markers and would
  // otherwise erase those already shown.
  if (m_markersDrawn)
    DrawMarkers();
  m_markers.push_back(std::make_unique<CPointObject>(CurvePlanOf(point), 0, kMarkerColor, 0));
  DrawMarkers();
  m_markersDrawn = true;
}

void CCurveCommand::RemovePointMarkers() {
  if (m_markersDrawn)
    DrawMarkers();
  m_markersDrawn = false;
  m_markers.clear();
}

void CCurveCommand::DrawBand() {
  // Two entries are one pick and the floating point, shown as a rubber line; from three on the
  // curve itself is drawn. m_curve must then stay unchanged until it is erased.
  if (m_points.size() == 2) {
    DrawRubberLine(CurvePlanOf(m_points[0]), CurvePlanOf(m_points[1]));
    m_lineDrawn = true;
  } else if (m_points.size() > 2) {
    BuildCurve(m_points);
    XorDrawShape(*this, m_curve.get());
    m_curveDrawn = true;
  }
  if (!m_markersDrawn) {
    DrawMarkers();
    m_markersDrawn = true;
  }
}

void CCurveCommand::EraseRubberBand() {
  // The line is redrawn from m_points, so it vanishes only if its two ends have not changed since
  // DrawBand.
  if (m_lineDrawn && m_points.size() >= 2)
    DrawRubberLine(CurvePlanOf(m_points[0]), CurvePlanOf(m_points[1]));
  if (m_curveDrawn)
    XorDrawShape(*this, m_curve.get());
  if (m_markersDrawn)
    DrawMarkers();
  m_lineDrawn = m_curveDrawn = m_markersDrawn = false;
}

CCommandResult CCurveCommand::OnPointInput(const CFPoint& point) {
  return OnPointInputXY(Point3D{point.x, point.y, 0.0});
}

CCommandResult CCurveCommand::OnPointInputXY(const Point3D& point) {
  EraseRubberBand();
  // The first pick fills an empty list; later ones settle the floating slot. The copy pushed next
  // is the new floating point, so three picks leave four entries and m_step at 3.
  if (m_points.empty())
    m_points.push_back(point);
  else
    m_points.back() = point;
  m_points.push_back(point);
  m_step = int(m_points.size()) - 1;
  AddPointMarker(point);
  DrawBand();
  return {};
}

void CCurveCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_points.empty())
    return;
  EraseRubberBand();
  m_points.back() = Point3D{point.x, point.y, 0.0};
  DrawBand();
}

void CCurveCommand::UndoLastPoint() {
  EraseRubberBand();
  // The first point cannot be undone. With three picks, four entries and three markers become
  // three and two, and m_step becomes 2. The floating slot then holds the undone point until a
  // mouse move overwrites it.
  if (m_markers.size() > 1) {
    m_markers.pop_back();
    m_points.pop_back();
    m_step = int(m_points.size()) - 1;
    if (m_points.size() > 2)
      BuildCurve(m_points);
    else
      m_curve.reset();
  }
  DrawBand();
  ReplayMouseMove();
}

bool CCurveCommand::OnChar(unsigned character) {
  // Backspace undoes a point only while no text is typed; otherwise it is reported as not handled.
  if (character != kCurveBackspace || !GetInputText().isEmpty())
    return false;
  UndoLastPoint();
  return true;
}

bool CCurveCommand::OnTextInput(const QString& text) {
  // Escape finishes the curve as pen up does.
  if (text.size() == 1 && text.front() == kCurveEscape) {
    EndCommand();
    return true;
  }
  return CCommand::OnTextInput(text);
}

bool CCurveCommand::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}

void CCurveCommand::OnFinish() {
  EraseRubberBand();
  RemovePointMarkers();
  const std::vector<Point3D> picked = GetPickedPoints();
  // With fewer picks nothing is added: two points are enough in terrain mode, but not outside it.
  const size_t needed = IsTerrainMode() ? 2 : 3;
  m_curve.reset();
  if (picked.size() >= needed) {
    BuildCurve(picked);
    // A border closes; a border line of two points stays a line.
    if (m_borderMode && dynamic_cast<CComplexCurve*>(m_curve.get()) && !m_curve->IsClosed()) {
      // Picks A, B, C get a fourth vertex at A. AddVertex receives only the plan position, so the
      // elevation of A is written to the new last vertex afterwards.
      m_curve->AddVertex(CurvePlanOf(picked.front()));
      WriteCurveVertex(*m_curve, m_curve->GetVertexCount() - 1, picked.front());
    }
    // Read before the move, which leaves m_curve null.
    const int layer = m_curve->GetLayer();
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::move(m_curve));
    change.Commit();
    SetCurrentLayer(layer);
  }
  m_points.clear();
  CCommand::OnFinish();
}

// Unlike OnFinish, this discards the picked points and adds nothing to the drawing.
void CCurveCommand::OnCancel() {
  EraseRubberBand();
  RemovePointMarkers();
  m_curve.reset();
  m_points.clear();
  CCommand::OnCancel();
}

void CCurveCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  m_previewCopy.reset();
  if (m_points.size() < 2)
    return;
  // Includes the floating point. The copy is separate because m_curve is still needed to erase the
  // image on screen; the member owns it, and the next call frees it.
  m_previewCopy = MakeCurve(m_points);
  objects.Add(m_previewCopy.get());
}
