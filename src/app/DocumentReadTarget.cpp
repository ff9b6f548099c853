// CVantroDoc as the drawing a file kind's reader fills (DrawingReadTarget).
#include "app/CVantroDoc.h"

#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "entities/CLayerTable.h"

#include <algorithm>
#include <climits>
#include <utility>

// Hands a file reader the document's state and takes back what it read. BeginRead raises
// m_loadRefused and only EndRead here lowers it, so a read that stops before EndRead leaves it
// set. The reader's other calls reach the document's own tables, layouts and progress directly.
DrawingReadTarget::ReadStart CVantroDoc::BeginRead() {
  m_loadRefused = true;
  ReadStart start;
  // Taking the request also clears it, so it holds for one read; a replacing read counts as fresh
  // even when objects exist.
  start.replace = std::exchange(m_replaceOnLoad, nullptr);
  start.merging = m_merging;
  start.fresh = start.replace || (GetObjects().IsEmpty() && !m_merging);
  return start;
}

void CVantroDoc::EndRead() {
  InvalidateExtents();
  m_loadRefused = false;
}

CLinetypeMgr& CVantroDoc::LinetypesToFill() {
  return GetDrawObjectContext().GetLinetypeMgr();
}

LineWorkProperties CVantroDoc::CurrentLineWork() {
  return {GetLayerTable().GetCurrentLayer(), GetCurrentColor(), GetCurrentWidth(), GetCurrentLineType()};
}

void CVantroDoc::AddReadLayout(const QString& name, CDrawObjectArray& objects) {
  AddStoredLayout(name, QString(), objects, false);
}

void CVantroDoc::NameAfterFile(const QString& path) {
  SetPathName(path);
  SetModifiedFlag(false);
}

void CVantroDoc::StepReadProgress(qsizetype unit, qsizetype units, bool first) {
  // The total is set on the first step alone; both values are capped at INT_MAX because the
  // progress calls get an int.
  if (first)
    SetLoadProgressTotal(int(std::min<qsizetype>(units, INT_MAX)));
  StepLoadProgressTo(int(std::min<qsizetype>(unit, INT_MAX)));
}

void CVantroDoc::LoadReferencesOfFile(const QString& path, FileResult& result) {
  XRefMgr& references = *GetXRefMgr();
  // The host path is set before the references load, and their messages become warnings on the
  // caller's result.
  references.SetHostPath(path);
  ClearXRefSearchCache();
  references.LoadAllXRefs({&GetObjects()}, &GetDefinitions());
  for (const QString& message : references.TakeMessages())
    result.Warn(message);
}
