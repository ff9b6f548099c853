/*
 * Builds component definitions out of drawn objects and checks or repairs component names. The
 * builder copies, moves and filters by coordinate alone; it does not ask whether an object may be
 * a member, so a caller has to test each source with CanBeComponentMember first. It also takes the
 * name unchecked. Both name functions work from the same list of forbidden characters.
 */
#include "components/ComponentCreation.h"

#include "components/CComponentDefinition.h"
#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"
#include "geometry/CFTransform.h"

#include <cmath>

namespace {

constexpr qsizetype kMaxComponentNameLength = 255;

bool HasNonNumberVertex(const CDrawObject& object) {
  for (int i = 0; i < object.GetVertexCount(); ++i) {
    const CFPoint p = object.Vertex(i);
    if (std::isnan(p.x) || std::isnan(p.y))
      return true;
  }
  return false;
}

}  // namespace

bool CanBeComponentMember(const CDrawObject& object) {
  if (!EntityKindOf(object).componentMember)
    return false;
  // Contour and surface marks are kept by the curves that carry contours.
  if (object.AsContour() == nullptr)
    return true;
  // An object without the ISCTR value gets the default 0 and passes this half of the test.
  return object.GetXDataInt(QStringLiteral("ISCTR"), 0, false) != 1 && !object.HoldsSurfaceFace();
}

std::unique_ptr<CComponentDefinition> MakeComponentDefinition(std::span<CDrawObject* const> sources,
                                                              const QString& name, const CFPoint& reference,
                                                              const CAttributeArray& attributes, int& dropped) {
  auto definition = std::make_unique<CComponentDefinition>(name);
  CFTransform toOrigin;
  // With the reference at (10, 5), a vertex at (12, 9) ends at (2, 4).
  toOrigin.TranslateXY(-reference.x, -reference.y);
  dropped = 0;
  for (CDrawObject* source : sources) {
    if (!source)
      continue;
    std::unique_ptr<CDrawObject> copy = source->Duplicate();
    copy->Move(toOrigin);
    // Tested after the move, so a reference that is not a number also drops copies. Null sources
    // are skipped uncounted.
    if (HasNonNumberVertex(*copy)) {
      ++dropped;
      continue;
    }
    definition->AddObject(std::move(copy), true);
  }
  definition->GetAttributeDefinitions() = attributes;
  return definition;
}

bool IsValidComponentName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxComponentNameLength)
    return false;
  const QString forbidden = QString::fromLatin1(kForbiddenNameCharacters);
  for (const QChar c : name) {
    if (forbidden.contains(c))
      return false;
  }
  return true;
}

// "a/b" becomes "A_B". An empty text stays empty and a long one is not shortened, so the result
// can still fail IsValidComponentName.
QString MakeComponentNameSafe(const QString& text) {
  QString name = text.toUpper();
  const QString forbidden = QString::fromLatin1(kForbiddenNameCharacters);
  for (QChar& c : name) {
    if (forbidden.contains(c))
      c = QLatin1Char('_');
  }
  return name;
}
