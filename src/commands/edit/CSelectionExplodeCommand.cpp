/*
 * Replaces each object that can be exploded with its pieces, wholly within Start, which asks for
 * no input. A first pass looks for a mix of text kinds; the second explodes object by object and
 * gathers erasures and pieces in one transaction. Objects that stay are collected and redrawn at
 * the end, because their highlight flag was cleared.
 */
#include "commands/edit/CSelectionExplodeCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/edit/CObjectExplodeCommand.h"
#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CSelectionExplodeCommand, CCommand, 1, ClassCategory::plain);

bool CSelectionExplodeCommand::Start() {
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection))
    return true;
  // With one-line and several-line texts selected together, only the
  // several-line ones are split.
  bool oneLineText = false;
  bool manyLineText = false;
  for (CDrawObject* object : selection) {
    if (auto* text = dynamic_cast<CTextLine*>(object))
      (text->GetLineCount() > 1 ? manyLineText : oneLineText) = true;
  }
  // With one-line texts alone this is false, so they are not held back.
  const bool mixedText = oneLineText && manyLineText;
  CFTransform identity;
  identity.SetIdentity();
  DrawingTransaction change = BeginChange(kUndoChange);
  CDrawObjectPtrArray leftAlone;
  for (CDrawObject* object : selection) {
    object->SetHighlighted(false);
    auto* text = dynamic_cast<CTextLine*>(object);
    if (object->IsErased() || !object->CanExplode() || (mixedText && text && text->GetLineCount() <= 1)) {
      leftAlone.Add(object);
      continue;
    }
    CDrawObjectArray pieces;
    CDefinitionPtrArray definitions;
    // Contours get their own way first; the general one uses the identity transform, so pieces
    // stay in place.
    if (!CObjectExplodeCommand::ExplodeContourPieces(*this, *object, pieces))
      object->ExplodeXf(&definitions, pieces, identity);
    // Checked before the erase, or an object without pieces would vanish.
    if (pieces.IsEmpty()) {
      leftAlone.Add(object);
      continue;
    }
    change.Erase(object);
    change.Add(pieces);
  }
  change.Commit();
  RedrawObjects(leftAlone, false);
  if (DrawingDocument* document = GetDocument())
    document->InvalidateExtents();
  return true;
}
