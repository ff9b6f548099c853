// The command base's side of a change: the transaction in the command's edit
// scope, working copies, and the layer questions commands ask around an edit.
#include "commands/CCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommitMessages.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"

namespace {

std::unique_ptr<CDrawObject> WorkingClone(const CDrawObject& object, bool unhighlight) {
  std::unique_ptr<CDrawObject> copy = object.Clone();
  copy->MarkErased(kEraseLive);
  if (unhighlight)
    copy->SetHighlighted(false);
  return copy;
}

// Layout viewports cannot be edited in place yet, so no scope carries a
// viewport transform: the transaction takes objects as they are and lists
// none.
UndoEditScope* ScopeForUndo(UndoEditScope* /*scope*/) { return nullptr; }

}  // namespace

DrawingTransaction CCommand::BeginChange(UndoStepKind kind) {
  m_undoKind = kind;
  if (!m_editScope)
    m_editScope = std::make_unique<UndoEditScope>();
  DrawingTransaction change(GetDocument(), kind);
  change.SetEditScope(ScopeForUndo(m_editScope.get()));
  change.SetReport(&ShowCommitMessages);
  return change;
}

void CCommand::CloseEditScope() {
  m_editScope.reset();
}

void CCommand::SetStep(int step) {
  CloseEditScope();
  m_step = step;
}

void CCommand::CloneObject(const CDrawObject& object, bool unhighlight) {
  m_workingCopy = WorkingClone(object, unhighlight);
}

std::unique_ptr<CDrawObject> CCommand::TakeWorkingCopy() {
  return std::move(m_workingCopy);
}

void CCommand::CloneObjects(const CDrawObjectPtrArray& objects, bool unhighlight) {
  m_workingCopies.clear();
  for (CDrawObject* object : objects.Objects())
    m_workingCopies.push_back(WorkingClone(*object, unhighlight));
}

// ---- Layers

CLayerTable* CCommand::GetLayerTable() const {
  DrawingDocument* document = GetDocument();
  return document ? &document->GetLayerTable() : nullptr;
}

void CCommand::SetCurrentLayer(int layer) {
  if (DrawingDocument* document = GetDocument())
    document->SetLayerUsed(layer, true);
}

bool CCommand::IsLayerHidden(int layer) const {
  const CLayerTable* table = GetLayerTable();
  return table && !table->IsDisplayed(layer);
}

bool CCommand::IsLayerEditable(int layer) const {
  DrawingDocument* document = GetDocument();
  return document && document->IsLayerPickable(layer);
}

bool CCommand::IsLiveObject(const CDrawObject* object) {
  return object && !object->IsErased();
}
