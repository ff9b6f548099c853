// The headless drawing document: contents, file state and the defaults of its
// seams.
#include "app/CVantroDoc.h"

#include "config/CConfiguration.h"
#include "drawing/CLayerTable.h"
#include "entities/CDrawObject.h"

#include <QFileInfo>

CVantroDoc::CVantroDoc() : m_undo(std::make_unique<CUndoManager>(*this)) {}
CVantroDoc::~CVantroDoc() = default;

CLayerTable& CVantroDoc::GetLayerTable() {
  return m_readingLayers ? *m_readingLayers : *m_tables.layers;
}

void CVantroDoc::AddIncomingMessage(const QString& text) {
  if (!m_incoming.contains(text, Qt::CaseInsensitive))
    m_incoming.append(text);
}

void CVantroDoc::AddNewObjects(CDrawObjectArray& objects, int /*stepKind*/, bool /*draw*/, bool /*redraw*/,
                               int /*level*/) {
  if (m_objects.IsEmpty()) {
    m_objects = std::move(objects);
    objects = CDrawObjectArray();
    return;
  }
  // Taken from the back, so no element moves twice.
  std::vector<std::unique_ptr<CDrawObject>> taken;
  taken.reserve(size_t(objects.GetSize()));
  while (!objects.IsEmpty())
    taken.push_back(objects.Detach(objects.GetSize() - 1));
  m_objects.Reserve(m_objects.GetSize() + qsizetype(taken.size()));
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    m_objects.Add(std::move(*it));
}

void CVantroDoc::UndoLastDefinition() {
  if (auto last = m_definitions.TakeLast())
    m_undoneDefinitions.Add(std::move(last));
}

void CVantroDoc::RedoLastDefinition() {
  if (auto last = m_undoneDefinitions.TakeLast())
    m_definitions.Add(std::move(last));
}

void CVantroDoc::DeleteContents() {
  m_undo->Reset(true);
  m_undoneDefinitions.DeleteAll();
  m_objects.DeleteAll();
  m_tabs.clear();
  m_definitions.DeleteAll();
  m_fontCharacters.DeleteAll();
  m_loadedFonts.clear();
  m_tables = DrawingTables();
  m_storedText.clear();
  m_loadedSettingsText.clear();
  m_loadedSchema = kOwnVersion;
  m_modified = false;
}

CFRect CVantroDoc::GetObjectsExtents(const CDrawObjectPtrArray& objects) {
  CFRect extents;
  bool first = true;
  for (CDrawObject* object : objects) {
    CFRect r;
    object->GetExtents(r);
    if (first)
      extents = r;
    else
      extents.UnionRect(r);
    first = false;
  }
  return extents;
}

CFRect CVantroDoc::GetExtents() const {
  CDrawObjectPtrArray live;
  for (const auto& object : m_objects) {
    if (!object->IsErased())
      live.Add(object.get());
  }
  return GetObjectsExtents(live);
}

void CVantroDoc::SetPathName(const QString& path) {
  m_pathName = path;
  m_title = QFileInfo(path).fileName();
}

QByteArray CVantroDoc::GetDrawingSettingsText() {
  CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->GetDrawingSettingsText() : QByteArray();
}

void CVantroDoc::ApplyDrawingSettingsText(const QByteArray& text) {
  CConfiguration* configuration = GetConfiguration();
  if (configuration && !configuration->SkipZQDSettings)
    configuration->ApplyDrawingSettings(text);
}

QString CVantroDoc::GetFontPath() {
  CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->GetFontPath() : QString();
}
