// Linetype records: copying and comparing pattern elements, and the entries
// a drawing stores its linetypes in.
#include "entities/LinetypeFileLine.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"

#include <cmath>

namespace {

// A null list stays null in the copy, so a list that was not built yet does not turn into an empty
// one. Null entries are kept as null entries too, which leaves every object at the index it has in
// the source.
std::unique_ptr<CDrawObjectArray> CloneList(const std::unique_ptr<CDrawObjectArray>& list) {
  if (!list)
    return nullptr;
  auto copy = std::make_unique<CDrawObjectArray>();
  copy->Reserve(list->GetSize());
  for (const std::unique_ptr<CDrawObject>& object : *list)
    copy->Add(object ? object->Clone() : nullptr);
  return copy;
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A length-prefixed text of a drawing's linetype entry: int32 byte count, then the bytes.
void WriteCountedText(CArchive& ar, const QString& text) {
  // The text is encoded first because the count written is that of the encoded bytes, which can
  // differ from the number of characters in the QString.
  const QByteArray bytes = Windows1252::EncodeEscaped(text);
  ar << qint32(bytes.size());
  ar.Write(bytes.constData(), bytes.size());
}

QString ReadCountedText(CArchive& ar) {
  qint32 length = 0;
  ar >> length;
  // The count comes from the input. It has to be refused here when negative, since the cast to
  // quint64 below would turn -1 into 18446744073709551615.
  if (length < 0)
    throw CArchiveException(CArchiveException::generic);
  // Must come before the buffer is created, whose size is taken straight from the stored count.
  ar.CheckAvailable(quint64(length));
  QByteArray bytes(length, Qt::Uninitialized);
  if (ar.Read(bytes.data(), length) != length)
    throw CArchiveException(CArchiveException::endOfFile);
  return Windows1252::DecodeEscaped(bytes);
}

}  // namespace

DashStruct::DashStruct() = default;
DashStruct::DashStruct(double length) : Length(length) {}
DashStruct::~DashStruct() = default;
DashStruct::DashStruct(DashStruct&&) noexcept = default;
DashStruct& DashStruct::operator=(DashStruct&&) noexcept = default;

// Written out because the two unique_ptr lists cannot be copied by default. A field added to the
// struct has to be added here as well, or copies silently get its default value.
DashStruct::DashStruct(const DashStruct& other)
    : Name(other.Name), Font(other.Font), IsText(other.IsText), AnchorCentre(other.AnchorCentre),
      HasSize(other.HasSize), Length(other.Length), HasHeight(other.HasHeight), Height(other.Height),
      HasColor(other.HasColor), ColorIndex(other.ColorIndex), HasWidth(other.HasWidth), Width(other.Width),
      HasRotation(other.HasRotation), Rotation(other.Rotation), DrawLine(other.DrawLine),
      Decimals(other.Decimals), TextGap(other.TextGap), Geometry(CloneList(other.Geometry)),
      LabelText(CloneList(other.LabelText)), Extents(other.Extents) {}

// The whole copy is made before anything is assigned: if cloning an object throws, this element
// keeps its old contents.
DashStruct& DashStruct::operator=(const DashStruct& other) {
  if (this != &other) {
    DashStruct copy(other);
    *this = std::move(copy);
  }
  return *this;
}

bool DashStruct::operator==(const DashStruct& other) const {
  return Length == other.Length && SameText(Name, other.Name) && IsText == other.IsText &&
         SameText(Font, other.Font) && Rotation == other.Rotation && HasRotation == other.HasRotation &&
         AnchorCentre == other.AnchorCentre && HasSize == other.HasSize && Height == other.Height &&
         HasHeight == other.HasHeight && HasColor == other.HasColor && ColorIndex == other.ColorIndex &&
         HasWidth == other.HasWidth && Width == other.Width && Decimals == other.Decimals &&
         TextGap == other.TextGap && DrawLine == other.DrawLine && Extents == other.Extents;
}

// Spaces are negative and cancel dashes: 5, -3, 0, -3 gives -1, not the 11 units the pattern
// covers. An empty pattern gives 0.
double LinetypeFileLine::GetSignedPatternLength() const {
  double sum = 0.0;
  for (const DashStruct& dash : Dashes)
    sum += dash.Length;
  return sum;
}

// The vectors are equal only with the same number of elements in the same order; a pattern that
// starts at another of its dashes is a different definition.
bool LinetypeFileLine::IsSameDefinition(const LinetypeFileLine& other) const {
  return Centred == other.Centred && DeviceUnits == other.DeviceUnits && Symbolic == other.Symbolic &&
         Spare == other.Spare && Dashes == other.Dashes;
}

// Both directions must keep the same field order. Of each element only Length is stored, so
// symbols, texts and their settings do not survive this form.
void LinetypeFileLine::SerializeUsedEntry(CArchive& ar, int& index) {
  if (ar.IsStoring()) {
    ar << qint32(index);
    WriteCountedText(ar, Name);
    WriteCountedText(ar, Description);
    ar << qint32(Spare) << qint32(Dashes.size());
    for (const DashStruct& dash : Dashes)
      ar << dash.Length;
    return;
  }
  qint32 storedIndex = 0;
  ar >> storedIndex;
  // Everything is read into a local record, so an exception part-way leaves both this record and
  // the caller's index as they were.
  LinetypeFileLine record;
  record.Name = ReadCountedText(ar);
  record.Description = ReadCountedText(ar);
  qint32 spare = 0;
  qint32 count = 0;
  ar >> spare >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  // The count is widened to 64 bits before the multiplication, so even 2147483647 elements of 8
  // bytes give the true product instead of wrapping round.
  ar.CheckAvailable(quint64(count) * sizeof(double));
  record.Spare = spare;
  for (qint32 i = 0; i < count; ++i) {
    double length = 0.0;
    // Lengths that will be dropped are still read, because the archive has to stand at the start
    // of the next entry afterwards.
    ar >> length;
    // The table holds at most kMaxDashes elements; the rest of a longer pattern is dropped.
    if (i < kMaxDashes)
      record.Dashes.emplace_back(length);
  }
  index = storedIndex;
  *this = std::move(record);
}

void LinetypeFileLine::SerializeSymbolicEntry(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Name << DefinitionLine << PatternLine;
    return;
  }
  // The three texts are read into locals and assigned together, so a failed read changes nothing.
  // Dashes and the flags keep their old values; ParseSymbolicDefinition is what derives them from
  // the two lines.
  QString name;
  QString definition;
  QString pattern;
  ar >> name >> definition >> pattern;
  Name = name;
  DefinitionLine = definition;
  PatternLine = pattern;
}
