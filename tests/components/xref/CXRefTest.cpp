// The external reference and its manager: the stored record and the manager's
// section, members shown under the placement, cycles of references refused
// once, missing, network and Windows paths, and damaged referenced files.
#include "components/xref/CXRef.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/XRefBind.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/InputPending.h"
#include "support/QStringPrinter.h"
#include "support/WorkingFolderScope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A document that owns one reference manager.
class XRefDocument : public HeadlessDocument {
public:
  // A loose CXRef reaches its manager through the current document of the drawing context, so this
  // override is what ties an object built in a test to the manager below it.
  XRefMgr* GetXRefMgr() override { return &manager; }
  XRefMgr manager;
};

// Referenced "files" by path: each a list of objects made fresh on every
// read; a path mapped to nothing fails like a damaged file.
struct FakeDrawings {
  // A path that is absent and a path mapped to an empty function both end in the same failure, so
  // a test can damage a file by storing nullptr for it.
  std::map<QString, std::function<void(CDrawObjectArray&)>> drawings;
  // Subscripting with a path never read adds a zero entry. That suits checks for a count of 0, but
  // a test that looks at the size of the map must do so before it subscripts anything.
  std::map<QString, int> reads;
  FileResult Read(const QString& path, XRefData& record) {
    // Counted before the lookup, so a read that fails counts as well; the test of the damaged file
    // relies on this to show that the failure is not tried again.
    ++reads[path];
    FileResult result;
    const auto found = drawings.find(path);
    if (found == drawings.end() || !found->second) {
      result.Fail(QStringLiteral("Unexpected file format.\n\n") + path);
      return result;
    }
    // The function builds new objects straight into the record that is being filled, so two reads
    // of one path never share an object and a reload can drop the old ones.
    found->second(record.objects);
    return result;
  }
};

// Counts messages, not occurrences: a message that holds the text twice still adds one.
int CountContaining(const QStringList& messages, const QString& part) {
  int count = 0;
  for (const QString& message : messages)
    count += message.contains(part) ? 1 : 0;
  return count;
}

class CXRefTest : public ::testing::Test {
protected:
  CXRefTest() : m_scope(m_context) {
    m_context.SetCurrentDocument(&m_doc);
    // The search cache is reached through a free function and is not part of the fixture, so it
    // outlives a test. It is emptied here and again in the destructor, because each test has its
    // own temporary folder and an answer kept from another one would name the wrong place.
    ClearXRefSearchCache();
    // The reader looks into m_files when it is called, not now, so a test may add, replace or
    // damage drawings at any later point.
    m_doc.manager.SetFileReader(
        [this](const QString& path, XRefData& record) { return m_files.Read(path, record); });
    m_doc.manager.SetHostPath(Path("A.zqd"));
    // The host exists on disk but has no entry among the fake drawings, so an attempt to read it
    // would fail as a damaged file rather than load something.
    Touch("A.zqd");
  }
  ~CXRefTest() override { ClearXRefSearchCache(); }

  // QDir::filePath only joins the two texts: nothing is cleaned up and the file need not exist. A
  // name that is already absolute comes back unchanged.
  [[nodiscard]] QString Path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
  // The manager asks the disk whether a referenced file is there.
  void Touch(const QString& name) {
    // Opening for writing creates an empty file or empties the one there. The content never
    // matters, since members come from FakeDrawings, but the folder must exist already or the open
    // fails.
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // A drawing of lines that refers to the given drawings at the origin.
  void Drawing(const QString& name, std::vector<std::pair<CFPoint, CFPoint>> lines,
               const QStringList& references = {}) {
    // A drawing has two halves that must agree: the file on disk, which the path search looks for,
    // and the entry that the reader serves. A second call with the same name replaces the entry,
    // which is how a test changes a drawing.
    Touch(name);
    // The lines and references are captured by value because the function is kept and run long
    // after the arguments are gone. The third argument of CLine puts each line on layer 1, which
    // the tests of layer overrides count on.
    m_files.drawings[Path(name)] = [this, lines, references](CDrawObjectArray& objects) {
      for (const auto& [a, b] : lines)
        objects.Add(std::make_unique<CLine>(a, b, 1, COLORREF(0), 0, 0));
      // References are added after the lines, so in a drawing with one line the first nested
      // reference has index 1.
      for (const QString& reference : references)
        objects.Add(std::make_unique<CXRef>(Path(reference), 0, CFSize(1, 1), 0.0, CFPoint()));
    };
  }

  // Declared first and so destroyed last: the folder is still there while the document, the
  // manager and the context go away.
  QTemporaryDir m_dir;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  XRefDocument m_doc;
  FakeDrawings m_files;
};

// ---- The stored record

TEST_F(CXRefTest, RecordRoundTripsPathClipLayersMapAndPlacement) {
  // The values are chosen to differ from one another and from the defaults, with one negative
  // scale, so that two fields swapped or a lost sign would show up after the round trip.
  CXRef xref(QStringLiteral("C:\\Jobs\\site.zqd"), 4, CFSize(2, -3), kPi / 6, CFPoint(5, 6));
  xref.AddClipPoint(CFPoint(1, 2));
  xref.AddClipPoint(CFPoint(7, 9));
  xref.SetLayerDisplayed(3, false);
  xref.SetLayerDisplayed(5, true);
  xref.SetLayerColor(3, 12);
  xref.SetLayerWidth(7, 4);
  xref.SetCollapseLayers(true);
  xref.SetPlacementMode(0);
  const QByteArray first = StoreBytes([&](CArchive& ar) { xref.Serialize(ar); });

  CXRef read;
  LoadBytes(first, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetStoredPath(), QStringLiteral("C:\\Jobs\\site.zqd"));
  // The stored text keeps its backslashes while GetPath turns them into slashes. Both are checked
  // because the record must be written from the stored text and the search works with the other
  // form.
  EXPECT_EQ(read.GetPath(), QStringLiteral("C:/Jobs/site.zqd"));
  EXPECT_EQ(read.GetScale(), CFSize(2, -3));
  EXPECT_DOUBLE_EQ(read.GetAngle(), kPi / 6);
  EXPECT_EQ(read.GetInsertionPoint(), CFPoint(5, 6));
  ASSERT_EQ(read.GetClipPointCount(), 2);
  EXPECT_EQ(read.GetClipPoint(1), CFPoint(7, 9));
  // Clip points are counted from 0, so index 2 lies just past the two points; it yields a default
  // point instead of an error.
  EXPECT_EQ(read.GetClipPoint(2), CFPoint());
  EXPECT_TRUE(read.IsLayerOverridden(3));
  // Showing a layer is an override just as hiding it is. A layer therefore has three states: not
  // overridden, forced off and forced on, and layer 4 stands for the first.
  EXPECT_TRUE(read.IsLayerOverridden(5));
  EXPECT_FALSE(read.IsLayerOverridden(4));
  EXPECT_FALSE(read.IsLayerDisplayed(3));
  EXPECT_EQ(read.GetLayerColor(3), 12);
  EXPECT_EQ(read.GetLayerWidth(7), 4);
  // A value of -1 means that the property is not overridden. Layer 7 has a width only, so its line
  // type must stay at -1 even though the layer has an entry.
  EXPECT_EQ(read.GetLayerLineType(7), -1);
  EXPECT_FALSE(read.HasLayerProperties(4));
  EXPECT_TRUE(read.GetCollapseLayers());
  EXPECT_EQ(read.GetPlacementMode(), 0);
  // Written again, the record is the same bytes: the stored text went back.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { read.Serialize(ar); }), first);
}

TEST_F(CXRefTest, ReadingAPlacementModeLeavesTheSettingAlone) {
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<int> mode(&configuration.XRefPlacementMode);
  // The setting is 1 and the placement stores 0, so the two can be told apart afterwards: a read
  // that went through the setting would leave 0 in it, and one that ignored the record would
  // return 1.
  configuration.XRefPlacementMode = 1;
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  xref.SetPlacementMode(0);
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { xref.Serialize(ar); });
  CXRef read;
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetPlacementMode(), 0);
  EXPECT_EQ(configuration.XRefPlacementMode, 1);
}

// The layer list written under another layer limit: the layers that exist keep their overrides.
TEST_F(CXRefTest, LayerListOfAnotherLimitKeepsTheLayersThatExist) {
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  // Rebuild the record with a longer layer list: "0" for layer 2, "1" for the last.
  const QByteArray head = StoreBytes([&](CArchive& ar) {
    // The qualified call bypasses virtual dispatch and writes only the part that belongs to
    // CDrawObject. The cast alone would still end in CXRef::Serialize and write the whole record,
    // leaving no room for a body made by hand.
    static_cast<CDrawObject&>(xref).CDrawObject::Serialize(ar);
  });
  const int limit = GetLayerLimit();
  const QByteArray record = StoreBytes([&](CArchive& ar) {
    // The body follows the order that the reader expects: the path, the count of clip points, here
    // none, and then the count of layer entries, here ten more than this build has layers.
    ar << xref.GetStoredPath() << qint32(0) << qint32(limit + 10);
    // The entries run from 0 to limit + 9. Index 2 says "0", the last one says "1" and the others
    // say "D", no override. The "1" belongs to a layer that does not exist here, so it has to be
    // read past without being applied.
    for (int i = 0; i < limit + 10; ++i)
      ar << (i == 2 ? QStringLiteral("0") : i == limit + 9 ? QStringLiteral("1") : QStringLiteral("D"));
    // The 40 matches the size of what follows it: four doubles and two 32-bit integers, 4 * 8 + 2
    // * 4. The third and fourth doubles come back as the scale (2, 3), which proves that the
    // reader consumed every surplus layer entry before it got here.
    ar << qint32(40) << 0.5 << 0.0 << 2.0 << 3.0 << qint32(0) << qint32(0);
  });
  CXRef read;
  LoadBytes(head + record, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_TRUE(read.IsLayerOverridden(2));
  EXPECT_FALSE(read.IsLayerOverridden(1));
  EXPECT_EQ(read.GetScale(), CFSize(2, 3));
}

TEST_F(CXRefTest, DamagedRecordsFailWithTheArchiveError) {
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  const QByteArray head = StoreBytes([&](CArchive& ar) { static_cast<CDrawObject&>(xref).CDrawObject::Serialize(ar); });
  // Each body is put behind a valid base part, so the failure has to come from the field named.
  // The huge counts, 1 << 30 or 1,073,741,824, have no data behind them, and the cut block
  // announces 40 bytes but holds a single double of 8.
  const struct {
    const char* name;
    std::function<void(CArchive&)> body;
  } cases[] = {
      {"negative clip count", [](CArchive& ar) { ar << QStringLiteral("x.zqd") << qint32(-1); }},
      {"huge clip count", [](CArchive& ar) { ar << QStringLiteral("x.zqd") << qint32(1 << 30); }},
      {"huge layer count", [](CArchive& ar) { ar << QStringLiteral("x.zqd") << qint32(0) << qint32(1 << 30); }},
      {"cut block",
       [](CArchive& ar) { ar << QStringLiteral("x.zqd") << qint32(0) << qint32(0) << qint32(40) << 1.0; }},
  };
  for (const auto& c : cases) {
    const QByteArray bytes = head + StoreBytes(c.body);
    // A new object for each case, so nothing left over from a failed read can influence the next
    // one.
    CXRef read;
    EXPECT_ANY_THROW(LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); })) << c.name;
  }
}

// ---- Members under the placement

TEST_F(CXRefTest, MembersAreShownUnderThePlacementTransform) {
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}, {CFPoint(4, 0), CFPoint(4, 3)}});
  const CFPoint insertion(10, 20);
  const CFSize scale(2, 2);
  const double angle = kPi / 6;
  CXRef xref(Path("B.zqd"), 0, scale, angle, insertion);
  // In mode 0 the origin of the drawing lands on the insertion point, which is what the formula
  // below assumes. Mode 1 would first shift the drawing by its lower left corner.
  xref.SetPlacementMode(0);
  CDrawObjectArray pieces;
  xref.Explode(pieces);
  ASSERT_EQ(pieces.GetSize(), 2);
  // The expected transform works in a fixed order: scale, then rotate, then move. For (4, 3) the
  // scale gives (8, 6), the turn by 30 degrees gives about (3.93, 9.20), and the insertion point
  // (10, 20) makes it about (13.93, 29.20). Rotating before an uneven scale would give other
  // points.
  const auto placed = [&](const CFPoint& p) {
    const double x = p.x * scale.cx;
    const double y = p.y * scale.cy;
    return CFPoint(insertion.x + x * std::cos(angle) - y * std::sin(angle),
                   insertion.y + x * std::sin(angle) + y * std::cos(angle));
  };
  const CFPoint expected[] = {placed({0, 0}), placed({4, 0}), placed({4, 0}), placed({4, 3})};
  for (int i = 0; i < 2; ++i) {
    for (int v = 0; v < 2; ++v) {
      // Line i has its two ends at i * 2 and i * 2 + 1 in the list, so the end of the second line
      // is expected[3].
      EXPECT_NEAR(pieces[i]->Vertex(v).x, expected[i * 2 + v].x, 1e-9);
      EXPECT_NEAR(pieces[i]->Vertex(v).y, expected[i * 2 + v].y, 1e-9);
    }
  }
  const CFRect box = xref.Extents();
  // The point at index 2 equals the one at index 1, so three points decide the box. Y grows
  // upwards here, which is why the top is the largest y and not the smallest.
  EXPECT_NEAR(box.left, std::min({expected[0].x, expected[1].x, expected[3].x}), 1e-9);
  EXPECT_NEAR(box.top, std::max({expected[0].y, expected[1].y, expected[3].y}), 1e-9);
  CFPoint nearest;
  // The middle of the first line, (2, 0), is placed at about (13.46, 22). A distance of zero there
  // shows that picking uses the same transform as Explode and Extents.
  EXPECT_NEAR(xref.DistanceToPoint(placed({2, 0}), nearest), 0.0, 1e-9);
  // The file is read once, however often it is shown.
  xref.Extents();
  EXPECT_EQ(m_files.reads[Path("B.zqd")], 1);
}

TEST_F(CXRefTest, PlacementModeMovesTheDrawingsCornerToTheInsertionPoint) {
  Drawing("B.zqd", {{CFPoint(100, 50), CFPoint(104, 53)}});
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint(1, 1));
  xref.SetPlacementMode(1);
  // The line runs from (100, 50) to (104, 53). Its lower left corner (100, 50) moves to (1, 1), so
  // the right edge is at 1 + 4 = 5. In mode 0 the left edge would be at 101.
  const CFRect box = xref.Extents();
  EXPECT_NEAR(box.left, 1.0, 1e-12);
  EXPECT_NEAR(box.bottom, 1.0, 1e-12);
  EXPECT_NEAR(box.right, 5.0, 1e-12);
}

TEST_F(CXRefTest, HiddenLayerOverrideHidesItsMembers) {
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}});
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  std::vector<CDrawObject*> members;
  xref.GetVisibleMembers(members);
  EXPECT_EQ(members.size(), 1u);
  xref.SetLayerDisplayed(1, false);
  // Emptied before the second call, so a pointer from the first one cannot be mistaken for a
  // visible member. The pointers are plain ones; the objects stay with their record.
  members.clear();
  xref.GetVisibleMembers(members);
  EXPECT_TRUE(members.empty());
}

// A viewport's overrides replace the main map's entries layer by layer,
// whole entries, and only where they override; the map is the drawing
// viewport's alone, so copies and the stored record never carry it.
TEST_F(CXRefTest, ViewportMapLaysTheViewportsOverridesOverTheMainMap) {
  CXRef xref(QStringLiteral("/jobs/site.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  xref.SetLayerColor(3, 12);
  xref.SetLayerWidth(4, 2);
  const int beyond = GetLayerLimit() + 7;
  // One element more than the highest layer number, because layers index the vector directly:
  // layer limit + 7 needs a size of limit + 8.
  std::vector<CLayerPropertyMap> viewport(size_t(beyond) + 1);
  viewport[3].Values[2] = 5;   // replaces the whole entry: the main colour goes
  viewport[6].Values[0] = 1;
  viewport[size_t(beyond)].Values[1] = 2;  // past the main map: the map grows
  xref.ApplyViewportPropertyMap(viewport);
  ASSERT_TRUE(xref.IsViewportPropertyMapInUse());
  const std::vector<CLayerPropertyMap>& shown = xref.GetViewportPropertyMap();
  ASSERT_EQ(shown.size(), size_t(beyond) + 1);
  struct Row {
    int layer;
    CLayerPropertyMap expected;
  };
  // Layer 3 has the viewport's width 5 and no trace of colour 12. Layer 4 has no viewport override
  // and keeps the main width 2, layer 6 comes from the viewport alone, layer 7 is overridden by
  // neither, and the last one lies past the end of the main map.
  for (const Row& row : {Row{3, {{-1, -1, 5, -1, -1}}}, Row{4, {{-1, -1, 2, -1, -1}}}, Row{6, {{1, -1, -1, -1, -1}}},
                         Row{7, {}}, Row{beyond, {{-1, 2, -1, -1, -1}}}}) {
    SCOPED_TRACE(row.layer);
    EXPECT_EQ(shown[size_t(row.layer)], row.expected);
  }
  // The main map is untouched.
  EXPECT_EQ(xref.GetLayerColor(3), 12);
  EXPECT_EQ(xref.GetLayerWidth(3), -1);

  const std::unique_ptr<CDrawObject> copy = xref.Clone();
  EXPECT_FALSE(static_cast<const CXRef&>(*copy).IsViewportPropertyMapInUse());
  EXPECT_TRUE(static_cast<const CXRef&>(*copy).GetViewportPropertyMap().empty());
  CXRef read;
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { xref.Serialize(ar); });
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_FALSE(read.IsViewportPropertyMapInUse());
  // The record brings back the main entry of layer 3: colour 12 and no width. Had the laid-over
  // map been written instead, the colour would be missing and the width would be 5.
  EXPECT_EQ(read.GetLayerColor(3), 12);
  EXPECT_EQ(read.GetLayerWidth(3), -1);

  xref.ClearViewportPropertyMap();
  EXPECT_FALSE(xref.IsViewportPropertyMapInUse());
  EXPECT_TRUE(xref.GetViewportPropertyMap().empty());
}

TEST_F(CXRefTest, NestedReferenceIsLoadedWithItsDrawing) {
  Drawing("C.zqd", {{CFPoint(0, 0), CFPoint(1, 1)}});
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(2, 0)}}, {QStringLiteral("C.zqd")});
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  xref.SetPlacementMode(0);
  CDrawObjectArray pieces;
  xref.Explode(pieces);
  // The two pieces are the line of B and the reference to C as an object of its own. Exploding
  // goes one level deep and does not flatten nested drawings.
  ASSERT_EQ(pieces.GetSize(), 2);
  int index = -1;
  int status = 0;
  // The test never loads C by itself. Its record exists because loading B went on to the
  // references found among B's members.
  EXPECT_TRUE(m_doc.manager.FindXRef(Path("C.zqd"), index, status));
  EXPECT_EQ(status, XRefData::kLoaded);
  CDrawObjectArray inner;
  pieces[1]->Explode(inner);
  EXPECT_EQ(inner.GetSize(), 1);
}

// ---- Cycles

TEST_F(CXRefTest, CyclesAreRefusedOnceWithoutEndlessLoading) {
  // The drawings listed are those besides the host A. The first case needs none, because A refers
  // to itself; the last one closes its loop between B and C without touching the host, so
  // comparing with the host path alone would not stop it.
  const struct {
    const char* name;
    std::vector<std::pair<QString, QStringList>> drawings;
  } cases[] = {
      {"A to A", {}},
      {"A to B to A", {{"B.zqd", {"A.zqd"}}}},
      {"A to B to C to A", {{"B.zqd", {"C.zqd"}}, {"C.zqd", {"A.zqd"}}}},
      {"A to B to C to B", {{"B.zqd", {"C.zqd"}}, {"C.zqd", {"B.zqd"}}}},
  };
  for (const auto& c : cases) {
    // The manager remembers records and messages between calls, and the cases reuse the names B
    // and C. Without a clean start a drawing loaded for an earlier case would count as known, and
    // its old references would decide the result.
    m_doc.manager.Clear();
    m_doc.manager.TakeMessages();
    m_files.drawings.clear();
    ClearXRefSearchCache();
    for (const auto& [name, references] : c.drawings)
      Drawing(name, {{CFPoint(0, 0), CFPoint(1, 0)}}, references);
    // The host refers to the first drawing of the chain, or to itself when the chain is empty.
    const QString first = c.drawings.empty() ? QStringLiteral("A.zqd") : c.drawings.front().first;
    CDrawObjectArray host;
    host.Add(std::make_unique<CXRef>(Path(first), 0, CFSize(1, 1), 0.0, CFPoint()));
    m_doc.manager.LoadAllXRefs({&host}, nullptr);
    const QStringList messages = m_doc.manager.TakeMessages();
    EXPECT_EQ(CountContaining(messages, QStringLiteral("circular reference: ")), 1) << c.name << ": "
                                                                                     << messages.join('|').toStdString();
    // Drawing and measuring the host's reference end too, and say nothing again.
    host[0]->Extents();
    CDrawObjectArray pieces;
    host[0]->Explode(pieces);
    // The refusal was reported while loading and taken out above. Showing the reference again must
    // neither walk the loop a second time nor repeat the message.
    EXPECT_TRUE(m_doc.manager.TakeMessages().isEmpty()) << c.name;
  }
}

// ---- Finding files

TEST_F(CXRefTest, MissingAndNetworkPathsAreListedAsNotFound) {
  const QString missing = Path("gone.zqd");
  const QString network = QStringLiteral("\\\\server\\share\\base.zqd");
  CDrawObjectArray host;
  host.Add(std::make_unique<CXRef>(missing, 0, CFSize(1, 1), 0.0, CFPoint(3, 4)));
  host.Add(std::make_unique<CXRef>(network, 0, CFSize(1, 1), 0.0, CFPoint()));
  // A file of the network name beside the host is not taken in its place.
  Drawing("base.zqd", {{CFPoint(0, 0), CFPoint(1, 0)}});
  m_doc.manager.LoadAllXRefs({&host}, nullptr);
  const QStringList messages = m_doc.manager.TakeMessages();
  EXPECT_TRUE(messages.contains(QStringLiteral("Not Found: ") + missing)) << messages.join('|').toStdString();
  // The network path is reported with forward slashes, although it was stored with backslashes.
  EXPECT_TRUE(messages.contains(QStringLiteral("Not Found: //server/share/base.zqd")));
  EXPECT_TRUE(XRefMissingPaths().contains(QStringLiteral("//server/share/base.zqd")));
  // A path that cannot be found never gets as far as the reader. The size also proves that
  // base.zqd beside the host was left alone, whatever path it might have been asked for by.
  EXPECT_EQ(m_files.reads.size(), 0u);
  QString report;
  ASSERT_TRUE(m_doc.manager.GetMissingReport(report));
  EXPECT_TRUE(report.contains(QStringLiteral("Not Found: ") + missing + QStringLiteral("\r\n")));
  // A missing reference stands for itself by its text at the insertion point.
  const CFRect box = host[0]->Extents();
  EXPECT_NEAR(box.left, 3.0, 1e-9);
  // Only a width above zero is asked for, because the box comes from the text that stands in for
  // the drawing and its size depends on the font.
  EXPECT_GT(box.Width(), 0.0);
  QString path;
  QString status;
  QString foundIn;
  static_cast<CXRef&>(*host[0]).GetStatusTexts(path, status, foundIn);
  EXPECT_EQ(status, QStringLiteral("File Not Found"));
}

TEST_F(CXRefTest, WindowsPathsAreFoundByNameBesideTheHost) {
  QDir(m_dir.path()).mkpath(QStringLiteral("backup"));
  Drawing("site.zqd", {{CFPoint(0, 0), CFPoint(1, 0)}});
  // The expected result is the same file in each case. The second one differs from the disk in
  // upper and lower case, and the answer must carry the spelling on disk, site.zqd. The third
  // leads there directly, since ".." from the backup folder is the folder that holds the file.
  const struct {
    const char* name;
    QString stored;
    QString host;
  } cases[] = {
      {"drive letter", QStringLiteral("C:\\Jobs\\site.zqd"), Path("A.zqd")},
      {"drive letter, other case", QStringLiteral("D:\\JOBS\\Site.ZQD"), Path("A.zqd")},
      {"relative", QStringLiteral("..\\site.zqd"), Path("backup/A.zqd")},
      {"host in a backup folder", QStringLiteral("C:\\x\\site.zqd"), Path("backup/A.zqd")},
  };
  for (const auto& c : cases) {
    // Answers are cached, so each case starts without any; otherwise a lookup could be answered
    // from an earlier one and prove nothing.
    ClearXRefSearchCache();
    QString found;
    const bool ok = ResolveXRefPath(c.host, c.stored, QString(), found);
    EXPECT_TRUE(ok) << c.name;
    EXPECT_EQ(found, Path("site.zqd")) << c.name;
  }
  // Nothing there: the search folder is asked last.
  ClearXRefSearchCache();
  QDir(m_dir.path()).mkpath(QStringLiteral("library"));
  QFile(Path("library/only.zqd")).open(QIODevice::WriteOnly);
  QString found;
  // There is no only.zqd beside the host, so the name is looked up in the library folder given as
  // third argument. The lookup for nowhere.zqd below fails in both places.
  EXPECT_TRUE(ResolveXRefPath(Path("A.zqd"), QStringLiteral("C:\\only.zqd"), Path("library"), found));
  EXPECT_EQ(found, Path("library/only.zqd"));
  EXPECT_FALSE(ResolveXRefPath(Path("A.zqd"), QStringLiteral("C:\\nowhere.zqd"), Path("library"), found));
}

// On Linux "C:\plans\base.dwg" is a relative path; joined to the host's folder
// it would name a file there. A file does stand at that place here, so only a
// lookup that keeps away from it finds what it should.
TEST_F(CXRefTest, ADriveLetterPathIsNeverTakenFromTheHostsFolder) {
  const struct {
    const char* name;
    QString stored;
    const char* decoy;   // where the stored path joined to the host's folder leads
    bool besideTheHost;  // base.dwg stands beside the host too
    QString found;
  } cases[] = {
      {"backslashes", QStringLiteral("C:\\plans\\base.dwg"), "C:/plans/base.dwg", false,
       QStringLiteral("C:/plans/base.dwg")},
      {"backslashes, a file beside the host", QStringLiteral("C:\\plans\\base.dwg"), "C:/plans/base.dwg",
       true, Path("base.dwg")},
      {"slashes, lower case", QStringLiteral("d:/plans/base.dwg"), "d:/plans/base.dwg", false,
       QStringLiteral("d:/plans/base.dwg")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearXRefSearchCache();
    // The second case leaves base.dwg beside the host, where the third one must not find it.
    QFile::remove(Path("base.dwg"));
    const QString decoy = Path(QString::fromLatin1(c.decoy));
    // To Linux "C:" is an ordinary folder name, so the decoy's folders can be made inside the
    // temporary folder.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(decoy).absolutePath()));
    Touch(QString::fromLatin1(c.decoy));
    if (c.besideTheHost)
      Touch("base.dwg");
    QString found;
    // The lookup succeeds only by the bare name beside the host. In the first and third cases the
    // decoy is the only file of that name, so success there would mean that it was taken.
    EXPECT_EQ(ResolveXRefPath(Path("A.zqd"), c.stored, QString(), found), c.besideTheHost);
    // After a failed lookup the result is not left empty: it holds the stored path with forward
    // slashes, for example C:/plans/base.dwg.
    EXPECT_EQ(found, c.found);
  }
}

// A drawing opened from its backup or version folder finds its references
// by name in the drawing's own folder, the one above.
TEST_F(CXRefTest, AHostInABackupOrVersionControlFolderFindsItsReferencesInTheFolderAbove) {
  Drawing("site.zqd", {{CFPoint(0, 0), CFPoint(1, 0)}});
  // The version's own folder lies two levels below the drawing, Version Control/A/A_3.zqd, so
  // looking only one folder up would miss site.zqd. The missing absolute path and the bare name
  // show that the climb does not depend on a drive letter.
  const struct {
    const char* name;
    QString host;
    QString stored;
  } cases[] = {
      {"Backup, drive letter", QStringLiteral("Backup/A.zqd"), QStringLiteral("C:\\Jobs\\site.zqd")},
      {"Version Control, drive letter", QStringLiteral("Version Control/A[2024-05-01#101500].zqd"),
       QStringLiteral("C:\\Jobs\\site.zqd")},
      {"Version Control, a version's own folder", QStringLiteral("Version Control/A/A_3.zqd"),
       QStringLiteral("C:\\Jobs\\site.zqd")},
      {"Version Control, a missing absolute path", QStringLiteral("Version Control/A.zqd"),
       Path("gone/site.zqd")},
      {"Version Control, a bare name", QStringLiteral("Version Control/A.zqd"), QStringLiteral("site.zqd")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearXRefSearchCache();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(c.host)).absolutePath()));
    Touch(c.host);
    QString found;
    EXPECT_TRUE(ResolveXRefPath(Path(c.host), c.stored, QString(), found));
    EXPECT_EQ(found, Path("site.zqd"));
  }
  // Through the manager: the reference of a drawing opened from its version
  // folder loads the drawing above.
  ClearXRefSearchCache();
  m_doc.manager.SetHostPath(Path("Version Control/A.zqd"));
  CDrawObjectArray host;
  host.Add(std::make_unique<CXRef>(QStringLiteral("C:\\Jobs\\site.zqd"), 0, CFSize(1, 1), 0.0, CFPoint()));
  m_doc.manager.LoadAllXRefs({&host}, nullptr);
  // The reader counts under the path it was handed, so a 1 here means that the manager passed on
  // the resolved path and not the stored text.
  EXPECT_EQ(m_files.reads[Path("site.zqd")], 1) << m_doc.manager.TakeMessages().join('|').toStdString();
}

// A relative path leads from the folder of the drawing that holds it, on
// every road that loads a reference: the file the same text names from the
// working folder (or, for a reference inside a referenced drawing, from the
// host's folder) stands there too and is never read; without a host nothing
// relative is looked for at all.
TEST_F(CXRefTest, ARelativePathLeadsFromItsDrawingsFolderOnEveryRoadNeverFromTheWorkingFolder) {
  const QString host = Path("a/h/host.zqd");
  const QString real = Path("b/ref.zqd");
  // Three folders deep, so that "../../" from here still ends inside the temporary folder and a
  // decoy can be put there.
  const QString working = Path("w/x/y");
  const QString mid = Path("m/mid.zqd");
  ASSERT_TRUE(QDir().mkpath(Path("a/h")));
  ASSERT_TRUE(QDir().mkpath(Path("b")));
  ASSERT_TRUE(QDir().mkpath(Path("m")));
  Touch("a/h/host.zqd");
  Touch("b/ref.zqd");
  Touch("m/mid.zqd");
  // Where a stored text leads from a folder that is not its drawing's.
  QStringList decoys;
  const auto decoyFrom = [&](const QString& folder, const QString& stored) {
    // The text is copied before its backslashes are replaced, since QString::replace changes the
    // string it is called on. For example "../../b/ref.zqd" from w/x/y becomes w/b/ref.zqd.
    const QString decoy = QDir::cleanPath(folder + QLatin1Char('/') + QString(stored).replace('\\', '/'));
    ASSERT_TRUE(decoy.startsWith(m_dir.path() + QLatin1Char('/'))) << decoy.toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(decoy).absolutePath()));
    QFile file(decoy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    decoys.append(decoy);
  };
  // From a/h the path ../../b/ref.zqd leads to b/ref.zqd, and so does ../b/ref.zqd from m. Read
  // from a/h instead, the latter would lead to a/b/ref.zqd, which is the decoy for nested
  // references resolved against the host.
  const QString fromHost = QStringLiteral("../../b/ref.zqd");
  const QString fromHostWindows = QStringLiteral("..\\..\\b\\REF.ZQD");
  const QString fromMid = QStringLiteral("../b/ref.zqd");
  decoyFrom(working, fromHost);
  decoyFrom(working, fromHostWindows);
  decoyFrom(working, fromMid);
  decoyFrom(QFileInfo(host).absolutePath(), fromMid);

  using Road = std::function<void(XRefMgr&, const QString& stored)>;
  const struct {
    const char* name;
    QString stored;
    Road load;
  } cases[] = {
      {"the drawing's references, after it was read", fromHost,
       [](XRefMgr& manager, const QString& stored) {
         CDrawObjectArray objects;
         objects.Add(std::make_unique<CXRef>(stored, 0, CFSize(1, 1), 0.0, CFPoint()));
         manager.LoadAllXRefs({&objects}, nullptr);
       }},
      {"stored with backslashes in another case", fromHostWindows,
       [](XRefMgr& manager, const QString& stored) {
         CDrawObjectArray objects;
         objects.Add(std::make_unique<CXRef>(stored, 0, CFSize(1, 1), 0.0, CFPoint()));
         manager.LoadAllXRefs({&objects}, nullptr);
       }},
      {"a reference drawn or measured first", fromHost,
       [](XRefMgr&, const QString& stored) {
         // This road is given no manager to call. The reference finds it through the current
         // document, which is why the loop below makes its own document current first.
         CXRef xref(stored, 0, CFSize(1, 1), 0.0, CFPoint());
         EXPECT_GT(xref.Extents().Width(), 0.0);
       }},
      {"a reference placed", fromHost,
       [](XRefMgr& manager, const QString& stored) { EXPECT_TRUE(manager.LoadXRef(stored, 1)); }},
      {"a reference reloaded", fromHost,
       [](XRefMgr& manager, const QString& stored) { EXPECT_TRUE(manager.Reload(stored)); }},
      {"a reference inside a referenced drawing", fromMid,
       [&](XRefMgr& manager, const QString&) {
         // The stored text is not used on this road: the reference under test sits inside mid.zqd,
         // whose entry among the fake drawings adds it.
         CDrawObjectArray objects;
         objects.Add(std::make_unique<CXRef>(mid, 0, CFSize(1, 1), 0.0, CFPoint()));
         manager.LoadAllXRefs({&objects}, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearXRefSearchCache();
    FakeDrawings files;
    // The real file holds a line of length parameter 1 and the decoys one of 7, so a decoy that
    // was loaded would also differ in what it shows.
    const auto lines = [](double length) {
      return [length](CDrawObjectArray& objects) {
        objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(length, length), 1, COLORREF(0), 0, 0));
      };
    };
    files.drawings[real] = lines(1.0);
    for (const QString& decoy : decoys)
      files.drawings[decoy] = lines(7.0);
    files.drawings[mid] = [fromMid](CDrawObjectArray& objects) {
      objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 0), 1, COLORREF(0), 0, 0));
      objects.Add(std::make_unique<CXRef>(fromMid, 0, CFSize(1, 1), 0.0, CFPoint()));
    };
    // A new document for each road, so no record left by an earlier one can stand in for a load.
    // The fake files are declared before it and therefore outlive the manager that calls them.
    XRefDocument document;
    document.manager.SetFileReader([&files](const QString& path, XRefData& record) { return files.Read(path, record); });
    document.manager.SetHostPath(host);
    m_context.SetCurrentDocument(&document);
    {
      // The working folder belongs to the whole process, so it is moved only for the load itself
      // and goes back when this block ends, before the paths are checked.
      const WorkingFolderScope moved(working);
      ASSERT_TRUE(moved.IsMoved());
      c.load(document.manager, c.stored);
    }
    // The document of this round dies at the end of the loop body, so the context has to point
    // back to the fixture's document before that.
    m_context.SetCurrentDocument(&m_doc);
    EXPECT_EQ(files.reads[real], 1) << document.manager.TakeMessages().join('|').toStdString();
    for (const QString& decoy : decoys)
      EXPECT_EQ(files.reads[decoy], 0) << decoy.toStdString();
    // The record of the file read (by the stored name's own spelling: two
    // names that differ in case are two files here).
    const XRefData* record = nullptr;
    // Searched by the place where the file was found, because the records are kept by name and the
    // name stored with backslashes ends in REF.ZQD, not ref.zqd.
    for (int i = 0; i < document.manager.GetCount(); ++i)
      if (document.manager.GetXRefData(i)->foundPath == real)
        record = document.manager.GetXRefData(i);
    EXPECT_NE(record, nullptr);
    if (record) {
      EXPECT_EQ(record->status, XRefData::kLoaded);
    }
  }
  // A drawing not saved yet has no folder: a relative path names nothing.
  ClearXRefSearchCache();
  FakeDrawings files;
  for (const QString& decoy : decoys)
    files.drawings[decoy] = [](CDrawObjectArray& objects) {
      objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(7, 7), 1, COLORREF(0), 0, 0));
    };
  // This manager has a reader but is never given a host path, which is the state of a drawing that
  // was not saved yet.
  XRefMgr untitled([&files](const QString& path, XRefData& record) { return files.Read(path, record); });
  {
    const WorkingFolderScope moved(working);
    ASSERT_TRUE(moved.IsMoved());
    EXPECT_FALSE(untitled.LoadXRef(fromHost, 1));
  }
  for (const QString& decoy : decoys)
    EXPECT_EQ(files.reads[decoy], 0) << decoy.toStdString();
  // Exactly one message, naming the relative text as it was stored and not joined to any folder.
  EXPECT_EQ(untitled.TakeMessages(), QStringList{QStringLiteral("Not Found: ../../b/ref.zqd")});
}

// ---- Damaged files

TEST_F(CXRefTest, DamagedFileLoadsNothingAndIsReadAgainOnReload) {
  // The file must exist on disk: without it the search would fail first and the record would say
  // that the file was not found, and the reader would never be asked.
  Touch("B.zqd");
  m_files.drawings[Path("B.zqd")] = nullptr;
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  CDrawObjectArray pieces;
  xref.Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 0);
  const QStringList messages = m_doc.manager.TakeMessages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("Unexpected file format."))) << messages.front().toStdString();
  const XRefData* record = m_doc.manager.FindXRefData(Path("B.zqd"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->status, XRefData::kNotLoaded);
  EXPECT_TRUE(record->objects.IsEmpty());
  // Shown again, it is not read again until reloaded.
  xref.Extents();
  EXPECT_EQ(m_files.reads[Path("B.zqd")], 1);
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(1, 0)}});
  EXPECT_TRUE(m_doc.manager.Reload(Path("B.zqd")));
  // The extents were measured while the record was empty, so the reference is told to drop them
  // after the reload.
  xref.InvalidateExtents();
  xref.Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 1);
}

// ---- The manager's section

TEST_F(CXRefTest, SectionKeepsUnloadedAndReadsOthersAsNotLoaded) {
  XRefMgr stored;
  // AddXRefData returns the record itself, so its status can be set in place.
  stored.AddXRefData(Path("B.zqd"), 0).status = XRefData::kUnloaded;
  stored.AddXRefData(Path("C.zqd"), 1).status = XRefData::kLoaded;
  stored.AddXRefData(Path("D.zqd"), 0).status = XRefData::kFileNotFound;
  const QByteArray bytes = stored.Serialize();
  XRefMgr read;
  ASSERT_TRUE(read.ReadSection(bytes));
  ASSERT_EQ(read.GetCount(), 3);
  // Of the three states only "Unloaded" survives the section. Both the loaded record and the one
  // not found come back as not loaded, so a saved drawing makes no claim about files that may have
  // moved since.
  EXPECT_EQ(read.GetXRefData(0)->status, XRefData::kUnloaded);
  EXPECT_EQ(read.GetXRefData(1)->status, XRefData::kNotLoaded);
  EXPECT_EQ(read.GetXRefData(1)->overlay, 1);
  EXPECT_EQ(read.GetXRefData(2)->status, XRefData::kNotLoaded);
  // Read again over itself: the paths it holds are not added twice.
  ASSERT_TRUE(read.ReadSection(bytes));
  EXPECT_EQ(read.GetCount(), 3);
  // An empty manager stores nothing, so a drawing without references keeps its bytes.
  EXPECT_TRUE(XRefMgr().Serialize().isEmpty());
  // A cut section fails and adds no record.
  XRefMgr damaged;
  // The bytes are missing at the end, yet the count is 0 and not 2: records that came before the
  // cut are not kept either, so a failed read leaves the manager as it was.
  EXPECT_FALSE(damaged.ReadSection(bytes.left(bytes.size() - 7)));
  EXPECT_EQ(damaged.GetCount(), 0);
}

TEST_F(CXRefTest, FileChangedOnDiskIsReadAgain) {
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}});
  CXRef xref(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  CDrawObjectArray pieces;
  xref.Explode(pieces);
  EXPECT_FALSE(xref.IsFileChanged());
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}, {CFPoint(0, 1), CFPoint(4, 1)}});
  QFile file(Path("B.zqd"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // The time is set by hand because two writes this close together could carry the same one. It is
  // moved an hour back, so an older file counts as changed too, not just a newer one.
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  file.close();
  // The first call notices the change and reads the file again on the spot, which brings the count
  // to 2. That is why the second call, with nothing changed in between, says no.
  EXPECT_TRUE(xref.IsFileChanged());
  EXPECT_FALSE(xref.IsFileChanged());
  EXPECT_EQ(m_files.reads[Path("B.zqd")], 2);
  // The array still holds the piece from the first Explode; starting empty makes the 2 below count
  // only the new ones.
  pieces = CDrawObjectArray();
  xref.Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 2);
}

// ---- Unload and relocate

TEST_F(CXRefTest, UnloadedMeasuresAsItsInsertionPointAndRelocationLoadsTheNewFile) {
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}});
  Drawing("N.zqd", {{CFPoint(0, 0), CFPoint(1, 0)}, {CFPoint(0, 1), CFPoint(1, 1)}});
  CDrawObjectArray host;
  host.Add(std::make_unique<CXRef>(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint(2, 3)));
  auto& xref = static_cast<CXRef&>(*host[0]);
  xref.SetPlacementMode(0);
  CDrawObjectArray pieces;
  xref.Explode(pieces);
  ASSERT_EQ(pieces.GetSize(), 1);
  m_doc.manager.Unload(Path("B.zqd"));
  xref.InvalidateExtents();
  const CFRect box = xref.Extents();
  // With nothing to show, the box shrinks to the single point (2, 3), unlike a missing file, whose
  // text gives it a width.
  EXPECT_EQ(box, CFRect(2, 3, 2, 3));
  pieces = CDrawObjectArray();
  xref.Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 0);
  // The record is kept "Unloaded" across a save of the section.
  XRefMgr read;
  ASSERT_TRUE(read.ReadSection(m_doc.manager.Serialize()));
  EXPECT_EQ(read.GetXRefData(0)->status, XRefData::kUnloaded);

  XRefData* record = m_doc.manager.FindXRefData(Path("B.zqd"));
  ASSERT_NE(record, nullptr);
  // Relocating changes the record in place and also the path of the references in the given
  // arrays. It reads nothing by itself: the record goes to "Not Loaded", and the Explode that
  // follows loads the new file.
  m_doc.manager.Relocate(*record, Path("N.zqd"), {&host});
  EXPECT_EQ(xref.GetPath(), Path("N.zqd"));
  EXPECT_EQ(record->status, XRefData::kNotLoaded);
  xref.Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 2);
  // The record now answers to the new path. Once it is removed, the pointer held above must not be
  // used any more.
  EXPECT_TRUE(m_doc.manager.RemoveXRefData(Path("N.zqd"), QString()));
  EXPECT_EQ(m_doc.manager.FindXRefData(Path("N.zqd")), nullptr);
}

TEST_F(CXRefTest, DetachDeletesTheReferencesAlsoInsideDefinitions) {
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}});
  CDrawObjectArray host;
  host.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, COLORREF(0), 0, 0));
  host.Add(std::make_unique<CXRef>(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint()));
  // This reference and the line before it must survive: detaching goes by path and not by type.
  // After the removal it moves up from index 2 to 1.
  host.Add(std::make_unique<CXRef>(Path("other.zqd"), 0, CFSize(1, 1), 0.0, CFPoint()));
  ComponentDefList definitions;
  auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("HOLDER"));
  definition->AddObject(std::make_unique<CXRef>(Path("B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint()), false);
  definitions.Add(std::move(definition));
  m_doc.manager.LoadAllXRefs({&host}, &definitions);
  ASSERT_NE(m_doc.manager.FindXRefData(Path("B.zqd")), nullptr);
  m_doc.manager.Detach(Path("B.zqd"), QString(), {&host}, &definitions);
  ASSERT_EQ(host.GetSize(), 2);
  EXPECT_EQ(host[0]->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(static_cast<CXRef&>(*host[1]).GetPath(), Path("other.zqd"));
  // The definition itself stays; only the reference among its members is deleted.
  EXPECT_TRUE(definitions.Find(QStringLiteral("HOLDER"))->Members().IsEmpty());
  EXPECT_EQ(m_doc.manager.FindXRefData(Path("B.zqd")), nullptr);
}

// Orphans are the "Not Loaded" records; the question names each by where its
// file lies now, else by its path; removal takes only the orphans' own
// records, also when one's file was found at another record's path.
TEST_F(CXRefTest, OrphansAreListedForTheQuestionAndRemovedByTheirOwnPath) {
  XRefMgr& manager = m_doc.manager;
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(1, 0)}});
  // Stored as "old/B.zqd", the file is found beside the host, at B's path.
  manager.AddXRefData(Path("B.zqd"), 0).status = XRefData::kLoaded;
  manager.AddXRefData(Path("old/B.zqd"), 0);
  manager.AddXRefData(Path("gone.zqd"), 0);
  manager.AddXRefData(Path("off.zqd"), 0).status = XRefData::kUnloaded;
  const std::vector<XRefOrphan> orphans = manager.GetOrphans();
  ASSERT_EQ(orphans.size(), 2U);
  EXPECT_EQ(orphans[0].path, Path("old/B.zqd"));
  // The first orphan has its own path in path and the place of its file in foundIn. The second was
  // not found anywhere, so foundIn is empty and the question falls back to the path.
  EXPECT_EQ(orphans[0].foundIn, Path("B.zqd"));
  EXPECT_TRUE(orphans[1].foundIn.isEmpty());
  EXPECT_EQ(XRefMgr::GetOrphansQuestion(orphans),
            QStringLiteral("Orphaned XRefs definitions (2) were found.  Would you like them removed?\n\n1) %1\n2) %2\n")
                .arg(Path("B.zqd"), Path("gone.zqd")));
  EXPECT_EQ(manager.RemoveOrphans(orphans), 2);
  ASSERT_EQ(manager.GetCount(), 2);
  // The file of the removed orphan lies exactly at this record's path. If removal went by foundIn,
  // this loaded record would be gone as well.
  EXPECT_EQ(manager.GetXRefData(0)->path, Path("B.zqd"));
  EXPECT_EQ(manager.GetXRefData(1)->path, Path("off.zqd"));
  EXPECT_TRUE(manager.GetOrphans().empty());
}

// ---- Bind

// A host of layer names and definitions, with a number of free layers.
class BindHost : public XRefBindTarget {
public:
  bool HasDefinition(const QString& name) override { return definitions.Find(name) != nullptr; }
  void AddDefinition(std::unique_ptr<CComponentDefinition> definition) override {
    definitions.Add(std::move(definition));
  }
  // Names are held by layer number, so finding a layer by name walks the whole map; -1 means that
  // no layer has that name, which is a different answer from the 0 of FirstFreeLayer.
  int FindLayer(const QString& name) override {
    for (const auto& [layer, held] : names)
      if (held == name)
        return layer;
    return -1;
  }
  // freeLayers is the highest layer number on offer, not a count that goes down. With 1, the first
  // request gets layer 1, and once that is named the next one gets 0, meaning none left.
  int FirstFreeLayer() override {
    for (int layer = 1; layer <= freeLayers; ++layer)
      if (!names.count(layer))
        return layer;
    return 0;
  }
  // An empty name erases the entry, so the layer counts as free again for FirstFreeLayer.
  void NameLayer(int layer, const QString& name) override {
    if (name.isEmpty())
      names.erase(layer);
    else
      names[layer] = name;
  }
  void SetLayerDisplayed(int layer, bool on) override { displayed[layer] = on; }
  void SetLayerByLayerColor(int layer, int color) override { colors[layer] = color; }

  ComponentDefList definitions;
  std::map<int, QString> names;
  std::map<int, bool> displayed;
  std::map<int, int> colors;
  int freeLayers = 100;
};

TEST_F(CXRefTest, BindMakesADefinitionOnNamedLayersAndKeepsThePlacementsLayer) {
  Drawing("B.zqd", {{CFPoint(0, 0), CFPoint(4, 0)}});
  // Replaces the entry made above, because Drawing puts its lines on layer 1 only and binding
  // needs members on two layers. The file on disk stays.
  m_files.drawings[Path("B.zqd")] = [](CDrawObjectArray& objects) {
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 0), 1, COLORREF(0), 0, 0));
    objects.Add(std::make_unique<CLine>(CFPoint(0, 1), CFPoint(4, 1), 2, COLORREF(0), 0, 0));
  };
  CXRef xref(Path("B.zqd"), 7, CFSize(2, 2), 0.5, CFPoint(3, 3));
  xref.SetLayerDisplayed(2, false);
  xref.SetLayerColor(1, 9);
  int status = 0;
  // Nothing was drawn or measured before this, so it is this call that gets the drawing loaded;
  // binding needs a record that already holds its members.
  const XRefData* record = xref.FindXRefData(status);
  ASSERT_NE(record, nullptr);
  BindHost host;
  host.AddDefinition(std::make_unique<CComponentDefinition>(QStringLiteral("B")));
  QString error;
  std::unique_ptr<CComponentPlace> placement = BindXRef(xref, *record, host, error);
  ASSERT_NE(placement, nullptr) << error.toStdString();
  // "B" is taken: the definition is "B0", its layers "B0-1" and "B0-2".
  EXPECT_EQ(placement->GetName(), QStringLiteral("B0"));
  EXPECT_EQ(placement->GetLayer(), 7);
  EXPECT_EQ(placement->GetScale(), CFSize(2, 2));
  EXPECT_DOUBLE_EQ(placement->GetAngle(), 0.5);
  const CComponentDefinition* definition = host.definitions.Find(QStringLiteral("B0"));
  ASSERT_NE(definition, nullptr);
  ASSERT_EQ(definition->Members().GetSize(), 2);
  const int first = host.FindLayer(QStringLiteral("B0-1"));
  const int second = host.FindLayer(QStringLiteral("B0-2"));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(definition->Members()[0]->GetLayer(), first);
  // Members keep the coordinates of their own drawing, so the point is still (4, 1). The scale,
  // angle and insertion point stay with the placement and would otherwise be applied twice.
  EXPECT_EQ(definition->Members()[1]->Vertex(1), CFPoint(4, 1));
  EXPECT_FALSE(host.displayed[second]);
  // The overrides of the reference move on to the host's new layers: colour 9 set for layer 1 of
  // the drawing arrives at the layer named "B0-1".
  EXPECT_EQ(host.colors[first], 9);

  // With one free layer for two, binding stops with a message and changes nothing.
  BindHost full;
  full.freeLayers = 1;
  EXPECT_EQ(BindXRef(xref, *record, full, error), nullptr);
  EXPECT_TRUE(error.contains(QStringLiteral("No free layer"))) << error.toStdString();
  // The first of the two layers could have been had, so an empty map proves that nothing is left
  // behind when the second one fails.
  EXPECT_TRUE(full.names.empty());
  EXPECT_TRUE(full.definitions.IsEmpty());
}

}  // namespace

namespace {

// Escape held from the given check on (each load checks before and after its read).
class EscapeFromCheck {
public:
  explicit EscapeFromCheck(int first) {
    // The probe counts its own calls and answers yes from the given one on. It holds a pointer to
    // this object, so copying is ruled out and the destructor takes the probe away before the
    // object is gone.
    InputPending::Instance().SetEscapeProbe([this, first] { return ++m_checks >= first; });
  }
  ~EscapeFromCheck() { InputPending::Instance().SetEscapeProbe(nullptr); }
  EscapeFromCheck(const EscapeFromCheck&) = delete;
  EscapeFromCheck& operator=(const EscapeFromCheck&) = delete;

private:
  int m_checks = 0;
};

}  // namespace

// Escape during the read of the first of three references: that one is not
// kept, the others are never read, all three stay "Not Loaded", and nothing
// loads until the user allows it again.
TEST_F(CXRefTest, EscapeDuringLoadingLeavesTheReferencesNotLoadedUntilAllowed) {
  for (const char* name : {"B.zqd", "C.zqd", "D.zqd"})
    Drawing(QString::fromLatin1(name), {{CFPoint(0, 0), CFPoint(1, 0)}});
  CDrawObjectArray host;
  for (const char* name : {"B.zqd", "C.zqd", "D.zqd"})
    host.Add(std::make_unique<CXRef>(Path(QString::fromLatin1(name)), 0, CFSize(1, 1), 0.0, CFPoint()));
  {
    // Check 1 comes before the read of B and says no; check 2 comes after it and says yes. B has
    // then been read once, but its objects are thrown away.
    const EscapeFromCheck escape(2);  // after B was read
    m_doc.manager.LoadAllXRefs({&host}, nullptr);
  }
  // The stop outlasts the key: the probe is gone by now, yet the manager still refuses to load
  // until AllowLoading is called.
  EXPECT_TRUE(m_doc.manager.IsLoadAborted());
  EXPECT_EQ(m_files.reads[Path("B.zqd")], 1);
  EXPECT_EQ(m_files.reads[Path("C.zqd")], 0);
  EXPECT_EQ(m_files.reads[Path("D.zqd")], 0);
  for (const char* name : {"B.zqd", "C.zqd", "D.zqd"}) {
    const XRefData* record = m_doc.manager.FindXRefData(Path(QString::fromLatin1(name)));
    // All three references have a record, including the two whose files were never opened, so they
    // can be listed and loaded later.
    ASSERT_NE(record, nullptr) << name;
    EXPECT_EQ(record->status, XRefData::kNotLoaded) << name;
    EXPECT_TRUE(record->objects.IsEmpty()) << name;
  }
  EXPECT_EQ(host.GetSize(), 3) << "the host keeps its references";
  CDrawObjectArray pieces;
  host[0]->Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 0);
  EXPECT_EQ(m_files.reads[Path("B.zqd")], 1) << "not read while loading is stopped";
  // An explicit reload is refused as well while loading is stopped, not just the loading that
  // drawing a reference sets off.
  EXPECT_FALSE(m_doc.manager.Reload(Path("C.zqd")));

  m_doc.manager.AllowLoading();
  EXPECT_TRUE(m_doc.manager.Reload(Path("B.zqd")));
  host[0]->InvalidateExtents();
  host[0]->Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 1);
}
