#include "formats/KsdReader.h"

#include "components/CComponentDefinition.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "config/Settings.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr int kEndMarker = 0xFFFF;

class RecordWalk {
public:
  RecordWalk(const KsdContainer& container, const KsdConvert& convert, ForeignDrawingContent& content)
      : m_data(container.data),
        m_units(container.unitCount),
        m_convert(convert),
        m_content(content),
        m_report(*convert.report) {}

  void Run();

private:
  // Frames the record whose header is unit p; throws for a damaged frame.
  KsdRecord Frame(qsizetype p);
  // Skips a group's members up to its closing record; answers the unit after it.
  qsizetype SkipGroup(const KsdRecord& group, qsizetype p);
  // A component definition (types 20 and 30) and its members; answers the unit after it.
  qsizetype ReadDefinition(const KsdRecord& group, qsizetype p);
  // The units a record takes, its header included.
  static qsizetype Span(const KsdRecord& record);
  [[nodiscard]] bool IsEnd(qsizetype p) const { return m_data.UInt16(p * kKsdUnitBytes) == kEndMarker; }

  KsdBytes m_data;
  qsizetype m_units;
  KsdConvert m_convert;
  ForeignDrawingContent& m_content;
  QStringList& m_report;
  int m_counter = 0;
  int m_groupsSkipped = 0;
  int m_instancesSkipped = 0;
};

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
  if (record.type == 42 || record.type == 52)
    count = 4;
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
  qsizetype units = record.data.size() / kKsdUnitBytes;
  // A placement of 7 units without attribute values resumes after its fifth.
  if (record.type == 32 && units == 7 && KsdBytes(record.data).UInt16(50) == 0)
    units = 5;
  return 1 + units;
}

qsizetype RecordWalk::ReadDefinition(const KsdRecord& group, qsizetype p) {
  const KsdBytes data(group.data);
  int length = data.Byte(10);
  if (length > 9)
    ++length;
  QByteArray name = data.Range(11, length).toByteArray();
  name.removeIf([](char c) { return c == '\n'; });
  QString text = QString::fromLatin1(name);
  KsdConvert convert = m_convert;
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

qsizetype RecordWalk::SkipGroup(const KsdRecord& group, qsizetype p) {
  p += Span(group);
  const auto closes = [&group](int type) {
    if (group.type == 50)
      return type == 51;
    return group.type == 40 ? type == 41 : type == 21 || type == 31 || type == 41;
  };
  // A group whose closing record is missing ends with the data.
  while (p < m_units - 1 && !IsEnd(p)) {
    const KsdRecord member = Frame(p);
    p += Span(member);
    if (closes(member.type))
      break;
  }
  ++m_groupsSkipped;
  return p;
}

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
      case 50:
        p = SkipGroup(record, p);
        continue;
      case 42:
      case 52:
        ++m_instancesSkipped;
        break;
      case 70:
      case 71:
        break;
      default:
        if (std::unique_ptr<CDrawObject> object = ConvertKsdEntity(record, m_convert))
          m_content.objects.Add(std::move(object));
        break;
    }
    p += Span(record);
  }
  if (m_groupsSkipped > 0)
    m_report.append(QStringLiteral("%1 fill or hatch groups were not converted.").arg(m_groupsSkipped));
  if (m_instancesSkipped > 0)
    m_report.append(QStringLiteral("%1 fill or hatch instances were not converted.").arg(m_instancesSkipped));
}

}  // namespace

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
  std::optional<Settings> settings;
  if (target != nullptr)
    settings.emplace(*target);
  try {
    KsdContainer container;
    ReadKsdContainer(file, fileName, options.header, settings ? &*settings : nullptr, container);
    static const Settings kDefaults;
    KsdConvert convert;
    convert.scale = KsdUnitFactor(container.unitCode);
    convert.layers = &staged;
    convert.report = &report;
    convert.linetypes = options.linetypes;
    convert.values = settings ? &*settings : GetSettingValues() != nullptr ? GetSettingValues() : &kDefaults;
    RecordWalk(container, convert, content).Run();
    outcome.settingsApplied = container.settingsRead;
    outcome.displayUnit = container.displayUnit;
  } catch (const KsdFormatError& error) {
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
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    FileResult result;
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  return ConvertKsdFile(bytes, QFileInfo(path).fileName(), options, layers, content, outcome);
}
