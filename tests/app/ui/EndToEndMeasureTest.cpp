// Measuring in the real program under Xvfb, every answer typed: "MD" from
// (0,0) to (30,40), "M1" round the corners of a closed 20 by 10 polyline,
// "OI" on an arc through (40,0), (45,5) and (50,0) and "M4" on the polyline.
// Each answer is placed with "TL" as the text "$VAL" (or, for the path's
// area, "$STR") expands to and read back
// from the saved drawing; the information dialog's report is read back
// through its "Notepad" file.
// A screenshot after each step.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CTextLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <optional>
#include <vector>

// Named: the unity build puts this file beside the other sessions.
namespace measure_session {

class MeasureSession {
public:
  MeasureSession(const XSession& session, const BlackViewStart& screen) : m_session(session), m_screen(screen) {}

  // A code or answer followed by Enter.
  bool Enter(const QString& text) const {
    return m_session.Type(text) && m_session.Key({QStringLiteral("Return")});
  }
  // The code, its answers, then Escape; done once the screen shows the
  // command ended, with the screenshot then in done.
  ::testing::AssertionResult Command(const QString& code, const QStringList& answers, QImage* done = nullptr) const {
    return UntilIdle(m_session, m_screen, [&] { return m_session.TypeCommand(code, answers); }, done);
  }
  // A text line at the point holding what the typed text expands to.
  ::testing::AssertionResult Label(const QString& at, const QString& typed, QImage* done = nullptr) const {
    return Command(QStringLiteral("TL"), {at, typed}, done);
  }
  // Saved under the name, for the record.
  static void Keep(const QImage& shot, const QString& name) {
    shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-measure-%1.png").arg(name));
  }

private:
  const XSession& m_session;
  const BlackViewStart& m_screen;
};

// The arc's top: the highest line pixel of the view's right quarter; none
// when the quarter is empty.
std::optional<QPoint> ArcTop(const QImage& shot, const QRect& view) {
  for (int y = view.top(); y <= view.bottom(); ++y) {
    for (int x = view.left() + view.width() * 3 / 4; x <= view.right(); ++x) {
      if (IsWhiteLinePixel(shot.pixel(x, y)))
        return QPoint(x, y);
    }
  }
  return std::nullopt;
}

// The texts of the saved drawing, in order, without trailing line breaks.
std::vector<QString> StoredTexts(const QString& path) {
  NativeFileContent content;
  std::vector<QString> texts;
  if (!ReadNativeFile(path, content))
    return texts;
  for (const auto& object : content.objects) {
    if (auto* text = dynamic_cast<const CTextLine*>(object.get())) {
      QString t = text->GetText();
      while (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n')))
        t.chop(1);
      texts.push_back(t);
    }
  }
  return texts;
}

TEST(EndToEndMeasure, DistancePolylineAreaAndArcInformation) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("measures.zqd"));
  XSession session;
  const BlackViewStart started =
      StartOnBlackView(session, "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nOIPartialData = 0;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;
  // The pointer stays out of the view: no band follows it.
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));
  const MeasureSession measure(session, started);

  // A closed polyline 20 by 10 and a half arc of radius 5 about (45,0).
  ASSERT_TRUE(measure.Command(QStringLiteral("PI"),
                              {QStringLiteral("0,0"), QStringLiteral("20,0"), QStringLiteral("20,10"),
                               QStringLiteral("0,10"), QStringLiteral("0,0")}));
  ASSERT_TRUE(measure.Command(QStringLiteral("A3"),
                              {QStringLiteral("40,0"), QStringLiteral("45,5"), QStringLiteral("50,0")}));
  ASSERT_TRUE(EnterUntilIdle(session, started, {QStringLiteral("ZA")}));
  const QImage drawn = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return ArcTop(shot, view).has_value(); }, 10 * kScreenSecond);
  MeasureSession::Keep(drawn, QStringLiteral("drawn"));

  // The arc clicked at its top, once "OI" asks for objects (a click before
  // would be lost), Enter, then the dialog.
  const std::optional<QPoint> top = ArcTop(drawn, view);
  ASSERT_TRUE(top.has_value()) << "the arc is not in the view";
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("OI")));
  ASSERT_TRUE(session.Click(window, *top));
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString dialog = session.WaitForWindow(QStringLiteral("^Object Info$"), 10 * kScreenSecond);
  if (dialog.isEmpty())
    MeasureSession::Keep(session.Screenshot(window), QStringLiteral("no-information"));
  ASSERT_FALSE(dialog.isEmpty()) << "the information dialog did not open";
  const QImage information = session.WaitForScreenshot(dialog, ShowsContents, 10 * kScreenSecond);
  MeasureSession::Keep(information, QStringLiteral("information"));
  EXPECT_TRUE(ShowsContents(information)) << "the information dialog shows nothing";
  // The report read back: "Notepad", the last entry of the report's context
  // menu, writes it to Scratch.txt in the program's temporary folder.
  const QRect box = session.WindowGeometry(dialog);
  ASSERT_TRUE(session.Focus(dialog));
  ASSERT_FALSE(session.OpenContextMenu(dialog, QPoint(box.width() / 2, box.height() / 3)).isEmpty())
      << "the report's context menu did not open";
  ASSERT_TRUE(session.Key({QStringLiteral("Up")}));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  QString report;
  XSession::PollUntil(
      [&] {
        const QDir temp(session.HomePath(QStringLiteral("tmp")));
        for (const QString& folder : temp.entryList({QStringLiteral("trelvar-*")}, QDir::Dirs)) {
          QFile file(temp.filePath(folder + QStringLiteral("/Scratch.txt")));
          if (file.open(QIODevice::ReadOnly))
            report = QString::fromUtf8(file.readAll());
        }
        // Its last line read too: a file being written is read again.
        return report.contains(QLatin1String("Area:"));
      },
      10 * kScreenSecond);
  EXPECT_TRUE(report.startsWith(QStringLiteral("Id# 1 :ARC    "))) << report.toStdString();
  // Prefixes: the number of decimals and the unit marks are the settings' business.
  for (const char* line : {"P1:40", "P2:45", "P3:50", "Center:45", "Radius:5", "Length:15.7", "Area:39.2"})
    EXPECT_TRUE(report.contains(QString::fromLatin1(line))) << line << "\n" << report.toStdString();
  ASSERT_TRUE(session.Focus(dialog));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(XSession::PollUntil(
      [&] { return session.FindWindows(QStringLiteral("^Object Info$")).isEmpty(); }, 10 * kScreenSecond))
      << "the information dialog stayed open";
  ASSERT_TRUE(session.Focus(window));

  // The distance: its total is $VAL.
  QImage shot;
  ASSERT_TRUE(measure.Command(QStringLiteral("MD"), {QStringLiteral("0,0"), QStringLiteral("30,40")}, &shot));
  MeasureSession::Keep(shot, QStringLiteral("distance"));
  ASSERT_TRUE(measure.Label(QStringLiteral("24,8"), QStringLiteral("$VAL")));

  // The area inside the polyline's corners: $VAL.
  ASSERT_TRUE(measure.Command(QStringLiteral("M1"),
                              {QStringLiteral("0,0"), QStringLiteral("20,0"), QStringLiteral("20,10"),
                               QStringLiteral("0,10")},
                              &shot));
  MeasureSession::Keep(shot, QStringLiteral("area"));
  ASSERT_TRUE(measure.Label(QStringLiteral("24,5"), QStringLiteral("$VAL")));

  // The path of the polyline picked on its lower side: its length is $VAL.
  ASSERT_TRUE(measure.Command(QStringLiteral("M4"), {QStringLiteral("10,0")}, &shot));
  MeasureSession::Keep(shot, QStringLiteral("polyline-path"));
  ASSERT_TRUE(measure.Label(QStringLiteral("24,2"), QStringLiteral("$VAL")));
  // Its enclosed area is the text of $STR.
  ASSERT_TRUE(measure.Label(QStringLiteral("24,-1"), QStringLiteral("$STR"), &shot));
  MeasureSession::Keep(shot, QStringLiteral("labels"));

  ASSERT_TRUE(measure.Enter(QStringLiteral("DS")));
  const QString saveDialog = session.WaitForWindow(QStringLiteral("^Drawing Save$"), 10 * kScreenSecond);
  ASSERT_FALSE(saveDialog.isEmpty()) << "the save dialog did not open";
  ASSERT_TRUE(session.Focus(saveDialog));
  ASSERT_TRUE(measure.Enter(drawing));
  ASSERT_TRUE(session.WaitForWindowName(window, QStringLiteral("Trelvar - measures.zqd"), 10 * kScreenSecond))
      << "the drawing was not saved; the title is " << qPrintable(session.WindowName(window));

  // 50 from the 3-4-5 triangle, 200 and 60 from the 20 by 10 rectangle, and
  // the polyline's own area, 200, as a text in square display units.
  const std::vector<QString> texts = StoredTexts(drawing);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].toDouble(), 50.0) << qPrintable(texts[0]);
  EXPECT_EQ(texts[1].toDouble(), 200.0) << qPrintable(texts[1]);
  EXPECT_EQ(texts[2].toDouble(), 60.0) << qPrintable(texts[2]);
  EXPECT_TRUE(texts[3].startsWith(QStringLiteral("200.0"))) << qPrintable(texts[3]);
}

}  // namespace measure_session
