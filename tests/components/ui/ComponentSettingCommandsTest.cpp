// The component setting commands "CR", "CZ" and "XY" (also over a running
// placement), the placement's own rotate and scale (".CONXRT", ".CONXCZ")
// through their dialogs and the mouse, grouping (".X40"), the attribute
// export (".X25"), the attribute pick list and ".ATCQ".
#include "ComponentCommandFixture.h"

#include "app/DrawingTransaction.h"
#include "drawing/CUndoManager.h"

#include "commands/PickListDialogs.h"
#include "commands/NameListDialogs.h"
#include "components/ui/CAtbAttachCommand.h"
#include "components/ui/ComponentSettingCommands.h"
#include "components/ui/ComponentTransformDialogs.h"
#include "components/ui/PlacementTransformCommands.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "geometry/GeomConstants.h"
#include "platform/TextFile.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <cmath>
#include <QFile>
#include <QLineEdit>

namespace component_setting_commands_test {

using component_command_fixture::ComponentCommandTest;

// Answers the transform dialogs as a user would: types into their edits first.
class TransformDialogAnswers : public tv::MessageBoxService {
public:
  // Plain boxes are answered OK and their text is not kept, so a test that checks a wording has to
  // find it elsewhere, as the zero factor check does with m_warnings.
  int Show(const QString& /*text*/, const QString& /*caption*/, unsigned /*type*/) override { return IDOK; }
  // showModal is never called, so no modal loop runs and nothing can block. The dialog must
  // already exist as a top-level widget; its edits are filled in place and the answer is returned
  // as if its button had been pressed.
  int ShowCustom(const tv::CustomMessageBox& /*box*/, const std::function<int()>& /*showModal*/) override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // An empty list leaves the preset angle in the edit. A list holding one empty string does
      // not: it blanks the edit, as the mouse cases of the rotate test do.
      if (auto* rotate = dynamic_cast<CComponentRotateDialog*>(widget); rotate && !texts.isEmpty())
        rotate->AngleEdit().setText(texts.value(0));
      // Needs both texts. With a shorter list neither edit is touched, so the dialog keeps its
      // preset factors.
      if (auto* scale = dynamic_cast<CComponentScaleDialog*>(widget); scale && texts.size() > 1) {
        scale->XEdit().setText(texts.value(0));
        scale->YEdit().setText(texts.value(1));
      }
    }
    // Counts each custom box, also one that matched neither dialog, so a test can tell how often a
    // command really asked.
    ++asked;
    return answer;
  }
  // Entry 0 is the angle or X, entry 1 is Y. The entries are not used up: the next dialog gets the
  // same ones until a test assigns new ones.
  QStringList texts;
  int answer = kTransformDialogOk;
  int asked = 0;
};

class ComponentSettingCommandsTest : public ComponentCommandTest {
protected:
  // The drawing owns the placement; the returned pointer serves to recognise the object later.
  // "DOOR" is not defined here, so a test calls Define first.
  CComponentPlace* PlaceDoor(const CFPoint& at, double angle = 0.0, const CFSize& scale = CFSize(1, 1)) {
    auto placement = std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, scale, angle, at);
    placement->SetDocument(&Doc());
    // The door gets an undo level of its own. A later Undo() then takes back the command under
    // test and leaves the door in the drawing.
    DrawingTransaction change(Doc(), kUndoAdd);
    auto* added = static_cast<CComponentPlace*>(change.Add(std::move(placement)));
    change.Commit();
    return added;
  }
  // Compared before and after a command: the same number means nothing was recorded, one more
  // means a single undo step.
  int Level() { return Doc().GetUndoManager().GetLevel(); }
  // The result a command leaves for macros. The processor is shared by the whole program, so a
  // test that reads the value sets a known one first.
  double MacroValue() { return GetMacroProcessor().LastValue(); }
};

// A typed X becomes the default for Y, but a kept X does not: from the preset (1.5, 0.5), "2" and
// Enter give (2, 2), while two Enters give (1.5, 0.5). In the fifth case 0 is refused for X, 4 is
// taken, and the 0 for Y keeps the 4 that X handed on. The last case shows that the ' mark does
// not multiply the factor.
TEST_F(ComponentSettingCommandsTest, ScaleTakesOneOrTwoNonZeroFactors) {
  const struct {
    QStringList entries;
    CFSize scale;
    int unit;
  } cases[] = {
      {{QStringLiteral("2"), QString()}, {2, 2}, 1},
      {{QStringLiteral("2"), QStringLiteral("3")}, {2, 3}, 1},
      {{QString(), QString()}, {1.5, 0.5}, 1},
      {{QString(), QStringLiteral("4")}, {1.5, 4}, 1},
      {{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0")}, {4, 4}, 1},
      {{QStringLiteral("1.5'"), QString()}, {1.5, 1.5}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.join(u'|').toStdString());
    H().Set(&CConfiguration::Unit, c.unit);
    // Set again for each case, because the case before it has stored its own result as the current
    // scale.
    H().Set(&CConfiguration::ComponentScaleX, 1.5);
    H().Set(&CConfiguration::ComponentScaleY, 0.5);
    Run("CZ", c.entries);
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(GetConfiguration()->GetComponentScale(), c.scale);
  }
  // A zero for X is refused and X asked again; for Y it keeps Y.
  H().Set(&CConfiguration::ComponentScaleX, 4.0);
  // Both factors start at 4, so the 3.0000 in the Y prompt can only come from the X typed just
  // before.
  H().Set(&CConfiguration::ComponentScaleY, 4.0);
  Run("CZ", {QStringLiteral("0")});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Scale X (4.0000) > "));
  Run("", {QStringLiteral("3")});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Scale Y (3.0000) > "));
  // X was already answered with 3, yet the scale stays (4, 4): the two factors are stored together
  // at the end, and Escape at Y drops both.
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(GetConfiguration()->GetComponentScale(), CFSize(4, 4));
}

// Degrees are typed and radians stored. Enter keeps the 12 degrees set before each case, 400 comes
// back as 40 after one full turn is taken off, and -90 stays negative.
TEST_F(ComponentSettingCommandsTest, RotateSetsTheAngleAndTheRunningPlacementFollows) {
  const struct {
    const char* typed;
    double degrees;
  } cases[] = {{"30", 30}, {"", 12}, {"-90", -90}, {"400", 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    H().Set(&CConfiguration::ComponentRotate, 12 / kDegPerRad);
    Run("CR", {QString::fromLatin1(c.typed)});
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_NEAR(GetConfiguration()->ComponentRotate * kDegPerRad, c.degrees, 1e-9);
  }
  // Over the place command: it goes on and places at the new angle.
  Define(QStringLiteral("DOOR"));
  // Starts at zero, so that the quarter turn found on the placed component must come from the "CR"
  // typed while placing.
  H().Set(&CConfiguration::ComponentRotate, 0.0);
  Run("CP", {QStringLiteral("door")});
  // Kept to compare identity: after "CR" and "CZ" the very same command object has to be running
  // again, not a new "CP" that has lost its component name.
  const CCommand* place = Running();
  ASSERT_NE(place, nullptr);
  Run("CR", {QStringLiteral("90")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), place);
  Run("CZ", {QStringLiteral("2"), QStringLiteral("3")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), place);
  H().MoveTo(CFPoint(4, 4));
  Run("", {QStringLiteral("5,5")});
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_NEAR(Placements()[0]->GetAngle(), kPi / 2, 1e-12);
  EXPECT_EQ(Placements()[0]->GetScale(), CFSize(2, 3));
}

// The stored destination counts from 0 and the macro result from 1: "p" stores 2 and reports 3.
// Upper and lower case both work, and Enter takes the current choice, here 1, reported as 2.
TEST_F(ComponentSettingCommandsTest, ExplodeDestinationTakesOneKey) {
  const struct {
    const char* key;
    int destination;
    double value;
    bool ends;
  } cases[] = {{"p", 2, 3, true}, {"c", 1, 2, true}, {"O", 0, 1, true}, {"\r", 1, 2, true}, {"z", 1, -1, false}};
  H().Set(&CConfiguration::ExplodeDestinationLayer, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case starts from 1, since the one before may have stored another value and the expected
    // prompt marks [C]urrent as the current choice.
    H().Set(&CConfiguration::ExplodeDestinationLayer, 1);
    // The keys report 1 to 3, so a -1 still there after "z" proves that an unknown key reports
    // nothing.
    GetMacroProcessor().SetValue(-1);
    H().TypeCommand(QStringLiteral("XY"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("   [O]riginal   {_[C]urrent_}   [P]lacement > "));
    // No Enter follows the letter: the key alone has to end the command.
    H().Type(QString::fromLatin1(c.key));
    H().ProcessEvents();
    EXPECT_EQ(Running() == nullptr, c.ends);
    EXPECT_EQ(GetSettingValues()->ExplodeDestinationLayer, c.destination);
    EXPECT_EQ(MacroValue(), c.value);
    // Of the cases only "z" is expected to leave the command running. It is ended here so that the
    // next "XY" starts from no command.
    if (Running())
      H().PressEscape();
    H().ProcessEvents();
  }
}

// The rotate dialog shows degrees from 0 to 360 and answers radians; a text
// that is no number keeps the preset; Cancel takes nothing.
TEST_F(ComponentSettingCommandsTest, TransformDialogsShowAndTakeTheirValues) {
  // Gives the two decimals in the angle texts expected below, such as "270.00".
  H().Set(&CConfiguration::DecimalValue, 2);
  // The range of 0 to 360 applies to the shown preset only: 3 pi is 540 degrees and shows as
  // 180.00, but a typed -30.5 is answered as -30.5. "Use mouse" takes the typed text just as OK
  // does.
  const struct {
    double preset;
    const char* shown;
    const char* typed;
    int answer;
    double degrees;
  } rotations[] = {{-kPi / 2, "270.00", "45", kTransformDialogOk, 45},
                   {kPi / 4, "45.00", "abc", kTransformDialogUseMouse, 45},
                   {3 * kPi, "180.00", "-30.5", kTransformDialogUseMouse, -30.5},
                   {kPi / 6, "30.00", "90", kTransformDialogCancel, 30}};
  for (const auto& c : rotations) {
    SCOPED_TRACE(c.typed);
    TransformDialogAnswers answers;
    // Declared after the answers it refers to, so it is destroyed before them at the end of each
    // round.
    tv::MessageBoxServiceScope scope(answers);
    answers.answer = c.answer;
    answers.texts = {QString::fromLatin1(c.typed)};
    CComponentRotateDialog dialog(c.preset);
    EXPECT_EQ(dialog.AngleEdit().text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(dialog.Ask(), c.answer);
    EXPECT_NEAR(dialog.Angle() * kDegPerRad, c.degrees, 1e-9);
  }
  TransformDialogAnswers answers;
  tv::MessageBoxServiceScope scope(answers);
  // The two edits are judged separately: 2.5 is taken for X, while "x" is no number and leaves Y
  // at its preset of -2.
  answers.texts = {QStringLiteral("2.5"), QStringLiteral("x")};
  CComponentScaleDialog dialog(1.5, -2);
  EXPECT_EQ(dialog.XEdit().text(), QStringLiteral("1.5"));
  EXPECT_EQ(dialog.YEdit().text(), QStringLiteral("-2"));
  EXPECT_EQ(dialog.Ask(), kTransformDialogOk);
  EXPECT_EQ(dialog.X(), 2.5);
  EXPECT_EQ(dialog.Y(), -2.0);
}

TEST_F(ComponentSettingCommandsTest, PlacementRotateByDialogOrMouse) {
  Define(QStringLiteral("DOOR"));
  TransformDialogAnswers answers;
  tv::MessageBoxServiceScope scope(answers);
  CComponentPlace* placement = PlaceDoor(CFPoint(2, 2), kPi / 6);
  // Runs the menu command on the placement that is live now. A change puts a new object into the
  // drawing, so the current object is looked up again on each call instead of using the pointer
  // from PlaceDoor.
  const auto rotate = [&](int answer, const QString& degrees) {
    answers.answer = answer;
    answers.texts = {degrees};
    H().Processor().SetCurrentObject(Placements().back());
    H().SendMenuId(CommandIds::kDotCONXRT);
    H().ProcessEvents();
  };
  const int level = Level();
  // Cancel changes nothing; OK sets the typed angle, absolute, in one step.
  rotate(kTransformDialogCancel, QStringLiteral("90"));
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(Placements().back(), placement);
  rotate(kTransformDialogOk, QStringLiteral("90"));
  EXPECT_EQ(Level(), level + 1);
  // A changed placement is a different object from the one placed. The undo below brings back the
  // original object itself, which is why comparing pointers is enough there.
  ASSERT_NE(Placements().back(), placement);
  EXPECT_NEAR(Placements().back()->GetAngle(), kPi / 2, 1e-9);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Placements().back(), placement);
  // The mouse adds the angle from the insertion point to the click; Escape keeps it.
  rotate(kTransformDialogUseMouse, QStringLiteral("90"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select offset point> "));
  // Straight above the insertion point, so a click here would add 90 degrees. Escape must drop
  // that turn and also the 90 typed into the dialog.
  H().MoveTo(CFPoint(2, 5));
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Placements().back(), placement);
  EXPECT_NEAR(placement->GetAngle(), kPi / 6, 1e-12);
  rotate(kTransformDialogUseMouse, QString());
  H().MoveTo(CFPoint(4, 4));
  // From (2, 2) to (2, 5) is straight up, 90 degrees, which is added to the 30 the door already
  // has: 120 in all.
  Run("", {QStringLiteral("2,5")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_NEAR(Placements().back()->GetAngle(), kPi / 6 + kPi / 2, 1e-9);
  ExpectNearPoint(Placements().back()->GetInsertionPoint(), CFPoint(2, 2));
  // A click on the insertion point turns by nothing.
  rotate(kTransformDialogUseMouse, QString());
  Run("", {QStringLiteral("2,2")});
  H().ProcessEvents();
  EXPECT_NEAR(Placements().back()->GetAngle(), kPi / 6 + kPi / 2, 1e-9);
  // One dialog for each of the five rotate calls: a Cancel, an OK and three with the mouse.
  EXPECT_EQ(answers.asked, 5);
}

TEST_F(ComponentSettingCommandsTest, PlacementScaleByDialogTypedFactorsOrMouse) {
  Define(QStringLiteral("DOOR"), CFPoint(2, 0));  // extents 2 wide
  TransformDialogAnswers answers;
  tv::MessageBoxServiceScope scope(answers);
  CComponentPlace* placement = PlaceDoor(CFPoint(1, 1));
  // As with the rotation, the live placement is made current on each call. An empty list leaves
  // the dialog's edits alone, which suits the cases that go on with typed factors or the mouse.
  const auto scale = [&](int answer, const QStringList& texts) {
    answers.answer = answer;
    answers.texts = texts;
    H().Processor().SetCurrentObject(Placements().back());
    H().SendMenuId(CommandIds::kDotCONXCZ);
    H().ProcessEvents();
  };
  // A negative factor is accepted; zero is what the command refuses.
  scale(kTransformDialogOk, {QStringLiteral("2"), QStringLiteral("-3")});
  EXPECT_EQ(Placements().back()->GetScale(), CFSize(2, -3));
  EXPECT_TRUE(Undo());
  // A zero factor is refused and changes nothing.
  const int level = Level();
  scale(kTransformDialogOk, {QStringLiteral("0"), QStringLiteral("1")});
  EXPECT_EQ(Level(), level);
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Zero scale not allowed - please try again]")));
  EXPECT_EQ(Placements().back(), placement);

  // Typed factors multiply the scale: X then Enter, X then Y; zero is asked again.
  const struct {
    QStringList entries;
    CFSize scale;
  } typed[] = {{{QStringLiteral("2"), QString()}, {2, 2}},
               {{QStringLiteral("2"), QStringLiteral("3")}, {2, 3}},
               {{QStringLiteral("0.00005"), QStringLiteral("0"), QStringLiteral("4"), QString()}, {4, 4}}};
  // In the last case X is asked three times: 0.00005 counts as zero and is refused like the 0
  // after it, then 4 is taken and Enter uses it for Y too.
  for (const auto& c : typed) {
    SCOPED_TRACE(c.entries.join(u'|').toStdString());
    scale(kTransformDialogUseMouse, {});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Scale (X)> "));
    Run("", c.entries);
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Placements().back()->GetScale(), c.scale);
    // Typed factors multiply, so each case has to start from (1, 1) again. Without the undo, 2 and
    // 3 after the first case would give (4, 6).
    EXPECT_TRUE(Undo());
  }
  // The mouse: the click's distance from the insertion point over the larger side (2).
  scale(kTransformDialogUseMouse, {});
  H().MoveTo(CFPoint(3, 3));
  H().Click(CFPoint(1, 4));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // A click lands on a whole pixel, so the expected factor is worked out from the point that pixel
  // stands for. The ideal value is 3 / 2 = 1.5, which the result may miss by up to 0.1.
  const CFPoint clicked = H().PixelPoint(CFPoint(1, 4));
  const double expected = std::hypot(clicked.x - 1, clicked.y - 1) / 2;
  EXPECT_NEAR(Placements().back()->GetScale().cx, expected, 1e-9);
  EXPECT_NEAR(Placements().back()->GetScale().cy, expected, 1e-9);
  EXPECT_NEAR(expected, 1.5, 0.1);
  ExpectNearPoint(Placements().back()->GetInsertionPoint(), CFPoint(1, 1));

  double factor = 7.0;
  // A point closer than the tolerance, or a component without size, gives no usable factor. The
  // function then answers false and leaves the caller's value alone, hence the 7 checked below.
  EXPECT_FALSE(CScaleComponentCommand::ScaleFromPoint(CFPoint(1, 1), CFPoint(1, 1 + 1e-7), 2.0, factor));
  EXPECT_FALSE(CScaleComponentCommand::ScaleFromPoint(CFPoint(1, 1), CFPoint(3, 1), 0.0, factor));
  EXPECT_EQ(factor, 7.0);
  // The offset is (3, 4), so the distance is 5; over a size of 2 that makes 2.5.
  EXPECT_TRUE(CScaleComponentCommand::ScaleFromPoint(CFPoint(1, 1), CFPoint(4, 5), 2.0, factor));
  EXPECT_DOUBLE_EQ(factor, 2.5);
}

TEST_F(ComponentSettingCommandsTest, GroupReplacesTheSelectionInOneUndoStep) {
  // Nothing selected: the warning and nothing made.
  DrawRectangleAndCircle(false);
  const int definitions = Doc().GetDefinitionCount();
  H().SendMenuId(CommandIds::kDotX40);
  H().ProcessEvents();
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[No Objects are Selected]")));
  EXPECT_EQ(Doc().GetDefinitionCount(), definitions);
  // "GP" on the selection starts the grouping.
  for (CDrawObject* object : Live())
    object->SetHighlighted(true);
  // Works on the highlighted objects, so the highlighting has to come first.
  H().TypeCommand(QStringLiteral("GP"));
  H().ProcessEvents();
  ASSERT_EQ(Live().size(), 1u);
  ASSERT_EQ(Placements().size(), 1u);
  CComponentPlace* group = Placements()[0];
  EXPECT_TRUE(group->GetName().startsWith(QStringLiteral("__GROUP__")));
  // The prefix alone has 9 characters, so something must follow it in the name.
  EXPECT_GT(group->GetName().size(), 9);
  ExpectNearPoint(group->GetInsertionPoint(), CFPoint(3, 2));  // the centre of the selection
  EXPECT_EQ(group->GetScale(), CFSize(1, 1));
  EXPECT_EQ(group->GetLayer(), 3);
  ExpectNearRect(group->Extents(), CFRect(1, 1, 5, 3));
  const CComponentDefinition* definition = Doc().GetDefinitions().Find(group->GetName());
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetObjectCount(), 5);
  // Members are stored relative to the insertion point: the circle around (3, 2) becomes one
  // around (0, 0), and the placement at (3, 2) with scale 1 puts it back where it was.
  ExpectNearPoint(definition->GetObjectAt(4)->Vertex(0), CFPoint(0, 0));  // the circle's centre

  // Saved and read back, the group draws the same.
  const QString path = Folder() + QStringLiteral("grouped.zqd");
  ASSERT_TRUE(Doc().SaveNativeDrawing(path, false, 11));
  // Copied before the undo, which takes the placement that holds the name out of the drawing.
  const QString name = group->GetName();
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Live().size(), 5u);
  EXPECT_FALSE(Doc().HasComponentDefinition(name));
  // The undo has removed both group and definition, so what is found after loading can only come
  // from the file.
  ASSERT_TRUE(Doc().LoadNativeDrawing(path));
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_EQ(Placements()[0]->GetName(), name);
  ExpectNearRect(Placements()[0]->Extents(), CFRect(1, 1, 5, 3));
}

TEST_F(ComponentSettingCommandsTest, ExportWritesPlacementsAndTheirAttributes) {
  Define(QStringLiteral("DOOR"));
  Define(QStringLiteral("WIN\"DOW"));
  CComponentPlace* door = PlaceDoor(CFPoint(1.5, -2), 0.3, CFSize(2, -0.5));
  CAttribute attribute;
  attribute.SetName(QStringLiteral("TAG"));
  // Holds quotes and a comma on purpose: the comma also separates fields in the export, so the
  // text must come out quoted with its own quotes doubled.
  attribute.AddField(QStringLiteral("PART"), QStringLiteral("12\" x 3, \"a\""));
  attribute.AddField(QStringLiteral("DESC"), QString());
  door->AddAttribute(attribute);
  CAttribute empty;
  empty.SetName(QStringLiteral("NONE"));
  door->AddAttribute(empty);
  auto plain = std::make_unique<CComponentPlace>(QStringLiteral("WIN\"DOW"), 0, CFSize(1, 1), 0.0, CFPoint(0, 4));
  CComponentPlace* window = static_cast<CComponentPlace*>(Add(std::move(plain)));
  auto hidden = std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 7, CFSize(1, 1), 0.0, CFPoint(9, 9));
  CComponentPlace* onHiddenLayer = static_cast<CComponentPlace*>(Add(std::move(hidden)));
  // The third placement is highlighted below although its layer is off. It must not show up among
  // the exported lines.
  Doc().GetLayerTable().SetDisplayed(7, false);
  DrawRectangleAndCircle();
  for (CDrawObject* object : {static_cast<CDrawObject*>(door), static_cast<CDrawObject*>(window),
                              static_cast<CDrawObject*>(onHiddenLayer)})
    object->SetHighlighted(true);

  ScriptedFileDialogService files;
  FileDialogServiceScope dialogs(files);
  const QString path = Folder() + QStringLiteral("out.asc");
  // Queued before the command starts, because the command asks for the file while it runs.
  files.QueueAnswer(path);
  // The attribute menu's "X" on the selection.
  H().TypeCommand(QStringLiteral("AT"));
  H().Type(QStringLiteral("X"));
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("_[A]scii  [R]ow.layout  [C]olumn.layout"));
  H().Type(QStringLiteral("a"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(files.Requests().size(), 1u);
  EXPECT_FALSE(files.Requests()[0].open);
  EXPECT_EQ(files.Requests()[0].defaultExtension, QStringLiteral("asc"));
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  const QString gap = QStringLiteral(",        ");
  // Built with the program's own distance format, so the check follows the configured units. Name
  // and insertion point are compared at the start of the line and the two scales at its end; what
  // lies between is not checked.
  const QString doorLine = QStringLiteral("/100,\"DOOR\"") + gap + GetConfiguration()->FormatDistance(1.5, 6, true, false) +
                           gap + GetConfiguration()->FormatDistance(-2, 6, true, false) + gap;
  // One line for the door, three for each of its two attributes and one for the window: 1 + 3 + 3
  // + 1.
  ASSERT_EQ(lines.size(), 8) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].startsWith(doorLine)) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(gap + QString::number(2.0, 'f', GetSettingValues()->DecimalValue) + gap +
                                QString::number(-0.5, 'f', GetSettingValues()->DecimalValue)))
      << lines[0].toStdString();
  // An attribute takes three lines: its name, its field names and their values. An empty value is
  // written as a pair of quotes, and an attribute without fields still writes a bare /300 and
  // /400.
  EXPECT_EQ(lines.mid(1, 6), (QStringList{QStringLiteral("/200,\"TAG\""), QStringLiteral("/300,\"PART\",\"DESC\""),
                                          QStringLiteral("/400,\"12\"\" x 3, \"\"a\"\"\",\"\""),
                                          QStringLiteral("/200,\"NONE\""), QStringLiteral("/300"),
                                          QStringLiteral("/400")}));
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("/100,\"WIN\"\"DOW\"") + gap)) << lines[7].toStdString();
  // Every highlight goes, also of what the command could not take.
  for (CDrawObject* object : Live())
    EXPECT_FALSE(object->IsHighlighted());

  // An existing file is replaced only on Yes; a file that cannot be written is said so.
  const struct {
    QString path;
    int answer;
    bool written;
    const char* box;
  } again[] = {{path, IDNO, false, "already exists"},
               {path, IDYES, true, "already exists"},
               {Folder() + QStringLiteral("missing/out.asc"), IDOK, false, "Unable to write"}};
  for (const auto& c : again) {
    SCOPED_TRACE(c.box);
    // Reset for each case, so that "old" still being there proves the file was not touched. The
    // last case names another path, and this file must stay as it is then too.
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("old")}));
    // The export clears the highlights, so each round has to select the window again.
    window->SetHighlighted(true);
    files.QueueAnswer(c.path);
    m_boxes.QueueAnswer(c.answer);
    H().SendMenuId(CommandIds::kDotX25);
    H().Type(QStringLiteral("A"));
    H().ProcessEvents();
    EXPECT_TRUE(BoxShown(QString::fromLatin1(c.box)));
    QStringList now;
    ASSERT_TRUE(ReadTextLines(path, now));
    EXPECT_EQ(now.size() == 1 && now[0].startsWith(QStringLiteral("/100,\"WIN")), c.written);
    EXPECT_EQ(now == QStringList{QStringLiteral("old")}, !c.written);
  }

  // "R" says it is not there and writes nothing; nothing selected ends at once.
  door->SetHighlighted(true);
  H().SendMenuId(CommandIds::kDotX25);
  H().Type(QStringLiteral("R"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Row layout - not implemented]")));
  H().SendMenuId(CommandIds::kDotX25);
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[No Objects are Selected]")));
  // The first export and the three repeated ones. Neither "R" nor the empty selection got as far
  // as the file dialog.
  EXPECT_EQ(files.Requests().size(), 4u);
}

TEST_F(ComponentSettingCommandsTest, AttachListsTheDrawingsDefinitionsAndAtcqStartsItsFollower) {
  CAttributeDefinitionList list;
  for (const char* name : {"TAG", "MAKER"}) {
    CAttribute definition;
    definition.SetName(QString::fromLatin1(name));
    definition.AddField(QStringLiteral("V"), QStringLiteral("d"));
    list.AddOrReplace(definition);
  }
  SetDrawingAttributeDefinitions(Doc(), list);
  // A definition with two attributes of its own, placed last.
  auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("BOX"));
  definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)), true);
  for (const CAttribute& record : list.Records())
    definition->GetAttributeDefinitions().push_back(record);
  // Zero means the definition was taken; the placement made next refers to it by name.
  ASSERT_EQ(Doc().AddComponentDefinition(definition), 0);
  auto box = std::make_unique<CComponentPlace>(QStringLiteral("BOX"), 0, CFSize(1, 1), 0.0, CFPoint(3, 3));
  box->SetDocument(&Doc());
  CComponentPlace* placed = static_cast<CComponentPlace*>(Add(std::move(box)));

  // ".AT": the name prompt shows the drawing's definitions to pick from.
  H().SendMenuId(CommandIds::kDotAT);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select component > "));
  // The definition's line from (0, 0) to (1, 0) lies from (3, 3) to (4, 3) once placed, so this
  // click hits its middle.
  H().Click(CFPoint(3.5, 3));
  ASSERT_NE(Running(), nullptr);
  ASSERT_EQ(Running()->GetStep(), CAtbAttachCommand::kNameStep);
  const CNameListDialog* shown = Running()->ListDialogs().GetListDialog(CommandListDialogs::kAttribute);
  ASSERT_NE(shown, nullptr);
  // Sorted, as the attribute list shows its names.
  EXPECT_EQ(shown->GetShownNames(), (QStringList{QStringLiteral("MAKER"), QStringLiteral("TAG")}));
  // Leaves at the name step, before anything is attached. The count of one attribute checked below
  // depends on it.
  H().PressEscape();
  H().ProcessEvents();

  // ".ATCQ" attaches the next one once (no chain) and then starts its follower.
  H().RegisterCommand(QStringLiteral(".FOLLOWER"), CommandIds::kAfterATCQ, RUNTIME_CLASS(CComponentRotateCommand));
  H().SendMenuId(CommandIds::kDotATCQ);
  H().ProcessEvents();
  EXPECT_EQ(placed->GetAttributeCount(), 1);
  EXPECT_TRUE(H().Log().contains(QStringLiteral("!.FOLLOWER Start")));
  // The definition has two attributes. An index of 1 means the first was attached and the second
  // is still to come.
  EXPECT_EQ(CAtbAttachCommand::ChainIndex(), 1);
  if (Running())
    H().PressEscape();
  H().ProcessEvents();
  // The index is static and handed out by reference, so it outlives this test. Left at 1, a later
  // test would begin with the second attribute.
  CAtbAttachCommand::ChainIndex() = 0;
}

}  // namespace component_setting_commands_test
