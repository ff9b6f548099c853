// CTextLine, the lettering entity (type code 17): one or more lines of text in
// a native vector font at an insertion point, with its text attribute record,
// its cached layout of character placements and its stored record. Bodies:
// CTextLine.cpp, TextLayout.cpp (measuring, placing, fonts),
// TextLineDrawing.cpp and TextLineExplode.cpp.
#pragma once

#include "config/CTextSettings.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

#include <QString>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

class CFontChar;
class DimSettings;
struct GlyphStrokes;

// One placed character: its definition and where its origin goes in text
// units (x in character widths, y in character heights).
struct TextGlyph {
  QString name;         // definition name (font and three-digit code, or "SPECIAL%d")
  int code = 0;         // the character's byte; past 255 a character no byte holds
  CFPoint point;        // insertion point in text units
  CFRect box;           // the definition's extents, in the definition's own units
  bool marker = false;  // a box-text marker '|'
  int markerLine = 0;
};

// Receives each glyph a layout walk places, with the definition it draws
// with (null for a marker or a character its font lacks).
class TextGlyphSink {
public:
  // False: the walk may leave the glyphs' definition names empty.
  [[nodiscard]] virtual bool WantsNames() const { return true; }
  virtual void Place(TextGlyph& glyph, CFontChar* definition) = 0;

protected:
  ~TextGlyphSink() = default;
};

// The glyphs of a text as measured: each one's point in text units and its
// definition (valid while the font table keeps its revision).
using MeasuredGlyphs = std::vector<std::pair<CFPoint, CFontChar*>>;

// The measured length of one text line, in character widths.
struct TextLineLength {
  int line = 0;
  double length = 0.0;
};

class CTextLine : public CDrawObject {
  DECLARE_SERIAL(CTextLine)

public:
  static constexpr int kTypeCode = EntityType::kTextLine;
  // The pen of a bold text is at least this wide.
  static constexpr int kBoldPenWidth = 3;
  // Filled fonts are filled only above this height on the screen, in pixels.
  static constexpr double kFilledTextMinPixels = 13.0;
  // Chords of a curved outline of a filled character.
  static constexpr int kFilledTextSegments = 8;
  // The blot-out box grows by this many character heights.
  static constexpr double kBlotOutGrowth = 0.25;
  // A character without width still advances a proportional text this much.
  static constexpr double kMinimumWidth = 0.05;
  // A blank measures at most this wide.
  static constexpr double kMaxMeasuredBlank = 0.5;

  CTextLine();
  CTextLine(const QString& text, const QString& fontName, int layer, int colorIndex, const CFSize& size,
            double angle, const CFPoint& insertion);
  ~CTextLine() override;

  // --- Text and attributes
  const QString& GetText() const { return m_text; }
  // Sets the text, resets the layout and lays it out again.
  void SetText(const QString& text);
  const CTextSettings& GetSettings() const { return m_settings; }
  // Takes the whole record and resets the layout; the base record's colour,
  // layer and linetype are the caller's to set.
  void SetSettings(const CTextSettings& settings);
  QString GetFontName() const { return m_settings.GetFontName(); }
  // The layout is reset only when the name differs (with case).
  void SetFontName(const QString& name);
  // Stores the letter upper-cased and resets the layout.
  void SetJustification(char justification);
  // With glyphs only: for 'R' the insertion point moves along the angle by
  // the first line's measured length, so the line keeps its left end.
  void SetJustificationKeepEnd(char justification);
  CFSize GetTextSize() const { return m_settings.CharSize; }
  void SetTextSize(const CFSize& size);
  // width = height x factor.
  void SetAspect(double factor);
  void SetWordWrap(int flag);
  void SetWrapBox(const CFRect& box);
  // Moves the corners of the wrap box that lie inside rect by t; their
  // bounding box becomes the wrap box and word wrap is switched on.
  void SetWrapBoxFromRect(const CFTransform& t, const CFRect& rect);
  int GetBlotOut() const { return m_settings.BlotOut; }
  int GetBlotOutColor() const { return m_settings.BlotOutColor; }
  void SetBlotOut(int flag) { m_settings.BlotOut = flag; }
  void SetBlotOutColor(int color) { m_settings.BlotOutColor = color; }
  // Set by the text command while the text is typed.
  void SetEditing(bool on) { m_editing = on ? 1 : 0; }

  // --- Layout state
  // Drops the glyphs and the line lengths; invalidates the extents.
  void ResetLayout();
  bool HasGlyphs() const { return !m_glyphs.empty(); }
  const std::vector<TextGlyph>& GetGlyphs() const { return m_glyphs; }
  // Adds a non-zero offset to the insertion point.
  void MoveBy(const CFPoint& offset);
  int GetLineCount();
  // Length of line i in drawing units; false (and 0) when out of range.
  bool GetLineLength(int i, double& length);
  // Each line's text and its anchor in drawing coordinates (slant not applied).
  void GetLinesInWorld(QStringList& lines, std::vector<CFPoint>& points);
  // Where a text typed after this one starts.
  CFPoint GetNextLinePoint();
  // The four corners of the text's box in drawing coordinates: lower left,
  // lower right, upper right, upper left.
  void GetBoxCorners(CFPoint corners[4], bool margin) const;
  // The rectangle (the extents when empty) grown by height x 0.25.
  CFRect GetBlotOutBox(const CFRect& rect);
  bool IsFilledFont();
  // The code page the font keeps (0 none); typed text is converted to it.
  int GetFontCodePage();
  // The left end of the first line in drawing coordinates.
  CFPoint GetFirstLineLeft();
  // Places the text on the segment p-q, turned to read upright; the
  // justification letter is stored when it is 'L', 'C' or 'R'. keepLevel
  // keeps the angle 0. Answers the angle used.
  double PlaceAlongSegment(const CFPoint& p, const CFPoint& q, char justification, bool keepLevel);
  // One new text per line at its anchor (mode 2: per paragraph, lines up to
  // an empty one joined with "\r"); the caller owns them through out.
  void SplitIntoLines(CDrawObjectArray& out, int mode);
  // Explodes until every piece holds one character.
  void ExplodeToCharacters(CDrawObjectArray& out);
  // A new text with the text and a copy of the record at (0, 0), its font loaded.
  static std::unique_ptr<CTextLine> CreateFromSettings(const QString& text, const CTextSettings& settings);

  // --- Layout (TextLayout.cpp)
  // The definition name of a character code, special characters remapped.
  QString GetCharDefinitionName(int code) const;
  // The definition a character code draws with; null when it does not exist.
  const CFontChar* GetCharDefinition(int code) const;
  // Fills the line lengths (once per layout).
  void MeasureLines() const;
  const std::vector<TextLineLength>& GetLineLengths() const { return m_lineLengths; }
  // Lays the text out when it has no glyphs; then answers each line's string
  // and anchor in text units. A built layout leaves both arrays untouched.
  void BuildGlyphs(QStringList* lines, std::vector<CFPoint>* anchors) const;
  double GetJustifyOffset(int line) const;
  double NextTabStop(double x) const;
  // From text units to the drawing, followed by outer. glyph: the glyph whose
  // baseline the slant leans about (none: no slant).
  CFTransform GetGlyphTransform(const CFTransform& outer, const TextGlyph* glyph = nullptr) const;
  // GetGlyphTransform before its move to the insertion and outer: that one is
  // this, translated by the insertion, then outer.
  CFTransform GetUnmovedGlyphTransform(const TextGlyph* glyph = nullptr) const;
  // What the layout of this text resolves each code to (the font checked
  // first, as a layout does): its definition, null when the font lacks it,
  // and its extents in the definition's own units.
  struct ResolvedCode {
    CFontChar* definition = nullptr;
    CFRect box;
  };
  void ResolveCodes(std::span<const int> codes, std::span<ResolvedCode> out) const;
  // The font check with substitution and its prompt-line message.
  void EnsureFontLoaded() const;
  void EnsureFontLoadedQuiet() const;
  // Drops an outdated fallback and forces or drops the substitute of tiny
  // texts (dropForced: always drop it).
  void CheckFontBeforeDraw(bool dropForced);
  // Loads the font and makes its characters ready to be measured by texts on
  // several threads at once (the font list and table are then only read).
  // False when it is not on disk or cannot be read (such texts take a
  // substitute, which only one thread may do), or holds objects that might
  // change as they are measured.
  static bool PrepareFontForThreads(const QString& fontName);
  // The font used: forced substitute, else fallback, else the record's.
  QString GetEffectiveFontName() const;
  bool HasFallbackFont() const { return m_fallback != 0; }
  void SetApparentHeight(double pixels) { m_apparentHeight = pixels; }

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // The blot-out box in the background colour.
  void DrawBlotOut(CWorldDC* dc, const CFTransform& t, bool fill) override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  // The extents GetExtents gives, measured without keeping them (a label
  // measured and dropped); empty for a text without a number for a coordinate.
  [[nodiscard]] CFRect MeasureExtents() const;
  // MeasureExtents of this text with text put at insertion, its settings
  // kept: one label measured for many texts of the same look. With layout,
  // also the glyphs measured, for MeasureLayoutAt.
  [[nodiscard]] CFRect MeasureTextAt(const QString& text, const CFPoint& insertion,
                                     MeasuredGlyphs* layout = nullptr);
  // What MeasureTextAt gives at insertion for the text whose layout this is,
  // under the same settings and font table, without laying it out again (the
  // text held stays as it was).
  [[nodiscard]] CFRect MeasureLayoutAt(const MeasuredGlyphs& layout, const CFPoint& insertion);
  // The device points of the glyphs' members; past 20 glyphs every second
  // one is skipped, except the last two.
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  // fullCell: the union of the character cells (each glyph's box from the
  // baseline to the cell top) under t; else the extents.
  CFRect GetCellExtentsXf(const CFTransform& t, bool fullCell);
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  bool ContainsPoint(const CFPoint& p) const override;
  bool AnyVertexInRect(const CFRect& r) const override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  // Mirror about the line a-b (t: the mirror transform): the text stays
  // readable unless "TextMirrorTrueMirror" is on.
  void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) override;
  void Transform(const CFTransform& t) override;
  void Rotate(double angle) override;
  void ScaleXY(const CFPoint& factors) override;
  // Reverses the scales of the flipped axes.
  void FlipAxes(bool flipX, bool flipY);
  void SetColor(COLORREF rgb) override;
  void SetColorIndex(int index) override;
  void SetLayer(int layer) override;
  void SetLineType(int lineType) override;
  void SetVertex(int index, const CFPoint& p) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  bool UsesLineType() const override { return false; }
  void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                     QString& text1, QString& text2) const override;
  void CollectFontNames(QStringList& names) const override;
  // The box corners, the midpoints of its sides and its centre, as tracking points.
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  // The "TL" command with the insertion point and the text's lines (TextLineBatch.cpp).
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  void MakeCurrent() override;
  void MatchProperties(CDrawObject* source) override;
  void ApplyCurrentSettings() override;
  double GetScaleX() const { return m_settings.CharSize.cx; }
  void SetScaleX(double width);
  double GetScaleY() const { return m_settings.CharSize.cy; }
  void SetScaleY(double height);
  double GetAngle() const override { return m_settings.Angle; }
  // Wrapped once into 0 .. 2 pi.
  void SetAngle(double angle) override;
  void GetName(QString& name) const override { name = m_settings.GetFontName(); }
  double GetLength() const override;
  void GetCenter(CFPoint& p) const override;
  bool IsDuplicateOf(CDrawObject* other) const override;
  void InvalidateExtents() override;

private:
  void CopyTextFrom(const CTextLine& other);
  // The fix-ups after the record was read.
  void FixUpAfterRead();
  // The font check; message: show the substitution on the prompt line.
  void CheckFont(bool message) const;
  // The font table changed since the font check loaded this text's font.
  [[nodiscard]] bool FontTableChangedSinceCheck() const;
  // EnsureFontLoaded, then the effective font name.
  [[nodiscard]] QString CheckedFontName() const;
  // The frames and dividers of box text (text between '|' markers).
  void DrawBoxFrames(CWorldDC* dc, const CFTransform& t);
  // The blot-out background: the glyphs' box grown by a quarter height.
  void PaintBlotOutBox(CWorldDC* dc, const CFTransform& t, COLORREF colour);
  // The union of the glyph boxes in text units; false when there is none.
  bool GetGlyphBox(CFRect& box) const;
  // Walks the layout, handing each glyph to sink in text order; with lines
  // and anchors (both or neither) also each line's string and anchor.
  // lengths false: the line lengths are left empty where the layout does
  // not need them (a text only measured).
  void LayOutGlyphs(TextGlyphSink& sink, QStringList* lines, std::vector<CFPoint>* anchors,
                    bool lengths = true) const;
  // The union of the glyphs' images under t, from the built glyphs or else
  // from a walk that keeps none; false when no glyph has a definition.
  bool GetGlyphExtentsXf(CFRect& box, const CFTransform& t, bool lengths = true) const;
  // The extents of a text whose coordinates are numbers, not kept.
  [[nodiscard]] CFRect UnplacedExtentsXf(const CFTransform& t, bool lengths = true) const;
  // The box of a text without a visible character under t.
  void SetNoGlyphBox(CFRect& box, const CFTransform& t) const;
  // The shared strokes of each built glyph (null for a marker or a missing
  // character), looked up once per layout and font table.
  const std::vector<const GlyphStrokes*>& GlyphStrokesOfLayout() const;
  // One text line holding the string at the anchor in text units, carried by
  // the glyph transform and t.
  std::unique_ptr<CTextLine> MakePiece(const QString& text, const CFPoint& anchor,
                                       const CFTransform& t) const;

  // The layout, built on demand from the text and settings; cleared when they change.
  mutable std::vector<TextGlyph> m_glyphs;
  mutable std::vector<TextLineLength> m_lineLengths;
  mutable QStringList m_lineStrings;
  mutable std::vector<CFPoint> m_lineAnchors;
  mutable std::vector<const GlyphStrokes*> m_glyphStrokes;
  mutable quint64 m_glyphStrokesRevision = 0;
  // The font check's state: what was loaded and the substitution it chose.
  mutable QString m_loadedFontName;
  // The font table's revision when that font was made sure of: a table
  // emptied since (a font conversion) has it loaded again.
  mutable quint64 m_loadedFontRevision = 0;
  mutable int m_loading = 0;
  CTextSettings m_settings;
  QString m_text;
  int m_editing = 0;
  mutable unsigned char m_hasBoxText = 0;
  double m_apparentHeight = 100.0;
  mutable int m_forcedSubstitute = 0;
  mutable QString m_substituteName;
  mutable int m_fallback = 0;
  mutable QString m_fallbackName;
};

// Byte tests shared with the drawing import and export.
bool IsDegreeChar(unsigned char ch);
bool IsPlusMinusChar(unsigned char ch);
// The first of the preferred name, "MAIN", "TEXT", "ARCHITEK", "ENGINEER" and
// "ARIAL" that the font list holds, else its first font, else empty.
QString FindSubstituteFont(const QString& preferred);
