// The dimension settings record: defaults and its stored 888-byte layout.
#include "entities/DimSettings.h"

#include "entities/RawRecord.h"
#include "platform/Windows1252.h"

#include <cstring>

namespace {

// Calls visit(offset, field) for every stored scalar field of the block, in
// layout order; character and byte blocks are handled by the callers.
template <class Record, class Visit>
void VisitFields(Record& r, Visit&& visit) {
  // The offsets are the stored format, so changing one breaks records already saved. ToRaw and
  // FromRaw both walk this table, which keeps writing and reading in step. Offsets missing here
  // belong to the font block, the reserved block or padding.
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
  visit(584, r.DimTextFilled);
  // The four part arrays are stored one after another, not interleaved. Their starts lie 24 bytes
  // apart, which is room for six 4-byte entries: part 2 has its colour flag at 596 and its colour
  // at 620. A larger part count would run into the next array.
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
  visit(880, r.DimReserved4);
}

constexpr int kFontOffset = 88;
constexpr int kReservedBlockOffset = 328;

}  // namespace

// The leader arrow starts as a copy of the dimension arrow's defaults. The copy is made once, so a
// later change to ArrowType, ArrowLength or ArrowAngle does not reach the leader fields.
DimSettings::DimSettings() {
  SetFontNameString(QStringLiteral("Arial"));
  LeaderArrowType = ArrowType;
  LeaderArrowLength = ArrowLength;
  LeaderArrowAngle = ArrowAngle;
}

void DimSettings::SetFontNameString(const QString& name) {
  // Cutting after encoding limits the name in bytes, and Windows-1252 uses one byte per character,
  // so the cut cannot split one. One byte stays free for the terminator.
  const QByteArray bytes = Windows1252::Encode(name).left(kFontSize - 1);
  // Clearing the whole buffer supplies the terminator and keeps the tail of a longer previous name
  // out of the stored record.
  std::memset(DimFont, 0, sizeof(DimFont));
  std::memcpy(DimFont, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString DimSettings::GetFontName() const {
  // The bounded length stops the read at the end of the buffer even if no terminator is found.
  return Windows1252::Decode(DimFont, static_cast<qsizetype>(qstrnlen(DimFont, kFontSize)));
}

QByteArray DimSettings::ToRaw() const {
  // The buffer starts zeroed, so padding between fields is stored as zeros and equal settings give
  // equal bytes.
  QByteArray bytes(kRawSize, '\0');
  RawRecord raw(bytes);
  VisitFields(*this, [&raw](int offset, const auto& field) { raw.Put(offset, field); });
  std::memcpy(bytes.data() + kFontOffset, DimFont, kFontSize);
  bytes[kFontOffset + kFontSize - 1] = '\0';
  std::memcpy(bytes.data() + kReservedBlockOffset, DimReservedBlock, sizeof(DimReservedBlock));
  return bytes;
}

void DimSettings::FromRaw(const QByteArray& stored) {
  // The overlay starts from this object's own bytes because every field is read back below.
  // Whatever the stored data does not cover therefore keeps its present value instead of becoming
  // zero.
  QByteArray bytes = ToRaw();
  RawRecord::Overlay(bytes, stored);
  const RawRecord raw(bytes);
  VisitFields(*this, [&raw](int offset, auto& field) {
    // The member's declared type selects what is read at the offset, so changing a member's type
    // changes the format too.
    field = raw.Get<std::remove_reference_t<decltype(field)>>(offset);
  });
  std::memcpy(DimFont, bytes.constData() + kFontOffset, kFontSize);
  // Stored bytes may fill the whole font block, so the terminator is put back after the copy.
  DimFont[kFontSize - 1] = '\0';
  std::memcpy(DimReservedBlock, bytes.constData() + kReservedBlockOffset, sizeof(DimReservedBlock));
}
