// TrueType to native font conversion: fontconfig finds the face, FreeType
// gives the outlines in font units, and each quadratic piece becomes one
// parabola.
#include "entities/TrueTypeConverter.h"

#include "entities/CFontChar.h"
#include "entities/CLine.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CNativeFont.h"
#include "entities/FontServices.h"
#include "entities/CParabola.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kTrueTypeCodePage = 1252;
constexpr int kMaxSizeLetter = 128;
// Synthetic forms for faces without their own bold or italic.
constexpr double kEmboldenFraction = 1.0 / 24.0;  // of the em
// Each point moves right by this fraction of its height and the baseline stays put: at y = 1000
// the shift is 200 units.
constexpr double kItalicShear = 0.2;

std::unique_ptr<CLine> MakeLine(const CFPoint& a, const CFPoint& b) {
  return std::make_unique<CLine>(a, b, 0, COLORREF(0), 1, 0);
}

std::unique_ptr<CParabola> MakeParabola(const CFPoint& a, const CFPoint& control, const CFPoint& b) {
  return std::make_unique<CParabola>(a, control, b, 0, COLORREF(0), 1, 0);
}

// Whether the folder holds the font's file, the name compared without regard to case.
bool HasFontFile(const QString& folder, const QString& fontName) {
  const QString wanted = fontName + QStringLiteral(".zqf");
  // Reading the listing and comparing names finds "Abc.zqf" for "ABC" even where the file system
  // tells case apart. A folder that does not exist lists nothing, which answers false.
  const QStringList files = QDir(folder).entryList(QDir::Files);
  return std::any_of(files.begin(), files.end(),
                     [&wanted](const QString& file) { return file.compare(wanted, Qt::CaseInsensitive) == 0; });
}

CFPoint Midpoint(const CFPoint& a, const CFPoint& b) { return CFPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0); }

}  // namespace

// Owns the FreeType handles of one selected font, plus the two synthetic styles that
// ConvertCharacter applies to each glyph it loads.
struct CTrueTypeConverter::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool embolden = false;
  bool slant = false;

  ~Face() {
    // The face goes before its library: FT_Done_FreeType also discards the faces still open in it,
    // so the other order would release the face twice.
    if (face)
      FT_Done_Face(face);
    if (library)
      FT_Done_FreeType(library);
  }
};

CTrueTypeConverter::CTrueTypeConverter() = default;
// Defined here because the unique_ptr can only delete a Face where that struct is complete; the
// header merely declares it.
CTrueTypeConverter::~CTrueTypeConverter() = default;

bool CTrueTypeConverter::HasFace() const { return m_face && m_face->face; }

// The new face is built in a local and moved to m_face only after every check. A failure at any
// step therefore leaves the converter with no face, even when one was selected before, and the
// local's destructor releases whatever was already opened.
bool CTrueTypeConverter::SelectFile(const QString& path, bool bold, bool italic) {
  m_face.reset();
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0)
    return false;
  if (FT_New_Face(face->library, QFile::encodeName(path).constData(), 0, &face->face) != 0) {
    // Keeps the destructor from releasing a face that was never opened.
    face->face = nullptr;
    return false;
  }
  const char* format = FT_Get_Font_Format(face->face);
  // AddContour reads every off-curve point as a quadratic control point. Formats with cubic
  // outlines, such as CFF, would come out with wrong curves, so they are refused here.
  if (!format || qstrcmp(format, "TrueType") != 0 || !FT_IS_SCALABLE(face->face))
    return false;
  // The synthetic style is used only when the opened face lacks the real one; a face that is
  // already bold is not thickened again.
  face->embolden = bold && !(face->face->style_flags & FT_STYLE_FLAG_BOLD);
  face->slant = italic && !(face->face->style_flags & FT_STYLE_FLAG_ITALIC);
  m_face = std::move(face);
  return true;
}

bool CTrueTypeConverter::SelectFaceFor(char32_t character) {
  m_face.reset();
  if (!FcInit())
    return false;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, FcChar32(character));
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig expects both substitutions, the configuration's rules and then the defaults, before
  // FcFontMatch is called.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString file;
  if (match) {
    // The matcher answers its nearest face; only one that has the character counts.
    FcCharSet* has = nullptr;
    FcChar8* matchedFile = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, FcChar32(character)) &&
        FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch)
      file = QString::fromUtf8(reinterpret_cast<const char*>(matchedFile));
    // The character set and the file string belong to the match, so the path is copied into a
    // QString before this call frees them.
    FcPatternDestroy(match);
  }
  // The pattern holds its own reference to the set, so this reference is dropped separately.
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return !file.isEmpty() && SelectFile(file);
}

bool CTrueTypeConverter::SelectFace(const QString& faceName, bool bold, bool italic) {
  m_face.reset();
  if (faceName.isEmpty())
    return false;
  // The program-wide configuration, loaded once.
  if (!FcInit())
    return false;
  // A null configuration means fontconfig's current one.
  FcConfig* config = nullptr;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray family = faceName.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  // Weight and slant are preferences for the matcher, not filters. A family with only a regular
  // face still matches, and SelectFile then notes which style has to be made up.
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  QString file;
  if (match) {
    // The matcher always answers something; only the asked family counts.
    FcChar8* matchedFamily = nullptr;
    FcChar8* matchedFile = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        QString::fromUtf8(reinterpret_cast<const char*>(matchedFamily)).compare(faceName, Qt::CaseInsensitive) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch)
      file = QString::fromUtf8(reinterpret_cast<const char*>(matchedFile));
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return !file.isEmpty() && SelectFile(file, bold, italic);
}

// Walks the points once, holding back each control point until the next point shows where its
// parabola ends. Four control points (10,0), (10,10), (0,10), (0,0) with none on the curve start
// at (5,0) and give four parabolas, ending at (10,5), (5,10), (0,5) and again (5,0).
void CTrueTypeConverter::AddContour(std::span<const OutlinePoint> contour, CFontChar& definition) {
  if (contour.empty())
    return;
  const size_t n = contour.size();
  // The contour starts at an on-curve point: the first, else the last, else
  // the implied point between the last and the first control points.
  CFPoint start;
  size_t first;  // index of the first point after the start
  size_t count;  // points visited after the start
  if (contour[0].onCurve) {
    start = contour[0].point;
    first = 1;
    count = n - 1;
  } else if (contour[n - 1].onCurve) {
    start = contour[n - 1].point;
    first = 0;
    // The last point is already the start, so the walk stops just before it.
    count = n - 1;
  } else {
    start = Midpoint(contour[n - 1].point, contour[0].point);
    first = 0;
    // The start is an implied point and not in the list, so all n points are visited.
    count = n;
  }
  CFPoint current = start;
  bool pending = false;
  CFPoint control;
  for (size_t k = 0; k < count; ++k) {
    const OutlinePoint& p = contour[(first + k) % n];
    if (p.onCurve) {
      if (pending)
        definition.AddObject(MakeParabola(current, control, p.point), true);
      else
        definition.AddObject(MakeLine(current, p.point), true);
      current = p.point;
      pending = false;
    } else {
      if (pending) {
        // Two control points in a row imply an on-curve point halfway between them; it ends this
        // parabola and begins the next.
        const CFPoint mid = Midpoint(control, p.point);
        definition.AddObject(MakeParabola(current, control, mid), true);
        current = mid;
      }
      control = p.point;
      pending = true;
    }
  }
  // A control point left over at the end curves back to the start. Setting current to the start
  // then keeps the closing line below from being added.
  if (pending) {
    definition.AddObject(MakeParabola(current, control, start), true);
    current = start;
  }
  // A contour whose last point repeats its start gets no line of zero length, and a lone on-curve
  // point adds nothing at all.
  if (current.x != start.x || current.y != start.y)
    definition.AddObject(MakeLine(current, start), true);
}

std::unique_ptr<CFontChar> CTrueTypeConverter::ConvertGlyph(const QString& fontName, int code) const {
  // The range is checked before the cast to unsigned char, which would turn 256 into 0 and convert
  // the wrong character.
  if (code < 0 || code >= CNativeFont::kCharCount) {
    auto definition = std::make_unique<CFontChar>(CNativeFont::CharDefinitionName(fontName, code));
    definition->SetCodePage(kTrueTypeCodePage);
    return definition;
  }
  return ConvertCharacter(CNativeFont::CharDefinitionName(fontName, code),
                          Windows1252::ToUnicode(static_cast<unsigned char>(code)));
}

std::unique_ptr<CFontChar> CTrueTypeConverter::ConvertCharacter(const QString& definitionName,
                                                                char32_t character) const {
  // Created before any check, so each early return hands back an empty definition and never null;
  // ConvertTrueTypeFont dereferences the results without testing them.
  auto definition = std::make_unique<CFontChar>(definitionName);
  definition->SetCodePage(kTrueTypeCodePage);
  if (!HasFace())
    return definition;
  FT_Face face = m_face->face;
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
  // Index 0 is the font's missing-glyph shape, which must not pass for the character.
  // FT_LOAD_NO_SCALE delivers font units, so no character size has to be set first.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return definition;
  // This is the face's own glyph slot. The changes below are made in place and do not add up,
  // because the next FT_Load_Glyph fills the slot afresh.
  FT_Outline& outline = face->glyph->outline;
  if (m_face->embolden) {
    // With 1000 units per em the strength is 41.67, rounded to 42. It applies to x only, so
    // heights, and with them the size letter's scale, stay the same.
    const FT_Pos strength = FT_Pos(std::lround(face->units_per_EM * kEmboldenFraction));
    FT_Outline_EmboldenXY(&outline, strength, 0);
  }
  if (m_face->slant) {
    // FreeType matrices are 16.16 fixed point: 0x10000 is 1, and 0.2 becomes 13107. The result is
    // x + 0.2y, with y unchanged.
    FT_Matrix shear{0x10000, FT_Fixed(std::lround(kItalicShear * 0x10000)), 0, 0x10000};
    FT_Outline_Transform(&outline, &shear);
  }
  std::vector<OutlinePoint> contour;
  int from = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    // Each entry is the index of the contour's last point, inclusive: ends 3 and 7 mean points 0
    // to 3 and 4 to 7.
    const int to = outline.contours[c];
    if (to < from || to >= outline.n_points)
      break;  // a damaged outline: keep what was whole
    contour.clear();
    for (int i = from; i <= to; ++i)
      contour.push_back({CFPoint(double(outline.points[i].x), double(outline.points[i].y)),
                         FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON});
    AddContour(contour, *definition);
    from = to + 1;
  }
  return definition;
}

std::unique_ptr<CFontChar> CTrueTypeConverter::NormaliseGlyph(const CFontChar& definition, double size) {
  // The finite test is needed beside the comparison, since NaN <= 0 is false and would slip
  // through.
  if (!std::isfinite(size) || size <= 0.0)
    throw CInvalidArgException(QStringLiteral("glyph size must be positive"));
  CFontChar source(definition);
  const CFRect box = source.GetExtents();
  const double cx = box.left + box.Width() / 2.0;
  auto result = std::make_unique<CFontChar>(definition.GetName());
  result->SetFilled(definition.GetFilled());
  result->SetCodePage(definition.GetCodePage());
  for (const std::unique_ptr<CDrawObject>& member : source.Members()) {
    std::unique_ptr<CDrawObject> copy = member->Clone();
    for (int i = 0; i < copy->GetVertexCount(); ++i) {
      CFPoint p = copy->Vertex(i);
      // Only x is centred; y is just scaled, so the baseline stays at 0. With x extents 100 to 700
      // and size 1400, cx is 400 and the point (700, 1400) becomes about (0.214, 1).
      copy->SetVertex(i, CFPoint((p.x - cx) / size, p.y / size));
    }
    result->AddObject(std::move(copy), true);
  }
  return result;
}

std::unique_ptr<CNativeFont> CTrueTypeConverter::ConvertTrueTypeFont(const QString& outputName, int sizeLetter,
                                                                     QString& error) const {
  error.clear();
  if (sizeLetter < 0 || sizeLetter >= kMaxSizeLetter) {
    error = QStringLiteral("Please enter a size\nbetween 0 and 255");
    return nullptr;
  }
  const QString name = outputName.toUpper();
  std::vector<std::unique_ptr<CFontChar>> glyphs;
  glyphs.reserve(CNativeFont::kCharCount);
  // All codes are converted in font units first, because the scale is known only once the size
  // letter's outline has been measured.
  for (int code = 0; code < CNativeFont::kCharCount; ++code)
    glyphs.push_back(ConvertGlyph(name, code));
  // An empty definition reports a unit box; only an outline gives a size.
  CFontChar& letter = *glyphs[size_t(sizeLetter)];
  const double size = letter.GetObjectCount() > 0 ? letter.GetExtents().Height() : 0.0;
  // Without a selected face every definition is empty, so that case also ends here with an error.
  if (!std::isfinite(size) || size <= 0.0) {
    error = QStringLiteral("The size letter has no height in this font.\nNothing was converted.");
    return nullptr;
  }
  auto font = std::make_unique<CNativeFont>(name);
  for (int code = 0; code < CNativeFont::kCharCount; ++code) {
    std::unique_ptr<CFontChar> normalised = NormaliseGlyph(*glyphs[size_t(code)], size);
    // NormaliseGlyph carries over the source's flag, so the converted-character flag is set
    // afterwards.
    normalised->SetFilled(1);
    normalised->SetCodePage(kTrueTypeCodePage);
    font->SetChar(code, std::move(normalised));
  }
  return font;
}

bool CTrueTypeConverter::SaveNativeFont(const CNativeFont& font, const QString& folder, QString& error) {
  // The name becomes a file name inside the folder and nothing else.
  static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
  // Names that are empty or only blanks are refused too, as are control characters below 32.
  const bool plain = !font.GetName().trimmed().isEmpty() &&
                     std::none_of(font.GetName().begin(), font.GetName().end(),
                                  [](QChar c) { return kForbidden.contains(c) || c.unicode() < 32; });
  if (!plain) {
    error = QStringLiteral("Invalid character in Filename: ") + font.GetName();
    return false;
  }
  QString path = folder;
  // An empty folder gets no separator: "/" plus the name would point at the root instead of the
  // current directory.
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  path += font.GetName() + QStringLiteral(".zqf");
  try {
    font.WriteFile(path);
  } catch (const CException& e) {
    error = e.GetErrorMessage();
    return false;
  }
  error.clear();
  return true;
}

QStringList CTrueTypeConverter::ConvertFaces(const TrueTypeConvertRequest& request, QStringList& errors) {
  QStringList converted;
  for (const QString& face : request.faces) {
    // With several faces singleName is ignored; otherwise each font would be written over the one
    // before.
    const QString name =
        (request.faces.size() == 1 && !request.singleName.isEmpty() ? request.singleName : face).toUpper();
    // Tested before the face is selected, so a kept font costs no conversion.
    if (request.keepExisting && HasFontFile(request.fontFolder, name)) {
      errors << QStringLiteral("%1: the font file %2.zqf exists and is kept").arg(face, name);
      continue;
    }
    CTrueTypeConverter converter;
    if (!converter.SelectFace(face, request.bold, request.italic)) {
      errors << QStringLiteral("%1: no TrueType font of that name is installed").arg(face);
      continue;
    }
    QString error;
    std::unique_ptr<CNativeFont> font = converter.ConvertTrueTypeFont(name, request.sizeLetter, error);
    // The save runs only when there is a font, so error holds the reason of whichever step failed.
    if (!font || !SaveNativeFont(*font, request.fontFolder, error)) {
      errors << QStringLiteral("%1: %2").arg(face, error);
      continue;
    }
    // Reached only after the file is written, so the list gains no name whose save failed.
    GetFontsList().AddFont(font->GetName());
    converted << font->GetName();
  }
  // This and the next call run once after the loop, even when no face was converted.
  GetFontsList().WriteListFile();
  GetFontCharTable().RemoveAllFonts();
  return converted;
}

QString CTrueTypeConverter::ConvertedFontsMessage(const QStringList& names) {
  // The cast matters: %d reads an int, while size() returns a wider type on 64-bit platforms.
  QString message = QString::asprintf("%d fonts converted and saved.\n\n", int(names.size()));
  for (const QString& name : names)
    message += name + QLatin1Char('\n');
  return message;
}
