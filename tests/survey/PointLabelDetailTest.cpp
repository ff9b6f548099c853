// The level of detail of survey point labels on the screen: labels of points
// shot on the same spot are drawn a few times over and then no more (the
// same picture), labels a few pixels high draw as their boxes, and paper
// draws every label as a text; points added to a drawing are summarized for
// its extents, not built.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/LabelCrowding.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/SettingsSnapshot.h"

#include <QImage>

#include <gtest/gtest.h>

namespace point_label_detail_test {

constexpr int kLabelColour = 1;

CDrawObjectArray SamePoints(int count, double labelSize, bool summarized = true) {
  F2FVars vars;
  vars.TextScaleFactor = 1.0;
  vars.LabelSize = {labelSize, labelSize, labelSize, labelSize};
  vars.LabelColor = {kLabelColour, kLabelColour, kLabelColour, kLabelColour};
  CDrawObjectArray points;
  for (int i = 0; i < count; ++i) {
    auto point = std::make_unique<CPointObject>(10.0, 10.0, 100.5, 4, RGB(255, 255, 0), 0);
    point->SetPointNumber(QStringLiteral("17"));
    point->SetDescription(QStringLiteral("CURB"));
    point->StoreLabelSettings(true, vars.ToRecord(), QStringLiteral("Main"), QString());
    points.Add(std::move(point));
  }
  // As a drawing's extents leave them: summarized, none built.
  if (summarized)
    CPointObject::SummarizeLabels(points);
  return points;
}

QRgb LabelRgb() {
  const COLORREF colour = ColorIndexToRGB(kLabelColour);
  return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

int PixelsOf(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixel(x, y) == colour ? 1 : 0;
  return count;
}

int BuiltCount(const CDrawObjectArray& points) {
  int built = 0;
  for (const auto& object : points)
    built += static_cast<const CPointObject&>(*object).Labels().IsEmpty() ? 0 : 1;
  return built;
}

class PointLabelDetailTest : public testing::Test {
protected:
  void SetUp() override {
    GetSettingValues()->DisplayPoints = 1;
    GetSettingValues()->PointSize = 8;
  }

  // The points drawn into a 400 x 300 picture of (0, 0)-(40, 30).
  QImage Draw(const CDrawObjectArray& points, bool printing = false) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 400, 300});
    view.SetWorldRect(CFRect(0.0, 0.0, 40.0, 30.0));
    CWorldDC dc(output, view);
    dc.SetPrintingFlag(printing ? 1 : 0);
    for (const auto& object : points)
      object->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    return image;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  SettingsSnapshot m_settings;
};

TEST_F(PointLabelDetailTest, LabelsOnTheSamePixelsAreDrawnAFewTimesAndThenNoMore) {
  const CDrawObjectArray one = SamePoints(1, 1.0);
  const CDrawObjectArray twelve = SamePoints(12, 1.0);
  const QImage expected = Draw(one);
  ASSERT_GT(PixelsOf(expected, LabelRgb()), 0) << "the labels show";
  EXPECT_EQ(Draw(twelve), expected);
  EXPECT_EQ(BuiltCount(twelve), LabelCrowding::kLabelsPerFullCell);
}

TEST_F(PointLabelDetailTest, LabelsAFewPixelsHighDrawAsBoxesWithoutBeingBuilt) {
  // A third of a unit: three pixels high.
  const CDrawObjectArray points = SamePoints(3, 0.3);
  const QImage image = Draw(points);
  EXPECT_GT(PixelsOf(image, LabelRgb()), 0);
  EXPECT_EQ(BuiltCount(points), 0);
}

TEST_F(PointLabelDetailTest, PaperDrawsEveryLabelAsAText) {
  const CDrawObjectArray points = SamePoints(12, 1.0);
  Draw(points, true);
  EXPECT_EQ(BuiltCount(points), 12);
}

TEST_F(PointLabelDetailTest, PointsAddedToADrawingAnswerItsExtentsFromSummaries) {
  CVantroDoc doc;
  m_context.SetCurrentDocument(&doc);
  {
    DrawingTransaction change = doc.BeginTransaction(kUndoAdd);
    for (int i = 0; i < 20; ++i)
      change.Add(std::make_unique<CLine>(CFPoint(i, 0.0), CFPoint(i, 5.0), 0, RGB(255, 255, 255), 0, 0));
    change.Commit();
  }
  const CFRect before = doc.GetExtents();
  {
    CDrawObjectArray points = SamePoints(3, 1.0, false);
    DrawingTransaction change = doc.BeginTransaction(kUndoAdd);
    for (qsizetype i = points.GetSize() - 1; i >= 0; --i)
      change.Add(points.Detach(i));
    change.Commit();
  }
  int summarized = 0;
  for (const auto& object : doc.GetObjectArray()) {
    if (const auto* point = dynamic_cast<const CPointObject*>(object.get())) {
      EXPECT_TRUE(point->Labels().IsEmpty());
      summarized += point->HasLabelSummary() ? 1 : 0;
    }
  }
  EXPECT_EQ(summarized, 3);
  // The labels above the point at (10, 10) reach past the lines' top.
  EXPECT_GT(doc.GetExtents().top, std::max(before.top, 10.0) + 1.0);
  m_context.SetCurrentDocument(nullptr);
}

}  // namespace point_label_detail_test
