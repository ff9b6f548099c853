// The settings record of every dimension and leader and of the configuration's
// next dimension: its fields, defaults, copy and its stored raw form (a byte
// count and 888 bytes of fixed layout). The text template is kept beside the
// block and is never stored.
#pragma once

#include "geometry/CFPoint.h"

#include <QByteArray>
#include <QString>

class CFSize;
class CTextSettings;

// The configuration's "DimMode": how the linear and angular dimension
// commands go on after the first dimension.
enum class DimMode { Single = 0, Partitioned = 1, Cumulative = 2 };
// A stored value outside 0-2 (a macro may set any number) runs as Single.
[[nodiscard]] DimMode DimModeOf(int setting);

class DimSettings {
public:
  static constexpr int kRawSize = 888;
  static constexpr int kFontSize = 33;
  static constexpr int kPartCount = 6;  // text, line, arrows, extensions, leader arrows, reserved
  static constexpr int kMaxFontName = kFontSize - 1;
  // Part indices of the override arrays.
  static constexpr int kPartText = 0;
  static constexpr int kPartDimLine = 1;
  static constexpr int kPartArrows = 2;
  static constexpr int kPartExtensions = 3;
  static constexpr int kPartLeaderArrows = 4;

  DimSettings();

  int DimColor = 12;
  int DimLayer = 1;
  int TextDisplay = 1;
  int TextPlacement = 0;
  int TextDirection = 1;
  int TextCentered = 1;
  double DimTextSize = 0.5;
  double DimTextSlant = 0.0;
  double DimTextAspect = 1.0;
  double TextInlineOffset = 0.1;
  double TextAboveOffset = 0.1;
  int DimReserved1 = 0;
  double DimTextBtwnSpace = 0.2;
  int DimTextProportional = 1;
  int DimTextBold = 0;
  char DimFont[kFontSize] = {};  // NUL-terminated, at most 32 characters
  int TextTol = 0;
  double TextTolLower = 1.0;
  double TextTolUpper = 1.0;
  double TextTolFixed = 1.0;
  double TextTolMult = 1.0;
  int TextTolDecimalValue = 3;
  int TextTolFractionalValue = 16;
  double ExtOffset = 0.25;
  double ExtBelow = 0.1;
  double ExtAbove = 0.1;
  int ExtStretch = 1;
  int ExtDisplay1 = 1;
  int ExtDisplay2 = 1;
  int ArrowType = 0;
  double ArrowLength = 0.25;
  double ArrowAngle = 0.5235987755982988;  // 30 degrees
  int ArrowLocationType = 0;
  int ArrowDisplay1 = 1;
  int ArrowDisplay2 = 1;
  int ProximityFixed = 0;
  int DimDirection = 0;
  int DimLineDisplay = 1;
  double DimLineAngle = 0.0;
  int DimReserved2 = 1;
  double ShoulderLength = 1.0;
  double DimTextLineSpacing = 1.5;
  int DimUnit = 1;
  int DimAngularDegree = 1;
  int DimDecimalMode = 1;
  int DimDecimalValue = 2;
  int DimFractionalValue = 16;
  int DimLeadingZeros = 1;
  int DimShowUnits = 1;
  int DimShowDash = 1;
  double TextOffsetX = 0.0;
  double TextOffsetY = 0.0;
  unsigned char DimReservedBlock[256] = {};
  int DimTextFilled = 0;
  int PartColorSet[kPartCount] = {};
  int PartColor[kPartCount] = {};
  int PartWidthSet[kPartCount] = {};
  int PartWidth[kPartCount] = {};
  int DimBlotOut = 0;
  int DimAuxiliary = -1;
  CFPoint TextBoxCorner1;
  CFPoint TextBoxCorner2;
  char LeaderTextJust = 'C';
  int LeaderEntityOption = 0;
  int LeaderTextVerticalPosition = 0;
  int UseLeaderArrows = 0;
  int LeaderArrowType = 0;
  double LeaderArrowLength = 0.25;
  double LeaderArrowAngle = 0.5235987755982988;
  int ShowSecondaryDimension = 0;
  int SecondaryUnit = 3;
  int ArcLengthMode = 0;
  int AngularArcLengthSymbolPosition = 1;
  double DimReserved3 = 0.0;
  int ArcPointSet = 0;
  double ArcPointX = 0.0;
  double ArcPointY = 0.0;
  int UseDimShoulder = 0;
  double DimShoulderLength = 1.0;
  int DimShowInchesLessThanFoot = 0;
  int DimTextReserved = 0;
  int RadDiaSuppressLineToCenter = 0;
  int RadDiaStringIncludeSymbology = 0;
  int OrdinateType = 0;
  unsigned char OrdinateShoulder = 0;
  double OrdinateShoulderAngle = 0.0;
  double DimReserved4 = 0.0;

  QString DimTextString;  // text template, copied but never stored

  void CopyFrom(const DimSettings& other) { *this = other; }

  // Copies a NUL-terminated name, cut to the field's 32 characters, and
  // answers the position behind its terminator in the source, so that
  // NUL-separated names can be taken in turn; null changes nothing.
  const char* SetFontName(const char* name);
  // Copies the name, cut to the field's 32 characters.
  void SetFontNameString(const QString& name);
  QString GetFontName() const;

  // The per-part colour and width overrides.
  void ClearPartOverrides();
  void ClearPartColors();
  void ClearPartWidths();
  // -1 reads as not set; any value but 0 and 1 is first put back to 0.
  [[nodiscard]] bool IsPartColorSet(int part);
  [[nodiscard]] bool IsPartWidthSet(int part) const;
  // -99999 (the change record's marker) reads as 0.
  [[nodiscard]] int GetPartColor(int part) const;
  [[nodiscard]] int GetPartWidth(int part) const;

  // Takes over what a leader uses of another record.
  void CopyLeaderSettings(const DimSettings& other);
  // Takes the text appearance of a text attribute record.
  void SetTextSettings(const CTextSettings& text);
  [[nodiscard]] bool IsOrdinate() const { return OrdinateType != 0; }
  // Multiplies the lengths along the text (x) and across it (y).
  void Scale(const CFSize& factors);

  // The stored block: always 888 bytes.
  QByteArray ToRaw() const;
  // Copies the first min(size, 888) stored bytes over the block; the rest keeps
  // its values and the text template is untouched.
  void FromRaw(const QByteArray& raw);
};

// Sets the text height of the record and scales the arrow, offsets,
// extension lengths and shoulder with it; a height of 0 or less becomes 0.25.
// With no old height to scale from, the lengths stay as they are.
void ScaleDimSettingsToTextSize(DimSettings& settings, double height);
