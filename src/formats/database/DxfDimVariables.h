// The dimension variables the database keeps, in one table: a dimension
// style record stores them under their group codes, the header under "$"
// and their names, and a dimension's own overrides under their group codes
// in its "ACAD" extended data ("DSTYLE").
#pragma once

#include "formats/database/DxfDatabase.h"

#include <span>
#include <string_view>

namespace dxf {

struct DimVariable {
  enum Kind {
    kReal,
    kInt,
    kText,
    kBlockName,    // an arrow block named in the style record (R12)
    kBlockHandle,  // an arrow block by its record's handle (R13 on)
    kStyleHandle,  // the text style by its record's handle (R13 on)
  };
  const char* name;  // "DIMASZ"
  int code;          // in a style record and in overrides
  Kind kind;
  bool sinceR13;
  double DimStyleRecord::*real = nullptr;
  int DimStyleRecord::*integer = nullptr;
  QString DimStyleRecord::*text = nullptr;
  // Written with the row before it from the same field, never read into it.
  bool alias = false;

  [[nodiscard]] bool IsName() const { return kind >= kText; }
  [[nodiscard]] bool IsHandle() const { return kind == kBlockHandle || kind == kStyleHandle; }
  // The group code of the value in the header.
  [[nodiscard]] int HeaderCode() const {
    return kind == kReal ? 40 : kind == kInt ? 70 : kind == kStyleHandle ? 7 : 1;
  }
};

std::span<const DimVariable> DimVariables();
// By the code of a style record or an override; null when not kept.
const DimVariable* FindDimVariable(int code);
// By the header name without its "$"; the name form of the arrow blocks and
// the text style. Null when not kept.
const DimVariable* FindDimVariable(std::string_view name);

// Sets a variable of the record: real and integer values from value, names
// from text (handles already resolved to names).
void SetDimVariable(DimStyleRecord& record, const DimVariable& variable, double value, const QString& text);
double DimVariableValue(const DimStyleRecord& record, const DimVariable& variable);

// The style a dimension is drawn with: its named style (or the standard
// defaults when the file lacks it) under the dimension's own overrides.
DimStyleRecord EffectiveDimStyle(const Database& database, const Entity& dimension);

}  // namespace dxf
