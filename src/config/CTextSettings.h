// The text-attribute record shared by text lines, multi-line text, labels and
// the configuration's current text settings: its fields, defaults, copy,
// comparison, the summary of several records and its stored raw form (a byte
// count and 312 bytes of fixed layout).
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"

#include <QByteArray>
#include <QString>

class CArchive;
class DimSettings;

class CTextSettings {
public:
  static constexpr int kRawSize = 312;
  static constexpr int kFontNameSize = 80;

  // Markers of a field whose values differ across the texts a summary record
  // stands for; applying the summary leaves such fields alone.
  static constexpr double kDiffersNumber = -99999.0;
  static constexpr int kDiffersInt = -99999;
  static constexpr int kDiffersFlag = -1;
  static constexpr char kDiffersLetter = char(255);
  static constexpr const char* kDiffersName = "--------";

  CTextSettings();

  char FontName[kFontNameSize] = {};  // NUL-terminated, at most 79 characters
  double Angle = 0.0;                 // radians
  CFSize CharSize{1.0, 1.0};          // character width, height
  double Aspect = 1.0;                // used only while the size is unset
  double Slant = 0.0;                 // radians
  char Justification = 'L';           // 'L', 'C' or 'R'
  int Proportional = 1;
  double CharSpacing = static_cast<double>(0.2f);
  double LineSpacing = 1.5;
  int Filled = 0;
  int Bold = 0;
  int ColorIndex = 0;
  int Layer = 0;
  int LineType = 0;
  CFRect WrapBox;
  int WordWrap = 0;
  int BlotOut = 0;
  int BlotOutColor = -1;
  double SpaceWidth = 0.5;
  CFPoint BoxMin;
  CFPoint BoxMax;
  int Underline = 0;
  int Spare1 = 0;
  int Spare2 = 0;

  void CopyFrom(const CTextSettings& other) { *this = other; }

  // Copies the name, cut to the field's 79 characters.
  void SetFontName(const QString& name);
  QString GetFontName() const;

  // width / height while the size is set, else the fallback Aspect.
  double GetAspect() const;
  // Unless the size is unset: width = height x factor and Aspect back to 1.
  void SetAspect(double factor);
  // True when two texts would look alike (font name with case, the shape and
  // pen fields); width, layer, boxes and the blank width are not compared.
  bool IsEqual(const CTextSettings& other) const;
  // Takes the fields of a summary record that do not hold their marker.
  void ApplySetFields(const CTextSettings& summary);
  // The text appearance of a dimension's text.
  void TakeFromDimSettings(const DimSettings& dim);

  // The stored form: an int32 byte count (always 312 when written) and the
  // record. Reading copies the first min(count, 312) bytes over the record
  // and drops the rest; a negative count or a short input raises
  // CArchiveException.
  void Write(CArchive& ar) const;
  void Read(CArchive& ar);

  // The stored record: always 312 bytes.
  QByteArray ToRaw() const;
  // Copies the first min(size, 312) stored bytes over the record; the rest of
  // the record keeps its values.
  void FromRaw(const QByteArray& raw);
};
