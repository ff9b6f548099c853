// The palette table, the paint buffer and the label cursor with its cache.
#include "display/CBufferDC.h"
#include "display/CCustomPalette.h"
#include "display/CLabelCursor.h"

#include "config/CConfiguration.h"
#include "config/TempSaver.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace label_cursor_test {

TEST(CCustomPaletteTest, EntriesOfTheTableAndItsColourTable) {
  const CCustomPalette& palette = GetCustomPalette();
  // Comparing addresses shows that each call hands back one shared table, not equal copies.
  EXPECT_EQ(&palette, &GetCustomPalette());
  ASSERT_EQ(palette.GetColorTable().size(), 256);
  const struct {
    int index;
    COLORREF color;
  } entries[] = {{0, RGB(0, 0, 0)},        {15, RGB(0, 0, 0)},        {224, RGB(0, 0, 0)},
                 {230, RGB(0, 0, 0)},      {231, RGB(0, 0, 0)},       {255, RGB(255, 255, 255)},
                 {1, RGB(0, 0, 0x80)},     {12, RGB(0xff, 0, 0)},     {57, RGB(0x40, 0x98, 0xfc)},
                 {203, RGB(0x5c, 0x94, 0xf0)}, {225, RGB(0x43, 0xd3, 0xf3)}, {254, RGB(0x28, 0x28, 0xc4)}};
  for (const auto& e : entries)
    EXPECT_EQ(palette.GetColor(e.index), e.color) << "entry " << e.index;
  // An index on either side of 0..255 gives black instead of reading outside the table; 256 is the
  // first one past the end.
  EXPECT_EQ(palette.GetColor(-1), RGB(0, 0, 0));
  EXPECT_EQ(palette.GetColor(256), RGB(0, 0, 0));
  // An 8-bit picture shows the palette's colours.
  QImage indexed(2, 1, QImage::Format_Indexed8);
  // The colour table has to be set before the pixels, because QImage rejects an index its table
  // does not hold. COLORREF keeps red in the low byte and QRgb in the third, so entry 12 reading
  // back as red also shows that the channels were not swapped.
  indexed.setColorTable(palette.GetColorTable());
  indexed.setPixel(0, 0, 12);
  indexed.setPixel(1, 0, 57);
  EXPECT_EQ(indexed.pixel(0, 0), qRgb(0xff, 0, 0));
  EXPECT_EQ(indexed.pixel(1, 0), qRgb(0x40, 0x98, 0xfc));
}

TEST(CBufferDCTest, DrawingReachesTheTargetOnlyWhenTheBufferEnds) {
  QImage target(20, 10, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    // The buffer covers x 5 to 14 and y 2 to 7. The inner scope matters: the target is written
    // when dc is destroyed at its closing brace.
    CBufferDC dc(&target, QRect(5, 2, 10, 6));
    dc.fillRect(QRect(5, 2, 10, 6), Qt::blue);  // the target's coordinates
    dc.fillRect(QRect(0, 0, 20, 10), Qt::red);  // clipped to the covered rectangle
    dc.fillRect(QRect(6, 3, 2, 2), Qt::green);
    // Still white although three fills have been made, since they have only reached the buffer.
    EXPECT_EQ(target.pixel(6, 3), qRgb(255, 255, 255));
  }
  EXPECT_EQ(target.pixel(6, 3), qRgb(0, 255, 0));
  // The last covered pixel, 5 + 10 - 1 and 2 + 6 - 1. The three checks after it take pixels just
  // left of, right of and below the rectangle, where the red fill must not show.
  EXPECT_EQ(target.pixel(14, 7), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(4, 3), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(15, 3), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(6, 8), qRgb(255, 255, 255));
}

TEST(CColorCursorTest, LabelWidthByCharactersAndFonts) {
  EXPECT_EQ(CColorCursor::LabelWidth(10, false), 56);
  EXPECT_EQ(CColorCursor::LabelWidth(10, true), 60);
  EXPECT_EQ(CColorCursor::LabelWidth(3, false), 16);  // 16.8 cut
  EXPECT_EQ(CColorCursor::LabelWidth(0, false), 0);
}

// On a black background the text band (2, 2, 2) and the green text stay;
// the rest of the box is see-through, and the label lies 16 right and 20
// below the hot spot.
TEST(CColorCursorTest, BlackBackgroundKeepsTheBandAndClearsTheRest) {
  CConfiguration& c = *GetConfiguration();
  // The saver is set up before the colour changes, so it sees the earlier value of this shared
  // configuration.
  CTemp::Saver<COLORREF> background(&c.BackgroundColor);
  c.BackgroundColor = RGB(0, 0, 0);
  CColorCursor builder;
  // Eight letters and two spaces make ten characters, hence the minimum width of 56 below.
  const QImage label = builder.RenderLabel(QStringLiteral("Endpoint  "));
  EXPECT_EQ(label.height(), 16);
  EXPECT_GE(label.width(), 56);
  QImage mask, color;
  CColorCursor::MakeMaskAndColor(label, RGB(0, 0, 0), mask, color);
  int band = 0, green = 0, clear = 0;
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x) {
      // QImage::pixel returns alpha in the top byte, so it is cut off before comparing plain
      // colours.
      const QRgb in = label.pixel(x, y) & 0xFFFFFF;
      const QRgb m = mask.pixel(x, y) & 0xFFFFFF;
      const QRgb col = color.pixel(x, y) & 0xFFFFFF;
      // A white mask with black colour leaves the screen as it is; a black mask lets the label's
      // own colour through.
      if (in == 0) {
        ++clear;
        EXPECT_EQ(m, 0xFFFFFFu);
        EXPECT_EQ(col, 0u);
      } else {
        EXPECT_EQ(m, 0u);
        EXPECT_EQ(col, in);
        band += in == 0x020202u;
        green += qGreen(in) > 100 && qRed(in) < 100;
      }
    }
  // The loop would also pass on a blank label, so each kind of pixel must have turned up at least
  // once.
  EXPECT_GT(band, 0);
  EXPECT_GT(green, 0);
  EXPECT_GT(clear, 0);

  const QImage picture = CColorCursor::CursorImage(mask, color);
  EXPECT_EQ(picture.size(), QSize(label.width() + 16, label.height() + 20));
  EXPECT_EQ(qAlpha(picture.pixel(3, 3)), 0);  // around the pointer: nothing
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x)
      EXPECT_EQ(qAlpha(picture.pixel(x + 16, y + 20)), (mask.pixel(x, y) & 0xFFFFFF) == 0 ? 255 : 0);

  const QCursor* cursor = builder.MakeCursor(label, RGB(0, 0, 0));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->hotSpot(), QPoint(0, 0));
  EXPECT_EQ(cursor->pixmap().size(), picture.size());
}

TEST(CLabelCursorCacheTest, OneCursorPerTextAndClear) {
  CLabelCursorCache cache;
  EXPECT_TRUE(cache.NeedsCursor(QStringLiteral("Mid")));
  const QCursor* first = cache.GetCursor(QStringLiteral("Mid"));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(cache.NeedsCursor(QStringLiteral("Mid")));
  EXPECT_TRUE(cache.NeedsCursor(QStringLiteral("mid")));  // case counts
  // The key is copied as a number and changes if the pixmap is rendered anew, so an equal key
  // later means the stored picture was reused.
  const qint64 key = first->pixmap().cacheKey();
  cache.GetCursor(QStringLiteral("Mid"));
  EXPECT_EQ(cache.GetCount(), 1);
  EXPECT_EQ(cache.GetBuilder()->GetCurrentCursor()->pixmap().cacheKey(), key);
  cache.GetCursor(QStringLiteral("Endpoint"));
  EXPECT_EQ(cache.GetCount(), 2);
  cache.GetCursor(QStringLiteral("Mid"));
  EXPECT_EQ(cache.GetCount(), 2);
  // Going back to an earlier text makes its cursor current again in the builder, without adding an
  // entry.
  EXPECT_EQ(cache.GetBuilder()->GetCurrentCursor()->pixmap().cacheKey(), key);
  cache.Clear();
  EXPECT_EQ(cache.GetCount(), 0);
}

}  // namespace label_cursor_test
