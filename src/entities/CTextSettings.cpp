// The text-attribute record: defaults and its stored 312-byte layout.
#include "entities/CTextSettings.h"

#include "entities/RawRecord.h"
#include "platform/Windows1252.h"

#include <cstring>


CTextSettings::CTextSettings() { SetFontName(QStringLiteral("Arial")); }

// Encodes to Windows-1252 and cuts to kFontNameSize - 1 bytes, so the cleared array keeps a
// terminating null. Clearing all of it also keeps the tail of a longer earlier name out of ToRaw,
// which copies the whole array.
void CTextSettings::SetFontName(const QString& name) {
  const QByteArray bytes = Windows1252::Encode(name).left(kFontNameSize - 1);
  std::memset(FontName, 0, sizeof(FontName));
  std::memcpy(FontName, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString CTextSettings::GetFontName() const {
  // The scan stops at the array size, so a name filling every byte is still read within bounds.
  return Windows1252::Decode(FontName, static_cast<qsizetype>(qstrnlen(FontName, kFontNameSize)));
}

// Each field has a fixed byte offset that must match the one in FromRaw. The buffer starts zeroed,
// so gaps are stored as zeros: LineType ends at byte 172 and WrapBox begins at 184, leaving 172 to
// 183 zero.
QByteArray CTextSettings::ToRaw() const {
  QByteArray bytes(kRawSize, '\0');
  RawRecord raw(bytes);
  std::memcpy(bytes.data(), FontName, kFontNameSize);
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
  raw.Put(184, WrapBox.left);
  raw.Put(192, WrapBox.top);
  raw.Put(200, WrapBox.right);
  raw.Put(208, WrapBox.bottom);
  // Stored as a four-byte 0 or 1; FromRaw takes any non-zero value as true.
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

void CTextSettings::FromRaw(const QByteArray& stored) {
  // The buffer starts from the record's present values, so a field whose bytes the overlay leaves
  // alone reads back unchanged.
  QByteArray bytes = ToRaw();
  RawRecord::Overlay(bytes, stored);
  const RawRecord raw(bytes);
  std::memcpy(FontName, bytes.constData(), kFontNameSize);
  // Stored bytes may fill the whole name field, so the terminator is put back here.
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
