// A drawing with something in every table, the document double the native
// file tests use, and the comparison of two drawings.
#pragma once

#include "app/CVantroDoc.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "survey/CogoReport.h"
#include "support/BoxAnsweringDocument.h"
#include "support/DocumentTestAccess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The configuration, font list and fonts folder replaced by values of the test.
class TestDoc : public BoxAnsweringDocument {
public:
  QByteArray settings = "Unit=3\r\nUnitScale=1\r\n";
  QByteArray applied;
  QStringList usedFonts;
  QString fontPath;
  int reloads = 0;

protected:
  QByteArray GetDrawingSettingsText() override { return settings; }
  void ApplyDrawingSettingsText(const QByteArray& text) override { applied = text; }
  QStringList GetUsedFonts() override { return usedFonts; }
  QString GetFontPath() override { return fontPath; }
  void ReloadFontList() override { ++reloads; }
};

inline QByteArray ArchiveBytes(const std::function<void(CArchive&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  write(ar);
  ar.Close();
  return bytes;
}

inline QByteArray RecordBytes(CDrawObject& object, int version) {
  object.SetFileVersion(version);
  return ArchiveBytes([&](CArchive& ar) { object.Serialize(ar); });
}

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void PutFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A context with 22 plain linetypes and the document as its current one.
class NativeFileFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    for (int i = 0; i < 22; ++i) {
      LinetypeFileLine record;
      record.Name = QStringLiteral("LT%1").arg(i);
      record.Description = QStringLiteral("pattern %1").arg(i);
      record.Dashes.emplace_back(0.1 * (i + 1));
      record.Dashes.emplace_back(-0.05);
      m_context.Linetypes().AppendLinetype(record);
    }
    m_context.SetCurrentDocument(&m_doc);
    // Stored layer states are restored, as the program's defaults have it.
    m_config.RestoreHiddenLayerStatus = m_config.RestoreProtectedLayerStatus = 1;
  }

  void TearDown() override {
    m_config.RestoreHiddenLayerStatus = m_restoreHidden;
    m_config.RestoreProtectedLayerStatus = m_restoreProtected;
  }

  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

  // Every registered entity kind, two layouts, two view tabs, definitions,
  // named views, layer names and the other tables.
  void FillDrawing(TestDoc& target) {
    CLayerTable& layers = target.GetLayerTable();
    layers.SetLayerName(1, QStringLiteral("WALLS"));
    layers.SetLayerName(2, QStringLiteral("DOORS"));
    layers.SetLayerName(7, QStringLiteral("GRID"));
    layers.SetByLayerColor(2, 255);
    for (int code = kFirstTypeCode; code <= kLastTypeCode; ++code) {
      std::unique_ptr<CDrawObject> object = CreateDrawObject(code);
      // The reference files hold no external reference (their records have
      // a round trip of their own): they pin the bytes of drawings without.
      if (!object || code == EntityType::kExternalReference)
        continue;
      for (int v = 0; v < 4; ++v)
        object->AddVertex(CFPoint(code + v * 1.25, 1.5 + v * v));
      object->SetLayer(code % 3);
      object->SetLineType(code % 22);
      object->SetColor(RGB(code * 10, 0, 255 - code));
      // A placement names a definition of the drawing (one without a name is dropped when read).
      if (auto* place = dynamic_cast<CComponentPlace*>(object.get())) {
        place->SetName(QStringLiteral("PART1"));
        place->SetScale(CFSize(2.0, -1.0));
        place->SetColor(kColorByLayer);  // files before version 4 keep no colour of a placement
      }
      // A text keeps its colour as a palette index and always names a font.
      if (auto* text = dynamic_cast<CTextLine*>(object.get())) {
        text->SetColorIndex(code % 16);
        text->SetFontName(QStringLiteral("MAIN"));
      }
      DocumentTestAccess::Objects(target).Add(std::move(object));
    }
    for (int i = 0; i < 2; ++i) {
      auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("PART%1").arg(i));
      auto member = CreateDrawObject(2);
      member->AddVertex(CFPoint(0, i));
      member->AddVertex(CFPoint(1, i));
      member->SetLineType(21);
      definition->AddObject(std::move(member), true);
      // PART1 places PART0: a drawing stores the definitions it places, nested ones too.
      if (i == 1)
        definition->AddObject(
            std::make_unique<CComponentPlace>(QStringLiteral("PART0"), 0, CFSize(1, 1), 0.5, CFPoint(2, 0)),
            true);
      definition->SetFilled(i);
      definition->GetXDataMgr().SetInt(QStringLiteral("PART"), 0, i + 7);
      definition->SetCodePage(i == 0 ? 1252 : 0);
      target.GetDefinitions().Add(std::move(definition));
    }
    for (int i = 0; i < 2; ++i) {
      CDrawObjectArray objects;
      auto circle = CreateDrawObject(5);
      circle->AddVertex(CFPoint(i, i));
      circle->AddVertex(CFPoint(i + 1, i));
      objects.Add(std::move(circle));
      target.AddStoredLayout(QStringLiteral("Layout %1").arg(i + 1), LayoutConfigText(i), objects, i == 1);
    }
    DrawingTables& tables = target.GetTables();
    tables.namedViews = {{QStringLiteral("NORTH"), CFRect(0, 0, 10, 5), 0},
                         {QStringLiteral("DETAIL"), CFRect(2, 2, 2, 2), 1}};
    tables.viewTabs = {{QStringLiteral("Plan"), CFRect(-1, -2, 3, 4), 7},
                       {QStringLiteral("Section"), CFRect(5, 6, 7, 8), 0}};
    tables.globals.ints = {1, -2, 3};
    tables.globals.points = {CFPoint(1.5, 2.5)};
    tables.globals.doubles = {0.125};
    tables.globals.strings = {QByteArray("first"), QByteArray("second")};
    CogoRecord record;
    record.type = 4;
    record.texts[0] = QStringLiteral("N 45 E");
    record.texts[11] = QStringLiteral("end");
    record.value1 = 9;
    record.value4 = 12.5;
    tables.cogo = {record};
    tables.xdata->AddInt(QStringLiteral("STAMP"), 42);
    tables.attributeDefs = QByteArray("\x01\x02\x03", 3);
    tables.xrefs = QByteArray("references");
  }

  // Layout i keeps its own settings and layer states: layer 2 + i hidden
  // and layer 3 + i displayed and locked, all others displayed.
  static QString LayoutConfigText(int i) {
    QString status(GetLayerLimit(), QLatin1Char('1'));
    status[2 + i] = QLatin1Char('0');
    status[3 + i] = QLatin1Char('5');
    return QStringLiteral("PaperSize=%1\nLayerStatus = %2").arg(i).arg(status);
  }

  static void ExpectSameObjects(const CDrawObjectArray& all, const CDrawObjectArray& b, int version) {
    // Version 6 stores a multi-line text as its parts; the ones made here have none.
    CDrawObjectPtrArray a;
    for (const auto& object : all) {
      if (version != 6 || object->GetTypeCode() != EntityType::kMultiLineText)
        a.Add(object.get());
    }
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (qsizetype i = 0; i < a.GetSize(); ++i) {
      EXPECT_EQ(a[i]->GetTypeCode(), b[i]->GetTypeCode()) << i;
      if (version == 6 && a[i]->GetTypeCode() == 1) {
        // Version 6 stores a point entity as its exploded parts.
        CFPoint p = a[i]->Vertex(0);
        CFPoint q = b[i]->Vertex(0);
        EXPECT_EQ(p, q);
        continue;
      }
      const QByteArray x = RecordBytes(*a[i], version);
      const QByteArray y = RecordBytes(*b[i], version);
      qsizetype at = 0;
      while (at < x.size() && at < y.size() && x[at] == y[at])
        ++at;
      EXPECT_EQ(x.size(), y.size()) << "object " << i << " v" << version;
      EXPECT_EQ(at, x.size()) << "object " << i << " type " << a[i]->GetTypeCode() << " v" << version << " differs at "
                              << at << ": " << x.mid(at, 16).toHex().toStdString() << " / "
                              << y.mid(at, 16).toHex().toStdString();
    }
  }

  static void ExpectSameDrawing(TestDoc& a, TestDoc& b, int version) {
    ExpectSameObjects(a.GetObjects(), b.GetObjects(), version);
    ASSERT_EQ(a.GetDefinitions().GetSize(), b.GetDefinitions().GetSize());
    for (qsizetype i = 0; i < a.GetDefinitions().GetSize(); ++i) {
      const CComponentDefinition& x = *a.GetDefinitions().GetAt(i);
      const CComponentDefinition& y = *b.GetDefinitions().GetAt(i);
      EXPECT_EQ(x.GetName(), y.GetName());
      EXPECT_EQ(x.GetFilled(), y.GetFilled());
      EXPECT_EQ(x.GetCodePage(), y.GetCodePage());
      // Extended data is stored from version 4 on.
      const QString key = QStringLiteral("PART");
      EXPECT_EQ(y.GetXDataMgr().GetInt(key, 0), version >= 4 ? x.GetXDataMgr().GetInt(key, 0) : 0);
      ExpectSameObjects(x.Members(), y.Members(), version);
    }
    for (int layer = 0; layer < 10; ++layer) {
      QString nameA;
      QString nameB;
      EXPECT_EQ(a.GetLayerTable().GetLayerName(layer, nameA), b.GetLayerTable().GetLayerName(layer, nameB));
      EXPECT_EQ(nameA, nameB);
    }
    EXPECT_EQ(ArchiveBytes([&](CArchive& ar) { a.GetLayerTable().SerializeByLayerProps(ar, false); }),
              ArchiveBytes([&](CArchive& ar) { b.GetLayerTable().SerializeByLayerProps(ar, false); }));
    const DrawingTables& ta = a.GetTables();
    const DrawingTables& tb = b.GetTables();
    EXPECT_EQ(ta.namedViews, tb.namedViews);
    EXPECT_EQ(ta.viewTabs, tb.viewTabs);
    EXPECT_EQ(ta.globals, tb.globals);
    // The loaded drawing's report is the stored one, and with COGO work in it
    // the mark of this opening follows: an OPENED record and a blank line.
    ASSERT_GE(tb.cogo.size(), ta.cogo.size());
    EXPECT_EQ(ta.cogo, std::vector<CogoRecord>(tb.cogo.begin(), tb.cogo.begin() + qsizetype(ta.cogo.size())));
    if (ta.cogo.empty()) {
      EXPECT_TRUE(tb.cogo.empty());
    } else {
      ASSERT_EQ(tb.cogo.size(), ta.cogo.size() + 2);
      EXPECT_EQ(tb.cogo[ta.cogo.size()].type, kCogoOpened);
      EXPECT_EQ(tb.cogo.back().type, kCogoBlank);
    }
    EXPECT_EQ(ta.xdata->GetInt(QStringLiteral("STAMP"), 0), tb.xdata->GetInt(QStringLiteral("STAMP"), 0));
    EXPECT_EQ(ta.attributeDefs, tb.attributeDefs);
    EXPECT_EQ(ta.xrefs, tb.xrefs);
    EXPECT_EQ(b.applied, a.settings);
    const std::vector<int> layoutsA = a.GetLayoutTabs();
    const std::vector<int> layoutsB = b.GetLayoutTabs();
    // The drawing stays current after its layouts were read.
    EXPECT_TRUE(b.GetDrawingTabs().IsDrawingTab(-1));
    if (version < 4) {
      EXPECT_TRUE(layoutsB.empty());
      EXPECT_EQ(b.GetDrawingTabs().GetCount(), 1);
      return;
    }
    ASSERT_EQ(layoutsA.size(), layoutsB.size());
    EXPECT_EQ(b.GetDrawingTabs().GetCount(), int(layoutsB.size()) + 1);
    for (size_t i = 0; i < layoutsA.size(); ++i) {
      CTabSettings& x = a.GetDrawingTabs().GetTabRecord(layoutsA[i], true);
      CTabSettings& y = b.GetDrawingTabs().GetTabRecord(layoutsB[i], true);
      EXPECT_TRUE(y.IsLayout());
      EXPECT_FALSE(y.IsDrawingTab());
      EXPECT_EQ(y.name, b.GetDrawingName());
      EXPECT_EQ(x.subName, y.subName);
      EXPECT_EQ(a.GetDrawingTabs().GetLayoutConfigText(layoutsA[i]),
                b.GetDrawingTabs().GetLayoutConfigText(layoutsB[i]));
      // Only versions 10 and 11 keep a disabled mark.
      EXPECT_EQ(y.layoutDisabled != 0, x.layoutDisabled != 0 && version >= 10) << version;
      ExpectSameObjects(x.Objects(), y.Objects(), version);
    }
  }

  CConfiguration& m_config = *GetConfiguration();
  // Tab switches read settings files back into the configuration; the
  // limits come back clamped, so they are put back for the tests that follow.
  CTemp::Saver<double> m_widthLimit{&m_config.WidthLimit};
  CTemp::Saver<double> m_heightLimit{&m_config.HeightLimit};
  const int m_restoreHidden = m_config.RestoreHiddenLayerStatus;
  const int m_restoreProtected = m_config.RestoreProtectedLayerStatus;
  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  TestDoc m_doc;
};
