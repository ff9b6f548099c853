/*
 * Turns an existing selection into breaklines or into a closed TIN border, recording each result
 * as one transaction. Breaklines and joined borders replace the selected objects, whereas an
 * automatic border is added around points that stay in the drawing. Both commands do all their
 * work inside Start, which returns true on every path, including an empty selection.
 */
#include "survey/ui/TerrainMarkCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "geometry/AnglesOrientation.h"
#include "objectgeometry/PolylineJoin.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSelectionBreaklineCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionBorderCommand, CCommand, 1, ClassCategory::plain);

bool CSelectionBreaklineCommand::Start() {
  CDrawObjectPtrArray selected;
  if (GetDocument() == nullptr || !GetSelectedObjects(selected))
    return true;
  DrawingTransaction change = BeginChange(kUndoChange);
  CDrawObjectPtrArray copies;
  for (CDrawObject* object : selected.Objects()) {
    // The flag goes on a clone and the original is erased, so the change is recorded as an erase
    // plus an add. The highlight is cleared on both objects because the clone may have copied it.
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetBreakline(true);
    copy->SetHighlighted(false);
    object->SetHighlighted(false);
    change.Erase(object);
    copies.Add(change.Add(std::move(copy)));
  }
  change.Commit();
  // The macro list gets the objects the transaction returned, not the originals, which are erased
  // by now.
  SetMacroEntityList(copies);
  return true;
}

bool CSelectionBorderCommand::Start() {
  CDrawObjectPtrArray selected;
  if (GetDocument() == nullptr || !GetSelectedObjects(selected))
    return true;
  // The ".S10" and ".S11" rows share this class and differ only in command id; any id other than
  // kDotS11 joins the selection.
  if (GetCommandId() == CommandIds::kDotS11)
    AutomaticBorder(selected);
  else
    JoinBorder(selected);
  return true;
}

void CSelectionBorderCommand::JoinBorder(const CDrawObjectPtrArray& selected) {
  // The chain search may reverse what it is given: the drawing's objects stay as they are.
  CDrawObjectArray copies;
  CDrawObjectPtrArray chain;
  // copies owns the clones and chain holds plain pointers to them, so copies has to stay alive
  // until the polyline has been built.
  for (CDrawObject* object : selected.Objects())
    chain.Add(copies.GetAt(copies.Add(object->Clone())));
  std::unique_ptr<CComplexCurve> border = ClosedChainToPolyline(chain);
  // The border is computed before the transaction opens, so a failure leaves the selected objects
  // in place and still highlighted.
  if (!border) {
    tv::MessageBox(QStringLiteral("Border could not be computed."), MB_OK);
    return;
  }
  border->SetTinBorder(true);
  border->SetHighlighted(false);
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : selected.Objects()) {
    object->SetHighlighted(false);
    change.Erase(object);
  }
  CDrawObject* added = change.Add(std::move(border));
  change.Commit();
  SetMacroEntityList(CDrawObjectPtrArray(added));
}

void CSelectionBorderCommand::AutomaticBorder(const CDrawObjectPtrArray& selected) {
  std::vector<Point3D> points;
  for (CDrawObject* object : selected.Objects()) {
    // Only point objects with a vertex contribute; anything else in the selection is passed over
    // without a message.
    if (object->GetTypeCode() == EntityType::kPoint && object->GetVertexCount() > 0) {
      Point3D p;
      object->Get3DVertex(p, 0);
      points.push_back(p);
    }
  }
  // The points are put in order before ConvexHull receives them; keep the sort ahead of that call.
  std::sort(points.begin(), points.end(), [](const Point3D& a, const Point3D& b) {
    return ComparePointsXThenY(&a, &b) < 0;
  });
  // One record more than there are points leaves room for the repeated first corner. Three points
  // forming a triangle need 4 records; with fewer than three points the hull call is skipped and
  // the count is 0.
  std::vector<Point3D> hull(points.size() + 1);
  const int count = points.size() < 3 ? 0 : ConvexHull(points, hull);
  // A closed hull repeats its first point: three distinct corners need four records.
  if (count < 4) {
    tv::MessageBox(QStringLiteral("Automatic border could not be computed."), MB_OK);
    return;
  }
  // Drops the unused tail, which would otherwise become extra vertices of the border.
  hull.resize(size_t(count));
  auto border = std::make_unique<CComplexCurve>(hull, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  border->SetCurveType(CComplexCurve::kBulgePolyline);
  border->SetTinBorder(true);
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(border));
  change.Commit();
  UnhighlightObjects(selected);
}

constexpr CommandRow kTerrainMarkCommandsRows[] = {
    {".S8", CommandIds::kDotS8, RUNTIME_CLASS(CSelectionBreaklineCommand)},
    {".S10", CommandIds::kDotS10, RUNTIME_CLASS(CSelectionBorderCommand)},
    {".S11", CommandIds::kDotS11, RUNTIME_CLASS(CSelectionBorderCommand)},
};
COMMAND_FAMILY(TerrainMarkCommands, CommandSet::kSurvey, kTerrainMarkCommandsRows)
