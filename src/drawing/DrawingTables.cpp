// The drawing-wide tables: construction, deep copy and named views.
#include "drawing/DrawingTables.h"

#include "entities/CLayerTable.h"
#include "entities/XDataMgr.h"

DrawingTables::DrawingTables() : layers(std::make_unique<CLayerTable>()), xdata(std::make_unique<XDataMgr>()) {}
DrawingTables::~DrawingTables() = default;
DrawingTables::DrawingTables(DrawingTables&&) noexcept = default;
DrawingTables& DrawingTables::operator=(DrawingTables&&) noexcept = default;

DrawingTables DrawingTables::Clone() const {
  DrawingTables copy;
  copy.layers->CopyFrom(*layers);
  copy.globals = globals;
  copy.namedViews = namedViews;
  copy.xdata = std::make_unique<XDataMgr>(*xdata);
  copy.viewTabs = viewTabs;
  copy.cogo = cogo;
  copy.attributeDefs = attributeDefs;
  copy.xrefs = xrefs;
  return copy;
}

void DrawingTables::SetNamedView(const NamedView& view) {
  // A later record of a name wins and moves to the end of the list.
  std::erase_if(namedViews, [&](const NamedView& existing) {
    return existing.name.compare(view.name, Qt::CaseInsensitive) == 0;
  });
  namedViews.push_back(view);
}
