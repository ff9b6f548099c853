// The small files of field-to-finish: the component names offered as object
// kinds ("CompList.txt") and the layers that field-to-finish names
// ("LayerDefaults.txt", eight rows of number and name), and the words of the
// four description commands.
#pragma once

#include "util/FileResult.h"

#include <QString>
#include <QStringList>

#include <array>

class CLayerTable;

// "CompList.txt" and "LayerDefaults.txt" in the field-to-finish folder.
[[nodiscard]] QString ComponentListPath();
[[nodiscard]] QString LayerDefaultsPath();

// Adds each name of the file that names does not hold yet (ignoring case);
// a missing file adds nothing.
void ReadComponentList(const QString& path, QStringList& names);
// Adds the name unless the file holds it in any case; fails with the reason
// when the file cannot be written (the old one then stays whole).
FileResult AddToComponentList(const QString& path, const QString& name);
// Deletes the file; a missing one is no failure.
bool ClearComponentList(const QString& path);

struct FieldLayerRow {
  int number = 0;
  QString name;
};
inline constexpr int kFieldLayerRows = 8;
using FieldLayerRows = std::array<FieldLayerRow, kFieldLayerRows>;
// Description, Pt Number, Coord (N/E), Elevation, Points, Components,
// Linework, Labels: layers 0 to 7 named DESC ... LABELS.
[[nodiscard]] FieldLayerRows DefaultFieldLayerRows();
// Line i sets row i from "number,name"; missing lines keep the rows, extra
// lines are ignored, a line whose number is not a whole number is reported
// and keeps its row.
FileResult ReadLayerDefaults(const QString& path, FieldLayerRows& rows);
FileResult WriteLayerDefaults(const QString& path, const FieldLayerRows& rows);
// Names the layer of each row when it has no name yet and no layer carries
// the row's name; answers how many layers were named.
int ApplyLayerDefaults(CLayerTable& layers, const FieldLayerRows& rows);

// The description commands: 11 "AB", 12 "AR", 13 "ARL", 14 "CL".
enum FieldCodeCommand { kCodeArcBegin = 11, kCodeArcRight = 12, kCodeArcLeft = 13, kCodeCloseLine = 14 };
[[nodiscard]] QString CodeCommandWord(int command);
