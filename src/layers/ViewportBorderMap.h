// The texts and colours of the viewport border map: where each layout
// viewport and external reference lies, drawn over the model.
#pragma once

#include <QString>

// A viewport's label: its name; an empty name, or the "#" in one, stands
// for "<layout> / 1 : <1 over the scale, 2 decimals>", followed by
// " / <description>" when there is one. The label ends before the first ";".
QString BorderMapViewportLabel(const QString& name, const QString& layoutName, double scale,
                               const QString& description);

// The colour number of a label: the number after ";C=" (any letter case) in
// the name; else the next of the cycle 14, 13, ... 1, 14 kept in cycle,
// which starts at -1.
int BorderMapColor(const QString& name, int& cycle);

// The offset of the n-th earlier label at the same place (from 0): labels stack.
inline double BorderMapLabelRise(int earlier) {
  return 2.0 * earlier + 0.5;
}
