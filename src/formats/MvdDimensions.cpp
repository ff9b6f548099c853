// The dimension property sub-records of MVD objects, written into the
// dimension's or leader's settings record.
#include "formats/MvdReader.h"

#include "config/DimSettings.h"
#include "entities/CDrawObject.h"
#include "entities/CLeader.h"
#include "entities/DimensionCapable.h"
#include "util/EntityTypeCodes.h"

#include <cstring>

namespace {

// The fixed part of a text property before the dimension font.
constexpr int kFontFixedPartLength = 74;
// Counted from the start of the property bytes, like the offsets At takes, not from the end of the
// fixed part.
constexpr qsizetype kFontOffset = 140;

// A byte, 16-bit value or double at an offset of the property data.
struct At {
  // A view that owns nothing: the property data must outlive the At. Each read opens its own
  // MVDBuffer and seeks, so reads can come in any order.
  QByteArrayView bytes;
  [[nodiscard]] int Byte(qsizetype at) const {
    MVDBuffer in(bytes);
    in.Seek(at);
    return in.Byte();
  }
  [[nodiscard]] int Int16(qsizetype at) const {
    MVDBuffer in(bytes);
    in.Seek(at);
    return in.Int16();
  }
  [[nodiscard]] double Double(qsizetype at) const {
    MVDBuffer in(bytes);
    in.Seek(at);
    return in.Double();
  }
};

// Sets unit and decimal mode together. The values set before the switch are the fallback, so a
// code outside 0 to 8 ends as code 2 does: unit 2, mode 1. Codes 3, 4 and 5 are the ones that turn
// the mode to 0.
void SetUnit(DimSettings& s, int code) {
  s.DimDecimalMode = 1;
  s.DimUnit = 2;
  switch (code) {
    case 0: s.DimUnit = 1; break;
    case 1: s.DimUnit = 6; break;
    case 2: s.DimUnit = 2; break;
    case 3: s.DimUnit = 1; s.DimDecimalMode = 0; break;
    case 4:
    case 5: s.DimUnit = 6; s.DimDecimalMode = 0; break;
    case 6: s.DimUnit = 3; break;
    case 7: s.DimUnit = 4; break;
    case 8: s.DimUnit = 5; break;
    default: break;
  }
}

}  // namespace

// Offsets count from the start of the property: a 16-bit length stands at 2, the data begins at 4,
// and any strings follow at 4 + length. The changes go into a copy of the settings, which is
// stored once, either at the end or inside the cases that also read strings. An object that is no
// dimension is left alone.
void MVDRead::ApplyDimProperty(QByteArrayView bytes, int code, CDrawObject& object) {
  auto* dimension = dynamic_cast<IDimensionObject*>(&object);
  if (dimension == nullptr)
    return;
  DimSettings s = dimension->GetDimSettings();
  const At at{bytes};
  bool settingsChanged = true;
  switch (code) {
    case 4: {
      // The file's numbering differs from DimDirection's: 1, 2, 3, 4 become 2, 0, 1, 3. Any other
      // value keeps the direction the object already had.
      switch (at.Byte(4)) {
        case 1: s.DimDirection = 2; break;
        case 2: s.DimDirection = 0; break;
        case 3: s.DimDirection = 1; break;
        case 4: s.DimDirection = 3; break;
        default: break;
      }
      s.TextPlacement = at.Byte(5) == 1 ? 1 : 0;
      s.DimLineAngle = at.Double(7);
      break;
    }
    case 7:
      // The fields are packed without alignment: two bytes, then doubles at 6, 14 and 22.
      s.ProximityFixed = at.Byte(4);
      s.ExtStretch = at.Byte(5);
      s.ExtOffset = at.Double(6);
      s.ExtBelow = at.Double(14);
      s.ExtAbove = at.Double(22);
      break;
    case 8:
      // The six values stand 8 bytes apart, and just the first two bytes of each step are read.
      s.DimLineDisplay = at.Int16(4);
      s.ArrowDisplay1 = at.Int16(12);
      s.ArrowDisplay2 = at.Int16(20);
      s.ExtDisplay1 = at.Int16(28);
      s.ExtDisplay2 = at.Int16(36);
      s.TextDisplay = at.Int16(44);
      break;
    case 6:
    case 25: {
      const int type = at.Byte(4);
      // An arrow type outside 0 to 6 falls back to 0.
      s.ArrowType = type >= 0 && type <= 6 ? type : 0;
      s.ArrowAngle = at.Double(5);
      s.ArrowLength = at.Double(13);
      s.ArrowLocationType = at.Byte(21) == 1 ? 1 : 0;
      break;
    }
    case 22:
      s.DimShowUnits = at.Int16(4);
      s.DimLeadingZeros = at.Int16(6);
      s.DimShowDash = at.Int16(8);
      s.DimDecimalValue = at.Byte(12);
      s.DimFractionalValue = at.Byte(13);
      SetUnit(s, at.Int16(14));
      break;
    case 3: {
      const int length = at.Int16(2);
      s.ShoulderLength = at.Double(4);
      // Stored here, ahead of the leader text, so the flag is cleared to keep the end of the
      // method from storing again.
      dimension->SetDimSettings(s);
      settingsChanged = false;
      if (object.GetTypeCode() == EntityType::kLeader) {
        MVDBuffer in(bytes);
        // With a length of 8 the string count is at 12. Just the first string is used, and a count
        // of 0 leaves the leader's text as it was.
        in.Seek(4 + length);
        const int has = in.Int16();
        if (has >= 1) {
          const int n = in.UInt16();
          static_cast<CLeader&>(object).SetText(QString::fromLatin1(in.Bytes(n)));
        }
      }
      break;
    }
    case 5:
    case 24: {
      const int length = at.Int16(2);
      s.DimTextSize = at.Double(4);
      s.TextInlineOffset = at.Double(12);
      // The sense is inverted: a zero byte gives 1, anything else 0.
      s.TextDirection = at.Byte(29) == 0 ? 1 : 0;
      const int prefixFlag = at.Int16(64);
      const int suffixFlag = at.Int16(66);
      const int replaceFlag = at.Int16(68);
      if (length > kFontFixedPartLength) {
        MVDBuffer in(bytes);
        in.Seek(kFontOffset);
        const QString font = in.Name(32);
        // Cut to one byte less than the array, which is zeroed first, so the name stays
        // zero-terminated.
        const QByteArray latin = font.toLatin1().left(int(sizeof(s.DimFont)) - 1);
        std::memset(s.DimFont, 0, sizeof(s.DimFont));
        std::memcpy(s.DimFont, latin.constData(), size_t(latin.size()));
      }
      MVDBuffer in(bytes);
      in.Seek(4 + length);
      const int strings = in.UInt16();
      QString texts[3];
      // The strings come as prefix, suffix, replacement; missing ones stay empty and those past
      // the third are dropped.
      for (int i = 0; i < strings; ++i) {
        const int n = in.UInt16();
        const QString text = QString::fromLatin1(in.Bytes(n));
        if (i < 3)
          texts[i] = text;
      }
      dimension->SetDimSettings(s);
      settingsChanged = false;
      QString prefix = texts[0], suffix = texts[1], replacing = texts[2];
      if (replaceFlag != 0) {
        prefix.clear();
        suffix.clear();
        // A replacement that is switched on but empty is passed as one space, so it differs from
        // having no replacement.
        if (replacing.isEmpty())
          replacing = QStringLiteral(" ");
      } else if (prefixFlag == 0 && suffixFlag == 0) {
        break;  // the dimension keeps its texts
      } else {
        // A prefix or suffix counts only when its own flag is set: strings "R" and "mm" with flags
        // 1 and 0 give prefix "R" and no suffix.
        if (prefixFlag == 0)
          prefix.clear();
        if (suffixFlag == 0)
          suffix.clear();
      }
      dimension->SetDimTexts(replacing, prefix, suffix);
      break;
    }
    default: settingsChanged = false; break;
  }
  if (settingsChanged)
    dimension->SetDimSettings(s);
}
