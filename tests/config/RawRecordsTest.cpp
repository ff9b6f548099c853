// The text-attribute and dimension settings records: their defaults, their
// stored layouts, short and long stored records, and bounded font names.
#include "config/CTextSettings.h"
#include "config/DimSettings.h"
#include "config/RawRecord.h"

#include <gtest/gtest.h>

namespace {

// Turns the two settings records into their stored bytes with ToRaw and back with FromRaw, and
// reads single fields at fixed byte offsets. The offsets and sizes are the stored format: moving a
// field would make existing records read wrongly. FromRaw takes what the bytes cover, ignores a
// surplus and leaves fields beyond a short record as they were.
TEST(CTextSettings, DefaultsAndLayout) {
  CTextSettings text;
  EXPECT_STREQ(text.FontName, "Arial");
  // This is the float 0.2 widened to a double; a comparison with the double 0.2 would fail.
  EXPECT_EQ(text.CharSpacing, 0.20000000298023224);
  QByteArray raw = text.ToRaw();
  ASSERT_EQ(raw.size(), 312);
  const RawRecord fields(raw);
  EXPECT_EQ(fields.Get<double>(104), 1.0);   // height
  EXPECT_EQ(raw[128], 'L');
  EXPECT_EQ(fields.Get<int>(132), 1);        // proportional
  EXPECT_EQ(fields.Get<int>(232), -1);       // blot-out colour
  EXPECT_EQ(fields.Get<double>(240), 0.5);   // space width
  EXPECT_EQ(fields.Get<int>(88), 0);         // filler stays zero
}

TEST(CTextSettings, StoredRecordsShortAndLong) {
  CTextSettings source;
  source.SetFontName(QStringLiteral("ROMAN"));
  source.Angle = 0.5;
  source.Layer = 7;
  source.Underline = 1;
  source.Spare2 = 9;
  const QByteArray raw = source.ToRaw();

  CTextSettings whole;
  whole.FromRaw(raw + QByteArray(20, '\x7f'));
  EXPECT_EQ(whole.ToRaw(), raw);

  CTextSettings partial;
  // Values unlike those in the source show that fields past byte 200 keep what the object held.
  partial.Underline = 0;
  partial.Spare2 = 3;
  partial.FromRaw(raw.left(200));
  EXPECT_STREQ(partial.FontName, "ROMAN");
  EXPECT_EQ(partial.Angle, 0.5);
  EXPECT_EQ(partial.Layer, 7);
  EXPECT_EQ(partial.Underline, 0);  // beyond the stored bytes
  EXPECT_EQ(partial.Spare2, 3);
}

TEST(CTextSettings, FontNamesAreBounded) {
  CTextSettings text;
  text.SetFontName(QString(200, QLatin1Char('F')));
  EXPECT_EQ(text.GetFontName().size(), 79);
  QByteArray raw = text.ToRaw();
  // The name field has 80 bytes. When all are filled, the last must give way to the terminator,
  // which leaves 79 characters.
  raw.replace(0, 80, QByteArray(80, 'G'));  // no terminator stored
  text.FromRaw(raw);
  EXPECT_EQ(text.GetFontName().size(), 79);
}

TEST(DimSettings, DefaultsAndLayout) {
  DimSettings dim;
  EXPECT_STREQ(dim.DimFont, "Arial");
  EXPECT_EQ(dim.LeaderArrowLength, dim.ArrowLength);
  // An angle of 30 degrees in radians.
  EXPECT_EQ(dim.LeaderArrowAngle, 0.5235987755982988);
  QByteArray raw = dim.ToRaw();
  ASSERT_EQ(raw.size(), 888);
  const RawRecord fields(raw);
  EXPECT_EQ(fields.Get<int>(0), 12);
  EXPECT_EQ(fields.Get<double>(216), 0.5235987755982988);
  EXPECT_EQ(QByteArray(raw.constData() + 88, 5), QByteArray("Arial"));
  EXPECT_EQ(fields.Get<int>(688), -1);  // auxiliary
  EXPECT_EQ(raw[744], 'C');
  EXPECT_EQ(fields.Get<int>(788), 3);   // secondary unit
  EXPECT_EQ(fields.Get<double>(840), 1.0);
}

TEST(DimSettings, StoredRecordsShortAndLong) {
  DimSettings source;
  source.SetFontNameString(QStringLiteral("ARCHITEK"));
  source.PartColor[4] = 5;
  source.TextBoxCorner2 = CFPoint(3, 4);
  source.OrdinateShoulder = 1;
  source.DimReserved4 = 2.5;
  source.DimTextString = QStringLiteral("#");
  const QByteArray raw = source.ToRaw();

  DimSettings whole;
  whole.FromRaw(raw + QByteArray(112, '\x55'));
  EXPECT_EQ(whole.ToRaw(), raw);
  // DimTextString is not part of the record, so the bytes can match while the "#" of the source is
  // lost.
  EXPECT_TRUE(whole.DimTextString.isEmpty());  // never stored

  DimSettings partial;
  partial.FromRaw(raw.left(600));
  EXPECT_STREQ(partial.DimFont, "ARCHITEK");
  EXPECT_EQ(partial.PartColor[4], 0);  // from offset 600 on: the defaults
  EXPECT_EQ(partial.DimReserved4, 0.0);
}

TEST(DimSettings, FontNamesAreBounded) {
  DimSettings dim;
  dim.SetFontNameString(QString(40, QLatin1Char('X')));
  EXPECT_EQ(dim.GetFontName().size(), 32);
  QByteArray raw = dim.ToRaw();
  // The font field starts at byte 88 and takes 33 bytes, 32 characters and the terminator, so a
  // field full of Y loses its last one.
  raw.replace(88, 33, QByteArray(33, 'Y'));
  dim.FromRaw(raw);
  EXPECT_EQ(dim.GetFontName(), QString(32, QLatin1Char('Y')));
}

}  // namespace
