// The neutral display context and the one installed.
#include "display/DisplayContext.h"

#include "display/CPenCache.h"
#include "display/CWorldDC.h"

namespace {

// Shared by all contexts, so installing another context keeps the stroker; null until
// SetLinetypeStroker runs.
LinetypeStrokeFunction g_linetypeStroker = nullptr;

}  // namespace

void SetLinetypeStroker(LinetypeStrokeFunction stroker) { g_linetypeStroker = stroker; }

DisplayContext::DisplayContext() : m_penCache(std::make_unique<CPenCache>()) {}

// Defined here because unique_ptr needs the complete CPenCache to delete it, and the header only
// forward-declares it.
DisplayContext::~DisplayContext() = default;

void DisplayContext::DrawLinetypePolyline(CWorldDC& dc, std::span<const CFPoint> points,
                                          const QString& name, int number, CDrawObject& object) {
  if (g_linetypeStroker)
    g_linetypeStroker(dc, points, name, number, &object);
}

void TestDisplayContext::DrawLinetypePolyline(CWorldDC& dc, std::span<const CFPoint> points,
                                              const QString& name, int number, CDrawObject& object) {
  // Recorded before forwarding, so a stroke counts even when no stroker is set.
  ++linetypeStrokes;
  lastLinetypeName = name;
  lastLinetypeNumber = number;
  DisplayContext::DrawLinetypePolyline(dc, points, name, number, object);
}

namespace {

// Returns a reference so that SetDisplayContext can assign through it; null stands for the neutral
// context.
DisplayContext*& InstalledContext() {
  static DisplayContext* installed = nullptr;
  return installed;
}

}  // namespace

DisplayContext& GetDisplayContext() {
  static DisplayContext neutral;
  DisplayContext* installed = InstalledContext();
  return installed ? *installed : neutral;
}

// Takes no ownership: the context must outlive its installation. Passing the returned pointer
// back, even null, restores the earlier state, so nested scopes must unwind in reverse order.
DisplayContext* SetDisplayContext(DisplayContext* context) {
  DisplayContext* previous = InstalledContext();
  InstalledContext() = context;
  return previous;
}

std::unique_ptr<CWorldDC> DisplayContext::CreateViewWorldDC() { return nullptr; }
