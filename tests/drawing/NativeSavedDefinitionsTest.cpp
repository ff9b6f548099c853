// Which definitions a saved drawing carries: those its objects and layouts
// place and those the symbols of its symbolic linetypes need, with the ones
// they place in turn; a definition nothing uses stays out of the file.
#include "NativeDrawingSupport.h"
#include "components/CComponentDefinition.h"
#include "entities/CLine.h"

namespace {

class NativeSavedDefinitions : public NativeFileFixture {
protected:
  // A symbolic linetype whose pattern places the symbol; its number.
  int SymbolLinetype(const QString& name, const QString& symbol) {
    LinetypeFileLine record;
    CLinetypeMgr::ParseLinetypeLine(record, QStringLiteral("*%1,test").arg(name),
                                    QStringLiteral("WORLD-U,1.0,[C=%1,S=0.5]").arg(symbol));
    m_context.Linetypes().AppendDrawingLinetype(record);
    int index = 0;
    EXPECT_TRUE(m_context.Linetypes().FindLinetype(name, 0, index));
    return index;
  }
  // A definition of a line (in the linetype), placing the other definition when one is named.
  void Define(const QString& name, const QString& places = {}, int linetype = 0) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 0));
    line->SetLineType(linetype);
    definition->AddObject(std::move(line), true);
    if (!places.isEmpty())
      definition->AddObject(std::make_unique<CComponentPlace>(places, 0, CFSize(1, 1), 0.0, CFPoint(1, 1)), true);
    m_doc.GetDefinitions().Add(std::move(definition));
  }
  // The names, joined for a readable failure.
  QString SavedDefinitions() {
    const QString path = Path(QStringLiteral("definitions.zqd"));
    EXPECT_TRUE(m_doc.SaveNativeDrawing(path, false, 11));
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    EXPECT_TRUE(loaded.LoadNativeDrawing(path));
    m_context.SetCurrentDocument(&m_doc);
    QStringList names;
    for (const auto& definition : loaded.GetDefinitions())
      names.append(definition->GetName());
    return names.join(QLatin1Char(','));
  }
};

TEST_F(NativeSavedDefinitions, PlacedAndSymbolDefinitionsWithWhatTheyPlaceAndNoOthers) {
  const int arrows = SymbolLinetype(QStringLiteral("ARROWS"), QStringLiteral("ARROW"));
  const int bolts = SymbolLinetype(QStringLiteral("BOLTS"), QStringLiteral("BOLT"));
  Define(QStringLiteral("UNUSED"));
  Define(QStringLiteral("TIP"));
  Define(QStringLiteral("ARROW"), QStringLiteral("TIP"));
  Define(QStringLiteral("NUT"));
  Define(QStringLiteral("BOLT"), QStringLiteral("NUT"));
  Define(QStringLiteral("HINGE"));
  // The door's own line is drawn in a symbolic linetype too.
  Define(QStringLiteral("DOOR"), QStringLiteral("HINGE"), bolts);
  Define(QStringLiteral("SPARE"), QStringLiteral("UNUSED"));

  struct Case {
    const char* name;
    std::vector<int> lines;  // the linetypes of the drawing's lines, in order
    bool door;               // the door placed after them
    QStringList saved;
  };
  const std::vector<Case> cases = {
      {"nothing uses a definition", {0}, false, {}},
      {"a symbol and what it places", {arrows}, false, {QStringLiteral("TIP"), QStringLiteral("ARROW")}},
      {"each symbol once among many lines",
       {arrows, 0, arrows, bolts, bolts},
       false,
       {QStringLiteral("TIP"), QStringLiteral("ARROW"), QStringLiteral("NUT"), QStringLiteral("BOLT")}},
      {"a placement, what it places and its own symbol",
       {bolts},
       true,
       {QStringLiteral("NUT"), QStringLiteral("BOLT"), QStringLiteral("HINGE"), QStringLiteral("DOOR")}},
      {"a symbol met first in a placed definition's linetype, with what it places",
       {0},
       true,
       {QStringLiteral("NUT"), QStringLiteral("BOLT"), QStringLiteral("HINGE"), QStringLiteral("DOOR")}},
  };
  for (const Case& c : cases) {
    DocumentTestAccess::Objects(m_doc).DeleteAll();
    for (const int linetype : c.lines) {
      auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0));
      line->SetLineType(linetype);
      DocumentTestAccess::Objects(m_doc).Add(std::move(line));
    }
    if (c.door)
      DocumentTestAccess::Objects(m_doc).Add(
          std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(1, 1), 0.0, CFPoint(5, 5)));
    EXPECT_EQ(SavedDefinitions(), c.saved.join(QLatin1Char(','))) << c.name;
  }
}

// Symbols are found by the linetype each object names, also past the first
// few linetypes and whatever came before: a zero-length line in a symbolic
// linetype draws no symbol, and the same linetype on a line after it does.
TEST_F(NativeSavedDefinitions, EachObjectOfManyLinetypesGivesItsOwnSymbols) {
  constexpr int kLinetypes = 40;
  std::vector<int> linetypes;
  QStringList symbols;
  for (int i = 0; i < kLinetypes; ++i) {
    const QString symbol = QStringLiteral("SYMBOL%1").arg(i);
    linetypes.push_back(SymbolLinetype(QStringLiteral("PATTERN%1").arg(i), symbol));
    Define(symbol);
  }
  const auto line = [&](int linetype, double length) {
    auto object = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(length, 0));
    object->SetLineType(linetype);
    DocumentTestAccess::Objects(m_doc).Add(std::move(object));
  };
  // Each linetype first on a zero-length line, then on a line, the later
  // ones used before the earlier ones: the file keeps the definitions' order.
  for (int i = kLinetypes - 1; i >= 0; --i) {
    line(linetypes[size_t(i)], 0.0);
    if (i % 3 != 0)
      line(linetypes[size_t(i)], 10.0);
  }
  for (int i = 0; i < kLinetypes; ++i) {
    line(linetypes[size_t(i)], 10.0);
    symbols.append(QStringLiteral("SYMBOL%1").arg(i));
  }
  EXPECT_EQ(SavedDefinitions(), symbols.join(QLatin1Char(',')));
  DocumentTestAccess::Objects(m_doc).DeleteAll();
  line(linetypes[0], 0.0);
  line(0, 10.0);
  EXPECT_EQ(SavedDefinitions(), QString());
}

}  // namespace
