// The text line entity: construction, attributes, lines and boxes, stored
// record, transforms, extents and hit tests. Layout, drawing and explosion
// have files of their own.
#include "entities/CTextLine.h"
#include "entities/EntityKinds.h"

#include "entities/CFontChar.h"
#include "config/DimSettings.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CFontCharTable.h"
#include "entities/CNativeFont.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "entities/GlyphImageBoxes.h"
#include "entities/SnapCandidates.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "util/AngleHelpers.h"
#include "util/EntityTypeCodes.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

IMPLEMENT_SERIAL(CTextLine, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeTextLine() {
  return std::make_unique<CTextLine>();
}

namespace {

// Offsets and sizes below this do nothing.
constexpr double kMoveTolerance = 0.00001;
// Largest distance in drawing units between the insertion points of two texts that IsDuplicateOf
// still takes for the same place; the limit itself counts.
constexpr double kDuplicateTolerance = 0.0001;
// Drawing versions before this one know no word wrap.
constexpr int kFirstWordWrapVersion = 9;
// The box of a text without glyphs, in text units.
constexpr CFRect kEmptyTextBox(0.0, 0.0, 0.1, 1.0);
// The growth of the box with a margin, in text units.
constexpr double kBoxMargin = 0.1;
// Type codes of the objects a text matches besides texts.

// The vector of a length in a direction.
CFPoint Along(double angle, double length) {
  // The angle is in radians, counterclockwise from the x axis: a length of 2 at kPi / 2 gives (0,
  // 2), up to rounding.
  return CFPoint(std::cos(angle) * length, std::sin(angle) * length);
}

// False for the infinities as well as for NaN, so an overflowed coordinate is turned away too.
bool IsNumber(double value) {
  return std::isfinite(value);
}

// Adds the images of the glyphs handed to it, under the text's transform.
class GlyphExtents final : public TextGlyphSink {
public:
  // The text and the outer transform are held by reference and read again whenever a frame is
  // built, so both must outlive this object.
  GlyphExtents(const CTextLine& text, const CFTransform& t, bool slanted)
      : m_text(text), m_outer(t), m_slanted(slanted) {}

  // A box needs just the point and the definition, so the layout is not asked for glyph names.
  [[nodiscard]] bool WantsNames() const override { return false; }
  void Place(TextGlyph& glyph, CFontChar* definition) override {
    if (definition != nullptr)
      Add(glyph, *definition);
  }

  void Add(const TextGlyph& glyph, CFontChar& definition) { Add(glyph.point, definition); }
  // A glyph at point (text units): all a glyph's box hangs on besides its definition.
  void Add(const CFPoint& point, CFontChar& definition) {
    // The glyph transform differs between glyphs only by the slant's baseline.
    if (!m_haveFrame || (m_slanted && point.y != m_frameBaseline)) {
      // A glyph with nothing but its point set is enough to ask for the frame. An upright text
      // builds it once; a slanted one builds it again when the baseline changes, so ten glyphs at
      // y = 0 followed by ten at y = -1.5 cost two frames, not twenty.
      TextGlyph glyph;
      glyph.point = point;
      m_frame = m_text.GetGlyphTransform(m_outer, &glyph);
      m_frameBaseline = point.y;
      m_haveFrame = true;
    }
    CFPoint origin;
    TransformPoint(origin, point, m_frame);
    CFRect part;
    // A glyph that reports no image box adds nothing, so a text can pass all its glyphs and still
    // end with Any() false.
    if (GlyphImageBox(definition, m_frame, origin, part))
      m_union.Add(part);
  }

  [[nodiscard]] bool Any() const { return m_union.any; }
  [[nodiscard]] const CFRect& Box() const { return m_union.box; }

private:
  const CTextLine& m_text;
  const CFTransform& m_outer;
  const bool m_slanted;
  bool m_haveFrame = false;
  double m_frameBaseline = 0.0;
  CFTransform m_frame;
  GlyphBoxUnion m_union;
};

// Measures the glyphs handed to it and keeps their points and definitions.
class GlyphRecorder final : public TextGlyphSink {
public:
  GlyphRecorder(GlyphExtents& extents, MeasuredGlyphs& glyphs) : m_extents(extents), m_glyphs(glyphs) {}

  [[nodiscard]] bool WantsNames() const override { return false; }
  void Place(TextGlyph& glyph, CFontChar* definition) override {
    if (definition == nullptr)
      return;
    // The point is kept in text units, before size, angle and insertion are applied, which lets
    // MeasureLayoutAt use the same record at another insertion. The definition is kept as a
    // pointer, not copied, so the record must not outlive the font's glyphs.
    m_glyphs.emplace_back(glyph.point, definition);
    m_extents.Add(glyph.point, *definition);
  }

private:
  GlyphExtents& m_extents;
  MeasuredGlyphs& m_glyphs;
};

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

CTextLine::CTextLine() {
  m_settings.SetFontName(QString());
  // Vertex 0 is the insertion point. The methods below read Vertex(0) without a check, so both
  // constructors must add it.
  AddVertex(CFPoint(0.0, 0.0));
}

CTextLine::CTextLine(const QString& text, const QString& fontName, int layer, int colorIndex,
                     const CFSize& size, double angle, const CFPoint& insertion)
    : CDrawObject(ColorIndexToRGB(colorIndex), 0, layer, 0), m_text(text) {
  m_settings.SetFontName(fontName);
  // Layer and colour are held twice, in the base entity and in the settings record that gets
  // stored. SetLayer, SetColor and SetColorIndex keep the two equal.
  m_settings.Layer = layer;
  m_settings.ColorIndex = colorIndex;
  m_settings.CharSize = size;
  m_settings.Angle = angle;
  AddVertex(insertion);
}

CTextLine::~CTextLine() = default;

void CTextLine::CopyTextFrom(const CTextLine& other) {
  Assign(&other);
  m_glyphs = other.m_glyphs;
  // The strokes are not taken over, unlike the glyphs and the line data; the copy starts without
  // them.
  m_glyphStrokes.clear();
  m_lineLengths = other.m_lineLengths;
  m_lineStrings = other.m_lineStrings;
  m_lineAnchors = other.m_lineAnchors;
  m_loadedFontName = other.m_loadedFontName;
  m_loadedFontRevision = other.m_loadedFontRevision;
  m_settings = other.m_settings;
  m_text = other.m_text;
  m_hasBoxText = other.m_hasBoxText;
  m_apparentHeight = other.m_apparentHeight;
  m_forcedSubstitute = other.m_forcedSubstitute;
  m_substituteName = other.m_substituteName;
  m_fallback = other.m_fallback;
  m_fallbackName = other.m_fallbackName;
  // The measured extents come along, so a copy that has not been changed need not be measured
  // again.
  ExtentsCache() = other.ExtentsCache();
}

std::unique_ptr<CDrawObject> CTextLine::Clone() const {
  auto copy = std::make_unique<CTextLine>();
  copy->CopyTextFrom(*this);
  return copy;
}

// The new text stands at (0, 0), where the default constructor puts it; the settings carry no
// insertion point, so the caller places the text afterwards.
std::unique_ptr<CTextLine> CTextLine::CreateFromSettings(const QString& text, const CTextSettings& settings) {
  auto line = std::make_unique<CTextLine>();
  line->m_text = text;
  line->m_settings = settings;
  line->EnsureFontLoaded();
  return line;
}

// ---------------------------------------------------------------------------
// Text and attributes
// ---------------------------------------------------------------------------

void CTextLine::SetText(const QString& text) {
  m_text = text;
  // The kept glyphs belong to the old text and must go before the new ones are built.
  ResetLayout();
  BuildGlyphs(nullptr, nullptr);
}

void CTextLine::SetSettings(const CTextSettings& settings) {
  m_settings = settings;
  ResetLayout();
}

void CTextLine::SetFontName(const QString& name) {
  // An unchanged name keeps the finished layout and the cached extents.
  if (name == m_settings.GetFontName())
    return;
  m_settings.SetFontName(name);
  ResetLayout();
}

void CTextLine::SetJustification(char justification) {
  // The cast matters: std::toupper is undefined for a negative char. Lower-case letters are raised
  // because the rest of the code compares with 'L', 'C' and 'R'.
  m_settings.Justification = char(std::toupper(static_cast<unsigned char>(justification)));
  ResetLayout();
}

void CTextLine::SetJustificationKeepEnd(char justification) {
  // This test must come before SetJustification, which empties the glyphs itself; after it the
  // method would return every time.
  if (m_glyphs.empty())
    return;
  SetJustification(justification);
  if (m_settings.Justification == 'R') {
    // SetJustification has just cleared the line lengths, so they are measured again before the
    // first one is read.
    MeasureLines();
    const double length = m_lineLengths.empty() ? 0.0 : m_lineLengths.front().length;
    CFPoint insertion = Vertex(0);
    insertion += Along(m_settings.Angle, length);
    SetVertex(0, insertion);
  }
  BuildGlyphs(nullptr, nullptr);
}

void CTextLine::SetTextSize(const CFSize& size) {
  // The glyphs are laid out in text units and the character size comes in with the glyph
  // transform, so the layout stays and just the extents are dropped.
  m_settings.CharSize = size;
  InvalidateExtents();
}

void CTextLine::SetAspect(double factor) {
  // The width follows from the present height: a height of 2.5 and a factor of 0.8 give a width of
  // 2. A later change of the height does not carry the width along.
  m_settings.CharSize.cx = m_settings.CharSize.cy * factor;
  InvalidateExtents();
}

void CTextLine::SetAngle(double angle) {
  m_settings.Angle = NormalizedAngle(angle);
  InvalidateExtents();
}

void CTextLine::SetScaleX(double width) {
  m_settings.CharSize.cx = width;
  InvalidateExtents();
}

void CTextLine::SetScaleY(double height) {
  m_settings.CharSize.cy = height;
  InvalidateExtents();
}

void CTextLine::SetWordWrap(int flag) {
  // Just the low byte is kept, so 257 is stored as 1 and 256 as 0.
  m_settings.WordWrap = flag & 0xFF;
}

void CTextLine::SetWrapBox(const CFRect& box) {
  // Giving a text a wrap box also turns wrapping on.
  m_settings.WordWrap = 1;
  m_settings.WrapBox = box;
}

void CTextLine::SetWrapBoxFromRect(const CFTransform& t, const CFRect& rect) {
  const CFRect& box = m_settings.WrapBox;
  const CFPoint corners[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  CFRect stretched;
  for (const CFPoint& corner : corners) {
    // A corner outside rect keeps its place, so the box stretches instead of moving as a whole.
    // With a box from (0, 0) to (10, 5), a rect around its right half and a shift of (3, 0), the
    // right corners go to x = 13 and the left ones stay, which gives (0, 0) to (13, 5).
    CFPoint moved = corner;
    if (rect.PtInRect(corner))
      TransformPoint(moved, corner, t);
    stretched.AddPoint(moved);
  }
  stretched.hasPoints = true;
  SetWrapBox(stretched);
}

void CTextLine::ResetLayout() {
  // The layout caches are emptied together, as they describe one and the same layout. An empty
  // m_glyphs is also what GetGlyphExtentsXf takes as the sign that nothing is laid out, so no part
  // may be left behind.
  m_glyphs.clear();
  m_glyphStrokes.clear();
  m_lineLengths.clear();
  m_lineStrings.clear();
  m_lineAnchors.clear();
  m_hasBoxText = 0;
  InvalidateExtents();
}

void CTextLine::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
}

void CTextLine::MoveBy(const CFPoint& offset) {
  // An exact zero is no move; going on would throw away the cached extents for nothing.
  if (offset.x == 0.0 && offset.y == 0.0)
    return;
  CFPoint insertion = Vertex(0);
  SetVertex(0, insertion + offset);
}

// ---------------------------------------------------------------------------
// Lines and boxes in drawing coordinates
// ---------------------------------------------------------------------------

int CTextLine::GetLineCount() {
  MeasureLines();
  return int(m_lineLengths.size());
}

bool CTextLine::GetLineLength(int i, double& length) {
  MeasureLines();
  // A line number out of range gives a length of 0 along with the false result.
  length = 0.0;
  if (i < 0 || i >= int(m_lineLengths.size()))
    return false;
  // Lengths are stored in text units: 3.5 at a character width of 2 is 7 in the drawing.
  length = m_lineLengths[size_t(i)].length * m_settings.CharSize.cx;
  return true;
}

void CTextLine::GetLinesInWorld(QStringList& lines, std::vector<CFPoint>& points) {
  BuildGlyphs(nullptr, nullptr);
  lines = m_lineStrings;
  points.clear();
  const CFTransform t = GetGlyphTransform(GetIdentityMatrix());
  for (const CFPoint& anchor : m_lineAnchors) {
    CFPoint world;
    TransformPoint(world, anchor, t);
    points.push_back(world);
  }
  // Both lists are cut to the shorter one, so that entry i of lines and entry i of points describe
  // the same line.
  const qsizetype count = std::min(lines.size(), qsizetype(points.size()));
  lines.resize(count);
  points.resize(size_t(count));
}

CFPoint CTextLine::GetNextLinePoint() {
  QStringList lines;
  std::vector<CFPoint> points;
  GetLinesInWorld(lines, points);
  CFPoint anchor;
  if (points.empty()) {
    anchor = Vertex(0);
  } else if (lines.size() >= 2 && lines.back().isEmpty()) {
    // When the last line is empty, the step starts from the line above it, so the result falls on
    // that empty line and not one line further down.
    anchor = points[points.size() - 2];
  } else {
    anchor = points.back();
  }
  const double step = m_settings.CharSize.cy * m_settings.LineSpacing;
  const double direction = m_settings.Angle - kPi / 2.0;
  return anchor + Along(direction, step);
}

// Gives the box around the visible glyphs in text units, before size, angle and insertion. Returns
// false with an empty box when there is none; callers then fall back on kEmptyTextBox.
bool CTextLine::GetGlyphBox(CFRect& box) const {
  BuildGlyphs(nullptr, nullptr);
  box = CFRect();
  bool any = false;
  for (const TextGlyph& glyph : m_glyphs) {
    // Markers have no image. An empty box is passed over just when it holds no points either, so a
    // flat glyph box that does hold points still counts.
    if (glyph.marker || (glyph.box.IsEmpty() && !glyph.box.hasPoints))
      continue;
    const CFRect placed(glyph.box.left + glyph.point.x, glyph.box.bottom + glyph.point.y,
                        glyph.box.right + glyph.point.x, glyph.box.top + glyph.point.y);
    // The first glyph replaces the default box instead of being joined with it, which would pull
    // the origin into the result.
    if (!any)
      box = placed;
    else
      box.UnionRect(placed);
    box.hasPoints = true;
    any = true;
  }
  return any;
}

void CTextLine::GetBoxCorners(CFPoint corners[4], bool margin) const {
  CFRect box;
  if (!GetGlyphBox(box))
    box = kEmptyTextBox;
  // Carriage returns at the end open lines that have no glyph to lower the box. Each one takes it
  // down by a line spacing: two of them at a spacing of 1.5 lower the bottom by 3 text units.
  for (qsizetype i = m_text.size() - 1; i >= 0 && m_text[i] == QLatin1Char('\r'); --i)
    box.bottom -= m_settings.LineSpacing;
  // The margin is added before the transform, so it grows with the characters and turns with the
  // text.
  if (margin)
    box.Inflate(kBoxMargin);
  const CFTransform t = GetGlyphTransform(GetIdentityMatrix());
  // The order is bottom left, bottom right, top right, top left, as the text reads. GetLength
  // counts on corners 0 and 1 being the ends of the bottom edge, AddSnapCandidates on 0 and 2
  // being opposite.
  const CFPoint local[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  for (int i = 0; i < 4; ++i)
    TransformPoint(corners[i], local[i], t);
}

CFRect CTextLine::GetBlotOutBox(const CFRect& rect) {
  CFRect box = rect;
  // An empty rect stands for the text's own extents, which are then measured here.
  if (box.IsEmpty())
    GetExtents(box);
  box.Inflate(m_settings.CharSize.cy * kBlotOutGrowth);
  return box;
}

int CTextLine::GetFontCodePage() {
  const CNativeFont* font = GetFontCharTable().FindFont(GetEffectiveFontName());
  // Code page 0 is the answer when the font table does not know the effective font.
  return font != nullptr ? font->GetCodePage() : 0;
}

bool CTextLine::IsFilledFont() {
  const CNativeFont* font = GetFontCharTable().FindFont(GetEffectiveFontName());
  return font != nullptr && font->IsFilled();
}

CFPoint CTextLine::GetFirstLineLeft() {
  CFPoint insertion = Vertex(0);
  // No layout is built here: until one exists, the insertion point itself is returned.
  if (m_glyphs.empty() || m_lineLengths.empty())
    return insertion;
  // The justify offset is in text units along the line; scaled by the character width and taken
  // back along the text's direction, it leads from the insertion point to the start of the first
  // line.
  return insertion - Along(m_settings.Angle, GetJustifyOffset(0) * m_settings.CharSize.cx);
}

double CTextLine::PlaceAlongSegment(const CFPoint& p, const CFPoint& q, char justification, bool keepLevel) {
  m_settings.Angle = 0.0;
  ResetLayout();
  const char letter = char(std::toupper(static_cast<unsigned char>(justification)));
  // Another letter leaves the justification as it was.
  if (letter == 'L' || letter == 'C' || letter == 'R')
    m_settings.Justification = letter;
  double angle = NormalizedAngle(PointAngle(p, q));
  CFPoint start = p;
  CFPoint end = q;
  // A direction in the left half would read upside down. From (10, 0) to (0, 0) the angle kPi
  // becomes 0 and the text starts at (0, 0). Straight up stays as it is and straight down becomes
  // straight up; the tolerance keeps rounding from tipping either case.
  if (angle > kPi / 2 + kMoveTolerance && angle <= 3 * kPi / 2 + kMoveTolerance) {
    // Read upright: turn the text and start it from the other end.
    angle = NormalizedAngle(angle - kPi);
    // The ends change places along with the angle, so 'L' and 'R' mean left and right as the text
    // is read, not the order of p and q.
    std::swap(start, end);
  }
  // Levelling comes after the ends were swapped, so a level text still takes its left or right end
  // by the reading direction.
  if (keepLevel)
    angle = 0.0;
  CFPoint insertion = start;
  if (m_settings.Justification == 'C')
    insertion = (start + end) / 2.0;
  else if (m_settings.Justification == 'R')
    insertion = end;
  m_settings.Angle = angle;
  SetVertex(0, insertion);
  return angle;
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

void CTextLine::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The extents are measured now and stored with the record, so that a reader can fill its cache
    // from them without laying out the text.
    CFRect extents = Extents();
    m_settings.BoxMin = extents.GetMin();
    m_settings.BoxMax = extents.GetMax();
    if (GetFileVersion() < kFirstWordWrapVersion)
      m_settings.WordWrap = 0;
    ar << m_text;
    m_settings.Write(ar);
    return;
  }
  ar >> m_text;
  // Cleared first, so that a record bringing no box leaves two equal points, which FixUpAfterRead
  // does not take for extents.
  m_settings.BoxMin = CFPoint(0.0, 0.0);
  m_settings.BoxMax = CFPoint(0.0, 0.0);
  m_settings.Read(ar);
  // This must come before FixUpAfterRead: it drops the cached extents, and FixUpAfterRead fills
  // them from the stored box.
  ResetLayout();
  m_loadedFontName.clear();
  m_fallback = 0;
  m_fallbackName.clear();
  FixUpAfterRead();
}

void CTextLine::FixUpAfterRead() {
  CTextSettings& s = m_settings;
  // A stored width of 0 means as wide as high; left at 0 it would flatten the text to a line.
  if (s.CharSize.cx == 0.0)
    s.CharSize.cx = s.CharSize.cy;
  if (s.Aspect < -1000.0)
    s.Aspect = 1.0;
  if (s.FontName[0] == '\0')
    s.SetFontName(QStringLiteral("MAIN"));
  // Values other than 0 and 1 are no valid flag, so the colour read with them is dropped as well.
  if (s.BlotOut != 0 && s.BlotOut != 1) {
    s.BlotOut = 0;
    s.BlotOutColor = -1;
  }
  // Hands the colour read with the record on to the base entity.
  SetColorIndex(s.ColorIndex);
  // A record without a linetype of its own takes the one the base entity read.
  if (s.LineType == 0)
    SetLineType(m_lineType);
  // Two points that nearly coincide hold no box; the cache then stays empty and the first request
  // measures the text.
  if (PointDistance(s.BoxMin, s.BoxMax) > kMoveTolerance) {
    ExtentsCache() = CFRect(s.BoxMin, s.BoxMax);
    ExtentsCache().hasPoints = true;
  }
}

// ---------------------------------------------------------------------------
// Properties mirrored into the record
// ---------------------------------------------------------------------------

void CTextLine::SetColor(COLORREF rgb) {
  CDrawObject::SetColor(rgb);
  // The index is read back after the base has taken the colour, as the base derives it; before
  // that call it would still be the old one.
  m_settings.ColorIndex = GetColorIndex();
}

void CTextLine::SetColorIndex(int index) {
  CDrawObject::SetColorIndex(index);
  m_settings.ColorIndex = index;
}

void CTextLine::SetLayer(int layer) {
  CDrawObject::SetLayer(layer);
  m_settings.Layer = layer;
}

void CTextLine::SetLineType(int lineType) {
  CDrawObject::SetLineType(lineType);
  m_settings.LineType = lineType;
}

// Moving the insertion point drops the extents. Transform and the measuring methods call the base
// version directly, to keep this from happening.
void CTextLine::SetVertex(int index, const CFPoint& p) {
  CDrawObject::SetVertex(index, p);
  InvalidateExtents();
}

void CTextLine::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                              double& height, QString& text1, QString& text2) const {
  CDrawObject::GetProperties(type, colorIndex, layer, lineType, width, height, text1, text2);
  text1 = m_settings.GetFontName();
  height = m_settings.CharSize.cy;
  text2.clear();
}

void CTextLine::CollectFontNames(QStringList& names) const {
  if (IsErased())
    return;
  const QString name = GetEffectiveFontName();
  // Names differing just in case count as one font; the spelling met first stays in the list.
  if (!names.contains(name, Qt::CaseInsensitive))
    names.append(name);
}

void CTextLine::MakeCurrent() {
  Settings* configuration = GetSettingValues();
  if (configuration == nullptr)
    return;
  configuration->TextSettingsRecord.CopyFrom(m_settings);
  // Set after the copy, which would otherwise overwrite it with the record's layer.
  configuration->TextSettingsRecord.Layer = GetLayer();
  if (DrawObjectDocument* document = GetDocument())
    document->SetCurrentWidth(m_width);
  if (configuration->UseCurrentLayerForText != 0)
    configuration->CurrentLayer = GetLayer();
}

void CTextLine::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  if (auto* text = dynamic_cast<CTextLine*>(source)) {
    // The whole record is taken, size, angle and justification included, while the string and the
    // insertion point stay. The base properties follow at the end of the method.
    m_settings = text->m_settings;
    ResetLayout();
  } else if (source->GetTypeCode() == EntityType::kLine) {
    // A line lends only its direction.
    SetAngle(source->GetAngle());
    return;
  }
  CDrawObject::MatchProperties(source);
}

void CTextLine::ApplyCurrentSettings() {
  if (const Settings* configuration = GetSettingValues()) {
    m_settings.CopyFrom(configuration->TextSettingsRecord);
    ResetLayout();
  }
}

double CTextLine::GetLength() const {
  // The length is the bottom edge of the whole text's box, so with several lines the widest extent
  // counts, not their sum.
  CFPoint corners[4];
  GetBoxCorners(corners, false);
  return PointDistance(corners[0], corners[1]);
}

void CTextLine::GetCenter(CFPoint& p) const {
  CFRect extents = Extents();
  p = extents.CenterPoint();
}

bool CTextLine::IsDuplicateOf(CDrawObject* other) const {
  // The cast also gives null for a null other, which is therefore no duplicate.
  auto* text = dynamic_cast<CTextLine*>(other);
  if (text == nullptr)
    return false;
  CFPoint a = Vertex(0);
  CFPoint b = text->Vertex(0);
  return PointDistance(a, b) <= kDuplicateTolerance && m_text == text->m_text &&
         m_settings.IsEqual(text->m_settings);
}

// ---------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------

void CTextLine::Transform(const CFTransform& t) {
  CFPoint offset;
  CFPoint insertion = Vertex(0);
  if (t.GetTranslationOnly(offset)) {
    if (std::hypot(offset.x, offset.y) < kMoveTolerance)
      return;
    // The extents are taken before the vertex changes and put back shifted by the same offset, so
    // a plain move costs no new measuring. Extents that were not valid are left alone.
    CFRect extents = ExtentsCache();
    CDrawObject::SetVertex(0, insertion + offset);
    if (extents.IsValid())
      ExtentsCache() = extents.OffsetRect(offset);
    return;
  }
  const double rotation = t.GetRotation();
  const CFPoint scale = t.GetScale();
  CFPoint moved;
  TransformPoint(moved, insertion, t);
  CDrawObject::SetVertex(0, moved);
  m_settings.CharSize.cx *= scale.x;
  m_settings.CharSize.cy *= scale.y;
  // A negative product means the transform mirrors, and a mirrored angle runs the other way. A
  // text at 30 degrees goes to 330 under a mirroring with rotation 0, and to 120 under a plain
  // rotation by 90.
  if (scale.x * scale.y < 0.0)
    m_settings.Angle = NormalizedAngle(rotation - m_settings.Angle);
  else
    m_settings.Angle = NormalizedAngle(m_settings.Angle + rotation);
  InvalidateExtents();
}

void CTextLine::StretchInRect(const CFTransform& t, const CFRect& r) {
  CFPoint insertion = Vertex(0);
  // The text is not distorted by parts: it goes through the transform whole when its insertion
  // point lies in r, or when r has no size at all, and otherwise stays.
  if ((r.Width() == 0.0 && r.Height() == 0.0) || r.PtInRect(insertion))
    Transform(t);
}

void CTextLine::Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) {
  const Settings* configuration = GetSettingValues();
  // With this setting the letters themselves are mirrored, through the negative scale in
  // Transform. Otherwise the text is placed anew below and stays readable.
  if (configuration != nullptr && configuration->TextMirrorTrueMirror != 0) {
    Transform(t);
    return;
  }
  // The box from the first line's baseline to the cell tops, in text units.
  CFRect box;
  if (!GetGlyphBox(box))
    box = kEmptyTextBox;
  const double top = 1.0;
  // Three lines at a spacing of 1.5 put the bottom at -3, a single line at 0. The max keeps the
  // unsigned count from wrapping when no line was measured, and the min keeps a negative spacing
  // from lifting the bottom above the first baseline.
  const double bottom =
      std::min(0.0, -double(std::max<size_t>(m_lineLengths.size(), 1) - 1) * m_settings.LineSpacing);
  const CFPoint local[4] = {{box.left, bottom}, {box.right, bottom}, {box.right, top}, {box.left, top}};
  // Taken while angle, size and justification are still the old ones, since the box is to be
  // mirrored from where the text stands now.
  const CFTransform glyphs = GetGlyphTransform(GetIdentityMatrix());
  CFPoint mirrored[4];
  for (int i = 0; i < 4; ++i) {
    CFPoint world;
    TransformPoint(world, local[i], glyphs);
    TransformPoint(mirrored[i], world, t);
  }

  const double oldAngle = m_settings.Angle;
  double angle = NormalizedAngle(PointAngle(mirrored[0], mirrored[1]));
  const auto near = [](double value, double target) { return std::fabs(value - target) <= kMoveTolerance; };
  const bool horizontal = near(oldAngle, 0.0) || near(oldAngle, kPi) || near(oldAngle, 2 * kPi);
  const double lineDirection = NormalizedAngle(PointAngle(a, b));
  const bool axisLine = near(lineDirection, 0.0) || near(lineDirection, kPi / 2) ||
                        near(lineDirection, kPi) || near(lineDirection, 3 * kPi / 2) ||
                        near(lineDirection, 2 * kPi);
  // A level text mirrored at a vertical line has a baseline pointing to kPi and would stand on its
  // head; for lines along the axes it is kept level.
  if (horizontal && axisLine)
    angle = 0.0;
  const bool aboutHorizontal =
      near(lineDirection, 0.0) || near(lineDirection, kPi) || near(lineDirection, 2 * kPi);
  const bool retain = (horizontal && aboutHorizontal) ||
                      (configuration != nullptr && configuration->TextMirrorRetainJustification != 0);

  CFPoint insertion = Vertex(0);
  CFPoint newInsertion;
  if (retain) {
    // The matching point of the mirrored box read at the new angle: on the
    // baseline of its top line, left end, middle or right end.
    CFTransform toText;
    // Turning by -angle makes the mirrored box upright, so its left, middle and right can be read
    // off as plain x values.
    toText.Rotate(-angle);
    CFRect upright;
    for (const CFPoint& corner : mirrored) {
      CFPoint p;
      TransformPoint(p, corner, toText);
      upright.AddPoint(p);
    }
    const double height = std::fabs(m_settings.CharSize.cy);
    double x = upright.left;
    if (m_settings.Justification == 'C')
      x = (upright.left + upright.right) / 2.0;
    else if (m_settings.Justification == 'R')
      x = upright.right;
    CFTransform back;
    back.Rotate(angle);
    // The insertion point lies on the baseline, one character height below the top of the first
    // line's cell: a top of 10 and a height of 2 give y = 8. The point is then turned back into
    // the drawing.
    TransformPoint(newInsertion, CFPoint(x, upright.top - height), back);
  } else {
    // The insertion point is mirrored and the justification swapped, so the text covers the
    // mirrored place. A left-justified text from x = 1 to 5, mirrored at x = 0, gets its insertion
    // at -1 and with 'R' runs from -5 to -1. 'C' needs no swap.
    TransformPoint(newInsertion, insertion, t);
    if (m_settings.Justification == 'L')
      m_settings.Justification = 'R';
    else if (m_settings.Justification == 'R')
      m_settings.Justification = 'L';
  }
  m_settings.Angle = angle;
  CDrawObject::SetVertex(0, newInsertion);
  ResetLayout();
}

void CTextLine::Rotate(double angle) {
  // The text turns about its own insertion point, which stays in place.
  if (angle == 0.0)
    return;
  m_settings.Angle += angle;
  InvalidateExtents();
}

void CTextLine::ScaleXY(const CFPoint& factors) {
  // Just the character size is scaled; the insertion point stays. A negative factor flips the
  // characters, as in FlipAxes.
  m_settings.CharSize.cx *= factors.x;
  m_settings.CharSize.cy *= factors.y;
  InvalidateExtents();
}

void CTextLine::FlipAxes(bool flipX, bool flipY) {
  if (flipX)
    m_settings.CharSize.cx = -m_settings.CharSize.cx;
  if (flipY)
    m_settings.CharSize.cy = -m_settings.CharSize.cy;
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Extents and hit tests
// ---------------------------------------------------------------------------

bool CTextLine::GetGlyphExtentsXf(CFRect& box, const CFTransform& t, bool lengths) const {
  GlyphExtents extents(*this, t, m_settings.Slant != 0.0);
  if (m_glyphs.empty()) {
    // Measuring keeps no layout: a drawing of many labels only asks for their boxes.
    LayOutGlyphs(extents, nullptr, nullptr, lengths);
  } else {
    // Glyphs already laid out are used again, with their definitions looked up by name; one the
    // table does not find adds no box. The lengths flag has no effect on this path.
    const CFontCharTable& fonts = GetFontCharTable();
    for (const TextGlyph& glyph : m_glyphs) {
      if (glyph.marker)
        continue;
      if (CFontChar* definition = fonts.FindDefinition(glyph.name))
        extents.Add(glyph, *definition);
    }
  }
  // box is left untouched when no glyph has an image, and the false result tells the caller to
  // supply a box of its own.
  if (extents.Any())
    box = extents.Box();
  return extents.Any();
}

void CTextLine::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  r = CFRect();
  CFPoint insertion = Vertex(0);
  if (!IsNumber(insertion.x) || !IsNumber(insertion.y) || !IsNumber(m_settings.CharSize.cx) ||
      !IsNumber(m_settings.CharSize.cy)) {
    // A text without a number for a coordinate leaves the drawing when first measured.
    const_cast<CTextLine*>(this)->SetEraseLevel(-2);
    return;
  }
  r = UnplacedExtentsXf(t);
  // The cache holds extents in drawing coordinates, so a result under another transform must not
  // be stored there.
  if (t.IsIdentity())
    ExtentsCache() = r;
}

// Measures without reading or filling the cache, and unlike GetExtentsXf leaves a text with a bad
// coordinate in the drawing; it then returns an empty box.
CFRect CTextLine::MeasureExtents() const {
  const CFPoint insertion = Vertex(0);
  if (!IsNumber(insertion.x) || !IsNumber(insertion.y) || !IsNumber(m_settings.CharSize.cx) ||
      !IsNumber(m_settings.CharSize.cy))
    return CFRect();
  return UnplacedExtentsXf(GetIdentityMatrix());
}

CFRect CTextLine::MeasureTextAt(const QString& text, const CFPoint& insertion, MeasuredGlyphs* layout) {
  // Kept glyphs would be measured in place of the new string, as GetGlyphExtentsXf prefers them to
  // a fresh layout.
  if (!m_glyphs.empty())
    ResetLayout();
  m_text = text;
  CDrawObject::SetVertex(0, insertion);
  if (!IsNumber(insertion.x) || !IsNumber(insertion.y) || !IsNumber(m_settings.CharSize.cx) ||
      !IsNumber(m_settings.CharSize.cy))
    return CFRect();
  // As MeasureExtents; the lengths are measured only when the justification needs them.
  if (layout == nullptr)
    return UnplacedExtentsXf(GetIdentityMatrix(), false);
  // Earlier entries are removed so the record holds this text alone. The return for a bad
  // coordinate comes before this, and then layout stays as it came.
  layout->clear();
  GlyphExtents extents(*this, GetIdentityMatrix(), m_settings.Slant != 0.0);
  GlyphRecorder recorder(extents, *layout);
  LayOutGlyphs(recorder, nullptr, nullptr, false);
  CFRect box;
  if (extents.Any())
    box = extents.Box();
  else
    SetNoGlyphBox(box, GetIdentityMatrix());
  return box;
}

// The glyphs come from layout and m_text is not read, so the caller must pass a layout recorded
// for the same string and text settings. Just the placement is worked out again, which saves the
// layout when one text is tried at several points.
CFRect CTextLine::MeasureLayoutAt(const MeasuredGlyphs& layout, const CFPoint& insertion) {
  CDrawObject::SetVertex(0, insertion);
  if (!IsNumber(insertion.x) || !IsNumber(insertion.y) || !IsNumber(m_settings.CharSize.cx) ||
      !IsNumber(m_settings.CharSize.cy))
    return CFRect();
  GlyphExtents extents(*this, GetIdentityMatrix(), m_settings.Slant != 0.0);
  for (const auto& [point, definition] : layout)
    extents.Add(point, *definition);
  CFRect box;
  if (extents.Any())
    box = extents.Box();
  else
    SetNoGlyphBox(box, GetIdentityMatrix());
  return box;
}

CFRect CTextLine::UnplacedExtentsXf(const CFTransform& t, bool lengths) const {
  CFRect box;
  if (!GetGlyphExtentsXf(box, t, lengths))
    SetNoGlyphBox(box, t);
  return box;
}

void CTextLine::SetNoGlyphBox(CFRect& box, const CFTransform& t) const {
  // No visible character: a square of the character height at 45 degrees.
  const CFPoint insertion = Vertex(0);
  // With this reach in x and y, the diagonal from the insertion point is one character height
  // long: a height of 2 gives a reach of about 1.414.
  const double reach = m_settings.CharSize.cy * std::sqrt(0.5);
  CFPoint a;
  CFPoint b;
  TransformPoint(a, insertion, t);
  TransformPoint(b, insertion + CFPoint(reach, reach), t);
  box = CFRect(a, b);
  box.hasPoints = true;
}

CFRect CTextLine::GetCellExtentsXf(const CFTransform& t, bool fullCell) {
  CFRect box;
  if (!fullCell) {
    GetExtentsXf(box, t);
    return box;
  }
  BuildGlyphs(nullptr, nullptr);
  for (const TextGlyph& glyph : m_glyphs) {
    if (glyph.marker)
      continue;
    const CFTransform xf = GetGlyphTransform(t, &glyph);
    // The cell runs from the baseline to the full character height whatever the glyph looks like,
    // so low and tall letters give the same height; just the width comes from the glyph's box.
    const CFPoint cell[4] = {
        glyph.point + CFPoint(glyph.box.left, 0.0), glyph.point + CFPoint(glyph.box.right, 0.0),
        glyph.point + CFPoint(glyph.box.right, 1.0), glyph.point + CFPoint(glyph.box.left, 1.0)};
    for (const CFPoint& corner : cell) {
      CFPoint mapped;
      TransformPoint(mapped, corner, xf);
      box.AddPoint(mapped);
    }
    box.hasPoints = true;
  }
  return box;
}

double CTextLine::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  // The insertion point is the first candidate, so a text without visible glyphs can still be
  // picked there.
  nearest = Vertex(0);
  double best = PointDistance(p, nearest);
  BuildGlyphs(nullptr, nullptr);
  for (const TextGlyph& glyph : m_glyphs) {
    if (glyph.marker || (glyph.box.IsEmpty() && !glyph.box.hasPoints))
      continue;
    CFTransform placement;
    // The glyph's box is relative to its own point, so it is moved there first and then goes
    // through the glyph transform into the drawing.
    placement.Translate(glyph.point);
    const CFTransform xf = MultiplyTransforms(placement, GetGlyphTransform(GetIdentityMatrix(), &glyph));
    const CFPoint local[4] = {glyph.box.BottomLeft(), glyph.box.BottomRight(), glyph.box.TopRight(),
                              glyph.box.TopLeft()};
    std::vector<CFPoint> polygon(4);
    for (int i = 0; i < 4; ++i)
      TransformPoint(polygon[size_t(i)], local[i], xf);
    // Inside a glyph's box the distance is 0 and the point itself is the nearest one; no later
    // glyph can do better.
    if (IsPointInPolygon(polygon, p)) {
      nearest = p;
      return 0.0;
    }
    for (int i = 0; i < 4; ++i) {
      const CFPoint& a = polygon[size_t(i)];
      const CFPoint& b = polygon[size_t((i + 1) % 4)];
      const CFPoint ab = b - a;
      const double length2 = ab.x * ab.x + ab.y * ab.y;
      // u is the foot of the perpendicular as a fraction of the edge. For an edge from (0, 0) to
      // (4, 0) and p = (6, 3) it is 1.5, clamped to 1, so the nearest point is the end (4, 0). An
      // edge without length uses its start and avoids a division by zero.
      double u = length2 > 0.0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0.0;
      u = std::clamp(u, 0.0, 1.0);
      const CFPoint foot = a + ScaleFPoint(u, ab);
      const double d = PointDistance(p, foot);
      if (d < best) {
        best = d;
        nearest = foot;
      }
    }
  }
  return best;
}

bool CTextLine::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect extents;
  GetExtentsXf(extents, t);
  const CFPoint rectCorners[4] = {r.BottomLeft(), r.BottomRight(), r.TopRight(), r.TopLeft()};
  const CFPoint boxCorners[4] = {extents.BottomLeft(), extents.BottomRight(), extents.TopRight(),
                                 extents.TopLeft()};
  for (int i = 0; i < 4; ++i) {
    // Corners are tested both ways, which finds a text lying wholly inside r as well as an r lying
    // wholly inside the text's extents.
    if (extents.PtInRect(rectCorners[i]) || r.PtInRect(boxCorners[i]))
      return true;
  }
  return false;
}

bool CTextLine::ContainsPoint(const CFPoint& p) const {
  // The extents are parallel to the axes, so for a turned text points beside the letters but
  // within that rectangle count as well.
  CFRect extents = Extents();
  extents.Inflate(kBoxMargin);
  return extents.PtInRect(p);
}

bool CTextLine::AnyVertexInRect(const CFRect& r) const {
  if (IsErased())
    return false;
  CFPoint insertion = Vertex(0);
  return r.PtInRect(insertion);
}

int CTextLine::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int /*segments*/) const {
  CFPoint corners[4];
  GetBoxCorners(corners, false);
  // The corners are appended to what points already holds, and the first is not repeated at the
  // end.
  for (const CFPoint& corner : corners) {
    CFPoint mapped;
    TransformPoint(mapped, corner, t);
    points.push_back(mapped);
  }
  return 4;
}

int CTextLine::AddSnapCandidates(SnapTrackerServices& tracker) const {
  CFPoint corners[4];
  GetBoxCorners(corners, false);
  // Four corners and four edge midpoints, with the centre after the loop, make nine points. They
  // lie on the turned text box, not on the axis-parallel extents.
  for (int i = 0; i < 4; ++i) {
    const CFPoint& a = corners[i];
    const CFPoint& b = corners[(i + 1) % 4];
    tracker.OfferSnapPoint(a, kSnapTracking);
    tracker.OfferSnapPoint(CFPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0), kSnapTracking);
  }
  tracker.OfferSnapPoint(CFPoint((corners[0].x + corners[2].x) / 2.0, (corners[0].y + corners[2].y) / 2.0),
                         kSnapTracking);
  return 1;
}
