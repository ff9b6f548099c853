// The contour role of complex curves: marks and label settings as extended
// data, label list operations and boxes, the cached polyline drawing and the
// settings a contour makes current.
#include "entities/ContourCurves.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"
#include "geometry/Point3D.h"

#include <algorithm>
#include <cmath>

namespace {

// These names are the keys under which a curve carries its contour data. Readers and writers share
// them, so a changed key would leave values already stored on curves unread.
const QString kIsContour = QStringLiteral("ISCTR");
const QString kLevel = QStringLiteral("CTRLEVEL");
const QString kTension = QStringLiteral("TENSION");
const QString kMajorContour = QStringLiteral("MAJORCTR");
const QString kContourInterval = QStringLiteral("CTRCREINT");
const QString kShowLabels = QStringLiteral("CTRX_LABEL");
const QString kBaseLineType = QStringLiteral("CTRX_BASELINETYPENAME");
const QString kFont = QStringLiteral("CTRX_FONT");
const QString kTextSize = QStringLiteral("CTRX_TEXTSIZE");
const QString kGap = QStringLiteral("CTRX_TEXTGAPPERCENTAGE");
const QString kDecimals = QStringLiteral("CTRX_DECIMALVALUE");
const QString kBetween = QStringLiteral("CTRX_BETWEENLENGTH");
const QString kPlaced = QStringLiteral("CTRX_LABELDAF");
const QString kTextLineType = QStringLiteral("CTRX_TEXTLTI");
const QString kBold = QStringLiteral("CTRX_TEXTBOLD");
const QString kBox = QStringLiteral("CTRX_BOXTEXT");
// Distances and parameters are two parallel lists: entry i of one belongs to entry i of the other.
// The number of labels is taken from the distances.
const QString kDistances = QStringLiteral("CTRX_USERLABELDISTS");
const QString kParameters = QStringLiteral("CTRX_USERLABELPARAMS");

// Label distances within this are the same label.
constexpr double kLabelDistanceTolerance = 0.00001;
// The smallest automatic label step.
constexpr double kMinLabelStep = 0.00001;
// A label distance this close to a measured one takes its parameter.
constexpr double kLabelParameterTolerance = 0.25;
// A label takes this much more curve than its text.
constexpr double kContourLabelRoom = 1.1;
// Contour intervals at or below this are none.
constexpr double kIntervalTolerance = 0.00001;

}  // namespace

// ---------------------------------------------------------------------------
// The settings record
// ---------------------------------------------------------------------------

ContourAttributes::ContourAttributes() {
  // Copies the look and spacing only. labelsPlaced stays 0 and the position list stays empty, as
  // those belong to a single curve.
  ContourLabelSettings current;
  GetContourLabelSettings(*GetSettingValues(), current);
  showLabels = current.LabelContours;
  baseLineTypeName = current.LineTypeName;
  fontName = current.Font;
  textSize = current.TextSize;
  textGapPercentage = current.GapPercentage;
  decimals = current.DecimalValue;
  betweenLength = current.Spacing;
  textLineTypeIndex = current.TextControlLinetype;
  boldText = current.TextControlBold;
  boxText = current.TextControlBoxText;
}

bool ContourAttributes::AllLabelsHaveParameters() const {
  // An empty list passes, and a parameter of exactly 0 counts as found. Only negative values, such
  // as the initial -1.0, mark a label still to be looked up.
  return std::none_of(labelPositions.begin(), labelPositions.end(),
                      [](const ContourLabelInt& label) { return label.parameter < 0.0; });
}

void ContourAttributes::SetLabelParameter(double distance, double parameter) {
  for (ContourLabelInt& label : labelPositions) {
    // Stops at the first match in list order; if none is near enough the list stays as it is.
    if (std::fabs(label.distance - distance) < kLabelParameterTolerance) {
      label.parameter = parameter;
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Contour marks
// ---------------------------------------------------------------------------

double GetContourLevel(const CDrawObject& curve) {
  // Reads the stored level whether or not the curve carries the contour mark. GetContourInfo is
  // the one that checks the mark first.
  return curve.GetXDataDouble(kLevel, 0);
}

void SetContourLevel(CDrawObject& curve, double level) {
  curve.SetXDataDouble(kLevel, 0, level);
}

bool IsMajorContour(const CDrawObject& curve) {
  // Only a stored 1 makes a contour major; any other value counts as not major.
  return curve.GetXDataInt(kMajorContour, 0, false) == 1;
}

void SetMajorContour(CDrawObject& curve, bool major) {
  curve.SetXDataInt(kMajorContour, 0, major ? 1 : 0);
}

double GetContourInterval(const CDrawObject& curve) {
  return curve.GetXDataDouble(kContourInterval, 0);
}

void SetContourInterval(CDrawObject& curve, double interval) {
  curve.SetXDataDouble(kContourInterval, 0, interval);
}

bool GetContourInfo(const CDrawObject& curve, double& level) {
  // Set before the check so that the caller has a defined level even on false. ContourLabelLength
  // relies on this and ignores the result.
  level = 0.0;
  if (curve.GetXDataInt(kIsContour, 0, false) != 1)
    return false;
  level = curve.GetXDataDouble(kLevel, 0);
  return true;
}

bool StoreContourFit(CDrawObject& curve, int isContour, double level, double tension,
                     const ContourAttributes* labels) {
  // Tension, mark and level are stored even when isContour is 0. The result is true only if label
  // settings were written as well; on the early return below, label settings already on the curve
  // stay untouched.
  curve.SetXDataDouble(kTension, 0, tension);
  curve.SetXDataInt(kIsContour, 0, isContour);
  curve.SetXDataDouble(kLevel, 0, level);
  // Brings every vertex to the contour's level and keeps x and y, so the whole curve lies at one
  // elevation.
  for (int i = 0; i < curve.GetVertexCount(); ++i) {
    Point3D p;
    curve.Get3DVertex(p, i);
    curve.Set3DVertex(i, p.x, p.y, level);
  }
  // Without a settings record there is nothing to store.
  if (isContour == 0 || labels == nullptr)
    return false;
  return SetContourLabel(curve, *labels, true);
}

// ---------------------------------------------------------------------------
// Label settings
// ---------------------------------------------------------------------------

bool GetContourLabel(const CDrawObject& curve, ContourAttributes& labels) {
  // The two names double as the test for stored settings: if either is empty the curve counts as
  // having none. On false the names in labels have already been overwritten while the other fields
  // keep their values, so callers must not go on using the record.
  labels.baseLineTypeName = curve.GetXDataString(kBaseLineType, 0);
  labels.fontName = curve.GetXDataString(kFont, 0);
  if (labels.baseLineTypeName.isEmpty() || labels.fontName.isEmpty())
    return false;
  labels.decimals = curve.GetXDataInt(kDecimals, 0, false);
  labels.textGapPercentage = curve.GetXDataDouble(kGap, 0);
  labels.betweenLength = curve.GetXDataDouble(kBetween, 0);
  labels.textSize = curve.GetXDataDouble(kTextSize, 0);
  // Flags are reduced to 0 or 1, and a negative linetype index becomes 0, so callers need not
  // check stored values again.
  labels.showLabels = curve.GetXDataInt(kShowLabels, 0, false) == 1 ? 1 : 0;
  labels.labelsPlaced = curve.GetXDataInt(kPlaced, 0, false) == 1 ? 1 : 0;
  labels.boldText = curve.GetXDataInt(kBold, 0, false) == 1 ? 1 : 0;
  labels.boxText = curve.GetXDataInt(kBox, 0, false) == 1 ? 1 : 0;
  labels.textLineTypeIndex = std::max(0, curve.GetXDataInt(kTextLineType, 0, false));
  // The caller's record may already hold positions, which would otherwise mix with those of the
  // curve.
  labels.labelPositions.clear();
  const int count = curve.CountXDataDoubles(kDistances);
  // A list longer than the limit is not read at all. The call still succeeds, with the labels
  // marked as placed and no positions, so callers must expect an empty list here.
  if (count > kMaxContourLabels) {
    labels.labelsPlaced = 1;
    return true;
  }
  labels.labelPositions.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    labels.labelPositions.push_back(
        {curve.GetXDataDouble(kDistances, i), curve.GetXDataDouble(kParameters, i)});
  return true;
}

bool SetContourLabel(CDrawObject& curve, const ContourAttributes& labels, bool invalidate) {
  // Writes the whole record, not just changes, so callers read it with GetContourLabel, alter it
  // and store it back. An empty line type or font name would make the next read report no
  // settings.
  curve.SetXDataString(kBaseLineType, 0, labels.baseLineTypeName);
  curve.SetXDataString(kFont, 0, labels.fontName);
  curve.SetXDataInt(kDecimals, 0, labels.decimals);
  curve.SetXDataInt(kShowLabels, 0, labels.showLabels);
  curve.SetXDataInt(kPlaced, 0, labels.labelsPlaced);
  curve.SetXDataInt(kBold, 0, labels.boldText);
  curve.SetXDataInt(kBox, 0, labels.boxText);
  curve.SetXDataInt(kTextLineType, 0, labels.textLineTypeIndex);
  curve.SetXDataDouble(kGap, 0, labels.textGapPercentage);
  curve.SetXDataDouble(kBetween, 0, labels.betweenLength);
  curve.SetXDataDouble(kTextSize, 0, labels.textSize);
  // Distances are appended below, so the old ones must go first or the list would grow with each
  // store. Parameters are written by index; any left beyond the new count are not read, because
  // GetContourLabel counts the distances.
  curve.RemoveXDataDoubles(kDistances);
  for (size_t i = 0; i < labels.labelPositions.size(); ++i) {
    curve.AddXDataDouble(kDistances, labels.labelPositions[i].distance);
    curve.SetXDataDouble(kParameters, int(i), labels.labelPositions[i].parameter);
  }
  // Invalidating also empties the label linetype built for the curve. Callers pass false when only
  // looked-up parameters were added and the labels themselves did not change.
  if (invalidate)
    curve.InvalidateExtents();
  return true;
}

int GetContourLabelCount(const CDrawObject& curve) {
  ContourAttributes labels;
  // Also 0 for a list above the limit, since GetContourLabel leaves its positions out.
  return GetContourLabel(curve, labels) ? int(labels.labelPositions.size()) : 0;
}

bool AddContourLabel(CDrawObject& curve, double distance) {
  ContourAttributes labels;
  // Reading clears the two names of a curve without settings: start over
  // from the defaults, so the new label is stored with a font.
  if (!GetContourLabel(curve, labels))
    labels = ContourAttributes();
  // The label goes to the end of the list, which is not kept sorted by distance. The parameter
  // -1.0 marks it for a later lookup along the curve.
  labels.labelPositions.push_back({distance, -1.0});
  return SetContourLabel(curve, labels, true);
}

bool RemoveContourLabelAt(CDrawObject& curve, double distance) {
  ContourAttributes labels;
  if (!GetContourLabel(curve, labels))
    return false;
  auto& positions = labels.labelPositions;
  // Takes the first label that matches almost exactly, so the distance should be a stored one,
  // such as FindContourLabelAt reports, rather than a measured one.
  const auto found =
      std::find_if(positions.begin(), positions.end(), [distance](const ContourLabelInt& label) {
        return std::fabs(label.distance - distance) <= kLabelDistanceTolerance;
      });
  if (found == positions.end())
    return false;
  positions.erase(found);
  return SetContourLabel(curve, labels, true);
}

// ---------------------------------------------------------------------------
// Automatic labels and label boxes
// ---------------------------------------------------------------------------

CFPoint ContourLineTypeScales() {
  const Settings& configuration = *GetSettingValues();
  double scale = configuration.UseContourLineTypeScale != 0 ? configuration.ContourLineTypeScale
                                                            : configuration.LineTypeScale;
  // Written as a negated comparison so that a NaN is replaced by 1 along with zero and negative
  // scales. Callers multiply text size and spacing by the result.
  if (!(scale > 0.0))
    scale = 1.0;
  return {scale, scale};
}

std::vector<double> AutomaticLabelDistances(double length, double betweenLength, double scale) {
  // The lower limit keeps the division below from dividing by zero when the spacing or scale is 0.
  double step = std::max(betweenLength * scale, kMinLabelStep);
  // Too many labels stretch the step instead of cutting the list. With a limit of 128, length 1000
  // and step 5 would need 200, so the step becomes 7.8125 and the labels still span the whole
  // curve.
  if (std::trunc(length / step) > kMaxContourLabels)
    step = length * (1.0 / kMaxContourLabels);
  std::vector<double> distances;
  // The step keeps the count at 129 at most; the bound also stops a NaN length.
  for (int i = 1; i <= kMaxContourLabels + 1; ++i) {
    // Multiplying instead of adding up keeps rounding from accumulating, and repeats give
    // identical values, which HasAutomaticLabels needs for its exact comparison.
    const double value = step * i;
    distances.push_back(value);
    // Tested after the value is stored, so the list ends with the first distance at or past the
    // curve's end. Length 100 and step 30 give 30, 60, 90 and 120.
    if (!(value < length))
      break;
  }
  return distances;
}

bool HasAutomaticLabels(CDrawObject& curve) {
  ContourAttributes labels;
  if (!GetContourLabel(curve, labels) || labels.labelsPlaced == 0 || labels.labelPositions.empty())
    return false;
  // Rebuilds the sequence from the present length, spacing and scale. Labels that were automatic
  // stop matching once one of these changes the steps or their number.
  const std::vector<double> expected =
      AutomaticLabelDistances(curve.GetLength(), labels.betweenLength, ContourLineTypeScales().x);
  if (expected.size() != labels.labelPositions.size())
    return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Compared without a tolerance on purpose of the check: a label shifted by the slightest
    // amount makes the sequence no longer automatic.
    if (labels.labelPositions[i].distance != expected[i])
      return false;
  }
  return true;
}

bool GetContourLabelBox(CDrawObject& curve, double w, double h, const ContourLabelInt& label,
                        std::vector<CFPoint>& box) {
  box.clear();
  double parameter = label.parameter;
  // A usable stored parameter saves the search along the curve. Otherwise it is looked up from the
  // distance, with a tolerance of a thousandth of the length but at least 1, so 5 for a length of
  // 5000. The result is used here only and not stored.
  if (!(parameter > 0.0)) {
    const double tolerance = std::max(1.0, curve.GetLength() / 1000.0);
    if (!curve.ParameterAtDistance(parameter, label.distance, tolerance))
      return false;
  }
  double level = 0.0;
  // Only the mark matters here, the level is not used: a curve that is not a contour gets no label
  // box.
  if (!GetContourInfo(curve, level))
    return false;
  CFPoint p;
  CFPoint d;
  if (!curve.PointAtParameter(p, parameter) || !curve.DirectionAtParameter(d, parameter))
    return false;
  const double length = std::hypot(d.x, d.y);
  // No direction at the point: no box rather than 0/0.
  if (!(length > 0.0))
    return false;
  // With a unit direction w and h apply directly as drawing lengths; n is the same direction
  // turned a quarter counterclockwise.
  d = CFPoint(d.x / length, d.y / length);
  const CFPoint n(-d.y, d.x);
  const CFPoint along(d.x * w / 2, d.y * w / 2);
  const CFPoint across(n.x * h / 2, n.y * h / 2);
  // FindContourLabelAt relies on this corner order: 0 to 1 runs along the curve, 0 to 3 across it.
  // At the origin with direction (1, 0), w 10 and h 4 the corners are (-5, -2), (5, -2), (5, 2)
  // and (-5, 2), and the first is repeated to close the outline.
  box = {p - along - across, p + along - across, p + along + across, p - along + across};
  box.push_back(box.front());
  return true;
}

double ContourLabelLength(const CDrawObject& curve, const ContourAttributes& labels, double height) {
  double level = 0.0;
  // A curve without the contour mark is measured with level 0.
  GetContourInfo(curve, level);
  // The text the label linetype writes.
  const QString text = QString::number(level, 'f', std::clamp(labels.decimals, 0, 15));
  const QString font = labels.fontName.isEmpty() ? QStringLiteral("MAIN") : labels.fontName;
  // The sample's own size does not matter, as only the ratio of its width to its height is used. A
  // box of 4 by 1 at height 2 gives 2 * 4 * 1.1 = 8.8.
  const CTextLine sample(text, font, 0, 255, CFSize(1.0, 1.0), 0.0, CFPoint());
  CFRect box;
  sample.GetExtents(box);
  // Text without height gives length 0 rather than a division by zero. FindContourLabelAt then
  // skips the label because its box has no width.
  if (!(box.Height() > 0.0))
    return 0.0;
  return height * box.Width() / box.Height() * kContourLabelRoom;
}

bool FindContourLabelAt(CDrawObject& curve, const CFPoint& point, double& distance) {
  ContourAttributes labels;
  if (!GetContourLabel(curve, labels) || labels.labelPositions.empty())
    return false;
  const double tolerance = std::max(1.0, curve.GetLength() / 1000.0);
  // Missing parameters are looked up once and stored on the curve, so later searches can skip this
  // step. Labels whose lookup fails keep a negative parameter and are tried again next time.
  if (!labels.AllLabelsHaveParameters()) {
    for (ContourLabelInt& label : labels.labelPositions) {
      double parameter = -1.0;
      if (label.parameter < 0.0 && curve.ParameterAtDistance(parameter, label.distance, tolerance))
        labels.SetLabelParameter(label.distance, parameter);
    }
    SetContourLabel(curve, labels, false);
  }
  const double h = labels.textSize * ContourLineTypeScales().y;
  const double w = ContourLabelLength(curve, labels, h);
  for (const ContourLabelInt& label : labels.labelPositions) {
    std::vector<CFPoint> box;
    if (!GetContourLabelBox(curve, w, h, label, box))
      continue;
    // Half the sum of opposite corners is the middle of the box, whatever its rotation.
    const CFPoint centre = MultiplyPoint(box[0] + box[2], 0.5);
    const CFPoint along = box[1] - box[0];
    const CFPoint across = box[3] - box[0];
    const CFPoint d = point - centre;
    const double a = std::hypot(along.x, along.y);
    const double c = std::hypot(across.x, across.y);
    if (!(a > 0.0) || !(c > 0.0))
      continue;
    // Projects the offset from the centre onto both box axes and compares it with half of each
    // side, edges included. On a side of 10 an offset of 5 still hits. Where boxes overlap, the
    // first label in the list wins, and distance is set only on a hit.
    if (std::fabs((d.x * along.x + d.y * along.y) / a) <= a / 2 &&
        std::fabs((d.x * across.x + d.y * across.y) / c) <= c / 2) {
      distance = label.distance;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Drawing and current settings
// ---------------------------------------------------------------------------

bool DrawContour(CDrawObject& curve, CWorldDC* dc, const CFTransform& t, int& cachedDensity,
                 std::vector<CFPoint>& cachedPolyline) {
  if (dc == nullptr)
    return false;
  // The cache holds the untransformed polyline for one density. A changed shape is not noticed
  // here, so code that moves the curve must clear the cached points itself.
  const int density = curve.GetPolylineSegments();
  const bool identity = t.IsIdentity();
  if (!identity || density != cachedDensity || cachedPolyline.size() < 2) {
    cachedPolyline.clear();
    // On failure nothing is drawn, and after a transformed attempt the density is reset so that
    // the next call cannot take the cache for valid.
    if (curve.GetPolylineXf(cachedPolyline, t, density) == 0) {
      if (!identity)
        cachedDensity = -1;
      return false;
    }
    cachedDensity = density;
  }

  DisplayContext& display = GetDisplayContext();
  // Without a transform the curve is drawn with its own settings and the points stay cached for
  // the next call.
  if (identity) {
    QString name;
    curve.GetEffectiveLineTypeName(name);
    display.DrawLinetypePolyline(*dc, cachedPolyline, name, curve.GetEffectiveLineType(), curve);
    return true;
  }

  // Labels grow with the transform's scale; the curve's own settings stay.
  std::unique_ptr<CDrawObject> copy = curve.CloneTransformed(t);
  ContourAttributes labels;
  if (GetContourLabel(*copy, labels)) {
    // The sign is dropped because a mirroring transform may have a negative scale. At -2 a text
    // size of 3 becomes 6, a spacing of 50 becomes 100 and a label at 40 moves to 80, while the
    // curve parameters are kept.
    const double scale = std::fabs(t.GetScale().x);
    labels.textSize *= scale;
    labels.betweenLength *= scale;
    for (ContourLabelInt& label : labels.labelPositions)
      label.distance *= scale;
    SetContourLabel(*copy, labels, true);
  }
  QString name;
  copy->GetEffectiveLineTypeName(name);
  display.DrawLinetypePolyline(*dc, cachedPolyline, name, copy->GetEffectiveLineType(), *copy);
  // The points are now transformed ones. Left in place, they would be drawn by the next
  // untransformed call at the same density.
  cachedPolyline.clear();
  cachedDensity = -1;
  return true;
}

void MakeContourCurrent(CDrawObject& curve) {
  Settings& configuration = *GetSettingValues();
  const double interval = GetContourInterval(curve);
  // A major contour passes on only colour, width and interval; layer and label settings stay as
  // configured. The colour is stored as a value here, but as an index in the branch for the other
  // contours.
  if (IsMajorContour(curve)) {
    configuration.MajorContours = 1;
    configuration.MajorContourColor = int(curve.GetColor());
    configuration.MajorContourLineWidth = curve.GetWidth();
    // A curve without a usable interval leaves the configured one in place.
    if (interval > kIntervalTolerance)
      configuration.MajorContourLevel = interval;
    return;
  }
  configuration.MajorContours = 0;
  // A bulge polyline leaves this setting as it was rather than clearing it.
  if (!curve.IsBulgePolyline())
    configuration.IndexContourIsCurve = 1;
  configuration.IndexContourColor = curve.GetColorIndex();
  configuration.IndexContourLayer = curve.GetLayer();
  configuration.IndexContourLineWidth = curve.GetWidth();
  if (interval > kIntervalTolerance)
    configuration.IndexContourLevel = interval;
  ContourAttributes labels;
  // Curves without label settings leave the configured ones unchanged. Positions and the placed
  // flag are not passed on, because they belong to this curve alone.
  if (GetContourLabel(curve, labels)) {
    ContourLabelSettings settings;
    settings.LineTypeName = labels.baseLineTypeName;
    settings.Font = labels.fontName;
    settings.DecimalValue = labels.decimals;
    settings.GapPercentage = labels.textGapPercentage;
    settings.Spacing = labels.betweenLength;
    settings.TextSize = labels.textSize;
    settings.LabelContours = labels.showLabels;
    settings.TextControlLinetype = labels.textLineTypeIndex;
    settings.TextControlBold = labels.boldText;
    settings.TextControlBoxText = labels.boxText;
    SetContourLabelSettings(configuration, settings);
  }
}
