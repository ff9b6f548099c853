// What entities ask of the program around them: the document that owns them
// (layer table, file version, merge state, current properties), the linetype
// table and the main frame's reconciliation switches. One context is active at
// a time; the application installs its own, tests install a TestDrawObjectContext
// with a ScopedDrawObjectContext.
#pragma once

#include "platform/ColorRef.h"
#include "util/DistinctTexts.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <memory>

class CComponentDefinition;
class CDrawObject;
class CDrawObjectArray;
class CFTransform;
class CDrawObjectPtrArray;
class CLayerTable;
struct BearingLabel;
class CLinetypeMgr;
class CPenCache;
class SnapTrackerServices;

// What an entity asks of its document.
class XRefMgr;

class DrawObjectDocument {
public:
  virtual ~DrawObjectDocument() = default;

  // The layer table of the current drawing tab.
  virtual CLayerTable& GetLayerTable() = 0;
  // The version of the drawing file being read or written; new objects take it.
  virtual int GetFileVersion() const = 0;
  // The layer the load-layer command sends loaded objects to; -1 for none.
  virtual int GetLoadLayer() const = 0;
  // True while a drawing, a clipboard content or a reference is merged in.
  virtual bool IsMerging() const = 0;
  // Adds a message about incoming data unless the list holds it already
  // (compared without regard to case).
  virtual void AddIncomingMessage(const QString& text) = 0;

  // The current properties that new objects take.
  virtual COLORREF GetCurrentColor() const = 0;
  virtual void SetCurrentColor(COLORREF color) = 0;
  virtual int GetCurrentLineType() const = 0;
  virtual void SetCurrentLineType(int lineType) = 0;
  virtual int GetCurrentWidth() const = 0;
  virtual void SetCurrentWidth(int width) = 0;

  // The document's pen cache; null where nothing is drawn.
  virtual CPenCache* GetPenCache() { return nullptr; }

  // --- added by E2
  // One step of a load's progress out of total; does nothing while no load
  // progress is shown.
  virtual void StepLoadProgress(int /*steps*/, int /*total*/) {}
  // The object at an index of the current layout's array; null outside it.
  virtual CDrawObject* GetObjectAt(qsizetype /*index*/) { return nullptr; }

  // --- added by components
  // The layer table's answers for code that sits below the drawing tables.
  virtual bool IsLayerDisplayed(int layer);
  virtual int GetCurrentLayerNumber();
  // The table refuses numbers out of range and locked layers.
  virtual void SetCurrentLayerNumber(int layer);
  // The lowest unnamed layer not in use (0 when none), a name's layer (-1
  // when none), and naming a layer (an empty name clears it).
  virtual int FirstFreeLayerNumber();
  virtual int FindLayerNumber(const QString& name);
  virtual void SetLayerNumberName(int layer, const QString& name);
  // The definition a placement names: references, font characters and the
  // drawing's own, without regard to case; null when none.
  virtual CComponentDefinition* FindComponentDefinition(const QString& /*name*/) { return nullptr; }
  // Reads the component file of that bare name from sourceFolder (when given),
  // else from the component folder, and answers the definition; null when none.
  virtual CComponentDefinition* LoadComponentDefinition(const QString& /*name*/,
                                                        const QString& /*sourceFolder*/) {
    return nullptr;
  }

  // --- added by viewports
  // The drawing's model objects, also while a layout tab is current; null
  // where there is no drawing.
  virtual const CDrawObjectArray* GetModelObjects() { return nullptr; }

  // --- added by external references
  // The drawing tab's reference manager; null where references are not loaded.
  virtual XRefMgr* GetXRefMgr() { return nullptr; }

  // --- added by printing
  // While the print command runs with the colour map's print order, the
  // objects a viewport or reference draws of its own, put in that order into
  // ordered; false when they draw in their own order.
  virtual bool OrderObjectsForPrint(const CDrawObjectPtrArray& /*objects*/, CDrawObjectPtrArray& /*ordered*/) {
    return false;
  }
};

// What an entity asks of the program beyond its document.
class DrawObjectContext {
public:
  virtual ~DrawObjectContext() = default;

  // The document of the active view; null before one exists.
  virtual DrawObjectDocument* GetCurrentDocument() = 0;
  // The linetype table.
  virtual CLinetypeMgr& GetLinetypeMgr() = 0;

  // The main frame's nesting counter, raised while a record embedded in
  // another is read or written; above 0 it stops layer reconciliation.
  virtual int GetNestingCounter() const = 0;
  virtual void SetNestingCounter(int count) = 0;
  // The main frame's flag that stops layer reconciliation.
  virtual bool IsReconcileSuppressed() const = 0;
  // The main frame's flag that suspends the global by-layer switch for linetypes.
  virtual bool IsByLayerSuspended() const = 0;

  // --- added by E3
  // The view's pick tolerance as a world length; 0 without a view.
  virtual double GetPickTolerance() { return 0.0; }
  // The zoom scale of the current view; 1 without a view.
  virtual double GetViewZoomScale() { return 1.0; }
  // The main frame's auto-snap preview tracker; null where there is none.
  virtual SnapTrackerServices* GetSnapPreviewTracker() { return nullptr; }
  // The survey label placer: builds the text objects of the bearing label of
  // a line or arc into pieces, which own them. Nothing without the survey
  // subsystem.
  virtual void PlaceCurveLabels(const CFTransform& /*t*/, CDrawObjectArray& /*pieces*/, CDrawObject& /*object*/,
                                const BearingLabel& /*label*/) {}
  // The id of the command running in the active view; 0 when none runs.
  virtual quint32 GetRunningCommandId() const { return 0; }
};

// The context the program runs with until the application installs its own:
// no document unless one is set, the configuration's linetype table, and the
// main-frame values held here.
class DefaultDrawObjectContext : public DrawObjectContext {
public:
  DefaultDrawObjectContext();
  ~DefaultDrawObjectContext() override;

  DrawObjectDocument* GetCurrentDocument() override { return m_document; }
  CLinetypeMgr& GetLinetypeMgr() override;
  int GetNestingCounter() const override { return m_nesting; }
  void SetNestingCounter(int count) override { m_nesting = count; }
  bool IsReconcileSuppressed() const override { return m_suppressReconcile; }
  bool IsByLayerSuspended() const override { return m_byLayerSuspended; }

  void SetCurrentDocument(DrawObjectDocument* document) { m_document = document; }
  void SetReconcileSuppressed(bool on) { m_suppressReconcile = on; }
  void SetByLayerSuspended(bool on) { m_byLayerSuspended = on; }

private:
  DrawObjectDocument* m_document = nullptr;
  std::unique_ptr<CLinetypeMgr> m_ownLinetypes;  // only when the configuration has none
  int m_nesting = 0;
  bool m_suppressReconcile = false;
  bool m_byLayerSuspended = false;
};

// A document for headless use and tests: a layer table of its own, the
// values an entity reads, and the incoming-data messages it was given.
class HeadlessDocument : public DrawObjectDocument {
public:
  HeadlessDocument();
  ~HeadlessDocument() override;

  CLayerTable& GetLayerTable() override { return *m_layers; }
  int GetFileVersion() const override { return m_fileVersion; }
  int GetLoadLayer() const override { return m_loadLayer; }
  bool IsMerging() const override { return m_merging; }
  void AddIncomingMessage(const QString& text) override;
  COLORREF GetCurrentColor() const override { return m_currentColor; }
  void SetCurrentColor(COLORREF color) override { m_currentColor = color; }
  int GetCurrentLineType() const override { return m_currentLineType; }
  void SetCurrentLineType(int lineType) override { m_currentLineType = lineType; }
  int GetCurrentWidth() const override { return m_currentWidth; }
  void SetCurrentWidth(int width) override { m_currentWidth = width; }
  CPenCache* GetPenCache() override { return m_penCache; }
  const CDrawObjectArray* GetModelObjects() override { return m_modelObjects; }

  // The model array is owned by whoever sets it.
  void SetModelObjects(const CDrawObjectArray* objects) { m_modelObjects = objects; }
  void SetFileVersion(int version) { m_fileVersion = version; }
  void SetLoadLayer(int layer) { m_loadLayer = layer; }
  void SetMerging(bool on) { m_merging = on; }
  // The pen cache is owned by whoever sets it.
  void SetPenCache(CPenCache* cache) { m_penCache = cache; }
  [[nodiscard]] const QStringList& IncomingMessages() const { return m_messages.Texts(); }

private:
  std::unique_ptr<CLayerTable> m_layers;
  int m_fileVersion = 11;
  int m_loadLayer = -1;
  bool m_merging = false;
  COLORREF m_currentColor = 0;
  int m_currentLineType = 0;
  int m_currentWidth = 0;
  CPenCache* m_penCache = nullptr;
  const CDrawObjectArray* m_modelObjects = nullptr;
  DistinctTexts m_messages;
};

// A context for tests: a HeadlessDocument as the current document and a
// linetype table of its own, both open to the test.
class TestDrawObjectContext : public DefaultDrawObjectContext {
public:
  TestDrawObjectContext();
  ~TestDrawObjectContext() override;

  CLinetypeMgr& GetLinetypeMgr() override { return *m_linetypes; }
  HeadlessDocument& Document() { return m_doc; }
  CLayerTable& Layers();
  CLinetypeMgr& Linetypes() { return *m_linetypes; }

private:
  HeadlessDocument m_doc;
  std::unique_ptr<CLinetypeMgr> m_linetypes;
};

// The active context (a DefaultDrawObjectContext until one is installed).
DrawObjectContext& GetDrawObjectContext();
// Installs a context (null: the default one); answers the one it replaces.
DrawObjectContext* SetDrawObjectContext(DrawObjectContext* context);

// Installs a context for the life of a scope and puts the previous one back.
class ScopedDrawObjectContext {
public:
  explicit ScopedDrawObjectContext(DrawObjectContext& context) : m_previous(SetDrawObjectContext(&context)) {}
  ~ScopedDrawObjectContext() { SetDrawObjectContext(m_previous); }
  ScopedDrawObjectContext(const ScopedDrawObjectContext&) = delete;
  ScopedDrawObjectContext& operator=(const ScopedDrawObjectContext&) = delete;

private:
  DrawObjectContext* m_previous;
};
