// Zoom all over labelled points: the points fill the view as the same points
// without labels do, short only of the labels' drawn size, whether the labels
// are sized on the screen (laid out first at a far other zoom) or in the
// world, and every label drawn lies inside the window zoom all gives.
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameServices.h"
#include "app/ui/ViewCommandView.h"
#include "platform/FrameTimers.h"
#include "config/CConfiguration.h"
#include "entities/CPointObject.h"
#include "survey/FieldToFinishSettings.h"
#include "support/DocumentTestAccess.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace view_zoom_all_labels_test {

struct Case {
  const char* name;
  bool screenSize;
  int columns;
  int rows;
  int quadrant;  // 0 right above, 1 right below, 2 left below, 3 left above
};

class ViewZoomAllLabelsTest : public testing::TestWithParam<Case> {
protected:
  ViewZoomAllLabelsTest() {
    GetConfiguration()->DisplayPoints = 1;
    GetConfiguration()->PointSize = 6;
    m_frame.resize(900, 700);
    m_frame.show();
  }

  void AddPoints(const Case& c) {
    CDrawObjectArray& objects = DocumentTestAccess::Objects(CVantroDoc::Whole(m_frame.Document()));
    for (int row = 0; row < c.rows; ++row) {
      for (int column = 0; column < c.columns; ++column) {
        auto point = std::make_unique<CPointObject>(column * 100.0, row * 75.0, 10.0, 4, RGB(0, 0, 0), 0);
        point->SetPointNumber(QString::number(row * c.columns + column + 1));
        point->SetDescription(QStringLiteral("FENCE POST"));
        m_points.push_back(point.get());
        objects.Add(std::move(point));
      }
    }
    m_frame.Document().InvalidateExtents();
  }

  void LabelPoints(const Case& c) {
    F2FVars vars;
    vars.UseScreenSizeText = c.screenSize ? 1 : 0;
    vars.TextScaleFactor = 1.0;
    vars.LabelSize = c.screenSize ? std::array<double, 4>{0.15, 0.15, 0.15, 0.15}
                                  : std::array<double, 4>{4.0, 4.0, 4.0, 4.0};
    vars.LabelDisplay = {1, 1, 0, 0};
    vars.LabelQuadrant = {c.quadrant, c.quadrant, c.quadrant, c.quadrant};
    const QByteArray record = CPointObject::LabelSettingsBytes(vars.ToRecord());
    for (CPointObject* point : m_points)
      point->StoreLabelSettings(true, record, QStringLiteral("Main"), QString());
    CPointObject::SummarizeLabels(DocumentTestAccess::Objects(CVantroDoc::Whole(m_frame.Document())));
    m_frame.Document().InvalidateExtents();
  }

  void ZoomAll() {
    m_frame.Services().RequestZoomAll();
    m_frame.View().PaintNow();
  }

  // The pixel width and height the points span in the view.
  std::pair<int, int> PointSpan() {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const CPointObject* point : m_points) {
      const POINT d = m_frame.View().WorldToClient(point->Vertex(0));
      left = std::min(left, int(d.x)), right = std::max(right, int(d.x));
      top = std::min(top, int(d.y)), bottom = std::max(bottom, int(d.y));
    }
    return {right - left, bottom - top};
  }

  // Every label drawn at the current zoom (built for it, or summarised),
  // and the box they span about their points in pixels.
  std::vector<CFRect> DrawnLabels(CFRect& reachPixels) {
    std::vector<CFRect> boxes;
    const double perUnit = m_frame.View().GetViewWorld().GetZoomScale() * m_frame.View().GetViewWorld().resolution;
    bool any = false;
    for (const CPointObject* point : m_points) {
      CDrawObjectPtrArray labels;
      CFRect box;
      if (point->HasLabelSummary()) {
        point->GetExtents(box);
        boxes.push_back(box);
      } else {
        EXPECT_TRUE(point->GetVisibleLabels(labels));
        for (CDrawObject* label : labels) {
          label->GetExtents(box);
          boxes.push_back(box);
        }
      }
      for (size_t i = boxes.size() - std::max<size_t>(labels.GetSize(), 1); i < boxes.size(); ++i) {
        const CFPoint p = point->Vertex(0);
        const CFRect r((boxes[i].left - p.x) * perUnit, (boxes[i].bottom - p.y) * perUnit,
                       (boxes[i].right - p.x) * perUnit, (boxes[i].top - p.y) * perUnit);
        if (any)
          reachPixels.UnionRect(r);
        else
          reachPixels = r;
        any = true;
      }
    }
    return boxes;
  }

  SettingsSnapshot m_settings;
  ManualTimerClock m_clock;
  CMainFrame m_frame{nullptr, &m_clock};
  std::vector<CPointObject*> m_points;
};

TEST_P(ViewZoomAllLabelsTest, ThePointsFillTheViewAsUnlabelledOnesDoAndEveryLabelLiesInside) {
  const Case& c = GetParam();
  AddPoints(c);
  ZoomAll();
  const int viewWidth = m_frame.View().width();
  const int viewHeight = m_frame.View().height();
  const auto [plainWidth, plainHeight] = PointSpan();

  // Labelled while the view shows a far wider window: screen-size labels
  // are laid out a thousand times their size at zoom all, and the extents
  // are counted again there (as after any change).
  CFRect far = m_frame.View().GetZoomAllRect();
  far.Inflate(far.Width() * 500.0);
  m_frame.View().SetWorldWindow(far);
  LabelPoints(c);
  m_frame.View().PaintNow();
  m_frame.Document().InvalidateExtents();
  ZoomAll();

  CFRect reach;
  const std::vector<CFRect> labels = DrawnLabels(reach);
  ASSERT_FALSE(labels.empty());
  const CFRect window = m_frame.View().GetVisibleWorldRect();
  for (const CFRect& box : labels) {
    EXPECT_GE(box.left, window.left);
    EXPECT_LE(box.right, window.right);
    EXPECT_GE(box.bottom, window.bottom);
    EXPECT_LE(box.top, window.top);
  }
  const auto [width, height] = PointSpan();
  // The points give up no more of the view than the labels take beside them.
  const double labelWidth = std::max(0.0, -reach.left) + std::max(0.0, reach.right);
  const double labelHeight = std::max(0.0, -reach.bottom) + std::max(0.0, reach.top);
  const bool wide = double(plainWidth) / viewWidth >= double(plainHeight) / viewHeight;
  if (c.columns * c.rows > 1) {
    if (wide)
      EXPECT_GE(width, plainWidth - labelWidth - 2.0) << plainWidth << " " << labelWidth;
    else
      EXPECT_GE(height, plainHeight - labelHeight - 2.0) << plainHeight << " " << labelHeight;
    EXPECT_GT(width, plainWidth / 2);
  }
  // The labels are drawn at a size that shows (not a pixel: the old window's).
  EXPECT_GT(labelWidth, 4.0);
}

// "ZA" counts the labels once and fits them again at the window it sets: the
// window is the one a second count there gave, in every repaint mode.
TEST_P(ViewZoomAllLabelsTest, TheZoomAllWindowCountedOnceIsTheOneCountedTwiceGave) {
  const Case& c = GetParam();
  AddPoints(c);
  LabelPoints(c);
  ViewCommandView commands(m_frame.View());
  ViewWindow& window = commands;
  for (const int mode : {ViewWindow::kRepaint, ViewWindow::kRepaintWithMargin, ViewWindow::kNoRepaint}) {
    SCOPED_TRACE(mode);
    const auto shown = [&](bool once) {
      CFRect far = m_frame.View().GetZoomAllRect();
      far.Inflate(far.Width() * 500.0);
      m_frame.View().SetWorldWindow(far);
      const CFRect answered = once ? window.ShowZoomAllWindow(mode) : window.ViewWindow::ShowZoomAllWindow(mode);
      const CViewWorld& world = m_frame.View().GetViewWorld();
      return std::vector<CFRect>{answered, world.GetWorldRect(), world.GetRequestedRect()};
    };
    const std::vector<CFRect> twice = shown(false);
    const std::vector<CFRect> once = shown(true);
    for (size_t i = 0; i < once.size(); ++i) {
      EXPECT_EQ(once[i].left, twice[i].left) << i;
      EXPECT_EQ(once[i].bottom, twice[i].bottom) << i;
      EXPECT_EQ(once[i].right, twice[i].right) << i;
      EXPECT_EQ(once[i].top, twice[i].top) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Labels, ViewZoomAllLabelsTest,
                         testing::Values(Case{"ScreenOnePoint", true, 1, 1, 0},
                                         Case{"ScreenManyRight", true, 6, 4, 0},
                                         Case{"ScreenManyLeft", true, 6, 4, 3},
                                         Case{"ScreenManyBelow", true, 3, 8, 1},
                                         Case{"WorldManyBelow", false, 3, 8, 1},
                                         Case{"WorldManyRight", false, 6, 4, 0},
                                         Case{"WorldManyLeft", false, 6, 4, 2}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace view_zoom_all_labels_test
