// One linetype of the linetype table (LinetypeFileLine) and one element of its
// pattern (DashStruct), with the stored forms a drawing keeps them in.
#pragma once

#include "geometry/CFRect.h"

#include <QString>

#include <memory>
#include <vector>

class CArchive;
class CDrawObjectArray;

// A record of a list file holds at most this many pattern elements.
inline constexpr int kMaxDashes = 32;

// One pattern element: a plain length (positive dash, negative space, zero
// dot), or a component symbol or text placed along the path.
struct DashStruct {
  QString Name;  // empty for a plain element; component name or text; "$CTR" the contour label
  QString Font;
  int IsText = 0;
  int AnchorCentre = 1;
  int HasSize = 0;
  double Length = 0.0;
  int HasHeight = 0;
  double Height = 0.0;
  int HasColor = 0;
  int ColorIndex = 0;
  int HasWidth = 0;
  int Width = 0;
  int HasRotation = 0;
  double Rotation = 0.0;  // radians
  int DrawLine = 0;
  int Decimals = 0;
  double TextGap = 0.1;
  std::unique_ptr<CDrawObjectArray> Geometry;   // the symbol's primitives, built on first use
  std::unique_ptr<CDrawObjectArray> LabelText;  // contour label texts
  CFRect Extents;                               // cached extents of Geometry

  DashStruct();
  explicit DashStruct(double length);
  ~DashStruct();
  // Copies clone both object lists object by object.
  DashStruct(const DashStruct& other);
  DashStruct& operator=(const DashStruct& other);
  DashStruct(DashStruct&&) noexcept;
  DashStruct& operator=(DashStruct&&) noexcept;

  // Names and fonts compare without regard to case; the object lists do not take part.
  bool operator==(const DashStruct& other) const;
};

using DashArray = std::vector<DashStruct>;

struct LinetypeFileLine {
  QString Name;
  QString Description;
  int Spare = 0;
  int Symbolic = 0;
  int DeviceUnits = 0;  // symbolic only
  int Centred = 1;      // symbolic only
  DashArray Dashes;
  QString DefinitionLine;  // the raw lines of the list file
  QString PatternLine;
  double Scale1 = 1.0;  // scales a contour linetype was built with
  double Scale2 = 1.0;

  // Sum of the signed element lengths.
  [[nodiscard]] double GetSignedPatternLength() const;
  // Same flags and pairwise equal elements; names and descriptions do not count.
  [[nodiscard]] bool IsSameDefinition(const LinetypeFileLine& other) const;

  // The entry of a drawing's list of plain linetypes: int32 index, int32
  // length and bytes of the name and of the description, int32 Spare, int32
  // dash count and the dash lengths as doubles. Reading replaces the record
  // with a plain one; counts and lengths are checked against the input first.
  void SerializeUsedEntry(CArchive& ar, int& index);
  // The entry of a drawing's list of symbolic linetypes: name, definition line
  // and pattern line as framework strings. Reading sets only these three.
  void SerializeSymbolicEntry(CArchive& ar);
};
