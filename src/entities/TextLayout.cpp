// The layout of a text line in a native font: character definition names,
// measuring, placing with spacing, tabs and justification, the transform into
// the drawing, and the font check with its substitution.
#include "entities/CTextLine.h"

#include "config/Settings.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CNativeFont.h"
#include "entities/FontServices.h"
#include "entities/TextSigns.h"
#include "platform/Windows1252.h"
#include "util/UtilServices.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr unsigned char kDegree437 = 0xF8;
constexpr unsigned char kDegree1252 = 0xB0;
constexpr unsigned char kPlusMinus437 = 0xF1;
constexpr unsigned char kPlusMinus1252 = 0xB1;
// The built-in definition the diameter sign is drawn with.
constexpr int kDiameterDefinition = 216;
constexpr unsigned char kBoxMarker = '|';
constexpr unsigned char kLastControlCode = 30;
constexpr double kMinimumWidth = CTextLine::kMinimumWidth;
constexpr double kMaxMeasuredBlank = CTextLine::kMaxMeasuredBlank;
// A tab without tab columns advances this many character widths.
constexpr double kPlainTabAdvance = 4.0;
// A box marker that is not first on its line stands this far right.
constexpr double kMarkerOffset = 0.5;

// Asked for every character laid out: spelt out here so that it inlines.
bool IsSpecialChar(int ch) {
  return ch == kDegree437 || ch == kDegree1252 || ch == kPlusMinus437 || ch == kPlusMinus1252;
}

// The codes a text lays out, one per character: its Windows-1252 byte, or
// past 255 the character itself where no byte holds it (a surrogate pair is
// one code), drawn from an installed face; '?' for what neither holds.
using TextCodes = QVarLengthArray<int, 128>;
void FillCodes(const QString& text, TextCodes& codes) {
  codes.clear();
  codes.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    unsigned char byte = 0;
    if (Windows1252::ByteOf(c.unicode(), byte)) {
      codes.append(byte);
    } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      codes.append(int(QChar::surrogateToUcs4(c, text[i + 1])));
      ++i;
    } else {
      codes.append(c.unicode() > 0xFF && !c.isSurrogate() ? int(c.unicode()) : int('?'));
    }
  }
}

// The characters of the text a code stands for.
inline qsizetype CharsOfCode(int code) {
  return code > 0xFFFF ? 2 : 1;
}

// The font list, loaded at its first use as the document does at start-up.
const CFontsList& FontList() {
  CFontsList& list = GetFontsList();
  if (!list.IsLoaded())
    list.Load();
  return list;
}

QString FontFolder() {
  const QString& folder = GetFontsList().GetFolder();
  if (!folder.isEmpty())
    return folder;
  const Settings* configuration = GetSettingValues();
  return configuration != nullptr ? configuration->FontPath : QString();
}

QString SubstituteSetting() {
  const Settings* configuration = GetSettingValues();
  if (configuration == nullptr || configuration->SubstituteFont.isEmpty())
    return QStringLiteral("MAIN");
  return configuration->SubstituteFont;
}

}  // namespace

bool IsDegreeChar(unsigned char ch) {
  return ch == kDegree437 || ch == kDegree1252;
}

bool IsPlusMinusChar(unsigned char ch) {
  return ch == kPlusMinus437 || ch == kPlusMinus1252;
}

QString FindSubstituteFont(const QString& preferred) {
  const CFontsList& list = FontList();
  const QString candidates[] = {preferred,
                                QStringLiteral("MAIN"),
                                QStringLiteral("TEXT"),
                                QStringLiteral("ARCHITEK"),
                                QStringLiteral("ENGINEER"),
                                QStringLiteral("ARIAL")};
  for (const QString& name : candidates) {
    if (!name.isEmpty() && list.Contains(name))
      return name;
  }
  return list.GetNames().isEmpty() ? QString() : list.GetNames().first();
}

// ---------------------------------------------------------------------------
// Character definitions
// ---------------------------------------------------------------------------

QString CTextLine::GetEffectiveFontName() const {
  if (m_forcedSubstitute != 0)
    return m_substituteName;
  if (m_fallback != 0 && !m_fallbackName.isEmpty())
    return m_fallbackName;
  return m_settings.GetFontName();
}

QString CTextLine::GetCharDefinitionName(int code) const {
  const CFontCharTable& fonts = GetFontCharTable();
  const QString font = GetEffectiveFontName();
  if (IsSpecialChar((unsigned char)code) && fonts.GetFontSpecialCodeMark(font) != 0) {
    if (IsDegreeChar((unsigned char)code))
      code = kDegree437;
    else if (IsPlusMinusChar((unsigned char)code))
      code = kPlusMinus437;
  }
  if (m_fallback != 0) {
    // The text's own font may have been loaded meanwhile.
    const QString own = CNativeFont::CharDefinitionName(m_settings.GetFontName(), code);
    if (fonts.FindDefinition(own) != nullptr)
      return own;
  }
  return CNativeFont::CharDefinitionName(font, code);
}

const CFontChar* CTextLine::GetCharDefinition(int code) const {
  return GetFontCharTable().FindDefinition(GetCharDefinitionName(code));
}

namespace {

// The definition of a character: its name and its extents in the
// definition's own units (empty when the font has no such character).
struct ResolvedChar {
  QString name;
  CFRect box;
  // Valid while the font table keeps its revision.
  CFontChar* definition = nullptr;
};

// Definitions by the name a text asks for, while the font table stays as it
// was: a drawing's labels measure the same few characters again and again.
// The plain case, a character of the text's own font, goes by its code.
struct ResolvedChars {
  quint64 revision = 0;
  QString font;
  std::array<std::optional<ResolvedChar>, 256> byCode;
  QHash<QString, ResolvedChar> byName;

  void Follow(const CFontCharTable& fonts) {
    if (revision == fonts.Revision())
      return;
    revision = fonts.Revision();
    byCode.fill(std::nullopt);
    byName.clear();
  }
};

ResolvedChar Lookup(CFontCharTable& fonts, const QString& asked, int code) {
  ResolvedChar resolved;
  resolved.name = asked;
  if (IsSpecialChar(code) && fonts.FindDefinition(resolved.name) == nullptr) {
    fonts.CreateSpecialDefinitions();
    // The built-in definition of the code the name was built with.
    resolved.name = CFontCharTable::SpecialDefinitionName(resolved.name.right(3).toInt());
  }
  resolved.definition = fonts.FindDefinition(resolved.name);
  resolved.box = fonts.GetDefinitionExtents(resolved.name);
  return resolved;
}

// The characters of one text, whose effective font is font: the font table
// and the cache are found once per text, and the font compared once.
class CharResolver {
public:
  CharResolver(const CTextLine& text, const QString& font)
      : m_text(text), m_font(font), m_fonts(GetFontCharTable()), m_known(Known()), m_plain(!text.HasFallbackFont()) {
    m_known.Follow(m_fonts);
    if (m_plain && !m_known.font.isSharedWith(font))
      AdoptFont();
  }

  // The answer stays valid until the next call.
  const ResolvedChar& operator()(int code) {
    if (code == kDiameterSign)
      return DiameterSign();
    if (code > 0xFF)
      return Character(code);
    const ResolvedChar& own = ByteCode(code);
    // A letter or sign past ASCII stays itself where the font lacks it
    // (a dash, quotes, 'Ø'): an installed face draws it, as it draws the
    // characters no byte holds.
    if (code >= 0x80 && own.definition == nullptr && !IsSpecialChar(code))
      return Character(int(Windows1252::ToUnicode(static_cast<unsigned char>(code))));
    return own;
  }

private:
  const ResolvedChar& ByteCode(int code) {
    ResolvedChars& cache = m_known;
    // A text measured inside a lookup may have changed the table, or made
    // its own font the cache's.
    Follow();
    if (m_plain && !IsSpecialChar(code)) {
      if (!cache.font.isSharedWith(m_font))
        AdoptFont();
      if (const std::optional<ResolvedChar>& found = cache.byCode[code])
        return *found;
      ResolvedChar resolved = Lookup(m_fonts, CNativeFont::CharDefinitionName(m_font, code), code);
      Follow();
      return cache.byCode[code].emplace(std::move(resolved));
    }
    const QString asked = m_text.GetCharDefinitionName(code);
    if (const auto it = cache.byName.constFind(asked); it != cache.byName.constEnd())
      return *it;
    ResolvedChar resolved = Lookup(m_fonts, asked, code);
    Follow();
    return *cache.byName.insert(asked, std::move(resolved));
  }

  // Drawn the way the text's font draws its letters: strokes, or outlines.
  const ResolvedChar& DiameterSign() {
    const CNativeFont* font = m_fonts.FindFont(m_font);
    const QString name = font && font->IsFilled()
                             ? CFontCharTable::OutlineDiameterName()
                             : CFontCharTable::SpecialDefinitionName(kDiameterDefinition);
    if (const auto it = m_known.byName.constFind(name); it != m_known.byName.constEnd())
      return *it;
    m_fonts.CreateSpecialDefinitions();
    Follow();
    ResolvedChar resolved;
    resolved.name = name;
    resolved.definition = m_fonts.FindDefinition(name);
    resolved.box = m_fonts.GetDefinitionExtents(name);
    return *m_known.byName.insert(name, std::move(resolved));
  }

  // A character past the fonts' 256 codes, from an installed face; the
  // font's '?' when no face has it.
  const ResolvedChar& Character(int code) {
    const QString name = CFontCharTable::CharacterDefinitionName(char32_t(code));
    if (const auto it = m_known.byName.constFind(name); it != m_known.byName.constEnd())
      return *it;
    CFontChar* definition = m_fonts.EnsureCharacterDefinition(char32_t(code));
    if (!definition)
      return (*this)('?');
    ResolvedChar resolved;
    resolved.name = name;
    resolved.definition = definition;
    resolved.box = m_fonts.GetDefinitionExtents(name);
    return *m_known.byName.insert(name, std::move(resolved));
  }

  static ResolvedChars& Known() {
    thread_local ResolvedChars cache;
    return cache;
  }
  // A lookup may have added definitions: what was known before is dropped,
  // the font kept.
  void Follow() { m_known.Follow(m_fonts); }
  // The cache by code holds this text's font.
  void AdoptFont() {
    if (m_font != m_known.font)
      m_known.byCode.fill(std::nullopt);
    m_known.font = m_font;
  }

  const CTextLine& m_text;
  const QString& m_font;
  CFontCharTable& m_fonts;
  ResolvedChars& m_known;
  const bool m_plain;
};

}  // namespace

namespace {

// Keeps the glyphs handed to it.
class GlyphKeeper final : public TextGlyphSink {
public:
  explicit GlyphKeeper(std::vector<TextGlyph>& glyphs) : m_glyphs(glyphs) {}
  void Place(TextGlyph& glyph, CFontChar* /*definition*/) override { m_glyphs.push_back(std::move(glyph)); }

private:
  std::vector<TextGlyph>& m_glyphs;
};

}  // namespace

// ---------------------------------------------------------------------------
// Measuring and placing
// ---------------------------------------------------------------------------

double CTextLine::NextTabStop(double x) const {
  const Settings* configuration = GetSettingValues();
  if (configuration != nullptr && configuration->TabColumns != 0 && m_settings.Justification == 'L') {
    const double w = (1.0 + m_settings.CharSpacing) * configuration->TabWidth;
    if (w <= 0.0)
      return 0.0;
    return (std::floor(x / w) + 1.0) * w;
  }
  return x + kPlainTabAdvance;
}

double CTextLine::GetJustifyOffset(int line) const {
  if (line < 0 || line >= int(m_lineLengths.size()))
    return 0.0;
  const double length = m_lineLengths[size_t(line)].length;
  switch (m_settings.Justification) {
    case 'C':
      return length / 2.0;
    case 'R':
      return length;
    default:
      return 0.0;
  }
}

namespace {

// Each line's length in character widths; font is the text's effective font.
void MeasureCodes(const CTextLine& text, const TextCodes& bytes, CharResolver& resolve,
                  std::vector<TextLineLength>& lengths) {
  const CTextSettings& settings = text.GetSettings();
  const qsizetype count = bytes.size();
  int line = 0;
  double length = 0.0;
  for (qsizetype i = 0; i < count; ++i) {
    const int code = bytes[i];
    if (code == '\r') {
      lengths.push_back({line++, length});
      length = 0.0;
    } else if (code == '\t') {
      length = text.NextTabStop(length);
    } else if (IsSpecialChar(code)) {
      length += resolve(code).box.Width();
    } else if (code == kBoxMarker) {
      continue;
    } else if (code > kLastControlCode) {
      CFRect box = resolve(code).box;
      if (code == ' ')
        box.right = std::min(settings.SpaceWidth, kMaxMeasuredBlank);
      double width = box.right - box.left;
      if (width <= 0.0)
        width = kMinimumWidth;
      const bool followed = i + 1 < count && bytes[i + 1] != '\0' && bytes[i + 1] != '\r';
      const double spacing = followed ? settings.CharSpacing : 0.0;
      length += settings.Proportional != 0 ? width + spacing : 1.0;
    }
  }
  lengths.push_back({line, length});
}

}  // namespace

void CTextLine::MeasureLines() const {
  if (!m_lineLengths.empty())
    return;
  // Widths taken before the font is loaded would stay wrong in the cache.
  EnsureFontLoaded();
  const QString font = GetEffectiveFontName();
  CharResolver resolve(*this, font);
  TextCodes codes;
  FillCodes(m_text, codes);
  MeasureCodes(*this, codes, resolve, m_lineLengths);
}

void CTextLine::BuildGlyphs(QStringList* lines, std::vector<CFPoint>* anchors) const {
  if (!m_glyphs.empty()) {
    // The layout's characters are looked up again in the font they came from.
    if (FontTableChangedSinceCheck())
      CheckFont(false);
    return;
  }
  m_lineStrings.clear();
  m_lineAnchors.clear();
  m_glyphs.reserve(size_t(m_text.size()));
  GlyphKeeper keeper(m_glyphs);
  LayOutGlyphs(keeper, &m_lineStrings, &m_lineAnchors);
  // A new layout makes the cached extents stale.
  if (m_extras)
    m_extras->extents.SetRectEmpty();

  if (lines != nullptr)
    *lines = m_lineStrings;
  if (anchors != nullptr)
    *anchors = m_lineAnchors;
}

void CTextLine::LayOutGlyphs(TextGlyphSink& sink, QStringList* lines, std::vector<CFPoint>* anchors,
                             bool lengths) const {
  const QString font = CheckedFontName();
  // Most texts are short: their codes stay on the stack.
  TextCodes bytes;
  FillCodes(m_text, bytes);
  m_lineLengths.clear();
  CharResolver resolve(*this, font);
  // Only centred and right-justified lines start from their lengths.
  if (lengths || m_settings.Justification == 'C' || m_settings.Justification == 'R')
    MeasureCodes(*this, bytes, resolve, m_lineLengths);
  m_hasBoxText = 0;
  const bool names = sink.WantsNames();
  const bool recordLines = lines != nullptr && anchors != nullptr;

  CFPoint pen(-GetJustifyOffset(0), 0.0);
  int nextLine = 1;
  int endedLines = 0;
  // The recorded lines are the text's own characters, not their codes.
  qsizetype charAt = 0;
  qsizetype lineStart = 0;
  bool lineHasChars = false;
  bool lineAnchored = false;
  bool firstOnLine = true;
  TextGlyph glyph;
  for (const int code : bytes) {
    const qsizetype charEnd = charAt + CharsOfCode(code);
    if (code == '\r') {
      if (recordLines) {
        lines->append(m_text.mid(lineStart, charAt - lineStart));
        if (!lineAnchored)
          anchors->push_back(pen);
      }
      ++endedLines;
      pen = CFPoint(0.0, -nextLine * m_settings.LineSpacing);
      pen.x -= GetJustifyOffset(nextLine);
      ++nextLine;
      charAt = lineStart = charEnd;
      lineHasChars = false;
      lineAnchored = false;
      firstOnLine = true;
      continue;
    }
    charAt = charEnd;
    lineHasChars = true;
    if (code == '\t') {
      pen.x = NextTabStop(pen.x);
      continue;
    }
    if (code <= kLastControlCode)
      continue;

    // Set afresh each time as a new glyph would be; made once, it is not zeroed per character.
    glyph.name.clear();
    glyph.code = code;
    glyph.marker = code == kBoxMarker;
    glyph.markerLine = 0;
    glyph.box.SetRectEmpty();
    CFontChar* definition = nullptr;
    if (glyph.marker) {
      m_hasBoxText = 1;
      glyph.markerLine = endedLines + 1;
    } else {
      const ResolvedChar& resolved = resolve(code);
      if (names)
        glyph.name = resolved.name;
      glyph.box = resolved.box;
      definition = resolved.definition;
      if (code == ' ')
        glyph.box.right = m_settings.SpaceWidth;
    }
    const bool proportional = m_settings.Proportional != 0;
    glyph.point = proportional ? CFPoint(pen.x - glyph.box.left, pen.y) : pen;
    if (glyph.marker && !firstOnLine)
      glyph.point.x += kMarkerOffset;

    if (glyph.marker && !firstOnLine)
      pen.x += 1.0;
    else if (proportional)
      pen.x += std::max(glyph.box.Width(), kMinimumWidth) + m_settings.CharSpacing;
    else
      pen.x += 1.0;

    if (!glyph.marker && !lineAnchored) {
      if (recordLines)
        anchors->push_back(CFPoint(0.0, glyph.point.y));
      lineAnchored = true;
    }
    firstOnLine = false;
    sink.Place(glyph, definition);
  }
  if (!recordLines)
    return;
  if (lineHasChars)
    lines->append(m_text.mid(lineStart, charAt - lineStart));
  const bool endsWithBreak = !bytes.isEmpty() && bytes.back() == '\r';
  if (anchors->size() < size_t(lines->size()) || endsWithBreak) {
    anchors->push_back(pen);
    if (endsWithBreak)
      lines->append(QString());
  }
}

// ---------------------------------------------------------------------------
// The transform into the drawing
// ---------------------------------------------------------------------------

CFTransform CTextLine::GetGlyphTransform(const CFTransform& outer, const TextGlyph* glyph) const {
  CFTransform t = GetUnmovedGlyphTransform(glyph);
  CFPoint insertion = Vertex(0);
  t.Translate(insertion);
  return outer.IsIdentity() ? t : MultiplyTransforms(t, outer);
}

CFTransform CTextLine::GetUnmovedGlyphTransform(const TextGlyph* glyph) const {
  CFTransform t;
  if (glyph != nullptr && m_settings.Slant != 0.0) {
    // Each glyph leans about its own baseline point; Slant clamps to pi/4.
    t.TranslateXY(0.0, -glyph->point.y);
    t.Slant(m_settings.Slant);
    t.TranslateXY(0.0, glyph->point.y);
  }
  t.Scale(m_settings.CharSize.cx, m_settings.CharSize.cy);
  t.Rotate(m_settings.Angle);
  return t;
}

void CTextLine::ResolveCodes(std::span<const int> codes, std::span<ResolvedCode> out) const {
  const QString font = CheckedFontName();
  CharResolver resolve(*this, font);
  for (size_t i = 0; i < codes.size() && i < out.size(); ++i) {
    const ResolvedChar& resolved = resolve(codes[i]);
    out[i] = {resolved.definition, resolved.box};
  }
}

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

void CTextLine::EnsureFontLoaded() const {
  CheckFont(true);
}

void CTextLine::EnsureFontLoadedQuiet() const {
  CheckFont(false);
}

QString CTextLine::CheckedFontName() const {
  // The check's own first test, its answer kept: the name is decoded once.
  QString effective = GetEffectiveFontName();
  if (m_loading != 0 || (!FontTableChangedSinceCheck() && (effective == m_loadedFontName ||
                                                            effective.compare(m_loadedFontName, Qt::CaseInsensitive) == 0)))
    return effective;
  CheckFont(true);
  return GetEffectiveFontName();
}

bool CTextLine::FontTableChangedSinceCheck() const {
  // Zero: no font was checked yet, or in a table that never changed.
  return m_loadedFontRevision != 0 && m_loadedFontRevision != GetFontCharTable().Revision();
}

void CTextLine::CheckFont(bool message) const {
  const QString effective = GetEffectiveFontName();
  CFontCharTable& fonts = GetFontCharTable();
  // The name checked last is usually spelt the same: a plain comparison first.
  if (m_loading != 0 || (!FontTableChangedSinceCheck() && (effective == m_loadedFontName ||
                                                            effective.compare(m_loadedFontName, Qt::CaseInsensitive) == 0)))
    return;
  m_loading = 1;
  if (FontList().Contains(effective)) {
    // A font file that cannot be read leaves its characters empty.
    fonts.EnsureFontLoaded(effective, FontFolder());
    m_loadedFontName = effective;
    m_loadedFontRevision = fonts.Revision();
    m_loading = 0;
    return;
  }
  if (m_forcedSubstitute != 0) {
    m_forcedSubstitute = 0;
    m_loading = 0;
    CheckFont(message);
    return;
  }
  m_fallbackName = FindSubstituteFont(SubstituteSetting());
  m_fallback = 1;
  if (message) {
    ShowOnPromptLine(
        QStringLiteral("[!!! Could not find %1 on disk -- Substituting with %2 -- Hint: Convert fonts with "
                       "CT command !!!]")
            .arg(effective.toUpper(), m_fallbackName.isEmpty() ? QStringLiteral("NO FONT") : m_fallbackName));
  }
  m_loadedFontName = effective;
  m_loadedFontRevision = fonts.Revision();
  m_loading = 0;
  // The fallback is now the effective font: load it before the layout.
  if (GetEffectiveFontName().compare(effective, Qt::CaseInsensitive) != 0)
    CheckFont(message);
}

bool CTextLine::PrepareFontForThreads(const QString& fontName) {
  if (fontName.isEmpty() || !FontList().Contains(fontName))
    return false;
  CFontCharTable& fonts = GetFontCharTable();
  const CNativeFont* font = fonts.EnsureFontLoaded(fontName, FontFolder());
  if (font == nullptr)
    return false;
  return fonts.PrepareForSharedReads(*font);
}

void CTextLine::CheckFontBeforeDraw(bool dropForced) {
  if (m_fallback != 0 && FontList().Contains(m_settings.GetFontName())) {
    m_fallback = 0;
    m_fallbackName.clear();
    ResetLayout();
  }
  const Settings* configuration = GetSettingValues();
  const double threshold = configuration != nullptr ? configuration->FastTextThreshold : 0.0;
  const int limit = int(std::min(3.0, threshold / 2.0));
  const bool tiny = m_editing == 0 && m_apparentHeight <= limit;
  if (dropForced || !tiny) {
    if (m_forcedSubstitute != 0) {
      m_forcedSubstitute = 0;
      ResetLayout();
    }
    return;
  }
  if (m_forcedSubstitute == 0) {
    m_forcedSubstitute = 1;
    m_substituteName = FindSubstituteFont(SubstituteSetting());
    m_loadedFontName.clear();
    ResetLayout();
  }
}
