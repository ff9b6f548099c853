// One step of an in-place viewport edit: the drawing tab current, the
// viewport's layers shown, and what was drawn on paper carried into the model.
#include "support/GeometryExpectations.h"
#include "support/SettingsSnapshot.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "layers/CViewport.h"
#include "layers/ui/CViewportEditScope.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the scope object that carries an edit from a layout sheet into model space through a
// viewport. The fixture builds a document whose model holds one line on a hidden layer and whose
// sheet holds a viewport and a line, then makes the sheet current. Each test sets the
// configuration's edit flag and the active viewport index before it constructs the scope, reads
// tab and layer state inside a block, and reads it again once the block has destroyed the scope.
constexpr int kHiddenLayer = 3;

class ViewportEditScopeTest : public testing::Test {
protected:
  ViewportEditScopeTest() {
    m_context.SetCurrentDocument(&m_doc);
    DocumentTestAccess::Objects(m_doc).Add(
        std::make_unique<CLine>(CFPoint(0, 0), CFPoint(5, 0), kHiddenLayer, 0, 0, 0));
    m_doc.GetLayerTable().SetDisplayed(kHiddenLayer, false);
    CDrawObjectArray sheet;
    auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
    viewport->SetBorderRect(CFPoint(0, 0), CFPoint(20, 20));
    viewport->SetScale(0.5);
    viewport->SetViewAngle(M_PI / 2);
    // The order of the two adds fixes the indices the tests use: the viewport is object 0 of the
    // sheet and the line is object 1.
    sheet.Add(std::move(viewport));
    sheet.Add(std::make_unique<CLine>(CFPoint(0, 30), CFPoint(1, 30), 0, 0, 0, 0));
    m_layout = m_doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), sheet, false);
    m_doc.SwitchDrawingTab(0, m_layout);
  }
  // Runs before the members are destroyed, so the context drops its pointer while m_doc still
  // exists.
  ~ViewportEditScopeTest() override { m_context.SetCurrentDocument(nullptr); }

  // Tab switches load each tab's settings.
  const SettingsSnapshot m_settings;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  CVantroDoc m_doc;
  int m_layout = -1;
  CTemp::Saver<int> m_editFlag{&GetConfiguration()->ViewportEditActive};
};

TEST_F(ViewportEditScopeTest, WithoutAnEditedViewportNothingChanges) {
  struct {
    const char* name;
    int flag;
    int index;
    bool complains;
  } const cases[] = {
      {"no edit flag", 0, 0, false},
      {"no edited index", 1, -1, false},
      {"the index names a line", 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.ClearShown();
    // Set on every turn, because the complaining case leaves the flag at 0.
    GetConfiguration()->ViewportEditActive = c.flag;
    m_doc.GetDrawingTabs().SetActiveViewport(c.index);
    {
      const CViewportEditScope edit(m_doc);
      EXPECT_FALSE(edit.IsActive());
      EXPECT_EQ(m_doc.GetDrawingTabs().GetCurrentIndex(), m_layout);
      EXPECT_FALSE(m_doc.GetLayerTable().IsDisplayed(kHiddenLayer));
    }
    EXPECT_EQ(m_doc.GetDrawingTabs().GetCurrentIndex(), m_layout);
    // Index 0 names the real viewport, so points are expected to pass through unchanged only for
    // -1 and 1.
    if (c.index != 0) {
      EXPECT_EQ(TransformThroughEditedViewport(m_doc, CFPoint(1, 2)), CFPoint(1, 2));
    }
    ASSERT_EQ(m_boxes.Shown().size(), c.complains ? 1U : 0U);
    if (c.complains) {
      EXPECT_EQ(m_boxes.Shown().front().text,
                QStringLiteral("Viewport Edit was not set up correctly, please ESC and try again"));
      EXPECT_EQ(GetConfiguration()->ViewportEditActive, 0);
    }
  }
}

TEST_F(ViewportEditScopeTest, APaperLineLandsInTheModelUnderTheViewportAndLayersComeBack) {
  GetConfiguration()->ViewportEditActive = 1;
  m_doc.GetDrawingTabs().SetActiveViewport(0);
  // Declared outside the block because the scope is handed its address and the vertices are read
  // after the scope is gone.
  CLine drawn(CFPoint(10, 10), CFPoint(15, 10), 0, 0, 0, 0);
  {
    CViewportEditScope edit(m_doc);
    ASSERT_TRUE(edit.IsActive());
    EXPECT_EQ(m_doc.GetDrawingTabs().GetCurrentIndex(), m_doc.GetCurrentDrawingIndex());
    EXPECT_TRUE(m_doc.GetLayerTable().IsDisplayed(kHiddenLayer)) << "the viewport shows every layer";
    // Scale 0.5 turned a quarter: the border's centre is model (0, 0).
    ExpectNearPoint(edit.ToModel(CFPoint(15, 10)), CFPoint(0, -10));
    edit.newObjects.Add(&drawn);
  }
  EXPECT_EQ(m_doc.GetDrawingTabs().GetCurrentIndex(), m_layout);
  EXPECT_FALSE(m_doc.GetLayerTable().IsDisplayed(kHiddenLayer));
  CFPoint a = drawn.Vertex(0);
  CFPoint b = drawn.Vertex(1);
  // Twice its paper length, turned back by the view angle.
  ExpectNearPoint(a, CFPoint(0, 0));
  ExpectNearPoint(b, CFPoint(0, -10));
  // The way back, with viewport 0 still the active one: (0, -10) turned by 90 degrees is (10, 0),
  // halved is (5, 0), and added to the centre (10, 10) gives (15, 10).
  ExpectNearPoint(TransformThroughEditedViewport(m_doc, CFPoint(0, -10)), CFPoint(15, 10));
}

}  // namespace
