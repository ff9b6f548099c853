// Multi-copy, matrix move and paste with matrix on the program harness: the
// selection, the command, the typed answers and wheel turns; then the exact
// placements, one undo level per placement, Undo back to the stored records
// byte for byte, the placement settings put back, and a user's component
// definition of any name left alone.
#include "support/EditExpectations.h"
#include "support/FakeClipboard.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CPasteWithMatrixMoveCommand.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "images/ClipboardDrawings.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace multi_copy_commands_test {

// Answers that a main window exists and leaves everything else to the base class. With it in
// place, and the object-not-found warning set to the prompt line, the fixture can collect warnings
// as text.
class MultiCopyWarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// For placements worked out directly from the drawing's own lines. Tests that go through the
// clipboard allow 1e-9 instead.
constexpr double kPlacementExact = 1e-12;

class MultiCopyCommandsTest : public testing::Test {
protected:
  // Each Set call returns what was installed before, and the members keep it for the destructor.
  // The message box service must exist before its scope, and the warning services before they are
  // installed, which the order of the member declarations ensures.
  MultiCopyCommandsTest()
      : m_boxScope(m_boxes),
        m_services(SetConfigServices(&m_warningServices)),
        m_prompt(SetPromptLineHandler([this](const QString& text) { m_warnings << text; })) {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.Set(&CConfiguration::Highlight, 1);
    m_harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    m_harness.Set(&CConfiguration::WarningsSuppressed, 0);
    m_harness.Set(&CConfiguration::WarningBeep, 0);
    m_harness.Set(&CConfiguration::ShowClipboardListDialog, 0);
    m_harness.Set(&CConfiguration::IncSave, 1);
    m_harness.Set(&CConfiguration::CurrentLayer, 0);
    // One Ctrl notch turns by 45 degrees, so the tests use two for a quarter turn. One Alt notch
    // adds 1 to the scale, taking it from 1 to 2.
    m_harness.Set(&CConfiguration::WheelIncComponentAngle, kHalfPi / 2.0);
    m_harness.Set(&CConfiguration::WheelIncComponentScale, 1.0);
    // Settings a user left: the command starts from none and gives these back.
    m_harness.Set(&CConfiguration::ComponentRotate, 0.25);
    // A scale of 3 and a turn of 0.25 would show at once in the placed coordinates if the command
    // started from the user's values instead of from none.
    m_harness.Set(&CConfiguration::ComponentScaleX, 3.0);
    m_harness.Set(&CConfiguration::ComponentScaleY, 3.0);
    // A user's own component definition under the name a temporary one once took.
    auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("xxxtmpxxx"));
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)), true);
    definition->AddObject(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 0)), true);
    m_harness.Document().AddComponentDefinition(definition);
  }
  // The prompt handler holds a pointer to this fixture and writes to m_warnings, so it is taken
  // out here, before the members are destroyed.
  ~MultiCopyCommandsTest() override {
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }

  // Adds straight to the object array, which makes no undo level, and then records the drawing
  // again. After several calls m_before therefore covers all the objects added so far. A test that
  // changes the drawing or its highlights afterwards has to take m_before anew.
  void AddSelected(std::unique_ptr<CDrawObject> object, bool selected = true) {
    object->SetHighlighted(selected);
    m_harness.Objects().Add(std::move(object));
    m_harness.Document().InvalidateExtents();
    m_before = LiveStoredRecords(m_harness.Objects());
  }

  // An empty code feeds answers to the command that is already running. Enter follows each answer
  // except a lone tab, which works as a key by itself: {"1,1", "\t", "5"} types a point with
  // Enter, a tab, and then 5 with Enter.
  void Run(const QString& code, const QStringList& answers) {
    if (!code.isEmpty())
      m_harness.TypeCommand(code);
    for (const QString& answer : answers)
      m_harness.Type(answer == QLatin1String("\t") ? answer : answer + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }

  // Erased objects stay in the array, so they are left out here; otherwise undone copies and moved
  // originals would be counted. The order is that of the array, which puts a new copy after the
  // objects it was made from. The pointers belong to the document, so fetch them again after a
  // change.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  // Compares exactly, since the values have to be put back and not worked out again. Call it once
  // the command has ended: while a copy runs, the current layer may be the destination layer.
  void ExpectSettingsBack() {
    const Settings& settings = *GetSettingValues();
    EXPECT_EQ(settings.ComponentRotate, 0.25);
    EXPECT_EQ(settings.ComponentScaleX, 3.0);
    EXPECT_EQ(settings.ComponentScaleY, 3.0);
    EXPECT_EQ(m_harness.Document().GetLayerTable().GetCurrentLayer(), 0);
  }

  void ExpectUserDefinitionKept() {
    CComponentDefinition* definition = m_harness.Document().FindComponentDefinition(QStringLiteral("xxxtmpxxx"));
    // A failing ASSERT leaves only this helper, which is enough to keep the next line from using a
    // null pointer. The calling test goes on.
    ASSERT_NE(definition, nullptr) << "the user's definition is still there";
    EXPECT_EQ(definition->GetObjectCount(), 2);
  }

  // Every placement undone, one level each, gives the stored records back.
  void ExpectUndoneLevelByLevel(int levelBefore, int placements) {
    // With three placements from level 4, the level must be 7, and three undos must lead back to
    // 4. A placement that opened two levels, or shared one, fails here before anything is undone.
    // The command must have ended first, as "OO" is entered as a new command.
    EXPECT_EQ(Level(), levelBefore + placements);
    for (int i = 0; i < placements; ++i)
      m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before);
  }

  // A refusal is recognised by its opening bracket. The search covers all the prompts collected so
  // far and not just the latest one.
  [[nodiscard]] bool Refused() const {
    for (const QString& prompt : m_harness.Prompts()) {
      if (prompt.startsWith(QLatin1Char('[')))
        return true;
    }
    return false;
  }

  ProgramHarness m_harness;
  FakeClipboard m_clipboard;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  MultiCopyWarningServices m_warningServices;
  // What was installed before this fixture, kept only to be given back.
  ConfigServices* m_services;
  PromptLineFn m_prompt;
  QStringList m_warnings;
  QByteArray m_before;
};

struct MultiCopyCase {
  const char* what;
  QStringList beforePlacing;  // typed after the base point, before the placements
  int ctrlWheelNotches;       // each turns the copies by 45 degrees
  int altWheelNotches;        // each adds 1 to the scale
  std::vector<CFPoint> placements;
  CFPoint farEnd;  // where the line's far end lands from each placement point
};

TEST_F(MultiCopyCommandsTest, EachPlacementAddsOneTransformedCopyInItsOwnLevel) {
  // The line runs 2 units in x from its base point, so its far end lies at (2, 0) from a plain
  // placement. A quarter turn makes that (0, 2), scale 2 makes it (4, 0) and the flip (-2, 0).
  const std::vector<MultiCopyCase> cases = {
      {"three copies turned 90 degrees by the wheel", {}, 2, 0, {{5, 5}, {10, 5}, {15, 5}}, {0, 2}},
      {"scaled by the Alt wheel", {}, 0, 1, {{5, 5}, {5, 10}}, {4, 0}},
      {"flipped in x", {"X"}, 0, 0, {{8, 8}}, {-2, 0}},
  };
  for (const MultiCopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one document, so each starts from an empty drawing and reads its own undo
    // level after the line is added.
    m_harness.Objects().DeleteAll();
    AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 0, 0, 0, 0));
    const int level = Level();
    // The base point is the line's start, so vertex 0 of each copy must land exactly on the
    // placement point.
    Run(QStringLiteral("MC"), {"1,1"});
    ASSERT_NE(Running(), nullptr);
    // Option letters act as soon as they are typed. They go in without the Enter that Run would
    // add.
    for (const QString& letter : c.beforePlacing)
      m_harness.Type(letter);
    // 120 is Qt's wheel delta for one notch of a common mouse.
    for (int i = 0; i < c.ctrlWheelNotches; ++i)
      m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
    for (int i = 0; i < c.altWheelNotches; ++i)
      m_harness.Wheel(CFPoint(4, 4), 120, Qt::AltModifier);
    for (const CFPoint& p : c.placements)
      Run(QString(), {QStringLiteral("%1,%2").arg(p.x).arg(p.y)});
    ASSERT_NE(Running(), nullptr) << "copies go on until Escape";
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), c.placements.size() + 1);
    EXPECT_EQ(live[0]->Vertex(1), CFPoint(3, 1)) << "the selection stays";
    for (size_t i = 0; i < c.placements.size(); ++i) {
      const CFPoint& p = c.placements[i];
      ExpectNearPoint(live[i + 1]->Vertex(0), p, kPlacementExact);
      ExpectNearPoint(live[i + 1]->Vertex(1), p + c.farEnd, kPlacementExact);
      EXPECT_FALSE(live[i + 1]->IsHighlighted());
    }
    ExpectSettingsBack();
    ExpectUserDefinitionKept();
    // Comes last because it undoes the copies that the checks above look at.
    ExpectUndoneLevelByLevel(level, int(c.placements.size()));
  }
}

TEST_F(MultiCopyCommandsTest, UndoTypedDuringTheCommandTakesOnePlacementBackAndGoesOn) {
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 0, 0, 0, 0));
  const int level = Level();
  Run(QStringLiteral("MC"), {"1,1", "5,5", "10,5"});
  // Typed into the running command and not entered as a new one. The levels above the start go 2
  // after two placements, 1 after the undo, 2 after the redo, 1 after the second undo and 2 after
  // the placement at (15, 5).
  m_harness.Type(QStringLiteral("OO"));
  ASSERT_NE(Running(), nullptr) << "the command goes on";
  EXPECT_EQ(Level(), level + 1);
  m_harness.Type(QStringLiteral("UU"));
  EXPECT_EQ(Level(), level + 2);
  m_harness.Type(QStringLiteral("OO"));
  Run(QString(), {"15,5"});
  m_harness.PressEscape();
  // The selected line, the copy at (5, 5) and the copy at (15, 5). The one at (10, 5) was undone
  // and must not be counted.
  ASSERT_EQ(Live().size(), 3u);
  ExpectNearPoint(Live()[2]->Vertex(0), {15, 5}, kPlacementExact);
  ExpectUndoneLevelByLevel(level, 2);
}

TEST_F(MultiCopyCommandsTest, ThePointPickedOnTheTemporaryPlacementBecomesTheBasePoint) {
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 0, 0, 0, 0));
  const int level = Level();
  Run(QStringLiteral("MC"), {"1,1"});
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  m_harness.Type(QStringLiteral("IP"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Multi-Copy / Set Insertion Point"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Temporarily place component> "));
  // Turned 90 degrees at (10,10) the line runs to (10,12): that end becomes the base.
  Run(QString(), {"10,10"});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter placement location> "));
  // The first point picks the new base on the temporary placement and the second places the copy.
  // The far end now lands on (5, 5), and the start lies 2 below it at (5, 3).
  Run(QString(), {"10,12", "5,5"});
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Multi-Copy"));
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{5, 3}, {5, 5}}, kPlacementExact);
  // Only the real placement may count: a level left by the temporary one would make this two.
  ExpectUndoneLevelByLevel(level, 1);
}

// A point picked off the objects moves the base point by both parts of its
// offset, in the objects' own axes.
TEST_F(MultiCopyCommandsTest, ThePickedOffsetMovesTheBasePointAcrossAsWellAsAlong) {
  // How the placed points follow: with base (2,3) going to (5,5), everything shifts by (3,2), so
  // (1,1) and (3,1) become (4,3) and (6,3). With base (2,2) and a quarter turn, the start's offset
  // (-1,-1) becomes (1,-1) and the end's (1,-1) becomes (1,1), which gives (6,4) and (6,6).
  const struct {
    const char* name;
    int wheelNotches;  // two make a quarter turn
    const char* picked;
    std::vector<CFPoint> placed;
  } cases[] = {
      // (1, 2) off the base (1,1): the base becomes (2,3), which lands on (5,5).
      {"unturned", 0, "11,12", {{4, 3}, {6, 3}}},
      // (-1, 1) on the turned objects is (1, 1) of their own: the base becomes (2,2).
      {"a quarter turn", 2, "9,11", {{6, 4}, {6, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The objects of the first case stay in the drawing. Their highlight is removed so that the
    // command copies only the line added next, and the count is taken relative to what is already
    // there.
    for (const auto& object : m_harness.Objects())
      object->SetHighlighted(false);
    AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 0, 0, 0, 0));
    const std::size_t before = Live().size();
    Run(QStringLiteral("MC"), {"1,1"});
    for (int i = 0; i < c.wheelNotches; ++i)
      m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
    m_harness.Type(QStringLiteral("IP"));
    Run(QString(), {"10,10", QString::fromLatin1(c.picked), "5,5"});
    m_harness.PressEscape();
    ASSERT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), before + 1);
    ExpectNearPoints(ObjectVertices(*live.back()), c.placed, kPlacementExact);
  }
}

// "IP" typed as letters, or started as a command (a key, a macro) over a
// placing command: the objects stand still where the first click puts them,
// the point picked on them becomes the point that lands on the placement, and
// Escape at the second point leaves the base point as it was.
struct InsertionPointCase {
  const char* what;
  const char* code;          // typed, or empty for the paste with matrix
  bool typed;                // the letters "IP", else the insertion point command
  bool escapeAtSecondPoint;  // the base point stays the line's start
  std::size_t placedIndex;   // the placed line among the live objects
};

// GoogleTest finds this through the argument's namespace and shows the case's description in
// failure messages instead of the raw bytes of the struct. It has to stay in the same namespace as
// the type.
void PrintTo(const InsertionPointCase& c, std::ostream* out) { *out << c.what; }

class MultiCopyInsertionPointTest : public MultiCopyCommandsTest,
                                    public testing::WithParamInterface<InsertionPointCase> {};

TEST_P(MultiCopyInsertionPointTest, TheInsertionPointMovesTheBasePointOfThePlacement) {
  const InsertionPointCase& c = GetParam();
  // Both branches end with the same geometry, a line from (1,0) to (3,0) relative to the base
  // point. That is why a single set of expected points serves copy, move and paste.
  if (QLatin1String(c.code).isEmpty()) {
    AddSelected(std::make_unique<CLine>(CFPoint(11, 10), CFPoint(13, 10), 0, 0, 0, 0));
    Run(QStringLiteral("KC"), {"10,10"});  // stored as (1,0) to (3,0)
    for (const auto& object : m_harness.Objects())
      object->SetHighlighted(false);
    m_harness.SendMenuId(CommandIds::kDotPASTEMATRIX);
  } else {
    AddSelected(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(1, 0), 0, 0, 0, 0));
    Run(QLatin1String(c.code), {"-2,0"});  // the base point: the line runs from (1,0) to (3,0) of it
  }
  // Kept to compare identity later: typed letters must leave this same command running, while the
  // menu command must run above it as its child and then return to it.
  CCommand* placing = Running();
  ASSERT_NE(placing, nullptr);
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  // Read with the placing command already running and turned, so the later checks count only what
  // the insertion point and the placement add.
  const int level = Level();
  if (c.typed) {
    m_harness.Type(QStringLiteral("IP"));
    ASSERT_EQ(Running(), placing);
  } else {
    ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kIP));
    ASSERT_NE(Running(), placing) << "the insertion point command runs over the placement";
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Insertion Point"));
    EXPECT_EQ(Running()->GetParentCommand(), placing);
  }
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Temporarily place component> "));
  // Turned 90 degrees at (10,10) the line runs from (10,11) to (10,13).
  Run(QString(), {"10,10"});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter placement location> "));
  EXPECT_EQ(Level(), level) << "the temporary placement is no change of the drawing";
  // Either way only the second point is settled, and the placing command must be back afterwards.
  if (c.escapeAtSecondPoint)
    m_harness.PressEscape();
  else
    Run(QString(), {"10,13"});
  ASSERT_EQ(Running(), placing) << "the placing command goes on";
  EXPECT_NE(Running()->GetPrompt(), QStringLiteral("Enter placement location> "));
  Run(QString(), {"5,5"});
  // Multi-copy waits for further placements and needs Escape. Matrix move and paste have already
  // ended after their single one.
  if (Running() != nullptr)
    m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  // The placed line must be the last live object. Its index is 0 for the move, whose original is
  // gone, and 1 for copy and paste, where the original stays before it.
  ASSERT_EQ(live.size(), c.placedIndex + 1);
  // Turned a quarter, (1,0) and (3,0) become (0,1) and (0,3). With the base point kept they land
  // at (5,6) and (5,8); with the far end as base, that end is on (5,5) and the other 2 below it.
  const std::vector<CFPoint> expected = c.escapeAtSecondPoint ? std::vector<CFPoint>{{5, 6}, {5, 8}}
                                                              : std::vector<CFPoint>{{5, 3}, {5, 5}};
  ExpectNearPoints(ObjectVertices(*live[c.placedIndex]), expected, 1e-9);
  EXPECT_EQ(Level(), level + 1) << "one placement";
  ExpectSettingsBack();
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MultiCopyInsertionPointTest,
    testing::Values(InsertionPointCase{"multi-copy, the command", "MC", false, false, 1},
                    InsertionPointCase{"multi-copy, the command, Escape keeps the base point", "MC", false, true, 1},
                    InsertionPointCase{"matrix move, the command", "MM", false, false, 0},
                    InsertionPointCase{"matrix move, typed", "MM", true, false, 0},
                    InsertionPointCase{"paste with matrix, the command", "", false, false, 1},
                    InsertionPointCase{"paste with matrix, the command, Escape keeps the base point", "", false, true,
                                       1},
                    InsertionPointCase{"paste with matrix, typed", "", true, false, 1},
                    InsertionPointCase{"paste with matrix, typed, Escape keeps the base point", "", true, true, 1}),
    [](const testing::TestParamInfo<InsertionPointCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names and wants each
      // one unique, so everything else is dropped: "matrix move, typed" becomes "matrixmovetyped".
      // Descriptions that differ only in punctuation or spaces would collide.
      std::string name;
      for (const char* p = info.param.what; *p != 0; ++p) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        if (std::isalnum(static_cast<unsigned char>(*p)))
          name += *p;
      }
      return name;
    });

TEST_F(MultiCopyCommandsTest, CopiesGoToTheTypedLayerWhichIsCurrentOnlyWhileTheCommandRuns) {
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 2, 0, 0, 0));
  const int level = Level();
  // The tab after the base point opens the layer prompt, and "5" answers it. The next point is a
  // placement again.
  Run(QStringLiteral("MC"), {"1,1", "\t", "5"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(static_cast<CSelectionMultiCopyCommand*>(Running())->GetDestinationLayer(), 5);
  Run(QString(), {"5,5"});
  EXPECT_EQ(m_harness.Document().GetLayerTable().GetCurrentLayer(), 5);
  m_harness.PressEscape();
  ASSERT_EQ(Live().size(), 2u);
  // The original keeps its layer 2; only the copy goes to 5.
  EXPECT_EQ(Live()[0]->GetLayer(), 2);
  EXPECT_EQ(Live()[1]->GetLayer(), 5);
  ExpectSettingsBack();
  ExpectUndoneLevelByLevel(level, 1);
}

TEST_F(MultiCopyCommandsTest, MatrixMoveReplacesTheSelectionInOneChangeLevel) {
  // Both lines start at the base point, so after the move they still have to meet at (6, 6). The
  // second runs 1 up, and a quarter turn makes that 1 to the left, ending at (5, 6).
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 0, 0, 0, 0));
  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(1, 2), 0, 0, 0, 0));
  const int level = Level();
  Run(QStringLiteral("MM"), {"1,1"});
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  Run(QString(), {"6,6"});
  EXPECT_EQ(Running(), nullptr) << "one placement";
  const std::vector<CDrawObject*> live = Live();
  // Two live objects and not four: the originals are erased in the same level that adds the turned
  // ones, so one undo brings both lines back.
  ASSERT_EQ(live.size(), 2u);
  ExpectNearPoints(ObjectVertices(*live[0]), std::vector<CFPoint>{{6, 6}, {6, 8}}, kPlacementExact);
  ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{6, 6}, {5, 6}}, kPlacementExact);
  ExpectSettingsBack();
  ExpectUserDefinitionKept();
  ExpectUndoneLevelByLevel(level, 1);
}

TEST_F(MultiCopyCommandsTest, BadAnswersAreRefusedAndChangeNothing) {
  const int level = Level();
  // Nothing is selected yet, so no command may start, and the reason arrives through the prompt
  // line handler in m_warnings.
  m_harness.SendMenuId(CommandIds::kDotX27);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[No Objects are Selected]")));

  AddSelected(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(3, 1), 0, 0, 0, 0));
  Run(QStringLiteral("MC"), {"abc"});
  EXPECT_TRUE(Refused()) << "letters are no base point";
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 0);
  Run(QString(), {"1,1", "\t", "99999"});
  auto* command = static_cast<CSelectionMultiCopyCommand*>(Running());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter Destination Layer >")) << "the layer is asked again";
  // -1 means that no destination layer has been taken. A number out of range and an unknown name
  // must both leave it so, with the prompt still open.
  EXPECT_EQ(command->GetDestinationLayer(), -1);
  Run(QString(), {"NoSuchLayer"});
  EXPECT_EQ(command->GetDestinationLayer(), -1);
  m_harness.PressEscape();
  // Escape works one stage at a time: the first leaves the layer prompt and returns to the offset
  // point, the second ends the command.
  ASSERT_EQ(Running(), command) << "Escape closes the layer prompt only";
  EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter offset point> "));
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before);
  ExpectSettingsBack();
}

TEST_F(MultiCopyCommandsTest, PasteWithMatrixPlacesTheClipboardDrawingOnceTurnedByTheWheel) {
  AddSelected(std::make_unique<CLine>(CFPoint(11, 10), CFPoint(13, 10), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {"10,10"});  // stored relative to the reference point
  for (const auto& object : m_harness.Objects())
    object->SetHighlighted(false);
  // Taken again because the copy to the clipboard and the cleared highlights came after
  // AddSelected made its record.
  m_before = LiveStoredRecords(m_harness.Objects());
  const int level = Level();
  m_harness.SendMenuId(CommandIds::kDotPASTEMATRIX);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Paste with Matrix"));
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  m_harness.Wheel(CFPoint(4, 4), 120, Qt::ControlModifier);
  Run(QString(), {"5,5"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  // The reference point (10,10) makes the stored line run from (1,0) to (3,0). Turned a quarter
  // and placed at (5,5), it runs from (5,6) to (5,8).
  ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{5, 6}, {5, 8}}, 1e-9);
  ExpectSettingsBack();
  ExpectUserDefinitionKept();
  ExpectUndoneLevelByLevel(level, 1);
}

// The profile's paste row places the clipboard drawing once as the plain
// paste does, and ends at once without native data.
TEST_F(MultiCopyCommandsTest, ProfilePastePlacesTheClipboardDrawingOnce) {
  AddSelected(std::make_unique<CLine>(CFPoint(11, 10), CFPoint(13, 10), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {"10,10"});
  for (const auto& object : m_harness.Objects())
    object->SetHighlighted(false);
  m_harness.SendMenuId(CommandIds::kDotPASTEPROFILE);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Paste with Matrix"));
  Run(QString(), {"5,5"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  // Without a wheel turn the stored offsets (1,0) and (3,0) are simply added to (5,5).
  ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{6, 5}, {8, 5}}, 1e-9);
  m_clipboard.Clear();
  m_harness.SendMenuId(CommandIds::kDotPASTEPROFILE);
  EXPECT_EQ(Running(), nullptr) << "no native data: the command ends at once";
  ExpectSettingsBack();
}

TEST_F(MultiCopyCommandsTest, DamagedClipboardDataIsReportedAndNothingIsPasted) {
  AddSelected(std::make_unique<CLine>(CFPoint(11, 10), CFPoint(13, 10), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {"10,10"});
  const QByteArray bytes = ClipboardNativeBytes();
  // Makes sure that half of the data is still a real piece of a drawing, so the first round tests
  // a cut-off drawing and not almost empty data.
  ASSERT_GT(bytes.size(), 40);
  m_before = LiveStoredRecords(m_harness.Objects());
  const int level = Level();
  // One drawing that starts properly and breaks off, and one text that was never a drawing. Both
  // must lead to the same message.
  for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("not a drawing at all")}) {
    auto data = std::make_unique<QMimeData>();
    data->setData(kNativeClipboardMimeType, damaged);
    m_clipboard.Hold(std::move(data));
    // Each round counts its own message boxes, so the one from the round before has to go.
    m_boxes.ClearShown();
    m_harness.SendMenuId(CommandIds::kDotPASTEMATRIX);
    // The point is typed although the paste should have failed, to show that no command is left
    // waiting to place something.
    Run(QString(), {"5,5"});
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    // Only the opening sentence is fixed here; what follows the blank line may differ between the
    // two kinds of damage.
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The clipboard's drawing cannot be pasted.\n\n")))
        << m_boxes.Shown()[0].text.toStdString();
  }
  m_clipboard.Clear();
  m_harness.SendMenuId(CommandIds::kDotPASTEMATRIX);
  EXPECT_EQ(Running(), nullptr) << "no native data: the command ends at once";
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before);
}

TEST_F(MultiCopyCommandsTest, OnlyBareClipboardDrawingNamesOfTheClipboardFolderAreRead) {
  AddSelected(std::make_unique<CLine>(CFPoint(11, 10), CFPoint(13, 10), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {"10,10"});
  // The names below are joined to this path without a separator, so the path has to end in one.
  const QString folder = GetConfiguration()->GetClipboardFolder();
  const QStringList clips = ListClipboardFiles(folder);
  ASSERT_FALSE(clips.isEmpty());
  // A drawing beneath the folder, reachable only through a path in the name.
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("07_Clipboard")));
  // Runs on every way out of the test, a failing ASSERT included, so the inner folder does not
  // stay behind for other tests that list clipboard files.
  const auto removeInner = qScopeGuard([&] { QDir(folder + QStringLiteral("07_Clipboard")).removeRecursively(); });
  // QFile::copy does not overwrite, so a file left from an earlier run would make the copy below
  // fail.
  QFile::remove(folder + QStringLiteral("07_Clipboard/inner.zqd"));
  ASSERT_TRUE(QFile::copy(folder + clips.front() + QStringLiteral(".zqd"),
                          folder + QStringLiteral("07_Clipboard/inner.zqd")))
      << (folder + clips.front()).toStdString();
  m_clipboard.Clear();
  for (const auto& object : m_harness.Objects())
    object->SetHighlighted(false);
  m_before = LiveStoredRecords(m_harness.Objects());
  const int level = Level();

  m_harness.SendMenuId(CommandIds::kDotPASTEMATRIX2);
  auto* paste = dynamic_cast<CPasteWithMatrixMoveCommand*>(Running());
  ASSERT_NE(paste, nullptr);
  EXPECT_EQ(paste->GetPrompt(), QStringLiteral("Pick Clipboard file from side menu> "));
  // Both names lead to drawings that exist, so a missing file cannot be the reason for the
  // refusal. The second even comes back to a listed drawing; it is the path in the name that is
  // not accepted.
  for (const QString& name : {QStringLiteral("07_Clipboard/inner"), QStringLiteral("07_Clipboard/../") + clips.front()}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(paste->LoadClipboardFile(name));
  }
  // The same name typed at the prompt must be refused too. The command keeps running with its
  // earlier drawing and takes the bare name next.
  Run(QString(), {"07_Clipboard/inner"});
  EXPECT_EQ(paste->GetCurrentClip(), clips.front()) << "the first drawing of the list stays loaded";
  Run(QString(), {clips.front(), "3,3"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  // The stored offsets (1,0) and (3,0) added to (3,3).
  ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{4, 3}, {6, 3}}, 1e-9);
  ExpectUndoneLevelByLevel(level, 1);
}

TEST_F(MultiCopyCommandsTest, SpaceStepsThroughTheClipboardDrawingsAndStartsAgainAtTheFirst) {
  AddSelected(std::make_unique<CLine>(CFPoint(11, 10), CFPoint(13, 10), 0, 0, 0, 0));
  Run(QStringLiteral("KC"), {"10,10"});
  // The line is highlighted again so that the second copy has a selection. Another reference point
  // stores a second drawing, which gives the test a list to step through.
  m_harness.Objects()[0]->SetHighlighted(true);
  Run(QStringLiteral("KC"), {"11,10"});
  ASSERT_EQ(Running(), nullptr);
  const QStringList clips = ListClipboardFiles(GetConfiguration()->GetClipboardFolder());
  ASSERT_GE(clips.size(), 2);
  for (const auto& object : m_harness.Objects())
    object->SetHighlighted(false);
  m_harness.SendMenuId(CommandIds::kDotPASTEMATRIX);
  auto* paste = dynamic_cast<CPasteWithMatrixMoveCommand*>(Running());
  ASSERT_NE(paste, nullptr);
  // An empty clip name stands for the desktop clipboard, which is not one of the listed files. The
  // first space therefore moves to the first file.
  EXPECT_TRUE(paste->GetCurrentClip().isEmpty()) << "the desktop clipboard came first";
  // Goes one step past the end to see the list start over. With two files, the three spaces give
  // the first, the second and the first again.
  for (qsizetype i = 0; i <= clips.size(); ++i) {
    m_harness.Type(QStringLiteral(" "));
    EXPECT_EQ(paste->GetCurrentClip(), clips[i % clips.size()]) << "space " << i + 1;
  }
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace multi_copy_commands_test
