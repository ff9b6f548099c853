// Every character of every layer, block, style name and text survives the
// round trip: Cyrillic, Greek, CJK and accented Latin through the native
// file, DXF of each version and DWG R2000 and R2018; so does every letter of
// a drawing received in code page 1251, as DXF and as DWG.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CTextLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "geometry/CFSize.h"
#include "support/CodePageDrawings.h"
#include "support/PeerScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace unicode_texts_round_trip_test {

struct Script {
  const char* name;
  QString layer;
  QString block;  // no blanks: a block name holds none
  QString style;  // the font field holds 31 bytes, 4 escaped characters
  QString text;
};

std::vector<Script> Scripts() {
  return {
      {"Cyrillic", QStringLiteral(u"Слой Ж"), QStringLiteral(u"Блок_Ж"), QStringLiteral(u"Шрфт"),
       QStringLiteral(u"Привет, мир! Ёжик")},
      {"Greek", QStringLiteral(u"Στρώμα"), QStringLiteral(u"Μπλοκ"), QStringLiteral(u"Γράμ"),
       QStringLiteral(u"Καλημέρα κόσμε ΩΨ")},
      {"CJK", QStringLiteral(u"图层"), QStringLiteral(u"図面"), QStringLiteral(u"字体"),
       QStringLiteral(u"你好，世界 日本語 한국어")},
      {"accented Latin", QStringLiteral(u"Ørsted ñ ë"), QStringLiteral(u"Bloqué_Œ"), QStringLiteral(u"Fonté"),
       QStringLiteral(u"Crème brûlée — Ærø ŁŻ ő")},
  };
}

// What the comparison looks at: each text with its font and layer name, the
// block names and the texts inside each block.
struct Names {
  QStringList texts;   // "text|font|layer", sorted
  QStringList blocks;  // "name: its texts", sorted
};

QString TextKey(const CDrawObject& object, const CLayerTable& layers) {
  const auto& text = static_cast<const CTextLine&>(object);
  QString layer;
  layers.GetLayerName(text.GetLayer(), layer);
  return text.GetText() + u'|' + text.GetFontName() + u'|' + layer;
}

QStringList Texts(const CDrawObjectArray& objects, const CLayerTable& layers) {
  QStringList texts;
  for (const auto& object : objects)
    if (object && object->GetTypeCode() == EntityType::kTextLine)
      texts.append(TextKey(*object, layers));
  texts.sort();
  return texts;
}

Names NamesOf(const CDrawObjectArray& objects, const ComponentDefList& definitions,
              const CLayerTable& layers) {
  Names names;
  names.texts = Texts(objects, layers);
  for (qsizetype i = 0; i < definitions.GetSize(); ++i) {
    const CComponentDefinition& definition = *definitions.GetAt(i);
    names.blocks.append(definition.GetName() + QStringLiteral(": ") +
                        Texts(definition.Members(), layers).join(QLatin1Char(';')));
  }
  names.blocks.sort();
  return names;
}

void ExpectSame(const Names& expected, const Names& got, const std::string& where) {
  EXPECT_EQ(got.texts, expected.texts) << where;
  EXPECT_EQ(got.blocks, expected.blocks) << where;
}

class UnicodeTextsRoundTrip : public NativeFileFixture {
protected:
  // Per script: a named layer, a text on it and a block holding another,
  // placed once.
  void FillDrawing() {
    CLayerTable& layers = m_doc.GetLayerTable();
    int layer = 1;
    for (const Script& script : Scripts()) {
      layers.SetLayerName(layer, script.layer);
      DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CTextLine>(
          script.text, script.style, layer, 1, CFSize(1.0, 2.0), 0.0, CFPoint(0.0, 4.0 * layer)));
      auto definition = std::make_unique<CComponentDefinition>(script.block);
      definition->AddObject(
          std::make_unique<CTextLine>(script.block + QStringLiteral(u" – ") + script.text, script.style,
                                      layer, 1, CFSize(1.0, 2.0), 0.0, CFPoint(0.0, 0.0)),
          true);
      m_doc.GetDefinitions().Add(std::move(definition));
      DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CComponentPlace>(
          script.block, layer, CFSize(1, 1), 0.0, CFPoint(50.0, 4.0 * layer)));
      ++layer;
    }
  }
};

TEST_F(UnicodeTextsRoundTrip, EveryNameAndTextComesBackThroughNativeDxfAndDwg) {
  FillDrawing();
  const Names expected = NamesOf(m_doc.GetObjects(), m_doc.GetDefinitions(), m_doc.GetLayerTable());
  // The drawing holds what was typed, before any file.
  ASSERT_EQ(expected.texts.size(), 4);
  for (const Script& script : Scripts())
    EXPECT_TRUE(expected.texts.contains(script.text + u'|' + script.style + u'|' + script.layer))
        << script.name;

  for (const int version : {11, 7, 4}) {
    SCOPED_TRACE("native version " + std::to_string(version));
    const QString path = Path(QStringLiteral("drawing%1.zqd").arg(version));
    ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, version));
    m_doc.ReleaseSessionLock(path);
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    m_context.SetCurrentDocument(&m_doc);
    ExpectSame(expected, NamesOf(loaded.GetObjects(), loaded.GetDefinitions(), loaded.GetLayerTable()),
               path.toStdString());
  }

  const struct {
    const char* file;
    const char* version;
  } foreign[] = {{"r12.dxf", "R12"},     {"r2000.dxf", "R2000"}, {"r2004.dxf", "R2004"},
                 {"r2007.dxf", "R2007"}, {"r2010.dxf", "R2010"}, {"r2013.dxf", "R2013"},
                 {"r2018.dxf", "R2018"}, {"r2000.dwg", "R2000"}, {"r2018.dwg", "R2018"}};
  for (const auto& f : foreign) {
    SCOPED_TRACE(f.file);
    const QString path = Path(QLatin1String(f.file));
    DWGExportOptions options;
    options.version = QLatin1String(f.version);
    QString report;
    const FileResult written = WriteDWGFile(path, m_doc.GetLayerTable(), m_context.Linetypes(),
                                            m_doc.GetObjects(), options, report, &m_doc.GetDefinitions());
    ASSERT_TRUE(written) << written.ErrorText().toStdString();
    EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
    CLayerTable layers;
    ForeignDrawingContent content;
    const FileResult read =
        ImportDWGDrawing(path, layers, m_context.Linetypes(), DWGImportOptions(), content);
    ASSERT_TRUE(read) << read.ErrorText().toStdString();
    ExpectSame(expected, NamesOf(content.objects, content.definitions, layers), f.file);
    for (const Script& script : Scripts()) {
      int number = -1;
      EXPECT_TRUE(layers.LookupLayerName(script.layer, number)) << script.name;
    }
  }
}

// A drawing received in code page 1251 (an R12 DXF naming ANSI_1251, and a
// DWG R2000 naming DWG code page 29) opens with its letters, and every
// version written of it reads them back.
TEST_F(UnicodeTextsRoundTrip, ADrawingOfCodePage1251KeepsItsLettersThroughEveryVersion) {
  const QString dwg = Path(QStringLiteral("received-1251.dwg"));
  WriteCodePageFile(dwg, Cp1251Dwg());
  const struct {
    const char* name;
    QString path;
  } sources[] = {{"DXF R12 of ANSI_1251", Cp1251DxfPath()}, {"DWG R2000 of code page 29", dwg}};
  const struct {
    const char* file;
    const char* version;  // null: the native drawing
  } targets[] = {{"r12.dxf", "R12"},     {"r2000.dxf", "R2000"}, {"r2007.dxf", "R2007"}, {"r2018.dxf", "R2018"},
                 {"r2000.dwg", "R2000"}, {"r2018.dwg", "R2018"}, {"native.zqd", nullptr}};
  for (const auto& source : sources) {
    SCOPED_TRACE(source.name);
    TestDoc received;
    m_context.SetCurrentDocument(&received);
    ASSERT_TRUE(received.OpenDrawingFile(source.path));
    received.ReleaseSessionLock(source.path);
    const Names opened = NamesOf(received.GetObjects(), received.GetDefinitions(), received.GetLayerTable());
    // The letters as typed: the text on its layer, the other text, the block.
    const auto has = [](const QStringList& list, const QString& start, const QString& end) {
      return std::any_of(list.begin(), list.end(),
                         [&](const QString& entry) { return entry.startsWith(start) && entry.endsWith(end); });
    };
    EXPECT_TRUE(has(opened.texts, kCp1251Text + u'|', u'|' + kCp1251Layer)) << opened.texts.join(u'\n').toStdString();
    EXPECT_TRUE(has(opened.texts, kCp1251Quote + u'|', QString())) << opened.texts.join(u'\n').toStdString();
    EXPECT_TRUE(has(opened.blocks, kCp1251Block + QStringLiteral(": "), QString()))
        << opened.blocks.join(u'\n').toStdString();
    int number = -1;
    EXPECT_TRUE(received.GetLayerTable().LookupLayerName(kCp1251Layer, number));

    for (const auto& target : targets) {
      SCOPED_TRACE(target.file);
      const QString path = Path(QLatin1String(target.file));
      if (!target.version) {
        ASSERT_TRUE(received.SaveDrawingFile(path, false, 11));
        received.ReleaseSessionLock(path);
        TestDoc loaded;
        m_context.SetCurrentDocument(&loaded);
        ASSERT_TRUE(loaded.LoadNativeDrawing(path));
        m_context.SetCurrentDocument(&received);
        ExpectSame(opened, NamesOf(loaded.GetObjects(), loaded.GetDefinitions(), loaded.GetLayerTable()),
                   target.file);
        continue;
      }
      DWGExportOptions options;
      options.version = QLatin1String(target.version);
      QString report;
      const FileResult written = WriteDWGFile(path, received.GetLayerTable(), m_context.Linetypes(),
                                              received.GetObjects(), options, report, &received.GetDefinitions());
      ASSERT_TRUE(written) << written.ErrorText().toStdString();
      CLayerTable layers;
      ForeignDrawingContent content;
      const FileResult read = ImportDWGDrawing(path, layers, m_context.Linetypes(), DWGImportOptions(), content);
      ASSERT_TRUE(read) << read.ErrorText().toStdString();
      ExpectSame(opened, NamesOf(content.objects, content.definitions, layers), target.file);
      EXPECT_TRUE(layers.LookupLayerName(kCp1251Layer, number));
      EXPECT_FALSE(content.report.contains(QLatin1String("code page"))) << content.report.toStdString();
      // The independent auditor reads the same letters, and finds nothing
      // wrong in the files of UTF-8. Before R2007 it takes the backslash of
      // an escaped name for a character no name may hold: it calls the
      // layer's name invalid, and refuses an R12 file whose block name holds
      // one (it makes the block records R12 lacks).
      if (path.endsWith(QLatin1String(".dxf")) && std::string(target.version) != "R12" &&
          !dxf_peer_test::PeerPython().isEmpty()) {
        QString audit;
        const int code = dxf_peer_test::RunScript(QStringLiteral("ezdxf_audit.py"), {path}, audit);
        if (std::string(target.version) != "R2000") {
          EXPECT_EQ(code, 0) << audit.toStdString();
        }
        EXPECT_TRUE(audit.contains(QStringLiteral("text: ") + kCp1251Text)) << audit.toStdString();
        EXPECT_TRUE(audit.contains(QStringLiteral("block: ") + kCp1251Block + u' ')) << audit.toStdString();
      }
    }
    m_context.SetCurrentDocument(&m_doc);
  }
}

}  // namespace unicode_texts_round_trip_test
