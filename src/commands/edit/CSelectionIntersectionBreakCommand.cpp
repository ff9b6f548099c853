// Breaking a selection at its mutual crossings.
#include "commands/edit/CSelectionIntersectionBreakCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/edit/BreakJoinCommands.h"
#include "commands/CSelectionSet.h"
#include "entities/DrawObjectArray.h"
#include "objectgeometry/ObjectIntersections.h"

#include <vector>

// Cuts the highlighted objects at their mutual crossings and swaps the cut ones for their pieces
// in one transaction. Start filters the selection and owns the change to the drawing, while
// BreakAtIntersections only works out what is cut and into which pieces.
IMPLEMENT_SERIAL(CSelectionIntersectionBreakCommand, CCommand, 1, ClassCategory::plain);

using namespace breakjoin;

CSelectionIntersectionBreakCommand::~CSelectionIntersectionBreakCommand() {
  // Posted from the destructor, so it goes out whichever way Start returned.
  PostCommand(CommandIds::kViewCancel);
}

bool CSelectionIntersectionBreakCommand::BreakAtIntersections(const CDrawObjectPtrArray& objects,
                                                              CDrawObjectPtrArray& cut,
                                                              CDrawObjectArray& pieces) {
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CDrawObject& object = *objects.GetAt(i);
    std::vector<double> params;
    // Each pair is met twice, once from either side, because only the parameters on the outer
    // object are kept.
    for (qsizetype j = 0; j < objects.GetSize(); ++j) {
      if (i == j)
        continue;
      std::vector<double> others;
      IntersectObjects(object, *objects.GetAt(j), params, others);
    }
    CDrawObjectArray split;
    // A split that gives a single piece changes nothing, so that object stays as it is.
    if (!params.empty() && object.SplitAtParameters(split, params) > 1) {
      cut.Add(&object);
      // Detach shortens the array, so k steps back to meet the next piece at the same index;
      // pieces that are too short stay behind in split.
      for (qsizetype k = 0; k < split.GetSize(); ++k) {
        // A crossing at an end leaves a piece of no length.
        if (split.GetAt(k)->GetLength() >= kLeastPieceLength)
          pieces.Add(split.Detach(k--));
      }
    }
  }
  return !cut.IsEmpty();
}

bool CSelectionIntersectionBreakCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  CDrawObjectPtrArray highlighted;
  CSelectionSet::Collect(document->GetCurrentObjectArray(), highlighted);
  CDrawObjectPtrArray sources;
  for (CDrawObject* object : highlighted.Objects()) {
    if (object->UsesLineType() && IsLayerEditable(object->GetLayer()))
      sources.Add(object);
  }
  // Covers the filtered-out objects too, and comes before the early return.
  UnhighlightObjects(highlighted);
  CDrawObjectPtrArray cut;
  CDrawObjectArray pieces;
  if (sources.GetSize() < 2 || !BreakAtIntersections(sources, cut, pieces))
    return true;
  for (qsizetype i = 0; i < pieces.GetSize(); ++i)
    pieces.GetAt(i)->SetHighlighted(false);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(cut);
  change.Add(pieces);
  change.Commit();
  return true;
}
