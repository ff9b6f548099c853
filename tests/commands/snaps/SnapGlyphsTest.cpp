// The snap glyphs: drawn in exclusive-or, so a second draw of the same list
// gives back the picture; only the nearest one with "closest one"; the
// nearest candidate's information texts.
#include "app/ui/CVantroView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

class SnapGlyphsTest : public ::testing::Test {
protected:
  SnapGlyphsTest() : m_image(1000, 750, QImage::Format_RGB32) {
    m_image.fill(Qt::black);
    m_h.Set(&Settings::AutoSnapShowSnaps, 1);
    m_mouse.TrackMouse(World(), CFPoint(2, 2), {});
  }
  const CViewWorld& World() { return m_h.View().GetViewWorld(); }
  CMouseInfo::SnapInfoText Draw(int nearest, bool sticky = false) {
    PainterDeviceContext dc(m_image);
    return m_mouse.DrawSnapPreview(dc, World(), m_list, nearest, 0.48, sticky);
  }
  // Pixels that differ from black within a box around the world point.
  int Touched(const CFPoint& at) {
    const POINT d = World().WorldToDevice(at);
    int n = 0;
    for (int y = d.y - 12; y <= d.y + 12; ++y)
      for (int x = d.x - 12; x <= d.x + 12; ++x)
        n += (m_image.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    return n;
  }

  ProgramHarness m_h;
  CMouseInfo m_mouse;
  QImage m_image;
  std::vector<CSnapPoint> m_list{
      CSnapPoint(CFPoint(2, 2), kSnapEndPoint, QStringLiteral("EndPoint")),
      CSnapPoint(CFPoint(5, 2), kSnapMidPoint, QStringLiteral("MidPoint")),
      CSnapPoint(CFPoint(8, 2), kSnapPerpendicular, QStringLiteral("Perpendicular")),
      CSnapPoint(CFPoint(11, 2), kSnapObject, QStringLiteral("Object")),
      CSnapPoint(CFPoint(14, 2), kSnapPercent, QStringLiteral("Percent: 25.0%| (25.0%)")),
  };
};

TEST_F(SnapGlyphsTest, ASecondDrawOfTheSameListErasesEveryGlyph) {
  const QImage before = m_image.copy();
  Draw(0);
  for (const CSnapPoint& c : m_list)
    EXPECT_GT(Touched(c), 0) << c.kind;
  Draw(0);
  EXPECT_EQ(before, m_image);
}

TEST_F(SnapGlyphsTest, ClosestOneShowsOnlyTheNearestAndNoneShowsNothing) {
  m_h.Set(&Settings::AutoSnapShowSnaps, 3);
  Draw(1);
  EXPECT_GT(Touched(m_list[1]), 0);
  EXPECT_EQ(0, Touched(m_list[0]));
  EXPECT_EQ(0, Touched(m_list[2]));
  Draw(1);
  m_h.Set(&Settings::AutoSnapShowSnaps, 4);
  Draw(1);
  EXPECT_EQ(0, Touched(m_list[1]));
  // Sticky points or offset nodes show every glyph even then.
  Draw(1, true);
  EXPECT_GT(Touched(m_list[2]), 0);
}

TEST_F(SnapGlyphsTest, WhenNearShowsFarCandidatesOnlyForObjectAndCenter) {
  m_h.Set(&Settings::AutoSnapShowSnaps, 2);
  Draw(-1);
  EXPECT_GT(Touched(m_list[0]), 0);  // at the marker
  EXPECT_EQ(0, Touched(m_list[1]));  // 3 units away
  EXPECT_GT(Touched(m_list[3]), 0);  // an object point always
}

TEST_F(SnapGlyphsTest, NearestCandidateGivesTheInformationTexts) {
  CMouseInfo::SnapInfoText info = Draw(4);
  EXPECT_EQ(QStringLiteral("Percent: 25.0%"), info.shortText);
  EXPECT_TRUE(info.longText.startsWith(QStringLiteral("Percent: 25.0% (25.0%) "))) << info.longText.toStdString();
  Draw(4);
  info = Draw(3);
  EXPECT_TRUE(info.shortText.isEmpty());  // "Object" is not repeated at the cursor
  EXPECT_TRUE(info.longText.startsWith(QStringLiteral("Object "))) << info.longText.toStdString();
  Draw(3);
  // A list of one object-information entry is neither drawn nor described.
  m_list = {CSnapPoint(CFPoint(2, 2), kSnapObjectInfo, QStringLiteral("Info"))};
  const QImage before = m_image.copy();
  info = Draw(0);
  EXPECT_TRUE(info.longText.isEmpty());
  EXPECT_EQ(before, m_image);
}

}  // namespace
