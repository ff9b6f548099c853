// A DXF drawing of blocks in the real program under Xvfb: "/DXFLOAD" through
// the file dialog opens a room block placed twice, one placement turned and
// scaled, whose nested door block stands in the room's middle; the nested
// door is on the screen inside both rooms.
#include "support/ScreenShots.h"

#include "formats/database/DxfWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace dxf_session {

dxf::Entity Line(Point3D a, Point3D b) {
  dxf::Entity line;
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p0 = a;
  line.p1 = b;
  return line;
}

dxf::Entity Insert(const char* block, Point3D at, double scale, double degrees) {
  dxf::Entity insert;
  insert.kind = dxf::EntityKind::kInsert;
  insert.type = QStringLiteral("INSERT");
  insert.block = QLatin1String(block);
  insert.p0 = at;
  insert.scale = {scale, scale, 1.0};
  insert.rotation = degrees;
  return insert;
}

// A room of 30 by 30 whose door, a block of its own, is a line up the middle.
dxf::Database Plan() {
  dxf::Database db;
  dxf::BlockRecord& door = db.blocks.emplace_back();
  door.name = QStringLiteral("DOOR");
  door.entities = {Line({0, 0, 0}, {0, 10, 0})};
  dxf::BlockRecord& room = db.blocks.emplace_back();
  room.name = QStringLiteral("ROOM");
  room.entities = {Line({0, 0, 0}, {30, 0, 0}), Line({30, 0, 0}, {30, 30, 0}), Line({30, 30, 0}, {0, 30, 0}),
                   Line({0, 30, 0}, {0, 0, 0}), Insert("DOOR", {15, 10, 0}, 1.0, 0.0)};
  db.entities = {Insert("ROOM", {0, 0, 0}, 1.0, 0.0), Insert("ROOM", {45, 0, 0}, 0.5, 90.0)};
  return db;
}

// The white pixels' box inside the area.
QRect WhiteBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsWhiteLinePixel(shot.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

TEST(EndToEndDxf, NestedBlocksOfALoadedDxfAreDrawn) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString path = files.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(dxf::WriteDxfFile(path, Plan(), {dxf::Version::kR2000, false}));
  XSession session;
  const ProgramOnScreen started = StartProgramOnScreen(
      session, "GridDisplay = FALSE;\r\nBackgroundColor = 0;\r\nHideOriginPt = TRUE;\r\nWarningShowDWGReport = FALSE;\r\n",
      [](const QImage& shot) { return BlackViewArea(shot).height() > 300; });
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Type(QStringLiteral("/DXFLOAD")) && session.Key({QStringLiteral("Return")}));
  const QString dialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(dialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(dialog) && session.Type(path) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - plan.dxf"), 20 * kScreenSecond))
      << "not loaded; the title is " << qPrintable(session.WindowName(window));
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Type(QStringLiteral("ZA")) && session.Key({QStringLiteral("Return")}));
  const auto drawn = [](const QImage& shot) {
    const QRect view = BlackViewArea(shot);
    const QRect box = WhiteBox(shot, view);
    return box.width() > view.width() / 2;
  };
  const QImage shot = session.WaitForScreenshot(window, drawn, 20 * kScreenSecond);
  ASSERT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-dxf-blocks.png")));
  ASSERT_TRUE(drawn(shot)) << "the rooms were not zoomed to";
  const QRect box = WhiteBox(shot, BlackViewArea(shot));
  // The turned half-size room stands right of the first from x = 30 to 45:
  // the white box spans x from 0 to 45 and y from 0 to 30, and the door of
  // the left room runs up x = 15 from y = 10 to 20, about the box's middle.
  const double perX = box.width() / 45.0;
  const QPoint door(box.left() + int(15.0 * perX), box.top() + box.height() / 2);
  EXPECT_TRUE(LineNear(shot, door)) << "no nested door at " << door.x() << "," << door.y();
  EXPECT_FALSE(LineNear(shot, QPoint(box.left() + int(7.5 * perX), box.top() + box.height() / 2)))
      << "the room is empty beside its door";
}

}  // namespace dxf_session
