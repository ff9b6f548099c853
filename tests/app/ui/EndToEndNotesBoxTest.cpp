// A DXF drawing whose text names a shape font that does not convert, in the
// real program under Xvfb: its load tells so in a box captioned "Trelvar",
// given at the start or through "/DXFLOAD". The screen tests' waits answer
// that box once, and the drawing then takes "ZA".
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace notes_box_session {

// A line from (0,0) to (100,50) and a text in the style of "bad.shx".
QByteArray DrawingWithABadFont() {
  // Entries alternate between a group code and its value, so the count must stay even: one entry
  // lost would turn the values after it into codes. The text reaches the font through its style:
  // code 7 of TEXT names BADSTYLE, whose code 3 names bad.shx.
  const char* const groups[] = {
      "0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC",
      "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "STYLE", "70", "1",
      "0", "STYLE", "2", "BADSTYLE", "70", "0", "40", "0.0", "41", "1.0", "50", "0.0", "71", "0", "42", "2.5",
      "3", "bad.shx", "4", "", "0", "ENDTAB", "0", "ENDSEC",
      "0", "SECTION", "2", "ENTITIES",
      "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "100.0", "21", "50.0", "31", "0.0",
      "0", "TEXT", "8", "0", "7", "BADSTYLE", "10", "10.0", "20", "10.0", "30", "0.0", "40", "5.0", "1", "HELLO",
      "0", "ENDSEC", "0", "EOF"};
  QByteArray out;
  // One entry a line; the empty value after code 4 becomes a blank line, which keeps the pairs in
  // step.
  for (const char* group : groups)
    out += QByteArray(group) + '\n';
  return out;
}

// True only if every byte was taken: write gives -1 on an error, which equals no size. An existing
// file is replaced, and the file is closed on return, before the program reads it.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The line zoomed to spans most of the view.
bool LineSpansTheView(const QImage& shot) {
  const QRect view = BlackViewArea(shot);
  // Starts null and grows by each white pixel. With none found its width stays 0, and the strict
  // comparison below gives false.
  QRect box;
  for (int y = view.top(); y <= view.bottom(); ++y)
    for (int x = view.left(); x <= view.right(); ++x)
      if (IsWhiteLinePixel(shot.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  // In whole pixels: in a view 1000 wide the box must be at least 701 wide.
  return box.width() > view.width() * 7 / 10;
}

enum class OpenedBy { StartArgument, DxfLoad };

class EndToEndNotesBox : public ::testing::TestWithParam<OpenedBy> {};

TEST_P(EndToEndNotesBox, TheLoadsNotesBoxIsAnsweredOnceAndTheDrawingTakesKeysAfterIt) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  // Declared before the session, so the folder is removed only after the session object is
  // destroyed.
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString path = files.filePath(QStringLiteral("font.dxf"));
  ASSERT_TRUE(WriteFile(path, DrawingWithABadFont()));
  // Found beside the drawing, it does not convert: a warning of the load.
  ASSERT_TRUE(WriteFile(files.filePath(QStringLiteral("bad.shx")), "not a shape font\n"));
  const bool atStart = GetParam() == OpenedBy::StartArgument;
  XSession session;
  // Only the start case passes the path here, so its box comes up during this call and is counted
  // in started.notesAnswered.
  const BlackViewStart started = StartOnBlackView(session, "WarningShowDWGReport = FALSE;\r\n", {},
                                                  atStart ? QStringList{path} : QStringList{});
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  if (!atStart) {
    ASSERT_TRUE(session.Type(QStringLiteral("/DXFLOAD")) && session.Key({QStringLiteral("Return")}));
    const QString dialog = session.WaitForWindow(QStringLiteral("^Drawing Load$"), 10 * kScreenSecond);
    ASSERT_FALSE(dialog.isEmpty()) << "the load dialog did not open";
    ASSERT_TRUE(session.Focus(dialog) && session.Type(path) && session.Key({QStringLiteral("Return")}));
    // The title tells that the drawing is loaded; the box of this load is left to
    // TypeShownPastNotes below.
    ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - font.dxf"), 20 * kScreenSecond))
        << "not loaded; the title is " << qPrintable(session.WindowName(window));
  }
  int answered = 0;
  ASSERT_TRUE(TypeShownPastNotes(session, started, QStringLiteral("ZA"), nullptr, &answered));
  // The sum also catches a box that comes twice: 1 + 0 at the start, 0 + 1 through the load
  // command.
  EXPECT_EQ(started.notesAnswered + answered, 1) << "at the start " << started.notesAnswered << ", after " << answered;
  EXPECT_EQ(started.notesAnswered, atStart ? 1 : 0);
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  // Keeps the pointer out of the area whose pixels LineSpansTheView scans.
  ASSERT_TRUE(session.MoveMouse(window, QPoint(started.view.center().x(), started.view.top() - 10)));
  const QImage drawn = session.WaitForScreenshot(window, LineSpansTheView, 20 * kScreenSecond);
  // Saved before the span is checked, so a failed zoom leaves its picture too; each case has its
  // own file name.
  ASSERT_TRUE(drawn.save(ScreenshotFolder() + QStringLiteral("/trelvar-notes-box-%1.png")
                                                  .arg(atStart ? QStringLiteral("start") : QStringLiteral("load"))));
  EXPECT_TRUE(LineSpansTheView(drawn)) << "ZA typed after the box did not zoom to the line";
  EXPECT_EQ(session.ProgramWindows(), QStringList{window}) << "a box or menu is left open";
}

INSTANTIATE_TEST_SUITE_P(Opened, EndToEndNotesBox, ::testing::Values(OpenedBy::StartArgument, OpenedBy::DxfLoad),
                         [](const ::testing::TestParamInfo<OpenedBy>& info) {
                           // Test names must differ within the suite and hold only letters, digits
                           // and underscores.
                           return info.param == OpenedBy::StartArgument ? std::string("AtTheStart")
                                                                        : std::string("ThroughDxfLoad");
                         });

}  // namespace notes_box_session
