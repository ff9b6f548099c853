// Cookie cutting: split line work at the cutter outline, cut areas by the cutter.
#include "objectgeometry/CookieCutting.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FillBoundary.h"
#include "geometry/ShapeBoolean.h"
#include "objectgeometry/AreaBoolean.h"
#include "objectgeometry/BoundaryGraph.h"
#include "objectgeometry/ObjectArrays.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Line work lying on a cutter piece within this is neither cut nor deleted.
constexpr double kCookieOnCutterTolerance = 0.001;

enum class CookieRole { kLeave, kArea, kLineWork };

CookieRole CookieRoleOf(CDrawObject* object, const CDrawObjectPtrArray& cutterPieces) {
  if (object->IsSurfaceTriangle())
    return CookieRole::kLeave;
  const int type = object->GetTypeCode();
  if (type == EntityType::kFill || type == EntityType::kHatch)
    return CookieRole::kArea;
  int index = -1;
  if (FindCoincidentObject(&index, object, cutterPieces, kCookieOnCutterTolerance))
    return CookieRole::kLeave;
  return CookieRole::kLineWork;
}

// Splits the line work at the cutter pieces and sorts the pieces by which side of the
// outline they lie on. The cutter clones go on a free layer under the temporary name,
// which is how the split tells them from the objects to cut.
void CookieSplitLineWork(CDrawObjectArray& lineWork, const CDrawObjectPtrArray& cutterPieces,
                   const std::vector<BoundarySegment>& cutterSegments, int freeLayer, CDrawObjectArray& outside,
                   CDrawObjectArray& inside) {
  const QString cookieLayer = QString::fromLatin1(kCookieLayerName);
  for (CDrawObject* piece : cutterPieces) {
    std::unique_ptr<CDrawObject> clone = piece->Clone();
    clone->SetLayer(freeLayer);
    clone->ReconcileLayer(cookieLayer, true);
    lineWork.Add(std::move(clone));
  }
  CDrawObjectArray pieces;
  int cancel = 0;
  BreakObjectsAtIntersections(1, BorrowObjects(lineWork), pieces, cancel);
  lineWork.DeleteAll();
  for (const std::unique_ptr<CDrawObject>& piece : pieces) {
    if (piece->GetLayerName().compare(cookieLayer, Qt::CaseInsensitive) == 0)
      continue;
    std::unique_ptr<CDrawObject> clone = piece->Clone();
    (IsObjectInsideSegments(cutterSegments, clone.get()) ? inside : outside).Add(std::move(clone));
  }
}

void CookieCutAreas(const CDrawObjectArray& areas, const CDrawObject& cutter, CDrawObjectArray& outside,
              CDrawObjectArray& inside, int& abort) {
  for (const std::unique_ptr<CDrawObject>& area : areas) {
    CheckEscape(abort);
    if (abort == 0) {
      try {
        ShapeBoolean(area.get(), &cutter, outside, kShapeOutside);
      } catch (...) {
        // That outside part is missing; the rest goes on.
      }
    }
    CheckEscape(abort);
    if (abort != 0)
      break;
    ShapeBoolean(area.get(), &cutter, inside, kShapeInside);
    if (abort != 0)
      break;
  }
}

}  // namespace

void CookieCutObjects(CDrawObjectArray& objects, const CDrawObject& cutter,
                      const std::vector<BoundarySegment>& cutterSegments, CDrawObjectArray& outside,
                      CDrawObjectArray& inside, int& abort) {
  abort = 0;
  CDrawObjectPtrArray cutterPieces;
  if (const CBoundedAreaObject* area = cutter.AsBoundedArea())
    area->Boundary().GetLoopObjects(0, cutterPieces);

  // Taken from the back, where detaching costs nothing, then put in order again.
  std::vector<std::unique_ptr<CDrawObject>> all;
  all.reserve(std::size_t(objects.GetSize()));
  for (qsizetype i = objects.GetSize(); i-- > 0;)
    all.push_back(objects.Detach(i));
  std::ranges::reverse(all);
  // The objects taken over; the rest go back to the caller in their order.
  CDrawObjectArray lineWork;
  CDrawObjectArray areas;
  for (std::unique_ptr<CDrawObject>& object : all) {
    switch (CookieRoleOf(object.get(), cutterPieces)) {
    case CookieRole::kLeave:
      objects.Add(std::move(object));
      break;
    case CookieRole::kArea:
      areas.Add(std::move(object));
      break;
    case CookieRole::kLineWork:
      lineWork.Add(std::move(object));
      break;
    }
  }

  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  if (!lineWork.IsEmpty())
    CookieSplitLineWork(lineWork, cutterPieces, cutterSegments, document ? document->FirstFreeLayerNumber() : 0,
                        outside, inside);
  CookieCutAreas(areas, cutter, outside, inside, abort);
  areas.DeleteAll();

  if (document != nullptr) {
    const int cookieLayer = document->FindLayerNumber(QString::fromLatin1(kCookieLayerName));
    if (cookieLayer >= 0)
      document->SetLayerNumberName(cookieLayer, QString());
  }
}
