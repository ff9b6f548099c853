// A contour broken into pieces: each piece stays a contour and keeps the
// labels that lie on it, measured along the piece.
#include "objectgeometry/ContourPieces.h"

#include "entities/CComplexCurve.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

namespace contour_pieces_test {

// Checks what a piece cut from a contour takes over from it: the level, the major flag, the
// tension value, the curve type and the labels that lie on it. The fixture builds a labelled
// contour, the test builds a bare polyline for the piece, and CopyContourToPiece carries the data
// across. Label distances are read back through Distances, measured from the start of the piece.
std::unique_ptr<CComplexCurve> Polyline(std::vector<Point3D> points) {
  auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  return curve;
}

class ContourPiecesTest : public ::testing::Test {
protected:
  ContourPiecesTest() : m_scope(m_context) {}

  // A polyline contour at 50 from (0,0) to (20,0) with labels at 0 (dropped on a
  // new piece), 3 and 14 along it.
  std::unique_ptr<CComplexCurve> Contour(int kind) {
    // The line is straight and 20 long, so a distance along it equals the x coordinate, which
    // keeps the label sums easy to follow.
    auto curve = Polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ContourAttributes labels;
    labels.baseLineTypeName = QStringLiteral("CONTINUOUS");
    labels.fontName = QStringLiteral("MAIN");
    labels.labelPositions = {{0.0, 0.0}, {3.0, -1.0}, {14.0, -1.0}};
    // The 50.0 is the level and the 7.0 the tension that the tests read back. The type is set
    // after this call, so the requested kind is what the finished curve holds.
    curve->SetCurveFit(1, 50.0, kind != CComplexCurve::kBulgePolyline, 7.0, &labels);
    curve->SetCurveType(kind);
    SetMajorContour(*curve, true);
    return curve;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

std::vector<double> Distances(const CDrawObject& curve) {
  ContourAttributes labels;
  // A failed expectation here does not stop the caller. The list then has no labels to return, and
  // the size check in the test catches it.
  EXPECT_TRUE(GetContourLabel(curve, labels));
  std::vector<double> out;
  for (const ContourLabelInt& label : labels.labelPositions)
    out.push_back(label.distance);
  return out;
}

TEST_F(ContourPiecesTest, PiecesKeepTheLabelsOnThemAtTheirPlaces) {
  const auto contour = Contour(CComplexCurve::kBulgePolyline);
  struct Case {
    const char* name;
    std::vector<Point3D> points;
    std::vector<double> distances;
  };
  // On the first half the label at 3 stays and the one at 14 is past the end. On the second half,
  // which starts at 10, the label at 14 moves to 14 - 10 = 4. A piece as long as the contour keeps
  // the list as it is, including the label at 0.
  const Case cases[] = {
      {"first half", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, {3.0}},
      {"second half", {{10, 0, 0}, {15, 0, 0}, {20, 0, 0}}, {4.0}},
      {"the same length keeps the list", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0.0, 3.0, 14.0}},
  };
  for (const Case& c : cases) {
    auto piece = Polyline(c.points);
    CopyContourToPiece(piece.get(), contour.get());
    double level = 0.0;
    EXPECT_TRUE(piece->GetContourInfo(level)) << c.name;
    EXPECT_EQ(level, 50.0) << c.name;
    EXPECT_EQ(piece->GetCurveType(), CComplexCurve::kBulgePolyline) << c.name;
    EXPECT_TRUE(IsMajorContour(*piece)) << c.name;
    EXPECT_EQ(piece->GetXDataDouble(QStringLiteral("TENSION"), 0), 7.0) << c.name;
    const std::vector<double> got = Distances(*piece);
    // The sizes must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(got.size(), c.distances.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.distances[i], 1e-3) << c.name << " label " << i;
  }
}

TEST_F(ContourPiecesTest, FittedContoursGiveTensionedPiecesAndNonContoursNothing) {
  const auto fitted = Contour(CComplexCurve::kFitted);
  auto piece = Polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  CopyContourToPiece(piece.get(), fitted.get());
  // The type is not simply copied: a fitted contour gives a tensioned piece, while the bulge
  // polyline above keeps its type.
  EXPECT_EQ(piece->GetCurveType(), CComplexCurve::kTensioned);

  const auto plain = Polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  auto other = Polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  CopyContourToPiece(other.get(), plain.get());
  // A null piece has to be accepted without effect; this passes by returning. The plain source has
  // no contour data, so other must not become a contour.
  CopyContourToPiece(nullptr, fitted.get());
  EXPECT_FALSE(other->IsContour());
}

}  // namespace contour_pieces_test
