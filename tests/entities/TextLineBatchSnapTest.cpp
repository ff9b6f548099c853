// The text line's batch output (settings, "TL" at the insertion point, then
// its non-empty lines with "," and ";" escaped so a batch run reads them back
// as text, the last line closing the typing with ",#") and its snap candidates.
#include "entities/BatchCommandWriter.h"
#include "entities/CTextLine.h"
#include "entities/SnapCandidates.h"
#include "support/GeometryExpectations.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace text_line_batch_test {

// Checks a text line through two recorders that stand in for the real receivers: one turns batch
// writes into tags or literal text in one string, the other keeps the offered snap points in a
// list. Both keep the sequence of calls, so the tests check order as well as content. The batch
// test compares the whole string at once, while the snap test derives its expected points from the
// text's own box corners.
class TextLineBatchRecorder : public BatchCommandWriter {
public:
  void WriteLayer(int layer) override { out += QStringLiteral("[layer %1]").arg(layer); }
  void WriteWidth(int width) override { out += QStringLiteral("[width %1]").arg(width); }
  void WriteLinetype(int lineType) override { out += QStringLiteral("[linetype %1]").arg(lineType); }
  // The value is dropped because the expected string has no colour tag, so a single call is enough
  // to fail the comparison.
  void WriteColor(COLORREF) override { out += QStringLiteral("[colour]"); }
  void WriteCommand(int id) override { out += QStringLiteral("[%1]").arg(id); }
  void WritePoint(const CFPoint& p) override { out += QString::asprintf(" %.6f,%.6f;\n", p.x, p.y); }
  void WritePointPenUp(const CFPoint&) override { out += QStringLiteral("[pen up]"); }
  void WriteTextSettings(const CTextSettings& settings) override {
    out += QStringLiteral("[settings %1]").arg(settings.GetFontName());
  }
  void WriteText(const QString& text) override { out += text; }
  QString out;
};

// The third case splits at its breaks into "One", an empty line, "Two; three" and an empty end.
// The empty ones are dropped, so ",#" lands on "Two/; three" and not on the empty piece after the
// last break.
TEST(TextLineBatch, LinesAreEscapedAndTheLastClosesTheTyping) {
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"Plain", "Plain,#;\n"},
      {"a,b;c", "a/,b/;c,#;\n"},
      {"One\r\rTwo; three\r", "One;\nTwo/; three,#;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CTextLine text(QString::fromLatin1(c.text), QStringLiteral("MAIN"), 4, 7, CFSize(1, 1), 0.0,
                   CFPoint(1.5, 2));
    text.SetWidth(2);
    TextLineBatchRecorder writer;
    EXPECT_EQ(text.WriteBatchCommands(writer), 1);
    EXPECT_EQ(writer.out,
              QStringLiteral("[layer 4][width 2][linetype 0][settings MAIN][34111] 1.500000,2.000000;\n") +
                  QString::fromLatin1(c.lines));
  }
}

class TextSnapRecorder : public SnapTrackerServices {
public:
  void OfferSnapPoint(const CFPoint& p, int kind) override {
    offered.push_back(CSnapPoint(p, kind, QString()));
  }
  // A text line offers its points in the plane, so a 3D offer fails the test.
  void Offer3DSnapPoint(const Point3D&, int, const QString&) override { ADD_FAILURE(); }
  bool IsHoverCurrent() override { return true; }
  bool IsHoverInProgress() const override { return true; }
  CFPoint GetHoverPoint() const override { return {}; }
  std::vector<CSnapPoint> offered;
};

TEST(TextLineSnaps, BoxCornersSideMidpointsAndCentreAreTrackingPoints) {
  CTextLine text(QStringLiteral("Snap"), QStringLiteral("MAIN"), 0, 7, CFSize(1, 1), 0.7, CFPoint(3, 4));
  CFPoint corners[4];
  // The corners run round the box: i and (i + 1) % 4 share a side, and 0 and 2 are opposite.
  text.GetBoxCorners(corners, false);
  TextSnapRecorder tracker;
  EXPECT_EQ(text.AddSnapCandidates(tracker), 1);
  std::vector<CFPoint> expected;
  for (int i = 0; i < 4; ++i) {
    const CFPoint& a = corners[i];
    const CFPoint& b = corners[(i + 1) % 4];
    expected.push_back(a);
    expected.push_back(CFPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
  }
  expected.push_back(CFPoint((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2));
  // Stops here on a differing count, since the loop below indexes both lists.
  ASSERT_EQ(tracker.offered.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ExpectNearPoint(tracker.offered[i], expected[i]);
    EXPECT_EQ(tracker.offered[i].kind, kSnapTracking);
  }
  // The box is turned with the text: its lower side runs along the angle.
  EXPECT_NEAR(std::atan2(corners[1].y - corners[0].y, corners[1].x - corners[0].x), 0.7, 1e-9);
}

}  // namespace text_line_batch_test
