// Property texts and lists, current settings, the dimension-text placeholders,
// and the properties an entity holds as extended data: elevations, terrain
// marks, the bearing label and the draw order.
#include "config/CConfiguration.h"
#include "entities/BearingLabels.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/XDataMgr.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own context with a small linetype table and one named layer, so the numbers
// and names in the expectations resolve to known entries. Linetype numbers index the record list:
// 1 is DASHED, and 7 lies outside the three records.
class DrawObjectProperties : public ::testing::Test {
protected:
  DrawObjectProperties() : m_scope(m_context) {
    std::vector<LinetypeFileLine> records(3);
    records[0].Name = QStringLiteral("CONTINUOUS");
    records[1].Name = QStringLiteral("DASHED");
    records[2].Name = QStringLiteral("FLAGGED");
    records[2].Symbolic = 1;
    m_context.Linetypes().SetRecords(std::move(records));
    m_context.Layers().SetLayerName(5, QStringLiteral("WALLS"));
  }
  // MakeCurrent writes the by-layer flags into the configuration, which the fixture reaches
  // through GetConfiguration() and does not own. Putting the saved values back keeps one test's
  // flags from reaching the next.
  ~DrawObjectProperties() override {
    CConfiguration* configuration = GetConfiguration();
    configuration->ByLayerColor = m_byLayer[0];
    configuration->ByLayerLineType = m_byLayer[1];
    configuration->ByLayerLineWidth = m_byLayer[2];
  }

  // Declaration order matters: the context must be built before the scope that takes it and
  // destroyed after it, as members are torn down in reverse.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  const int m_byLayer[3] = {GetConfiguration()->ByLayerColor, GetConfiguration()->ByLayerLineType,
                            GetConfiguration()->ByLayerLineWidth};
};

TEST_F(DrawObjectProperties, PropertyText) {
  struct Case {
    const char* name;
    int layer;
    int lineType;
    QString storedLineTypeName;  // empty: keep what SetLineType stored
    const char* expected;
  };
  // The linetype part falls back in steps: the stored name if the table knows it, then the table's
  // name for the number, then the bare number. Linetype 0 is printed as its number although record
  // 0 has a name, and a layer without a name, such as 12, is printed as its number too.
  const Case cases[] = {
      {"unnamed layer, linetype 0 found at index 0", 12, 0, {}, "Clr: 3  Lay: 12  LType: 0  Wid: 2"},
      {"named layer, linetype found by name", 5, 1, {}, "Clr: 3  Lay: WALLS  LType: DASHED  Wid: 2"},
      {"unknown name: the table's name of the number", 5, 1, QStringLiteral("GONE"),
       "Clr: 3  Lay: WALLS  LType: DASHED  Wid: 2"},
      {"unknown name, number out of the table", 5, 7, QStringLiteral("GONE"),
       "Clr: 3  Lay: WALLS  LType: 7  Wid: 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLine object;
    object.SetColorIndex(3);
    object.SetLayer(c.layer);
    object.SetLineType(c.lineType);
    if (!c.storedLineTypeName.isEmpty())
      object.ReconcileLineType(c.storedLineTypeName);
    object.SetWidth(2);
    QString text;
    object.GetPropertyText(text);
    EXPECT_EQ(text, QString::fromLatin1(c.expected));
    QString info;
    object.GetInfoText(info);
    EXPECT_EQ(info, text);
  }
}

TEST_F(DrawObjectProperties, PropertiesOfABaseOnlyEntity) {
  TestLine object;
  object.SetColorIndex(4);
  object.SetLayer(5);
  object.SetLineType(1);
  object.SetWidth(3);
  // The outputs start with values that differ from the expected ones, so a field that the call
  // leaves alone shows up; the two texts must be cleared, not merely left.
  quint8 type = 0;
  int color = 0;
  int layer = 0;
  int lineType = 0;
  int width = 0;
  double height = 0.0;
  QString text1 = QStringLiteral("x");
  QString text2 = QStringLiteral("y");
  object.GetProperties(type, color, layer, lineType, width, height, text1, text2);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(color, 4);
  EXPECT_EQ(layer, 5);
  EXPECT_EQ(lineType, 1);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, -99999.0);
  EXPECT_TRUE(text1.isEmpty());
  EXPECT_TRUE(text2.isEmpty());
}

TEST_F(DrawObjectProperties, PropertyListRoundTrip) {
  TestLine source;
  source.SetColorIndex(6);
  source.SetLayer(5);
  source.SetLineType(1);
  source.SetWidth(4);
  QStringList lines;
  // False does not mean that the list is unusable: the lines are filled in all the same, and
  // SetPropertyList below also answers false after applying them.
  EXPECT_FALSE(source.GetPropertyList(lines));
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral(";Properties  < Line >"), QStringLiteral("Layer = 5;     <ListLayer>"),
                       QStringLiteral("Color = 6;      <ListColor>"),
                       QStringLiteral("LineType = 1;     <ListLtype>"), QStringLiteral("Width = 4")}));

  TestLine target;
  // The list is fed back exactly as written, so the reader has to pass over the heading that
  // starts with a semicolon and end a value at the semicolon before the bracketed list name:
  // "Layer = 5;     <ListLayer>" gives 5.
  EXPECT_FALSE(target.SetPropertyList(lines));
  EXPECT_EQ(target.GetLayer(), 5);
  EXPECT_EQ(target.GetLayerName(), QStringLiteral("WALLS"));
  EXPECT_EQ(target.GetColorIndex(), 6);
  EXPECT_EQ(target.GetColor(), GetConfiguration()->GetColorRGB(6));
  EXPECT_EQ(target.GetLineType(), 1);
  EXPECT_EQ(target.GetWidth(), 4);

  // Keys compare after lower-casing; a layer may be given by name; unknown
  // keys and lines without a key are skipped.
  target.SetPropertyList({QStringLiteral("COLOR = 7"), QStringLiteral("layer = walls"), QStringLiteral("= 3"),
                          QStringLiteral("Height = 9")});
  EXPECT_EQ(target.GetColorIndex(), 7);
  EXPECT_EQ(target.GetLayer(), 5);
}

TEST_F(DrawObjectProperties, CurrentSettingsBothWays) {
  HeadlessDocument& document = m_context.Document();
  TestLine source;
  source.SetColor(RGB(1, 2, 3));
  source.SetLayer(5);
  source.SetLineType(1);
  source.SetWidth(6);
  // Two of the three by-layer flags are set and the linetype's is left off, so the 1, 0, 1 read
  // from the configuration below shows that each flag is passed on separately.
  source.SetColorByLayer(true);
  source.SetWidthByLayer(true);
  source.MakeCurrent();
  EXPECT_EQ(document.GetCurrentColor(), RGB(1, 2, 3));
  EXPECT_EQ(document.GetLayerTable().GetCurrentLayer(), 5);
  EXPECT_EQ(document.GetCurrentLineType(), 1);
  EXPECT_EQ(document.GetCurrentWidth(), 6);
  EXPECT_EQ(GetConfiguration()->ByLayerColor, 1);
  EXPECT_EQ(GetConfiguration()->ByLayerLineType, 0);
  EXPECT_EQ(GetConfiguration()->ByLayerLineWidth, 1);

  // A locked layer is refused by the table and stays as it was.
  m_context.Layers().SetLocked(8, true);
  TestLine locked;
  locked.SetLayer(8);
  locked.MakeCurrent();
  EXPECT_EQ(document.GetLayerTable().GetCurrentLayer(), 5);

  // Colour, linetype and width are set afresh, so what the new entity picks up does not depend on
  // the two MakeCurrent calls above; only the layer, 5, still comes from the first of them.
  document.SetCurrentColor(RGB(9, 9, 9));
  document.SetCurrentLineType(1);
  document.SetCurrentWidth(2);
  TestLine fresh;
  fresh.ApplyCurrentSettings();
  EXPECT_EQ(fresh.GetColor(), RGB(9, 9, 9));
  EXPECT_EQ(fresh.GetLayer(), 5);
  EXPECT_EQ(fresh.GetLayerName(), QStringLiteral("WALLS"));
  EXPECT_EQ(fresh.GetLineType(), 1);
  EXPECT_EQ(fresh.GetWidth(), 2);
}

TEST_F(DrawObjectProperties, DimensionTextPlaceholders) {
  struct Case {
    const char* text;
    const char* restText;
    const char* prefix;
    const char* suffix;
  };
  // Prefix and suffix start as "P" and "S" to show what is left untouched.
  const Case cases[] = {
      {"ab#cd", "#", "ab", "cd"},   {"#cd", "#", "P", "cd"}, {"ab#", "#", "ab", "S"},
      {"plain", "plain", "P", "S"}, {"#", "#", "P", "S"},
  };
  // Splitting cuts at the '#': "ab#cd" leaves "#" as the text and moves "ab" and "cd" out. An
  // empty side does not overwrite its output, so "#cd" keeps the prefix "P", and a text without
  // '#' changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString text = QString::fromLatin1(c.text);
    QString prefix = QStringLiteral("P");
    QString suffix = QStringLiteral("S");
    CDrawObject::SplitDimensionText(text, prefix, suffix);
    EXPECT_EQ(text, QString::fromLatin1(c.restText));
    EXPECT_EQ(prefix, QString::fromLatin1(c.prefix));
    EXPECT_EQ(suffix, QString::fromLatin1(c.suffix));
  }
  // Joining is the reverse: an empty text is replaced by '#', with prefix and suffix on either
  // side of it, while a given text is used as it is, as in "<12>".
  EXPECT_EQ(CDrawObject::JoinDimensionText({}, QStringLiteral("ab"), QStringLiteral("cd")),
            QStringLiteral("ab#cd"));
  EXPECT_EQ(CDrawObject::JoinDimensionText({}, {}, {}), QStringLiteral("#"));
  EXPECT_EQ(CDrawObject::JoinDimensionText(QStringLiteral("12"), QStringLiteral("<"), QStringLiteral(">")),
            QStringLiteral("<12>"));
}

TEST_F(DrawObjectProperties, Elevations) {
  TestLine object;
  object.AddVertex(CFPoint(1, 2));
  object.AddVertex(CFPoint(3, 4));
  EXPECT_FALSE(object.HasAll3DPoints());  // no extended data at all
  EXPECT_FALSE(object.HasAny3DPoint());
  // A vertex without a stored elevation counts as being at 0, so this holds for an entity that has
  // no elevations at all.
  EXPECT_TRUE(object.HasZeroElevation());
  std::vector<Point3D> points;
  object.Get3DPoints(points);
  EXPECT_EQ(points, (std::vector<Point3D>{{1, 2, 0}, {3, 4, 0}}));

  // Only vertex 1 carries an elevation, stored at list position 0: the
  // position fast path misses and the search by name finds it.
  object.SetXDataDouble(QStringLiteral("3D1"), 0, 7.5);
  EXPECT_TRUE(object.HasAny3DPoint());
  EXPECT_FALSE(object.HasAll3DPoints());
  EXPECT_TRUE(object.Has3DVertex(1));
  EXPECT_FALSE(object.Has3DVertex(0));
  Point3D p;
  // Reading gives z 0 for a vertex without an elevation, so the point alone does not show that the
  // value is missing; Has3DVertex does.
  object.Get3DVertex(p, 0);
  EXPECT_EQ(p, (Point3D{1, 2, 0}));
  object.Get3DVertex(p, 1);
  EXPECT_EQ(p, (Point3D{3, 4, 7.5}));

  // Set3DVertex beyond the end appends the vertex and names its elevation by index.
  object.Set3DVertex(2, 5, 6, -1.25);
  ASSERT_EQ(object.GetVertexCount(), 3);
  EXPECT_EQ(object.GetXDataDouble(QStringLiteral("3D2"), 0), -1.25);
  object.Set3DVertex(-1, 0, 0, 9);  // ignored
  EXPECT_EQ(object.GetVertexCount(), 3);
  object.Add3DVertex(7, 8, 2);
  object.Get3DVertex(p, 3);
  EXPECT_EQ(p, (Point3D{7, 8, 2}));

  // Vertex 0 was the last one without an elevation, so all four now have one. The value 0.000001
  // still counts as zero, and one such vertex is enough for HasZeroElevation although the others
  // are at 7.5, -1.25 and 2.
  object.Set3DVertex(0, 1, 2, 0.000001);
  EXPECT_TRUE(object.HasAll3DPoints());
  EXPECT_TRUE(object.HasZeroElevation());
  object.Set3DVertex(0, 1, 2, 3.0);
  EXPECT_FALSE(object.HasZeroElevation());

  object.Get3DPoints(points);
  EXPECT_EQ(points, (std::vector<Point3D>{{1, 2, 3}, {3, 4, 7.5}, {5, 6, -1.25}, {7, 8, 2}}));
  Box3D box;
  // Each axis is taken on its own, so a corner need not be a vertex: the minimum joins x and y of
  // vertex 0 with the z of vertex 2, the maximum x and y of vertex 3 with the z of vertex 1.
  object.Get3DVertices(box);
  EXPECT_EQ(box.GetMin(), (Point3D{1, 2, -1.25}));
  EXPECT_EQ(box.GetMax(), (Point3D{7, 8, 7.5}));

  // Names compare without regard to case.
  TestLine lower;
  lower.AddVertex(CFPoint(0, 0));
  lower.SetXDataDouble(QStringLiteral("3d0"), 0, 4.0);
  lower.Get3DVertex(p, 0);
  EXPECT_EQ(p.z, 4.0);
}

TEST_F(DrawObjectProperties, TerrainMarksAndDrawOrder) {
  TestLine object;
  // An entity with no order set answers -1, which is neither normal (0) nor on top (5), so both
  // questions below are answered with false.
  EXPECT_EQ(object.GetDrawOrder(), -1);
  EXPECT_FALSE(object.IsDrawOrderNormal());
  EXPECT_FALSE(object.IsDrawnOnTop());
  object.SetDrawnOnTop(true);
  EXPECT_EQ(object.GetDrawOrder(), 5);
  EXPECT_TRUE(object.IsDrawnOnTop());
  object.SetDrawOrderNormal(true);
  EXPECT_TRUE(object.IsDrawOrderNormal());
  EXPECT_FALSE(object.IsDrawnOnTop());
  object.SetDrawnOnTop(false);
  EXPECT_EQ(object.GetDrawOrder(), 0);

  SetContourLevel(object, 102.5);
  SetContourInterval(object, 0.5);
  SetMajorContour(object, true);
  object.SetBreakline(true);
  object.SetTinBorder(false);
  EXPECT_EQ(GetContourLevel(object), 102.5);
  EXPECT_EQ(GetContourInterval(object), 0.5);
  EXPECT_TRUE(IsMajorContour(object));
  EXPECT_TRUE(object.IsBreakline());
  EXPECT_FALSE(object.IsTinBorder());
  EXPECT_EQ(object.GetXDataInt(QStringLiteral("TINBORD"), 0, true), 0);  // stored as 0
  SetMajorContour(object, false);
  EXPECT_FALSE(IsMajorContour(object));
  // The marks are ordinary extended values: one of each name.
  EXPECT_EQ(object.GetXDataMgr().GetSize(), 6);
}

TEST_F(DrawObjectProperties, BearingLabel) {
  TestLine object;
  BearingLabel label;
  EXPECT_FALSE(HasBearingLabel(object));
  EXPECT_FALSE(GetBearingLabel(object, label));

  label.enabled = true;
  label.font = QStringLiteral("Simplex");
  for (int i = 0; i < BearingLabel::kVarsSize; ++i)
    label.vars[size_t(i)] = char(i + 1);
  SetBearingLabel(object, label);
  EXPECT_TRUE(HasBearingLabel(object));
  BearingLabel read;
  ASSERT_TRUE(GetBearingLabel(object, read));
  EXPECT_EQ(read.font, QStringLiteral("Simplex"));
  EXPECT_EQ(read.vars, label.vars);
  EXPECT_TRUE(read.enabled);

  // A stored blob of 100 bytes gives its first 72.
  QByteArray big(100, 'x');
  // Index 71 is the last of the 72 bytes that are kept; marking it shows that the copy takes the
  // front of the blob and fills the array to its end.
  big[71] = 'y';
  object.SetXDataBlob(QStringLiteral("BearingVars"), 0, big.constData(), int(big.size()));
  ASSERT_TRUE(GetBearingLabel(object, read));
  EXPECT_EQ(read.vars[71], 'y');
  EXPECT_EQ(read.vars[0], 'x');

  // A font without a record is no label to read.
  object.RemoveXDataBlob(QStringLiteral("BearingVars"));
  // HasBearingLabel is satisfied by the font alone, while GetBearingLabel needs the font and the
  // record, so a true answer from the first does not promise that the second succeeds.
  EXPECT_TRUE(HasBearingLabel(object));
  EXPECT_FALSE(GetBearingLabel(object, read));

  // Storing a disabled label removes the old one and stores nothing.
  SetBearingLabel(object, label);
  label.enabled = false;
  SetBearingLabel(object, label);
  EXPECT_FALSE(HasBearingLabel(object));
  // Both parts of the label must be gone; a font left behind would still count as a label.
  EXPECT_EQ(object.GetXDataMgr().GetSize(), 0);
}

}  // namespace
