// Property change, object move, copy, erase and explode on the program
// harness: the user's picks and typed answers, then the drawing, one undo
// level, Undo back to the stored records byte for byte, and Redo.
#include "support/ProgramHarness.h"
#include "support/EditExpectations.h"

#include "config/FakeConfigServices.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CFlipObjectCommand.h"
#include "util/CommandIds.h"
#include "components/CComponentDefinition.h"
#include "config/DimSettings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLinDim.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CMText.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectContext.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/ContourCurves.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace property_commands_test {

constexpr double kTolerance = 1e-9;

// The parameter t is in radians and the axes lie along x and y. It is the ellipse's own parameter,
// not the angle seen from the centre. With centre (6, 6), a = 2 and b = 1, t = kHalfPi gives (6,
// 7), and t = kHalfPi / 2 gives about (7.41, 6.71).
CFPoint OnEllipse(const CFPoint& centre, double a, double b, double t) {
  return {centre.x + a * std::cos(t), centre.y + b * std::sin(t)};
}

// Holds a factory and not an object, because a test needs equal but separate copies: one is handed
// over to the drawing, another stays outside as the record of how it looked before the edit.
struct KindCase {
  const char* kind;
  std::function<std::unique_ptr<CDrawObject>()> make;
};

// One object of every kind, each alone near the middle of the view; the
// colour is the object's own unless it follows its layer.
const std::vector<KindCase>& Kinds() {
  // Built once and shared by the tests. The order counts: the selection test pairs the i-th live
  // object with the i-th entry here, by index alone.
  static const std::vector<KindCase> kKinds = {
      {"line",
       [] { return std::make_unique<CLine>(CFPoint(4.0, 4.0), CFPoint(8.0, 5.0), 1, RGB(255, 0, 0), 2, 0); }},
      {"arc",
       [] {
         // Three points on the circle of radius 2 about (6, 5), at 0, 45 and 90 degrees. The
         // middle one is off the centre by sqrt(2) both ways, and sqrt(2 + 2) = 2 keeps it on the
         // circle.
         return std::make_unique<CArc>(CFPoint(8.0, 5.0), CFPoint(6.0 + std::sqrt(2.0), 5.0 + std::sqrt(2.0)),
                                       CFPoint(6.0, 7.0), 1, kColorByLayer, 0, 0);
       }},
      {"circle",
       [] {
         return std::make_unique<CCircle>(CFPoint(6.0, 6.0), CFPoint(8.0, 6.0), 1, RGB(0, 0, 255), 0, 0);
       }},
      {"ellipse",
       [] {
         const CFPoint c(6.0, 6.0);
         // The four points are the ends of the two axes, in the order left (4, 6), right (8, 6),
         // top (6, 7), bottom (6, 5).
         return std::make_unique<CEllipse>(OnEllipse(c, 2.0, 1.0, kPi), OnEllipse(c, 2.0, 1.0, 0.0),
                                           OnEllipse(c, 2.0, 1.0, kHalfPi),
                                           OnEllipse(c, 2.0, 1.0, kThreeHalfPi), 1, 0, 0, 0);
       }},
      {"elliptical arc",
       [] {
         const CFPoint c(6.0, 6.0);
         // The four axis ends of the full ellipse come first, as for the whole ellipse above, then
         // three points in rising order along the arc, at the parameters 0.3, 1.0 and 2.0.
         return std::make_unique<CEllArc>(
             OnEllipse(c, 2.0, 1.0, kPi), OnEllipse(c, 2.0, 1.0, 0.0), OnEllipse(c, 2.0, 1.0, kHalfPi),
             OnEllipse(c, 2.0, 1.0, kThreeHalfPi), OnEllipse(c, 2.0, 1.0, 0.3), OnEllipse(c, 2.0, 1.0, 1.0),
             OnEllipse(c, 2.0, 1.0, 2.0), 1, 0, 0, 0);
       }},
      {"bezier",
       [] {
         return std::make_unique<CBezier>(CFPoint(4.0, 5.0), CFPoint(5.0, 7.0), CFPoint(7.0, 4.0),
                                          CFPoint(8.0, 6.0), 1, 0, 0, 0);
       }},
      {"complex curve",
       [] {
         return std::make_unique<CComplexCurve>(
             std::vector<CFPoint>{{4.0, 5.0}, {5.0, 7.0}, {7.0, 6.0}, {8.0, 8.0}}, 1, kColorByLayer, 0, 0);
       }},
      {"text",
       [] {
         return std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 1, 7,
                                            CFSize(1.0, 1.0), 0.0, CFPoint(5.0, 5.0));
       }},
      {"point", [] { return std::make_unique<CPointObject>(CFPoint(6.0, 5.0), 1, 0, 0); }},
  };
  return kKinds;
}

// A polyline of straight spans through the points.
std::unique_ptr<CDrawObject> Polyline(const std::vector<CFPoint>& points, int layer, COLORREF color) {
  // The curve type must be switched after construction. Left as built, a curve through the same
  // points is a fitted one, which the explode test expects to fall into Bezier spans instead of
  // lines.
  auto curve = std::make_unique<CComplexCurve>(points, layer, color, 2, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  return curve;
}

// The live line whose first end lies at that height.
CDrawObject* LiveLineAt(CDrawObjectArray& objects, double y) {
  // The exact comparison of doubles holds because the tests place their lines at whole heights
  // such as 2.0 and 6.0 and look for lines whose height the edit leaves alone. The first match in
  // array order wins; without one the result is null, so callers assert before they use it.
  for (const auto& object : objects) {
    // Erased objects have to be passed over: an edit can replace an object by a changed copy, and
    // the erased original still sits in the array at the same height.
    if (!object->IsErased() && object->Vertex(0).y == y)
      return object.get();
  }
  return nullptr;
}

// Returns a snapshot in array order. The pointers stay owned by the array, so tests take a new
// list after a command has run and do not go on with the old one.
std::vector<CDrawObject*> Live(CDrawObjectArray& objects) {
  std::vector<CDrawObject*> live;
  for (const auto& object : objects) {
    if (!object->IsErased())
      live.push_back(object.get());
  }
  return live;
}

// The usual path of a test is AddObjects, which also records the state before the edit, then
// Level(), then the typed command and its picks, then ExpectOneLevelUndoAndRedo, which compares
// with both recorded values. Tests that loop over cases call NewHarness first, so that undo levels
// and objects of one case do not reach the next.
class PropertyCommandsTest : public testing::Test {
protected:
  PropertyCommandsTest() { NewHarness(); }

  void NewHarness() {
    // The old harness has to be gone before the next is built. Assigning the new one directly
    // would construct it while the old one still exists, and two would be alive at once.
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    // The settings are written again for each harness so that a test does not lean on defaults.
    // With the grid snap off, a click counts at the point given and is not pulled to a grid point.
    H().Set(&CConfiguration::Unit, 1);
    H().Set(&CConfiguration::UnitScale, 1.0);
    H().Set(&CConfiguration::ManualEntryMode, 1);
    H().Set(&CConfiguration::AllLayerEdit, 1);
    H().Set(&CConfiguration::Highlight, 1);
    H().Set(&CConfiguration::SnapToGrid, 0);
  }

  // The objects join the drawing as a loaded drawing's do; the view shows them.
  void AddObjects(std::vector<std::unique_ptr<CDrawObject>> objects, bool selected) {
    for (auto& object : objects) {
      // The highlight mark is the selection here: commands that work on the selection, such as CG
      // and EX, find their objects by it. Tests that pick with a click pass false.
      object->SetHighlighted(selected);
      H().Objects().Add(std::move(object));
    }
    // The objects went straight into the array without a transaction, so no undo level arises from
    // them, and the extents have to be marked stale by hand.
    H().Document().InvalidateExtents();
    // The view spans 20 by 15 units, and the test objects and picks lie inside it. A click at (15,
    // 12) is therefore a valid point in the view that simply hits nothing.
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    // Taken last, when the whole set is in the drawing; a later undo is measured against exactly
    // these bytes.
    m_before = StoredRecordsUnhighlighted();
  }

  QByteArray StoredRecordsUnhighlighted() {
    // The marks are put aside, cleared for the time of the snapshot and then restored, so that a
    // selected and an unselected drawing with the same content compare equal while the selection
    // itself stays as it was.
    std::vector<bool> marks;
    for (const auto& object : H().Objects()) {
      marks.push_back(object->IsHighlighted());
      object->SetHighlighted(false);
    }
    QByteArray bytes = LiveStoredRecords(H().Objects());
    // The index follows the same array order as the first loop. Nothing is added or removed in
    // between, so mark i belongs to object i again.
    size_t i = 0;
    for (const auto& object : H().Objects())
      object->SetHighlighted(marks[i++]);
    return bytes;
  }

  // Each answer followed by Enter; a single letter goes without one.
  void Answer(const QStringList& answers) {
    // For {"Y", "5", ""} the keys are Y, 5, Enter, Enter. The letter acts at once, the digit needs
    // its Enter although it is one character too, and an empty string is a bare Enter. An Enter
    // after the letter would already answer the next question.
    for (const QString& answer : answers)
      H().Type(answer.size() == 1 && answer.at(0).isLetter() ? answer : answer + QLatin1Char('\r'));
    H().ProcessEvents();
  }

  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  // The processor holds no command, which means the last one ended by itself or was cancelled.
  // Tests assert this before they look at the drawing, since a command still waiting may not have
  // committed its work.
  bool Idle() { return H().Processor().GetCurrentCommand() == nullptr; }

  // One level more than before; Undo gives the stored records back byte for
  // byte, Redo those of the edit.
  void ExpectOneLevelUndoAndRedo(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore + 1);
    // Taken with the highlight marks as the edit left them, and compared in the same raw form
    // after the redo.
    const QByteArray after = LiveStoredRecords(H().Objects());
    // Without this check an edit that opened a level but changed nothing would pass the undo and
    // redo comparisons as well.
    EXPECT_NE(after, m_before);
    // OO undoes one level and UU redoes it. Both go through the typed command, so the user's route
    // is tested along with the undo manager.
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    // The expected bytes were taken without marks, while objects brought back by the undo may
    // still carry the selection they had, so this side is stripped of marks too.
    EXPECT_EQ(StoredRecordsUnhighlighted(), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  // Looks the harness up at each use. A reference kept across NewHarness would point to the
  // destroyed one.
  ProgramHarness& H() { return *m_harness; }

  std::unique_ptr<ProgramHarness> m_harness;
  // Set by AddObjects. A test that changes the drawing by another route before its command has to
  // take this snapshot again, or the undo would be compared with the wrong state.
  QByteArray m_before;
};

// ---- Property changes

struct ChangeCase {
  const char* what;
  QStringList answers;  // after the code; the final Enter accepts
  // Receives an untouched twin of the object and the edited object from the drawing, so a case can
  // state both what changed and what had to stay.
  std::function<void(const CDrawObject& before, const CDrawObject& after)> expect;
};

// In the answers a letter chooses the property and the text after it is the new value: Y layer, C
// colour, T linetype, W width. B leads to the by-layer switches, where C means the colour's
// switch; the empty answer leaves them again.
const std::vector<ChangeCase>& SelectionChangeCases() {
  static const std::vector<ChangeCase> kCases = {
      {"layer: colours, linetypes and widths stay as each object had them",
       {"Y", "5"},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_EQ(after.GetLayer(), 5);
         EXPECT_EQ(after.HasOwnColor(), before.HasOwnColor());
         // An index is compared only for an object with a colour of its own. One that follows its
         // layer has just moved to another layer and has no own index to keep.
         if (before.HasOwnColor()) {
           EXPECT_EQ(after.GetColorIndex(), before.GetColorIndex());
         }
         EXPECT_EQ(after.GetWidth(), before.GetWidth());
       }},
      {"colour",
       {"C", "3"},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_EQ(after.GetColorIndex(), 3);
         EXPECT_EQ(after.GetLayer(), before.GetLayer());
       }},
      {"linetype and width",
       {"T", "2", "W", "4"},
       [](const CDrawObject&, const CDrawObject& after) {
         EXPECT_EQ(after.GetDrawLineType(), 2);
         EXPECT_EQ(after.GetWidth(), 4);
       }},
      {"colour by layer switched on, the rest left",
       {"B", "C", ""},
       [](const CDrawObject& before, const CDrawObject& after) {
         EXPECT_TRUE(after.IsColorByLayer());
         // The width switch shows that the letter C turned on the colour alone and did not take
         // its neighbours along.
         EXPECT_FALSE(after.IsWidthByLayer());
         EXPECT_EQ(after.GetLayer(), before.GetLayer());
       }},
  };
  return kCases;
}

TEST_F(PropertyCommandsTest, SelectionChangeOfEveryKindInOneUndoLevel) {
  for (const ChangeCase& c : SelectionChangeCases()) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    std::vector<std::unique_ptr<CDrawObject>> originals;
    for (const KindCase& kind : Kinds()) {
      objects.push_back(kind.make());
      // The twin comes from the same factory but never enters the drawing, so it keeps the values
      // from before the edit.
      originals.push_back(kind.make());
    }
    AddObjects(std::move(objects), true);
    const int level = Level();
    H().TypeCommand(QStringLiteral("CG"));
    Answer(c.answers);
    // The bare Enter that accepts the changes. It is kept out of the case table, so a case lists
    // only the answers that choose and set values.
    Answer({QString()});
    ASSERT_TRUE(Idle());
    const std::vector<CDrawObject*> live = Live(H().Objects());
    ASSERT_EQ(live.size(), originals.size());
    // Pairing by index relies on the live objects coming out in the order in which they went in;
    // the size check above keeps both lists equally long.
    for (size_t i = 0; i < live.size(); ++i) {
      SCOPED_TRACE(Kinds()[i].kind);
      // The command takes the selection with it: its objects end up unmarked.
      EXPECT_FALSE(live[i]->IsHighlighted());
      c.expect(*originals[i], *live[i]);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// Writing the shared values again must keep a colour that follows the layer
// as it is, and must not give objects of differing colours one colour.
TEST_F(PropertyCommandsTest, DrawingChangeKeepsByLayerAndDifferingColours) {
  struct Case {
    const char* what;
    std::vector<COLORREF> colors;
  };
  const std::vector<Case> cases = {
      {"all by layer", {kColorByLayer, kColorByLayer}},
      {"by layer beside an own colour", {kColorByLayer, RGB(0, 255, 0)}},
      {"two own colours", {RGB(255, 0, 0), RGB(0, 0, 255)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    double y = 2.0;
    for (COLORREF color : c.colors) {
      // The lines lie at heights 2 and 4 and differ only in their colour, the value that must
      // survive the change of layer.
      objects.push_back(std::make_unique<CLine>(CFPoint(2.0, y), CFPoint(8.0, y), 1, color, 0, 0));
      y += 2.0;
    }
    AddObjects(std::move(objects), false);
    const int level = Level();
    H().TypeCommand(QStringLiteral("DG"));
    // The keys are Y, 6, Enter and a last Enter that accepts. Nothing is selected, because this
    // command works on the whole drawing.
    Answer({"Y", "6", ""});
    ASSERT_TRUE(Idle());
    const std::vector<CDrawObject*> live = Live(H().Objects());
    ASSERT_EQ(live.size(), c.colors.size());
    for (size_t i = 0; i < live.size(); ++i) {
      EXPECT_EQ(live[i]->GetLayer(), 6);
      // Compares the raw colour value, so the by-layer marker itself has to survive. A colour that
      // merely looks the same because it was taken over from the layer would fail.
      EXPECT_EQ(live[i]->GetColor(), c.colors[i]);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// A dimension's part overrides would hide a new colour or width; multi-line
// text carries the change into its runs.
TEST_F(PropertyCommandsTest, SelectionChangeReachesDimensionPartsAndTextRuns) {
  struct Case {
    const char* what;
    QStringList answers;
    bool partColorsKept;
    bool partWidthsKept;
  };
  const std::vector<Case> cases = {
      {"a new colour clears the part colours only", {"C", "3"}, false, true},
      {"the same colour with a part of another colour clears them too", {"C", "2"}, false, true},
      {"a new width clears the part widths", {"W", "4"}, true, false},
      {"the layer leaves both", {"Y", "5"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    auto dimension = std::make_unique<CLinDim>();
    dimension->SetVertex(0, CFPoint(2.0, 2.0));
    dimension->SetVertex(1, CFPoint(8.0, 2.0));
    dimension->SetVertex(2, CFPoint(5.0, 4.0));
    // The settings are edited in a local object and handed back, for only SetDimSettings brings
    // them into the dimension. Part 2 gets a colour and part 1 a width, each with its flag, so the
    // cases can tell whether one kind of override was cleared without the other.
    DimSettings settings = dimension->GetDimSettings();
    settings.PartColorSet[2] = 1;
    settings.PartColor[2] = 5;
    settings.PartWidthSet[1] = 1;
    settings.PartWidth[1] = 3;
    dimension->SetDimSettings(settings);
    // The dimension's own colour is already 2 while one part has 5. The case that sets colour 2
    // therefore leaves the dimension's index as it is, yet must still clear the part, so equal
    // values must not be taken for nothing to do.
    dimension->SetColorIndex(2);
    // Both runs start with colour 2. The case with colour 3 shows that the change goes down to the
    // pieces and does not stop at the text object that holds them.
    CDrawObjectArray runs;
    runs.Add(std::make_unique<CTextLine>(QStringLiteral("ab"), QStringLiteral("MAIN"), 1, 2, CFSize(0.5, 0.5),
                                         0.0, CFPoint(2.0, 8.0)));
    runs.Add(std::make_unique<CTextLine>(QStringLiteral("cd"), QStringLiteral("MAIN"), 1, 2, CFSize(0.5, 0.5),
                                         0.0, CFPoint(2.0, 7.0)));
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::move(dimension));
    objects.push_back(std::make_unique<CMText>(std::move(runs), CFRect(2.0, 6.0, 6.0, 9.0)));
    AddObjects(std::move(objects), true);
    const int level = Level();
    H().TypeCommand(QStringLiteral("CG"));
    Answer(c.answers);
    Answer({QString()});
    ASSERT_TRUE(Idle());
    const std::vector<CDrawObject*> live = Live(H().Objects());
    ASSERT_EQ(live.size(), 2u);
    DimSettings after = live[0]->AsDimension()->GetDimSettings();
    EXPECT_EQ(after.IsPartColorSet(2), c.partColorsKept);
    EXPECT_EQ(after.IsPartWidthSet(1), c.partWidthsKept);
    // The cast rests on the order of insertion, dimension first and text second, which the change
    // has to keep.
    const auto* text = static_cast<const CMText*>(live[1]);
    if (c.answers.front() == QLatin1String("C")) {
      // Each case here has exactly one letter and one value, so the last answer is the new colour:
      // {"C", "3"} gives 3.
      const int color = c.answers.back().toInt();
      EXPECT_EQ(live[0]->GetColorIndex(), color);
      EXPECT_EQ(text->GetColorIndex(), color);
      for (CDrawObject* run : text->GetPieces())
        EXPECT_EQ(run->GetColorIndex(), color);
    }
    if (c.answers.front() == QLatin1String("Y")) {
      EXPECT_EQ(live[0]->GetLayer(), 5);
      EXPECT_EQ(text->GetLayer(), 5);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// The same command has two ways on after the first pick. Typed answers set values directly, while
// a click on a second object copies that object's values to the first.
TEST_F(PropertyCommandsTest, ObjectChangeAppliesValuesOrMatchesAnotherObject) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0), 1, RGB(255, 0, 0), 1, 0));
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 6.0), CFPoint(8.0, 6.0), 4, RGB(0, 0, 255), 3, 0));
  AddObjects(std::move(objects), false);
  int level = Level();
  H().TypeCommand(QStringLiteral("OG"));
  H().Click(CFPoint(5.0, 2.0));
  // Width 7 is typed with its Enter, then the bare Enter accepts.
  Answer({"W", "7", ""});
  ASSERT_TRUE(Idle());
  ASSERT_EQ(Live(H().Objects()).size(), 2u);
  ASSERT_NE(LiveLineAt(H().Objects(), 2.0), nullptr);
  EXPECT_EQ(LiveLineAt(H().Objects(), 2.0)->GetWidth(), 7);
  EXPECT_EQ(LiveLineAt(H().Objects(), 2.0)->GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(LiveLineAt(H().Objects(), 6.0)->GetWidth(), 3) << "the other line is untouched";
  ExpectOneLevelUndoAndRedo(level);

  // Matching: the picked line takes the layer, colour and width of the second.
  NewHarness();
  // The vector was moved from above, and clearing it gives it a known empty state before it is
  // filled again.
  objects.clear();
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0), 1, RGB(255, 0, 0), 1, 0));
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 6.0), CFPoint(8.0, 6.0), 4, RGB(0, 0, 255), 3, 0));
  AddObjects(std::move(objects), false);
  level = Level();
  H().TypeCommand(QStringLiteral("OG"));
  H().Click(CFPoint(5.0, 2.0));
  // The first click named the line to change, this one names the line to copy from. The match is
  // applied by this click; Escape then only leaves the command, and the checks below show that the
  // change stays.
  H().Click(CFPoint(5.0, 6.0));
  H().PressEscape();
  H().ProcessEvents();
  ASSERT_TRUE(Idle());
  ASSERT_EQ(Live(H().Objects()).size(), 2u);
  const CDrawObject* matched = LiveLineAt(H().Objects(), 2.0);
  ASSERT_NE(matched, nullptr);
  EXPECT_EQ(matched->GetLayer(), 4);
  EXPECT_EQ(matched->GetColor(), RGB(0, 0, 255));
  EXPECT_EQ(matched->GetWidth(), 3);
  ExpectOneLevelUndoAndRedo(level);
}

TEST_F(PropertyCommandsTest, ByLayerAllTogglesAllThreeTogether) {
  struct Case {
    const char* what;
    // Typed after B has led to the by-layer switches. A looks at the three switches together: if
    // at least one is off it turns all on, otherwise all off. With only the colour on, {"C", "A"}
    // ends with three on; inverting each by itself would have turned the colour off.
    QStringList letters;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"from off: all on", {"A"}, true},
      {"all on: all off", {"A", "A"}, false},
      {"one on: all on", {"C", "A"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0), 1, RGB(255, 0, 0), 1, 0));
    AddObjects(std::move(objects), true);
    H().TypeCommand(QStringLiteral("CG"));
    Answer({"B"});
    Answer(c.letters);
    // Two Enters are needed: the first leaves the by-layer switches, the second accepts the
    // change.
    Answer({"", ""});
    ASSERT_TRUE(Idle());
    const std::vector<CDrawObject*> live = Live(H().Objects());
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->IsColorByLayer(), c.expected);
    EXPECT_EQ(live[0]->IsLineTypeByLayer(), c.expected);
    EXPECT_EQ(live[0]->IsWidthByLayer(), c.expected);
  }
}

// ---- Object move, copy and erase by pick

struct PickCase {
  const char* what;
  const char* code;
  std::vector<CFPoint> pointsAfterPick;  // clicks after the click on the object
  QStringList answers;
  // One entry for each object that must be live afterwards, in array order; an empty list means
  // nothing is left. Moving from (2, 1) to (5, 3) gives (3, 2). Copying from (1, 1) to (2, 1.5)
  // steps by (1, 0.5), so three copies lie at one, two and three steps, and (0, 0) is the original
  // that stays.
  std::vector<CFPoint> offsets;  // where the live objects lie from the original
};

TEST_F(PropertyCommandsTest, ObjectMoveCopyAndEraseOfEveryKindByPick) {
  const std::vector<PickCase> cases = {
      {"move", "OM", {{2.0, 1.0}, {5.0, 3.0}}, {}, {{3.0, 2.0}}},
      {"copy three times",
       "OC",
       {{1.0, 1.0}, {2.0, 1.5}},
       {"3"},
       {{0.0, 0.0}, {1.0, 0.5}, {2.0, 1.0}, {3.0, 1.5}}},
      {"erase", "OE", {}, {}, {}},
  };
  for (const PickCase& c : cases) {
    for (const KindCase& kind : Kinds()) {
      SCOPED_TRACE(std::string(c.what) + " " + kind.kind);
      NewHarness();
      std::vector<std::unique_ptr<CDrawObject>> objects;
      objects.push_back(kind.make());
      AddObjects(std::move(objects), false);
      const std::unique_ptr<CDrawObject> original = kind.make();
      CFPoint on;
      // The click goes to the point this call writes into its second argument and not to the
      // vertex, since a vertex need not lie on what is drawn, and a pick there could miss.
      original->DistanceToPoint(original->Vertex(0), on);
      const int level = Level();
      H().TypeCommand(QString::fromLatin1(c.code));
      H().Click(on);
      for (const CFPoint& p : c.pointsAfterPick)
        H().Click(p);
      // Only the copy has an answer, its count. For move and erase the list is empty, and the call
      // just lets pending events run.
      Answer(c.answers);
      ASSERT_TRUE(Idle());
      const std::vector<CDrawObject*> live = Live(H().Objects());
      ASSERT_EQ(live.size(), c.offsets.size());
      const std::vector<CFPoint> source = ObjectVertices(*original);
      for (size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<CFPoint> expected;
        for (const CFPoint& p : source)
          expected.emplace_back(p.x + c.offsets[i].x, p.y + c.offsets[i].y);
        // Compared as a set of points, so an edit may hand back the vertices in another order.
        ExpectSamePointSet(ObjectVertices(*live[i]), expected);
        EXPECT_FALSE(live[i]->IsHighlighted());
      }
      ExpectOneLevelUndoAndRedo(level);
    }
  }
}

// "F" mirrors the start point through the foot of the perpendicular from the
// object's centre (4, 6) onto the line from the start (2, 2) to the cursor
// (8, 2): the start becomes (6, 2), so the line moves by 2 instead of 6.
TEST_F(PropertyCommandsTest, ObjectMoveFlipsItsOriginPoint) {
  struct Case {
    const char* what;
    const char* letters;
    // The distance from the start point in force to the click at x = 8: 8 - 2 = 6 as picked, 8 - 6
    // = 2 after one flip. A second flip mirrors (6, 2) back to (2, 2) and gives 6 again.
    double dx;
  };
  const std::vector<Case> cases = {
      {"as picked", "", 6.0}, {"flipped", "F", 2.0}, {"flipped back", "FF", 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 6.0), CFPoint(6.0, 6.0)));
    AddObjects(std::move(objects), false);
    const int level = Level();
    H().TypeCommand(QStringLiteral("OM"));
    H().Click(CFPoint(4.0, 6.0));
    H().Click(CFPoint(2.0, 2.0));
    // The cursor has to be at the target before F is typed, because the flip mirrors about a foot
    // on the line from the start to the cursor.
    H().MoveTo(CFPoint(8.0, 2.0));
    if (*c.letters)
      H().Type(QString::fromLatin1(c.letters));
    H().Click(CFPoint(8.0, 2.0));
    ASSERT_TRUE(Idle());
    const std::vector<CDrawObject*> live = Live(H().Objects());
    ASSERT_EQ(live.size(), 1u);
    // The points come from clicks in the view, so the result is compared within 0.01 and not
    // exactly.
    EXPECT_NEAR(live[0]->Vertex(0).x, 2.0 + c.dx, 0.01);
    EXPECT_NEAR(live[0]->Vertex(1).x, 6.0 + c.dx, 0.01);
    EXPECT_NEAR(live[0]->Vertex(0).y, 6.0, 0.01);
    ExpectOneLevelUndoAndRedo(level);
  }
}

TEST_F(PropertyCommandsTest, PickingNothingChangesNothing) {
  // Move, copy, erase, change and explode, each with a click that hits no object.
  for (const char* code : {"OM", "OC", "OE", "OG", "OX"}) {
    SCOPED_TRACE(code);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
    AddObjects(std::move(objects), false);
    const int level = Level();
    H().TypeCommand(QString::fromLatin1(code));
    H().Click(CFPoint(15.0, 12.0));
    // A miss does not end these commands for certain, so Escape brings them to their end before
    // the state is compared.
    H().PressEscape();
    H().ProcessEvents();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

TEST_F(PropertyCommandsTest, EraseLastTakesTheLastLiveObject) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 4.0), CFPoint(8.0, 4.0)));
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 6.0), CFPoint(8.0, 6.0)));
  AddObjects(std::move(objects), false);
  // The last entry of the array is now erased while still in its place. The command has to skip it
  // and take the line at height 4, so that only the one at height 2 is left.
  H().Objects()[2]->MarkErased(1);
  // The snapshot made by AddObjects still counted the third line as live. The undo must bring back
  // two lines, so the state is recorded again here.
  m_before = LiveStoredRecords(H().Objects());
  const int level = Level();
  H().TypeCommand(QStringLiteral("EL"));
  const std::vector<CDrawObject*> live = Live(H().Objects());
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->Vertex(0).y, 2.0);
  ExpectOneLevelUndoAndRedo(level);
}

TEST_F(PropertyCommandsTest, FlipMirrorsATextAndKeepsALineInOneChangeLevel) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 1, 7,
                                                CFSize(1.0, 1.0), 0.0, CFPoint(5.0, 5.0)));
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
  AddObjects(std::move(objects), false);
  const int level = Level();
  // The command is driven directly, without a typed code: it is attached to the processor by hand
  // and its pick handler is called for each object with a default point.
  CFlipObjectCommand flip;
  flip.AttachToProcessor(H().Processor());
  // The loop runs over a snapshot because each flip replaces its object in the drawing; walking
  // the live array itself would meet the new copies as well.
  for (CDrawObject* object : Live(H().Objects()))
    EXPECT_TRUE(flip.OnObjectPicked(object, CFPoint()).IsDone());
  const std::vector<CDrawObject*> live = Live(H().Objects());
  ASSERT_EQ(live.size(), 2u);
  CTextLine* text = nullptr;
  for (CDrawObject* object : live)
    text = text ? text : dynamic_cast<CTextLine*>(object);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(LiveLineAt(H().Objects(), 2.0), nullptr);
  // A mirrored text is stored as a negative character width: it started at 1.0 and must now be
  // below zero.
  EXPECT_LT(text->GetSettings().CharSize.cx, 0.0);
  // Two picks give two levels. The line looks the same after its flip, but its pick still counts
  // as a level of its own.
  EXPECT_EQ(Level(), level + 2);
}

// ---- The hidden forms on the object the processor holds

// Typed as the user would, in the C locale.
QString PointText(const CFPoint& p) {
  // Seventeen significant digits bring a double back exactly when it is read again. The decimal
  // sign has to be a point, since the comma separates x from y: (7, 6) becomes "7,6".
  return QString::number(p.x, 'g', 17) + QLatin1Char(',') + QString::number(p.y, 'g', 17);
}

// Move by a typed offset point, erase and flip, each on every kind of object,
// without a click: the processor's object is taken at the start.
TEST_F(PropertyCommandsTest, HiddenFormsActOnTheProcessorsObjectOfEveryKind) {
  using namespace CommandIds;
  const CFPoint offset(3.0, 2.0);
  for (const quint32 id : {kDotCONXMV, kDotCONXER, kDotCONXFP}) {
    for (const KindCase& kind : Kinds()) {
      SCOPED_TRACE(std::to_string(id) + " " + kind.kind);
      NewHarness();
      std::vector<std::unique_ptr<CDrawObject>> objects;
      objects.push_back(kind.make());
      AddObjects(std::move(objects), false);
      CDrawObject* held = Live(H().Objects())[0];
      // Read before the command starts, as the offset point typed later is built from this vertex.
      const CFPoint first = held->Vertex(0);
      const int level = Level();
      // The object must be set before the menu id is sent, because the hidden form takes it at its
      // start.
      H().Processor().SetCurrentObject(held);
      ASSERT_TRUE(H().SendMenuId(id));
      H().ProcessEvents();
      if (id == kDotCONXMV) {
        ASSERT_FALSE(Idle()) << "the offset point is asked for";
        EXPECT_TRUE(H().Processor().GetPromptText().startsWith(QStringLiteral("Select offset point> ")));
        // The move is measured from the object's first vertex, so the typed point is that vertex
        // plus the offset. For the line starting at (4, 4) the text is "7,6", and the line moves
        // by (3, 2).
        Answer({PointText(CFPoint(first.x + offset.x, first.y + offset.y))});
      }
      ASSERT_TRUE(Idle());
      // The processor lets go of the object once the command is over, so a following hidden
      // command cannot act on it again.
      EXPECT_EQ(H().Processor().GetCurrentObject(), nullptr);
      const std::vector<CDrawObject*> live = Live(H().Objects());
      if (id == kDotCONXER) {
        EXPECT_TRUE(live.empty());
        ExpectOneLevelUndoAndRedo(level);
        continue;
      }
      ASSERT_EQ(live.size(), 1u);
      // The old pointer is only compared here and not followed.
      EXPECT_NE(live[0], held) << "a changed copy replaces the object";
      EXPECT_FALSE(live[0]->IsHighlighted());
      if (id == kDotCONXMV) {
        std::vector<CFPoint> expected;
        // A fresh twin supplies the original vertices.
        for (const CFPoint& p : ObjectVertices(*kind.make()))
          expected.emplace_back(p.x + offset.x, p.y + offset.y);
        ExpectSamePointSet(ObjectVertices(*live[0]), expected);
        ExpectOneLevelUndoAndRedo(level);
      } else if (auto* text = dynamic_cast<CTextLine*>(live[0])) {
        EXPECT_LT(text->GetSettings().CharSize.cx, 0.0);
        ExpectOneLevelUndoAndRedo(level);
      } else {
        // Only texts flip: the copy equals the object, in a change level still.
        EXPECT_EQ(Level(), level + 1);
        EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
      }
    }
  }
}

// With nothing held, move and erase say so and ask for the object as their
// picking forms do; flip has no pick and ends. The drawing stays as it was.
TEST_F(PropertyCommandsTest, HiddenFormsWithoutAnObjectSaySoAndChangeNothing) {
  using namespace CommandIds;
  struct Case {
    quint32 id;
    const char* warning;
    const char* prompt;  // empty: the command ended
  };
  const std::vector<Case> cases = {
      {kDotCONXMV, "[Object not found, please try again.]", "Select object to move> "},
      {kDotCONXER, "[Object not found, please try again.]", "Select object to erase> "},
      {kDotCONXFP, "[No object to flip - Command aborted]", ""},
  };
  FakeConfigServices services;
  FakeServicesScope servicesScope(services);
  QStringList warnings;
  // The handler collects each prompt line in the local list, so a test can read what the user
  // would have been told.
  const PromptLineFn previous = SetPromptLineHandler([&warnings](const QString& text) { warnings << text; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    NewHarness();
    // The warning must be neither suppressed nor sent elsewhere, or the handler would not see it.
    // The settings belong to the harness and are therefore written again after each NewHarness.
    H().Set(&CConfiguration::WarningBeep, 0);
    H().Set(&CConfiguration::WarningsSuppressed, 0);
    H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
    AddObjects(std::move(objects), false);
    const int level = Level();
    // Drops lines that came from the setup, since the check below expects exactly one warning.
    warnings.clear();
    ASSERT_TRUE(H().SendMenuId(c.id));
    H().ProcessEvents();
    EXPECT_EQ(warnings, QStringList{QString::fromLatin1(c.warning)});
    if (*c.prompt) {
      ASSERT_FALSE(Idle());
      EXPECT_EQ(H().Processor().GetPromptText(), QString::fromLatin1(c.prompt));
      H().PressEscape();
      H().ProcessEvents();
    }
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
  // Puts the earlier handler back, because the one set above refers to the local list of this
  // test.
  SetPromptLineHandler(previous);
}

// The processor never hands out an object that left the drawing, nor keeps
// one past the command it was held for.
TEST_F(PropertyCommandsTest, ProcessorDropsItsObjectWhenItGoesOrItsCommandEnds) {
  struct Case {
    const char* what;
    // Brings the held object to its end in one particular way. It gets the pointer as an argument,
    // and the cases in which the object may be deleted leave that argument unnamed and unused.
    std::function<void(ProgramHarness&, CDrawObject*)> act;
  };
  const std::vector<Case> cases = {
      {"erased",
       [](ProgramHarness& h, CDrawObject* object) {
         DrawingTransaction erase = h.Document().BeginTransaction(kUndoErase);
         erase.Erase(object);
         erase.Commit();
       }},
      {"erased, then back by an undo: it left the drawing once",
       [](ProgramHarness& h, CDrawObject* object) {
         DrawingTransaction erase = h.Document().BeginTransaction(kUndoErase);
         erase.Erase(object);
         erase.Commit();
         h.Document().UndoLastLevel(false);
         // Proves that the object is live again. Only then does the later null check show that the
         // processor forgot it for good and does not pick it up again with the undo.
         ASSERT_FALSE(object->IsErased());
       }},
      {"its drawing undone", [](ProgramHarness& h, CDrawObject*) { h.Document().UndoLastLevel(false); }},
      {"undone, then deleted by a new level",
       [](ProgramHarness& h, CDrawObject*) {
         h.Document().UndoLastLevel(false);
         // A new level after an undo discards what could have been redone, and with it the undone
         // line. A pointer still held by the processor would now lead to a deleted object.
         DrawingTransaction add = h.Document().BeginTransaction(kUndoAdd);
         add.Add(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
         add.Commit();
       }},
      {"the move started for it cancelled",
       [](ProgramHarness& h, CDrawObject*) {
         h.SendMenuId(CommandIds::kDotCONXMV);
         h.ProcessEvents();
         h.PressEscape();
         h.ProcessEvents();
       }},
      {"the pick started for it ended",
       [](ProgramHarness& h, CDrawObject*) {
         // The picking form is started with an object held. Even though it is cancelled without a
         // pick, the held object must not outlive it.
         h.TypeCommand(QStringLiteral("OE"));
         h.PressEscape();
         h.ProcessEvents();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    // The line enters through a transaction and not through AddObjects, because some cases need an
    // undo level that takes it away again.
    DrawingTransaction add = H().Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
    add.Commit();
    CDrawObject* held = Live(H().Objects())[0];
    H().Processor().SetCurrentObject(held);
    // Shows that the processor really held the object, so that the null found after the action
    // means something.
    ASSERT_EQ(H().Processor().GetCurrentObject(), held);
    c.act(H(), held);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(H().Processor().GetCurrentObject(), nullptr);
    // The hidden erase then finds nothing to take.
    m_before = LiveStoredRecords(H().Objects());
    const int level = Level();
    // If the processor still had the object, this would erase it and raise the level. With nothing
    // held it asks for a pick, which Escape ends.
    H().SendMenuId(CommandIds::kDotCONXER);
    H().PressEscape();
    H().ProcessEvents();
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

// Undo while the hidden move waits for its offset point takes the object
// away: the offset click then changes nothing.
TEST_F(PropertyCommandsTest, HiddenMoveAfterAnUndoOfItsObjectChangesNothing) {
  H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  // This is the first and only level, so the undo below has to bring the count back to 0.
  DrawingTransaction add = H().Document().BeginTransaction(kUndoAdd);
  add.Add(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
  add.Commit();
  H().Processor().SetCurrentObject(Live(H().Objects())[0]);
  ASSERT_TRUE(H().SendMenuId(CommandIds::kDotCONXMV));
  H().ProcessEvents();
  // The undo is typed while the move still waits for its point, which takes the line from under
  // the running command.
  H().TypeCommand(QStringLiteral("OO"));
  ASSERT_EQ(Level(), 0);
  // Recorded after the undo, when no line is live, so a line that the click brought back or added
  // would show up as a difference.
  m_before = LiveStoredRecords(H().Objects());
  H().Click(CFPoint(5.0, 5.0));
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
}

// ---- Explode

struct ExplodeCase {
  const char* what;
  std::function<std::unique_ptr<CDrawObject>()> make;
  CFPoint pick;
  int pieces;  // 0: nothing explodes
  // Type code expected of each piece; not looked at when the number of pieces is 0.
  int pieceType;
};

TEST_F(PropertyCommandsTest, ObjectExplodeReplacesTheObjectByItsPieces) {
  const CFPoint c(6.0, 6.0);
  const std::vector<ExplodeCase> cases = {
      {"open polyline",
       [] {
         return Polyline({{2.0, 2.0}, {6.0, 2.0}, {6.0, 5.0}, {9.0, 5.0}}, 3, RGB(0, 128, 0));
       },
       {4.0, 2.0},
       3,
       EntityType::kLine},
      {"rectangle",
       [] {
         // Five points with the first repeated at the end make a closed outline of four spans.
         return Polyline({{2.0, 2.0}, {8.0, 2.0}, {8.0, 6.0}, {2.0, 6.0}, {2.0, 2.0}}, 3, RGB(0, 128, 0));
       },
       {5.0, 2.0},
       4,
       EntityType::kLine},
      {"fitted curve into its spans",
       [] {
         // The same four points as the open polyline, but with the curve type left as built, so
         // the three spans come out as Beziers.
         return std::make_unique<CComplexCurve>(
             std::vector<CFPoint>{{2.0, 2.0}, {6.0, 2.0}, {6.0, 5.0}, {9.0, 5.0}}, 3, RGB(0, 128, 0), 2, 0);
       },
       {2.0, 2.0},
       3,
       EntityType::kBezier},
      {"quarter elliptical arc into three arcs",
       [c] {
         // The arc covers the parameters from 0 to kHalfPi, a quarter of the ellipse, with its
         // middle point at half of that. The click goes to this middle point, which is sure to lie
         // on the arc.
         return std::make_unique<CEllArc>(
             OnEllipse(c, 2.0, 1.0, kPi), OnEllipse(c, 2.0, 1.0, 0.0), OnEllipse(c, 2.0, 1.0, kHalfPi),
             OnEllipse(c, 2.0, 1.0, kThreeHalfPi), OnEllipse(c, 2.0, 1.0, 0.0),
             OnEllipse(c, 2.0, 1.0, kHalfPi / 2.0), OnEllipse(c, 2.0, 1.0, kHalfPi), 3, RGB(0, 128, 0), 2, 0);
       },
       OnEllipse(c, 2.0, 1.0, kHalfPi / 2.0), 3, EntityType::kArc},
      {"ellipse into the set number of arcs",
       [c] {
         // The eight arcs expected for this case come from the ExplodeEllipseToArcs setting
         // written in the loop below, so the two numbers have to change together.
         return std::make_unique<CEllipse>(OnEllipse(c, 2.0, 1.0, kPi), OnEllipse(c, 2.0, 1.0, 0.0),
                                           OnEllipse(c, 2.0, 1.0, kHalfPi),
                                           OnEllipse(c, 2.0, 1.0, kThreeHalfPi), 3, RGB(0, 128, 0), 2, 0);
       },
       OnEllipse(c, 2.0, 1.0, 0.0), 8, EntityType::kArc},
      {"a line does not explode",
       [] { return std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0), 3, RGB(0, 128, 0), 2, 0); },
       {5.0, 2.0},
       0,
       0},
      {"a line in a symbolic linetype into its four dashes and three arrows of two strokes",
       [this] {
         // The arrow is two lines that meet at (1, 0), so each symbol adds two strokes. The
         // definition goes into the current harness, so this factory must run after NewHarness, as
         // it does in the loop below.
         auto arrow = std::make_unique<CComponentDefinition>(QStringLiteral("ARROW"));
         arrow->AddObject(std::make_unique<CLine>(CFPoint(0, -0.5), CFPoint(1, 0)), true);
         arrow->AddObject(std::make_unique<CLine>(CFPoint(1, 0), CFPoint(0, 0.5)), true);
         H().Document().AddComponentDefinition(arrow);
         CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
         // An empty list first gets a continuous linetype. Otherwise the arrow pattern would land
         // at index 0, the index the other objects in this test use for their linetype.
         if (linetypes.GetCount() == 0) {
           LinetypeFileLine continuous;
           continuous.Name = QStringLiteral("CONTINUOUS");
           linetypes.AppendLinetype(continuous);
         }
         LinetypeFileLine arrows;
         CLinetypeMgr::ParseLinetypeLine(arrows, QStringLiteral("*ARROWS,test"),
                                         QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5]"));
         linetypes.AppendDrawingLinetype(arrows);
         // The line is 5.2 long. A dash of 1.0 and an arrow scaled to 0.5 fill 1.5; three rounds
         // fill 4.5, and the remaining 0.7 is the fourth dash. That makes 4 + 3 * 2 = 10 lines.
         // The click at x = 2.5 falls in the first dash, which runs from 2 to 3.
         auto line = std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(7.2, 2.0), 3, RGB(0, 128, 0), 2, 0);
         // The pattern was just appended, so it has the last index.
         line->SetLineType(linetypes.GetCount() - 1);
         return line;
       },
       {2.5, 2.0},
       10,
       EntityType::kLine},
  };
  for (const ExplodeCase& e : cases) {
    SCOPED_TRACE(e.what);
    NewHarness();
    H().Set(&CConfiguration::ExplodeEllipseToArcs, 8);
    // Keeps the pattern lengths in world units; another scale would change the number of dashes
    // and so the expected count.
    H().Set(&CConfiguration::LineTypeScale, 1.0);
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(e.make());
    AddObjects(std::move(objects), false);
    const int level = Level();
    H().TypeCommand(QStringLiteral("OX"));
    H().Click(e.pick);
    ASSERT_TRUE(Idle());
    const std::vector<CDrawObject*> live = Live(H().Objects());
    // For an object that cannot explode, not even an empty undo level may appear.
    if (e.pieces == 0) {
      EXPECT_EQ(Level(), level);
      EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
      continue;
    }
    // The exact count also shows that the exploded object itself is gone, as it would otherwise be
    // one live object more.
    ASSERT_EQ(int(live.size()), e.pieces);
    for (CDrawObject* piece : live) {
      EXPECT_EQ(piece->GetTypeCode(), e.pieceType);
      EXPECT_EQ(piece->GetLayer(), 3);
      EXPECT_EQ(piece->GetColor(), RGB(0, 128, 0));
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// A labelled contour explodes into what its label linetype draws: the line work,
// broken where the label sits, and the label as a text.
TEST_F(PropertyCommandsTest, ExplodedContourKeepsItsLabelAsAText) {
  constexpr double kLabelAt = 8.0;  // along the contour from (2, 5): x = 10
  // OX explodes the object under a click, EX the selection; both have to give the same pieces.
  for (const QString& code : {QStringLiteral("OX"), QStringLiteral("EX")}) {
    SCOPED_TRACE(code.toStdString());
    NewHarness();
    H().Set(&CConfiguration::LineTypeScale, 1.0);
    auto contour = std::make_unique<CComplexCurve>(std::vector<Point3D>{{2, 5, 0}, {10, 5, 0}, {18, 5, 0}}, 3,
                                                   RGB(0, 128, 0), 0, 0);
    // The value 12.5 is what the label shows later, with the one decimal set below.
    contour->SetCurveFit(1, 12.5, false, 5.0, nullptr);
    ContourAttributes labels;
    labels.baseLineTypeName = QStringLiteral("CONTINUOUS");
    labels.fontName = QStringLiteral("MAIN");
    labels.textSize = 0.5;
    labels.textGapPercentage = 0.2;
    labels.decimals = 1;
    labels.betweenLength = 100.0;
    labels.showLabels = 1;
    labels.labelsPlaced = 1;
    // The label is put at a fixed place, 8 units along the contour. The contour starts at x = 2
    // and runs straight, so this is x = 10, its middle vertex.
    labels.labelPositions = {{kLabelAt, -1.0}};
    ASSERT_TRUE(SetContourLabel(*contour, labels, true));
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::move(contour));
    AddObjects(std::move(objects), code == QStringLiteral("EX"));
    const int level = Level();
    H().TypeCommand(code);
    // Picks the line work at x = 4, well away from the label at x = 10.
    if (code == QStringLiteral("OX"))
      H().Click({4.0, 5.0});
    H().ProcessEvents();
    ASSERT_TRUE(Idle());
    // The label's characters follow the curve one text each, across its position.
    QString label;
    CFRect textBox;
    int strokes = 0;
    for (CDrawObject* piece : Live(H().Objects())) {
      EXPECT_EQ(piece->GetLayer(), 3);
      EXPECT_EQ(piece->GetColor(), RGB(0, 128, 0));
      if (piece->GetTypeCode() == EntityType::kTextLine) {
        // The pieces are joined in array order, so the characters must also come out in reading
        // order to give "12.5".
        label += static_cast<CTextLine*>(piece)->GetText();
        CFRect r;
        piece->GetExtents(r);
        textBox.UnionRect(r);
        continue;
      }
      ASSERT_TRUE(piece->GetTypeCode() == EntityType::kLine || piece->GetTypeCode() == EntityType::kComplexCurve)
          << piece->GetTypeCode();
      ++strokes;
      // No stroke runs through the label.
      bool before = false;
      // A vertex left of x = 10 sets one flag, any other vertex the second. A stroke from 2 to 9
      // sets one only and passes; a stroke with vertices on both sides sets both, and the two
      // flags are then equal.
      bool after = false;
      for (int i = 0; i < piece->GetVertexCount(); ++i)
        (piece->Vertex(i).x < 2.0 + kLabelAt ? before : after) = true;
      EXPECT_NE(before, after);
    }
    EXPECT_EQ(label, QStringLiteral("12.5"));
    // The text reaches over x = 10 to both sides while no stroke does, so the gap in the line work
    // lies where the label sits.
    EXPECT_LT(textBox.left, 2.0 + kLabelAt);
    EXPECT_GT(textBox.right, 2.0 + kLabelAt);
    EXPECT_GE(strokes, 2);
    ExpectOneLevelUndoAndRedo(level);
  }
}

TEST_F(PropertyCommandsTest, SelectionExplodeLeavesEllipsesAndLinesAlone) {
  const CFPoint c(12.0, 8.0);
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(Polyline({{2.0, 2.0}, {6.0, 2.0}, {6.0, 5.0}}, 0, RGB(0, 128, 0)));
  // The picked explode turns an ellipse into arcs; the same kind of object in a selection must
  // stay whole.
  objects.push_back(std::make_unique<CEllipse>(OnEllipse(c, 2.0, 1.0, kPi), OnEllipse(c, 2.0, 1.0, 0.0),
                                               OnEllipse(c, 2.0, 1.0, kHalfPi),
                                               OnEllipse(c, 2.0, 1.0, kThreeHalfPi), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 10.0), CFPoint(8.0, 10.0)));
  AddObjects(std::move(objects), true);
  const int level = Level();
  H().TypeCommand(QStringLiteral("EX"));
  H().ProcessEvents();
  ASSERT_TRUE(Idle());
  std::vector<int> types;
  for (CDrawObject* object : Live(H().Objects()))
    types.push_back(object->GetTypeCode());
  // The ellipse and the line keep their places in the array, and the two lines from the polyline's
  // spans follow at the end. An ellipse broken into arcs would change both the count and the
  // types.
  EXPECT_EQ(types, (std::vector<int>{EntityType::kEllipse, EntityType::kLine, EntityType::kLine,
                                     EntityType::kLine}));
  ExpectOneLevelUndoAndRedo(level);
}

// A one-line text beside a text of several lines stays; without that mix
// every text is split.
TEST_F(PropertyCommandsTest, SelectionExplodeSplitsOneLineTextsOnlyWithoutSeveralLineOnes) {
  struct Case {
    const char* what;
    // A carriage return inside a text separates its lines, so "Ab\rCd" has two.
    QStringList texts;
    std::vector<bool> exploded;
  };
  const std::vector<Case> cases = {
      {"two lines beside one", {QStringLiteral("Ab\rCd"), QStringLiteral("Ef")}, {true, false}},
      {"two one-line texts", {QStringLiteral("Ab"), QStringLiteral("Ef")}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    double y = 2.0;
    for (const QString& text : c.texts) {
      objects.push_back(std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 1, 7, CFSize(1.0, 1.0), 0.0,
                                                    CFPoint(3.0, y)));
      y += 5.0;
    }
    AddObjects(std::move(objects), true);
    const int level = Level();
    H().TypeCommand(QStringLiteral("EX"));
    H().ProcessEvents();
    ASSERT_TRUE(Idle());
    // Reads the array itself and not the live list: the originals keep their places 0 and 1,
    // erased or not, and the new pieces come after them.
    for (size_t i = 0; i < c.exploded.size(); ++i)
      EXPECT_EQ(H().Objects()[qsizetype(i)]->IsErased(), c.exploded[i]) << "text " << i;
    ExpectOneLevelUndoAndRedo(level);
  }
}

}  // namespace property_commands_test
