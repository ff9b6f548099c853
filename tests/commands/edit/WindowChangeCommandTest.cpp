// The window change on the program harness: a mixed drawing, a window over
// part of it and the typed values; then exactly the objects inside changed,
// one undo level, Undo back to the stored records byte for byte, and Redo.
#include "support/EditExpectations.h"
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/edit/WindowEditBase.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace window_change_command_test {

// t is the ellipse's own parameter, not the polar angle of the point. With centre (8, 7), a = 2
// and b = 1, t = kHalfPi gives (8, 8).
CFPoint OnEllipse(const CFPoint& centre, double a, double b, double t) {
  return {centre.x + a * std::cos(t), centre.y + b * std::sin(t)};
}

// Every kind inside the window (0.5, 0.5) - (16, 13.5), with own colours,
// a by-layer colour and differing widths, then two objects outside it.
constexpr int kInside = 9;
// The order is a rule: the first kInside entries are the ones the window takes, and the two
// outside follow. Each call builds new objects from the same numbers, so a second call serves as
// the untouched reference after a command has run on the first set.
std::vector<std::unique_ptr<CDrawObject>> MixedDrawing() {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(4.0, 2.0), 1, RGB(255, 0, 0), 2, 1));
  // The three points lie on the circle of radius 2 about (5, 3), at 0, 45 and 90 degrees.
  objects.push_back(std::make_unique<CArc>(CFPoint(7.0, 3.0),
                                           CFPoint(5.0 + std::sqrt(2.0), 3.0 + std::sqrt(2.0)),
                                           CFPoint(5.0, 5.0), 1, kColorByLayer, 0, 0));
  objects.push_back(std::make_unique<CCircle>(CFPoint(3.0, 6.0), CFPoint(4.0, 6.0), 2, RGB(0, 0, 255), 1, 0));
  const CFPoint c(8.0, 7.0);
  // The four points are the ends of the axes: (6, 7), (10, 7), (8, 8) and (8, 6).
  objects.push_back(std::make_unique<CEllipse>(OnEllipse(c, 2.0, 1.0, kPi), OnEllipse(c, 2.0, 1.0, 0.0),
                                               OnEllipse(c, 2.0, 1.0, kHalfPi),
                                               OnEllipse(c, 2.0, 1.0, kThreeHalfPi), 1, 0, 0, 0));
  const CFPoint a(12.0, 3.0);
  // After the four axis ends come three points of the curve itself, at the parameters 0.3, 1.0 and
  // 2.0.
  objects.push_back(std::make_unique<CEllArc>(
      OnEllipse(a, 2.0, 1.0, kPi), OnEllipse(a, 2.0, 1.0, 0.0), OnEllipse(a, 2.0, 1.0, kHalfPi),
      OnEllipse(a, 2.0, 1.0, kThreeHalfPi), OnEllipse(a, 2.0, 1.0, 0.3), OnEllipse(a, 2.0, 1.0, 1.0),
      OnEllipse(a, 2.0, 1.0, 2.0), 1, 0, 0, 0));
  objects.push_back(std::make_unique<CBezier>(CFPoint(1.0, 9.0), CFPoint(2.0, 11.0), CFPoint(4.0, 8.0),
                                              CFPoint(5.0, 10.0), 1, 0, 0, 0));
  objects.push_back(std::make_unique<CComplexCurve>(
      std::vector<CFPoint>{{10.0, 9.0}, {11.0, 11.0}, {13.0, 10.0}, {14.0, 12.0}}, 1, kColorByLayer, 0, 0));
  objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 1, 7,
                                                CFSize(1.0, 1.0), 0.0, CFPoint(6.0, 11.0)));
  objects.push_back(std::make_unique<CPointObject>(CFPoint(15.0, 6.0), 1, 0, 0));
  // Outside: a line across the window's right side and a circle beyond it.
  objects.push_back(
      std::make_unique<CLine>(CFPoint(14.0, 12.5), CFPoint(19.0, 12.5), 1, RGB(0, 128, 0), 1, 0));
  objects.push_back(
      std::make_unique<CCircle>(CFPoint(18.0, 3.0), CFPoint(19.0, 3.0), 1, RGB(0, 128, 0), 0, 0));
  return objects;
}

const QStringList kWindow{QStringLiteral("0.5,0.5\r"), QStringLiteral("16,13.5\r")};

// Each run starts on a new harness with the mixed drawing and its records saved in m_before. A
// test notes Level(), types through Run, and then compares the object list with a second
// MixedDrawing and the records with m_before.
class WindowChangeCommandTest : public testing::Test {
protected:
  // Tests with a single run get their drawing here; the table tests call NewHarness again for each
  // case.
  WindowChangeCommandTest() { NewHarness(); }

  void NewHarness() {
    // The old harness is destroyed before the next is built. Assigning the new one directly would
    // have both alive during construction.
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    H().Set(&CConfiguration::Unit, 1);
    H().Set(&CConfiguration::UnitScale, 1.0);
    H().Set(&CConfiguration::ManualEntryMode, 1);
    // The drawing uses more than one layer, and the tests expect the objects on all of them to be
    // taken.
    H().Set(&CConfiguration::AllLayerEdit, 1);
    H().Set(&CConfiguration::Highlight, 1);
    H().Set(&CConfiguration::SnapToGrid, 0);
    // The angle is kept by the class, not by the harness, so a test that ran earlier in the same
    // process could otherwise leave a turned window behind.
    CWindowBaseCommand::ResetStoredWindowAngle();
    for (auto& object : MixedDrawing())
      H().Objects().Add(std::move(object));
    // The objects were put straight into the list, so the document is told that its extents are
    // out of date before the view is set.
    H().Document().InvalidateExtents();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    // Taken last, once the drawing is complete: this is the state that Undo and Escape must lead
    // back to.
    m_before = LiveStoredRecords(H().Objects());
  }

  // "WG", then each key as typed ("\r" where an answer ends with Enter).
  void Run(const QStringList& keys) {
    H().TypeCommand(QStringLiteral("WG"));
    for (const QString& key : keys)
      H().Type(key);
    // Pending events are handled here so that the checks after Run see the finished state.
    H().ProcessEvents();
  }

  bool Idle() { return H().Processor().GetCurrentCommand() == nullptr; }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }

  // levelBefore must be read before the command runs. "OO" is the undo and "UU" the redo, and the
  // level goes up by one, down by one and up again.
  void ExpectOneLevelUndoAndRedo(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore + 1);
    const QByteArray after = LiveStoredRecords(H().Objects());
    // Without this check, a command that changed nothing would also pass the comparison after the
    // undo.
    EXPECT_NE(after, m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  // Objects [0, kInside) were replaced by copies appended in order; the
  // rest stay live and untouched.
  void ExpectInsideChanged(const std::function<void(const CDrawObject&, const CDrawObject&)>& expect) {
    // The replaced objects stay in the list but are erased, so the reference for their old values
    // is built anew.
    const std::vector<std::unique_ptr<CDrawObject>> originals = MixedDrawing();
    const qsizetype count = qsizetype(originals.size());
    // Eleven objects and nine copies make 20. The loop reads up to index count + 8, so a shorter
    // list must stop here; ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(H().Objects().GetSize(), count + kInside);
    for (qsizetype i = 0; i < count; ++i) {
      const CDrawObject& original = *originals[size_t(i)];
      CDrawObject& object = *H().Objects().GetAt(i);
      SCOPED_TRACE(i);
      if (i >= kInside) {
        EXPECT_FALSE(object.IsErased()) << "outside the window";
        EXPECT_EQ(object.GetLayer(), original.GetLayer());
        EXPECT_EQ(object.GetColor(), original.GetColor());
        EXPECT_EQ(object.GetWidth(), original.GetWidth());
        EXPECT_EQ(object.GetDrawLineType(), original.GetDrawLineType());
        continue;
      }
      EXPECT_TRUE(object.IsErased());
      // Copies follow in the order of their sources: the arc at index 1 has its copy at 11 + 1 =
      // 12.
      const CDrawObject& copy = *H().Objects().GetAt(count + i);
      EXPECT_FALSE(copy.IsErased());
      // The objects were selected by the window, and that highlight must not pass to the copies.
      EXPECT_FALSE(copy.IsHighlighted());
      EXPECT_EQ(copy.GetTypeCode(), original.GetTypeCode());
      // Only properties change, so the points are compared for exact equality, without a
      // tolerance.
      EXPECT_EQ(ObjectVertices(copy), ObjectVertices(original));
      expect(original, copy);
    }
  }

  // NewHarness replaces the object behind this reference, so a reference from H() must not be kept
  // across that call.
  ProgramHarness& H() { return *m_harness; }

  std::unique_ptr<ProgramHarness> m_harness;
  QByteArray m_before;
};

struct ChangeCase {
  const char* what;
  QStringList answers;  // after the window; a final Enter accepts
  std::function<void(const CDrawObject& before, const CDrawObject& after)> expect;
};

// What was not given stays as each object had it: the objects differ in
// layer, colour and width, so nothing of theirs is written over.
void ExpectKept(const CDrawObject& before, const CDrawObject& after, bool layer, bool color, bool lineType,
                bool width) {
  // A caller passes false for the property its case has changed and checks that one itself; the
  // layer case, for example, passes false, true, true, true.
  if (layer) {
    EXPECT_EQ(after.GetLayer(), before.GetLayer());
  }
  if (color) {
    EXPECT_EQ(after.GetColor(), before.GetColor());
  }
  if (lineType) {
    EXPECT_EQ(after.GetDrawLineType(), before.GetDrawLineType());
  }
  if (width) {
    EXPECT_EQ(after.GetWidth(), before.GetWidth());
  }
}

// Each answer is a letter that picks the property, then the value ended by Enter. Both the
// property given and those not given are checked on all nine copies.
TEST_F(WindowChangeCommandTest, ChangesExactlyTheObjectsInsideTheWindowInOneUndoLevel) {
  const std::vector<ChangeCase> cases = {
      {"layer",
       {"Y", "5\r"},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_EQ(after.GetLayer(), 5);
         ExpectKept(before, after, false, true, true, true);
       }},
      {"colour",
       {"C", "3\r"},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_EQ(after.GetColorIndex(), 3);
         // The arc and the complex curve start with the by-layer colour, so they too must end up
         // with a colour of their own.
         EXPECT_TRUE(after.HasOwnColor());
         ExpectKept(before, after, true, false, true, true);
       }},
      {"linetype",
       {"T", "2\r"},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_EQ(after.GetDrawLineType(), 2);
         ExpectKept(before, after, true, true, false, true);
       }},
      {"width",
       {"W", "4\r"},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_EQ(after.GetWidth(), 4);
         ExpectKept(before, after, true, true, true, false);
       }},
      {"all four",
       {"Y", "6\r", "C", "2\r", "T", "3\r", "W", "5\r"},
       [](const CDrawObject&, const CDrawObject& after) {
         // All four properties were given, so there is nothing left for ExpectKept to compare.
         EXPECT_EQ(after.GetLayer(), 6);
         EXPECT_EQ(after.GetColorIndex(), 2);
         EXPECT_EQ(after.GetDrawLineType(), 3);
         EXPECT_EQ(after.GetWidth(), 5);
       }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The change of one case would otherwise be the start of the next, and the list would hold
    // more than the 20 objects ExpectInsideChanged counts on.
    NewHarness();
    const int level = Level();
    Run(kWindow + c.answers + QStringList{QStringLiteral("\r")});
    ASSERT_TRUE(Idle());
    ExpectInsideChanged(c.expect);
    ExpectOneLevelUndoAndRedo(level);
  }
}

// A protected layer is refused with a message box; the layer given before
// the refused entry stands.
TEST_F(WindowChangeCommandTest, ProtectedLayerIsRefusedAndTheValueBeforeStands) {
  struct Case {
    const char* what;
    QStringList answers;
    int expectedLayer;  // -1: each keeps its own
  };
  const std::vector<Case> cases = {
      {"refused first: each object keeps its layer", {"Y", "7\r"}, -1},
      {"refused after a layer was given", {"Y", "5\r", "Y", "7\r"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    // Set after NewHarness, because the document and its layer table belong to the harness just
    // made.
    H().Set(&CConfiguration::ActivateProtectedLayers, 1);
    H().Document().GetLayerTable().SetProtected(7, true);
    // The scripted service takes the message box in place of a real one, which would wait for a
    // user. It is declared before the scope that uses it and so is destroyed after it.
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope useBoxes(boxes);
    const int level = Level();
    Run(kWindow + c.answers + QStringList{QStringLiteral("\r")});
    ASSERT_TRUE(Idle());
    // One refusal gives one box. The size is asserted because the next line reads the first entry.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("This layer is protected. Try again."));
    ExpectInsideChanged([&c](const CDrawObject& before, const CDrawObject& after) {
      EXPECT_EQ(after.GetLayer(), c.expectedLayer < 0 ? before.GetLayer() : c.expectedLayer);
      ExpectKept(before, after, c.expectedLayer < 0, true, true, true);
    });
    // Even when the only value was refused, the final Enter replaces the objects and makes a
    // level. The records are not compared here, since in that case no property differs and
    // ExpectOneLevelUndoAndRedo asks for a difference.
    EXPECT_EQ(Level(), level + 1);
  }
}

TEST_F(WindowChangeCommandTest, EscapeChangesNothing) {
  // The cases stop the command at later and later points; the last leaves "5" typed without its
  // Enter.
  const std::vector<std::pair<const char*, QStringList>> cases = {
      {"after the first corner", {QStringLiteral("0.5,0.5\r")}},
      {"after the window", kWindow},
      {"after values were typed", kWindow + QStringList{"C", "3\r", "W", "4\r"}},
      {"with a value pending", kWindow + QStringList{"Y", "5"}},
  };
  for (const auto& [what, keys] : cases) {
    SCOPED_TRACE(what);
    NewHarness();
    const int level = Level();
    Run(keys);
    // If the command had already ended, the Escapes below would prove nothing.
    ASSERT_FALSE(Idle());
    // A pending value is backed out first.
    for (int i = 0; i < 3 && !Idle(); ++i) {
      // More than one Escape may be needed, and the limit of three keeps a command that never ends
      // from hanging the test.
      H().PressEscape();
      H().ProcessEvents();
    }
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
    // The whole list is looked at, so a highlight left over from the window selection shows up on
    // whichever object has it.
    for (const auto& object : H().Objects())
      EXPECT_FALSE(object->IsHighlighted());
  }
}

// A click after the window makes every object of the window look like the
// clicked one, at once and in one level; Enter then writes nothing more.
TEST_F(WindowChangeCommandTest, ClickMatchesTheWindowObjectsToTheClickedObject) {
  const int level = Level();
  Run(kWindow);
  // The point lies on the outside line from (14, 12.5) to (19, 12.5), to the right of the window's
  // edge at 16. That line is entry kInside of MixedDrawing.
  H().Click(CFPoint(18.0, 12.5));
  H().ProcessEvents();
  // The level is there before Enter is typed; the check with the same starting level at the end
  // shows that Enter added no second one.
  EXPECT_EQ(Level(), level + 1);
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  ASSERT_TRUE(Idle());
  // The vector is a temporary that dies with this statement, so the pointer is moved out to keep
  // the line alive.
  const std::unique_ptr<CDrawObject> source = std::move(MixedDrawing()[kInside]);
  ExpectInsideChanged([&source](const CDrawObject& before, const CDrawObject& after) {
    // Each kind takes what it can of the source (a text keeps its own width).
    const std::unique_ptr<CDrawObject> matched = before.Clone();
    // The expected values come from the object's own matching rule, applied to a clone of the
    // original. The layer alone is compared with the source directly.
    matched->MatchProperties(source.get());
    EXPECT_EQ(after.GetLayer(), source->GetLayer());
    EXPECT_EQ(after.GetColor(), matched->GetColor());
    EXPECT_EQ(after.GetWidth(), matched->GetWidth());
    EXPECT_EQ(after.GetDrawLineType(), matched->GetDrawLineType());
  });
  ExpectOneLevelUndoAndRedo(level);
}

}  // namespace window_change_command_test
