// The level of detail of survey point labels on the screen: labels of points
// shot on the same spot are drawn a few times over and then no more (the
// same picture), labels a few pixels high draw as their boxes, and paper
// draws every label as a text; points added to a drawing are summarized for
// its extents, not built; a picture of many points draws no more than its
// screen holds, and every point when they stand apart, and the paint's
// index of the points visits no more than the screen holds and draws the
// same strokes as the walk over every point.
#include "app/CVantroDoc.h"
#include "app/PointPaintIndex.h"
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
#include "platform/RecordingDeviceContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/SettingsSnapshot.h"

#include <QImage>

#include <algorithm>
#include <array>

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

// columns x rows labelled points spacing apart from the origin, numbered
// and described apart, summarized as a drawing holds them.
CDrawObjectArray GridPoints(int columns, int rows, double spacing, double labelSize) {
  F2FVars vars;
  vars.TextScaleFactor = 1.0;
  vars.LabelSize = {labelSize, labelSize, labelSize, labelSize};
  vars.LabelColor = {kLabelColour, kLabelColour, kLabelColour, kLabelColour};
  const QByteArray record = CPointObject::LabelSettingsBytes(vars.ToRecord());
  CDrawObjectArray points;
  points.Reserve(columns * rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int n = row * columns + column + 1;
      auto point = std::make_unique<CPointObject>(column * spacing, row * spacing, 100.0 + n % 37 * 0.25, 4,
                                                  RGB(255, 255, 0), 0);
      point->SetPointNumber(QString::number(n));
      point->SetDescription(QStringLiteral("SHOT %1").arg(n % 50));
      point->StoreLabelSettings(true, record, QStringLiteral("Main"), QString());
      points.Add(std::move(point));
    }
  }
  CPointObject::SummarizeLabels(points);
  return points;
}

// The union of the points' extents, labels with them: what zoom all shows.
CFRect ExtentsOf(const CDrawObjectArray& points) {
  CFRect all;
  for (const auto& object : points) {
    CFRect box;
    object->GetExtents(box);
    if (all.IsEmpty())
      all = box;
    else
      all.UnionRect(box);
  }
  return all;
}

CViewWorld PictureView(int width, int height, const CFRect& window) {
  CViewWorld view;
  view.SetDeviceRect(RECT{0, 0, width, height});
  view.SetWorldRect(window);
  return view;
}

// The lines a picture of width x height pixels of the window asks of its
// device when the objects at these positions are drawn (all: every one).
std::vector<RecordingDeviceContext::Event> RecordedLines(const CDrawObjectArray& points, int width, int height,
                                                         const CFRect& window,
                                                         const std::vector<qsizetype>* positions = nullptr) {
  RecordingDeviceContext output(RECT{0, 0, width, height});
  CViewWorld view = PictureView(width, height, window);
  CWorldDC dc(output, view);
  const qsizetype count = positions != nullptr ? qsizetype(positions->size()) : points.GetSize();
  for (qsizetype n = 0; n < count; ++n)
    points[positions != nullptr ? (*positions)[size_t(n)] : n]->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
  return output.Lines();
}

// The positions the paint's index of the points visits for that picture.
std::vector<qsizetype> IndexedPositions(const CDrawObjectArray& points, int width, int height, const CFRect& window) {
  PointPaintIndex index;
  index.Build(points, false);
  const CViewWorld view = PictureView(width, height, window);
  PointPaintIndex::Paint paint;
  paint.view = &view;
  paint.device = QRect(0, 0, width, height);
  std::vector<qsizetype> positions;
  index.Collect(paint, positions);
  return positions;
}

// The strokes as endpoints and colours, in order.
std::vector<std::array<long, 5>> Strokes(const std::vector<RecordingDeviceContext::Event>& lines) {
  std::vector<std::array<long, 5>> strokes;
  for (const auto& line : lines)
    strokes.push_back({line.from.x, line.from.y, line.to.x, line.to.y, long(line.pen.GetColor())});
  return strokes;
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

TEST_F(PointLabelDetailTest, APictureOfManyPointsDrawsNoMoreThanItsScreenHolds) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  // Two strokes a marker on each pixel, and a label's strokes (a text's
  // characters, at most) on each crowding cell.
  constexpr int kStrokesPerLabel = 200;
  const int cells = ((kWidth + LabelCrowding::kCellPixels - 1) / LabelCrowding::kCellPixels) *
                    ((kHeight + LabelCrowding::kCellPixels - 1) / LabelCrowding::kCellPixels);
  const int bound = 2 * kWidth * kHeight + kStrokesPerLabel * cells;
  for (const int columns : {100, 200}) {
    const CDrawObjectArray points = GridPoints(columns, columns / 2, 1.0, 1.0);
    const CFRect window = ExtentsOf(points);
    const std::vector<RecordingDeviceContext::Event> lines = RecordedLines(points, kWidth, kHeight, window);
    EXPECT_GT(lines.size(), 0u) << columns;
    EXPECT_LE(qsizetype(lines.size()), bound) << points.GetSize() << " points, where one by one they would draw "
                                              << 2 * points.GetSize() << " marker strokes alone";
    // The paint's index visits one point a pixel at most, and those draw the same strokes.
    const std::vector<qsizetype> visited = IndexedPositions(points, kWidth, kHeight, window);
    EXPECT_LE(qsizetype(visited.size()), kWidth * kHeight) << "of " << points.GetSize() << " points";
    EXPECT_EQ(Strokes(RecordedLines(points, kWidth, kHeight, window, &visited)), Strokes(lines)) << columns;
  }
}

TEST_F(PointLabelDetailTest, EveryPointIsDrawnWhenZoomedInFarEnoughToTellThemApart) {
  GetSettingValues()->PointSize = 4;
  // Points four pixels apart, their labels too small to keep any from the picture.
  const CDrawObjectArray points = GridPoints(40, 30, 1.0, 0.2);
  const std::vector<RecordingDeviceContext::Event> lines =
      RecordedLines(points, 160, 120, CFRect(-0.375, -0.375, 39.625, 29.625));
  CViewWorld view;
  view.SetDeviceRect(RECT{0, 0, 160, 120});
  view.SetWorldRect(CFRect(-0.375, -0.375, 39.625, 29.625));
  int missing = 0;
  for (const auto& object : points) {
    const POINT at = view.WorldToDevice(object->Vertex(0));
    // The marker's across stroke: on the point's row, either side of it.
    const bool marked = std::any_of(lines.begin(), lines.end(), [&](const RecordingDeviceContext::Event& line) {
      return line.from.y == at.y && line.to.y == at.y && std::min(line.from.x, line.to.x) < at.x &&
             std::max(line.from.x, line.to.x) > at.x;
    });
    missing += marked ? 0 : 1;
  }
  EXPECT_EQ(missing, 0) << "of " << points.GetSize() << " points";
  // Apart on the screen, the paint's index visits every one of them.
  EXPECT_EQ(qsizetype(IndexedPositions(points, 160, 120, CFRect(-0.375, -0.375, 39.625, 29.625)).size()),
            points.GetSize());
}

}  // namespace point_label_detail_test
