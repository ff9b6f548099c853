// The diameter sign painted as its text's font paints its letters: in a font
// made from a TrueType face as outlines (a ring's two contours, its middle
// empty, never a filled disc), in a stroke font as strokes.
#include "config/CConfiguration.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CCircle.h"
#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "entities/TextSigns.h"
#include "entities/TrueTypeConverter.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace diameter_sign_drawing_test {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPixels = 800;
// Two characters of height 2 in a view 4 units wide: 200 pixels a unit.
constexpr double kWorld = 4.0;

class DiameterSignDrawing : public ::testing::Test {
protected:
  DiameterSignDrawing() : m_scope(m_context) {
    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, kPixels, kPixels});
    m_view.SetWorldRect(CFRect(0, 0, kWorld, kWorld));
    Settings& settings = *GetSettingValues();
    m_fillDisplay = settings.FillDisplay;
    m_filledFontDisplay = settings.FilledFontDisplay;
    settings.FillDisplay = 1;
    settings.FilledFontDisplay = 1;
  }
  ~DiameterSignDrawing() override {
    GetSettingValues()->FillDisplay = m_fillDisplay;
    GetSettingValues()->FilledFontDisplay = m_filledFontDisplay;
  }

  void Install(std::unique_ptr<CNativeFont> font) {
    const QString folder = m_folder.path() + QLatin1Char('/');
    const QString name = font->GetName();
    font->WriteFile(folder + name + QStringLiteral(".zqf"));
    m_fonts.GetFontsList().Load(folder);
    ASSERT_NE(m_fonts.GetCharTable().EnsureFontLoaded(name, folder), nullptr);
  }

  // "O" and the diameter sign, filled where the font fills, black on white.
  QImage Paint(CTextLine& text, const QString& font) {
    CTextSettings record;
    record.SetFontName(font);
    record.CharSize = CFSize(2.0, 2.0);
    record.Filled = 1;
    text.SetSettings(record);
    text.SetVertex(0, CFPoint(0.5, 1.0));
    text.SetText(QStringLiteral("O") + QChar(kDiameterSign));
    QImage image(kPixels, kPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterDeviceContext output(image);
    CWorldDC dc(output, m_view);
    text.DrawIt(&dc, CFTransform(), 0, 0);
    return image;
  }

  // Along the row through the middle of glyph i's box: the dark runs from its
  // left edge to 0.15 character widths short of its middle (inside a ring,
  // before a slash through it), and whether the pixel there is dark.
  static int RunsToTheMiddle(const QImage& image, const CTextLine& text, size_t i, bool& middleDark) {
    const TextGlyph& glyph = text.GetGlyphs().at(i);
    const CFSize size = text.GetTextSize();
    const CFPoint at = text.Vertex(0);
    const auto device = [&](double x, double y) {
      return QPoint(int(std::lround((at.x + (glyph.point.x + x) * size.cx) * kPixels / kWorld)),
                    int(std::lround(kPixels - (at.y + (glyph.point.y + y) * size.cy) * kPixels / kWorld)));
    };
    const double middleY = (glyph.box.top + glyph.box.bottom) / 2.0;
    const double middleX = (glyph.box.left + glyph.box.right) / 2.0;
    const QPoint from = device(glyph.box.left - 0.02, middleY);
    const QPoint to = device(middleX - 0.15, middleY);
    int runs = 0;
    bool dark = false;
    for (int x = from.x(); x <= to.x(); ++x) {
      const bool here = qGray(image.pixel(x, from.y())) < 128;
      runs += here && !dark ? 1 : 0;
      dark = here;
    }
    middleDark = dark;
    return runs;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  ScopedFontServices m_fonts;
  QTemporaryDir m_folder;
  CViewWorld m_view;
  int m_fillDisplay = 1;
  int m_filledFontDisplay = 1;
};

TEST_F(DiameterSignDrawing, ATrueTypeFontDrawsItAsTheOutlinesOfARingLikeItsLetterO) {
  CTrueTypeConverter converter;
  if (!converter.SelectFile(QLatin1String(kDejaVuSans)))
    GTEST_SKIP() << kDejaVuSans << " is not installed";
  QString error;
  std::unique_ptr<CNativeFont> font = converter.ConvertTrueTypeFont(QStringLiteral("OUTLINED"), 'H', error);
  ASSERT_NE(font, nullptr) << error.toStdString();
  ASSERT_TRUE(font->IsFilled());
  Install(std::move(font));
  CTextLine text;
  const QImage image = Paint(text, QStringLiteral("OUTLINED"));
  ASSERT_EQ(text.GetGlyphs().size(), 2U);
  bool letterMiddle = true;
  bool signMiddle = true;
  const int letter = RunsToTheMiddle(image, text, 0, letterMiddle);
  const int sign = RunsToTheMiddle(image, text, 1, signMiddle);
  // The letter's outer and inner contour, then its empty counter.
  EXPECT_EQ(letter, 2);
  EXPECT_FALSE(letterMiddle);
  EXPECT_EQ(sign, letter) << "the sign is drawn as the letters are";
  EXPECT_FALSE(signMiddle) << "a filled disc";
}

TEST_F(DiameterSignDrawing, AStrokeFontDrawsItAsARingStrokeLikeItsLetterO) {
  auto font = std::make_unique<CNativeFont>(QStringLiteral("STROKED"));
  // A font without its characters 0 to 2 is replaced by the substitute.
  for (int code = 0; code < 3; ++code) {
    auto cell = std::make_unique<CFontChar>();
    cell->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0), true);
    font->SetChar(code, std::move(cell));
  }
  auto letterO = std::make_unique<CFontChar>();
  letterO->AddObject(std::make_unique<CCircle>(CFPoint(0.0, 0.5), CFPoint(0.4, 0.5), 0, 0, 1, 0), true);
  font->SetChar('O', std::move(letterO));
  ASSERT_FALSE(font->IsFilled());
  Install(std::move(font));
  CTextLine text;
  const QImage image = Paint(text, QStringLiteral("STROKED"));
  ASSERT_EQ(text.GetGlyphs().size(), 2U);
  bool letterMiddle = true;
  bool signMiddle = true;
  EXPECT_EQ(RunsToTheMiddle(image, text, 0, letterMiddle), 1);
  EXPECT_FALSE(letterMiddle);
  EXPECT_EQ(RunsToTheMiddle(image, text, 1, signMiddle), 1);
  EXPECT_FALSE(signMiddle);
}

}  // namespace diameter_sign_drawing_test
