/*
 * Ties the name and group code of each dimension variable to the DimStyleRecord member that holds
 * it, in one table that the lookups and accessors share. A lookup by code goes through an index
 * built from the table, one by name scans it, and both give a pointer into the table or null.
 * Values are then set and read through the row's member pointer. EffectiveDimStyle combines these
 * steps to lay a dimension's overrides on a copy of its named style.
 */
#include "formats/database/DxfDimVariables.h"

#include <cmath>
#include <cstring>

namespace dxf {

namespace {

using V = DimVariable;
using R = DimStyleRecord;

// Name rows of the arrow blocks come before their handle rows: the header
// and a name lookup take the first.
const DimVariable kVariables[] = {
    {"DIMPOST", 3, V::kText, false, nullptr, nullptr, &R::post},
    {"DIMBLK", 5, V::kBlockName, false, nullptr, nullptr, &R::arrowBlock},
    {"DIMBLK1", 6, V::kBlockName, false, nullptr, nullptr, &R::arrowBlock1},
    {"DIMBLK2", 7, V::kBlockName, false, nullptr, nullptr, &R::arrowBlock2},
    {"DIMSCALE", 40, V::kReal, false, &R::scale},
    {"DIMASZ", 41, V::kReal, false, &R::arrowSize},
    {"DIMEXO", 42, V::kReal, false, &R::extOffset},
    {"DIMEXE", 44, V::kReal, false, &R::extExtension},
    {"DIMTP", 47, V::kReal, false, &R::tolPlus},
    {"DIMTM", 48, V::kReal, false, &R::tolMinus},
    {"DIMTXT", 140, V::kReal, false, &R::textHeight},
    {"DIMTSZ", 142, V::kReal, false, &R::tickSize},
    {"DIMLFAC", 144, V::kReal, false, &R::linearFactor},
    {"DIMGAP", 147, V::kReal, false, &R::gap},
    {"DIMTOL", 71, V::kInt, false, nullptr, &R::tolerances},
    {"DIMLIM", 72, V::kInt, false, nullptr, &R::limits},
    {"DIMTIH", 73, V::kInt, false, nullptr, &R::textInsideHorizontal},
    {"DIMTOH", 74, V::kInt, false, nullptr, &R::textOutsideHorizontal},
    {"DIMSE1", 75, V::kInt, false, nullptr, &R::suppressExt1},
    {"DIMSE2", 76, V::kInt, false, nullptr, &R::suppressExt2},
    {"DIMTAD", 77, V::kInt, false, nullptr, &R::textAbove},
    {"DIMZIN", 78, V::kInt, false, nullptr, &R::zeroSuppression},
    {"DIMSOXD", 175, V::kInt, false, nullptr, &R::suppressOutsideLine},
    {"DIMCLRD", 176, V::kInt, false, nullptr, &R::color},
    {"DIMCLRE", 177, V::kInt, false, nullptr, &R::color, nullptr, true},
    {"DIMCLRT", 178, V::kInt, false, nullptr, &R::color, nullptr, true},
    {"DIMAZIN", 79, V::kInt, true, nullptr, &R::angularZeroSuppression},
    {"DIMADEC", 179, V::kInt, true, nullptr, &R::angularDecimals},
    {"DIMDEC", 271, V::kInt, true, nullptr, &R::decimals},
    {"DIMLUNIT", 277, V::kInt, true, nullptr, &R::linearUnit},
    {"DIMDSEP", 278, V::kInt, true, nullptr, &R::decimalSeparator},
    {"DIMSD1", 281, V::kInt, true, nullptr, &R::suppressDimLine1},
    {"DIMSD2", 282, V::kInt, true, nullptr, &R::suppressDimLine2},
    {"DIMTXSTY", 340, V::kStyleHandle, true, nullptr, nullptr, &R::textStyle},
    {"DIMBLK", 342, V::kBlockHandle, true, nullptr, nullptr, &R::arrowBlock},
    {"DIMBLK1", 343, V::kBlockHandle, true, nullptr, nullptr, &R::arrowBlock1},
    {"DIMBLK2", 344, V::kBlockHandle, true, nullptr, nullptr, &R::arrowBlock2},
};

// Codes run to 344: one slot per code finds a row at once, for a million dimensions.
struct CodeIndex {
  // The size is the table's highest code plus one: a row with a code above 344 needs a larger
  // array, or the constructor writes past its end. A signed char holds row numbers up to 127.
  signed char row[345];
  CodeIndex() {
    // Marks every code as empty with -1, since 0 is a valid row (DIMPOST). Code 41 then gets 5,
    // the row of DIMASZ.
    std::memset(row, -1, sizeof row);
    for (int i = 0; i < int(std::size(kVariables)); ++i)
      row[kVariables[i].code] = static_cast<signed char>(i);
  }
};

}  // namespace

std::span<const DimVariable> DimVariables() { return kVariables; }

const DimVariable* FindDimVariable(int code) {
  static const CodeIndex kIndex;
  if (code < 0 || code >= int(std::size(kIndex.row)) || kIndex.row[code] < 0)
    return nullptr;
  return &kVariables[kIndex.row[code]];
}

const DimVariable* FindDimVariable(std::string_view name) {
  for (const DimVariable& variable : kVariables)
    if (name == variable.name)
      return &variable;
  return nullptr;
}

void SetDimVariable(DimStyleRecord& record, const DimVariable& variable, double value, const QString& text) {
  if (variable.real)
    record.*variable.real = value;
  else if (variable.integer)
    record.*variable.integer = std::isfinite(value) && std::fabs(value) < 2147483647.0 ? int(value) : 0;
  else
    record.*variable.text = text;
}

double DimVariableValue(const DimStyleRecord& record, const DimVariable& variable) {
  if (variable.real)
    return record.*variable.real;
  if (variable.integer)
    return record.*variable.integer;
  // The remaining rows hold names, which have no number to give.
  return 0.0;
}

DimStyleRecord EffectiveDimStyle(const Database& database, const Entity& dimension) {
  const DimStyleRecord* named = database.FindDimStyle(dimension.style);
  DimStyleRecord style = named ? *named : DimStyleRecord();
  // Overrides apply in their stored order, so the last one wins where two set the same field.
  // Codes without a row are passed over, and so are alias rows: with 176 set to 1 and 177 to 3,
  // color stays 1.
  for (const DimOverride& override : dimension.dimOverrides)
    if (const DimVariable* variable = FindDimVariable(override.code); variable && !variable->alias)
      SetDimVariable(style, *variable, override.value, override.text);
  return style;
}

}  // namespace dxf
