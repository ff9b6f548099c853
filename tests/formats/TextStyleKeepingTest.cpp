// A received drawing's text styles come back under their own names with
// their own font files, through the native file and DXF and DWG: a style the
// file holds no record of, the styles of attribute definitions and values,
// a TrueType file, a name that differs from its font's only in case.
#include "app/ForeignFileReaders.h"
#include "app/ForeignFileWriter.h"
#include "components/CComponentDefinition.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CTextLine.h"
#include "entities/XDataMgr.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/DWGImportContext.h"
#include "formats/ReceivedTextStyles.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>
#include <string>

namespace text_style_keeping_test {

dxf::Entity Text(const char* style, const char* text, double y) {
  dxf::Entity entity;
  entity.kind = dxf::EntityKind::kText;
  entity.type = QStringLiteral("TEXT");
  entity.style = QLatin1String(style);
  entity.text = QLatin1String(text);
  entity.height = 2.5;
  entity.p0 = {0.0, y, 0.0};
  return entity;
}

// The received drawing: Standard in the Hebrew shape font, a TrueType file
// without a face, a name in other capitals than its file, three multi-line
// texts in a style without a record, a face named otherwise than its file,
// and a block whose attribute is in Hebtxt.
dxf::Database Received() {
  dxf::Database db;
  db.textStyles = {{QStringLiteral("Standard"), QStringLiteral("hebtxt.shx"), QString()},
                   {QStringLiteral("Hebtxt"), QStringLiteral("hebtxt.shx"), QString()},
                   {QStringLiteral("Arial"), QStringLiteral("Arial.ttf"), QString()},
                   {QStringLiteral("ROMANS"), QStringLiteral("romans.shx"), QString()},
                   {QStringLiteral("1"), QStringLiteral("frank.ttf"), QStringLiteral("FrankRuehl")}};
  db.entities = {Text("Standard", "standard", 0.0), Text("Arial", "arial", 5.0), Text("ROMANS", "romans", 10.0),
                 Text("1", "frank", 30.0)};
  for (int i = 0; i < 3; ++i) {
    dxf::Entity mtext = Text("gost_a", "sheet", 15.0 + 5.0 * i);
    mtext.kind = dxf::EntityKind::kMText;
    mtext.type = QStringLiteral("MTEXT");
    db.entities.push_back(mtext);
  }
  // Contents that name a font of their own: the style cannot go with them.
  dxf::Entity own = Text("ROMANS", "\\fROMANC|b0;own font", 35.0);
  own.kind = dxf::EntityKind::kMText;
  own.type = QStringLiteral("MTEXT");
  db.entities.push_back(own);
  dxf::BlockRecord block;
  block.name = QStringLiteral("TAG");
  dxf::Entity circle;
  circle.kind = dxf::EntityKind::kCircle;
  circle.type = QStringLiteral("CIRCLE");
  circle.radius = 1.0;
  block.entities.push_back(circle);
  dxf::Entity attdef = Text("Hebtxt", "default", 0.0);
  attdef.kind = dxf::EntityKind::kAttributeDefinition;
  attdef.type = QStringLiteral("ATTDEF");
  attdef.tag = QStringLiteral("NUMBER");
  attdef.prompt = QStringLiteral("Number");
  block.entities.push_back(attdef);
  db.blocks.push_back(block);
  dxf::Entity insert;
  insert.kind = dxf::EntityKind::kInsert;
  insert.type = QStringLiteral("INSERT");
  insert.block = block.name;
  insert.scale = {1.0, 1.0, 1.0};
  insert.p0 = {40.0, 0.0, 0.0};
  dxf::Entity attrib = Text("Hebtxt", "17", 0.0);
  attrib.kind = dxf::EntityKind::kAttribute;
  attrib.type = QStringLiteral("ATTRIB");
  attrib.tag = QStringLiteral("NUMBER");
  attrib.p0 = {40.0, 0.0, 0.0};
  insert.attributes.push_back(attrib);
  db.entities.push_back(insert);
  return db;
}

// "kind style" of each text, attribute definition and value written, and
// "style file" of each style record.
struct Written {
  QStringList uses;
  QStringList styles;
};

Written WrittenStyles(const dxf::Database& db, bool r12) {
  // R12 writes its standard style's name in capitals.
  const auto name = [r12](const QString& style) {
    return r12 && style.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Standard")
                                                                                     : style;
  };
  Written written;
  const auto visit = [&](const std::vector<dxf::Entity>& entities) {
    for (const dxf::Entity& entity : entities) {
      if (entity.kind == dxf::EntityKind::kText || entity.kind == dxf::EntityKind::kMText ||
          entity.kind == dxf::EntityKind::kAttributeDefinition)
        written.uses.append(entity.type + u' ' + name(entity.style));
      for (const dxf::Entity& attribute : entity.attributes)
        written.uses.append(attribute.type + u' ' + name(attribute.style));
    }
  };
  visit(db.entities);
  for (const dxf::BlockRecord& block : db.blocks)
    if (!block.name.startsWith(u'*'))
      visit(block.entities);
  for (const dxf::TextStyleRecord& style : db.textStyles)
    written.styles.append(name(style.name) + u' ' + style.fontFile);
  written.uses.sort();
  written.uses.removeDuplicates();
  written.styles.sort();
  return written;
}

using TextStyleKeeping = NativeFileFixture;

TEST_F(TextStyleKeeping, EveryStyleNameAndFontFileComesBack) {
  // Converted as read: our writer would give the unrecorded style no name.
  const dxf::Database source = Received();
  DWGImportContext context(source, m_doc.GetLayerTable(), m_context.Linetypes(), DWGImportOptions(),
                           Path(QStringLiteral("received.dxf")));
  ForeignDrawingContent received;
  ConvertDWGDatabase(context, received);
  const QString importReport = BuildDWGImportReport(context);
  EXPECT_TRUE(importReport.contains(QLatin1String("gost_a: Instances - 3"))) << importReport.toStdString();
  EXPECT_TRUE(importReport.contains(QLatin1String("font of their own; those texts go by that font's style:\r\n"
                                                  "ROMANS: Instances - 1")))
      << importReport.toStdString();
  // Through the native file first: the styles are kept with the objects.
  for (const auto& object : received.objects)
    DocumentTestAccess::Objects(m_doc).Add(object->Clone());
  for (qsizetype i = 0; i < received.definitions.GetSize(); ++i)
    m_doc.GetDefinitions().Add(std::make_unique<CComponentDefinition>(*received.definitions.GetAt(i)));
  const QString native = Path(QStringLiteral("drawing.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(native, false, 11));
  m_doc.ReleaseSessionLock(native);
  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.LoadNativeDrawing(native));
  // A text given another font since keeps no file of the font it had.
  for (const auto& object : loaded.GetObjects())
    if (object->GetTypeCode() == EntityType::kTextLine && static_cast<const CTextLine&>(*object).GetText() == "frank") {
      auto changed = object->Clone();
      static_cast<CTextLine&>(*changed).SetFontName(QStringLiteral("MAIN"));
      DocumentTestAccess::Objects(loaded).Add(std::move(changed));
      break;
    }

  const QStringList uses = {"ATTDEF Hebtxt", "ATTRIB Hebtxt", "TEXT 1", "TEXT Arial", "TEXT ROMANS", "TEXT Standard"};
  const struct {
    const char* file;
    const char* version;
  } targets[] = {{"r12.dxf", "R12"}, {"r2000.dxf", "R2000"}, {"r2018.dxf", "R2018"},
                 {"r2000.dwg", "R2000"}, {"r2018.dwg", "R2018"}};
  for (const auto& target : targets) {
    SCOPED_TRACE(target.file);
    const QString path = Path(QLatin1String(target.file));
    DWGExportOptions options;
    options.version = QLatin1String(target.version);
    QString report;
    ASSERT_TRUE(WriteDWGFile(path, loaded.GetLayerTable(), m_context.Linetypes(), loaded.GetObjects(), options,
                             report, &loaded.GetDefinitions()));
    dxf::Database back;
    ASSERT_TRUE(path.endsWith(QLatin1String(".dwg")) ? dwg::ReadDwgFile(path, back) : dxf::ReadDxfFile(path, back));
    const Written written = WrittenStyles(back, QLatin1String(target.version) == QLatin1String("R12"));
    for (const QString& use : uses)
      EXPECT_TRUE(written.uses.contains(use)) << use.toStdString() << " among "
                                              << written.uses.join(QStringLiteral(", ")).toStdString();
    // The multi-line texts go out as either kind (R12 has single-line texts only).
    EXPECT_TRUE(written.uses.contains(QStringLiteral("TEXT gost_a")) ||
                written.uses.contains(QStringLiteral("MTEXT gost_a")))
        << written.uses.join(QStringLiteral(", ")).toStdString();
    for (const dxf::TextStyleRecord& style : back.textStyles)
      if (style.fontFile == QLatin1String("frank.ttf")) {
        EXPECT_EQ(style.name, QStringLiteral("1")) << "the file of a font the text no longer has";
      }
    EXPECT_TRUE(report.contains(QLatin1String("\r\n1\r\n"))) << "the name the changed text could not keep\n"
                                                          << report.toStdString();
    for (const char* style :
         {"Standard hebtxt.shx", "Hebtxt hebtxt.shx", "Arial Arial.ttf", "ROMANS romans.shx", "1 frank.ttf"})
      EXPECT_TRUE(written.styles.contains(QLatin1String(style)))
          << style << " among " << written.styles.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(std::any_of(written.styles.begin(), written.styles.end(),
                            [](const QString& s) { return s.startsWith(QLatin1String("gost_a ")); }))
        << written.styles.join(QStringLiteral(", ")).toStdString();
  }
  m_context.SetCurrentDocument(&m_doc);
}

// Style records no text uses, the standard one in a font of its own among
// them, come back as the file had them: through the load, the native file
// and the save, as DXF and as DWG. A text drawn since in a font whose name
// one of them holds for another font leaves that record as it was.
TEST_F(TextStyleKeeping, UnusedStyleRecordsComeBackAsTheFileHadThem) {
  const CTemp::Saver<decltype(m_config.WarningShowDWGReport)> showReport{&m_config.WarningShowDWGReport};
  m_config.WarningShowDWGReport = 0;
  dxf::Database source;
  source.textStyles = {{QStringLiteral("Standard"), QStringLiteral("hebtxt.shx"), QString()},
                       {QStringLiteral("Hebtxt"), QStringLiteral("hebtxt.shx"), QString()},
                       {QStringLiteral("ROMANS"), QStringLiteral("romans.shx"), QString()},
                       {QStringLiteral("Arial"), QStringLiteral("Arial.ttf"), QString()},
                       {QStringLiteral("MAIN"), QStringLiteral("romanc.shx"), QString()}};
  source.entities = {Text("Arial", "arial", 0.0)};
  for (const char* extension : {".dxf", ".dwg"}) {
    SCOPED_TRACE(extension);
    const bool dwg = QLatin1String(extension) == QLatin1String(".dwg");
    const QString received = Path(QStringLiteral("received") + QLatin1String(extension));
    dwg::SkippedKinds skipped;
    ASSERT_TRUE(dwg ? dwg::WriteDwgFile(received, source, dxf::Version::kR2000, skipped)
                    : dxf::WriteDxfFile(received, source, dxf::WriteOptions()));
    TestDoc opened;
    m_context.SetCurrentDocument(&opened);
    const auto current = qScopeGuard([&] { m_context.SetCurrentDocument(&m_doc); });
    ASSERT_TRUE(LoadForeignDrawing(opened, received));
    const QString native = Path(QStringLiteral("received.zqd"));
    ASSERT_TRUE(opened.SaveDrawingFile(native, false, 11));
    opened.ReleaseSessionLock(native);
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(native));
    DocumentTestAccess::Objects(loaded).Add(std::make_unique<CTextLine>(
        QStringLiteral("drawn since"), QStringLiteral("MAIN"), 0, 1, CFSize(1, 1), 0.0, CFPoint(0, 20)));
    const QString written = Path(QStringLiteral("written") + QLatin1String(extension));
    ASSERT_TRUE(SaveForeignDrawing(loaded, written, false));
    loaded.ReleaseSessionLock(written);
    dxf::Database back;
    ASSERT_TRUE(dwg ? dwg::ReadDwgFile(written, back) : dxf::ReadDxfFile(written, back));
    const Written found = WrittenStyles(back, false);
    const QStringList& styles = found.styles;
    for (const char* style : {"Standard hebtxt.shx", "Hebtxt hebtxt.shx", "ROMANS romans.shx", "Arial Arial.ttf",
                              "MAIN romanc.shx", "MAIN_1 MAIN.SHX"})
      EXPECT_TRUE(styles.contains(QLatin1String(style)))
          << style << " among " << styles.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(found.uses.contains(QStringLiteral("TEXT MAIN_1")))
        << found.uses.join(QStringLiteral(", ")).toStdString();
    QFile::remove(native);
  }
}

// A merged file adds the names the drawing lacks and changes none it keeps
// (any case); a file loaded afresh replaces them.
TEST(ReceivedTextStyles, AMergeAddsNewNamesAndAFreshLoadReplaces) {
  XDataMgr drawing;
  KeepReceivedTextStyles(drawing,
                         {{QStringLiteral("Standard"), QStringLiteral("hebtxt.shx"), QString()},
                          {QStringLiteral("Arial"), QStringLiteral("Arial.ttf"), QStringLiteral("Arial")}},
                         true);
  KeepReceivedTextStyles(drawing,
                         {{QStringLiteral("STANDARD"), QStringLiteral("txt"), QString()},
                          {QStringLiteral("ROMANS"), QStringLiteral("romans.shx"), QString()}},
                         false);
  const auto names = [&drawing] {
    QStringList all;
    for (const dxf::TextStyleRecord& record : ReceivedTextStyles(drawing))
      all.append(record.name + u' ' + record.fontFile + u' ' + record.typeface);
    return all.join(QStringLiteral(", "));
  };
  EXPECT_EQ(names(), QStringLiteral("Standard hebtxt.shx , Arial Arial.ttf Arial, ROMANS romans.shx "));
  KeepReceivedTextStyles(drawing, {{QStringLiteral("Standard"), QStringLiteral("txt"), QString()}}, true);
  EXPECT_EQ(names(), QStringLiteral("Standard txt "));
}

}  // namespace text_style_keeping_test
