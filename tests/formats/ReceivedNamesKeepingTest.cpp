// A received drawing keeps what its blocks are named by: each attribute
// definition's tag and default, and each block name as far as the version
// written allows it (a name changed is named in the export report), through
// the load, the native file and the DXF or DWG save of every version.
#include "app/ForeignFileReaders.h"
#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CCircle.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <utility>

namespace received_names_keeping_test {

using dxf::Entity;
using dxf::EntityKind;

Entity Circle(double radius) {
  Entity circle;
  circle.kind = EntityKind::kCircle;
  circle.type = QStringLiteral("CIRCLE");
  circle.radius = radius;
  return circle;
}

Entity AttributeDefinition(const char* tag, const char* text, const char* prompt, double y) {
  Entity attdef;
  attdef.kind = EntityKind::kAttributeDefinition;
  attdef.type = QStringLiteral("ATTDEF");
  attdef.tag = QLatin1String(tag);
  attdef.text = QLatin1String(text);
  attdef.prompt = QLatin1String(prompt);
  attdef.height = 0.25;
  attdef.p0 = {0.0, y, 0.0};
  return attdef;
}

Entity Insert(const QString& block, double x) {
  Entity insert;
  insert.kind = EntityKind::kInsert;
  insert.type = QStringLiteral("INSERT");
  insert.block = block;
  insert.scale = {1.0, 1.0, 1.0};
  insert.p0 = {x, 0.0, 0.0};
  return insert;
}

Entity Attribute(const char* tag, const char* text, double x) {
  Entity attribute;
  attribute.kind = EntityKind::kAttribute;
  attribute.type = QStringLiteral("ATTRIB");
  attribute.tag = QLatin1String(tag);
  attribute.text = QLatin1String(text);
  attribute.height = 0.25;
  attribute.p0 = {x, 0.0, 0.0};
  return attribute;
}

struct Target {
  const char* name;
  const char* file;
  const char* version;
};

constexpr Target kTargets[] = {{"DXF R12", "out.dxf", "R12"},     {"DXF R2000", "out.dxf", "R2000"},
                               {"DXF R2007", "out.dxf", "R2007"}, {"DXF R2018", "out.dxf", "R2018"},
                               {"DWG R2000", "out.dwg", "R2000"}, {"DWG R2018", "out.dwg", "R2018"}};

bool IsDwg(const QString& path) {
  return path.endsWith(QLatin1String(".dwg"));
}

class ReceivedNamesKeeping : public NativeFileFixture {
protected:
  // The database written as a file of the kind and version, as another program would hand it over.
  void Receive(const dxf::Database& source, const QString& path, dxf::Version version) {
    dwg::SkippedKinds skipped;
    ASSERT_TRUE(IsDwg(path) ? dwg::WriteDwgFile(path, source, version, skipped)
                            : dxf::WriteDxfFile(path, source, dxf::WriteOptions{version, false}));
  }

  // The file opened, then, when through the native file, saved and opened
  // again, and saved as the target: the database read back from it and the report.
  void ThroughTheRoads(const QString& received, bool native, const Target& target, dxf::Database& back,
                       QString& report) {
    TestDoc opened;
    m_context.SetCurrentDocument(&opened);
    const auto current = qScopeGuard([&] { m_context.SetCurrentDocument(&m_doc); });
    ASSERT_TRUE(LoadForeignDrawing(opened, received));
    TestDoc loaded;
    TestDoc* saved = &opened;
    if (native) {
      const QString drawing = Path(QStringLiteral("received.zqd"));
      ASSERT_TRUE(opened.SaveDrawingFile(drawing, false, 11));
      opened.ReleaseSessionLock(drawing);
      m_context.SetCurrentDocument(&loaded);
      ASSERT_TRUE(loaded.LoadNativeDrawing(drawing));
      loaded.ReleaseSessionLock(drawing);
      QFile::remove(drawing);
      saved = &loaded;
    }
    const QString out = Path(QLatin1String(target.file));
    QFile::remove(out);
    DWGExportOptions options;
    options.version = QLatin1String(target.version);
    ASSERT_TRUE(WriteDWGFile(out, saved->GetLayerTable(), m_context.Linetypes(), saved->GetObjects(), options,
                             report, &saved->GetDefinitions()));
    ASSERT_TRUE(IsDwg(out) ? dwg::ReadDwgFile(out, back) : dxf::ReadDxfFile(out, back));
  }

  void SetUp() override {
    NativeFileFixture::SetUp();
    m_config.WarningShowDWGReport = 0;
  }
  void TearDown() override {
    m_config.WarningShowDWGReport = m_showReport;
    NativeFileFixture::TearDown();
  }

private:
  const decltype(m_config.WarningShowDWGReport) m_showReport = m_config.WarningShowDWGReport;
};

// "TAG=default (prompt)" of each attribute definition of the block, in order.
QStringList AttributeDefinitionsOf(const dxf::Database& db, const QString& block) {
  QStringList found;
  if (const dxf::BlockRecord* record = db.FindBlock(block))
    for (const Entity& entity : record->entities)
      if (entity.kind == EntityKind::kAttributeDefinition)
        found << QStringLiteral("%1=%2 (%3)").arg(entity.tag, entity.text, entity.prompt);
  return found;
}

// A block whose attribute definitions are PARTNO (default A-1) and MAKER (no
// default), placed with values of both; and a block without a tag, whose
// definition goes out with a tag of its own.
TEST_F(ReceivedNamesKeeping, AttributeDefinitionsKeepTheirTagsAndDefaults) {
  dxf::Database source;
  dxf::BlockRecord& pump = source.blocks.emplace_back();
  pump.name = QStringLiteral("PUMP");
  pump.entities = {Circle(1.0), AttributeDefinition("PARTNO", "A-1", "Part number", 0.0),
                   AttributeDefinition("MAKER", "", "Who makes it", -0.5),
                   AttributeDefinition("DIAMETER", "%%c50", "Diameter", -1.0)};
  dxf::BlockRecord& valve = source.blocks.emplace_back();
  valve.name = QStringLiteral("VALVE");
  valve.entities = {Circle(2.0), AttributeDefinition("", "DN50", "Pipe size", 0.0)};
  Entity placed = Insert(QStringLiteral("PUMP"), 10.0);
  placed.attributes = {Attribute("PARTNO", "B-7", 10.0), Attribute("MAKER", "Acme", 10.0)};
  source.entities.push_back(placed);
  // The native file keeps the definitions the drawing places.
  source.entities.push_back(Insert(QStringLiteral("VALVE"), 20.0));
  const QStringList pumpAsRead = {QStringLiteral("PARTNO=A-1 (Part number)"),
                                  QStringLiteral("MAKER= (Who makes it)"),
                                  QStringLiteral("DIAMETER=%%c50 (Diameter)")};
  // No tag to keep: the prompt stands for it, as for a definition made here.
  const QStringList valveAsMade = {QStringLiteral("PIPE_SIZE=DN50 (Pipe size)")};
  for (const Target& target : kTargets) {
    for (const bool native : {false, true}) {
      SCOPED_TRACE(std::string(target.name) + (native ? " through the native file" : ""));
      const QString received =
          Path(QStringLiteral("received") + QLatin1String(IsDwg(target.file) ? ".dwg" : ".dxf"));
      Receive(source, received, ExportVersionOf(QLatin1String(target.version)));
      dxf::Database back;
      QString report;
      ThroughTheRoads(received, native, target, back, report);
      EXPECT_EQ(AttributeDefinitionsOf(back, QStringLiteral("PUMP")), pumpAsRead);
      EXPECT_EQ(AttributeDefinitionsOf(back, QStringLiteral("VALVE")), valveAsMade);
      // The block still matches its placement's attributes.
      ASSERT_EQ(back.entities.size(), 2u);
      QStringList tags;
      for (const Entity& attribute : back.entities[0].attributes)
        tags << attribute.tag;
      EXPECT_EQ(tags, (QStringList{QStringLiteral("PARTNO"), QStringLiteral("MAKER")}));
    }
  }
}

// A definition holds 128 attribute definitions: each of the block's past
// them is named in the import report, the others keep their tags.
TEST_F(ReceivedNamesKeeping, AttributeDefinitionsPastWhatADefinitionHoldsAreNamed) {
  dxf::Database source;
  dxf::BlockRecord& many = source.blocks.emplace_back();
  many.name = QStringLiteral("MANY");
  many.entities = {Circle(1.0)};
  for (int i = 0; i < 130; ++i) {
    const QByteArray tag = "T" + QByteArray::number(i);
    many.entities.push_back(AttributeDefinition(tag.constData(), "x", "", -0.5 * i));
  }
  source.entities.push_back(Insert(QStringLiteral("MANY"), 0.0));
  DWGImportContext context(source, m_doc.GetLayerTable(), m_context.Linetypes(), DWGImportOptions(),
                           Path(QStringLiteral("many.dxf")));
  ForeignDrawingContent received;
  ConvertDWGDatabase(context, received);
  const CComponentDefinition* definition = received.definitions.Find(QStringLiteral("MANY"));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetAttributeDefinitions().size(), 128u);
  EXPECT_TRUE(received.report.contains(
      QLatin1String("ATTDEF (a definition holds 128 attribute definitions at most): Instances - 2")))
      << received.report.toStdString();
  dxf::Database built;
  DWGExportContext exported(built, m_doc.GetLayerTable(), m_context.Linetypes(), DWGExportOptions(), QString());
  BuildDWGDatabase(exported, received.objects, &received.definitions);
  const QStringList written = AttributeDefinitionsOf(built, QStringLiteral("MANY"));
  ASSERT_EQ(written.size(), 128);
  EXPECT_EQ(written.front(), QStringLiteral("T0=x ()"));
  EXPECT_EQ(written.back(), QStringLiteral("T127=x ()"));
}

// A definition made here goes out as it always did (its label as the tag, in
// capitals, blanks as "_"); so does a received record whose prompt or fields
// were changed since, as its kept tag no longer stands for what it holds.
TEST_F(ReceivedNamesKeeping, ARecordMadeOrChangedHereTakesItsTagFromItsLabel) {
  dxf::Database source;
  dxf::BlockRecord& pump = source.blocks.emplace_back();
  pump.name = QStringLiteral("PUMP");
  pump.entities = {Circle(1.0), AttributeDefinition("PARTNO", "A-1", "Part number", 0.0),
                   AttributeDefinition("MFR", "", "Who makes it", -0.5),
                   AttributeDefinition("PAINT", "red", "Colour", -1.0)};
  const QString received = Path(QStringLiteral("received.dxf"));
  Receive(source, received, dxf::Version::kR2018);
  TestDoc opened;
  m_context.SetCurrentDocument(&opened);
  const auto current = qScopeGuard([&] { m_context.SetCurrentDocument(&m_doc); });
  ASSERT_TRUE(LoadForeignDrawing(opened, received));
  CComponentDefinition* definition = opened.GetDefinitions().Find(QStringLiteral("PUMP"));
  ASSERT_NE(definition, nullptr);
  CAttributeArray& records = definition->GetAttributeDefinitions();
  ASSERT_EQ(records.size(), 3u);
  records[1].SetLabel(0, QStringLiteral("Maker"));
  records[2].AddField(QStringLiteral("Shade"), QStringLiteral("dark"));
  CAttribute made;
  made.AddField(QStringLiteral("Serial no"), QStringLiteral("0001"));
  made.SetName(QStringLiteral("SERIAL"));
  records.push_back(made);
  const QString out = Path(QStringLiteral("out.dxf"));
  DWGExportOptions options;
  options.version = QStringLiteral("R2018");
  QString report;
  ASSERT_TRUE(WriteDWGFile(out, opened.GetLayerTable(), m_context.Linetypes(), opened.GetObjects(), options,
                           report, &opened.GetDefinitions()));
  dxf::Database back;
  ASSERT_TRUE(dxf::ReadDxfFile(out, back));
  EXPECT_EQ(AttributeDefinitionsOf(back, QStringLiteral("PUMP")),
            (QStringList{QStringLiteral("PARTNO=A-1 (Part number)"), QStringLiteral("MAKER= (Maker)"),
                         QStringLiteral("COLOUR=red (Colour)"), QStringLiteral("SHADE=dark (Shade)"),
                         QStringLiteral("SERIAL_NO=0001 (Serial no)")}));
}

// Block names with blanks and other characters, each placed once: from R2000
// on a name keeps every character but those the format refuses; R12 keeps
// letters (of any alphabet), digits, "$", "-" and "_" and 31 of them. A name changed meets no
// other block's, and the report names each change, old name and new.
TEST_F(ReceivedNamesKeeping, BlockNamesKeepEveryCharacterTheVersionAllows) {
  const QString longName = QStringLiteral("Manhole cover, heavy duty, class D400");
  const QStringList names = {QStringLiteral("some block"),   QStringLiteral("Water Hole"),
                             QStringLiteral("KITCHEN SINK"), QStringLiteral("No.#1 (old)"),
                             QStringLiteral("x/y"),          QStringLiteral("x_y"),
                             QStringLiteral("DOOR-36$"),     longName};
  dxf::Database source;
  for (qsizetype i = 0; i < names.size(); ++i) {
    dxf::BlockRecord& block = source.blocks.emplace_back();
    block.name = names[i];
    block.entities = {Circle(1.0 + double(i))};
    source.entities.push_back(Insert(names[i], 10.0 * double(i)));
  }
  // What each name is written as, R2000 on and R12.
  const std::map<QString, std::pair<QString, QString>> expected = {
      {QStringLiteral("some block"), {QStringLiteral("some block"), QStringLiteral("some_block")}},
      {QStringLiteral("Water Hole"), {QStringLiteral("Water Hole"), QStringLiteral("Water_Hole")}},
      {QStringLiteral("KITCHEN SINK"), {QStringLiteral("KITCHEN SINK"), QStringLiteral("KITCHEN_SINK")}},
      {QStringLiteral("No.#1 (old)"), {QStringLiteral("No.#1 (old)"), QStringLiteral("No__1__old_")}},
      {QStringLiteral("x/y"), {QStringLiteral("x_y1"), QStringLiteral("x_y1")}},
      {QStringLiteral("x_y"), {QStringLiteral("x_y"), QStringLiteral("x_y")}},
      {QStringLiteral("DOOR-36$"), {QStringLiteral("DOOR-36$"), QStringLiteral("DOOR-36$")}},
      {longName,
       {QStringLiteral("Manhole cover_ heavy duty_ class D400"),
        QStringLiteral("Manhole_cover__heavy_duty__clas")}}};
  for (const Target& target : kTargets) {
    for (const bool native : {false, true}) {
      SCOPED_TRACE(std::string(target.name) + (native ? " through the native file" : ""));
      const bool r12 = QLatin1String(target.version) == QLatin1String("R12");
      // Another program's R2018 file: the names as it allows them.
      const QString received =
          Path(QStringLiteral("received") + QLatin1String(IsDwg(target.file) ? ".dwg" : ".dxf"));
      Receive(source, received, dxf::Version::kR2018);
      dxf::Database back;
      QString report;
      ThroughTheRoads(received, native, target, back, report);
      QStringList renamed;
      for (qsizetype i = 0; i < names.size(); ++i) {
        const auto& [extended, old] = expected.at(names[i]);
        const QString written = r12 ? old : extended;
        // Its own block, the one its placement names.
        const dxf::BlockRecord* block = back.FindBlock(written);
        ASSERT_NE(block, nullptr) << written.toStdString();
        EXPECT_EQ(block->name, written);
        ASSERT_EQ(block->entities.size(), 1u);
        EXPECT_EQ(block->entities[0].radius, 1.0 + double(i)) << written.toStdString();
        ASSERT_GT(back.entities.size(), size_t(i));
        EXPECT_EQ(back.entities[size_t(i)].block, written);
        if (written != names[i])
          renamed << names[i] + QStringLiteral(" -> ") + written;
      }
      EXPECT_EQ(std::count_if(back.blocks.begin(), back.blocks.end(),
                              [](const dxf::BlockRecord& block) { return !block.name.startsWith(u'*'); }),
                names.size());
      const QString heading =
          QStringLiteral("The following blocks were renamed, since %1 %2 does not allow their names:\r\n")
              .arg(r12 ? QStringLiteral("R12") : QLatin1String(target.version),
                   QLatin1String(IsDwg(target.file) ? "DWG" : "DXF"));
      EXPECT_TRUE(
          report.contains(heading + renamed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")))
          << report.toStdString();
    }
  }
}

// The name rules on their own, where they differ between the versions.
TEST(DWGBlockNames, EachVersionChangesOnlyWhatItRefuses) {
  const struct {
    const char* name;
    const char* r2000;
    const char* r12;
  } cases[] = {
      {"some block", "some block", "some_block"},
      {"a<b>c/d\\e\"f:g;h?i*j|k,l=m`n", "a_b_c_d_e_f_g_h_i_j_k_l_m_n", "a_b_c_d_e_f_g_h_i_j_k_l_m_n"},
      {"Tab\there", "Tab_here", "Tab_here"},
      {"\u00D8rsted #2", "\u00D8rsted #2", "\u00D8rsted__2"},
      {"\u0411\u043B\u043E\u043A \u56F3\u9762", "\u0411\u043B\u043E\u043A \u56F3\u9762",
       "\u0411\u043B\u043E\u043A_\u56F3\u9762"},
      {"$-_09AZaz", "$-_09AZaz", "$-_09AZaz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeDWGBlockName(QString::fromUtf8(c.name), dxf::Version::kR2000), QString::fromUtf8(c.r2000));
    EXPECT_EQ(MakeDWGBlockName(QString::fromUtf8(c.name), dxf::Version::kR2018), QString::fromUtf8(c.r2000));
    EXPECT_EQ(MakeDWGBlockName(QString::fromUtf8(c.name), dxf::Version::kR12), QString::fromUtf8(c.r12));
  }
  const QString longest(300, QLatin1Char('N'));
  EXPECT_EQ(MakeDWGBlockName(longest, dxf::Version::kR2018).size(), kMaxDWGBlockName);
  EXPECT_EQ(MakeDWGBlockName(longest, dxf::Version::kR12).size(), kMaxR12BlockName);
}

}  // namespace received_names_keeping_test
