// The layer state commands on the program harness: what each entry does to
// the layer table, and what the view then draws and lets the user pick.
#include "layers/ui/LayerCommandFixture.h"

#include <string>

// Named: the unity build puts the files of this folder together.
namespace layer_state_commands_test {

using LayerStateCommandsTest = layer_command_fixture::LayerCommandTest;
using layer_command_fixture::kLayers;

// Typed from the keyboard the first entry sets the state the command names
// (or, already set, changes nothing; hide then shows the objects once) and
// each further entry toggles the layer.
TEST_F(LayerStateCommandsTest, DisplayAndHideSetOnTheFirstEntryAndToggleAfter) {
  struct Case {
    const char* code;
    bool shownBefore;
    std::vector<bool> shownAfterEach;  // three entries of layer 5
  };
  const std::vector<Case> cases = {
      {"YD", false, {true, false, true}},
      {"YD", true, {true, false, true}},
      {"YH", true, {false, true, false}},
      {"YH", false, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.shownBefore ? " shown" : " hidden"));
    Table().SetDisplayed(5, c.shownBefore);
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    H().TypeCommand(QString::fromLatin1(c.code));
    for (size_t i = 0; i < c.shownAfterEach.size(); ++i) {
      H().Type(QStringLiteral("5\r"));
      EXPECT_EQ(Table().IsDisplayed(5), c.shownAfterEach[i]) << "entry " << i;
      // Hide on a hidden layer draws its objects once, and the layer stays hidden.
      const bool drawnOnce = i == 0 && !c.shownBefore && std::string(c.code) == "YH";
      EXPECT_EQ(Drawn(5), c.shownAfterEach[i] || drawnOnce) << "entry " << i;
      EXPECT_EQ(Pickable(5), c.shownAfterEach[i]) << "entry " << i;
    }
    ASSERT_NE(Running(), nullptr) << "entries never end the command";
    H().Type(QStringLiteral("\r"));
    EXPECT_EQ(Running(), nullptr);
  }
}

// Lists run their layers one after another as if each were typed alone; the
// current layer (0) is never hidden; "-1", "*" and "1024" (at the limit 1024)
// mean every layer.
TEST_F(LayerStateCommandsTest, ListsAndAllLayersInDisplayAndHide) {
  struct Case {
    const char* code;
    QStringList entries;
    std::vector<int> hidden;
    bool redrawAll;  // the view is redrawn whole (after all layers changed)
  };
  const std::vector<Case> cases = {
      {"YH", {"0-3"}, {1, 2, 3}, false},
      {"YH", {"3-0"}, {1, 2, 3}, false},
      {"YH", {"2,6"}, {2, 6}, false},
      {"YH", {"6,"}, {6}, false},
      {"YH", {"-1"}, {1, 2, 3, 4, 5, 6, 7}, true},
      {"YH", {"*", "YD"}, {1, 2, 3, 4, 5, 6, 7}, true},
      {"YH", {"1024"}, {1, 2, 3, 4, 5, 6, 7}, true},
      {"YH", {"-1", "-1"}, {1, 2, 3, 4, 5, 6, 7}, true},
      {"YD", {"-1"}, {}, true},
      {"YD", {"1-6"}, {0, 7}, false},  // 0 was hidden behind the document's back
      {"YH", {"4", "9999", "Nowhere"}, {4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.entries.join(u' ').toStdString());
    Table().SetAllDisplayed(true);
    if (std::string(c.code) == "YD")
      Table().SetAllDisplayed(false);
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    m_warnings.clear();
    Run(c.code, c.entries);
    H().Type(QStringLiteral("\r"));
    EXPECT_EQ(Hidden(), c.hidden);
    if (c.redrawAll)
      H().View().PaintNow();  // the main window's redraw, which the command asked for
    for (int layer = 0; layer < kLayers; ++layer) {
      EXPECT_EQ(Drawn(layer), Table().IsDisplayed(layer)) << "layer " << layer;
      EXPECT_EQ(Pickable(layer), Table().IsDisplayed(layer)) << "layer " << layer;
    }
    if (c.entries.first() == u"0-3") {
      EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Hiding current layer is not allowed.]")))
          << m_warnings.join(u'|').toStdString();
    }
  }
}

TEST_F(LayerStateCommandsTest, HidingTheCurrentLayerNeedsTheSetting) {
  H().Set(&CConfiguration::HideCurrentLayerAllowed, 1);
  Run("YH", {"0"});
  EXPECT_FALSE(Table().IsDisplayed(0));
  EXPECT_FALSE(Drawn(0));
  EXPECT_TRUE(m_warnings.contains(
      QStringLiteral("[Hiding current layer is ONLY allowed when AQ>HideCurrentLayerAllowed is set.]")));
}

// Locking and protecting exclude each other; the current layer is never
// locked; "-1" alternates between all on and all off.
TEST_F(LayerStateCommandsTest, ProtectAndLock) {
  Run("YK", {"3"});
  EXPECT_TRUE(Table().IsLocked(3));
  EXPECT_TRUE(Drawn(3)) << "a locked layer still shows";
  EXPECT_FALSE(Pickable(3)) << "but a pick on it is refused";
  H().Type(QStringLiteral("3\r"));
  EXPECT_FALSE(Table().IsLocked(3));
  EXPECT_TRUE(Pickable(3));
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Layer 3 has been un-locked]")));
  H().Type(QStringLiteral("-1\r"));
  for (int layer = 1; layer < kLayers; ++layer)
    EXPECT_TRUE(Table().IsLocked(layer)) << layer;
  EXPECT_FALSE(Table().IsLocked(0)) << "the current layer";
  H().Type(QStringLiteral("-1\r"));
  for (int layer = 0; layer < kLayers; ++layer)
    EXPECT_FALSE(Table().IsLocked(layer)) << layer;
  H().Type(QStringLiteral("\r"));

  // Locking a protected layer clears its protection; protecting a locked one is refused.
  Table().SetProtected(4, true);
  Table().SetLocked(5, true);
  m_warnings.clear();
  Run("YK", {"4"});
  H().Type(QStringLiteral("\r"));
  EXPECT_TRUE(Table().IsLocked(4));
  EXPECT_FALSE(Table().IsProtected(4));
  Run("YP", {"5"});
  H().Type(QStringLiteral("\r"));
  EXPECT_TRUE(Table().IsLocked(5));
  EXPECT_FALSE(Table().IsProtected(5));
  EXPECT_TRUE(m_warnings.contains(
      QStringLiteral("[A Locked Layer cannot be protected. It must be Unlocked first.]")));

  // Protect: first entry sets, further entries toggle; a protected layer cannot be picked.
  Run("YP", {"6"});
  EXPECT_TRUE(Table().IsProtected(6));
  EXPECT_FALSE(Pickable(6));
  H().Type(QStringLiteral("6\r"));
  EXPECT_FALSE(Table().IsProtected(6));
  H().Type(QStringLiteral("\r"));

  // The current layer: the document refuses with its message, and no un-lock warning follows.
  Table().SetProtected(0, true);
  m_warnings.clear();
  m_boxes.ClearShown();
  Run("YK", {"0"});
  H().Type(QStringLiteral("\r"));
  EXPECT_FALSE(Table().IsLocked(0));
  EXPECT_FALSE(Table().IsProtected(0));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Cannot lock current layer."));
  EXPECT_FALSE(m_warnings.contains(QStringLiteral("[Layer 0 has been un-locked]")));
}

TEST_F(LayerStateCommandsTest, CurrentLayer) {
  Run("YC", {"3"});
  EXPECT_EQ(Running(), nullptr) << "one entry ends the command";
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 3);

  Run("YC", {""});
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 3) << "Enter keeps it";

  // A hidden layer made current is shown and drawn.
  Table().SetDisplayed(4, false);
  H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  ASSERT_FALSE(Drawn(4));
  Run("YC", {"4"});
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 4);
  EXPECT_TRUE(Table().IsDisplayed(4));
  EXPECT_TRUE(Drawn(4));

  // A locked layer is refused.
  Table().SetLocked(6, true);
  Run("YC", {"6"});
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 4);
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Layer 6 is locked and cannot be made current]")));
  EXPECT_EQ(Running(), nullptr);

  // Beyond the limit the user is asked to raise it; No leaves everything.
  m_boxes.QueueAnswer(IDNO);
  Run("YC", {"2000"});
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral(
                "Layer 2000 is out of range.\n\nWould you like to increase the maximum layers to: 2048 ?"));
  EXPECT_EQ(GetLayerLimit(), 1024);
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 4);
  m_boxes.QueueAnswer(IDYES);
  Run("YC", {"2000"});
  EXPECT_EQ(GetLayerLimit(), 2048);
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 2000);
}

// Every layer at once is shown or hidden on the view as soon as it is typed,
// without a redraw command.
TEST_F(LayerStateCommandsTest, AllLayersEntriesRepaintTheViewAtOnce) {
  struct Case {
    const char* code;
    const char* entry;
    bool shownBefore;
  };
  const Case cases[] = {{"YH", "*", true}, {"YH", "-1", true}, {"YD", "*", false}, {"YD", "-1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.entry);
    Table().SetAllDisplayed(c.shownBefore);
    Table().SetDisplayed(0, true);  // the current layer
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    ASSERT_EQ(Drawn(5), c.shownBefore);
    Run(c.code, {QString::fromLatin1(c.entry)});
    ASSERT_NE(Running(), nullptr);
    for (int layer = 1; layer < kLayers; ++layer)
      EXPECT_EQ(Drawn(layer), !c.shownBefore) << "layer " << layer;
    EXPECT_TRUE(Drawn(0)) << "the current layer stays";
    H().Type(QStringLiteral("\r"));
  }
}

// "YC" takes a layer by its name; a name that is no layer is told and the
// current layer stays.
TEST_F(LayerStateCommandsTest, CurrentLayerByName) {
  Table().SetLayerName(6, QStringLiteral("FURNITURE"));
  Run("YC", {"FURNITURE"});
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 6);
  EXPECT_EQ(Running(), nullptr);
  Run("YC", {"furniture"});
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 6) << "names are found without regard to case";

  const qsizetype shown = H().Prompts().size();
  Run("YC", {"GARDEN"});
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 6);
  EXPECT_TRUE(H().Prompts().mid(shown).contains(QStringLiteral("[Layer not found: GARDEN]")))
      << H().Prompts().mid(shown).join(u'|').toStdString();
}

}  // namespace layer_state_commands_test

namespace layer_state_commands_test {

// Hiding a layer takes every kind of its objects off the picture at once
// (the rectangle's sides are level and upright lines, whose boxes are flat):
// what the view shows then is what a whole redraw shows.
TEST_F(LayerStateCommandsTest, HidingALayerTakesAllItsObjectsOffThePicture) {
  H().ShowWorld(CFRect(270.0, 20.0, 390.0, 110.0));
  const QImage empty = H().View().CapturePicture();
  for (const char* typed :
       {"YN\r2\rFurniture\r", "YC\r2\r", "RE\r300,30\r360,70\r", "C2\r330,95\r12\r", "YC\r0\r"})
    H().Type(QString::fromLatin1(typed));
  ASSERT_EQ(H().ObjectCount(), kLayers + 5) << "the rectangle's four lines and the circle";
  ASSERT_NE(H().View().CapturePicture(), empty) << "layer 2 is drawn";
  H().Type(QStringLiteral("YH\r2\r"));
  ASSERT_FALSE(Table().IsDisplayed(2));
  const QImage shown = H().View().CapturePicture();
  H().View().InvalidateDrawing();
  EXPECT_EQ(H().View().CapturePicture(), empty) << "a whole redraw shows none of layer 2";
  EXPECT_EQ(shown, empty) << "the hide left part of the layer on screen";
  H().Type(QStringLiteral("\r"));
}

}  // namespace layer_state_commands_test
