// Breaking a text line into pieces: lines or paragraphs, single characters,
// and the strokes of a single character.
#include "entities/CTextLine.h"

#include "entities/CFontChar.h"
#include "config/Settings.h"
#include "entities/CFontCharTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/FontServices.h"
#include "platform/Windows1252.h"

#include <algorithm>

namespace {

// Definition names of characters that draw nothing when exploded.
const char* const kInvisibleCodes[] = {"032", "002", "013"};

}  // namespace

// Mode 2 gathers runs of non-empty lines into one text each; any other mode gives one text per
// line. The new texts are added to out and this text stays as it is.
void CTextLine::SplitIntoLines(CDrawObjectArray& out, int mode) {
  QStringList lines;
  std::vector<CFPoint> anchors;
  GetLinesInWorld(lines, anchors);
  const Settings* configuration = GetSettingValues();
  const auto add = [&](const QString& text, const CFPoint& at) {
    auto piece = std::make_unique<CTextLine>();
    piece->CopyTextFrom(*this);
    piece->ResetLayout();
    piece->m_text = text;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    piece->m_settings.Justification =
        char(std::toupper(static_cast<unsigned char>(piece->m_settings.Justification)));
    if (configuration != nullptr)
      piece->m_settings.Bold = configuration->TextSettingsRecord.Bold;
    piece->CDrawObject::SetVertex(0, at);
    out.Add(std::move(piece));
  };
  if (mode != 2) {
    for (qsizetype i = 0; i < lines.size(); ++i)
      add(lines[i], anchors[size_t(i)]);
    return;
  }
  QString paragraph;
  CFPoint first;
  // The loop runs one step past the last line. That extra empty line closes a paragraph that
  // reaches the end of the text, which would otherwise be lost.
  for (qsizetype i = 0; i <= lines.size(); ++i) {
    const QString line = i < lines.size() ? lines[i] : QString();
    if (!line.isEmpty()) {
      if (paragraph.isEmpty())
        first = anchors[size_t(i)];
      paragraph += line + QLatin1Char('\r');
      continue;
    }
    if (!paragraph.isEmpty()) {
      paragraph.chop(1);
      add(paragraph, first);
    }
    paragraph.clear();
  }
}

// Works through a queue that starts with a clone, so this text is not changed. Each piece that
// still holds several characters is exploded and its parts go back into the queue, so lines and
// paragraphs come apart before characters do.
void CTextLine::ExplodeToCharacters(CDrawObjectArray& out) {
  CDrawObjectArray pending;
  pending.Add(Clone());
  while (!pending.IsEmpty()) {
    std::unique_ptr<CDrawObject> object = pending.Detach(0);
    auto* text = dynamic_cast<CTextLine*>(object.get());
    // Anything that is not a text, and a text of one character or none, is finished and goes out
    // whole.
    if (text == nullptr || text->m_text.size() <= 1) {
      out.Add(std::move(object));
      continue;
    }
    // A piece of several characters explodes once more; the blank keeps a
    // single visible character from becoming its strokes.
    if (!text->m_text.contains(QLatin1Char('\r'))) {
      text->m_text += QLatin1Char(' ');
      text->ResetLayout();
    }
    CDrawObjectArray pieces;
    text->Explode(pieces);
    while (!pieces.IsEmpty())
      pending.Add(pieces.Detach(0));
  }
}

// ---------------------------------------------------------------------------
// Explosion
// ---------------------------------------------------------------------------

std::unique_ptr<CTextLine> CTextLine::MakePiece(const QString& text, const CFPoint& anchor,
                                                const CFTransform& t) const {
  auto piece = std::make_unique<CTextLine>();
  piece->CopyTextFrom(*this);
  piece->ResetLayout();
  piece->m_text = text;
  // Size and angle are set to neutral values because the transform below brings them back; left in
  // place they would count twice. The anchor is set before that transform so that it is carried
  // along with the lettering.
  piece->m_settings.CharSize = CFSize(1.0, 1.0);
  piece->m_settings.Angle = 0.0;
  piece->CDrawObject::SetVertex(0, anchor);
  piece->Transform(MultiplyTransforms(GetGlyphTransform(GetIdentityMatrix()), t));
  return piece;
}

// Each call takes the text apart by one step, and the first case that fits ends it: paragraphs if
// there is a blank line, else lines, else characters, else the strokes of a lone character.
void CTextLine::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                          const CFTransform& t) {
  // The line strings, anchors and glyphs read below come from this layout, so the font check and
  // the build must run first.
  CheckFontBeforeDraw(true);
  EnsureFontLoaded();
  BuildGlyphs(nullptr, nullptr);
  QStringList lines = m_lineStrings;
  std::vector<CFPoint> anchors = m_lineAnchors;
  // Gives every line an anchor, so indexing by line stays in range and the pop_back below has an
  // element to remove.
  anchors.resize(size_t(lines.size()));
  if (!lines.isEmpty() && lines.back().isEmpty()) {
    lines.removeLast();
    anchors.pop_back();
  }
  // Only line breaks are stripped. A line of blanks keeps its text and does not count as a
  // paragraph break.
  const auto trimmed = [](QString text) {
    while (!text.isEmpty() && (text.front() == QLatin1Char('\r') || text.front() == QLatin1Char('\n')))
      text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n')))
      text.chop(1);
    return text;
  };

  if (lines.size() >= 2) {
    const bool paragraphs =
        std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return trimmed(l).isEmpty(); });
    if (!paragraphs) {
      for (qsizetype i = 0; i < lines.size(); ++i)
        result.Add(MakePiece(trimmed(lines[i]), anchors[size_t(i)], t));
      return;
    }
    QString paragraph;
    CFPoint first;
    // Lines "A", "B", "", "C" give "A\rB" at the anchor of "A", then "C" at its own. The step past
    // the end adds the last paragraph.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
      const QString line = i < lines.size() ? trimmed(lines[i]) : QString();
      if (!line.isEmpty()) {
        if (paragraph.isEmpty())
          first = anchors[size_t(i)];
        else
          paragraph += QLatin1Char('\r');
        paragraph += line;
        continue;
      }
      if (!paragraph.isEmpty())
        result.Add(MakePiece(paragraph, first, t));
      paragraph.clear();
    }
    return;
  }

  const auto visible = [](const TextGlyph& glyph) {
    if (glyph.marker)
      return false;
    for (const char* code : kInvisibleCodes) {
      if (glyph.name.endsWith(QLatin1String(code)))
        return false;
    }
    return true;
  };
  // These pointers lead into m_glyphs, so the layout must not be rebuilt while they are in use.
  std::vector<const TextGlyph*> glyphs;
  for (const TextGlyph& glyph : m_glyphs) {
    if (visible(glyph))
      glyphs.push_back(&glyph);
  }
  // Counts all glyphs, not just the visible ones. "A" followed by a blank has two, so it yields
  // the text "A" rather than strokes; ExplodeToCharacters relies on this when it appends its
  // blank.
  if (m_glyphs.size() >= 2) {
    // One text per visible character, each landing where its glyph was.
    for (const TextGlyph* glyph : glyphs) {
      // A code past the 256 of a font is the character itself.
      const char byte = char(glyph->code);
      const char32_t wide = char32_t(glyph->code);
      const QString character =
          glyph->code > 0xFF ? QString::fromUcs4(&wide, 1) : Windows1252::Decode(&byte, 1);
      CFPoint anchor = glyph->point;
      // Proportional layout places a glyph at the pen less its box's left edge. Adding the edge
      // gives back the pen position, which the new text starts from: pen 5 and left 0.2 put the
      // glyph at 4.8 and the anchor at 5.
      if (m_settings.Proportional != 0)
        anchor.x += glyph->box.left;
      auto piece = MakePiece(character, anchor, t);
      // The anchor is where the character starts, so a copied 'C' or 'R' would shift it sideways.
      piece->m_settings.Justification = 'L';
      piece->m_settings.BlotOut = 0;
      result.Add(std::move(piece));
    }
    return;
  }

  // A single character: its definition's members themselves.
  const CFontCharTable& fonts = GetFontCharTable();
  // At most one glyph is left here. If it is invisible or has no definition, nothing is added.
  for (const TextGlyph* glyph : glyphs) {
    const CFontChar* definition = fonts.FindDefinition(glyph->name);
    if (definition == nullptr)
      continue;
    CFTransform placement;
    placement.Translate(glyph->point);
    const CFTransform xf = MultiplyTransforms(placement, GetGlyphTransform(t, glyph));
    for (const auto& member : definition->Members()) {
      // Members are cloned because the definition belongs to the font table and must stay
      // unchanged for later lookups.
      std::unique_ptr<CDrawObject> piece = member->CloneTransformed(xf);
      // The pieces join this text's drawing, not the font's.
      piece->SetDocument(m_document);
      piece->SetColor(m_color);
      piece->SetLayer(GetLayer());
      piece->SetWidth(m_settings.Bold != 0 ? kBoldPenWidth : m_width);
      result.Add(std::move(piece));
    }
  }
}
