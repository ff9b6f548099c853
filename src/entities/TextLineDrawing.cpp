// Drawing a text line: its glyph strokes, the fast baseline form of small
// text, the drag-image box, bold pens, underlines and box-text frames.
#include "entities/CTextLine.h"

#include "entities/CFontChar.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CFontCharTable.h"
#include "entities/FontServices.h"
#include "entities/GlyphStrokes.h"
#include "entities/TextBlotOut.h"

#include <algorithm>
#include <cmath>

namespace {

// Strokes shorter than this are not drawn.
constexpr double kMinimumStroke = 0.00001;
// Pixels per inch of the screen for the fast-text test.
constexpr double kScreenResolution = 96.0;
// The underline runs this far below each baseline, in text units.
constexpr double kUnderlineDepth = 0.2;
// Past this many glyphs the device points skip every second glyph.
constexpr size_t kThinnedGlyphCount = 20;
// Box-text frames stand this far from the glyphs, in text units.
constexpr double kBoxTextGrowth = 0.5;

}  // namespace

// Runs parallel to m_glyphs: entry i belongs to glyph i and stays null for a box marker or a name
// without a definition, so callers must test it. The entries point at data tied to the font
// definitions, so a changed table revision rebuilds the list even when the glyph count is the
// same.
const std::vector<const GlyphStrokes*>& CTextLine::GlyphStrokesOfLayout() const {
  const CFontCharTable& fonts = GetFontCharTable();
  if (m_glyphStrokes.size() == m_glyphs.size() && m_glyphStrokesRevision == fonts.Revision())
    return m_glyphStrokes;
  m_glyphStrokes.assign(m_glyphs.size(), nullptr);
  for (size_t i = 0; i < m_glyphs.size(); ++i) {
    if (m_glyphs[i].marker)
      continue;
    if (const CFontChar* definition = fonts.FindDefinition(m_glyphs[i].name))
      m_glyphStrokes[i] = &StrokesOfDefinition(*definition);
  }
  m_glyphStrokesRevision = fonts.Revision();
  return m_glyphStrokes;
}

// Hands points and count on to each member of the glyphs' definitions and resets neither. Box
// markers and glyphs without a definition add nothing.
void CTextLine::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                int& count) const {
  BuildGlyphs(nullptr, nullptr);
  const CFontCharTable& fonts = GetFontCharTable();
  const size_t glyphCount = m_glyphs.size();
  for (size_t i = 0; i < glyphCount; ++i) {
    // Of 20 glyphs the odd indexes 1 to 17 are skipped and 11 remain. The last two are kept
    // whatever the count, so the end of the text is still represented.
    if (glyphCount >= kThinnedGlyphCount && i % 2 == 1 && i + 2 < glyphCount)
      continue;
    const TextGlyph& glyph = m_glyphs[i];
    const CFontChar* definition = glyph.marker ? nullptr : fonts.FindDefinition(glyph.name);
    if (definition == nullptr)
      continue;
    CFTransform placement;
    placement.Translate(glyph.point);
    // The order matters: the glyph is first moved to its place in text units, and only then
    // slanted, scaled, rotated, moved to the insertion point and taken through t.
    const CFTransform xf = MultiplyTransforms(placement, GetGlyphTransform(t, &glyph));
    for (const auto& member : definition->Members())
      member->GetDevicePoints(dc, xf, points, count);
  }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CTextLine::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || IsErased())
    return;
  // Any value but 0 or 1 counts as no blot-out. The correction is written into the settings
  // themselves, so drawing can change the entity.
  if (m_settings.BlotOut != 0 && m_settings.BlotOut != 1) {
    m_settings.BlotOut = 0;
    m_settings.BlotOutColor = -1;
  }
  // Stands for "large" wherever no screen height is measured, on paper or while editing:
  // CheckFontBeforeDraw substitutes a font only up to 3 pixels.
  m_apparentHeight = 1000.0;
  const Settings* configuration = GetSettingValues();
  const double threshold = configuration != nullptr ? configuration->FastTextThreshold : 0.0;
  const bool fastSwitch = configuration != nullptr && configuration->FastText != 0;

  if (dc->IsScreenOutput() && m_editing == 0) {
    // The height of one character on the screen, in pixels.
    const CFTransform xf = GetGlyphTransform(t);
    // Two points one text unit apart give the character height. Their distance is free of the
    // insertion point, and no glyph is passed, so slant plays no part. An apparent size of 0.05
    // gives 0.05 * 96 = 4.8 pixels, which a threshold of 5 turns into baselines.
    CFPoint base;
    CFPoint top;
    TransformPoint(base, CFPoint(0.0, 0.0), xf);
    TransformPoint(top, CFPoint(0.0, 1.0), xf);
    m_apparentHeight = dc->ApparentSize(PointDistance(base, top)) * kScreenResolution;
    if (fastSwitch || m_apparentHeight <= threshold) {
      if (m_settings.BlotOut != 0)
        PaintBlotOutBox(dc, t, TextBlotOutColour(m_settings.BlotOutColor, GetDrawErase() != 0));
      // Must come before GetJustifyOffset, which reads the measured lengths and returns 0 for a
      // line it does not have. The fast form needs these lengths but no glyphs.
      MeasureLines();
      for (size_t i = 0; i < m_lineLengths.size(); ++i) {
        const double y = -double(i) * m_settings.LineSpacing;
        // A line of length 10 runs from -10 to 0 when right-justified, from -5 to 5 when centred
        // and from 0 to 10 otherwise.
        const double start = -GetJustifyOffset(int(i));
        CFPoint a;
        CFPoint b;
        TransformPoint(a, CFPoint(start, y), xf);
        TransformPoint(b, CFPoint(start + m_lineLengths[i].length, y), xf);
        // An empty line has length 0 and draws nothing.
        if (PointDistance(a, b) >= kMinimumStroke)
          dc->DrawLine(a, b, 1);
      }
      return;
    }
  }

  // Has to precede BuildGlyphs: it resets the layout when the text's own font has become available
  // again or a forced substitute is dropped.
  CheckFontBeforeDraw(false);
  // BuildGlyphs keeps a layout that already has glyphs, so without this reset text being edited or
  // shown in a fallback font would keep its old one.
  if (m_editing != 0 || m_fallback != 0)
    ResetLayout();
  BuildGlyphs(nullptr, nullptr);

  const int rop = dc->GetOutput().GetROP2();
  if (rop == R2_XORPEN || rop == R2_NOTXORPEN || rop == R2_NOT) {
    // Drag images show only the box around the glyphs.
    CFPoint corners[4];
    // The corners already include the text's own placement, so only t is applied to them, not the
    // glyph transform.
    GetBoxCorners(corners, false);
    for (int i = 0; i < 4; ++i) {
      CFPoint a;
      CFPoint b;
      TransformPoint(a, corners[i], t);
      TransformPoint(b, corners[(i + 1) % 4], t);
      dc->DrawLine(a, b, 1);
    }
    return;
  }

  // Painted before the strokes, which it would otherwise cover.
  if (m_settings.BlotOut != 0)
    PaintBlotOutBox(dc, t, TextBlotOutColour(m_settings.BlotOutColor, GetDrawErase() != 0));

  const CPen* previous = nullptr;
  if (m_settings.Bold != 0) {
    // Bold above 2 is itself the pen width, and other non-zero values take the standard one. The
    // result is never thinner than the text's own width: Bold 5 with an effective width of 8 gives
    // 8.
    int width = m_settings.Bold > 2 ? m_settings.Bold : kBoldPenWidth;
    width = std::max(width, GetEffectiveWidth());
    previous = dc->SelectPen(SelectPenForDocument(
        PS_SOLID, width, GetEffectiveColor(), IsDrawHighlightA() || IsDrawHighlightB(), GetDrawErase() != 0));
  }

  // The strokes of a character take the text's colour and are drawn solid:
  // they belong to the font, not to a drawing, so nothing of theirs is asked
  // of a document.
  const COLORREF inheritedColor = dc->GetInheritedColor();
  // Colour, width, linetype index and linetype name are saved together and put back after the
  // glyph loop. A return added in between would leave the text's properties in the context.
  const int inheritedWidth = dc->GetInheritedWidth();
  const int inheritedLinetype = dc->GetLinetypeIndex();
  const QString inheritedLinetypeName = dc->GetLinetypeName();
  dc->SetInheritedProperties(GetEffectiveColor(), GetEffectiveWidth(), 0);
  // The outlines of a filled font are filled where the characters are large
  // enough to show it (always on paper) and the display allows it.
  const bool filled = (dc->IsPrinting() || dc->IsPlotting() || m_apparentHeight > kFilledTextMinPixels) &&
                      configuration != nullptr && configuration->FillDisplay != 0 &&
                      configuration->FilledFontDisplay != 0 && m_settings.Filled != 0 && IsFilledFont();
  std::vector<std::vector<CFPoint>> outlines;
  COLORREF fillColour = GetEffectiveColor();
  // Plain strokes go straight to the context, as their member lines would
  // draw them; a context that collects colours or filters them by colour
  // asks each member.
  const bool straight = !filled && dc->m_collectColors == 0 && !(dc->IsPrinting() && dc->m_colorFilter != -1);
  const std::vector<const GlyphStrokes*>& strokes = GlyphStrokesOfLayout();
  for (size_t i = 0; i < m_glyphs.size(); ++i) {
    const TextGlyph& glyph = m_glyphs[i];
    if (strokes[i] == nullptr)
      continue;
    const CFontChar* definition = strokes[i]->definition;
    CFTransform placement;
    placement.Translate(glyph.point);
    const CFTransform xf = MultiplyTransforms(placement, GetGlyphTransform(t, &glyph));
    if (straight && !strokes[i]->membersDrawThemselves) {
      const std::vector<CFPoint>& ends = strokes[i]->ends;
      // The points are taken in pairs, each a separate stroke: four points give two lines, not a
      // chain of three. An unpaired last point is ignored.
      for (size_t e = 0; e + 1 < ends.size(); e += 2) {
        CFPoint a;
        CFPoint b;
        TransformPoint(a, ends[e], xf);
        TransformPoint(b, ends[e + 1], xf);
        dc->DrawLine(a, b, 1);
      }
      continue;
    }
    for (const auto& member : definition->Members()) {
      member->DrawIt(dc, xf, drawOption, 0);
      if (!filled)
        continue;
      // The colour the strokes took (highlighted or erased drawing included).
      fillColour = dc->GetPenColor();
      std::vector<CFPoint> outline;
      member->GetPolylineXf(outline, xf, kFilledTextSegments);
      // Fewer than three points enclose no area.
      if (outline.size() > 2)
        outlines.push_back(std::move(outline));
    }
  }
  // The outlines of all glyphs are filled in one call, in the colour the last drawn member took.
  // Under the winding rule, overlapping outlines that run the same way stay filled where alternate
  // filling would leave a gap.
  if (!outlines.empty())
    dc->FillPolygons(outlines, fillColour, WINDING);
  dc->SetInheritedProperties(inheritedColor, inheritedWidth, inheritedLinetype);
  dc->SetLinetypeName(inheritedLinetypeName);
  // The flag is set while the glyphs are laid out, so it is valid only after BuildGlyphs.
  if (m_hasBoxText != 0)
    DrawBoxFrames(dc, t);
  if (m_settings.Underline != 0) {
    const CFTransform xf = GetGlyphTransform(t);
    for (size_t i = 0; i < m_lineLengths.size(); ++i) {
      // With a line spacing of 1.5 the second line's underline lies at -1.5 - 0.2 = -1.7 text
      // units.
      const double y = -double(i) * m_settings.LineSpacing - kUnderlineDepth;
      const double start = -GetJustifyOffset(int(i));
      CFPoint a;
      CFPoint b;
      TransformPoint(a, CFPoint(start, y), xf);
      TransformPoint(b, CFPoint(start + m_lineLengths[i].length, y), xf);
      dc->DrawLine(a, b, 1);
    }
  }
  if (previous != nullptr)
    dc->SelectPen(previous);
  // The insertion mark appears only when the text is drawn without an outer transform.
  if (markOption != 0 && t.IsIdentity()) {
    CFPoint insertion = Vertex(0);
    dc->DrawCrossMark(insertion, GetDrawErase());
  }
}

// Colour number -1 together with erasing selects the drawing's background, whatever blot-out
// colour the text has set.
void CTextLine::DrawBlotOut(CWorldDC* dc, const CFTransform& t, bool /*fill*/) {
  if (dc != nullptr && !IsErased())
    PaintBlotOutBox(dc, t, TextBlotOutColour(-1, true));
}

void CTextLine::PaintBlotOutBox(CWorldDC* dc, const CFTransform& t, COLORREF colour) {
  CFPoint corners[4];
  GetBoxCorners(corners, false);
  const double grow = m_settings.CharSize.cy * kBlotOutGrowth;
  // u runs along the baseline and v is u turned a quarter left, so the margin is equal on all
  // sides at any angle. At angle 0 with grow 0.5, the lower left corner moves by (-0.5, -0.5) and
  // the upper right by (0.5, 0.5).
  const CFPoint u(std::cos(m_settings.Angle) * grow, std::sin(m_settings.Angle) * grow);
  const CFPoint v(-u.y, u.x);
  const CFPoint grown[4] = {corners[0] - u - v, corners[1] + u - v, corners[2] + u + v, corners[3] - u + v};
  CFPoint placed[4];
  for (int i = 0; i < 4; ++i)
    TransformPoint(placed[i], grown[i], t);
  FillTextBlotOut(dc, placed, IsUprightTextAngle(m_settings.Angle), colour);
}

// Works on the glyphs already laid out and keeps pointers into m_glyphs, so the layout must not
// change while it runs.
void CTextLine::DrawBoxFrames(CWorldDC* dc, const CFTransform& t) {
  if (m_text.count(QLatin1Char('|')) < 2)
    return;
  const CFTransform xf = GetGlyphTransform(t);
  const auto line = [&](const CFPoint& a, const CFPoint& b) {
    CFPoint from;
    CFPoint to;
    TransformPoint(from, a, xf);
    TransformPoint(to, b, xf);
    dc->DrawLine(from, to, 1);
  };
  // Per line: the glyphs from its first to its last marker form one group.
  std::vector<const TextGlyph*> markers;
  // Frames one line's glyphs if it has at least two markers, then empties the marker list for the
  // next line. The box is the union of the glyphs placed between the first and last marker; with
  // none between them nothing is drawn.
  const auto closeGroup = [&](size_t firstGlyph, size_t endGlyph) {
    if (markers.size() >= 2) {
      CFRect box;
      bool any = false;
      for (size_t i = firstGlyph; i < endGlyph; ++i) {
        const TextGlyph& glyph = m_glyphs[i];
        if (glyph.marker || glyph.point.x < markers.front()->point.x ||
            glyph.point.x > markers.back()->point.x)
          continue;
        const CFRect placed(glyph.point.x + glyph.box.left, glyph.point.y + glyph.box.bottom,
                            glyph.point.x + glyph.box.right, glyph.point.y + glyph.box.top);
        if (!any)
          box = placed;
        else
          box.UnionRect(placed);
        any = true;
      }
      if (any) {
        if (markers.size() == 2)
          box.Inflate(kBoxTextGrowth);
        else
          box.InflateSides(kBoxTextGrowth, kBoxTextGrowth, 0.0, kBoxTextGrowth);
        line(box.BottomLeft(), box.BottomRight());
        line(box.BottomRight(), box.TopRight());
        line(box.TopRight(), box.TopLeft());
        line(box.TopLeft(), box.BottomLeft());
        // The inner markers become vertical dividers: "|a|b|" has three markers and gives one
        // frame with a single divider at the second.
        for (size_t m = 1; m + 1 < markers.size(); ++m)
          line(CFPoint(markers[m]->point.x, box.bottom), CFPoint(markers[m]->point.x, box.top));
      }
    }
    markers.clear();
  };
  size_t lineStart = 0;
  int currentLine = -1;
  for (size_t i = 0; i < m_glyphs.size(); ++i) {
    const TextGlyph& glyph = m_glyphs[i];
    const int lineOfGlyph = int(std::lround(-glyph.point.y / std::max(m_settings.LineSpacing, 1e-9)));
    if (lineOfGlyph != currentLine) {
      // The previous line is closed before the current glyph can be added as a marker, so groups
      // never span lines. For the very first glyph the list is still empty and nothing is drawn.
      closeGroup(lineStart, i);
      lineStart = i;
      currentLine = lineOfGlyph;
    }
    if (glyph.marker)
      markers.push_back(&glyph);
  }
  // No line change follows the last line, so its group is closed here.
  closeGroup(lineStart, m_glyphs.size());
}
