// Components through files: a drawing with three levels of nested definitions,
// attribute definitions and flipped, scaled placements saved and read back in
// versions 4 and 11 (storing only the definitions it places), and a component
// file that carries the definitions nested in it.
#include "components/CComponentPlace.h"

#include "app/DrawParams.h"
#include "display/PaintWarnings.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/RecordingScreen.h"
#include "support/DocumentTestAccess.h"

#include <cmath>
#include <numbers>

namespace {

class ComponentFilesTest : public NativeFileFixture {
protected:
  // LEAF: a line and a circle. MID: LEAF flipped and turned. TOP: MID scaled,
  // a line of its own and four attribute definitions. SPARE: placed nowhere.
  void FillComponents(TestDoc& target) {
    auto leaf = std::make_unique<CComponentDefinition>(QStringLiteral("LEAF"));
    leaf->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0.5)), true);
    leaf->AddObject(std::make_unique<CCircle>(CFPoint(0.5, 0.5), CFPoint(0.75, 0.5), 2, COLORREF(0), 1, 0),
                    true);
    auto mid = std::make_unique<CComponentDefinition>(QStringLiteral("MID"));
    mid->AddObject(std::make_unique<CComponentPlace>(QStringLiteral("LEAF"), 1, CFSize(-1, 1),
                                                     std::numbers::pi / 2, CFPoint(3, 0)),
                   true);
    auto top = std::make_unique<CComponentDefinition>(QStringLiteral("TOP"));
    top->AddObject(
        std::make_unique<CComponentPlace>(QStringLiteral("mid"), 0, CFSize(2, 0.5), 0.25, CFPoint(0, 1)),
        true);
    top->AddObject(std::make_unique<CLine>(CFPoint(-1, -1), CFPoint(4, -1)), true);
    const struct {
      const char* name;
      int display;
      int label;
      const char* value;
    } attributes[] = {{"VISIBLE", 1, 1, "shown"},
                      {"INVISIBLE", 0, 1, "hidden"},
                      {"CONSTANT", 1, 0, "fixed=1; a b"},
                      {"PRESET", 1, 1, "P-100"}};
    double y = 0;
    for (const auto& a : attributes) {
      CAttribute definition;
      definition.SetName(QString::fromLatin1(a.name));
      definition.SetDisplayFlag(a.display);
      definition.SetLabelFlag(a.label);
      definition.AddField(QStringLiteral("VALUE"), QString::fromLatin1(a.value));
      definition.SetOffset(CFPoint(5, y -= 1));
      top->GetAttributeDefinitions().push_back(definition);
    }
    auto spare = std::make_unique<CComponentDefinition>(QStringLiteral("SPARE"));
    spare->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)), true);
    for (auto* list : {&leaf, &spare, &mid, &top})
      target.GetDefinitions().Add(std::move(*list));

    const CComponentDefinition& topDefinition = *target.GetDefinitions().Find(QStringLiteral("TOP"));
    const struct {
      CFSize scale;
      double angle;
      CFPoint at;
    } placements[] = {
        {{-1.5, 1.5}, std::numbers::pi / 6, {10, 20}}, {{1, -2}, 0.0, {-5, 0}}, {{0.5, 0.5}, 3.0, {7, 7}}};
    for (const auto& p : placements) {
      auto placement = std::make_unique<CComponentPlace>(QStringLiteral("TOP"), 1, p.scale, p.angle, p.at);
      placement->AttachDefaultAttributes(topDefinition);
      placement->GetAttributeAt(3)->SetValue(0, QStringLiteral("P-%1").arg(p.at.x));
      DocumentTestAccess::Objects(target).Add(std::move(placement));
    }
  }

  // Every line and circle the placement stands for, exploded level by level.
  static void Explode(CDrawObject& object, CDrawObjectArray& out) {
    CDrawObjectArray pieces;
    object.Explode(pieces);
    for (const auto& piece : pieces) {
      if (piece->GetTypeCode() == EntityType::kComponentPlacement)
        Explode(*piece, out);
      else
        out.Add(piece->Clone());
    }
  }

  static QStringList Names(const ComponentDefList& list) {
    QStringList names;
    for (const auto& definition : list)
      names.append(definition->GetName());
    return names;
  }
};

TEST_F(ComponentFilesTest, NestedDefinitionsAndAttributesRoundTrip) {
  FillComponents(m_doc);
  for (int version : {4, 11}) {
    SCOPED_TRACE(version);
    const QString path = Path(QStringLiteral("components%1.zqd").arg(version));
    ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, version));
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    // SPARE is placed nowhere and stays behind.
    EXPECT_EQ(Names(loaded.GetDefinitions()),
              (QStringList{QStringLiteral("LEAF"), QStringLiteral("MID"), QStringLiteral("TOP")}));
    const CComponentDefinition& top = *loaded.GetDefinitions().Find(QStringLiteral("TOP"));
    m_context.SetCurrentDocument(&m_doc);
    EXPECT_EQ(top.GetAttributeDefinitions(),
              m_doc.GetDefinitions().Find(QStringLiteral("TOP"))->GetAttributeDefinitions());
    ExpectSameObjects(m_doc.GetObjects(), loaded.GetObjects(), version);

    for (qsizetype i = 0; i < m_doc.GetObjects().GetSize(); ++i) {
      auto* written = static_cast<CComponentPlace*>(m_doc.GetObjects()[i]);
      auto* read = static_cast<CComponentPlace*>(loaded.GetObjects()[i]);
      ASSERT_EQ(read->GetAttributeCount(), 4);
      EXPECT_EQ(read->GetAttributeAt(3)->GetValue(0), written->GetAttributeAt(3)->GetValue(0));
      EXPECT_EQ(read->GetAttributeAt(1)->GetDisplayFlag(), 1);  // attached attributes start shown
      m_context.SetCurrentDocument(&m_doc);
      CDrawObjectArray x;
      Explode(*written, x);
      m_context.SetCurrentDocument(&loaded);
      CDrawObjectArray y;
      Explode(*read, y);
      m_context.SetCurrentDocument(&m_doc);
      ASSERT_EQ(x.GetSize(), y.GetSize()) << i;
      for (qsizetype k = 0; k < x.GetSize(); ++k) {
        ASSERT_EQ(x[k]->GetTypeCode(), y[k]->GetTypeCode()) << i << " " << k;
        for (int v = 0; v < x[k]->GetVertexCount(); ++v) {
          EXPECT_NEAR(x[k]->Vertex(v).x, y[k]->Vertex(v).x, 1e-12) << i << " " << k;
          EXPECT_NEAR(x[k]->Vertex(v).y, y[k]->Vertex(v).y, 1e-12) << i << " " << k;
        }
      }
    }
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// A component file of TOP carries MID and LEAF too, TOP first; read into an
// empty drawing the placements find everything they need.
TEST_F(ComponentFilesTest, ComponentFileCarriesNestedDefinitions) {
  FillComponents(m_doc);
  const QString path = Path(QStringLiteral("top.zqc"));
  ASSERT_TRUE(m_doc.SaveComponentFile(path));
  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.ReadComponentFile(path));
  EXPECT_EQ(Names(loaded.GetDefinitions()),
            (QStringList{QStringLiteral("TOP"), QStringLiteral("MID"), QStringLiteral("LEAF")}));
  for (const QString& name : Names(loaded.GetDefinitions())) {
    const CComponentDefinition& a = *m_doc.GetDefinitions().Find(name);
    const CComponentDefinition& b = *loaded.GetDefinitions().Find(name);
    EXPECT_EQ(a.GetAttributeDefinitions(), b.GetAttributeDefinitions()) << name.toStdString();
    ExpectSameObjects(a.Members(), b.Members(), 11);
    EXPECT_TRUE(b.AllNestedDefinitionsPresent()) << name.toStdString();
  }
  CComponentPlace placement(QStringLiteral("TOP"), 0, CFSize(-1, 2), 1.0, CFPoint(1, 1));
  CDrawObjectArray pieces;
  Explode(placement, pieces);
  EXPECT_EQ(pieces.GetSize(), 3);  // TOP's line and LEAF's line and circle
  m_context.SetCurrentDocument(&m_doc);
}

// A placement whose definition is missing reads it from its component file:
// beside the file it came from first, then in the component folder; a name
// that is not a bare file name reads nothing.
TEST_F(ComponentFilesTest, MissingDefinitionsLoadFromComponentFolders) {
  FillComponents(m_doc);
  QDir(m_folder.path()).mkpath(QStringLiteral("parts"));
  ASSERT_TRUE(m_doc.SaveComponentFile(Path(QStringLiteral("parts/LEAF.zqc"))));
  CTemp::Saver<QString> componentPath(&m_config.ComponentPath);
  m_config.ComponentPath = Path(QStringLiteral("parts/"));

  TestDoc empty;
  m_context.SetCurrentDocument(&empty);
  CComponentPlace leaf(QStringLiteral("leaf"), 0, CFSize(1, 1), 0.0, CFPoint());
  EXPECT_EQ(leaf.GetDefinition(false), nullptr);
  EXPECT_NE(leaf.GetDefinition(true), nullptr);
  EXPECT_TRUE(empty.HasComponentDefinition(QStringLiteral("LEAF")));

  // A name that climbs out of the folder is not looked up as a file.
  PutFile(Path(QStringLiteral("OUTSIDE.zqc")), FileBytes(Path(QStringLiteral("parts/LEAF.zqc"))));
  for (const char* name : {"../OUTSIDE", "..\\OUTSIDE", "/etc/passwd"}) {
    CComponentPlace escaping(QString::fromLatin1(name), 0, CFSize(1, 1), 0.0, CFPoint());
    EXPECT_EQ(escaping.GetDefinition(true), nullptr) << name;
  }
  m_context.SetCurrentDocument(&m_doc);
}

// Many placements of a few missing names cost one disk search per name, not
// one per placement and paint; a file that turns up afterwards is read once a
// definition is added or the component folder changes.
TEST_F(ComponentFilesTest, MissingDefinitionsAreSearchedOncePerDrawing) {
  FillComponents(m_doc);
  QDir(m_folder.path()).mkpath(QStringLiteral("later"));
  QDir(m_folder.path()).mkpath(QStringLiteral("empty"));
  CTemp::Saver<QString> componentPath(&m_config.ComponentPath);
  m_config.ComponentPath = Path(QStringLiteral("empty/"));

  TestDoc drawing;
  m_context.SetCurrentDocument(&drawing);
  const QString names[] = {QStringLiteral("LEAF"), QStringLiteral("GONE"), QStringLiteral("LOST")};
  for (int i = 0; i < 60; ++i)
    DocumentTestAccess::Objects(drawing).Add(
        std::make_unique<CComponentPlace>(names[i % 3], 0, CFSize(1, 1), 0.0, CFPoint(i, i)));
  RecordingScreen screen;
  const auto paint = [&] {
    drawing.DrawObjects(drawing.GetObjects(), screen.dc, nullptr, DrawParams());
    return drawing.GetComponentFileLookups();
  };
  EXPECT_EQ(paint(), 3);
  EXPECT_EQ(paint(), 3);

  // The file appears where the drawing looked: still remembered as missing.
  ASSERT_TRUE(m_doc.SaveComponentFile(Path(QStringLiteral("empty/LEAF.zqc"))));
  ASSERT_TRUE(m_doc.SaveComponentFile(Path(QStringLiteral("later/LEAF.zqc"))));
  EXPECT_EQ(paint(), 3);
  EXPECT_FALSE(drawing.HasComponentDefinition(QStringLiteral("LEAF")));

  // A definition of another name is added: the three names are searched again.
  std::unique_ptr<CComponentDefinition> other =
      std::make_unique<CComponentDefinition>(QStringLiteral("OTHER"));
  ASSERT_EQ(drawing.AddComponentDefinition(other), 0);
  EXPECT_EQ(paint(), 6);
  EXPECT_TRUE(drawing.HasComponentDefinition(QStringLiteral("LEAF")));
  EXPECT_EQ(paint(), 6);

  // Another component folder: the two still missing are searched again.
  m_config.ComponentPath = Path(QStringLiteral("later/"));
  EXPECT_EQ(paint(), 8);
  EXPECT_EQ(paint(), 8);
  (void)TakePaintWarnings();
  m_context.SetCurrentDocument(&m_doc);
}

}  // namespace
