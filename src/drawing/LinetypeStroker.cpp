// Linetype stroking: the linetyped-drawing entry and the plain pattern walk.
#include "drawing/LinetypeStroker.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "drawing/ContourLinetype.h"
#include "drawing/SymbolicStroker.h"
#include "entities/CDrawObject.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCapable.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kDotBase = 0.00875;
constexpr double kEndStubFactor = 3.0;
constexpr double kDotLinetypeEndStubFactor = 0.9;
constexpr int kDotLinetypeNumber = 9;
constexpr double kStepTolerance = 0.00001;
constexpr double kSmallestVisiblePattern = 0.01;
constexpr int kPieceLimit = 4096;
constexpr int kWorldLinetypePieceLimit = 100000;
constexpr int kTwoPointPieceLimit = 10000;
// A contour label linetype is built again when a scale moves by more.

void DrawSolid(CWorldDC& dc, std::span<const CFPoint> points) {
  for (size_t i = 0; i + 1 < points.size(); ++i)
    DrawPlainSegment(dc, points[i], points[i + 1]);
}

// The unit vector from a to b; the x axis when they coincide.
CFPoint Direction(const CFPoint& a, const CFPoint& b) {
  const double length = PointDistance(a, b);
  if (!(length > 0.0) || !std::isfinite(length))
    return {1.0, 0.0};
  return MultiplyPoint(b - a, 1.0 / length);
}

// Set while a linetyped path is drawn; a nested path (a symbol's primitives) draws solid.
bool& StrokerBusy() {
  static bool busy = false;
  return busy;
}

class BusyScope {
public:
  BusyScope() : m_wasBusy(StrokerBusy()) { StrokerBusy() = true; }
  ~BusyScope() { StrokerBusy() = m_wasBusy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  [[nodiscard]] bool WasBusy() const { return m_wasBusy; }

private:
  bool m_wasBusy;
};

}  // namespace

bool PolylineWalker::First(CFPoint& point) {
  if (m_path.empty())
    return false;
  m_current = 0;
  point = m_path[0];
  return true;
}

bool PolylineWalker::Next(const CFPoint& from, double step, CFPoint& point) {
  if (m_current + 1 >= int(m_path.size()))
    return false;
  const CFPoint& next = m_path[size_t(m_current + 1)];
  const double distance = PointDistance(from, next);
  if (distance >= step) {
    point = from + MultiplyPoint(next - from, step / distance);
    return true;
  }
  ++m_current;
  point = next;
  return true;
}

void DrawPlainSegment(CWorldDC& dc, const CFPoint& p1, const CFPoint& p2) { dc.DrawLine(p1, p2, 0); }

void StrokePlainPattern(CWorldDC& dc, std::span<const CFPoint> points, bool centre, int count,
                        const double* lengths, bool deviceUnits, int number) {
  if (points.size() < 2)
    return;
  count = std::min(count, kMaxDashes);
  if (count <= 1) {
    DrawSolid(dc, points);
    return;
  }

  // Units: device lengths keep their size on the output; world lengths follow the multiplier.
  const double zoom = dc.GetView().GetZoomScale();
  const double dot = zoom != 0.0 ? kDotBase / zoom : kDotBase;
  const Settings* configuration = GetSettingValues();
  const double multiplier = configuration ? configuration->LineTypeScale : 1.0;
  std::array<double, kMaxDashes> scaled{};
  double patternLength = 0.0;
  for (int i = 0; i < count; ++i) {
    scaled[size_t(i)] = deviceUnits ? (zoom != 0.0 ? lengths[i] / zoom : lengths[i]) : lengths[i] * multiplier;
    patternLength += std::fabs(scaled[size_t(i)]);
  }
  // A pattern too fine to show is drawn solid; so is one without length (or
  // with a length that is not a number), which the walk could never finish.
  if (!(patternLength > 0.0) || !std::isfinite(patternLength) ||
      (!deviceUnits && std::fabs(patternLength * zoom) < kSmallestVisiblePattern)) {
    DrawSolid(dc, points);
    return;
  }

  if (scaled[0] == 0.0)
    centre = false;
  double pathLength = 0.0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    pathLength += PointDistance(points[i], points[i + 1]);

  int pieceLimit = kPieceLimit;
  if (number > 20)
    pieceLimit = kWorldLinetypePieceLimit;
  else if (points.size() == 2)
    pieceLimit = kTwoPointPieceLimit;

  PolylineWalker walker(points);
  CFPoint current;
  walker.First(current);

  int element = 0;
  double remaining = std::fabs(scaled[0]);
  double walked = 0.0;
  bool penDown = scaled[0] > 0.0;
  if (scaled[0] == 0.0) {
    do
      element = (element + 1) % count;
    while (scaled[size_t(element)] == 0.0);
    remaining = 0.0;
    penDown = false;
  }

  // Centring: the lead is drawn solid and the first element halved, so that
  // both ends carry the same part-dash.
  double lead = 0.0;
  if (centre) {
    const double whole = std::floor(pathLength / patternLength);
    lead = (pathLength - whole * patternLength) / 2.0;
    if (lead > 0.0) {
      double toGo = lead;
      CFPoint next;
      while (toGo > kStepTolerance && walker.Next(current, toGo, next)) {
        DrawPlainSegment(dc, current, next);
        toGo -= PointDistance(current, next);
        current = next;
      }
      remaining /= 2.0;
    }
  }

  // The main walk.
  CFPoint direction(1.0, 0.0);
  bool lastWasDot = false;
  bool drewPiece = false;
  int lastPieceSegment = 0;
  CFPoint lastPieceEnd = points[0];
  int pieces = 0;
  CFPoint next;
  while (pieces <= pieceLimit) {
    const int segment = std::max(walker.GetCurrentVertex(), 0);
    if (!walker.Next(current, remaining - walked + kStepTolerance, next))
      break;
    ++pieces;
    walked += PointDistance(current, next);
    if (next != current)
      direction = Direction(current, next);
    if (penDown) {
      DrawPlainSegment(dc, current, next);
      drewPiece = true;
      lastWasDot = false;
      lastPieceSegment = segment;
      lastPieceEnd = next;
    }
    current = next;
    if (remaining - kStepTolerance < walked) {
      element = (element + 1) % count;
      while (scaled[size_t(element)] == 0.0) {
        DrawPlainSegment(dc, current, current + MultiplyPoint(direction, dot));
        lastWasDot = true;
        ++pieces;
        element = (element + 1) % count;
      }
      remaining = std::fabs(scaled[size_t(element)]);
      walked = 0.0;
      penDown = scaled[size_t(element)] > 0.0;
    }
  }

  // The end: the rest of the path solid after a centred pattern, else a short stub.
  const CFPoint& last = points.back();
  const CFPoint& beforeLast = points[points.size() - 2];
  const double stubFactor = number == kDotLinetypeNumber ? kDotLinetypeEndStubFactor : kEndStubFactor;
  if (centre && lead > 0.0 && !lastWasDot) {
    size_t from = 0;
    if (drewPiece) {
      from = size_t(lastPieceSegment) + 1;
      if (lastPieceEnd != points[from])
        DrawPlainSegment(dc, lastPieceEnd, points[from]);
    }
    DrawSolid(dc, points.subspan(from));
  } else {
    DrawPlainSegment(dc, last, last + MultiplyPoint(Direction(last, beforeLast), dot * stubFactor));
  }

  if (pieces > pieceLimit)
    DrawSolid(dc, points);
}

namespace {

// A contour with label settings draws with its own label linetype; false for
// a contour without them.
bool StrokeContourLabels(CWorldDC& dc, std::span<const CFPoint> points, CDrawObject& owner) {
  LinetypeFileLine* record = CurrentContourLinetype(owner);
  if (record == nullptr)
    return false;
  StrokeSymbolicRecord(dc, points, owner, *record);
  return true;
}

}  // namespace

void DrawLinetypedPath(CWorldDC& dc, std::span<const CFPoint> points, const QString& name, int number,
                       CDrawObject* owner) {
  const BusyScope busy;
  // A path drawn inside another (a symbol's primitives) is solid whatever
  // record 0 of the table holds, so symbols never draw themselves again.
  if (busy.WasBusy()) {
    DrawSolid(dc, points);
    return;
  }
  QString linetypeName = name;

  CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  const Settings* configuration = GetSettingValues();
  if (configuration && number == configuration->DitherLtypeIndex)
    linetypeName = linetypes.GetLinetypeName(number);
  int found = 0;
  if (linetypes.FindLinetype(linetypeName, number, found)) {
    number = found;
  } else if (!linetypes.IsValidIndex(number) || linetypes.GetLinetypeFlags(number) != 0) {
    number = 0;
  }
  if (points.size() < 2)
    return;

  const LinetypeFileLine* record = linetypes.GetRecord(number);
  const bool contour = owner && owner->AsContour() && owner->AsContour()->IsContour();
  if (contour && (!linetypes.IsValidIndex(number) || record->Symbolic == 0) && StrokeContourLabels(dc, points, *owner))
    return;
  if (!linetypes.IsValidIndex(number) || (!contour && record->Symbolic == 0)) {
    std::array<double, kMaxDashes> lengths{};
    const int count = linetypes.GetDashLengths(number, lengths);
    StrokePlainPattern(dc, points, true, count, lengths.data(), linetypes.IsDeviceLinetype(number), number);
  } else if (LinetypeFileLine* symbolic = linetypes.EditRecord(number); owner && symbolic && symbolic->Symbolic) {
    StrokeSymbolicRecord(dc, points, *owner, *symbolic);
  } else {
    // A contour without a symbolic record, or a path without an owner to take properties from.
    DrawSolid(dc, points);
  }
}

void DrawLinetypedLine(CWorldDC& dc, const QString& name, int number, const CFPoint& p1, const CFPoint& p2,
                       CDrawObject* owner) {
  QString linetypeName = name;
  if (dc.GetLinetypeIndex() != -1) {
    number = dc.GetLinetypeIndex();
    linetypeName = GetDrawObjectContext().GetLinetypeMgr().GetLinetypeName(number);
  }
  const CFPoint ends[] = {p1, p2};
  DrawLinetypedPath(dc, ends, linetypeName, number, owner);
}
