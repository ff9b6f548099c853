// The entity records of a Kestrin drawing, one record type at a time.
#include "formats/KsdReader.h"

#include "formats/KsdFields.h"

#include "components/CComponentPlace.h"
#include "config/Palette.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/LinetypeFileLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/ScalarMath.h"

#include <cmath>

namespace {

// The radius of the circle through three points; 0 for collinear points.
double CircleRadius(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  const double ab = std::hypot(b.x - a.x, b.y - a.y);
  const double bc = std::hypot(c.x - b.x, c.y - b.y);
  const double ca = std::hypot(a.x - c.x, a.y - c.y);
  // Twice the area of the triangle; it is 0 exactly when the points lie on one line.
  const double cross2 = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  if (cross2 == 0.0)
    return 0.0;
  // The product of the sides over four times the area. Sides 3, 4 and 5 give 60 / (2 * 12) = 2.5.
  return ab * bc * ca / (2.0 * cross2);
}

// A single character of a font: the short string holds the font name with the character as its
// last byte, so "ABCX" is X in font ABC. An empty string has no such byte and gives no entity.
std::unique_ptr<CDrawObject> CharacterText(const KsdRecord& record, const Fields& f) {
  const QByteArray chars = f.ShortString();
  if (chars.isEmpty())
    return nullptr;
  auto text = std::make_unique<CTextLine>(
      QString::fromLatin1(chars.right(1)), QString::fromLatin1(chars.chopped(1)), record.layer,
      record.colorNumber, CFSize(f.Len(12), f.Len(16)), f.Deg(22), f.P(2, 6));
  text->SetWidth(record.width > 15 ? 0 : record.width);
  // These settings are fixed here, whereas StringText reads most of them from its record.
  CTextSettings settings = text->GetSettings();
  settings.Justification = 'L';
  settings.Slant = 0.0;
  settings.Proportional = 0;
  settings.CharSpacing = 0.2;
  settings.Filled = 1;
  settings.LineSpacing = 1.5;
  text->SetSettings(settings);
  return text;
}

// A whole line of text. Its characters start at offset 60 and fill the number of units stored at
// 20; zero bytes end the part taken from a unit, not the text.
std::unique_ptr<CDrawObject> StringText(const KsdRecord& record, const Fields& f) {
  const int units = f.UInt16(20);
  QByteArray chars;
  for (int k = 0; k < units; ++k)
    chars += f.Chars(60 + qsizetype(k) * kKsdUnitBytes, kKsdUnitBytes);
  const int fontLength = f.Byte(40);
  const QByteArray font = f.Chars(41, 11).left(fontLength);
  const char justification = QChar::fromLatin1(char(f.Byte(10))).toUpper().toLatin1();
  const double angle = f.Deg(22);
  const double length = f.Len(36);
  CFPoint at = f.P(2, 6);
  // The stored point is moved along the text direction to where the justification expects it: half
  // the length for centred text, the full length for right. A centred text of length 10 at angle 0
  // moves from (2,3) to (7,3).
  const double shift = justification == 'C' ? length / 2.0 : justification == 'R' ? length : 0.0;
  at = CFPoint(at.x + shift * std::cos(angle), at.y + shift * std::sin(angle));
  double lineSpacing = f.Raw(52);
  // Values above 10 are taken as percentages: 150 becomes 1.5, while 10 stays 10.
  if (lineSpacing > 10.0)
    lineSpacing /= 100.0;
  auto text = std::make_unique<CTextLine>(QString::fromLatin1(chars), QString::fromLatin1(font), record.layer,
                                          record.colorNumber, CFSize(f.Len(12), f.Len(16)), angle, at);
  text->SetWidth(record.width > 15 ? 0 : record.width);
  CTextSettings settings = text->GetSettings();
  settings.Justification = justification;
  settings.Proportional = f.Byte(11) == 'P' ? 1 : 0;
  settings.Slant = f.Deg(26);
  settings.CharSpacing = f.Raw(32);
  settings.Filled = 1;
  settings.LineSpacing = lineSpacing;
  text->SetSettings(settings);
  return text;
}

}  // namespace

// Gives the drawing's line type number for a code. Codes up to 9 are numbers already. In a larger
// one the last digit picks the pattern and the rest its size, and the first use adds a line type
// named after the code to convert.linetypes.
int MapKsdLinetype(int code, const KsdConvert& convert) {
  if (code <= 9)
    return code;
  const int pattern = code % 10;
  if (pattern == 0)
    return 0;
  // Without a line type table nothing can be added, so the unsized pattern has to do.
  if (convert.linetypes == nullptr)
    return pattern;
  CLinetypeMgr& linetypes = *convert.linetypes;
  const QString name = QStringLiteral("KS%1").arg(code);
  int number = 0;
  // A code met before finds the line type added then, which keeps the table free of duplicates.
  if (linetypes.FindLinetype(name, 0, number))
    return number;
  // Indexed by the last digit; entry 0 only holds the place, since that digit returned above.
  // Entries 1 to 8 each add up to a length of 1, so the factor below is the length of one repeat.
  static const std::vector<double> kPatterns[] = {
      {},
      {0.85, -0.15},
      {0.65, -0.35},
      {0.5, -0.5},
      {0.35, -0.65},
      {0.6, -0.2, 0, -0.2},
      {0.6, -0.15, 0.1, -0.15},
      {0.6, -0.133333333, 0, -0.133333333, 0, -0.133333333},
      {0.6, -0.08, 0.08, -0.08, 0.08, -0.08},
      {0, -0.05},
  };
  LinetypeFileLine line;
  if (const LinetypeFileLine* base = linetypes.IsValidIndex(pattern) ? linetypes.GetRecord(pattern) : nullptr)
    line = *base;
  line.Name = name;
  line.Description = QStringLiteral("KS Equivalent");
  // The division is exact, as the last digit is taken off first: code 23 at a scale of 0.5 gives 2
  // * 0.5 = 1.0.
  const double factor = (code - pattern) / 10 * convert.scale;
  for (const double dash : kPatterns[pattern])
    line.Dashes.emplace_back(dash * factor);
  linetypes.AppendDrawingLinetype(std::move(line));
  // The line was moved away, so its number is looked up by name; 0 stands for a failure to add it.
  return linetypes.FindLinetype(name, 0, number) ? number : 0;
}

// Turns one record into an entity, or returns null for a record that yields none, so callers must
// expect null. convert.layers, convert.report and convert.values are used unchecked by the types
// that need them; only convert.linetypes may be null.
std::unique_ptr<CDrawObject> ConvertKsdEntity(const KsdRecord& record, const KsdConvert& convert) {
  const Fields f(record, convert.scale);
  const COLORREF color = ColorIndexToRGB(record.colorNumber);
  const int layer = record.layer;
  const int width = record.width > 15 ? 0 : record.width;
  const int lineType = MapKsdLinetype(record.lineType, convert);
  switch (record.type) {
    case 1:
      return std::make_unique<CPointObject>(f.P(2, 6), layer, color, lineType);
    case 2:
      return std::make_unique<CLine>(f.P(2, 6), f.P(12, 16), layer, color, width, lineType);
    case 10:
      return std::make_unique<CCircle>(f.P(2, 6), f.P(12, 16), layer, color, width, lineType);
    case 11: {
      const CFPoint a = f.P(2, 6);
      const CFPoint b = f.P(12, 16);
      const CFPoint c = f.P(22, 26);
      // Written as a negated comparison so that a radius that is not a number is refused as well.
      if (!(CircleRadius(a, b, c) > 1e-6)) {
        convert.report->append(
            QStringLiteral("Record number %1: an arc through three points on a line was left out.")
                .arg(record.unit));
        return nullptr;
      }
      return std::make_unique<CArc>(a, b, c, layer, color, width, lineType);
    }
    case 12:
      return std::make_unique<CEllipse>(f.P(2, 6), f.P(12, 16), f.P(22, 26), f.P(32, 36), layer, color, width,
                                        lineType);
    case 13: {
      auto curve = std::make_unique<CComplexCurve>();
      // One point a unit: the third is read at offsets 22 and 26. The fixed step of 10 has to
      // match kKsdUnitBytes.
      for (qsizetype k = 0; k < f.Size() / kKsdUnitBytes; ++k) {
        const CFPoint p = f.P(int(2 + 10 * k), int(6 + 10 * k));
        curve->Add3DVertex(p.x, p.y, 0.0);
      }
      curve->SetLayer(layer);
      curve->SetColor(color);
      curve->SetWidth(width);
      curve->SetLineType(lineType);
      return curve;
    }
    case 14:
      return std::make_unique<CBezier>(f.P(2, 6), f.P(12, 16), f.P(22, 26), f.P(32, 36), layer, color, width,
                                       lineType);
    case 22:
      return CharacterText(record, f);
    case 24:
      return StringText(record, f);
    case 32: {
      const QByteArray name = f.ShortString();
      if (name.isEmpty())
        return nullptr;
      // The two sizes are factors for the component, not lengths, so they are read without the
      // drawing's scale.
      return std::make_unique<CComponentPlace>(QString::fromLatin1(name), layer, CFSize(f.Raw(12), f.Raw(16)),
                                               f.Deg(22), f.P(2, 6));
    }
    case 62:
    case 63:
    case 64:
    case 65:
    case 66:
      return ConvertKsdDimension(record, convert);
    // A layer name rather than an entity. A layer that already has a name keeps it, so the first
    // of several such records wins.
    case 102: {
      const QString name = QString::fromLatin1(f.Chars(1, 9));
      if (!name.isEmpty() && !convert.layers->HasName(layer))
        convert.layers->SetLayerName(layer, name);
      return nullptr;
    }
    default:
      return nullptr;
  }
}
