// Making a native font from a TrueType face: each of the 256 character codes'
// outline becomes lines and parabolas (one per quadratic spline piece, no
// sampling), scaled so the size letter is one unit high and centred on x = 0.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class CFontChar;
class CNativeFont;

// One point of a TrueType contour: on the curve, or a quadratic control point.
struct OutlinePoint {
  CFPoint point;
  bool onCurve = true;
};

// One conversion run of the conversion dialog or of a drawing that needs fonts.
struct TrueTypeConvertRequest {
  QStringList faces;     // face names, in order
  QString singleName;    // the native name when exactly one face is converted
  int sizeLetter = 'A';  // the character whose height becomes one unit
  bool bold = false;
  bool italic = false;
  QString fontFolder;    // where the .zqf files go
  // Set when a drawing asks for the fonts: an existing font file is never replaced.
  bool keepExisting = false;
};

class CTrueTypeConverter {
public:
  CTrueTypeConverter();
  ~CTrueTypeConverter();
  CTrueTypeConverter(const CTrueTypeConverter&) = delete;
  CTrueTypeConverter& operator=(const CTrueTypeConverter&) = delete;

  // Selects the installed face of that family with the weight (700 or 400)
  // and slant; a face without a bold or italic form is emboldened or slanted.
  // False when no installed TrueType font has the family.
  bool SelectFace(const QString& faceName, bool bold, bool italic);
  // Selects an installed TrueType face that has the character; false when none has.
  bool SelectFaceFor(char32_t character);
  // Selects a font file directly; false when it is not a TrueType font.
  bool SelectFile(const QString& path, bool bold = false, bool italic = false);
  bool HasFace() const;

  // The definition of one code (name + three digits), its members lines and
  // parabolas on layer 0, colour 0, width 1, linetype 0, in font units; the
  // code is taken as a Windows-1252 character. Empty without an outline.
  [[nodiscard]] std::unique_ptr<CFontChar> ConvertGlyph(const QString& fontName, int code) const;
  // The same for one Unicode character, under the definition name given.
  [[nodiscard]] std::unique_ptr<CFontChar> ConvertCharacter(const QString& definitionName,
                                                            char32_t character) const;

  // Adds the objects of one closed contour to the definition: lines between
  // on-curve points, one parabola per control point (ending at the midpoint
  // to the next control point or at the next on-curve point), and a closing
  // line when the contour does not end at its start.
  static void AddContour(std::span<const OutlinePoint> contour, CFontChar& definition);

  // A definition whose members are moved by -cx (the middle of its x extents)
  // and divided by size; the size must be finite and above zero.
  static std::unique_ptr<CFontChar> NormaliseGlyph(const CFontChar& definition, double size);

  // Converts all 256 codes under the output name (in capitals), normalised
  // by the height of the size letter's definition; its code page is 1252 and
  // its converted-character flag 1. A size letter of 128 or more, or one
  // without height, answers null with the reason in error.
  std::unique_ptr<CNativeFont> ConvertTrueTypeFont(const QString& outputName, int sizeLetter, QString& error) const;

  // Writes the font as "<folder><name>.zqf"; false with the reason when the
  // name is no plain file name (a folder separator, one of \ / : * ? " < > |)
  // or the file could not be written (the old file stays as it was).
  static bool SaveNativeFont(const CNativeFont& font, const QString& folder, QString& error);

  // Converts and saves every face of the request (named after the face in
  // capitals, or singleName for a single face), adds each saved font to the
  // font list, writes the list file and forgets the loaded fonts so texts
  // load the new files. Answers the names saved; a face that fails is
  // reported in errors and is not listed.
  static QStringList ConvertFaces(const TrueTypeConvertRequest& request, QStringList& errors);
  // "%d fonts converted and saved.\n\n" and each name on a line.
  static QString ConvertedFontsMessage(const QStringList& names);

private:
  struct Face;
  std::unique_ptr<Face> m_face;
};
