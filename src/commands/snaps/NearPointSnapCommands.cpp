// The near point search: every vertex of the drawing competes, with no pick
// tolerance; whole objects outside the grown visible area are skipped first.
#include "commands/snaps/NearPointSnapCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/Point3D.h"
#include "util/EntityTypeCodes.h"
#include "util/CommandIds.h"

#include <cmath>
#include <limits>
#include <vector>

// Finds the vertex nearest a point and delivers it with its elevation. FindNearPoint does the work
// for all three commands: it filters the document's objects by layer and lets a NearPointSearch
// keep the best vertex. The near point command runs it from Start at the raw mouse point, the
// offset variant first registers a pending offset pick, and the closest point command runs it on a
// picked point.
IMPLEMENT_SERIAL(CSnapNearPointCommand, CSnapBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapClosestPointCommand, CSnapNearPointCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSnapOffsetNPCommand, CSnapNearPointCommand, 1, ClassCategory::plain);

namespace {

// How many leading points of an elliptical arc the search leaves out.
constexpr int kEllipseAxisPoints = 4;

struct NearPointSearch {
  CFPoint query;
  CFRect area;
  bool found = false;
  double best = std::numeric_limits<double>::max();
  Point3D point{};

  void TestPoint(const Point3D& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !area.PtInRect(CFPoint(p.x, p.y)))
      return;
    // Measured in plan; the elevation is carried along but does not count. The strict comparison
    // keeps the earlier of two equal points.
    const double d = std::hypot(p.x - query.x, p.y - query.y);
    if (d < best) {
      best = d;
      point = p;
      found = true;
    }
  }

  void Examine(const CDrawObject& object) {
    CFRect extents = object.Extents();
    // The corner test gives objects that Intersects turns down a second chance. Passing here is
    // not enough for a vertex: TestPoint checks each one against the area again.
    if (!extents.Intersects(area) && !area.PtInRect(CFPoint(extents.left, extents.bottom)))
      return;
    const int type = object.GetTypeCode();
    if (type == EntityType::kTextLine && GetSettingValues()->TextSnap) {
      CFPoint corners[4];
      static_cast<const CTextLine&>(object).GetBoxCorners(corners, false);
      for (const CFPoint& c : corners)
        TestPoint(Point3D{c.x, c.y, 0.0});
    }
    std::vector<Point3D> vertices;
    object.Get3DPoints(vertices);
    // The range of vertices that compete: an elliptical arc starts after its first four, linear
    // dimensions and leaders stop after two. Shorter lists are harmless, as the loop then ends
    // early or does not run.
    std::size_t first = 0;
    std::size_t last = vertices.size();
    if (type == EntityType::kEllipticalArc)
      first = kEllipseAxisPoints;
    else if (type == EntityType::kLinearDimension || type == EntityType::kLeader ||
             type == EntityType::kOldLeader)
      last = std::min<std::size_t>(last, 2);
    for (std::size_t i = first; i < last; ++i)
      TestPoint(vertices[i]);
  }
};

}  // namespace

CSnapNearPointCommand::CSnapNearPointCommand() : m_componentSnap(GetSettingValues()->ComponentSnap) {}

bool CSnapNearPointCommand::Start() {
  if (const CMouseInfo* mouse = GetActiveMouseInfo())
    FindNearPoint(mouse->GetRawPoint());
  return 1;
}

bool CSnapOffsetNPCommand::Start() {
  const CMouseInfo* mouse = GetActiveMouseInfo();
  // Must come before the base Start, which searches and delivers within the call.
  if (CCommandProcessor* processor = GetProcessor(); processor != nullptr && mouse != nullptr)
    processor->SetPendingOffsetPick(1, mouse->GetRawPoint());
  return CSnapNearPointCommand::Start();
}

bool CSnapNearPointCommand::FindNearPoint(const CFPoint& query) {
  DrawingDocument* doc = GetDocument();
  if (doc == nullptr || !std::isfinite(query.x) || !std::isfinite(query.y))
    return false;
  // The active view's window; the document keeps the one it last painted.
  const CViewWorld* world = GetActiveViewWorld();
  const CFRect visible = world ? world->GetWorldRect() : doc->GetDrawWorldRect();
  if (!visible.IsValid())
    return false;
  NearPointSearch search;
  search.query = query;
  // Grown by one full width and height on each side: a view of 0 to 100 by 0 to 50 becomes -100 to
  // 200 by -50 to 100.
  search.area = CFRect(visible.left - visible.Width(), visible.bottom - visible.Height(),
                       visible.right + visible.Width(), visible.top + visible.Height());
  CLayerTable& layers = doc->GetLayerTable();
  const CDrawObjectArray& objects = doc->GetObjects();
  // Survey points first: the earlier of equal candidates wins.
  const bool surveyFirst = GetShowSurveyCommands() != 0;
  // With survey points first, pass 0 takes the points and pass 1 the rest; otherwise pass 1 alone
  // takes everything.
  for (int pass = surveyFirst ? 0 : 1; pass < 2; ++pass) {
    for (qsizetype i = 0; i < objects.GetSize(); ++i) {
      const CDrawObject* object = objects[i];
      if (object == nullptr || object->IsErased())
        continue;
      if (surveyFirst && (object->GetTypeCode() == EntityType::kPoint) != (pass == 0))
        continue;
      // The fixed kNP id gives the derived commands the same layer rule as the near point command.
      if (!layers.CanSnapToLayer(object->GetLayer(), CommandIds::kNP) ||
          !AcceptObject(const_cast<CDrawObject*>(object)))
        continue;
      search.Examine(*object);
    }
  }
  // Finding nothing and a refused delivery end alike, with a beep and false.
  if (!search.found || !DeliverPoint(CFPoint(search.point.x, search.point.y), search.point.z)) {
    BeepUnlessExpert(0);
    return false;
  }
  return true;
}

CCommandResult CSnapClosestPointCommand::OnPointInput(const CFPoint& point) {
  // The command finishes after this point whether or not a vertex was found.
  if (NextStep() == 0)
    FindNearPoint(GetObjectPickPoint(point));
  return CCommandResult(CCommandResult::kDone);
}
