// The command base's undo routines: opening levels, recording objects before a
// change, handing new objects to the drawing, the edit scope and working
// copies, and the layer questions commands ask around an edit.
#include "commands/CCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "drawing/CLayerTable.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"

namespace {

// Restores the undo manager's quiet flag however the call leaves.
class QuietUndo {
public:
  explicit QuietUndo(CUndoManager& undo) : m_undo(undo) { m_undo.SetQuiet(true); }
  ~QuietUndo() { m_undo.SetQuiet(false); }
  QuietUndo(const QuietUndo&) = delete;
  QuietUndo& operator=(const QuietUndo&) = delete;

private:
  CUndoManager& m_undo;
};

std::unique_ptr<CDrawObject> WorkingClone(const CDrawObject& object, bool unhighlight) {
  std::unique_ptr<CDrawObject> copy = object.Clone();
  copy->MarkErased(kEraseLive);
  if (unhighlight)
    copy->SetHighlighted(false);
  return copy;
}

// Layout viewports cannot be edited in place yet, so no scope carries a
// viewport transform: the undo manager takes objects as they are and lists
// none.
UndoEditScope* ScopeForUndo(UndoEditScope* /*scope*/) { return nullptr; }

CDrawObjectPtrArray* ScopeList(UndoEditScope* scope) {
  UndoEditScope* active = ScopeForUndo(scope);
  return active ? &active->Objects : nullptr;
}

}  // namespace

int CCommand::NewUndoLevel(int kind) {
  m_nUndoKind = kind;
  CVantroDoc* document = GetDocument();
  if (!document)
    return 0;
  if (!m_editScope)
    m_editScope = std::make_unique<UndoEditScope>();
  document->SetModifiedFlag(true);
  if (kind == kUndoAdd)
    document->EnsureCurrentLayerOn();
  return document->GetUndoManager().BeginStep(kind);
}

void CCommand::AddUndoObject(CDrawObject* object, bool clearHighlight) {
  if (CUndoManager* undo = GetUndoManager())
    undo->AddObject(ScopeList(m_editScope.get()), object, clearHighlight);
}

void CCommand::AddUndoObjects(const CDrawObjectPtrArray& objects, bool clearHighlight) {
  if (CUndoManager* undo = GetUndoManager())
    undo->AddObjects(ScopeList(m_editScope.get()), objects, clearHighlight);
}

void CCommand::AddUndoObjectQuiet(CDrawObject* object) {
  if (CUndoManager* undo = GetUndoManager()) {
    QuietUndo quiet(*undo);
    AddUndoObject(object, true);
  }
}

void CCommand::AddUndoObjectsQuiet(const CDrawObjectPtrArray& objects) {
  if (CUndoManager* undo = GetUndoManager()) {
    QuietUndo quiet(*undo);
    AddUndoObjects(objects, true);
  }
}

void CCommand::AddNewUndo(CDrawObjectArray& objects, bool redraw) {
  CommandHost& host = Host();
  host.WriteLog(QStringLiteral("CCommand::AddNewUndo - in"));
  host.WriteLog(QStringLiteral("1"));
  if (CUndoManager* undo = GetUndoManager())
    undo->AddNewObjects(ScopeForUndo(m_editScope.get()), objects, redraw);
  host.WriteLog(QStringLiteral("2"));
  host.WriteLog(QStringLiteral("CCommand::AddNewUndo - out"));
}

void CCommand::AddNewObjectUndo(std::unique_ptr<CDrawObject> object, bool redraw) {
  if (!object)
    return;
  if (CUndoManager* undo = GetUndoManager())
    undo->AddNewObject(ScopeForUndo(m_editScope.get()), std::move(object), redraw);
}

void CCommand::CloseEditScope() {
  m_editScope.reset();
}

void CCommand::SetStep(int step) {
  CloseEditScope();
  m_nStep = step;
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
  CVantroDoc* document = GetDocument();
  return document ? &document->GetLayerTable() : nullptr;
}

void CCommand::SetCurrentLayer(int layer) {
  if (CVantroDoc* document = GetDocument())
    document->SetLayerUsed(layer, true);
}

bool CCommand::IsLayerHidden(int layer) const {
  const CLayerTable* table = GetLayerTable();
  return table && !table->IsDisplayed(layer);
}

bool CCommand::IsLayerEditable(int layer) const {
  CVantroDoc* document = GetDocument();
  return document && document->IsLayerPickable(layer);
}

bool CCommand::IsLiveObject(const CDrawObject* object) {
  return object && !object->IsErased();
}
