// The placement's blot-out area (its box, its paint in the blot-out or the
// background colour, its draw order) and the clip box that limits which
// members reach the screen.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "display/PaintWarnings.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/DeviceContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr QRgb kBehind = 0x123456u;

class BlotoutDocument : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override {
    return definitions.Find(name);
  }
  ComponentDefList definitions;
};

class PlacementBlotoutTest : public ::testing::Test {
protected:
  PlacementBlotoutTest() : m_scope(m_context) {
    m_context.SetCurrentDocument(&m_doc);
    // PAD: the outline of (0, 0)-(10, 4).
    m_doc.definitions.Add(std::make_unique<CComponentDefinition>(QStringLiteral("PAD")));
    CComponentDefinition& pad = *m_doc.definitions.Find(QStringLiteral("PAD"));
    const CFPoint corners[] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
    for (int i = 0; i < 4; ++i)
      pad.AddObject(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, COLORREF(0), 0, 0), true);
    TakePaintWarnings();
  }

  // One pixel a unit on a 200 x 200 image that shows kBehind where nothing was drawn.
  QImage Paint(CComponentPlace& place, int rop = R2_COPYPEN) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(kBehind));
    PainterDeviceContext output(image);
    output.SetROP2(rop);
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 200, 200});
    view.SetWorldRect(CFRect(0, 0, 200, 200));
    CWorldDC dc(output, view);
    place.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    EXPECT_EQ(dc.GetView().GetClipRect(), CFRect(0, 0, 200, 200)) << "the view's clip is put back";
    EXPECT_FALSE(output.HasClipRegion()) << "the device's clip is put back";
    return image;
  }
  // The placement drawn in the background colour on the same image.
  QImage PaintMask(CComponentPlace& place, bool fill, bool showFills = true) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(kBehind));
    PainterDeviceContext output(image);
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 200, 200});
    view.SetWorldRect(CFRect(0, 0, 200, 200));
    CWorldDC dc(output, view);
    dc.SetShowFills(showFills ? 1 : 0);
    place.DrawBlotOut(&dc, GetIdentityMatrix(), fill);
    return image;
  }
  static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, 200 - y) & 0xFFFFFFu; }
  static QRgb Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  BlotoutDocument m_doc;
  CConfiguration& m_c = *GetConfiguration();
  CTemp::Saver<COLORREF> m_background{&m_c.BackgroundColor};
};

// The blot-out box is the angle-0 extents grown by 1.05 about their centre,
// then turned about the insertion point.
TEST_F(PlacementBlotoutTest, BlotoutExtentsGrowAndTurnTheUnturnedBox) {
  const struct {
    CFSize scale;
    double angle;
    CFPoint insertion;
    CFRect expected;
  } cases[] = {
      {{1, 1}, 0.0, {0, 0}, {-0.25, -0.1, 10.25, 4.1}},
      {{2, 1}, 0.0, {5, 5}, {4.5, 4.9, 25.5, 9.1}},
      {{1, 1}, kHalfTurn / 2, {0, 0}, {-4.1, -0.25, 0.1, 10.25}},
      {{1, 1}, kHalfTurn / 2, {100, 0}, {95.9, -0.25, 100.1, 10.25}},
      {{-1, 1}, kHalfTurn, {0, 0}, {-0.25, -4.1, 10.25, 0.1}},
  };
  for (const auto& c : cases) {
    CComponentPlace place(QStringLiteral("PAD"), 0, c.scale, c.angle, c.insertion);
    const CFRect box = place.GetBlotoutExtents(place.Extents());
    const std::string what = std::to_string(c.scale.cx) + "@" + std::to_string(c.angle);
    EXPECT_NEAR(box.left, c.expected.left, 1e-9) << what;
    EXPECT_NEAR(box.bottom, c.expected.bottom, 1e-9) << what;
    EXPECT_NEAR(box.right, c.expected.right, 1e-9) << what;
    EXPECT_NEAR(box.top, c.expected.top, 1e-9) << what;
  }
  // At angle 0 a given box is taken as it is; an empty one is measured.
  CComponentPlace place(QStringLiteral("PAD"), 0, CFSize(1, 1), 0.0, CFPoint());
  EXPECT_EQ(place.GetBlotoutExtents(CFRect(0, 0, 20, 40)), CFRect(-0.5, -1, 20.5, 41));
  const CFRect measured = place.GetBlotoutExtents(CFRect());
  EXPECT_NEAR(measured.right, 10.25, 1e-9);
  EXPECT_NEAR(measured.top, 4.1, 1e-9);
}

// What lies behind a blotted placement is covered in the blot-out colour, or
// the background's when that colour is no palette number or the placement is
// being erased; a drag image (exclusive-or) paints no area.
TEST_F(PlacementBlotoutTest, BlottedPlacementCoversWhatLiesBehind) {
  m_c.BackgroundColor = RGB(250, 250, 250);
  const QRgb background = 0xFAFAFAu;
  const QRgb palette5 = Rgb(m_c.GetColorRGB(5));
  ASSERT_NE(palette5, background);
  const struct {
    int blotout;
    int color;
    int erase;
    int rop;
    QRgb inside;
  } cases[] = {
      {0, -1, 0, R2_COPYPEN, kBehind},      {1, -1, 0, R2_COPYPEN, background},
      {1, 300, 0, R2_COPYPEN, background},  {1, 5, 0, R2_COPYPEN, palette5},
      {1, 5, 1, R2_COPYPEN, background},    {1, 5, 0, R2_NOTXORPEN, kBehind},
  };
  for (const auto& c : cases) {
    // PAD ten times over at (50, 50): members 50..150 by 50..90, the area 47.5..152.5 by 49..91.
    CComponentPlace place(QStringLiteral("PAD"), 0, CFSize(10, 10), 0.0, CFPoint(50, 50));
    place.SetBackgroundFill(c.blotout);
    place.SetBackgroundColor(c.color);
    place.SetDrawErase(c.erase);
    const QImage image = Paint(place, c.rop);
    const std::string what = std::to_string(c.blotout) + "/" + std::to_string(c.color) + "/" +
                             std::to_string(c.erase) + "/" + std::to_string(c.rop);
    EXPECT_EQ(At(image, 100, 70), c.inside) << what;
    EXPECT_EQ(At(image, 48, 70), c.inside) << what << ": the grown margin";
    EXPECT_EQ(At(image, 45, 70), kBehind) << what << ": outside the area";
    EXPECT_EQ(At(image, 100, 95), kBehind) << what << ": above the area";
    if (!c.erase) {
      EXPECT_NE(At(image, 100, 50), c.inside) << what << ": the member is drawn over the area";
    }
  }
  // Turned a quarter: the area turns about the insertion point with the members.
  CComponentPlace turned(QStringLiteral("PAD"), 0, CFSize(10, 10), kHalfTurn / 2, CFPoint(100, 50));
  turned.SetBackgroundFill(1);
  const QImage image = Paint(turned);
  EXPECT_EQ(At(image, 80, 100), background);
  EXPECT_EQ(At(image, 120, 100), kBehind);
}

// Drawn in the background colour, a placement masks what its members mask
// (a fill member its area, lines nothing), the area of a filled definition
// when fills are asked for and shown, and its insertion point; an erased
// placement draws nothing.
TEST_F(PlacementBlotoutTest, DrawnInTheBackgroundColourMasksTheFilledArea) {
  m_c.BackgroundColor = RGB(250, 250, 250);
  const QRgb background = 0xFAFAFAu;
  // MASKED: a fill member over (0, 0)-(10, 4).
  m_doc.definitions.Add(std::make_unique<CComponentDefinition>(QStringLiteral("MASKED")));
  auto area = std::make_unique<CFill>();
  const CFPoint corners[] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
  for (int i = 0; i < 4; ++i)
    area->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, COLORREF(0), 0, 0));
  area->AssembleLoops();
  m_doc.definitions.Find(QStringLiteral("MASKED"))->AddObject(std::move(area), true);
  const struct {
    const char* name;
    int filled;
    bool fill;
    bool erased;
    bool showFills;
    QRgb inside;
  } cases[] = {
      {"PAD", 0, true, false, true, kBehind},       {"PAD", 1, false, false, true, kBehind},
      {"PAD", 1, true, false, true, background},    {"PAD", 1, true, true, true, kBehind},
      {"PAD", 1, true, false, false, kBehind},      {"MASKED", 0, false, false, true, background},
      {"MASKED", 0, false, false, false, kBehind},
  };
  for (const auto& c : cases) {
    m_doc.definitions.Find(QStringLiteral("PAD"))->SetFilled(c.filled);
    CComponentPlace place(QString::fromLatin1(c.name), 0, CFSize(10, 10), 0.0, CFPoint(30, 50));
    place.SetEraseLevel(c.erased ? 1 : 0);
    const QImage image = PaintMask(place, c.fill, c.showFills);
    const std::string what = std::string(c.name) + "/" + std::to_string(c.filled) + "/" +
                             std::to_string(c.fill) + "/" + std::to_string(c.erased) + "/" +
                             std::to_string(c.showFills);
    EXPECT_EQ(At(image, 80, 70), c.inside) << what;
    EXPECT_EQ(At(image, 80, 95), kBehind) << what << ": outside the area";
    EXPECT_EQ(At(image, 30, 50), c.erased ? kBehind : background) << what << ": the insertion mark";
  }
}

// The filled definition's area is kept until the extents are invalidated:
// then a changed definition shows.
TEST_F(PlacementBlotoutTest, FilledAreaFollowsTheDefinitionAfterInvalidation) {
  m_c.BackgroundColor = RGB(250, 250, 250);
  CComponentDefinition& pad = *m_doc.definitions.Find(QStringLiteral("PAD"));
  pad.SetFilled(1);
  CComponentPlace place(QStringLiteral("PAD"), 0, CFSize(10, 10), 0.0, CFPoint(30, 50));
  EXPECT_EQ(At(PaintMask(place, true), 80, 70), 0xFAFAFAu);
  // PAD becomes (0, 0)-(5, 4): the placement's right half is no longer filled.
  pad.Members()[1]->SetVertex(0, CFPoint(5, 0));
  pad.Members()[1]->SetVertex(1, CFPoint(5, 4));
  pad.Members()[0]->SetVertex(1, CFPoint(5, 0));
  pad.Members()[2]->SetVertex(0, CFPoint(5, 4));
  place.InvalidateExtents();
  const QImage image = PaintMask(place, true);
  EXPECT_EQ(At(image, 60, 70), 0xFAFAFAu);
  EXPECT_EQ(At(image, 110, 70), kBehind);
}

// Placements and hatches keep an area of their own behind them: none and the
// drawing's background colour at first, then what was set.
TEST_F(PlacementBlotoutTest, BackgroundFillAccessorsKeepWhatWasSet) {
  CComponentPlace place(QStringLiteral("PAD"), 0, CFSize(1, 1), 0.0, CFPoint());
  CHatch hatch;
  EXPECT_FALSE(place.HasBackgroundFill());
  EXPECT_FALSE(hatch.HasBackgroundFill());
  EXPECT_EQ(place.GetBackgroundColor(), -1);
  EXPECT_EQ(hatch.GetBackgroundColor(), -1);
  place.SetBackgroundFill(1);
  place.SetBackgroundColor(7);
  hatch.SetBackgroundFill(1);
  hatch.SetBackgroundColor(7);
  EXPECT_TRUE(place.HasBackgroundFill());
  EXPECT_TRUE(hatch.HasBackgroundFill());
  EXPECT_EQ(place.GetBackgroundColor(), 7);
  EXPECT_EQ(hatch.GetBackgroundColor(), 7);
  const CDrawObject& object = place;
  EXPECT_EQ(object.GetDrawOrder(), 4) << "a blot-out orders the placement";
}

TEST_F(PlacementBlotoutTest, BlottedPlacementsDrawInTheirOwnOrder) {
  CComponentPlace place(QStringLiteral("PAD"), 0, CFSize(1, 1), 0.0, CFPoint());
  EXPECT_EQ(place.GetDrawOrder(), -1);
  place.SetDrawnOnTop(true);
  EXPECT_EQ(place.GetDrawOrder(), 5) << "an order given to a plain placement stands";
  place.SetBackgroundFill(1);
  EXPECT_EQ(place.GetDrawOrder(), 4);
}

// Members outside the clip box are not drawn; with the placement turned the
// box is not upright, so nothing is clipped and the blot-out is painted.
TEST_F(PlacementBlotoutTest, ClipBoxLimitsTheMembersWhileUpright) {
  m_c.BackgroundColor = RGB(250, 250, 250);
  CComponentPlace place(QStringLiteral("PAD"), 0, CFSize(10, 10), 0.0, CFPoint(50, 50));
  place.InsertClipBoxPoint(0, CFPoint(0, 0));
  place.InsertClipBoxPoint(1, CFPoint(5, 4));
  place.SetBackgroundFill(1);
  QImage image = Paint(place);
  EXPECT_NE(At(image, 75, 50), kBehind) << "the bottom edge inside the box";
  EXPECT_EQ(At(image, 125, 50), kBehind) << "the bottom edge past the box";
  EXPECT_EQ(At(image, 150, 70), kBehind) << "the right edge past the box";
  EXPECT_NE(At(image, 50, 70), kBehind) << "the left edge";
  EXPECT_EQ(At(image, 75, 70), kBehind) << "no blot-out while clipped";

  place.SetAngle(kHalfTurn / 2);
  image = Paint(place);
  // Turned about (50, 50): the bottom edge runs up x = 50 to y = 150.
  EXPECT_NE(At(image, 50, 140), kBehind) << "the whole edge, unclipped";
  EXPECT_EQ(At(image, 40, 100), 0xFAFAFAu) << "the blot-out under the turned members";
}

}  // namespace
