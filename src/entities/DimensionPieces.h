// The pieces every dimension kind and the leader build from their settings:
// value texts in the dimension's own units, the text pieces with their
// tolerance forms and box, the arc-length symbol and the arrowheads.
#pragma once

#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CTextLine;
class DimSettings;

// The parts of a dimension that may carry their own pen.
namespace DimPart {
inline constexpr int kText = 0;
inline constexpr int kLine = 1;
inline constexpr int kArrow = 2;
inline constexpr int kExtension = 3;
inline constexpr int kLeaderArrow = 4;
}  // namespace DimPart

namespace DimArrow {
inline constexpr int kNormalClosed = 0;
inline constexpr int kNormalFilled = 1;
inline constexpr int kNormalOpen = 2;
inline constexpr int kNotched = 3;
inline constexpr int kSlash = 4;
inline constexpr int kCircle = 5;
inline constexpr int kCircleFilled = 6;
}  // namespace DimArrow

namespace DimTolerance {
inline constexpr int kNone = 0;
inline constexpr int kMaxMin = 1;
inline constexpr int kStacked = 2;
inline constexpr int kFixed = 3;
}  // namespace DimTolerance

namespace DimTextPlacement {
inline constexpr int kInLine = 0;
inline constexpr int kAboveLine = 1;
inline constexpr int kOutside = 2;
}  // namespace DimTextPlacement

inline CFPoint ScaledPoint(const CFPoint& p, double k) {
  return CFPoint(p.x * k, p.y * k);
}
// The unit vector in the direction.
CFPoint UnitAt(double angle);

struct DimPen {
  COLORREF color = 0;
  int width = 0;
};

// The dimension's colour and width unless the part's own override is set (flag 1).
DimPen DimPartPen(const CDrawObject& dimension, const DimSettings& settings, int part);

// One typed dimension text: "#" stands for the measured value (text before it
// becomes the prefix, after it the suffix), an answer without "#" is the
// override, an empty one "&" (no text), "#" alone changes nothing. True when
// one of the three texts was written.
bool ApplyDimTextEntry(const QString& entry, QString& override, QString& prefix, QString& suffix);

// The three texts edited as one line: prefix, then the override or "#" for
// the measured value, then suffix ("#" alone when all are empty).
[[nodiscard]] QString JoinDimTextParts(const QString& override, const QString& prefix, const QString& suffix);
// That line back: with a "#", the text before the first one is the prefix,
// the text after it the suffix and the override is cleared; without one, the
// whole text is the override and prefix and suffix are empty.
void SplitDimTextParts(const QString& text, QString& override, QString& prefix, QString& suffix);

// A length as the dimension shows it; a main value is first multiplied by
// TextTolMult, a tolerance value takes the tolerance precision instead.
QString LinearDimValueText(double value, const DimSettings& settings, bool tolerance);
// An angle (radians) as the dimension shows it, or the arc length in
// ArcLengthMode with a radius above 0.
QString AngularDimValueText(double angle, const DimSettings& settings, bool tolerance, double radius);
// A centred text line at the origin in the dimension's lettering; none for an
// empty text or "&".
std::unique_ptr<CTextLine> MakeDimTextLine(const QString& text, const DimSettings& settings,
                                           const CDrawObject& dimension);
// The box of a text line: lower left, lower right, upper right, upper left.
void DimTextBox(const CTextLine& text, CFPoint corners[4]);

// What a dimension hands to BuildDimTextPieces.
struct DimTextRequest {
  const CDrawObject* dimension = nullptr;  // layer and pens of the texts
  const DimSettings* settings = nullptr;
  int typeCode = 0;
  QString prefix;
  QString suffix;
  QString override;
  QString measuredText;        // the dimension's measurement as text
  double measuredValue = 0.0;  // the measurement itself (tolerance forms)
  double radius = 0.0;         // angular dimensions: the arc's radius
  CFPoint anchor;
  double angle = 0.0;  // text direction
  CFPoint dimEnd1;
  CFPoint dimEnd2;
  CFPoint defPoint1;
  CFPoint defPoint2;
};

struct DimTextPieces {
  // Up to four text slots (null when empty), then the arc-length symbol.
  std::vector<std::unique_ptr<CDrawObject>> pieces;
  // Four corners and the first again, in text direction.
  std::array<CFPoint, 5> box;
  double width = 0.0;
  double height = 0.0;
  bool HasText() const;
};

// True when the direction is Vertical or the line d1-d2 lies within 25
// degrees of vertical.
bool IsDimLineNearVertical(const DimSettings& settings, const CFPoint& d1, const CFPoint& d2);

DimTextPieces BuildDimTextPieces(const DimTextRequest& request);

// Adds the arrowhead with its tip at `tip` and its sides running towards
// `reference` turned by +angle and -angle. Filled shapes put a fill in the
// arrow colour before their outline, except in a drag image.
void BuildArrowhead(CDrawObjectArray& out, const CFPoint& tip, const CFPoint& reference, int arrowType,
                    double length, double angle, int layer, const DimPen& pen, bool drag);
