// Putting drawing objects into end-to-start order, chain by chain.
#pragma once

#include "entities/DrawObjectArray.h"

#include <vector>

// Reorders the objects into chains and reverses those that run the other way, so that
// consecutive objects of a chain meet end to start within the tolerance. A chain starts
// at a free end (an end point no other object shares) when there is one among as many
// distinct end points as there are objects, the last of them; chainCounts
// gets the number of objects of each chain. False, with nothing changed, for an empty
// array.
bool SortIntoChains(CDrawObjectPtrArray& objects, std::vector<int>& chainCounts, double tolerance);
