/*
 * Reads the outer frame of a drawing file: header, optional settings block and the run of units
 * that holds the records. KsdBytes checks each access against the end of its bytes and throws
 * KsdFormatError, so the code above it can read by plain offsets. ReadKsdContainer finds the parts
 * through offsets in the header and cuts out the data, and ReadKsdSettingsBlock takes the unit
 * before the settings, because lengths are scaled by it. GetKsdExtents uses the same block reader
 * for the unit alone.
 */
#include "formats/KsdFile.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "geometry/ScalarMath.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

KsdFormatError Short() {
  return {QStringLiteral("The file ends inside a record or its header.")};
}

}  // namespace

// Compares count with the bytes left instead of adding it to the offset, so that huge values
// cannot overflow. Of 10 bytes, 4 from offset 8 throw, as only 2 are left; 0 bytes at offset 10
// pass.
void KsdBytes::Need(qsizetype at, qsizetype count) const {
  if (at < 0 || count < 0 || at > m_bytes.size() || count > m_bytes.size() - at)
    throw Short();
}

int KsdBytes::Byte(qsizetype at) const {
  Need(at, 1);
  // Without the cast a byte of 0xFF would come out as -1 where char is signed, not as 255.
  return static_cast<unsigned char>(m_bytes[at]);
}

int KsdBytes::UInt16(qsizetype at) const {
  Need(at, 2);
  return qFromLittleEndian<quint16>(m_bytes.data() + at);
}

qint32 KsdBytes::Int32(qsizetype at) const {
  Need(at, 4);
  return qFromLittleEndian<qint32>(m_bytes.data() + at);
}

double KsdBytes::Single(qsizetype at) const {
  Need(at, 4);
  // The four bytes are put in the machine's order first, then copied bit for bit into the float; a
  // cast of the number would convert its value instead.
  const quint32 bits = qFromLittleEndian<quint32>(m_bytes.data() + at);
  float value = 0.0F;
  std::memcpy(&value, &bits, sizeof value);
  // Infinities and NaN would reach coordinates and settings as they are.
  if (!std::isfinite(value))
    throw KsdFormatError{
        QStringLiteral("The number at byte %1 of a record or block is not a finite number.").arg(at)};
  return value;
}

// Reads a length byte followed by a field of fixed size. The whole field must be there even for a
// short string, and a length beyond it is cut: 30 in a field of 20 gives at most 20 characters,
// fewer if a zero byte comes first.
QString KsdBytes::PascalString(qsizetype at, int field) const {
  Need(at, 1 + field);
  const int length = std::min(Byte(at), field);
  const QByteArrayView chars = m_bytes.sliced(at + 1, length);
  const qsizetype end = chars.indexOf('\0');
  return QString::fromLatin1(end < 0 ? chars : chars.first(end));
}

// The view owns nothing and is valid only as long as the bytes behind it; Fields copies it where
// the text has to last.
QByteArrayView KsdBytes::Range(qsizetype at, qsizetype count) const {
  Need(at, count);
  return m_bytes.sliced(at, count);
}

// The factor that turns a length into inches: 25.4 under unit code 3 becomes 1.0. Code 1 and
// unknown codes leave lengths as they are.
double KsdUnitFactor(int unitCode) {
  switch (unitCode) {
    case 2:
      return 12.0;
    case 3:
      return 1.0 / 25.4;
    case 4:
      return 1.0 / 2.54;
    case 5:
      return 1.0 / 0.0254;
    default:
      return 1.0;
  }
}

namespace {

// The unit a component file states in its last two bytes.
int ComponentUnit(const QByteArray& file) {
  if (file.size() < 4)
    return 1;
  const auto last = static_cast<unsigned char>(file[file.size() - 1]);
  const auto before = static_cast<unsigned char>(file[file.size() - 2]);
  // The pairs are the upper halves of the little-endian singles 1.0 to 5.0, so a file that ends in
  // 40 40 states 3.0, unit 3. Other endings count as unit 1.
  if (last == 0x3F && before == 0x80)
    return 1;
  if (last == 0x40) {
    switch (before) {
      case 0x00:
        return 2;
      case 0x40:
        return 3;
      case 0x80:
        return 4;
      case 0xA0:
        return 5;
      default:
        break;
    }
  }
  return 1;
}

// Takes whole units only: bytes left over at the end are dropped. The offset must lie within the
// file, which ReadKsdContainer checks; one right at its end gives no units.
void TakeData(const QByteArray& file, qsizetype from, KsdContainer& container) {
  container.unitCount = (file.size() - from) / kKsdUnitBytes;
  container.data = file.sliced(from, container.unitCount * kKsdUnitBytes);
}

// Reads the block in order; the configuration keys are the members' names.
class SettingsBlock {
public:
  SettingsBlock(const KsdBytes& file, qsizetype at, Settings& s, double scale)
      : m_file(file), m_at(at), m_s(s), m_scale(scale) {}

  // The readers below count offsets from the start of the block, not of the file.
  [[nodiscard]] int B(int offset) const { return m_file.Byte(m_at + offset); }
  [[nodiscard]] int W(int offset) const { return m_file.UInt16(m_at + offset); }
  [[nodiscard]] double Raw(int offset) const { return m_file.Single(m_at + offset); }
  [[nodiscard]] double Len(int offset) const { return Raw(offset) * m_scale; }
  [[nodiscard]] double Ang(int offset) const { return DegToRad(Raw(offset)); }
  [[nodiscard]] QString Str(int offset) const { return m_file.PascalString(m_at + offset, 20); }
  static COLORREF Palette(int number) { return ColorIndexToRGB(number); }

  void Apply() const;

private:
  // Both references are borrowed: the file bytes and the settings have to outlive this object.
  const KsdBytes& m_file;
  qsizetype m_at;
  Settings& m_s;
  double m_scale;
};

// Renumbers a display code; an unknown one keeps the current setting, which is why callers pass it
// in.
int MapDisplay(int byte, int current) {
  switch (byte) {
    case 3:
      return 1;
    case 2:
      return 0;
    case 1:
      return 2;
    default:
      return current;
  }
}

// Copies the block field by field into the settings. The order matters where one field builds on
// another or a later one overrides an earlier. A throw half way leaves the target partly changed,
// so the caller hands in a copy.
void SettingsBlock::Apply() const {
  Settings& s = m_s;
  CTextSettings& text = s.TextSettingsRecord;
  DimSettings& dim = s.DimSettingsRecord;
  text.Proportional = B(9) == 'P' ? 1 : 0;
  s.ReferencePoints = B(10);
  s.ConstructionPoints = B(11);
  s.DisplayPoints = B(12);
  s.FillDisplay = B(13);
  s.HatchDisplay = B(14);
  s.ComponentSnap = B(15);
  s.FastText = B(16);
  s.CursorSize = W(19);
  s.CursorColor = Palette(B(21));
  s.RubberBand = B(22);
  // With neither flag set the unit stays as it was; with both set the second wins and gives 6.
  if (B(40) != 0)
    s.Unit = 2;
  if (B(41) != 0)
    s.Unit = 6;
  s.DecimalMode = B(42) == 0 ? 1 : 0;
  s.DisplayCoordCartesian = B(43) == 0 ? 1 : 0;
  // Starts from 2, which the flags at 45 and 46 replace; 46 wins when both are set.
  s.DisplayCoordMode = 2;
  s.AngularDegree = B(44) == 0 ? 1 : 0;
  if (B(45) != 0)
    s.DisplayCoordMode = 1;
  if (B(46) != 0)
    s.DisplayCoordMode = 0;
  s.FractionalValue = W(69);
  s.DecimalValue = W(71);
  // Codes 0 and 1 trade places, 2 stays and others change nothing.
  switch (W(75)) {
    case 0:
      s.ManualEntryMode = 1;
      break;
    case 1:
      s.ManualEntryMode = 0;
      break;
    case 2:
      s.ManualEntryMode = 2;
      break;
    default:
      break;
  }
  s.AllLayerEdit = B(78);
  AssignUnlockedLayer(&s.CurrentLayer, W(79));
  // Follows the current layer, so it has to come after the line that assigns it.
  AssignUnlockedLayer(&text.Layer, s.CurrentLayer);
  s.ComponentScaleX = Raw(81);
  s.ComponentScaleY = Raw(85);
  s.ComponentRotate = Raw(89);
  const double size = Len(97);
  // The stored width is a ratio to the height and is not scaled itself: a ratio of 0.8 and a
  // height of 10 give a width of 8.
  text.CharSize = CFSize(Raw(105) * size, size);
  text.Aspect = 1.0;
  text.Angle = Ang(101);
  text.Slant = Ang(109);
  text.ColorIndex = B(113);
  text.Justification = char(B(114));
  s.GridDisplay = B(115);
  s.SnapToGrid = B(116);
  s.GridSizeX = Len(121);
  s.GridSizeY = Len(125);
  s.GridOriginX = Len(129);
  s.GridOriginY = Len(133);
  s.ChamferDist1 = Len(137);
  s.ChamferDist2 = Len(141);
  s.AutoFillet = B(145);
  s.FilletRadius = Len(147);
  s.HatchAngle = Ang(151);
  s.HatchScaleX = s.HatchScaleY = Len(155);
  s.HatchName = Str(159);
  s.HatchColor = B(180);
  s.FillColor = B(181);
  s.Tolerance = Raw(185);
  s.WidthLimit = Len(193);
  s.HeightLimit = Len(197);
  s.BasepointX = Len(201);
  s.BasepointY = Len(205);
  s.LineType = B(209);
  s.LineWidth = B(210);
  s.LineColor = Palette(B(211));
  s.LineColor = Palette(B(213));  // the later field wins
  const int rubber = B(214);
  // Numbers 0 and 15 are both shown in palette colour 9.
  s.RubberbandColor = Palette(rubber == 0 || rubber == 15 ? 9 : rubber);
  s.LeftOffset = Len(215);
  s.RightOffset = Len(219);
  dim.SetFontNameString(Str(247));
  dim.ShoulderLength = Len(268);
  dim.TextCentered = B(272);
  dim.ExtOffset = Len(273);
  dim.DimTextSize = Len(277);
  dim.ArrowAngle = Raw(281);
  dim.ArrowLength = Len(285);
  dim.ExtAbove = Len(289);
  dim.ExtBelow = Len(293);
  dim.TextTolUpper = Len(297);
  dim.TextTolLower = Len(301);
  // Kept without a conversion from degrees: LinearPlacement passes this setting straight to the
  // sine and cosine.
  dim.DimLineAngle = Raw(305);
  dim.TextAboveOffset = Len(309);
  dim.TextInlineOffset = Len(313);
  dim.DimDecimalMode = B(317) == 0 ? 1 : 0;
  dim.ProximityFixed = B(318);
  dim.ExtStretch = B(319);
  dim.TextDirection = B(321) == 0 ? 1 : 0;
  dim.ArrowLocationType = B(322) != 0 ? 1 : 0;
  dim.DimLeadingZeros = B(323) == 0 ? 1 : 0;
  dim.DimShowUnits = B(324) == 0 ? 1 : 0;
  dim.ArrowDisplay1 = B(325);
  dim.ArrowDisplay2 = B(326);
  dim.ExtDisplay1 = B(327);
  dim.ExtDisplay2 = B(328);
  dim.DimLineDisplay = B(329);
  dim.TextDisplay = B(330);
  // The same renumbering as in ReadDimensionSettings, except that a code outside 1 to 4 leaves the
  // direction alone here. Entry 0 is never read.
  static constexpr int kDirection[] = {-1, 2, 0, 1, 3};
  if (const int d = B(331); d >= 1 && d <= 4)
    dim.DimDirection = kDirection[d];
  if (const int a = B(332); a <= 6)
    dim.ArrowType = a;
  if (const int t = B(333); t <= 3)
    dim.TextTol = t;
  const int unit = B(334);
  dim.DimUnit = unit >= 1 && unit <= 6 ? unit : 1;
  // The byte at 336 is a number of decimals or a fraction, depending on the mode set from offset
  // 317.
  if (dim.DimDecimalMode == 1)
    dim.DimDecimalValue = B(336);
  else
    dim.DimFractionalValue = B(336);
  dim.TextTolDecimalValue = B(337);
  dim.DimColor = B(338);
  AssignUnlockedLayer(&dim.DimLayer, W(340));
  dim.DimTextProportional = B(342) == 'P' || B(342) == 1 ? 1 : 0;
  dim.DimTextBtwnSpace = Raw(343);
  s.AtbFont = Str(357);
  s.AtbDisplay = MapDisplay(B(379), s.AtbDisplay);
  s.AtbLabel = MapDisplay(B(381), s.AtbLabel);
  s.AtbColor = B(384);
  s.AtbSize = Raw(389);  // the later field wins over offset 385
  s.BackwardRedraw = B(393);
  text.SetFontName(Str(395));
  s.ShowDragImage = B(425);
  text.CharSpacing = Raw(427);
  text.LineSpacing = Raw(431);
  s.SnapNonEditLayer = B(435);
  s.Highlight = B(436);
  s.CursorFree = B(437);
  s.DisableLW = s.DisableLT = B(438);
  s.ShowUnits = B(440) == 0 ? 1 : 0;
  s.LeadingZeros = B(441) == 0 ? 1 : 0;
  // Codes 0, 1 and 2 become 2, 0 and 1; others keep the present choice.
  switch (W(442)) {
    case 0:
      s.ExplodeDestinationLayer = 2;
      break;
    case 1:
      s.ExplodeDestinationLayer = 0;
      break;
    case 2:
      s.ExplodeDestinationLayer = 1;
      break;
    default:
      break;
  }
  s.SnapPercentage = Raw(445);
  s.HatchBoundary = B(450);
  s.PolygonSides = W(461);
  s.SnapParallelOffset = Len(465);
  // Counted from the start of the file, not of the block.
  s.FilledFontDisplay = m_file.Byte(1069);
}

}  // namespace

// Takes the unit codes and, if settings is given, all settings of the block. With a null pointer
// it stops after the byte at at + 1. Codes out of range leave the container's values alone. The
// 469 bytes checked end with the last single, 4 bytes from offset 465.
void ReadKsdSettingsBlock(const KsdBytes& file, qsizetype at, Settings* settings, KsdContainer& container) {
  if (const int unit = file.Byte(at + 1); unit >= 1 && unit <= 5)
    container.unitCode = unit;
  if (settings == nullptr)
    return;
  if (const int display = file.Byte(at + 3); display >= 1 && display <= 6)
    container.displayUnit = display;
  // The whole block is checked before any setting changes.
  (void)file.Range(at, 469);
  (void)file.Byte(1069);
  // A number that is not finite can still throw inside Apply; working on a copy leaves the
  // caller's settings untouched then.
  Settings staged = *settings;
  // The container's unit code must be settled before this call, since it scales every length.
  SettingsBlock(file, at, staged, KsdUnitFactor(container.unitCode)).Apply();
  *settings = std::move(staged);
  // Reached only when the whole block was applied.
  container.settingsRead = true;
}

// Fills the container from scratch. Headerless files, empty ones and those starting with a zero
// byte are data from their first byte; others lead through the header to the settings and the
// data. Broken sizes or offsets throw KsdFormatError.
void ReadKsdContainer(const QByteArray& file, const QString& fileName, KsdHeaderMode mode, Settings* settings,
                      KsdContainer& container) {
  container = KsdContainer();
  if (mode == KsdHeaderMode::kHeaderless) {
    // Only component files state a unit at their end, and they are known by the last three letters
    // of the name in either case.
    if (fileName.right(3).compare(QLatin1String("CMP"), Qt::CaseInsensitive) == 0)
      container.unitCode = ComponentUnit(file);
    TakeData(file, 0, container);
    return;
  }
  const KsdBytes bytes(file);
  // The test for an empty file must come first, as reading byte 0 of it would throw.
  if (file.isEmpty() || bytes.Byte(0) == 0) {
    TakeData(file, 0, container);
    return;
  }
  if (file.size() < kKsdHeaderBytes)
    throw KsdFormatError{
        QStringLiteral("The file is shorter than the %1-byte drawing header.").arg(kKsdHeaderBytes)};
  const qint32 dataOffset = bytes.Int32(1);
  // An offset equal to the file size is allowed and means no data, while the settings offset below
  // must have at least one byte behind it.
  if (dataOffset < 0 || dataOffset > file.size())
    throw KsdFormatError{QStringLiteral("The data offset %1 lies outside the file (%2 bytes).")
                             .arg(dataOffset)
                             .arg(file.size())};
  // A non-zero word at 87 announces a settings block, whose offset follows at 89.
  if (bytes.UInt16(87) != 0) {
    const qint32 settingsOffset = bytes.Int32(89);
    if (settingsOffset < 0 || settingsOffset >= file.size())
      throw KsdFormatError{QStringLiteral("The settings offset %1 lies outside the file (%2 bytes).")
                               .arg(settingsOffset)
                               .arg(file.size())};
    try {
      ReadKsdSettingsBlock(bytes, settingsOffset, settings, container);
    } catch (const KsdFormatError&) {
      // Replaces the error from inside the block by one that tells where the block lies in the
      // file.
      throw KsdFormatError{
          QStringLiteral("The settings block at offset %1 is cut short.").arg(settingsOffset)};
    }
  }
  TakeData(file, dataOffset, container);
}

// Reads the extents from the header alone, without the records. A file without a full header gives
// a default rectangle, but an extent that is not a finite number throws.
CFRect GetKsdExtents(const QByteArray& file) {
  const KsdBytes bytes(file);
  if (file.size() < kKsdHeaderBytes || bytes.Byte(0) == 0)
    return CFRect();
  double scale = 1.0;
  if (bytes.UInt16(87) != 0) {
    KsdContainer unit;
    const qint32 at = bytes.Int32(89);
    // Two bytes are enough, because with null settings the block reader goes no further than at +
    // 1. An offset outside the file leaves the default unit in place.
    if (at >= 0 && at + 2 <= file.size())
      ReadKsdSettingsBlock(bytes, at, nullptr, unit);
    scale = KsdUnitFactor(unit.unitCode);
  }
  // The four singles are not passed in file order: 78 goes before 74.
  return CFRect(bytes.Single(70) * scale, bytes.Single(78) * scale, bytes.Single(74) * scale,
                bytes.Single(82) * scale);
}
