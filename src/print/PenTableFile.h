// Colour map (pen table) files, ".gpt": the print-order and map-colours
// switches, then one row per pen: pen, printed width in millimetres,
// printed colour and print order.
#pragma once

#include "config/PenTableItem.h"

#include <QString>

#include <vector>

struct PenTableSwitches {
  int usePrintOrder = 0;
  int mapColors = 1;
  // Colours without an order print first, under the ordered ones.
  int printUnorderedFirst = 0;
  // Order 1 prints first, at the bottom.
  int printOrderBottomToTop = 0;
};

// The switches of the current colour map for the run: the print command
// loads them with the map, the colour map dialog sets them.
PenTableSwitches& CurrentPenTableSwitches();

// Full path of a colour map name: ".gpt" added when it has no extension,
// the folder put in front of a relative name.
QString CompletePenTablePath(const QString& name, const QString& folder);

// An empty name switches the colour map off (usePenTable 0) and reads
// nothing. A missing file leaves the table alone; its message ("File does
// not exist: " and the path) is given once per reported flag, never for a
// "default.gpt" or a single blank. Row n of the table is the file's row for
// pen n (rows of pens outside 0-255 are skipped; a gap is a row of width 0,
// which maps nothing). A row whose width, colour or order is no usable number
// (1e30, inf) is refused and named in the message; the rest are read.
bool LoadPenTable(const QString& name, const QString& folder, std::vector<PenTableItem>& table,
                  PenTableSwitches& switches, int& usePenTable, bool& reported, QString* message);
// Written through a temporary file; false when it cannot be written.
bool SavePenTable(const QString& name, const QString& folder, const std::vector<PenTableItem>& table,
                  const PenTableSwitches& switches);

// With m the largest order, every order above 0 becomes m - order + 1.
void ReversePrintOrder(std::vector<PenTableItem>& table);
