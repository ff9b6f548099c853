// Editing in the real program under Xvfb, every answer typed: two crossing
// lines and a circle, "RM" trims the horizontal line at the vertical one,
// "FR" and "FI" fillet the two with radius 2, "OT" offsets the circle outwards
// by 1, "WM" moves both circles left by a window, and two "OO" take back the
// move and the offset. A screenshot after each step; the drawing is saved
// through the file dialog and read back: the trim and fillet stay, exact.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "geometry/CFPoint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Named: the unity build puts this file beside the other sessions.
namespace edit_session {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr double kNear = 1e-12;

// The box of the white line pixels inside the area.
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

// Drawing coordinates to screen pixels, from the zoomed picture of the whole
// drawing: x 0 to 33 (the circle's right side), y 0 to 10.
struct ScreenMap {
  QRect box;
  double scale = 0.0;
  QPoint operator()(double x, double y) const {
    return QPoint(int(std::lround(box.left() + x * scale)), int(std::lround(box.bottom() - y * scale)));
  }
};

// Where a screenshot must and must not show a line.
struct Marks {
  std::vector<std::pair<double, double>> drawn;
  std::vector<std::pair<double, double>> empty;
};

bool Shows(const QImage& shot, const ScreenMap& map, const Marks& marks) {
  for (const auto& [x, y] : marks.drawn) {
    if (!LineNear(shot, map(x, y)))
      return false;
  }
  for (const auto& [x, y] : marks.empty) {
    if (LineNear(shot, map(x, y)))
      return false;
  }
  return true;
}

// Which marks fail, for the message.
std::string Failed(const QImage& shot, const ScreenMap& map, const Marks& marks) {
  std::string text;
  for (const auto& [x, y] : marks.drawn) {
    if (!LineNear(shot, map(x, y)))
      text += " missing at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  for (const auto& [x, y] : marks.empty) {
    if (LineNear(shot, map(x, y)))
      text += " drawn at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  return text;
}

bool SameEnds(const CDrawObject& object, CFPoint a, CFPoint b) {
  const CFPoint s = object.StartPoint();
  const CFPoint e = object.EndPoint();
  const auto near = [](CFPoint p, CFPoint q) {
    return std::fabs(p.x - q.x) < kNear && std::fabs(p.y - q.y) < kNear;
  };
  return (near(s, a) && near(e, b)) || (near(s, b) && near(e, a));
}

std::string Describe(const CDrawObject& object) {
  const CFPoint s = object.StartPoint();
  const CFPoint e = object.EndPoint();
  return "type " + std::to_string(object.GetTypeCode()) + " from (" + std::to_string(s.x) + ", " +
         std::to_string(s.y) + ") to (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
}

class EditSession {
public:
  explicit EditSession(XSession& session) : m_session(session) {}

  // A code or answer followed by Enter.
  bool Enter(const QString& text) const {
    return m_session.Type(text) && m_session.Key({QStringLiteral("Return")});
  }
  bool Command(const QString& code, const QStringList& answers) const {
    return m_session.TypeCommand(code, answers);
  }

private:
  XSession& m_session;
};

TEST(EndToEndEdit, TrimFilletOffsetWindowMoveAndTwoUndos) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("edits.zqd"));
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started = StartOnBlackView(session, "ManualEntryMode = 1;\r\nHighlight = TRUE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;
  // The pointer stays out of the view: no preview follows it.
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const EditSession edit(session);

  // A cross of a horizontal and a vertical line through (5, 5), and a circle
  // of radius 3 about (30, 5).
  ASSERT_TRUE(edit.Command(QStringLiteral("LI"), {QStringLiteral("0,5"), QStringLiteral("10,5")}));
  ASSERT_TRUE(edit.Command(QStringLiteral("LI"), {QStringLiteral("5,0"), QStringLiteral("5,10")}));
  ASSERT_TRUE(edit.Command(QStringLiteral("C2"), {QStringLiteral("30,5"), QStringLiteral("33,5")}));
  ASSERT_TRUE(edit.Enter(QStringLiteral("ZA")));
  // Zoomed to all, the white pixels are three times as wide as high.
  const auto spread = [&](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    const QRect box = WhiteBox(shot, area);
    return box.width() > area.width() * 8 / 10 && box.width() > box.height() * 5 / 2;
  };
  const QImage drawn = session.WaitForScreenshot(window, spread, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(output + QStringLiteral("/trelvar-edit-drawn.png")));
  ASSERT_TRUE(spread(drawn)) << "the lines and the circle were not zoomed to";
  ScreenMap map;
  map.box = WhiteBox(drawn, BlackViewArea(drawn));
  map.scale = (map.box.right() - map.box.left()) / 33.0;
  ASSERT_GT(map.scale, 10.0);

  // Each step: its answers, then the screenshot that shows its result.
  struct Step {
    const char* name;
    std::function<bool()> run;
    Marks marks;
  };
  const Step steps[] = {
      // The horizontal line picked on its right half: that half stays, up to the vertical line.
      {"trim",
       [&] {
         return edit.Command(QStringLiteral("RM"), {QStringLiteral("8,5"), QStringLiteral("5,8")});
       },
       {{{8, 5}, {5, 2}, {5, 8}, {33, 5}}, {{2, 5}}}},
      // The corner of the right half and the upper half, radius 2: the lower half goes.
      {"fillet",
       [&] {
         return edit.Command(QStringLiteral("FR"), {QStringLiteral("2")}) &&
                edit.Command(QStringLiteral("FI"), {QStringLiteral("8,5"), QStringLiteral("5,8")});
       },
       {{{8, 5}, {5, 8}, {7 - std::sqrt(2.0), 7 - std::sqrt(2.0)}}, {{5, 2}, {2, 5}, {5, 5}}}},
      // The circle picked by a click once "OT" asks for it, Enter, distance 1
      // and the side outside it: radius 4.
      {"offset",
       [&] {
         return StartTypedCommand(session, started, QStringLiteral("OT")) && session.Click(window, map(33, 5)) &&
                session.MoveMouse(window, away) &&
                edit.Command(QString(), {QStringLiteral("1"), QStringLiteral("30,10")});
       },
       {{{30, 9}, {30, 8}, {33, 5}}, {}}},
      // A window round both circles, moved from (30, 5) to (18, 5).
      {"window move",
       [&] {
         return edit.Command(QStringLiteral("WM"), {QStringLiteral("15,0.5"), QStringLiteral("35,9.5"),
                                                    QStringLiteral("30,5"), QStringLiteral("18,5")});
       },
       {{{18, 9}, {18, 8}, {21, 5}, {8, 5}}, {{30, 9}, {30, 8}, {33, 5}}}},
      {"undo the move",
       [&] { return edit.Enter(QStringLiteral("OO")); },
       {{{30, 9}, {30, 8}, {33, 5}}, {{18, 9}, {18, 8}, {21, 5}}}},
      {"undo the offset",
       [&] { return edit.Enter(QStringLiteral("OO")); },
       {{{30, 8}, {33, 5}, {8, 5}, {5, 8}, {7 - std::sqrt(2.0), 7 - std::sqrt(2.0)}},
        {{30, 9}, {18, 9}, {18, 8}, {5, 2}, {2, 5}}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(step.run());
    const auto shows = [&](const QImage& shot) { return Shows(shot, map, step.marks); };
    const QImage shot = session.WaitForScreenshot(window, shows, 10 * kScreenSecond);
    QString name = QString::fromLatin1(step.name).replace(QLatin1Char(' '), QLatin1Char('-'));
    ASSERT_TRUE(shot.save(output + QStringLiteral("/trelvar-edit-%1.png").arg(name)));
    ASSERT_TRUE(shows(shot)) << Failed(shot, map, step.marks);
  }

  ASSERT_TRUE(edit.Enter(QStringLiteral("DS")));
  const QString saveDialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
  ASSERT_FALSE(saveDialog.isEmpty()) << "the save dialog did not open";
  ASSERT_TRUE(session.Focus(saveDialog));
  ASSERT_TRUE(edit.Enter(drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - edits.zqd"), 10 * kScreenSecond))
      << "the drawing was not saved; the title is " << qPrintable(session.WindowName(window));

  // The two undos leave the trimmed and filleted lines, the fillet arc and
  // the circle where it was drawn; neither the offset nor the move.
  NativeFileContent content;
  ASSERT_TRUE(bool(ReadNativeFile(drawing, content)));
  std::vector<const CLine*> lines;
  std::vector<const CArc*> arcs;
  std::vector<const CCircle*> circles;
  std::string found;
  for (const auto& object : content.objects) {
    found += "\n  " + Describe(*object);
    if (auto* line = dynamic_cast<const CLine*>(object.get()))
      lines.push_back(line);
    else if (auto* arc = dynamic_cast<const CArc*>(object.get()))
      arcs.push_back(arc);
    else if (auto* circle = dynamic_cast<const CCircle*>(object.get()))
      circles.push_back(circle);
  }
  ASSERT_EQ(content.objects.GetSize(), 4) << found;
  ASSERT_EQ(lines.size(), 2u) << found;
  ASSERT_EQ(arcs.size(), 1u) << found;
  ASSERT_EQ(circles.size(), 1u) << found;
  const CFPoint s0 = lines[0]->StartPoint();
  const CFPoint e0 = lines[0]->EndPoint();
  const bool horizontalFirst = std::fabs(s0.y - e0.y) < std::fabs(s0.x - e0.x);
  const CLine& horizontal = *lines[horizontalFirst ? 0 : 1];
  const CLine& vertical = *lines[horizontalFirst ? 1 : 0];
  EXPECT_TRUE(SameEnds(horizontal, {7, 5}, {10, 5})) << Describe(horizontal);
  EXPECT_TRUE(SameEnds(vertical, {5, 7}, {5, 10})) << Describe(vertical);
  EXPECT_TRUE(SameEnds(*arcs[0], {7, 5}, {5, 7})) << Describe(*arcs[0]);
  CFPoint centre;
  arcs[0]->GetCenter(centre);
  EXPECT_NEAR(centre.x, 7.0, kNear);
  EXPECT_NEAR(centre.y, 7.0, kNear);
  EXPECT_NEAR(arcs[0]->GetRadius(), 2.0, kNear);
  // The arc bulges towards the old corner, not away from it.
  const CFPoint middle = arcs[0]->Vertex(1);
  EXPECT_LT(middle.x, 7.0);
  EXPECT_LT(middle.y, 7.0);
  // The circle as typed, bit for bit: the move and its undo leave no trace.
  EXPECT_EQ(circles[0]->Vertex(0).x, 30.0);
  EXPECT_EQ(circles[0]->Vertex(0).y, 5.0);
  EXPECT_EQ(circles[0]->GetRadius(), 3.0);
}

}  // namespace edit_session
