// Making a component definition from drawn objects, and the rules for the
// names users give components.
#pragma once

#include "components/CAttribute.h"
#include "geometry/CFPoint.h"

#include <QString>

#include <memory>
#include <span>

class CComponentDefinition;
class CDrawObject;

// Whether the object may be copied into a definition: OLE objects, viewports,
// external references and the triangles and contours of a terrain may not.
[[nodiscard]] bool CanBeComponentMember(const CDrawObject& object);

// A definition of that name whose members are copies of the sources (erase and
// highlight marks cleared) moved so that the reference point is the origin,
// with the attribute definitions. A copy with a coordinate that is not a
// number is left out and counted in dropped.
std::unique_ptr<CComponentDefinition> MakeComponentDefinition(std::span<CDrawObject* const> sources,
                                                              const QString& name, const CFPoint& reference,
                                                              const CAttributeArray& attributes, int& dropped);

// The nine characters a component name may not hold (it names a file).
inline constexpr const char* kForbiddenNameCharacters = "\\/:*?\"<>|";
// Not empty, at most 255 characters and none of the forbidden ones.
[[nodiscard]] bool IsValidComponentName(const QString& name);
// Upper-cased, each forbidden character replaced by "_".
[[nodiscard]] QString MakeComponentNameSafe(const QString& text);
