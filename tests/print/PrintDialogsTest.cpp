// The small windows of a print: progress and its Cancel, the stamp options
// and their preview, and the file-exists warning's folder handling.
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "print/PrintStamp.h"
#include "print/ui/FileExistsWarningDlg.h"
#include "print/ui/PrintProgressDialog.h"
#include "print/ui/PrintStampDialog.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The texts are read before and after each call, so a counter that moves too early shows. The
// abort half runs on queued answers, so no real box waits for a click.
TEST(PrintProgressDialog, CountsCopiesAndObjectsAndAsksBeforeItAborts) {
  const PrintProgressJob job{QStringLiteral("Office Laser"), QStringLiteral("Lot 12"), QStringLiteral("/tmp/a.pdf"),
                             2, 300, true};
  CPrintProgressDialog dialog(job);
  EXPECT_EQ(dialog.Summary(), QStringLiteral("Printing 2 copies of Lot 12 to Office Laser\r\nWriting: /tmp/a.pdf"));
  EXPECT_EQ(dialog.ObjectText(), QStringLiteral("Printing object 0 of 300 - "));
  dialog.NextCopy();
  dialog.NextObject(QStringLiteral("Line"));
  EXPECT_EQ(dialog.CopyText(), QStringLiteral("Printing copy 1 of 2"));
  EXPECT_EQ(dialog.ObjectText(), QStringLiteral("Printing object 1 of 300 - Line"));
  // Resetting takes the object count back to 0 and drops the name "Line" with it, as a new copy
  // starts over on its objects.
  dialog.ResetObjects();
  EXPECT_EQ(dialog.ObjectText(), QStringLiteral("Printing object 0 of 300 - "));

  tv::ScriptedMessageBoxService boxes;
  // The dialog is handed no service, so the scope is what brings the scripted one in. Declared
  // after the boxes, it ends before them.
  tv::MessageBoxServiceScope scope(boxes);
  // Answers are used up in order: AskAbort gets the No and reject gets the Yes, so each of the two
  // must ask once.
  boxes.QueueAnswers({IDNO, IDYES});
  dialog.AskAbort();
  EXPECT_FALSE(dialog.IsAbortRequested());
  dialog.reject();  // Escape is the Cancel button
  EXPECT_TRUE(dialog.IsAbortRequested());
  // ASSERT, because the next line indexes the list.
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Abort Print?"));

  // With the last field false and an empty path, the verb becomes "Plotting" and the "Writing:"
  // line falls away.
  const PrintProgressJob plot{QStringLiteral("HP"), QStringLiteral("Site"), QString(), 1, 5, false};
  EXPECT_EQ(CPrintProgressDialog(plot).Summary(), QStringLiteral("Plotting 1 copies of Site to HP"));
}

TEST(PrintStampDialog, PreviewCutsTrailingDashesAndOkStoresTheChoices) {
  // Taken before the first write, because the test changes the shared settings directly.
  SettingsSnapshot keep;
  Settings& s = *GetSettingValues();
  s.StampEnable = 0;
  s.StampFilename = 1;
  s.StampTime = 0;
  // The date order sits in two flags; month-first off and day-first on show as row 1 of the list.
  s.StampDateMDY = 0;
  s.StampDateDMY = 1;
  s.StampScale = 0;
  s.StampLocation = 1;
  // The size counts from 1 and its list from 0: 3 shows as row 2 and, left alone, is stored as 3
  // again.
  s.StampSize = 3;
  CPrintStampDialog dialog(QStringLiteral("/plans/lot.zqd"));
  // Building the dialog already turns the stamp on, before accept.
  EXPECT_EQ(s.StampEnable, 1);
  EXPECT_EQ(dialog.DateOrderList()->currentIndex(), 1);
  EXPECT_EQ(dialog.SizeList()->currentIndex(), 2);
  dialog.DateBox()->setChecked(false);
  // The file name alone: its " --" is cut.
  EXPECT_EQ(dialog.PreviewText(), QStringLiteral("/plans/lot.zqd"));
  dialog.FileNameBox()->setChecked(false);
  dialog.ScaleBox()->setChecked(true);
  dialog.SetPreviewScale(48);
  EXPECT_EQ(dialog.PreviewText(), QStringLiteral(" Scale 1 : 48.00"));
  // The location needs no shift, unlike the size: row 0 is stored as 0.
  dialog.LocationList()->setCurrentIndex(0);
  dialog.accept();
  // "Date" unchecked after the day-first order: no date at all.
  EXPECT_EQ(s.StampDateMDY, 0);
  EXPECT_EQ(s.StampDateDMY, 0);
  EXPECT_EQ(s.StampFilename, 0);
  EXPECT_EQ(s.StampScale, 1);
  EXPECT_EQ(s.StampLocation, 0);
  EXPECT_EQ(s.StampSize, 3);

  // The time part as the preview shows it.
  const PrintStampParts time{false, false, false, true, false};
  // A fixed day and time keep the texts independent of the clock. 13:07 loses 12 hours and gives
  // 01:07 PM, 12:00 stays 12:00 PM, and 00:05 keeps its 00.
  const QDate day(2026, 1, 2);
  EXPECT_EQ(ComposeStampPreview(time, {}, 1, QDateTime(day, QTime(0, 5))), QStringLiteral("00:05 AM"));
  EXPECT_EQ(ComposeStampPreview(time, {}, 1, QDateTime(day, QTime(13, 7))), QStringLiteral("01:07 PM"));
  EXPECT_EQ(ComposeStampPreview(time, {}, 1, QDateTime(day, QTime(12, 0))), QStringLiteral("12:00 PM"));
}

TEST(FileExistsWarningDlg, OverwriteNeedsAFolderThatExists) {
  SettingsSnapshot keep;
  QTemporaryDir dir;
  // This folder is never created, which is what makes the first overwrite fail.
  const QString missing = dir.path() + QStringLiteral("/gone/");
  GetConfiguration()->PlotPath = missing;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CFileExistsWarningDlg dialog(missing + QStringLiteral("plan.pdf"), false);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Print File"));
  EXPECT_FALSE(dialog.OnOverwrite());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Folder <") + missing + QStringLiteral("> does not exist.")));
  // Another folder moves the file there and lets the overwrite close the dialog.
  dialog.ChangeFolder(dir.path());
  // The file name survives the move: gone/plan.pdf becomes plan.pdf in the temporary folder.
  EXPECT_EQ(dialog.FilePath(), QDir(dir.path()).filePath(QStringLiteral("plan.pdf")));
  // The new folder also reaches the configuration, with a closing slash that the argument did not
  // have.
  EXPECT_EQ(GetConfiguration()->PlotPath, dir.path() + QLatin1Char('/'));
  // No plan.pdf exists in the new folder either; the folder alone decides.
  EXPECT_TRUE(dialog.OnOverwrite());
  EXPECT_EQ(dialog.GetChoice(), CFileExistsWarningDlg::Choice::kOverwrite);
}

}  // namespace
