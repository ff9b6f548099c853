// Clipboard text on the in-process clipboard of the offscreen platform.
#include "util/ClipboardText.h"

#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace {

// Checks copying and pasting through the application's one shared clipboard, which keeps its
// contents from one call to the next, so each test first puts there what it relies on. Plain text
// must survive a round trip, expert mode must block unforced copies, and CSV must join the formats
// already present.
TEST(ClipboardTextTest, TextWithLineEndsComesBackUnchanged) {
  const QString text = QStringLiteral("Area: 12.5\r\nPerimeter: 14\r\n\tlast line \u00B0");
  CopyTextToClipboard(text, false);
  EXPECT_EQ(PasteTextFromClipboard(), text);
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(PasteTextFromClipboard(), QString());
}

TEST(ClipboardTextTest, ExpertModeLeavesTheClipboardUnlessForced) {
  CopyTextToClipboard(QStringLiteral("before"), false);
  // The query is shared by the whole process. The returned one is kept and put back at the end, or
  // later tests would still run in expert mode.
  ExpertModeFn previous = SetExpertModeQuery([] { return true; });
  CopyTextToClipboard(QStringLiteral("during macro"), false);
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("before"));
  CopyTextToClipboard(QStringLiteral("forced"), true);
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("forced"));
  SetExpertModeQuery(std::move(previous));
}

TEST(ClipboardTextTest, CsvIsAddedBesideWhatTheClipboardHolds) {
  auto data = new QMimeData;
  data->setText(QStringLiteral("plain"));
  data->setData(QStringLiteral("application/x-other"), QByteArray("\x01\x02", 2));
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);

  const QString csv = QStringLiteral("x,y\r\n1,2\r\n\u00E9,3");
  CopyCsvToClipboard(csv);
  // Fetched anew after the copy, since setting new clipboard data can destroy the old object.
  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text(), QStringLiteral("plain"));
  EXPECT_EQ(now->data(QStringLiteral("application/x-other")), QByteArray("\x01\x02", 2));
  EXPECT_EQ(now->data(kCsvMimeType), csv.toUtf8());
  EXPECT_EQ(now->data(kTextCsvMimeType), csv.toUtf8());
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("plain"));

  // The plain text of CopyTextToClipboard stays too.
  CopyTextToClipboard(QStringLiteral("report"), false);
  CopyCsvToClipboard(QStringLiteral("a,b"));
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("report"));
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(kCsvMimeType), QByteArray("a,b"));
}

}  // namespace
