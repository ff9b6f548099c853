// The R2007 container: every AC1021 drawing of the corpus comes apart into
// whole sections, and damaged copies are refused, never read past their bytes.
#include "formats/dwg/container/ContainerBytes.h"
#include "formats/dwg/container/LaterContainers.h"
#include "formats/dwg/container/R2007Coding.h"
#include "formats/dwg/container/R2007Container.h"

#include "ContainerCorpus.h"
#include "SectionChecks.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace r2007_container_test {

using namespace dwg::container;

// The corpus list must not be empty, or the loop would pass without reading a drawing. A drawing
// that can't be read ends the test, since its sections would mean nothing to the checks after it.
TEST(R2007Container, EveryR2007CorpusDrawingComesApartIntoWholeSections) {
  SKIP_WITHOUT_DWG_CORPUS();
  const QStringList drawings = container_corpus::DrawingsOf({"AC1021"});
  ASSERT_FALSE(drawings.isEmpty());
  for (const QString& path : drawings) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray file = container_corpus::ReadAll(path);
    dwg::Sections sections;
    const FileResult result = dwg::ReadR2007Container(file, sections);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    EXPECT_EQ(sections.versionText, QByteArray("AC1021"));
    EXPECT_EQ(sections.version, dxf::Version::kR2007);
    EXPECT_FALSE(sections.summaryInfo.isEmpty());
    // False means one size word, so the end sentinel is looked for at 16 + 4 + size + 2. An ASSERT
    // failing in the helper returns only from the helper, and the loop goes on to the next
    // drawing.
    container_checks::ExpectSectionsWhole(sections, false);
  }
}

TEST(R2007Container, DamagedCorpusCopiesAreReadOrRefused) {
  SKIP_WITHOUT_DWG_CORPUS();
  // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
  QRandomGenerator random(2007);
  int refused = 0;
  int copies = 0;
  for (const QString& path : container_corpus::DrawingsOf({"AC1021"})) {
    const QByteArray good = container_corpus::ReadAll(path);
    if (good.size() > 400000)
      continue;
    // Round 0 cuts the copy short; rounds 1 to 5 overwrite bytes in place and keep the length.
    for (int round = 0; round < 6; ++round) {
      QByteArray bad = good;
      if (round == 0) {
        // bounded(n) gives 0 to n - 1, so the cut takes at least one byte and may leave an empty
        // file.
        bad.truncate(qsizetype(random.bounded(quint32(good.size()))));
      } else {
        // One to eight writes. Two may hit the same place, and a random value may equal the one it
        // replaces, so a copy can come out barely changed or not at all. That is why no single
        // copy is required to fail.
        const int flips = 1 + int(random.bounded(8u));
        for (int i = 0; i < flips; ++i)
          bad[qsizetype(random.bounded(quint32(bad.size())))] = char(random.bounded(256u));
      }
      dwg::Sections sections;
      // A marker set beforehand shows whether a refused read leaves the caller's sections as they
      // were.
      sections.header = "kept";
      const FileResult result = dwg::ReadR2007Container(bad, sections);
      ++copies;
      if (!result) {
        ++refused;
        EXPECT_FALSE(result.ErrorText().isEmpty());
        EXPECT_EQ(sections.header, QByteArray("kept"));
      }
    }
  }
  // Fails with a plain cause when no corpus drawing is within the 400000 byte limit.
  EXPECT_GT(copies, 0);
  // Strictly more than half: of 12 copies at least 7 must be refused.
  EXPECT_GT(refused, copies / 2);
}

TEST(R2007Container, CutShortAndForeignFilesAreRefused) {
  SKIP_WITHOUT_DWG_CORPUS();
  const QStringList drawings = container_corpus::DrawingsOf({"AC1021"});
  ASSERT_FALSE(drawings.isEmpty());
  const QByteArray good = container_corpus::ReadAll(drawings.front());
  dwg::Sections sections;
  const FileResult cut = dwg::ReadR2007Container(good.left(good.size() - 100), sections);
  ASSERT_FALSE(cut);
  EXPECT_TRUE(cut.ErrorText().contains(QLatin1String("cut short"))) << cut.ErrorText().toStdString();
  QByteArray other = good;
  // Only the version text changes, so the refusal has to come from it and not from damage further
  // on.
  other.replace(0, 6, "AC1032");
  EXPECT_FALSE(dwg::ReadR2007Container(other, sections));
  // The right version text with nothing behind it.
  EXPECT_FALSE(dwg::ReadR2007Container(QByteArray("AC1021"), sections));
}

// The one entry reads every drawing of R2004 and later by its release's
// reader, and refuses the earlier ones.
TEST(LaterContainers, EachReleaseGoesToItsReader) {
  SKIP_WITHOUT_DWG_CORPUS();
  const QStringList later = container_corpus::DrawingsOf({"AC1018", "AC1021", "AC1024", "AC1027", "AC1032"});
  ASSERT_FALSE(later.isEmpty());
  for (const QString& path : later) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray file = container_corpus::ReadAll(path);
    EXPECT_TRUE(dwg::IsLaterContainer(file));
    dwg::Sections sections;
    EXPECT_TRUE(dwg::ReadLaterContainer(file, sections));
    // The version text must be the file's own first six bytes, whichever reader took it.
    EXPECT_EQ(sections.versionText, file.left(6));
  }
  for (const QString& path : container_corpus::DrawingsOf({"AC1012", "AC1014", "AC1015", "AC1009"})) {
    const QByteArray file = container_corpus::ReadAll(path);
    EXPECT_FALSE(dwg::IsLaterContainer(file));
    dwg::Sections sections;
    EXPECT_FALSE(dwg::ReadLaterContainer(file, sections));
  }
}

TEST(R2007Coding, DamagedStreamsAreRefused) {
  // Each stream breaks one rule. A first byte of 00 announces eight literals and 01 nine, so 01
  // against a stated size of 4 overruns the output. The size of 64 leaves room, so those streams
  // fail by their own bytes or by ending too early.
  const struct {
    const char* name;
    QByteArray stream;
    qint64 size;
  } cases[] = {
      {"literals past the stated size", QByteArray::fromHex("01") + QByteArray(9, 'a'), 4},
      {"literals past the stream", QByteArray::fromHex("05") + QByteArray(3, 'a'), 64},
      {"copy from before the start", QByteArray::fromHex("00") + QByteArray(8, 'a') + QByteArray::fromHex("40ff"), 64},
      {"instruction cut off", QByteArray::fromHex("00") + QByteArray(8, 'a') + QByteArray::fromHex("20"), 64},
      {"fewer bytes than stated", QByteArray::fromHex("00") + QByteArray(8, 'a'), 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(DecompressR2007(ByteView(c.stream), c.size), ContainerError);
  }
  // Eight literals read in their stored order.
  EXPECT_EQ(DecompressR2007(ByteView(QByteArray::fromHex("00") + "abcdefgh"), 8), QByteArray("abcdefgh"));
  // Nine literals are not stored in output order: the ninth stored byte comes out first, then the
  // other eight. A straight copy would pass the eight-byte case and fail here.
  EXPECT_EQ(DecompressR2007(ByteView(QByteArray::fromHex("01") + "abcdefghi"), 9), QByteArray("iabcdefgh"));
}

TEST(R2007Coding, InterleavedBlocksAreCorrectedUpToTheirCodesStrength) {
  // Zeros are a codeword of both codes; each damaged byte lands in the block
  // its place modulo the block count names.
  const struct {
    R2007Code code;
    int strength;  // the bytes a block can have wrong and still be corrected
  } codes[] = {{R2007Code::kSystem, 8}, {R2007Code::kData, 2}};
  for (const auto& c : codes) {
    SCOPED_TRACE(DataBytesOf(c.code));
    // Starts at 0, so undamaged blocks must come back with no corrections counted, and ends
    // exactly at the code's strength.
    for (int damaged = 0; damaged <= c.strength; ++damaged) {
      // Three interleaved blocks of 255 bytes. Damage i goes to row 7 + 31 * i of each block; the
      // last row, for i = 7, is 224 and still inside the block. The values written are never zero,
      // so each one is a real error.
      QByteArray coded(3 * 255, '\0');
      for (int i = 0; i < damaged; ++i)
        for (int block = 0; block < 3; ++block)
          coded[(7 + 31 * i) * 3 + block] = char(0x5A + i);
      qint64 corrected = 0;
      const QByteArray data = DeinterleaveBlocks(ByteView(coded), 3, c.code, 3 * DataBytesOf(c.code), &corrected);
      // The count covers all blocks together: eight damaged rows give 24.
      EXPECT_EQ(corrected, 3 * damaged);
      EXPECT_EQ(data, QByteArray(3 * DataBytesOf(c.code), '\0'));
    }
  }
  QByteArray coded(2 * 255, '\0');
  // Three blocks need 765 coded bytes and 510 are given.
  EXPECT_THROW(DeinterleaveBlocks(ByteView(coded), 3, R2007Code::kSystem, 10), ContainerError);
  // Two blocks carry 2 * 239 = 478 data bytes, so asking for 479 must throw.
  EXPECT_THROW(DeinterleaveBlocks(ByteView(coded), 2, R2007Code::kSystem, 2 * 239 + 1), ContainerError);
}

TEST(R2007Container, ReedSolomonRestoresAFewDamagedHeaderBytes) {
  SKIP_WITHOUT_DWG_CORPUS();
  const QStringList drawings = container_corpus::DrawingsOf({"AC1021"});
  ASSERT_FALSE(drawings.isEmpty());
  const QByteArray good = container_corpus::ReadAll(drawings.front());
  dwg::Sections intact;
  ASSERT_TRUE(dwg::ReadR2007Container(good, intact));
  // Three bytes wrong in each of the header's three blocks.
  QByteArray bad = good;
  // Offsets from 0x80 belong to block offset % 3: 0, 42 and 300 to block 0, 1, 40 and 301 to block
  // 1, 2, 41 and 302 to block 2. XOR with a non-zero value is sure to change each byte.
  for (int at : {0, 1, 2, 40, 41, 42, 300, 301, 302})
    bad[0x80 + at] = char(bad[0x80 + at] ^ 0xA5);
  dwg::Sections restored;
  const FileResult result = dwg::ReadR2007Container(bad, restored);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_TRUE(result.warnings.front().text.contains(QLatin1String("9 of its bytes were restored")))
      << result.warnings.front().text.toStdString();
  // Correction must give back everything, not just enough to read the file.
  EXPECT_TRUE(restored == intact);
  // Twenty wrong in one block is past the code.
  for (int i = 0; i < 20; ++i)
    bad[0x80 + 3 * (50 + i)] = char(bad[0x80 + 3 * (50 + i)] ^ 0x3C);
  // The earlier damage is still in place, so block 0 now has 23 wrong bytes, while the stronger
  // code corrects 8.
  EXPECT_FALSE(dwg::ReadR2007Container(bad, restored));
}

}  // namespace r2007_container_test
