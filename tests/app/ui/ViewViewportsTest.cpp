// The view's viewport half: the viewport under a point (the inner of nested
// ones), picks through the active viewport with temporary transforms that
// always go back, the snap object, the border map and a failed open.
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewMessages.h"
#include "commands/CCommandProcessor.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "config/Palette.h"
#include "layers/CViewport.h"
#include "layers/ViewportEditBatch.h"
#include "layers/ui/LayoutViewportCommands.h"
#include "layers/ui/ViewportChange.h"
#include "platform/MessageBoxService.h"
#include "controls/CMyMessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

namespace view_viewports_test {

// Drives one live view over a small fixed drawing, so expected coordinates can be worked out by
// hand. The constructor puts a line on the model tab, switches to a stored layout and adds two
// nested viewports there; the tests then activate a viewport, pick, build the overlay or click,
// and read the result back from the view. The tests share a few states that live outside the
// fixture, namely the border map flag and the model edit, and put them back when done.
class ViewViewportsTest : public testing::Test {
protected:
  ViewViewportsTest() {
    // The model line has to be added before the switch to the layout, and the viewports after it,
    // so that the line is seen only through them.
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 0), 0, RGB(255, 0, 0), 0, 0));
    m_harness.Document().InvalidateExtents();
    CDrawObjectArray none;
    const int layout = m_harness.Document().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
    m_harness.Document().SwitchDrawingTab(0, layout);
    // An outer viewport and a smaller one inside it.
    m_outer = Add(CFPoint(0, 0), CFPoint(100, 80));
    m_inner = Add(CFPoint(20, 20), CFPoint(60, 60));
    m_harness.ShowWorld(CFRect(0, 0, 100, 80));
  }
  // The flag is reached through a free function, not the harness, so a test that stops at a failed
  // ASSERT would otherwise leave the border map on for the next one.
  ~ViewViewportsTest() override { ViewportBorderMapFlag() = false; }

  // Both viewports show the model at half size about (50, 0), so a model point lands at border
  // centre + (point - (50, 0)) * 0.5. For the inner border, centre (40, 40), model (0, 0) lands at
  // (15, 40) and (100, 0) at (65, 40), past the border's right side at 60.
  CViewport* Add(const CFPoint& a, const CFPoint& b) {
    auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
    viewport->SetBorderRect(a, b);
    viewport->SetScale(0.5);
    viewport->SetViewCenter(CFPoint(50, 0));
    // Taken before the move, which leaves the unique_ptr null; the object array owns the viewport
    // from then on.
    CViewport* raw = viewport.get();
    m_harness.Objects().Add(std::move(viewport));
    return raw;
  }

  // Declared ahead of the harness, so it is constructed before it and destroyed after it.
  const SettingsSnapshot m_settings;
  ProgramHarness m_harness;
  CViewport* m_outer = nullptr;
  CViewport* m_inner = nullptr;
};

TEST_F(ViewViewportsTest, TheSmallestViewportHoldingThePointIsFound) {
  CVantroView& view = m_harness.View();
  // (30, 30) lies in both borders and the 40 by 40 one wins over the 100 by 80 one; (90, 70) lies
  // in the outer alone. The viewport found is handed over as the processor's current object, not
  // as a return value.
  EXPECT_TRUE(view.FindViewportAt(CFPoint(30, 30)));
  EXPECT_EQ(m_harness.Processor().GetCurrentObject(), m_inner);
  EXPECT_TRUE(view.FindViewportAt(CFPoint(90, 70)));
  EXPECT_EQ(m_harness.Processor().GetCurrentObject(), m_outer);
  EXPECT_FALSE(view.FindViewportAt(CFPoint(150, 10)));
  CDrawObjectPtrArray viewports;
  CDrawObjectPtrArray references;
  CLine line(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0);
  EXPECT_TRUE(CVantroView::SplitViewportsAndXRefs(m_inner, viewports, references));
  EXPECT_FALSE(CVantroView::SplitViewportsAndXRefs(&line, viewports, references));
  // Still one after both calls: the line was refused without being put in the list.
  EXPECT_EQ(viewports.GetSize(), 1);
}

TEST_F(ViewViewportsTest, APickThroughTheActiveViewportIsTakenBackWhenTheListIsCleared) {
  CVantroView& view = m_harness.View();
  ASSERT_EQ(view.ActivateViewport(m_inner, true), 1);
  EXPECT_EQ(view.GetActiveViewport(), m_inner);
  EXPECT_EQ(view.GetActiveViewportAt(CFPoint(30, 30), false), m_inner);
  // The outer viewport does hold this point, but it is not the active one, so the answer is null.
  EXPECT_EQ(view.GetActiveViewportAt(CFPoint(90, 70), true), nullptr);
  // The model line y = 0 lies at paper y = 40 (the border's centre row).
  const CFPoint paper(40, 40.001);
  CFPoint nearest;
  // The point is 0.001 off the line on paper, so the hit depends on the tolerance. The pick leaves
  // its transform applied to the model object itself, which is why the vertices below read in
  // paper units until it is undone.
  CDrawObject* found = view.PickInViewport(paper, view.GetPickTolerance(), &nearest);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(view.TempTransformCount(), 1u);
  // On the layout while the transform holds: the model line's ends on paper.
  EXPECT_NEAR(found->Vertex(0).y, 40.0, 1e-9);
  EXPECT_NEAR(found->Vertex(0).x, 15.0, 1e-9);
  view.UndoTempTransforms();
  EXPECT_NEAR(found->Vertex(0).x, 0.0, 1e-9);
  view.RedoTempTransforms();
  // Called right after the redo, while the line is in layout units again, so clearing has to
  // restore the object as well as empty the list.
  view.ClearTempTransforms();
  EXPECT_EQ(view.TempTransformCount(), 0u);
  EXPECT_NEAR(found->Vertex(0).x, 0.0, 1e-9) << "a model object never stays in layout units";
  EXPECT_NEAR(found->Vertex(1).x, 100.0, 1e-9);
  EXPECT_NEAR(found->Vertex(0).y, 0.0, 1e-9);
  // The message row answers the same pick.
  CFPoint at = paper;
  // The point travels as an address in the last argument and the picked object comes back as an
  // address in the result, so the point must outlive the call.
  const auto answer = view.OnViewMessage(ViewMessage::kPickInViewport, 0, reinterpret_cast<std::intptr_t>(&at));
  EXPECT_EQ(reinterpret_cast<CDrawObject*>(answer), found);
  view.ClearTempTransforms();
  view.DeactivateViewport();
  EXPECT_EQ(view.GetActiveViewport(), nullptr);
}

TEST_F(ViewViewportsTest, TheSnapObjectIsACloneAndTheBorderMapComesFirst) {
  CVantroView& view = m_harness.View();
  CFPoint on;
  double distance = 0.0;
  // The point is 0.0001 right of the inner border's left side, and the snap point comes back
  // exactly on that side at x = 20.
  CDrawObject* clone = view.FindSnapObject(CFPoint(20.0001, 30), on, distance);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, m_inner);
  EXPECT_EQ(clone->GetTypeCode(), EntityType::kViewport);
  EXPECT_NEAR(on.x, 20.0, 1e-9);
  EXPECT_EQ(view.FindSnapObject(CFPoint(500, 500), on, distance), nullptr);
  ViewportBorderMapFlag() = true;
  view.BuildOverlay();
  EXPECT_EQ(view.GetOverlay().GetSize(), 10) << "two rectangles of four sides and their labels";
  // The same point as before now yields a line of the map's outline instead of a viewport clone.
  CDrawObject* outline = view.FindSnapObject(CFPoint(20.0001, 30), on, distance);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->GetTypeCode(), EntityType::kLine);
  EXPECT_FALSE(view.GetOverlayVertices().empty());
  ViewportBorderMapFlag() = false;
  // No rebuild comes between the flag going off and this check: the flag alone hides the vertices.
  EXPECT_TRUE(view.GetOverlayVertices().empty());
}

// The border map on the model tab: each viewport's label in its colour, the
// colours cycling from 14 down unless ";C=" names one, and labels at one
// place stacked two units apart.
TEST_F(ViewViewportsTest, TheBorderMapLabelsEachViewportInItsColour) {
  CViewport* third = Add(CFPoint(20, 20), CFPoint(60, 60));  // lies where the inner one does
  // The colour suffix is accepted in lower case and cut from the label. It also takes no step of
  // the cycle: the inner viewport still gets 14 and the third 13.
  m_outer->SetName(QStringLiteral("North;c=5"));
  // The # is replaced by the text an unnamed viewport gets, "Sheet / 1 : 2.00", where scale 0.5
  // reads as 1 : 2.00; the note follows after another slash.
  m_inner->SetName(QStringLiteral("Plan #"));
  m_inner->SetNote(QStringLiteral("first floor"));
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  m_harness.Document().SwitchDrawingTab(tabs.GetCurrentIndex(), 0);
  ViewportBorderMapFlag() = true;
  CVantroView& view = m_harness.View();
  view.BuildOverlay();
  std::vector<const CTextLine*> labels;
  for (const auto& object : view.GetOverlay()) {
    if (object->GetTypeCode() == EntityType::kTextLine)
      labels.push_back(static_cast<const CTextLine*>(object.get()));
    else
      EXPECT_EQ(object->GetWidth(), 2);
  }
  // Has to stop the test on a mismatch, since the loop below indexes three labels.
  ASSERT_EQ(labels.size(), 3u);
  struct Want {
    QString text;
    int color;
    const CViewport* viewport;
  };
  const Want want[] = {{QStringLiteral("North"), 5, m_outer},
                       {QStringLiteral("Plan Sheet / 1 : 2.00 / first floor"), 14, m_inner},
                       {QStringLiteral("Sheet / 1 : 2.00"), 13, third}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i]->GetText(), want[i].text);
    EXPECT_EQ(labels[i]->GetColor(), ColorIndexToRGB(want[i].color));
    // Building the map also stores the colour on the viewport itself.
    EXPECT_EQ(want[i].viewport->GetMapColor(), want[i].color);
  }
  EXPECT_NEAR(labels[2]->Vertex(0).y - labels[1]->Vertex(0).y, 2.0, 1e-12) << "stacked";
  EXPECT_NEAR(labels[2]->Vertex(0).x, labels[1]->Vertex(0).x, 1e-12);
}

TEST_F(ViewViewportsTest, AFailedOpenKeepsTheDrawing) {
  QTemporaryDir folder;
  const QString damaged = folder.filePath(QStringLiteral("damaged.zqd"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a drawing at all");
  file.close();
  const qsizetype before = m_harness.Document().GetCurrentObjectArray().GetSize();
  for (const QString& path : {damaged, folder.filePath(QStringLiteral("missing.zqd"))}) {
    // The message takes the address of a QString, so each path gets a local copy that lives
    // through the call.
    QString argument = path;
    EXPECT_EQ(m_harness.View().OnViewMessage(ViewMessage::kOpenFile, 0, reinterpret_cast<std::intptr_t>(&argument)),
              0);
    EXPECT_EQ(m_harness.Document().GetCurrentObjectArray().GetSize(), before) << path.toStdString();
  }
  EXPECT_EQ(m_harness.View().OpenFile(QString()), 0);
}

// Two Escapes in a row end the viewport modes while the setting is on; a
// key between them, or the setting off, leaves them.
TEST_F(ViewViewportsTest, EscapeTwiceEndsTheViewportModesWhenTheSettingAsks) {
  struct Case {
    const char* name;
    int setting;
    bool letterBetween;
    bool ended;
  };
  const Case cases[] = {
      {"setting on", 1, false, true},
      {"setting off", 0, false, false},
      {"a letter between", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::EscTwiceCancelViewportModes, c.setting);
    CVantroView& view = m_harness.View();
    ASSERT_EQ(view.ActivateViewport(m_inner, true), 1);
    ViewportBorderMapFlag() = true;
    m_harness.PressEscape();
    if (c.letterBetween) {
      // The letter is deleted again, so what separates this case from the first is only that keys
      // came between the two Escapes.
      m_harness.Type(QStringLiteral("a"));
      m_harness.PressKey(Qt::Key_Backspace);
    }
    m_harness.PressEscape();
    m_harness.ProcessEvents();
    EXPECT_EQ(view.GetActiveViewport() == nullptr, c.ended);
    EXPECT_EQ(!ViewportBorderMapFlag(), c.ended);
    // The cases share one view, and two of them leave the modes on, so they are ended by hand
    // before the next activation.
    view.DeactivateViewport();
    ViewportBorderMapFlag() = false;
    m_harness.PressEscape();
    m_harness.PressEscape();
  }
}

// The banner's centre pixel as a world point for the harness's click.
CFPoint BannerPoint(const CVantroView& view, int dy = 0) {
  const QPoint c = view.GetEditingBannerRect().center();
  // The offset is added in client pixels before the conversion, so it means the same distance on
  // screen at whatever zoom.
  return view.ClientToWorld(POINT{c.x(), c.y() + dy});
}

TEST_F(ViewViewportsTest, ActivationShowsACentredBannerAndAClickOnItAsksAndDeactivates) {
  CVantroView& view = m_harness.View();
  EXPECT_FALSE(view.IsEditingBannerShown());
  ASSERT_EQ(view.ActivateViewport(m_inner, true), 1);
  ASSERT_TRUE(view.IsEditingBannerShown());
  EXPECT_EQ(view.GetEditingBannerText(), QStringLiteral("Viewport Active"));
  const QRect banner = view.GetEditingBannerRect();
  EXPECT_EQ(banner.top(), 0);
  EXPECT_GT(banner.height(), 0);
  // QRect::right() is left + width - 1, so the sum is twice the left edge plus the width. With a
  // 200 pixel banner in an 801 pixel view, left 300 and right 499 give 800, and the odd pixel is
  // why 1 is allowed.
  EXPECT_LE(std::abs((banner.left() + banner.right() + 1) - view.width()), 1) << "centred";

  struct Case {
    const char* what;
    int dy;       // pixels below the banner's centre
    int answer;   // 0: no box expected
    bool stillActive;
  };
  // The order matters: the viewport is activated once, before the loop, and only the last case
  // ends it.
  const Case cases[] = {
      {"below the banner: no question", 0, 0, true},
      {"on it, No", 0, IDNO, true},
      {"on it, Yes", 0, IDYES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tv::ScriptedMessageBoxService boxes;
    const tv::MessageBoxServiceScope scope(boxes);
    // Counted from the banner's centre, a full height plus 20 is well past its lower edge.
    const int dy = c.answer == 0 ? banner.height() + 20 : 0;
    if (c.answer != 0)
      boxes.QueueAnswer(c.answer);
    m_harness.Click(BannerPoint(view, dy));
    m_harness.ProcessEvents();
    ASSERT_EQ(boxes.Shown().size(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
      EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Would you like to De-Activate the Viewport?"));
    }
    EXPECT_EQ(view.GetActiveViewport() == m_inner, c.stillActive);
    EXPECT_EQ(view.IsEditingBannerShown(), c.stillActive);
    m_harness.PressEscape();
  }
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetActiveViewport(), -1);
}

TEST_F(ViewViewportsTest, TheModelTabEditShowsItsBannerAndAClickOnItLeavesTheEdit) {
  CVantroView& view = m_harness.View();
  CVantroDoc& document = m_harness.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  document.SwitchDrawingTab(tabs.GetCurrentIndex(), 0);
  ViewportModelEdit& edit = GetViewportModelEdit();
  edit = ViewportModelEdit();
  edit.active = true;
  edit.document = &document;
  // The edit was switched on by writing its state directly, so a paint is needed before the banner
  // is looked for.
  view.PaintNow();
  ASSERT_TRUE(view.IsEditingBannerShown());
  EXPECT_EQ(view.GetEditingBannerText(), QStringLiteral("Editing Viewport in Model"));
  {
    // No: the edit goes on.
    tv::ScriptedMessageBoxService boxes;
    const tv::MessageBoxServiceScope scope(boxes);
    boxes.QueueAnswer(IDNO);
    m_harness.Click(BannerPoint(view));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Would you like exit Editing Viewport in Model?"));
    EXPECT_TRUE(edit.active);
    EXPECT_TRUE(view.IsEditingBannerShown());
  }
  {
    // Yes, then the layer-state question: the edit ends and the banner goes.
    tv::ScriptedMessageBoxService boxes;
    const tv::MessageBoxServiceScope scope(boxes);
    // Answers are used in order: the first for the exit question, the second for the layer states.
    boxes.QueueAnswers({IDYES, CMyMessageBox2::kButton1});
    m_harness.Click(BannerPoint(view));
    m_harness.ProcessEvents();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_FALSE(edit.active);
    EXPECT_FALSE(view.IsEditingBannerShown());
    view.PaintNow();
    EXPECT_FALSE(view.IsEditingBannerShown()) << "a redraw does not bring it back";
  }
  // The state holds a pointer to this harness's document, which would dangle once the fixture is
  // gone.
  edit = ViewportModelEdit();
}

}  // namespace view_viewports_test
