// The attribute record: fields, its stored form with the layout tag, the size
// under scales and mirrors, and the text line that shows it.
#include "components/CAttribute.h"

#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A record's bytes with the name stored exactly as given (no tag added).
QByteArray RawRecord(const QByteArray& storedName,
                     const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
  // The layout is written by hand because CAttribute::Write puts the tag before the name. The
  // fixed part takes 48 bytes: the size (8), four flags (16) with the colour index 7 first, 8
  // reserved bytes filled with -1, and the offset (16). Then come the name, the field count and
  // the label and value texts.
  return StoreBytes([&](CArchive& ar) {
    ar << 2.5 << qint32(7) << qint32(0) << qint32(1) << qint32(0) << qint64(-1) << 3.0 << 4.0;
    // A text is a 4-byte count and its raw bytes. The count includes zero bytes, so a name such as
    // "AB\0CD" is stored with all 5.
    const auto text = [&](const QByteArray& bytes) {
      ar << qint32(bytes.size());
      ar.Write(bytes.constData(), bytes.size());
    };
    text(storedName);
    ar << qint32(fields.size());
    for (const auto& [label, value] : fields) {
      text(label);
      text(value);
    }
  });
}

// Members are built in the order they are declared: the scope takes the context, then the
// configuration is fetched, then the savers are set on the two settings. The constructor body runs
// last, so the savers are in place before it sets both values to 1.
class CAttributeTest : public ::testing::Test {
protected:
  CAttributeTest() : m_scope(m_context) {
    m_c.AtbDisplay = 1;
    m_c.AtbLabel = 1;
  }

  // The text of the one line built, empty when none was built.
  static QString Shown(const CAttribute& attribute, int forceDisplay = 0, int forceLabels = 0) {
    // Insertion point and angle are left at zero because only the text matters here. The returned
    // count is checked against the array on the way, so each caller tests that too.
    CDrawObjectArray out;
    const int built = attribute.BuildTextObjects(out, CFPoint(), 0.0, forceDisplay, forceLabels);
    EXPECT_EQ(built, int(out.GetSize()));
    return out.IsEmpty() ? QString() : static_cast<CTextLine*>(out.GetAt(0))->GetText();
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  CConfiguration& m_c = *GetConfiguration();
  CTemp::Saver<int> m_display{&m_c.AtbDisplay}, m_label{&m_c.AtbLabel};
};

TEST_F(CAttributeTest, FieldsStayPairedAndOutOfRangeReadsEmpty) {
  CAttribute a;
  EXPECT_EQ(a.GetName(), QStringLiteral("UNNAMED"));
  a.AddField(QStringLiteral("PART"), QStringLiteral("A-1"));
  // Writing past the end grows the record: with one field present, index 3 makes it four, and the
  // labels and values in between read as empty.
  a.SetValue(3, QStringLiteral("late"));
  EXPECT_EQ(a.GetFieldCount(), 4);
  EXPECT_EQ(a.GetLabel(3), QString());
  EXPECT_EQ(a.GetValue(3), QStringLiteral("late"));
  EXPECT_EQ(a.GetLabel(5), QString());
  // A negative index is ignored. The count goes from 4 to 5 only through AppendLabel, which adds
  // an empty value so that labels and values stay paired.
  a.SetLabel(-1, QStringLiteral("x"));
  a.AppendLabel(QStringLiteral("NEXT"));
  EXPECT_EQ(a.GetFieldCount(), 5);
  EXPECT_EQ(a.GetLabel(4), QStringLiteral("NEXT"));
  EXPECT_EQ(a.GetValue(4), QString());
}

TEST_F(CAttributeTest, RecordRoundTripsAndStoresTheNewLayoutTag) {
  CAttribute a;
  a.SetName(QStringLiteral("Valve"));
  a.SetSize(-0.75);
  a.SetOffset(CFPoint(1.5, -2.0));
  a.SetColorIndex(5);
  a.SetDisplayFlag(0);
  a.SetLabelFlag(0);
  a.SetKeepHorizontal(0);
  // The last character lies outside ASCII but is stored as a single byte, so this value takes 8
  // bytes after its count.
  a.AddField(QStringLiteral("SIZE"), QStringLiteral("DN=50; \xe9"));
  a.AddField(QString(), QString());
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { a.Write(ar); });
  // Size, four flags, 8 reserved bytes, offset, then the tagged name.
  EXPECT_EQ(bytes.mid(48, 4 + 11), QByteArray("\x0b\0\0\0*V4.1*Valve", 15));
  // 62 is the 48 bytes before the name, its count (4), the 6 characters of the tag and the field
  // count (4). "Valve" adds 5. The first field adds 4 for the label, 8 for the value and 8 for
  // their counts; the empty field adds just its two counts. That makes 95.
  EXPECT_EQ(a.GetStoredSize(), 62 + 5 + (4 + 8 + 8) + 8);

  CAttribute read;
  bool newer = false;
  LoadBytes(bytes, [&](CArchive& ar) { newer = read.Read(ar); });
  EXPECT_TRUE(newer);
  EXPECT_EQ(read, a);
}

TEST_F(CAttributeTest, ReadingTellsTheLayoutFromTheNameAndCutsTextsAtZero) {
  // The tag counts only when it is complete: "*V4.1" without the closing star is an ordinary name
  // in the older layout. A tag with nothing after it gives an empty name, not the default
  // "UNNAMED".
  const struct {
    QByteArray stored;
    QString name;
    bool newer;
  } cases[] = {
      {"*V4.1*", QString(), true},
      {"*V4.1*TAG", QStringLiteral("TAG"), true},
      {"*V4.1", QStringLiteral("*V4.1"), false},
      {"NAMEONLY", QStringLiteral("NAMEONLY"), false},
      {QByteArray("AB\0CD", 5), QStringLiteral("AB"), false},
  };
  for (const auto& c : cases) {
    CAttribute read;
    // The flag starts as the opposite of what is expected, so the check passes only if Read sets
    // it.
    bool newer = !c.newer;
    LoadBytes(RawRecord(c.stored, {}), [&](CArchive& ar) { newer = read.Read(ar); });
    EXPECT_EQ(read.GetName(), c.name) << c.stored.constData();
    EXPECT_EQ(newer, c.newer) << c.stored.constData();
  }

  // A count of 0 or below is an empty text and consumes nothing.
  QByteArray bytes = RawRecord("N", {{"L", "V"}});
  // The one field ends the record and takes 10 bytes, a count and one character for the label and
  // the same for the value. This is therefore where the label's count begins.
  const qsizetype label = bytes.size() - 10;
  QByteArray negative = bytes.left(label);
  // The label gets the count -1 and no bytes, and the value follows at once. If the reader
  // consumed anything for the label, "V" would not come out right.
  negative += QByteArray("\xff\xff\xff\xff", 4) + QByteArray("\x01\0\0\0V", 5);
  CAttribute read;
  LoadBytes(negative, [&](CArchive& ar) { read.Read(ar); });
  ASSERT_EQ(read.GetFieldCount(), 1);
  EXPECT_EQ(read.GetLabel(0), QString());
  EXPECT_EQ(read.GetValue(0), QStringLiteral("V"));
  EXPECT_DOUBLE_EQ(read.GetSize(), 2.5);
  EXPECT_EQ(read.GetOffset(), CFPoint(3.0, 4.0));
  EXPECT_EQ(read.GetColorIndex(), 7);

  // A record cut short is the archive's end of file.
  EXPECT_THROW(LoadBytes(bytes.left(bytes.size() - 1), [&](CArchive& ar) { CAttribute().Read(ar); }),
               CArchiveException);
}

TEST_F(CAttributeTest, SizeFollowsTheSmallerSignedFactor) {
  const struct {
    CFSize scale;
    double size;
  } scales[] = {{{2.0, 3.0}, 2.0}, {{-1.0, 2.0}, -1.0}, {{0.5, -4.0}, -4.0}};
  // The size starts at 1, so the result is the chosen factor itself. Signs count in the choice: of
  // 0.5 and -4 the smaller is -4, so a flip on either axis leaves a negative size.
  for (const auto& s : scales) {
    CAttribute a;
    a.ScaleSize(s.scale);
    EXPECT_DOUBLE_EQ(a.GetSize(), s.size) << s.scale.cx << " " << s.scale.cy;
  }
  CAttribute mirrored;
  mirrored.SetOffset(CFPoint(2.0, 1.0));
  CFTransform mirror;
  // The factors are -3 and 3, so the size becomes -3. The offset is mapped as a point, from (2, 1)
  // to (-6, 3).
  mirror.Scale(-3.0, 3.0);
  mirrored.Transform(mirror);
  EXPECT_DOUBLE_EQ(mirrored.GetSize(), -3.0);
  EXPECT_EQ(mirrored.GetOffset(), CFPoint(-6.0, 3.0));
}

TEST_F(CAttributeTest, DisplayAndLabelSettingsChooseTheText) {
  CAttribute a;
  // The four fields cover label and value, value alone, neither, and label alone. A field with
  // neither still gives an empty line, so the line count does not depend on the content.
  a.AddField(QStringLiteral("A"), QStringLiteral("1"));
  a.AddField(QString(), QStringLiteral("12"));
  a.AddField(QString(), QString());
  a.AddField(QStringLiteral("D"), QString());
  // A setting of 0 switches display or labels off even when the record's own flag is 1, and 2
  // follows the record's flag. The force arguments override a 0 in the setting.
  const struct {
    int display, label, ownDisplay, ownLabel, forceDisplay, forceLabels;
    QString text;
  } cases[] = {
      {1, 1, 1, 1, 0, 0, QStringLiteral("A : 1\r\n : 12\r\n\r\nD : ")},
      {1, 0, 1, 1, 0, 0, QStringLiteral("1\r\n12\r\n\r\n")},
      {1, 2, 1, 0, 0, 0, QStringLiteral("1\r\n12\r\n\r\n")},
      {1, 2, 1, 1, 0, 0, QStringLiteral("A : 1\r\n : 12\r\n\r\nD : ")},
      {1, 0, 1, 1, 0, 1, QStringLiteral("A : 1\r\n : 12\r\n\r\nD : ")},
      {0, 1, 1, 1, 0, 0, QString()},
      {0, 1, 1, 1, 1, 0, QStringLiteral("A : 1\r\n : 12\r\n\r\nD : ")},
      {2, 1, 0, 1, 0, 0, QString()},
      {2, 1, 1, 1, 0, 0, QStringLiteral("A : 1\r\n : 12\r\n\r\nD : ")},
  };
  for (const auto& c : cases) {
    m_c.AtbDisplay = c.display;
    m_c.AtbLabel = c.label;
    a.SetDisplayFlag(c.ownDisplay);
    a.SetLabelFlag(c.ownLabel);
    EXPECT_EQ(Shown(a, c.forceDisplay, c.forceLabels), c.text)
        << c.display << c.label << c.ownDisplay << c.ownLabel << c.forceDisplay << c.forceLabels;
  }
  EXPECT_EQ(Shown(CAttribute()), QString());  // no fields
}

TEST_F(CAttributeTest, TextLandsOnTheOffsetInTheAttributeFrame) {
  const double angle = std::numbers::pi / 6;
  const CFPoint insertion(10.0, 5.0);
  for (int keepHorizontal : {1, 0}) {
    for (double size : {0.0, -2.0}) {
      CAttribute a;
      a.AddField(QStringLiteral("N"), QStringLiteral("7"));
      a.SetSize(size);
      // The offset is a point in the drawing, not a distance from the insertion point, which is
      // why the text is mapped back before it is compared.
      a.SetOffset(CFPoint(12.0, 9.0));
      a.SetKeepHorizontal(keepHorizontal);
      CDrawObjectArray out;
      ASSERT_EQ(a.BuildTextObjects(out, insertion, angle, 0, 0), 1);
      auto* text = static_cast<CTextLine*>(out.GetAt(0));
      // A size of 0 falls back to a height of 0.1, and a negative size gives its absolute value,
      // so -2 is drawn 2 high.
      const double height = size == 0.0 ? 0.1 : 2.0;
      EXPECT_DOUBLE_EQ(text->GetTextSize().cy, height);
      EXPECT_DOUBLE_EQ(text->GetTextSize().cx, height);
      EXPECT_EQ(text->GetColorIndex(), 2);
      // The placement maps the frame by its angle and insertion point; the
      // text sits on the offset, moved only across its own direction.
      CFTransform frame;
      // The turn must come before the move. The other way round, the insertion point would itself
      // be turned about the origin.
      frame.Rotate(angle);
      frame.Translate(insertion);
      CFPoint world;
      TransformPoint(world, text->Vertex(0), frame);
      // The text's angle is relative to the frame, so the placement's angle is added. The
      // remainder folds full turns away: 11/6 pi plus 1/6 pi counts as 0, not as 2 pi.
      const double worldAngle = std::remainder(text->GetAngle() + angle, 2 * std::numbers::pi);
      EXPECT_NEAR(worldAngle, keepHorizontal ? 0.0 : angle, 1e-9) << keepHorizontal;
      const CFPoint shift = world - CFPoint(12.0, 9.0);
      // This is the part of the shift along the text's direction, which must be zero. The shift
      // across it is allowed, but has to stay below one text height.
      EXPECT_NEAR(shift.x * std::cos(worldAngle) + shift.y * std::sin(worldAngle), 0.0, 1e-9)
          << keepHorizontal << " " << size;
      EXPECT_LT(std::hypot(shift.x, shift.y), height) << keepHorizontal << " " << size;
    }
  }
}

// A text of several lines keeps its first line where a text of one line
// would stand.
TEST_F(CAttributeTest, FirstLineStaysPutWhenLinesAreAdded) {
  m_c.AtbLabel = 0;
  CAttribute one;
  one.AddField(QStringLiteral("A"), QStringLiteral("7"));
  one.SetOffset(CFPoint(2.0, 3.0));
  // The copy shares offset and first field with the original, so the two texts differ in nothing
  // but the number of lines.
  CAttribute three = one;
  three.AddField(QStringLiteral("B"), QStringLiteral("8"));
  three.AddField(QStringLiteral("C"), QStringLiteral("9"));
  CDrawObjectArray out;
  ASSERT_EQ(one.BuildTextObjects(out, CFPoint(1.0, 1.0), 0.5, 0, 0), 1);
  // The result counts the objects added by this call, not the array's size: it is 1 again although
  // the array now holds two.
  ASSERT_EQ(three.BuildTextObjects(out, CFPoint(1.0, 1.0), 0.5, 0, 0), 1);
  QStringList lines[2];
  std::vector<CFPoint> anchors[2];
  for (int i = 0; i < 2; ++i)
    static_cast<CTextLine*>(out.GetAt(i))->GetLinesInWorld(lines[i], anchors[i]);
  ASSERT_EQ(lines[1].size(), 3);
  EXPECT_EQ(lines[1][0], QStringLiteral("7"));
  EXPECT_NEAR(anchors[0][0].x, anchors[1][0].x, 1e-9);
  EXPECT_NEAR(anchors[0][0].y, anchors[1][0].y, 1e-9);
}

TEST_F(CAttributeTest, ListsAppendWhatTheyRead) {
  CAttributeArray list(2);
  list[1].SetName(QStringLiteral("SECOND"));
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { WriteAttributeList(ar, list); });
  // One record is there before the read. The two stored ones go behind it, so SECOND, stored at
  // index 1, ends up at index 2.
  CAttributeArray read(1);
  LoadBytes(bytes, [&](CArchive& ar) { ReadAttributeList(ar, read); });
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[2].GetName(), QStringLiteral("SECOND"));
  // The count promises 5 records and no bytes follow, so the first one already runs into the end
  // of the archive.
  EXPECT_THROW(LoadBytes(QByteArray("\x05\0\0\0", 4), [&](CArchive& ar) { ReadAttributeList(ar, read); }),
               CArchiveException);
}

}  // namespace
