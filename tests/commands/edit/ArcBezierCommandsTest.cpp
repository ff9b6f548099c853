// Arc and bezier conversion ("AB", ".X9", "BA" with ".X8") and curve change ("VG"
// with ".X41") on the program harness: the dialogs answered as a user would, the
// geometry that comes back, one undo level that Undo takes back record for record,
// and No, Cancel or a refused accuracy leave the drawing as it was.
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/ArcBezierDialogs.h"
#include "commands/edit/CSelectionCurveChangeCommand.h"
#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "geometry/ArcBezierConversion.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace arc_bezier_commands_test {

using Objects = std::vector<std::unique_ptr<CDrawObject>>;

// An arc through three points: start, 45 degrees on and 90 degrees on, counterclockwise. Layer 2,
// width 3 and line type 1 are fixed here, and the tests look for these same values on the
// converted curves.
std::unique_ptr<CArc> QuarterArc(CFPoint centre, double r, double start = 0.0, COLORREF color = 0x0000ff) {
  const auto at = [&](double a) { return CFPoint(centre.x + r * std::cos(a), centre.y + r * std::sin(a)); };
  return std::make_unique<CArc>(at(start), at(start + kQuarterPi), at(start + kHalfPi), 2, color, 3, 1);
}

// A failed ASSERT leaves this helper only, not the test that called it, so the caller's later
// checks still run.
void Press(CDialogEx& dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// Warnings reach the prompt line only with a main window.
class WarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

class ArcBezierCommandsTest : public testing::Test {
protected:
  // The boxes and the services are replaced before the harness is built, since they are declared
  // ahead of it. SetConfigServices hands back the services that were in place, which the
  // destructor needs. Moving m_warningServices below m_services would register an object that is
  // not yet constructed.
  ArcBezierCommandsTest() : m_boxScope(m_boxes), m_services(SetConfigServices(&m_warningServices)) {
    m_harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    m_harness.Set(&CConfiguration::WarningsSuppressed, 0);
    m_harness.Set(&CConfiguration::WarningBeep, 0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.Set(&CConfiguration::BezierArcs, 100);
    m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    // 1 makes the dialog open on the bezier choice and 0 stands for the quadratic one. The value
    // outlives a command, so each test starts from a known choice.
    GetConfiguration()->ArcBezierConversionValue = 1;
  }

  // Puts the objects straight into the list, with no command and so no undo level, and takes the
  // records that ExpectUnchanged and ExpectOneLevelAndUndo compare with. A test that changes the
  // drawing by another road must take m_before again.
  void Add(Objects objects, bool selected = false) {
    for (auto& object : objects) {
      object->SetHighlighted(selected);
      m_harness.Objects().Add(std::move(object));
    }
    m_harness.Document().InvalidateExtents();
    m_before = LiveStoredRecords(m_harness.Objects());
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  // Erased objects stay in the list, so its plain count would include the originals that a
  // conversion replaced. The pointers are borrowed from the list and must not be used after
  // DeleteAll.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased())
        live.push_back(object.get());
    return live;
  }

  void ExpectUnchanged(int level) {
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before) << "the drawing is as it was";
  }

  // Takes the level from before the command, and m_before must belong to that same moment. It
  // undoes with "OO" and redoes with "UU", so the drawing is left in its changed state afterwards.
  void ExpectOneLevelAndUndo(int level) {
    EXPECT_EQ(Level(), level + 1);
    const QByteArray after = LiveStoredRecords(m_harness.Objects());
    // Without a real change the comparisons after undo and redo would pass for nothing.
    EXPECT_NE(after, m_before);
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before) << "one undo restores the drawing exactly";
    // The selection tests start from highlighted objects, so this shows that undo does not bring
    // the highlight back with them.
    for (CDrawObject* object : Live())
      EXPECT_FALSE(object->IsHighlighted()) << "what Undo brings back is not left highlighted";
    m_harness.TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), after);
  }

  // Runs before the members are destroyed, so the program is not left pointing at
  // m_warningServices.
  ~ArcBezierCommandsTest() override { SetConfigServices(m_services); }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  WarningServices m_warningServices;
  ConfigServices* m_services;
  ProgramHarness m_harness;
  QByteArray m_before;
};

TEST_F(ArcBezierCommandsTest, ObjectModeTurnsThePickedArcIntoItsCubicWithItsProperties) {
  Objects objects;
  objects.push_back(QuarterArc({5, 5}, 4));
  Add(std::move(objects));
  const int level = Level();
  // The answers to the dialog and to the message box are both set up before the command is typed,
  // because both come up while it runs.
  DialogAnswer<CArcBezierDialog> answer([](CArcBezierDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Convert Arcs to Beziers"));
    EXPECT_TRUE(dialog.IsButtonChecked(CArcBezierDialog::kBezierRadio));
    Press(dialog, CArcBezierDialog::kObjectButton);
  });
  m_boxes.QueueAnswer(IDYES);
  m_harness.TypeCommand(QStringLiteral("AB"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("(Object Arcs to Bezier) Select Bezier> "));
  // The point on the arc at 0.5 radians, about (8.51, 6.92), away from its ends and its middle.
  m_harness.Click({5 + 4 * std::cos(0.5), 5 + 4 * std::sin(0.5)});
  m_harness.ProcessEvents();
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Accept?"));

  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  ASSERT_EQ(live[0]->GetTypeCode(), EntityType::kBezier);
  // The usual handle length for a cubic over a quarter circle: 4/3 * tan(22.5 degrees) * 4 is
  // about 2.209. The handles run along the tangents at the ends, which gives (9, 7.209) and
  // (7.209, 9).
  const double k = 4.0 / 3.0 * std::tan(kPi / 8) * 4;
  ExpectNearPoints(ObjectVertices(*live[0]), std::vector<CFPoint>{{9, 5}, {9, 5 + k}, {5 + k, 9}, {5, 9}}, 1e-9);
  EXPECT_EQ(live[0]->GetLayer(), 2);
  EXPECT_EQ(live[0]->GetColor(), COLORREF(0x0000ff));
  EXPECT_EQ(live[0]->GetWidth(), 3);
  EXPECT_EQ(live[0]->GetLineType(), 1);
  ExpectOneLevelAndUndo(level);
}

TEST_F(ArcBezierCommandsTest, WindowModeTurnsOnlyTheArcsIntoQuadraticCurvesAndNoKeepsTheDrawing) {
  // No comes first, so that the same picks are shown to change nothing before Yes shows what they
  // do.
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "Yes" : "No");
    m_harness.Objects().DeleteAll();
    Objects objects;
    objects.push_back(QuarterArc({4, 4}, 2));
    objects.push_back(QuarterArc({10, 4}, 2, kHalfPi));
    objects.push_back(std::make_unique<CLine>(CFPoint(2, 8), CFPoint(12, 8)));
    objects.push_back(std::make_unique<CCircle>(CFPoint(8, 10), CFPoint(9, 10), 0, 0, 0, 0));
    objects.push_back(QuarterArc({17, 12}, 1));  // outside the window
    Add(std::move(objects));
    // Read again on each pass, because emptying the object list is not relied on to reset the undo
    // level.
    const int level = Level();
    DialogAnswer<CArcBezierDialog> answer([](CArcBezierDialog& dialog) {
      auto* quadratic = qobject_cast<QAbstractButton*>(dialog.Item(CArcBezierDialog::kQuadraticRadio));
      quadratic->click();
      Press(dialog, CArcBezierDialog::kWindowButton);
    });
    m_boxes.QueueAnswer(accept ? IDYES : IDNO);
    m_harness.TypeCommand(QStringLiteral("AB"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("(Window Arcs to Beziers) Select first corner of window> "));
    m_harness.Click({0.5, 0.5});
    m_harness.MoveTo({14, 12});
    m_harness.Click({14, 12});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // Holds after No as well: the choice is kept when the dialog is left, whatever is answered to
    // "Accept?". The second pass therefore opens on the quadratic choice, and clicking that radio
    // button again leaves it on.
    EXPECT_EQ(GetConfiguration()->ArcBezierConversionValue, 0) << "the curve type stays for the run";
    if (!accept) {
      ExpectUnchanged(level);
      continue;
    }
    int parabolas = 0;
    for (CDrawObject* object : Live()) {
      const int type = object->GetTypeCode();
      EXPECT_NE(type, EntityType::kBezier);
      if (type == EntityType::kParabola)
        ++parabolas;
      if (type == EntityType::kArc) {
        // The outer arc starts at x = 18. The two inside start at x = 6 and x = 10, so one left
        // unconverted would fail here.
        EXPECT_GT(object->Vertex(0).x, 14) << "only the arc outside the window stays";
      }
    }
    // A quarter turn is four quadratic pieces.
    EXPECT_EQ(parabolas, 8);
    // 8 curve pieces, the line, the circle and the arc outside the window.
    EXPECT_EQ(Live().size(), 11u);
    ExpectOneLevelAndUndo(level);
    GetConfiguration()->ArcBezierConversionValue = 1;
  }
}

TEST_F(ArcBezierCommandsTest, CancelAndAMissedPickChangeNothing) {
  Objects objects;
  objects.push_back(QuarterArc({5, 5}, 4));
  Add(std::move(objects));
  const int level = Level();
  {
    DialogAnswer<CArcBezierDialog> answer(
        [](CArcBezierDialog& dialog) { Press(dialog, CArcBezierDialog::kCancelButton); });
    m_harness.TypeCommand(QStringLiteral("AB"));
    m_harness.ProcessEvents();
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(Running(), nullptr);
  }
  {
    DialogAnswer<CArcBezierDialog> answer(
        [](CArcBezierDialog& dialog) { Press(dialog, CArcBezierDialog::kObjectButton); });
    m_harness.TypeCommand(QStringLiteral("AB"));
    // Empty space, far from the arc. The command ends at once, and no answer is queued because no
    // box may appear.
    m_harness.Click({15, 14});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_TRUE(m_boxes.Shown().empty()) << "nothing to accept";
  ExpectUnchanged(level);
  {
    // A picked line is no arc: the empty result is still offered, and Yes changes nothing.
    Objects more;
    more.push_back(std::make_unique<CLine>(CFPoint(1, 13), CFPoint(8, 13)));
    for (auto& object : more)
      m_harness.Objects().Add(std::move(object));
    // The line was added past Add, so the records are taken again. The undo level still stands, as
    // no command put the line there.
    m_before = LiveStoredRecords(m_harness.Objects());
    DialogAnswer<CArcBezierDialog> answer(
        [](CArcBezierDialog& dialog) { Press(dialog, CArcBezierDialog::kObjectButton); });
    m_boxes.QueueAnswer(IDYES);
    m_harness.TypeCommand(QStringLiteral("AB"));
    m_harness.Click({4, 13});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Accept?"));
    ExpectUnchanged(level);
  }
}

TEST_F(ArcBezierCommandsTest, SelectionArcsBecomeBeziersAndComeBackAsTheSameArcsThroughBA) {
  Objects objects;
  objects.push_back(QuarterArc({5, 5}, 3));
  objects.push_back(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 1)));
  Add(std::move(objects), true);
  int level = Level();
  {
    DialogAnswer<CArcBezierDialog> answer([](CArcBezierDialog& dialog) {
      // The selection form has nothing to pick: the object button is hidden and the window button
      // serves as OK. isVisibleTo asks about the button relative to its dialog, so the answer does
      // not depend on the dialog being on screen.
      EXPECT_FALSE(dialog.Item(CArcBezierDialog::kObjectButton)->isVisibleTo(&dialog));
      EXPECT_EQ(qobject_cast<QAbstractButton*>(dialog.Item(CArcBezierDialog::kWindowButton))->text(),
                QStringLiteral("OK"));
      Press(dialog, CArcBezierDialog::kWindowButton);
    });
    m_boxes.QueueAnswer(IDYES);
    m_harness.SendMenuId(CommandIds::kDotX9);
    m_harness.ProcessEvents();
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level + 1);
  std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  // The line now comes first: the arc ahead of it is erased, and its bezier was added at the end
  // of the list.
  EXPECT_EQ(live[0]->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(live[1]->GetTypeCode(), EntityType::kBezier);
  for (CDrawObject* object : live)
    EXPECT_FALSE(object->IsHighlighted());

  // Back through "BA": a refused accuracy keeps the dialog up with a message.
  for (CDrawObject* object : live)
    object->SetHighlighted(true);
  // The way back is measured from its own start, so the undo check at the end takes back the
  // second conversion alone and stops at the bezier.
  level = Level();
  m_before = LiveStoredRecords(m_harness.Objects());
  {
    int refusals = 0;
    DialogAnswer<CBezierArcDialog> answer([&refusals](CBezierArcDialog& dialog) {
      auto* edit = qobject_cast<QLineEdit*>(dialog.Item(CBezierArcDialog::kPercentEdit));
      EXPECT_EQ(edit->text(), QStringLiteral("100"));
      // No number, one below the lowest value and one above the highest. Each press raises a
      // message and returns with the dialog still open, so the next text goes into the same field.
      for (const char* bad : {"abc", "19", "101"}) {
        edit->setText(QString::fromLatin1(bad));
        Press(dialog, CBezierArcDialog::kWindowButton);
        EXPECT_TRUE(dialog.isVisible()) << bad;
        ++refusals;
      }
      edit->setText(QStringLiteral("90"));
      Press(dialog, CBezierArcDialog::kWindowButton);
    });
    // One OK for each of the three refusals, then Yes for "Accept?". The order must follow the
    // order in which the boxes appear.
    m_boxes.QueueAnswers({IDOK, IDOK, IDOK, IDYES});
    m_harness.TypeCommand(QStringLiteral("BA"));
    m_harness.ProcessEvents();
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(refusals, 3);
  }
  // One "Accept?" from the first conversion, three refusals and the second "Accept?". Index 1 is
  // thus the first refusal.
  ASSERT_EQ(m_boxes.Shown().size(), 5u);
  EXPECT_EQ(m_boxes.Shown()[1].text, QStringLiteral("Please enter an integer between 20 and 100."));
  EXPECT_EQ(GetSettingValues()->BezierArcs, 90);
  live = Live();
  ASSERT_EQ(live.size(), 2u);
  ASSERT_EQ(live[1]->GetTypeCode(), EntityType::kArc);
  CFPoint centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;
  ASSERT_TRUE(live[1]->GetArcData(centre, radius, start, sweep));
  // The tolerance can be this small although a cubic only approximates a circle: this one meets
  // the circle at both ends and at its middle, and an arc through those three points is the old
  // arc.
  ExpectNearPoint(centre, {5, 5}, 1e-9);
  EXPECT_NEAR(radius, 3, 1e-9);
  EXPECT_EQ(live[1]->GetLayer(), 2);
  EXPECT_EQ(live[1]->GetColor(), COLORREF(0x0000ff));
  ExpectOneLevelAndUndo(level);
}

TEST_F(ArcBezierCommandsTest, CurveChangeSetsTheTypedCurveTypeOnEveryCurveInOneLevel) {
  // An open curve through four points of the given type. The cases use 0 for normal, 1 for tight
  // and 2 for polyline.
  const auto curve = [](int type) {
    auto c = std::make_unique<CComplexCurve>(std::vector<CFPoint>{{1, 1}, {4, 5}, {8, 2}, {11, 6}}, 0, 0, 0, 0);
    c->SetCurveType(type);
    return c;
  };
  struct CurveCase {
    const char* what;
    std::vector<int> types;
    QString titleName;
    QString key;
    int expected;  // -1: nothing changes
  };
  const CurveCase cases[] = {
      {"normal curves, tight typed in lower case", {0, 0}, QStringLiteral("Normal Curve Tension"), QStringLiteral("t"), 1},
      {"mixed, polyline", {0, 1}, QString(), QStringLiteral("P"), 2},
      {"tight, normal", {1}, QStringLiteral("Tight Curve Tension"), QStringLiteral("N"), 0},
      {"another letter", {0}, QStringLiteral("Normal Curve Tension"), QStringLiteral("x"), -1},
      {"Enter", {0}, QStringLiteral("Normal Curve Tension"), QStringLiteral("\r"), -1},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_harness.Objects().DeleteAll();
    Objects objects;
    for (int type : c.types)
      objects.push_back(curve(type));
    // A line in the selection is no curve: it must come through the command without being
    // converted or dropped.
    objects.push_back(std::make_unique<CLine>(CFPoint(1, 9), CFPoint(6, 9)));
    Add(std::move(objects), true);
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("VG"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Change Curves - ") + c.titleName);
    // A single key with no Enter after it. A letter that names no type and Enter alone both end
    // the command with the drawing unchanged.
    m_harness.Type(c.key);
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    if (c.expected < 0) {
      ExpectUnchanged(level);
      continue;
    }
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), c.types.size() + 1);
    for (CDrawObject* object : live) {
      EXPECT_FALSE(object->IsHighlighted());
      // The cast gives null for the line, so only the curves are compared. In the mixed case both
      // curves must end on the same type, even though they started on different ones.
      if (auto* changed = dynamic_cast<CComplexCurve*>(object)) {
        EXPECT_EQ(changed->GetCurveType(), c.expected);
      }
    }
    ExpectOneLevelAndUndo(level);
  }
}

TEST_F(ArcBezierCommandsTest, AnEmptySelectionEndsTheSelectionFormsWithTheirWarning) {
  Objects objects;
  objects.push_back(QuarterArc({5, 5}, 3));
  // Added without highlighting, so there is something to convert but nothing selected.
  Add(std::move(objects));
  const int level = Level();
  QStringList warnings;
  // The handler holds a reference to the local list, so the previous one must be put back before
  // the test returns. The checks in between are EXPECTs, which do not leave the function early.
  const PromptLineFn previous = SetPromptLineHandler([&warnings](const QString& text) { warnings << text; });
  for (const quint32 id : {CommandIds::kDotX9, CommandIds::kDotX8, CommandIds::kDotX41}) {
    SCOPED_TRACE(id);
    warnings.clear();
    // Made for the base class of the dialogs, so one answer serves all three commands. A dialog
    // that did open would be closed and counted, and the check below would name it.
    DialogAnswer<CDialogEx> answer([](CDialogEx& dialog) { dialog.done(0); });
    EXPECT_TRUE(m_harness.SendMenuId(id));
    m_harness.ProcessEvents();
    EXPECT_EQ(answer.shown, 0) << "no dialog without a selection";
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(warnings.join(QLatin1Char('|')).contains(QStringLiteral("No Objects are Selected"))) << warnings.join(QLatin1Char('|')).toStdString();
  }
  SetPromptLineHandler(previous);
  ExpectUnchanged(level);
}

// A quadratic curve comes back as arcs that keep its length and ends, a straight bezier as
// a line (an arc of three collinear points would have no length); a line of the selection
// is left alone.
TEST_F(ArcBezierCommandsTest, BezierToArcKeepsEndsAndLengthOfStraightAndQuadraticCurves) {
  Objects objects;
  // Evenly spaced points on y = x, so the curve is a straight piece of length 3 * sqrt(2), about
  // 4.243.
  objects.push_back(std::make_unique<CBezier>(CFPoint(1, 1), CFPoint(2, 2), CFPoint(3, 3), CFPoint(4, 4), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CParabola>(CFPoint(6, 1), CFPoint(9, 7), CFPoint(12, 1), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CLine>(CFPoint(1, 12), CFPoint(8, 12)));
  // Measured before Add, which moves the objects out of this vector.
  const double lengths[] = {objects[0]->GetLength(), objects[1]->GetLength()};
  Add(std::move(objects), true);
  const int level = Level();
  // The accuracy is accepted as the dialog shows it, which is the 100 set by the fixture.
  DialogAnswer<CBezierArcDialog> answer(
      [](CBezierArcDialog& dialog) { Press(dialog, CBezierArcDialog::kWindowButton); });
  m_boxes.QueueAnswer(IDYES);
  m_harness.TypeCommand(QStringLiteral("BA"));
  m_harness.ProcessEvents();
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(Running(), nullptr);
  double straight = 0;
  double hump = 0;
  int arcs = 0;
  int untouched = 0;
  for (CDrawObject* object : Live()) {
    // The results are told apart by where they start: the line lies at y = 12, the straight bezier
    // between x = 1 and 4, and the quadratic curve between x = 6 and 12. Moving the input means
    // changing these limits too.
    if (object->Vertex(0).y > 11) {
      ++untouched;
      continue;
    }
    if (object->GetTypeCode() == EntityType::kArc)
      ++arcs;
    (object->Vertex(0).x < 5 ? straight : hump) += object->GetLength();
    // Something other than an arc is accepted only for the straight bezier; the quadratic curve
    // must come back entirely as arcs.
    EXPECT_TRUE(object->GetTypeCode() == EntityType::kArc || object->Vertex(0).x < 5);
  }
  EXPECT_EQ(untouched, 1);
  // The bend of the quadratic curve changes along its length, so a single arc cannot follow it.
  EXPECT_GE(arcs, 2);
  EXPECT_NEAR(straight, lengths[0], 1e-9);
  // Arcs only follow the curve closely, so its length may differ by 1 percent, while the straight
  // piece must match to rounding.
  EXPECT_NEAR(hump, lengths[1], 0.01 * lengths[1]);
  ExpectOneLevelAndUndo(level);
}

}  // namespace arc_bezier_commands_test
