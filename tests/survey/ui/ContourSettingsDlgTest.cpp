// The contour settings dialog: the major interval reconciled on Apply, the
// actual sizes under a linetype scale, the elevation warning, OK and Cancel
// against the settings, the preview and the tension dialog.
#include "survey/ui/CContourSettingsDlg.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "controls/CEditEx.h"
#include "entities/CDrawObject.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "layers/ui/LayerDialogs.h"
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"
#include "survey/ui/CTensionDlg.h"
#include "survey/ui/ContourChangeCommand.h"
#include "survey/ui/ContourLabelCommands.h"
#include "survey/ui/ToContourCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

namespace contour_settings_dlg_test {

// Runs the contour dialogs without a user: scripted message box answers end the modal Ask, and the
// tests then read controls, fields, images and the global configuration. Values go from the
// configuration into a dialog, from its edits into its fields, and back into the configuration on
// OK. A test therefore changes the configuration before it builds the dialog that should see the
// change. The fixture starts from an interval of 5 and a major interval of 12, which is no whole
// multiple of 5, so reconciling is visible.
class ContourSettingsDlgTest : public testing::Test {
protected:
  // The members are constructed before this body runs, so m_settings exists before the first
  // setting is overwritten.
  ContourSettingsDlgTest() : m_scope(m_context) {
    CConfiguration& c = *GetConfiguration();
    c.IndexContourLevel = 5.0;
    c.MajorContourLevel = 12.0;
    c.UseContourLineTypeScale = 0;
    c.UseSymbolicLineTypeScale = 0;
    c.LineTypeScale = 1.0;
    c.ContourTextDecimalValue = 2;
    c.MajorContours = 0;
  }

  // Opened and closed with Cancel, so its controls show the settings.
  std::unique_ptr<CContourSettingsDlg> Shown(double low, double high) {
    // The answer has to be queued before Ask, which takes it instead of waiting for a user. The
    // dialog stays usable afterwards, with its controls filled but nothing applied.
    auto dialog = std::make_unique<CContourSettingsDlg>(low, high, CFRect());
    m_boxes.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(dialog->Ask());
    return dialog;
  }

  // Declaration order matters here: m_scope is built from m_context and m_boxScope from m_boxes,
  // and reverse destruction ends each scope before the object it refers to.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  SettingsSnapshot m_settings;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(ContourSettingsDlgTest, ApplyMakesTheMajorIntervalAWholeMultipleOfAtLeastTwice) {
  struct Case {
    const char* major;
    double expected;
  };
  // With the interval at 5, 12 is 2.4 intervals and becomes 2 x 5 = 10, 7 is 1.4 and is raised to
  // the minimum of 2 x 5 = 10, and 26 is 5.2 and becomes 5 x 5 = 25. No case has a fraction of one
  // half or more, so these do not tell rounding from truncation.
  for (const Case& c : {Case{"12", 10.0}, Case{"7", 10.0}, Case{"26", 25.0}}) {
    auto dialog = Shown(0, 100);
    dialog->SetItemText(1224, QString::fromLatin1(c.major));
    dialog->Apply();
    EXPECT_EQ(dialog->m_majorInterval, c.expected) << c.major;
    EXPECT_EQ(dialog->GetItemDouble(1224), c.expected) << c.major;
  }
}

TEST_F(ContourSettingsDlgTest, ActualSizesFollowTheContourScaleAndHideAtOne) {
  // The stored text size 0.25 times the scale 2 gives the actual size 0.5 expected in 1229.
  GetConfiguration()->UseContourLineTypeScale = 1;
  GetConfiguration()->ContourLineTypeScale = 2.0;
  GetConfiguration()->ContourTextSize = 0.25;
  auto scaled = Shown(0, 100);
  EXPECT_EQ(scaled->GetItemDouble(1229), 0.5);
  EXPECT_FALSE(scaled->IsItemHidden(1229));
  scaled->SetItemText(1229, QStringLiteral("1.0"));
  // QLineEdit sends textEdited only for a user's typing, not for text set by code, so the signal
  // is emitted by hand. The actual size 1.0 is then divided by the scale 2 and lands in 1226 as
  // 0.5.
  emit static_cast<QLineEdit*>(scaled->Item(1229))->textEdited(QStringLiteral("1.0"));
  EXPECT_EQ(scaled->GetItemDouble(1226), 0.5);
  scaled->Apply();
  // The field keeps the unscaled size from 1226, not the actual one from 1229.
  EXPECT_EQ(scaled->m_textSize, 0.5);

  // Only the switch goes off; the factor 2.0 stays stored, so hiding must depend on the scale in
  // effect.
  GetConfiguration()->UseContourLineTypeScale = 0;
  auto plain = Shown(0, 100);
  EXPECT_TRUE(plain->IsItemHidden(1229));
}

TEST_F(ContourSettingsDlgTest, TheWarningNeedsBothIntervalsBeyondTheRange) {
  struct Case {
    double major;
    bool warning;
  };
  // The range is 0 to 3 and the interval 5 lies beyond it in both cases. A major interval of 10
  // does too, so the warning appears; one of 2 still fits, so it does not. Shown never calls
  // Apply, which leaves the 2 unreconciled.
  for (const Case& c : {Case{10.0, true}, Case{2.0, false}}) {
    GetConfiguration()->MajorContourLevel = c.major;
    auto dialog = Shown(0, 3);
    EXPECT_EQ(dialog->StatusIsWarning(), c.warning) << c.major;
    EXPECT_EQ(dialog->StatusText().contains(QStringLiteral("WARNING")), c.warning) << c.major;
  }
}

TEST_F(ContourSettingsDlgTest, OkWritesTheSettingsAndCancelNothing) {
  auto dialog = Shown(0, 100);
  dialog->SetItemText(1489, QStringLiteral("-1"));
  dialog->Apply();
  EXPECT_EQ(dialog->m_decimals, 2);  // a negative count is ignored
  // The fields are set directly, past the edits, and the same dialog is asked twice. They must
  // survive the cancelled round, because the OK round is expected to write them.
  dialog->m_interval = 2.0;
  dialog->m_major = true;
  m_boxes.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(dialog->Ask());
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 5.0);
  EXPECT_EQ(GetConfiguration()->MajorContours, 0);
  m_boxes.QueueAnswer(IDOK);
  EXPECT_TRUE(dialog->Ask());
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 2.0);
  EXPECT_EQ(GetConfiguration()->MajorContours, 1);
  EXPECT_EQ(GetConfiguration()->ContourTextDecimalValue, 2);
}

TEST_F(ContourSettingsDlgTest, WheelStepsEachEditByItsIncrementWithinItsRange) {
  GetConfiguration()->Unit = 2;  // feet
  GetConfiguration()->WheelIncSize = 1.5;
  GetConfiguration()->WheelIncTextSize = 0.25;
  GetConfiguration()->IndexContourColor = 255;
  GetConfiguration()->ContourTextSize = 0.5;
  struct Case {
    int id;
    int notches;
    double expected;
  };
  // The steps differ by edit: 1223 moves by 12 a notch, 1224 by WheelIncSize (12 - 1.5 = 10.5) and
  // 1489 by 1. The 10.5 also shows that a wheel step does not reconcile the major interval at
  // once.
  const Case cases[] = {
      {1223, 1, 17.0},     // interval 5 + 12
      {1224, -1, 10.5},    // major 12 - the length increment
      {1226, 1, 0.75},     // text size + the text-size increment
      {1520, 1, 255.0},    // colour numbers stop at 255
      {1201, -1, 0.0},     // widths stop at 0
      {1489, 3, 5.0},      // decimals 2 + 3
  };
  for (const Case& c : cases) {
    auto dialog = Shown(0, 100);
    // The fixture sets no line width, so the lower limit is reached by writing 0 before the step
    // down.
    if (c.id == 1201)
      dialog->SetItemInt(1201, 0);
    ASSERT_TRUE(dialog->StepByWheel(c.id, c.notches)) << c.id;
    EXPECT_DOUBLE_EQ(dialog->GetItemDouble(c.id), c.expected) << c.id;
    if (c.id == 1226) {
      EXPECT_DOUBLE_EQ(dialog->GetItemDouble(1229), 0.75);  // the companion follows
    }
  }
  auto dialog = Shown(0, 100);
  // An item without a wheel step reports false instead of changing something.
  EXPECT_FALSE(dialog->StepByWheel(1236, 1));
}

bool ImageHolds(const QImage& image, COLORREF colour) {
  // A COLORREF keeps red in its lowest byte, while a QRgb keeps blue there, so the channels are
  // taken apart and put together again.
  const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The alpha byte is masked out on both sides. The match is exact, so a line drawn only in
      // blended shades would not be found.
      if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
        return true;
    }
  }
  return false;
}

TEST_F(ContourSettingsDlgTest, PreviewRingsTakeTheLevelsAndStylesOfTheValues) {
  CConfiguration& settings = *GetConfiguration();
  settings.IndexContourColor = 1;
  settings.IndexContourLineWidth = 0;
  settings.MajorContourColor = 3;
  settings.MajorContourLineWidth = 2;
  settings.MajorContourLevel = 20.0;
  struct Case {
    bool major;
    double thirdLevel;
    int thirdColor;
    int thirdWidth;
  };
  // Without major contours the third ring is simply the third interval, 3 x 5 = 15, in the
  // ordinary style. With them it is a major ring at 2 x 20 = 40 with the major colour and width.
  for (const Case& c : {Case{false, 15.0, 1, 0}, Case{true, 40.0, 3, 2}}) {
    settings.MajorContours = c.major ? 1 : 0;
    auto dialog = Shown(0, 100);
    CDrawObjectArray rings;
    dialog->BuildPreview(rings);
    ASSERT_EQ(rings.GetSize(), 3);
    EXPECT_EQ(GetContourLevel(*rings[0]), 5.0);
    EXPECT_EQ(GetContourLevel(*rings[1]), 10.0);
    EXPECT_EQ(GetContourLevel(*rings[2]), c.thirdLevel) << c.major;
    EXPECT_EQ(rings[1]->GetColorIndex(), 1);
    EXPECT_EQ(rings[2]->GetColorIndex(), c.thirdColor) << c.major;
    EXPECT_EQ(rings[2]->GetWidth(), c.thirdWidth) << c.major;
    EXPECT_TRUE(ImageHolds(dialog->PreviewImage(), ColorIndexToRGB(1))) << "the ordinary rings are drawn";
  }
}

TEST_F(ContourSettingsDlgTest, LabelledPreviewGrowsToTheSizeOfTheFaces) {
  GetConfiguration()->LabelContours = 1;
  // BuildPreview works on a dialog that was never opened, so no answer is queued here.
  CContourSettingsDlg dialog(0, 100, CFRect(0, 0, 10, 20));
  CDrawObjectArray rings;
  dialog.BuildPreview(rings);
  ASSERT_EQ(rings.GetSize(), 3);
  EXPECT_NEAR(rings[0]->GetLength(), 30.0, 1e-9);  // width + height

  GetConfiguration()->LabelContours = 0;
  CContourSettingsDlg plain(0, 100, CFRect(0, 0, 10, 20));
  CDrawObjectArray small;
  plain.BuildPreview(small);
  // Without labels the same 10 by 20 extent no longer sets the size of the rings.
  EXPECT_LT(small[0]->GetLength(), 10.0);
}

TEST_F(ContourSettingsDlgTest, TypedIntervalAppliesOneSecondLater) {
  auto dialog = Shown(0, 100);
  auto* major = static_cast<QLineEdit*>(dialog->Item(1224));
  major->setText(QStringLiteral("12"));
  // The edit stores the raw 12 at once and starts timer 1; reconciling to 10 waits until the timer
  // fires.
  emit major->textEdited(major->text());
  EXPECT_TRUE(dialog->IsTimerRunning(1));
  EXPECT_EQ(dialog->m_majorInterval, 12.0);
  // qWaitFor runs the event loop, which the timer needs, and returns as soon as the value changes;
  // 3000 ms is only the upper limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->m_majorInterval == 10.0; }, 3000));
  EXPECT_FALSE(dialog->IsTimerRunning(1));
}

TEST_F(ContourSettingsDlgTest, TensionWheelStopsAtTenAndItsApplyOnlyShowsInThePreview) {
  // Starting at 9.95 leaves little room below the limit, so three notches test that the value is
  // held at 10 and does not run past it.
  CTensionDlg alone(9.95, nullptr);
  alone.show();
  QWidget* box = alone.Item(1221);
  for (int notch = 0; notch < 3; ++notch) {
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent up(QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &up);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(alone.m_tension, 10.0);
  EXPECT_DOUBLE_EQ(alone.GetItemDouble(1221), 10.0);
  alone.SetItemText(1221, QStringLiteral("2*3"));  // typed as a formula
  alone.OnApply();
  EXPECT_EQ(alone.m_tension, 6.0);

  GetConfiguration()->ContourTension = 5.0;
  auto dialog = Shown(0, 100);
  ASSERT_EQ(dialog->m_tension, 5.0);
  EXPECT_EQ(dialog->GetItemText(1313), QStringLiteral("5"));
  const QImage before = dialog->PreviewImage();
  QImage tried;
  // Owned here: a deleteLater from inside the tension dialog's loop would wait
  // for an event loop that never runs again, and the timer would leak.
  const auto owned = std::make_unique<QTimer>();
  QTimer* timer = owned.get();
  timer->setInterval(10);
  // The click on 1313 further down blocks in the tension dialog's own event loop, so this callback
  // has to operate that dialog from within. It does nothing on ticks where the tension dialog is
  // not yet the active modal widget.
  QObject::connect(timer, &QTimer::timeout, [&tried, &dialog, timer] {
    auto* tension = qobject_cast<CTensionDlg*>(QApplication::activeModalWidget());
    if (tension == nullptr)
      return;
    // Stopped first, so that event handling during the clicks cannot start the callback a second
    // time.
    timer->stop();
    tension->SetItemText(1221, QStringLiteral("1"));
    // The same id serves two dialogs: 1313 opens the tension dialog from the settings and applies
    // the value inside it.
    static_cast<QPushButton*>(tension->Item(1313))->click();
    // The image has to be taken before Cancel, which brings the old preview back.
    tried = dialog->PreviewImage();
    tension->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  timer->start();
  static_cast<QPushButton*>(dialog->Item(1313))->click();
  EXPECT_NE(tried, before) << "Apply shows the tried tension";
  EXPECT_EQ(dialog->m_tension, 5.0) << "Cancel keeps the tension";
  EXPECT_EQ(dialog->PreviewImage(), before);
}

TEST_F(ContourSettingsDlgTest, TwoClicksInThePreviewGiveTheActualTextSize) {
  GetConfiguration()->UseContourLineTypeScale = 1;
  GetConfiguration()->ContourLineTypeScale = 2.0;
  GetConfiguration()->LabelContours = 1;  // the pick buttons belong to the labels
  auto dialog = Shown(0, 100);
  dialog->show();
  QWidget* preview = dialog->Item(1302);
  QTest::mouseClick(dialog->Item(468), Qt::LeftButton);
  EXPECT_EQ(dialog->StatusText(), QStringLiteral("Show Distance in Preview : Click first point>"));
  QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(20, 20));
  // The move is sent between the two clicks with no button held; the status line then shows a
  // running distance after the prompt.
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), preview->mapToGlobal(QPointF(50, 60)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(preview, &move);
  EXPECT_TRUE(dialog->StatusText().startsWith(QStringLiteral("Show Distance in Preview : Click second point>      < ")))
      << dialog->StatusText().toStdString();
  QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(50, 60));
  EXPECT_FALSE(dialog->IsDistancePickArmed());
  // From (20, 20) to (50, 60) is 30 across and 40 down, so 50 pixels.
  const double actual = 50.0 * dialog->PreviewUnitsPerPixel();  // a 30-40-50 pixel triangle
  ASSERT_GT(actual, 0.0);
  EXPECT_NEAR(dialog->GetItemDouble(1229), actual, 1e-9);
  // The picked distance is the actual size, so the stored size is that distance divided by the
  // contour scale 2.
  EXPECT_NEAR(dialog->m_textSize, actual / 2.0, 1e-9);
}

TEST_F(ContourSettingsDlgTest, PickersAndButtonsGoWithTheirEditsInEveryContourDialog) {
  GetConfiguration()->UseContourLineTypeScale = 1;
  GetConfiguration()->ContourLineTypeScale = 2.0;  // the factor notes shown
  // Prepared before it goes into the list, because the list holds base class pointers.
  auto withoutOrdinary = std::make_unique<CContourChangeDlg>();
  withoutOrdinary->SetHasOrdinaryTemplate(false);
  std::vector<std::pair<const char*, std::unique_ptr<CContourSettingsDlg>>> dialogs;
  dialogs.emplace_back("settings", std::make_unique<CContourSettingsDlg>(0, 100, CFRect()));
  dialogs.emplace_back("change", std::make_unique<CContourChangeDlg>());
  dialogs.emplace_back("change, major only", std::move(withoutOrdinary));
  dialogs.emplace_back("single change", std::make_unique<CSingleContourChangeDlg>());
  dialogs.emplace_back("label font", std::make_unique<CContourLabelDlg>());
  dialogs.emplace_back("to contour", std::make_unique<CToContourDlg>());
  // An edit and the picker, "..." or pick button beside it.
  const std::pair<int, int> companions[] = {{1520, 1521}, {1201, 1457}, {1524, 1458}, {1522, 1523}, {1202, 1459},
                                            {1525, 1461}, {1226, 468},  {1234, 469},  {1229, 1619}, {1243, 1620}};
  for (auto& [name, dialog] : dialogs) {
    m_boxes.QueueAnswer(IDCANCEL);
    dialog->Ask();
    for (const auto& [edit, companion] : companions) {
      // Only agreement within a pair is checked, so a dialog may hide or disable different pairs
      // from another.
      EXPECT_EQ(dialog->IsItemHidden(companion), dialog->IsItemHidden(edit)) << name << " " << companion;
      EXPECT_EQ(dialog->Item(companion)->isEnabled(), dialog->Item(edit)->isEnabled()) << name << " " << companion;
    }
  }
}

TEST(ContourSettingsLayerTest, PickingAnUnnamedLayerNamesItAndFillsTheListAgain) {
  ProgramHarness harness;
  harness.Set(&CConfiguration::ShowUnnamedLayerDialog, 1);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  CContourSettingsDlg dialog(0, 100, CFRect());
  dialog.SetDocument(&harness.Document());
  boxes.QueueAnswer(IDCANCEL);
  ASSERT_FALSE(dialog.Ask());
  auto* layers = static_cast<QComboBox*>(dialog.Item(1344));
  // Index 7 is used below, so a shorter list has to end the test here.
  ASSERT_GT(layers->count(), 7);
  QTimer driver;
  // Polls for the name dialog, which opens its own modal loop while the activated signal is still
  // being handled.
  QObject::connect(&driver, &QTimer::timeout, [&driver] {
    auto* ask = qobject_cast<CLayerNameAskDialog*>(QApplication::activeModalWidget());
    if (ask == nullptr)
      return;
    driver.stop();
    ask->SetName(QStringLiteral("walls"));
    ask->accept();
  });
  driver.start(5);
  layers->setCurrentIndex(7);
  // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so it is emitted
  // here. The call returns once the callback has accepted the name.
  emit layers->activated(7);
  // The timer is stopped only after the name dialog was found, so a stopped timer proves that it
  // appeared.
  EXPECT_FALSE(driver.isActive()) << "the name was asked for";
  EXPECT_EQ(layers->itemText(7), QStringLiteral("7 WALLS"));
  // Filling the list again must not lose the selection.
  EXPECT_EQ(layers->currentIndex(), 7);
}

}  // namespace contour_settings_dlg_test
