// The labels of a point replaced by a moved copy: every label moves with the
// point, the number, coordinate and elevation texts follow the new point in
// the old texts' decimals and marks, and the copies are found by the new point.
#include "survey/PointLabelMoves.h"

#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a small drawing holding a numbered point and its four labels, has the labels moved to a
// replacement point, and compares the old and new arrays pair by pair. The fixture sets the units
// and label settings that the texts depend on and owns the drawing, while the tests supply the
// arrays of replaced and added labels. Expected texts and their order follow the label search, so
// moving and finding are checked against each other. A point without a number on either side must
// leave both arrays empty.
class PointLabelMovesTest : public testing::Test {
protected:
  PointLabelMovesTest() {
    CConfiguration& c = *GetConfiguration();
    c.Unit = 2;  // decimal feet
    c.DecimalMode = 1;
    c.UnitScale = 1.0;
    m_vars.TextScaleFactor = 1.0;
    m_vars.LabelQuadrant = {0, 0, 0, 0};
    m_vars.LabelSize = {1.0, 1.0, 1.0, 1.0};
    m_vars.LabelOffset = {CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1)};
    m_vars.LabelDisplay = {1, 1, 1, 1};
  }
  // Point "7" at (120, 240) with all four labels; an unrelated point's label after them.
  CPointObject* AddOldPoint() {
    auto point = std::make_unique<CPointObject>(CFPoint(120, 240), 0, 0, 0);
    point->SetPointNumber(QStringLiteral("7"));
    CPointObject* raw = point.get();
    m_objects.Add(std::move(point));
    // Drawing units are twelve to the foot here: 120 and 240 read as 10.000' and 20.000', and the
    // height 66 reads as 5.50. The texts below must agree with these numbers.
    const Point3D p{120, 240, 66};
    const QString number = QStringLiteral("7");
    m_objects.Add(PlaceCogoLabel(kLabelDescription, p, number, QStringLiteral("IP"), false, m_vars, m_font));
    m_objects.Add(PlaceCogoLabel(kLabelNumber, p, number, number, false, m_vars, m_font));
    m_objects.Add(PlaceCogoLabel(kLabelCoordinates, p, number, QStringLiteral("(10.000' , 20.000')"), false,
                                 m_vars, m_font));
    m_objects.Add(PlaceCogoLabel(kLabelElevation, p, number, QStringLiteral("5.50"), false, m_vars, m_font));
    // Same spot, other number: if labels were matched by place, this one would raise the counts
    // the test asserts.
    m_objects.Add(
        PlaceCogoLabel(kLabelNumber, p, QStringLiteral("8"), QStringLiteral("8"), false, m_vars, m_font));
    return raw;
  }

  // Members are initialized before the constructor's body runs, so the savers take these settings
  // before the test's units are assigned.
  CTemp::Saver<int> m_unit{&GetConfiguration()->Unit};
  CTemp::Saver<int> m_decimalMode{&GetConfiguration()->DecimalMode};
  CTemp::Saver<double> m_unitScale{&GetConfiguration()->UnitScale};
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  const QString m_font = QStringLiteral("Main");
  F2FVars m_vars;
  // Declared last and so destroyed first, while the drawing context that m_scope set up is still
  // in place.
  CDrawObjectArray m_objects;
};

TEST_F(PointLabelMovesTest, LabelsMoveAndRenewTheirTexts) {
  const struct {
    const char* name;
    bool newHasElevation;
    std::vector<const char*> texts;  // number, description, coordinates, elevation
  } kCases[] = {
      {"with elevation", true, {"12", "IP", "(20.000' , 40.000')", "7.00"}},
      {"without elevation", false, {"12", "IP", "(20.000' , 40.000')"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this the second case would also find the first case's labels of point 7. It destroys
    // the earlier old point too, so the pointer is fetched afresh.
    m_objects.DeleteAll();
    CPointObject* old = AddOldPoint();
    CPointObject moved(CFPoint(240, 480), 0, 0, 0);
    moved.SetPointNumber(QStringLiteral("12"));
    // With height 84 the elevation text becomes 84 / 12 = 7.00. Without a height the elevation
    // label is left out, and three labels are expected instead of four.
    if (c.newHasElevation)
      moved.Set3DVertex(0, 240, 480, 84);

    CDrawObjectPtrArray replaced;
    CDrawObjectArray added;
    MoveSurveyPointLabels(m_objects, *old, moved, replaced, added);
    ASSERT_EQ(added.GetSize(), qsizetype(c.texts.size()));
    ASSERT_EQ(replaced.GetSize(), added.GetSize());
    // The search gives number before description although they were added the other way round. In
    // the case without elevation it may hold more than was replaced, so the loop runs over the
    // added labels.
    CDrawObjectPtrArray wanted;
    CollectPointLabels(m_objects, *old, wanted);
    for (qsizetype i = 0; i < added.GetSize(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(replaced[i], wanted[i]);
      EXPECT_EQ(static_cast<CTextLine*>(added[i])->GetText(), QString::fromUtf8(c.texts[size_t(i)]));
      const CFPoint from = replaced[i]->Vertex(0);
      const CFPoint to = added[i]->Vertex(0);
      EXPECT_NEAR(to.x - from.x, 120.0, 1e-9);
      EXPECT_NEAR(to.y - from.y, 240.0, 1e-9);
      // The old labels stay as they were for the caller's undo step.
      EXPECT_EQ(replaced[i]->GetXDataString(QStringLiteral("PTNUM"), 0), QStringLiteral("7"));
    }
    // The copies are the new point's labels.
    CDrawObjectPtrArray found;
    CollectPointLabels(added, moved, found);
    EXPECT_EQ(found.GetSize(), added.GetSize());
    // Index 2 is the coordinate label. Its tags hold drawing units, 240 and 480, where its text
    // shows feet, 20.000 and 40.000.
    EXPECT_DOUBLE_EQ(added[2]->GetXDataDouble(QStringLiteral("F2F_COORDX"), 0), 240.0);
    EXPECT_DOUBLE_EQ(added[2]->GetXDataDouble(QStringLiteral("F2F_COORDY"), 0), 480.0);
  }
}

TEST_F(PointLabelMovesTest, UnnumberedPointsMoveNothing) {
  CPointObject* old = AddOldPoint();
  CPointObject unnumbered(CFPoint(240, 480), 0, 0, 0);
  CDrawObjectPtrArray replaced;
  CDrawObjectArray added;
  // Both directions share the same two arrays, so a label moved by either call fails the checks
  // below.
  MoveSurveyPointLabels(m_objects, *old, unnumbered, replaced, added);
  MoveSurveyPointLabels(m_objects, unnumbered, *old, replaced, added);
  EXPECT_TRUE(replaced.IsEmpty());
  EXPECT_TRUE(added.IsEmpty());
}

}  // namespace
