// The program's owner-drawn button: what each draw style derives, the checked
// state of the toggle, check and radio looks under real clicks, the split
// part's wider hit area, the link and disabled-bitmap looks, and the bands
// of the gradient face.
#include "controls/CButtonEx.h"

#include "controls/CDialogEx.h"

#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace button_ex_test {

struct StyleCase {
  int style;
  bool arrow, split, noFrame, hot, link, keepsCheck;
};

TEST(CButtonEx, EachDrawStyleDerivesItsFlagsAndOnlyTogglesKeepTheirCheck) {
  const StyleCase cases[] = {
      {0, false, false, true, false, false, false}, {1, false, false, false, false, false, false},
      {2, false, false, false, true, false, false}, {3, true, false, false, false, false, false},
      {4, true, false, false, true, false, false},  {5, false, true, false, false, false, false},
      {6, false, true, false, true, false, false},  {7, false, false, false, false, false, true},
      {8, false, false, false, true, false, true},  {9, false, false, false, false, false, false},
      {10, false, false, false, false, false, false}, {11, false, false, false, false, true, false},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    CButtonEx button;
    button.SetDrawStyle(CButtonEx::kToggle);
    button.SetChecked(true);
    button.SetDrawStyle(c.style);
    EXPECT_EQ(button.GetDrawStyle(), c.style);
    EXPECT_EQ(button.HasDropDownArrow(), c.arrow);
    EXPECT_EQ(button.HasSplitArrow(), c.split);
    EXPECT_EQ(button.HasNoFrame(), c.noFrame);
    EXPECT_EQ(button.IsHotTracked(), c.hot);
    EXPECT_EQ(button.IsLink(), c.link);
    EXPECT_EQ(button.IsChecked(), c.keepsCheck);
    EXPECT_EQ(button.cursor().shape(), c.link ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // A style past 11 keeps the old number and clears what it derived.
  CButtonEx button;
  button.SetDrawStyle(CButtonEx::kSplitHot);
  button.SetDrawStyle(12);
  EXPECT_EQ(button.GetDrawStyle(), CButtonEx::kSplitHot);
  EXPECT_FALSE(button.HasSplitArrow());
  EXPECT_FALSE(button.IsHotTracked());
  // A push button ignores a check.
  button.SetDrawStyle(CButtonEx::kPush);
  button.SetChecked(true);
  EXPECT_FALSE(button.IsChecked());
}

TEST(CButtonEx, ClicksToggleCheckAndRadioLooksAndAReleaseOutsideChangesNothing) {
  struct Case {
    int style;
    bool afterOne, afterTwo;
  };
  for (const Case& c : {Case{CButtonEx::kToggle, true, false}, Case{CButtonEx::kToggleHot, true, false},
                        Case{CButtonEx::kCheckBox, true, false}, Case{CButtonEx::kRadio, true, true},
                        Case{CButtonEx::kPush, false, false}}) {
    SCOPED_TRACE(c.style);
    CButtonEx button(QStringLiteral("&Full"));
    button.SetDrawStyle(c.style);
    button.resize(80, 24);
    button.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    std::vector<bool> seenInHandler;
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&] { seenInHandler.push_back(button.IsChecked()); });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 12));
    EXPECT_EQ(button.IsChecked(), c.afterOne);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 12));
    EXPECT_EQ(button.IsChecked(), c.afterTwo);
    // The state changed before the click was reported.
    EXPECT_EQ(seenInHandler, (std::vector<bool>{c.afterOne, c.afterTwo}));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 12));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(120, 12));
    EXPECT_EQ(button.IsChecked(), c.afterTwo);
    EXPECT_EQ(clicks.count(), 2);
  }
}

// Enter on the focused button and its caption's Alt+letter click it as the
// mouse does: a toggle changes before the click is reported, and Enter never
// reaches the dialog's default button.
TEST(CButtonEx, EnterAndTheCaptionsLetterClickAndToggleAsTheMouseDoes) {
  QDialog dialog;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  auto* button = new CButtonEx(QStringLiteral("&Wrap"), &dialog);
  button->SetDrawStyle(CButtonEx::kToggle);
  button->move(0, 30);
  button->resize(80, 24);
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  std::vector<bool> seenInHandler;
  QObject::connect(button, &QAbstractButton::clicked, button, [&] { seenInHandler.push_back(button->IsChecked()); });
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  QTest::keyClick(button, Qt::Key_Enter);
  EXPECT_EQ(seenInHandler, (std::vector<bool>{true, false}));
  EXPECT_EQ(accepted.count(), 0) << "Enter went on to the default button";
  QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seenInHandler.size() == 3; }, 5000)) << "the caption's letter did not click";
  EXPECT_TRUE(seenInHandler.back());
  EXPECT_TRUE(button->IsChecked());
}

TEST(CButtonEx, TheSplitPartTakesPressesInTheRightmostEighteenPixels) {
  CButtonEx button(QStringLiteral("Save"));
  button.SetDrawStyle(CButtonEx::kSplit);
  button.resize(100, 24);
  button.show();
  std::vector<bool> split;
  QObject::connect(&button, &QAbstractButton::clicked, &button, [&] { split.push_back(button.IsSplitPressed()); });
  // 82 is the first pixel of the eighteen, 81 the last of the main part;
  // 90 lies outside the fourteen pixels the part is drawn in.
  for (int x : {82, 81, 90, 99, 10})
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(x, 12));
  EXPECT_EQ(split, (std::vector<bool>{true, false, true, true, false}));
  EXPECT_FALSE(button.IsSplitPressed()) << "the mark goes with the release";
  // A press on the part marks it while held, and the look shows it there only.
  const QImage idle = button.grab().toImage();
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(95, 12));
  EXPECT_TRUE(button.IsSplitPressed());
  const QImage held = button.grab().toImage();
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(95, 12));
  bool rightChanged = false;
  bool textMoved = false;
  for (int y = 0; y < held.height(); ++y) {
    for (int x = 0; x < held.width(); ++x) {
      if (held.pixel(x, y) == idle.pixel(x, y))
        continue;
      // The part, and the separator left of it that goes while the part is pressed.
      (x >= 100 - 15 ? rightChanged : textMoved) = true;
    }
  }
  EXPECT_TRUE(rightChanged);
  EXPECT_FALSE(textMoved) << "a pressed split part neither sinks the face nor shifts the text";
  // Only split styles have the part.
  button.SetDrawStyle(CButtonEx::kArrow);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(95, 12));
  EXPECT_FALSE(button.IsSplitPressed());
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(95, 12));
}

int CountPixels(const QImage& image, const QColor& colour, const QRect& within) {
  int count = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
  return count;
}

TEST(CButtonEx, ALinkIsBlueUnderlinedTextWithoutAFace) {
  CButtonEx button(QStringLiteral("WWWWWW"));
  button.SetDrawStyle(CButtonEx::kLink);
  button.resize(120, 30);
  const QImage link = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor blue(0, 0, 0xE0);
  const QColor face = button.palette().color(QPalette::Button);
  EXPECT_GT(CountPixels(link, blue, link.rect()), 0);
  // No face: the corners keep the face colour, where a push button has its frame.
  EXPECT_EQ(QColor(link.pixel(0, 0)), face);
  EXPECT_EQ(QColor(link.pixel(119, 29)), face);
  // The underline: a row of blue wider than half the text.
  int widest = 0;
  for (int y = 0; y < link.height(); ++y)
    widest = std::max(widest, CountPixels(link, blue, QRect(0, y, link.width(), 1)));
  const int textWidth = button.fontMetrics().horizontalAdvance(button.text());
  EXPECT_GT(widest, textWidth / 2);
  button.SetDrawStyle(CButtonEx::kPush);
  const QImage push = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(CountPixels(push, blue, push.rect()), 0);
  // The gradient face: light at the top, darker towards the bottom.
  EXPECT_GT(QColor(push.pixel(60, 1)).lightness(), QColor(push.pixel(60, 26)).lightness());
  EXPECT_GE(QColor(push.pixel(60, 1)).lightness(), 250);
}

// A 12 x 12 resource bitmap: a black square in the light grey transparent colour.
class CButtonExBitmapTest : public testing::Test {
protected:
  static constexpr int kBitmapId = 26463;
  CButtonExBitmapTest() {
    QImage bitmap(12, 12, QImage::Format_RGB32);
    bitmap.fill(QColor(0xC0, 0xC0, 0xC0));
    for (int y = 3; y < 9; ++y)
      for (int x = 3; x < 9; ++x)
        bitmap.setPixel(x, y, qRgb(0, 0, 0));
    m_previous = SetBitmapResourceLoader([bitmap](int id) { return id == kBitmapId ? bitmap : QImage(); });
  }
  ~CButtonExBitmapTest() override { SetBitmapResourceLoader(std::move(m_previous)); }
  BitmapResourceFn m_previous;
};

TEST_F(CButtonExBitmapTest, ADisabledBitmapAndTextAreEmbossedInGrey) {
  CButtonEx button(QStringLiteral("Data"));
  button.SetDrawStyle(CButtonEx::kPushHot);
  button.SetGradient(false);
  button.SetTextStyle(CButtonEx::kLeft);
  button.SetBitmap(kBitmapId, 0xC0C0C0);
  button.resize(90, 24);
  const QColor black(0, 0, 0);
  const QColor grey(0xC0, 0xC0, 0xC0);
  const QPalette colours = button.palette();
  const QImage enabled = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Drawn 5 pixels in, centred across the height; the grey is transparent.
  const QRect square(5 + 3, 6 + 3, 6, 6);
  EXPECT_EQ(CountPixels(enabled, black, square), 36);
  EXPECT_EQ(CountPixels(enabled, grey, QRect(5, 6, 12, 12)), 0);

  button.EnableButton(false);
  const QColor light = button.palette().color(QPalette::Light);
  const QColor shadow = button.palette().color(QPalette::Mid);
  const QImage disabled = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(CountPixels(disabled, black, disabled.rect()), 0) << "no pixel keeps its own colour";
  EXPECT_EQ(CountPixels(disabled, shadow, square), 36);
  // The highlight copy shows one pixel down and right of the shadow one.
  EXPECT_EQ(disabled.pixel(square.right() + 1, square.bottom() + 1), light.rgb());
  // The text: a highlight copy and the grey text, nothing in the normal text colour.
  const QRect text(20, 0, 70, 24);
  EXPECT_EQ(CountPixels(disabled, colours.color(QPalette::Active, QPalette::ButtonText), text), 0);
  EXPECT_GT(CountPixels(disabled, colours.color(QPalette::Disabled, QPalette::Text), text), 0);
  EXPECT_GT(CountPixels(enabled, colours.color(QPalette::Active, QPalette::ButtonText), text), 0);
}

TEST(CButtonEx, TheGradientHas255TruncatedBands) {
  QImage image(1, 510, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    FillGradient(painter, image.rect(), CButtonEx::kGradientTop, CButtonEx::kGradientBottom, true);
  }
  // Two rows a band; the last band stops short of the end colour (0xD8C8C8).
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(image.pixel(0, 1)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(image.pixel(0, 2)), QColor(255, 255, 255)) << "band 1 moves by less than one";
  EXPECT_EQ(QColor(image.pixel(0, 10)), QColor(254, 254, 255));
  EXPECT_EQ(QColor(image.pixel(0, 508)), QColor(201, 201, 217));
  EXPECT_EQ(QColor(image.pixel(0, 509)), QColor(201, 201, 217));
}

TEST(CButtonEx, TheDialogBaseSetsUpItsButtonKinds) {
  struct Case {
    const char* name;
    std::function<void(CButtonEx&)> setup;
    int bitmap, textStyle, drawStyle;
  };
  const Case cases[] = {
      {"subclassed", [](CButtonEx& b) { CDialogEx::SubclassButton(b); }, 0, CButtonEx::kCentred, CButtonEx::kPushHot},
      {"icon", [](CButtonEx& b) { CDialogEx::SetupIconButton(b, 441, false); }, 441, CButtonEx::kNoText,
       CButtonEx::kPushHot},
      {"flat icon", [](CButtonEx& b) { CDialogEx::SetupIconButton(b, 441, true); }, 441, CButtonEx::kNoText,
       CButtonEx::kToggleHot},
      {"bitmap and text", [](CButtonEx& b) { CDialogEx::SetupBitmapTextButton(b, 488); }, 488, CButtonEx::kLeft,
       CButtonEx::kPushHot},
      {"text without a bitmap", [](CButtonEx& b) { CDialogEx::SetupBitmapTextButton(b, 0); }, 0, CButtonEx::kLeft,
       CButtonEx::kPushHot},
      {"flat bitmap", [](CButtonEx& b) { CDialogEx::SetupFlatBitmapButton(b, 26405); }, 26405, CButtonEx::kCentred,
       CButtonEx::kToggleHot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CButtonEx button;
    button.SetTextStyle(CButtonEx::kWrappedLeft);
    c.setup(button);
    EXPECT_EQ(button.GetBitmapId(), c.bitmap);
    EXPECT_EQ(button.GetTextStyle(), c.textStyle);
    EXPECT_EQ(button.GetDrawStyle(), c.drawStyle);
  }
}

TEST(CButtonEx, TheDialogBaseChecksAndReadsTheProgramsButtonByItsStyle) {
  CDialogEx dialog;
  auto* toggle = new CButtonEx(QStringLiteral("Data"), &dialog);
  toggle->SetDrawStyle(CButtonEx::kToggleHot);
  CDialogEx::SetItemId(toggle, 10);
  auto* push = new CButtonEx(QStringLiteral("All"), &dialog);
  push->SetDrawStyle(CButtonEx::kPushHot);
  CDialogEx::SetItemId(push, 11);
  dialog.CheckButton(10, 1);
  EXPECT_TRUE(toggle->IsChecked());
  EXPECT_TRUE(dialog.IsButtonChecked(10));
  dialog.CheckButton(10, 0);
  EXPECT_FALSE(toggle->IsChecked());
  EXPECT_FALSE(dialog.IsButtonChecked(10));
  // A click's state is what the dialog reads.
  toggle->resize(60, 24);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_TRUE(dialog.IsButtonChecked(10));
  // A push button keeps no checked state.
  dialog.CheckButton(11, 1);
  EXPECT_FALSE(dialog.IsButtonChecked(11));
}

TEST(CButtonEx, ABitmapOnlyButtonShowsItsCaptionWhileTheBitmapIsMissing) {
  BitmapResourceFn previous = SetBitmapResourceLoader(
      [](int id) { return id == 441 ? QImage(8, 8, QImage::Format_RGB32) : QImage(); });
  const auto restore = qScopeGuard([&previous] { SetBitmapResourceLoader(std::move(previous)); });
  struct Case {
    const char* name;
    int bitmap;
    int textStyle;  // before
    int expected;
  };
  const Case cases[] = {
      {"bitmap loads", 441, CButtonEx::kNoText, CButtonEx::kNoText},
      {"bitmap missing", 26405, CButtonEx::kNoText, CButtonEx::kCentred},
      {"no bitmap", 0, CButtonEx::kNoText, CButtonEx::kCentred},
      {"a caption already shown", 26405, CButtonEx::kLeft, CButtonEx::kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CButtonEx button(QStringLiteral("Close"));
    button.SetBitmap(c.bitmap);
    button.SetTextStyle(c.textStyle);
    CDialogEx::ShowCaptionWithoutBitmap(button);
    EXPECT_EQ(button.GetTextStyle(), c.expected);
  }
}

}  // namespace button_ex_test
