// The document and context a file the browser reads belongs to.
#pragma once

#include "components/CComponentDefinition.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/DrawObjectContext.h"

// The document the read and drawn objects belong to: the file's own
// definitions answer the placements, and nothing reaches the user's drawing.
class BrowserFileDocument final : public HeadlessDocument, public NativeFileHost {
public:
  ComponentDefList definitions;

  CComponentDefinition* FindComponentDefinition(const QString& name) override {
    return definitions.Find(name);
  }
  void BeginFileAccess(int schema, CLayerTable* /*readingLayers*/) override { SetFileVersion(schema); }
  void EndFileAccess() override {}
};

// The running context with the browser's document as the current one.
class BrowserFileContext final : public DrawObjectContext {
public:
  BrowserFileContext(DrawObjectContext& base, DrawObjectDocument& document)
      : m_base(base), m_document(document) {}
  DrawObjectDocument* GetCurrentDocument() override { return &m_document; }
  CLinetypeMgr& GetLinetypeMgr() override { return m_base.GetLinetypeMgr(); }
  [[nodiscard]] int GetNestingCounter() const override { return m_base.GetNestingCounter(); }
  void SetNestingCounter(int count) override { m_base.SetNestingCounter(count); }
  [[nodiscard]] bool IsReconcileSuppressed() const override { return true; }
  [[nodiscard]] bool IsByLayerSuspended() const override { return m_base.IsByLayerSuspended(); }

private:
  DrawObjectContext& m_base;
  DrawObjectDocument& m_document;
};


