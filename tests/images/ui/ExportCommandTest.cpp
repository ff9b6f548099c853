// "XP": the view exported through its dialogs to a picture of the exact size
// with a world file that maps the picture's corners on the fitted window (and
// GDAL reads the same), to the clipboard and to a new e-mail through a stub
// xdg-email; the dialogs' presets and refusals; failed writes that say so and
// attach nothing; the DWG or DXF export by the chosen extension.
#include "images/ui/CExportCommand.h"
#include "images/ui/ExportDialogs.h"

#include "app/ui/CVantroView.h"
#include "commands/SelectionCommands.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CLine.h"
#include "images/GeoPeerTools.h"
#include "images/GeoReferencing.h"
#include "platform/MessageBoxService.h"
#include "support/FakeClipboard.h"
#include "support/MailStub.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace export_command_test {

// Answers the modal dialogs in the order they open, one step each.
class DialogScript {
public:
  using Step = std::function<void(CDialogEx&)>;
  // A zero-interval timer fires whenever the event loop has nothing else to do, and that includes
  // the nested loop a modal dialog runs. So the steps get their turn while the test's own call is
  // still blocked inside the export.
  DialogScript() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(0);
  }
  // Steps must be queued before the call that opens the dialogs, because that call does not return
  // until they are closed.
  void Then(Step step) { m_steps.push_back(std::move(step)); }
  [[nodiscard]] std::size_t Pending() const { return m_steps.size(); }
  [[nodiscard]] const QStringList& Titles() const { return m_titles; }

  // Presses the button with the control id.
  static void Press(CDialogEx& dialog, int id) {
    // Works on a dialog that was never shown as well as on a modal one. A failed ASSERT leaves
    // just this function: the step that called it goes on with its next line.
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }

private:
  void Poll() {
    auto* dialog = qobject_cast<CDialogEx*>(QApplication::activeModalWidget());
    // The timer keeps firing while a dialog stays open, so m_last limits a dialog to one step.
    // With the queue empty a dialog is left unanswered and its caller keeps waiting, so a script
    // needs a step for each dialog that opens.
    if (dialog == nullptr || dialog == m_last || m_steps.empty())
      return;
    m_last = dialog;
    m_titles.append(dialog->windowTitle());
    // The step is taken off the queue before it runs. If it opens another dialog, Poll is entered
    // again from that dialog's loop and must find the next step at the front.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(*dialog);
  }

  QTimer m_timer;
  std::deque<Step> m_steps;
  // A QPointer turns null when its dialog is destroyed, so a new dialog that happens to get the
  // same address is not mistaken for the one already answered.
  QPointer<CDialogEx> m_last;
  QStringList m_titles;
};

// gtest builds a new fixture for each test, so the tests start from the same settings, the same
// five lines and an empty folder. A test either types the command and lets the scripted dialogs
// drive it (RunExport), or calls one stage of the export directly (Command) with the size and
// colours taken from the configuration.
class ExportCommandTest : public ::testing::Test {
protected:
  ExportCommandTest() {
    // The settings that steer the export are pinned here. By the tests below, ImageSave 0 is a
    // file, 1 the clipboard and 2 e-mail; ImageBackgroundColor 0 is black, 1 white and 2 the
    // current colour.
    m_harness.Set(&CConfiguration::ImageWidth, 640);
    m_harness.Set(&CConfiguration::ImageHeight, 480);
    m_harness.Set(&CConfiguration::ImageInColor, 1);
    m_harness.Set(&CConfiguration::ImageBackgroundColor, 0);
    m_harness.Set(&CConfiguration::ImageSave, 0);
    m_harness.Set(&CConfiguration::LockPath, 0);
    // The folders end in a slash because that is the form the export stores them in, and the tests
    // compare the stored strings literally.
    m_harness.Set(&CConfiguration::ImagePath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::DWGPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::DXFPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::Unit, 1);  // inches: world files in feet
    // A frame from (0, 0) to (40, 20) and a line at x = 10: extents 40 by 20.
    AddLine({0, 0}, {40, 0});
    AddLine({40, 0}, {40, 20});
    AddLine({40, 20}, {0, 20});
    AddLine({0, 20}, {0, 0});
    AddLine({10, 0}, {10, 20});
    // The lines went straight into the object list, so the extents are marked stale by hand. The
    // fitted window in the picture tests is worked out from the 40 by 20 these lines span.
    m_harness.Document().InvalidateExtents();
  }

  void AddLine(const CFPoint& a, const CFPoint& b) {
    // White on the black background set above: the picture tests find a line by looking for grey
    // values over 128.
    m_harness.Objects().Add(std::make_unique<CLine>(a, b, 0, RGB(255, 255, 255), 0, 0));
  }
  [[nodiscard]] QString PathOf(const QString& name) const { return m_folder.filePath(name); }

  // The three dialogs answered for a bitmap of the size to the target radio.
  void ScriptBitmap(int width, int height, int target) {
    // This dialog closes on the choice itself, so no IDOK follows as it does in the next two.
    m_dialogs.Then([](CDialogEx& d) { DialogScript::Press(d, CExportBitmapOrVectorDialog::kBitmap); });
    m_dialogs.Then([width, height](CDialogEx& d) {
      // The radio is pressed before the numbers are typed: pressing a size radio can rewrite both
      // fields, as 800 by 600 does in the size dialog's test, and the typed size has to be the
      // last word.
      DialogScript::Press(d, CExportBitmapSizeDialog::kUserSize);
      d.SetItemText(CExportBitmapSizeDialog::kWidth, QString::number(width));
      d.SetItemText(CExportBitmapSizeDialog::kHeight, QString::number(height));
      DialogScript::Press(d, IDOK);
    });
    m_dialogs.Then([target](CDialogEx& d) {
      DialogScript::Press(d, target);
      DialogScript::Press(d, IDOK);
    });
  }
  void RunExport() {
    m_harness.TypeCommand(QStringLiteral("XP"));
    m_harness.ProcessEvents();
    // A step left over means an expected dialog did not open, which would otherwise pass
    // unnoticed.
    EXPECT_EQ(m_dialogs.Pending(), 0u);
  }
  // A command of the harness's processor for the direct calls.
  std::unique_ptr<CExportCommand> Command() {
    // The caller owns the command. In Command()->Export...() the temporary lives to the end of the
    // statement, which covers the whole export. Attaching it to the processor comes first, since
    // its prompts are looked for in the harness afterwards.
    auto command = std::make_unique<CExportCommand>();
    command->AttachToProcessor(m_harness.Processor());
    return command;
  }
  // The texts of the boxes shown since the last ClearShown, oldest first. Tests that loop over
  // cases clear them in each round so that index 0 belongs to the current case.
  [[nodiscard]] QStringList Messages() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts.append(box.text);
    return texts;
  }

  // The order of these members matters: they are built downwards and destroyed upwards. The folder
  // and the two scripted services exist before the harness and outlast it, each scope follows the
  // service it refers to, and the dialog script with its timer goes first.
  QTemporaryDir m_folder;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_fileScope{m_files};
  ProgramHarness m_harness;
  DialogScript m_dialogs;
};

// The world point of a pixel corner (column, row) from the world file, in inches.
CFPoint WorldOfPixelCorner(const WorldFileValues& v, double column, double row) {
  // A world file gives the centre of the upper left pixel, so a corner lies half a pixel before
  // it. For pixels of 0.0208 inch and a left edge at -0.8, c is -0.7896 inch (held in feet), and
  // column 0 gives -0.7896 - 0.0104 = -0.8. Passing column + 0.5 cancels the shift and yields the
  // centre of that pixel.
  const double x = v.c + (column - 0.5) * v.a + (row - 0.5) * v.b;
  const double y = v.f + (column - 0.5) * v.d + (row - 0.5) * v.e;
  // The file is in feet because the fixture sets the unit to inches; the drawing's own coordinates
  // are inches.
  return {x * kGeoInchesPerFoot, y * kGeoInchesPerFoot};
}

TEST_F(ExportCommandTest, APngOfTheViewHasTheExactSizeAndAWorldFileOnTheFittedWindow) {
  const QString path = PathOf(QStringLiteral("plan.png"));
  // 2000 by 1500 differs from the configured 640 by 480, so the size of the picture and the stored
  // size below can come only from the dialog.
  ScriptBitmap(2000, 1500, CExportBitmapToDialog::kFile);
  m_files.QueueAnswer(path);
  RunExport();
  EXPECT_EQ(m_dialogs.Titles(),
            (QStringList{QStringLiteral("Export File Type"), QStringLiteral("Bitmap Size"),
                         QStringLiteral("Export Bitmap")}));
  ASSERT_EQ(m_files.Requests().size(), 1u);
  EXPECT_FALSE(m_files.Requests()[0].open);
  // The dialog proposes a JPEG, yet the answer ends in ".png": the format follows the name that
  // was chosen, not the default.
  EXPECT_EQ(m_files.Requests()[0].defaultExtension, QStringLiteral("jpg"));
  EXPECT_TRUE(m_files.Requests()[0].initialFileName.endsWith(QStringLiteral(".jpg")));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();

  const QImage picture(path);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(2000, 1500));
  // The extents 40 by 20 fitted into 4:3 (40 by 30 about (20, 10)) with the
  // zoom-all margin of 4 %: (-0.8, -5.6) to (40.8, 25.6).
  const double pixel = 41.6 / 2000.0;
  WorldFileValues values;
  // The extension is spelled in capitals, which counts on a file system that tells case apart.
  ASSERT_TRUE(ReadWorldFileValues(PathOf(QStringLiteral("plan.PGW")), values));
  const CFPoint upperLeft = WorldOfPixelCorner(values, 0, 0);
  const CFPoint lowerRight = WorldOfPixelCorner(values, 2000, 1500);
  EXPECT_NEAR(upperLeft.x, -0.8, pixel / 2);
  EXPECT_NEAR(upperLeft.y, 25.6, pixel / 2);
  EXPECT_NEAR(lowerRight.x, 40.8, pixel / 2);
  EXPECT_NEAR(lowerRight.y, -5.6, pixel / 2);
  // The picture agrees with its world file: the line at x = 10 lies in the
  // column the file puts there, the bottom edge in its row.
  const int row = 750;
  // Row 750 is the middle of the picture, y = 10, where just the upright lines cross it. The line
  // at x = 10 is expected near column (10 + 0.8) / 0.0208 = 519, and the left edge near column 38
  // lies outside the range searched. -1 stands for nothing found.
  int lit = -1;
  for (int column = 400; column < 600; ++column) {
    if (qGray(picture.pixel(column, row)) > 128)
      lit = column;
  }
  ASSERT_GE(lit, 0);
  // A pixel and a half of tolerance leaves room for the rounding of a drawn line to whole pixels;
  // the corners above are held to half a pixel.
  EXPECT_NEAR(WorldOfPixelCorner(values, lit + 0.5, row).x, 10.0, 1.5 * pixel);
  // The frame's right edge, on the extents, is in the picture too.
  int right = -1;
  // The right edge is expected near column (40 + 0.8) / 0.0208 = 1961.
  for (int column = 1800; column < 2000; ++column) {
    if (qGray(picture.pixel(column, row)) > 128)
      right = column;
  }
  ASSERT_GE(right, 0);
  EXPECT_NEAR(WorldOfPixelCorner(values, right + 0.5, row).x, 40.0, 1.5 * pixel);
  int bottom = -1;
  // Column 1000 is x = 20, clear of the upright lines. The bottom edge is expected near row 25.6 /
  // 0.0208 = 1230, while the top edge near row 269 is not in the range.
  for (int r = 1000; r < 1400; ++r) {
    if (qGray(picture.pixel(1000, r)) > 128)
      bottom = r;
  }
  ASSERT_GE(bottom, 0);
  EXPECT_NEAR(WorldOfPixelCorner(values, 1000, bottom + 0.5).y, 0.0, 1.5 * pixel);
  // The dialogs' choices were stored.
  const CConfiguration& c = *GetConfiguration();
  EXPECT_EQ(c.ImageWidth, 2000);
  EXPECT_EQ(c.ImageHeight, 1500);
  EXPECT_EQ(c.ImageSave, 0);
  EXPECT_EQ(c.ImagePath, m_folder.path() + QLatin1Char('/'));
  // The view was left as it was.
  EXPECT_EQ(m_harness.View().size(), QSize(1000, 750));

  // GDAL reads the same corners, in feet.
  if (!geo_peer_tools::HasPeerTool(QStringLiteral("gdalinfo")))
    GTEST_SKIP() << "gdalinfo is not installed";
  // Reached only where gdalinfo is installed, because the skip returns from the test. Checks that
  // do not need the tool belong above it.
  geo_peer_tools::GdalCorners corners;
  ASSERT_TRUE(geo_peer_tools::GdalInfoCorners(path, corners));
  EXPECT_NEAR(corners.upperLeftX * 12.0, -0.8, pixel / 2);
  EXPECT_NEAR(corners.upperLeftY * 12.0, 25.6, pixel / 2);
  EXPECT_NEAR(corners.lowerRightX * 12.0, 40.8, pixel / 2);
  EXPECT_NEAR(corners.lowerRightY * 12.0, -5.6, pixel / 2);
}

TEST_F(ExportCommandTest, TheClipboardTakesThePictureOrTheRefusalIsSaid) {
  // Put in place before the export, so that the picture is offered to the fake and not to the
  // desktop's clipboard.
  FakeClipboard clipboard;
  ScriptBitmap(320, 240, CExportBitmapToDialog::kClipboard);
  RunExport();
  ASSERT_NE(clipboard.Contents(), nullptr);
  ASSERT_TRUE(clipboard.Contents()->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(clipboard.Contents()->imageData()).size(), QSize(320, 240));
  EXPECT_TRUE(m_harness.Prompts().contains(QStringLiteral("Bitmap copied to clipboard!")));
  EXPECT_EQ(GetConfiguration()->ImageSave, 1);

  clipboard.SetRefusing(true);
  // No dialogs are scripted for this direct call: the size is the 320 by 240 that the first export
  // stored in the configuration.
  Command()->ExportViewBitmapToClipboard();
  // A refused offer is counted as well, which proves that the second export did try.
  EXPECT_EQ(clipboard.Offers(), 2);
  EXPECT_TRUE(m_harness.Prompts().contains(QStringLiteral("Cannot open clipboard. Nothing was copied.")));
}

// A stub xdg-email on the PATH that records its arguments, one a line.
class StubEmailProgram {
public:
  explicit StubEmailProgram(bool install) : m_oldPath(qgetenv("PATH")) {
    const QString folder = m_folder.path();
    if (install) {
      QFile script(folder + QStringLiteral("/xdg-email"));
      EXPECT_TRUE(script.open(QIODevice::WriteOnly));
      const QString record = RecordPath();
      // printf repeats its format for each argument, which gives one a line. The list is written
      // under another name and then renamed, so the record appears in one go and a waiting test
      // cannot read half of it. arg() replaces the three %1 and leaves %s to the shell.
      script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                       .arg(record)
                       .toUtf8());
      // Closed before anyone can start it: the text must be on disk, and Linux refuses to execute
      // a file that is still open for writing.
      script.close();
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Only the stub's folder and the shell's: a desktop's own xdg-email is not found.
    qputenv("PATH", (folder + QStringLiteral(":/bin:/usr/bin")).toLocal8Bit());
    // Without the stub the search path shrinks to the empty folder alone, since /usr/bin is where
    // a desktop usually keeps its xdg-email.
    if (!install)
      qputenv("PATH", folder.toLocal8Bit());
  }
  // The environment belongs to the whole process, so the old value has to return before the next
  // test runs.
  ~StubEmailProgram() { qputenv("PATH", m_oldPath); }
  StubEmailProgram(const StubEmailProgram&) = delete;
  StubEmailProgram& operator=(const StubEmailProgram&) = delete;

  [[nodiscard]] QString RecordPath() const { return m_folder.filePath(QStringLiteral("arguments.txt")); }
  // The arguments once the stub has written them; empty when it never ran
  // within the limit (it is a program of its own, not an event of ours).
  [[nodiscard]] QStringList WaitForArguments() const {
    // This sleeps without running the event loop, so it suits a program that has already been
    // started, not one whose start still waits for an event. It gives up after 20 seconds.
    const QDeadlineTimer limit(20000);
    while (!QFileInfo::exists(RecordPath()) && !limit.hasExpired())
      QThread::msleep(10);
    QFile record(RecordPath());
    if (!record.open(QIODevice::ReadOnly))
      return {};
    // Skipping empty parts drops the one after the last line break. An argument that is itself
    // empty would be dropped too.
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

private:
  QTemporaryDir m_folder;
  QByteArray m_oldPath;
};

TEST_F(ExportCommandTest, AttachToEmailStartsXdgEmailWithTheSavedPicture) {
  // The stub has to exist before the export, which starts the mail program in its last stage.
  MailStub stub;
  ScriptBitmap(800, 600, CExportBitmapToDialog::kEmail);
  RunExport();
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("Untitled.jpg");
  // QImageReader takes the size from the file's header without decoding the picture.
  EXPECT_EQ(QImageReader(path).size(), QSize(800, 600));
  // The mail program runs beside the test and may still be busy when the export returns, so its
  // result is awaited before it is examined.
  ASSERT_TRUE(stub.WaitForResult());
  EXPECT_EQ(stub.LastResult(), kMailSent);
  // The path is expected as one argument of its own, whole, after the option.
  EXPECT_EQ(stub.LastArguments(), (QStringList{QStringLiteral("--attach"), path}));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
  EXPECT_EQ(GetConfiguration()->ImageSave, 2);
}

// The mail program's failure is told, with the picture's path, once it has
// ended: none passes for a sent mail.
TEST_F(ExportCommandTest, AFailingMailProgramIsToldWithItsReason) {
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("Untitled.jpg");
  // Three codes have a wording of their own. 9 has none and falls back to the general text with
  // the number in it. The first reason ends in a colon because the file follows it.
  const struct {
    int code;
    QString reason;
  } cases[] = {
      {kMailAttachmentNotFound, QStringLiteral("Attachment file not found: ")},
      {kMailNoMailProgram, QStringLiteral("No mail program was found. No message was sent.")},
      {kMailActionFailed, QStringLiteral("The mail program could not open a new message. No message was sent.")},
      {9, QStringLiteral("Sending mail failed (9)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // A new stub for each code, so that the count of calls starts at zero and must end at one.
    MailStub stub;
    stub.SetExitCode(c.code);
    m_boxes.ClearShown();
    Command()->ExportBitmapToEmail();
    // The message comes only after the program has ended, so waiting must come before looking at
    // the boxes.
    ASSERT_TRUE(stub.WaitForResult());
    EXPECT_EQ(stub.LastResult(), c.code);
    EXPECT_EQ(stub.Calls(), 1);
    ASSERT_EQ(Messages().size(), 1) << Messages().join(u'|').toStdString();
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Error Sending File")));
    EXPECT_TRUE(Messages()[0].contains(path));
    EXPECT_TRUE(Messages()[0].contains(c.reason)) << Messages()[0].toStdString();
    // The picture stays on disk after a failure, so the path named in the message leads to
    // something.
    EXPECT_TRUE(QFileInfo(path).isFile());
  }
}

TEST_F(ExportCommandTest, WithoutXdgEmailThePictureIsSavedAndTheMessageSaysWhere) {
  // Nothing can be started here, so the message is expected at once and there is no result to wait
  // for.
  StubEmailProgram none(false);
  Command()->ExportBitmapToEmail();
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("Untitled.jpg");
  EXPECT_TRUE(QFileInfo(path).isFile());
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Error Sending File")));
  EXPECT_TRUE(Messages()[0].contains(path));
  EXPECT_TRUE(Messages()[0].contains(QStringLiteral("could not be attached")));
}

TEST_F(ExportCommandTest, AFailedPictureSaysSoAndNeitherAttachesNorWritesAWorldFile) {
  // The stub is installed although it must not run: an attachment made by mistake would leave its
  // record behind.
  StubEmailProgram stub(true);
  // The data folder's picture name is taken by a folder: the e-mail's picture cannot be written.
  const QString emailPath = GetConfiguration()->GetDataFolder() + QStringLiteral("Untitled.jpg");
  QFile::remove(emailPath);  // an earlier test's picture
  // mkpath cannot make a folder where a file of that name stands, hence the removal before it.
  ASSERT_TRUE(QDir().mkpath(emailPath));
  Command()->ExportBitmapToEmail();
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages()[0].contains(QStringLiteral("could not be saved"))) << Messages()[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(stub.RecordPath()));
  // The data folder is shared with the other e-mail tests, which need this name free for their
  // picture.
  ASSERT_TRUE(QDir().rmdir(emailPath));

  // The first two fail on writing: there is no such folder, and Qt reads GIF but does not write
  // it. The third is turned down for its extension, with a message of its own, although the
  // contents would be a plain JPEG.
  const struct {
    const char* name;
    const char* file;
    const char* message;
  } cases[] = {
      {"a missing folder", "missing/plan.png", "could not be saved"},
      {"no GIF encoder", "plan.gif", "could not be saved"},
      {"a four-letter extension", "plan.jpeg", "Unrecognized image format - cannot save!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.ClearShown();
    const QString path = PathOf(QString::fromLatin1(c.file));
    // The export returns 0 for a failure and 1 for a picture written.
    EXPECT_EQ(Command()->ExportViewBitmapToFile(path), 0);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(QString::fromLatin1(c.message))) << Messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    // A world file without its picture would be a stray, so none may be there either.
    EXPECT_FALSE(QFileInfo::exists(MakeWorldFileName(path)));
  }
  // A size the configuration file gave out of range is refused before anything is drawn.
  m_boxes.ClearShown();
  // The size dialog would not let 0 through, but the direct call bypasses it, so the command has
  // to check the size itself.
  m_harness.Set(&CConfiguration::ImageWidth, 0);
  EXPECT_EQ(Command()->ExportViewBitmapToFile(PathOf(QStringLiteral("zero.png"))), 0);
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages()[0].contains(QStringLiteral("cannot be exported")));
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("zero.png"))));
}

TEST_F(ExportCommandTest, ThePngExtensionInAnyCaseIsTakenAndBlackGreyIsEightBitOnBlack) {
  m_harness.Set(&CConfiguration::ImageInColor, 0);
  m_harness.Set(&CConfiguration::ImageBackgroundColor, 0);
  const QString path = PathOf(QStringLiteral("grey.PnG"));
  EXPECT_EQ(Command()->ExportViewBitmapToFile(path), 1);
  const QImage picture(path);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.depth(), 8);
  EXPECT_TRUE(picture.allGray());
  // Pixel (2, 2) lies in the margin and shows pure background: at 640 columns a pixel is 41.6 /
  // 640 = 0.065 inch, which puts the left edge of the frame near column 12.
  EXPECT_EQ(qGray(picture.pixel(2, 2)), 0);
  EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("grey.PGW"))));
  // White takes white, whatever the view's own background.
  m_harness.Set(&CConfiguration::ImageBackgroundColor, 1);
  // The same path is written again, so what is read next must come from the second export.
  EXPECT_EQ(Command()->ExportViewBitmapToFile(path), 1);
  EXPECT_EQ(qGray(QImage(path).pixel(2, 2)), 255);
}

TEST_F(ExportCommandTest, TheSizeDialogOpensOnTheStoredSizeAndBackground) {
  // For this client size the full view is 996 by 746, four less each way; the third case and the
  // radio's label below rest on that.
  const QSize client(1000, 750);
  const struct {
    const char* name;
    int width;
    int height;
    int background;
    int sizeRadio;
    int backgroundRadio;
  } cases[] = {
      {"1024 by 768 on the current colour", 1024, 768, 2, CExportBitmapSizeDialog::k1024,
       CExportBitmapSizeDialog::kUseCurrent},
      {"320 by 240 on white", 320, 240, 1, CExportBitmapSizeDialog::k320, CExportBitmapSizeDialog::kWhite},
      {"the full view on black", 996, 746, 0, CExportBitmapSizeDialog::kFullView, CExportBitmapSizeDialog::kBlack},
      {"a size of the user's", 1234, 567, 0, CExportBitmapSizeDialog::kUserSize, CExportBitmapSizeDialog::kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::ImageWidth, c.width);
    m_harness.Set(&CConfiguration::ImageHeight, c.height);
    m_harness.Set(&CConfiguration::ImageBackgroundColor, c.background);
    // The dialog takes its presets from the configuration as it is built, so the values are set
    // first. 1234 by 567 matches none of the fixed sizes and therefore lands on the user's radio.
    CExportBitmapSizeDialog dialog(client);
    EXPECT_TRUE(dialog.IsButtonChecked(c.sizeRadio));
    EXPECT_TRUE(dialog.IsButtonChecked(c.backgroundRadio));
    EXPECT_EQ(dialog.GetItemText(CExportBitmapSizeDialog::kWidth), QString::number(c.width));
    EXPECT_EQ(dialog.GetItemText(CExportBitmapSizeDialog::kHeight), QString::number(c.height));
  }
  CExportBitmapSizeDialog dialog(client);
  EXPECT_EQ(dialog.GetItemText(CExportBitmapSizeDialog::kFullView),
            QStringLiteral("Full screen current view (996 X 746)"));
  // Pressing a fixed size fills in both fields.
  DialogScript::Press(dialog, CExportBitmapSizeDialog::k800);
  EXPECT_EQ(dialog.GetItemText(CExportBitmapSizeDialog::kWidth), QStringLiteral("800"));
  EXPECT_EQ(dialog.GetItemText(CExportBitmapSizeDialog::kHeight), QStringLiteral("600"));
  DialogScript::Press(dialog, CExportBitmapSizeDialog::kFullView);
  DialogScript::Press(dialog, CExportBitmapSizeDialog::kGrayscale);
  // accept() is called directly because the dialog was not run modally; it is what reads the
  // controls and stores the choices.
  dialog.accept();
  EXPECT_TRUE(dialog.m_next);
  EXPECT_EQ(GetConfiguration()->ImageWidth, 996);
  EXPECT_EQ(GetConfiguration()->ImageHeight, 746);
  EXPECT_EQ(GetConfiguration()->ImageInColor, 0);
  // Opened again on a view of the same size, the full view is checked.
  CExportBitmapSizeDialog again(client);
  EXPECT_TRUE(again.IsButtonChecked(CExportBitmapSizeDialog::kFullView));
  EXPECT_TRUE(again.IsButtonChecked(CExportBitmapSizeDialog::kGrayscale));
}

TEST_F(ExportCommandTest, SizesThatAreNoWholeNumberOrOutOfRangeAreRefusedAndChangeNothing) {
  // The text must first be an integer and then lie in the range. "-3" passes the first test and
  // fails the second, while 99999999999 does not fit a 32-bit int and so counts as no integer at
  // all. Either field can cause the refusal.
  const struct {
    const char* width;
    const char* height;
    const char* message;
  } cases[] = {
      {"abc", "480", "Please enter an integer."},
      {"640", "", "Please enter an integer."},
      {"12.5", "480", "Please enter an integer."},
      {"0", "480", "Please enter an integer between 1 and 11585."},
      {"640", "-3", "Please enter an integer between 1 and 11585."},
      {"20000", "480", "Please enter an integer between 1 and 11585."},
      {"99999999999", "480", "Please enter an integer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " by " + c.height);
    m_boxes.ClearShown();
    CExportBitmapSizeDialog dialog(QSize(1000, 750));
    dialog.SetItemText(CExportBitmapSizeDialog::kWidth, QString::fromLatin1(c.width));
    dialog.SetItemText(CExportBitmapSizeDialog::kHeight, QString::fromLatin1(c.height));
    // White is a valid choice made next to a bad size. The background still being 0 at the end
    // shows that a refusal stores nothing, not even the valid part.
    DialogScript::Press(dialog, CExportBitmapSizeDialog::kWhite);
    dialog.accept();
    EXPECT_FALSE(dialog.m_next);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Exactly one message is expected for a refusal.
    EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(GetConfiguration()->ImageWidth, 640);
    EXPECT_EQ(GetConfiguration()->ImageHeight, 480);
    EXPECT_EQ(GetConfiguration()->ImageBackgroundColor, 0);
  }
}

TEST_F(ExportCommandTest, TheTargetDialogFollowsImageSaveAndAnUnknownValueExportsNothing) {
  const struct {
    int imageSave;
    int checked;
    int choice;
  } cases[] = {
      {1, CExportBitmapToDialog::kClipboard, CExportBitmapToDialog::kChoiceClipboard},
      {0, CExportBitmapToDialog::kFile, CExportBitmapToDialog::kChoiceFile},
      {2, CExportBitmapToDialog::kEmail, CExportBitmapToDialog::kChoiceEmail},
  };
  for (const auto& c : cases) {
    m_harness.Set(&CConfiguration::ImageSave, c.imageSave);
    CExportBitmapToDialog dialog;
    EXPECT_TRUE(dialog.IsButtonChecked(c.checked)) << c.imageSave;
    // The choice is preset along with the radio, so going on without touching anything repeats the
    // last target.
    EXPECT_EQ(dialog.m_choice, c.choice) << c.imageSave;
  }
  // "ImageSave" 7: nothing checked, and "Next >>>" exports nothing.
  m_harness.Set(&CConfiguration::ImageSave, 7);
  // With the fake in place a copy made by mistake would be counted as an offer.
  FakeClipboard clipboard;
  m_dialogs.Then([](CDialogEx& d) { DialogScript::Press(d, CExportBitmapOrVectorDialog::kBitmap); });
  // The size dialog is accepted as it opens, on the stored 640 by 480.
  m_dialogs.Then([](CDialogEx& d) { DialogScript::Press(d, IDOK); });
  m_dialogs.Then([](CDialogEx& d) {
    for (int id : {CExportBitmapToDialog::kClipboard, CExportBitmapToDialog::kFile, CExportBitmapToDialog::kEmail})
      EXPECT_FALSE(d.IsButtonChecked(id)) << id;
    DialogScript::Press(d, IDOK);
  });
  RunExport();
  EXPECT_EQ(clipboard.Offers(), 0);
  EXPECT_TRUE(m_files.Requests().empty());
  // The unknown value is left alone, not replaced by one of the three targets.
  EXPECT_EQ(GetConfiguration()->ImageSave, 7);
}

TEST_F(ExportCommandTest, ALockedPathKeepsTheImageFolderAndCancelEndsQuietly) {
  const QString other = PathOf(QStringLiteral("other"));
  ASSERT_TRUE(QDir().mkpath(other));
  // With the path locked the chosen folder is still written to, but it is not remembered as the
  // image folder.
  m_harness.Set(&CConfiguration::LockPath, 1);
  m_files.QueueAnswer(other + QStringLiteral("/locked.bmp"));
  Command()->ExportBitmapToChosenFile();
  EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/locked.bmp")));
  EXPECT_EQ(GetConfiguration()->ImagePath, m_folder.path() + QLatin1Char('/'));
  m_harness.Set(&CConfiguration::LockPath, 0);
  m_files.QueueAnswer(other + QStringLiteral("/free.bmp"));
  Command()->ExportBitmapToChosenFile();
  EXPECT_EQ(GetConfiguration()->ImagePath, other + QLatin1Char('/'));

  // Cancel at the first dialog, and at the file dialog, writes nothing.
  m_dialogs.Then([](CDialogEx& d) { DialogScript::Press(d, IDCANCEL); });
  RunExport();
  ScriptBitmap(320, 240, CExportBitmapToDialog::kFile);
  m_files.QueueCancel();
  RunExport();
  // Both cancelled exports come before this count, so a file either had written to this folder
  // would show.
  EXPECT_EQ(QDir(other).entryList(QDir::Files).size(), 4);  // two pictures, two world files
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(ExportCommandTest, TheDrawingIsWrittenByTheChosenExtensionAndTheFilterNamesTheFolder) {
  const QString sub = PathOf(QStringLiteral("cad"));
  ASSERT_TRUE(QDir().mkpath(sub));
  // The DXF filter chosen, the name ending in ".dwg": DWG is written, the folder goes to "DXFPath".
  m_dialogs.Then([](CDialogEx& d) { DialogScript::Press(d, CExportBitmapOrVectorDialog::kDwgDxf); });
  // The 2 is the chosen filter, counted from 1 in the order of the filter string: 1 is DWG, 2 is
  // DXF. The extension decides the format and the filter decides which folder setting is updated.
  m_files.QueueAnswer(sub + QStringLiteral("/plan.dwg"), 2);
  RunExport();
  ASSERT_EQ(m_files.Requests().size(), 1u);
  EXPECT_EQ(m_files.Requests()[0].filter,
            QStringLiteral("AutoCAD Drawings (*.dwg)|*.dwg|AutoCAD Drawings (*.dxf)|*.dxf||"));
  EXPECT_EQ(m_files.Requests()[0].defaultExtension, QStringLiteral("dwg"));
  QFile dwg(sub + QStringLiteral("/plan.dwg"));
  ASSERT_TRUE(dwg.open(QIODevice::ReadOnly));
  // A DWG file begins with its version code, "AC10" and two more digits.
  EXPECT_TRUE(dwg.read(4).startsWith("AC10"));
  EXPECT_EQ(GetConfiguration()->DXFPath, sub + QLatin1Char('/'));
  EXPECT_EQ(GetConfiguration()->DWGPath, m_folder.path() + QLatin1Char('/'));

  // The reverse of the first case: the DWG filter with a ".dxf" name writes DXF and updates
  // DWGPath.
  m_files.QueueAnswer(sub + QStringLiteral("/plan.dxf"), 1);
  Command()->ExportDWG();
  QFile dxf(sub + QStringLiteral("/plan.dxf"));
  ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(dxf.readAll().contains("ENTITIES"));
  EXPECT_EQ(GetConfiguration()->DWGPath, sub + QLatin1Char('/'));

  // An existing file is replaced only after Yes.
  m_boxes.QueueAnswer(IDNO);
  const qint64 before = QFileInfo(dxf.fileName()).size();
  // Cutting the file to 3 bytes makes a rewrite visible, as any real DXF is longer. The size taken
  // before, checked at the end, shows that the cut did change the file.
  ASSERT_TRUE(QFile::resize(dxf.fileName(), 3));
  m_files.QueueAnswer(sub + QStringLiteral("/plan.dxf"), 2);
  Command()->ExportDWG();
  EXPECT_EQ(QFileInfo(dxf.fileName()).size(), 3);
  EXPECT_TRUE(Messages().last().contains(QStringLiteral("already exists")));
  EXPECT_GT(before, 3);
}

TEST_F(ExportCommandTest, TheWholeViewIsTheWindowShownAtTheClientSizeAndSkipsTheSizeDialog) {
  m_harness.ShowWorld(CFRect(0, 0, 20, 15));
  // The window is read back from the view, so the test does not assume that exactly the requested
  // rectangle is shown.
  const CFRect shown = m_harness.View().GetViewWorld().GetWorldRect();
  const QString path = PathOf(QStringLiteral("whole.png"));
  m_files.QueueAnswer(path);
  auto command = Command();
  // The whole view uses the client size, 1000 by 750, and passes over the 640 by 480 in the
  // configuration.
  command->SetWholeView(true);
  command->ExportBitmapWithSizeDialog();
  EXPECT_TRUE(m_dialogs.Titles().isEmpty());
  EXPECT_EQ(QImageReader(path).size(), QSize(1000, 750));
  WorldFileValues values;
  ASSERT_TRUE(ReadWorldFileValues(PathOf(QStringLiteral("whole.PGW")), values));
  const double pixel = shown.Width() / 1000.0;
  EXPECT_NEAR(WorldOfPixelCorner(values, 0, 0).x, shown.left, pixel / 2);
  // World y grows upwards while rows count downwards, so row 0 belongs to the top of the window.
  EXPECT_NEAR(WorldOfPixelCorner(values, 0, 0).y, shown.top, pixel / 2);
  EXPECT_NEAR(WorldOfPixelCorner(values, 1000, 750).x, shown.right, pixel / 2);
  EXPECT_NEAR(WorldOfPixelCorner(values, 1000, 750).y, shown.bottom, pixel / 2);

  // Without it the size dialog comes first, and its size is taken.
  const QString sized = PathOf(QStringLiteral("sized.bmp"));
  m_files.QueueAnswer(sized);
  m_dialogs.Then([](CDialogEx& d) {
    DialogScript::Press(d, CExportBitmapSizeDialog::k320);
    DialogScript::Press(d, IDOK);
  });
  Command()->ExportBitmapWithSizeDialog();
  // The list covers the whole test: one title means that the whole view opened no dialog and this
  // export just the size dialog.
  EXPECT_EQ(m_dialogs.Titles(), QStringList{QStringLiteral("Bitmap Size")});
  EXPECT_EQ(QImageReader(sized).size(), QSize(320, 240));
}

TEST_F(ExportCommandTest, PointsHandsOnToThePointExport) {
  // X3 is registered before the export, so that the processor knows the command it is handed.
  m_harness.RegisterCommand(QStringLiteral("X3"), CommandIds::kX3, RUNTIME_CLASS(CPointExportCommand));
  m_dialogs.Then([](CDialogEx& d) { DialogScript::Press(d, CExportBitmapOrVectorDialog::kPoints); });
  RunExport();
  // Another round of events gives the handed-on command time to start once XP has finished.
  m_harness.ProcessEvents();
  EXPECT_TRUE(m_harness.Log().contains(QStringLiteral("!X3 Start"))) << m_harness.Log().join(u'|').toStdString();
}

}  // namespace export_command_test
