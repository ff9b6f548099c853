// Two running copies of the real program on one X display: 1,000 objects of
// six kinds copied with "KC" in the first are pasted with "KP" in the second
// and saved there; the saved records equal the source's. The X clipboard
// offers the native drawing, a PNG picture and plain text to other programs.
// Macro text another program put on the clipboard is pasted as text, and
// draws its line only when run from the paste after the question.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"

#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "drawing/NativeDrawingFile.h"
#include "support/MixedDrawing.h"
#include "support/ProgramHarness.h"
#include "util/EntityTypeCodes.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace clipboard_session {

constexpr int kClipboardObjects = 1000;

// The live records of a native drawing file; empty when it does not read.
std::vector<QByteArray> FileRecords(const QString& path) {
  NativeFileContent content;
  if (!ReadNativeFile(path, content))
    return {};
  return mixed_drawing::LiveRecords(content.objects);
}

// The view shows the mixed drawing: many pixels that are not its black.
bool ManyLinePixels(const QImage& shot) {
  const QRect view = BlackViewArea(shot);
  int lit = 0;
  for (int y = view.top(); y <= view.bottom(); y += 2)
    for (int x = view.left(); x <= view.right(); x += 2)
      lit += qGray(shot.pixel(x, y)) > 60 ? 1 : 0;
  return view.height() > 300 && lit > 2000;
}

TEST(EndToEndClipboard, ObjectsCopiedInOneCopyArePastedInAnotherRecordForRecord) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
    GTEST_SKIP() << "xclip is not installed; scripts/setup-deps --test installs it (the clipboard's offer is "
                    "read with it)";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString source = files.filePath(QStringLiteral("source.zqd"));
  const QString pasted = files.filePath(QStringLiteral("pasted.zqd"));
  {
    ProgramHarness harness;
    // The drawing's own settings win over the program's on opening: the
    // harness's edit the current layer only and take typed points relative.
    harness.Set(&CConfiguration::AllLayerEdit, 1);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::LineTypeScale, 1.0);
    harness.Set(&CConfiguration::SymbolicLineTypeScale, 1.0);
    harness.Set(&CConfiguration::BackgroundColor, RGB(0, 0, 0));
    CDrawObjectArray objects = mixed_drawing::MakeMixedObjects(kClipboardObjects);
    harness.Objects().TakeAll(objects);
    ASSERT_TRUE(harness.Document().SaveNativeDrawing(source, false, CVantroDoc::kOwnVersion));
  }
  const std::vector<QByteArray> expected = FileRecords(source);
  ASSERT_EQ(expected.size(), size_t(kClipboardObjects));

  XSession session;
  const BlackViewStart first =
      StartOnBlackView(session, "ShowClipboardListDialog = 0;\r\n", {}, {source});
  ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
  ASSERT_TRUE(session.Focus(first.window));
  ASSERT_TRUE(EnterUntilIdle(session, first, {QStringLiteral("ZA")}));
  const QImage shown = session.WaitForScreenshot(first.window, ManyLinePixels, 20 * kScreenSecond);
  ASSERT_TRUE(shown.save(ScreenshotFolder() + QStringLiteral("/trelvar-clipboard-source.png")));
  ASSERT_TRUE(ManyLinePixels(shown)) << "the source drawing was not drawn";
  // A window drawn leftwards over the whole view takes every object it
  // touches; clicked once "KC" asks for objects (a click before is lost).
  ASSERT_TRUE(StartTypedCommand(session, first, QStringLiteral("KC")));
  const QRect view = first.view;
  ASSERT_TRUE(session.Click(first.window, QPoint(view.right() - 2, view.top() + 2)));
  ASSERT_TRUE(session.Click(first.window, QPoint(view.left() + 2, view.bottom() - 2)));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("0,0")) && session.Key({QStringLiteral("Return")}));

  // What other programs see offered.
  QString targets;
  const bool offered = XSession::PollUntil(
      [&] {
        const std::optional<QByteArray> out = session.Run(
            "xclip", {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                      QStringLiteral("TARGETS"), QStringLiteral("-o")},
            5000);
        targets = out ? QString::fromLatin1(*out) : QString();
        return targets.contains(QLatin1String("application/x-trelvar-native"));
      },
      30 * kScreenSecond);
  ASSERT_TRUE(offered) << "the copy never reached the clipboard; its targets: " << targets.toStdString();
  const QStringList lines = targets.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const char* type : {"application/x-trelvar-native", "image/png", "text/plain"})
    EXPECT_TRUE(lines.contains(QLatin1String(type))) << type << " not in " << targets.toStdString();

  // The second copy pastes what the first offers.
  ASSERT_TRUE(session.StartSecondProgram(QStringLiteral(TRELVAR_EXECUTABLE)));
  // A new drawing's window is named "Trelvar" alone.
  const QString second = session.WaitForWindow(QStringLiteral("^Trelvar$"), 60 * kScreenSecond);
  ASSERT_FALSE(second.isEmpty()) << "the second copy's window did not appear";
  ASSERT_NE(second, first.window);
  // Both open at the same place: the second goes right and on top, to be seen.
  ASSERT_TRUE(session.XDo({QStringLiteral("windowmove"), QStringLiteral("--sync"), second, QStringLiteral("250"),
                           QStringLiteral("30")}));
  ASSERT_TRUE(session.XDo({QStringLiteral("windowraise"), second}));
  const QImage ready = session.WaitForScreenshot(
      second, [](const QImage& shot) { return BlackViewArea(shot).height() > 300; }, 60 * kScreenSecond);
  ASSERT_GT(BlackViewArea(ready).height(), 300) << "the second copy's view was never painted";
  ASSERT_TRUE(session.Focus(second));
  ASSERT_TRUE(session.Type(QStringLiteral("KP")) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("0,0")) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("ZA")) && session.Key({QStringLiteral("Return")}));
  const QImage shot = session.WaitForScreenshot(second, ManyLinePixels, 20 * kScreenSecond);
  ASSERT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-clipboard-pasted.png")));
  EXPECT_TRUE(ManyLinePixels(shot)) << "the pasted objects were not drawn";
  ASSERT_TRUE(SaveDrawingAs(session, second, pasted, QStringLiteral("Trelvar - pasted.zqd")));
  const std::vector<QByteArray> records = FileRecords(pasted);
  ASSERT_EQ(records.size(), expected.size());
  size_t differing = 0;
  QString firstDiffering;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i] == expected[i])
      continue;
    if (differing++ == 0)
      firstDiffering = QStringLiteral("record %1: %2 against %3")
                  .arg(i)
                  .arg(QString::fromLatin1(records[i].toHex()), QString::fromLatin1(expected[i].toHex()));
  }
  EXPECT_EQ(differing, 0u) << "records differ after the paste; the first, " << firstDiffering.toStdString();

  // Macro text from another program: a plain paste makes it a text object and
  // draws no line; asked to run it ("R") and confirmed, it draws its line.
  const QString macro = files.filePath(QStringLiteral("macro.txt"));
  QFile text(macro);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("LI,0,0,10,10;") == 13);
  text.close();
  ASSERT_TRUE(session.Run("xclip", {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
                                    macro}));
  ASSERT_TRUE(XSession::PollUntil(
      [&] {
        const std::optional<QByteArray> out = session.Run(
            "xclip", {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")}, 5000);
        return out && *out == "LI,0,0,10,10;";
      },
      10 * kScreenSecond));
  ASSERT_TRUE(session.Focus(second));
  ASSERT_TRUE(session.Type(QStringLiteral("KP")) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("20,20")) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("KP")) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("R")));
  // The question names the text; the program's boxes are captioned "Trelvar".
  const QString question = session.WaitForWindow(QStringLiteral("^Trelvar$"), 20 * kScreenSecond);
  ASSERT_FALSE(question.isEmpty()) << "no question before the macro ran";
  ASSERT_TRUE(session.Screenshot(question).save(ScreenshotFolder() + QStringLiteral("/trelvar-clipboard-macro-question.png")));
  ASSERT_TRUE(session.Focus(question) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^Trelvar$")).isEmpty(); },
                                  10 * kScreenSecond));
  ASSERT_TRUE(session.Focus(second) && session.Key({QStringLiteral("Escape")}));
  const QString withMacro = files.filePath(QStringLiteral("macro.zqd"));
  ASSERT_TRUE(SaveDrawingAs(session, second, withMacro, QStringLiteral("Trelvar - macro.zqd")));
  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(withMacro, content));
  ASSERT_EQ(content.objects.GetSize(), kClipboardObjects + 2);
  CDrawObject* pastedText = content.objects.GetAt(kClipboardObjects);
  ASSERT_EQ(pastedText->GetTypeCode(), EntityType::kTextLine);
  EXPECT_EQ(static_cast<CTextLine*>(pastedText)->GetText(), QStringLiteral("LI,0,0,10,10;"));
  EXPECT_EQ(pastedText->Vertex(0), CFPoint(20, 20));
  CDrawObject* line = content.objects.GetAt(kClipboardObjects + 1);
  ASSERT_EQ(line->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(line->Vertex(0), CFPoint(0, 0));
  EXPECT_EQ(line->Vertex(1), CFPoint(10, 10));
}

}  // namespace clipboard_session
