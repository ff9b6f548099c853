// The active draw-object context, its default implementation, the headless
// document and the test context.
#include "entities/DrawObjectContext.h"

#include "config/LinetypeTableAccess.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"

namespace {

DrawObjectContext*& Installed() {
  static DrawObjectContext* installed = nullptr;
  return installed;
}

DefaultDrawObjectContext& DefaultContext() {
  static DefaultDrawObjectContext context;
  return context;
}

}  // namespace

DefaultDrawObjectContext::DefaultDrawObjectContext() = default;
DefaultDrawObjectContext::~DefaultDrawObjectContext() = default;

CLinetypeMgr& DefaultDrawObjectContext::GetLinetypeMgr() {
  if (CLinetypeMgr* manager = ::GetLinetypeMgr())
    return *manager;
  if (!m_ownLinetypes)
    m_ownLinetypes = std::make_unique<CLinetypeMgr>();
  return *m_ownLinetypes;
}

bool DrawObjectDocument::IsLayerDisplayed(int layer) {
  return GetLayerTable().IsDisplayed(layer);
}

int DrawObjectDocument::GetCurrentLayerNumber() {
  return GetLayerTable().GetCurrentLayer();
}

void DrawObjectDocument::SetCurrentLayerNumber(int layer) {
  GetLayerTable().SetCurrentLayer(layer);
}

int DrawObjectDocument::FirstFreeLayerNumber() {
  return GetLayerTable().FirstFreeLayer();
}

int DrawObjectDocument::FindLayerNumber(const QString& name) {
  return GetLayerTable().FindLayer(name);
}

void DrawObjectDocument::SetLayerNumberName(int layer, const QString& name) {
  GetLayerTable().SetLayerName(layer, name);
}

HeadlessDocument::HeadlessDocument() : m_layers(std::make_unique<CLayerTable>()) {}
HeadlessDocument::~HeadlessDocument() = default;

void HeadlessDocument::AddIncomingMessage(const QString& text) { m_messages.Add(text); }

TestDrawObjectContext::TestDrawObjectContext() : m_linetypes(std::make_unique<CLinetypeMgr>()) {
  SetCurrentDocument(&m_doc);
}

TestDrawObjectContext::~TestDrawObjectContext() = default;

CLayerTable& TestDrawObjectContext::Layers() { return m_doc.GetLayerTable(); }

DrawObjectContext& GetDrawObjectContext() {
  DrawObjectContext* installed = Installed();
  return installed ? *installed : DefaultContext();
}

DrawObjectContext* SetDrawObjectContext(DrawObjectContext* context) {
  DrawObjectContext* previous = Installed();
  Installed() = context;
  return previous;
}
