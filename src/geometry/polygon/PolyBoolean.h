// The integer polygon engine's boolean operations: intersection and difference of two
// sets of integer polygons, each an outer boundary followed by its holes. The result stays
// in the engine until the caller has read it region by region and released it.
#pragma once

#include "geometry/polygon/PolyContour.h"

#include <span>
#include <vector>

struct PolyRegion;
struct SweepEdge;

using PolyPointArray = std::vector<PolyPoint>;

// Operation codes.
inline constexpr int kPolyIntersection = 0;
inline constexpr int kPolyDifference = 1;  // first minus second

// One engine with its result; not re-entrant. The program uses the one behind the free
// functions below.
class CPolyEngine {
public:
  CPolyEngine() = default;
  CPolyEngine(const CPolyEngine&) = delete;
  CPolyEngine& operator=(const CPolyEngine&) = delete;
  ~CPolyEngine();

  // Each operand's first polygon is its outer boundary, every further one a hole of it;
  // orientation does not matter. Returns 1 on success (the result may be empty), 0 when an
  // operand has no polygon, memory runs out, or a hole lies in no outer boundary (of an
  // operand or of the result). Other operation codes compute nothing and return 1.
  // Any result still held is released first.
  int PolyBooleanOp(const std::vector<PolyPointArray>& first, const std::vector<PolyPointArray>& second,
                    int operation);
  // The first result region: its counter-clockwise outer contour, then its clockwise
  // holes. 0 when there is none.
  int PolyResultFirst(std::vector<PolyPointArray>& region);
  // The next region; 0 after the last one.
  int PolyResultNext(std::vector<PolyPointArray>& region);
  void PolyResultFree();

private:
  PolyRegion* m_result = nullptr;
  PolyRegion* m_cursor = nullptr;
};

CPolyEngine& ThePolyEngine();

int PolyBooleanOp(const std::vector<PolyPointArray>& first, const std::vector<PolyPointArray>& second,
                  int operation);
int PolyResultFirst(std::vector<PolyPointArray>& region);
int PolyResultNext(std::vector<PolyPointArray>& region);
void PolyResultFree();

// One sweep edge per vertex of the operand, each contour in ring order from its first
// vertex, appended to edges.
void FillSweepEdges(PolyRegion* operand, std::vector<SweepEdge>& edges);
// Labels both operands against each other and collects the operation's result (operation
// 0 or 1). Returns 0, or 1 when memory runs out, or 3 when a result hole finds no region;
// on failure the result stays null.
int BooleanCore(PolyRegion* first, PolyRegion* second, PolyRegion*& result, int operation);
