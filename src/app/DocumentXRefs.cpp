// The document's external references: its manager (the native reader reads
// the referenced drawings) and the loading of a drawing's references right
// after the drawing was read.
#include "app/CVantroDoc.h"

#include "app/BoundXRefUndo.h"
#include "app/DocumentQuestions.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefBind.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/Settings.h"
#include "drawing/XRefFileReader.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "geometry/CFTransform.h"
#include "util/PathHelpers.h"
#include "util/EntityTypeCodes.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Binding into the document: definitions wait in the transaction, layers
// change at once. Each layer's values before its first change are kept: a
// failed bind puts them back, a committed one hands the changes to undo.
class DocumentXRefBindTarget : public XRefBindTarget {
public:
  DocumentXRefBindTarget(CVantroDoc& document, DrawingTransaction& change) : m_document(document), m_change(change) {}

  bool HasDefinition(const QString& name) override {
    if (m_document.HasComponentDefinition(name))
      return true;
    return std::any_of(m_staged.begin(), m_staged.end(),
                       [&name](const QString& staged) { return staged.compare(name, Qt::CaseInsensitive) == 0; });
  }
  void AddDefinition(std::unique_ptr<CComponentDefinition> definition) override {
    m_staged.append(definition->GetName());
    m_change.AddDefinition(std::move(definition), false);
  }
  int FindLayer(const QString& name) override { return m_document.FindLayer(name); }
  int FirstFreeLayer() override { return Layers().FirstFreeLayer(); }
  void NameLayer(int layer, const QString& name) override {
    Keep(layer);
    m_document.SetLayerName(layer, name, false);
  }
  void SetLayerDisplayed(int layer, bool on) override {
    Keep(layer);
    Layers().SetDisplayed(layer, on);
  }
  void SetLayerByLayerColor(int layer, int color) override {
    Keep(layer);
    Layers().SetByLayerColor(layer, color);
  }

  // Every layer changed back to its values before the bind.
  void RestoreLayers() {
    for (const auto& [layer, before] : m_before)
      before.ApplyTo(Layers(), layer);
    m_before.clear();
  }
  // The layers whose values the bind changed, before and after.
  [[nodiscard]] std::vector<BoundLayerChange> LayerChanges() {
    std::vector<BoundLayerChange> changes;
    for (const auto& [layer, before] : m_before) {
      BoundLayerValues after = BoundLayerValues::Of(Layers(), layer);
      if (after != before)
        changes.push_back(BoundLayerChange{layer, before, std::move(after)});
    }
    return changes;
  }

private:
  CLayerTable& Layers() { return m_document.GetLayerTable(); }
  void Keep(int layer) {
    if (CLayerTable::IsValidLayer(layer) && !m_before.count(layer))
      m_before.emplace(layer, BoundLayerValues::Of(Layers(), layer));
  }

  CVantroDoc& m_document;
  DrawingTransaction& m_change;
  QStringList m_staged;
  std::map<int, BoundLayerValues> m_before;
};

}  // namespace

CommitResult CVantroDoc::BindXRefs(const QString& path, QString& error) {
  error.clear();
  XRefMgr& manager = *GetXRefMgr();
  const XRefData* record = manager.FindXRefData(path);
  if (!record || record->status != XRefData::kLoaded) {
    error = QStringLiteral("XRef not loaded: %1").arg(path);
    return {};
  }
  CDrawObjectPtrArray xrefs;
  GetXRefObjects(xrefs);
  DrawingTransaction change(*this, kUndoDefinitionChange);
  DocumentXRefBindTarget target(*this, change);
  // The placement of a reference of the path; null for any other object, and
  // null with failed set once binding has stopped.
  bool failed = false;
  const auto bindOne = [&](const CDrawObject* object) -> std::unique_ptr<CComponentPlace> {
    const auto* xref = dynamic_cast<const CXRef*>(object);
    if (failed || !xref || xref->IsErased() || !SameXRefPath(xref->GetPath(), record->path))
      return nullptr;
    std::unique_ptr<CComponentPlace> placement = ::BindXRef(*xref, *record, target, error);
    if (!placement) {
      failed = true;
      target.RestoreLayers();
    }
    return placement;
  };
  for (CDrawObject* object : xrefs) {
    if (std::unique_ptr<CComponentPlace> placement = bindOne(object))
      change.Modify(object, std::move(placement));
    else if (failed)
      return {};
  }
  // A definition holding references goes whole: its bound copy replaces it,
  // so undo gives the held one back.
  std::vector<const CComponentDefinition*> holders;
  for (const auto& definition : GetDefinitions())
    holders.push_back(definition.get());
  for (const CComponentDefinition* holder : holders) {
    std::unique_ptr<CComponentDefinition> copy;
    const CDrawObjectArray& members = holder->Members();
    for (qsizetype i = 0; i < members.GetSize(); ++i) {
      std::unique_ptr<CComponentPlace> placement = bindOne(members[i]);
      if (failed)
        return {};
      if (!placement)
        continue;
      if (!copy)
        copy = holder->Clone();
      copy->Members().DeleteAt(i);
      copy->Members().InsertAt(i, std::move(placement));
    }
    if (copy) {
      // A placement spans other ground than its reference: the box is rebuilt.
      copy->MarkUsed(0);
      change.AddDefinition(std::move(copy), true);
    }
  }
  const QString bound = record->path;
  CommitResult result = change.Commit();
  if (result.level > 0) {
    // Undo gives the layers and the record back with the references.
    int index = -1;
    std::unique_ptr<XRefData> removed = manager.TakeXRefData(bound, index);
    if (!m_boundXRefs)
      m_boundXRefs = std::make_unique<BoundXRefUndo>();
    m_boundXRefs->Add(GetUndoManager(), result.level, target.LayerChanges(), std::move(removed), index);
  }
  return result;
}

namespace {

// A DWG or DXF drawing referenced: converted without its layouts, its base
// point moved to the origin, where the reference's insertion point puts it.
FileResult ReadForeignXRefFile(const QString& path, XRefData& record) {
  CLayerTable layers;
  ForeignDrawingContent content;
  CFPoint base;
  FileResult result = ImportDWGAsXRef(path, layers, GetDrawObjectContext().GetLinetypeMgr(),
                                      DWGImportOptions::FromSettings(), content, base);
  if (!result)
    return result;
  if (base.x != 0.0 || base.y != 0.0) {
    CFTransform shift;
    shift.TranslateXY(-base.x, -base.y);
    for (const auto& object : content.objects)
      object->Transform(shift);
  }
  record.objects = std::move(content.objects);
  record.definitions = std::move(content.definitions);
  record.layers = std::make_unique<CLayerTable>();
  record.layers->CopyFrom(layers);
  return result;
}

}  // namespace

XRefMgr* CVantroDoc::GetXRefMgr() {
  if (!m_xrefMgr) {
    m_xrefMgr = std::make_unique<XRefMgr>([this](const QString& path, XRefData& record) {
      return IsDwgOrDxf(path) ? ReadForeignXRefFile(path, record) : ReadXRefDrawingFile(path, record, this);
    });
    m_xrefMgr->SetHostPath(GetPathName());
    if (const Settings* configuration = GetSettingValues())
      m_xrefMgr->SetSearchFolder(configuration->DrawingPath);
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
  // A list read without a reference record need not be searched (ten
  // million lines took tens of milliseconds).
  std::vector<const CDrawObjectArray*> lists;
  if (content.objectsMayHoldReferences)
    lists.push_back(&content.objects);
  for (const CDrawObjectArray& tab : content.tabArrays)
    lists.push_back(&tab);
  // A relative reference leads from the drawing's folder, whatever the working folder.
  std::vector<const CDrawObjectArray*> anchored{&content.objects};
  for (CDrawObjectArray& tab : content.tabArrays)
    anchored.push_back(&tab);
  if (!content.objectsMayHoldReferences)
    anchored.front() = nullptr;
  XRefMgr::AnchorXRefs(anchored, &content.definitions, path);
  // References are read in their own loading state: their layers stay theirs.
  const bool wasLoading = std::exchange(m_loadingXRef, true);
  manager.LoadAllXRefs(lists, &content.definitions);
  m_loadingXRef = wasLoading;
  for (const QString& message : manager.TakeMessages())
    result.Warn(message);
}

QStringList CVantroDoc::OrphanXRefPaths() const {
  QStringList paths;
  if (m_xrefMgr) {
    for (const XRefOrphan& orphan : m_xrefMgr->GetOrphans())
      paths << orphan.path;
  }
  return paths;
}

void CVantroDoc::AskAboutOrphanXRefs(const QStringList& orphanedBefore) {
  if (!m_xrefMgr)
    return;
  std::vector<XRefOrphan> orphans = m_xrefMgr->GetOrphans();
  std::erase_if(orphans,
                [&orphanedBefore](const XRefOrphan& orphan) { return orphanedBefore.contains(orphan.path); });
  if (!orphans.empty() && Questions().AskRemoveOrphanXRefs(XRefMgr::GetOrphansQuestion(orphans)))
    m_xrefMgr->RemoveOrphans(orphans);
  QString report;
  const QStringList missing = XRefMissingPaths();
  const Settings* settings = GetSettingValues();
  if (missing.isEmpty() || m_xrefMgr->GetMissingReport(report) || !settings || settings->WarningXRefsNotFound != 2)
    return;
  // Each missing path with its own substitute, none where nothing was found.
  QStringList substitutes;
  for (const QString& path : missing) {
    QString found;
    substitutes.append(ResolveXRefPath(m_xrefMgr->GetHostPath(), path, settings->DrawingPath, found) ? found
                                                                                                          : QString());
  }
  Questions().TellXRefSubstitutes(missing, substitutes);
}

namespace {

// The copy of a definition whose members the edit changed; null when it
// changed none.
std::unique_ptr<CComponentDefinition> EditedDefinitionCopy(
    const CComponentDefinition& holder, const std::function<bool(CDrawObjectArray&)>& edit) {
  std::unique_ptr<CComponentDefinition> copy = holder.Clone();
  if (!edit(copy->Members()))
    return nullptr;
  copy->MarkUsed(0);
  return copy;
}

bool IsXRefOf(const CDrawObject& object, const QString& path, const QString& otherPath) {
  if (object.IsErased() || object.GetTypeCode() != EntityType::kExternalReference)
    return false;
  const QString& held = static_cast<const CXRef&>(object).GetPath();
  return SameXRefPath(held, path) || (!otherPath.isEmpty() && SameXRefPath(held, otherPath));
}

}  // namespace

CommitResult CVantroDoc::DetachXRefs(const QString& path, const QString& otherPath) {
  const QString full = XRefFullPath(path);
  const QString other = otherPath.isEmpty() ? QString() : XRefFullPath(otherPath);
  DrawingTransaction change(*this, kUndoDefinitionChange);
  CDrawObjectPtrArray xrefs;
  GetXRefObjects(xrefs);
  for (CDrawObject* object : xrefs)
    if (IsXRefOf(*object, full, other))
      change.Erase(object);
  std::vector<const CComponentDefinition*> holders;
  for (const auto& definition : GetDefinitions())
    holders.push_back(definition.get());
  for (const CComponentDefinition* holder : holders) {
    auto copy = EditedDefinitionCopy(*holder, [&](CDrawObjectArray& members) {
      const qsizetype before = members.GetSize();
      members.DeleteWhere([&](const CDrawObject& member) { return IsXRefOf(member, full, other); });
      return members.GetSize() != before;
    });
    if (copy)
      change.AddDefinition(std::move(copy), true);
  }
  CommitResult result;
  if (!change.IsEmpty())
    result = change.Commit();
  GetXRefMgr()->RemoveXRefData(full, other);
  return result;
}

CommitResult CVantroDoc::RelocateXRefs(const QString& path, const QString& newPath, QString& error) {
  error.clear();
  XRefMgr& manager = *GetXRefMgr();
  const QString full = XRefFullPath(path, manager.GetHostPath());
  const QString target = XRefFullPath(newPath, manager.GetHostPath());
  if (target.isEmpty() || !QFileInfo(target).isFile()) {
    error = QStringLiteral("File not found: %1").arg(newPath);
    return {};
  }
  // The new file is read first: one that does not load changes nothing.
  const XRefData* existing = manager.FindXRefData(target);
  const bool known = existing != nullptr;
  XRefData* record = manager.FindXRefData(full);
  const int mode = record ? record->placementMode : 1;
  // A record of the new file that is not loaded is read again first.
  const bool loaded = known ? existing->status == XRefData::kLoaded || manager.Reload(target)
                            : manager.LoadXRef(target, mode);
  if (!loaded) {
    const QStringList messages = manager.TakeMessages();
    error = messages.isEmpty() ? QStringLiteral("Could not load: %1").arg(newPath) : messages.join(QLatin1Char('\n'));
    if (!known)
      manager.RemoveXRefData(target, QString());
    return {};
  }
  DrawingTransaction change(*this, kUndoDefinitionChange);
  const auto relocated = [&](const CDrawObject& object) {
    auto copy = std::unique_ptr<CXRef>(static_cast<CXRef*>(object.Clone().release()));
    copy->SetPath(newPath);
    copy->AnchorTo(manager.GetHostPath());
    return copy;
  };
  CDrawObjectPtrArray xrefs;
  GetXRefObjects(xrefs);
  for (CDrawObject* object : xrefs)
    if (IsXRefOf(*object, full, QString()))
      change.Modify(object, relocated(*object));
  std::vector<const CComponentDefinition*> holders;
  for (const auto& definition : GetDefinitions())
    holders.push_back(definition.get());
  for (const CComponentDefinition* holder : holders) {
    auto copy = EditedDefinitionCopy(*holder, [&](CDrawObjectArray& members) {
      bool any = false;
      for (qsizetype i = 0; i < members.GetSize(); ++i) {
        if (!IsXRefOf(*members[i], full, QString()))
          continue;
        std::unique_ptr<CXRef> moved = relocated(*members[i]);
        members.DeleteAt(i);
        members.InsertAt(i, std::move(moved));
        any = true;
      }
      return any;
    });
    if (copy)
      change.AddDefinition(std::move(copy), true);
  }
  CommitResult result;
  if (!change.IsEmpty())
    result = change.Commit();
  if (!SameXRefPath(full, target))
    manager.RemoveXRefData(full, QString());
  return result;
}
