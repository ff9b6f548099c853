// The dimension settings record beyond its defaults: the stored block byte
// for byte, the part overrides and their markers, the leader hand-over, the
// text attributes it takes, scaling and the text height with its lengths.
#include "config/DimSettings.h"

#include "config/CTextSettings.h"
#include "geometry/CFSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace dim_settings_test {

// Every stored field holds a value of its own, so a field at a wrong offset
// or of a wrong size shows in the bytes.
DimSettings DistinctRecord() {
  DimSettings r;
  // The values follow the order of the two tables, not the order of the block, so moving an entry
  // changes the expected bytes. An entry added at the end of its table leaves the values of the
  // others as they are.
  int DimSettings::*const ints[] = {&DimSettings::DimColor,
                                     &DimSettings::DimLayer,
                                     &DimSettings::TextDisplay,
                                     &DimSettings::TextPlacement,
                                     &DimSettings::TextDirection,
                                     &DimSettings::TextCentered,
                                     &DimSettings::DimReserved1,
                                     &DimSettings::DimTextProportional,
                                     &DimSettings::DimTextBold,
                                     &DimSettings::TextTol,
                                     &DimSettings::TextTolDecimalValue,
                                     &DimSettings::TextTolFractionalValue,
                                     &DimSettings::ExtStretch,
                                     &DimSettings::ExtDisplay1,
                                     &DimSettings::ExtDisplay2,
                                     &DimSettings::ArrowType,
                                     &DimSettings::ArrowLocationType,
                                     &DimSettings::ArrowDisplay1,
                                     &DimSettings::ArrowDisplay2,
                                     &DimSettings::ProximityFixed,
                                     &DimSettings::DimDirection,
                                     &DimSettings::DimLineDisplay,
                                     &DimSettings::DimReserved2,
                                     &DimSettings::DimUnit,
                                     &DimSettings::DimAngularDegree,
                                     &DimSettings::DimDecimalMode,
                                     &DimSettings::DimDecimalValue,
                                     &DimSettings::DimFractionalValue,
                                     &DimSettings::DimLeadingZeros,
                                     &DimSettings::DimShowUnits,
                                     &DimSettings::DimShowDash,
                                     &DimSettings::DimTextFilled,
                                     &DimSettings::DimBlotOut,
                                     &DimSettings::DimAuxiliary,
                                     &DimSettings::LeaderEntityOption,
                                     &DimSettings::LeaderTextVerticalPosition,
                                     &DimSettings::UseLeaderArrows,
                                     &DimSettings::LeaderArrowType,
                                     &DimSettings::ShowSecondaryDimension,
                                     &DimSettings::SecondaryUnit,
                                     &DimSettings::ArcLengthMode,
                                     &DimSettings::AngularArcLengthSymbolPosition,
                                     &DimSettings::ArcPointSet,
                                     &DimSettings::UseDimShoulder,
                                     &DimSettings::DimShowInchesLessThanFoot,
                                     &DimSettings::DimTextReserved,
                                     &DimSettings::RadDiaSuppressLineToCenter,
                                     &DimSettings::RadDiaStringIncludeSymbology,
                                     &DimSettings::OrdinateType};
  double DimSettings::*const doubles[] = {
      &DimSettings::DimTextSize,      &DimSettings::DimTextSlant,      &DimSettings::DimTextAspect,
      &DimSettings::TextInlineOffset, &DimSettings::TextAboveOffset,   &DimSettings::DimTextBtwnSpace,
      &DimSettings::TextTolLower,     &DimSettings::TextTolUpper,      &DimSettings::TextTolFixed,
      &DimSettings::TextTolMult,      &DimSettings::ExtOffset,         &DimSettings::ExtBelow,
      &DimSettings::ExtAbove,         &DimSettings::ArrowLength,       &DimSettings::ArrowAngle,
      &DimSettings::DimLineAngle,     &DimSettings::ShoulderLength,    &DimSettings::DimTextLineSpacing,
      &DimSettings::TextOffsetX,      &DimSettings::TextOffsetY,       &DimSettings::LeaderArrowLength,
      &DimSettings::LeaderArrowAngle, &DimSettings::DimReserved3,      &DimSettings::ArcPointX,
      &DimSettings::ArcPointY,        &DimSettings::DimShoulderLength, &DimSettings::OrdinateShoulderAngle,
      &DimSettings::DimReserved4};
  int n = 0;
  for (auto field : ints) {
    ++n;
    // n = 1, 2, 3 gives 3, 6, -9, and every fifth value from the third on is negative, which shows
    // the sign handling too; -9 stands as f7ffffff in the block.
    r.*field = n * (n % 5 == 3 ? -3 : 3);
  }
  // The count starts again for the doubles: 1.125, 2.125 and so on, all exact in binary; 1.125
  // stands as 000000000000f23f in the block.
  n = 0;
  for (auto field : doubles)
    r.*field = ++n + 0.125;
  // The flags get numbers other than 0 and 1, since the block must carry whatever is stored.
  // Asking IsPartColorSet can rewrite such a flag, so the bytes have to be taken before any such
  // question.
  for (int part = 0; part < DimSettings::kPartCount; ++part) {
    r.PartColorSet[part] = 100 + part;
    r.PartColor[part] = 200 + part;
    r.PartWidthSet[part] = 300 + part;
    r.PartWidth[part] = 400 + part;
  }
  r.TextBoxCorner1 = CFPoint(-1.5, 2.5);
  r.TextBoxCorner2 = CFPoint(-3.5, 4.5);
  r.LeaderTextJust = 'R';
  r.OrdinateShoulder = 7;
  r.SetFontNameString(QStringLiteral("HELVETICA"));
  // 37 is odd, so i * 37 + 11 modulo 256 runs through all 256 byte values once, starting 0b, 30,
  // 55, 7a. A shift by a single byte changes the block.
  for (int i = 0; i < 256; ++i)
    r.DimReservedBlock[i] = static_cast<unsigned char>((i * 37 + 11) & 0xff);
  // The template is not part of the stored block; it is set here for the copy test, which must
  // take it along.
  r.DimTextString = QStringLiteral("L=#");
  return r;
}

// The block of DistinctRecord as the layout places it: little-endian, fill
// bytes and the bytes behind the font name zero, no text template.
const char* const kDistinctRecordHex =
    "0300000006000000f7ffffff0c0000000f00000012000000000000000000f23f00000000000001400000000000000940"
    "0000000000801040000000000080144015000000000000000000000000801840e8ffffff1b00000048454c5645544943"
    "410000000000000000000000000000000000000000000000000000001e0000000000000000801c400000000000402040"
    "000000000040224000000000004024402100000024000000000000000040264000000000004028400000000000402a40"
    "d9ffffff2a0000002d000000300000000000000000402c400000000000402e4033000000caffffff390000003c000000"
    "3f000000420000000000000000203040bbffffff0000000000000000002031400000000000203240480000004b000000"
    "4e00000051000000acffffff570000005a0000005d000000000000000020334000000000002034400b30557a9fc4e90e"
    "33587da2c7ec11365b80a5caef14395e83a8cdf2173c6186abd0f51a3f6489aed3f81d42678cb1d6fb20456a8fb4d9fe"
    "23486d92b7dc01264b7095badf04294e7398bde2072c51769bc0e50a2f54799ec3e80d32577ca1c6eb10355a7fa4c9ee"
    "13385d82a7ccf1163b6085aacff4193e6388add2f71c41668bb0d5fa1f44698eb3d8fd22476c91b6db00254a6f94b9de"
    "03284d7297bce1062b50759abfe4092e53789dc2e70c31567ba0c5ea0f34597ea3c8ed12375c81a6cbf0153a5f84a9ce"
    "f3183d6287acd1f61b40658aafd4f91e43688db2d7fc21466b90b5daff24496e93b8dd02274c7196bbe0052a4f7499be"
    "e3082d52779cc1e660000000640000006500000066000000670000006800000069000000c8000000c9000000ca000000"
    "cb000000cc000000cd0000002c0100002d0100002e0100002f0100003001000031010000900100009101000092010000"
    "9301000094010000950100009dffffff66000000000000000000000000000000000000000000f8bf0000000000000440"
    "00000000000000000000000000000cc0000000000000124052000000690000006c0000006f0000008effffff00000000"
    "0000000000203540000000000020364075000000780000007b0000007e00000000000000002037407fffffff00000000"
    "0000000000203840000000000020394084000000000000000000000000203a40870000008a0000008d00000070ffffff"
    "93000000070000000000000000203b400000000000203c40";
;

TEST(DimSettingsRecord, StoredBlockIsByteExact) {
  const DimSettings record = DistinctRecord();
  const QByteArray raw = record.ToRaw();
  // A wrong size ends the test here, before the long hex texts are compared.
  ASSERT_EQ(raw.size(), DimSettings::kRawSize);
  EXPECT_EQ(raw.toHex(), QByteArray(kDistinctRecordHex));

  DimSettings read;
  read.FromRaw(raw);
  // Writing what was just read gives the same bytes, so reading drops no stored field, the
  // reserved ones included.
  EXPECT_EQ(read.ToRaw(), raw);
  EXPECT_TRUE(read.DimTextString.isEmpty());
}

TEST(DimSettingsRecord, CopyTakesTheBlockAndTheTextTemplate) {
  const DimSettings source = DistinctRecord();
  DimSettings copy;
  // Copying goes further than a trip through the raw block: the template, which the block leaves
  // out, comes along.
  copy.CopyFrom(source);
  EXPECT_EQ(copy.ToRaw(), source.ToRaw());
  EXPECT_EQ(copy.DimTextString, QStringLiteral("L=#"));
}

TEST(DimSettingsRecord, FontNamesAreTakenInTurnAndCut) {
  DimSettings dim;
  const char names[] = "ROMANS\0SIMPLEX";
  const char* next = dim.SetFontName(names);
  EXPECT_STREQ(dim.DimFont, "ROMANS");
  // Six letters and the terminator make 7, so the result points at the S of SIMPLEX and can be
  // passed straight on.
  EXPECT_EQ(next, names + 7);
  dim.SetFontName(next);
  EXPECT_STREQ(dim.DimFont, "SIMPLEX");
  // A null name comes back as null and leaves the font in place.
  EXPECT_EQ(dim.SetFontName(nullptr), nullptr);
  EXPECT_STREQ(dim.DimFont, "SIMPLEX");

  // A long name fills the field and keeps its terminator; the next name still
  // starts behind the whole source name.
  const std::string longName(40, 'W');
  // 40 letters and the terminator are skipped in the source while 32 letters are kept. If the
  // result pointed behind the kept part, the rest of this name would be taken for the next one.
  EXPECT_EQ(dim.SetFontName(longName.c_str()), longName.c_str() + 41);
  EXPECT_EQ(std::strlen(dim.DimFont), 32u);
  EXPECT_EQ(dim.DimFont[32], '\0');
}

TEST(DimSettingsRecord, PartOverridesReadTheirMarkersAsUnset) {
  struct Case {
    int stored;
    bool set;
    int kept;  // the flag left in the record
  };
  // Asking is not a pure read: the 5 is set to 0 in the record, while -1 reads as unset too but
  // stays as it is.
  const Case colorFlags[] = {{0, false, 0}, {1, true, 1}, {-1, false, -1}, {5, false, 0}};
  for (const Case& c : colorFlags) {
    DimSettings dim;
    dim.PartColorSet[2] = c.stored;
    // Has to come before the check of the record, since this call does the rewriting.
    EXPECT_EQ(dim.IsPartColorSet(2), c.set) << c.stored;
    EXPECT_EQ(dim.PartColorSet[2], c.kept) << c.stored;
  }
  DimSettings dim;
  dim.PartWidthSet[3] = -1;
  dim.PartWidthSet[1] = 1;
  EXPECT_FALSE(dim.IsPartWidthSet(3));
  EXPECT_TRUE(dim.IsPartWidthSet(1));
  // In a colour or a width this number reads back as 0, whereas 17 and 3 below come back as
  // stored.
  dim.PartColor[0] = -99999;
  dim.PartWidth[0] = -99999;
  dim.PartColor[4] = 17;
  dim.PartWidth[4] = 3;
  EXPECT_EQ(dim.GetPartColor(0), 0);
  EXPECT_EQ(dim.GetPartWidth(0), 0);
  EXPECT_EQ(dim.GetPartColor(4), 17);
  EXPECT_EQ(dim.GetPartWidth(4), 3);

  DimSettings cleared = DistinctRecord();
  // Takes the colours and their flags back to 0 but leaves the widths, so 400 is still there until
  // ClearPartOverrides.
  cleared.ClearPartColors();
  EXPECT_EQ(cleared.PartColorSet[5], 0);
  EXPECT_EQ(cleared.PartColor[0], 0);
  EXPECT_EQ(cleared.PartWidth[0], 400);
  cleared.ClearPartOverrides();
  for (int part = 0; part < DimSettings::kPartCount; ++part)
    EXPECT_EQ(cleared.PartWidthSet[part] + cleared.PartWidth[part], 0) << part;
}

TEST(DimSettingsRecord, LeaderSettingsTakeTheLeaderFieldsOnly) {
  for (const int useLeaderArrows : {0, 1}) {
    SCOPED_TRACE(useLeaderArrows);
    DimSettings source = DistinctRecord();
    // The flag of the source, not that of the target, decides which arrow fields are taken. The
    // target is a fresh record in both rounds.
    source.UseLeaderArrows = useLeaderArrows;
    DimSettings leader;
    // The target as it was before the call; the fields that must stay are compared with it.
    const DimSettings before = leader;
    leader.CopyLeaderSettings(source);

    EXPECT_EQ(leader.DimColor, source.DimColor);
    EXPECT_EQ(leader.DimLayer, source.DimLayer);
    EXPECT_STREQ(leader.DimFont, "HELVETICA");
    EXPECT_EQ(leader.DimTextSize, source.DimTextSize);
    EXPECT_EQ(leader.LeaderTextJust, 'R');
    EXPECT_EQ(leader.LeaderTextVerticalPosition, source.LeaderTextVerticalPosition);
    EXPECT_EQ(leader.OrdinateShoulderAngle, source.OrdinateShoulderAngle);
    EXPECT_EQ(leader.DimReserved4, source.DimReserved4);
    // Parts 0, 1 and 4 come along; the arrows and extensions of a dimension do not.
    for (const int part : {0, 1, 4})
      EXPECT_EQ(leader.PartColor[part], source.PartColor[part]) << part;
    // The source has widths 402 and 403 here, so the 0 is the target's own value.
    for (const int part : {2, 3})
      EXPECT_EQ(leader.PartWidth[part], 0) << part;
    // The arrow triple of the source's choice, the other stays.
    if (useLeaderArrows) {
      // With the flag on, 21.125 goes to LeaderArrowLength and the ordinary arrow keeps its
      // length; with it off, 14.125 goes to ArrowLength and the leader arrow keeps its own.
      EXPECT_EQ(leader.LeaderArrowLength, source.LeaderArrowLength);
      EXPECT_EQ(leader.ArrowLength, before.ArrowLength);
    } else {
      EXPECT_EQ(leader.ArrowLength, source.ArrowLength);
      EXPECT_EQ(leader.ArrowType, source.ArrowType);
      EXPECT_EQ(leader.LeaderArrowLength, before.LeaderArrowLength);
    }
    // What a leader does not use stays.
    EXPECT_EQ(leader.ExtOffset, before.ExtOffset);
    EXPECT_EQ(leader.TextTol, before.TextTol);
    EXPECT_EQ(leader.DimUnit, before.DimUnit);
    EXPECT_EQ(leader.TextAboveOffset, before.TextAboveOffset);
  }
}

TEST(DimSettingsRecord, TextSettingsGiveTheTextAppearance) {
  CTextSettings text;
  const QString longName = QStringLiteral("A_FONT_NAME_MUCH_LONGER_THAN_THIRTY_TWO");
  text.SetFontName(longName);
  // Width 1.5 and height 0.75: the height becomes the text size and 1.5 / 0.75 = 2.0 the aspect,
  // so the record holds the width as a ratio.
  text.CharSize = CFSize(1.5, 0.75);
  text.Justification = 'R';
  text.Proportional = 0;
  text.Bold = 1;
  text.Slant = 0.25;
  text.CharSpacing = 0.4;
  text.LineSpacing = 2.0;
  text.Filled = 1;
  // The spare value has a place in the dimension record as well, DimTextReserved, and must arrive
  // there.
  text.Spare2 = 42;
  DimSettings dim;
  const DimSettings before = dim;
  dim.SetTextSettings(text);
  // The name has 39 letters and is cut to the first 32, as with SetFontName.
  EXPECT_EQ(dim.GetFontName(), longName.left(32));
  EXPECT_EQ(dim.DimTextSize, 0.75);
  EXPECT_EQ(dim.DimTextAspect, 2.0);  // width over height
  EXPECT_EQ(dim.LeaderTextJust, 'R');
  EXPECT_EQ(dim.DimTextProportional, 0);
  EXPECT_EQ(dim.DimTextBold, 1);
  EXPECT_EQ(dim.DimTextSlant, 0.25);
  EXPECT_EQ(dim.DimTextBtwnSpace, 0.4);
  EXPECT_EQ(dim.DimTextLineSpacing, 2.0);
  EXPECT_EQ(dim.DimTextFilled, 1);
  EXPECT_EQ(dim.DimTextReserved, 42);
  EXPECT_EQ(dim.ArrowLength, before.ArrowLength);
  EXPECT_EQ(dim.DimColor, before.DimColor);
}

TEST(DimSettingsRecord, ScaleStretchesLengthsAlongAndAcrossTheText) {
  for (const int useLeaderArrows : {0, 1}) {
    SCOPED_TRACE(useLeaderArrows);
    DimSettings dim;
    dim.UseLeaderArrows = useLeaderArrows;
    dim.LeaderArrowLength = 0.4;
    // Both offsets start at 1.0, so they show the factors directly: x comes out as 2.0, y as 3.0.
    dim.TextOffsetX = 1.0;
    dim.TextOffsetY = 1.0;
    dim.Scale(CFSize(2, 3));
    EXPECT_EQ(dim.DimTextSize, 1.0);
    EXPECT_EQ(dim.ArrowLength, 0.5);
    EXPECT_EQ(dim.ShoulderLength, 2.0);
    EXPECT_EQ(dim.DimShoulderLength, 2.0);
    EXPECT_EQ(dim.TextOffsetX, 2.0);
    EXPECT_EQ(dim.ExtOffset, 0.75);
    // 0.3 has no exact binary form, so this product is compared with a small tolerance.
    EXPECT_DOUBLE_EQ(dim.ExtAbove, 0.3);
    EXPECT_EQ(dim.TextOffsetY, 3.0);
    // With the flag on, 0.4 is doubled to 0.8. With it off, the leader arrow ends at 0.5, the
    // length of the scaled ordinary arrow, and its own 0.4 is dropped.
    EXPECT_EQ(dim.LeaderArrowLength, useLeaderArrows ? 0.8 : 0.5);
    // Angles, tolerances and spacing factors keep their values.
    EXPECT_EQ(dim.ArrowAngle, DimSettings().ArrowAngle);
    EXPECT_EQ(dim.TextTolUpper, 1.0);
    EXPECT_EQ(dim.DimTextBtwnSpace, 0.2);
  }
}

TEST(DimSettingsRecord, TextHeightScalesTheLengthsWithIt) {
  struct Case {
    const char* name;
    double oldSize;
    double newSize;
    double size;         // DimTextSize afterwards
    // The ratio uses the height really taken, not the one asked for: with the fallback, 0.25 / 0.5
    // = 0.5 and 0.25 / 1.0 = 0.25.
    double lengthScale;  // of the seven lengths
  };
  const Case cases[] = {
      {"doubled", 0.5, 1.0, 1.0, 2.0},
      {"zero height takes the fallback", 0.5, 0.0, 0.25, 0.5},
      {"negative height takes the fallback", 1.0, -2.0, 0.25, 0.25},
      // Nothing to scale from: the lengths stay as they were, never infinite.
      {"old height zero", 0.0, 1.0, 1.0, 1.0},
      {"old height negative", -1.0, 1.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings dim;
    dim.DimTextSize = c.oldSize;
    // Set to a value other than 0, so that an unwanted scaling would show: Scale stretches this
    // offset, while the function tested here leaves it.
    dim.TextOffsetX = 0.7;
    dim.DimShoulderLength = 3.0;
    const DimSettings before = dim;
    ScaleDimSettingsToTextSize(dim, c.newSize);
    EXPECT_EQ(dim.DimTextSize, c.size);
    // The lengths that go with the text height. One that is added to the function belongs in this
    // table too, or it goes unchecked.
    const double DimSettings::*lengths[] = {&DimSettings::ArrowLength,     &DimSettings::TextInlineOffset,
                                            &DimSettings::TextAboveOffset, &DimSettings::ExtOffset,
                                            &DimSettings::ExtAbove,        &DimSettings::ExtBelow,
                                            &DimSettings::ShoulderLength};
    for (auto length : lengths) {
      // Dividing by an old height of zero would give infinity or NaN here; the ratio is 1 in that
      // case, while the text size still takes the new 1.0.
      EXPECT_TRUE(std::isfinite(dim.*length));
      EXPECT_DOUBLE_EQ(dim.*length, before.*length * c.lengthScale);
    }
    // No other field changes.
    EXPECT_EQ(dim.TextOffsetX, 0.7);
    EXPECT_EQ(dim.DimShoulderLength, 3.0);
    EXPECT_EQ(dim.LeaderArrowLength, before.LeaderArrowLength);
  }
}

TEST(DimSettingsRecord, ModesOutsideTheListRunAsSingle) {
  // 3 is the first number behind the list and -1 the one before it; both, like the far value 1000,
  // fall back to Single instead of becoming a mode that does not exist.
  const std::pair<int, DimMode> cases[] = {{0, DimMode::Single},     {1, DimMode::Partitioned},
                                           {2, DimMode::Cumulative}, {3, DimMode::Single},
                                           {-1, DimMode::Single},    {1000, DimMode::Single}};
  for (const auto& [setting, mode] : cases)
    EXPECT_EQ(DimModeOf(setting), mode) << setting;
}

}  // namespace dim_settings_test
