// Ordering traverse line work into chains: each curve starts where the one
// before it ends, curves reversed where needed, and the length of each chain.
#pragma once

#include <vector>

class CDrawObject;
class CFPoint;

// Appends the curves to out in chain order and each chain's length to
// chainLengths (neither is cleared); curves are reversed in place. A gap must
// be below tolerance to link. Answers the size of chainLengths afterwards.
int SortIntoChains(const std::vector<CDrawObject*>& curves, std::vector<CDrawObject*>& out,
                   std::vector<int>& chainLengths, double tolerance);
// Builds the chain that starts at position start of work; answers the
// position of its last curve.
int SortChainFrom(int start, std::vector<CDrawObject*>& work, double tolerance);
// The curve after position index that comes nearest the end of the curve at
// index (turned to face it), and that distance.
int FindNearestChainLink(int index, std::vector<CDrawObject*>& work, double& distance);
