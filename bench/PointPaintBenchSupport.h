// The labelled points of the paint benchmark, shared by the benchmarks that
// start from a point load placed as "L3" places it.
#pragma once

#include <memory>
#include <vector>

class CDrawObject;
class CVantroDoc;
struct FieldToFinishSettings;

namespace point_paint_bench {

// The survey benchmark's points (1,000 a row, 1.5 apart), made as "L3"
// makes them with dynamic labels.
std::vector<std::unique_ptr<CDrawObject>> LabelledPoints(int count, const FieldToFinishSettings& settings);
// The points handed to the drawing in one step; the seconds of the commit.
double CommitPoints(CVantroDoc& doc, std::vector<std::unique_ptr<CDrawObject>> points);

}  // namespace point_paint_bench
