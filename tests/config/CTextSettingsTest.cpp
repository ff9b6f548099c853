// The text attribute record: its stored form (count, layout, short and long
// counts, damaged input), the aspect rules, comparison and summaries.
#include "config/CTextSettings.h"

#include "config/DimSettings.h"
#include "config/RawRecord.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Returns what Write puts into the archive, including the leading 4-byte count, so offsets within
// the record itself start at byte 4 of the result.
QByteArray Stored(const CTextSettings& settings) {
  return StoreBytes([&](CArchive& ar) { settings.Write(ar); });
}

// Aspect and CharSpacing are not set here and keep what the constructor gave them. The tests below
// rely on these exact numbers, so a change here has to be carried into their expectations.
CTextSettings Sample() {
  CTextSettings s;
  s.SetFontName(QStringLiteral("ROMAN"));
  s.Angle = 0.25;
  s.CharSize = CFSize(0.8, 2.0);
  s.Slant = 0.1;
  s.Justification = 'R';
  s.Proportional = 0;
  s.LineSpacing = 2.0;
  s.Bold = 4;
  s.ColorIndex = 12;
  s.Layer = 7;
  s.LineType = 3;
  s.WrapBox = CFRect(1, 2, 3, 4);
  s.WrapBox.hasPoints = true;
  s.WordWrap = 1;
  s.BlotOut = 1;
  s.BlotOutColor = 5;
  s.SpaceWidth = 0.7;
  s.BoxMin = CFPoint(-1, -2);
  s.BoxMax = CFPoint(5, 6);
  s.Underline = 1;
  s.Spare1 = 11;
  s.Spare2 = 22;
  return s;
}

}  // namespace

TEST(CTextSettingsTest, StoredFormIsCountAndFixedLayout) {
  const CTextSettings s = Sample();
  const QByteArray bytes = Stored(s);
  // This has to stop the test when it fails, because the checks below read at fixed offsets up to
  // the end of the record.
  ASSERT_EQ(bytes.size(), 4 + 312);
  QByteArray record = bytes.mid(4);
  RawRecord raw(record);
  QByteArray count = bytes.left(4);
  EXPECT_EQ(RawRecord(count).Get<qint32>(0), 312);
  // The explicit length of 6 brings the terminating zero into the comparison, which a plain
  // literal would leave out.
  EXPECT_EQ(record.left(6), QByteArray("ROMAN\0", 6));
  EXPECT_EQ(raw.Get<double>(80), 0.25);
  EXPECT_EQ(raw.Get<double>(96), 0.8);
  EXPECT_EQ(raw.Get<double>(104), 2.0);
  EXPECT_EQ(record[128], 'R');
  EXPECT_EQ(raw.Get<double>(136), 0.20000000298023224);  // the single-precision default widened
  EXPECT_EQ(raw.Get<int>(156), 4);
  // Of the values 1, 2, 3, 4 given to CFRect only the second is 2, so this also pins bottom as the
  // second constructor argument.
  EXPECT_EQ(raw.Get<double>(208), 2.0);  // wrap box bottom
  EXPECT_EQ(raw.Get<int>(216), 1);
  EXPECT_EQ(raw.Get<int>(232), 5);
  EXPECT_EQ(raw.Get<double>(288), 6.0);  // BoxMax y
  EXPECT_EQ(raw.Get<int>(304), 22);
  // Fillers and paddings carry zeros.
  const std::pair<int, int> fillers[] = {{88, 8},  {129, 3}, {172, 12}, {220, 4},
                                         {236, 4}, {248, 8}, {272, 8},  {308, 4}};
  // The pairs are offset and size within the record. For example {129, 3} covers the bytes between
  // the letter at 128 and offset 132, and {308, 4} ends exactly at 312.
  for (const auto& [offset, size] : fillers)
    EXPECT_EQ(record.mid(offset, size), QByteArray(size, '\0')) << offset;

  CTextSettings read;
  LoadBytes(bytes, [&](CArchive& ar) { read.Read(ar); });
  // Comparing the raw form covers the fields that IsEqual passes over, such as the layer and the
  // wrap box.
  EXPECT_EQ(read.ToRaw(), s.ToRaw());
}

TEST(CTextSettingsTest, ShortCountKeepsTheTailAndLongCountIsPassedOver) {
  const CTextSettings source = Sample();
  // A count of 200 followed by a marker value that must still be read.
  const QByteArray shortForm = StoreBytes([&](CArchive& ar) {
    ar << qint32(200);
    // Only the first 200 of the 312 bytes are written, so the fields from offset 200 on, such as
    // the one at 224, are missing from the input.
    ar.Write(source.ToRaw().constData(), 200);
    ar << qint32(0x5A5A);
  });
  CTextSettings target;
  target.WordWrap = 1;
  target.Underline = 1;
  // 0.9 differs from both the default 0.5 and the sample's 0.7, so the check below can tell a kept
  // value from a reset one and from one that was read.
  target.SpaceWidth = 0.9;
  qint32 after = 0;
  LoadBytes(shortForm, [&](CArchive& ar) {
    target.Read(ar);
    ar >> after;
  });
  // The marker comes out right only if Read consumed exactly the 200 bytes that the count
  // announced.
  EXPECT_EQ(after, 0x5A5A);
  EXPECT_EQ(target.GetFontName(), QStringLiteral("ROMAN"));
  EXPECT_EQ(target.Layer, 7);
  EXPECT_EQ(target.WordWrap, 1);  // offset 224: kept
  EXPECT_EQ(target.Underline, 1);
  EXPECT_EQ(target.SpaceWidth, 0.9);
  // The sample holds 22 here, at offset 304. The target never had a value set, so it keeps its
  // initial 0.
  EXPECT_EQ(target.Spare2, 0);

  const QByteArray longForm = StoreBytes([&](CArchive& ar) {
    // 400 is the 312 bytes of the record plus the 88 bytes of filler written after it.
    ar << qint32(400);
    ar.Write(source.ToRaw().constData(), 312);
    ar.Write(QByteArray(88, '\x77').constData(), 88);
    ar << qint32(0x5A5A);
  });
  CTextSettings longTarget;
  LoadBytes(longForm, [&](CArchive& ar) {
    longTarget.Read(ar);
    ar >> after;
  });
  EXPECT_EQ(after, 0x5A5A);
  EXPECT_EQ(longTarget.ToRaw(), source.ToRaw());
}

TEST(CTextSettingsTest, DamagedCountsAreRefused) {
  const QByteArray full = Stored(Sample());
  // The second case has a valid count of 312 but only 96 bytes behind it. The third has all 312
  // bytes behind a count that is far larger.
  const QByteArray cases[] = {
      StoreBytes([](CArchive& ar) { ar << qint32(-1); }),
      full.left(100),                                                            // record cut short
      StoreBytes([](CArchive& ar) { ar << qint32(0x7FFFFFFF); }) + full.mid(4),  // count beyond the input
  };
  for (const QByteArray& bytes : cases) {
    CTextSettings s;
    // The size printed on failure tells the cases apart: 4, 100 and 316 bytes.
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { s.Read(ar); }), CArchiveException) << bytes.size();
  }
}

TEST(CTextSettingsTest, AspectFollowsTheSizeUnlessItIsUnset) {
  CTextSettings s;
  s.CharSize = CFSize(1.5, 3.0);
  s.Aspect = 7.0;
  // With a size set the aspect is width by height, 1.5 / 3.0 = 0.5, and the stored 7.0 is ignored.
  EXPECT_EQ(s.GetAspect(), 0.5);
  s.SetAspect(2.0);
  // SetAspect changes the width and leaves the height: 2.0 * 3.0 = 6.0. The stored aspect goes
  // back to 1.0, as the ratio now lies in the size.
  EXPECT_EQ(s.CharSize.cx, 6.0);
  EXPECT_EQ(s.Aspect, 1.0);

  CTextSettings unset;
  unset.CharSize = CFSize(-99999.0, -99999.0);
  unset.Aspect = 0.75;
  EXPECT_EQ(unset.GetAspect(), 0.75);
  // With the size unset there is no height to work from, so SetAspect leaves both the size and the
  // stored aspect as they were.
  unset.SetAspect(2.0);
  EXPECT_EQ(unset.CharSize.cx, -99999.0);
  EXPECT_EQ(unset.Aspect, 0.75);
}

TEST(CTextSettingsTest, EqualityComparesWhatShows) {
  const CTextSettings base = Sample();
  struct Case {
    const char* what;
    void (*change)(CTextSettings&);
    bool equal;
  };
  // The two angle cases bracket the tolerance: a difference of 0.005 still counts as equal and
  // 0.02 does not. The size counts by its height alone.
  const Case cases[] = {
      {"layer", [](CTextSettings& s) { s.Layer = 99; }, true},
      {"width", [](CTextSettings& s) { s.CharSize.cx = 9.0; }, true},
      {"wrap box", [](CTextSettings& s) { s.WrapBox = CFRect(0, 0, 50, 50); }, true},
      {"blank width and spare 1", [](CTextSettings& s) { s.SpaceWidth = 2.0, s.Spare1 = 5; }, true},
      {"angle within tolerance", [](CTextSettings& s) { s.Angle += 0.005; }, true},
      {"angle", [](CTextSettings& s) { s.Angle += 0.02; }, false},
      {"font case", [](CTextSettings& s) { s.SetFontName(QStringLiteral("roman")); }, false},
      {"height", [](CTextSettings& s) { s.CharSize.cy = 2.5; }, false},
      {"justification", [](CTextSettings& s) { s.Justification = 'L'; }, false},
      {"bold", [](CTextSettings& s) { s.Bold = 0; }, false},
      {"spare 2", [](CTextSettings& s) { s.Spare2 = 0; }, false},
      {"blot-out", [](CTextSettings& s) { s.BlotOut = 0; }, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a new copy, so the changes do not add up. The comparison then runs
    // both ways to show that IsEqual is symmetric.
    CTextSettings other = base;
    c.change(other);
    EXPECT_EQ(base.IsEqual(other), c.equal) << c.what;
    EXPECT_EQ(other.IsEqual(base), c.equal) << c.what;
  }
}

TEST(CTextSettingsTest, SummaryChangesOnlyUnmarkedFields) {
  CTextSettings summary = Sample();
  summary.SetFontName(QString::fromLatin1(CTextSettings::kDiffersName));
  summary.Justification = CTextSettings::kDiffersLetter;
  summary.Slant = CTextSettings::kDiffersNumber;
  // The width of the summary is still 0.8, yet the target must keep its whole size when only the
  // height is marked.
  summary.CharSize.cy = CTextSettings::kDiffersNumber;  // half a size is no size
  summary.Bold = CTextSettings::kDiffersFlag;
  summary.LineType = CTextSettings::kDiffersInt;

  CTextSettings target;
  target.SetFontName(QStringLiteral("MAIN"));
  target.Slant = 0.3;
  target.Bold = 1;
  target.LineType = 2;
  const CTextSettings before = target;
  target.ApplySetFields(summary);

  EXPECT_EQ(target.GetFontName(), QStringLiteral("MAIN"));
  EXPECT_EQ(target.Justification, 'L');
  EXPECT_EQ(target.Slant, 0.3);
  EXPECT_EQ(target.CharSize, before.CharSize);
  EXPECT_EQ(target.Bold, 1);
  EXPECT_EQ(target.LineType, 2);
  // Set fields are taken...
  EXPECT_EQ(target.Angle, 0.25);
  EXPECT_EQ(target.LineSpacing, 2.0);
  EXPECT_EQ(target.Proportional, 0);
  EXPECT_EQ(target.Underline, 1);
  EXPECT_EQ(target.ColorIndex, 12);
  EXPECT_EQ(target.Spare1, 11);
  // ...but never the layer, the boxes, the blot-out colour and the blank width.
  EXPECT_EQ(target.Layer, 0);
  // The summary holds 5 here and 0.7 for the blank width, both unmarked, so these checks show that
  // the fields are left out on purpose and not because of a marker.
  EXPECT_EQ(target.BlotOutColor, -1);
  EXPECT_EQ(target.SpaceWidth, 0.5);
  EXPECT_FALSE(target.WrapBox.hasPoints);
  EXPECT_EQ(target.BoxMax, CFPoint(0, 0));
}

TEST(CTextSettingsTest, TakesTheTextAppearanceOfADimension) {
  DimSettings dim;
  dim.SetFontNameString(QStringLiteral("ENGINEER"));
  dim.DimTextSize = 0.4;
  dim.DimTextSlant = 0.2;
  dim.DimTextAspect = 0.9;
  dim.DimTextProportional = 0;
  dim.DimTextBtwnSpace = 0.3;
  dim.DimTextBold = 1;
  dim.DimBlotOut = 1;
  dim.DimAuxiliary = 8;
  CTextSettings s = Sample();
  s.TakeFromDimSettings(dim);
  EXPECT_EQ(s.GetFontName(), QStringLiteral("ENGINEER"));
  // Both width and height come from the one text size. The aspect of 0.9 goes into its own field
  // and is not worked into the width, as SetAspect would do.
  EXPECT_EQ(s.CharSize, CFSize(0.4, 0.4));
  EXPECT_EQ(s.Slant, 0.2);
  EXPECT_EQ(s.Aspect, 0.9);
  EXPECT_EQ(s.Proportional, 0);
  EXPECT_EQ(s.CharSpacing, 0.3);
  EXPECT_EQ(s.Bold, 1);
  EXPECT_EQ(s.BlotOut, 1);
  EXPECT_EQ(s.BlotOutColor, 8);
  EXPECT_EQ(s.Angle, 0.25);  // other fields stay
  EXPECT_EQ(s.Layer, 7);
}
