// The drawing-wide tables a native drawing carries beside its entities: layer
// names and by-layer values, named views, view tabs, macro globals, the
// drawing's extended data, coordinate-geometry records and the tables whose
// owners keep them as stored bytes.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class CLayerTable;
class XDataMgr;

struct NamedView {
  QString name;
  CFRect rect;
  int holdsPoint = 0;  // the rectangle is a single point
  friend bool operator==(const NamedView&, const NamedView&) = default;
};

// A view tab of the drawing: its name, view rectangle and its one setting.
struct ViewTab {
  QString name;
  CFRect rect;
  int setting = 0;
  friend bool operator==(const ViewTab&, const ViewTab&) = default;
};

// The macro processor's global variables, addressed by position.
struct GlobalMacroVars {
  std::vector<qint32> ints;
  std::vector<CFPoint> points;
  std::vector<double> doubles;
  QList<QByteArray> strings;
  friend bool operator==(const GlobalMacroVars&, const GlobalMacroVars&) = default;
};

// One coordinate-geometry report record, fields in their stored order.
struct CogoRecord {
  qint32 type = 0;
  std::array<QString, 12> texts;
  qint32 value1 = 0;
  qint32 value2 = 0;
  double value3 = 0.0;
  double value4 = 0.0;
  friend bool operator==(const CogoRecord&, const CogoRecord&) = default;
};

struct DrawingTables {
  DrawingTables();
  ~DrawingTables();
  DrawingTables(DrawingTables&&) noexcept;
  DrawingTables& operator=(DrawingTables&&) noexcept;
  // A deep copy (layer table and extended data included).
  [[nodiscard]] DrawingTables Clone() const;

  // Appends the view after removing one of the same name (ignoring case).
  void SetNamedView(const NamedView& view);

  std::unique_ptr<CLayerTable> layers;
  GlobalMacroVars globals;
  std::vector<NamedView> namedViews;
  std::unique_ptr<XDataMgr> xdata;
  std::vector<ViewTab> viewTabs;
  std::vector<CogoRecord> cogo;
  // The line and curve table rows the bearing labels collected since the
  // last table build; held for the run only, never stored.
  QStringList lineTableRows;
  QStringList curveTableRows;
  // Kept as stored until their owners read them: attribute definitions and
  // external references. The hatch vault is the patterns the hatches use,
  // written from the library and merged into it when read.
  QByteArray attributeDefs;
  QByteArray xrefs;
};
