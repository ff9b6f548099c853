// The owner-drawn menu look: the HLS colour model, item measures, menu
// characters, quick-list captions, and pop-up items as painted.
#include "controls/COwnerDrawMenu.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

namespace owner_draw_menu_test {

TEST(OwnerDrawMenu, HlsColourModel) {
  // hls is packed with hue in the low byte, lightness in the second and saturation in the third.
  // The hue circle runs to 255, so green is at 85 and blue at 170, while red comes out as 255 and
  // not 0. Greys have hue and saturation 0.
  struct Case {
    COLORREF colour;
    std::uint32_t hls;
  };
  const Case cases[] = {
      {RGB(255, 0, 0), 255u | (127u << 8) | (255u << 16)},
      {RGB(0, 255, 0), 85u | (127u << 8) | (255u << 16)},
      {RGB(0, 0, 255), 170u | (127u << 8) | (255u << 16)},
      {RGB(128, 128, 128), 128u << 8},
      {RGB(255, 255, 255), 255u << 8},
      {RGB(0, 0, 0), 0u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(COwnerDrawMenu::RGBToHLS(c.colour), c.hls) << std::hex << c.colour;
  // Back again within the rounding of the packed bytes.
  for (const COLORREF colour : {RGB(255, 0, 0), RGB(12, 200, 99), RGB(240, 240, 240), RGB(10, 36, 106)}) {
    // Each part was rounded to a byte on the way, so a channel may come back up to 3 off.
    const COLORREF back = COwnerDrawMenu::HLSToRGB(COwnerDrawMenu::RGBToHLS(colour));
    EXPECT_NEAR(GetRValue(back), GetRValue(colour), 3) << std::hex << colour;
    EXPECT_NEAR(GetGValue(back), GetGValue(colour), 3) << std::hex << colour;
    EXPECT_NEAR(GetBValue(back), GetBValue(colour), 3) << std::hex << colour;
  }
  // The second argument is a percentage of the way left: +50 takes 128 halfway to 255, which is
  // 191 after cutting the fraction, and -50 takes it halfway to 0, which is 64.
  EXPECT_EQ(COwnerDrawMenu::HLSTransform(RGB(128, 128, 128), 50, 0), RGB(191, 191, 191));
  EXPECT_EQ(COwnerDrawMenu::HLSTransform(RGB(128, 128, 128), -50, 0), RGB(64, 64, 64));
  EXPECT_EQ(COwnerDrawMenu::HLSTransform(RGB(128, 128, 128), 0, 0), RGB(128, 128, 128));
  // Less saturation moves a colour towards grey.
  const COLORREF paler = COwnerDrawMenu::HLSTransform(RGB(200, 40, 40), 0, -57);
  // The red and green channels start 160 apart, so a smaller gap means less saturation.
  EXPECT_LT(GetRValue(paler) - GetGValue(paler), 160);
}

TEST(OwnerDrawMenu, MeasuresMenuCharactersAndQuickListCaptions) {
  const int sep = COwnerDrawMenu::SeparatorHeight(13);
  EXPECT_EQ(sep, 8);
  EXPECT_EQ(COwnerDrawMenu::MeasureItem(COwnerDrawMenu::PopupItemData(sep, 0, 0)), QSize(42, 8));
  // The width is both text widths plus 42: 30 + 100 + 42 = 172. A separator passes two zeros and
  // gets the bare 42. A menu bar item adds 4 to its width and reports a height of 0.
  EXPECT_EQ(COwnerDrawMenu::MeasureItem(COwnerDrawMenu::PopupItemData(20, 30, 100)), QSize(172, 20));
  EXPECT_EQ(COwnerDrawMenu::MeasureItem(COwnerDrawMenu::MenuBarItemData(37)), QSize(41, 0));
  EXPECT_EQ(COwnerDrawMenu::ItemHeight(13), 20);
  EXPECT_EQ(COwnerDrawMenu::ItemHeight(16), 22);

  struct Case {
    const char* name;
    QStringList captions;
    QChar character;
    int position;
  };
  // The position counts from 0 and letter case does not matter, so 'f' finds "Save &File" at 1.
  // "&&" is a literal ampersand, so the F after it marks nothing, and the text behind a tab is not
  // searched.
  const Case cases[] = {
      {"ampersand before the F", {"&Open", "Save &File\tCtrl+S"}, QLatin1Char('f'), 1},
      {"a doubled ampersand does not match", {"Fish && &Chips", "A&&F"}, QLatin1Char('f'), -1},
      {"first match wins", {"&Fit", "&Find"}, QLatin1Char('F'), 0},
      {"the shortcut is not the caption", {"Open\t&F"}, QLatin1Char('f'), -1},
      {"no captions", {}, QLatin1Char('x'), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(COwnerDrawMenu::OnMenuChar(c.captions, c.character), c.position) << c.name;

  // The prefix of carets and a number is removed. A lone leading caret is not such a prefix, as
  // "^only" comes back whole, so cutting at the last caret would be wrong.
  EXPECT_EQ(COwnerDrawMenu::QuickListCaption(QStringLiteral("^^^^12^Plan.zqd")), QStringLiteral("Plan.zqd"));
  EXPECT_EQ(COwnerDrawMenu::QuickListCaption(QStringLiteral("Plain")), QStringLiteral("Plain"));
  EXPECT_EQ(COwnerDrawMenu::QuickListCaption(QStringLiteral("^only")), QStringLiteral("^only"));
}

TEST(OwnerDrawMenu, PaintsChecksRadiosAndIcons) {
  QMainWindow window;
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&View"));
  QPixmap red(16, 16);
  // One flat colour, so that a single pixel inside the icon identifies it.
  red.fill(Qt::red);
  QAction* iconItem = menu->addAction(QIcon(red), QStringLiteral("&Grid"));
  QAction* plain = menu->addAction(QStringLiteral("&Plain"));
  menu->addSeparator();
  QAction* checkedItem = menu->addAction(QStringLiteral("&Ortho"));
  checkedItem->setCheckable(true);
  checkedItem->setChecked(true);
  // Membership in an action group, exclusive by default, is what sets this item apart from the
  // plain checked one, so it gets a dot.
  auto* group = new QActionGroup(menu);
  QAction* radio = menu->addAction(QStringLiteral("&Metres"));
  radio->setCheckable(true);
  radio->setChecked(true);
  group->addAction(radio);

  COwnerDrawMenu::SetOwnerDrawLook(&window, true);
  EXPECT_TRUE(COwnerDrawMenu::HasOwnerDrawLook(&window));
  // The menu existed before the look was switched on, so this shows that existing menus are
  // restyled as well.
  ASSERT_NE(dynamic_cast<COwnerDrawMenuStyle*>(menu->style()), nullptr);
  // Gives the menu its final size before the picture is taken, so that actionGeometry and the
  // pixels agree.
  menu->adjustSize();
  const QImage picture = menu->grab().toImage();
  // The expected colours come from the menu's own palette, which keeps the test independent of the
  // desktop's colours.
  const auto colours = COwnerDrawMenuStyle::ColoursOf(menu->palette());
  // dx and dy count from the top left corner of the item. An x of 10 falls in the icon column and
  // 60 lies right of it.
  const auto at = [&](QAction* action, int dx, int dy) {
    const QRect r = menu->actionGeometry(action);
    return QColor(picture.pixel(r.left() + dx, r.top() + dy));
  };
  EXPECT_EQ(at(iconItem, 10, 11), QColor(Qt::red)) << "an unchecked item shows its icon";
  EXPECT_EQ(at(plain, 10, menu->actionGeometry(plain).height() / 2), colours.iconColumn);
  EXPECT_EQ(at(plain, 60, 2), colours.background);
  EXPECT_EQ(at(checkedItem, 2, 2), colours.highlightFill) << "a checked item's box";
  const int middle = menu->actionGeometry(radio).height() / 2;
  EXPECT_EQ(at(radio, 11, middle), colours.text) << "a radio item's dot";
  // Off the dot the radio item has the same fill as the checked item's box.
  EXPECT_EQ(at(radio, 17, 3), colours.highlightFill);

  COwnerDrawMenu::SetOwnerDrawLook(&window, false);
  EXPECT_FALSE(COwnerDrawMenu::HasOwnerDrawLook(&window));
  EXPECT_EQ(dynamic_cast<COwnerDrawMenuStyle*>(menu->style()), nullptr);
}

// Menus made after the look was switched on get it as they open, with the
// icon of the toolbar button of the same command in their icon column.
TEST(OwnerDrawMenu, MenusMadeLaterGetTheLookAndTheToolbarIcons) {
  QMainWindow window;
  QToolBar* bar = window.addToolBar(QStringLiteral("Draw"));
  QPixmap square(16, 16);
  square.fill(Qt::blue);
  QAction* button = bar->addAction(QIcon(square), QStringLiteral("Line"));
  // The number links button and menu item. Their texts differ, "Line" against "&Line".
  button->setData(33001);
  COwnerDrawMenu::SetOwnerDrawLook(&window, true);

  QMenu later(&window);
  QAction* line = later.addAction(QStringLiteral("&Line"));
  line->setData(33001);
  QAction* other = later.addAction(QStringLiteral("&Other"));
  other->setData(33002);
  // Polishes the menu without opening it, which is enough for the style. The icons are checked
  // after show().
  later.ensurePolished();
  EXPECT_NE(dynamic_cast<COwnerDrawMenuStyle*>(later.style()), nullptr);
  later.show();
  EXPECT_FALSE(line->icon().isNull());
  // No toolbar button carries 33002, so this item stays without an icon.
  EXPECT_TRUE(other->icon().isNull());
  later.hide();
  // A context menu made without a parent gets the look too.
  auto context = std::make_unique<QMenu>();
  context->addAction(QStringLiteral("&Reset"));
  context->ensurePolished();
  // With no parent there is no link to the window, so the look cannot depend on the menu being its
  // child.
  EXPECT_NE(dynamic_cast<COwnerDrawMenuStyle*>(context->style()), nullptr);

  // Off: a new menu keeps the program's style.
  COwnerDrawMenu::SetOwnerDrawLook(&window, false);
  QMenu plain(&window);
  plain.addAction(QStringLiteral("&Plain"));
  plain.ensurePolished();
  EXPECT_EQ(dynamic_cast<COwnerDrawMenuStyle*>(plain.style()), nullptr);
}

}  // namespace owner_draw_menu_test
