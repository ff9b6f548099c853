// Components in the real program under Xvfb: a rectangle and a circle drawn
// from typed points, an attribute definition made ("AT", "C"), a component
// made of a window around them with that attribute ("CW", option "A"), and
// three placements of it ("CP"), each given its own value when the attribute
// is attached after placing. The drawing is saved, removed and loaded again:
// the file holds the definition and the three placements with their values,
// and the picture after loading is the one before.
#include "support/ScreenShots.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "drawing/NativeDrawingFile.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace component_session {

bool IsComponentWhite(QRgb p) {
  return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

QRect ComponentWhiteBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsComponentWhite(shot.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Runs of columns holding white pixels, separated by at least gap empty columns.
int WhiteColumnGroups(const QImage& shot, const QRect& area, int gap) {
  int groups = 0;
  int empty = gap;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool white = false;
    for (int y = area.top(); y <= area.bottom() && !white; ++y)
      white = IsComponentWhite(shot.pixel(x, y));
    if (white && empty >= gap)
      ++groups;
    empty = white ? 0 : empty + 1;
  }
  return groups;
}

int ComponentDifferentPixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

// Pixels of the cross's colour (the default pure green): the cursor's cross.
int ComponentCrossPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      count += qGreen(p) > 200 && qRed(p) < 100 && qBlue(p) < 100;
    }
  }
  return count;
}

// White pixels below the lowest white row of the leftmost quarter (the drawn
// originals, which carry no attribute): the placements' attribute values.
int ValuePixelsBelowOriginals(const QImage& shot, const QRect& area) {
  const QRect box = ComponentWhiteBox(shot, area);
  if (box.isEmpty())
    return 0;
  const QRect left(box.left(), box.top(), box.width() / 5, box.height());
  const int bottom = ComponentWhiteBox(shot, left).bottom();
  int count = 0;
  for (int y = bottom + 2; y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += IsComponentWhite(shot.pixel(x, y));
  }
  return count;
}

bool Entered(const XSession& session, const QString& text) {
  return (text.isEmpty() || session.Type(text)) && session.Key({QStringLiteral("Return")});
}

bool EnterAll(const XSession& session, const QStringList& entries) {
  for (const QString& entry : entries) {
    if (!Entered(session, entry))
      return false;
  }
  return true;
}

struct StoredPlacement {
  QString name;
  CFPoint at;
  QStringList values;
};

struct StoredComponents {
  int members = -1;
  int attributeDefinitions = -1;
  std::vector<StoredPlacement> placements;
  int others = 0;
};

StoredComponents ReadComponents(const QString& path) {
  StoredComponents stored;
  NativeFileContent content;
  if (!ReadNativeFile(path, content))
    return stored;
  if (const CComponentDefinition* box = content.definitions.Find(QStringLiteral("BOX"))) {
    stored.members = int(box->GetObjectCount());
    stored.attributeDefinitions = int(box->GetAttributeDefinitions().size());
  }
  for (const auto& object : content.objects) {
    if (object->GetTypeCode() != EntityType::kComponentPlacement) {
      ++stored.others;
      continue;
    }
    auto& placement = static_cast<CComponentPlace&>(*object);
    StoredPlacement s{placement.GetName(), placement.GetInsertionPoint(), {}};
    for (int i = 0; i < placement.GetAttributeCount(); ++i)
      s.values << placement.GetAttributeAt(i)->GetValue(0);
    stored.placements.push_back(s);
  }
  return stored;
}

TEST(EndToEndComponent, ComponentWithAnAttributePlacedThreeTimesSurvivesSaveAndReload) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("boxes.zqd"));
  const QString output = ScreenshotFolder();
  XSession session;
  const ProgramOnScreen started = StartProgramOnScreen(
      session,
      "GridDisplay = FALSE;\r\nBackgroundColor = 0;\r\nHideOriginPt = TRUE;\r\nManualEntryMode = 1;\r\n"
      "AutoSnapMode = FALSE;\r\nAtbDisplay = 1;\r\nAtbLabel = 0;\r\nAtbFont = MAIN;\r\nAtbEditFields = TRUE;\r\nAtbAutoPlacement = TRUE;\r\nAtbSize = 1.00000000;\r\n"
      "ComponentScaleX = 1.00000000;\r\nComponentScaleY = 1.00000000;\r\nComponentRotate = 0.00000000;\r\n",
      [](const QImage& shot) { return BlackViewArea(shot).height() > 300; });
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = BlackViewArea(started.first);
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Click(window, view.center()));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));

  // An 8 by 4 rectangle and a circle inside it.
  ASSERT_TRUE(EnterAll(session, {QStringLiteral("LI"), QStringLiteral("0,0"), QStringLiteral("8,0"),
                                 QStringLiteral("8,4"), QStringLiteral("0,4"), QStringLiteral("0,0")}));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(EnterAll(session, {QStringLiteral("C2"), QStringLiteral("4,2"), QStringLiteral("5.5,2")}));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  // The attribute definition TAG with one field NUM and no default.
  // Typed straight after "C": the keys wait for the command it starts.
  ASSERT_TRUE(Entered(session, QStringLiteral("AT")));
  ASSERT_TRUE(session.Type(QStringLiteral("C")));
  ASSERT_TRUE(EnterAll(session, {QStringLiteral("TAG"), QStringLiteral("NUM"), QString(), QString(), QString()}));
  // The component BOX from a window around both, with TAG shown below it;
  // the Enters that ended the commands before start nothing again.
  ASSERT_TRUE(Entered(session, QStringLiteral("CW")));
  ASSERT_TRUE(EnterAll(session, {QStringLiteral("-1,-1"), QStringLiteral("9,5"), QStringLiteral("BOX"),
                                 QStringLiteral("0,0")}));
  ASSERT_TRUE(session.Type(QStringLiteral("A")));
  ASSERT_TRUE(Entered(session, QStringLiteral("TAG")));
  ASSERT_TRUE(session.Type(QStringLiteral("OF")));
  ASSERT_TRUE(EnterAll(session, {QStringLiteral("1,-2"), QString()}));
  // Three placements, each asked its value by the command the placement
  // starts; the value is typed at once.
  const QStringList values = {QStringLiteral("A1"), QStringLiteral("B22"), QStringLiteral("C333")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(Entered(session, QStringLiteral("CP")));
    ASSERT_TRUE(EnterAll(session, {QStringLiteral("BOX"), QStringLiteral("%1,0").arg(20 * (i + 1))}));
    ASSERT_TRUE(Entered(session, values[i]));
  }
  // The pointer leaves the view before the zoom: the program handles the
  // leave before the keys typed after it, so the picture the zoom paints
  // carries no cross, as the one after loading does not.
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  ASSERT_TRUE(Entered(session, QStringLiteral("ZA")));
  // The drawn originals and three placements side by side, and no cross.
  const auto fourShown = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    return WhiteColumnGroups(shot, area, 8) >= 4 && ComponentWhiteBox(shot, area).width() > area.width() * 7 / 10 &&
           ValuePixelsBelowOriginals(shot, area) > 30;
  };
  const auto crossShown = [](const QImage& shot) { return ComponentCrossPixels(shot, BlackViewArea(shot)) > 0; };
  const QImage drawn =
      session.WaitForScreenshot(window, [&](const QImage& shot) { return fourShown(shot) && !crossShown(shot); },
                                10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(output + QStringLiteral("/trelvar-components-placed.png")));
  ASSERT_TRUE(fourShown(drawn)) << "the originals and three placements with their values are not all on screen";
  ASSERT_FALSE(crossShown(drawn)) << "the cross stays on the view after the pointer left it";

  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - boxes.zqd")));
  const StoredComponents stored = ReadComponents(drawing);
  EXPECT_EQ(stored.members, 5);
  EXPECT_EQ(stored.attributeDefinitions, 1);
  EXPECT_EQ(stored.others, 5);
  ASSERT_EQ(stored.placements.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored.placements[i].name, QStringLiteral("BOX"));
    EXPECT_EQ(stored.placements[i].at, CFPoint(20.0 * (i + 1), 0.0));
    EXPECT_EQ(stored.placements[i].values, QStringList{values[i]});
  }

  // Removed with "DX", loaded again through "DL": the same picture.
  ASSERT_TRUE(Entered(session, QStringLiteral("DX")));
  ASSERT_TRUE(Entered(session, QStringLiteral("Y")));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - Untitled"), 10 * kScreenSecond));
  ASSERT_TRUE(Entered(session, QStringLiteral("DL")));
  const QString loadDialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
  ASSERT_FALSE(loadDialog.isEmpty()) << "the load dialog did not open";
  ASSERT_TRUE(session.Focus(loadDialog));
  ASSERT_TRUE(Entered(session, drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - boxes.zqd"), 10 * kScreenSecond));
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const QRect drawnArea = BlackViewArea(drawn);
  const QRect drawnBox = ComponentWhiteBox(drawn, drawnArea);
  // The whole picture, not its first strokes: a busy machine paints it in more than one pass.
  const auto same = [&](const QImage& shot) {
    return ComponentWhiteBox(shot, drawnArea) == drawnBox && ComponentDifferentPixels(drawn, shot, drawnArea) == 0;
  };
  const QImage loaded = session.WaitForScreenshot(window, same, 10 * kScreenSecond);
  ASSERT_TRUE(loaded.save(output + QStringLiteral("/trelvar-components-reloaded.png")));
  EXPECT_EQ(ComponentWhiteBox(loaded, drawnArea), drawnBox) << "the loaded drawing fills another part of the view";
  EXPECT_GE(WhiteColumnGroups(loaded, drawnArea, 8), 4);
  EXPECT_GT(ValuePixelsBelowOriginals(loaded, drawnArea), 30) << "the attribute values are not shown";
  const int differing = ComponentDifferentPixels(drawn, loaded, drawnArea);
  RecordProperty("differing_pixels", differing);
  EXPECT_EQ(differing, 0) << "the picture after loading differs from the one before";
}

}  // namespace component_session
