// The copy commands driven through the program harness: a highlighted
// selection, the typed code, typed points and answers; every copy where it
// belongs (all vertices checked), one undo level that takes every copy back
// to the byte, and redo.
#include "support/ProgramHarness.h"
#include "support/EditExpectations.h"

#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CSelectionCopyCommand.h"
#include "commands/edit/CSelectionPathCopyCommand.h"
#include "controls/CCopyPathDlg.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/Archive.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QBuffer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

// Named: the unity build puts the files of this folder together.
namespace copy_commands_test {

// For results of plain arithmetic such as offsets and turns. The path copies further down are held
// to looser limits, since their distance passes through the dialog as text with six decimals.
constexpr double kCopyTolerance = 1e-9;

// The factory builds a new object on each call, because the drawing takes ownership of what it is
// given. A test can therefore walk the same table without two cases sharing an object.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<CDrawObject>()> make;
};

// Both tests that speak of every kind loop over this list, so an entry added here is covered by
// the offset copy and by the radial copy. The name goes into SCOPED_TRACE, so a failure tells
// which kind it was.
std::vector<Kind> Kinds() {
  return {
      {"line", [] { return std::make_unique<CLine>(CFPoint(1, 2), CFPoint(4, 3)); }},
      {"arc", [] { return std::make_unique<CArc>(CFPoint(3, 1), CFPoint(2, 2), CFPoint(1, 1), 0, 0, 0, 0); }},
      {"circle", [] { return std::make_unique<CCircle>(CFPoint(2, 2), CFPoint(3, 2), 0, 0, 0, 0); }},
      {"ellipse",
       [] {
         // Two opposite ends of the long axis, then two of the short one, around the centre (2,2).
         return std::make_unique<CEllipse>(CFPoint(0, 2), CFPoint(4, 2), CFPoint(2, 3), CFPoint(2, 1), 0, 0,
                                           0, 0);
       }},
      {"elliptical arc",
       [] {
         // The last three points are axis ends of the same ellipse, so they lie exactly on the
         // curve: from (4,2) over (2,3) to (0,2).
         return std::make_unique<CEllArc>(CFPoint(0, 2), CFPoint(4, 2), CFPoint(2, 3), CFPoint(2, 1),
                                          CFPoint(4, 2), CFPoint(2, 3), CFPoint(0, 2), 0, 0, 0, 0);
       }},
      {"bezier",
       [] {
         return std::make_unique<CBezier>(CFPoint(1, 1), CFPoint(2, 3), CFPoint(3, 3), CFPoint(4, 1), 0, 0, 0,
                                          0);
       }},
      {"complex curve",
       [] {
         return std::make_unique<CComplexCurve>(std::vector<CFPoint>{{1, 1}, {2, 3}, {4, 2}, {5, 4}}, 0, 0, 0,
                                                0);
       }},
      {"text",
       [] {
         return std::make_unique<CTextLine>(QStringLiteral("Copy"), QStringLiteral("MAIN"), 0, 7,
                                            CFSize(1.0, 1.0), 0.3, CFPoint(2, 2));
       }},
      {"point", [] { return std::make_unique<CPointObject>(CFPoint(2, 1), 0, 0, 0); }},
  };
}

// The vertices in a fixed order: an ellipse keeps its axis ends in an order
// of its own after a transform.
std::vector<CFPoint> SortedVertices(std::vector<CFPoint> points) {
  // Rounding to a grid of 1e-6 keeps calculation noise out of the order. With x values of
  // 2.0000000001 and 1.9999999999 both keys become 2000000, and y decides. Comparing the raw
  // doubles could sort the expected and the actual points differently and pair the wrong ones.
  auto key = [](const CFPoint& p) { return std::pair(std::llround(p.x * 1e6), std::llround(p.y * 1e6)); };
  std::sort(points.begin(), points.end(),
            [&](const CFPoint& a, const CFPoint& b) { return key(a) < key(b); });
  return points;
}

// A positive angle turns counter-clockwise with y pointing up: (5,0) about (0,0) by 90 degrees
// gives (0,5), apart from rounding.
CFPoint Turned(const CFPoint& p, const CFPoint& centre, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

class CopyCommandsTest : public testing::Test {
protected:
  // The expected values in the tests depend on these settings: a typed 10 has to mean 10 in
  // drawing coordinates, and a positive typed angle has to turn counter-clockwise.
  CopyCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    m_harness.Set(&CConfiguration::BearingBaseAngle, 0.0);
  }

  // Added to the drawing and highlighted: the selection the copy command takes.
  CDrawObject* Select(std::unique_ptr<CDrawObject> object) {
    // The pointer is taken before the move, which leaves the unique_ptr empty. From then on the
    // drawing owns the object, so the result is good for as long as the object stays there.
    CDrawObject* added = object.get();
    m_harness.Objects().Add(std::move(object));
    added->SetHighlighted(true);
    return added;
  }

  // The stored records of the drawing's live objects, in order.
  std::vector<QByteArray> Records() {
    std::vector<QByteArray> records;
    for (const auto& object : m_harness.Objects()) {
      // Erased objects can still be in the container, so they are passed over. Otherwise a drawing
      // after undo could not compare equal to the one before the command.
      if (object->IsErased())
        continue;
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      CArchive ar(&buffer, CArchive::store);
      object->Serialize(ar);
      // Closed before the bytes are taken, so that the record is complete when it goes into the
      // list.
      ar.Close();
      records.push_back(bytes);
    }
    return records;
  }

  // The live objects after the first count ones.
  std::vector<CDrawObject*> LiveAfter(size_t count) {
    std::vector<CDrawObject*> live;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    // Relies on the objects a test put in first staying ahead of the copies. The min keeps the end
    // iterator within the vector: a count of 2 with one live object gives an empty list, and the
    // size check in the test then fails cleanly.
    live.erase(live.begin(), live.begin() + qsizetype(std::min(count, live.size())));
    return live;
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // The next case starts on an empty drawing.
  void ClearDrawing() {
    // The removal is a transaction in its own right and may move the undo level. The tests
    // therefore read Level() after this call and compare against that value, not against zero.
    DrawingTransaction clear(m_harness.Document(), kUndoAdd);
    clear.RemoveFrom(0);
    clear.Commit();
  }

  // One level back: the drawing's records as they were; redo: the copies again.
  void ExpectOneUndoLevel(const std::vector<QByteArray>& before, int levelBefore) {
    // Here levelBefore and before must have been taken after the selection was added and before
    // the command was typed. A failed ASSERT below leaves just this helper, and the calling test
    // goes on with its next case.
    EXPECT_EQ(Level(), levelBefore + 1) << "all copies in one undo level";
    // Kept before the undo, as the state that redo has to reach again. On return the copies are
    // back in the drawing.
    const std::vector<QByteArray> after = Records();
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
    EXPECT_EQ(Records(), before) << "undo restores the drawing byte for byte";
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(true));
    EXPECT_EQ(Records(), after) << "redo puts the copies back";
  }

  // googletest builds a new fixture for each TEST_F, so tests do not share a drawing. The cases
  // looped over inside one test do share it, which is why they call ClearDrawing.
  ProgramHarness m_harness;
};

TEST_F(CopyCommandsTest, CopiesLandAtMultiplesOfTheOffsetForEveryKind) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ProgramHarness& h = m_harness;
    ClearDrawing();
    const CDrawObject* original = Select(kind.make());
    const std::vector<QByteArray> before = Records();
    const int level = Level();

    h.TypeCommand(QStringLiteral("CO"));
    ASSERT_NE(dynamic_cast<CSelectionCopyCommand*>(h.Processor().GetCurrentCommand()), nullptr);
    // The base point (2,1) and the second point (12,1) give an offset of (10,0). With a count of 3
    // the copies stand 10, 20 and 30 to the right of the original. The count is the last answer,
    // so the processor must be idle after it.
    h.TypeCommand(QStringLiteral("2,1"));
    h.TypeCommand(QStringLiteral("12,1"));
    h.TypeCommand(QStringLiteral("3"));
    EXPECT_TRUE(h.Processor().IsIdle());
    EXPECT_FALSE(original->IsHighlighted());

    const std::vector<CDrawObject*> copies = LiveAfter(1);
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i) {
      // Taken from the original, so that no kind needs expected points of its own. Both sides are
      // sorted before they are compared.
      std::vector<CFPoint> expected = ObjectVertices(*original);
      for (CFPoint& p : expected)
        p = CFPoint(p.x + 10.0 * double(i + 1), p.y);
      ExpectNearPoints(SortedVertices(ObjectVertices(*copies[i])), SortedVertices(expected), kCopyTolerance);
      EXPECT_EQ(copies[i]->GetTypeCode(), original->GetTypeCode());
      EXPECT_FALSE(copies[i]->IsHighlighted());
    }
    ExpectOneUndoLevel(before, level);
  }
}

TEST_F(CopyCommandsTest, RadialCopyTurnsEveryKindAboutTheOrigin) {
  // Two in total over a full turn: one copy at 180 degrees.
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ClearDrawing();
    const CDrawObject* original = Select(kind.make());
    const std::vector<QByteArray> before = Records();
    const int level = Level();

    m_harness.TypeCommand(QStringLiteral("RC"));
    // The centre, then the span, then the total. A total of 2 over 360 degrees makes a step of
    // 180, so a vertex at (2,1) must land on (10,9).
    m_harness.TypeCommand(QStringLiteral("6,5"));
    m_harness.TypeCommand(QString());  // keeps 360
    m_harness.TypeCommand(QStringLiteral("2"));
    EXPECT_TRUE(m_harness.Processor().IsIdle());

    const std::vector<CDrawObject*> copies = LiveAfter(1);
    ASSERT_EQ(copies.size(), 1u);
    std::vector<CFPoint> expected = ObjectVertices(*original);
    for (CFPoint& p : expected)
      p = Turned(p, {6, 5}, 180.0);
    ExpectNearPoints(SortedVertices(ObjectVertices(*copies[0])), SortedVertices(expected), kCopyTolerance);
    ExpectOneUndoLevel(before, level);
  }
}

TEST_F(CopyCommandsTest, RadialCopySpreadsTheTotalOverTheSpan) {
  struct Case {
    const char* span;
    const char* total;
    std::vector<double> degrees;  // of the copies, in order
  };
  // The step is span / total for a full turn, as the place at 360 degrees is the selection itself:
  // 360 / 4 = 90. For any other span it is span / (total - 1): 90 / 3 = 30 and -90 / 2 = -45. The
  // total includes the selection, so there is one copy fewer than the number typed.
  const Case cases[] = {
      {"", "4", {90, 180, 270}},  // a full turn counts the selection
      {"90", "4", {30, 60, 90}},  // otherwise the last copy is at the span
      {"-90", "3", {-45, -90}},   // clockwise
      {"45", "1", {}},            // the selection alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.span) + " degrees, " + c.total);
    ClearDrawing();
    Select(std::make_unique<CLine>(CFPoint(5, 0), CFPoint(7, 0)));
    const int level = Level();

    m_harness.TypeCommand(QStringLiteral("RC"));
    m_harness.TypeCommand(QStringLiteral("0,0"));
    m_harness.TypeCommand(QString::fromLatin1(c.span));
    m_harness.TypeCommand(QString::fromLatin1(c.total));
    EXPECT_TRUE(m_harness.Processor().IsIdle());

    const std::vector<CDrawObject*> copies = LiveAfter(1);
    ASSERT_EQ(copies.size(), c.degrees.size());
    for (size_t i = 0; i < copies.size(); ++i) {
      // Not sorted here: the ends of a line are compared in their own order, so a copy with its
      // ends swapped would fail.
      ExpectNearPoints(
          ObjectVertices(*copies[i]),
          std::vector<CFPoint>{Turned({5, 0}, {0, 0}, c.degrees[i]), Turned({7, 0}, {0, 0}, c.degrees[i])},
          kCopyTolerance);
    }
    EXPECT_EQ(Level(), level + (c.degrees.empty() ? 0 : 1)) << "no copies, no undo level";
  }
}

TEST_F(CopyCommandsTest, TheWheelSetsTheCountAndTheOffsetPointThenCopiesAtOnce) {
  struct Case {
    const char* name;
    bool quiet;
    std::vector<int> deltas;
    int copies;
  };
  // The count starts at 1 and a notch is a delta of 120. Two notches up go 1, 2, 3. In the second
  // case the count goes 1, 2, 1 and then stays at 1 for the two remaining notches down. In the
  // quiet case a single notch goes from 1 straight to 3.
  const Case cases[] = {
      {"two notches up", false, {120, 120}, 3},
      {"never below one", false, {120, -120, -120, -120}, 1},
      {"quiet: the first notch counts twice", true, {120}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawing();
    Select(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0, 1)));

    m_harness.TypeCommand(QStringLiteral("CO"));
    m_harness.TypeCommand(QStringLiteral("0,0"));
    auto* command = dynamic_cast<CSelectionCopyCommand*>(m_harness.Processor().GetCurrentCommand());
    ASSERT_NE(command, nullptr);
    if (c.quiet)
      m_harness.Type(QStringLiteral("I"));
    for (int delta : c.deltas)
      command->OnWheelModifier({.delta = delta, .ctrl = true});
    // Read while the command is still running, because the next point ends it.
    EXPECT_EQ(command->GetCopyCount(), c.copies);
    m_harness.TypeCommand(QStringLiteral("2,0"));
    EXPECT_TRUE(m_harness.Processor().IsIdle()) << "no number prompt after the wheel";

    const std::vector<CDrawObject*> copies = LiveAfter(1);
    ASSERT_EQ(copies.size(), size_t(c.copies));
    for (size_t i = 0; i < copies.size(); ++i)
      ExpectNearPoint(copies[i]->Vertex(0), CFPoint(2.0 * double(i + 1), 0.0), kCopyTolerance);
  }
}

TEST_F(CopyCommandsTest, SpanModePlacesTheLastCopyOnOrWithinTheSpanPoint) {
  // A selection 2 wide; the span point 12 away; three copies.
  struct Case {
    const char* name;
    bool fit;
    double step;
  };
  // Without fit the step is 12 / 3 = 4, and the copies start at 4, 8 and 12. With fit the width of
  // the selection comes off first: (12 - 2) / 3 = 10 / 3, so the last copy starts at 10 and its
  // far end touches 12.
  const Case cases[] = {
      {"the last copy starts at the span point", false, 4.0},
      {"fit: the last copy ends at the span point", true, 10.0 / 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawing();
    Select(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 0)));

    m_harness.TypeCommand(QStringLiteral("CO"));
    m_harness.TypeCommand(QStringLiteral("0,0"));
    // Pressed after the base point and before the second one, since it changes what the second
    // point means. The new prompt asserted below shows that the switch took effect.
    m_harness.Type(QStringLiteral("G"));
    auto* command = dynamic_cast<CSelectionCopyCommand*>(m_harness.Processor().GetCurrentCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->IsSpanMode());
    EXPECT_EQ(command->GetPrompt(), QStringLiteral("Select point of span limit> "));
    // Fit is chosen after this point, while the command is waiting for the count. The count then
    // ends the command, so the flag is checked before it is typed.
    m_harness.TypeCommand(QStringLiteral("12,0"));
    if (c.fit)
      m_harness.Type(QStringLiteral("F"));
    EXPECT_EQ(command->IsFitWithinSpan(), c.fit);
    m_harness.TypeCommand(QStringLiteral("3"));
    EXPECT_TRUE(m_harness.Processor().IsIdle());

    const std::vector<CDrawObject*> copies = LiveAfter(1);
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i)
      ExpectNearPoint(copies[i]->Vertex(0), CFPoint(c.step * double(i + 1), 0.0), kCopyTolerance);
  }
}

TEST_F(CopyCommandsTest, TheCountStepTakesEnterANumberOrEscape) {
  struct Case {
    const char* name;
    std::vector<QString> answers;  // each typed and ended with Enter; "\x1b" is Escape
    int copies;
  };
  const Case cases[] = {
      {"Enter keeps one copy", {QString()}, 1},
      {"a number that does not read waits", {QStringLiteral("many"), QStringLiteral("2")}, 2},
      {"none asked, none made", {QStringLiteral("0")}, 0},
      {"Escape copies nothing", {QStringLiteral("\x1b")}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawing();
    const CDrawObject* original = Select(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(1, 2)));
    const int level = Level();

    m_harness.TypeCommand(QStringLiteral("CO"));
    m_harness.TypeCommand(QStringLiteral("1,1"));
    m_harness.TypeCommand(QStringLiteral("3,1"));
    for (size_t i = 0; i < c.answers.size(); ++i) {
      // Escape is a key press and not text for the prompt, so the table marks it with this string
      // and the loop sends it through PressEscape.
      if (c.answers[i] == QStringLiteral("\x1b")) {
        m_harness.PressEscape();
        continue;
      }
      // An answer that is not the last one must leave the command waiting. With "many" and then
      // "2", the first leaves the processor busy and the second finishes with two copies.
      if (i + 1 < c.answers.size()) {
        m_harness.TypeCommand(c.answers[i]);
        EXPECT_FALSE(m_harness.Processor().IsIdle()) << "still asks for the number";
        continue;
      }
      m_harness.TypeCommand(c.answers[i]);
    }
    EXPECT_TRUE(m_harness.Processor().IsIdle());
    // Holds for each way out, including a count of 0 and Escape: the selection is released even
    // when nothing was copied.
    EXPECT_FALSE(original->IsHighlighted());
    const std::vector<CDrawObject*> copies = LiveAfter(1);
    ASSERT_EQ(copies.size(), size_t(c.copies));
    // The offset is (2,0) from (1,1), so two copies start at x = 3 and x = 5. With no copies the
    // loop does not run, and the size check above carries the case.
    for (size_t i = 0; i < copies.size(); ++i)
      ExpectNearPoint(copies[i]->Vertex(0), CFPoint(1.0 + 2.0 * double(i + 1), 1.0), kCopyTolerance);
    EXPECT_EQ(Level(), level + (c.copies > 0 ? 1 : 0));
  }
}

TEST_F(CopyCommandsTest, ThePreviewLeavesThePictureAsItWas) {
  // Copy 1 dragged and the boxes of the others, redrawn as the count changes
  // and the cursor moves: taken off, not a pixel differs.
  Select(std::make_unique<CLine>(CFPoint(3, 3), CFPoint(3, 4)));
  m_harness.Set(&CConfiguration::ShowDragImage, 1);
  // The view's cursor marks stand where the moves end.
  m_harness.MoveTo({7, 5});
  m_harness.TypeCommand(QStringLiteral("CO"));
  m_harness.TypeCommand(QStringLiteral("3,3"));
  auto* command = dynamic_cast<CSelectionCopyCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(command, nullptr);
  // A deep copy, so that later painting in the view cannot reach the pixels kept for the
  // comparison.
  const QImage before = m_harness.View().GetBackingImage().copy();
  m_harness.MoveTo({5, 3});
  command->OnWheelModifier({.delta = 120, .ctrl = true});
  m_harness.MoveTo({6, 4});
  // Without this check the test would also pass if no preview were drawn, as the picture would
  // then trivially stay the same.
  EXPECT_FALSE(m_harness.View().GetBackingImage() == before) << "the preview shows";
  command->OnWheelModifier({.delta = 120, .ctrl = true});
  m_harness.MoveTo({7, 5});
  command->EraseRubberBand();
  EXPECT_TRUE(m_harness.View().GetBackingImage() == before) << "a trace is left";

  // Ends the first command. Otherwise the next "CO" would be typed into it as an answer instead of
  // starting a new one.
  m_harness.PressEscape();

  // Span mode: turned boxes at the count step, redrawn as the count changes.
  Select(std::make_unique<CLine>(CFPoint(3, 3), CFPoint(3, 4)));
  m_harness.TypeCommand(QStringLiteral("CO"));
  m_harness.TypeCommand(QStringLiteral("3,3"));
  m_harness.Type(QStringLiteral("G"));
  m_harness.TypeCommand(QStringLiteral("9,6"));
  // Fetched again, because this is a new command and the earlier pointer belongs to the one that
  // Escape ended.
  command = dynamic_cast<CSelectionCopyCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->GetStep(), 2);
  m_harness.ProcessEvents();  // a repaint that is due takes the images off first
  const QImage spanBefore = m_harness.View().GetBackingImage().copy();
  command->OnWheelModifier({.delta = 120, .ctrl = true});
  command->OnMouseMove(0, {6, 5});
  command->OnWheelModifier({.delta = 120, .ctrl = true});
  command->OnMouseMove(0, {7, 5});
  EXPECT_FALSE(m_harness.View().GetBackingImage() == spanBefore) << "the boxes show";
  command->EraseRubberBand();
  EXPECT_TRUE(m_harness.View().GetBackingImage() == spanBefore) << "a trace is left";
}

// Answers the path copy's dialog once it is up: reads what it offers, then
// sets the fields and presses OK (or Cancel).
class PathDialogAnswer {
public:
  // Construct it just before typing the point that opens the dialog, and keep it alive until that
  // call returns. The modal dialog holds up the test's own code but runs an event loop, and the
  // timer fires inside it.
  PathDialogAnswer(int copies, double distance, bool accept) {
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer, copies, distance, accept] {
      // The timer repeats until the active modal widget is this dialog. With no modal widget, or
      // one of another type, the cast gives null and the next tick tries again.
      auto* dialog = qobject_cast<CCopyPathDlg*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      // Stopped before the dialog is closed, so that the answer is given once. The offered values
      // are read next, before the fields are overwritten.
      timer->stop();
      offeredCopies = dialog->m_copies;
      offeredLength = dialog->m_objectLength;
      offeredDistance = dialog->m_distance;
      // Entered through the controls and not the members, so accept() has to read the fields back
      // as it would after typing.
      dialog->SetItemInt(CCopyPathDlg::kCopiesEdit, copies);
      dialog->SetItemText(CCopyPathDlg::kDistanceEdit, QString::number(distance, 'f', 6));
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
    timer->start(0);
  }
  // These stay at zero if the dialog does not come up, so a test that expects an offer fails
  // instead of passing unnoticed.
  int offeredCopies = 0;
  double offeredLength = 0.0;
  double offeredDistance = 0.0;

private:
  // Parent of the timer. Being the last member it is destroyed first, and the timer and its
  // connection go with it before the fields the lambda writes to.
  QObject m_owner;
};

TEST_F(CopyCommandsTest, PathCopyPlacesCopiesAlongALineAtTheDialogsDistance) {
  Select(std::make_unique<CLine>(CFPoint(0, -0.5), CFPoint(0, 0.5)));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));
  const std::vector<QByteArray> before = Records();
  const int level = Level();
  // The count outlives a single command, so it is set here to make the offer predictable: 8 copies
  // over a length of 10 offer a distance of 1.25. The accepted count of 4 must replace it.
  CSelectionPathCopyCommand::LastCopyCount() = 8;

  m_harness.TypeCommand(QStringLiteral("PH"));
  auto* command = dynamic_cast<CSelectionPathCopyCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(command, nullptr);
  m_harness.TypeCommand(QStringLiteral("5,0"));
  ASSERT_NE(command->GetPath(), nullptr) << "the line under the point is the path";
  PathDialogAnswer answer(4, 2.0, true);
  m_harness.TypeCommand(QStringLiteral("10,0"));
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(answer.offeredCopies, 8);
  EXPECT_NEAR(answer.offeredLength, 10.0, kCopyTolerance) << "the whole line; the tick has no width along it";
  EXPECT_NEAR(answer.offeredDistance, 10.0 / 8.0, kCopyTolerance);
  EXPECT_EQ(CSelectionPathCopyCommand::LastCopyCount(), 4);

  // Two objects come before the copies: the selected tick and the path line.
  const std::vector<CDrawObject*> copies = LiveAfter(2);
  ASSERT_EQ(copies.size(), 4u);
  for (size_t i = 0; i < copies.size(); ++i) {
    // The distance counts from the tick at x = 0, which gives copies at 2, 4, 6 and 8. The entered
    // distance stands, and the copies are not spread out to the path's end at 10.
    const double x = 2.0 * double(i + 1);
    ExpectNearPoints(ObjectVertices(*copies[i]), std::vector<CFPoint>{{x, -0.5}, {x, 0.5}}, 1e-6);
  }
  ExpectOneUndoLevel(before, level);
}

TEST_F(CopyCommandsTest, PathCopyTurnsEachCopyWithAnArc) {
  // A radial tick at the start of a quarter arc keeps pointing at the centre.
  Select(std::make_unique<CLine>(CFPoint(4.5, 0), CFPoint(5.5, 0)));
  const double r = 5.0;
  // The point of the arc at 45 degrees, about (3.5355, 3.5355). It serves as the arc's middle
  // point and later as the point that picks the arc as the path.
  const double s = r * std::sqrt(0.5);
  m_harness.Objects().Add(std::make_unique<CArc>(CFPoint(r, 0), CFPoint(s, s), CFPoint(0, r), 0, 0, 0, 0));
  const double quarter = std::numbers::pi * r / 2.0;

  m_harness.TypeCommand(QStringLiteral("PH"));
  m_harness.TypeCommand(QStringLiteral("%1,%2").arg(s, 0, 'f', 9).arg(s, 0, 'f', 9));
  // The quarter arc is about 7.854 long, so half of it, 3.927, is 45 degrees of arc. The two
  // copies belong at 45 and 90 degrees, turned by the same angles.
  PathDialogAnswer answer(2, quarter / 2.0, true);
  m_harness.TypeCommand(QStringLiteral("0,5"));
  EXPECT_TRUE(m_harness.Processor().IsIdle());

  const std::vector<CDrawObject*> copies = LiveAfter(2);
  ASSERT_EQ(copies.size(), 2u);
  for (size_t i = 0; i < copies.size(); ++i) {
    const double degrees = 45.0 * double(i + 1);
    ExpectNearPoints(
        ObjectVertices(*copies[i]),
        std::vector<CFPoint>{Turned({4.5, 0}, {0, 0}, degrees), Turned({5.5, 0}, {0, 0}, degrees)}, 1e-3);
  }
}

TEST_F(CopyCommandsTest, PathCopyCancelledInTheDialogCopiesNothing) {
  Select(std::make_unique<CLine>(CFPoint(0, -0.5), CFPoint(0, 0.5)));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));
  const std::vector<QByteArray> before = Records();
  const int level = Level();

  m_harness.TypeCommand(QStringLiteral("PH"));
  m_harness.TypeCommand(QStringLiteral("5,0"));
  // The fields are filled in as for a real copy and then the dialog is rejected, so the values
  // entered must have no effect on the drawing or the undo level.
  PathDialogAnswer answer(4, 2.0, false);
  m_harness.TypeCommand(QStringLiteral("10,0"));
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(Records(), before);
  EXPECT_EQ(Level(), level);
}

TEST_F(CopyCommandsTest, PathCopyMacroParametersFillOrSkipTheDialog) {
  struct Case {
    const char* name;
    QStringList parameters;
    bool skip;
    int copies;
    double distance;
    const char* message;  // the start of the one message box, or null
  };
  // The dialog starts with length 20, 8 copies and distance 2.5. A count alone sets the distance,
  // 20 / 4 = 5. A distance alone sets the count, rounded down: 20 / 3 gives 6, and 30 gives 0 with
  // a message. When both are given, both stand: 10 and 1.5 cover 15 of the 20. An unknown word
  // changes neither.
  const Case cases[] = {
      {"count and distance, skipped", {"CO", "10", "DI", "1.5", "!"}, true, 10, 1.5, nullptr},
      {"a count shares the length", {"C", "4"}, false, 4, 5.0, nullptr},
      {"a distance fits what the length holds", {"DI", "3"}, false, 6, 3.0, nullptr},
      {"a distance past the length makes none", {"D", "30"}, false, 0, 30.0, "The distance between objects"},
      {"an unknown word is reported", {"XX"}, false, 8, 2.5, "Unrecognized command in macro:"},
      {"the last of ! and # holds", {"!", "#"}, false, 8, 2.5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tv::ScriptedMessageBoxService boxes;
    // Installed before the parameters are read, so that a message is recorded in boxes and does
    // not wait for a user. It is declared after boxes and so goes out of scope first.
    const tv::MessageBoxServiceScope scope(boxes);
    CCopyPathDlg dialog;
    dialog.m_objectLength = 20.0;
    dialog.m_copies = 8;
    dialog.m_distance = 2.5;
    EXPECT_EQ(dialog.ReadMacroParameters(c.parameters), c.skip);
    EXPECT_EQ(dialog.m_copies, c.copies);
    EXPECT_NEAR(dialog.m_distance, c.distance, kCopyTolerance);
    // An ASSERT, because the text check below indexes the first message.
    ASSERT_EQ(boxes.Shown().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QString::fromLatin1(c.message)))
          << boxes.Shown()[0].text.toStdString();
    }
  }
}

}  // namespace copy_commands_test
