// Drawings before R2007 in code pages other than Windows-1252: every text,
// name and header value reads by the page the file names, DXF and DWG alike;
// a page that cannot be decoded, and bytes no character of the page begins,
// are named in the import report.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfCodePage.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "support/CodePageDrawings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dxf_code_page_test {

TEST(DxfCodePage, NamesStandForTheirWindowsPages) {
  const struct {
    const char* name;
    int codePage;
  } cases[] = {
      {"ANSI_1251", 1251}, {"ansi_1250", 1250}, {" ANSI_1258 ", 1258}, {"ANSI_874", 874},  {"ANSI_932", 932},
      {"ANSI_936", 936},   {"ANSI_949", 949},   {"ANSI_950", 950},     {"ANSI_1361", 1361}, {"DOS866", 866},
      {"DOS437", 437},     {"DOS932", 932},     {"ISO8859_5", 28595},  {"ISO8859_1", 28591}, {"MACINTOSH", 10000},
      {"BIG5", 950},       {"KSC5601", 949},    {"JOHAB", 1361},       {"GB2312", 936},    {"ASCII", 1252},
      {"", 1252},          {"ANSI_1252", 1252}, {"ANSI_1200", 0},      {"ANSI_4711", 0},   {"DOS500", 0},
      {"ISO8859_15", 0},   {"UTF8", 0},         {"ANSI_", 0},          {"DWG code page 77", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dxf::WindowsCodePageOfName(QString::fromLatin1(c.name)), c.codePage) << '"' << c.name << '"';
}

bool HasLayer(const dxf::Database& db, const QString& name) {
  const dxf::LayerRecord* layer = db.FindLayer(name);
  return layer && layer->name == name;
}

QStringList TextsOf(const dxf::Database& db) {
  QStringList texts;
  for (const dxf::Entity& e : db.entities)
    if (!e.text.isEmpty())
      texts.append(e.text + QStringLiteral(" @") + e.props.layer);
  return texts;
}

// The same drawing as a binary DXF R2000: its bytes as they stand, the code page named.
QByteArray Cp1251BinaryDxf() {
  dxf::Database db;
  EXPECT_TRUE(dxf::ReadDxfData(Cp1251DxfBytes().replace("ANSI_1251", "ANSI_1252"), db).ok);
  return dxf::WriteDxfData(db, {dxf::Version::kR2000, true}).replace("ANSI_1252", "ANSI_1251");
}

// The finding, and a binary DXF and a DWG R2000 naming code page 29 made of its bytes.
TEST(DxfCodePage, TheCp1251DrawingReadsWithItsLettersAsDxfAndDwg) {
  for (const char* source : {"DXF R12, ANSI_1251", "binary DXF R2000, ANSI_1251", "DWG R2000, code page 29"}) {
    SCOPED_TRACE(source);
    const std::string name = source;
    dxf::Database db;
    const FileResult read = name.starts_with("DWG")      ? dwg::ReadDwgData(Cp1251Dwg(), db)
                            : name.starts_with("binary") ? dxf::ReadDxfData(Cp1251BinaryDxf(), db)
                                                         : dxf::ReadDxfFile(Cp1251DxfPath(), db);
    ASSERT_TRUE(read.ok) << read.ErrorText().toStdString();
    EXPECT_EQ(db.header.codePage, QStringLiteral("ANSI_1251"));
    const QStringList texts = TextsOf(db);
    EXPECT_TRUE(texts.contains(kCp1251Text + QStringLiteral(" @") + kCp1251Layer)) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.contains(kCp1251Quote + QStringLiteral(" @0"))) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(HasLayer(db, kCp1251Layer));
    const dxf::BlockRecord* block = db.FindBlock(kCp1251Block);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name, kCp1251Block);
    bool placed = false;
    for (const dxf::Entity& e : db.entities)
      placed = placed || (e.kind == dxf::EntityKind::kInsert && e.block.compare(kCp1251Block, Qt::CaseInsensitive) == 0);
    EXPECT_TRUE(placed) << "the block's placement names it";
    EXPECT_TRUE(db.undecodedCodePage.isEmpty()) << db.undecodedCodePage.toStdString();
    EXPECT_EQ(db.undecodedBytes, 0);
  }
}

// Shift-JIS texts whose second bytes are 0x5C ('\' in ASCII) keep them, an
// escape of a character the page lacks reads as it, and a value that stands
// before $DWGCODEPAGE in the header decodes by it too.
TEST(DxfCodePage, DoubleByteTextsKeepTheirBackslashBytesAndEscapes) {
  const QByteArray layer = "\x95\x5c\x8e\xa6";  // 表示
  const QByteArray dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$CLAYER\n8\n" + layer +
                         "\n9\n$DWGCODEPAGE\n3\nANSI_932\n0\nENDSEC\n"
                         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n" + layer +
                         "\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n" + layer +
                         "\n10\n0\n20\n0\n40\n1\n1\n\x83\x5c\x83\x74\x83\x67 \\U+00E9 \x95\x5c\n0\nENDSEC\n0\nEOF\n";
  dxf::Database db;
  const FileResult read = dxf::ReadDxfData(dxf, db);
  ASSERT_TRUE(read.ok) << read.ErrorText().toStdString();
  const QString expectedLayer = QStringLiteral(u"表示");
  EXPECT_EQ(db.header.currentLayer, expectedLayer);
  EXPECT_TRUE(HasLayer(db, expectedLayer));
  ASSERT_EQ(db.entities.size(), 1u);
  EXPECT_EQ(db.entities[0].text, QStringLiteral(u"ソフト é 表"));
  EXPECT_EQ(db.entities[0].props.layer, expectedLayer);
  EXPECT_EQ(db.undecodedBytes, 0);
}

// A text longer than a text keeps is cut: where the cut falls between a
// character's two bytes, nothing is counted as undecodable.
TEST(DxfCodePage, ALongDoubleByteTextCutInsideACharacterLosesNoWord) {
  QByteArray bytes;
  for (qsizetype i = 0; i < dxf::kMaxTextLength * 4; ++i)
    bytes += "\x95\x5c";
  const QByteArray dxf = "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_932\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" +
                         bytes + "\n0\nENDSEC\n0\nEOF\n";
  dxf::Database db;
  ASSERT_TRUE(dxf::ReadDxfData(dxf, db).ok);
  ASSERT_EQ(db.entities.size(), 1u);
  EXPECT_EQ(db.entities[0].text, QString(dxf::kMaxTextLength, QChar(u'表')));
  EXPECT_EQ(db.undecodedBytes, 0);
  ASSERT_EQ(db.readNotes.size(), 1u);
  EXPECT_TRUE(db.readNotes[0].text.contains(QLatin1String("its text was cut"))) << db.readNotes[0].text.toStdString();
}

// A drawing of one text in the version and code page given, its text's bytes as they stand.
QByteArray OneTextDxf(const char* version, const char* codePage, const QByteArray& text) {
  return QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + version + "\n9\n$DWGCODEPAGE\n3\n" + codePage +
         "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + text +
         "\n0\nENDSEC\n0\nEOF\n";
}

struct Imported {
  Imported() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  ForeignDrawingContent content;
};

TEST(DxfCodePage, WhatCannotBeDecodedIsNamedInTheImportReport) {
  const QString unknown = QStringLiteral("which cannot be read here; its texts, names and values were read as ANSI_1252");
  const QString lacking = QStringLiteral("for no character of its code page");
  const struct {
    const char* name;
    const char* file;
    QByteArray bytes;
    QString text;
    QString line;  // empty: the report names no code page
  } cases[] = {
      {"a DXF page not known", "a.dxf", OneTextDxf("AC1015", "ANSI_4711", "\xe9t\xe9"), QStringLiteral(u"été"),
       QStringLiteral("The file names its code page as ANSI_4711, ") + unknown},
      {"a DWG page number no page has", "b.dwg", DwgOfDxfBytes(OneTextDxf("AC1015", "ANSI_1252", "\xe9t\xe9"), 77),
       QStringLiteral(u"été"),
       QStringLiteral("The file names its code page as DWG code page 77, ") + unknown},
      {"a lead byte without its second byte", "c.dxf", OneTextDxf("AC1015", "ANSI_932", "A\x95"),
       QStringLiteral(u"A\uFFFD"), QStringLiteral("1 byte of the file's texts stands ") + lacking + " ANSI_932"},
      {"DWG bytes the page lacks", "d.dwg", DwgOfDxfBytes(OneTextDxf("AC1015", "ANSI_1252", "\xaa\xaa\xc1"), 32),
       QStringLiteral(u"\uFFFD\uFFFDΑ"), QStringLiteral("2 bytes of the file's texts stand ") + lacking + " ANSI_1253"},
      {"a DWG page read", "e.dwg", DwgOfDxfBytes(OneTextDxf("AC1015", "ANSI_1252", "\xc1"), 32),
       QStringLiteral(u"Α"), QString()},
      {"Windows-1252", "f.dxf", OneTextDxf("AC1009", "ANSI_1252", "\xe9\x80"), QStringLiteral(u"é€"), QString()},
      // From R2007 on texts are UTF-8 whatever page the header names.
      {"R2018 naming ANSI_1251", "g.dxf", OneTextDxf("AC1032", "ANSI_1251", "\xd0\x9f\xd1\x80"),
       QStringLiteral(u"Пр"), QString()},
      {"R2018 naming a page not known", "h.dxf", OneTextDxf("AC1032", "ANSI_4711", "\xc3\xa9"), QStringLiteral(u"é"),
       QString()},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QLatin1String(c.file));
    WriteCodePageFile(path, c.bytes);
    Imported imported;
    const FileResult read =
        ImportDWGDrawing(path, imported.layers, imported.context.Linetypes(), DWGImportOptions(), imported.content);
    ASSERT_TRUE(read) << read.ErrorText().toStdString();
    ASSERT_EQ(imported.content.objects.GetSize(), 1);
    dxf::Database db;
    ASSERT_TRUE(path.endsWith(QLatin1String(".dwg")) ? dwg::ReadDwgFile(path, db).ok : dxf::ReadDxfFile(path, db).ok);
    ASSERT_EQ(db.entities.size(), 1u);
    EXPECT_EQ(db.entities[0].text, c.text);
    const QString& report = imported.content.report;
    if (!c.line.isEmpty()) {
      EXPECT_TRUE(report.contains(c.line)) << report.toStdString();
    }
    // Only the line of the case.
    EXPECT_EQ(report.contains(unknown), c.line.contains(unknown)) << report.toStdString();
    EXPECT_EQ(report.contains(lacking), c.line.contains(lacking)) << report.toStdString();
  }
}

}  // namespace dxf_code_page_test
