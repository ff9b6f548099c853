/*
 * Replaces the labels of a survey point that has moved: FindPointLabels picks out the old point's
 * labels, each is cloned with the XY shift between the two points, and the clone's number tags and
 * text are rewritten from the new point. The originals are only listed in replaced, while
 * ownership of the clones passes to added, so objects itself is not changed here.
 */
#include "survey/PointLabelMoves.h"

#include "config/LengthUnits.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/Point3D.h"
#include "survey/PointLabels.h"
#include "util/EntityTypeCodes.h"

namespace {

const QString kPtNum = QStringLiteral("PTNUM");
const QString kLoadedPtNum = QStringLiteral("X_PTNUM");

bool IsNumberedSurveyPoint(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kPoint &&
         !static_cast<const CPointObject&>(object).PointNumberText().isEmpty();
}

// The copy's value in the old text's decimals and foot-mark style.
QString RenewedLength(double value, const QString& oldText) {
  // An old text "104.250" asks for 3 places and no foot mark.
  bool footMark = false;
  const int places = DecimalPlacesOfText(oldText, footMark);
  return DistanceToTextPrec(value, places, footMark);
}

}  // namespace

void MoveSurveyPointLabels(const CDrawObjectArray& objects, const CDrawObject& oldPoint,
                           const CDrawObject& newPoint, CDrawObjectPtrArray& replaced,
                           CDrawObjectArray& added) {
  if (!IsNumberedSurveyPoint(oldPoint) || !IsNumberedSurveyPoint(newPoint))
    return;
  const QString oldNumber = static_cast<const CPointObject&>(oldPoint).PointNumberText();
  const QString newNumber = static_cast<const CPointObject&>(newPoint).PointNumberText();
  Point3D to;
  newPoint.Get3DVertex(to, 0);
  const CFPoint from = oldPoint.Vertex(0);
  CFTransform shift;
  shift.SetIdentity();
  // Only X and Y move: from (100, 200) to (103, 198) the labels shift by (3, -2).
  shift.TranslateXY(to.x - from.x, to.y - from.y);

  const PointLabelSet set = FindPointLabels(objects, oldPoint);
  for (const int kind : {kLabelNumber, kLabelDescription, kLabelCoordinates, kLabelElevation}) {
    auto* label = dynamic_cast<CTextLine*>(set.byKind[kind]);
    // A kind that was not found has a null entry, which the cast passes on as null, so it is
    // skipped here too.
    if (label == nullptr || (kind == kLabelElevation && !newPoint.Has3DVertex(0)))
      continue;
    std::unique_ptr<CDrawObject> copy = label->CloneTransformed(shift);
    auto* text = static_cast<CTextLine*>(copy.get());
    // The copy belongs to the new point, so it must be found by its number.
    for (const QString& key : {kPtNum, kLoadedPtNum}) {
      if (text->GetXDataString(key, 0) == oldNumber)
        text->SetXDataString(key, 0, newNumber);
    }
    // Taken from the original label, so it still shows the old format after the copy's text is
    // set.
    const QString& old = label->GetText();
    if (kind == kLabelNumber) {
      text->SetText(newNumber);
    } else if (kind == kLabelCoordinates) {
      text->SetText(QStringLiteral("(%1 , %2)").arg(RenewedLength(to.x, old), RenewedLength(to.y, old)));
      text->SetXDataDouble(QStringLiteral("F2F_COORDX"), 0, to.x);
      text->SetXDataDouble(QStringLiteral("F2F_COORDY"), 0, to.y);
    } else if (kind == kLabelElevation) {
      text->SetText(RenewedLength(to.z, old));
    }
    replaced.Add(label);
    added.Add(std::move(copy));
  }
}
