// The letter 'Ø' and the diameter code "%%c" of a received drawing stay
// apart: on screen, through the native file and through DXF and DWG of every
// version, in a shape font's style (txt, not on disk) and a TrueType one's.
#include "drawing/NativeDrawingSupport.h"
#include "entities/CTextLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "geometry/CFSize.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace diameter_sign_round_trip_test {

struct Text {
  const char* style;
  const char* stored;  // as the received file holds it
  QString shown;       // as the program holds it
  const char* glyph;   // the first character's definition; empty: any but the sign's
};

const Text kTexts[] = {
    {"Standard", "Øre", QStringLiteral(u"\u00D8re"), ""},
    {"Standard", "%%c25", QStringLiteral(u"\u230025"), "SPECIAL216"},
    {"ARIAL", "Øre", QStringLiteral(u"\u00D8re"), ""},
    {"ARIAL", "%%c25", QStringLiteral(u"\u230025"), "SPECIAL216OUTLINE"},
};

// Each text's first glyph: the sign's built-in definition (in a TrueType
// font's outlines) where the text holds the sign, never for the letter.
void ExpectFirstGlyphs(const CDrawObjectArray& objects) {
  qsizetype index = 0;
  for (const auto& object : objects) {
    if (object->GetTypeCode() != EntityType::kTextLine)
      continue;
    ASSERT_LT(index, qsizetype(std::size(kTexts)));
    const Text& t = kTexts[index++];
    auto& text = static_cast<CTextLine&>(*object);
    text.BuildGlyphs(nullptr, nullptr);
    ASSERT_FALSE(text.GetGlyphs().empty()) << t.stored;
    const QString glyph = text.GetGlyphs().front().name;
    if (*t.glyph != 0)
      EXPECT_EQ(glyph, QLatin1String(t.glyph)) << t.style << " " << t.stored;
    else
      EXPECT_FALSE(glyph.startsWith(QLatin1String("SPECIAL216"))) << t.style << " " << t.stored;
  }
}

// "text|style" of each text line, in order.
QStringList Texts(const CDrawObjectArray& objects) {
  QStringList texts;
  for (const auto& object : objects)
    if (object && object->GetTypeCode() == EntityType::kTextLine) {
      const auto& text = static_cast<const CTextLine&>(*object);
      texts.append(text.GetText() + u'|' + text.GetXDataString(kDWGTextStyleXData, 0));
    }
  return texts;
}

class DiameterSignRoundTrip : public NativeFileFixture {
protected:
  // The received drawing: Standard in txt, ARIAL in the file Arial.ttf.
  QString WriteReceived() {
    dxf::Database db;
    db.textStyles.push_back({QStringLiteral("Standard"), QStringLiteral("txt"), QString()});
    db.textStyles.push_back({QStringLiteral("ARIAL"), QStringLiteral("Arial.ttf"), QString()});
    double y = 0.0;
    for (const Text& t : kTexts) {
      dxf::Entity text;
      text.kind = dxf::EntityKind::kText;
      text.type = QStringLiteral("TEXT");
      text.text = QString::fromUtf8(t.stored);
      text.style = QLatin1String(t.style);
      text.height = 2.5;
      text.p0 = {0.0, y += 5.0, 0.0};
      db.entities.push_back(text);
    }
    const QString path = Path(QStringLiteral("received.dxf"));
    EXPECT_TRUE(dxf::WriteDxfFile(path, db, {dxf::Version::kR2018, false}));
    return path;
  }
};

TEST_F(DiameterSignRoundTrip, TheLetterAndTheSignComeBackAsTheFileHadThem) {
  QStringList expected;
  for (const Text& t : kTexts)
    expected.append(t.shown + u'|' + QLatin1String(t.style));

  ForeignDrawingContent received;
  {
    CLayerTable layers;
    ASSERT_TRUE(ImportDWGDrawing(WriteReceived(), layers, m_context.Linetypes(), DWGImportOptions(), received));
  }
  ASSERT_EQ(Texts(received.objects), expected);
  ExpectFirstGlyphs(received.objects);

  for (const auto& object : received.objects)
    DocumentTestAccess::Objects(m_doc).Add(object->Clone());
  for (const int version : {11, 7, 4}) {
    SCOPED_TRACE("native version " + std::to_string(version));
    const QString path = Path(QStringLiteral("drawing%1.zqd").arg(version));
    ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, version));
    m_doc.ReleaseSessionLock(path);
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    m_context.SetCurrentDocument(&m_doc);
    EXPECT_EQ(Texts(loaded.GetObjects()), expected);
    ExpectFirstGlyphs(loaded.GetObjects());
  }

  const struct {
    const char* file;
    const char* version;
  } written[] = {{"r12.dxf", "R12"},     {"r2000.dxf", "R2000"}, {"r2004.dxf", "R2004"},
                 {"r2007.dxf", "R2007"}, {"r2010.dxf", "R2010"}, {"r2013.dxf", "R2013"},
                 {"r2018.dxf", "R2018"}, {"r2000.dwg", "R2000"}, {"r2004.dwg", "R2004"},
                 {"r2007.dwg", "R2007"}, {"r2010.dwg", "R2010"}, {"r2013.dwg", "R2013"},
                 {"r2018.dwg", "R2018"}};
  for (const auto& w : written) {
    SCOPED_TRACE(w.file);
    const QString path = Path(QLatin1String(w.file));
    DWGExportOptions options;
    options.version = QLatin1String(w.version);
    QString report;
    const FileResult saved =
        WriteDWGFile(path, m_doc.GetLayerTable(), m_context.Linetypes(), m_doc.GetObjects(), options, report);
    ASSERT_TRUE(saved) << saved.ErrorText().toStdString();
    if (path.endsWith(QLatin1String(".dxf"))) {
      // The letter as the version holds it: its code page's byte, or UTF-8 from R2007 on.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray raw = file.readAll();
      const bool utf8 = QByteArray(w.version) >= QByteArray("R2007");
      EXPECT_TRUE(raw.contains(utf8 ? QByteArray("\xC3\x98re") : QByteArray("\xD8re")));
      EXPECT_FALSE(raw.contains("%%cre"));
    }
    // The stored texts: the code where the file had the code, the letter where it had the letter.
    dxf::Database db;
    ASSERT_TRUE(path.endsWith(QLatin1String(".dwg")) ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db));
    QStringList stored;
    for (const dxf::Entity& entity : db.entities)
      if (entity.kind == dxf::EntityKind::kText)
        stored.append(entity.text);
    EXPECT_EQ(stored, (QStringList{QStringLiteral(u"\u00D8re"), QStringLiteral("%%c25"), QStringLiteral(u"\u00D8re"),
                                   QStringLiteral("%%c25")}));
    CLayerTable layers;
    ForeignDrawingContent back;
    ASSERT_TRUE(ImportDWGDrawing(path, layers, m_context.Linetypes(), DWGImportOptions(), back));
    // R12 writes its standard style's name in capitals.
    const bool r12 = QLatin1String(w.version) == QLatin1String("R12");
    QStringList meant = expected;
    if (r12)
      meant.replaceInStrings(QStringLiteral("|Standard"), QStringLiteral("|STANDARD"));
    EXPECT_EQ(Texts(back.objects), meant);
    ExpectFirstGlyphs(back.objects);
  }
}

}  // namespace diameter_sign_round_trip_test
