// Bearing label objects of a line, rebuilt from its stored record.
#include "survey/BearingLabelObjects.h"

#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "survey/BearingSegmentLabel.h"
#include "util/EntityTypeCodes.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Copies through memcpy because the record is a plain byte buffer, so the typed value needs no
// alignment there. The offset is not checked: offset plus sizeof(T) must stay inside vars.
template <class T>
T ReadAt(const BearingLabel& label, int offset) {
  T value;
  std::memcpy(&value, label.vars.data() + offset, sizeof(T));
  return qFromLittleEndian(value);
}

template <class T>
void WriteAt(BearingLabel& label, int offset, T value) {
  value = qToLittleEndian(value);
  std::memcpy(label.vars.data() + offset, &value, sizeof(T));
}

CFPoint RecordPolar(const CFPoint& p, double distance, double angle) {
  return CFPoint(p.x + distance * std::cos(angle), p.y + distance * std::sin(angle));
}

const QString kBearingCode = QStringLiteral("BEARING_CODE");

}  // namespace

// The offsets are the stored layout and must match PackBearingVars exactly. Bytes 44 to 47 carry
// no field, which puts the double angleRule on a multiple of eight, and bytes 68 to 71 fill the
// record up to 72.
BearingVars UnpackBearingVars(const BearingLabel& label) {
  BearingVars v;
  v.scale = ReadAt<double>(label, 0);
  v.textSize = ReadAt<double>(label, 8);
  v.labelOffset = ReadAt<double>(label, 16);
  v.azimuthMode = ReadAt<std::int32_t>(label, 24);
  v.layoutCode = ReadAt<std::int32_t>(label, 28);
  v.showUnits = ReadAt<std::int32_t>(label, 32);
  v.textColor = ReadAt<std::int32_t>(label, 36);
  v.textLayer = ReadAt<std::int32_t>(label, 40);
  v.angleRule = ReadAt<double>(label, 48);
  v.otherSide = ReadAt<std::int32_t>(label, 56);
  v.screenSize = ReadAt<std::int32_t>(label, 60);
  v.swap = ReadAt<std::int32_t>(label, 64);
  return v;
}

void PackBearingVars(const BearingVars& v, BearingLabel& label) {
  // Clears the bytes that no field covers, so equal values pack to equal records.
  label.vars.fill(0);
  WriteAt(label, 0, v.scale);
  WriteAt(label, 8, v.textSize);
  WriteAt(label, 16, v.labelOffset);
  WriteAt(label, 24, v.azimuthMode);
  WriteAt(label, 28, v.layoutCode);
  WriteAt(label, 32, v.showUnits);
  WriteAt(label, 36, v.textColor);
  WriteAt(label, 40, v.textLayer);
  WriteAt(label, 48, v.angleRule);
  WriteAt(label, 56, v.otherSide);
  WriteAt(label, 60, v.screenSize);
  WriteAt(label, 64, v.swap);
}

void InitBearingVars(BearingVars& v) {
  const Settings& s = *GetSettingValues();
  // The reset matters for layoutCode, otherSide, screenSize and swap, which take no setting below
  // and so start at 0.
  v = BearingVars{};
  v.scale = 1.0;
  v.textSize = s.TextSettingsRecord.CharSize.cy;
  v.labelOffset = s.BearingLabelOffset;
  v.azimuthMode = s.BearingLabelMode;
  v.showUnits = s.ShowUnits;
  v.textColor = std::int32_t(s.TextSettingsRecord.ColorIndex);
  v.textLayer = std::int32_t(s.TextSettingsRecord.Layer);
  v.angleRule = s.LabelAngleRule;
}

double BearingLabelFlipAngle(const CFPoint& start, const CFPoint& end, double rule, bool flag) {
  double a = std::atan2(end.y - start.y, end.x - start.x) * kDegPerRad;
  if (a < 0.0)
    a += 360.0;
  // The difference is not wrapped again: a direction of 10 degrees less a rule of 20 gives -10,
  // which lies outside the span below just as 350 would.
  a -= rule * kDegPerRad;
  // Rounded so that a plumb line read from its coordinates stays plumb.
  a = std::round(a * 1e9) / 1e9;
  const double side = a > 90.0 && a < 270.0 ? kPi : 0.0;
  return flag ? kPi - side : side;
}

// Works from the stored record for size, offset, colour, layer and azimuth or quadrant form, while
// the formats behind the texts and the other text settings come from the current configuration.
// The first text is split if it holds a separator, both parts are laid along the line, and then
// each gets its final point and tag.
int BuildBearingLabelObjects(CFPoint start, CFPoint end, const BearingVars& v, const QString& font,
                             CDrawObjectArray& out) {
  // Swapped before any text is built, so the bearing itself is read in the other direction, not
  // just the placement.
  if (v.swap != 0)
    std::swap(start, end);
  const double s = v.scale;
  const double h = v.textSize;
  const double o = v.labelOffset;
  QString first;
  QString unused;
  // The bottom text of the label formats is not used here; a second text comes only from the split
  // below.
  if (v.azimuthMode != 0)
    AzimuthLabelText(start, end, first, unused);
  else
    QuadrantLabelTexts(start, end, first, unused);
  if (first.isEmpty() || start == end)
    return 0;
  QString second;
  // Label format 4 gives bearing TAB distance: the bearing stays in first and the distance becomes
  // second. Without a separator there is only one text.
  const qsizetype cut = first.indexOf(QRegularExpression(QStringLiteral("[\\r\\t]")));
  if (cut >= 0) {
    second = first.mid(cut + 1);
    first.truncate(cut);
  }
  double angle = 0.0;
  // Besides making the text this sets the shared angle, which the placement below needs, so a text
  // must be made first. Both texts lie along the same segment.
  auto make = [&](const QString& text) {
    CTextSettings record = GetSettingValues()->TextSettingsRecord;
    record.Layer = v.textLayer;
    record.ColorIndex = v.textColor;
    std::unique_ptr<CTextLine> line = CTextLine::CreateFromSettings(text, record);
    line->SetTextSize(CFSize(s * h, s * h));
    if (!font.isEmpty())
      line->SetFontName(font);
    angle = line->PlaceAlongSegment(start, end, 'C', false);
    line->SetAngle(angle);
    return line;
  };
  std::unique_ptr<CTextLine> top = make(first);
  std::unique_ptr<CTextLine> other = second.isEmpty() ? nullptr : make(second);
  double d = BearingLabelFlipAngle(start, end, v.angleRule, v.otherSide != 0);
  // These layouts keep the first text above the line, whatever the angle rule and otherSide say.
  if (v.layoutCode == 1 || v.layoutCode == 2)
    d = 0.0;
  const CFPoint mid((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
  // On the far side the point lies one text height further out. With scale 1, size 2 and offset
  // 0.5 the text goes 0.5 above the midpoint, or 2.5 below it.
  const CFPoint p = d == 0.0 ? RecordPolar(mid, s * o, angle + kPi / 2.0) : RecordPolar(mid, s * h + s * o, angle + kPi / 2.0 + kPi);
  const bool split = v.layoutCode == 5;
  if (split && other) {
    const double w1 = top->GetLength();
    const double w2 = other->GetLength();
    // Both parts run along one line through p. With widths 10 and 6, scale 1 and size 2, the first
    // point lies 8 before p and the second 14 after the first, the width of the first text plus a
    // gap of two text heights.
    const CFPoint left = RecordPolar(p, -(w1 + w2) / 2.0, angle);
    top->SetVertex(0, left);
    other->SetVertex(0, RecordPolar(left, 2.0 * s * h + w1, angle));
  } else if (!split) {
    top->SetVertex(0, p);
    if (other)
      other->SetVertex(0, d == 0.0 ? RecordPolar(mid, -(s * h + s * o), angle + kPi / 2.0)
                                   : RecordPolar(mid, s * o, angle + kPi / 2.0 + kPi));
  }
  top->SetXDataString(kBearingCode, 0, QStringLiteral("TOP"));
  if (other)
    other->SetXDataString(kBearingCode, 0, split ? QStringLiteral("TOPRIGHT") : QStringLiteral("BOTTOM"));
  out.Add(std::move(top));
  int made = 1;
  if (other) {
    out.Add(std::move(other));
    ++made;
  }
  return made;
}

int PlaceLineBearingLabel(const CFTransform& t, const CDrawObject& object, const BearingLabel& label,
                          CDrawObjectArray& pieces) {
  if (object.GetTypeCode() != EntityType::kLine)
    return 0;
  // The ends are transformed first, so direction, distance text and placement are all worked out
  // from the transformed points.
  CFPoint start;
  CFPoint end;
  TransformPoint(start, object.Vertex(0), t);
  TransformPoint(end, object.Vertex(1), t);
  return BuildBearingLabelObjects(start, end, UnpackBearingVars(label), label.font, pieces);
}
