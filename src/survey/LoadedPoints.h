// The points of a point file as drawing objects: one survey point per record
// with its labels (tagged "X_PTNUM") or with label settings of its own when
// labels are dynamic.
#pragma once

#include <vector>

class CDrawObjectArray;
struct F2FVars;
struct FieldToFinishSettings;
struct PointFileRecord;

// Appends each record's point, followed by its labels, to out. A record whose
// number is "-1" or already taken (in the layout or by an earlier record) gets
// no labels. labelVars holds the per-kind label settings of the loader.
void CreateLoadedPoints(const std::vector<PointFileRecord>& records, const CDrawObjectArray& drawing,
                        const FieldToFinishSettings& settings, const F2FVars& labelVars,
                        CDrawObjectArray& out);
