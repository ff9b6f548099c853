// Start-up from the command line to the shown frame, ended by a timer on a
// clock the test moves by hand; the window placement kept in the registry.
#include "app/AutoSaveSession.h"
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CInstanceChecker.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroApp.h"
#include "app/ui/ViewAccessors.h"
#include "app/ui/FrameTestSupport.h"
#include "app/ui/WindowPlacement.h"
#include "app/ui/FrameCommandBars.h"
#include "app/ui/FrameFontCombo.h"
#include "config/Settings.h"
#include "controls/XComboBox.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/FontServices.h"
#include "app/ui/Startup.h"
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include "settings/toolbars/ToolbarTransfer.h"
#include "platform/Registry.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct AppFixture : ::testing::Test {
  void SetUp() override {
    // Each test starts on the factory settings; TearDown puts back what was found.
    GetConfiguration()->SetDefaults();
    // A failed ASSERT here makes gtest skip the test body, but TearDown still runs and restores
    // the settings.
    ASSERT_TRUE(folder.isValid());
    drawing = folder.filePath(QStringLiteral("plan.zqd"));
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "0" is the text for nothing stored, which ChoosePlacement answers with Unchanged. A
    // placement left by an earlier run could otherwise bring the frame up in normal size and break
    // the check for a maximised one.
    WriteRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), QStringLiteral("0"), true);
  }
  void TearDown() override { m_settings.Restore(); }

  // Constructed with the fixture, so before SetUp overwrites the configuration with the defaults.
  SettingsSnapshot m_settings;

  QTemporaryDir folder;
  QString drawing;
  RecordingFrameServices services;
  ManualTimerClock clock;
  tv::ScriptedMessageBoxService boxes;
  // Refers to boxes, so it must be declared after it: members are built in this order and
  // destroyed in reverse.
  tv::MessageBoxServiceScope scope{boxes};
};

}  // namespace

TEST_F(AppFixture, TimerEndsStartUpAndTheDrawingLoadsAfterTheFirstPaint) {
  CVantroApp app(&services, &clock);
  ASSERT_TRUE(app.InitInstance({drawing}));
  CMainFrame* frame = app.MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetVantroApp(), &app);
  EXPECT_EQ(GetMainFrame(), frame);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_TRUE(frame->IsStartupFinished());
  EXPECT_EQ(app.StartupFileText(), drawing);
  // The drawing's folder becomes the current drawing path, with a slash at the end.
  EXPECT_EQ(GetConfiguration()->GetDrawingPath(), folder.path() + QLatin1Char('/'));
  EXPECT_TRUE(frame->LoadsStartupFileAtFirstPaint());
  EXPECT_FALSE(services.cursorMarkerAllowed) << "held back until start-up ends";

  // Tests both sides of the limit: at 249 nothing has ended, and one more step to 250 ends
  // start-up.
  clock.Advance(249);
  EXPECT_FALSE(frame->IsEndOfStartupDone());
  clock.Advance(1);
  EXPECT_TRUE(frame->IsEndOfStartupDone());
  EXPECT_TRUE(services.cursorMarkerAllowed);
  EXPECT_EQ(services.zoomAlls, 1) << "an empty drawing is zoomed to all";
  EXPECT_EQ(services.focusViews, 0);
  // The view gets the focus in a later step of its own: not yet at 250, but once by 350.
  clock.Advance(100);
  EXPECT_EQ(services.focusViews, 1);

  // Stands in for the paint event. The flag falls at once; the load command is then looked for
  // only after the clock and the event queue have each had a turn.
  frame->OnViewFirstPaint();
  EXPECT_FALSE(frame->LoadsStartupFileAtFirstPaint());
  clock.Advance(100);
  QCoreApplication::processEvents();
  // Comparing the whole list also shows that the command was offered once and nothing else was.
  EXPECT_EQ(services.offered, std::vector<int>{kLoadStartupFilesCommand});
  app.ExitInstance();
  EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(AppFixture, MacroRunsAtOnceAndLeavesTheDrawingFolder) {
  // The folder a start without a drawing has: the configuration read first,
  // as the start reads it, so the test does not lean on an earlier one.
  tv::LoadConfiguration();
  const QString before = GetConfiguration()->GetDrawingPath();
  CVantroApp app(&services, &clock);
  // The switch comes before the file, so the macro must still be recognised when it is not the
  // first argument.
  ASSERT_TRUE(app.InitInstance({QStringLiteral("/NETOFF"), folder.filePath(QStringLiteral("go.zqm"))}));
  // Neither the clock nor a paint has moved things on here, so the command can only have been
  // routed inside InitInstance. A drawing's load is found in offered instead.
  EXPECT_EQ(services.routed, std::vector<int>{kLoadStartupFilesCommand}) << "sent before the frame is ready";
  EXPECT_FALSE(app.MainFrame()->LoadsStartupFileAtFirstPaint());
  EXPECT_EQ(GetConfiguration()->GetDrawingPath(), before);
  EXPECT_EQ(GetConfiguration()->NetworkOffline, 1);
}

TEST_F(AppFixture, WithoutFilesNothingIsLoaded) {
  CVantroApp app(&services, &clock);
  // An argument that is neither drawing nor macro is passed over, and the start still succeeds.
  ASSERT_TRUE(app.InitInstance({QStringLiteral("notes.txt")}));
  EXPECT_TRUE(app.StartupFileText().isEmpty());
  EXPECT_FALSE(app.MainFrame()->LoadsStartupFileAtFirstPaint());
  app.MainFrame()->OnViewFirstPaint();
  // Far beyond the 250 and 100 steps of a normal start, so a late load would show up in the lists
  // below.
  clock.Advance(1000);
  QCoreApplication::processEvents();
  EXPECT_TRUE(services.offered.empty());
  EXPECT_TRUE(services.routed.empty());
}

// The toolbar transfer file written on one machine, opened with the program
// on another, is taken into the registry store; any other ".key" file
// changes nothing and says why.
TEST_F(AppFixture, AToolbarTransferFileOpenedWithTheProgramIsTakenIn) {
  tv::Registry& registry = tv::ProgramRegistry();
  const QString key = ToolbarRegistryKey() + QStringLiteral("\\CommandBars");
  registry.WriteValue(key, QStringLiteral("Layout"), QStringLiteral("from the old machine"));
  const QString transfer = folder.filePath(kToolbarTransferFileName);
  ASSERT_TRUE(SaveToolbarTransferFile(transfer));
  // Once the file is saved, the key is removed, so the value read at the end can only have come
  // back through the transfer file.
  registry.DeleteKey(ToolbarRegistryKey());
  const QString other = folder.filePath(QStringLiteral("slides.key"));
  QFile file(other);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The space after \x04 is needed: a hex escape takes in every hex digit that follows, and the a
  // would become part of it.
  file.write("PK\x03\x04 a presentation");
  // Closing flushes the bytes to disk before the start reads the file.
  file.close();
  {
    CVantroApp app(&services, &clock);
    // Both files go into one start, and the boxes are expected in argument order. The refusal of
    // the second must not undo the first.
    ASSERT_TRUE(app.InitInstance({transfer, other}));
    EXPECT_TRUE(app.StartupFileText().isEmpty()) << "no drawing is opened for them";
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("The toolbars of ZNWToolBars.key were taken in. Exit and relaunch to see them."));
    EXPECT_EQ(boxes.Shown()[1].text,
              QStringLiteral("slides.key is not a toolbar transfer file. Nothing was changed."));
    app.ExitInstance();
  }
  // Read after the program has ended, so this also shows that ExitInstance did not overwrite the
  // imported value.
  EXPECT_EQ(registry.ReadValue(key, QStringLiteral("Layout")), QStringLiteral("from the old machine"));
}

TEST_F(AppFixture, TheTwentyFifthCopyIsRefusedAndTheTwentyFourthStarts) {
  // The checkers are kept in the vector because each has to stay alive to be counted.
  std::vector<std::unique_ptr<CInstanceChecker>> running;
  for (int i = 0; i < CVantroApp::kInstanceLimit - 1; ++i) {
    running.push_back(std::make_unique<CInstanceChecker>());
    // Check returns the number of running copies, this one included: with a limit of 24 the loop
    // gets 1 to 23, which leaves one place.
    ASSERT_EQ(running.back()->Check(CVantroApp::kInstanceLimit), i + 1);
  }
  {
    // Takes the last place and must still be in scope when the next copy starts, or that one would
    // be let in.
    CVantroApp twentyFourth(&services, &clock);
    ASSERT_TRUE(twentyFourth.InitInstance({}));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(ReadRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QString()),
              QStringLiteral("11.1.28"));

    CVantroApp twentyFifth(&services, &clock);
    EXPECT_FALSE(twentyFifth.InitInstance({}));
    EXPECT_EQ(twentyFifth.MainFrame(), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Only the beginning is compared; what follows the bracket is left open.
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral(
        "You have 24 instances of Trelvar running.\n\nPlease close one before launching a new instance.\n(")))
        << qPrintable(boxes.Shown()[0].text);
  }
}

TEST(WindowPlacement, StoredTextsAndWhatTheStartMakesOfThem) {
  using Kind = PlacementChoice::Kind;
  struct Case {
    const char* name;
    const char* stored;
    bool shift;
    Kind kind;
    QRect normal;
  };
  // The stored numbers are flags, show command, four values that stay -1 here, then left, top,
  // right and bottom. The last two are edges, not sizes: 10,20,810,620 gives a width of 810 - 10 =
  // 800 and a height of 620 - 20 = 600. Text that cannot be used leads to a maximised window,
  // while a lone "0" changes nothing.
  const Case cases[] = {
      {"nothing stored", "0", false, Kind::Unchanged, {}},
      {"normal", "0,1,-1,-1,-1,-1,10,20,810,620", false, Kind::Normal, QRect(10, 20, 800, 600)},
      {"stored maximised", "2,3,-1,-1,-1,-1,10,20,810,620", false, Kind::NormalThenMaximised, QRect(10, 20, 800, 600)},
      {"Shift held", "0,1,-1,-1,-1,-1,10,20,810,620", true, Kind::Maximised, {}},
      {"too narrow", "0,1,-1,-1,-1,-1,0,0,150,400", false, Kind::Maximised, {}},
      {"too low", "0,1,-1,-1,-1,-1,0,0,400,199", false, Kind::Maximised, {}},
      {"damaged", "0,1,x,-1,-1,-1,0,0,400,400", false, Kind::Maximised, {}},
      {"too few numbers", "0,1,0,0", false, Kind::Maximised, {}},
      {"empty", "", false, Kind::Maximised, {}},
  };
  for (const Case& c : cases) {
    const PlacementChoice choice = ChoosePlacement(QString::fromLatin1(c.stored), c.shift);
    EXPECT_EQ(choice.kind, c.kind) << c.name;
    EXPECT_EQ(choice.normal, c.normal) << c.name;
  }
  WindowPlacement p;
  p.flags = 2;
  p.showCmd = 3;
  p.left = 5;
  p.top = 6;
  p.right = 705;
  p.bottom = 506;
  EXPECT_EQ(FormatWindowPlacement(p), QStringLiteral("2,3,-1,-1,-1,-1,5,6,705,506"));
  // Formatting, parsing and formatting again must give the same text, so no field is lost or
  // swapped on the way.
  EXPECT_EQ(FormatWindowPlacement(*ParseWindowPlacement(FormatWindowPlacement(p))), FormatWindowPlacement(p));
}

TEST(WindowPlacement, FramePlacementSurvivesARestart) {
  ManualTimerClock clock;
  {
    CMainFrame frame(nullptr, &clock);
    frame.setGeometry(40, 50, 900, 700);
    frame.SaveScreenPosition();
  }
  // The right and bottom edges are stored: 40 + 900 = 940 and 50 + 700 = 750.
  EXPECT_EQ(ReadRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), QString()),
            QStringLiteral("0,1,-1,-1,-1,-1,40,50,940,750"));
  CMainFrame frame(nullptr, &clock);
  // Maximised beforehand, so that the restore has to clear this state as well as set the geometry.
  frame.setWindowState(Qt::WindowMaximized);
  frame.RestoreScreenPosition();
  EXPECT_FALSE(frame.isMaximized());
  EXPECT_EQ(frame.geometry(), QRect(40, 50, 900, 700));
  // This test has no fixture to tidy up after it, so it puts back the text for nothing stored
  // itself.
  WriteRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), QStringLiteral("0"), true);
}

TEST(Executable, HelpAndVersionPrintAndExitWithoutADisplay) {
  for (const char* request : {"--help", "--version"}) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Taken out of the child's environment only; this process keeps its own display settings.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.setProcessEnvironment(env);
    // The request comes after a drawing name, so it must be found at any place and win over
    // opening the file.
    run.start(QStringLiteral(TRELVAR_EXECUTABLE), {QStringLiteral("plan.zqd"), QString::fromLatin1(request)});
    ASSERT_TRUE(run.waitForFinished(60000)) << request;
    EXPECT_EQ(run.exitCode(), 0) << request;
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    if (QByteArray(request) == "--help")
      EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: trelvar"))) << qPrintable(out);
    else
      EXPECT_EQ(out.trimmed(), tv::VersionText());
  }
}

// The start loads the fonts of the configured font folder (the shipped ones
// copied in when it has fewer than three), and the text bar's font box lists
// them sorted with the current text font shown.
TEST_F(AppFixture, TheStartLoadsTheFontFolderIntoTheFontBox) {
  // Declared before the app, so the font services are there when it starts and outlive it.
  ScopedFontServices fonts;
  CVantroApp app(&services, &clock);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(fonts.GetFontsList().IsLoaded());
  QStringList listed = fonts.GetFontsList().GetNames();
  ASSERT_GE(listed.size(), CFontsList::kMinimumFonts);
  // Sorted without regard to case to match the order expected of the box; the order of GetNames is
  // not relied on.
  std::sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // The name is set in lower case, yet the box is expected to show the list's own spelling. Taking
  // the last entry keeps a box that merely shows its first one from passing when there are
  // several.
  GetSettingValues()->TextSettingsRecord.SetFontName(listed.back().toLower());
  XComboBox* box = app.MainFrame()->CommandBars().FontCombo().Combo();
  ASSERT_NE(box, nullptr);
  box->showPopup();  // looked at: brought up to date
  box->hidePopup();
  QStringList entries;
  for (int i = 0; i < box->count(); ++i)
    entries << box->itemText(i);
  EXPECT_EQ(entries, listed);
  EXPECT_EQ(box->currentText(), listed.back());
}

// A run killed with an untitled drawing: the next start says so and, on Yes,
// opens the copy in the empty first tab, still untitled and unsaved; the
// clean end then removes the copy.
TEST_F(AppFixture, TheStartOffersTheCopyAKilledRunLeftAndOpensIt) {
  // Declared outside the block because the path is checked again after the start and after the
  // exit.
  QString copy;
  {
    // What a killed run leaves: its folder, its list and its copy, and no lock of a running copy.
    AutoSaveSession killed(GetConfiguration()->GetAutoSaveSessionsFolder());
    ASSERT_TRUE(killed.IsStarted());
    CVantroDoc drawing;
    DrawingTransaction add = drawing.BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(3, 4), 0, 0, 0, 0));
    add.Commit();
    copy = killed.Folder() + QStringLiteral("Untitled.zqd");
    ASSERT_TRUE(drawing.SaveDrawingCopy(copy));
    // Enters the copy in the session's list under its untitled name, which the message box then
    // shows.
    ASSERT_TRUE(killed.NoteCopy(copy, AutoSaveSession::UntitledName(1)));
  }
  // Queued before the start because the question is asked inside InitInstance.
  boxes.QueueAnswer(IDYES);
  CVantroApp app(&services, &clock);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(
      QStringLiteral("Trelvar did not end normally, and it left an auto-save copy of\n\nUntitled\n\nauto-saved ")))
      << boxes.Shown()[0].text.toStdString();
  DrawingDocument& document = app.MainFrame()->Document();
  EXPECT_EQ(document.GetDrawingTabs().CountDrawingTabs(), 1);
  // The one line drawn above, which shows that the copy's contents were loaded and not just an
  // empty tab kept.
  EXPECT_EQ(document.GetObjects().GetSize(), 1);
  EXPECT_TRUE(document.GetPathName().isEmpty());
  EXPECT_TRUE(document.IsModified());
  // The recovered drawing is still unsaved, so the copy must outlast the start and go only at the
  // normal end.
  EXPECT_TRUE(QFileInfo::exists(copy)) << "gone before the drawing was saved";
  app.ExitInstance();
  EXPECT_FALSE(QFileInfo::exists(copy));
}
