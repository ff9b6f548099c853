// The text-attribute record: defaults and its stored 312-byte layout.
#include "config/CTextSettings.h"

#include "config/DimSettings.h"
#include "config/RawRecord.h"
#include "geometry/ScalarMath.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Shape values closer than this count as equal when texts are compared.
constexpr double kCompareTolerance = 0.01;

}  // namespace

// Only the font name needs code here; the other fields start from the initialisers in the class.
CTextSettings::CTextSettings() {
  SetFontName(QStringLiteral("Arial"));
}

// The encoder gets a limit of 79 bytes, and the copy below relies on it, so byte 80 stays the
// terminator. Clearing the whole array first removes the tail of a longer earlier name, which
// ToRaw would otherwise store.
void CTextSettings::SetFontName(const QString& name) {
  const QByteArray bytes = Windows1252::EncodeEscapedWithin(name, kFontNameSize - 1);
  std::memset(FontName, 0, sizeof(FontName));
  std::memcpy(FontName, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The length search stops after 80 bytes, so a name array filled without a terminator is not read
// past its end.
QString CTextSettings::GetFontName() const {
  return Windows1252::DecodeEscaped(FontName, static_cast<qsizetype>(qstrnlen(FontName, kFontNameSize)));
}

// Each field goes to a fixed byte offset that FromRaw must mirror exactly. Bytes between fields,
// such as 129 to 131 after the one-byte Justification, stay zero, so equal fields give equal
// records.
QByteArray CTextSettings::ToRaw() const {
  QByteArray bytes(kRawSize, '\0');
  RawRecord raw(bytes);
  std::memcpy(bytes.data(), FontName, kFontNameSize);
  // FontName is public and may have been filled to its last byte, so the stored copy is terminated
  // here regardless.
  bytes[kFontNameSize - 1] = '\0';
  raw.Put(80, Angle);
  raw.Put(96, CharSize.cx);
  raw.Put(104, CharSize.cy);
  raw.Put(112, Aspect);
  raw.Put(120, Slant);
  bytes[128] = Justification;
  raw.Put(132, Proportional);
  raw.Put(136, CharSpacing);
  raw.Put(144, LineSpacing);
  raw.Put(152, Filled);
  raw.Put(156, Bold);
  raw.Put(160, ColorIndex);
  raw.Put(164, Layer);
  raw.Put(168, LineType);
  // The bool is widened to an int because FromRaw reads an int at this offset.
  raw.Put(184, WrapBox.left);
  raw.Put(192, WrapBox.top);
  raw.Put(200, WrapBox.right);
  raw.Put(208, WrapBox.bottom);
  raw.Put(216, static_cast<int>(WrapBox.hasPoints ? 1 : 0));
  raw.Put(224, WordWrap);
  raw.Put(228, BlotOut);
  raw.Put(232, BlotOutColor);
  raw.Put(240, SpaceWidth);
  raw.Put(256, BoxMin.x);
  raw.Put(264, BoxMin.y);
  raw.Put(280, BoxMax.x);
  raw.Put(288, BoxMax.y);
  raw.Put(296, Underline);
  raw.Put(300, Spare1);
  raw.Put(304, Spare2);
  return bytes;
}

// Starting from the current record lets a short input leave the later fields alone. With 160
// stored bytes everything up to Bold (156 to 159) is replaced, while ColorIndex at 160 and what
// follows get their own old values back.
void CTextSettings::FromRaw(const QByteArray& stored) {
  QByteArray bytes = ToRaw();
  RawRecord::Overlay(bytes, stored);
  const RawRecord raw(bytes);
  std::memcpy(FontName, bytes.constData(), kFontNameSize);
  // The stored name may fill all 80 bytes, so the terminator is set after the copy.
  FontName[kFontNameSize - 1] = '\0';
  Angle = raw.Get<double>(80);
  CharSize.cx = raw.Get<double>(96);
  CharSize.cy = raw.Get<double>(104);
  Aspect = raw.Get<double>(112);
  Slant = raw.Get<double>(120);
  Justification = bytes[128];
  Proportional = raw.Get<int>(132);
  CharSpacing = raw.Get<double>(136);
  LineSpacing = raw.Get<double>(144);
  Filled = raw.Get<int>(152);
  Bold = raw.Get<int>(156);
  ColorIndex = raw.Get<int>(160);
  Layer = raw.Get<int>(164);
  LineType = raw.Get<int>(168);
  WrapBox.left = raw.Get<double>(184);
  WrapBox.top = raw.Get<double>(192);
  WrapBox.right = raw.Get<double>(200);
  WrapBox.bottom = raw.Get<double>(208);
  WrapBox.hasPoints = raw.Get<int>(216) != 0;
  WordWrap = raw.Get<int>(224);
  BlotOut = raw.Get<int>(228);
  BlotOutColor = raw.Get<int>(232);
  SpaceWidth = raw.Get<double>(240);
  BoxMin.x = raw.Get<double>(256);
  BoxMin.y = raw.Get<double>(264);
  BoxMax.x = raw.Get<double>(280);
  BoxMax.y = raw.Get<double>(288);
  Underline = raw.Get<int>(296);
  Spare1 = raw.Get<int>(300);
  Spare2 = raw.Get<int>(304);
}

// The size counts as unset only when width and height both hold the marker. A size of 2 by 4 gives
// 0.5 whatever Aspect holds.
double CTextSettings::GetAspect() const {
  if (CharSize.cx != kDiffersNumber || CharSize.cy != kDiffersNumber)
    return CharSize.cx / CharSize.cy;
  return Aspect;
}

// The height is kept and the width follows: height 4 and factor 0.5 give width 2, from which
// GetAspect returns 0.5 again.
void CTextSettings::SetAspect(double factor) {
  if (CharSize.cx == kDiffersNumber && CharSize.cy == kDiffersNumber)
    return;
  CharSize.cx = CharSize.cy * factor;
  Aspect = 1.0;
}

// Names are compared up to their terminator, so bytes behind it do not matter. Because numbers
// match within a tolerance, equality does not carry over: a record may equal two others that
// differ from each other.
bool CTextSettings::IsEqual(const CTextSettings& other) const {
  return std::strncmp(FontName, other.FontName, kFontNameSize) == 0 &&
         DoublesEqual(Angle, other.Angle, kCompareTolerance) &&
         DoublesEqual(CharSize.cy, other.CharSize.cy, kCompareTolerance) &&
         DoublesEqual(Slant, other.Slant, kCompareTolerance) &&
         DoublesEqual(Aspect, other.Aspect, kCompareTolerance) &&
         DoublesEqual(CharSpacing, other.CharSpacing, kCompareTolerance) &&
         DoublesEqual(LineSpacing, other.LineSpacing, kCompareTolerance) &&
         Justification == other.Justification && Proportional == other.Proportional && Bold == other.Bold &&
         ColorIndex == other.ColorIndex && LineType == other.LineType && Underline == other.Underline &&
         Filled == other.Filled && WordWrap == other.WordWrap && Spare2 == other.Spare2 &&
         BlotOut == other.BlotOut;
}

// Each field type has its own marker, and a field holding it is skipped. Layer, the blot-out
// colour, the boxes and the blank width are not taken over at all.
void CTextSettings::ApplySetFields(const CTextSettings& summary) {
  if (std::strncmp(summary.FontName, kDiffersName, kFontNameSize) != 0)
    std::memcpy(FontName, summary.FontName, kFontNameSize);
  const auto takeNumber = [](double& field, double value) {
    if (value != kDiffersNumber)
      field = value;
  };
  takeNumber(Angle, summary.Angle);
  takeNumber(Slant, summary.Slant);
  takeNumber(Aspect, summary.Aspect);
  takeNumber(CharSpacing, summary.CharSpacing);
  takeNumber(LineSpacing, summary.LineSpacing);
  // Width and height are taken as a pair, so a marker in one of them cannot end up beside a real
  // value in the other.
  if (summary.CharSize.cx != kDiffersNumber && summary.CharSize.cy != kDiffersNumber)
    CharSize = summary.CharSize;
  if (summary.Justification != kDiffersLetter)
    Justification = summary.Justification;
  const auto takeFlag = [](int& field, int value) {
    if (value != kDiffersFlag)
      field = value;
  };
  takeFlag(Proportional, summary.Proportional);
  takeFlag(Bold, summary.Bold);
  takeFlag(Underline, summary.Underline);
  takeFlag(Filled, summary.Filled);
  takeFlag(BlotOut, summary.BlotOut);
  takeFlag(WordWrap, summary.WordWrap);
  // Here -1 is an ordinary value: a ColorIndex of -1 is copied, whereas a Bold of -1 means the
  // texts differ.
  const auto takeInt = [](int& field, int value) {
    if (value != kDiffersInt)
      field = value;
  };
  takeInt(ColorIndex, summary.ColorIndex);
  takeInt(LineType, summary.LineType);
  takeInt(Spare1, summary.Spare1);
  takeInt(Spare2, summary.Spare2);
}

// Fields not assigned here, such as Angle, Justification and LineSpacing, keep their values, so
// the result also depends on what the record held before.
void CTextSettings::TakeFromDimSettings(const DimSettings& dim) {
  SetFontName(dim.GetFontName());
  CharSize.cx = dim.DimTextSize;
  CharSize.cy = dim.DimTextSize;
  Slant = dim.DimTextSlant;
  Aspect = dim.DimTextAspect;
  Proportional = dim.DimTextProportional;
  CharSpacing = dim.DimTextBtwnSpace;
  Bold = dim.DimTextBold;
  BlotOut = dim.DimBlotOut;
  BlotOutColor = dim.DimAuxiliary;  // the dimension's blot-out colour
}

void CTextSettings::Write(CArchive& ar) const {
  const QByteArray raw = ToRaw();
  ar << qint32(raw.size());
  ar.Write(raw.constData(), raw.size());
}

// The record changes only in the last step, so an exception leaves it as it was. A count of 0 is
// accepted and changes nothing.
void CTextSettings::Read(CArchive& ar) {
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  // Only the known bytes are kept; a longer stored record is passed over, so
  // a large count allocates nothing.
  const qint32 kept = std::min(count, qint32(kRawSize));
  QByteArray stored(kept, '\0');
  if (ar.Read(stored.data(), kept) != kept)
    throw CArchiveException(CArchiveException::endOfFile);
  // The archive must end up behind the whole stored record, or the next item would be read from
  // its middle. A count of 400 keeps 312 bytes and skips 88.
  if (count > kept)
    ar.Skip(count - kept);
  FromRaw(stored);
}
