// The document's going to a named view while a layout viewport is edited in
// place: the viewport takes the view's rectangle as its model window; without
// the edit the viewport stays as it was.
#include "support/GeometryExpectations.h"
#include "support/SettingsSnapshot.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "drawing/NamedViews.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "layers/CViewport.h"

#include <gtest/gtest.h>

namespace document_go_to_tests {

// Holds one stored sheet with a 40 by 30 viewport, switched to and made active, and a named view
// North of 80 by 60, so a test only sets the edit flag and goes to the view.
class DocumentGoToTest : public testing::Test {
protected:
  DocumentGoToTest() {
    m_context.SetCurrentDocument(&m_doc);
    CDrawObjectArray sheet;
    auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
    viewport->SetBorderRect(CFPoint(0, 0), CFPoint(40, 30));
    // Taken before the move empties the unique_ptr. The tests read the window through it, so the
    // layout has to keep this very object.
    m_viewport = viewport.get();
    sheet.Add(std::move(viewport));
    m_layout = m_doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), sheet, false);
    m_doc.SwitchDrawingTab(0, m_layout);
    m_doc.GetDrawingTabs().SetActiveViewport(0);
    StoreNamedView(m_doc.GetNamedViews(true), QStringLiteral("North"), CFRect(100, 200, 180, 260), true);
  }
  // m_doc is destroyed before m_context, so the context lets go of the document first.
  ~DocumentGoToTest() override { m_context.SetCurrentDocument(nullptr); }

  const SettingsSnapshot m_settings;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  CVantroDoc m_doc;
  CViewport* m_viewport = nullptr;
  int m_layout = -1;
  CTemp::Saver<int> m_editFlag{&GetConfiguration()->ViewportEditActive};
};

TEST_F(DocumentGoToTest, AViewportEditedInPlaceShowsTheNamedView) {
  GetConfiguration()->ViewportEditActive = 1;
  m_doc.GoToViewOrPoint(QStringLiteral("North"));
  // The border's 4:3 holds the view's 4:3 rectangle exactly.
  const CFRect window = m_viewport->GetModelWindow();
  // The view runs from 100 to 180 and from 200 to 260, so its centre is ((100 + 180) / 2, (200 +
  // 260) / 2) = (140, 230).
  ExpectNearPoint(window.CenterPoint(), CFPoint(140, 230));
  EXPECT_NEAR(window.Width(), 80.0, 1e-9);
  EXPECT_NEAR(window.Height(), 60.0, 1e-9);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(DocumentGoToTest, WithoutTheEditTheViewportStays) {
  // A copy, not a reference into the viewport, so a window changed by the call would show in the
  // exact comparisons below.
  const CFRect before = m_viewport->GetModelWindow();
  GetConfiguration()->ViewportEditActive = 0;
  m_doc.GoToViewOrPoint(QStringLiteral("North"));
  const CFRect after = m_viewport->GetModelWindow();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.bottom, before.bottom);
}

}  // namespace document_go_to_tests
