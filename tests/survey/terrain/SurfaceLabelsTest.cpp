// Surface labels: the three rows with their texts and colours for fill, cut and
// level cells, and the labels of a calculated grid, centred on the cells and
// taken back again when the run is stopped.
#include "survey/terrain/volumes/SurfaceLabels.h"

#include "config/CConfiguration.h"
#include "entities/CMText.h"
#include "entities/MTextTestSupport.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/terrain/volumes/CutFillVolumes.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

// Checks the labels in two steps: single labels made from given elevations, then the labels of a
// whole volume grid. The fixture first sets units, number format, text size and layer in the
// configuration, which the label checks build on. Rows turns a label's one-character pieces back
// into lines of text that can be compared. The grid test has to run the volume calculation before
// placing succeeds, and it places twice into one list to tell earlier labels from those of a
// stopped run.
class SurfaceLabelsTest : public ::testing::Test, public MTextFontFixture {
protected:
  SurfaceLabelsTest() {
    CConfiguration& c = *GetConfiguration();
    c.Unit = 2;  // feet
    c.DecimalValue = 4;
    c.DecimalMode = 0;
    c.LeadingZeros = 1;
    c.VolumeSurfaceLabelTextSize = 6.0;
    c.VolumeSurfaceLabelLayer = 17;
  }

  // Each row's text (pieces joined in reading order) and its pieces' colours.
  static std::map<double, std::pair<QString, std::set<COLORREF>>, std::greater<>> Rows(const CMText& label) {
    // Ordered by falling y, so the first entry is the label's top row.
    std::map<double, std::pair<QString, std::set<COLORREF>>, std::greater<>> rows;
    std::vector<CDrawObject*> pieces = label.GetPieces();
    // Sorting the whole label by x is enough, as each row's characters stay in reading order when
    // they are split up by y.
    std::sort(pieces.begin(), pieces.end(),
              [](CDrawObject* a, CDrawObject* b) { return a->Vertex(0).x < b->Vertex(0).x; });
    for (CDrawObject* piece : pieces) {
      const auto* text = static_cast<const CTextLine*>(piece);
      if (text->GetText().size() != 1 || text->GetText()[0].unicode() < 32)
        continue;
      // Rounded to thousandths so that pieces on one baseline share a key even if their y differs
      // by a rounding error.
      auto& row = rows[std::round(piece->Vertex(0).y * 1000.0) / 1000.0];
      row.first += text->GetText();
      row.second.insert(piece->GetColor());
    }
    return rows;
  }

  // Being a member, it is constructed before the constructor's body writes to the configuration.
  SettingsSnapshot m_snapshot;
};

TEST_F(SurfaceLabelsTest, RowsShowBothElevationsAndTheSignedDifferenceInTheirColours) {
  struct Case {
    const char* name;
    double base, proposed;  // inches
    const char* proposedText;
    const char* baseText;
    const char* difference;
    COLORREF differenceColor;
    int kind;
  };
  // The difference is proposed minus base: 36.6 inches are 3.05 feet, blue for fill and red for
  // cut. In the level case the surfaces are 0.00005 inches apart, which must still count as level,
  // in green and without a sign.
  const Case cases[] = {
      {"fill", 1200.0, 1236.6, "103.05", "100.00", "+3.05", 16711680, kSurfaceLabelFill},
      {"cut", 1236.6, 1200.0, "100.00", "103.05", "-3.05", 255, kSurfaceLabelCut},
      {"level", 1200.0, 1200.00005, "100.00", "100.00", "0.00", 65280, kSurfaceLabelLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SurfaceLabelKindOf(c.base, c.proposed), c.kind);
    std::unique_ptr<CMText> label = MakeSurfaceLabel({50, 60, c.base}, {50, 60, c.proposed}, {50, 60}, 0x0000AA, 0xBB0000);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLayer(), 17);
    const auto rows = Rows(*label);
    // Three rows are required before the iterator is stepped twice, as moving it beyond the end
    // would be undefined.
    ASSERT_EQ(rows.size(), 3u);
    auto row = rows.begin();
    EXPECT_EQ(row->second.first, QString::fromLatin1(c.proposedText));
    EXPECT_EQ(row->second.second, std::set<COLORREF>{0xBB0000});
    ++row;
    EXPECT_EQ(row->second.first, QString::fromLatin1(c.baseText));
    EXPECT_EQ(row->second.second, std::set<COLORREF>{0x0000AA});
    ++row;
    EXPECT_EQ(row->second.first, QString::fromLatin1(c.difference));
    EXPECT_EQ(row->second.second, std::set<COLORREF>{c.differenceColor});
  }
}

TEST_F(SurfaceLabelsTest, EveryCellWithBothSurfacesIsLabelledAtItsCentreUnlessStopped) {
  // Two 4 ft squares, 1 ft apart in elevation, on a 2 ft grid: four cells.
  const auto square = [](double z) {
    return std::vector<Point3D>{{0, 0, z}, {48, 0, z}, {48, 48, z}, {0, 48, z}};
  };
  CDrawObjectArray base, proposed;
  BuildSurfaceTin(base, square(1200.0), {}, nullptr, {});
  BuildSurfaceTin(proposed, square(1212.0), {}, nullptr, {});
  std::vector<CDrawObject*> baseFaces, proposedFaces;
  for (const auto& slot : base)
    baseFaces.push_back(slot.get());
  for (const auto& slot : proposed)
    proposedFaces.push_back(slot.get());
  VolumeCalculator calculator;
  CDrawObjectArray labels;
  EXPECT_FALSE(PlaceSurfaceLabels(calculator, labels));  // no grid yet
  double area = 0, cut = 0, fill = 0;
  ASSERT_TRUE(calculator.ComputeCutFillVolumes(area, cut, fill, baseFaces, proposedFaces, 24.0));

  ASSERT_TRUE(PlaceSurfaceLabels(calculator, labels));
  ASSERT_EQ(labels.GetSize(), 4);
  std::set<std::pair<double, double>> centres;
  for (const auto& slot : labels) {
    CFRect box;
    slot->GetExtents(box);
    // Rounded to a millionth so the centres compare exactly as set members; four different ones
    // also show that no cell is labelled twice.
    centres.insert({std::round(box.CenterPoint().x * 1e6) / 1e6, std::round(box.CenterPoint().y * 1e6) / 1e6});
    int length = 0;
    const char* blob = slot->GetXDataBlob(QStringLiteral("SURFLABEL3D"), 0, length);
    ASSERT_EQ(length, kSurfaceLabelBlobSize);
    qint32 kind = -1;
    // The first four bytes hold the kind. They are copied out because a char pointer need not be
    // aligned for a 32-bit integer.
    std::memcpy(&kind, blob, 4);
    EXPECT_EQ(kind, kSurfaceLabelFill);
    EXPECT_TRUE(std::all_of(blob + 4, blob + length, [](char b) { return b == 0; }));
  }
  EXPECT_EQ(centres, (std::set<std::pair<double, double>>{{12, 12}, {12, 36}, {36, 12}, {36, 36}}));

  // Stopped after the second cell: what was in the list stays, the run's labels go.
  int asked = 0;
  // The list still holds the first run's four labels. The callback's count starts at 1 and a false
  // answer stops the run, so it answers true at 1, false at 2 and must not be asked again.
  EXPECT_FALSE(PlaceSurfaceLabels(calculator, labels, [&](int done, int total) {
    EXPECT_EQ(total, 4);
    EXPECT_EQ(done, ++asked);
    return done < 2;
  }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(labels.GetSize(), 4);
}

}  // namespace
