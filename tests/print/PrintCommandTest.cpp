// "DP" driven as the user drives it: typed options and values, picks and
// keys move, scale and turn the paper over the drawing; Enter writes the
// PDF; Escape stores the placement and gives back what the command changed.
#include "support/ProgramHarness.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingTabColours.h"

#include "commands/CCommandProcessor.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "controls/FileDialogService.h"
#include "app/ui/CVantroView.h"
#include "entities/CLine.h"
#include "formats/HPGLImport.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "print/PenTableFile.h"
#include "print/Print3Command.h"
#include "print/PrintCommandDialogs.h"
#include "print/PrintPlotFile.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrinterDeviceSettings.h"
#include "support/GeometryExpectations.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>

namespace {

// A printer system with an empty list until a test fills names. With no names the command starts
// on PDF output; with names it starts on the first one, because the default printer is simply the
// head of the list.
class NoPrinters final : public PrinterSystem {
public:
  QStringList PrinterNames() const override { return names; }
  // QStringList::value gives an empty string when the list is empty, where at(0) would assert, so
  // the tests without a printer can still ask for the default.
  QString DefaultPrinterName() const override { return names.value(0); }
  // The same letter sheet for whatever device is asked about, orientation included: 0.25 + 8.0 +
  // 0.25 gives the width of 8.5 and 0.25 + 10.5 + 0.25 the height of 11. Margins seen in the tests
  // can therefore be told apart from a pair's own margins, such as the inch used further down.
  bool PageMetrics(const CPrinterDeviceSettings&, PrinterPageMetrics& out) const override {
    out = {{8.5, 11}, {8.0, 10.5}, {0.25, 0.25}};
    return true;
  }
  QStringList names;
};

// Answers the command's dialogs from its fields and records what each call was given, so a test
// sets the answers before it types a key and reads the records afterwards. Nothing here waits for
// a user.
class ScriptedPrintDialogs final : public PrintCommandDialogs {
public:
  // The path is recorded and handed back unchanged, and the second argument is left alone. A
  // rename answer therefore supplies no name of its own; the free name such as "Untitled (1).pdf"
  // has to come from the command.
  FileExists AskFileExists(QString& path, bool&) override {
    asked.append(path);
    return answer;
  }
  void ShowPdfFinished(const QString& path, const QString&) override { finished.append(path); }
  // The function returned is what the run calls as it draws, and true from it means abort. It
  // holds this, so the dialogs object must outlive the run. With abortAfter at 512 a call with 256
  // returns false and a call with 512 returns true; with abortAfter at 0 no count aborts.
  std::function<bool(qint64)> BeginProgress(const PrintProgressJob& job) override {
    jobs.push_back(job);
    return [this](qint64 drawn) {
      // The count is recorded before the scripted input runs. That input is moved out of duringRun
      // before it is called, so a progress call nested inside it finds nothing left to run and
      // cannot start it again.
      progress.push_back(drawn);
      // What the real progress lets through while it processes events.
      if (const std::function<void()> input = std::exchange(duringRun, nullptr))
        input();
      return abortAfter > 0 && drawn >= abortAfter;
    };
  }
  void EndProgress() override { ++ended; }
  // Two ways to answer. A queued step takes precedence and decides everything for its one showing.
  // With no step left, the colour map buttons are pressed, the page is recorded, and pageAnswer
  // confirms it or, when unset, cancels. A set-up that opens again after its one step is therefore
  // cancelled unless pageAnswer is set.
  bool PageSetup(PrintPageChoice& page) override {
    // A scripted set-up answers each showing in turn.
    if (!setupSteps.empty()) {
      // Recorded before the step edits it, so shownPages holds what the command offered and not
      // what the test chose.
      shownPages.push_back(page);
      // Copied, not referenced, since pop_front destroys the element. Taking it off the queue
      // before the call also lets a step queue another one without disturbing itself.
      const std::function<bool(PrintPageChoice&)> step = setupSteps.front();
      setupSteps.pop_front();
      return step(page);
    }
    // The colour map buttons, pressed in turn ("New..." when true).
    for (const bool makeNew : colorMapPresses) {
      // The presses are not used up here: the same list is pressed again at the next showing until
      // a test replaces or clears it.
      EXPECT_TRUE(page.editColorMap) << "the set-up offers the colour map buttons";
      if (page.editColorMap)
        page.editColorMap(makeNew);
    }
    // Recorded after the buttons were pressed, so a press that changes the page, such as one that
    // switches the colour map box on, shows in the record.
    shownPages.push_back(page);
    if (!pageAnswer)
      return false;
    // The answer's page and colour map box; the rest as shown.
    page.paperName = pageAnswer->paperName;
    page.landscape = pageAnswer->landscape;
    page.useColorMap = pageAnswer->useColorMap;
    return true;
  }
  // Records the colours offered and answers OK or Cancel without touching the pen table, so a
  // change of its rows seen by a test comes from the command itself.
  bool EditColorMap(const std::vector<int>& usedColors) override {
    colorMapShown.push_back(usedColors);
    return colorMapAnswer;
  }
  // The offered file name is recorded before the script may replace it. With no script set, the &&
  // stops at the empty function and the set-up counts as cancelled.
  bool PlotterSetup(QString& plotFile) override {
    plotterSetupsShown.append(plotFile);
    return plotterSetup && plotterSetup(plotFile);
  }
  // The plotter set-up's OK (true) with what it stores; none cancels it.
  std::function<bool(QString&)> plotterSetup;
  QStringList plotterSetupsShown;
  std::deque<std::function<bool(PrintPageChoice&)>> setupSteps;
  std::vector<bool> colorMapPresses;
  std::vector<std::vector<int>> colorMapShown;
  bool colorMapAnswer = true;
  // One entry for each showing, in order. Tests compare its size before and after a key to tell
  // whether the set-up opened, or opened twice.
  std::vector<PrintPageChoice> shownPages;
  // Empty means Cancel. Once filled it confirms each later showing that has no step, until it is
  // changed or reset.
  std::optional<PrintPageChoice> pageAnswer;
  FileExists answer = FileExists::kOverwrite;
  std::vector<PrintProgressJob> jobs;
  std::vector<qint64> progress;
  qint64 abortAfter = 0;
  std::function<void()> duringRun;  // called once, at the first progress
  int ended = 0;
  QStringList asked;
  QStringList finished;
};

// Extracted with the pdftotext tool; the "-" sends the text to standard output instead of a file,
// and options go ahead of the file name. If the tool cannot run the result is empty, so an
// expectation that looks for a word fails and does not pass by accident.
QByteArray PdfText(const QString& pdf, const QStringList& options = {}) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                options + QStringList{pdf, QStringLiteral("-")});
  process.waitForFinished(60000);
  return process.readAllStandardOutput();
}

// The box of the first word in points from the page's top left, from the reader's word list.
QRectF WordBox(const QByteArray& boxes, const QString& word) {
  // The word is escaped before it goes into the pattern, so a dot or bracket in it matches
  // literally. The closing tag follows it directly, so the whole word has to match: "Scale" does
  // not find "Scales".
  const QRegularExpression pattern(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
          .arg(QRegularExpression::escape(word)));
  const QRegularExpressionMatch m = pattern.match(QString::fromUtf8(boxes));
  // A word that is not found gives a null rectangle with its top at 0, which fails a check that
  // the word lies near the bottom of the page.
  if (!m.hasMatch())
    return {};
  // Built from two corners, top left and bottom right. For QRectF bottom() is then exactly the
  // yMax read, with no offset of one as the integer QRect has.
  return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// Each test gets a fresh fixture: a known configuration, scripted dialogs and printers, a
// temporary plot folder and a drawing of two crossing lines. Tests change only the settings they
// are about.
class PrintCommandTest : public ::testing::Test {
protected:
  // The dialogs and printers are installed first, then the print settings are put to neutral
  // values, so a result does not depend on what an earlier test or a stored configuration left
  // behind.
  void SetUp() override {
    SetPrinterSystem(&m_printers);
    SetPrintCommandDialogs(&m_dialogs);
    // The folder carries its closing slash, and PdfPath builds its string the same way. The tests
    // compare whole path strings, so the two have to agree character for character.
    m_harness.Set(&CConfiguration::PlotPath, m_plotDir.path() + QLatin1Char('/'));
    // Off, so Enter prints without a question. Tests about the question switch it on and queue the
    // answers for it.
    m_harness.Set(&CConfiguration::PrintMessage, 0);
    m_harness.Set(&CConfiguration::PrintToFile, 0);
    m_harness.Set(&CConfiguration::UsePrinterSettings, 0);
    // Zero stands for no stored scale and makes the command fit the sheet to the drawing; 1000 / 8
    // then gives the 1 : 125 that many tests expect.
    m_harness.Set(&CConfiguration::PrintScale, 0.0);
    m_harness.Set(&CConfiguration::Fit, 0);
    m_harness.Set(&CConfiguration::Rotate90, 0);
    m_harness.Set(&CConfiguration::RotateAng, 0.0);
    m_harness.Set(&CConfiguration::AlwaysCenter, 0);
    m_harness.Set(&CConfiguration::StampEnable, 0);
    m_harness.Set(&CConfiguration::ViewPDFMessage, 1);
    m_harness.Set(&CConfiguration::PrintOriginX, 0.0);
    m_harness.Set(&CConfiguration::PrintOriginY, 0.0);
    m_harness.Set(&CConfiguration::AllToBlack, 0);
    // This value and the next three are the opposite of what the preview sets while it runs (0, 0,
    // 1, 0). A test can therefore tell a value given back from one that was left as the preview
    // made it.
    m_harness.Set(&CConfiguration::ReferencePoints, 1);
    m_harness.Set(&CConfiguration::ConstructionPoints, 1);
    m_harness.Set(&CConfiguration::ManualEntryMode, 0);
    m_harness.Set(&CConfiguration::RestrictCursor, 1);
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    // A drawing 1000 wide and 500 high.
    m_harness.Objects().Add(
        std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1000, 500), 0, RGB(0, 0, 0), 0, 0));
    // The other diagonal of the same box, so the extents stay 1000 by 500. The tests count on
    // exactly two objects here, for instance 1002 in the progress test and two lines in the plot
    // file.
    m_harness.Objects().Add(
        std::make_unique<CLine>(CFPoint(0, 500), CFPoint(1000, 0), 0, RGB(0, 0, 0), 0, 0));
    // The lines went straight into the object list, so the document is told to work out its
    // extents again; fitting and centring depend on them.
    m_harness.Document().InvalidateExtents();
  }
  // Runs before the fixture's members are destroyed, so the installed pointers are cleared while
  // the objects they point to still exist.
  void TearDown() override {
    SetPrintCommandDialogs(nullptr);
    SetPrinterSystem(nullptr);
  }
  // Null when no command runs and also when another kind of command is current. The tests use it
  // both to reach the command and to check that it has ended.
  CPrint3Command* Print() { return dynamic_cast<CPrint3Command*>(m_harness.Processor().GetCurrentCommand()); }
  // Types the command as a user would and hands back the running command. EXPECT is used since the
  // ASSERT macros return without a value and do not compile in a function that returns a
  // reference. The reference holds only while the command runs, so it must not be used after the
  // Escape that ends it.
  CPrint3Command& StartPrint() {
    m_harness.TypeCommand(QStringLiteral("DP"));
    CPrint3Command* command = Print();
    EXPECT_NE(command, nullptr);
    return *command;
  }
  // "Untitled.pdf" is the name the command gives the output of a drawing that has not been saved,
  // as the tests without a name argument show.
  QString PdfPath(const QString& name = QStringLiteral("Untitled.pdf")) const {
    return m_plotDir.path() + QLatin1Char('/') + name;
  }

  // The harness is declared last and is therefore destroyed first, while the dialogs, the printers
  // and the plot folder it may still use are alive. Keep that order when adding members.
  NoPrinters m_printers;
  ScriptedPrintDialogs m_dialogs;
  QTemporaryDir m_plotDir;
  ProgramHarness m_harness;
};

// Checks the three starting placements. For the stored one the origin is the lower left corner of
// the printable area: at scale 48 it runs from 10 to 10 + 8 * 48 = 394 and from 20 to 20 + 10.5 *
// 48 = 524.
TEST_F(PrintCommandTest, StartsFittedOrAtTheStoredScaleAndOrigin) {
  struct Case {
    const char* name;
    double storedScale;
    int fit;
    CFPoint storedOrigin;
    double scale;
    CFRect printed;
  };
  // The page without a printer is letter with quarter-inch margins: 8 by 10.5 printable.
  const Case cases[] = {
      // 1000 / 8 is the larger quotient; the paper is centred on the drawing.
      {"no scale: fitted", 0.0, 0, {}, 125.0, CFRect(0, 250 - 656.25, 1000, 250 + 656.25)},
      {"fit asked", 48.0, 1, {3, 4}, 125.0, CFRect(0, 250 - 656.25, 1000, 250 + 656.25)},
      {"stored scale and origin", 48.0, 0, {10, 20}, 48.0, CFRect(10, 20, 10 + 384, 20 + 504)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for each case before the command starts, since the Escape at the end of the previous
    // case stored that case's scale and origin.
    GetConfiguration()->PrintScale = c.storedScale;
    GetConfiguration()->Fit = c.fit;
    GetConfiguration()->PrintOriginX = c.storedOrigin.x;
    GetConfiguration()->PrintOriginY = c.storedOrigin.y;
    CPrint3Command& print = StartPrint();
    EXPECT_DOUBLE_EQ(print.Placement().GetPrintScale(), c.scale);
    ExpectNearRect(print.Placement().GetPrintedArea(), c.printed, 1e-9);
    // The paper is the printed area grown by the margins at the scale.
    const CFRect paper = print.Placement().GetPaperRect();
    // At 125 the paper is 8.5 * 125 = 1062.5 wide against a printed area of 1000, which leaves
    // 31.25 on either side: the quarter-inch margin at that scale.
    EXPECT_NEAR(paper.Width(), 8.5 * c.scale, 1e-9);
    EXPECT_NEAR(paper.Height(), 11.0 * c.scale, 1e-9);
    m_harness.PressEscape();
    EXPECT_EQ(Print(), nullptr);
  }
}

// Drives the scale, origin and centre options by text alone, with \r as Enter and \x1b as Escape,
// then checks that the Escape ending the command writes the same placement into the configuration.
TEST_F(PrintCommandTest, TypedOptionsPlaceTheSheetAndEscapeStoresIt) {
  struct Case {
    const char* name;
    const char* typed;
    double scale;
    CFPoint origin;
  };
  // The fitted sheet starts at y = 250 - 656.25 = -406.25, and a case that types no origin keeps
  // it. Centring at scale 10 puts half the printed area, 8 * 10 / 2 = 40 and 10.5 * 10 / 2 = 52.5,
  // to the left of and below the drawing's centre (500, 250), so the origin is (460, 197.5).
  const Case cases[] = {
      // A new scale keeps the origin of the fitted sheet.
      {"scale entry", "S96\r", 96.0, {0, 250 - 656.25}},
      {"scale, then a typed origin", "S10\rO5,5\r", 10.0, {5, 5}},
      {"a negative scale is refused", "S-20\r\x1b", 125.0, {0, 250 - 656.25}},
      {"a zero scale is refused and Escape backs out", "S0\r\x1b", 125.0, {0, 250 - 656.25}},
      {"origin then Escape puts the paper back", "S10\rO\x1b", 10.0, {0, 250 - 656.25}},
      {"centre after a move", "S10\rO5,5\rC", 10.0, {500 - 40, 250 - 52.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case stored its scale on Escape. Without this reset the next start would take
    // it over instead of fitting, and the expected 125 would not come out.
    GetConfiguration()->PrintScale = 0.0;
    GetConfiguration()->AlwaysCenter = 0;
    CPrint3Command& print = StartPrint();
    m_harness.Type(QString::fromLatin1(c.typed));
    m_harness.ProcessEvents();
    // The same object must still be current: an Escape inside the typed text steps back out of an
    // entry and does not end the command. This is checked first because print is used right after.
    ASSERT_EQ(Print(), &print);
    EXPECT_EQ(print.GetSubState(), QString());
    EXPECT_DOUBLE_EQ(print.Placement().GetPrintScale(), c.scale);
    ExpectNearPoint(print.Placement().GetOrigin(), c.origin, 1e-9);
    m_harness.PressEscape();
    ASSERT_EQ(Print(), nullptr);
    // Now read from the configuration, after the command is gone. The refused entries have to
    // leave 125 here, not the rejected number.
    EXPECT_DOUBLE_EQ(GetConfiguration()->PrintScale, c.scale);
    EXPECT_NEAR(GetConfiguration()->PrintOriginX, c.origin.x, 1e-9);
    EXPECT_NEAR(GetConfiguration()->PrintOriginY, c.origin.y, 1e-9);
  }
}

TEST_F(PrintCommandTest, APickEntersOriginModeTheSecondPlacesThePaper) {
  GetConfiguration()->PrintScale = 10.0;
  CPrint3Command& print = StartPrint();
  // Done after the start, since the preview sets its own window on the paper. With a window of
  // only 20 by 15 a screen pixel covers little of the drawing, so a click lands close to its world
  // point and the tolerance of 0.02 holds.
  m_harness.ShowWorld(CFRect(0, 0, 20, 15));
  // The first pick only switches origin mode on; its own position does not place the paper.
  m_harness.Click({2, 2});
  EXPECT_TRUE(print.IsOriginMode());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), &print);
  // The pointer passes another point on the way. The origin checked below is that of the second
  // click, (6, 7), so a mere move does not fix the paper.
  m_harness.MoveTo({4, 3});
  m_harness.Click({6, 7});
  EXPECT_FALSE(print.IsOriginMode());
  ExpectNearPoint(print.Placement().GetOrigin(), {6, 7}, 0.02);
  m_harness.PressEscape();
}

TEST_F(PrintCommandTest, EndingGivesBackTheEnvironmentItChanged) {
  StartPrint();
  // The frame goes into print preview with the command and back with its end.
  EXPECT_EQ(m_harness.PrintModes(), std::vector<int>{1});
  // While the preview runs the points and cursor limits are off.
  EXPECT_EQ(GetConfiguration()->ReferencePoints, 0);
  EXPECT_EQ(GetConfiguration()->ConstructionPoints, 0);
  // The one of the four that goes on and not off while the preview runs, so it must come back as
  // 0.
  EXPECT_EQ(GetConfiguration()->ManualEntryMode, 1);
  EXPECT_EQ(GetConfiguration()->RestrictCursor, 0);
  m_harness.PressEscape();
  // The list holds both calls, 1 at the start and 0 at the end, so a second switch in either
  // direction would fail too. The extra parentheses keep the comma inside the braces from
  // splitting the macro's arguments.
  EXPECT_EQ(m_harness.PrintModes(), (std::vector<int>{1, 0}));
  EXPECT_EQ(GetConfiguration()->ReferencePoints, 1);
  EXPECT_EQ(GetConfiguration()->ConstructionPoints, 1);
  EXPECT_EQ(GetConfiguration()->ManualEntryMode, 0);
  EXPECT_EQ(GetConfiguration()->RestrictCursor, 1);
}

// The preview zooms to the paper; whichever way the print ends, the view
// shows the window it showed before, and "ZP" still goes where it went.
TEST_F(PrintCommandTest, EndingGivesBackTheViewsWindow) {
  // A scripted service answers message boxes, so the printed case cannot stop at a box that waits
  // for a user.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  const struct {
    const char* name;
    const char* typed;  // after the start, before the Escape that ends it
  } cases[] = {
      {"cancelled", ""},
      {"zoomed in the preview", "ZI"},
      {"printed", "\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two windows in a row give the view a known previous window as well as a current one. Both
    // are read back below and not taken from these numbers, as the view may fit a rectangle to its
    // own proportions.
    m_harness.ShowWorld(CFRect(0, 0, 1000, 500));
    m_harness.ShowWorld(CFRect(100, 50, 300, 200));
    const CViewWorld& world = m_harness.View().GetViewWorld();
    // A copy, while world is a reference to the live view. The later comparisons therefore set the
    // window of that moment against the one before the print.
    const CFRect shown = world.GetWorldRect();
    const CFRect previous = m_harness.View().GetPrevWorldRect();
    StartPrint();
    m_harness.Type(QString::fromLatin1(c.typed));
    m_harness.ProcessEvents();
    // Zooming and printing both leave the command running, so the single Escape below is what ends
    // it in each case.
    ASSERT_NE(Print(), nullptr);
    EXPECT_NE(world.GetWorldRect(), shown) << "the preview shows the paper";
    m_harness.PressEscape();
    ASSERT_EQ(Print(), nullptr);
    ExpectNearRect(world.GetWorldRect(), shown, 1e-9);
    ExpectNearRect(m_harness.View().GetPrevWorldRect(), previous, 1e-9);
  }
}

// Covers the two key combinations, which act at once, and the typed letter, which acts only after
// a wait.
TEST_F(PrintCommandTest, RotationKeysAndTheTypedToggle) {
  CPrint3Command& print = StartPrint();
  const double start = print.GetRotationAngle();
  // Four presses come back to the starting angle but leave rotation switched on: the angle and the
  // switch are separate states.
  for (int i = 0; i < 4; ++i)
    m_harness.PressKey(Qt::Key_R, Qt::ShiftModifier);
  EXPECT_TRUE(print.IsRotationOn());
  EXPECT_DOUBLE_EQ(print.GetRotationAngle(), start);
  m_harness.PressKey(Qt::Key_R, Qt::ControlModifier);
  EXPECT_NEAR(print.GetRotationAngle(), M_PI / 2, 1e-12);
  // A quarter turn fits the 1000 by 500 drawing upright: 500 / 8 and 1000 / 10.5.
  m_harness.Type(QStringLiteral("F"));
  // Upright, the drawing needs 500 / 8 = 62.5 across and 1000 / 10.5 = 95.24 along the sheet. The
  // larger quotient wins, as it does for the unturned sheet.
  EXPECT_NEAR(print.Placement().GetPrintScale(), 1000.0 / 10.5, 1e-9);

  // The typed "R" waits for a possible "D" before it toggles.
  m_harness.Type(QStringLiteral("R"));
  // Still on directly after the letter, because the toggle is waiting on a timer. The test moves
  // the timers past kRotateWaitMs with 50 ms to spare and does not sleep.
  EXPECT_TRUE(print.IsRotationOn());
  m_harness.AdvanceTimers(CPrint3Command::kRotateWaitMs + 50);
  EXPECT_FALSE(print.IsRotationOn());
  // A "D" inside the wait takes the place of the toggle. Rotation was off before, so it would read
  // on after the timers if the "R" had still counted on its own.
  m_harness.Type(QStringLiteral("RD"));
  m_harness.AdvanceTimers(CPrint3Command::kRotateWaitMs + 50);
  EXPECT_FALSE(print.IsRotationOn());
  m_harness.PressEscape();
  EXPECT_EQ(GetConfiguration()->Rotate90, 0);
}

// Each row types a path through the menus and checks two things: the menu the command is in
// afterwards, and the setting that changed. The state string is empty at the top and "T" in the
// options.
TEST_F(PrintCommandTest, MenusToggleTheirSettingsAndStepBack) {
  struct Case {
    const char* name;
    const char* typed;
    const char* stateAfter;
    // A pointer to member, so a row can name the field that the loop reads with ->* from the
    // current settings.
    int Settings::*setting;
    int expected;
  };
  // Some letters go back to the top and others stay in the options, so a maintainer who changes a
  // menu has to change its row. The stamp part row switches on the time and expects the enable
  // setting to follow, though the row never typed it.
  const Case cases[] = {
      {"all to black returns to the top", "TA", "", &Settings::AllToBlack, 1},
      {"stamp enable returns to the options", "TSE", "T", &Settings::StampEnable, 1},
      {"a stamp part switches the stamp on", "TST", "T", &Settings::StampEnable, 1},
      {"the date steps to month first", "TSD", "T", &Settings::StampDateMDY, 1},
      {"the stamp size steps", "TSZ", "T", &Settings::StampSize, 2},
      {"the PDF view note", "TPV", "T", &Settings::ViewPDFMessage, 0},
      {"start message", "TM", "", &Settings::PrintMessage, 1},
      {"an unknown letter backs out", "TQ", "", &Settings::AllToBlack, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture and the command changes these settings for good, so the starting
    // values are written again before each start.
    GetConfiguration()->AllToBlack = 0;
    GetConfiguration()->StampEnable = 0;
    GetConfiguration()->StampTime = 0;
    GetConfiguration()->StampDateMDY = 0;
    GetConfiguration()->StampDateDMY = 0;
    GetConfiguration()->StampSize = 1;
    GetConfiguration()->ViewPDFMessage = 1;
    GetConfiguration()->PrintMessage = 0;
    CPrint3Command& print = StartPrint();
    m_harness.Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(print.GetSubState(), QString::fromLatin1(c.stateAfter));
    EXPECT_EQ(GetSettingValues()->*c.setting, c.expected);
    GetConfiguration()->PrintMessage = 0;
    // A row that ends in the options needs two Escapes, one to reach the top and one to end the
    // command; a row that ends at the top needs one. The third finds no print command and does no
    // harm to the check.
    m_harness.Type(QStringLiteral("\x1b\x1b\x1b"));
    EXPECT_EQ(Print(), nullptr);
  }
}

// Numbers typed under the options are taken as they are when valid, while a negative one is
// replaced by a fixed default and not refused.
TEST_F(PrintCommandTest, ValueEntriesTakeTheirNumbersAndMendBadOnes) {
  struct Case {
    const char* typed;
    double Settings::*setting;
    double expected;
  };
  const Case cases[] = {
      {"TW2.5\r", &Settings::LineWidthMultiplier, 2.5},
      {"TW-3\r", &Settings::LineWidthMultiplier, 1.0},
      {"TL0.5\r", &Settings::PrintedLineWidth, 0.5},
      {"TL-1\r", &Settings::PrintedLineWidth, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Neither starting value equals a default. A rejected -3 that ended at 1.5 would mean the old
    // value was kept, where 1.0 shows that the default was put in; likewise 0.35 against 0.25.
    GetConfiguration()->LineWidthMultiplier = 1.5;
    GetConfiguration()->PrintedLineWidth = 0.35;
    CPrint3Command& print = StartPrint();
    m_harness.Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(print.GetSubState(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(GetSettingValues()->*c.setting, c.expected);
    m_harness.Type(QStringLiteral("\x1b\x1b"));
  }
  // The rotation angle entry in degrees.
  CPrint3Command& print = StartPrint();
  m_harness.Type(QStringLiteral("TR30\r"));
  EXPECT_NEAR(print.GetRotationAngle(), M_PI / 6, 1e-12);
  // Stored in radians as soon as the entry is accepted, before the command ends: 30 degrees is pi
  // / 6.
  EXPECT_NEAR(GetSettingValues()->RotateAng, M_PI / 6, 1e-12);
  m_harness.Type(QStringLiteral("\x1b\x1b"));
}

// Checks the exact wording of the texts, so a changed prompt has to be changed here too. The
// stored scale and origin have easily recognised values, so a number in the wrong place stands
// out.
TEST_F(PrintCommandTest, PromptsOfTheStates) {
  GetConfiguration()->PrintScale = 48.0;
  GetConfiguration()->PrintOriginX = 10.0;
  GetConfiguration()->PrintOriginY = 20.0;
  CPrint3Command& print = StartPrint();
  EXPECT_EQ(print.GetPrompt(),
            QStringLiteral("_[O]rigin(10.00,20.00)   [S]cale(1:48.0000)   [R]otate0(off)   [F]it  [C]enter   "
                           "--...op[T]ions"));
  EXPECT_EQ(print.GetTitle(),
            QStringLiteral("Drawing Print      ---     page-set[U]p: < PDF  **  Paper size: 8.50 x 11.00 >"));
  // Only the beginning is compared: on the print command this line goes on to a memory figure that
  // differs from run to run.
  EXPECT_TRUE(print.GetOptionLine().startsWith(QStringLiteral("[RET]=Print  [ESC]=cancel  -- printer-s[E]ttings")));
  m_harness.Type(QStringLiteral("S"));
  EXPECT_EQ(print.GetOptionLine(), QStringLiteral("[RET]=accept  --  1 unit on paper = 48.0000 real world units"));
  // The Escape leaves the scale entry without a value, then "T" and "S" open the options and the
  // stamp menu. Each text below belongs to the state just entered.
  m_harness.Type(QStringLiteral("\x1bTS"));
  EXPECT_EQ(print.GetPrompt(),
            QStringLiteral("_[E]nable(off)  [F]ilename()  [D]ate()  [T]ime()  [S]cale()  [L]ocation()"));
  EXPECT_EQ(print.GetOptionLine(), QStringLiteral("[RET]=accept   Text.si[Z]e(small)"));
  m_harness.Type(QStringLiteral("\x1b\x1b\x1b"));
}

// Answers the print question first with No and then with Yes on the same command, then reads the
// finished PDF back to find the stamp and its place on the page.
TEST_F(PrintCommandTest, EnterWritesThePdfWithItsStampAfterTheQuestion) {
  // Only the scale part of the stamp is on. The file name, date and time would vary between runs
  // or add words, and the text checked below has to stand alone.
  GetConfiguration()->StampEnable = 1;
  GetConfiguration()->StampFilename = 0;
  GetConfiguration()->StampDateMDY = 0;
  GetConfiguration()->StampDateDMY = 0;
  GetConfiguration()->StampTime = 0;
  GetConfiguration()->StampScale = 1;
  GetConfiguration()->PrintMessage = 1;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CPrint3Command& print = StartPrint();
  boxes.QueueAnswer(IDNO);
  m_harness.Type(QStringLiteral("\r"));
  // ASSERT, since the next lines index into the list. One box is expected, and after the No no
  // file may exist.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Printer :  PDF\n\nDrawing :  ")));
  EXPECT_TRUE(boxes.Shown()[0].text.endsWith(QStringLiteral("Print drawing?")));
  EXPECT_FALSE(QFile::exists(PdfPath()));

  boxes.QueueAnswer(IDYES);
  m_harness.Type(QStringLiteral("\r"));
  // The command's own result text is printed on failure, which tells a refused print from one
  // written somewhere else.
  ASSERT_TRUE(QFile::exists(PdfPath())) << print.GetLastResult().toStdString();
  EXPECT_EQ(print.GetLastResult(), QStringLiteral("PDF file saved to: ") + PdfPath());
  EXPECT_EQ(m_dialogs.finished, QStringList{PdfPath()});
  EXPECT_TRUE(PdfText(PdfPath()).contains("Scale 1 : 125")) << PdfText(PdfPath()).toStdString();
  // Small, centred along the bottom edge of the 612 by 792 point page.
  const QRectF scale = WordBox(PdfText(PdfPath(), {QStringLiteral("-bbox")}), QStringLiteral("Scale"));
  // 72 / 12 is 6 points, twice that is 12, so the word has to begin below 780 on a page 792 points
  // high. The tool measures from the top, so a larger number is further down.
  EXPECT_GT(scale.top(), 792 - 72 / 12.0 * 2);
  EXPECT_LT(scale.bottom(), 792.0);
  // Half of 612 is 306. The word may start between 226 and 306, that is left of the centre by up
  // to 80 points, as the first word of a centred line does.
  EXPECT_NEAR(scale.left(), 306 - 40, 40);
  // The command stays for another print.
  EXPECT_EQ(Print(), &print);
  m_harness.PressEscape();
}

// Three prints from one running command, each with another answer to the file-exists question. The
// old file holds a text that is no PDF, so reading it back shows whether it was replaced.
TEST_F(PrintCommandTest, AnExistingFileIsOverwrittenRenamedOrLeftAsTheUserSays) {
  QFile old(PdfPath());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  CPrint3Command& print = StartPrint();

  m_dialogs.answer = PrintCommandDialogs::FileExists::kCancel;
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(m_dialogs.asked, QStringList{PdfPath()});
  QFile check(PdfPath());
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("old"));
  check.close();

  // The scripted dialog leaves the path as it was, so the number in brackets is the command's own
  // way to a free name. The original file stays in place for the overwrite below.
  m_dialogs.answer = PrintCommandDialogs::FileExists::kRename;
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_TRUE(QFile::exists(PdfPath(QStringLiteral("Untitled (1).pdf"))));

  m_dialogs.answer = PrintCommandDialogs::FileExists::kOverwrite;
  m_harness.Type(QStringLiteral("\r"));
  // A PDF begins with "%PDF", so this tells the new file from the old text without depending on
  // the rest of its bytes.
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_TRUE(check.readAll().startsWith("%PDF"));
  EXPECT_EQ(Print(), &print);
  m_harness.PressEscape();
}

// One Enter asks "Print drawing?" once: a Yes, then the file-exists
// warning answered Overwrite, prints and asks nothing more.
TEST_F(PrintCommandTest, OverwritingAnExistingFileAsksThePrintQuestionOnce) {
  GetConfiguration()->PrintMessage = 1;
  QFile old(PdfPath());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CPrint3Command& print = StartPrint();
  m_dialogs.answer = PrintCommandDialogs::FileExists::kOverwrite;
  boxes.QueueAnswer(IDYES);
  boxes.QueueAnswer(IDYES);  // a second question would print once more
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  // Counted by the ending of the text and not by the number of boxes, so a box about something
  // else does not disturb the result.
  int questions = 0;
  for (const auto& shown : boxes.Shown())
    questions += shown.text.endsWith(QStringLiteral("Print drawing?")) ? 1 : 0;
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(m_dialogs.asked, QStringList{PdfPath()});
  EXPECT_EQ(m_dialogs.jobs.size(), 1u) << "one run";
  EXPECT_EQ(m_dialogs.finished, QStringList{PdfPath()});
  QFile check(PdfPath());
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_TRUE(check.readAll().startsWith("%PDF"));
  EXPECT_EQ(Print(), &print);

  // Keys that reach the view while the run lets waiting input through
  // neither ask again nor end the command under the run.
  m_dialogs.jobs.clear();
  // Enter and Escape arrive from inside the progress call, while the run is still on the stack.
  // Ending the command at that point would destroy the object whose function is running.
  m_dialogs.duringRun = [this] { m_harness.Type(QStringLiteral("\r\x1b")); };
  boxes.QueueAnswer(IDYES);
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  // The list of shown boxes is not cleared in between, so this count takes in the first Enter as
  // well: one question then and one now make 2. The jobs were cleared, so they count this run
  // alone.
  questions = 0;
  for (const auto& shown : boxes.Shown())
    questions += shown.text.endsWith(QStringLiteral("Print drawing?")) ? 1 : 0;
  EXPECT_EQ(questions, 2) << "one question for each Enter before the runs";
  EXPECT_EQ(m_dialogs.jobs.size(), 1u) << "no second run inside the first";
  EXPECT_EQ(Print(), &print) << "the Escape typed during the run did not end the command";
  m_harness.PressEscape();
}

// Covers an aborted run: how often the run reports, what it says about the job and that the old
// file survives.
TEST_F(PrintCommandTest, TheProgressCountsTheObjectsAndAnAbortLeavesTheOldFile) {
  // Enough objects for several questions of the run.
  for (int i = 0; i < 1000; ++i)
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(i, 0), CFPoint(i, 500), 0, RGB(0, 0, 0), 0, 0));
  m_harness.Document().InvalidateExtents();
  QFile old(PdfPath());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  CPrint3Command& print = StartPrint();
  // The run reports every 256 objects, so 512 aborts at the second report. Of the 1000 lines added
  // and the fixture's two, 1002 in all, the rest is not drawn, and no report for 768 arrives.
  m_dialogs.abortAfter = 512;
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(m_dialogs.jobs.size(), 1u);
  EXPECT_EQ(m_dialogs.jobs[0].objects, 1002);
  EXPECT_EQ(m_dialogs.jobs[0].file, PdfPath());
  EXPECT_EQ(m_dialogs.progress, (std::vector<qint64>{256, 512}));
  // The progress is closed on an abort too, exactly once; otherwise a real progress window would
  // stay open after the command has gone on.
  EXPECT_EQ(m_dialogs.ended, 1);
  EXPECT_EQ(print.GetLastResult(), QStringLiteral("Print aborted: ") + PdfPath());
  EXPECT_TRUE(m_dialogs.finished.isEmpty());
  // The old text must be intact after the abort, so the unfinished output may not have replaced
  // the file the user had.
  QFile check(PdfPath());
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("old"));
  m_harness.PressEscape();
}

TEST_F(PrintCommandTest, ALoadedPairBringsItsPrinterAndItsPaper) {
  // Two names, so the command starts on a real printer, the first one. The pair is written for the
  // second, which makes the change visible in the title once it is loaded.
  m_printers.names = {QStringLiteral("Office Laser"), QStringLiteral("Plotter B")};
  CPrintSettingsFiles files;
  CPrinterDeviceSettings device(files.Folder());
  device.SetDevice(QStringLiteral("Plotter B"));
  CPrintSettingsText text;
  PrintSettingsValues values;
  // Zero is the success result of writing a pair. It is asserted, since the load typed below would
  // otherwise have nothing to find.
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("Wide"), device, text, values), 0);
  CPrint3Command& print = StartPrint();
  EXPECT_FALSE(print.IsPdfOutput());
  EXPECT_TRUE(print.GetTitle().contains(QStringLiteral("< Office Laser  **")));
  // "E" opens the printer settings, "L" asks for a pair to load and the name follows. Loading by
  // name also switches the use of printer settings on, which the fixture had off.
  m_harness.Type(QStringLiteral("ELWide\r"));
  EXPECT_EQ(print.GetSubState(), QString());
  EXPECT_EQ(GetSettingValues()->PrinterSettingsName, QStringLiteral("Wide"));
  EXPECT_EQ(GetSettingValues()->UsePrinterSettings, 1);
  EXPECT_TRUE(print.GetTitle().contains(QStringLiteral("< Plotter B  **  Paper size: 8.50 x 11.00 >")));
  // The printer's own margins: a quarter inch on every side.
  EXPECT_EQ(print.Placement().GetMargins(), (PrintMargins{0.25, 0.25, 0.25, 0.25}));
  m_harness.PressEscape();
}

TEST_F(PrintCommandTest, PageSetUpTurnsAndResizesTheSheet) {
  GetConfiguration()->PrintScale = 10.0;
  CPrint3Command& print = StartPrint();
  // Cancelled: nothing changes.
  m_harness.Type(QStringLiteral("U"));
  // The list of shown pages grows for a cancelled set-up too, which makes it possible to check
  // what was offered before an answer exists.
  ASSERT_EQ(m_dialogs.shownPages.size(), 1u);
  EXPECT_EQ(m_dialogs.shownPages[0].paperName, QStringLiteral("Letter"));
  EXPECT_FALSE(m_dialogs.shownPages[0].landscape);
  EXPECT_EQ(print.Placement().GetPaperSize(), CFPoint(8.5, 11));

  // From here on the set-up is confirmed. Only the page and the colour map box of the answer are
  // copied into the page shown; its other values stay as the command offered them.
  m_dialogs.pageAnswer.emplace();
  m_dialogs.pageAnswer->paperName = QStringLiteral("A4");
  m_dialogs.pageAnswer->landscape = true;
  m_harness.Type(QStringLiteral("U"));
  // A4 is 297 by 210 mm, so landscape gives 11.69 by 8.27 inches. The long side must be x, which
  // shows that the sheet was turned and not just renamed.
  EXPECT_NEAR(print.Placement().GetPaperSize().x, 297 / 25.4, 0.01);
  EXPECT_NEAR(print.Placement().GetPaperSize().y, 210 / 25.4, 0.01);
  // The printable width is the paper less two quarter-inch margins, 11.69 - 0.5 = 11.19 inches, or
  // about 111.9 drawing units at scale 10.
  EXPECT_NEAR(print.Placement().GetPrintedArea().Width(), (297 / 25.4 - 0.5) * 10, 0.1);
  EXPECT_TRUE(print.GetTitle().endsWith(QStringLiteral("page-set[U]p:.<.PDF..**..Paper.size:.11.69.x.8.27.>")));
  EXPECT_EQ(GetSettingValues()->Landscape, 1);
  m_harness.Type(QStringLiteral("\r"));
  // The PDF's page is the one set up.
  QProcess info;
  info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {PdfPath()});
  ASSERT_TRUE(info.waitForFinished(60000));
  const QByteArray pages = info.readAllStandardOutput();
  // In points of 1/72 inch, 297 mm is 841.9 and 210 mm is 595.3, so the page in the file is the
  // turned A4 rounded to whole points.
  EXPECT_TRUE(pages.contains("842 x 595 pts")) << pages.toStdString();
  m_harness.PressEscape();
}

// Follows the colour map through the set-up's New and Edit buttons, then through the box confirmed
// off and on. The cases run in order and build on each other's state.
TEST_F(PrintCommandTest, ThePageSetUpEditsAndSwitchesTheColorMap) {
  // A line in colour 12 beside the fixture's black ones gives the drawing two colours, and the
  // colour list offered for editing must have exactly that many.
  m_harness.Objects().Add(
      std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 0, ColorIndexToRGB(12), 0, 0));
  // The trailing space is there on purpose: the page shown later has to carry the name as "Pens",
  // without it.
  m_harness.Set(&CConfiguration::PenTableName, QStringLiteral("Pens "));
  m_harness.Set(&CConfiguration::UsePenTable, 0);
  m_harness.Set(&CConfiguration::AllToBlack, 1);
  CConfiguration& configuration = *GetConfiguration();
  // The table and its switches are kept aside because the cases below empty the one and depend on
  // the other, and both are shared by the whole program.
  CTemp::Saver<std::vector<PenTableItem>> keptTable{&configuration.PenTable};
  CTemp::Saver<PenTableSwitches> keptSwitches{&CurrentPenTableSwitches()};
  CurrentPenTableSwitches().mapColors = 1;
  // Three empty rows, so a cleared map (0 rows) can be told from one that was kept (3 rows).
  configuration.PenTable.assign(3, PenTableItem{});
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  StartPrint();

  struct Case {
    const char* name;
    bool makeNew;
    int boxAnswer;  // the clear-out question; 0: not asked
    bool dialogOk;
    size_t rowsAfter;
    int useAfter;
    int allToBlackAfter;
  };
  // With No to the clear-out question the colour dialog does not open at all, so its scripted OK
  // has no effect in that row. Only the last row clears the table, switches the map on and
  // switches all-to-black off.
  const Case cases[] = {
      {"New, but the user keeps the map", true, IDNO, true, 3, 0, 1},
      {"Edit cancelled", false, 0, false, 3, 0, 1},
      {"New clears the map, OK switches it on", true, IDYES, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_dialogs.colorMapPresses = {c.makeNew};
    m_dialogs.colorMapAnswer = c.dialogOk;
    const size_t shown = m_dialogs.colorMapShown.size();
    const size_t asked = boxes.Shown().size();
    if (c.boxAnswer != 0)
      boxes.QueueAnswer(c.boxAnswer);
    // No page answer is set yet, so the set-up itself ends in Cancel. What its colour map buttons
    // did stays in force all the same.
    m_harness.Type(QStringLiteral("U"));
    EXPECT_EQ(boxes.Shown().size(), asked + (c.boxAnswer != 0 ? 1 : 0));
    // One more colour dialog in the rows that reach it; the row answered No stays at the same
    // number.
    EXPECT_EQ(m_dialogs.colorMapShown.size(), shown + (c.boxAnswer == IDNO ? 0 : 1));
    EXPECT_EQ(configuration.PenTable.size(), c.rowsAfter);
    EXPECT_EQ(configuration.UsePenTable, c.useAfter);
    EXPECT_EQ(configuration.AllToBlack, c.allToBlackAfter);
    EXPECT_EQ(m_dialogs.shownPages.back().useColorMap, c.useAfter != 0) << "the box follows the dialog's OK";
  }
  EXPECT_EQ(m_dialogs.shownPages.back().colorMapName, QStringLiteral("Pens"));
  ASSERT_FALSE(m_dialogs.colorMapShown.empty());
  const std::vector<int>& listed = m_dialogs.colorMapShown.back();
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_NE(std::find(listed.begin(), listed.end(), 12), listed.end()) << "the dialog lists the drawing's colours";

  // The set-up's box confirmed off switches the map off; on loads it again.
  m_dialogs.colorMapPresses.clear();
  m_dialogs.pageAnswer.emplace();
  m_dialogs.pageAnswer->paperName = QStringLiteral("Letter");
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(configuration.UsePenTable, 0);
  std::vector<PenTableItem> saved(6);
  // Six rows against the table emptied above, with output colour 9 in the last: finding them after
  // the box is switched on proves that the map was read from its file. The width is half a
  // millimetre given in inches.
  saved[5] = {5, 0.5 / 25.4, 9, -1};
  ASSERT_TRUE(SavePenTable(QStringLiteral("Pens"), configuration.GetColorMapFolder(), saved, {0, 1}));
  m_dialogs.pageAnswer->useColorMap = true;
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(configuration.UsePenTable, 1);
  ASSERT_EQ(configuration.PenTable.size(), 6u);
  EXPECT_EQ(configuration.PenTable[5].OutputColor, 9);
  // The colour map folder is not one of this test's own, so the file is taken away again and
  // cannot answer for a later test.
  QFile::remove(CompletePenTablePath(QStringLiteral("Pens"), configuration.GetColorMapFolder()));
  m_harness.PressEscape();
}

// The set-up's file buttons do not act while the set-up is open. It closes with an action, a timer
// runs that action, and then the set-up opens again. The steps of this test depend on the printer,
// the pair and the files that the steps before them left.
TEST_F(PrintCommandTest, ThePageSetUpsSettingsButtonsRunAfterItClosesThenItOpensAgain) {
  // A data folder of the test's own: the pairs listed are these alone.
  QTemporaryDir data;
  CTemp::Saver<QString> keptData{&GetConfiguration()->DataFolder};
  GetConfiguration()->DataFolder = data.path() + QLatin1Char('/');
  m_printers.names = {QStringLiteral("Office Laser"), QStringLiteral("Wide Plotter")};
  CPrintSettingsFiles files;
  const QDir folder(files.Folder());
  CPrinterDeviceSettings device(files.Folder());
  CPrintSettingsText text;
  PrintSettingsValues values;
  // Two pairs that differ in printer, orientation and colour map. After a load, each of these
  // shows which pair was really applied and whether its values came along.
  device.SetDevice(QStringLiteral("Office Laser"));
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("Plotter A"), device, text, values), 0);
  device.SetDevice(QStringLiteral("Wide Plotter"));
  device.SetOrientation(2);
  values.colorMap = QStringLiteral("Wide");
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("plotter B"), device, text, values), 0);
  std::vector<PenTableItem> table(4);
  table[3] = {3, 0.5 / 25.4, 9, -1};
  // A pen table outside the colour map folder, and below a copy of a settings file outside the
  // settings folder. The first may be loaded from there; the second must be refused.
  const QString elsewhere = data.path() + QStringLiteral("/Mine.gpt");
  ASSERT_TRUE(SavePenTable(elsewhere, QString(), table, {0, 1}));
  QFile::copy(folder.filePath(QStringLiteral("Plotter A.prb")), data.path() + QStringLiteral("/Plotter A.prb"));
  m_harness.Set(&CConfiguration::PrinterSettingsName, QStringLiteral("Plotter A"));
  m_harness.Set(&CConfiguration::UsePrinterSettings, 1);
  m_harness.Set(&CConfiguration::UsePenTable, 0);
  m_harness.Set(&CConfiguration::PenTableName, QStringLiteral("Default"));
  m_harness.Set(&CConfiguration::Landscape, 0);
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<std::vector<PenTableItem>> keptTable{&configuration.PenTable};
  ScriptedFileDialogService fileDialogs;
  FileDialogServiceScope fileScope{fileDialogs};
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  CPrint3Command& print = StartPrint();

  using Action = PrintPageChoice::Action;
  struct Case {
    const char* name;
    Action action;
    QString listChoice;  // the list's pick with kLoadByName
    std::optional<QString> fileAnswer;  // the file dialog; none: cancelled or not shown
    int boxAnswer;  // 0: no question expected
    QString settingsAfter;
    bool landscapeAfter;  // the pair of the wide plotter, turned
    QString requestTitle;  // empty: no file dialog
  };
  // Each row starts from the state the row before it left. The first picks the pair of the wide
  // plotter, which is why the file dialog of the second row names "Wide Plotter" and the later
  // ones "Office Laser".
  const Case cases[] = {
      {"the list's pick", Action::kLoadByName, QStringLiteral("plotter B"), std::nullopt, 0,
       QStringLiteral("plotter B"), true, QString()},
      {"loaded from the folder", Action::kLoadFromFile, QString(), folder.filePath(QStringLiteral("Plotter A.prb")),
       0, QStringLiteral("Plotter A"), false, QStringLiteral("Load  ( Device: Wide Plotter )")},
      {"a load cancelled", Action::kLoadFromFile, QString(), std::nullopt, 0, QStringLiteral("Plotter A"), false,
       QStringLiteral("Load  ( Device: Office Laser )")},
      {"a pair outside the folder is refused", Action::kLoadFromFile, QString(),
       data.path() + QStringLiteral("/Plotter A.prb"), IDOK, QStringLiteral("Plotter A"), false,
       QStringLiteral("Load  ( Device: Office Laser )")},
      {"saved under a new name", Action::kSaveToFile, QString(), folder.filePath(QStringLiteral("New Pair.prb")), 0,
       QStringLiteral("New Pair"), false, QStringLiteral("Save  ( Device: Office Laser )")},
      {"an existing pair kept on No", Action::kSaveToFile, QString(), folder.filePath(QStringLiteral("plotter B.prb")),
       IDNO, QStringLiteral("New Pair"), false, QStringLiteral("Save  ( Device: Office Laser )")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t shown = m_dialogs.shownPages.size();
    const size_t requested = fileDialogs.Requests().size();
    const size_t asked = boxes.Shown().size();
    // Read before the row runs, by a lambda called on the spot. The bytes are compared at the end
    // of the row, so a row that only loads, or is answered No, is caught if it writes the pair.
    const QByteArray pairB = [&folder] {
      QFile f(folder.filePath(QStringLiteral("plotter B.pra")));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // One step for one showing: it picks the action and confirms. The set-up that opens afterwards
    // finds no step and no page answer and is cancelled, which ends the round. The row is held by
    // reference, which is fine as the step runs within this turn of the loop.
    m_dialogs.setupSteps.push_back([&c](PrintPageChoice& page) {
      page.action = c.action;
      if (!c.listChoice.isEmpty())
        page.settingsName = c.listChoice;
      return true;
    });
    if (c.fileAnswer)
      fileDialogs.QueueAnswer(*c.fileAnswer);
    if (c.boxAnswer != 0)
      boxes.QueueAnswer(c.boxAnswer);
    // The key only shows and closes the set-up. The file dialog's answer is already queued, yet no
    // request may have arrived until the timers are moved on in the next lines.
    m_harness.Type(QStringLiteral("U"));
    EXPECT_EQ(fileDialogs.Requests().size(), requested) << "no file dialog while the set-up closes";
    m_harness.AdvanceTimers(CPrint3Command::kDialogActionsMs + 50);
    // Two more showings: the one that chose the action and the one after it. Asserted, since the
    // last entry is read below as the reopened page.
    ASSERT_EQ(m_dialogs.shownPages.size(), shown + 2) << "the set-up opens again";
    EXPECT_EQ(fileDialogs.Requests().size(), requested + (c.requestTitle.isEmpty() ? 0 : 1));
    if (!c.requestTitle.isEmpty()) {
      const FileDialogRequest& request = fileDialogs.Requests().back();
      EXPECT_EQ(request.title, c.requestTitle);
      EXPECT_EQ(request.filter, QStringLiteral("Printer Settings (*.prb)|*.prb;*.prb||"));
      // Compared as QDir, so a closing slash in one of the two paths makes no difference.
      EXPECT_EQ(QDir(request.initialFolder), folder);
    }
    EXPECT_EQ(boxes.Shown().size(), asked + (c.boxAnswer != 0 ? 1 : 0));
    EXPECT_EQ(configuration.PrinterSettingsName, c.settingsAfter);
    EXPECT_EQ(configuration.UsePrinterSettings, 1);
    EXPECT_EQ(configuration.Landscape, c.landscapeAfter ? 1 : 0);
    EXPECT_EQ(configuration.PrinterDevice,
              c.landscapeAfter ? QStringLiteral("Wide Plotter") : QStringLiteral("Office Laser"));
    const PrintPageChoice& reopened = m_dialogs.shownPages.back();
    EXPECT_EQ(reopened.settingsName, c.settingsAfter);
    // The list of pairs ends with a blank entry, whatever the number of pairs before it.
    EXPECT_EQ(reopened.settingsNames.back(), QStringLiteral(" "));
    QFile b(folder.filePath(QStringLiteral("plotter B.pra")));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), pairB) << "a pair not saved to stays as it was";
  }
  EXPECT_EQ(m_dialogs.shownPages.back().settingsNames,
            (QStringList{QStringLiteral("New Pair"), QStringLiteral("Plotter A"), QStringLiteral("plotter B"),
                         QStringLiteral(" ")}));
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("New Pair.pra"))));
  EXPECT_EQ(files.GetPrintSettingsDevice(QStringLiteral("New Pair")), QStringLiteral("Office Laser"));
  EXPECT_EQ(m_dialogs.shownPages[0].settingsNames,
            (QStringList{QStringLiteral("Plotter A"), QStringLiteral("plotter B"), QStringLiteral(" ")}));
  // The list's pick brought the pair's own colour map name along.
  EXPECT_EQ(m_dialogs.shownPages[1].colorMapName, QStringLiteral("Wide"));

  // "Update Settings File" writes the pair under its name; the set-up comes back.
  QFile::remove(folder.filePath(QStringLiteral("New Pair.prb")));
  // The pair's .prb file was just removed, so finding it again after the update proves that this
  // action wrote it. The changed mark is on while the set-up is confirmed and off once the pair
  // has been saved.
  m_dialogs.setupSteps.push_back([](PrintPageChoice& page) {
    EXPECT_TRUE(page.settingsModified) << "a set-up confirmed changes the settings";
    page.action = Action::kSaveUnderName;
    return true;
  });
  m_harness.Type(QStringLiteral("U"));
  m_harness.AdvanceTimers(CPrint3Command::kDialogActionsMs + 50);
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("New Pair.prb"))));
  EXPECT_FALSE(print.AreSettingsChanged());
  EXPECT_FALSE(m_dialogs.shownPages.back().settingsModified);

  // "Load Color Map": any folder, switched on and read.
  m_dialogs.setupSteps.push_back([](PrintPageChoice& page) {
    page.action = Action::kLoadColorMap;
    return true;
  });
  // Queued before the key because the file dialog opens only when the timer fires, by which time
  // the test no longer has a chance to answer.
  fileDialogs.QueueAnswer(elsewhere);
  m_harness.Type(QStringLiteral("U"));
  m_harness.AdvanceTimers(CPrint3Command::kDialogActionsMs + 50);
  const FileDialogRequest& request = fileDialogs.Requests().back();
  EXPECT_EQ(request.title, QStringLiteral("Load Color Map"));
  EXPECT_EQ(request.filter, QStringLiteral("Pen Table Files (*.gpt)|*.gpt||"));
  EXPECT_EQ(QDir(request.initialFolder), QDir(configuration.GetColorMapFolder()));
  // A map from another folder is kept under its full path. The four rows with output colour 9 in
  // the last are those written to that file at the start of the test.
  EXPECT_EQ(configuration.PenTableName, elsewhere);
  EXPECT_EQ(configuration.UsePenTable, 1);
  ASSERT_EQ(configuration.PenTable.size(), 4u);
  EXPECT_EQ(configuration.PenTable[3].OutputColor, 9);
  EXPECT_TRUE(m_dialogs.shownPages.back().useColorMap);

  // The list's colour maps; a pick is read at once, the set-up stays closed.
  std::vector<PenTableItem> plans(2);
  plans[1] = {1, 0.3 / 25.4, 5, -1};
  ASSERT_TRUE(SavePenTable(QStringLiteral("Plans"), configuration.GetColorMapFolder(), plans, {0, 1}));
  ASSERT_TRUE(SavePenTable(QStringLiteral("Wide"), configuration.GetColorMapFolder(), table, {0, 1}));
  QStringList listed;
  // No action is set here, only another colour map name. That alone makes the command read the
  // map, and since there is no action to run the set-up is not shown a second time.
  m_dialogs.setupSteps.push_back([&listed](PrintPageChoice& page) {
    listed = page.colorMapNames;
    page.colorMapName = QStringLiteral("Plans");
    return true;
  });
  const size_t shown = m_dialogs.shownPages.size();
  m_harness.Type(QStringLiteral("U"));
  m_harness.AdvanceTimers(CPrint3Command::kDialogActionsMs + 50);
  EXPECT_EQ(m_dialogs.shownPages.size(), shown + 1);
  // In this list the blank entry comes first, unlike in the list of settings pairs, where it is
  // last.
  EXPECT_EQ(listed, (QStringList{QStringLiteral(" "), QStringLiteral("Plans"), QStringLiteral("Wide")}));
  EXPECT_EQ(configuration.PenTableName, QStringLiteral("Plans"));
  ASSERT_EQ(configuration.PenTable.size(), 2u);
  EXPECT_EQ(configuration.PenTable[1].OutputColor, 5);
  m_harness.PressEscape();
}

// Resets the margins a pair brought along, then switches the output to a file and back, and
// finally checks the same box when no printer exists.
TEST_F(PrintCommandTest, ThePageSetUpResetsThePairsMarginsAndSwitchesPrintToFile) {
  QTemporaryDir data;
  CTemp::Saver<QString> keptData{&GetConfiguration()->DataFolder};
  GetConfiguration()->DataFolder = data.path() + QLatin1Char('/');
  m_printers.names = {QStringLiteral("Office Laser")};
  CPrintSettingsFiles files;
  CPrinterDeviceSettings device(files.Folder());
  device.SetDevice(QStringLiteral("Office Laser"));
  CPrintSettingsText text;
  text.margins = {1.0, 1.0, 1.0, 1.0};
  text.hasMargins = true;
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("Wide Margins"), device, text, PrintSettingsValues()), 0);
  m_harness.Set(&CConfiguration::PrinterSettingsName, QStringLiteral("Wide Margins"));
  m_harness.Set(&CConfiguration::UsePrinterSettings, 1);
  CPrint3Command& print = StartPrint();
  // An inch on each side leaves 8.5 - 2 = 6.5 by 11 - 2 = 9. This is asserted first, because the
  // reset below proves nothing unless the pair's margins were in force.
  ASSERT_EQ(print.Placement().GetPrintableSize(), CFPoint(6.5, 9.0)) << "the pair's inch margins";

  struct Step {
    const char* name;
    bool resetMargins;
    bool printToFile;
    bool pdfAfter;
    CFPoint printableAfter;
  };
  // The printer's own margins are a quarter inch; so are the PDF's.
  const Step steps[] = {
      {"margins reset", true, false, false, {8.0, 10.5}},
      {"to a file", false, true, true, {8.0, 10.5}},
      {"to the printer again", false, false, false, {8.0, 10.5}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The second and third steps do not ask for a reset and still expect 8 by 10.5, so the margins
    // reset in the first step have to last.
    m_dialogs.setupSteps.push_back([&step](PrintPageChoice& page) {
      EXPECT_FALSE(page.printToFileFixed) << "a printer is there";
      page.resetMargins = step.resetMargins;
      page.printToFile = step.printToFile;
      return true;
    });
    m_harness.Type(QStringLiteral("U"));
    EXPECT_EQ(print.IsPdfOutput(), step.pdfAfter);
    EXPECT_EQ(GetSettingValues()->PrintToFile, step.printToFile ? 1 : 0);
    EXPECT_EQ(print.Placement().GetPrintableSize(), step.printableAfter);
  }
  m_harness.PressEscape();

  // Without a printer the PDF is the only output: the box cannot turn it off.
  m_printers.names.clear();
  // A new command, as the printer list has just been emptied. The last step above left the
  // print-to-file setting at 0, which is the value this part starts from and expects to keep.
  StartPrint();
  m_dialogs.setupSteps.push_back([](PrintPageChoice& page) {
    EXPECT_TRUE(page.printToFileFixed);
    EXPECT_FALSE(page.printToFile);
    page.printToFile = true;
    return true;
  });
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(GetSettingValues()->PrintToFile, 0) << "the setting is not switched by a box that was not offered";
  m_harness.PressEscape();
}

// Works the real set-up dialog instead of the scripted one: presses its save button, then checks
// that the file dialog comes after it has closed and that it reopens with the new pair listed.
TEST_F(PrintCommandTest, TheSystemPageSetUpsSaveButtonSavesOnceItHasClosedAndOpensItAgain) {
  QTemporaryDir data;
  CTemp::Saver<QString> keptData{&GetConfiguration()->DataFolder};
  GetConfiguration()->DataFolder = data.path() + QLatin1Char('/');
  m_printers.names = {QStringLiteral("Office Laser")};
  // With output to a file the device is named PDF although a printer exists, which is what the
  // save dialog's title shows. The name set in the next line has to be offered there as the file
  // name.
  m_harness.Set(&CConfiguration::PrintToFile, 1);
  m_harness.Set(&CConfiguration::PrinterSettingsName, QStringLiteral("Mine"));
  // The program's own set-up, worked as a user would.
  SetPrintCommandDialogs(nullptr);
  ScriptedFileDialogService fileDialogs;
  FileDialogServiceScope fileScope{fileDialogs};
  const QDir folder(CPrintSettingsFiles().Folder());
  fileDialogs.QueueAnswer(folder.filePath(QStringLiteral("Kept.prb")));
  int shown = 0;
  QStringList listed;
  // The real set-up is modal and holds the key call until it closes. The answer is therefore
  // queued beforehand with a zero timer, which fires inside the dialog's own event loop. Call this
  // before whatever opens the set-up.
  const auto answer = [&shown, &listed](bool save) {
    QTimer::singleShot(0, [&shown, &listed, save] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      ++shown;
      // Emptied at each showing, so the list checked at the end is that of the second showing, in
      // which the new pair must appear.
      listed.clear();
      if (auto* list = dialog->findChild<QComboBox*>(QStringLiteral("PrinterSettingsList")))
        for (int i = 0; i < list->count(); ++i)
          listed.append(list->itemText(i));
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (save && button->text() == QStringLiteral("Save/Create Printer Settings File ..."))
          button->click();
      // Without this a set-up that was not closed by its save button would stay open and the test
      // would hang in it. When the button has closed it already, there is nothing to reject.
      if (dialog->isVisible())
        dialog->reject();
    });
  };
  StartPrint();
  answer(true);
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(fileDialogs.Requests().empty()) << "no file dialog over the set-up";
  // Queued before the timers move on: the reopened set-up is modal too and would otherwise block
  // here.
  answer(false);
  m_harness.AdvanceTimers(CPrint3Command::kDialogActionsMs + 50);
  EXPECT_EQ(shown, 2) << "the set-up opens again";
  ASSERT_EQ(fileDialogs.Requests().size(), 1u);
  EXPECT_FALSE(fileDialogs.Requests()[0].open);
  EXPECT_EQ(fileDialogs.Requests()[0].title, QStringLiteral("Save  ( Device: PDF )"));
  EXPECT_EQ(fileDialogs.Requests()[0].initialFileName, QStringLiteral("Mine"));
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Kept.pra"))));
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Kept.prb"))));
  EXPECT_EQ(GetSettingValues()->PrinterSettingsName, QStringLiteral("Kept"));
  EXPECT_EQ(listed, (QStringList{QStringLiteral("Kept"), QStringLiteral(" ")})) << "the new pair is listed";
  m_harness.PressEscape();
}

// With a macro active the print command holds the macro back for a number of ticks so that the
// output can finish; the same command typed by the user has no such delay.
TEST_F(PrintCommandTest, AMacroStartedPrintWaitsItsDelayAfterTheOutput) {
  // Marks a macro as running for the length of a block. The destructor also sets the continue flag
  // to 1, so a failure in the middle of the wait does not leave the macro processor held for the
  // tests that follow.
  struct MacroRuns {
    MacroRuns() { GetMacroProcessor().SetActive(true); }
    ~MacroRuns() {
      GetMacroProcessor().SetActive(false);
      GetMacroProcessor().SetContinue(1);
    }
  };
  m_harness.Set(&CConfiguration::PrintDelay, 3);
  {
    // Declared before the start, since the command already has its delay of 3 directly after it.
    const MacroRuns macro;
    CPrint3Command& print = StartPrint();
    EXPECT_EQ(print.GetPrintDelayLeft(), 3);
    EXPECT_TRUE(print.GetOptionLine().endsWith(QStringLiteral("  --  Please wait (3)")))
        << print.GetOptionLine().toStdString();
    m_harness.Type(QStringLiteral("\r"));
    EXPECT_TRUE(QFile::exists(PdfPath())) << "the output is not held back";
    // Three ticks, the macro held until the last.
    for (int left = 2; left >= 0; --left) {
      EXPECT_EQ(GetMacroProcessor().GetContinue(), 0) << left;
      m_harness.AdvanceTimers(CPrint3Command::kPrintDelayTickMs + 50);
      EXPECT_EQ(print.GetPrintDelayLeft(), left);
    }
    EXPECT_EQ(GetMacroProcessor().GetContinue(), 1);
    EXPECT_FALSE(print.GetOptionLine().contains(QStringLiteral("Please wait")));
    m_harness.PressEscape();
  }
  // Typed by the user: no delay.
  CPrint3Command& print = StartPrint();
  EXPECT_EQ(print.GetPrintDelayLeft(), 0);
  EXPECT_FALSE(print.GetOptionLine().contains(QStringLiteral("Please wait")));
  m_harness.PressEscape();
}

// Fast redraw leaves the drawing's objects out of the preview. The test paints the view and counts
// the pixels of one red line.
TEST_F(PrintCommandTest, FastRedrawShowsThePaperAndTheDrawingsBoxOnly) {
  // The line lies inside the box of the fixture's two, so the extents and the fitted sheet stay as
  // they were. Those two are black and add nothing to the count.
  m_harness.Objects().Add(
      std::make_unique<CLine>(CFPoint(100, 100), CFPoint(900, 400), 0, RGB(255, 0, 0), 0, 0));
  m_harness.Document().InvalidateExtents();
  const auto redPixels = [this] {
    m_harness.View().PaintNow();
    m_harness.View().PaintNow();
    // Converted to a format without transparency, so pixel() gives opaque values that can be
    // compared directly with qRgb.
    const QImage image = m_harness.View().GetBackingImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return count;
  };
  CPrint3Command& print = StartPrint();
  // The paper and the drawing's box must have corners to draw; this keeps the check for no red
  // pixels from passing on a preview that has nothing to show.
  const size_t outline = print.OutlineCorners(true).size() + print.OutlineCorners(false).size();
  ASSERT_GT(outline, 0u);
  EXPECT_GT(redPixels(), 0);
  m_harness.Type(QStringLiteral("Z"));
  EXPECT_TRUE(print.GetPrompt().endsWith(QStringLiteral("[F]ast.redraw(off)"))) << print.GetPrompt().toStdString();
  m_harness.Type(QStringLiteral("F"));
  EXPECT_TRUE(print.IsFastRedraw());
  EXPECT_EQ(print.GetSubState(), QString()) << "the menu closes";
  // Exactly zero: with fast redraw on not even a part of the red line may be painted. The count
  // taken before and the one after switching back show that the line is normally visible.
  EXPECT_EQ(redPixels(), 0) << "no drawing object is painted";
  m_harness.Type(QStringLiteral("Z"));
  EXPECT_TRUE(print.GetPrompt().endsWith(QStringLiteral("[F]ast.redraw(ON)")));
  m_harness.Type(QStringLiteral("F"));
  EXPECT_FALSE(print.IsFastRedraw());
  EXPECT_GT(redPixels(), 0);
  m_harness.PressEscape();
}

// Answers the reset question with No and then with Yes. The settings file of the default pair is
// removed on Yes and left alone on No.
TEST_F(PrintCommandTest, ShiftUResetsTheDefaultPairWhenTheUserSaysYes) {
  m_printers.names = {QStringLiteral("Office Laser")};
  CPrintSettingsFiles files;
  const QString pra = QDir(files.Folder()).filePath(QStringLiteral("Default.pra"));
  // Opening a file for writing does not create its folder, and no earlier step of this test has
  // done so.
  QDir().mkpath(files.Folder());
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  StartPrint();
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    // Written afresh in each round with a printer that does not exist, so a device name found at
    // the end cannot come from this file.
    QFile stale(pra);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("Device = Gone Printer\r\n");
    stale.close();
    boxes.QueueAnswer(answer);
    m_harness.PressKey(Qt::Key_U, Qt::ShiftModifier);
    EXPECT_TRUE(boxes.Shown().back().text.endsWith(QStringLiteral("Reset default printer now?")));
    EXPECT_EQ(QFile::exists(pra), answer == IDNO);
  }
  // Built again from the default printer, the pair is written at the end.
  m_harness.PressEscape();
  EXPECT_EQ(files.GetPrintSettingsDevice(QStringLiteral("Default")), QStringLiteral("Office Laser"));
}

// The command may read the pair it works with but must not write it back at its end. To show this
// the file is changed behind the running command, which is then put through an options entry, a
// save under another name and an Escape.
TEST_F(PrintCommandTest, SettingsPairsOnDiskChangeOnlyWhenTheUserSavesThem) {
  m_printers.names = {QStringLiteral("Office Laser")};
  CPrintSettingsFiles files;
  CPrinterDeviceSettings device(files.Folder());
  device.SetDevice(QStringLiteral("Office Laser"));
  CPrintSettingsText text;
  PrintSettingsValues values;
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("Plotter A"), device, text, values), 0);
  GetConfiguration()->UsePrinterSettings = 1;
  m_harness.Set(&CConfiguration::PrinterSettingsName, QStringLiteral("Plotter A"));
  GetConfiguration()->PrintToFile = 1;

  StartPrint();
  // Another copy of the program writes the pair while this print runs.
  const QString pra = QDir(files.Folder()).filePath(QStringLiteral("Plotter A.pra"));
  // Overwritten after the start, when the command has had its chance to read the pair. The text is
  // no valid pair, so any write by the command would replace it visibly.
  QFile other(pra);
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("written by the other copy\r\n");
  other.close();
  m_harness.Type(QStringLiteral("TC-2\r"));
  // The literal is split after the Escape because "E" is a hexadecimal digit: in one piece "\x1bE"
  // would be read as the single character 0x1BE. The Escape leaves the options; "ES" then saves
  // under the name that follows.
  m_harness.Type(
      QStringLiteral("\x1b"
                     "ESMine\r"));
  m_harness.PressEscape();
  ASSERT_EQ(Print(), nullptr);

  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  EXPECT_EQ(other.readAll(), QByteArray("written by the other copy\r\n"));
  // The pair saved under a new name is kept as saved.
  EXPECT_TRUE(QFile::exists(QDir(files.Folder()).filePath(QStringLiteral("Mine.pra"))));
  EXPECT_TRUE(QFile::exists(QDir(files.Folder()).filePath(QStringLiteral("Mine.prb"))));
  EXPECT_EQ(GetSettingValues()->PrinterSettingsName, QStringLiteral("Mine"));
  // The end records the printer last used as the pair "Default".
  EXPECT_EQ(files.GetPrintSettingsDevice(QStringLiteral("Default")), QStringLiteral("Office Laser"));
}

// The confirmation's last line before the question names the colour map and what it maps. The
// settings and the file change between questions while one command keeps running, so the text has
// to be made anew at each Enter.
TEST_F(PrintCommandTest, TheConfirmationNamesTheColorMapAndWhatItMaps) {
  struct Case {
    const char* name;
    int usePenTable;
    int mapColors;  // -1: no file of that name
    const char* line;
  };
  const Case cases[] = {
      {"map off", 0, 1, "Color Map : off"},
      {"colour map", 1, 1, "Color Map : Pens (Color)"},
      {"width map", 1, 0, "Color Map : Pens (Pen Width)"},
      {"no such file", 1, -1, "Color Map : Pens"},
  };
  m_harness.Set(&CConfiguration::PenTableName, QStringLiteral("Pens"));
  m_harness.Set(&CConfiguration::UsePenTable, 0);
  GetConfiguration()->PrintMessage = 1;
  const QString folder = GetConfiguration()->GetColorMapFolder();
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  StartPrint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed in each round, so the row with -1 finds no file and not the one from the row before.
    QFile::remove(CompletePenTablePath(QStringLiteral("Pens"), folder));
    if (c.mapColors >= 0) {
      PenTableSwitches switches;
      switches.mapColors = c.mapColors;
      // Saved without any rows: only the switch in the file decides between "Color" and "Pen
      // Width".
      ASSERT_TRUE(SavePenTable(QStringLiteral("Pens"), folder, {}, switches));
    }
    GetConfiguration()->UsePenTable = c.usePenTable;
    const std::size_t before = boxes.Shown().size();
    // The No keeps the command at the question, so nothing is printed and the next row can ask
    // again.
    boxes.QueueAnswer(IDNO);
    m_harness.Type(QStringLiteral("\r"));
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    // The ending is compared with the question attached. "Color Map : Pens" alone would otherwise
    // also be found in the lines that add what the map does.
    EXPECT_TRUE(boxes.Shown().back().text.endsWith(QString::fromLatin1(c.line) + QStringLiteral("\n\nPrint drawing?")))
        << boxes.Shown().back().text.toStdString();
  }
  QFile::remove(CompletePenTablePath(QStringLiteral("Pens"), folder));
  m_harness.PressEscape();
}

// The plot command shares the preview with the print command but has its own titles, its own page
// area and no part in the "Default" pair. The second half starts a normal print to show that the
// pair is written there.
TEST_F(PrintCommandTest, PlotTakesThePlotterRoadAndLeavesTheDefaultPairAlone) {
  m_printers.names = {QStringLiteral("Office Laser")};
  // No plotter set up, here or in the set-up file an earlier plot kept.
  QFile::remove(PrintPlotFilePath(*GetConfiguration()));
  m_harness.Set(&CConfiguration::PlotterDevice, QString());
  CPrintSettingsFiles files;
  // The folder is shared by the whole run: an earlier print may have left the pair.
  QFile::remove(QDir(files.Folder()).filePath(QStringLiteral("Default.pra")));
  QFile::remove(QDir(files.Folder()).filePath(QStringLiteral("Default.prb")));
  m_harness.Set(&CConfiguration::PreviewWhiteBackground, 1);
  // Taken before the start, with the white preview background switched on, so a background changed
  // by the plot command would differ from it.
  const COLORREF background = GetConfiguration()->BackgroundColor;
  m_harness.TypeCommand(QStringLiteral("PL"));
  auto* plot = dynamic_cast<CPlotCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->IsPlotMode());
  // The preview keeps the view's own background on the plotter road.
  EXPECT_EQ(GetConfiguration()->BackgroundColor, background);
  // Without a plotter set up the page area is the starting 8 by 10.5.
  EXPECT_NEAR(plot->Placement().GetPrintableSize().x, 8.0, 1e-12);
  EXPECT_NEAR(plot->Placement().GetPrintableSize().y, 10.5, 1e-12);
  struct Case {
    const char* typed;  // from the top
    const char* title;
    const char* prompt;  // empty: not checked
    const char* options;
  };
  // The typed text is the path from the top. The scale of 125 in the last row is the fitted one
  // for 1000 across the starting page width of 8.
  const Case cases[] = {
      {"", "Direct Plot .....---.....plotter.set[U]p:..<..**..Page.area:.8.00.x.10.50>", "",
       "[RET]=Plot  [ESC]=cancel  [Z]ooms"},
      {"T", "Drawing Plot - Options", "_[A]ll.to.black(off)  [R]ot.Angle(0)", "[RET]=accept -- start.[M]sg(off)"},
      {"TC", "Drawing Plot - Options", "", "[RET]=accept"},
      {"Z", "Direct Plot", "", ""},
      {"S", "Direct Plot", "", "[RET]=accept  --  1 unit on paper = 125.0000 real world units"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_harness.Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(plot->GetTitle(), QString::fromLatin1(c.title));
    if (*c.prompt) {
      EXPECT_EQ(plot->GetPrompt(), QString::fromLatin1(c.prompt));
    }
    EXPECT_EQ(plot->GetOptionLine(), QString::fromLatin1(c.options));
    // One Escape for each letter typed, as each letter went one state deeper. The empty row gets
    // none, since an Escape at the top would end the command.
    for (std::size_t i = 0; i < std::strlen(c.typed); ++i)
      m_harness.Type(QStringLiteral("\x1b"));
    ASSERT_EQ(plot->GetSubState(), QString());
  }
  // Enter writes nothing anywhere while no plotter can be set up.
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(plot->GetLastResult(), QStringLiteral("[No plotter is set up - nothing was plotted]"));
  // No file of any name may appear in the plot folder; checking just the expected one would miss
  // output under another name.
  EXPECT_TRUE(QDir(m_plotDir.path()).entryList(QDir::Files).isEmpty());
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(GetConfiguration()->ReferencePoints, 1);
  EXPECT_EQ(GetConfiguration()->RestrictCursor, 1);
  EXPECT_FALSE(QFile::exists(QDir(files.Folder()).filePath(QStringLiteral("Default.pra"))));
  // The print command on the same drawing does record its printer.
  StartPrint();
  m_harness.PressEscape();
  EXPECT_TRUE(QFile::exists(QDir(files.Folder()).filePath(QStringLiteral("Default.pra"))));
}

// The full way of a first plot: no plotter is selected, the set-up is offered and confirmed, its
// values are kept, and Enter writes an HPGL file that is read back.
TEST_F(PrintCommandTest, PlotGoesThroughItsSetUpIntoThePlotFile) {
  const SettingsSnapshot settings;
  const QString setupFile = PrintPlotFilePath(*GetConfiguration());
  QFile::remove(setupFile);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  m_harness.Set(&CConfiguration::PlotterDevice, QString());
  // With "10" the plot goes to a file, as the result below reads. The value "6" set near the end
  // makes the confirmation name the port LPT2.
  m_harness.Set(&CConfiguration::Comm, QStringLiteral("10"));
  m_harness.Set(&CConfiguration::UseCustomSize, 0);
  m_harness.Set(&CConfiguration::DPI, 1016.0);
  m_harness.Set(&CConfiguration::Type, 1);
  m_harness.Set(&CConfiguration::Pens, 8);
  m_harness.Set(&CConfiguration::PlotCommandFile, QString());
  // Differs from the "Untitled.plt" that the set-up is offered, so the tests can tell the user's
  // choice from the proposal.
  const QString mine = m_plotDir.filePath(QStringLiteral("mine.plt"));
  // The set-up's OK: a plotter, a 10 by 7.5 inch page and a plot file.
  m_dialogs.plotterSetup = [&mine](QString& plotFile) {
    // The script does what a real set-up would: it stores the plotter and page in the
    // configuration and returns the file through the reference.
    CConfiguration& c = *GetConfiguration();
    c.PlotterDevice = QStringLiteral("Pen A");
    c.PaperSizeX = 10.0;
    c.PaperSizeY = 7.5;
    plotFile = mine;
    return true;
  };
  m_harness.TypeCommand(QStringLiteral("PL"));
  auto* plot = dynamic_cast<CPlotCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(plot, nullptr);
  // One box at the start, because no plotter was selected. The set-up follows it without a key
  // being typed.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            QStringLiteral("You do not have a Plotter selected.\n\nPress OK to launch Setup and select a Plotter."));
  EXPECT_EQ(m_dialogs.plotterSetupsShown, QStringList{m_plotDir.filePath(QStringLiteral("Untitled.plt"))});
  EXPECT_EQ(plot->GetPlotFilePath(), mine);
  EXPECT_TRUE(plot->GetTitle().endsWith(QStringLiteral("plotter.set[U]p:..<Pen.A..**..Page.area:.10.00.x.7.50>")))
      << plot->GetTitle().toStdString();
  EXPECT_NEAR(plot->Placement().GetPrintableSize().x, 10.0, 1e-12);
  EXPECT_NEAR(plot->Placement().GetPrintableSize().y, 7.5, 1e-12);
  // The set-up is kept in the set-up file at once.
  QFile kept(setupFile);
  // Read while the command is still running, so the values do not wait for its end to be written.
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_TRUE(kept.readAll().contains("\nPlotterDevice = Pen A;\r\n"));
  kept.close();

  // "U" cancelled changes nothing.
  m_dialogs.plotterSetup = nullptr;
  m_harness.Type(QStringLiteral("U"));
  EXPECT_EQ(m_dialogs.plotterSetupsShown.size(), 2);
  EXPECT_EQ(plot->GetPlotFilePath(), mine);

  // Enter plots the drawing's two lines into the chosen file.
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(plot->GetLastResult(), QStringLiteral("Plotted to FILE: ") + mine);
  QFile file(mine);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  // The page in plotter units is 10 * 1016 = 10160 by 7.5 * 1016 = 7620, and both the IP and the
  // SC command must carry these two numbers.
  EXPECT_TRUE(written.startsWith("\x17.@;3: IN;PA;VS 50;IP0,0,10160,7620;SC0,10160,0,7620;")) << written.constData();
  EXPECT_TRUE(written.endsWith("PU;SP;"));
  // Read back with the program's own HPGL import: the fixture's two diagonals must come out as two
  // objects, with no frame or stamp added.
  EXPECT_EQ(ParseHPGL(written).size(), 2u);
  EXPECT_EQ(GetConfiguration()->LastPrintFile, mine);

  // With the plot message on, the confirmation names the port; No plots nothing.
  m_harness.Set(&CConfiguration::PrintMessage, 1);
  m_harness.Set(&CConfiguration::Comm, QStringLiteral("6"));
  boxes.ClearShown();
  boxes.QueueAnswer(IDNO);
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Plotter :  Pen A\n\nDrawing :  ")))
      << boxes.Shown()[0].text.toStdString();
  EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("\nPort :  LPT2\n")));
  EXPECT_TRUE(boxes.Shown()[0].text.endsWith(QStringLiteral("\nLPT2\n\nPlot drawing?")));
  // Still the result of the plot before. After the No the command must not report a new one.
  EXPECT_EQ(plot->GetLastResult(), QStringLiteral("Plotted to FILE: ") + mine);
  m_harness.PressEscape();
  QFile::remove(setupFile);
}

// A setting that cannot be read, in the set-up file or at a prompt, is reported and leaves the old
// value in force.
TEST_F(PrintCommandTest, BadInputAtThePlotPromptsIsNamedAndChangesNothing) {
  const SettingsSnapshot settings;
  QFile::remove(PrintPlotFilePath(*GetConfiguration()));
  // A plotter is selected here, so the question about choosing one does not appear and the one box
  // counted below is that about the damaged line.
  m_harness.Set(&CConfiguration::PlotterDevice, QStringLiteral("Pen A"));
  m_harness.Set(&CConfiguration::Comm, QStringLiteral("10"));
  m_harness.Set(&CConfiguration::UseCustomSize, 0);
  m_harness.Set(&CConfiguration::PaperSizeX, 10.0);
  m_harness.Set(&CConfiguration::PaperSizeY, 7.5);
  m_harness.Set(&CConfiguration::Pens, 6);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // A damaged line of the set-up file is named and its setting kept.
  const QString setupFile = PrintPlotFilePath(*GetConfiguration());
  {
    QFile file(setupFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The good line stands after the damaged one, so "Type = 2" is taken over only if reading goes
    // on past the error. Pens stays at the 6 set above.
    file.write(";Plotter Settings\r\nPens = many;\r\nType = 2;\r\n");
  }
  m_harness.TypeCommand(QStringLiteral("PL"));
  auto* plot = dynamic_cast<CPlotCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, setupFile + QStringLiteral(": Pens held no number; the setting was kept as it was."));
  EXPECT_EQ(GetConfiguration()->Pens, 6);
  EXPECT_EQ(GetConfiguration()->Type, 2);
  QFile::remove(setupFile);
  struct Case {
    const char* option;
    const char* typed;
  };
  const Case cases[] = {{"S", "abc"}, {"S", "0"}, {"S", "-5"}, {"TC", "two"}, {"TW", "wide"}};
  const double scale = plot->Placement().GetPrintScale();
  const double multiplier = GetConfiguration()->LineWidthMultiplier;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.typed);
    m_harness.Type(QString::fromLatin1(c.option));
    // The state right after the option is the one the bad input must leave unchanged, whichever
    // depth it has: "S" is one level down, "TC" and "TW" are two.
    const QString state = plot->GetSubState();
    // Counted before the bad text is typed. The option may answer with a new prompt or with a
    // message box, and either one is accepted as having told the user.
    const qsizetype prompts = m_harness.Prompts().size();
    const std::size_t shown = boxes.Shown().size();
    m_harness.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    // Told, and asked again.
    EXPECT_TRUE(m_harness.Prompts().size() > prompts || boxes.Shown().size() > shown);
    EXPECT_EQ(plot->GetSubState(), state);
    EXPECT_EQ(plot->Placement().GetPrintScale(), scale);
    EXPECT_EQ(GetConfiguration()->LineWidthMultiplier, multiplier);
    // Escapes until the top is reached and no further, since one more would end the command that
    // the next row still needs.
    while (!plot->GetSubState().isEmpty())
      m_harness.Type(QStringLiteral("\x1b"));
  }
  EXPECT_TRUE(QDir(m_plotDir.path()).entryList(QDir::Files).isEmpty());
  m_harness.PressEscape();
}

// The option line changes with the number and kind of open tabs. The tabs added by one row stay
// open for the next, so the last row has two drawings and a layout.
TEST_F(PrintCommandTest, TheOptionLineOffersTheTabPrintsWhenMoreTabsAreOpen) {
  struct Case {
    const char* name;
    bool drawingTab;  // the tab added before this start
    bool layoutTab;
    const char* head;
  };
  // A second drawing adds the batch options and the save-job entry; with a layout open as well,
  // the save-job entry is gone again.
  const Case cases[] = {
      {"one drawing", false, false, "[RET]=Print  [ESC]=cancel  -- printer-s[E]ttings   [Z]ooms Mem:["},
      {"two drawings", true, false,
       "[RET]=Print(Tabs)  [ESC]=cancel -- [B]atch-print-options   save-[J]ob   printer-s[E]ttings  [Z]ooms Mem:["},
      {"a layout too", false, true,
       "[RET]=Print(Tabs)  [ESC]=cancel -- [B]atch-print-options   printer-s[E]ttings  [Z]ooms Mem:["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.drawingTab)
      m_harness.Document().AddTab(QStringLiteral("Second"), true);
    if (c.layoutTab)
      m_harness.Document().GetDrawingTabs().AddTab(QStringLiteral("Layout1"), false, true, 0);
    CPrint3Command& print = StartPrint();
    const QString line = print.GetOptionLine();
    EXPECT_TRUE(line.startsWith(QString::fromLatin1(c.head))) << line.toStdString();
    // The memory figure between the fixed beginning and this ending is left unchecked, since it
    // differs between runs.
    EXPECT_TRUE(line.endsWith(QStringLiteral("]K   "))) << line.toStdString();
    m_harness.PressEscape();
  }
}

// What reaches the tab bar, every time.
class RecordedTabColours final : public DrawingTabColourSink {
public:
  // Installing hands back the sink that was there, and the destructor puts it back. Otherwise the
  // program would keep a pointer to this object after the test has ended.
  RecordedTabColours() : m_previous(InstallDrawingTabColourSink(this)) {}
  ~RecordedTabColours() override { InstallDrawingTabColourSink(m_previous); }
  void ShowDrawingTabColours(const std::vector<std::optional<COLORREF>>& colours) override { shown.push_back(colours); }
  std::vector<std::vector<std::optional<COLORREF>>> shown;

private:
  DrawingTabColourSink* m_previous;
};

// A tab gets a colour when it uses printer settings and its pair has a tab colour. The four tabs
// go through the combinations, and the colours are checked as they reach the tab bar.
TEST_F(PrintCommandTest, StartAndPageSetUpColourTheTabsByTheirPairs) {
  CPrintSettingsFiles files;
  CPrinterDeviceSettings device(files.Folder());
  device.SetDevice(QStringLiteral("Office Laser"));
  struct Pair {
    const char* name;
    int tabColor;  // 0: the pair has no tab colour
  };
  for (const Pair& pair : {Pair{"Survey Red", 1}, Pair{"Plot Blue", 5}, Pair{"Plain", 0}}) {
    CPrintSettingsText text;
    const QString name = QString::fromLatin1(pair.name);
    ASSERT_EQ(files.WritePrintSettingsPair(name, device, text, PrintSettingsValues()), 0);
    if (pair.tabColor != 0) {
      ASSERT_TRUE(files.SetPrintSettingsTabColor(name, pair.tabColor));
    }
  }
  // The checks below tell the pairs apart by colour, so the two colours have to differ for the
  // test to mean anything.
  ASSERT_NE(ColorIndexToRGB(1), ColorIndexToRGB(5));
  // Each tab keeps the settings it had when it was left; the last one stays current.
  struct TabCase {
    const char* pair;
    int use;
  };
  const TabCase tabs[] = {{"Survey Red", 1}, {"Survey Red", 0}, {"Plain", 1}, {"Plot Blue", 1}};
  CConfiguration& configuration = *GetConfiguration();
  // The first tab exists already, so a tab is added only from the second turn on. Adding one makes
  // it current, and the values written after that belong to it.
  for (size_t i = 0; i < std::size(tabs); ++i) {
    if (i > 0)
      m_harness.Document().AddTab(QStringLiteral("Tab%1").arg(i), true);
    configuration.SetPrinterSettingsName(QString::fromLatin1(tabs[i].pair));
    configuration.UsePrinterSettings = tabs[i].use;
  }
  ASSERT_EQ(m_harness.Document().GetDrawingTabs().GetCount(), 4);
  ASSERT_EQ(m_harness.Document().GetDrawingTabs().GetCurrentIndex(), 3);

  // Installed before the start, so the one call expected from it is caught.
  RecordedTabColours bar;
  StartPrint();
  ASSERT_EQ(bar.shown.size(), 1u) << "the preview colours the tabs once it is up";
  // The first tab uses a pair with colour 1. The second names the same pair but does not use it,
  // the third uses a pair without a colour, so both have none. The fourth, the current one, has
  // colour 5.
  const std::vector<std::optional<COLORREF>> expected{ColorIndexToRGB(1), std::nullopt, std::nullopt,
                                                      ColorIndexToRGB(5)};
  EXPECT_EQ(bar.shown[0], expected);

  // The current tab follows the command's pair once the set-up closes; a
  // cancelled set-up colours nothing.
  configuration.SetPrinterSettingsName(QStringLiteral("Survey Red"));
  m_harness.Type(QStringLiteral("U"));
  // Without a page answer the set-up is cancelled, so the count stays at the one call from the
  // start.
  EXPECT_EQ(bar.shown.size(), 1u);
  m_dialogs.pageAnswer.emplace();
  m_dialogs.pageAnswer->paperName = QStringLiteral("Letter");
  m_harness.Type(QStringLiteral("U"));
  ASSERT_EQ(bar.shown.size(), 2u);
  // The current tab is the fourth and now has the colour of the pair just set. The second tab
  // still has none, though it names that same pair.
  EXPECT_EQ(bar.shown[1][3], std::optional<COLORREF>(ColorIndexToRGB(1)));
  EXPECT_EQ(bar.shown[1][1], std::nullopt);
  m_harness.PressEscape();
}

// Gives two tabs different print settings, then has the command copy those of the current tab to
// the other one, first answered with No and then with Yes.
TEST_F(PrintCommandTest, ApplyingTheSettingsToAllTabsAsksThenCopiesThemIntoTheOtherTabs) {
  CConfiguration& configuration = *GetConfiguration();
  // A settings folder of its own: a file an earlier run left must not answer for this one.
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  CTemp::Saver<QString> keptData{&configuration.DataFolder};
  configuration.DataFolder = data.path() + QLatin1Char('/');
  // These values are set while the first tab is current. Adding the second tab leaves them stored
  // with the first, and they are what the copy has to replace.
  configuration.LineWidthMultiplier = 1.0;
  configuration.UsePenTable = 0;
  configuration.StampEnable = 1;
  configuration.SetPrinterSettingsName(QStringLiteral("Default"));
  // The tab is named by a path with an extension. The question below must show it as "Site Plan",
  // without either.
  m_harness.Document().AddTab(QStringLiteral("/plans/Site Plan.zqd"), true);
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  ASSERT_EQ(tabs.GetCurrentIndex(), 1);
  // The current tab's own choices; the other tab still holds the old ones.
  configuration.LineWidthMultiplier = 2.5;
  configuration.UsePenTable = 1;
  configuration.StampEnable = 0;
  configuration.SetPrinterSettingsName(QStringLiteral("Site Pens"));
  configuration.UsePrinterSettings = 1;
  // Reads from tab 0, the one that is not current, so it shows what the copy stored there and not
  // the live configuration. EXPECT is used because the lambda returns a value.
  const auto stored = [&tabs](const char* key) {
    QString value;
    EXPECT_TRUE(tabs.ReadTabSetting(0, QString::fromLatin1(key), value)) << key;
    return value;
  };
  // Asserted before the copy: if the other tab already held the new values, the checks at the end
  // would pass without any copying.
  ASSERT_NE(stored("LineWidthMultiplier").toDouble(), 2.5);
  ASSERT_EQ(ReadPrintSettingsBool(stored("StampEnable")), 1);
  // The whole settings text of the other tab, so that after the No a change in any setting would
  // be noticed and not only in those looked up by name.
  const QString otherSettings = [&tabs] {
    QString text;
    tabs.GetTabSettingsText(0, text);
    return text;
  }();
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CPrint3Command& print = StartPrint();

  boxes.QueueAnswer(IDNO);
  EXPECT_FALSE(print.ApplyPrinterSettingsToAllTabs());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Apply the Printer Settings for < Site Plan > to All tabs?"));
  QString afterNo;
  tabs.GetTabSettingsText(0, afterNo);
  EXPECT_EQ(afterNo, otherSettings) << "No changes nothing";
  // The current pair must not have been saved after the No either; the same file is expected to
  // exist after the Yes.
  EXPECT_FALSE(QFile::exists(QDir(CPrintSettingsFiles().Folder()).filePath(QStringLiteral("Site Pens.pra"))));

  boxes.QueueAnswer(IDYES);
  EXPECT_TRUE(print.ApplyPrinterSettingsToAllTabs());
  // Now the other tab holds the current tab's choices, including the stamp that was switched off,
  // so a value of 0 is copied just like the others.
  EXPECT_DOUBLE_EQ(stored("LineWidthMultiplier").toDouble(), 2.5);
  EXPECT_EQ(ReadPrintSettingsBool(stored("UsePenTable")), 1);
  EXPECT_EQ(ReadPrintSettingsBool(stored("StampEnable")), 0);
  EXPECT_EQ(ReadPrintSettingsBool(stored("UsePrinterSettings")), 1);
  EXPECT_EQ(stored("PrinterSettingsName"), QStringLiteral("Site Pens"));
  // The current pair is saved first, so the tabs name a pair that exists.
  EXPECT_TRUE(QFile::exists(QDir(CPrintSettingsFiles().Folder()).filePath(QStringLiteral("Site Pens.pra"))));
  m_harness.PressEscape();
}

}  // namespace
