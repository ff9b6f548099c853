// The shared pieces of the object report lines that several entity kinds write.
#include "commands/measure/EntityValueTexts.h"

#include "entities/CDrawObject.h"
#include "geometry/Point3D.h"
#include "geometry/PolygonTests.h"

#include <cmath>
#include <vector>

namespace {

// Above this many vertices only the first 21 and the last are listed.
constexpr int kReportVertexLimit = 24;
// The index of the first vertex left out, since 0 to 20 are already written. With 24 vertices all
// are listed; with 25 the list has P1 to P21 and then P25.
constexpr int kReportBeforeSkip = 21;

// The prism between a surface triangle and elevation 0: its plan area times
// the mean elevation of its corners.
double ReportVolumeAboveZero(const CDrawObject& object) {
  if (object.GetVertexCount() < 3)
    return 0.0;
  std::vector<CFPoint> plan;
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    Point3D p;
    object.Get3DVertex(p, i);
    plan.push_back({p.x, p.y});
    sum += p.z;
  }
  // The absolute area makes the corner order irrelevant, while the sum keeps its sign, so a
  // triangle below elevation 0 gives a negative volume. A plan area of 10 with elevations 3, 6 and
  // 9 gives 10 * 18 / 3 = 60.
  return std::abs(PolygonArea(plan)) * sum / 3.0;
}

}  // namespace

QString ReportValueTexts::XY(const CFPoint& p) const {
  return Length(p.x) + QStringLiteral(", ") + Length(p.y);
}

QString ReportVertexPiece(const CDrawObject& object, const ReportValueTexts& texts, const QString& label,
                          int index, bool withZ) {
  if (!withZ)
    return label + u':' + texts.Bold(texts.XY(object.Vertex(index))) + QStringLiteral("  ");
  // With elevation, x and y come from the 3D vertex as well, so all three values belong to the
  // same point.
  Point3D p;
  object.Get3DVertex(p, index);
  return label + u':' + texts.Bold(texts.XY({p.x, p.y}) + QStringLiteral(",   ") + texts.Length(p.z)) +
         QStringLiteral("  ");
}

QString ReportVertexList(const CDrawObject& object, const ReportValueTexts& texts) {
  const int n = object.GetVertexCount();
  QString text;
  for (int i = 0; i < n; ++i) {
    if (i == kReportBeforeSkip && n > kReportVertexLimit) {
      text += QStringLiteral("\r\nPoints skipped - Pt Count = %1").arg(n);
      // Jumps to the last vertex, which this same pass then writes under its true number; the loop
      // ends after it.
      i = n - 1;
    }
    text += ReportVertexPiece(object, texts, QStringLiteral("P%1").arg(i + 1), i, object.Has3DVertex(i));
  }
  return text;
}

QString ReportCurveMeasures(const CDrawObject& object, const ReportValueTexts& texts) {
  const QString length = QStringLiteral("Length:") + texts.Bold(texts.Length(object.GetLength()));
  // Tested before IsClosed, so that a surface triangle gets its volume even if it also counts as
  // closed.
  if (object.IsSurfaceTriangle())
    return length + QStringLiteral("  Area:") + texts.Bold(texts.Area(object.GetArea())) +
           QStringLiteral("  Volume:") + texts.Bold(texts.Volume(ReportVolumeAboveZero(object))) +
           QStringLiteral("\r\n");
  if (object.IsClosed())
    return length + QStringLiteral("  Area:") + texts.Bold(texts.Area(object.GetArea())) + QStringLiteral("\r\n");
  return length + QStringLiteral("\r\n");
}

// The caller passes centre, radius and sweep, which lets both arc kinds share the codes; only
// length and area are asked of the object.
QString ExamineArcValue(const CDrawObject& object, const ExamineValueTexts& texts, int code,
                        const CFPoint& centre, double radius, double sweep) {
  switch (code) {
    case 1:
      return texts.Point(centre);
    case 2:
      return texts.Length(radius);
    case 3:
      return texts.Angle(sweep);
    case 4:
      return texts.Length(object.GetLength());
    case 5:
      return texts.Area(object.GetArea());
    default:
      return {};
  }
}
