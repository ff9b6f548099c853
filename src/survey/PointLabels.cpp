/*
 * Builds, finds and measures the four kinds of text label that stand around a survey point. The
 * placers go through PlaceCogoLabel, which takes height and first angle from CogoLabelStartOf and
 * lets PlaceCogoLabelText position and tag the text; FindPointLabels later recognises labels by
 * those tags. MeasurePointLabels runs the same placement code, so a change to the position rules
 * reaches drawn and measured labels alike. SurveyLabelServices wraps these functions for callers
 * that hold an encoded record, and passes the current label settings in and out.
 */
#include "survey/PointLabels.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "entities/CFontCharTable.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/FontServices.h"
#include "entities/TextMeasureTable.h"
#include "geometry/GeomConstants.h"
#include "survey/FieldToFinishSettings.h"

#include <QHash>

#include <algorithm>
#include <numbers>
#include <optional>

namespace {

const QString kPtNum = QStringLiteral("PTNUM");
const QString kLoadedPtNum = QStringLiteral("X_PTNUM");
const QString kTextKind = QStringLiteral("F2F_TEXT_KIND");
// Labels of the third screen-size state draw in this draw-order group.
constexpr int kScreenLabelDrawOrder = 5;

// The character height and first angle of a label of the kind.
struct CogoLabelStart {
  double height = 0.0;
  double angle = 0.0;
};

CogoLabelStart CogoLabelStartOf(int kind, bool rotate, const F2FVars& vars, double minSize) {
  return {std::max(vars.LabelSize[kind], minSize) * vars.TextScaleFactor,
          rotate && vars.RotateElev != 0 ? -kQuarterPi : 0.0};
}

// Where a label of the kind stands and how it is justified and turned.
struct CogoLabelPlace {
  double x = 0.0;
  double y = 0.0;
  char justification = 'L';
  double angle = 0.0;
};

CogoLabelPlace CogoLabelPlaceOf(int kind, const Point3D& p, double angle, const F2FVars& vars);

// Places a label made from CogoLabelStartOf: insertion, justification,
// settings, the number tag (none when number is empty) and its turn. A label
// only measured keeps no elevation.
void PlaceCogoLabelText(CTextLine& label, int kind, const Point3D& p, const QString& number, double angle,
                        const F2FVars& vars, const QString& font, LabelTag tag, bool measured);

// The label settings of a record, decoded once while a thread sees the same record.
const F2FVars& DecodedLabelVars(const F2FVarsRecord& record) {
  // The last record and its decoded form are kept for each thread, so a run of points with equal
  // records decodes once. The thread's next call with a different record overwrites the returned
  // object, so the reference must not be held on to.
  thread_local F2FVarsRecord last{};
  thread_local F2FVars vars;
  thread_local bool decoded = false;
  if (!decoded || last != record) {
    vars = F2FVars::FromRecord(record);
    last = record;
    decoded = true;
  }
  return vars;
}

}  // namespace

std::unique_ptr<CTextLine> PlaceCogoLabel(int kind, const Point3D& p, const QString& number,
                                          const QString& text, bool rotate, const F2FVars& vars,
                                          const QString& font, LabelTag tag, double minSize) {
  if (kind < 0 || kind > 3)
    return nullptr;
  const CogoLabelStart start = CogoLabelStartOf(kind, rotate, vars, minSize);
  auto label = std::make_unique<CTextLine>(text, font, vars.LabelLayer[kind], vars.LabelColor[kind],
                                           CFSize(start.height, start.height), start.angle, CFPoint(p.x, p.y));
  PlaceCogoLabelText(*label, kind, p, number, start.angle, vars, font, tag, false);
  return label;
}

namespace {

// Moves p by the kind's offset into its quadrant: 0 is +X +Y, 1 is +X -Y, 2 is -X -Y and 3 is -X
// +Y. On the -X side the text is right-justified, so it ends at the offset instead of running back
// over the point. With any other quadrant the label stays on the point, left-justified and with
// the angle passed in.
CogoLabelPlace CogoLabelPlaceOf(int kind, const Point3D& p, double angle, const F2FVars& vars) {
  const double scale = vars.TextScaleFactor;
  const double ox = vars.LabelOffset[kind].x * vars.LabelSize[kind] * scale;
  const double oy = vars.LabelOffset[kind].y * vars.LabelSize[kind] * scale;
  const int q = vars.LabelQuadrant[kind];
  double x = p.x;
  double y = p.y;
  char justification = 'L';
  const bool turned = angle != 0.0;
  switch (q) {
    case 0:
      x += ox, y += oy;
      // A turned label follows the diagonal of its quadrant: 45 degrees here and in quadrant 2,
      // 315 degrees in quadrants 1 and 3. Both are positive, which PlaceCogoLabelText relies on
      // when it decides whether to set the angle.
      angle = turned ? kQuarterPi : angle;
      break;
    case 1:
      x += ox, y -= oy;
      angle = turned ? 2 * std::numbers::pi - kQuarterPi : angle;
      break;
    case 2:
      x -= ox, y -= oy, justification = 'R';
      angle = turned ? kQuarterPi : angle;
      break;
    case 3:
      x -= ox, y += oy, justification = 'R';
      angle = turned ? 2 * std::numbers::pi - kQuarterPi : angle;
      break;
    default:
      break;
  }
  if (q >= 0 && q <= 3) {
    // Later kinds of the same quadrant sit nearer the point; this one moves
    // outwards past them.
    int n = 0;
    int last = -1;
    for (int j = kind + 1; j < 4; ++j) {
      // A kind that is switched off takes no room, but a displayed one counts even if this point
      // has no text for it.
      if (vars.LabelQuadrant[j] == q && vars.LabelDisplay[j] != 0) {
        ++n;
        last = j;
      }
    }
    if (n > 0) {
      // With two later kinds, the last of size 0.1 and offset 0.5 at scale 1, the shift is 2 * 0.1
      // * 1.1 + 0.5 * 0.1 = 0.27. The last kind's size stands for all n rows, and the factor 1.1
      // adds a tenth of it as spacing.
      const double shift =
          n * vars.LabelSize[last] * scale * 1.1 + vars.LabelOffset[last].y * vars.LabelSize[last] * scale;
      y += (q == 0 || q == 3) ? shift : -shift;
    }
  }
  return {x, y, justification, angle};
}

void PlaceCogoLabelText(CTextLine& label, int kind, const Point3D& p, const QString& number, double angle,
                        const F2FVars& vars, const QString& font, LabelTag tag, bool measured) {
  const CogoLabelPlace place = CogoLabelPlaceOf(kind, p, angle, vars);
  const double x = place.x;
  const double y = place.y;
  const char justification = place.justification;
  angle = place.angle;
  if (measured) {
    // The constructor set this font already; setting it again changes nothing.
    label.SetVertex(0, CFPoint(x, y));
  } else {
    label.SetFontName(font);
    label.Set3DVertex(0, x, y, p.z);
  }
  label.SetJustification(justification);
  // The slant comes from the kind's settings, held between 0 and 45 degrees. The other three
  // values come from the text settings current at the time of the call, which is why
  // MeasuringLabels::Matches compares them as well.
  CTextSettings settings = label.GetSettings();
  settings.Slant = std::clamp(vars.LabelSlant[kind], 0.0, kQuarterPi);
  const CTextSettings& current = GetSettingValues()->TextSettingsRecord;
  settings.Proportional = current.Proportional;
  settings.CharSpacing = current.CharSpacing;
  settings.Filled = current.Filled;
  label.SetSettings(settings);
  // Measuring passes an empty number, so that label gets no tags. The kind is stored one higher,
  // as 1 to 4, and FindPointLabels takes the one off again.
  if (!number.isEmpty()) {
    label.SetXDataString(tag == LabelTag::kPointNumber ? kPtNum : kLoadedPtNum, 0, number);
    label.SetXDataInt(kTextKind, 0, kind + 1);
  }
  // An unturned label has 0 here and keeps the angle its constructor was given; so does a turned
  // one in a quadrant outside 0 to 3, whose angle is still negative.
  if (angle > 0.0)
    label.SetAngle(angle);
  if (vars.UseScreenSizeText == 2)
    label.SetDrawOrder(kScreenLabelDrawOrder);
}

}  // namespace

std::unique_ptr<CTextLine> PlaceDescriptionLabel(const Point3D& p, const QString& number,
                                                 const QString& description, const F2FVars& vars,
                                                 const QString& font) {
  return PlaceCogoLabel(kLabelDescription, p, number, description, false, vars, font);
}

std::unique_ptr<CTextLine> PlacePointNumberLabel(const Point3D& p, const QString& number, const F2FVars& vars,
                                                 const QString& font) {
  return PlaceCogoLabel(kLabelNumber, p, number, number, false, vars, font);
}

std::unique_ptr<CTextLine> PlaceCoordinateLabel(const Point3D& p, const QString& number, const QString& text,
                                                const F2FVars& vars, const QString& font) {
  auto label = PlaceCogoLabel(kLabelCoordinates, p, number, text, false, vars, font);
  if (label) {
    // MoveSurveyPointLabels rewrites these two values along with the text, so that both name the
    // same location.
    label->SetXDataDouble(QStringLiteral("F2F_COORDX"), 0, p.x);
    label->SetXDataDouble(QStringLiteral("F2F_COORDY"), 0, p.y);
  }
  return label;
}

std::unique_ptr<CTextLine> PlaceElevationLabel(const Point3D& p, const QString& number, const F2FVars& vars,
                                               const QString& font) {
  return PlaceCogoLabel(kLabelElevation, p, number, DistanceToTextPrec(p.z, vars.DecimalValue, false), true,
                        vars, font);
}

// The set points at objects still held by the array, with null for a kind not found, and is empty
// when the point has no number. The scan ends once all four kinds have been met; until then a
// further label of a kind already found replaces the earlier one.
PointLabelSet FindPointLabels(const CDrawObjectArray& objects, const CDrawObject& point) {
  PointLabelSet set;
  const ISurveyPointObject* survey = point.AsSurveyPoint();
  if (survey == nullptr || !survey->HasPointNumber())
    return set;
  const QString number = static_cast<const CPointObject&>(point).PointNumberText();
  int found = 0;
  for (qsizetype i = 0; i < objects.GetSize() && found < 4; ++i) {
    CDrawObject* object = objects[i];
    if (object->IsErased() || object->GetTypeCode() != EntityType::kTextLine)
      continue;
    if (object->GetXDataString(kPtNum, 0) != number && object->GetXDataString(kLoadedPtNum, 0) != number)
      continue;
    // A stored 0 becomes -1 here, so the text is passed over even though its number matches.
    const int kind = object->GetXDataInt(kTextKind, 0, false) - 1;
    if (kind < 0 || kind > 3)
      continue;
    if (set.byKind[kind] == nullptr)
      ++found;
    set.byKind[kind] = object;
  }
  return set;
}

void CollectPointLabels(const CDrawObjectArray& objects, const CDrawObject& point, CDrawObjectPtrArray& out) {
  if (point.GetTypeCode() != EntityType::kPoint)
    return;
  const PointLabelSet set = FindPointLabels(objects, point);
  for (const int kind : {kLabelNumber, kLabelDescription, kLabelCoordinates, kLabelElevation}) {
    if (set.byKind[kind] != nullptr)
      out.Add(set.byKind[kind]);
  }
}

// Reads the format back from a label's first value. "(12.50' , 3.00')" is cut at the comma to
// "(12.50'", loses the bracket and the foot mark, and leaves "12.50": 2 places with footMark set.
// A text with no decimal point or no first value gives 0, and more than 8 decimals count as 8.
int DecimalPlacesOfText(const QString& text, bool& footMark) {
  footMark = false;
  QString first = text.section(u',', 0, 0).trimmed();
  if (first.isEmpty())
    return 0;
  if (first.startsWith(u'('))
    first = first.mid(1).trimmed();
  if (first.endsWith(u'\'')) {
    footMark = true;
    first.chop(1);
  }
  const qsizetype dot = first.indexOf(u'.');
  return dot < 0 ? 0 : int(std::min<qsizetype>(first.size() - dot - 1, 8));
}

// ---- SurveyLabelServices

F2FVarsRecord& SurveyLabelServices::CurrentLabelRecord() {
  // The record is refilled from the settings at each call, so edits made through an earlier
  // reference are lost unless SetCurrentLabelFont has stored them first.
  m_record = GetFieldToFinishSettings().Vars.ToRecord();
  return m_record;
}

QString SurveyLabelServices::CurrentLabelFont() const {
  return GetFieldToFinishSettings().Font;
}

// Stores more than the font: the whole of m_record is decoded into the settings as well, so it
// must hold the wanted values before this call.
void SurveyLabelServices::SetCurrentLabelFont(const QString& font) {
  // A point made current has just loaded its record into ours.
  GetFieldToFinishSettings().Vars = F2FVars::FromRecord(m_record);
  GetFieldToFinishSettings().Font = font;
}

QString SurveyLabelServices::CurrentElevMarkerName() const {
  return GetFieldToFinishSettings().ElevMarkerName;
}

void SurveyLabelServices::SetCurrentElevMarkerName(const QString& name) {
  GetFieldToFinishSettings().ElevMarkerName = name;
}

std::unique_ptr<CDrawObject> SurveyLabelServices::PlacePointNumberLabel(const Point3D& p,
                                                                        const QString& number,
                                                                        const F2FVarsRecord& record,
                                                                        const QString& font) {
  // The leading :: picks the free function; without it the name would resolve to this member.
  return ::PlacePointNumberLabel(p, number, DecodedLabelVars(record), font);
}

std::unique_ptr<CDrawObject> SurveyLabelServices::PlaceDescriptionLabel(const Point3D& p,
                                                                        const QString& number,
                                                                        const QString& description,
                                                                        const F2FVarsRecord& record,
                                                                        const QString& font) {
  return ::PlaceDescriptionLabel(p, number, description, DecodedLabelVars(record), font);
}

std::unique_ptr<CDrawObject> SurveyLabelServices::PlaceCoordinateLabel(const Point3D& p,
                                                                       const QString& number,
                                                                       const QString& text,
                                                                       const F2FVarsRecord& record,
                                                                       const QString& font) {
  return ::PlaceCoordinateLabel(p, number, text, DecodedLabelVars(record), font);
}

std::unique_ptr<CDrawObject> SurveyLabelServices::PlaceElevationLabel(const Point3D& p, const QString& number,
                                                                      const F2FVarsRecord& record,
                                                                      const QString& font) {
  return ::PlaceElevationLabel(p, number, DecodedLabelVars(record), font);
}

namespace {

// Enough for the descriptions and elevations of a large job.
constexpr qsizetype kKeptLayouts = 4096;
// Texts a kept label lays out before its characters are measured into a table.
constexpr int kTableAfterTexts = 16;

// The labels a thread measures with, one per kind, placed as the placers do
// for the record, font and text settings they were made for; only the text
// and the insertion change from one point to the next.
struct MeasuringLabels {
  F2FVarsRecord record{};
  // The record decoded.
  F2FVars vars;
  QString font;
  int proportional = 0;
  double charSpacing = 0.0;
  int filled = 0;
  // The font table's: a kept label found its font there (a text in a
  // substitute font draws its own font's characters while they are loaded).
  quint64 fontRevision = 0;
  std::array<std::unique_ptr<CTextLine>, 4> byKind;
  // The characters of each kept label measured once, after the label has
  // measured kTableAfterTexts texts (points of looks in turn never pay for one).
  std::array<std::optional<TextMeasureTable>, 4> tables;
  std::array<int, 4> measuredTexts{};
  // The layouts of texts that come again (descriptions, elevations) by kind,
  // for texts the tables do not measure.
  std::array<QHash<QString, MeasuredGlyphs>, 4> layouts;

  [[nodiscard]] bool Matches(const F2FVarsRecord& r, const QString& f, const CTextSettings& current,
                             quint64 revision) const {
    return record == r && font == f && proportional == current.Proportional &&
           charSpacing == current.CharSpacing && filled == current.Filled && fontRevision == revision;
  }
};

}  // namespace

// Writes one entry to out for each label measured and sets count to their number; out needs room
// for four. Entries follow the order of measuring, not the kind: with the number switched off,
// out[0] is the description if there is one.
bool SurveyLabelServices::MeasurePointLabels(const Point3D& p, QStringView number, QStringView description,
                                             QStringView coordinates, const F2FVarsRecord& record,
                                             const QString& font, PointLabelMeasures& out, int& count) {
  count = 0;
  thread_local MeasuringLabels labels;
  const CTextSettings& current = GetSettingValues()->TextSettingsRecord;
  const quint64 revision = GetFontCharTable().Revision();
  // A different look drops labels, tables, counts and layouts together, because a box measured
  // with another height or font would be wrong. Points that alternate between two looks therefore
  // rebuild at each change.
  if (!labels.Matches(record, font, current, revision)) {
    labels.vars = F2FVars::FromRecord(record);
    labels.byKind = {};
    labels.tables = {};
    labels.measuredTexts = {};
    labels.layouts = {};
    labels.record = record;
    labels.font = font;
    labels.proportional = current.Proportional;
    labels.charSpacing = current.CharSpacing;
    labels.filled = current.Filled;
    labels.fontRevision = revision;
  }
  const F2FVars& vars = labels.vars;
  // As the placers above lay each label out; a label found in a substitute
  // font is made anew each time, as it always was.
  const auto measure = [&](int kind, QStringView characters, bool rotate) {
    const CogoLabelStart start = CogoLabelStartOf(kind, rotate, vars, kDefaultLabelMinSize);
    const auto fresh = [&](const QString& text) {
      auto label = std::make_unique<CTextLine>(text, font, vars.LabelLayer[kind], vars.LabelColor[kind],
                                               CFSize(start.height, start.height), start.angle, CFPoint(p.x, p.y));
      PlaceCogoLabelText(*label, kind, p, QString(), start.angle, vars, font, LabelTag::kPointNumber, true);
      return label;
    };
    std::unique_ptr<CTextLine>& kept = labels.byKind[size_t(kind)];
    PointLabelMeasure& measured = out[size_t(count++)];
    std::unique_ptr<CTextLine> once;
    const CTextLine* label = nullptr;
    std::optional<TextMeasureTable>& table = labels.tables[size_t(kind)];
    CFPoint at;
    if (kept) {
      // The kept label still stands where it was first made, so this point's position is worked
      // out anew and handed to the measuring calls.
      const CogoLabelPlace place = CogoLabelPlaceOf(kind, p, start.angle, vars);
      at = CFPoint(place.x, place.y);
      // The text the label was made with is not counted, so the table is built when the 17th later
      // text arrives. Once it exists, the count stops.
      if (!table && ++labels.measuredTexts[size_t(kind)] > kTableAfterTexts)
        table.emplace(*kept);
    }
    // When the table cannot measure these characters, MeasureAt returns false and the text is laid
    // out in the next branch.
    if (kept && table && table->MeasureAt(characters, at, measured.box)) {
      label = kept.get();
    } else if (kept) {
      const QString text = characters.toString();
      // Point numbers and coordinates seldom repeat; laying them out is as quick as looking them up.
      const bool repeats = kind == kLabelDescription || kind == kLabelElevation;
      // Layouts are reused or stored only while the font table is still at the revision read on
      // entry; after a change during this call they could belong to other glyphs.
      if (repeats && GetFontCharTable().Revision() == revision) {
        QHash<QString, MeasuredGlyphs>& layouts = labels.layouts[size_t(kind)];
        if (const auto found = layouts.constFind(text); found != layouts.cend()) {
          measured.box = kept->MeasureLayoutAt(*found, at);
        } else {
          // At the limit the whole cache is emptied, which bounds its size without tracking which
          // texts are still in use.
          if (layouts.size() >= kKeptLayouts)
            layouts.clear();
          MeasuredGlyphs layout;
          measured.box = kept->MeasureTextAt(text, at, &layout);
          layouts.insert(text, std::move(layout));
        }
      } else {
        measured.box = kept->MeasureTextAt(text, at);
      }
      label = kept.get();
    } else {
      once = fresh(characters.toString());
      measured.box = once->MeasureExtents();
      label = once.get();
    }
    measured.layer = label->GetLayer();
    measured.colour = label->GetEffectiveColor();
    measured.height = float(label->GetTextSize().cy);
    // The revision is read again because making and measuring the label may itself have changed
    // the font table. In that case kept stays null and the next point makes another label.
    if (once && !once->HasFallbackFont() && GetFontCharTable().Revision() == revision)
      kept = std::move(once);
  };
  // The order and the conditions of CPointObject::BuildLabels.
  if (vars.LabelDisplay[kLabelNumber] != 0 && !number.isEmpty())
    measure(kLabelNumber, number, false);
  if (vars.LabelDisplay[kLabelDescription] != 0 && !description.isEmpty())
    measure(kLabelDescription, description, false);
  if (vars.LabelDisplay[kLabelElevation] != 0) {
    std::array<char16_t, 40> digits;
    const int length = DistanceToCharsPrec(p.z, vars.DecimalValue, digits);
    // The digits normally stay in the stack buffer, which saves a string for each point; without a
    // positive length the elevation is made as a text instead.
    if (length > 0)
      measure(kLabelElevation, QStringView(digits.data(), length), true);
    else
      measure(kLabelElevation, DistanceToTextPrec(p.z, vars.DecimalValue, false), true);
  }
  // There is no test for an empty text here: like the elevation, this kind takes an entry in out
  // whenever it is displayed.
  if (vars.LabelDisplay[kLabelCoordinates] != 0)
    measure(kLabelCoordinates, coordinates, false);
  return true;
}

SurveyLabelServices& GetSurveyLabelServices() {
  // Made on the first call and shared by all later ones, so m_record is common to all callers,
  // while the measuring state is kept per thread.
  static SurveyLabelServices services;
  return services;
}
