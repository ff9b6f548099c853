/*
 * Walks the data units of a container in one forward pass and turns its records into drawing
 * objects, component definitions, attributes and named views. ConvertKsdFile reads the container
 * and starts a RecordWalk, whose Run frames each record, lets the group readers consume their
 * members and gives the rest to converters. Fill and hatch groups draw nothing themselves: they
 * are kept by number until a later instance record places a copy. Settings and layer names go into
 * staged copies, so a KsdFormatError during the walk empties the content and leaves the caller's
 * settings and layers as they were.
 */
#include "formats/KsdReader.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "formats/KsdFields.h"
#include "geometry/CFTransform.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// Looked for in the first two bytes of a unit where a record header would stand. The loops also
// stop when the units run out, so a file without the marker still ends.
constexpr int kEndMarker = 0xFFFF;

// A group's or an instance's number, stored as a single: one an int holds,
// or none (past that range every value would meet every other).
std::optional<int> GroupNumber(double stored) {
  // The bounds are open because the conversion cuts the fraction: -2147483648.5 still becomes an
  // int, 2147483648 does not. A NaN fails both comparisons and gives none.
  if (!(stored > -2147483649.0 && stored < 2147483648.0))
    return std::nullopt;
  // Cuts toward zero, so 7.0 and 7.9 both name group 7. Groups and instances both pass through
  // here and therefore meet on the same key.
  return int(stored);
}
// The unknown pattern name keeps a hatch's lines as the file drew them.
const QString kUnknownPattern = QStringLiteral("*UNKNOWN");

// One pass over one container. The content and the report are held by reference and the data as a
// view, so all three must outlive the walk; the counters and maps are not reset, so a walk serves
// one Run.
class RecordWalk {
public:
  // The report pointer is dereferenced here and must not be null. The conversion values are
  // copied, which lets ReadDefinition change the scale for one group without touching the rest.
  RecordWalk(const KsdContainer& container, const KsdConvert& convert, ForeignDrawingContent& content,
             std::function<void(qsizetype, qsizetype)> progress)
      : m_progress(std::move(progress)),
        m_data(container.data),
        m_units(container.unitCount),
        m_convert(convert),
        m_content(content),
        m_report(*convert.report) {}

  void Run();

private:
  // Frames the record whose header is unit p; throws for a damaged frame.
  KsdRecord Frame(qsizetype p);
  // A fill definition (type 40) and its boundary; answers the unit after it.
  qsizetype ReadFillGroup(const KsdRecord& group, qsizetype p);
  // A hatch definition (type 50): boundary members, then its lines; answers the unit after it.
  qsizetype ReadHatchGroup(const KsdRecord& group, qsizetype p);
  // A member converted with the group header's colour, width and linetype.
  std::unique_ptr<CDrawObject> ConvertMember(const KsdRecord& group, KsdRecord member);
  // The dashes of a type 53 line added to the hatch's lines.
  void AddDashedHatchLines(std::vector<CLineSegment2D>& lines, const KsdRecord& member, int number);
  // A fill or hatch instance (types 42 and 52) of the group of that number:
  // a placed copy of its definition.
  std::unique_ptr<CDrawObject> PlaceInstance(const KsdRecord& record, int number);
  // Attribute records: a drawing's definition (70), a component's (73) and a
  // placement's values (72); the definition being built, or null.
  void ReadAttributeRecord(const KsdRecord& record, CComponentDefinition* definition);
  // A named view (type 100), replacing one of its name.
  void ReadNamedView(const KsdRecord& record);
  // A component definition (types 20 and 30) and its members; answers the unit after it.
  qsizetype ReadDefinition(const KsdRecord& group, qsizetype p);
  // The units a record takes, its header included.
  static qsizetype Span(const KsdRecord& record);
  // Callers test p < m_units - 1 first. That keeps this read inside the data, and a header in the
  // last unit would have no room for the data unit it must have.
  [[nodiscard]] bool IsEnd(qsizetype p) const { return m_data.UInt16(p * kKsdUnitBytes) == kEndMarker; }

  std::function<void(qsizetype, qsizetype)> m_progress;
  KsdBytes m_data;
  qsizetype m_units;
  KsdConvert m_convert;
  ForeignDrawingContent& m_content;
  QStringList& m_report;
  // Headers framed so far, members of groups included; used for the message about an invalid type.
  int m_counter = 0;
  int m_instancesMissing = 0;
  int m_numbersOutOfRange = 0;
  // Definitions by group number. A later group of the same number replaces the earlier one, while
  // instances already placed keep their own clones.
  std::map<int, std::unique_ptr<CFill>> m_fills;
  std::map<int, std::unique_ptr<CHatch>> m_hatches;
};

// Takes type, layer, colour, linetype and width from single bytes of the header unit and the count
// of data units from its bytes 8 and 9. The record's data is a view, valid only as long as the
// container's bytes.
KsdRecord RecordWalk::Frame(qsizetype p) {
  ++m_counter;
  const qsizetype at = p * kKsdUnitBytes;
  KsdRecord record;
  record.unit = p;
  record.type = m_data.Byte(at + 2);
  record.layer = m_data.Byte(at + 3);
  record.colorNumber = m_data.Byte(at + 5);
  record.lineType = m_data.Byte(at + 6);
  record.width = m_data.Byte(at + 7);
  // Zero is refused before the instance types get their fixed count, so an instance that states 0
  // units fails too. This also means that Span is at least 2 and the walk moves forward with each
  // record.
  qsizetype count = m_data.UInt16(at + 8);
  if (count == 0)
    throw KsdFormatError{
        QStringLiteral("Invalid zero length record - Load aborted (record number %1)").arg(p)};
  if (record.type == 0)
    throw KsdFormatError{
        QStringLiteral("Load Aborted - invalid entity type = %1, counter = %2, record number = %3")
            .arg(0)
            .arg(m_counter)
            .arg(p)};
  // Instances take four data units whatever count they state; the group number that Run reads at
  // byte 26 lies within those 40 bytes.
  if (record.type == 42 || record.type == 52)
    count = 4;
  // The units after the header are m_units - p - 1. With 100 units and a header at 95, a count of
  // 4 ends exactly with the data and 5 throws.
  if (count > m_units - p - 1)
    throw KsdFormatError{QStringLiteral("Load Aborted - record number %1 (type %2) announces %3 data units, "
                                        "only %4 remain in the file")
                             .arg(p)
                             .arg(record.type)
                             .arg(count)
                             .arg(m_units - p - 1)};
  record.data = m_data.Range(at + kKsdUnitBytes, count * kKsdUnitBytes);
  return record;
}

qsizetype RecordWalk::Span(const KsdRecord& record) {
  // For the short placement, byte 50 opens the sixth data unit. When the two bytes there are 0,
  // the next header is looked for at p + 6 instead of p + 8.
  qsizetype units = record.data.size() / kKsdUnitBytes;
  // A placement of 7 units without attribute values resumes after its fifth.
  if (record.type == 32 && units == 7 && KsdBytes(record.data).UInt16(50) == 0)
    units = 5;
  return 1 + units;
}

// Members go into the definition, not among the drawing's objects. The closing record is consumed
// as well, because p moves past a member before its type is judged.
qsizetype RecordWalk::ReadDefinition(const KsdRecord& group, qsizetype p) {
  const KsdBytes data(group.data);
  int length = data.Byte(10);
  // Bytes 11 to 19 hold nine characters; a longer name crosses into the next unit. One more byte
  // is then read and line feeds are dropped: a length of 12 takes bytes 11 to 23.
  if (length > 9)
    ++length;
  QByteArray name = data.Range(11, length).toByteArray();
  name.removeIf([](char c) { return c == '\n'; });
  QString text = QString::fromLatin1(name);
  KsdConvert convert = m_convert;
  // The last byte of a type 20 name is a number, written out as three digits: "ab" followed by a
  // byte of 7 becomes "AB007". Entity members of such a group are converted with scale 1; only the
  // local copy changes, so later records keep the file's factor.
  if (group.type == 20) {
    if (!name.isEmpty()) {
      const int last = static_cast<unsigned char>(name.back());
      text = QString::fromLatin1(name.chopped(1)) + QStringLiteral("%1").arg(last, 3, 10, QLatin1Char('0'));
    }
    text = text.toUpper();
    convert.scale = 1.0;
  }
  auto definition = std::make_unique<CComponentDefinition>(text);
  p += Span(group);
  while (p < m_units - 1 && !IsEnd(p)) {
    const KsdRecord member = Frame(p);
    p += Span(member);
    if (member.type == 21 || member.type == 31 || member.type == 41)
      break;
    if (member.type == 72 || member.type == 73) {
      ReadAttributeRecord(member, definition.get());
      continue;
    }
    if (std::unique_ptr<CDrawObject> object = ConvertKsdEntity(member, convert))
      definition->Members().Add(std::move(object));
  }
  // The list refuses a name it holds already and a definition that places itself.
  if (text.isEmpty() || !m_content.definitions.Add(std::move(definition)))
    m_report.append(QStringLiteral("Record number %1: the component definition \"%2\" was left out (no name, "
                                   "a name used already, or it places itself).")
                        .arg(group.unit)
                        .arg(text));
  return p;
}

// The member comes by value, so the group's colour, width and linetype overwrite this copy only.
// Layer and data remain the member's own.
std::unique_ptr<CDrawObject> RecordWalk::ConvertMember(const KsdRecord& group, KsdRecord member) {
  member.colorNumber = group.colorNumber;
  member.width = group.width;
  member.lineType = group.lineType;
  return ConvertKsdEntity(member, m_convert);
}

// The members are read through even when the group's number is unusable. Otherwise Run would meet
// them next and convert them as objects of the drawing.
qsizetype RecordWalk::ReadFillGroup(const KsdRecord& group, qsizetype p) {
  const std::optional<int> number = GroupNumber(Fields(group, 1.0).Raw(6));
  auto fill = std::make_unique<CFill>(group.layer, ColorIndexToRGB(group.colorNumber));
  p += Span(group);
  // A group whose closing record is missing ends with the data.
  while (p < m_units - 1 && !IsEnd(p)) {
    const KsdRecord member = Frame(p);
    p += Span(member);
    if (member.type == 41)
      break;
    if (std::unique_ptr<CDrawObject> object = ConvertMember(group, member))
      fill->AddBoundaryObject(*object);
  }
  if (!number) {
    m_report.append(
        QStringLiteral("Record number %1: a fill group's number is out of range; the group was left out.")
            .arg(group.unit));
    return p;
  }
  // Loops are assembled once, after the last boundary object, so the clones that PlaceInstance
  // makes start from a finished fill.
  fill->AssembleLoops();
  m_fills[*number] = std::move(fill);
  return p;
}

// Called for a hatch member that converted to no entity; types other than 53 add nothing. The line
// is cut into separate segments, since a hatch keeps its lines as plain segments.
void RecordWalk::AddDashedHatchLines(std::vector<CLineSegment2D>& lines, const KsdRecord& member, int number) {
  if (member.type != 53)
    return;
  const Fields f(member, m_convert.scale);
  const CFPoint a = f.P(12, 16);
  const CFPoint b = f.P(22, 26);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double divisor = f.Raw(6);
  // A period or dash of 0 would divide by 0: the dashed line is left out and said.
  if (!(std::isfinite(divisor) && divisor != 0.0) || !(length > 0.0)) {
    m_report.append(QStringLiteral("Record number %1: a dashed line of hatch %2 has no period and was left out.")
                        .arg(member.unit)
                        .arg(number));
    return;
  }
  // Byte 3 is the gap and byte 4 the dash, both over the same divisor. With 6 and 4, a divisor of
  // 100 and scale 1, the period is 0.1 and the dash 0.04.
  const double period = m_convert.scale * (f.Byte(3) + f.Byte(4)) / divisor;
  const double dash = m_convert.scale * f.Byte(4) / divisor;
  // Two zero bytes give a period of 0 and a negative divisor a negative one; neither can be
  // divided by or stepped along below.
  if (!(period > 0.0))
    return;
  const CFPoint u((b.x - a.x) / length, (b.y - a.y) / length);
  // Half a dash is added so that a last period cut slightly short still counts. With the period
  // 0.1 and dash 0.04, a length of 0.99 gives 1.01 / 0.1 and so 10 dashes, where the bare length
  // would give 9.
  const double count = std::trunc((length + dash / 2.0) / period);
  // Bounded by the line's own length: a tiny period cannot make millions of dashes.
  if (count > 100000.0) {
    m_report.append(QStringLiteral("Record number %1: a dashed line of hatch %2 has too many dashes and was left out.")
                        .arg(member.unit)
                        .arg(number));
    return;
  }
  // Each start is worked out from the line's first point, not from the previous dash, so rounding
  // does not add up along the line. The limit above also keeps the count within an int.
  for (int i = 0; i < int(count); ++i) {
    const CFPoint start(a.x + i * period * u.x, a.y + i * period * u.y);
    lines.push_back({start, CFPoint(start.x + dash * u.x, start.y + dash * u.y)});
  }
}

// Members come in two runs: as many boundary members as the header states, then pattern lines up
// to the closing type 51. The second run stops at the end marker or the end of the data as well.
qsizetype RecordWalk::ReadHatchGroup(const KsdRecord& group, qsizetype p) {
  const Fields header(group, 1.0);
  const int boundaryCount = header.UInt16(0);
  const std::optional<int> stored = GroupNumber(header.Raw(6));
  // The 0 only fills the report lines of dashed members when the number is unusable. Whether the
  // hatch is kept is decided by `stored`, after the members are consumed.
  const int number = stored.value_or(0);
  auto hatch = std::make_unique<CHatch>();
  hatch->SetLayer(group.layer);
  hatch->SetColor(ColorIndexToRGB(group.colorNumber));
  std::vector<CLineSegment2D> lines;
  p += Span(group);
  bool ended = false;
  // Counts members read, not objects made: one that converts to nothing still uses up a place in
  // the boundary count.
  for (int i = 0; i < boundaryCount && p < m_units - 1 && !IsEnd(p); ++i) {
    const KsdRecord member = Frame(p);
    p += Span(member);
    if (member.type == 51 && i == 0)
      return p;  // an empty group makes no hatch
    if (std::unique_ptr<CDrawObject> object = ConvertMember(group, member))
      hatch->AddBoundaryObject(*object);
  }
  while (!ended && p < m_units - 1 && !IsEnd(p)) {
    const KsdRecord member = Frame(p);
    p += Span(member);
    if (member.type == 51) {
      ended = true;
      break;
    }
    std::unique_ptr<CDrawObject> object = ConvertMember(group, member);
    // The null test comes first because dashed members arrive as null. Of the real objects, plain
    // lines become pattern segments and other kinds join the boundary.
    if (!object)
      AddDashedHatchLines(lines, member, number);
    else if (auto* line = dynamic_cast<CLine*>(object.get()))
      lines.push_back({line->Vertex(0), line->Vertex(1)});
    else
      hatch->AddBoundaryObject(*object);
  }
  if (!stored) {
    m_report.append(
        QStringLiteral("Record number %1: a hatch group's number is out of range; the group was left out.")
            .arg(group.unit));
    return p;
  }
  hatch->SetName(kUnknownPattern);
  hatch->SetSegments(std::move(lines));
  m_hatches[number] = std::move(hatch);
  return p;
}

// Clones the stored definition and transforms the clone, so many instances can share one group.
// Layer and colour come from the instance record. Null means that no group of that number has been
// read up to this point, which Run counts as missing.
std::unique_ptr<CDrawObject> RecordWalk::PlaceInstance(const KsdRecord& record, int number) {
  const Fields f(record, m_convert.scale);
  CFTransform t;
  t.Scale(f.Raw(12), f.Raw(16));
  t.Rotate(f.Deg(22));
  t.Translate(f.P(2, 6));
  if (record.type == 42) {
    const auto found = m_fills.find(number);
    if (found == m_fills.end())
      return nullptr;
    std::unique_ptr<CDrawObject> fill = found->second->Clone();
    fill->SetColorIndex(record.colorNumber);
    fill->SetLayer(record.layer);
    fill->Transform(t);
    return fill;
  }
  const auto found = m_hatches.find(number);
  if (found == m_hatches.end())
    return nullptr;
  std::unique_ptr<CDrawObject> hatch = found->second->Clone();
  hatch->SetColor(ColorIndexToRGB(record.colorNumber));
  hatch->SetLayer(record.layer);
  hatch->Transform(t);
  // Unlike a fill, a hatch gets its loops here, on the copy already moved to its place. The cast
  // relies on the clone of a CHatch being a CHatch.
  static_cast<CHatch&>(*hatch).AssembleLoops();
  return hatch;
}

namespace {

// The characters up to the first one that is neither tab, line end nor in
// 32..127; trailing white space goes when it stopped early.
QString CleanKsdText(QByteArrayView bytes) {
  QString text;
  bool stopped = false;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (!(u == '\t' || u == '\n' || u == '\r' || (u >= 32 && u <= 127))) {
      stopped = true;
      break;
    }
    text += QLatin1Char(c);
  }
  // "AB", two blanks and a byte of 1 give "AB"; the same text without that byte keeps its two
  // blanks.
  if (stopped) {
    while (!text.isEmpty() && text.back().isSpace())
      text.chop(1);
  }
  return text;
}

// The text that starts at a data unit, up to its first zero byte.
QString UnitText(const KsdBytes& data, qsizetype unit) {
  // Without a zero byte the text runs to the end of the record's data, across unit borders. The
  // unit must lie inside the record; the callers test that first.
  const qsizetype at = unit * kKsdUnitBytes;
  const QByteArrayView rest = data.Range(at, data.Size() - at);
  const qsizetype zero = rest.indexOf('\0');
  return CleanKsdText(zero < 0 ? rest : rest.first(zero));
}

// The data units a text of that length occupies.
qsizetype UnitsOf(const QString& text, bool belowEleven) {
  if (belowEleven ? text.size() < 11 : text.size() <= 10)
    return 1;
  // Rounds up: 11 to 20 characters take 2 units and 21 take 3. An empty text has already been
  // counted as one unit above, so the loops over texts always advance.
  return (text.size() + 9) / 10;
}

// The part that types 70, 72 and 73 have in common; label and value pairs are added by the caller.
CAttribute ReadAttributeDefinition(const KsdRecord& record, double scale) {
  const Fields f(record, scale);
  CAttribute attribute;
  attribute.SetOffset(f.P(2, 6));
  attribute.SetSize(f.Raw(16));
  attribute.SetLabelFlag(f.UInt16(20) == 2 ? 0 : 1);
  // A stated length that is too large is cut at the record's end instead of throwing: in a record
  // of 50 bytes, a length of 20 gives the 9 characters from byte 41.
  const int length = f.Byte(40);
  attribute.SetName(QString::fromLatin1(f.Chars(41, std::min<qsizetype>(length, f.Size() - 41))));
  attribute.SetColorIndex(record.colorNumber);
  attribute.SetDisplayFlag(record.lineType == 2 ? 0 : 1);
  return attribute;
}

}  // namespace

// The drawing's own definitions, matched by name without regard to case, supply the labels for the
// other two types. A type 70 record must therefore come before the records that use its name, or
// those find no pairs to take over.
void RecordWalk::ReadAttributeRecord(const KsdRecord& record, CComponentDefinition* definition) {
  CAttribute attribute = ReadAttributeDefinition(record, m_convert.scale);
  const KsdBytes data(record.data);
  const qsizetype units = data.Size() / kKsdUnitBytes;
  CAttributeArray& drawing = m_content.attributeDefinitions;
  const auto sameName = std::find_if(drawing.begin(), drawing.end(), [&](const CAttribute& a) {
    return a.GetName().compare(attribute.GetName(), Qt::CaseInsensitive) == 0;
  });
  if (record.type == 70) {
    // One unit is skipped after each text. A label of 5 characters at unit 9 puts its value at
    // unit 11; if that value has 14 characters it fills 11 and 12, and the next pair starts at 14.
    // A label at the very end gets an empty value.
    for (qsizetype i = 9; i < units;) {
      const QString label = UnitText(data, i);
      const qsizetype k = UnitsOf(label, true);
      const QString value = i + k + 1 < units ? UnitText(data, i + k + 1) : QString();
      const qsizetype m = UnitsOf(value, true);
      attribute.AddField(label, value);
      i += k + m + 2;
    }
    if (sameName != drawing.end())
      *sameName = attribute;
    else
      drawing.push_back(attribute);
    return;
  }
  // A component's definition or a placement's values take the drawing's pairs.
  if (sameName != drawing.end())
    for (int n = 0; n < sameName->GetFieldCount(); ++n)
      attribute.AddField(sameName->GetLabel(n), sameName->GetValue(n));
  // Values are matched to the pairs by position and overwrite the defaults copied above. Those
  // beyond the number of pairs are stepped over and dropped.
  if (record.type == 72) {
    int index = 0;
    for (qsizetype i = 9; i < units; ++index) {
      const QString value = UnitText(data, i);
      if (index < attribute.GetFieldCount())
        attribute.SetValue(index, value);
      i += UnitsOf(value, false) + 1;
    }
  }
  if (definition) {
    definition->GetAttributeDefinitions().push_back(attribute);
    return;
  }
  // Values read outside a definition belong to the object added last. If that is not a placement
  // they are dropped, so nothing may add an object between a placement and its values.
  if (record.type == 72 && !m_content.objects.IsEmpty()) {
    CDrawObject* last = m_content.objects.GetAt(m_content.objects.GetSize() - 1);
    if (auto* placement = dynamic_cast<CComponentPlace*>(last))
      placement->AddAttribute(attribute);
  }
}

void RecordWalk::ReadNamedView(const KsdRecord& record) {
  const Fields f(record, m_convert.scale);
  const CFPoint a = f.P(2, 6);
  const CFPoint b = f.P(12, 16);
  // The record gives two opposite corners in either order; sorting them makes left, bottom, right
  // and top hold.
  const CFRect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  // The name lies in two pieces of nine characters; bytes 20 and 30, the first of their units, are
  // not part of it.
  const QString name = QString::fromLatin1(f.Chars(21, 9)) + QString::fromLatin1(f.Chars(31, 9));
  auto& views = m_content.namedViews;
  const auto same = std::find_if(views.begin(), views.end(),
                                 [&](const auto& view) { return view.first.compare(name, Qt::CaseInsensitive) == 0; });
  if (same != views.end())
    same->second = rect;
  else
    views.emplace_back(name, rect);
}

// The group readers answer the unit after their group, so their cases use `continue` to go round
// the Span step below; stepping again would skip records.
void RecordWalk::Run() {
  qsizetype p = 0;
  while (p < m_units - 1 && !IsEnd(p)) {
    const KsdRecord record = Frame(p);
    switch (record.type) {
      case 20:
      case 30:
        p = ReadDefinition(record, p);
        continue;
      case 40:
        p = ReadFillGroup(record, p);
        continue;
      case 50:
        p = ReadHatchGroup(record, p);
        continue;
      case 42:
      case 52:
        // An instance that cannot be placed is only counted, and the totals are reported once
        // after the walk. One that stands before its group in the file counts as missing.
        if (const std::optional<int> number = GroupNumber(Fields(record, 1.0).Raw(26)); !number)
          ++m_numbersOutOfRange;
        else if (std::unique_ptr<CDrawObject> instance = PlaceInstance(record, *number))
          m_content.objects.Add(std::move(instance));
        else
          ++m_instancesMissing;
        break;
      case 70:
      case 72:
      case 73:
        ReadAttributeRecord(record, nullptr);
        break;
      case 71:
        break;
      case 100:
        ReadNamedView(record);
        break;
      default:
        if (std::unique_ptr<CDrawObject> object = ConvertKsdEntity(record, m_convert))
          m_content.objects.Add(std::move(object));
        break;
    }
    p += Span(record);
    if (m_progress)
      m_progress(p, m_units);
  }
  if (m_numbersOutOfRange > 0)
    m_report.append(
        QStringLiteral("%1 fill or hatch instances were left out: their group numbers are out of range.")
            .arg(m_numbersOutOfRange));
  if (m_instancesMissing > 0)
    m_report.append(
        QStringLiteral("%1 fill or hatch instances name no fill or hatch of the file.").arg(m_instancesMissing));
}

}  // namespace

// Content and outcome are emptied before anything can fail, so a failed call leaves no result of
// an earlier one in them.
FileResult ConvertKsdFile(const QByteArray& file, const QString& fileName, const KsdImportOptions& options,
                          CLayerTable& layers, ForeignDrawingContent& content, KsdReadOutcome& outcome) {
  FileResult result;
  content = ForeignDrawingContent();
  outcome = KsdReadOutcome();
  QStringList report;
  report.append(QStringLiteral("Kestrin drawing %1").arg(fileName));
  if (fileName.endsWith(QLatin1String("zqd"), Qt::CaseInsensitive)) {
    result.Fail(QStringLiteral("File is not a valid KSD drawing"));
    return result;
  }
  // The file's settings and layer names reach the caller only with a whole read.
  CLayerTable staged;
  staged.CopyFrom(layers);
  Settings* const target = options.settings;
  // The settings block is applied to this copy, which replaces the caller's values only after the
  // whole walk has succeeded.
  std::optional<Settings> settings;
  if (target != nullptr)
    settings.emplace(*target);
  try {
    KsdContainer container;
    // Must run before the conversion values are set up: it fills in the unit code that the scale
    // is derived from, and it may change the staged settings that dimensions start from.
    ReadKsdContainer(file, fileName, options.header, settings ? &*settings : nullptr, container);
    static const Settings kDefaults;
    KsdConvert convert;
    convert.scale = KsdUnitFactor(container.unitCode);
    convert.layers = &staged;
    convert.report = &report;
    convert.linetypes = options.linetypes;
    // The staged settings come first, then the program's current ones, then plain defaults, so the
    // pointer is never null.
    convert.values = settings ? &*settings : GetSettingValues() != nullptr ? GetSettingValues() : &kDefaults;
    RecordWalk(container, convert, content, options.progress).Run();
    outcome.settingsApplied = container.settingsRead;
    outcome.displayUnit = container.displayUnit;
  } catch (const KsdFormatError& error) {
    // Objects converted before the damaged record are dropped too. The report gathered so far
    // becomes the failure text.
    content = ForeignDrawingContent();
    outcome = KsdReadOutcome();
    report.append(error.text);
    report.append(QStringLiteral("Error detected converting KSD file"));
    result.Fail(report.join(QStringLiteral("\r\n")));
    return result;
  }
  if (settings)
    *target = std::move(*settings);
  layers.CopyFrom(staged);
  report.append(QStringLiteral("%1 objects and %2 component definitions converted.")
                    .arg(content.objects.GetSize())
                    .arg(content.definitions.GetSize()));
  content.report = report.join(QStringLiteral("\r\n"));
  result.objects = content.objects.GetSize();
  return result;
}

FileResult ImportKSDDrawing(const QString& path, const KsdImportOptions& options, CLayerTable& layers,
                            ForeignDrawingContent& content, KsdReadOutcome& outcome) {
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly))
    bytes = file.readAll();
  // The error test catches a file that opened but could not be read to its end; its partial bytes
  // must not reach the converter.
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    FileResult result;
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  // Only the name without its directory is passed on, for the report and for the rules that depend
  // on the file's ending.
  return ConvertKsdFile(bytes, QFileInfo(path).fileName(), options, layers, content, outcome);
}
