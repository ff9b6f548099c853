// The commands of the 3D view as the user drives them: ".V1" to ".V9" turn
// it, the wheel walks and with Ctrl cycles the standard views, ZA, ZI and ZO
// zoom it, "H3" saves numbered snapshots of it or of a picked window (and says
// so when it cannot), and the display options act on the renderer. The
// offscreen platform cannot show an OpenGL widget, so the drawing view says so
// and the tests' view renders the real renderer into a framebuffer instead.
#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "display/ui/CGLRenderer.h"
#include "display/ui/CLightingControlDlg.h"
#include "display/ui/CThreeDViewWidget.h"
#include "display/ui/ThreeDViewTarget.h"
#include "display/ui/SnapshotCommands.h"
#include "display/ui/ThreeDSnapshot.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CLine.h"
#include "entities/CSurfaceFace.h"
#include "images/PendingImage.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "support/GLTestContext.h"
#include "support/ProgramHarness.h"
#include "survey/ui/CTessalineCommands.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QImageReader>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iostream>

#include <gtest/gtest.h>

namespace three_d_view_commands_test {

// Adds the four side faces of a pyramid without a base: a 10 by 10 square on the ground and an
// apex 4 high. The faces share one mesh and index into it, and index 4, the apex, is in all of
// them. Other tests lean on these numbers: the largest side of 10 sets the length of a wheel step,
// and the green of the faces is looked for in a saved picture.
void AddPyramid(CDrawObjectArray& layout) {
  auto mesh = std::make_shared<SurfaceMesh>();
  mesh->points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 4}};
  // The normals run parallel to the points, so there must be one for each of the five points; all
  // of them face straight up.
  mesh->normals.assign(mesh->points.size(), Point3D{0, 0, 1});
  const std::array<std::array<SurfaceMeshIndex, 3>, 4> faces{{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}};
  // The block is made for as many faces as the loop below takes from it, four here, so a face
  // added to the table is counted too.
  auto block = CSurfaceFace::MakeBlock(mesh, faces.size());
  for (const auto& corners : faces)
    layout.Add(CSurfaceFace::Make(*block, corners, 0, RGB(40, 200, 40), 0, 0));
}

// The 3D view of the tests: the run's renderer drawn into a framebuffer of
// the drawing view's size; picks come from the test.
class FramebufferThreeDView : public ThreeDViewTarget {
public:
  // Both references must outlive this object. The fixture therefore destroys its view before the
  // harness that owns the drawing view.
  FramebufferThreeDView(GLTestContext& gl, CVantroView& view) : m_gl(gl), m_view(view) {}

  CGLRenderer& Renderer() override { return GetThreeDRenderer(); }
  // Renders at once instead of scheduling a paint, so a test can check the result right after a
  // command. Only calls made here are counted; a direct Render leaves the count alone.
  void Redraw() override {
    ++redraws;
    Render();
  }
  QImage Snapshot(const QRect& clientRect) override {
    const QImage frame = Render();
    // A null rectangle means the whole view. Otherwise the corners may come in either order, hence
    // normalized, and the rectangle is clipped to the frame because QImage::copy would pad the
    // part outside it with blank pixels.
    return clientRect.isNull() ? frame : frame.copy(clientRect.normalized().intersected(frame.rect()));
  }
  // Keeps the latest handler so that a test can call press, move and release itself. Setting a
  // handler with no press function is how a command gives the mouse back, and the tests check for
  // exactly that.
  void SetPickHandler(PickHandler handler) override { pick = std::move(handler); }
  void SetRubberRect(const QRect& rect) override { rubber = rect; }

  QImage Render() {
    // The size is read from the drawing view for each frame, so resizing that view is enough to
    // change the size of the next picture.
    QOpenGLFunctions_2_1& gl = m_gl.Begin(m_view.width(), m_view.height());
    GetThreeDRenderer().Render({&gl, m_view.width(), m_view.height(), RGB(255, 255, 255)}, m_view.ThreeDSource());
    // Waits until the drawing is complete before the picture is read.
    gl.glFinish();
    return m_gl.Picture();
  }

  PickHandler pick;
  QRect rubber;
  int redraws = 0;

private:
  GLTestContext& m_gl;
  CVantroView& m_view;
};

// Gives each test a fresh program with the pyramid in its drawing and a data folder of its own.
// The renderer is not fresh: it is one object shared by the run, so its context state is dropped
// both before and after a test.
class ThreeDViewCommandsTest : public testing::Test {
protected:
  void SetUp() override {
    QString why;
    m_gl = GLTestContext::Get(&why);
    // The skip comes before the harness exists and before the data folder is saved. TearDown still
    // runs after a skip, which is why it looks at the harness first.
    if (m_gl == nullptr)
      GTEST_SKIP() << "No OpenGL context could be made: " << why.toStdString();
    GetThreeDRenderer().ContextLost();
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& h = *m_harness;
    AddPyramid(h.Objects());
    for (qsizetype i = 0; i < h.Objects().GetSize(); ++i)
      h.Objects().GetAt(i)->SetObjectId(int(i));
    h.RegisterCommand(QStringLiteral("H3"), CommandIds::kSnapshot, RUNTIME_CLASS(CSnapshotCommand));
    h.RegisterCommand(QStringLiteral(".S4"), CommandIds::kDotS4, RUNTIME_CLASS(CSnapshotPlaceCommand));
    h.RegisterCommand(QStringLiteral("ZA"), CommandIds::kZA, RUNTIME_CLASS(CZoomAllCommand));
    h.RegisterCommand(QStringLiteral("ZI"), CommandIds::kZI, RUNTIME_CLASS(CZoomInCommand));
    h.RegisterCommand(QStringLiteral("ZO"), CommandIds::kZO, RUNTIME_CLASS(CZoomOutCommand));
    const char* codes[] = {".V1", ".V2", ".V3", ".V4", ".V5", ".V6", ".V7", ".V8", ".V9"};
    const quint32 ids[] = {CommandIds::kDotV1, CommandIds::kDotV2, CommandIds::kDotV3,
                           CommandIds::kDotV4, CommandIds::kDotV5, CommandIds::kDotV6,
                           CommandIds::kDotV7, CommandIds::kDotV8, CommandIds::kDotV9};
    // Codes and ids are matched by position, so the two arrays must keep the same order and the
    // loop bound must follow their length.
    for (int i = 0; i < 9; ++i)
      h.RegisterCommand(QString::fromLatin1(codes[i]), ids[i], RUNTIME_CLASS(CTessalineCommands));
    // Snapshots go to a data folder of the test's own.
    m_savedDataFolder = GetConfiguration()->DataFolder;
    // The snapshots folder is derived from the data folder, so the data folder is replaced first
    // and m_folder is read afterwards. The old value was kept for TearDown to put back.
    GetConfiguration()->DataFolder = m_data.path() + u'/';
    m_folder = GetConfiguration()->GetSnapshotsFolder();
  }
  // The order matters: the view refers to a widget of the harness and goes first, then the
  // configuration is restored, then the harness goes. Without a harness nothing was saved, and
  // restoring would overwrite the data folder with an empty string.
  void TearDown() override {
    m_view.reset();
    if (m_harness)
      GetConfiguration()->DataFolder = m_savedDataFolder;
    m_harness.reset();
    GetThreeDRenderer().ContextLost();
  }

  // Enters a 3D view tab as the "3D" command does: the drawing view has no
  // OpenGL window on this platform and says so; the tests' view stands in.
  FramebufferThreeDView* EnterThreeDTab() {
    CVantroDoc& document = m_harness->Document();
    CDrawingTabs& tabs = document.GetDrawingTabs();
    const int current = tabs.GetCurrentIndex();
    const int index = tabs.AddStoredTab(document.GetDrawingName(), QStringLiteral(" 3D View : 1 "), QString(),
                                        kThreeDViewTab);
    // Goes back to the tab that was current before the new one was added, so the switch below runs
    // from that tab to the 3D tab.
    tabs.SelectIndex(current);
    document.SwitchDrawingTab(current, index);
    m_harness->View().SyncThreeDView();
    m_harness->ProcessEvents();
    // The missing widget and the prompt show that the drawing view tried and reported the failure.
    // Only after that does the framebuffer view take its place as the active target.
    EXPECT_EQ(m_harness->View().GetThreeDViewWidget(), nullptr);
    EXPECT_EQ(m_harness->View().GetPromptText(), QString::fromLatin1(kThreeDUnavailableMessage));
    m_view = std::make_unique<FramebufferThreeDView>(*m_gl, m_harness->View());
    m_view->SetActive(true);
    GetThreeDRenderer().CheckSceneChanged(m_harness->View().ThreeDSource());
    // The fixture keeps ownership. The pointer is good until LeaveThreeDTab, the next call of this
    // method or TearDown.
    return m_view.get();
  }
  void LeaveThreeDTab() {
    CVantroDoc& document = m_harness->Document();
    document.SwitchDrawingTab(document.GetDrawingTabs().GetCurrentIndex(), 0);
    m_harness->View().SyncThreeDView();
    m_view.reset();
  }
  CGLRenderer& Renderer() { return GetThreeDRenderer(); }
  // Renders now, as a paint of the window would.
  static void Paint(FramebufferThreeDView& view) { view.Render(); }

  GLTestContext* m_gl = nullptr;
  std::unique_ptr<ProgramHarness> m_harness;
  std::unique_ptr<FramebufferThreeDView> m_view;
  QTemporaryDir m_data;
  QString m_savedDataFolder;
  QString m_folder;
};

TEST_F(ThreeDViewCommandsTest, TheThreeDTabShowsTheViewAndTheStandardViewCommandsTurnIt) {
  ProgramHarness& h = *m_harness;
  // The hidden codes come from the menus and macros.
  EXPECT_TRUE(h.SendMenuId(CommandIds::kDotV1));
  // Looks through the whole prompt history, as the message need not be the last one here.
  EXPECT_TRUE(h.Prompts().contains(QStringLiteral("[No three-dimensional view open]")));

  FramebufferThreeDView* view = EnterThreeDTab();
  Paint(*view);
  EXPECT_EQ(Renderer().Camera().GetStandardView(), kTopView) << "the first render shows the top view";

  struct Row {
    const char* code;
    quint32 id;
    int view;
    const char* status;
  };
  // The view codes do not follow the command numbers: ".V1" gives 1003 and ".V2" gives 1002, while
  // ".V6" to ".V8" run down from 1009 to 1007. The last row leaves the camera at 1010, which the
  // end of the test relies on.
  const Row rows[] = {
      {".V1", CommandIds::kDotV1, 1003, "3D View: [FRONT_VIEW]"}, {".V2", CommandIds::kDotV2, 1002, "3D View: [TOP_VIEW]"},
      {".V3", CommandIds::kDotV3, 1004, "3D View: [LEFT_VIEW]"},  {".V4", CommandIds::kDotV4, 1005, "3D View: [RIGHT_VIEW]"},
      {".V5", CommandIds::kDotV5, 1006, "3D View: [BACK_VIEW]"},  {".V6", CommandIds::kDotV6, 1009, "3D View: [SE_VIEW]"},
      {".V7", CommandIds::kDotV7, 1008, "3D View: [SW_VIEW]"},    {".V8", CommandIds::kDotV8, 1007, "3D View: [NW_VIEW]"},
      {".V9", CommandIds::kDotV9, 1010, "3D View: [NE_VIEW]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    // Set again for each row, as the command before left the camera orthographic; otherwise the
    // check below would pass even if this command did not change the projection.
    Renderer().Camera().SetProjectionMode(ProjectionMode::perspective);
    EXPECT_TRUE(h.SendMenuId(row.id));
    EXPECT_EQ(Renderer().Camera().GetStandardView(), row.view);
    EXPECT_EQ(Renderer().Camera().GetProjectionMode(), ProjectionMode::orthographic);
    EXPECT_EQ(h.Prompts().last(), QString::fromLatin1(row.status));
  }
  // One redraw for each of the nine commands. The first ".V1" had no view to redraw, and Paint is
  // not counted.
  EXPECT_EQ(view->redraws, 9);

  LeaveThreeDTab();
  EXPECT_EQ(ThreeDViewTarget::Active(), nullptr);
  EXPECT_TRUE(h.SendMenuId(CommandIds::kDotV2));
  EXPECT_EQ(h.Prompts().last(), QStringLiteral("[No three-dimensional view open]"));
  // ".V2" would have set 1002; the camera still has the 1010 of ".V9".
  EXPECT_EQ(Renderer().Camera().GetStandardView(), 1010) << "the hidden view is not turned";
}

TEST_F(ThreeDViewCommandsTest, TheWheelWalksAndWithCtrlCyclesTheStandardViews) {
  FramebufferThreeDView* view = EnterThreeDTab();
  Paint(*view);
  Renderer().SetStandardView(1010);
  // With Ctrl a positive notch goes to the next higher code. 1010 is the last, so the step wraps
  // to 1001, and the negative notch wraps back.
  EXPECT_STREQ(Renderer().OnMouseWheel(true, 120), "3D View: [BOTTOM]") << "north-east wraps to the bottom";
  EXPECT_EQ(Renderer().Camera().GetStandardView(), 1001);
  EXPECT_STREQ(Renderer().OnMouseWheel(true, -120), "3D View: [NE_VIEW]");
  EXPECT_EQ(Renderer().Camera().GetStandardView(), 1010);

  // One notch walks 0.12 of the largest side (10) towards the target.
  const Point3D eye = Renderer().Camera().GetEye();
  const double distance = Renderer().Camera().EyeTargetDistance();
  // A plain walk chooses no standard view, so there is no status text. It leaves the camera in
  // perspective; in an orthographic picture, moving the eye along its line of sight would not
  // change any size.
  EXPECT_STREQ(Renderer().OnMouseWheel(false, 120), "");
  EXPECT_EQ(Renderer().Camera().GetProjectionMode(), ProjectionMode::perspective);
  const Point3D moved = Renderer().Camera().GetEye();
  // 0.12 times 10 is 1.2. The distance to the target stays the same, since eye and target move by
  // the same step.
  EXPECT_NEAR(VectorLength3D(moved.x - eye.x, moved.y - eye.y, moved.z - eye.z), 1.2, 1e-9);
  EXPECT_NEAR(Renderer().Camera().EyeTargetDistance(), distance, 1e-9) << "the target walks along";
  Renderer().OnMouseWheel(false, -120);
  EXPECT_NEAR(Renderer().Camera().GetEye().x, eye.x, 1e-9) << "a notch back returns";
}

TEST_F(ThreeDViewCommandsTest, ZoomCommandsActOnTheThreeDCamera) {
  ProgramHarness& h = *m_harness;
  FramebufferThreeDView* view = EnterThreeDTab();
  Paint(*view);
  // The distance after the first paint is the measure for the rest of the test. ZI halves it to
  // 0.5, ZO then multiplies by 1.5 to reach 0.75, so ZO does not undo ZI; ZA returns to the fitted
  // distance.
  const double fitted = Renderer().Camera().EyeTargetDistance();
  h.TypeCommand(QStringLiteral("ZI"));
  EXPECT_NEAR(Renderer().Camera().EyeTargetDistance(), fitted * 0.5, fitted * 0.01);
  h.TypeCommand(QStringLiteral("ZO"));
  EXPECT_NEAR(Renderer().Camera().EyeTargetDistance(), fitted * 0.75, fitted * 0.02);
  h.TypeCommand(QStringLiteral("ZA"));
  EXPECT_NEAR(Renderer().Camera().EyeTargetDistance(), fitted, 1e-9);

  // "ZW" picks its corners on the 3D view: the middle half of the client.
  h.RegisterCommand(QStringLiteral("ZW"), CommandIds::kZW, RUNTIME_CLASS(CZoomWindowCommand));
  h.TypeCommand(QStringLiteral("ZW"));
  // Stops the test here if the command took no picks, before an empty handler is called.
  ASSERT_TRUE(view->pick.press);
  const int w = h.View().width();
  const int hgt = h.View().height();
  view->pick.press(QPoint(w / 4, hgt / 4));
  view->pick.move(QPoint(w * 3 / 4, hgt * 3 / 4));
  EXPECT_FALSE(view->rubber.isNull());
  // Two presses without a release also make a window. It spans a quarter to three quarters of each
  // side, half the client, so the distance halves; the tolerance leaves room for the whole-number
  // division of the corners.
  view->pick.press(QPoint(w * 3 / 4, hgt * 3 / 4));
  h.ProcessEvents();
  EXPECT_NEAR(Renderer().Camera().EyeTargetDistance(), fitted * 0.5, fitted * 0.01);
  EXPECT_FALSE(view->pick.press) << "the mouse goes back to the view";
  EXPECT_TRUE(view->rubber.isNull());
}

TEST_F(ThreeDViewCommandsTest, SnapshotsAreNumberedJpegsOfTheViewOrOfAWindow) {
  ProgramHarness& h = *m_harness;
  // The file name keeps the first 12 characters of the title, so "Site plan north area" becomes
  // "Site plan no".
  h.Document().SetDrawingName(QStringLiteral("/work/Site plan north area.zqd"));
  FramebufferThreeDView* view = EnterThreeDTab();
  Paint(*view);

  h.TypeCommand(QStringLiteral("H3"));
  ASSERT_TRUE(view->pick.press) << "the command picks on the 3D view";
  // Enter before any pick takes the whole view, so the picture has the size of the drawing view.
  h.Type(QStringLiteral("\r"));
  EXPECT_FALSE(view->pick.press) << "and gives the mouse back";
  const QString first = QDir(m_folder).filePath(QStringLiteral("Site plan no_00.jpg"));
  ASSERT_TRUE(QFileInfo::exists(first)) << first.toStdString();
  QImageReader reader(first);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  EXPECT_EQ(reader.size(), h.View().size());

  // A window by a press and a drag of 30 pixels: the release is the second corner.
  h.TypeCommand(QStringLiteral("H3"));
  view->pick.press(QPoint(100, 100));
  view->pick.move(QPoint(130, 140));
  EXPECT_EQ(view->rubber, QRect(QPoint(100, 100), QPoint(130, 140)));
  view->pick.release(QPoint(130, 140));
  h.ProcessEvents();
  const QString second = QDir(m_folder).filePath(QStringLiteral("Site plan no_01.jpg"));
  ASSERT_TRUE(QFileInfo::exists(second));
  // A QRect made from two points includes both: 100 to 130 is 31 pixels and 100 to 140 is 41.
  EXPECT_EQ(QImageReader(second).size(), QSize(31, 41));
  EXPECT_TRUE(view->rubber.isNull());

  // A drag of 20 pixels waits for the second pick.
  h.TypeCommand(QStringLiteral("H3"));
  view->pick.press(QPoint(100, 100));
  // This drag is too short to be a window, so the release is ignored and the press at (100, 100)
  // stays the first corner.
  view->pick.release(QPoint(120, 110));
  h.ProcessEvents();
  const QString third = QDir(m_folder).filePath(QStringLiteral("Site plan no_02.jpg"));
  EXPECT_FALSE(QFileInfo::exists(third));
  view->pick.press(QPoint(200, 150));
  h.ProcessEvents();
  ASSERT_TRUE(QFileInfo::exists(third));
  // The first corner is still (100, 100) and the second pick is (200, 150), which gives 101 by 51
  // with both ends included.
  EXPECT_EQ(QImageReader(third).size(), QSize(101, 51));

  // Typed text is no corner: it is refused and the command goes on.
  h.TypeCommand(QStringLiteral("H3"));
  h.Type(QStringLiteral("12,5\r"));
  EXPECT_EQ(h.Prompts().last(), QStringLiteral("[Pick a corner on the 3D view, or press Enter for the whole view]"));
  EXPECT_TRUE(view->pick.press) << "still picking";
  EXPECT_FALSE(QFileInfo::exists(QDir(m_folder).filePath(QStringLiteral("Site plan no_03.jpg"))));

  // Escape writes nothing and gives the mouse back.
  h.PressEscape();
  EXPECT_FALSE(view->pick.press);
  EXPECT_FALSE(QFileInfo::exists(QDir(m_folder).filePath(QStringLiteral("Site plan no_03.jpg"))));
}

TEST_F(ThreeDViewCommandsTest, ASnapshotThatCannotBeWrittenSaysSoAndAllNamesTakenOverwritesNothing) {
  ProgramHarness& h = *m_harness;
  h.Document().SetDrawingName(QStringLiteral("/work/Full.zqd"));
  Paint(*EnterThreeDTab());
  // Collects the message boxes instead of showing them, so the command does not wait for an answer
  // and the test can read the text.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);

  // Takes every number a snapshot may have, written with two digits (7 gives "Full_07.jpg"). The
  // text in each file shows later whether it was overwritten.
  for (int n = 0; n < kSnapshotNames; ++n) {
    QFile taken(QDir(m_folder).filePath(QStringLiteral("Full_%1.jpg").arg(n, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("kept");
  }
  h.TypeCommand(QStringLiteral("H3"));
  h.Type(QStringLiteral("\r"));
  ASSERT_EQ(boxes.Shown().size(), 1U);
  EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("none was overwritten")));
  QFile last(QDir(m_folder).filePath(QStringLiteral("Full_98.jpg")));
  ASSERT_TRUE(last.open(QIODevice::ReadOnly));
  EXPECT_EQ(last.readAll(), QByteArray("kept"));
}

TEST_F(ThreeDViewCommandsTest, A400By300ViewIsSavedAsA400By300JpegAndAnUnwritableFolderGivesTheError) {
  ProgramHarness& h = *m_harness;
  h.Document().SetDrawingName(QStringLiteral("/work/Golden.zqd"));
  // Resized before the first render, because the framebuffer takes its size from the drawing view.
  h.View().resize(400, 300);
  h.ProcessEvents();
  FramebufferThreeDView* view = EnterThreeDTab();
  Paint(*view);
  std::vector<int> sounds;
  const PlaySoundFn previous = SetSoundPlayer([&sounds](int id) { sounds.push_back(id); });
  // The player set above writes into a local vector, so the previous one must be back before the
  // vector goes, also when an assertion leaves the test early.
  const auto restoreSound = qScopeGuard([&] { SetSoundPlayer(previous); });

  h.TypeCommand(QStringLiteral("H3"));
  h.Type(QStringLiteral("\r"));
  const QString written = QDir(m_folder).filePath(QStringLiteral("Golden_00.jpg"));
  QImageReader reader(written);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  EXPECT_EQ(reader.size(), QSize(400, 300));
  const QImage picture = reader.read();
  ASSERT_FALSE(picture.isNull());
  // The pyramid's south face is in the picture, not only the white background.
  const QRgb south = picture.pixel(200, 250);
  // White has equal channels and would fail both checks. In the top view the pixel lies below the
  // middle of the picture, on the south face, whose own colour is mostly green.
  EXPECT_GT(qGreen(south), qRed(south) + 40);
  EXPECT_GT(qGreen(south), qBlue(south) + 40);
  EXPECT_EQ(sounds.size(), 1U) << "the shutter";
  // Frees the name again, so the cases below try to write the same "Golden_00.jpg" and can look
  // for it in the message and on disk.
  ASSERT_TRUE(QFile::remove(written));

  // The snapshot folder read-only, or a file where the folder should be
  // (which holds whoever runs the test; a superuser writes into read-only folders).
  const QString folder = QDir(m_folder).absolutePath();
  struct Case {
    const char* name;
    std::function<bool()> block;
    std::function<void()> unblock;
  };
  // Each block function returns whether the folder really refuses files now. The second case
  // removes the folder for good, as its unblock deletes only the file put in its place, so it has
  // to come last.
  const Case cases[] = {
      {"read-only folder",
       [&] {
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
         if (!probe.open(QIODevice::WriteOnly))
           return true;
         probe.remove();
         return false;  // the permission does not hold for this user
       },
       [&] { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }},
      {"a file in the folder's place",
       [&] {
         QFile blocker(folder);
         // The file closes when the lambda ends and stays behind, empty, under the folder's name.
         return QDir(folder).removeRecursively() && blocker.open(QIODevice::WriteOnly);
       },
       [&] { QFile::remove(folder); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool blocked = c.block();
    // Made before the blocked check, so the folder's state is put back on the skipped path and
    // after a failed assertion as well.
    const auto unblock = qScopeGuard(c.unblock);
    if (!blocked) {
      std::cout << "[ note ] " << c.name << ": not blocked for this user; case not run\n";
      continue;
    }
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    // Drops the shutter sound of the successful snapshot and of any case before.
    sounds.clear();
    h.TypeCommand(QStringLiteral("H3"));
    h.Type(QStringLiteral("\r"));
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Cannot write the snapshot")))
        << boxes.Shown()[0].text.toStdString();
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("Golden_00.jpg")));
    EXPECT_TRUE(sounds.empty()) << "no shutter for a snapshot not saved";
    EXPECT_FALSE(QFileInfo(written).isFile());
    EXPECT_FALSE(view->pick.press) << "the mouse is given back";
  }
}

TEST_F(ThreeDViewCommandsTest, InADrawingTabTheSnapshotCommandPlacesASnapshotInstead) {
  ProgramHarness& h = *m_harness;
  h.TypeCommand(QStringLiteral("H3"));
  ASSERT_FALSE(h.DelayedCommands().empty());
  // With no 3D view active the command does not pick; it queues ".S4", the place command, as the
  // latest delayed command.
  EXPECT_EQ(h.DelayedCommands().back(), (std::pair<int, int>(int(CommandIds::kDotS4), 250)));
}

TEST_F(ThreeDViewCommandsTest, PlacingASnapshotHandsItToTheImageCommandMarkedAsASnapshot) {
  ProgramHarness& h = *m_harness;
  {
    // An empty file will do, as placing finds the snapshot by its name and passes on the path.
    QFile saved(QDir(m_folder).filePath(QStringLiteral("Lot 4_00.jpg")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
  }
  // The pending image is shared by the whole program, so it is cleared before the test and again
  // at its end.
  GetPendingImage().Clear();
  // A name that is not there: said, nothing handed over, the command goes on.
  EXPECT_TRUE(h.SendMenuId(CommandIds::kDotS4));
  h.Type(QStringLiteral("Lot 9_00\r"));
  EXPECT_EQ(h.Prompts().last(), QStringLiteral("[No snapshot named Lot 9_00]"));
  EXPECT_TRUE(GetPendingImage().fileName.isEmpty());
  EXPECT_TRUE(h.DelayedCommands().empty());
  h.Type(QStringLiteral("Lot 4_00\r"));
  // The name is typed without folder or extension; the command adds the snapshots folder and
  // ".jpg".
  EXPECT_EQ(GetPendingImage().fileName, QDir(m_folder).filePath(QStringLiteral("Lot 4_00.jpg")));
  EXPECT_TRUE(GetPendingImage().snapshot);
  ASSERT_FALSE(h.DelayedCommands().empty());
  EXPECT_EQ(h.DelayedCommands().back(), (std::pair<int, int>(int(CommandIds::kIG), 250)));
  EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
  GetPendingImage().Clear();
}

TEST_F(ThreeDViewCommandsTest, DisplayOptionsActAtOnceAndOnlyTheElevationRuleRebuilds) {
  FramebufferThreeDView* view = EnterThreeDTab();
  Paint(*view);
  // Known starting values make the later steps real changes: 80 differs from 50, and the elevation
  // box starts unchecked. Qt widgets do not signal when they are set to the value they already
  // have.
  m_harness->Set(&CConfiguration::Lighting, 50);
  m_harness->Set(&CConfiguration::View3DAdjustUnassignedZ, 0);
  const int compiled = Renderer().CompileCount();
  int redraws = 0;
  {
    CLightingControlDlg dialog(Renderer(), [&] { ++redraws; });
    EXPECT_EQ(dialog.Slider()->value(), 50);
    dialog.Slider()->setValue(80);
    EXPECT_EQ(Renderer().GetLighting(), 80);
    EXPECT_EQ(GetSettingValues()->Lighting, 80);
    dialog.WireframeBox()->setChecked(true);
    EXPECT_TRUE(Renderer().m_wireframe);
    EXPECT_FALSE(dialog.SurfaceEdgesBox()->isEnabled());
    dialog.WireframeBox()->setChecked(false);
    EXPECT_TRUE(dialog.SurfaceEdgesBox()->isEnabled());
    dialog.done(IDCANCEL);
  }
  // One for the slider and one for each change of the wireframe box; cancelling adds none.
  EXPECT_EQ(redraws, 3);
  EXPECT_EQ(Renderer().GetLighting(), 80) << "Cancel keeps what the slider did";
  Paint(*view);
  EXPECT_EQ(Renderer().CompileCount(), compiled) << "the light and the display boxes compile nothing";
  // The face list must exist at this point, or finding it gone at the end would prove nothing.
  ASSERT_NE(Renderer().ListName(CGLRenderer::faceList), 0U);

  CLightingControlDlg dialog(Renderer(), [] {});
  dialog.AdjustZBox()->setChecked(true);
  // The elevation rule is applied on OK. It drops the compiled lists and the context state, so
  // nothing is compiled again until the next render.
  dialog.OnOK();
  EXPECT_EQ(GetSettingValues()->View3DAdjustUnassignedZ, 1);
  EXPECT_EQ(Renderer().ListName(CGLRenderer::faceList), 0U) << "the new rule compiles every list again";
  EXPECT_FALSE(Renderer().IsContextCreated());
}

TEST(ThreeDSnapshot, NamesCutTheTitleAndTakeTheFirstFreeNumber) {
  EXPECT_EQ(SnapshotTitle(QStringLiteral("/data/jobs/Site plan north area.zqd")), QStringLiteral("Site plan no"));
  EXPECT_EQ(SnapshotTitle(QStringLiteral("/data/jobs/Lot 4.zqd")), QStringLiteral("Lot 4"));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  EXPECT_EQ(BuildSnapshotName(folder.path(), QStringLiteral("Lot 4")), folder.filePath(QStringLiteral("Lot 4_00.jpg")));
  for (const char* taken : {"Lot 4_00.jpg", "Lot 4_01.jpg", "Lot 4_03.jpg"}) {
    QFile file(folder.filePath(QString::fromLatin1(taken)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // 00, 01 and 03 are taken, so the gap at 02 is used rather than the number after the highest.
  EXPECT_EQ(BuildSnapshotName(folder.path(), QStringLiteral("Lot 4")), folder.filePath(QStringLiteral("Lot 4_02.jpg")));
}

TEST(ThreeDSnapshot, AFileThatCannotBeWrittenGivesTheReasonAndLeavesNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  // A folder that is a file cannot take a snapshot, whoever runs the test.
  QFile blocker(folder.filePath(QStringLiteral("Snapshots")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString blocked = folder.filePath(QStringLiteral("Snapshots/Lot_00.jpg"));
  // WriteSnapshot returns the reason for a failure and an empty string on success. The path runs
  // through a plain file, so the write must fail.
  const QString error = WriteSnapshot(picture, blocked);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write the snapshot"))) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(blocked));
  // A null image is refused with a message too, even in a writable folder, and no empty file is
  // left behind.
  EXPECT_FALSE(WriteSnapshot(QImage(), folder.filePath(QStringLiteral("none.jpg"))).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("none.jpg"))));

  const QString good = folder.filePath(QStringLiteral("Lot_00.jpg"));
  EXPECT_EQ(WriteSnapshot(picture, good), QString());
  EXPECT_EQ(QImageReader(good).size(), QSize(40, 30));
}

}  // namespace three_d_view_commands_test
