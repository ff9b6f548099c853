// The document's external references: its manager (the native reader reads
// the referenced drawings) and the loading of a drawing's references right
// after the drawing was read.
#include "app/CVantroDoc.h"

#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "drawing/XRefFileReader.h"

XRefMgr* CVantroDoc::GetXRefMgr() {
  if (!m_xrefMgr) {
    m_xrefMgr = std::make_unique<XRefMgr>(
        [this](const QString& path, XRefData& record) { return ReadXRefDrawingFile(path, record, this); });
    m_xrefMgr->SetHostPath(GetPathName());
    if (const CConfiguration* configuration = GetConfiguration())
      m_xrefMgr->SetSearchFolder(configuration->GetDrawingPath());
  }
  return m_xrefMgr.get();
}

CComponentDefinition* CVantroDoc::FindXRefDefinition(const QString& name) {
  return m_xrefMgr ? m_xrefMgr->FindDefinition(name, QString()) : nullptr;
}

void CVantroDoc::LoadAllXRefs(const QString& path, NativeFileContent& content, FileResult& result) {
  XRefMgr& manager = *GetXRefMgr();
  manager.SetHostPath(path);
  // A drawing opened looks at the disk afresh: files may have come or gone.
  ClearXRefSearchCache();
  // A section that cannot be read stays in the tables as it was and is
  // written back unchanged; the references themselves load from the objects.
  if (!content.tables.xrefs.isEmpty()) {
    const FileResult section = manager.ReadSection(content.tables.xrefs);
    Q_UNUSED(section);
  }
  std::vector<const CDrawObjectArray*> lists{&content.objects};
  for (const CDrawObjectArray& tab : content.tabArrays)
    lists.push_back(&tab);
  // References are read in their own loading state: their layers stay theirs.
  const bool wasLoading = std::exchange(m_loadingXRef, true);
  manager.LoadAllXRefs(lists, &content.definitions);
  m_loadingXRef = wasLoading;
  for (const QString& message : manager.TakeMessages())
    result.Warn(message);
}
