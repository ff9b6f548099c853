// The attribute record: fields, transforms, the stored form and the text line
// that shows it.
#include "components/CAttribute.h"

#include "config/Settings.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Names of records whose size is absolute begin with this tag.
constexpr char kNewLayoutTag[] = "*V4.1*";
// Has to equal the length of the tag above, as Read cuts this many characters from the name.
constexpr qsizetype kTagLength = 6;
// The fixed part: size, four flags, 8 reserved bytes and the offset.
constexpr int kFixedBytes = 8 + 4 * 4 + 8 + 16;
constexpr double kSmallestTextHeight = 0.1;

// Texts of this record: an int32 byte count and the bytes, no terminator.
void WriteText(CArchive& ar, const QString& text) {
  // The count is taken after encoding, because the encoded text can be longer than the QString.
  const QByteArray bytes = Windows1252::EncodeEscaped(text);
  ar << qint32(bytes.size());
  ar.Write(bytes.constData(), bytes.size());
}

QString ReadText(CArchive& ar) {
  qint32 count = 0;
  ar >> count;
  if (count <= 0)
    return {};
  // The count is checked against the archive before the buffer is allocated, so a damaged count
  // does not ask for a huge one.
  ar.CheckAvailable(quint64(count));
  QByteArray bytes(count, Qt::Uninitialized);
  if (ar.Read(bytes.data(), count) != count)
    throw CArchiveException(CArchiveException::endOfFile);
  // The text stops at the first zero byte, but all counted bytes have been read, so the archive
  // stands at the next item.
  const qsizetype end = bytes.indexOf('\0');
  return Windows1252::DecodeEscaped(bytes.constData(), end < 0 ? bytes.size() : end);
}

// Makes the index valid: index 2 on an empty list gives three empty texts. A longer list is left
// alone.
void Grow(QStringList& list, int index) {
  while (list.size() <= index)
    list.append(QString());
}

}  // namespace

void CAttribute::AddField(const QString& label, const QString& value) {
  m_labels.append(label);
  m_values.append(value);
}

// Both lists are kept at equal length, so an appended label gets an empty value beside it.
void CAttribute::AppendLabel(const QString& label) {
  m_labels.append(label);
  Grow(m_values, int(m_labels.size()) - 1);
}

// Opens a new field and does not fill the value of the last label; AddField is the call that puts
// a label and its value into one field.
void CAttribute::AppendValue(const QString& value) {
  m_values.append(value);
  Grow(m_labels, int(m_values.size()) - 1);
}

// An index past the end extends both lists with empty texts; a negative one is ignored.
void CAttribute::SetLabel(int index, const QString& label) {
  if (index < 0)
    return;
  Grow(m_labels, index);
  Grow(m_values, index);
  m_labels[index] = label;
}

void CAttribute::SetValue(int index, const QString& value) {
  if (index < 0)
    return;
  Grow(m_labels, index);
  Grow(m_values, index);
  m_values[index] = value;
}

QString CAttribute::GetLabel(int index) const {
  return index >= 0 && index < m_labels.size() ? m_labels[index] : QString();
}

QString CAttribute::GetValue(int index) const {
  return index >= 0 && index < m_values.size() ? m_values[index] : QString();
}

void CAttribute::ClearFields() {
  m_labels.clear();
  m_values.clear();
}

// A text has a single size, so the smaller factor counts: 2 by 3 doubles it. Mirroring with -1 and
// 1 makes the size negative, which BuildTextObjects evens out by taking the absolute value.
void CAttribute::ScaleSize(const CFSize& scale) {
  m_size *= std::min(scale.cx, scale.cy);
}

void CAttribute::Transform(const CFTransform& t) {
  CFPoint moved;
  TransformPoint(moved, m_offset, t);
  m_offset = moved;
  const CFPoint scale = t.GetScale();
  m_size *= std::min(scale.x, scale.y);
}

// The 62 bytes are 48 for the fixed part, 4 for the name's count, 6 for its tag and 4 for the
// field count. Each field adds two counts of 4 bytes. A name "A" with one field "L" and "V" gives
// 62 + 1 + 2 + 8 = 73.
int CAttribute::GetStoredSize() const {
  int size = 62 + int(m_name.size());
  for (int i = 0; i < GetFieldCount(); ++i)
    size += int(GetLabel(i).size() + GetValue(i).size()) + 8;
  return size;
}

// The order and widths here must match Read exactly, including the eight zero bytes that Read
// skips.
void CAttribute::Write(CArchive& ar) const {
  ar << m_size << qint32(m_colorIndex) << qint32(m_displayFlag) << qint32(m_labelFlag)
     << qint32(m_keepHorizontal);
  ar << qint64(0);
  ar << m_offset.x << m_offset.y;
  WriteText(ar, QLatin1String(kNewLayoutTag) + m_name);
  ar << qint32(GetFieldCount());
  for (int i = 0; i < GetFieldCount(); ++i) {
    WriteText(ar, GetLabel(i));
    WriteText(ar, GetValue(i));
  }
}

// Returns whether the name carried the tag, which is removed from it. The size is left as stored,
// so a caller that cares about untagged records has to act on the result.
bool CAttribute::Read(CArchive& ar) {
  qint32 color, display, label, horizontal;
  ar >> m_size >> color >> display >> label >> horizontal;
  ar.Skip(8);
  ar >> m_offset.x >> m_offset.y;
  m_colorIndex = color;
  m_displayFlag = display;
  m_labelFlag = label;
  m_keepHorizontal = horizontal;
  m_name = ReadText(ar);
  bool newer = false;
  if (m_name.size() > kTagLength - 1 && m_name.startsWith(QLatin1String(kNewLayoutTag))) {
    m_name.remove(0, kTagLength);
    newer = true;
  }
  qint32 count = 0;
  ar >> count;
  ClearFields();
  // Each field takes at least 8 bytes, its two counts, so an impossible number is caught before
  // the loop.
  if (count > 0)
    ar.CheckAvailable(quint64(count) * 8);
  for (qint32 i = 0; i < count; ++i) {
    // Read into a variable first: C++ does not fix the order in which arguments are evaluated, so
    // two reads inside one call could swap label and value.
    const QString fieldLabel = ReadText(ar);
    AddField(fieldLabel, ReadText(ar));
  }
  return newer;
}

// Setting 0 hides all attributes, 1 shows all, and any other value leaves it to the attribute's
// own flag. Without settings they are shown.
bool CAttribute::IsShown() const {
  const Settings* settings = GetSettingValues();
  const int display = settings ? settings->AtbDisplay : 1;
  if (display == 0)
    return false;
  return display == 1 || m_displayFlag != 0;
}

int CAttribute::BuildTextObjects(CDrawObjectArray& out, const CFPoint& insertion, double angle,
                                 int forceDisplay, int forceLabels) const {
  if ((!forceDisplay && !IsShown()) || GetFieldCount() == 0)
    return 0;
  const Settings* settings = GetSettingValues();
  double height = std::abs(m_size);
  if (height == 0.0)
    height = kSmallestTextHeight;
  const int labelSetting = settings ? settings->AtbLabel : 1;
  // Labels appear when forced, for setting 1, or for setting 2 if the attribute's own flag is set.
  const bool labels = forceLabels || labelSetting == 1 || (labelSetting == 2 && m_labelFlag != 0);

  QString text;
  const int last = GetFieldCount() - 1;
  for (int i = 0; i <= last; ++i) {
    const QString label = GetLabel(i);
    const QString value = GetValue(i);
    if (labels) {
      if (!label.isEmpty() || !value.isEmpty())
        text += label + QStringLiteral(" : ") + value;
    } else if (!value.isEmpty()) {
      text += value;
    }
    // The break is added after empty fields too, so later fields keep their row. Only a lone empty
    // field therefore leaves the text empty.
    if (i != last)
      text += QStringLiteral("\r\n");
  }
  if (text.isEmpty())
    return 0;
  auto line = std::make_unique<CTextLine>(QString(), settings ? settings->AtbFont : QString(), 0,
                                          m_colorIndex, CFSize(height, height), 0.0, CFPoint());
  line->SetText(text);
  if (line->GetLineCount() == 0)
    return 0;

  // Takes insertion point and angle out of the offset, so that placing the text with them brings
  // it back. Offset (10,5), insertion (10,0) and a quarter turn give (0,5), then (5,0). A text
  // kept horizontal gets the opposite angle, which the later turn cancels.
  CFPoint p = m_offset - insertion;
  p.Rotate(-angle);
  const double textAngle = m_keepHorizontal ? -angle : 0.0;
  const CFRect box = line->Extents();
  // Measured while the text is still unrotated at the origin, so the box height is the true height
  // of all rows. With height 1 and a box of 4, the start moves 3 units along the text's own upward
  // direction.
  const double rise = (box.top - box.bottom) - height;
  const double up = textAngle + std::numbers::pi / 2;
  p += CFPoint(rise * std::cos(up), rise * std::sin(up));
  line->SetAngle(textAngle);
  line->SetVertex(0, p);
  out.Add(std::move(line));
  return 1;
}

int CAttribute::BuildTextObjectsAtOrigin(CDrawObjectArray& out) const {
  return BuildTextObjects(out, CFPoint(), 0.0, 0, 0);
}

void WriteAttributeList(CArchive& ar, const CAttributeArray& list) {
  ar << qint32(list.size());
  for (const CAttribute& attribute : list)
    attribute.Write(ar);
}

void ReadAttributeList(CArchive& ar, CAttributeArray& list) {
  qint32 count = 0;
  ar >> count;
  // A negative count is an error here, whereas Read takes a negative field count as no fields.
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  // The smallest record is 56 bytes: 48 fixed, plus the counts for its name and its fields. The
  // records are added behind those already in the list.
  ar.CheckAvailable(quint64(count) * (kFixedBytes + 8));
  for (qint32 i = 0; i < count; ++i) {
    CAttribute attribute;
    attribute.Read(ar);
    list.push_back(std::move(attribute));
  }
}
