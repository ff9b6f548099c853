/*
 * Turns coded survey records into drawing objects in stages: BuildFieldToFinish filters and
 * expands the records, GroupPointsByCode sorts their indexes into figures, and one GroupBuilder
 * adds each figure to the caller's array. Manual line work skips the grouping and treats all
 * records as one figure. Build settles kind, layer and colour once per group, then walks the
 * points and hands each to the method for its kind. The builder carries taken numbers and checked
 * components from group to group, while its placed and on-arc flags start afresh for each one.
 * When a segment, arc or component is left out, the report says so and its points are still
 * handled.
 */
#include "survey/FieldToFinishBuild.h"

#include "components/CComponentPlace.h"
#include "config/Palette.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/DrawObjectArray.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"
#include "survey/FieldCodes.h"
#include "survey/PointFiles.h"
#include "survey/PointLabels.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kSmallestLabelSize = 0.000001;
constexpr double kSmallestDescriptionSize = 0.01;
constexpr double kRadiusPointTolerance = 0.01;
constexpr int kRadiusPointCorrections = 10;

// Matches part of the name and ignores case, so it is wider than the exact names in
// FieldPointKindOfObject: a row can count as line work here and still get no line-work kind there.
bool IsLineWorkType(const QString& object) {
  return object.contains(QStringLiteral("polyline"), Qt::CaseInsensitive) ||
         object.contains(QStringLiteral("border"), Qt::CaseInsensitive) ||
         object.contains(QStringLiteral("breakline"), Qt::CaseInsensitive) || IsCurveKindName(object);
}

// Reads the whole number the text opens with and ignores the rest: "7 red" gives 7. Empty text,
// text without a leading number and a number too large for int all give 0.
int ReadInteger(const QString& text) {
  static const QRegularExpression kLeading(QStringLiteral("^[-+]?\\d+"));
  const QRegularExpressionMatch match = kLeading.match(text.trimmed());
  return match.hasMatch() ? match.captured().toInt() : 0;
}

// The same rule for decimals: "45.5 deg" gives 45.5 and ".5" gives 0.5. Exponents are not read, so
// "1e3" gives 1.
double ReadLeadingDouble(const QString& text) {
  static const QRegularExpression kLeading(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
  const QRegularExpressionMatch match = kLeading.match(text.trimmed());
  return match.hasMatch() ? match.captured().toDouble() : 0.0;
}

// The End type of a figure type; empty for types without one.
QString EndTypeOf(const QString& object) {
  // Names must match exactly, case included. GroupPointsByCode looks the result up as a whole row
  // type, so "Polyline" is closed by "Polyline End" but not by "Border End".
  if (object == u"Polyline" || object == u"Breakline" || object == u"Border" || object == u"CV Curve")
    return object + QStringLiteral(" End");
  return QString();
}

// Centre of the circle through three points. For (0,0), (2,0) and (0,2), d is 8 and the centre
// comes out at (1,1).
std::optional<CFPoint> Circumcentre(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  // d is four times the signed area of the triangle. It vanishes when the points lie on one line
  // or two of them coincide, and the divisions below would then have no finite result.
  if (std::abs(d) < 1e-300)
    return std::nullopt;
  const double a2 = a.x * a.x + a.y * a.y;
  const double b2 = b.x * b.x + b.y * b.y;
  const double c2 = c.x * c.x + c.y * c.y;
  return CFPoint((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                 (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
}

double Distance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The row type of each code, looked up once.
class CodeTypes {
public:
  // Only a reference to the rows is kept, so the list must outlive this object.
  explicit CodeTypes(const QStringList& rows) : m_rows(rows) {}
  // The reference points into the hash, and a later insert may move the entries: use it before the
  // next call. A code without a type is cached too.
  const QString& TypeOf(const QString& code) {
    auto it = m_types.find(code);
    if (it == m_types.end())
      it = m_types.insert(code, CodeRowField(FindCodeRow(m_rows, code), kCodeObjectField));
    return *it;
  }

private:
  const QStringList& m_rows;
  QHash<QString, QString> m_types;
};

struct BuildPoint {
  // Not owned. It points into the vector of kept records in BuildFieldToFinish, which must not
  // change size while groups are being built.
  const PointFileRecord* record = nullptr;
  bool copy = false;  // a further code of an "A*B" point: serves the code, has no point of its own
  // Stays empty when useFieldCodes is off, so tests for AB, AR, ARL or CL then fail by themselves.
  QString suffix;
};

// Builds one group per call of Build. One instance serves the whole run, because a number placed
// in one group must block a second point in a later one.
class GroupBuilder {
public:
  GroupBuilder(const FieldToFinishBuildOptions& options, QSet<QString>& existing, CDrawObjectArray& out,
               FieldToFinishBuildResult& result)
      : m_options(options), m_settings(options.settings), m_existing(existing), m_out(out), m_result(result) {
    m_vars = m_settings.Vars;
    // The label settings are the same for all points, so their bytes are made once and PlacePoint
    // stores them with the points that carry labels.
    if (m_settings.UseDynamicLabels != 0)
      m_varsBytes = CPointObject::LabelSettingsBytes(m_vars.ToRecord());
  }

  void Build(const std::vector<BuildPoint>& group, const QStringList& rows);

private:
  [[nodiscard]] QString NumberOf(size_t i) const { return m_group->at(i).record->Number(); }
  // Tells a missing elevation from a real one of 0.0. At gives 0.0 for both, so callers test this
  // first where the difference matters.
  [[nodiscard]] bool Assigned(size_t i) const { return m_group->at(i).record->hasElevation; }
  [[nodiscard]] Point3D At(size_t i) const {
    const PointFileRecord& r = *m_group->at(i).record;
    return {r.x, r.y, r.hasElevation ? r.z : 0.0};
  }
  [[nodiscard]] CFPoint At2(size_t i) const { return {m_group->at(i).record->x, m_group->at(i).record->y}; }
  [[nodiscard]] QString Who(size_t i) const {
    const PointFileRecord& r = *m_group->at(i).record;
    return QStringLiteral("Point %1 (%2, line %3)").arg(r.Number(), m_code).arg(r.line);
  }
  [[nodiscard]] bool Manual() const { return m_options.manual.has_value(); }
  // Manual line work without "Include Pts" makes no survey point at all.
  [[nodiscard]] bool NoNewPoints() const {
    return Manual() && !m_options.manual->includePoints && m_options.manual->type != u"Points";
  }
  [[nodiscard]] bool ManualLabels() const { return Manual() && m_options.manual->includeLabels; }
  // True when point i must not get a new survey point: it is a copy, has the number -1, was
  // handled earlier in this group, belongs to manual work without points, or its number is taken
  // in any letter case.
  [[nodiscard]] bool Existing(size_t i) const {
    const BuildPoint& p = m_group->at(i);
    return p.copy || p.record->Number() == u"-1" || m_placed[i] || NoNewPoints() ||
           m_existing.contains(p.record->Number().toLower());
  }
  // A suffix replaces the group's kind for this one point, so an arc can start inside a group of
  // another kind, such as Lines. For AB the right-hand kind only leads to BuildArc, which finds
  // the real direction from the middle point.
  [[nodiscard]] int PointKind(size_t i) const {
    const QString& suffix = m_group->at(i).suffix;
    if (suffix == u"AB")
      return kF2FCurveRight;
    if (suffix == u"ARL")
      return kF2FCurveLeft;
    return m_kind;
  }
  [[nodiscard]] COLORREF Rgb(int color) const { return ColorIndexToRGB(color); }
  // A point without an elevation sets x and y only, so the 0.0 from At is not passed on as a
  // height.
  void SetZ(CDrawObject& object, int vertex, size_t i) const {
    const Point3D p = At(i);
    if (Assigned(i))
      object.Set3DVertex(vertex, p.x, p.y, p.z);
    else
      object.SetVertex(vertex, CFPoint(p.x, p.y));
  }
  // Asks for a component once per name and remembers the answer, so a missing one is reported once
  // however often it is used. Without a callback the component counts as found.
  bool Ensure(const QString& name) {
    if (m_checked.contains(name))
      return m_checked.value(name);
    const bool found = !m_options.ensureComponent || m_options.ensureComponent(name);
    m_checked.insert(name, found);
    if (!found)
      m_result.report.append(QStringLiteral("Component %1 was not found; it is placed by name.").arg(name));
    return found;
  }
  [[nodiscard]] CFSize ComponentSize() const {
    const double size = m_vars.CompScaleFactor * m_vars.CompScale;
    return {size, size};
  }

  CPointObject* MakePoint(size_t i, int layer, int color, const QString& description);
  void PlacePoint(size_t i, int layer, int color);
  void PlaceMarker(size_t i);
  // Labels of a new point; in manual line work with "Labels" of every point.
  void MakeLabels(size_t i, bool isNew);
  void BuildLines(size_t i, bool breakline);
  void BuildCurve(size_t i, int kind);
  // The index the point loop steps on from.
  size_t BuildArc(size_t i, int kind);
  void BuildComponent(size_t i);
  void AddLine(size_t a, size_t b, bool breakline);

  // Both references lead into the caller's options, which must outlive the builder.
  const FieldToFinishBuildOptions& m_options;
  const FieldToFinishSettings& m_settings;
  F2FVars m_vars;
  QByteArray m_varsBytes;
  // Lower-case numbers of the drawing and of the points made so far. It belongs to the caller, and
  // MakePoint adds to it.
  QSet<QString>& m_existing;
  CDrawObjectArray& m_out;
  FieldToFinishBuildResult& m_result;
  QHash<QString, bool> m_checked;
  // Lower-case numbers already labelled in manual line work; other builds leave it empty.
  QSet<QString> m_labelled;

  // Set by Build and valid only during that call, since the caller refills the same vector for the
  // next group.
  const std::vector<BuildPoint>* m_group = nullptr;
  // True once point i has been handled, even if no new survey point came of it.
  std::vector<bool> m_placed;
  // True for points that belong to an arc already handled by BuildArc; it keeps the last point of
  // an arc chain out of the report.
  std::vector<bool> m_onArc;
  QString m_code;
  FieldCodeProperties m_props;
  int m_kind = 0;
  int m_layer = 0;  // the code's line work, component or point layer
  int m_color = 0;
};

// Adds the survey point and returns it, or returns null when Existing says no. The point is marked
// as placed either way, so a second visit does not report it again. The array owns the object, and
// the pointer is for further settings only.
CPointObject* GroupBuilder::MakePoint(size_t i, int layer, int color, const QString& description) {
  const PointFileRecord& r = *m_group->at(i).record;
  if (Existing(i)) {
    // A number the file gave before: its line work is drawn, its point is not doubled.
    if (!m_placed[i] && !m_group->at(i).copy && r.Number() != u"-1" && !NoNewPoints())
      m_result.report.append(
          QStringLiteral("%1: the number is taken by an earlier point; no second survey point.").arg(Who(i)));
    m_placed[i] = true;
    return nullptr;
  }
  // The two constructors keep a point without an elevation apart from one at height 0.0.
  auto point = r.hasElevation ? std::make_unique<CPointObject>(r.x, r.y, r.z, layer, Rgb(color), 0)
                              : std::make_unique<CPointObject>(CFPoint(r.x, r.y), layer, Rgb(color), 0);
  if (!r.Number().isEmpty()) {
    point->SetPointNumber(r.Number());
    // Registered at once, so a later record with the same number, in this group or another, gets
    // no second point.
    m_existing.insert(r.Number().toLower());
  }
  if (!description.isEmpty())
    point->SetDescription(description);
  m_placed[i] = true;
  ++m_result.points;
  CPointObject* made = point.get();
  m_out.Add(std::move(point));
  return made;
}

// The code's label, when there is one, takes the place of the field description on the point.
void GroupBuilder::PlacePoint(size_t i, int layer, int color) {
  // Each point of the group once, however many figures pass through it.
  if (m_placed[i])
    return;
  const QString& label = m_props.label;
  CPointObject* point = MakePoint(i, layer, color, label.isEmpty() ? m_group->at(i).record->description : label);
  const bool labels = !Manual() || ManualLabels();
  // A new point carries either dynamic label settings or separate marker and text objects, not
  // both, hence the early return.
  if (point != nullptr && m_settings.UseDynamicLabels != 0) {
    // A manual point without "Labels" carries no labels of its own either.
    if (labels)
      point->StoreLabelSettings(true, m_varsBytes, m_settings.Font, m_settings.ElevMarkerName);
    return;
  }
  if (point != nullptr && labels)
    PlaceMarker(i);
  // Called even without a new point, because manual line work with labels also labels points drawn
  // before.
  MakeLabels(i, point != nullptr);
}

void GroupBuilder::PlaceMarker(size_t i) {
  const Point3D p = At(i);
  // An elevation of exactly 0.0 gets no marker, just like a missing one.
  if (!Assigned(i) || p.z == 0.0 || m_vars.UseElevMarker == 0 || m_settings.ElevMarkerName.isEmpty())
    return;
  Ensure(m_settings.ElevMarkerName);
  auto marker = std::make_unique<CComponentPlace>(m_settings.ElevMarkerName, m_vars.ComponentLayer, ComponentSize(),
                                                  0.0, CFPoint(p.x, p.y));
  marker->Set3DVertex(0, p.x, p.y, p.z);
  m_out.Add(std::move(marker));
}

void GroupBuilder::MakeLabels(size_t i, bool isNew) {
  const PointFileRecord& r = *m_group->at(i).record;
  // Ordinary builds label new points only, while manual ones go by their own label switch alone.
  // The number -1 is not labelled in either case.
  if (r.Number() == u"-1" || !(Manual() ? ManualLabels() : isNew))
    return;
  // A figure that closes on its first point labels that point once.
  if (Manual() && !r.Number().isEmpty()) {
    if (m_labelled.contains(r.Number().toLower()))
      return;
    m_labelled.insert(r.Number().toLower());
  }
  const Point3D at = At(i);
  // Adds nothing when the kind is switched off, the text is empty or PlaceCogoLabel returns null.
  // A layer of 0 or more replaces the label's own layer; -1 leaves it as it is.
  const auto add = [&](int kind, const QString& text, bool rotate, double minSize, int layer) {
    if (m_vars.LabelDisplay[size_t(kind)] == 0 || text.isEmpty())
      return;
    std::unique_ptr<CTextLine> label =
        PlaceCogoLabel(kind, at, r.Number(), text, rotate, m_vars, m_settings.Font, LabelTag::kLoadedPointNumber,
                       minSize);
    if (label == nullptr)
      return;
    if (layer >= 0)
      label->SetLayer(layer);
    m_out.Add(std::move(label));
  };
  const bool coded = !m_props.label.isEmpty();
  // The code's label goes on the label layer from the settings; the record's own description keeps
  // the layer PlaceCogoLabel gave it.
  add(kLabelDescription, coded ? m_props.label : r.description, false, kSmallestDescriptionSize,
      coded ? m_settings.LabelLayer : -1);
  add(kLabelNumber, r.Number(), false, kSmallestLabelSize, -1);
  add(kLabelCoordinates, u'(' + r.CoordinateText() + u')', false, kSmallestLabelSize, -1);
  if (r.hasElevation)
    add(kLabelElevation, r.ElevationText(), true, kSmallestLabelSize, -1);
}

// Callers check first that both ends have elevations, since At would turn a missing one into 0.0.
void GroupBuilder::AddLine(size_t a, size_t b, bool breakline) {
  // The constructor keeps both elevations.
  auto line = std::make_unique<CLine>(At(a), At(b), m_layer, Rgb(m_color), m_props.width, m_props.linetype);
  if (breakline)
    line->SetXDataInt(QStringLiteral("BREAKLINE"), 0, 1);
  m_out.Add(std::move(line));
}

// Draws the one segment that leaves point i. Four points without suffixes give 0-1, 1-2 and 2-3
// over the calls; CL on point 3 adds 3-0. A CL in the middle goes back to point 0 instead of on to
// the next point.
void GroupBuilder::BuildLines(size_t i, bool breakline) {
  const size_t n = m_group->size();
  PlacePoint(i, m_settings.PointLayer, m_settings.PointColor);
  const bool close = m_options.useFieldCodes && m_group->at(i).suffix == u"CL";
  const size_t end = close ? 0 : i + 1;
  // No segment leaves the last point, and a CL on the first point would join it to itself.
  if (end >= n || end == i)
    return;
  if (end == i + 1)
    PlacePoint(end, m_settings.PointLayer, m_settings.PointColor);
  if (!Assigned(i) || !Assigned(end)) {
    m_result.report.append(QStringLiteral("%1: the segment to point %2 is left out: %3 has no elevation.")
                               .arg(Who(i), NumberOf(end), Assigned(i) ? NumberOf(end) : NumberOf(i)));
    return;
  }
  AddLine(i, end, breakline);
}

// Puts all points from i to the end of the group into one curve object. A missing elevation does
// not drop a vertex here, unlike a segment in BuildLines.
void GroupBuilder::BuildCurve(size_t i, int kind) {
  const size_t n = m_group->size();
  if (n - i < 2) {
    PlacePoint(i, m_settings.PointLayer, m_settings.PointColor);
    m_result.report.append(QStringLiteral("%1: a figure needs two points; only the point is placed.").arg(Who(i)));
    return;
  }
  auto made = std::make_unique<CComplexCurve>(m_layer, Rgb(m_color), m_props.width, m_props.linetype);
  // Taken before the move below empties the smart pointer; the vertices are added through it
  // afterwards.
  CComplexCurve* curve = made.get();
  // The figure goes before its points.
  m_out.Add(std::move(made));
  if (kind != kF2FFittedCurve)
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
  if (kind == kF2FBreakline)
    curve->SetXDataInt(QStringLiteral("BREAKLINE"), 0, 1);
  if (kind == kF2FBorder)
    curve->SetXDataInt(QStringLiteral("TINBORD"), 0, 1);
  int vertex = 0;
  for (size_t j = i; j < n; ++j) {
    SetZ(*curve, vertex++, j);
    PlacePoint(j, m_settings.PointLayer, m_settings.PointColor);
    if (!Assigned(j) && (kind == kF2FBreakline || kind == kF2FBorder))
      m_result.report.append(QStringLiteral("%1 has no elevation; its vertex of the %2 has none.")
                                 .arg(Who(j), kind == kF2FBorder ? QStringLiteral("border")
                                                                 : QStringLiteral("breakline")));
  }
  // Closing repeats point i as an extra vertex: a border of four points gets vertices 0 to 3 and
  // then vertex 4 on its start. CL counts only on the group's last point, and a border closes
  // without it.
  if ((m_options.useFieldCodes && m_group->back().suffix == u"CL") || kind == kF2FBorder)
    SetZ(*curve, vertex, i);
}

// Makes one arc from points i, i+1 and i+2, where the middle one is either a radius point or a
// point on the arc, depending on suffixes and kind.
size_t GroupBuilder::BuildArc(size_t i, int kind) {
  const size_t n = m_group->size();
  // Points 0 to 4 give the arcs 0-1-2 and 2-3-4. The call for point 4 then lands here, and its
  // on-arc flag keeps that normal end of a chain out of the report.
  if (i + 2 >= n || !Assigned(i) || !Assigned(i + 1) || !Assigned(i + 2)) {
    // The point keeps its survey point; only the arc is missing.
    if (!m_onArc[i]) {
      m_result.report.append(
          i + 2 >= n ? QStringLiteral("%1: an arc needs three points; the point is placed without an arc.").arg(Who(i))
                     : QStringLiteral("%1: an arc needs three points with elevations; the point is placed without "
                                      "an arc.")
                           .arg(Who(i)));
    }
    PlacePoint(i, m_settings.PointLayer, m_settings.PointColor);
    return i;
  }
  const QString& first = m_group->at(i).suffix;
  const QString& middle = m_group->at(i + 1).suffix;
  int direction = 0;  // 1 clockwise, -1 counter-clockwise
  // After AB the middle point decides: AR turns clockwise, ARL counter-clockwise. Any other suffix
  // leaves 0, and the middle point is then used as a point on the arc.
  if (first == u"AB") {
    direction = middle == u"AR" ? 1 : middle == u"ARL" ? -1 : 0;
  } else {
    // Without AB the kind gives the direction unless the middle point's suffix replaces it. The
    // direction is then not 0, so the middle point is taken as the radius point.
    int k = kind;
    if (middle == u"AB")
      k = kF2FCurveRight;
    else if (middle == u"ARL")
      k = kF2FCurveLeft;
    direction = k == kF2FCurveRight ? 1 : k == kF2FCurveLeft ? -1 : 0;
  }
  CFPoint mid = At2(i + 1);
  if (middle == u"AR" || middle == u"ARL" || direction != 0) {
    // AR in the middle means clockwise even when the kind is a left curve.
    const bool clockwise = middle == u"AR" || direction == 1;
    mid = RadiusPointArcMidpoint(At2(i), At2(i + 1), At2(i + 2), clockwise);
  }
  auto arc = std::make_unique<CArc>(At2(i), mid, At2(i + 2), m_layer, Rgb(m_color), m_props.width, m_props.linetype);
  arc->Set3DVertex(0, At(i).x, At(i).y, At(i).z);
  // The midpoint may have been computed from the radius point, but its elevation is still that of
  // the middle record.
  arc->Set3DVertex(1, mid.x, mid.y, At(i + 1).z);
  arc->Set3DVertex(2, At(i + 2).x, At(i + 2).y, At(i + 2).z);
  CFPoint centre;
  double radius = 0.0, start = 0.0, sweep = 0.0;
  // Without arc data, such as for three points in a line, two straight segments keep the points
  // joined.
  if (arc->GetArcData(centre, radius, start, sweep)) {
    m_out.Add(std::move(arc));
  } else {
    m_result.report.append(QStringLiteral("%1: the arc through points %2 and %3 has no radius; lines are drawn.")
                               .arg(Who(i), NumberOf(i + 1), NumberOf(i + 2)));
    AddLine(i, i + 1, false);
    AddLine(i + 1, i + 2, false);
  }
  for (size_t j = i; j <= i + 2; ++j) {
    PlacePoint(j, m_settings.PointLayer, m_settings.PointColor);
    m_onArc[j] = true;
  }
  // The loop goes on with the arc's end point, so the next arc shares it.
  return i + 1;
}

void GroupBuilder::BuildComponent(size_t i) {
  QString text = m_props.component;
  double degrees = 0.0;
  // "TREE A:45" gives the name "TREE" and 45 degrees, passed on as about 0.785 radians. Without
  // "A:" the whole text is the name and the angle is 0.
  const qsizetype mark = text.indexOf(QStringLiteral("A:"));
  if (mark >= 0) {
    degrees = ReadLeadingDouble(text.mid(mark + 2));
    text = text.left(mark);
  }
  const QString name = text.trimmed();
  Ensure(name);
  // The survey point goes on the point layer; m_layer is for the component placement below.
  const bool isNew = MakePoint(i, m_settings.PointLayer, m_settings.PointColor,
                               m_props.label.isEmpty() ? m_group->at(i).record->description : m_props.label) !=
                     nullptr;
  if (isNew && (!Manual() || ManualLabels()))
    PlaceMarker(i);
  if (Assigned(i)) {
    auto place = std::make_unique<CComponentPlace>(name, m_layer, ComponentSize(), degrees * std::numbers::pi / 180.0,
                                                   At2(i));
    place->Set3DVertex(0, At(i).x, At(i).y, At(i).z);
    m_out.Add(std::move(place));
  } else {
    m_result.report.append(QStringLiteral("%1 has no elevation; component %2 is left out.").arg(Who(i), name));
  }
  MakeLabels(i, isNew);
}

void GroupBuilder::Build(const std::vector<BuildPoint>& group, const QStringList& rows) {
  if (group.empty())
    return;
  m_group = &group;
  // These flags are indexed by position in the group, so they must be reset and sized before any
  // point is placed.
  m_placed.assign(group.size(), false);
  m_onArc.assign(group.size(), false);
  if (Manual()) {
    // The chosen type, with the dialog's layers and colours.
    m_code = m_options.manual->type;
    m_props = FieldCodeProperties();
    m_props.kind = m_code.isEmpty() ? kF2FPlainPoints : FieldPointKindOfObject(m_code);
    // A negative value means "not chosen" and lets the fallbacks below fill in the settings' layer
    // and colour.
    m_props.layer = -1;
    m_props.color = -1;
    if (m_props.kind == kF2FComponent)
      m_props.component = m_code;
  } else {
    // The first record names the group's code. An End record that closes a group stands last, so
    // its code does not count here.
    m_code = GroupCodeOf(CodeOfDescription(group.front().record->description));
    m_props =
        GetCodeProperties(rows, m_code, m_options.layers ? m_options.layers : FieldLayerResolver(LayerNumberOfText));
  }
  m_kind = m_props.kind;
  // A code without a row would otherwise keep the default layer 0, since the fallbacks below
  // replace negative values only.
  if (!m_props.hasRow && !Manual()) {
    m_props.layer = m_settings.PointLayer;
    m_props.color = m_settings.PointColor;
  }
  // A breakline of two points, the End point included, is drawn as a plain line object with the
  // breakline mark instead of a curve.
  if (m_kind == kF2FBreakline && group.size() == 2)
    m_kind = kF2FBreaklineSegment;
  m_layer = m_props.layer;
  m_color = m_props.color;
  // The End kinds are numbered above kF2FBorder. A group has such a kind when it opens with the
  // End code itself, and its points then use the point layer and colour as fallback.
  if (m_kind == kF2FPlainPoints || m_kind == kF2FPoints || m_kind > kF2FBorder) {
    if (m_layer < 0)
      m_layer = m_settings.PointLayer;
    if (m_color < 0)
      m_color = m_settings.PointColor;
  } else if (m_kind == kF2FComponent) {
    if (m_layer < 0)
      m_layer = m_settings.Vars.ComponentLayer;
  } else {
    if (m_layer < 0)
      m_layer = m_settings.LineworkLayer;
    if (m_color < 0)
      m_color = m_settings.LineworkColor;
  }
  if (m_kind > kF2FBorder) {
    m_result.report.append(QStringLiteral("%1: the end code closes no open figure; the points are placed alone.")
                               .arg(Who(0)));
  }
  for (size_t i = 0; i < group.size(); ++i) {
    const int kind = m_options.useFieldCodes ? PointKind(i) : m_kind;
    switch (kind) {
    case kF2FLines:
      BuildLines(i, false);
      break;
    case kF2FBreaklineSegment:
      BuildLines(i, true);
      break;
    case kF2FPolyline:
    case kF2FFittedCurve:
    case kF2FBreakline:
    case kF2FBorder:
      BuildCurve(i, kind);
      // BuildCurve has used the rest of the group, so going on would draw shorter figures over it.
      return;
    case kF2FCurveRight:
    case kF2FCurveLeft:
      // The loop's own step follows: an arc from point 0 returns 1, and the loop goes on at point
      // 2, the arc's end.
      i = BuildArc(i, kind);
      break;
    case kF2FComponent:
      BuildComponent(i);
      break;
    default:
      PlacePoint(i, m_layer, m_color);
      break;
    }
  }
}

}  // namespace

// The order of the tests matters: exact names come first, so that "CV Curve End" is not taken for
// a fitted curve by the prefix test further down.
int FieldPointKindOfObject(const QString& object) {
  if (object.isEmpty())
    return kF2FPlainPoints;
  static const std::pair<const char16_t*, int> kExact[] = {
      {u"Points", kF2FPoints},           {u"Lines", kF2FLines},
      {u"Polyline", kF2FPolyline},       {u"Polyline End", kF2FPolylineEnd},
      {u"Breakline", kF2FBreakline},     {u"Breakline End", kF2FBreaklineEnd},
      {u"Border", kF2FBorder},           {u"Border End", kF2FBorderEnd},
      {u"CV Curve End", kF2FFittedCurveEnd},
  };
  for (const auto& [name, kind] : kExact) {
    if (object == QStringView(name))
      return kind;
  }
  // The test is for "CCW" because "CW" is also contained in it and could not tell the two apart.
  if (IsArcKindName(object))
    return object.contains(QStringLiteral("CCW")) ? kF2FCurveLeft : kF2FCurveRight;
  if (object.startsWith(QStringLiteral("CV Curve")))
    return kF2FFittedCurve;
  // A line-work name that matched nothing above, such as "polyline" in lower case, gives plain
  // points. Without this test it would be placed as a component of that name.
  if (IsLineWorkType(object))
    return kF2FPlainPoints;
  return kF2FComponent;
}

int LayerNumberOfText(const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  // Only the text before the first space is read: "12 Trees" gives 12 and "Trees" gives 0. A
  // number the layer table does not accept also gives 0.
  const int number = trimmed.section(u' ', 0, 0).toInt(&ok);
  return ok && CLayerTable::IsValidLayer(number) ? number : 0;
}

FieldCodeProperties GetCodeProperties(const QStringList& rows, const QString& code,
                                      const FieldLayerResolver& layers) {
  FieldCodeProperties props;
  const QString row = FindCodeRow(rows, code);
  if (row.isEmpty())
    return props;
  props.hasRow = true;
  bool on = false;
  const QString label = ReadLabelField(row, on);
  if (on)
    props.label = label;
  const QString object = CodeRowField(row, kCodeObjectField);
  props.kind = FieldPointKindOfObject(object);
  // A lambda, so the resolver is asked only in the branches that need a layer; a row with an empty
  // Object field does not call it.
  const auto layer = [&] { return layers ? layers(CodeRowField(row, kCodeLayerField)) : 0; };
  if (object.isEmpty()) {
    props.layer = 0;
    props.color = -1;
  } else if (object == u"Points") {
    props.layer = layer();
    props.color = ReadInteger(CodeRowField(row, kCodeColorField));
  } else if (object == u"Lines" || IsLineWorkType(object) || object == u"CV Curve End") {
    props.layer = layer();
    props.color = ReadInteger(CodeRowField(row, kCodeColorField));
    props.linetype = ReadInteger(CodeRowField(row, kCodeLinetypeField));
    props.width = ReadInteger(CodeRowField(row, kCodeWidthField));
  } else {
    // Linetype and width keep their defaults for a component, and the whole Object text, with any
    // "A:" angle, is left for BuildComponent to split.
    props.layer = layer();
    props.color = -1;
    props.component = object;
  }
  return props;
}

// If start and end are equally far from the radius point, the first pass returns: for start (1,0),
// end (0,1) and centre (0,0), counter-clockwise, that is the point at 45 degrees. Otherwise the
// centre is moved and the midpoint computed again.
CFPoint RadiusPointArcMidpoint(const CFPoint& start, const CFPoint& radiusPoint, const CFPoint& end,
                               bool clockwise) {
  CFPoint centre = radiusPoint;
  CFPoint mid = start;
  for (int corrections = 0;; ++corrections) {
    const double radius = Distance(centre, start);
    const double a1 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a2 = std::atan2(end.y - centre.y, end.x - centre.x);
    // Both angles lie between -pi and pi, so the plain difference can have the wrong sign. From
    // (1,0) to (0,1) about the origin it is pi/2, right for counter-clockwise; clockwise it
    // becomes -3pi/2. Equal angles give a full turn.
    double sweep = a2 - a1;
    // The sweep in the asked direction, never zero.
    if (clockwise) {
      while (sweep >= 0.0)
        sweep -= 2.0 * std::numbers::pi;
    } else {
      while (sweep <= 0.0)
        sweep += 2.0 * std::numbers::pi;
    }
    const double at = a1 + sweep / 2.0;
    mid = CFPoint(centre.x + radius * std::cos(at), centre.y + radius * std::sin(at));
    // Checks the midpoint against the end point, which the radius above did not take into account.
    // If the three points give no circle, the midpoint is returned as it is.
    const std::optional<CFPoint> through = Circumcentre(start, mid, end);
    if (!through || Distance(*through, centre) <= kRadiusPointTolerance || corrections >= kRadiusPointCorrections)
      return mid;
    // Both ends at the start's radius: the nearer of the two centres keeps
    // the arc on the side the field crew shot.
    const double chord = Distance(start, end);
    const CFPoint half((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    // A radius of half the chord or less cannot reach both ends, so the chord's middle becomes the
    // centre. With start (0,0), end (10,0) and radius point (3,0), the centre moves to (5,0) and
    // the next clockwise pass returns (5,5).
    if (chord <= 0.0 || radius <= chord / 2.0) {
      centre = half;
      continue;
    }
    // Distance from the chord's middle to the centre: radius 5 and chord 8 give 3. The test above
    // keeps the root's argument positive.
    const double h = std::sqrt(radius * radius - chord * chord / 4.0);
    const CFPoint normal(-(end.y - start.y) / chord, (end.x - start.x) / chord);
    const CFPoint c1(half.x + h * normal.x, half.y + h * normal.y);
    const CFPoint c2(half.x - h * normal.x, half.y - h * normal.y);
    centre = Distance(c1, centre) <= Distance(c2, centre) ? c1 : c2;
  }
}

// With EP as a Polyline code and EPE as its End code, the records EP, TREE, EP, EPE, EP give the
// groups 0-2-3, 1 and 4.
std::vector<std::vector<size_t>> GroupPointsByCode(const std::vector<PointFileRecord>& records,
                                                   const QStringList& rows, const std::function<bool()>& cancelled,
                                                   bool* wasCancelled) {
  CodeTypes types(rows);
  // Per code (case counts) and per End type, the indexes in file order with
  // the first one not yet taken: both are taken from the front only.
  struct Queue {
    std::vector<size_t> indexes;
    // Only moves forward, so each queue is run through once over the whole grouping.
    size_t next = 0;
  };
  QHash<QString, Queue> byCode;
  QHash<QString, Queue> byEndType;
  std::vector<QString> codes(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    codes[i] = GroupCodeOf(CodeOfDescription(records[i].description));
    byCode[codes[i]].indexes.push_back(i);
    const QString& type = types.TypeOf(codes[i]);
    if (type.endsWith(QStringLiteral(" End")))
      byEndType[type].indexes.push_back(i);
  }
  std::vector<bool> taken(records.size(), false);
  std::vector<std::vector<size_t>> groups;
  if (wasCancelled != nullptr)
    *wasCancelled = false;
  for (size_t first = 0; first < records.size(); ++first) {
    if (taken[first])
      continue;
    // Asked before a group is started, so the groups returned are complete and the caller can
    // still build them.
    if (cancelled && cancelled()) {
      if (wasCancelled != nullptr)
        *wasCancelled = true;
      break;
    }
    const QString& code = codes[first];
    const QString endType = EndTypeOf(types.TypeOf(code));
    size_t stop = records.size();  // the End line, when there is one
    if (!endType.isEmpty()) {
      auto ends = byEndType.find(endType);
      if (ends != byEndType.end()) {
        Queue& q = *ends;
        // Passes over End records already used. The first free record only moves towards the end
        // of the list, so those passed over are not needed again.
        while (q.next < q.indexes.size() && (taken[q.indexes[q.next]] || q.indexes[q.next] < first))
          ++q.next;
        if (q.next < q.indexes.size())
          stop = q.indexes[q.next];
      }
    }
    std::vector<size_t> group;
    Queue& same = byCode[code];
    // Stops short of the End record and leaves the cursor there, so later records of the same code
    // open a new group.
    while (same.next < same.indexes.size() && same.indexes[same.next] < stop) {
      const size_t index = same.indexes[same.next++];
      // An End record may have been taken as the close of another group while it still waits in
      // the queue of its own code.
      if (!taken[index]) {
        taken[index] = true;
        group.push_back(index);
      }
    }
    if (stop < records.size() && !taken[stop]) {
      taken[stop] = true;
      group.push_back(stop);
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

FieldToFinishBuildResult BuildFieldToFinish(std::vector<PointFileRecord> records, const QStringList& rows,
                                            const QStringList& existingNumbers,
                                            const FieldToFinishBuildOptions& options, CDrawObjectArray& out) {
  FieldToFinishBuildResult result;
  QSet<QString> existing;
  existing.reserve(existingNumbers.size() + qsizetype(records.size()));
  for (const QString& number : existingNumbers)
    existing.insert(number.toLower());
  // Points already in the drawing are neither placed again nor run through.
  std::vector<PointFileRecord> kept;
  kept.reserve(records.size());
  const bool manual = options.manual.has_value();
  for (PointFileRecord& record : records) {
    // Tested against the drawing's numbers only, as the records' own are not in the set yet. A
    // number repeated within the records passes here and is dealt with in MakePoint.
    if (!manual && !record.Number().isEmpty() && existing.contains(record.Number().toLower()))
      result.report.append(QStringLiteral("Point %1 (line %2) is already in the drawing; it is left out.")
                               .arg(record.Number())
                               .arg(record.line));
    else
      kept.push_back(std::move(record));
  }
  std::vector<bool> copies(kept.size(), false);
  std::vector<std::vector<size_t>> groups;
  if (manual) {
    // The records as given are one figure.
    if (!kept.empty()) {
      groups.emplace_back(kept.size());
      for (size_t i = 0; i < kept.size(); ++i)
        groups.back()[i] = i;
    }
  } else {
    // Must come before the grouping and before any record address is taken, because both rely on
    // the final positions in kept.
    ExpandMultiCodeRecords(kept, &copies);
    groups = GroupPointsByCode(kept, rows, options.cancelled, &result.cancelled);
  }
  if (result.cancelled)
    result.report.append(QStringLiteral("Cancelled: the points after the groups built are left out."));
  // Remembered so that the layer override at the end leaves objects alone that were in the array
  // before.
  const qsizetype firstNew = out.GetSize();
  GroupBuilder builder(options, existing, out, result);
  std::vector<BuildPoint> group;
  for (const std::vector<size_t>& indexes : groups) {
    group.clear();
    for (const size_t index : indexes)
      // The suffix words steer the line work only with "Use Field Codes".
      group.push_back({&kept[index], copies[index],
                       options.useFieldCodes ? LineWorkSuffixOf(kept[index].description) : QString()});
    builder.Build(group, rows);
    ++result.groups;
  }
  // Runs last, so it also replaces the layers chosen for labels, markers and components.
  if (options.overrideLayer >= 0) {
    for (qsizetype i = firstNew; i < out.GetSize(); ++i)
      out[i]->SetLayer(options.overrideLayer);
  }
  return result;
}
