// The elevation range "ZA" reports after the drawing's extents: of survey
// points and complex curves, in the drawing's order. A large drawing's range
// is counted from the event loop a few milliseconds at a time, so a key typed
// meanwhile is answered at once, and the message shows when the count is whole.
#pragma once

#include "geometry/Point3D.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class CCommand;
class CCommandProcessor;
class CDrawObject;
class CDrawObjectArray;
class DrawingDocument;

// The lowest and highest elevation of the objects added, first seen first.
class ElevationRange {
public:
  void Add(CDrawObject& object);
  // " x high" when the range is not flat, else empty.
  [[nodiscard]] QString HeightText() const;

private:
  bool m_any = false;
  double m_low = 0.0;
  double m_high = 0.0;
  // One list for all: millions of points would each allocate their own.
  std::vector<Point3D> m_points;
};

class ZoomAllElevations : public QObject {
  Q_OBJECT

public:
  // Below this many objects the range is counted at once.
  static constexpr std::int64_t kCountAtOnceBelow = 20000;

  // Shows extentsText and the range of the command's drawing: at once for a
  // small drawing, else once the slices are done (a count already running
  // gives way to this one).
  static void Report(CCommand& command, DrawingDocument& document, const QString& extentsText);
  // The count of the processor's that has not shown its message yet, or null.
  [[nodiscard]] static ZoomAllElevations* Running(const CCommandProcessor& processor);

  // The time of one slice in nanoseconds: a key waits at most this long,
  // plus its own handling. Tests shorten it to one stride of objects a slice.
  static std::int64_t SliceBudgetNs() { return s_sliceBudgetNs; }
  static void SetSliceBudgetNs(std::int64_t budgetNs) { s_sliceBudgetNs = budgetNs; }

  // One slice of at most budgetNs nanoseconds (negative: to the end); true
  // when the message was shown or dropped and the count is over.
  bool RunSlice(std::int64_t budgetNs);

private:
  ZoomAllElevations(CCommandProcessor& processor, DrawingDocument& document, QString extentsText);
  void Restart(const CDrawObjectArray& objects);
  void ScheduleSlice();
  void Finish();

  static inline std::int64_t s_sliceBudgetNs = 5'000'000;

  CCommandProcessor& m_processor;  // the parent
  // Compared with the host's drawing only; read while it is that drawing.
  DrawingDocument* m_document;
  QString m_extentsText;
  // The command below "ZA" when it started: the message is for it alone.
  CCommand* m_below;
  int m_stackCount;
  // The array counted and its generation: a change counts again from the start.
  const CDrawObjectArray* m_objects = nullptr;
  std::uint64_t m_generation = 0;
  std::int64_t m_next = 0;
  ElevationRange m_range;
  bool m_done = false;
};
