// The multi-line text entity: its stored record (round trip in versions 3,
// 4 and 11, short, long and damaged records), extents and hit tests under
// its rotation, transforms, explosion into text lines and the one relayout
// of a text whose font is missing.
#include "entities/CMText.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/MTextTestSupport.h"
#include "geometry/GeomConstants.h"
#include "platform/Exceptions.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace mtext_entity_test {

using namespace MTextLayout;

class CMTextTest : public ::testing::Test, public MTextFontFixture {
protected:
  // "ab cd" over two rows ("ab " and "cd") in a box 2.5 wide from (0, 0) to (2.5, 10).
  static std::unique_ptr<CMText> Paragraph(char justification = 'L',
                                           const QString& font = QStringLiteral("MAIN")) {
    CTextSettings record = Record();
    record.SetFontName(font);
    auto owned = MakePieces(QStringLiteral("ab cd"), 8.5, record);
    CDrawObjectArray array;
    Pieces pieces;
    for (auto& piece : owned) {
      pieces.push_back(piece.get());
      array.Add(std::move(piece));
    }
    const CFRect box(0, 0, 2.5, 10);
    ApplySettingsToPieces(pieces, record, box, CFPoint(), justification, kJustifyThreshold);
    auto text = std::make_unique<CMText>(std::move(array), box);
    text->MatchProperties(text->GetFirstPiece());
    text->SetJustification(justification);
    return text;
  }

  static std::vector<CFPoint> StartsOf(const CMText& text) {
    std::vector<CFPoint> starts;
    for (CDrawObject* piece : text.GetPieces())
      starts.push_back(piece->Vertex(0));
    return starts;
  }
};

const std::vector<CFPoint> kParagraphStarts = {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {0, 7}, {0.85, 7}};

TEST_F(CMTextTest, RecordRoundTripInEveryVersion) {
  auto source = Paragraph('C');
  source->SetAngle(0.3);
  source->SetMaskOn(true);
  source->SetMaskColor(5);
  source->SetColorIndex(12);
  const QString text = source->GetText();
  EXPECT_EQ(text, QStringLiteral("ab cd"));
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(*source, version);
    // The record ends with the block: its size, then mask mode 5 at offset 320.
    ASSERT_GT(bytes.size(), 4 + CMText::kBlockSize);
    const char* tail = bytes.constData() + bytes.size() - CMText::kBlockSize;
    EXPECT_EQ(qFromLittleEndian<qint32>(tail - 4), CMText::kBlockSize);
    EXPECT_EQ(qFromLittleEndian<qint32>(tail + 320), CMText::kMaskOn);
    EXPECT_EQ(qFromLittleEndian<qint32>(tail + 4), 5);

    std::unique_ptr<CDrawObject> read = CreateDrawObject(EntityType::kMultiLineText);
    auto* copy = dynamic_cast<CMText*>(read.get());
    ASSERT_NE(copy, nullptr);
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(copy->GetText(), text);
    EXPECT_EQ(copy->GetBox(), source->GetBox());
    EXPECT_EQ(copy->GetJustification(), 'C');
    EXPECT_DOUBLE_EQ(copy->GetAngle(), 0.3);
    EXPECT_TRUE(copy->IsMaskOn());
    EXPECT_EQ(copy->GetColorIndex(), 12);
    ExpectNearPoints(StartsOf(*copy), StartsOf(*source), 0.0);
    EXPECT_EQ(RecordOf(*read, version), bytes);
  }
}

TEST_F(CMTextTest, StoredBlocksOfOtherSizesAndDamagedRecords) {
  auto source = Paragraph();
  source->SetFileVersion(11);
  // The base record and the box, then the caller's reserved table, pieces and block.
  const auto record = [&](qint32 reservedCount, qint32 pieceType, qint32 blockSize) {
    return StoreBytes([&](CArchive& ar) {
      source->CDrawObject::Serialize(ar);
      ar << reservedCount;
      for (qint32 i = 0; i < reservedCount; ++i)
        ar << qint32(7);
      CFRect box(1, 2, 3, 4);
      box.Serialize(ar);
      ar << qint32(1) << pieceType;
      CDrawObject* piece = source->GetFirstPiece();
      piece->SetFileVersion(11);
      piece->Serialize(ar);
      ar << blockSize;
      for (qint32 i = 0; i < blockSize; ++i)
        ar << quint8(i < 4 ? (i == 0 ? 9 : 0) : 0);
    });
  };
  const auto load = [](const QByteArray& bytes) {
    auto text = std::make_unique<CMText>();
    text->SetFileVersion(11);
    LoadBytes(bytes, [&](CArchive& ar) { text->Serialize(ar); });
    return text;
  };
  {
    // Three reserved words and an 8-byte block: edit mask 9, mask colour 0,
    // everything else as constructed.
    auto text = load(record(3, EntityType::kTextLine, 8));
    EXPECT_EQ(text->GetBox(), CFRect(1, 2, 3, 4));
    EXPECT_EQ(text->GetText(), QStringLiteral("a"));
    EXPECT_EQ(text->GetEditMaskFlag(), 9);
    EXPECT_EQ(text->GetMaskColor(), 0);
    EXPECT_EQ(text->GetMaskMode(), 0);
    EXPECT_EQ(text->GetSettings().ToRaw(), CTextSettings().ToRaw());
    // A writer always writes ten reserved words.
    const QByteArray again = RecordOf(*text, 11);
    const qsizetype base = StoreBytes([&](CArchive& ar) { text->CDrawObject::Serialize(ar); }).size();
    QByteArray table(44, '\0');
    table[0] = 10;
    EXPECT_EQ(again.mid(base, 44), table);
  }
  {
    // A longer block is read and its tail dropped.
    auto text = load(record(10, EntityType::kTextLine, 400));
    EXPECT_EQ(text->GetEditMaskFlag(), 9);
  }
  for (const qint32 type : {0, 24, 99}) {
    SCOPED_TRACE(type);
    EXPECT_THROW(load(record(10, type, 328)), CArchiveException);
  }
  EXPECT_THROW(load(record(10, EntityType::kTextLine, 328).left(300)), CArchiveException);
}

TEST_F(CMTextTest, ExtentsAndHitsFollowTheRotation) {
  auto text = Paragraph();
  // a to d: y from 7 to 9.5; x from 0 to the blank, which the font lacks: a
  // text line without a glyph reaches its height x sqrt(0.5) right.
  const double right = 1.7 + std::sqrt(0.5);
  ExpectNearRect(text->Extents(), CFRect(0, 7, right, 9.5), 1e-9);
  EXPECT_TRUE(text->AnyVertexInRect(CFRect(-0.1, 8.4, 0.1, 8.6)));
  CFPoint nearest;
  EXPECT_NEAR(text->DistanceToPoint(CFPoint(1.0, 9.0), nearest), 0.0, 1e-9);

  // A quarter turn about the box centre (1.25, 5): (x, y) goes to (6.25 - y, x + 3.75).
  text->SetAngle(kPi / 2);
  ExpectNearRect(text->Extents(), CFRect(6.25 - 9.5, 3.75, 6.25 - 7, 3.75 + right), 1e-9);
  EXPECT_TRUE(text->AnyVertexInRect(CFRect(6.25 - 8.6, 3.65, 6.25 - 8.4, 3.85)));
  EXPECT_NEAR(text->DistanceToPoint(CFPoint(6.25 - 9.0, 1.0 + 3.75), nearest), 0.0, 1e-9);
  EXPECT_GT(text->DistanceToPoint(CFPoint(1.0, 9.0), nearest), 0.5);

  // Below 0.0001 radians the text is drawn and measured unrotated.
  text->SetAngle(0.00005);
  EXPECT_TRUE(text->GetRotationTransform(GetIdentityMatrix()).IsIdentity());
  ExpectNearRect(text->Extents(), CFRect(0, 7, right, 9.5), 1e-9);
}

TEST_F(CMTextTest, TransformsScaleAboutTheCentreAndPlacementsStayUpright) {
  {
    auto text = Paragraph();
    CFTransform scale;
    scale.Scale(2.0, 3.0);
    text->Transform(scale);
    // The centre (1.25, 5) goes to (2.5, 15); the box doubles and triples about it.
    ExpectNearRect(text->GetBox(), CFRect(0, 0, 5, 30), 1e-9);
    std::vector<CFPoint> expected;
    for (const CFPoint& p : kParagraphStarts)
      expected.push_back(CFPoint(2.5 + (p.x - 1.25) * 2, 15 + (p.y - 5) * 3));
    ExpectNearPoints(StartsOf(*text), expected, 1e-9);
    EXPECT_EQ(text->GetSettings().CharSize, CFSize(2.0, 3.0));
    EXPECT_EQ(dynamic_cast<CTextLine*>(text->GetFirstPiece())->GetTextSize(), CFSize(2.0, 3.0));
  }
  {
    auto text = Paragraph();
    CFTransform turn;
    turn.Rotate(170.0 * kPi / 180.0);
    text->TransformPlacement(turn);
    EXPECT_NEAR(text->GetAngle(), -10.0 * kPi / 180.0, 1e-9);
    // The size stays; the centre goes where the turn takes it.
    EXPECT_NEAR(text->GetBox().Width(), 2.5, 1e-9);
    EXPECT_NEAR(text->GetBox().Height(), 10, 1e-9);
    CFPoint centre;
    TransformPoint(centre, CFPoint(1.25, 5), turn);
    ExpectNearPoint(text->GetBox().CenterPoint(), centre, 1e-9);
  }
  {
    auto text = Paragraph();
    CFTransform move;
    move.Translate(CFPoint(10, -2));
    ASSERT_TRUE(text->Move(move));
    ExpectNearPoint(text->Vertex(0), CFPoint(10, -2), 1e-9);
    ExpectNearPoint(text->GetFirstPiece()->Vertex(0), CFPoint(10, 6.5), 1e-9);
  }
}

TEST_F(CMTextTest, ExplodesIntoTextLines) {
  {
    // Left-justified and alike: one text line, its rows joined by line ends.
    auto text = Paragraph('L');
    CDrawObjectArray parts;
    text->Explode(parts);
    ASSERT_EQ(parts.GetSize(), 1);
    auto* line = dynamic_cast<CTextLine*>(parts.GetAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), QStringLiteral("ab \rcd"));
    ExpectNearPoint(line->Vertex(0), CFPoint(0, 8.5), 1e-9);
  }
  {
    // Otherwise row by row; a row of unlike pieces as its pieces.
    auto text = Paragraph('C');
    CTextSettings other = Record();
    other.CharSize = CFSize(1.0, 2.0);
    dynamic_cast<CTextLine*>(text->GetPieces()[4])->SetSettings(other);
    CDrawObjectArray parts;
    text->Explode(parts);
    ASSERT_EQ(parts.GetSize(), 3);
    EXPECT_EQ(dynamic_cast<CTextLine*>(parts.GetAt(0))->GetText(), QStringLiteral("ab "));
    EXPECT_EQ(dynamic_cast<CTextLine*>(parts.GetAt(1))->GetText(), QStringLiteral("c"));
    EXPECT_EQ(dynamic_cast<CTextLine*>(parts.GetAt(2))->GetText(), QStringLiteral("d"));
  }
  CMText empty;
  CDrawObjectArray none;
  empty.Explode(none);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(empty.Extents().IsEmpty());
}

TEST_F(CMTextTest, AMissingFontLaysTheTextOutOnceAtItsFirstDrawing) {
  // The font's strokes must not ask the layers of the document they were read with.
  CTemp::Saver<int> byLayer(&GetSettingValues()->GlobalByLayer);
  GetSettingValues()->GlobalByLayer = 1;
  // Stored with another font's widths: one unit per character.
  CTextSettings record = Record();
  record.SetFontName(QStringLiteral("GONE"));
  auto owned = MakePieces(QStringLiteral("abc"), 8.5, record);
  CDrawObjectArray array;
  for (auto& piece : owned)
    array.Add(std::move(piece));
  CMText text(std::move(array), CFRect(0, 0, 10, 10));
  EXPECT_FALSE(text.AllFontsPresent());

  RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 1000, 1000});
  view.SetWorldRect(CFRect(0, 0, 10, 10));
  CWorldDC dc{output, view};
  text.DrawIt(&dc, CFTransform(), 0, 0);
  // Laid out again with the substitute's 0.6-wide letters.
  ExpectNearPoints(StartsOf(text), {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}}, 1e-9);
  EXPECT_FALSE(output.Lines().empty());

  text.GetFirstPiece()->SetVertex(0, CFPoint(5, 8.5));
  text.DrawIt(&dc, CFTransform(), 0, 0);
  ExpectNearPoint(text.GetFirstPiece()->Vertex(0), CFPoint(5, 8.5), 0.0);
}

}  // namespace mtext_entity_test
