// The small dialogs and list boxes: one report window at a time, the error
// list, the progress window that Cancel does not close, the simple list, the
// warning pop-up and its level, the widening list box and the colour swatches.
#include "controls/CColorComboEx.h"
#include "controls/CHListBox.h"
#include "controls/CProgressDialog.h"
#include "controls/CWarningDialog.h"
#include "controls/ListDialogs.h"
#include "controls/TextReport.h"

#include "config/CConfiguration.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>
#include <vector>

namespace small_dialogs_test {

TEST(SmallDialogs, ReportWindowIsReplacedAndClosesItself) {
  // The call returns while the window is still open. OpenTextReport then gives access to it.
  ShowTextReport(QStringLiteral("Run 1"), QStringLiteral("first"), 1);
  CEditDialog* first = OpenTextReport();
  ASSERT_NE(first, nullptr);
  // Events are handled before title and text are read, so that whatever the window puts off until
  // it is shown has happened.
  QApplication::processEvents();
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Run 1"));
  EXPECT_EQ(first->ShownText(), QStringLiteral("first"));
  EXPECT_EQ(first->parent(), nullptr);
  // From here on the pointer to the first window must not be used, since the second report takes
  // its place. The count below goes through the application's top-level widgets instead.
  ShowTextReport(QString(), QStringLiteral("second"), 2);
  CEditDialog* second = OpenTextReport();
  ASSERT_NE(second, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Macro Report")) << "an empty title keeps the caption";
  EXPECT_EQ(second->m_value, 2);
  int reports = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    reports += qobject_cast<CEditDialog*>(widget) != nullptr && widget->isVisible();
  EXPECT_EQ(reports, 1) << "the second report replaced the first";
  // Once the window has closed and the events have run, OpenTextReport returns null, so a caller
  // has to check its result.
  second->accept();
  QApplication::processEvents();
  EXPECT_EQ(OpenTextReport(), nullptr);
}

TEST(SmallDialogs, ErrorListAndSimpleList) {
  const QStringList messages{QStringLiteral("one"), QStringLiteral("a much longer second message")};
  CErrorMessages errors;
  // The dialog is given a pointer to the list of messages. The list is declared before the dialog
  // and so outlives it. The pointer is set before show, and the entries are checked after it.
  errors.m_messages = &messages;
  errors.show();
  QApplication::processEvents();
  ASSERT_EQ(errors.List()->count(), 2);
  EXPECT_EQ(errors.List()->currentRow(), 0);
  // Here the extent is the widest text plus 6 pixels.
  EXPECT_EQ(errors.List()->HorizontalExtent(), errors.List()->fontMetrics().horizontalAdvance(messages[1]) + 6);
  errors.List()->AddString(QStringLiteral("x"));
  EXPECT_EQ(errors.List()->HorizontalExtent(), errors.List()->fontMetrics().horizontalAdvance(messages[1]) + 6)
      << "a narrower text leaves the extent";

  for (const bool okOnly : {false, true}) {
    CSimpleListboxDlg list;
    list.m_items = messages;
    list.m_label = QStringLiteral("Points:");
    list.m_caption = QStringLiteral("Found");
    list.m_okOnly = okOnly;
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.List()->count(), 2);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Found"));
    EXPECT_EQ(list.GetItemText(CSimpleListboxDlg::kLabel), QStringLiteral("Points:"));
    // One dialog serves both uses: with m_okOnly the No button is hidden and the Yes button reads
    // "OK".
    EXPECT_EQ(list.Item(CSimpleListboxDlg::kNo)->isVisible(), !okOnly);
    EXPECT_EQ(list.GetItemText(CSimpleListboxDlg::kYes), okOnly ? QStringLiteral("OK") : QStringLiteral("Yes"));
  }
}

TEST(SmallDialogs, ProgressStepsAndCancelOnlyRaisesTheFlag) {
  CProgressDialog progress;
  progress.m_lower = 0;
  progress.m_upper = 10;
  progress.m_message = QStringLiteral("Reading");
  progress.show();
  QApplication::processEvents();
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    progress.StepProgress();
    shown.push_back(progress.Bar()->value());
  }
  // A plain step shows the current position and then moves it on, so after three steps the bar
  // stands at 2 while the position is already 3.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(progress.Position(), 3);
  progress.StepWithMessage(QStringLiteral("Writing"));
  // A step with a message takes the bar from 2 to 4, one past the position of 3 left by the plain
  // steps.
  EXPECT_EQ(progress.Bar()->value(), 4);
  EXPECT_EQ(progress.GetItemText(CProgressDialog::kMessage), QStringLiteral("Writing"));
  progress.SetMessageSuffix(QStringLiteral("file 2"));
  // The suffix is joined to the message now shown, with " , " between them.
  EXPECT_EQ(progress.GetItemText(CProgressDialog::kMessage), QStringLiteral("Writing , file 2"));
  // Cancel comes in through reject, which here only sets the flag. The code doing the work has to
  // read the flag and end by itself.
  progress.reject();
  EXPECT_TRUE(progress.IsCancelled());
  EXPECT_TRUE(progress.isVisible()) << "Cancel does not close the window";
}

TEST(SmallDialogs, WarningDialogChangesTheLevelOnOkOnly) {
  for (const bool ok : {true, false}) {
    int level = 2;
    QString selectedAtStart;
    // RunWarningDialog does not return until the dialog is closed. The timer is therefore set up
    // first and fires inside the dialog's own event loop, where it can answer. The captured locals
    // stay alive because the call returns before they go out of scope.
    QTimer::singleShot(0, [ok, &selectedAtStart] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<CWarningDialog*>(widget);
        if (!dialog || !dialog->isVisible())
          continue;
        selectedAtStart = dialog->LevelList()->currentText();
        // Both rounds pick entry 0, so the way of closing is the only difference: OK brings the
        // level from 2 to 0, Cancel leaves it at 2.
        dialog->LevelList()->setCurrentIndex(0);
        ok ? dialog->accept() : dialog->reject();
      }
    });
    EXPECT_EQ(RunWarningDialog(QStringLiteral("Layer is locked"), level), ok);
    // Level 2 must be the entry selected when the dialog opens.
    EXPECT_EQ(selectedAtStart, QStringLiteral("Popup message box"));
    EXPECT_EQ(level, ok ? 0 : 2) << ok;
  }
}

// A warning names the product and shows its whole text: "<" and ">" are
// letters, and a line is as wide as it needs.
TEST(SmallDialogs, WarningDialogShowsItsWholeTextUnderTheProductsName) {
  const QString text =
      QStringLiteral("!!! Warning !!!   << /home/ann/plan.zqd >>\n\nThis file is locked by < Ann >.");
  QString title;
  QString shown;
  bool wideEnough = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<CWarningDialog*>(widget);
      if (!dialog || !dialog->isVisible())
        continue;
      // Everything is copied into locals while the dialog is open, because it cannot be relied on
      // after RunWarningDialog returns.
      title = dialog->windowTitle();
      auto* label = qobject_cast<QLabel*>(dialog->Item(CWarningDialog::kText));
      if (label) {
        // text() returns the raw string even when a label draws it as rich text, where "<" could
        // start a tag. The text counts as shown only if the format is plain; otherwise the string
        // stays empty and the comparison fails.
        shown = label->textFormat() == Qt::PlainText ? label->text() : QString();
        // The first line, up to the line end, is measured in the label's own font. A narrower
        // label would cut or wrap it.
        const int line = label->fontMetrics().horizontalAdvance(text.section(u'\n', 0, 0));
        wideEnough = label->width() >= line;
      }
      dialog->accept();
    }
  });
  int level = 2;
  RunWarningDialog(text, level);
  EXPECT_EQ(title, QStringLiteral("Trelvar Warning"));
  EXPECT_EQ(shown, text);
  EXPECT_TRUE(wideEnough);
}

TEST(SmallDialogs, ColourSwatchesAndTheirNumbers) {
  SettingsSnapshot snapshot;
  CColorComboEx box;
  box.FillColours(256, 5);
  EXPECT_EQ(box.count(), 256);
  EXPECT_EQ(box.currentIndex(), 5);
  EXPECT_EQ(box.itemText(17), QStringLiteral("17"));
  EXPECT_TRUE(box.ShowsNumbers());
  EXPECT_EQ(box.Colours()[3], GetConfiguration()->GetColorRGB(3));
  // The valid indices are 0 to 255. The first one past them throws and is not answered with a
  // default.
  EXPECT_THROW((void)box.IsDarkColour(256), std::out_of_range);

  struct DarkCase {
    int index;
    unsigned rgb;  // 0x00BBGGRR
    bool dark;
  };
  // Items 15 and 16 sit on either side of the blue limit, 127 and 128, with green at 0. Items 17
  // and 18 do the same for the limit of 32: 0x1F is 31 in all three parts, while 0x20 makes green
  // 32. Items 0 and 3 show that the fixed colours win over the table, as black at item 3 does not
  // count as dark.
  const DarkCase cases[] = {
      {0, 0xFFFFFF, true},    // item 0 always white
      {3, 0x000000, false},   // 1 to 14 always black
      {15, 0x7F0000, true},   // green 0, blue 127
      {16, 0x800000, false},  // blue 128
      {17, 0x1F1F1F, true},   // all below 32
      {18, 0x1F201F, false},
  };
  // The table needs all 256 entries. Those not under test get a middle grey.
  std::vector<unsigned> colours(256, 0x808080);
  for (const DarkCase& c : cases)
    colours[size_t(c.index)] = c.rgb;
  CColorComboEx custom;
  custom.SetColours(colours);
  EXPECT_EQ(custom.count(), 256);
  for (const DarkCase& c : cases)
    EXPECT_EQ(custom.IsDarkColour(c.index), c.dark) << c.index;
  // The drawn swatch: its colour inside, a black frame round the item.
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in a block of its own, so that painting has ended before the pixels are
    // read.
    QPainter painter(&image);
    custom.DrawItem(painter, image.rect(), 16, false);
  }
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  // Item 16 is 0x800000 with blue in the high byte, while qRgb takes red first, so the expected
  // pixel is (0, 0, 128).
  EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 128));
}

}  // namespace small_dialogs_test
