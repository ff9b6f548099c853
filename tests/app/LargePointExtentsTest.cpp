// The extents of a large load of labelled survey points, counted on several
// threads: the same as one pass over every point, wherever the farthest
// points lie in the array, erased points left out, with an object of
// another kind among the points, points of two label looks in turn, and a
// label layer hidden; zoom all's extents of labels sized in the world agree.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace large_point_extents_test {

constexpr int kPoints = 100000;

struct Case {
  const char* name;
  int lowIndex;   // the point moved far to the lower left
  int highIndex;  // the point moved far to the upper right
  bool eraseLow;
  int lineIndex;  // a line placed before this point, -1 none
  int bareEvery = 0;  // every so many points without a description, 0 none
  // A layer hidden before the extents are asked (labels of kind k lie on layer k), -1 none.
  int hiddenLayer = -1;
};

class LargePointExtentsTest : public testing::TestWithParam<Case> {
protected:
  LargePointExtentsTest() { m_context.SetCurrentDocument(&m_doc); }
  ~LargePointExtentsTest() override { m_context.SetCurrentDocument(nullptr); }

  // As "L3" places them: labelled, in one step, into an empty drawing.
  void Load(const Case& c) {
    F2FVars vars;
    vars.TextScaleFactor = 1.0;
    vars.LabelSize = {0.5, 0.5, 0.5, 0.5};
    const QByteArray record = CPointObject::LabelSettingsBytes(vars.ToRecord());
    CDrawObjectArray objects;
    for (int i = 0; i < kPoints; ++i) {
      if (i == c.lineIndex)
        objects.Add(std::make_unique<CLine>(CFPoint(3.0, 4.0), CFPoint(5.0, 6.0), 0, RGB(255, 255, 255), 0, 0));
      double x = (i % 300) * 1.5;
      double y = (i / 300) * 1.5;
      if (i == c.lowIndex)
        x = -2500.25, y = -1700.5;
      if (i == c.highIndex)
        x = 9000.75, y = 8800.125;
      auto point = std::make_unique<CPointObject>(x, y, 100.0, 4, RGB(255, 255, 0), 0);
      point->SetPointNumber(QString::number(i + 1));
      if (c.bareEvery == 0 || i % c.bareEvery != 0)
        point->SetDescription(QStringLiteral("SHOT %1").arg(i % 50));
      point->StoreLabelSettings(true, record, QStringLiteral("Main"), QString());
      if (i == c.lowIndex && c.eraseLow)
        point->MarkErased(1);
      objects.Add(std::move(point));
    }
    DrawingTransaction change = m_doc.BeginTransaction(kUndoAdd);
    change.SetPointNumbersChecked();
    change.Add(objects);
    change.Commit();
  }

  // One pass over every object left in, each box taken whole.
  CFRect EveryObjectsBox() {
    bool any = false;
    double left = 0, bottom = 0, right = 0, top = 0;
    for (const auto& object : m_doc.GetObjectArray()) {
      if (object->IsErased())
        continue;
      CFRect box;
      object->GetExtents(box);
      box.NormalizeRect();
      left = any ? std::min(left, box.left) : box.left;
      bottom = any ? std::min(bottom, box.bottom) : box.bottom;
      right = any ? std::max(right, box.right) : box.right;
      top = any ? std::max(top, box.top) : box.top;
      any = true;
    }
    return CFRect(left, bottom, right, top);
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  SettingsSnapshot m_settings;
  CVantroDoc m_doc;
};

TEST_P(LargePointExtentsTest, TheExtentsOfALoadAreThoseOfEveryPoint) {
  const Case& c = GetParam();
  Load(c);
  if (c.hiddenLayer >= 0)
    m_doc.GetLayerTable().SetDisplayed(c.hiddenLayer, false);
  const CFRect extents = m_doc.GetExtents();
  int summarized = 0;
  for (const auto& object : m_doc.GetObjectArray()) {
    const auto* point = dynamic_cast<const CPointObject*>(object.get());
    summarized += point != nullptr && point->HasLabelSummary() ? 1 : 0;
  }
  ASSERT_GE(summarized, kPoints - 1) << "the points count from their summaries";
  const CFRect expected = EveryObjectsBox();
  ASSERT_GT(expected.right, 9000.75) << "the far point's labels count";
  ASSERT_EQ(expected.left < -2500.0, !c.eraseLow);
  EXPECT_EQ(extents, expected);
  // Labels sized in the world follow no screen: zoom all takes the extents.
  CFRect fixed;
  CFRect reach;
  EXPECT_FALSE(m_doc.GetScreenLabelExtents(fixed, reach));
  EXPECT_EQ(fixed, expected);
  // Asked again from scratch, the same.
  m_doc.InvalidateExtents();
  EXPECT_EQ(m_doc.GetExtents(), extents);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LargePointExtentsTest,
    testing::Values(Case{"FarPointsFirstAndLast", 0, kPoints - 1, false, -1},
                    Case{"FarPointsInTheMiddle", kPoints / 2 - 1, kPoints / 2 + 1, false, -1},
                    Case{"FarPointsInTheLastObjects", kPoints - 2, kPoints - 1, false, -1},
                    Case{"AnErasedFarPointIsLeftOut", kPoints - 3, 7, true, -1},
                    Case{"ALineAmongThePoints", kPoints - 5, 1, false, kPoints - 100},
                    Case{"PointsOfTwoLooksInTurn", kPoints / 3, kPoints - 4, false, -1, 3},
                    Case{"ADescriptionLayerHidden", 5, kPoints / 2, false, -1, 0, 0},
                    Case{"AnElevationLayerHiddenAmongTwoLooks", kPoints - 1, 0, false, -1, 7, 3}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace large_point_extents_test
