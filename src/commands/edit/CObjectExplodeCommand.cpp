#include "commands/edit/CObjectExplodeCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/ObjectPick.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "drawing/SymbolicStroker.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CObjectExplodeCommand, CCommand, 1, ClassCategory::plain);

QString CObjectExplodeCommand::GetTitle() const {
  return QStringLiteral("Object Explode");
}

QString CObjectExplodeCommand::GetPrompt() const {
  return QStringLiteral("Select object to explode> ") + GetInputText();
}

bool CObjectExplodeCommand::IsExplodableByPick(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  if (HasSymbolicPieces(object) || object.CanExplode() || type == EntityType::kEllipse || type == EntityType::kEllipticalArc)
    return true;
  return type == EntityType::kPoint && !object.GetXDataString(QStringLiteral("F2FFont"), 0).isEmpty();
}

bool CObjectExplodeCommand::HasSymbolicPieces(const CDrawObject& object) {
  return object.UsesLineType() && FindSymbolicRecord(object) != nullptr;
}

void CObjectExplodeCommand::ExplodeSymbolicPieces(CDrawObject& object, CDrawObjectArray& pieces) const {
  std::vector<CFPoint> path;
  if (object.GetPolylineXf(path, GetIdentityMatrix(), object.GetPolylineSegments()) == 0)
    return;
  // Device-unit symbols keep the size they have on the screen now.
  SymbolicZoom zoom;
  if (const CommandView* view = GetCommandView())
    zoom.View = zoom.Extents = view->GetZoomScale();
  // As with components: the current layer when the settings say so, else the object's.
  int layer = object.GetLayer();
  DrawObjectDocument* document = object.GetDocument();
  if (document && GetSettingValues()->ExplodeDestinationLayer == 1)
    layer = document->GetCurrentLayerNumber();
  CollectSymbolicPieces(object, path, zoom, true, layer, pieces);
}

bool CObjectExplodeCommand::ExplodeContourPieces(const CCommand& command, CDrawObject& object,
                                                 CDrawObjectArray& pieces) {
  if (HasSymbolicPieces(object))
    return false;
  std::vector<CFPoint> path;
  if (object.GetPolylineXf(path, GetIdentityMatrix(), object.GetPolylineSegments()) == 0)
    return false;
  SymbolicZoom zoom;
  if (const CommandView* view = command.GetCommandView())
    zoom.View = zoom.Extents = view->GetZoomScale();
  return CollectContourPieces(object, path, zoom, object.GetLayer(), pieces);
}

CCommandResult CObjectExplodeCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = PickEditObjectAt(*this, point);
  if (!object || !IsExplodableByPick(*object))
    return CCommandResult(CCommandResult::kDone);
  CFTransform identity;
  identity.SetIdentity();
  CDrawObjectArray pieces;
  CDefinitionPtrArray definitions;
  if (HasSymbolicPieces(*object))
    ExplodeSymbolicPieces(*object, pieces);
  else if (!ExplodeContourPieces(*this, *object, pieces))
    object->ExplodeXf(&definitions, pieces, identity);
  if (pieces.IsEmpty())
    return CCommandResult(CCommandResult::kDone);
  object->SetHighlighted(false);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(object);
  change.Add(pieces);
  change.Commit();
  if (DrawingDocument* document = GetDocument())
    document->InvalidateExtents();
  if (object->GetTypeCode() == EntityType::kEllipse) {
    ShowPromptMessage(
        QStringLiteral("[Ellipse broken up into %1 Arcs. AQ>BreakEllipseToArcs to change number of arcs.]")
            .arg(GetSettingValues()->ExplodeEllipseToArcs));
  }
  return CCommandResult(CCommandResult::kDone);
}
