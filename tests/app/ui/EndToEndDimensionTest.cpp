// The dimension commands in the real program under Xvfb: a rectangle with
// its diagonal dimensioned horizontally, vertically and aligned, a circle by
// its diameter, an angle between two lines and a leader with text, every
// point typed. The picture is saved; the drawing saved through the file
// dialog holds each dimension with the points it was given, and an undo of
// the last one after a move leaves the program running.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace dimension_session {

constexpr QRgb kBlack = qRgb(0, 0, 0);

// Entries typed after the code, each ended by Enter (an empty one is Enter
// alone); a command that did not end by itself is then left with Escape.
struct DimRoad {
  const char* code;
  std::vector<const char*> typed;
};

bool TypeDimRoad(const XSession& session, const DimRoad& road) {
  if (!session.Type(QString::fromLatin1(road.code)) || !session.Key({QStringLiteral("Return")}))
    return false;
  for (const char* entry : road.typed) {
    const QString text = QString::fromLatin1(entry);
    if (!text.isEmpty() && !session.Type(text))
      return false;
    if (!session.Key({QStringLiteral("Return")}))
      return false;
  }
  return session.Key({QStringLiteral("Escape")});
}

int LitPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += shot.pixel(x, y) != kBlack;
  }
  return count;
}

TEST(EndToEndDimension, TypedDimensionsAndALeaderAreDrawnAndSaved) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("dims.zqd"));
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nDimTextSize = 1.2;\r\nDimMode = 0;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;

  const std::vector<DimRoad> roads = {
      // The rectangle and its diagonal, the circle, the two rays of the angle.
      {"LI", {"0,0", "20,0", "20,10", "0,10", "0,0"}},
      {"LI", {"0,0", "20,10"}},
      {"C2", {"35,5", "40,5"}},
      {"LI", {"57,7", "50,0", "62,0"}},
      // Measured points, the kept text, the line's position.
      {"H1", {"0,0", "20,0", "", "10,-4"}},
      {"V1", {"20,0", "20,10", "", "24,5"}},
      {"A1", {"0,0", "20,10", "", "8,8"}},
      // The circle picked on its edge, the kept text, the placement.
      {"IX", {"40,5", "", "45,12"}},
      // Vertex, a point on each ray, the arc's location, the kept text.
      {"AX", {"50,0", "62,0", "57,7", "58,3", ""}},
      {"LE", {"SEE NOTE 3", "20,10", "25,15", "28,15"}},
  };
  for (const DimRoad& road : roads) {
    SCOPED_TRACE(road.code);
    ASSERT_TRUE(TypeDimRoad(session, road));
  }
  ASSERT_TRUE(session.Type(QStringLiteral("ZA")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto drawnEnough = [](const QImage& shot) {
    return LitPixels(shot, BlackViewArea(shot)) > 2000;
  };
  const QImage drawn = session.WaitForScreenshot(window, drawnEnough, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(ScreenshotFolder() + QStringLiteral("/trelvar-dimensions.png")));
  ASSERT_TRUE(drawnEnough(drawn)) << "the drawing did not show";

  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - dims.zqd")));

  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(drawing, content));
  std::map<int, std::vector<const CDrawObject*>> byKind;
  for (const auto& object : content.objects)
    byKind[object->GetTypeCode()].push_back(object.get());
  ASSERT_EQ(byKind[EntityType::kLinearDimension].size(), 3u);
  ASSERT_EQ(byKind[EntityType::kDiameterDimension].size(), 1u);
  ASSERT_EQ(byKind[EntityType::kAngularDimension].size(), 1u);
  ASSERT_EQ(byKind[EntityType::kLeader].size(), 1u);
  const CDrawObject& horizontal = *byKind[EntityType::kLinearDimension][0];
  EXPECT_EQ(horizontal.Vertex(0), CFPoint(0, 0));
  EXPECT_EQ(horizontal.Vertex(1), CFPoint(20, 0));
  const CDrawObject& angle = *byKind[EntityType::kAngularDimension][0];
  EXPECT_EQ(angle.Vertex(0), CFPoint(50, 0));
  const CDrawObject& diameter = *byKind[EntityType::kDiameterDimension][0];
  EXPECT_EQ(diameter.Vertex(0), CFPoint(35, 5));
  const CDrawObject& leader = *byKind[EntityType::kLeader][0];
  ASSERT_EQ(leader.GetVertexCount(), 3);
  EXPECT_EQ(leader.Vertex(0), CFPoint(20, 10));

  // Move the leader's shoulder, take it back, and the program goes on.
  ASSERT_TRUE(TypeDimRoad(session, {"UV", {"28,15", "30,18"}}));
  ASSERT_TRUE(session.Type(QStringLiteral("OO")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(TypeDimRoad(session, {"UV", {"28,15"}}));
  // "ZA" shows on the prompt line only once the keys before it were taken:
  // the program is asked whether it still runs after them, not before.
  ASSERT_TRUE(TypeShown(session, started, QStringLiteral("ZA")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QImage after = session.WaitForScreenshot(window, drawnEnough, 10 * kScreenSecond);
  EXPECT_TRUE(session.IsProgramRunning()) << "the program ended after the move and its undo";
  EXPECT_TRUE(drawnEnough(after));
}

}  // namespace dimension_session
