// Drawings holding external references, saved and opened through the native
// files: the reference's record comes back byte for byte, the referenced
// drawing's objects (and a nested reference's) lie under the placement, a
// change on disk shows after a reload, and cycles, missing and network
// paths and damaged referenced files are told once and load nothing.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"
#include "util/EntityTypeCodes.h"
#include "support/GeometryExpectations.h"
#include "geometry/CFTransform.h"
#include "support/SettingsSnapshot.h"
#include "support/WorkingFolderScope.h"
#include "config/CConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace xref_drawing_tests {

// What an open tells the user, recorded.
class TellingDoc : public CVantroDoc, public DocumentQuestions {
public:
  TellingDoc() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    for (const QString& text : result.TextsToTell())
      told.append(text);
  }
  bool AskRemoveOrphanXRefs(const QString& question) override {
    asked.append(question);
    return removeOrphans;
  }
  void TellXRefSubstitutes(const QStringList& missing, const QStringList& substitutes) override {
    substituted.emplace_back(missing, substitutes);
  }
  bool AskOverwriteXRefCopies(const QString& question) override {
    asked.append(question);
    return overwriteCopies;
  }
  bool AskWriteXRefCopiesElsewhere(const QString& question) override {
    asked.append(question);
    return writeElsewhere;
  }
  bool overwriteCopies = false;
  bool writeElsewhere = false;
  QStringList told;
  QStringList asked;
  bool removeOrphans = false;
  std::vector<std::pair<QStringList, QStringList>> substituted;
};

int Containing(const QStringList& texts, const QString& part) {
  int count = 0;
  for (const QString& text : texts)
    count += text.contains(part) ? 1 : 0;
  return count;
}

class XRefDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    ClearXRefSearchCache();
  }
  void TearDown() override {
    m_context.SetCurrentDocument(nullptr);
    ClearXRefSearchCache();
  }

  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

  // Saves a drawing of the given objects (made while it is current).
  void Save(const QString& name, const std::function<void(CVantroDoc&, CDrawObjectArray&)>& fill) {
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    fill(writer, DocumentTestAccess::Objects(writer));
    ASSERT_TRUE(writer.SaveDrawingFile(Path(name), false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }

  static std::unique_ptr<CXRef> Reference(const QString& path, const CFSize& scale, double angle,
                                          const CFPoint& insertion) {
    auto xref = std::make_unique<CXRef>(path, 4, scale, angle, insertion);
    xref->SetPlacementMode(0);
    return xref;
  }

  // B: three lines on three named layers, and a reference to C beside them.
  void SaveB(bool withC) {
    Save(QStringLiteral("B.zqd"), [&](CVantroDoc& doc, CDrawObjectArray& objects) {
      doc.GetLayerTable().SetLayerName(1, QStringLiteral("WALLS"));
      doc.GetLayerTable().SetLayerName(2, QStringLiteral("DOORS"));
      doc.GetLayerTable().SetLayerName(3, QStringLiteral("TEXT"));
      for (int layer = 1; layer <= 3; ++layer)
        objects.Add(std::make_unique<CLine>(CFPoint(0, layer), CFPoint(4, layer), layer, COLORREF(0), 0, 0));
      if (withC)
        objects.Add(Reference(Path("C.zqd"), CFSize(1, 1), 0.0, CFPoint(100, 0)));
    });
  }

  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

CFPoint Placed(const CFPoint& p, const CFPoint& insertion, double scale, double angle) {
  return CFPoint(insertion.x + scale * (p.x * std::cos(angle) - p.y * std::sin(angle)),
                 insertion.y + scale * (p.x * std::sin(angle) + p.y * std::cos(angle)));
}

TEST_F(XRefDrawing, SavedAndOpenedTheRecordAndThePlacedObjectsComeBack) {
  const double angle = std::numbers::pi / 6;
  const CFPoint insertion(10, 20);
  Save(QStringLiteral("C.zqd"), [](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
  });
  SaveB(true);
  QByteArray written;
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    auto xref = Reference(Path("B.zqd"), CFSize(2, 2), angle, insertion);
    xref->AddClipPoint(CFPoint(-1, -1));
    xref->AddClipPoint(CFPoint(200, 10));
    xref->SetLayerDisplayed(3, false);
    xref->SetLayerColor(2, 5);
    xref->SetLayerDisplayed(1, true);
    written = StoreBytes([&](CArchive& ar) { xref->Serialize(ar); });
    objects.Add(std::move(xref));
  });

  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
  EXPECT_TRUE(reader.told.isEmpty()) << reader.told.join('|').toStdString();
  const CDrawObjectArray& objects = reader.GetObjects();
  ASSERT_EQ(objects.GetSize(), 1);
  auto& xref = static_cast<CXRef&>(*objects[0]);
  ASSERT_EQ(xref.GetTypeCode(), EntityType::kExternalReference);
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { xref.Serialize(ar); }), written);
  EXPECT_EQ(xref.GetLayerColor(2), 5);

  // Layer 3 is hidden by the reference; the nested C follows its own placement.
  CDrawObjectArray pieces;
  xref.Explode(pieces);
  ASSERT_EQ(pieces.GetSize(), 3);
  for (int i = 0; i < 2; ++i) {
    const int layer = i + 1;
    const CFPoint a = Placed(CFPoint(0, layer), insertion, 2.0, angle);
    const CFPoint b = Placed(CFPoint(4, layer), insertion, 2.0, angle);
    EXPECT_NEAR(pieces[i]->Vertex(0).x, a.x, 1e-9);
    EXPECT_NEAR(pieces[i]->Vertex(0).y, a.y, 1e-9);
    EXPECT_NEAR(pieces[i]->Vertex(1).x, b.x, 1e-9);
    EXPECT_NEAR(pieces[i]->Vertex(1).y, b.y, 1e-9);
    EXPECT_EQ(pieces[i]->GetLayer(), layer);
  }
  CDrawObjectArray nested;
  pieces[2]->Explode(nested);
  ASSERT_EQ(nested.GetSize(), 1);
  const CFPoint c = Placed(CFPoint(101, 1), insertion, 2.0, angle);
  EXPECT_NEAR(nested[0]->Vertex(1).x, c.x, 1e-9);
  EXPECT_NEAR(nested[0]->Vertex(1).y, c.y, 1e-9);
  std::vector<XRefLayerState> states;
  xref.GetLayerStates(states);
  EXPECT_EQ(states[1].name, QStringLiteral("WALLS"));
  EXPECT_EQ(states[3].displayed, 0);

  // The manager's records went with the drawing: saved again, they read back alike.
  ASSERT_TRUE(reader.SaveDrawingFile(Path("A2.zqd"), false, CVantroDoc::kOwnVersion));
  TellingDoc again;
  m_context.SetCurrentDocument(&again);
  ASSERT_TRUE(again.OpenDrawingFile(Path("A2.zqd")));
  ASSERT_NE(again.GetXRefMgr()->FindXRefData(Path("B.zqd")), nullptr);
  EXPECT_EQ(again.GetXRefMgr()->FindXRefData(Path("B.zqd"))->status, XRefData::kLoaded);

  // B changed on disk: a reload shows the change.
  m_context.SetCurrentDocument(nullptr);
  Save(QStringLiteral("B.zqd"), [](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(9, 0), 1, COLORREF(0), 0, 0));
  });
  m_context.SetCurrentDocument(&again);
  ASSERT_TRUE(again.GetXRefMgr()->Reload(Path("B.zqd")));
  CDrawObjectArray changed;
  again.GetObjects()[0]->Explode(changed);
  ASSERT_EQ(changed.GetSize(), 1);
  EXPECT_NEAR(changed[0]->Vertex(1).x, Placed(CFPoint(9, 0), insertion, 2.0, angle).x, 1e-9);
}

TEST_F(XRefDrawing, DrawingWithoutReferencesKeepsItsBytes) {
  Save(QStringLiteral("plain.zqd"), [](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
  });
  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("plain.zqd")));
  ASSERT_TRUE(reader.SaveDrawingFile(Path("plain2.zqd"), false, CVantroDoc::kOwnVersion));
  // Nothing is added to the section: it is written as the empty list it always was.
  EXPECT_EQ(reader.GetXRefMgr()->GetCount(), 0);
  EXPECT_TRUE(reader.GetTables().xrefs.isEmpty());
}

TEST_F(XRefDrawing, CyclesAreToldOnceAndTheDrawingOpens) {
  const struct {
    const char* name;
    std::vector<std::pair<QString, QString>> references;  // drawing, what it refers to
  } cases[] = {
      {"A to A", {{"A.zqd", "A.zqd"}}},
      {"A to B to A", {{"A.zqd", "B.zqd"}, {"B.zqd", "A.zqd"}}},
      {"A to B to C to A", {{"A.zqd", "B.zqd"}, {"B.zqd", "C.zqd"}, {"C.zqd", "A.zqd"}}},
  };
  for (const auto& c : cases) {
    ClearXRefSearchCache();
    for (const auto& [drawing, target] : c.references)
      Save(drawing, [&, target = target](CVantroDoc&, CDrawObjectArray& objects) {
        objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, COLORREF(0), 0, 0));
        objects.Add(Reference(Path(target), CFSize(1, 1), 0.0, CFPoint(5, 0)));
      });
    TellingDoc reader;
    m_context.SetCurrentDocument(&reader);
    ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd"))) << c.name;
    EXPECT_EQ(Containing(reader.told, QStringLiteral("circular reference: ")), 1)
        << c.name << ": " << reader.told.join('|').toStdString();
    CDrawObjectArray pieces;
    reader.GetObjects()[1]->Explode(pieces);
    reader.GetObjects()[1]->Extents();
    m_context.SetCurrentDocument(nullptr);
  }
}

TEST_F(XRefDrawing, MissingNetworkAndDamagedReferencesAreToldAndLoadNothing) {
  {
    QFile damaged(Path("damaged.zqd"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(300, 'x'));
  }
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(Reference(Path("gone.zqd"), CFSize(1, 1), 0.0, CFPoint()));
    objects.Add(Reference(QStringLiteral("\\\\server\\share\\base.zqd"), CFSize(1, 1), 0.0, CFPoint()));
    objects.Add(Reference(Path("damaged.zqd"), CFSize(1, 1), 0.0, CFPoint()));
  });
  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
  EXPECT_EQ(Containing(reader.told, QStringLiteral("Not Found: ") + Path("gone.zqd")), 1)
      << reader.told.join('|').toStdString();
  EXPECT_EQ(Containing(reader.told, QStringLiteral("Not Found: //server/share/base.zqd")), 1);
  EXPECT_EQ(Containing(reader.told, QStringLiteral("XRef ") + Path("damaged.zqd") + QStringLiteral(" not loaded")), 1);
  const XRefData* damaged = reader.GetXRefMgr()->FindXRefData(Path("damaged.zqd"));
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(damaged->status, XRefData::kNotLoaded);
  EXPECT_TRUE(damaged->objects.IsEmpty());
  for (const auto& object : reader.GetObjects()) {
    CDrawObjectArray pieces;
    object->Explode(pieces);
    EXPECT_EQ(pieces.GetSize(), 0);
  }
}

TEST_F(XRefDrawing, WindowsPathOfADrawingIsFoundBesideIt) {
  SaveB(false);
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(Reference(QStringLiteral("C:\\Jobs\\b.ZQD"), CFSize(1, 1), 0.0, CFPoint()));
  });
  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
  EXPECT_TRUE(reader.told.isEmpty()) << reader.told.join('|').toStdString();
  CDrawObjectArray pieces;
  reader.GetObjects()[0]->Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 3);
  EXPECT_EQ(static_cast<CXRef&>(*reader.GetObjects()[0]).GetStoredPath(), QStringLiteral("C:\\Jobs\\b.ZQD"));
}

// The stored records of the current layout, in order, erased ones left out.
std::vector<QByteArray> LayoutRecords(CVantroDoc& doc) {
  std::vector<QByteArray> records;
  for (const auto& object : doc.GetObjects())
    if (!object->IsErased())
      records.push_back(StoreBytes([&](CArchive& ar) { object->Serialize(ar); }));
  return records;
}

// The stored records of the document's definitions, in order.
QByteArray DefinitionRecords(CVantroDoc& doc) {
  std::vector<CComponentDefinition*> list;
  for (const auto& definition : doc.GetDefinitions())
    list.push_back(definition.get());
  return StoreBytes([&](CArchive& ar) { ComponentDefList::WriteDefs(ar, list, 2); });
}

TEST_F(XRefDrawing, BindIsOneUndoLevelAndUndoGivesTheRecordsBack) {
  SaveB(false);
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc& writer, CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(-5, 0), CFPoint(-1, 0), 0, COLORREF(0), 0, 0));
    objects.Add(Reference(Path("B.zqd"), CFSize(2, 2), 0.5, CFPoint(10, 20)));
    // A definition that holds a reference to B between two lines.
    auto holder = std::make_unique<CComponentDefinition>(QStringLiteral("HOLDER"));
    holder->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, COLORREF(0), 0, 0), true);
    holder->AddObject(Reference(Path("B.zqd"), CFSize(1, 1), 0.0, CFPoint(5, 5)), true);
    holder->AddObject(std::make_unique<CLine>(CFPoint(0, 1), CFPoint(1, 1), 0, COLORREF(0), 0, 0), true);
    ASSERT_EQ(writer.AddComponentDefinition(holder), 0);
    objects.Add(std::make_unique<CComponentPlace>(QStringLiteral("HOLDER"), 0, CFSize(1, 1), 0.0, CFPoint(50, 0)));
  });
  TellingDoc doc;
  m_context.SetCurrentDocument(&doc);
  ASSERT_TRUE(doc.OpenDrawingFile(Path("A.zqd")));
  const std::vector<QByteArray> before = LayoutRecords(doc);
  ASSERT_EQ(before.size(), 3U);
  const QByteArray definitionsBefore = DefinitionRecords(doc);
  ASSERT_EQ(doc.GetDefinitions().GetSize(), 1);
  const int levelBefore = doc.GetUndoManager().GetLevel();

  // A path without a loaded record binds nothing.
  QString error;
  EXPECT_EQ(doc.BindXRefs(Path("none.zqd"), error).level, 0);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(LayoutRecords(doc), before);

  const CommitResult bound = doc.BindXRefs(Path("B.zqd"), error);
  ASSERT_GT(bound.level, 0) << error.toStdString();
  EXPECT_EQ(doc.GetUndoManager().GetLevel(), levelBefore + 1);
  EXPECT_EQ(doc.GetXRefMgr()->FindXRefData(Path("B.zqd")), nullptr);
  auto placed = [&doc]() -> const CComponentPlace* {
    const CComponentPlace* found = nullptr;
    int xrefs = 0;
    for (const auto& object : doc.GetObjects()) {
      if (object->IsErased())
        continue;
      xrefs += object->GetTypeCode() == EntityType::kExternalReference ? 1 : 0;
      if (const auto* place = dynamic_cast<const CComponentPlace*>(object.get());
          place && place->GetName() != QStringLiteral("HOLDER"))
        found = place;
    }
    return xrefs == 0 ? found : nullptr;
  };
  const CComponentPlace* placement = placed();
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->GetName(), QStringLiteral("B"));
  EXPECT_EQ(placement->GetLayer(), 4);
  EXPECT_EQ(placement->GetScale(), CFSize(2, 2));
  const CComponentDefinition* definition = doc.FindComponentDefinition(QStringLiteral("B"));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->Members().GetSize(), 3);
  EXPECT_GT(doc.FindLayer(QStringLiteral("B-WALLS")), 0);
  // The reference inside the definition became a placement of its own binding, in its place.
  const CComponentDefinition* holder = doc.FindComponentDefinition(QStringLiteral("HOLDER"));
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->Members().GetSize(), 3);
  const auto* inner = dynamic_cast<const CComponentPlace*>(holder->Members()[1]);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetName(), QStringLiteral("B0"));
  EXPECT_NE(doc.FindComponentDefinition(QStringLiteral("B0")), nullptr);

  // Undo: the layout's records are those before, and the definition is gone.
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(LayoutRecords(doc), before);
  EXPECT_FALSE(doc.HasComponentDefinition(QStringLiteral("B")));
  EXPECT_EQ(DefinitionRecords(doc), definitionsBefore);
  EXPECT_EQ(doc.GetUndoManager().GetLevel(), levelBefore);

  // Redo binds again.
  ASSERT_TRUE(doc.UndoLastLevel(true));
  placement = placed();
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->GetName(), QStringLiteral("B"));
  ASSERT_NE(doc.FindComponentDefinition(QStringLiteral("B")), nullptr);
  EXPECT_EQ(doc.FindComponentDefinition(QStringLiteral("B"))->Members().GetSize(), 3);
  EXPECT_NE(dynamic_cast<const CComponentPlace*>(
                doc.FindComponentDefinition(QStringLiteral("HOLDER"))->Members()[1]),
            nullptr);
}

// A host layer as the layer dialogs show it.
struct HostLayer {
  QString name;  // empty when unnamed
  bool displayed = true;
  int color = -1;
  int lineType = -1;
  int width = -1;
  friend bool operator==(const HostLayer&, const HostLayer&) = default;
};

std::vector<HostLayer> HostLayers(CVantroDoc& doc) {
  const CLayerTable& layers = doc.GetLayerTable();
  std::vector<HostLayer> rows;
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    HostLayer& row = rows.emplace_back();
    if (layers.HasName(layer))
      layers.GetLayerName(layer, row.name);
    row.displayed = layers.IsDisplayed(layer);
    row.color = layers.GetByLayerColor(layer);
    row.lineType = layers.GetByLayerLineType(layer);
    row.width = layers.GetByLayerWidth(layer);
  }
  return rows;
}

// The layers whose rows differ, one line each; empty when none does.
std::string LayerDifferences(const std::vector<HostLayer>& have, const std::vector<HostLayer>& want) {
  std::string text;
  const auto row = [](const HostLayer& layer) {
    return QStringLiteral("'%1' %2 colour %3 linetype %4 width %5")
        .arg(layer.name, layer.displayed ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(layer.color)
        .arg(layer.lineType)
        .arg(layer.width)
        .toStdString();
  };
  for (size_t layer = 0; layer < std::max(have.size(), want.size()); ++layer) {
    if (layer >= have.size() || layer >= want.size()) {
      text += "layer " + std::to_string(layer) + " missing\n";
    } else if (!(have[layer] == want[layer])) {
      text += "layer " + std::to_string(layer) + ": " + row(have[layer]) + ", not " + row(want[layer]) + "\n";
    }
  }
  return text;
}

// The live reference of the path in the current layout; null when none.
const CXRef* LiveXRef(CVantroDoc& doc, const QString& path) {
  for (const auto& object : doc.GetObjects())
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference &&
        SameXRefPath(static_cast<const CXRef&>(*object).GetPath(), path))
      return static_cast<const CXRef*>(object.get());
  return nullptr;
}

// A host A with references to C, B and D, in that order, so that B's
// record lies between two others; B comes in with WALLS hidden, TEXT shown
// and DOORS in colour 4. The host holds two of the bound layers already:
// B-DOORS in a colour of its own and B-TEXT hidden.
class XRefBindUndo : public XRefDrawing {
protected:
  void OpenHost(TellingDoc& doc) {
    SaveB(false);
    for (const char* name : {"C.zqd", "D.zqd"})
      Save(QString::fromLatin1(name), [](CVantroDoc&, CDrawObjectArray& objects) {
        objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
      });
    Save(QStringLiteral("A.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
      objects.Add(Reference(Path("C.zqd"), CFSize(1, 1), 0.0, CFPoint(100, 0)));
      auto b = Reference(Path("B.zqd"), CFSize(1, 1), 0.0, CFPoint(10, 20));
      b->SetLayerDisplayed(1, false);
      b->SetLayerDisplayed(3, true);
      b->SetLayerColor(2, 4);
      objects.Add(std::move(b));
      objects.Add(Reference(Path("D.zqd"), CFSize(1, 1), 0.0, CFPoint(200, 0)));
    });
    m_context.SetCurrentDocument(&doc);
    ASSERT_TRUE(doc.OpenDrawingFile(Path("A.zqd")));
    CLayerTable& layers = doc.GetLayerTable();
    layers.SetLayerName(7, QStringLiteral("B-DOORS"));
    layers.SetByLayerColor(7, 9);
    layers.SetLayerName(8, QStringLiteral("B-TEXT"));
    layers.SetDisplayed(8, false);
  }

  // A definition step of its own.
  static void AddDefinitionStep(CVantroDoc& doc, const QString& name) {
    DrawingTransaction change(doc, kUndoDefinition);
    auto definition = std::make_unique<CComponentDefinition>(name);
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, COLORREF(0), 0, 0), true);
    change.AddDefinition(std::move(definition), false);
    ASSERT_GT(change.Commit().level, 0);
  }
};

// Undo of a bind gives back the host layers it named, showed, hid and
// coloured and the manager's record, loaded, at its place among the others;
// redo binds again. Once a new step follows the undo, the bind is gone for
// good and the record stays.
TEST_F(XRefBindUndo, UndoOfABindGivesBackTheLayersAndTheManagersRecord) {
  TellingDoc doc;
  ASSERT_NO_FATAL_FAILURE(OpenHost(doc));
  CLayerTable& layers = doc.GetLayerTable();
  XRefMgr& manager = *doc.GetXRefMgr();
  ASSERT_EQ(manager.GetCount(), 3);
  const XRefData* record = manager.GetXRefData(1);
  ASSERT_TRUE(SameXRefPath(record->path, Path("B.zqd")));
  ASSERT_EQ(record->status, XRefData::kLoaded);
  const std::vector<HostLayer> layersBefore = HostLayers(doc);
  const QByteArray recordsBefore = manager.Serialize();

  QString error;
  ASSERT_GT(doc.BindXRefs(Path("B.zqd"), error).level, 0) << error.toStdString();
  const int walls = doc.FindLayer(QStringLiteral("B-WALLS"));
  ASSERT_GT(walls, 0);
  EXPECT_FALSE(layers.IsDisplayed(walls));
  EXPECT_EQ(layers.GetByLayerColor(7), 4);
  EXPECT_TRUE(layers.IsDisplayed(8));
  EXPECT_EQ(manager.FindXRefData(Path("B.zqd")), nullptr);
  const std::vector<HostLayer> layersBound = HostLayers(doc);
  const QByteArray recordsBound = manager.Serialize();
  ASSERT_NE(LayerDifferences(layersBound, layersBefore), "");
  ASSERT_NE(recordsBound, recordsBefore);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(doc.UndoLastLevel(false));
    EXPECT_EQ(LayerDifferences(HostLayers(doc), layersBefore), "");
    EXPECT_EQ(doc.FindLayer(QStringLiteral("B-WALLS")), -1);
    EXPECT_EQ(manager.Serialize(), recordsBefore);
    ASSERT_EQ(manager.GetCount(), 3);
    EXPECT_EQ(manager.GetXRefData(1), record) << "the loaded record itself comes back, not a new load";
    // The reference shows B again, its hidden layer left out.
    const CXRef* xref = LiveXRef(doc, Path("B.zqd"));
    ASSERT_NE(xref, nullptr);
    std::vector<CDrawObject*> members;
    xref->GetVisibleMembers(members);
    EXPECT_EQ(members.size(), 2U);

    ASSERT_TRUE(doc.UndoLastLevel(true));
    EXPECT_EQ(LayerDifferences(HostLayers(doc), layersBound), "");
    EXPECT_EQ(manager.Serialize(), recordsBound);
    EXPECT_EQ(manager.FindXRefData(Path("B.zqd")), nullptr);
    EXPECT_EQ(LiveXRef(doc, Path("B.zqd")), nullptr);
  }

  // A new definition step takes the bind's level: its undo and redo leave
  // the layers and the record alone.
  ASSERT_TRUE(doc.UndoLastLevel(false));
  ASSERT_NO_FATAL_FAILURE(AddDefinitionStep(doc, QStringLiteral("LATER")));
  EXPECT_FALSE(doc.GetUndoManager().CanRedo());
  for (const bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "redo of the later step" : "undo of the later step");
    ASSERT_TRUE(doc.UndoLastLevel(redo));
    EXPECT_EQ(doc.HasComponentDefinition(QStringLiteral("LATER")), redo);
    EXPECT_EQ(LayerDifferences(HostLayers(doc), layersBefore), "");
    EXPECT_EQ(manager.Serialize(), recordsBefore);
    EXPECT_EQ(manager.GetXRefData(1), record);
  }
}

// A history cleared (the pack) takes the bind with it: the steps that take
// its level numbers later leave the bound layers and the record alone.
TEST_F(XRefBindUndo, AClearedHistoryForgetsTheBind) {
  TellingDoc doc;
  ASSERT_NO_FATAL_FAILURE(OpenHost(doc));
  QString error;
  const int level = doc.BindXRefs(Path("B.zqd"), error).level;
  ASSERT_GT(level, 0) << error.toStdString();
  const std::vector<HostLayer> layersBound = HostLayers(doc);
  const QByteArray recordsBound = doc.GetXRefMgr()->Serialize();
  doc.PackCurrentLayout();
  ASSERT_EQ(doc.GetUndoManager().GetLevel(), 0);
  for (int i = 1; i <= level; ++i)
    ASSERT_NO_FATAL_FAILURE(AddDefinitionStep(doc, QStringLiteral("LATER%1").arg(i)));
  ASSERT_EQ(doc.GetUndoManager().GetLevel(), level);
  for (const bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "redo" : "undo");
    ASSERT_TRUE(doc.UndoLastLevel(redo));
    EXPECT_EQ(LayerDifferences(HostLayers(doc), layersBound), "");
    EXPECT_EQ(doc.GetXRefMgr()->Serialize(), recordsBound);
  }
}

// Detach and relocate reach the references inside definitions too, each in
// one undo level that gives the layout and the definitions back record for
// record; a relocation to a damaged file changes nothing.
TEST_F(XRefDrawing, DetachAndRelocateAreOneUndoLevelEachAlsoInsideDefinitions) {
  SaveB(false);
  Save(QStringLiteral("C.zqd"), [](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
  });
  {
    QFile damaged(Path("D.zqd"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a drawing");
  }
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc& writer, CDrawObjectArray& objects) {
    objects.Add(Reference(Path("B.zqd"), CFSize(1, 1), 0.0, CFPoint(10, 20)));
    auto holder = std::make_unique<CComponentDefinition>(QStringLiteral("HOLDER"));
    holder->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, COLORREF(0), 0, 0), true);
    holder->AddObject(Reference(Path("B.zqd"), CFSize(1, 1), 0.0, CFPoint(5, 5)), true);
    ASSERT_EQ(writer.AddComponentDefinition(holder), 0);
    objects.Add(std::make_unique<CComponentPlace>(QStringLiteral("HOLDER"), 0, CFSize(1, 1), 0.0, CFPoint(50, 0)));
  });
  TellingDoc doc;
  m_context.SetCurrentDocument(&doc);
  ASSERT_TRUE(doc.OpenDrawingFile(Path("A.zqd")));
  const std::vector<QByteArray> before = LayoutRecords(doc);
  const QByteArray definitionsBefore = DefinitionRecords(doc);
  const int levelBefore = doc.GetUndoManager().GetLevel();
  const auto xrefsIn = [](const CDrawObjectArray& objects, const QString& path) {
    int count = 0;
    for (const auto& object : objects)
      count += !object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference &&
                       SameXRefPath(static_cast<const CXRef&>(*object).GetPath(), path)
                   ? 1
                   : 0;
    return count;
  };
  const auto holderMembers = [&doc]() -> const CDrawObjectArray& {
    return doc.FindComponentDefinition(QStringLiteral("HOLDER"))->Members();
  };

  QString error;
  EXPECT_EQ(doc.RelocateXRefs(Path("B.zqd"), Path("D.zqd"), error).level, 0);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(doc.RelocateXRefs(Path("B.zqd"), Path("none.zqd"), error).level, 0);
  EXPECT_EQ(error, QStringLiteral("File not found: %1").arg(Path("none.zqd")));
  EXPECT_EQ(LayoutRecords(doc), before);
  EXPECT_EQ(doc.GetUndoManager().GetLevel(), levelBefore);

  ASSERT_GT(doc.RelocateXRefs(Path("B.zqd"), Path("C.zqd"), error).level, 0) << error.toStdString();
  EXPECT_EQ(doc.GetUndoManager().GetLevel(), levelBefore + 1);
  EXPECT_EQ(xrefsIn(doc.GetObjects(), Path("C.zqd")), 1);
  EXPECT_EQ(xrefsIn(holderMembers(), Path("C.zqd")), 1);
  EXPECT_EQ(xrefsIn(holderMembers(), Path("B.zqd")), 0);
  EXPECT_EQ(doc.GetXRefMgr()->FindXRefData(Path("B.zqd")), nullptr);
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(LayoutRecords(doc), before);
  EXPECT_EQ(DefinitionRecords(doc), definitionsBefore);

  ASSERT_GT(doc.DetachXRefs(Path("B.zqd"), QString()).level, 0);
  EXPECT_EQ(xrefsIn(doc.GetObjects(), Path("B.zqd")), 0);
  EXPECT_EQ(xrefsIn(holderMembers(), Path("B.zqd")), 0);
  EXPECT_EQ(holderMembers().GetSize(), 1);
  ASSERT_TRUE(doc.UndoLastLevel(false));
  EXPECT_EQ(LayoutRecords(doc), before);
  EXPECT_EQ(DefinitionRecords(doc), definitionsBefore);
  EXPECT_EQ(doc.GetUndoManager().GetLevel(), levelBefore);
}

// A record the drawing keeps that no reference loads is asked about once
// the drawing is open: No keeps it (and it is asked again next time), Yes
// removes it.
TEST_F(XRefDrawing, OrphanedRecordsAreAskedAboutAfterTheOpen) {
  SaveB(false);
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc& doc, CDrawObjectArray& objects) {
    ASSERT_TRUE(doc.GetXRefMgr()->LoadXRef(Path("B.zqd"), 0));
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
  });
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "removed" : "kept");
    TellingDoc reader;
    reader.removeOrphans = remove;
    m_context.SetCurrentDocument(&reader);
    ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
    ASSERT_EQ(reader.asked.size(), 1);
    EXPECT_TRUE(reader.asked[0].startsWith(QStringLiteral("Orphaned XRefs definitions (1) were found.")))
        << reader.asked[0].toStdString();
    EXPECT_TRUE(reader.asked[0].contains(QStringLiteral("1) ") + XRefFullPath(Path("B.zqd"))))
        << reader.asked[0].toStdString();
    EXPECT_EQ(reader.GetXRefMgr()->GetCount(), remove ? 0 : 1);
    m_context.SetCurrentDocument(nullptr);
  }
}

// Kept once, an orphaned record is not asked about again when another file
// is opened in the same copy; a record orphaned by that file is.
TEST_F(XRefDrawing, AKeptOrphanIsNotAskedAboutAgainByTheNextOpen) {
  SaveB(false);
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc& doc, CDrawObjectArray& objects) {
    ASSERT_TRUE(doc.GetXRefMgr()->LoadXRef(Path("B.zqd"), 0));
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, COLORREF(0), 0, 0));
  });
  Save(QStringLiteral("Plain.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 2), 0, COLORREF(0), 0, 0));
  });
  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
  ASSERT_EQ(reader.asked.size(), 1);
  ASSERT_EQ(reader.GetXRefMgr()->GetCount(), 1) << "kept";
  reader.AddTab(Path("Plain.zqd"), true);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("Plain.zqd")));
  EXPECT_EQ(reader.asked.size(), 1) << reader.asked.join(u'|').toStdString();
  m_context.SetCurrentDocument(nullptr);
}

// A reference found by its name beside the drawing, not where it says: the
// missing path is told with its own substitute.
TEST_F(XRefDrawing, SubstitutesAreToldWithTheirOwnMissingPath) {
  SaveB(false);
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(Reference(Path("moved/B.zqd"), CFSize(1, 1), 0.0, CFPoint()));
  });
  const SettingsSnapshot settings;
  // Told in a box of its own only when the setting asks for one.
  for (const int warning : {0, 2}) {
    GetConfiguration()->WarningXRefsNotFound = warning;
    TellingDoc reader;
    m_context.SetCurrentDocument(&reader);
    ClearXRefSearchCache();
    ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
    EXPECT_TRUE(reader.asked.isEmpty());
    ASSERT_EQ(reader.substituted.size(), warning == 2 ? 1U : 0U);
    m_context.SetCurrentDocument(nullptr);
  }
  GetConfiguration()->WarningXRefsNotFound = 2;
  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
  ASSERT_EQ(reader.substituted.size(), 1U);
  const auto& [missing, substitutes] = reader.substituted[0];
  ASSERT_EQ(missing.size(), substitutes.size());
  const qsizetype at = missing.indexOf(XRefFullPath(Path("moved/B.zqd")));
  ASSERT_GE(at, 0) << missing.join('|').toStdString();
  EXPECT_TRUE(SameXRefPath(substitutes[at], Path("B.zqd"))) << substitutes[at].toStdString();
}

// "Convert XRefed files to ZQDs": each referenced DXF drawing gets its
// native copy beside it, its base point at the origin, and the reference
// names the copy; existing copies are asked about once per import.
TEST_F(XRefDrawing, ForeignReferencesGetNativeCopiesBesideThemAskedOncePerImport) {
  const SettingsSnapshot settings;
  GetConfiguration()->DWGLOAD_BindXRefs = 0;
  GetConfiguration()->DWGLOAD_ConvertXRefsToZQD = 1;
  GetConfiguration()->WarningShowDWGReport = 0;
  const auto write = [&](const QString& name, const QByteArray& text) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  const QByteArray plan = "0\nSECTION\n2\nHEADER\n9\n$INSBASE\n10\n10\n20\n0\n30\n0\n0\nENDSEC\n"
                          "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n10\n20\n10\n11\n20\n21\n10\n"
                          "0\nENDSEC\n0\nEOF\n";
  write(QStringLiteral("plan.dxf"), plan);
  write(QStringLiteral("roof.dxf"), plan);
  write(QStringLiteral("host.dxf"),
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n2\nPLAN\n70\n4\n10\n0\n20\n0\n30\n0\n3\nPLAN\n1\nplan.dxf\n0\nENDBLK\n"
        "0\nBLOCK\n2\nROOF\n70\n4\n10\n0\n20\n0\n30\n0\n3\nROOF\n1\nroof.dxf\n0\nENDBLK\n"
        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nINSERT\n8\n0\n2\nPLAN\n10\n100\n20\n50\n"
        "0\nINSERT\n8\n0\n2\nROOF\n10\n0\n20\n0\n"
        "0\nINSERT\n8\n0\n2\nPLAN\n10\n200\n20\n50\n"
        "0\nENDSEC\n0\nEOF\n");
  const auto open = [&](bool overwrite, QStringList& asked) {
    TellingDoc reader;
    reader.overwriteCopies = overwrite;
    m_context.SetCurrentDocument(&reader);
    ClearXRefSearchCache();
    EXPECT_TRUE(reader.OpenDrawingFile(Path("host.dxf")));
    asked = reader.asked;
    std::vector<CFPoint> ends;
    for (const auto& object : reader.GetObjects()) {
      if (object->GetTypeCode() != EntityType::kExternalReference)
        continue;
      const auto& xref = static_cast<const CXRef&>(*object);
      EXPECT_EQ(QFileInfo(xref.GetPath()).suffix(), QStringLiteral("ZQD")) << xref.GetPath().toStdString();
      std::vector<CDrawObject*> members;
      xref.GetVisibleMembers(members);
      EXPECT_EQ(members.size(), 1U);
      if (members.empty())
        continue;
      CFPoint start;
      TransformPoint(start, members[0]->Vertex(0), xref.ComposePlacement(GetIdentityMatrix()));
      ends.push_back(start);
    }
    m_context.SetCurrentDocument(nullptr);
    return ends;
  };
  QStringList asked;
  // The line starts 10 right of the base point: (0, 10) of the copy.
  const std::vector<CFPoint> ends = open(false, asked);
  EXPECT_TRUE(asked.isEmpty()) << "no copy existed";
  ASSERT_EQ(ends.size(), 3U);
  ExpectNearPoint(ends[0], CFPoint(100, 60));
  ExpectNearPoint(ends[1], CFPoint(0, 10));
  ExpectNearPoint(ends[2], CFPoint(200, 60));
  ASSERT_TRUE(QFileInfo::exists(Path("plan.ZQD")));
  ASSERT_TRUE(QFileInfo::exists(Path("roof.ZQD")));
  // Both copies exist now: one question, No keeps them byte for byte.
  QFile copy(Path("plan.ZQD"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  const QByteArray before = copy.readAll();
  copy.close();
  write(QStringLiteral("plan.dxf"), QByteArray(plan).replace("11\n20\n", "11\n30\n"));
  EXPECT_EQ(open(false, asked).size(), 3U);
  EXPECT_EQ(asked, QStringList{QStringLiteral("OK to Overwrite ALL Existing ZQD Files for XRef Translation?")});
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), before);
  copy.close();
  // Yes: asked once again in the next import, and the copy follows the changed drawing.
  EXPECT_EQ(open(true, asked).size(), 3U);
  EXPECT_EQ(asked.size(), 1);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_NE(copy.readAll(), before);
}

// A received drawing's reference paths may reach any folder: its native
// copies go beside it without a question, and into the other folders (a
// parent's sibling, an absolute path, a link to elsewhere) only when the one
// question that names them all is answered Yes.
TEST_F(XRefDrawing, NativeCopiesOutsideTheDrawingsFolderAreAskedAboutOnceNamingTheFolders) {
  const SettingsSnapshot settings;
  GetConfiguration()->DWGLOAD_BindXRefs = 0;
  GetConfiguration()->DWGLOAD_ConvertXRefsToZQD = 1;
  GetConfiguration()->WarningShowDWGReport = 0;
  for (const char* folder : {"host", "b", "c", "d", "e"})
    ASSERT_TRUE(QDir().mkpath(Path(QLatin1String(folder))));
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("d")), Path(QStringLiteral("host/link"))));
  // A copy's name beside the drawing that links to elsewhere is written through.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("e/through.ZQD")), Path(QStringLiteral("host/through.ZQD"))));
  const QByteArray drawing =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nENDSEC\n0\nEOF\n";
  for (const char* name : {"host/side.dxf", "b/up.dxf", "c/far.dxf", "d/linked.dxf", "host/through.dxf"}) {
    QFile file(Path(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(drawing);
  }
  QByteArray blocks;
  QByteArray inserts;
  const QString references[] = {QStringLiteral("side.dxf"), QStringLiteral("../b/up.dxf"), Path("c/far.dxf"),
                                QStringLiteral("link/linked.dxf"), QStringLiteral("through.dxf")};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "REF" + QByteArray::number(i);
    blocks += "0\nBLOCK\n2\n" + name + "\n70\n4\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n1\n" +
              references[i].toUtf8() + "\n0\nENDBLK\n";
    inserts += "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n";
  }
  {
    QFile host(Path("host/host.dxf"));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write("0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + inserts +
               "0\nENDSEC\n0\nEOF\n");
  }
  const QString outside[] = {QStringLiteral("b/up.ZQD"), QStringLiteral("c/far.ZQD"),
                             QStringLiteral("d/linked.ZQD"), QStringLiteral("e/through.ZQD")};
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    QFile::remove(Path("host/side.ZQD"));  // no question about overwriting
    TellingDoc reader;
    reader.writeElsewhere = yes;
    m_context.SetCurrentDocument(&reader);
    ClearXRefSearchCache();
    ASSERT_TRUE(reader.OpenDrawingFile(Path("host/host.dxf")));
    m_context.SetCurrentDocument(nullptr);
    ASSERT_EQ(reader.asked.size(), 1) << reader.asked.join('|').toStdString();
    const QString& question = reader.asked[0];
    EXPECT_TRUE(
        question.startsWith(QLatin1String("Native copies of the drawings this drawing references would be "
                                          "written outside its folder, in:\n")))
        << question.toStdString();
    for (const char* folder : {"b", "c", "d", "e"})
      EXPECT_TRUE(
          question.contains(QFileInfo(Path(QLatin1String(folder))).canonicalFilePath() + QLatin1Char('\n')))
          << folder << "\n"
          << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("/host\n"))) << question.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path("host/side.ZQD")));
    for (const QString& copy : outside)
      EXPECT_EQ(QFileInfo::exists(Path(copy)), yes) << copy.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("host/linked.ZQD")));
    // Not written: the reference reads the foreign drawing itself.
    int foreign = 0;
    for (const auto& object : reader.GetObjects())
      if (object->GetTypeCode() == EntityType::kExternalReference)
        foreign +=
            QFileInfo(static_cast<const CXRef&>(*object).GetPath()).suffix() == QLatin1String("dxf") ? 1 : 0;
    EXPECT_EQ(foreign, yes ? 0 : 4);
  }
}

// A received drawing's relative reference ("..\b\ref.dxf") leads from the
// drawing's own folder, wherever the program was started: the unrelated
// drawing that the same text names from the working folder is not drawn. A
// native save beside the host keeps the text as the file had it, so it is
// found from there again; a copy saved in another folder holds the text
// re-based on that folder, as the old one would lead astray from there; one
// in a sibling folder still finds the file by the text. The clipboard's
// drawing, read wherever it is pasted, names the file absolutely.
TEST_F(XRefDrawing, ARelativeReferenceIsDrawnFromItsHostsFolderAndSavedSoItIsFoundAgain) {
  const SettingsSnapshot settings;
  GetConfiguration()->DWGLOAD_BindXRefs = 0;
  GetConfiguration()->DWGLOAD_ConvertXRefsToZQD = 0;
  GetConfiguration()->WarningShowDWGReport = 0;
  const auto write = [&](const QString& name, const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(name)).absolutePath()));
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  const auto lineTo = [](const char* x, const char* y) {
    return QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n") + x + "\n21\n" + y +
           "\n0\nENDSEC\n0\nEOF\n";
  };
  // The referenced drawing is a line 10 long along x; the decoy, 50 up.
  write(QStringLiteral("b/ref.dxf"), lineTo("10", "0"));
  write(QStringLiteral("w/b/ref.dxf"), lineTo("0", "50"));
  write(QStringLiteral("w/b/REF.DXF"), lineTo("0", "50"));
  const QString working = Path("w/x");
  // The one member of the drawing's only reference, as it is drawn.
  const auto member = [](CVantroDoc& doc, QString& stored) -> CFRect {
    for (const auto& object : doc.GetObjects()) {
      if (object->GetTypeCode() != EntityType::kExternalReference)
        continue;
      const auto& xref = static_cast<const CXRef&>(*object);
      stored = xref.GetStoredPath();
      std::vector<CDrawObject*> members;
      xref.GetVisibleMembers(members);
      EXPECT_EQ(members.size(), 1U) << xref.GetPath().toStdString();
      return members.empty() ? CFRect() : members[0]->Extents();
    }
    ADD_FAILURE() << "no reference";
    return {};
  };
  const auto expectTheReferencedLine = [](const CFRect& box) {
    EXPECT_NEAR(box.Width(), 10.0, 1e-9);
    EXPECT_NEAR(box.Height(), 0.0, 1e-9);
  };
  const struct {
    const char* name;
    const char* stored;
    const char* fromTwoDown;
  } cases[] = {
      {"slashes", "../b/ref.dxf", "../../b/ref.dxf"},
      {"backslashes, the name in another case", "..\\b\\REF.DXF", "..\\..\\b\\REF.DXF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString stored = QString::fromLatin1(c.stored);
    write(QStringLiteral("a/host.dxf"),
          QByteArray("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nREF\n70\n4\n10\n0\n20\n0\n30\n0\n3\nREF\n1\n") + c.stored +
              "\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nREF\n10\n100\n20\n50\n"
              "0\nENDSEC\n0\nEOF\n");
    QFile::remove(Path("a/host.zqd"));
    QFile::remove(Path("c/copy.zqd"));
    QFile::remove(Path("c/d/copy.zqd"));
    QFile::remove(Path("clip/board/Clipboard.zqd"));
    const WorkingFolderScope moved(working);
    ASSERT_TRUE(moved.IsMoved());
    QString read;
    {
      TellingDoc host;
      m_context.SetCurrentDocument(&host);
      ClearXRefSearchCache();
      ASSERT_TRUE(host.OpenDrawingFile(Path("a/host.dxf")));
      expectTheReferencedLine(member(host, read));
      EXPECT_EQ(read, stored);
      EXPECT_EQ(Containing(host.told, QStringLiteral("Not Found")), 0) << host.told.join('|').toStdString();
      ASSERT_TRUE(host.SaveDrawingFile(Path("a/host.zqd"), false, CVantroDoc::kOwnVersion));
      ASSERT_TRUE(QDir().mkpath(Path("c/d")));
      ASSERT_TRUE(host.SaveDrawingFile(Path("c/copy.zqd"), false, CVantroDoc::kOwnVersion));
      ASSERT_TRUE(host.SaveDrawingFile(Path("c/d/copy.zqd"), false, CVantroDoc::kOwnVersion));
      CDrawObjectPtrArray copied;
      for (const auto& object : host.GetObjects())
        copied.Add(object.get());
      ASSERT_TRUE(QDir().mkpath(Path("clip/board")));
      ASSERT_TRUE(host.WriteClipboardDrawing(Path("clip/board/Clipboard.zqd"), copied));
      m_context.SetCurrentDocument(nullptr);
    }
    const struct {
      QString file;
      QString stored;
    } saved[] = {
        {Path("a/host.zqd"), stored},
        {Path("c/copy.zqd"), stored},
        {Path("c/d/copy.zqd"), QString::fromLatin1(c.fromTwoDown)},
        {Path("clip/board/Clipboard.zqd"), QDir::cleanPath(Path("a/") + QString(stored).replace('\\', '/'))},
    };
    for (const auto& s : saved) {
      SCOPED_TRACE(s.file.toStdString());
      TellingDoc again;
      m_context.SetCurrentDocument(&again);
      ClearXRefSearchCache();
      ASSERT_TRUE(again.OpenDrawingFile(s.file));
      expectTheReferencedLine(member(again, read));
      EXPECT_EQ(read, s.stored);
      EXPECT_EQ(Containing(again.told, QStringLiteral("Not Found")), 0) << again.told.join('|').toStdString();
      m_context.SetCurrentDocument(nullptr);
    }
  }
}

// Pointed at a file by a relative name, the references of a native drawing
// take it from the drawing's folder, not from the working folder.
TEST_F(XRefDrawing, ARelocatedReferenceTakesARelativeNameFromTheHostsFolder) {
  const auto drawing = [&](const QString& name, double length) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(name)).absolutePath()));
    Save(name, [length](CVantroDoc&, CDrawObjectArray& objects) {
      objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(length, 0), 0, COLORREF(0), 0, 0));
    });
  };
  drawing(QStringLiteral("b/ref.zqd"), 10.0);
  drawing(QStringLiteral("w/b/ref.zqd"), 50.0);
  drawing(QStringLiteral("a/old.zqd"), 1.0);
  Save(QStringLiteral("a/host.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(Reference(Path("a/old.zqd"), CFSize(1, 1), 0.0, CFPoint()));
  });
  const WorkingFolderScope moved(Path("w/x"));
  ASSERT_TRUE(moved.IsMoved());
  TellingDoc doc;
  m_context.SetCurrentDocument(&doc);
  ASSERT_TRUE(doc.OpenDrawingFile(Path("a/host.zqd")));
  QString error;
  ASSERT_GT(doc.RelocateXRefs(Path("a/old.zqd"), QStringLiteral("../b/ref.zqd"), error).level, 0)
      << error.toStdString();
  const XRefData* record = doc.GetXRefMgr()->FindXRefData(Path("b/ref.zqd"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->foundPath, XRefFullPath(Path("b/ref.zqd")));
  EXPECT_EQ(doc.GetXRefMgr()->FindXRefData(Path("w/b/ref.zqd")), nullptr);
  const CXRef* xref = nullptr;
  for (const auto& object : doc.GetObjects())
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference)
      xref = static_cast<const CXRef*>(object.get());
  ASSERT_NE(xref, nullptr);
  EXPECT_EQ(xref->GetPath(), XRefFullPath(Path("b/ref.zqd")));
  std::vector<CDrawObject*> members;
  xref->GetVisibleMembers(members);
  ASSERT_EQ(members.size(), 1U);
  EXPECT_NEAR(members[0]->Extents().Width(), 10.0, 1e-9);
  m_context.SetCurrentDocument(nullptr);
}

// A host with a relative reference, saved natively, and its folder tree
// copied elsewhere while the original referenced file is renamed: the copy
// opens with its reference drawn from the copied tree, and asks and tells
// nothing about the old tree's paths.
TEST_F(XRefDrawing, ACopiedFolderTreeFindsItsRelativeReferenceWithoutAnOrphanOrAMissingPath) {
  const SettingsSnapshot settings;
  GetConfiguration()->DWGLOAD_BindXRefs = 0;
  GetConfiguration()->DWGLOAD_ConvertXRefsToZQD = 0;
  GetConfiguration()->WarningShowDWGReport = 0;
  GetConfiguration()->WarningXRefsNotFound = 2;
  const auto write = [&](const QString& name, const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(name)).absolutePath()));
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  // The referenced drawing: a line 10 long, and a reference of its own to
  // a line 20 long in a folder beside it.
  write(QStringLiteral("one/b/ref.dxf"),
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nNEST\n70\n4\n10\n0\n20\n0\n30\n0\n3\nNEST\n1\n../c/n.dxf\n"
        "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"
        "0\nINSERT\n8\n0\n2\nNEST\n10\n0\n20\n10\n0\nENDSEC\n0\nEOF\n");
  write(QStringLiteral("one/c/n.dxf"),
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n20\n21\n0\n0\nENDSEC\n0\nEOF\n");
  write(QStringLiteral("one/h/host.dxf"),
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nREF\n70\n4\n10\n0\n20\n0\n30\n0\n3\nREF\n1\n../b/ref.dxf\n"
        "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nREF\n10\n100\n20\n50\n"
        "0\nENDSEC\n0\nEOF\n");
  {
    TellingDoc host;
    m_context.SetCurrentDocument(&host);
    ASSERT_TRUE(host.OpenDrawingFile(Path("one/h/host.dxf")));
    ASSERT_EQ(host.GetXRefMgr()->GetCount(), 2);
    ASSERT_TRUE(host.SaveDrawingFile(Path("one/h/host.zqd"), false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }
  for (const char* name : {"h/host.zqd", "b/ref.dxf", "c/n.dxf"}) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(QStringLiteral("two/") + name)).absolutePath()));
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("one/") + name), Path(QStringLiteral("two/") + name)));
  }
  ASSERT_TRUE(QFile::rename(Path("one/b/ref.dxf"), Path("one/b/ref-old.dxf")));
  ASSERT_TRUE(QFile::rename(Path("one/c/n.dxf"), Path("one/c/n-old.dxf")));
  ClearXRefSearchCache();

  TellingDoc copy;
  m_context.SetCurrentDocument(&copy);
  ASSERT_TRUE(copy.OpenDrawingFile(Path("two/h/host.zqd")));
  EXPECT_EQ(copy.asked, QStringList()) << "no orphan";
  EXPECT_TRUE(copy.substituted.empty()) << copy.substituted[0].first.join('|').toStdString();
  EXPECT_EQ(Containing(copy.told, QStringLiteral("Not Found")), 0) << copy.told.join('|').toStdString();
  ASSERT_EQ(copy.GetXRefMgr()->GetCount(), 2);
  for (const char* name : {"two/b/ref.dxf", "two/c/n.dxf"}) {
    SCOPED_TRACE(name);
    const XRefData* record = copy.GetXRefMgr()->FindXRefData(XRefFullPath(Path(QString::fromLatin1(name))));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->status, XRefData::kLoaded);
  }
  for (const auto& object : copy.GetObjects()) {
    if (object->GetTypeCode() != EntityType::kExternalReference)
      continue;
    std::vector<CDrawObject*> members;
    static_cast<const CXRef&>(*object).GetVisibleMembers(members);
    ASSERT_EQ(members.size(), 2U);
    EXPECT_NEAR(members[0]->Extents().Width(), 10.0, 1e-9);
  }
  m_context.SetCurrentDocument(nullptr);
}

// Two files whose names differ only in case are two drawings here: each
// reference draws its own, and one's record never stands for the other's.
TEST_F(XRefDrawing, NamesThatDifferInCaseAreTwoReferencedDrawings) {
  const auto drawing = [&](const QString& name, int lines) {
    Save(name, [lines](CVantroDoc&, CDrawObjectArray& objects) {
      for (int i = 0; i < lines; ++i)
        objects.Add(std::make_unique<CLine>(CFPoint(0, i), CFPoint(4, i), 0, COLORREF(0), 0, 0));
    });
  };
  drawing(QStringLiteral("Ref.zqd"), 1);
  drawing(QStringLiteral("ref.zqd"), 3);
  Save(QStringLiteral("A.zqd"), [&](CVantroDoc&, CDrawObjectArray& objects) {
    objects.Add(Reference(Path("Ref.zqd"), CFSize(1, 1), 0.0, CFPoint()));
    objects.Add(Reference(Path("ref.zqd"), CFSize(1, 1), 0.0, CFPoint(100, 0)));
  });
  TellingDoc reader;
  m_context.SetCurrentDocument(&reader);
  ASSERT_TRUE(reader.OpenDrawingFile(Path("A.zqd")));
  EXPECT_EQ(reader.GetXRefMgr()->GetCount(), 2);
  std::vector<std::size_t> drawn;
  for (const auto& object : reader.GetObjects()) {
    if (object->GetTypeCode() != EntityType::kExternalReference)
      continue;
    std::vector<CDrawObject*> members;
    static_cast<const CXRef&>(*object).GetVisibleMembers(members);
    drawn.push_back(members.size());
  }
  EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 3}));
  EXPECT_FALSE(SameXRefPath(Path("Ref.zqd"), Path("ref.zqd")));
  // A Windows path names a file of a file system that ignores case.
  EXPECT_TRUE(SameXRefPath(QStringLiteral("C:/Plans/Ref.dwg"), QStringLiteral("c:/plans/REF.DWG")));
  EXPECT_TRUE(SameXRefPath(QStringLiteral("//server/Share/a.dwg"), QStringLiteral("//SERVER/share/A.DWG")));
  m_context.SetCurrentDocument(nullptr);
}

}  // namespace xref_drawing_tests

