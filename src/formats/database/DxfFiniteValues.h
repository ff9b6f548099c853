// Whether every number of an entity is finite: no file can hold NaN or an
// infinity, so the writers leave such an entity out and name it, and the
// DWG reader refuses it as the DXF reader refuses such a value.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <QString>

namespace dxf {

// The first value of the entity (its attributes included) that is not a
// finite number, in the report's words ("its rotation"); empty when every
// value is finite.
QString FindNonFiniteValue(const Entity& entity);

// The report's name of an entity left out for such a value:
// "TEXT (its rotation is not a finite number)".
QString NonFiniteEntityName(const Entity& entity, const QString& value);

}  // namespace dxf
