// One row of the printing pen table: the pen's colour number, its printed width
// in inches (negative: the printed line width setting), the printed colour and
// the print order; an unset row holds -1 throughout.
#pragma once

struct PenTableItem {
  int Pen = -1;
  double Width = -1.0;
  int OutputColor = -1;
  int PrintOrder = -1;
};
