// The document's drawing loop on a recording screen: drawing order and
// draw-order buckets, pen reuse, culling, placeholders, colour overrides and
// the stop on pending input.
#include "app/CVantroDoc.h"
#include "app/DrawParams.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/CPenCache.h"
#include "display/DisplayContext.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/RecordingScreen.h"
#include "platform/Exceptions.h"
#include "platform/InputPending.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include <functional>
#include <utility>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A line that logs its id when drawn, runs a hook first and may answer
// another type code (a reference, a component placement).
class ProbeLine : public CLine {
public:
  ProbeLine(int id, const CFPoint& a, const CFPoint& b, COLORREF color, int width = 0)
      : CLine(a, b, 0, color, width, 0), id(id) {}

  // Zero in typeCode means the plain line's own code. A nonzero value changes just what the
  // drawing loop is told, since DrawIt still draws a CLine.
  int GetTypeCode() const override { return typeCode ? typeCode : CLine::GetTypeCode(); }
  // The order matters. The colour is read before anything else, so colorsSeen holds what
  // GetColor() answers during the draw, including an override that is put back afterwards. The
  // hook runs before the id is logged, so it must not delete this object. An object that is culled
  // or replaced by a placeholder never gets here and so leaves no id in the log.
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override {
    colorsSeen.push_back(GetColor());
    if (hook)
      hook(*this);
    if (log)
      log->push_back(id);
    CLine::DrawIt(dc, t, drawOption, markOption);
  }

  int id;
  int typeCode = 0;
  std::vector<int>* log = nullptr;
  std::function<void(ProbeLine&)> hook;
  // Grows by one entry per draw and is never cleared, so a comparison with a one-element vector
  // also proves that the object was drawn once.
  std::vector<COLORREF> colorsSeen;
};

// Counts the pens the loop hands to the world DC.
class CountingWorldDC : public CWorldDC {
public:
  using CWorldDC::CWorldDC;
  // Counts calls, not distinct pens: red, blue, red gives 3 although two pens would do.
  const CPen* SelectPen(const CPen* pen) override {
    ++selections;
    return CWorldDC::SelectPen(pen);
  }
  int selections = 0;
};

// The view state a test sets and the interrupted flag the loop leaves.
class TestHost : public DrawingLoopHost {
public:
  bool IsRedrawInterrupted() const override { return interrupted; }
  void SetRedrawInterrupted(bool on) override { interrupted = on; }
  int GetCurrentCommandId() const override { return commandId; }
  // Answers the same map for every layer and keeps the xref argument of the latest call. The
  // method is const, hence the mutable field.
  LayerMapProperties GetLayerMapProperties(bool xref, int /*layer*/) const override {
    askedXRef = xref;
    return map;
  }
  bool interrupted = false;
  int commandId = 0;
  LayerMapProperties map;
  mutable bool askedXRef = false;
};

class Screen : public RecordingScreen {
public:
  // A second DC on the same output and view as the inherited dc. The base class is constructed
  // first, so both exist by the time this member is built from them.
  CountingWorldDC counting{output, view};
};

// Member order is part of the setup. The two scopes come before m_doc, so the document is
// constructed and destroyed while the test contexts are in place, and m_saved comes after
// m_configuration because it is filled through that reference.
class DocumentDrawingTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_context.SetCurrentDocument(&m_doc);
    m_doc.SetDrawingLoopHost(&m_host);
  }
  // Puts back the settings that the tests change, also after a failed ASSERT. A test that changes
  // a further setting needs it added in three places: the Saved struct, its initialiser and here.
  void TearDown() override {
    m_configuration.Highlight = m_saved.Highlight;
    m_configuration.Dither = m_saved.Dither;
    m_configuration.HighlightColor = m_saved.HighlightColor;
    m_configuration.BackwardRedraw = m_saved.BackwardRedraw;
    m_configuration.ScreenDPI = m_saved.ScreenDPI;
    m_configuration.XRefLayerPropertyMapActive = m_saved.XRefLayerPropertyMapActive;
  }

  // count lines along the bottom, 20 units apart, each logging its id.
  void AddLines(int count, COLORREF color = kRed) {
    for (int i = 0; i < count; ++i) {
      auto line = std::make_unique<ProbeLine>(i, CFPoint(10 + 20 * i, 10), CFPoint(20 + 20 * i, 30), color);
      line->log = &m_drawn;
      m_objects.Add(std::move(line));
    }
  }
  // The cast is unchecked and holds because the tests put nothing but ProbeLine objects into
  // m_objects.
  ProbeLine& Line(int index) { return static_cast<ProbeLine&>(*m_objects.GetAt(index)); }
  // Both ends are included and a negative step counts down: Range(4, 0, -1) gives 4, 3, 2, 1, 0.
  // The step must not be 0.
  static std::vector<int> Range(int from, int to, int step = 1) {
    std::vector<int> ids;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
      ids.push_back(i);
    return ids;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_contextScope{m_context};
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope{m_display};
  CConfiguration& m_configuration = *GetConfiguration();
  struct Saved {
    int Highlight;
    int Dither;
    COLORREF HighlightColor;
    int BackwardRedraw;
    double ScreenDPI;
    int XRefLayerPropertyMapActive;
  } const m_saved{m_configuration.Highlight,      m_configuration.Dither,
                  m_configuration.HighlightColor, m_configuration.BackwardRedraw,
                  m_configuration.ScreenDPI,      m_configuration.XRefLayerPropertyMapActive};
  CVantroDoc m_doc;
  TestHost m_host;
  Screen m_screen;
  CDrawObjectArray m_objects;
  std::vector<int> m_drawn;
};

// sendEvent delivers before it returns, so a key pressed from a hook has arrived while that object
// is still being drawn. The bare QObject does nothing with the event itself.
void PressKey(int key, Qt::KeyboardModifiers modifiers) {
  QObject target;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(&target, &press);
}

void TurnWheel() {
  QObject target;
  // Qt gives the angle in eighths of a degree, so 120 is a turn of 15 degrees, one notch on a
  // common mouse wheel.
  QWheelEvent wheel(QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&target, &wheel);
}

TEST_F(DocumentDrawingTest, DrawsInArrayOrderOrBackwards) {
  AddLines(5);
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_EQ(m_drawn, Range(0, 4));
  EXPECT_EQ(m_screen.output.Lines().size(), 5u);

  // The log only ever grows, so it is emptied before each further run whose order is compared.
  m_drawn.clear();
  m_configuration.BackwardRedraw = 1;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_EQ(m_drawn, Range(4, 0, -1));

  // An empty array draws nothing and leaves the DC's inherited properties.
  m_screen.dc.SetInheritedProperties(kBlue, 3, -1);
  m_doc.DrawObjectArray(CDrawObjectArray(), m_screen.dc, nullptr, DrawParams());
  EXPECT_EQ(m_screen.dc.GetInheritedColor(), kBlue);
  EXPECT_EQ(m_screen.dc.GetInheritedWidth(), 3);
}

TEST_F(DocumentDrawingTest, BucketsDrawBehindNormalAndInFront) {
  // id: draw order (-1 none)
  const int orders[] = {5, -1, 1, 4, 3, -1, 2, 5};
  AddLines(8);
  DrawOrderBuckets buckets;
  for (int i = 0; i < 8; ++i) {
    if (orders[i] != -1)
      Line(i).SetDrawOrder(orders[i]);
    buckets.Add(Line(i));
  }
  m_doc.DrawBuckets(buckets, m_screen.dc, DrawParams());
  EXPECT_EQ(m_drawn, (std::vector<int>{2, 6, 4, 1, 5, 3, 0, 7}));

  // An interrupted redraw draws no further bucket.
  m_drawn.clear();
  m_host.interrupted = true;
  m_doc.DrawBuckets(buckets, m_screen.dc, DrawParams());
  EXPECT_TRUE(m_drawn.empty());
  buckets.Clear();
  EXPECT_TRUE(buckets.IsEmpty());
}

TEST_F(DocumentDrawingTest, PensComeFromTheDocumentsOwnCache) {
  ASSERT_NE(m_doc.GetPenCache(), nullptr);
  EXPECT_EQ(&m_doc.GetDrawingPenCache(), m_doc.GetPenCache());
  // Taken before the draw, so that the last check can show that the display's shared cache did not
  // grow.
  const size_t shared = GetDisplayContext().GetPenCache().Entries().size();
  AddLines(2, kRed);
  AddLines(1, kBlue);
  Screen screen;
  m_doc.DrawObjectArray(m_objects, screen.counting, nullptr, DrawParams());
  // Three lines but two entries: the two red ones share a pen.
  EXPECT_EQ(m_doc.GetPenCache()->Entries().size(), 2u);
  EXPECT_EQ(GetDisplayContext().GetPenCache().Entries().size(), shared);
}

TEST_F(DocumentDrawingTest, SelectsOnePenForEqualKeys) {
  struct Item {
    COLORREF color;
    int width;
    int typeCode;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    int selections;
  };
  // A pen is compared with the one before it, not with all earlier ones, so going back to red
  // costs a third selection. Type codes 22 and 19 cost one extra selection even though colour and
  // width are equal throughout.
  const Case cases[] = {
      {"equal keys", {{kRed, 0, 0}, {kRed, 0, 0}, {kRed, 0, 0}}, 1},
      {"colour changes", {{kRed, 0, 0}, {kBlue, 0, 0}, {kRed, 0, 0}}, 3},
      {"width changes", {{kRed, 0, 0}, {kRed, 2, 0}, {kRed, 0, 0}}, 3},
      {"a reference between", {{kRed, 0, 0}, {kRed, 0, 22}, {kRed, 0, 0}}, 2},
      {"a viewport between", {{kRed, 0, 0}, {kRed, 0, 19}, {kRed, 0, 0}}, 2},
  };
  for (const Case& c : cases) {
    CDrawObjectArray array;
    for (const Item& item : c.items) {
      auto line = std::make_unique<ProbeLine>(0, CFPoint(10, 10), CFPoint(90, 90), item.color, item.width);
      line->typeCode = item.typeCode;
      array.Add(std::move(line));
    }
    // A new screen per case starts the count at 0 and has no pen left selected from the case
    // before.
    Screen fresh;
    m_doc.DrawObjectArray(array, fresh.counting, nullptr, DrawParams());
    EXPECT_EQ(fresh.counting.selections, c.selections) << c.name;
    // Guards against a low count that comes from lines not being drawn.
    EXPECT_EQ(fresh.output.Lines().size(), c.items.size()) << c.name;
  }
}

TEST_F(DocumentDrawingTest, SkipsObjectsOutsideTheWindow) {
  // Inside, crossing the border, touching it, and outside in x, in y and both.
  const CFRect window(100, 100, 300, 300);
  const std::pair<CFPoint, CFPoint> ends[] = {
      {{150, 150}, {250, 250}}, {{50, 200}, {150, 200}}, {{300, 300}, {400, 400}},
      {{400, 150}, {500, 250}}, {{150, 10}, {250, 90}},  {{10, 10}, {90, 90}},
  };
  int id = 0;
  for (const auto& [a, b] : ends) {
    auto line = std::make_unique<ProbeLine>(id++, a, b, kRed);
    line->log = &m_drawn;
    m_objects.Add(std::move(line));
  }
  m_doc.SetDrawWorldRect(window);
  m_doc.DrawObjects(m_objects, m_screen.dc, nullptr, DrawParams());
  // Id 2 meets the window in the single point (300, 300) and is still drawn, so the border counts
  // as inside.
  EXPECT_EQ(m_drawn, Range(0, 2));

  // Exact drawing (image export) and a DC outside the loop's clipping draw all.
  m_drawn.clear();
  m_doc.SetExactDrawing(true);
  m_doc.DrawObjects(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_EQ(m_drawn, Range(0, 5));
  m_doc.SetExactDrawing(false);
  m_drawn.clear();
  m_screen.dc.m_drawingLoop = 0;
  m_doc.DrawObjects(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_EQ(m_drawn, Range(0, 5));

  // The extents of the transformed objects count: moved by (100, 100), the
  // last two come into the window and the third leaves it.
  m_drawn.clear();
  // Culling has to be on again, or the shifted objects would all be drawn.
  m_screen.dc.m_drawingLoop = 1;
  CFTransform shift;
  shift.TranslateXY(100, 100);
  m_doc.DrawObjects(m_objects, m_screen.dc, &shift, DrawParams());
  // Id 0 now spans 250 to 350 and still overlaps. Id 1 lies at y = 300 and touches the border. Id
  // 2 starts at (400, 400), outside. Ids 4 and 5 start at (250, 110) and (110, 110), inside.
  EXPECT_EQ(m_drawn, (std::vector<int>{0, 1, 4, 5}));
}

TEST_F(DocumentDrawingTest, TinyObjectsBecomePlaceholdersButPointsDoNot) {
  // With a pixel size of 5 units: a small line becomes one pixel; a thin
  // curve becomes the diagonal of its extents; a thin line stays itself.
  AddLines(3);
  const std::pair<CFPoint, CFPoint> ends[] = {
      {{10, 10}, {12, 12}}, {{40, 40}, {41, 100}}, {{60, 40}, {61, 100}}};
  // Extents become 2 x 2 for the first object and 1 x 60 for the other two, against a pixel size
  // of 5.
  for (int i = 0; i < 3; ++i) {
    Line(i).SetVertex(0, ends[i].first);
    Line(i).SetVertex(1, ends[i].second);
  }
  // The second and third objects have the same shape, so the type code alone decides which becomes
  // a placeholder.
  Line(1).typeCode = 6;
  DrawParams params;
  params.pixelSize = 5.0;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, params);
  // Three lines reach the output but one id is logged, because the loop draws placeholders itself
  // without calling DrawIt.
  EXPECT_EQ(m_drawn, (std::vector<int>{2}));
  const auto lines = m_screen.output.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // (11, 11) is the centre of the extents (10, 10) to (12, 12).
  EXPECT_EQ(lines[0].from, m_screen.dc.WorldToDevice(CFPoint(11, 11)));
  EXPECT_EQ(lines[0].to.x, lines[0].from.x + 1) << "one pixel";
  EXPECT_EQ(lines[1].from, m_screen.dc.WorldToDevice(CFPoint(40, 40)));

  // Points are never replaced, and exact drawing turns placeholders off.
  Line(0).typeCode = 1;
  m_drawn.clear();
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, params);
  // Object 1 is still a placeholder here; only the change of object 0 to a point shows.
  EXPECT_EQ(m_drawn, (std::vector<int>{0, 2}));
  m_drawn.clear();
  m_doc.SetExactDrawing(true);
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, params);
  EXPECT_EQ(m_drawn, Range(0, 2));
}

TEST_F(DocumentDrawingTest, HighlightColoursOnlyTheHighlightedObject) {
  m_configuration.Highlight = 1;
  m_configuration.Dither = 0;
  m_configuration.HighlightColor = RGB(255, 255, 0);
  AddLines(3);
  Line(1).SetHighlighted(true);
  DrawParams params;
  // The green override covers the whole array, so the test also shows that the highlight colour
  // wins over it.
  params.hasColor = 1;
  params.color = kGreen;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, params);
  const auto lines = m_screen.output.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].pen.GetColor(), kGreen);
  EXPECT_EQ(lines[1].pen.GetColor(), m_configuration.HighlightColor);
  EXPECT_EQ(lines[2].pen.GetColor(), kGreen) << "the highlight colour does not pass on to the next object";
  EXPECT_FALSE(Line(1).IsDrawHighlightB()) << "the per-draw marks are cleared after the draw";
  EXPECT_EQ(m_screen.dc.GetInheritedColor(), kNoInheritedColor)
      << "the override is taken off the DC at the end";

  // Erasing draws in the background colour.
  m_screen.output.Clear();
  params.eraseMode = 1;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, params);
  for (const auto& line : m_screen.output.Lines())
    EXPECT_EQ(line.pen.GetColor(), m_configuration.BackgroundColor);
}

TEST_F(DocumentDrawingTest, ReferenceLayerMapGivesColourAndWidthUnlessHighlighted) {
  m_configuration.Highlight = 1;
  m_configuration.HighlightColor = RGB(255, 255, 0);
  m_configuration.XRefLayerPropertyMapActive = 1;
  // The first value is the colour index and the last the width, as the pen checks below show.
  m_host.map = {3, -1, 4};
  // If index 3 were red too, a mapped line could not be told from an unmapped one.
  ASSERT_NE(ColorIndexToRGB(3), kRed);
  AddLines(3);
  Line(1).SetHighlighted(true);
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_TRUE(m_host.askedXRef);
  auto lines = m_screen.output.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].pen.GetColor(), ColorIndexToRGB(3));
  EXPECT_EQ(lines[0].pen.GetWidth(), 4);
  EXPECT_EQ(lines[1].pen.GetColor(), m_configuration.HighlightColor) << "a highlighted object is not mapped";
  EXPECT_EQ(lines[1].pen.GetWidth(), 0);
  EXPECT_EQ(lines[2].pen.GetColor(), ColorIndexToRGB(3));

  // Parameters without layer maps keep the objects' own colours.
  m_screen.output.Clear();
  // With the highlight gone, each of the three lines would be mapped if the maps were still used.
  Line(1).SetHighlighted(false);
  DrawParams own;
  own.noLayerMaps = 1;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, own);
  lines = m_screen.output.Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines)
    EXPECT_EQ(line.pen.GetColor(), kRed);
}

TEST_F(DocumentDrawingTest, ComponentOverrideColoursOnlyTheCountedPlacements) {
  AddLines(3, kRed);
  Line(0).typeCode = 7;
  Line(2).typeCode = 7;
  DrawParams params;
  params.hasColor = 1;
  params.color = kGreen;
  // The first object of type 7 uses up the count of 1, so the second one keeps its red.
  params.componentOverrideCount = 1;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, params);
  // The override is seen through GetColor() during the draw, so it is set on the object itself and
  // not just on the DC.
  EXPECT_EQ(Line(0).colorsSeen, std::vector<COLORREF>{kGreen});
  EXPECT_EQ(Line(2).colorsSeen, std::vector<COLORREF>{kRed});
  EXPECT_EQ(Line(0).GetColor(), kRed) << "the placement's own colour is put back";
}

TEST_F(DocumentDrawingTest, PendingInputStopsTheLoop) {
  struct Case {
    const char* name;
    std::function<void()> input;
    int commandId;
    bool backward;
    std::vector<int> drawn;
  };
  // The inner lambda copies k and m, because it is called long after this one has returned.
  const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) { return [=] { PressKey(k, m); }; };
  // The input arrives while object 15 (backwards: 35) is drawn; the next
  // test falls on index 20 (30).
  const Case cases[] = {
      {"a key", key(Qt::Key_A), 0, false, Range(0, 20)},
      {"a key, backwards", key(Qt::Key_A), 0, true, Range(39, 30, -1)},
      {"a wheel turn skips the object", TurnWheel, 0, false, Range(0, 19)},
      {"shift held", key(Qt::Key_A, Qt::ShiftModifier), 0, false, Range(0, 39)},
      {"ctrl held", key(Qt::Key_A, Qt::ControlModifier), 0, false, Range(0, 39)},
      {"ctrl and tab", key(Qt::Key_Tab, Qt::ControlModifier), 0, false, Range(0, 20)},
      {"typing into TP", key(Qt::Key_A), 34373, false, Range(0, 39)},
      {"typing into .MTE", key(Qt::Key_A), 34822, false, Range(0, 39)},
      {"a wheel while typing", TurnWheel, 34817, false, Range(0, 19)},
  };
  AddLines(40);
  for (const Case& c : cases) {
    m_drawn.clear();
    // The loop leaves the flag set after a stop, and with it set the next case would draw nothing.
    m_host.interrupted = false;
    m_host.commandId = c.commandId;
    m_configuration.BackwardRedraw = c.backward ? 1 : 0;
    const int at = c.backward ? 35 : 15;
    Line(at).hook = [&](ProbeLine&) { c.input(); };
    m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams());
    // The hook refers to this case and would fire again in the next one, where another object may
    // be the trigger.
    Line(at).hook = nullptr;
    EXPECT_EQ(m_drawn, c.drawn) << c.name;
    // All 40 ids mean that the loop ran to its end, so the flag must be set exactly when some are
    // missing.
    EXPECT_EQ(m_host.interrupted, c.drawn.size() < 40) << c.name;
  }

  // Input from before the redraw is not pending, and an interrupted view
  // draws nothing until it clears its flag.
  m_drawn.clear();
  m_host.interrupted = false;
  PressKey(Qt::Key_A, Qt::NoModifier);
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_EQ(m_drawn.size(), 40u);
  m_drawn.clear();
  m_host.interrupted = true;
  m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams());
  EXPECT_TRUE(m_drawn.empty());
}

TEST_F(DocumentDrawingTest, AnArrayShrinkingUnderTheLoopIsRefused) {
  AddLines(10);
  // Deletes from the end until indices 0 to 3 remain. Object 3 therefore survives its own DrawIt
  // and still logs its id, and the loop fails on going on to index 4.
  Line(3).hook = [&](ProbeLine&) {
    while (m_objects.GetSize() > 4)
      m_objects.DeleteAt(m_objects.GetSize() - 1);
  };
  EXPECT_THROW(m_doc.DrawObjectArray(m_objects, m_screen.dc, nullptr, DrawParams()), CInvalidArgException);
  EXPECT_EQ(m_drawn, Range(0, 3));
}

TEST_F(DocumentDrawingTest, ParametersTakeTheDocumentsRectangles) {
  m_doc.SetDrawWorldRect(CFRect(0, 0, 50, 50));
  DrawParams params(m_doc);
  EXPECT_EQ(params.drawRect, CFRect(0, 0, 50, 50));
  EXPECT_EQ(params.pixelSize, 0.0) << "no view";
  // The world rectangle set above is still there, so this shows that the layout rectangle takes
  // precedence and brings its own pixel size.
  m_doc.SetLayoutDrawRect(CFRect(10, 10, 20, 20), 0.5);
  const DrawParams layout(m_doc);
  EXPECT_EQ(layout.drawRect, CFRect(10, 10, 20, 20));
  EXPECT_EQ(layout.pixelSize, 0.5);

  // The DC's own window replaces the stored one while the document says so.
  EXPECT_EQ(m_doc.GetDrawWorldRect(&m_screen.dc), CFRect(0, 0, 50, 50));
  m_doc.SetDrawWorldRectFromDC(true);
  EXPECT_EQ(m_doc.GetDrawWorldRect(&m_screen.dc), m_screen.dc.GetWorldRect());
  // Without a DC the stored rectangle is still the answer, even with the flag on.
  EXPECT_EQ(m_doc.GetDrawWorldRect(), CFRect(0, 0, 50, 50));
  // One pixel at 96 dots per inch on a screen of one pixel per unit.
  m_configuration.ScreenDPI = 96.0;
  EXPECT_DOUBLE_EQ(CVantroDoc::GetPixelSize(m_screen.view), 1.0);
}

}  // namespace
