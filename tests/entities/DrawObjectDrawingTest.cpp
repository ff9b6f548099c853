// Drawing entities: the pen choice of the drawing frame (widths, print widths,
// pen table, background swap, highlight, erase) on a recording context, a line
// on a real image, exclusive-or images that undo themselves, markers, linetype
// decisions, visibility and the blot-out of parts.
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Palette.h"
#include "display/CPenCache.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "display/PaintWarnings.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/DrawPartsOptions.h"
#include "platform/MessageBoxService.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <set>

namespace {

// Draws small entities through a CWorldDC and compares what reaches the output, either recorded
// line events or the pixels of an image, with values worked out by hand. The fixture first puts
// the global configuration, the linetype table, the pen cache and a 100 by 100 pixel view into a
// known state. A test then changes a setting or an object property, draws, and checks pen, end
// points or pixels. The configuration is shared by the whole program, so a guard saves it before
// the fixture changes it and writes it back afterwards.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The settings the pen choice reads, put back after each test.
class PenSettingsGuard {
public:
  // Take reads through m_c, and members are initialised in declaration order, so m_c must stay
  // declared before m_saved.
  PenSettingsGuard() : m_c(*GetConfiguration()), m_saved(Take(m_c)) {}
  ~PenSettingsGuard() { Put(m_c, m_saved); }

private:
  // A setting is restored after a test if it appears in this struct, in Take and in Put. One that
  // a test changes without being listed here would leak into the tests that run later.
  struct Values {
    COLORREF background;
    int disableLW, usePenTable, printActive, printWidths, deviceScaleActive, penPlot, suppressSwap,
        displayXor, globalByLayer, blotOutTextOnly;
    double multiplier, printedWidth, deviceScale;
    std::vector<PenTableItem> penTable;
  };
  static Values Take(const CConfiguration& c) {
    // The values are matched to the fields of Values by position. Most fields are plain ints, so
    // swapping two neighbours such as DisableLW and UsePenTable would still compile, and Put would
    // then write each value into the wrong setting.
    return {c.BackgroundColor,
            c.DisableLW,
            c.UsePenTable,
            c.PrintActive,
            c.PrintWidths,
            c.PrintDeviceScaleActive,
            c.PenPlot,
            c.SuppressBackgroundSwap,
            c.DisplayXOR,
            c.GlobalByLayer,
            c.BlotOutDimenTextOnly,
            c.LineWidthMultiplier,
            c.PrintedLineWidth,
            c.PrintDeviceScale,
            c.PenTable};
  }
  static void Put(CConfiguration& c, const Values& v) {
    c.BackgroundColor = v.background;
    c.DisableLW = v.disableLW;
    c.UsePenTable = v.usePenTable;
    c.PrintActive = v.printActive;
    c.PrintWidths = v.printWidths;
    c.PrintDeviceScaleActive = v.deviceScaleActive;
    c.PenPlot = v.penPlot;
    c.SuppressBackgroundSwap = v.suppressSwap;
    c.DisplayXOR = v.displayXor;
    c.GlobalByLayer = v.globalByLayer;
    c.BlotOutDimenTextOnly = v.blotOutTextOnly;
    c.LineWidthMultiplier = v.multiplier;
    c.PrintedLineWidth = v.printedWidth;
    c.PrintDeviceScale = v.deviceScale;
    c.PenTable = v.penTable;
  }
  CConfiguration& m_c;
  Values m_saved;
};

// Leaves the pattern elements empty. A test that needs them fills Dashes itself, as the ARROWS
// record does in LinetypeNamesOfPatternElements.
LinetypeFileLine LinetypeRow(const char* name, int flags = 0) {
  LinetypeFileLine record;
  record.Name = QString::fromLatin1(name);
  record.Symbolic = flags;
  return record;
}

// Collects run log lines in memory. It is installed with SetConfigServices, which keeps no more
// than a pointer to it, so the previous service has to be put back before the object goes out of
// scope.
class RunLogCapture : public ConfigServices {
public:
  void WriteRunLog(const QString& text) override { lines << text; }
  QStringList lines;
};

class DrawObjectDrawing : public testing::Test {
protected:
  // Both scopes take a member as argument, so the contexts they install must be declared before
  // them. Destruction runs in reverse order, which removes a scope before its context disappears.
  DrawObjectDrawing() : m_objectScope(m_objects), m_displayScope(m_display) {
    CConfiguration& c = Config();
    c.BackgroundColor = kWhite;
    c.DisableLW = 0;
    c.UsePenTable = 0;
    c.PrintActive = c.PrintWidths = c.PrintDeviceScaleActive = c.PenPlot = 0;
    c.SuppressBackgroundSwap = 0;
    // The swap of a background-coloured pen depends on this being on. With 0 here, the table row
    // that draws white on white and expects black would get white.
    c.DisplayXOR = 1;
    c.GlobalByLayer = 0;
    c.BlotOutDimenTextOnly = 0;
    c.LineWidthMultiplier = 1.0;
    // In millimetres. At 600 dots per inch this is 0.25 / 25.4 * 600 = 5.9, which rounds to the 6
    // pixels that the print rows expect.
    c.PrintedLineWidth = 0.25;
    c.PrintDeviceScale = 0.0;
    c.PenTable.clear();
    // The position in this list is the linetype number: 0 is CONTINUOUS, 1 is DASHED and 2 is
    // ARROWS. The tests pass these numbers to CLine, so a new record belongs at the end.
    m_objects.Linetypes().SetRecords(
        {LinetypeRow("CONTINUOUS"), LinetypeRow("DASHED"), LinetypeRow("ARROWS", 1)});
    // Drawing has to take its pens from this very cache, because PenChoiceTable compares the
    // selected pen with what m_pens returns for the same colour, width and style.
    m_objects.Document().SetPenCache(&m_pens);
    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, 100, 100});
    // World y grows upwards and device y downwards, so world (1, 1) lands on device (10, 90) and
    // world (5, 5) on (50, 50).
    m_view.SetWorldRect(CFRect(0, 0, 10, 10));  // 10 pixels per unit, y up
  }
  static CConfiguration& Config() { return *GetConfiguration(); }

  // The pens of the lines the object drew on a recording context.
  std::vector<RecordingDeviceContext::Event> DrawRecorded(
      CDrawObject& object, const std::function<void(CWorldDC&)>& prepare = {}) {
    // The output and the world context are new for each call, so the returned lines belong to this
    // one drawing. The view, the pen cache and the configuration are shared between calls.
    RecordingDeviceContext output{RECT{0, 0, 100, 100}};
    CWorldDC dc(output, m_view);
    // The hook runs once the context exists and before anything is drawn, which is the moment to
    // set inherited properties. An empty function is skipped, since calling it would throw.
    if (prepare)
      prepare(dc);
    object.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    return output.Lines();
  }

  // Must remain the first member. It then saves the settings before the constructor body
  // overwrites them and restores them after the other members are gone.
  PenSettingsGuard m_settings;
  TestDrawObjectContext m_objects;
  ScopedDrawObjectContext m_objectScope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
  CPenCache m_pens;
  CViewWorld m_view;
};

// Matches the full 32-bit value including alpha. This works with qRgb colours because both set
// alpha to 255 for a Format_RGB32 image.
std::set<std::pair<int, int>> PixelsOf(const QImage& image, QRgb color) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color)
        pixels.insert({x, y});
  return pixels;
}

// Copies the raw buffer, so an equality test covers the complete image at once. Rows of 100 pixels
// at 4 bytes need no padding, which leaves no undefined bytes in the comparison.
QByteArray Bytes(const QImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

}  // namespace

TEST_F(DrawObjectDrawing, PenChoiceTable) {
  // The pen table by colour is addressed with the colour's index, so the rows below need the index
  // of red to size the table and to fill the right slot.
  const int redIndex = RGBToColorIndex(kRed);
  // The colour and width describe the line itself, penColor and penWidth the pen expected to draw
  // it. The setup may change the configuration, the view's print state and the line, and may be
  // empty.
  struct Case {
    const char* name;
    std::function<void(CConfiguration&, ViewPrintState&, CDrawObject&)> setup;
    COLORREF color;
    int width;
    COLORREF penColor;
    int penWidth;
  };
  // One printed line width becomes 6 pixels with these settings. A line of width 3 therefore
  // prints at 3 * 6 = 18, while widths 0 and 1 both print at 6.
  const auto printAt600 = [](CConfiguration& c) {
    c.PrintActive = c.PrintWidths = c.PrintDeviceScaleActive = 1;
    c.PrintDeviceScale = 600.0;
  };
  const Case cases[] = {
      {"screen: own colour and width", {}, kRed, 3, kRed, 3},
      {"background colour swapped for its contrast", {}, kWhite, 1, kBlack, 1},
      {"highlighted keeps the background colour",
       [](CConfiguration&, ViewPrintState&, CDrawObject& o) { o.SetDrawHighlightB(true); }, kWhite, 1, kWhite,
       1},
      {"erasing keeps the background colour",
       [](CConfiguration&, ViewPrintState&, CDrawObject& o) { o.SetDrawErase(1); }, kWhite, 1, kWhite, 1},
      {"swap suppressed",
       [](CConfiguration& c, ViewPrintState&, CDrawObject&) { c.SuppressBackgroundSwap = 1; }, kWhite, 1,
       kWhite, 1},
      {"no swap while DisplayXOR is off",
       [](CConfiguration& c, ViewPrintState&, CDrawObject&) { c.DisplayXOR = 0; }, kWhite, 1, kWhite, 1},
      {"line widths disabled", [](CConfiguration& c, ViewPrintState&, CDrawObject&) { c.DisableLW = 1; },
       kRed, 5, kRed, 0},
      {"plain pen ignores every rule",
       [](CConfiguration& c, ViewPrintState&, CDrawObject& o) {
         c.DisableLW = 1;
         o.SetPlainPen(true);
       },
       kWhite, 5, kWhite, 5},
      {"print 600 dpi, 0.25 mm: width 0",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) { printAt600(c); }, kRed, 0, kRed, 6},
      {"print 600 dpi, 0.25 mm: width 1",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) { printAt600(c); }, kRed, 1, kRed, 6},
      {"print 600 dpi, 0.25 mm: width 3",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) { printAt600(c); }, kRed, 3, kRed, 18},
      {"a multiplier of -2 counts as 1",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         // The expected 18 is 3 * 6 * 1, so the negative factor neither shrinks the pen nor turns
         // its width negative.
         c.LineWidthMultiplier = -2.0;
       },
       kRed, 3, kRed, 18},
      {"multiplier 2 without a printed line width",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         c.LineWidthMultiplier = 2.0;
         // Without a printed line width the resolution plays no part: the line's own width is
         // multiplied, 3 * 2 = 6. The result equals one printed line width at 600 dpi by
         // coincidence.
         c.PrintedLineWidth = 0.0;
       },
       kRed, 3, kRed, 6},
      {"widths disabled print as width 0",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         // On screen the same switch gives a pen of width 0. In print, width 5 is treated as 0 and
         // still gets the 6 pixels of one printed line width.
         c.DisableLW = 1;
       },
       kRed, 5, kRed, 6},
      {"printing turns a colour equal to the background",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject& o) {
         printAt600(c);
         o.SetDrawHighlightB(true);  // a highlight does not survive print widths
       },
       kWhite, 1, kBlack, 6},
      {"printing on a black background complements colours",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         // The complement is taken per channel: red (255, 0, 0) turns into (0, 255, 255).
         c.BackgroundColor = kBlack;
       },
       kRed, 1, RGB(0, 255, 255), 6},
      {"pen table by width, entry of -1 uses the printed line width",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         c.UsePenTable = 1;
         // The line's width is the position in the table, so width 2 needs three entries. The -1.0
         // gives one printed line width, 6 pixels, and not the 12 that width 2 would get without a
         // table.
         c.PenTable.resize(3);
         c.PenTable[2] = {1, -1.0, -1, -1};
       },
       kRed, 2, kRed, 6},
      {"pen table by width, entry of 0.02 inches",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         c.UsePenTable = 1;
         c.PenTable.resize(3);
         // Entry widths are in inches, so 0.02 * 600 = 12 pixels.
         c.PenTable[2] = {1, 0.02, -1, -1};
       },
       kRed, 2, kRed, 12},
      {"pen table without an entry falls back to the print width",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         c.UsePenTable = 1;
         // Slots 0 and 1 exist, but width 2 would need slot 2. The lookup must notice the end of
         // the table, and the pen gets its normal print width, 2 * 6 = 12.
         c.PenTable.resize(2);
       },
       kRed, 2, kRed, 12},
      {"pen table entry without a positive width falls back too",
       [&](CConfiguration& c, ViewPrintState&, CDrawObject&) {
         printAt600(c);
         c.UsePenTable = 1;
         c.PenTable.resize(3);
         c.PenTable[2] = {1, 0.0, -1, -1};
       },
       kRed, 2, kRed, 12},
      {"pen table by colour takes the entry's colour and scales the width",
       [&](CConfiguration& c, ViewPrintState& v, CDrawObject&) {
         printAt600(c);
         c.UsePenTable = 1;
         v.penTableByColor = true;
         c.PenTable.resize(static_cast<size_t>(redIndex) + 1);
         // By colour, the entry gives the width of one unit: 0.01 inch * 600 = 6 pixels, times the
         // line's width 2 makes 12. The third value is the colour index to print with, here 5, so
         // the red line comes out in another colour.
         c.PenTable[static_cast<size_t>(redIndex)] = {redIndex, 0.01, 5, -1};
       },
       kRed, 2, ColorIndexToRGB(5), 12},
      {"pen table by colour with no printed colour keeps the drawing's",
       [&](CConfiguration& c, ViewPrintState& v, CDrawObject&) {
         printAt600(c);
         c.UsePenTable = 1;
         v.penTableByColor = true;
         c.PenTable.resize(static_cast<size_t>(redIndex) + 1);
         c.PenTable[static_cast<size_t>(redIndex)] = {redIndex, 0.01, -1, -1};
       },
       kRed, 2, kRed, 12},
      {"print preview widths on screen",
       [](CConfiguration& c, ViewPrintState& v, CDrawObject&) {
         // The device scale stays off, so the printed line width of 0.25 mm has no influence. The
         // multiplier alone scales the pen, 3 * 2 = 6.
         c.PrintActive = c.PrintWidths = 1;
         c.LineWidthMultiplier = 2.0;
         v.printPreview = true;
       },
       kRed, 3, kRed, 6},
      {"print preview in black",
       [](CConfiguration& c, ViewPrintState& v, CDrawObject&) {
         c.PrintActive = c.PrintWidths = 1;
         v.printPreview = v.allBlack = v.penTableInPreview = true;
       },
       kRed, 1, kBlack, 1},
      {"print preview in black keeps a kept colour",
       [](CConfiguration& c, ViewPrintState& v, CDrawObject& o) {
         c.PrintActive = c.PrintWidths = 1;
         v.printPreview = v.allBlack = v.penTableInPreview = true;
         o.SetKeepColor(true);
       },
       kRed, 1, kRed, 1},
      {"all black without print widths shows black against a black screen",
       [](CConfiguration& c, ViewPrintState& v, CDrawObject&) {
         // PrintWidths stays 0 here, unlike in the preview rows above. A black pen would vanish on
         // the black background, so the expected pen is white.
         c.PrintActive = 1;
         c.BackgroundColor = kBlack;
         v.allBlack = true;
       },
       kRed, 1, kWhite, 1},
      {"all black when plotting with pens",
       [](CConfiguration& c, ViewPrintState& v, CDrawObject&) {
         // Differs from the previous row in PenPlot alone. Plotting keeps the pen black although
         // the background is black too.
         c.PrintActive = c.PenPlot = 1;
         c.BackgroundColor = kBlack;
         v.allBlack = true;
       },
       kRed, 1, kBlack, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sits inside the loop so that the settings of one row are undone before the next. It does not
    // cover the view's print state, which is why that is reset separately.
    PenSettingsGuard guard;
    m_display.printState = {};
    // A new line per row keeps highlight, erase, plain pen and keep-colour flags from carrying
    // over.
    CLine line(CFPoint(1, 1), CFPoint(5, 5), 0, c.color, c.width, 0);
    if (c.setup)
      c.setup(Config(), m_display.printState, line);
    const auto lines = DrawRecorded(line);
    // The checks below index the first line, so the size has to be asserted. A failure leaves the
    // test at once and skips the remaining rows, while the guard still restores the settings.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.GetColor(), c.penColor);
    EXPECT_EQ(lines[0].pen.GetWidth(), c.penWidth);
    // Compares pointers, not pen values: asking the cache again for the same colour, width and
    // style must return the very pen that was selected.
    EXPECT_EQ(lines[0].selected, m_pens.GetPen(c.penColor, c.penWidth, PS_SOLID))
        << "the pen comes from the cache";
  }
}

TEST_F(DrawObjectDrawing, InheritedPropertiesOutrankTheObjectsOwn) {
  CLine line(CFPoint(1, 1), CFPoint(5, 5), 0, RGB(0, 0, 255), 3, 0);
  // A width of -1 means that none is inherited. The line keeps its own width 3 and takes just the
  // colour; the second drawing passes 1, which replaces the 3.
  const auto red = DrawRecorded(line, [](CWorldDC& dc) { dc.SetInheritedProperties(kRed, -1, -1); });
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].pen.GetColor(), kRed);
  EXPECT_EQ(red[0].pen.GetWidth(), 3);
  const auto thin = DrawRecorded(line, [](CWorldDC& dc) { dc.SetInheritedProperties(kRed, 1, -1); });
  EXPECT_EQ(thin[0].pen.GetWidth(), 1);
}

TEST_F(DrawObjectDrawing, LayerPropertiesApplyWhenTakenByLayer) {
  m_objects.Layers().SetLayerColor(4, 5);
  m_objects.Layers().SetLayerWidth(4, 2);
  // The line's own red and width 0 differ from the layer's colour 5 and width 2, so a drawing that
  // ignored the by-layer flags would be noticed.
  CLine line(CFPoint(1, 1), CFPoint(5, 5), 4, kRed, 0, 0);
  line.SetColorByLayer(true);
  line.SetWidthByLayer(true);
  const auto lines = DrawRecorded(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pen.GetColor(), ColorIndexToRGB(5));
  EXPECT_EQ(lines[0].pen.GetWidth(), 2);
}

TEST_F(DrawObjectDrawing, WidePensDrawExactEndsOnScreen) {
  // An entity that always asks for the extended end.
  struct Stroke : CDrawObject {
    explicit Stroke(int width) : CDrawObject(kRed, width, 0, 0) {}
    int GetTypeCode() const override { return 2; }
    void DrawIt(CWorldDC* dc, const CFTransform&, int, int) override { dc->DrawLine({1, 5}, {5, 5}, 1); }
  };
  Stroke thin(1);
  Stroke wide(3);
  const auto thinLines = DrawRecorded(thin);
  const auto wideLines = DrawRecorded(wide);
  ASSERT_EQ(thinLines.size(), 1u);
  ASSERT_EQ(wideLines.size(), 1u);
  // World (5, 5) is device (50, 50); the extension moves the end one pixel further along the line,
  // to x = 51.
  EXPECT_EQ(thinLines[0].to, (POINT{51, 50})) << "a hairline's end is extended";
  EXPECT_EQ(wideLines[0].to, (POINT{50, 50})) << "a wide pen covers its end itself";
  // The flag lives in the view, which other contexts share. Left set after the wide stroke, it
  // would suppress the extended ends of later thin lines.
  EXPECT_EQ(m_view.m_exactEnds, 0) << "the flag is put back";
}

TEST_F(DrawObjectDrawing, FramesThatDrawNothingOrNoPen) {
  // Erased objects are skipped.
  CLine erased(CFPoint(1, 1), CFPoint(5, 5), 0, kRed, 0, 0);
  erased.SetEraseLevel(3);
  EXPECT_TRUE(DrawRecorded(erased).empty());

  // Dimensions and leaders choose their pens part by part.
  for (int code : {8, 9, 10, 11, 23}) {
    struct Dimension : CDrawObject {
      explicit Dimension(int code) : m_code(code) {}
      int GetTypeCode() const override { return m_code; }
      void DrawIt(CWorldDC* dc, const CFTransform&, int, int) override { dc->DrawLine({1, 1}, {2, 2}, 0); }
      int m_code;
    } dimension(code);
    // Builds its own context instead of using DrawRecorded, because the number of pen selections
    // is needed as well. Zero selections with one recorded line shows that Draw still reached
    // DrawIt.
    RecordingDeviceContext output{RECT{0, 0, 100, 100}};
    CWorldDC dc(output, m_view);
    dimension.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    EXPECT_EQ(output.PenSelections(), 0) << code;
    EXPECT_EQ(output.Lines().size(), 1u) << code;
  }

  // A missing context is logged; a class without its own drawing says so.
  RunLogCapture log;
  ConfigServices* previous = SetConfigServices(&log);
  TestComponent component;
  component.Draw(nullptr, GetIdentityMatrix(), CFRect(), 0, 0);
  // Restored before the check, since the capture is a local object and later code in this test may
  // write to the log as well.
  SetConfigServices(previous);
  EXPECT_EQ(log.lines, QStringList{"CDrawObject::Draw() - Error pWorld==NULL"});

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  RecordingDeviceContext output;
  CWorldDC dc(output, m_view);
  // Discards warnings left by earlier drawing, so that the list read after the next Draw holds
  // just the one from this component.
  TakePaintWarnings();
  component.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
  EXPECT_TRUE(boxes.Shown().empty()) << "no box in the middle of a paint";
  EXPECT_EQ(TakePaintWarnings(), QStringList{"7 DrawIt Not Implemented - Please Fix"});
}

TEST_F(DrawObjectDrawing, LineEntityPaintsTheExpectedPixels) {
  // Neither line has the background's colour, so no swap takes place and both keep their own
  // colour in the image.
  Config().BackgroundColor = kBlack;
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::black);
  CLine horizontal(CFPoint(1, 1), CFPoint(5, 1), 0, kRed, 0, 0);
  CLine diagonal(CFPoint(2, 3), CFPoint(4, 5), 0, RGB(0, 255, 0), 0, 0);
  {
    // The inner block ends the painting context before the pixels are read from the image.
    PainterDeviceContext output(image);
    CWorldDC dc(output, m_view);
    horizontal.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    diagonal.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
  }
  // World (1,1)-(5,1) is device (10,90)-(50,90); the end pixel is covered by
  // the extended end. The diagonal runs from (20,70) up to (40,50).
  std::set<std::pair<int, int>> red;
  for (int x = 10; x <= 50; ++x)
    red.insert({x, 90});
  std::set<std::pair<int, int>> green;
  // Both ends are included, which gives 21 pixels; the horizontal line has 41.
  for (int i = 0; i <= 20; ++i)
    green.insert({20 + i, 70 - i});
  EXPECT_EQ(PixelsOf(image, qRgb(255, 0, 0)), red);
  EXPECT_EQ(PixelsOf(image, qRgb(0, 255, 0)), green);
  // With 10000 - 41 - 21 = 9938 pure black pixels there is no room for stray or blended pixels,
  // which the two colour checks alone would miss.
  EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 0)).size(), 100u * 100u - red.size() - green.size());
}

TEST_F(DrawObjectDrawing, ExclusiveOrImagesUndoThemselves) {
  QImage image(100, 100, QImage::Format_RGB32);
  // A varied background makes the combination with the pen differ from pixel to pixel. The mask
  // keeps blue within a byte, as 99 * 99 = 9801 would not fit.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      image.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) & 0xFF));
  // Shares its data with image until the first painting, when QImage gives the painted image its
  // own copy. The original therefore stays as it is.
  const QImage original = image;
  CLine thin(CFPoint(0.5, 0.7), CFPoint(9.3, 6.1), 0, kRed, 0, 0);
  CLine wide(CFPoint(1.2, 8.8), CFPoint(8.4, 1.1), 0, RGB(10, 200, 30), 4, 0);
  // The image is not filled again between the two modes. The second mode starts from the right
  // pixels just because the first has undone itself.
  for (int rop : {R2_XORPEN, R2_NOTXORPEN}) {
    // Combining twice with the same pen gives the old value back: 0x50 ^ 0x33 = 0x63 and 0x63 ^
    // 0x33 = 0x50. For R2_NOTXORPEN the two inversions cancel as well. Both passes must therefore
    // draw exactly the same things, with the same pens and end pixels.
    for (int pass = 0; pass < 2; ++pass) {
      PainterDeviceContext output(image);
      output.SetROP2(rop);
      CWorldDC dc(output, m_view);
      thin.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
      wide.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
      thin.DrawDragImage(&dc, GetIdentityMatrix(), 0, 0);
    }
    EXPECT_EQ(Bytes(image), Bytes(original)) << "rop " << rop;
  }
}

TEST_F(DrawObjectDrawing, DragImageUsesABackgroundPen) {
  CLine line(CFPoint(1, 1), CFPoint(5, 5), 0, kRed, 2, 0);
  RecordingDeviceContext output{RECT{0, 0, 100, 100}};
  output.SetROP2(R2_NOTXORPEN);
  CWorldDC dc(output, m_view);
  line.DrawDragImage(&dc, GetIdentityMatrix(), 0, 0);
  line.DrawDragImage(&dc, GetIdentityMatrix(), 0, 0);
  const auto lines = output.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The line is red, but its drag image takes the background colour and keeps the line's own
  // width.
  EXPECT_EQ(lines[0].pen.GetColor(), kWhite);
  EXPECT_EQ(lines[0].pen.GetWidth(), 2);
  EXPECT_EQ(lines[0].rop, R2_NOTXORPEN);
  EXPECT_EQ(output.PenSelections(), 1) << "the right pen is kept for the second image";
}

TEST_F(DrawObjectDrawing, MarkersByMode) {
  CLine line(CFPoint(3, 3), CFPoint(5, 5), 0, kRed, 0, 0);
  const CPen pen(PS_SOLID, 0, kRed);
  struct Case {
    int mode;
    COLORREF currentPen;
    size_t lines;
    COLORREF color;
  };
  // The marker pen passed in is red throughout. Mode 0 follows the pen currently selected in the
  // context, as the white row shows; mode 1 uses the background colour, white here, whatever pen
  // is selected; mode 2 draws nothing.
  const Case cases[] = {
      {0, kRed, 2, kRed},
      {0, kWhite, 2, kWhite},
      {1, kRed, 2, kWhite},
      {2, kRed, 0, 0},
  };
  for (const Case& c : cases) {
    RecordingDeviceContext output{RECT{0, 0, 100, 100}};
    CWorldDC dc(output, m_view);
    const CPen current(PS_SOLID, 0, c.currentPen);
    dc.SelectPen(&current);
    EXPECT_EQ(line.DrawVertexMarker(&dc, c.mode, &pen), c.mode);
    const auto lines = output.Lines();
    ASSERT_EQ(lines.size(), c.lines) << c.mode;
    for (const auto& l : lines)
      EXPECT_EQ(l.pen.GetColor(), c.color);
    if (!lines.empty()) {
      // The first vertex has x = 3, which is device 30, and the middle of the marker stroke has to
      // lie there.
      EXPECT_EQ((lines[0].from.x + lines[0].to.x) / 2, 30) << "at the first vertex";
    }
  }
  RecordingDeviceContext output;
  CWorldDC dc(output, m_view);
  EXPECT_EQ(line.DrawMarkerAtPoint({3, 3}, &dc, 0, nullptr), 0);
  EXPECT_TRUE(output.Lines().empty()) << "nothing without a pen";
}

TEST_F(DrawObjectDrawing, LinetypePatternDecisions) {
  // Layer 6 gets DASHED and layer 8 CONTINUOUS. Layer 7 is deliberately given nothing, for the
  // last row of the table.
  m_objects.Layers().SetLayerLineType(6, 1);
  m_objects.Layers().SetLayerLineType(8, 0);
  struct Case {
    const char* name;
    int lineType;
    const char* storedName;  // null: the table's name of the number
    // -1 stands for a context that imposes no linetype. Any other number is set on the context
    // together with its name from the table.
    int contextLinetype;
    bool notXor;
    bool byLayer;
    int layer;
    bool expected;
  };
  const Case cases[] = {
      {"continuous", 0, nullptr, -1, false, false, 0, false},
      {"a name the table does not know, number 0", 0, "HIDDEN", -1, false, false, 0, true},
      {"the same in a drag image", 0, "HIDDEN", -1, true, false, 0, false},
      {"numbered linetype, also in a drag image", 1, nullptr, -1, true, false, 0, true},
      {"continuous imposed by the context", 1, nullptr, 0, false, false, 0, false},
      {"linetype imposed by the context", 0, nullptr, 1, false, false, 0, true},
      {"by layer: the layer's linetype", 0, nullptr, -1, false, true, 6, true},
      {"by layer: the layer's continuous line", 1, nullptr, -1, false, true, 8, false},
      {"by layer: a layer without a linetype", 0, nullptr, -1, false, true, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLine line(CFPoint(1, 1), CFPoint(2, 2), c.layer, kRed, 0, c.lineType);
    // Gives the line a stored name that the table lacks while its number stays 0. Number and name
    // then disagree, and outside a drag image the name is what counts.
    if (c.storedName)
      line.ReconcileLineType(QString::fromLatin1(c.storedName));
    line.SetLineTypeByLayer(c.byLayer);
    RecordingDeviceContext output;
    if (c.notXor)
      output.SetROP2(R2_NOTXORPEN);
    CWorldDC dc(output, m_view);
    if (c.contextLinetype != -1) {
      dc.SetLinetypeIndex(c.contextLinetype);
      dc.SetLinetypeName(m_objects.Linetypes().GetLinetypeName(c.contextLinetype));
    }
    EXPECT_EQ(line.UsesLineTypePattern(&dc), c.expected);
  }

  // A linetype without a name is continuous.
  m_objects.Linetypes().SetRecords({LinetypeRow("")});
  CLine unnamed(CFPoint(1, 1), CFPoint(2, 2), 0, kRed, 0, 0);
  ASSERT_TRUE(unnamed.GetLineTypeName().isEmpty());
  RecordingDeviceContext output;
  CWorldDC dc(output, m_view);
  EXPECT_FALSE(unnamed.UsesLineTypePattern(&dc));
}

TEST_F(DrawObjectDrawing, LinetypedLinesGoThroughTheLinetypeStroker) {
  CLine dashed(CFPoint(1, 1), CFPoint(5, 1), 0, kRed, 0, 1);
  const auto lines = DrawRecorded(dashed);
  EXPECT_EQ(m_display.linetypeStrokes, 1);
  EXPECT_EQ(m_display.lastLinetypeName, "DASHED");
  EXPECT_EQ(m_display.lastLinetypeNumber, 1);
  EXPECT_EQ(lines.size(), 1u);

  // Without an approximating polyline there is nothing to stroke along, and DrawWithLineType
  // reports this with 0.
  TestLine noPolyline;  // answers no approximating polyline
  RecordingDeviceContext output;
  CWorldDC dc(output, m_view);
  EXPECT_EQ(noPolyline.DrawWithLineType(&dc, "DASHED", GetIdentityMatrix()), 0);
}

TEST_F(DrawObjectDrawing, LinetypeNamesOfPatternElements) {
  LinetypeFileLine arrows = LinetypeRow("ARROWS", 1);
  const auto symbol = [](const char* name, int isText) {
    DashStruct dash(0.1);
    dash.Name = QString::fromLatin1(name);
    dash.IsText = isText;
    return dash;
  };
  // Covers what the collection must leave out: TXT is a text element, the gap of -0.1 has no name,
  // and the second ARROW is a duplicate. ARROW and TICK remain, in order of first appearance.
  arrows.Dashes = {symbol("ARROW", 0), symbol("TXT", 1), DashStruct(-0.1), symbol("ARROW", 0), symbol("TICK", 0)};
  m_objects.Linetypes().SetRecords({LinetypeRow("CONTINUOUS"), LinetypeRow("DASHED"), arrows});
  CLine line(CFPoint(1, 1), CFPoint(2, 2), 0, kRed, 0, 2);
  QStringList names;
  line.CollectLineTypeNames(names);
  EXPECT_EQ(names, (QStringList{"ARROW", "TICK"}));

  // Emptied first, so that names from the previous call cannot hide what the erased line
  // contributes.
  names.clear();
  line.SetEraseLevel(1);
  line.CollectLineTypeNames(names);
  EXPECT_TRUE(names.isEmpty()) << "erased";
  CLine plain(CFPoint(1, 1), CFPoint(2, 2), 0, kRed, 0, 1);
  plain.CollectLineTypeNames(names);
  EXPECT_TRUE(names.isEmpty()) << "a linetype without pattern elements";
}

TEST_F(DrawObjectDrawing, VisibilityInTheContext) {
  CLine line(CFPoint(1, 1), CFPoint(2, 2), 0, ColorIndexToRGB(3), 0, 0);
  RecordingDeviceContext output;
  CWorldDC dc(output, m_view);
  EXPECT_FALSE(line.IsVisibleInDC(nullptr));
  EXPECT_TRUE(line.IsVisibleInDC(&dc));
  dc.m_colorFilter = 5;
  EXPECT_TRUE(line.IsVisibleInDC(&dc)) << "the filter applies only when printing";
  dc.SetPrintingFlag(1);
  EXPECT_FALSE(line.IsVisibleInDC(&dc));
  // The filter looks at the colour in effect, not the line's own: index 3 fails against filter 5,
  // and the inherited index 5 passes.
  dc.SetInheritedProperties(ColorIndexToRGB(5), -1, -1);
  EXPECT_TRUE(line.IsVisibleInDC(&dc));
  // In this mode the colour is noted and the answer is false, so a pass that gathers colours draws
  // nothing. The noted colour is the inherited 5, not the line's 3.
  dc.m_collectColors = 1;
  EXPECT_FALSE(line.IsVisibleInDC(&dc));
  EXPECT_EQ(dc.GetUsedColors(), std::vector<unsigned>{5});
}

TEST_F(DrawObjectDrawing, PartsAreBlottedOutInOneColourAndSettingsComeBack) {
  CLine first(CFPoint(1, 1), CFPoint(5, 1), 0, kRed, 2, 0);
  CLine second(CFPoint(1, 2), CFPoint(5, 2), 0, RGB(0, 0, 255), 0, 0);
  const std::vector<CDrawObject*> parts = {&first, &second};
  // Unusual values for two settings that the blot-out must not leave changed; they are compared
  // again after the first call.
  Config().LineWidthMultiplier = 3.0;
  Config().UsePenTable = 1;

  // Takes the options by reference, so that changes left behind by the call would show in the
  // test. It also checks that the context has no inherited colour or width afterwards.
  const auto blotOut = [&](DrawPartsOptions& options, int index) {
    RecordingDeviceContext output{RECT{0, 0, 100, 100}};
    CWorldDC dc(output, m_view);
    CDrawObject::DrawPartsInColour(parts, &dc, GetIdentityMatrix(), options, index);
    EXPECT_EQ(dc.GetInheritedColor(), kNoInheritedColor);
    EXPECT_EQ(dc.GetInheritedWidth(), -1);
    return output.Lines();
  };
  DrawPartsOptions options;
  auto lines = blotOut(options, 5);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.pen.GetColor(), kWhite) << "in the background colour";
    // Both parts get the same width although their own are 2 and 0, so the blot-out imposes its
    // width just as it does its colour.
    EXPECT_EQ(line.pen.GetWidth(), 9);
  }
  EXPECT_EQ(Config().LineWidthMultiplier, 3.0);
  EXPECT_EQ(Config().UsePenTable, 1);
  EXPECT_EQ(options.forceColor, 0) << "the options' colour fields come back";

  // The index 5 was passed in the first call too, but the background colour took precedence. With
  // this off, the index decides the colour.
  options.useBackground = 0;
  lines = blotOut(options, 5);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen.GetColor(), ColorIndexToRGB(5));

  // Now neither the background nor index 5 is imposed, and the first part is drawn with its own
  // red pen of width 2.
  Config().BlotOutDimenTextOnly = 1;
  lines = blotOut(options, 5);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen.GetColor(), kRed) << "parts keep their own colour";
  EXPECT_EQ(lines[0].pen.GetWidth(), 2);

  options.suppressParts = 1;
  EXPECT_TRUE(blotOut(options, 5).empty());
}
