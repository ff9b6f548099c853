// The entity kinds by stored type code, from the rows of EntityKinds.def: the
// makers the factory calls, each kind's name, drawing rules and kind sets.
#pragma once

#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <memory>
#include <string_view>

class CDrawObject;

// How the drawing loop treats a kind.
enum class KindDraw : unsigned char {
  Plain,      // one pen from the loop; drawn as a pixel or a line when tiny
  Point,      // one pen from the loop; never drawn as a placeholder
  Stroke,     // one pen from the loop; only a one-pixel placeholder when tiny
  Parts,      // pieces that select their own pens
  Text,       // own pens; input tested before each one; never a placeholder
  Placement,  // own pens; input tested before each one; nested drawing
  Hatch,      // one pen from the loop; input tested before each one
};

// What a tiny object is drawn as instead of itself.
enum class KindPlaceholder : unsigned char { Never, PixelOnly, PixelOrLine };

struct KindDrawRules {
  bool ownPens = false;        // leaves the device's pen unknown to the loop
  bool testInputEach = false;  // the loop looks for input before every one, not every tenth
  KindPlaceholder placeholder = KindPlaceholder::PixelOrLine;
};

constexpr KindDrawRules DrawRulesOf(KindDraw draw) {
  switch (draw) {
    case KindDraw::Plain: return {false, false, KindPlaceholder::PixelOrLine};
    case KindDraw::Point: return {false, false, KindPlaceholder::Never};
    case KindDraw::Stroke: return {false, false, KindPlaceholder::PixelOnly};
    case KindDraw::Parts: return {true, false, KindPlaceholder::PixelOrLine};
    case KindDraw::Text: return {true, true, KindPlaceholder::Never};
    case KindDraw::Placement: return {true, true, KindPlaceholder::PixelOnly};
    case KindDraw::Hatch: return {false, true, KindPlaceholder::PixelOrLine};
  }
  return {};
}

// How a target area's cut line stands to a base object of a kind.
enum class KindCutLine : unsigned char {
  NoBase,   // the kind cannot be a base
  Along,    // parallel to the base, from its start to its end
  Towards,  // through the base's centre (GetCenter)
};

// Whether the duplicate search compares objects of a kind.
enum class KindDuplicate : unsigned char {
  Never,   // not compared (points and components have rules of their own)
  Sound,   // compared unless degenerate
  Always,  // compared, degenerate or not
};

// What a double click on an object of a kind starts.
enum class KindDoubleClick : unsigned char {
  QuickEdit,  // its text in the quick editor
  OwnEditor,  // nothing: it has an editor of its own, not started here yet
  Open,       // opened in the program that made it (an OLE object)
  Menu,       // the quick-select menu
};

// A default object of a kind; each is defined in its class's own file.
// MadeAbove and NoMaker answer null: the factory asks the registered makers
// for the first and has nothing for the second.
namespace EntityMakers {
#define TV_KIND(Code, Class, Maker, ...) std::unique_ptr<CDrawObject> Maker();
#include "entities/EntityKinds.def"
#undef TV_KIND
}  // namespace EntityMakers

using EntityMaker = std::unique_ptr<CDrawObject> (*)();

// One row of the table.
struct EntityKindRow {
  int code = 0;
  const char* className = "";
  EntityMaker maker = &EntityMakers::NoMaker;
  const char* name = "";
  KindDraw draw = KindDraw::Plain;
  bool curve = false;
  bool chain = true;
  int splineOrder = 0;
  bool componentMember = true;
  bool characterStroke = true;
  int areaChords = 1024;  // points of its polyline in an area's boundary
  int macroKind = 0;      // the macro language's number, 0 for none
  KindCutLine cutLine = KindCutLine::NoBase;
  quint32 editor = CommandIds::kCG;  // the command the edit command hands it to
  KindDuplicate duplicate = KindDuplicate::Never;
  KindDoubleClick doubleClick = KindDoubleClick::Menu;
  int polylineSegments = 32;  // the segments of its polyline by default
  double chordFactor = 12.0;  // chords per unit of curve on a device
  // Drawings store it (see kLastStoredKindCode).
  bool stored = false;

  [[nodiscard]] bool IsBuilt() const { return maker != &EntityMakers::NoMaker; }
  [[nodiscard]] bool IsMadeAbove() const { return maker == &EntityMakers::MadeAbove; }
  [[nodiscard]] KindDrawRules DrawRules() const { return DrawRulesOf(draw); }
};

// The highest code of the table.
inline constexpr int kLastKindCode = [] {
  int last = 0;
#define TV_KIND(Code, ...) last = EntityType::Code > last ? EntityType::Code : last;
#include "entities/EntityKinds.def"
#undef TV_KIND
  return last;
}();

// The highest code drawings store: a kind built or not built yet (files may
// hold it), not one with a class but no maker (the text table, never stored).
// The factory and the object list know the stored codes up to it.
inline constexpr int kLastStoredKindCode = [] {
  int last = 0;
#define TV_KIND(Code, Class, Maker, ...)                                                                          \
  if ((&EntityMakers::Maker != &EntityMakers::NoMaker || std::string_view(#Class) == "NotBuilt") && \
      EntityType::Code > last)                                                                                    \
    last = EntityType::Code;
#include "entities/EntityKinds.def"
#undef TV_KIND
  return last;
}();

// The row of a code; for a code without a row, a row of code 0 with no name,
// no maker and the answers every unknown kind always had.
[[nodiscard]] const EntityKindRow& EntityKindOf(int typeCode);
[[nodiscard]] const EntityKindRow& EntityKindOf(const CDrawObject& object);
// The row's name; empty for a code without a row.
[[nodiscard]] const char* EntityKindName(int typeCode);
