// The drawing commands in the real program under Xvfb: a polyline with an
// arc through a middle point ("PI"), a circle by centre and point ("C2"), a
// three-point arc ("A3"), a turned rectangle ("R3"), an ellipse from its axes
// ("EP") and a single bezier ("BW"), all from typed coordinates. The drawing
// is saved through the file dialog and read back (exact points, radii and
// bulges), removed, loaded again through the dialog and saved once more: the
// reloaded objects equal the drawn ones, and the picture after loading is the
// one taken before.
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

// Named: the unity build puts this file beside the other sessions.
namespace draw_session {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr double kExact = 1e-12;
constexpr int kDefaultLayer = 0;

// The box of the white pixels inside the area.
QRect WhiteBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (shot.pixel(x, y) == kWhite)
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Pixels of the area that differ between the two pictures.
int DifferentPixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

// One command's typed road: entries of one letter are option keys, the
// others are values ended by Enter.
struct Road {
  const char* code;
  std::vector<const char*> typed;
};

bool TypeRoad(const XSession& session, const Road& road) {
  if (!session.Type(QString::fromLatin1(road.code)) || !session.Key({QStringLiteral("Return")}))
    return false;
  for (const char* entry : road.typed) {
    const QString text = QString::fromLatin1(entry);
    if (!session.Type(text))
      return false;
    if (text.size() > 1 && !session.Key({QStringLiteral("Return")}))
      return false;
  }
  // Ends the polyline; a command that ended by itself has nothing to cancel.
  return session.Key({QStringLiteral("Escape")});
}

// What the file holds of an object: its kind, points, bulges and arc data.
struct Stored {
  int type = 0;
  int layer = 0;
  COLORREF color = 0;
  std::vector<CFPoint> points;
  std::vector<double> bulges;
  CFPoint center;
  double radius = 0.0;
};

std::vector<Stored> ReadStored(const QString& path, QString& failure) {
  std::vector<Stored> stored;
  NativeFileContent content;
  if (!ReadNativeFile(path, content)) {
    failure = QStringLiteral("%1 does not read back").arg(path);
    return stored;
  }
  for (const auto& object : content.objects) {
    Stored s;
    s.type = object->GetTypeCode();
    s.layer = object->GetLayer();
    s.color = object->GetColor();
    for (int i = 0; i < object->GetVertexCount(); ++i)
      s.points.push_back(object->Vertex(i));
    if (const auto* curve = dynamic_cast<const CComplexCurve*>(object.get());
        curve && curve->IsBulgePolyline()) {
      for (int i = 0; i + 1 < curve->GetVertexCount(); ++i)
        s.bulges.push_back(curve->GetBulge(i));
    }
    double start = 0.0;
    double sweep = 0.0;
    object->GetArcData(s.center, s.radius, start, sweep);
    stored.push_back(s);
  }
  return stored;
}

void ExpectPoints(const std::vector<CFPoint>& points, const std::vector<CFPoint>& expected,
                  double tolerance) {
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points[i].x, expected[i].x, tolerance);
    EXPECT_NEAR(points[i].y, expected[i].y, tolerance);
  }
}

// Points along the object's outline, for looking them up in a picture.
std::vector<CFPoint> OutlineSamples(const CDrawObject& object) {
  std::vector<CFPoint> outline;
  object.GetPolylineXf(outline, GetIdentityMatrix(), 64);
  std::vector<CFPoint> samples;
  for (size_t i = 1; i < outline.size(); ++i) {
    for (const double t : {0.25, 0.5, 0.75}) {
      samples.emplace_back(outline[i - 1].x + (outline[i].x - outline[i - 1].x) * t,
                           outline[i - 1].y + (outline[i].y - outline[i - 1].y) * t);
    }
  }
  return samples;
}

// The outline points of the file's objects that show no white in the picture,
// placed by the white box (the view is zoomed to the drawing's extents).
int MissingOutlinePoints(const QString& path, const QImage& shot, QString& failure) {
  NativeFileContent content;
  if (!ReadNativeFile(path, content)) {
    failure = QStringLiteral("%1 does not read back").arg(path);
    return -1;
  }
  CFRect extents;
  bool first = true;
  for (const auto& object : content.objects) {
    const CFRect r = object->Extents();
    if (first) {
      extents = r;
      first = false;
    }
    extents.left = std::min(extents.left, r.left);
    extents.right = std::max(extents.right, r.right);
    extents.bottom = std::min(extents.bottom, r.bottom);
    extents.top = std::max(extents.top, r.top);
  }
  const QRect box = WhiteBox(shot, BlackViewArea(shot));
  if (box.isEmpty() || extents.Width() <= 0.0) {
    failure = QStringLiteral("nothing white in the picture");
    return -1;
  }
  const double scale = (box.width() - 1) / extents.Width();
  int missing = 0;
  for (const auto& object : content.objects) {
    for (const CFPoint& p : OutlineSamples(*object)) {
      const QPoint pixel(int(std::lround(box.left() + (p.x - extents.left) * scale)),
                         int(std::lround(box.bottom() - (p.y - extents.bottom) * scale)));
      missing += !LineNear(shot, pixel);
    }
  }
  return missing;
}

TEST(EndToEndDraw, TypedShapesSurviveSaveAndReload) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("shapes.zqd"));
  const QString resaved = files.filePath(QStringLiteral("reloaded.zqd"));
  const QString output = ScreenshotFolder();
  XSession session;
  // No snaps: every point is exactly the typed one.
  const BlackViewStart started =
      StartOnBlackView(session, "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;

  // Row one: the polyline (a line, a half circle through (15,5), a line),
  // the circle and the upper half arc; row two: the rectangle on a 3-4-5
  // baseline, the ellipse (major axis 10, minor radius 3) and the bezier.
  const std::vector<Road> roads = {
      {"PI", {"0,0", "10,0", "M", "15,5", "10,10", "L", "0,10"}},
      {"C2", {"25,5", "30,5"}},
      {"A3", {"35,0", "40,5", "45,0"}},
      {"R3", {"0,15", "3,19", "-1,22"}},
      {"EP", {"10,20", "20,20", "15,23"}},
      {"BW", {"25,15", "28,25", "32,15", "35,25"}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.code);
    ASSERT_TRUE(TypeRoad(session, road));
  }
  // An arc left by Escape after two points adds nothing.
  ASSERT_TRUE(TypeRoad(session, {"A3", {"40,20", "42,23"}}));
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const QImage unzoomed = session.WaitForScreenshot(
      window, [](const QImage& shot) { return !WhiteBox(shot, BlackViewArea(shot)).isEmpty(); },
      10 * kScreenSecond);
  const QRect unzoomedBox = WhiteBox(unzoomed, BlackViewArea(unzoomed));
  ASSERT_FALSE(unzoomedBox.isEmpty()) << "nothing was drawn";
  // Zoomed to all, the shapes span the view across or down.
  ASSERT_TRUE(session.Type(QStringLiteral("ZA")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const auto fills = [&](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    const QRect box = WhiteBox(shot, area);
    return box != unzoomedBox &&
           (box.width() > area.width() * 8 / 10 || box.height() > area.height() * 8 / 10);
  };
  const QImage drawn = session.WaitForScreenshot(window, fills, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(output + QStringLiteral("/trelvar-draw-before.png")));
  ASSERT_TRUE(fills(drawn)) << "the shapes were not zoomed to";

  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - shapes.zqd")));
  QString failure;
  const std::vector<Stored> stored = ReadStored(drawing, failure);
  ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
  // The polyline, the circle, the arc, the rectangle's four sides, the
  // ellipse and the bezier, in order.
  ASSERT_EQ(stored.size(), 9u);
  for (const Stored& s : stored) {
    EXPECT_EQ(s.layer, kDefaultLayer);
    EXPECT_EQ(s.color, stored[0].color);
  }
  {
    SCOPED_TRACE("polyline");
    EXPECT_EQ(stored[0].type, EntityType::kComplexCurve);
    ExpectPoints(stored[0].points, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kExact);
    ASSERT_EQ(stored[0].bulges.size(), 3u);
    EXPECT_EQ(stored[0].bulges[0], 0.0);
    // Counter-clockwise half circle from (10,0) to (10,10).
    EXPECT_NEAR(stored[0].bulges[1], 1.0, 1e-9);
    EXPECT_EQ(stored[0].bulges[2], 0.0);
  }
  {
    SCOPED_TRACE("circle");
    EXPECT_EQ(stored[1].type, EntityType::kCircle);
    ExpectPoints(stored[1].points, {{25, 5}, {30, 5}}, kExact);
    EXPECT_NEAR(stored[1].radius, 5.0, kExact);
  }
  {
    SCOPED_TRACE("arc");
    EXPECT_EQ(stored[2].type, EntityType::kArc);
    ExpectPoints(stored[2].points, {{35, 0}, {40, 5}, {45, 0}}, kExact);
    ExpectPoints({stored[2].center}, {{40, 0}}, 1e-9);
    EXPECT_NEAR(stored[2].radius, 5.0, 1e-9);
  }
  const std::vector<CFPoint> corners = {{0, 15}, {3, 19}, {-1, 22}, {-4, 18}};
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(testing::Message() << "rectangle side " << side);
    EXPECT_EQ(stored[3 + side].type, EntityType::kLine);
    ExpectPoints(stored[3 + side].points, {corners[side], corners[(side + 1) % 4]}, 1e-9);
  }
  {
    SCOPED_TRACE("ellipse");
    EXPECT_EQ(stored[7].type, EntityType::kEllipse);
    // The major axis' ends, then the minor axis' ends: the typed side first.
    ExpectPoints(stored[7].points, {{10, 20}, {20, 20}, {15, 23}, {15, 17}}, 1e-9);
  }
  {
    SCOPED_TRACE("bezier");
    EXPECT_EQ(stored[8].type, EntityType::kBezier);
    ExpectPoints(stored[8].points, {{25, 15}, {28, 25}, {32, 15}, {35, 25}}, kExact);
  }
  // Every shape lies on screen where the file puts it.
  EXPECT_EQ(MissingOutlinePoints(drawing, drawn, failure), 0) << qPrintable(failure);

  // Remove the drawing ("DX", answered yes), then load it through "DL".
  ASSERT_TRUE(session.Type(QStringLiteral("DX")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("Y")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond))
      << "the drawing was not removed; the title is " << qPrintable(session.WindowName(window));
  const auto empty = [](const QImage& shot) { return WhiteBox(shot, BlackViewArea(shot)).isEmpty(); };
  EXPECT_TRUE(empty(session.WaitForScreenshot(window, empty, 10 * kScreenSecond)))
      << "the removed shapes stay on screen";
  ASSERT_TRUE(session.Type(QStringLiteral("DL")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString loadDialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(loadDialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(loadDialog));
  ASSERT_TRUE(session.Type(drawing));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - shapes.zqd"), 10 * kScreenSecond))
      << "the drawing was not loaded; the title is " << qPrintable(session.WindowName(window));
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.MoveMouse(window, away));

  // The loaded drawing fills the view as the zoomed one did: the same white
  // box and the same pixels. The whole picture, not its first strokes: a
  // busy machine paints it in more than one pass, and the box of the first
  // strokes may already be the whole box.
  const QRect drawnArea = BlackViewArea(drawn);
  const QRect drawnBox = WhiteBox(drawn, drawnArea);
  const auto same = [&](const QImage& shot) {
    return BlackViewArea(shot) == drawnArea && WhiteBox(shot, drawnArea) == drawnBox &&
           DifferentPixels(drawn, shot, drawnArea) == 0;
  };
  const QImage loaded = session.WaitForScreenshot(window, same, 10 * kScreenSecond);
  ASSERT_TRUE(loaded.save(output + QStringLiteral("/trelvar-draw-reloaded.png")));
  EXPECT_EQ(WhiteBox(loaded, drawnArea), drawnBox) << "the loaded shapes fill another part of the view";
  const int differing = DifferentPixels(drawn, loaded, drawnArea);
  RecordProperty("differing_pixels", differing);
  EXPECT_EQ(differing, 0) << "the picture after loading differs from the one before";
  EXPECT_EQ(MissingOutlinePoints(drawing, loaded, failure), 0) << qPrintable(failure);

  // Saved again from the loaded drawing, every object is the drawn one.
  ASSERT_TRUE(SaveDrawingAs(session, window, resaved, QStringLiteral("Trelvar - reloaded.zqd")));
  const std::vector<Stored> reloaded = ReadStored(resaved, failure);
  ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
  ASSERT_EQ(reloaded.size(), stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reloaded[i].type, stored[i].type);
    EXPECT_EQ(reloaded[i].layer, stored[i].layer);
    EXPECT_EQ(reloaded[i].color, stored[i].color);
    ExpectPoints(reloaded[i].points, stored[i].points, 0.0);
    EXPECT_EQ(reloaded[i].bulges, stored[i].bulges);
    EXPECT_EQ(reloaded[i].radius, stored[i].radius);
  }
}

}  // namespace draw_session
