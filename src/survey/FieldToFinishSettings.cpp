/*
 * Converts the label variables to and from a byte record of fixed layout and holds the one
 * settings object of the program. FromRecord and ToRecord use the same offsets and must stay
 * mirror images, since a field moved in one of them alone would be read from the wrong bytes.
 * Changing an offset also changes how records stored earlier are understood.
 */
#include "survey/FieldToFinishSettings.h"

#include <QtGlobal>

#include <cstring>

namespace {

// Byte offsets of the stored record (little-endian, the layout labelled points keep).
constexpr int kTextScale = 0;
constexpr int kCompScaleFactor = 8;
constexpr int kCompScale = 16;
constexpr int kRotateElev = 24;
constexpr int kUseElevMarker = 28;
constexpr int kDecimalValue = 32;
constexpr int kComponentLayer = 36;
constexpr int kReserved = 40;
constexpr int kQuadrant = 44;
// Four integers from 60 end at 76; bytes 76 to 79 stay unused, so the doubles that follow start at
// a multiple of 8.
constexpr int kColor = 60;
constexpr int kOffset = 80;  // 4 x 24 bytes: 8 unused, then x and y
constexpr int kLayer = 176;
constexpr int kDisplay = 192;
constexpr int kSize = 208;
constexpr int kSlant = 240;
constexpr int kScreenSize = 272;

// Ties four of the offsets to the F2FVarsField constants, so moving one without the other stops
// the build.
static_assert(kDisplay == F2FVarsField::kLabelDisplay && kSize == F2FVarsField::kLabelSize &&
              kScreenSize == F2FVarsField::kUseScreenSizeText &&
              kUseElevMarker == F2FVarsField::kUseElevMarker);

// Copying the bytes avoids reading through a misaligned pointer. The range is not checked: offset
// plus the size of T must lie within the record.
template <class T>
T Read(const F2FVarsRecord& record, int offset) {
  T value{};
  std::memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

template <class T>
void Write(F2FVarsRecord& record, int offset, T value) {
  std::memcpy(record.data() + offset, &value, sizeof value);
}

}  // namespace

F2FVars F2FVars::FromRecord(const F2FVarsRecord& record) {
  F2FVars v;
  v.TextScaleFactor = Read<double>(record, kTextScale);
  v.CompScaleFactor = Read<double>(record, kCompScaleFactor);
  v.CompScale = Read<double>(record, kCompScale);
  v.RotateElev = Read<qint32>(record, kRotateElev);
  v.UseElevMarker = Read<qint32>(record, kUseElevMarker);
  v.DecimalValue = Read<qint32>(record, kDecimalValue);
  v.ComponentLayer = Read<qint32>(record, kComponentLayer);
  v.Reserved = Read<qint32>(record, kReserved);
  for (int k = 0; k < 4; ++k) {
    v.LabelQuadrant[k] = Read<qint32>(record, kQuadrant + 4 * k);
    v.LabelColor[k] = Read<qint32>(record, kColor + 4 * k);
    // For k = 1 x is read at 80 + 24 + 8 = 112 and y at 120.
    v.LabelOffset[k] =
        CFPoint(Read<double>(record, kOffset + 24 * k + 8), Read<double>(record, kOffset + 24 * k + 16));
    v.LabelLayer[k] = Read<qint32>(record, kLayer + 4 * k);
    v.LabelDisplay[k] = Read<qint32>(record, kDisplay + 4 * k);
    v.LabelSize[k] = Read<double>(record, kSize + 8 * k);
    v.LabelSlant[k] = Read<double>(record, kSlant + 8 * k);
  }
  v.UseScreenSizeText = Read<qint32>(record, kScreenSize);
  return v;
}

F2FVarsRecord F2FVars::ToRecord() const {
  // Starting from zeros gives the unused bytes a fixed value, so equal variables give equal
  // records.
  F2FVarsRecord record{};
  // The type is named in each call because it fixes how many bytes are written; deduced from the
  // member, it could change with the member's declaration.
  Write<double>(record, kTextScale, TextScaleFactor);
  Write<double>(record, kCompScaleFactor, CompScaleFactor);
  Write<double>(record, kCompScale, CompScale);
  Write<qint32>(record, kRotateElev, RotateElev);
  Write<qint32>(record, kUseElevMarker, UseElevMarker);
  Write<qint32>(record, kDecimalValue, DecimalValue);
  Write<qint32>(record, kComponentLayer, ComponentLayer);
  Write<qint32>(record, kReserved, Reserved);
  for (int k = 0; k < 4; ++k) {
    Write<qint32>(record, kQuadrant + 4 * k, LabelQuadrant[k]);
    Write<qint32>(record, kColor + 4 * k, LabelColor[k]);
    Write<double>(record, kOffset + 24 * k + 8, LabelOffset[k].x);
    Write<double>(record, kOffset + 24 * k + 16, LabelOffset[k].y);
    Write<qint32>(record, kLayer + 4 * k, LabelLayer[k]);
    Write<qint32>(record, kDisplay + 4 * k, LabelDisplay[k]);
    Write<double>(record, kSize + 8 * k, LabelSize[k]);
    Write<double>(record, kSlant + 8 * k, LabelSlant[k]);
  }
  Write<qint32>(record, kScreenSize, UseScreenSizeText);
  return record;
}

FieldToFinishSettings& GetFieldToFinishSettings() {
  // Made on the first call and kept until the program ends; callers share this one object, so a
  // change through the reference is seen by all of them.
  static FieldToFinishSettings settings;
  return settings;
}
