// The rows of the entity kind table as data, looked up by type code.
#include "entities/EntityKinds.h"

#include "entities/CDrawObject.h"

#include <array>

namespace EntityMakers {

std::unique_ptr<CDrawObject> NoMaker() {
  return nullptr;
}

// Answers null like NoMaker, but its address differs, so IsBuilt and IsMadeAbove can tell the two
// apart.
std::unique_ptr<CDrawObject> MadeAbove() {
  return nullptr;
}

}  // namespace EntityMakers

namespace {

const EntityKindRow kUnknownKind{};

// Indexed by type code and filled at compile time; a code without a row keeps the default code 0.
constexpr std::array<EntityKindRow, kLastKindCode + 1> kKinds = [] {
  std::array<EntityKindRow, kLastKindCode + 1> kinds{};
// The last value sets stored: true with a maker other than NoMaker, or when the class is spelled
// NotBuilt.
#define TV_KIND(Code, Class, Maker, Name, Draw, Export, Curve, Chain, Spline, Member, Stroke, Chords, Macro, Base, \
                Editor, Duplicate, DoubleClick, Segments, Chord)                                                  \
  kinds[EntityType::Code] = EntityKindRow{                                                                         \
      EntityType::Code, #Class, &EntityMakers::Maker, Name, KindDraw::Draw, Curve, Chain, Spline, Member, Stroke,  \
      Chords, Macro, KindCutLine::Base, CommandIds::Editor, KindDuplicate::Duplicate,                              \
      KindDoubleClick::DoubleClick, Segments, Chord,                                                               \
      &EntityMakers::Maker != &EntityMakers::NoMaker || std::string_view(#Class) == "NotBuilt"};
#include "entities/EntityKinds.def"
#undef TV_KIND
  return kinds;
}();

}  // namespace

const EntityKindRow& EntityKindOf(int typeCode) {
  // The range test must come before the indexing. The code comparison catches gaps: an unfilled
  // slot holds 0, which no code from 1 up can equal.
  if (typeCode < 1 || typeCode > kLastKindCode || kKinds[size_t(typeCode)].code != typeCode)
    return kUnknownKind;
  return kKinds[size_t(typeCode)];
}

const EntityKindRow& EntityKindOf(const CDrawObject& object) {
  return EntityKindOf(object.GetTypeCode());
}

const char* EntityKindName(int typeCode) {
  return EntityKindOf(typeCode).name;
}
