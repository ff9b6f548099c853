// What drawing asks of the view and the printing code beyond the device
// context: the view's print-preview state and scale, the pen-table switches,
// a pen cache where no document has one, and the stroking of linetypes.
// The application installs its own; tests install a TestDisplayContext.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <memory>
#include <span>

class CDrawObject;
class CPenCache;
class CWorldDC;

// The view's print-preview state and the pen-table switches of printing.
struct ViewPrintState {
  bool printPreview = false;       // print widths and the pen table apply on screen
  bool allBlack = false;           // the preview draws everything in black
  double deviceScale = 0.0;        // the view's device units per inch
  bool penTableByColor = false;    // the pen table is indexed by palette colour, not by width
  bool penTableInPreview = false;  // the pen table applies in the print preview as well
};

// The drawing model's linetype stroker (DrawLinetypedPath in drawing/, above
// this folder): the program's start-up, the test main and the benchmarks set it.
using LinetypeStrokeFunction = void (*)(CWorldDC& dc, std::span<const CFPoint> points, const QString& name, int number,
                                 CDrawObject* owner);
void SetLinetypeStroker(LinetypeStrokeFunction stroker);

class DisplayContext {
public:
  DisplayContext();
  virtual ~DisplayContext();
  DisplayContext(const DisplayContext&) = delete;
  DisplayContext& operator=(const DisplayContext&) = delete;

  [[nodiscard]] virtual ViewPrintState GetViewPrintState() const { return {}; }
  // Pens for drawing without a document (previews, tests).
  virtual CPenCache& GetPenCache() { return *m_penCache; }
  // Strokes the polyline with the linetype of that name and number in the
  // current pen (the stroker set by SetLinetypeStroker; nothing without one).
  virtual void DrawLinetypePolyline(CWorldDC& dc, std::span<const CFPoint> points, const QString& name,
                                    int number, CDrawObject& object);
  // A world device context on the current view's window with the view's
  // world transform; null without a view (and headless).
  virtual std::unique_ptr<CWorldDC> CreateViewWorldDC();

private:
  std::unique_ptr<CPenCache> m_penCache;
};

// A context for tests: the print state is open to the test, and every
// linetype stroke is counted.
class TestDisplayContext : public DisplayContext {
public:
  [[nodiscard]] ViewPrintState GetViewPrintState() const override { return printState; }
  void DrawLinetypePolyline(CWorldDC& dc, std::span<const CFPoint> points, const QString& name, int number,
                            CDrawObject& object) override;

  ViewPrintState printState;
  int linetypeStrokes = 0;
  QString lastLinetypeName;
  int lastLinetypeNumber = -1;
};

// The active context (a neutral DisplayContext until one is installed).
DisplayContext& GetDisplayContext();
// Installs a context (null: the neutral one); answers the one it replaces.
DisplayContext* SetDisplayContext(DisplayContext* context);

class ScopedDisplayContext {
public:
  explicit ScopedDisplayContext(DisplayContext& context) : m_previous(SetDisplayContext(&context)) {}
  ~ScopedDisplayContext() { SetDisplayContext(m_previous); }
  ScopedDisplayContext(const ScopedDisplayContext&) = delete;
  ScopedDisplayContext& operator=(const ScopedDisplayContext&) = delete;

private:
  DisplayContext* m_previous;
};
