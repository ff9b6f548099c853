// Symbolic linetypes through files: a drawing keeps the symbols its linetypes
// use (also those read from the component folder for the purpose), and a
// damaged symbol file is reported after the paint without a message box.
#include "display/PaintWarnings.h"
#include "drawing/NativeDrawingSupport.h"
#include "drawing/SymbolicStroker.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "support/DocumentTestAccess.h"

namespace {

// Saves, reloads and strokes lines whose linetypes name a component as their symbol, with a parts
// folder inside the fixture's own folder serving as the component folder. SymbolLinetype puts a
// record of one dash and one symbol into the shared linetype table, and Square supplies the
// definition behind it, in a document or in a component file. Tests that work with a second
// document make it current in the context and must put the fixture's back before the second one
// goes out of scope. Paint warnings are shared state too, so they are emptied on both sides of a
// test.
class SymbolicLinetypeFiles : public NativeFileFixture {
protected:
  void SetUp() override {
    NativeFileFixture::SetUp();
    // Warnings left by an earlier test would otherwise show up in the exact list comparison of the
    // damaged-file test.
    TakePaintWarnings();
    QDir(m_folder.path()).mkpath(QStringLiteral("parts"));
    m_config.ComponentPath = Path(QStringLiteral("parts/"));
    // With scale 1 the pattern repeats every 1.0 + 0.5 = 1.5 units. On a path of 4 the symbols
    // take 1 to 1.5 and 2.5 to 3, and a third would begin right at the end, which leaves two.
    m_config.LineTypeScale = 1.0;
  }
  void TearDown() override {
    TakePaintWarnings();
    NativeFileFixture::TearDown();
  }

  // A symbolic linetype of one dash and one symbol of that name; its number.
  int SymbolLinetype(const QString& name, const QString& symbol) {
    LinetypeFileLine record;
    CLinetypeMgr::ParseLinetypeLine(record, QStringLiteral("*%1,with %2").arg(name, symbol),
                                    QStringLiteral("WORLD-U,1.0,[C=%1,S=0.5]").arg(symbol));
    m_context.Linetypes().AppendDrawingLinetype(record);
    // The record was appended last, so its number is the count less one.
    return m_context.Linetypes().GetCount() - 1;
  }

  static std::unique_ptr<CComponentDefinition> Square(const QString& name) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    // Two sides are enough to span the full 1 by 1 extents, and each is one stroke to count.
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)), true);
    definition->AddObject(std::make_unique<CLine>(CFPoint(1, 0), CFPoint(1, 1)), true);
    return definition;
  }

  static QStringList Names(const ComponentDefList& list) {
    QStringList names;
    for (const auto& definition : list)
      names.append(definition->GetName());
    return names;
  }

  // The savers are built with the fixture object, before SetUp overwrites the two values they
  // point to.
  CTemp::Saver<QString> m_componentPath{&m_config.ComponentPath};
  CTemp::Saver<double> m_lineTypeScale{&m_config.LineTypeScale};
};

}  // namespace

TEST_F(SymbolicLinetypeFiles, ADrawingKeepsTheSymbolsOfItsLinetypes) {
  // FLAG lies only in the component folder; POST is the drawing's, SPARE is used by nothing.
  {
    TestDoc parts;
    m_context.SetCurrentDocument(&parts);
    parts.GetDefinitions().Add(Square(QStringLiteral("FLAG")));
    ASSERT_TRUE(parts.SaveComponentFile(Path(QStringLiteral("parts/FLAG.zqc"))));
    // The local document ends with this block, so the context must point to m_doc again first.
    m_context.SetCurrentDocument(&m_doc);
  }
  m_doc.GetDefinitions().Add(Square(QStringLiteral("POST")));
  m_doc.GetDefinitions().Add(Square(QStringLiteral("SPARE")));
  const int posts = SymbolLinetype(QStringLiteral("POSTS"), QStringLiteral("POST"));
  const int flags = SymbolLinetype(QStringLiteral("FLAGS"), QStringLiteral("FLAG"));
  // The posts line is added first, so the reloaded drawing has the flags line at index 1.
  for (int linetype : {posts, flags}) {
    auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 0));
    line->SetLineType(linetype);
    DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  }

  for (int version : {4, 11}) {
    SCOPED_TRACE(version);
    const QString path = Path(QStringLiteral("symbols%1.zqd").arg(version));
    ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, version));
    // Saving itself brought FLAG in from the component folder, at the end of the list; the second
    // pass finds it there and adds no duplicate.
    EXPECT_EQ(Names(m_doc.GetDefinitions()),
              (QStringList{QStringLiteral("POST"), QStringLiteral("SPARE"), QStringLiteral("FLAG")}));
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    // SPARE does not come back, as no linetype refers to it.
    EXPECT_EQ(Names(loaded.GetDefinitions()), (QStringList{QStringLiteral("POST"), QStringLiteral("FLAG")}));
    ASSERT_EQ(loaded.GetObjects().GetSize(), 2);
    EXPECT_EQ(loaded.GetObjects()[1]->GetLineTypeName(), QStringLiteral("FLAGS"));
    // Read back, the line explodes into the same symbols.
    std::vector<CFPoint> placed;
    CDrawObjectArray pieces;
    const std::vector<CFPoint> path2 = {{0, 0}, {4, 0}};
    ASSERT_TRUE(CollectSymbolicPieces(*loaded.GetObjects()[1], path2, {}, true, 0, pieces, &placed));
    EXPECT_EQ(placed.size(), 2u);
    m_context.SetCurrentDocument(&m_doc);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SymbolicLinetypeFiles, ADamagedSymbolFileIsReportedAfterThePaintAndDrawnSolid) {
  PutFile(Path(QStringLiteral("parts/BROKEN.zqc")), QByteArray("not a component file at all", 27));
  auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 0));
  line->SetLineType(SymbolLinetype(QStringLiteral("BROKENS"), QStringLiteral("BROKEN")));
  CDrawObjectArray pieces;
  std::vector<CFPoint> placed;
  const std::vector<CFPoint> path = {{0, 0}, {4, 0}};
  ASSERT_TRUE(CollectSymbolicPieces(*line, path, {}, true, 0, pieces, &placed));
  EXPECT_TRUE(placed.empty());
  ASSERT_EQ(pieces.GetSize(), 1) << "dashes and the symbol's runs touch: one solid piece";
  CFRect box;
  pieces[0]->GetExtents(box);
  EXPECT_NEAR(box.right - box.left, 4.0, 1e-9);
  // The exact list also shows that the two symbol runs on the path give one warning, not two.
  EXPECT_EQ(TakePaintWarnings(), QStringList{QStringLiteral("BROKEN : definition not found!")});
  EXPECT_TRUE(m_boxes.Shown().empty()) << "nothing modal while painting";
  EXPECT_FALSE(m_doc.HasComponentDefinition(QStringLiteral("BROKEN")));
}

TEST_F(SymbolicLinetypeFiles, ChangedDefinitionsAreRebuiltIntoTheSymbols) {
  m_doc.GetDefinitions().Add(Square(QStringLiteral("POST")));
  auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 0));
  line->SetLineType(SymbolLinetype(QStringLiteral("POSTS"), QStringLiteral("POST")));
  const std::vector<CFPoint> path = {{0, 0}, {4, 0}};
  const auto symbolLines = [&] {
    CDrawObjectArray pieces;
    EXPECT_TRUE(CollectSymbolicPieces(*line, path, {}, true, 0, pieces));
    return pieces.GetSize();
  };
  // This count must come before the change: it builds the symbols from the old definition, so
  // stale strokes would show as an unchanged second count.
  const qsizetype before = symbolLines();
  // POST gets a third stroke; the drawing learns of the change as any definition change tells it.
  std::unique_ptr<CComponentDefinition> taken;
  qsizetype index = 0;
  // The old definition is taken out before its successor of the same name goes in.
  taken = m_doc.GetDefinitions().Take(QStringLiteral("POST"), index);
  auto post = Square(QStringLiteral("POST"));
  // The stroke stays within the 1 by 1 extents, so the symbol keeps its scale and just the stroke
  // count changes, from 2 * 2 to 2 * 3.
  post->AddObject(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(0, 1)), true);
  ASSERT_EQ(m_doc.AddComponentDefinition(post), 0);
  EXPECT_EQ(symbolLines(), before + 2) << "two symbols, one stroke more each";
}
