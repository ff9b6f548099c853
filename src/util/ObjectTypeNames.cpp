// Object type names and contour descriptions.
#include "util/ObjectTypeNames.h"

#include "util/EntityTypeCodes.h"
#include "util/FormatText.h"
#include "util/UtilServices.h"

namespace {

// Surveying marks of complex curves, kept in the curve's extended data.
bool IsComplexCurve(const CNameableObject& object) {
  return object.GetTypeCode() == EntityType::kComplexCurve;
}

bool IsSurfaceTriangle(const CNameableObject& object) {
  return IsComplexCurve(object) && object.HoldsSurfaceFace();
}

bool IsContour(const CNameableObject& object) {
  return IsComplexCurve(object) && object.GetXDataInt(QStringLiteral("ISCTR")) == 1;
}

}  // namespace

QString GetObjectTypeName(const CNameableObject* object) {
  if (object == nullptr)
    return {};
  QString name = QString::fromLatin1(object->GetKindName());

  if (IsComplexCurve(*object)) {
    const bool surfaceTriangle = IsSurfaceTriangle(*object);
    if (surfaceTriangle || object->IsPolylineType())
      name = QStringLiteral("Polyline");
    if (surfaceTriangle)
      name += QStringLiteral(" [Surface]");
    else if (IsContour(*object))
      name += QStringLiteral(" [Contour]");
  }

  if (object->GetXDataInt(QStringLiteral("BREAKLINE")) == 1)
    name += QStringLiteral(" [Breakline]");
  else if (object->GetXDataInt(QStringLiteral("TINBORD")) == 1)
    name += QStringLiteral(" [Border]");
  return name;
}

QString GetContourDescription(const CNameableObject& object) {
  if (!IsContour(object))
    return {};
  const QString level = FormatDistanceText(object.GetXDataDouble(QStringLiteral("CTRLEVEL")), 1, 1, 0);
  if (object.IsPolylineType())
    return FormatStr(QStringLiteral("Polyline [Contour/%s]"), level);

  double tension = object.GetXDataDouble(QStringLiteral("TENSION"));
  if (!(tension >= 1.0 && tension <= 10.0))
    tension = 5.0;
  return FormatStr2(QStringLiteral("Curve [Contour/%s  Tension=%s]"), level,
                    FormatDouble(QStringLiteral("%1.3lf"), tension));
}
