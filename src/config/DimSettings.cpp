// The dimension settings record: defaults and its stored 888-byte layout.
#include "config/DimSettings.h"

#include "config/CTextSettings.h"
#include "config/RawRecord.h"
#include "geometry/CFSize.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Calls visit(offset, field) for every stored scalar field of the block, in
// layout order; character and byte blocks are handled by the callers.
template <class Record, class Visit>
void VisitFields(Record& r, Visit&& visit) {
  // Offsets are bytes from the record's start and are part of the stored format, so they must not
  // move. ToRaw and FromRaw share this one table, which keeps writing and reading in step. Each
  // member's type sets how many bytes are moved, so changing a type changes the format as well.
  visit(0, r.DimColor);
  visit(4, r.DimLayer);
  visit(8, r.TextDisplay);
  visit(12, r.TextPlacement);
  visit(16, r.TextDirection);
  visit(20, r.TextCentered);
  visit(24, r.DimTextSize);
  visit(32, r.DimTextSlant);
  visit(40, r.DimTextAspect);
  visit(48, r.TextInlineOffset);
  visit(56, r.TextAboveOffset);
  visit(64, r.DimReserved1);
  visit(72, r.DimTextBtwnSpace);
  visit(80, r.DimTextProportional);
  visit(84, r.DimTextBold);
  visit(124, r.TextTol);
  visit(128, r.TextTolLower);
  visit(136, r.TextTolUpper);
  visit(144, r.TextTolFixed);
  visit(152, r.TextTolMult);
  visit(160, r.TextTolDecimalValue);
  visit(164, r.TextTolFractionalValue);
  visit(168, r.ExtOffset);
  visit(176, r.ExtBelow);
  visit(184, r.ExtAbove);
  visit(192, r.ExtStretch);
  visit(196, r.ExtDisplay1);
  visit(200, r.ExtDisplay2);
  visit(204, r.ArrowType);
  visit(208, r.ArrowLength);
  visit(216, r.ArrowAngle);
  visit(224, r.ArrowLocationType);
  visit(228, r.ArrowDisplay1);
  visit(232, r.ArrowDisplay2);
  visit(236, r.ProximityFixed);
  visit(240, r.DimDirection);
  visit(244, r.DimLineDisplay);
  visit(248, r.DimLineAngle);
  visit(256, r.DimReserved2);
  visit(264, r.ShoulderLength);
  visit(272, r.DimTextLineSpacing);
  visit(280, r.DimUnit);
  visit(284, r.DimAngularDegree);
  visit(288, r.DimDecimalMode);
  visit(292, r.DimDecimalValue);
  visit(296, r.DimFractionalValue);
  visit(300, r.DimLeadingZeros);
  visit(304, r.DimShowUnits);
  visit(308, r.DimShowDash);
  visit(312, r.TextOffsetX);
  visit(320, r.TextOffsetY);
  // The jump from 320 to 584 leaves room for the reserved block at 328, which ToRaw and FromRaw
  // copy themselves.
  visit(584, r.DimTextFilled);
  // Four arrays lie one after the other, each with room for six 4-byte entries. Part 2, for
  // example, has its colour flag at 596 and its colour at 620.
  for (int part = 0; part < DimSettings::kPartCount; ++part) {
    visit(588 + 4 * part, r.PartColorSet[part]);
    visit(612 + 4 * part, r.PartColor[part]);
    visit(636 + 4 * part, r.PartWidthSet[part]);
    visit(660 + 4 * part, r.PartWidth[part]);
  }
  visit(684, r.DimBlotOut);
  visit(688, r.DimAuxiliary);
  visit(704, r.TextBoxCorner1.x);
  visit(712, r.TextBoxCorner1.y);
  visit(728, r.TextBoxCorner2.x);
  visit(736, r.TextBoxCorner2.y);
  visit(744, r.LeaderTextJust);
  visit(748, r.LeaderEntityOption);
  visit(752, r.LeaderTextVerticalPosition);
  visit(756, r.UseLeaderArrows);
  visit(760, r.LeaderArrowType);
  visit(768, r.LeaderArrowLength);
  visit(776, r.LeaderArrowAngle);
  visit(784, r.ShowSecondaryDimension);
  visit(788, r.SecondaryUnit);
  visit(792, r.ArcLengthMode);
  visit(796, r.AngularArcLengthSymbolPosition);
  visit(800, r.DimReserved3);
  visit(808, r.ArcPointSet);
  visit(816, r.ArcPointX);
  visit(824, r.ArcPointY);
  visit(832, r.UseDimShoulder);
  visit(840, r.DimShoulderLength);
  visit(848, r.DimShowInchesLessThanFoot);
  visit(852, r.DimTextReserved);
  visit(856, r.RadDiaSuppressLineToCenter);
  visit(860, r.RadDiaStringIncludeSymbology);
  visit(864, r.OrdinateType);
  visit(868, r.OrdinateShoulder);
  visit(872, r.OrdinateShoulderAngle);
  // The two corners start 24 bytes apart, but only x and y of each are visited.
  visit(880, r.DimReserved4);
}

// The font name must end before offset 124, where TextTol begins.
constexpr int kFontOffset = 88;
constexpr int kReservedBlockOffset = 328;
// Stored marks for "no override": -1 in a flag and -99999 in a value. The part getters below
// translate them, so callers should not read the arrays directly.
constexpr int kUnsetPartFlag = -1;
constexpr int kUnsetPartValue = -99999;
constexpr double kFallbackDimTextSize = 0.25;

}  // namespace

// Any number other than 1 or 2, negative ones included, gives Single, so a damaged setting still
// yields a valid mode.
DimMode DimModeOf(int setting) {
  switch (setting) {
    case 1:
      return DimMode::Partitioned;
    case 2:
      return DimMode::Cumulative;
    default:
      return DimMode::Single;
  }
}

DimSettings::DimSettings() {
  SetFontNameString(QStringLiteral("Arial"));
  // Leader arrows start out equal to the dimension arrows, whose defaults are already in place
  // when the constructor body runs.
  LeaderArrowType = ArrowType;
  LeaderArrowLength = ArrowLength;
  LeaderArrowAngle = ArrowAngle;
}

// Returns the position just past the name's terminator, so a caller can go on reading the data
// behind it. That position counts the full name even when only kMaxFontName bytes of it are kept.
// A null name changes nothing and returns null.
const char* DimSettings::SetFontName(const char* name) {
  if (!name)
    return nullptr;
  const size_t length = std::strlen(name);
  // Clearing the whole buffer first supplies the terminator and keeps the end of a longer old name
  // from remaining, which would otherwise reach the stored record.
  std::memset(DimFont, 0, sizeof(DimFont));
  std::memcpy(DimFont, name, std::min<size_t>(length, kMaxFontName));
  return name + length + 1;
}

void DimSettings::SetFontNameString(const QString& name) {
  // The limit applies to the encoded bytes and leaves one for the terminator, which the memset
  // provides.
  const QByteArray bytes = Windows1252::EncodeEscapedWithin(name, kFontSize - 1);
  std::memset(DimFont, 0, sizeof(DimFont));
  std::memcpy(DimFont, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString DimSettings::GetFontName() const {
  // The bounded length keeps the read inside the buffer even if no terminator is there.
  return Windows1252::DecodeEscaped(DimFont, static_cast<qsizetype>(qstrnlen(DimFont, kFontSize)));
}

void DimSettings::ClearPartOverrides() {
  ClearPartColors();
  ClearPartWidths();
}

// Resets to 0 rather than to the -1 and -99999 marks; the getters treat both forms as no override.
void DimSettings::ClearPartColors() {
  std::fill(std::begin(PartColorSet), std::end(PartColorSet), 0);
  std::fill(std::begin(PartColor), std::end(PartColor), 0);
}

void DimSettings::ClearPartWidths() {
  std::fill(std::begin(PartWidthSet), std::end(PartWidthSet), 0);
  std::fill(std::begin(PartWidth), std::end(PartWidth), 0);
}

// Not const, because a flag other than -1, 0 or 1 is repaired in place: a stored 7 becomes 0 and
// counts as not set. The part must lie between 0 and kPartCount - 1; nothing here checks it.
bool DimSettings::IsPartColorSet(int part) {
  int& flag = PartColorSet[part];
  if (flag == kUnsetPartFlag)
    return false;
  if (flag != 0 && flag != 1)
    flag = 0;
  return flag == 1;
}

// Reads the flag more loosely than the colour test: any value except 0 and -1 counts as set, and
// nothing is repaired.
bool DimSettings::IsPartWidthSet(int part) const {
  const int flag = PartWidthSet[part];
  return flag != kUnsetPartFlag && flag != 0;
}

// Does not look at the flag, so a 0 may be a real value or an unset one; IsPartColorSet tells them
// apart.
int DimSettings::GetPartColor(int part) const {
  return PartColor[part] == kUnsetPartValue ? 0 : PartColor[part];
}

int DimSettings::GetPartWidth(int part) const {
  return PartWidth[part] == kUnsetPartValue ? 0 : PartWidth[part];
}

void DimSettings::CopyLeaderSettings(const DimSettings& other) {
  DimColor = other.DimColor;
  DimLayer = other.DimLayer;
  DimTextAspect = other.DimTextAspect;
  ShoulderLength = other.ShoulderLength;
  // Just the parts a leader draws are taken over; overrides of the remaining parts keep their own
  // values.
  for (const int part : {kPartText, kPartDimLine, kPartLeaderArrows}) {
    PartColorSet[part] = other.PartColorSet[part];
    PartColor[part] = other.PartColor[part];
    PartWidthSet[part] = other.PartWidthSet[part];
    PartWidth[part] = other.PartWidth[part];
  }
  LeaderEntityOption = other.LeaderEntityOption;
  UseLeaderArrows = other.UseLeaderArrows;
  // Tests the value copied a line earlier, so the other record decides which arrow set is in use.
  // Only that set is copied and this record's other set stays.
  if (UseLeaderArrows != 0) {
    LeaderArrowType = other.LeaderArrowType;
    LeaderArrowLength = other.LeaderArrowLength;
    LeaderArrowAngle = other.LeaderArrowAngle;
  } else {
    ArrowType = other.ArrowType;
    ArrowLength = other.ArrowLength;
    ArrowAngle = other.ArrowAngle;
  }
  LeaderTextJust = other.LeaderTextJust;
  LeaderTextVerticalPosition = other.LeaderTextVerticalPosition;
  SetFontName(other.DimFont);
  TextInlineOffset = other.TextInlineOffset;
  DimTextSize = other.DimTextSize;
  DimTextProportional = other.DimTextProportional;
  DimTextBold = other.DimTextBold;
  DimTextSlant = other.DimTextSlant;
  DimTextBtwnSpace = other.DimTextBtwnSpace;
  DimTextLineSpacing = other.DimTextLineSpacing;
  DimTextFilled = other.DimTextFilled;
  DimTextReserved = other.DimTextReserved;
  RadDiaSuppressLineToCenter = other.RadDiaSuppressLineToCenter;
  RadDiaStringIncludeSymbology = other.RadDiaStringIncludeSymbology;
  OrdinateType = other.OrdinateType;
  OrdinateShoulder = other.OrdinateShoulder;
  OrdinateShoulderAngle = other.OrdinateShoulderAngle;
  DimReserved4 = other.DimReserved4;
}

void DimSettings::SetTextSettings(const CTextSettings& text) {
  SetFontNameString(text.GetFontName());
  // Of the character size just the height is taken over; the proportions come with the aspect.
  DimTextSize = text.CharSize.cy;
  LeaderTextJust = text.Justification;
  DimTextProportional = text.Proportional;
  DimTextBold = text.Bold;
  DimTextSlant = text.Slant;
  DimTextAspect = text.GetAspect();
  DimTextBtwnSpace = text.CharSpacing;
  DimTextLineSpacing = text.LineSpacing;
  DimTextFilled = text.Filled;
  DimTextReserved = text.Spare2;
}

void DimSettings::Scale(const CFSize& factors) {
  // Lengths in this list follow the horizontal factor, those in the next list the vertical one.
  // Angles, the aspect and the line spacing are not scaled.
  for (double* along :
       {&DimTextSize, &TextInlineOffset, &ArrowLength, &ShoulderLength, &TextOffsetX, &DimShoulderLength})
    *along *= factors.cx;
  for (double* across : {&TextAboveOffset, &ExtOffset, &ExtBelow, &ExtAbove, &TextOffsetY})
    *across *= factors.cy;
  // Must run after ArrowLength has been scaled. With cx = 2, an arrow length of 0.2 and a leader
  // arrow length of 0.3, the latter becomes 0.6 when leader arrows are in use and otherwise 0.4,
  // the scaled arrow length.
  if (UseLeaderArrows != 0)
    LeaderArrowLength *= factors.cx;
  else
    LeaderArrowLength = ArrowLength;
}

QByteArray DimSettings::ToRaw() const {
  // Starting from zeros gives the bytes between the fields a fixed value, so equal settings
  // produce equal records.
  QByteArray bytes(kRawSize, '\0');
  RawRecord raw(bytes);
  VisitFields(*this, [&raw](int offset, const auto& field) { raw.Put(offset, field); });
  std::memcpy(bytes.data() + kFontOffset, DimFont, kFontSize);
  bytes[kFontOffset + kFontSize - 1] = '\0';
  std::memcpy(bytes.data() + kReservedBlockOffset, DimReservedBlock, sizeof(DimReservedBlock));
  return bytes;
}

void DimSettings::FromRaw(const QByteArray& stored) {
  // The present settings form the base and the stored bytes are laid over them, so fields beyond
  // the end of a shorter record keep the values they have now.
  QByteArray bytes = ToRaw();
  RawRecord::Overlay(bytes, stored);
  const RawRecord raw(bytes);
  VisitFields(*this, [&raw](int offset, auto& field) {
    // The reference is stripped to get the member's own type, which makes each read as wide as the
    // matching write in ToRaw.
    field = raw.Get<std::remove_reference_t<decltype(field)>>(offset);
  });
  std::memcpy(DimFont, bytes.constData() + kFontOffset, kFontSize);
  // Stored bytes may fill the whole font block, so the terminator is forced.
  DimFont[kFontSize - 1] = '\0';
  std::memcpy(DimReservedBlock, bytes.constData() + kReservedBlockOffset, sizeof(DimReservedBlock));
}

void ScaleDimSettingsToTextSize(DimSettings& settings, double height) {
  // Written as a negation so that NaN, for which every comparison is false, also ends up at the
  // 0.25 fallback.
  if (!(height > 0.0))
    height = kFallbackDimTextSize;
  const double old = settings.DimTextSize;
  // A record without a height (or a damaged one) has nothing to scale from:
  // dividing by it would fill the lengths with infinities.
  if (old > 0.0 && std::isfinite(old)) {
    // Keeps the lengths in proportion to the text: going from height 0.25 to 0.5 turns an arrow
    // length of 0.125 into 0.25. Leader arrow lengths and the text X and Y offsets are not
    // included.
    for (double* length :
         {&settings.ArrowLength, &settings.TextInlineOffset, &settings.TextAboveOffset, &settings.ExtOffset,
          &settings.ExtAbove, &settings.ExtBelow, &settings.ShoulderLength})
      *length = *length / old * height;
  }
  // Set even when the old height was unusable; in that case it is the only value that changes.
  settings.DimTextSize = height;
}
