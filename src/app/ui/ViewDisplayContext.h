// The display services of the running program: drawing code reaches the
// current view's window through them, and entities the active view's
// auto-snap tracker.
#pragma once

#include "display/DisplayContext.h"

#include <memory>

class DrawObjectContext;

class ViewDisplayContext : public DisplayContext {
public:
  // Installs the program's draw-object context for as long as this lives.
  ViewDisplayContext();
  ~ViewDisplayContext() override;

  std::unique_ptr<CWorldDC> CreateViewWorldDC() override;

private:
  class ObjectContext;
  std::unique_ptr<ObjectContext> m_objectContext;
  DrawObjectContext* m_previousObjectContext = nullptr;
};
