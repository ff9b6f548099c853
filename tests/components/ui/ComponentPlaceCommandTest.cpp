// "CP" through the harness: the configured scale and angle, flips by the
// option letters (back to positive after the command), the wheel, the name
// rules (the last name, a prefix, a component file of the component folder,
// nothing outside it), multi-place, and attribute values typed after a
// placement.
#include "ComponentCommandFixture.h"

#include "controls/FileDialogService.h"

#include "components/ui/CAtbAttachCommand.h"
#include "components/ui/CInsertionPointCommand.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"

#include <QFile>

namespace component_place_test {

using component_command_fixture::ComponentCommandTest;

// Each test starts with DOOR defined and an uneven scale of 2 by 3 at 90 degrees, so swapped axes
// or a forgotten turn move the end point. Tests that need other settings overwrite them before
// running the command.
class ComponentPlaceTest : public ComponentCommandTest {
protected:
  ComponentPlaceTest() {
    Define(QStringLiteral("DOOR"));
    H().Set(&CConfiguration::ComponentScaleX, 2.0);
    H().Set(&CConfiguration::ComponentScaleY, 3.0);
    H().Set(&CConfiguration::ComponentRotate, kPi / 2);
  }
  // Keys typed at the place step, then the point.
  CComponentPlace* PlaceWith(const QString& keys, const QString& at) {
    // The name is typed in lower case although the definition is DOOR, so each call also relies on
    // names being matched without regard to case.
    Run("CP", {QStringLiteral("door")});
    if (!keys.isEmpty())
      H().Type(keys);
    // An empty command name feeds the input to the command that is already running instead of
    // starting a new one.
    Run("", {at});
    H().ProcessEvents();
    const auto placements = Placements();
    // Gives the newest placement, or null when the drawing has none. If this run placed nothing,
    // an earlier placement comes back, so a caller that places repeatedly has to check the count
    // as well.
    return placements.empty() ? nullptr : placements.back();
  }
};

TEST_F(ComponentPlaceTest, PlacementTakesScaleAngleLayerAndFlips) {
  const struct {
    const char* keys;
    // Each letter toggles the sign of its axis, so "XX" ends where it began: 2, -2, 2. The letters
    // work in either case.
    CFSize scale;
  } cases[] = {{"", {2, 3}}, {"X", {-2, 3}}, {"Y", {2, -3}}, {"XX", {2, 3}}, {"xy", {-2, -3}}};
  int count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    CComponentPlace* placement = PlaceWith(QString::fromLatin1(c.keys), QStringLiteral("5,6"));
    ASSERT_NE(placement, nullptr);
    // The count goes up by one per case, which proves that the placement looked at is new and not
    // the one from the case before.
    EXPECT_EQ(int(Placements().size()), ++count);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(placement->GetName(), QStringLiteral("DOOR"));
    EXPECT_EQ(placement->GetScale(), c.scale);
    EXPECT_NEAR(placement->GetAngle(), kPi / 2, 1e-12);
    EXPECT_EQ(placement->GetLayer(), 3);
    ExpectNearPoint(placement->GetInsertionPoint(), CFPoint(5, 6));
    // The member line (0,0)-(1,0) lands scaled, flipped and turned.
    CDrawObjectArray pieces;
    placement->Explode(pieces);
    ASSERT_EQ(pieces.GetSize(), 1);
    // Worked for "X": the end (1, 0) is scaled by -2 to (-2, 0), turned by 90 degrees to (0, -2)
    // and moved to (5, 4), which is 6 + cx. The y scale has no effect, as the line lies on the x
    // axis.
    ExpectNearPoint(pieces.GetAt(0)->Vertex(1), CFPoint(5, 6 + c.scale.cx));
    // Flips last as long as the command.
    EXPECT_EQ(GetConfiguration()->GetComponentScale(), CFSize(2, 3));
  }
  EXPECT_EQ(LastComponentName(), QStringLiteral("DOOR"));
  // One step back takes one placement, so four of the five remain.
  EXPECT_TRUE(Undo());
  EXPECT_EQ(int(Placements().size()), count - 1);
}

TEST_F(ComponentPlaceTest, WheelTurnsAndScalesThePlacementButNeverToZero) {
  H().Set(&CConfiguration::ComponentRotate, 0.0);
  H().Set(&CConfiguration::ComponentScaleX, 0.25);
  H().Set(&CConfiguration::ComponentScaleY, 0.25);
  H().Set(&CConfiguration::WheelIncComponentAngle, kPi / 4);
  // Quarters and halves are exact in binary, so the scales below can be compared with EXPECT_EQ;
  // the angle needs a tolerance.
  H().Set(&CConfiguration::WheelIncComponentScale, 0.25);
  Run("CP", {QStringLiteral("door")});
  // 120 is one notch of a usual wheel. Control turns and Alt scales, and the new values go
  // straight into the configuration while the command runs.
  H().Wheel(CFPoint(0, 0), 120, Qt::ControlModifier);
  EXPECT_NEAR(GetConfiguration()->ComponentRotate, kPi / 4, 1e-12);
  H().Wheel(CFPoint(0, 0), -120, Qt::AltModifier);  // 0.25 - 0.25 would be zero
  // The step that would reach zero is dropped as a whole: both axes keep 0.25, so the next notch
  // up gives 0.5.
  EXPECT_EQ(GetConfiguration()->GetComponentScale(), CFSize(0.25, 0.25));
  H().Wheel(CFPoint(0, 0), 120, Qt::AltModifier);
  EXPECT_EQ(GetConfiguration()->GetComponentScale(), CFSize(0.5, 0.5));
  Run("", {QStringLiteral("1,1")});
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_EQ(Placements()[0]->GetScale(), CFSize(0.5, 0.5));
  EXPECT_NEAR(Placements()[0]->GetAngle(), kPi / 4, 1e-12);
}

TEST_F(ComponentPlaceTest, NamesLastPrefixAndUnknown) {
  // A prefix of a defined name places that component.
  PlaceWith({}, QStringLiteral("1,1"));
  Run("CP", {QStringLiteral("do"), QStringLiteral("2,2")});
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 2u);
  EXPECT_EQ(Placements()[1]->GetName(), QStringLiteral("DOOR"));
  // Enter takes the last name.
  Run("CP", {QString(), QStringLiteral("3,3")});
  // The empty string stands for Enter with nothing typed at the name prompt.
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 3u);
  EXPECT_EQ(Placements()[2]->GetName(), QStringLiteral("DOOR"));
  // An unknown name places nothing and says so.
  Run("CP", {QStringLiteral("nope")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // The message shows the name in upper case, not as it was typed.
  EXPECT_TRUE(H().Prompts().contains(QStringLiteral("Component does not exist: [NOPE]")));
  EXPECT_EQ(Placements().size(), 3u);
  // With no last name Enter ends the command.
  LastComponentName().clear();
  // LastComponentName() gives access to the stored name itself, so clearing it leaves Enter
  // nothing to fall back on.
  Run("CP", {QString()});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements().size(), 3u);
}

TEST_F(ComponentPlaceTest, MultiPlaceKeepsPlacingUntilEscape) {
  Run("CP", {QStringLiteral("door")});
  H().Type(QStringLiteral("M"));
  Run("", {QStringLiteral("1,1"), QStringLiteral("2,2"), QStringLiteral("3,3")});
  H().ProcessEvents();
  // Without M the first point ends the command; with it the command is still waiting after three.
  ASSERT_NE(Running(), nullptr);
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements().size(), 3u);
}

TEST_F(ComponentPlaceTest, ComponentImageAddsTheMembers) {
  H().Set(&CConfiguration::ComponentImage, 1);
  Run("CP", {QStringLiteral("door"), QStringLiteral("5,6")});
  H().ProcessEvents();
  EXPECT_TRUE(Placements().empty());
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0]->GetTypeCode(), EntityType::kLine);
  // The member end (1, 0) is scaled by 2 to (2, 0), turned to (0, 2) and moved by (5, 6), so the
  // loose line takes the same transformation as a placement.
  ExpectNearPoint(Live()[0]->Vertex(1), CFPoint(5, 8));
}

TEST_F(ComponentPlaceTest, MissingDefinitionIsReadFromTheComponentFolderOnly) {
  Define(QStringLiteral("VALVE"), CFPoint(0, 2));
  ASSERT_TRUE(Doc().SaveComponentFile(Folder() + QStringLiteral("VALVE.zqc")));
  Doc().DeleteComponentDefinition(QStringLiteral("VALVE"));
  // From here on only the file can supply VALVE, so a placement proves that it was read.
  ASSERT_FALSE(Doc().HasComponentDefinition(QStringLiteral("VALVE")));
  Run("CP", {QStringLiteral("valve"), QStringLiteral("1,1")});
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("VALVE")));

  // A name that leaves the folder reads nothing, even when the file is there.
  QDir(Folder()).mkdir(QStringLiteral("sub"));
  Doc().DeleteComponentDefinition(QStringLiteral("VALVE"));
  // The copy still defines VALVE, not PIPE, so reading it would show up as one more definition
  // even if nothing were placed.
  ASSERT_TRUE(QFile::copy(Folder() + QStringLiteral("VALVE.zqc"), Folder() + QStringLiteral("sub/PIPE.zqc")));
  Run("CP", {QStringLiteral("sub/pipe")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements().size(), 1u);
  // The one definition left is DOOR from the fixture; the single placement is the VALVE placed
  // earlier.
  EXPECT_EQ(Doc().GetDefinitionCount(), 1);

  // A damaged file is reported and places nothing.
  QFile damaged(Folder() + QStringLiteral("BROKEN.zqc"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a component file");
  damaged.close();
  Run("CP", {QStringLiteral("broken")});
  H().ProcessEvents();
  EXPECT_TRUE(BoxShown(QStringLiteral("Unable to place component BROKEN for the following reason:\n")));
  EXPECT_EQ(Placements().size(), 1u);
}

// Tab or "<Browse...>" at the name prompt opens the file dialog: one file is
// read and placed, several are read and the name is asked again, a damaged
// file is reported and the dialog comes back, a cancel ends the command.
TEST_F(ComponentPlaceTest, BrowseReadsTheChosenFilesAndPlacesOne) {
  // The files lie in a folder of their own, which the one chosen makes the component folder.
  ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("other")));
  // The closing slash is needed, because file names are appended to this string directly.
  const QString other = Folder() + QStringLiteral("other/");
  // With LockPath at 0 the component folder may follow the chosen file, which the canonicalPath
  // check below expects.
  H().Set(&CConfiguration::LockPath, 0);
  for (const char* name : {"VALVE", "PUMP", "TANK"}) {
    // Each component is defined only long enough to be saved, so its later presence in the drawing
    // can come only from browsing.
    Define(QString::fromLatin1(name), CFPoint(0, 2));
    ASSERT_TRUE(Doc().SaveComponentFile(other + QString::fromLatin1(name) + QStringLiteral(".zqc")));
    Doc().DeleteComponentDefinition(QString::fromLatin1(name));
  }
  QFile damaged(other + QStringLiteral("BROKEN.zqc"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a component file");
  damaged.close();
  ScriptedFileDialogService files;
  // Declared after the service it is built from, so it is destroyed first.
  FileDialogServiceScope dialogs(files);

  // Two answers for one command: the damaged file brings the dialog back, and the second answer
  // lets the command go on.
  files.QueueAnswer(other + QStringLiteral("BROKEN.zqc"));
  files.QueueAnswer(other + QStringLiteral("VALVE.zqc"));
  H().TypeCommand(QStringLiteral("CP"));
  H().PressKey(Qt::Key_Tab);
  H().ProcessEvents();
  EXPECT_TRUE(BoxShown(QStringLiteral("Unable to place component BROKEN for the following reason:\n")));
  ASSERT_EQ(files.Requests().size(), 2u);
  EXPECT_EQ(files.Requests()[0].title, QStringLiteral("Component Load"));
  EXPECT_EQ(files.Requests()[0].filter, QStringLiteral("Components (*.zqc,*.cmp)|*.zqc;*.cmp||"));
  EXPECT_TRUE(files.Requests()[0].multiSelect);
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("VALVE")));
  // Canonical paths are compared because the same folder can be spelled in several ways.
  EXPECT_EQ(QDir(GetConfiguration()->GetComponentPath()).canonicalPath(), QDir(other).canonicalPath());
  // VALVE is already chosen, so only the point is missing; the carriage return in the typed text
  // is Enter.
  H().Type(QStringLiteral("4,4\r"));
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_EQ(Placements()[0]->GetName(), QStringLiteral("VALVE"));
  H().PressEscape();
  H().ProcessEvents();

  // Both files come in one answer. With more than one component read, none is picked for placing.
  files.QueueAnswer(QStringList{other + QStringLiteral("PUMP.zqc"), other + QStringLiteral("TANK.zqc")});
  Run("CP", {QStringLiteral("<Browse...>")});
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("PUMP")));
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("TANK")));
  ASSERT_NE(Running(), nullptr) << "the name is asked again";
  H().PressEscape();
  H().ProcessEvents();

  files.QueueCancel();
  H().TypeCommand(QStringLiteral("CP"));
  H().PressKey(Qt::Key_Tab);
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements().size(), 1u);
}

TEST_F(ComponentPlaceTest, AttributeValuesAreTypedAfterThePlacement) {
  auto tagged = std::make_unique<CComponentDefinition>(QStringLiteral("TAGGED"));
  tagged->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)), true);
  const char* names[] = {"TAG", "MAKER"};
  for (int i = 0; i < 2; ++i) {
    CAttribute attribute;
    attribute.SetName(QString::fromLatin1(names[i]));
    // The defaults are X-0 for TAG and X-1 for MAKER, and the offsets are (0, -1) and (0, -2).
    attribute.AddField(QStringLiteral("VALUE"), QStringLiteral("X-%1").arg(i));
    attribute.AddField(QStringLiteral("NOTE"), QStringLiteral("none"));
    attribute.SetOffset(CFPoint(0, -1 - i));
    tagged->GetAttributeDefinitions().push_back(attribute);
  }
  ASSERT_EQ(Doc().AddComponentDefinition(tagged), 0);
  H().Set(&CConfiguration::AtbEditFields, 1);
  H().Set(&CConfiguration::ComponentRotate, 0.0);
  // Twelve backspaces clear any default used here, the longest being "none" with four letters; the
  // surplus must do nothing.
  const QString erase(12, QLatin1Char('\b'));
  Run("CP", {QStringLiteral("tagged"), QStringLiteral("4,4")});
  H().ProcessEvents();
  // The default stands on the line; Enter keeps it, a typed value replaces it.
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter [VALUE] : > X-0"));
  // The two inputs answer the two fields of TAG, VALUE and then NOTE; the command then goes on to
  // MAKER.
  Run("", {erase + QStringLiteral("V-7"), QString()});
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  // The equals sign, the semicolon and the space must reach the stored value unchanged.
  Run("", {erase + QStringLiteral("ACME"), erase + QStringLiteral("a=b; c")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Placements().size(), 1u);
  CComponentPlace* placement = Placements()[0];
  ASSERT_EQ(placement->GetAttributeCount(), 2);
  EXPECT_EQ(placement->GetAttributeAt(0)->GetName(), QStringLiteral("TAG"));
  EXPECT_EQ(placement->GetAttributeAt(0)->GetValue(0), QStringLiteral("V-7"));
  EXPECT_EQ(placement->GetAttributeAt(0)->GetValue(1), QStringLiteral("none"));
  EXPECT_EQ(placement->GetAttributeAt(1)->GetValue(0), QStringLiteral("ACME"));
  EXPECT_EQ(placement->GetAttributeAt(1)->GetValue(1), QStringLiteral("a=b; c"));
  // The definition's offset (0, -2) is added to the insertion point (4, 4); the scale of 2 by 3
  // does not stretch it.
  ExpectNearPoint(placement->GetAttributeAt(1)->GetOffset(), CFPoint(4, 2));
  // The index is shared by all commands of the class, so it has to be back at 0 before the next
  // chain.
  EXPECT_EQ(CAtbAttachCommand::ChainIndex(), 0);
  // One undo takes the placement with its attributes.
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(Placements().empty());
}

TEST_F(ComponentPlaceTest, InsertionPointPicksThePointThatFollowsTheCursor) {
  // Angle 90 and scale 2: a pick 2 units right of the temporary insertion
  // point is the offset (0, -1) of the component.
  ExpectNearPoint(CInsertionPointCommand::OffsetInComponent(CFPoint(5, 5), CFPoint(7, 5), CFSize(2, 2), kPi / 2),
                  CFPoint(0, -1));
  H().Set(&CConfiguration::ComponentScaleX, 2.0);
  H().Set(&CConfiguration::ComponentScaleY, 2.0);
  Run("CP", {QStringLiteral("door")});
  // Typed at the place step, IP interrupts the placing, which resumes once both points are given.
  H().Type(QStringLiteral("IP"));
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Insertion Point"));
  Run("", {QStringLiteral("5,5")});
  // The first point puts a placement into the drawing to pick from; the second point takes it out
  // again.
  EXPECT_EQ(Placements().size(), 1u);  // the temporary one
  Run("", {QStringLiteral("7,5")});
  H().ProcessEvents();
  EXPECT_TRUE(Placements().empty());
  ASSERT_NE(Running(), nullptr);
  // Only the first 15 characters, the length of "Component Place", are compared, so the title may
  // go on after them.
  EXPECT_EQ(Running()->GetTitle().left(15), QStringLiteral("Component Place"));
  Run("", {QStringLiteral("10,10")});
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 1u);
  // The picked point lay 2 units right of the insertion point. It now lands on (10, 10), so the
  // insertion point itself is at (8, 10).
  ExpectNearPoint(Placements()[0]->GetInsertionPoint(), CFPoint(8, 10));

  // Typed with no component being placed it ends at once.
  Run("IP", {});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements().size(), 1u);
}

}  // namespace component_place_test

namespace component_round_trip_test {

using component_command_fixture::ComponentCommandTest;

class ComponentRoundTripTest : public ComponentCommandTest {};

// Every line and circle a placement stands for, nested levels included.
void ExplodeAll(CDrawObject& object, CDrawObjectArray& out) {
  // Works depth first and keeps the order of the members, so the results for two equal placements
  // can be compared index by index. The pieces are cloned because this array ends with the call.
  CDrawObjectArray pieces;
  object.Explode(pieces);
  for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
    if (pieces[i]->GetTypeCode() == EntityType::kComponentPlacement)
      ExplodeAll(*pieces[i], out);
    else
      out.Add(pieces[i]->Clone());
  }
}

TEST_F(ComponentRoundTripTest, PlacementsMadeByTheCommandsSurviveSaveAndLoad) {
  // A component made from a rectangle and a circle, replacing them, then
  // nested in a second one with an attribute, placed flipped and scaled.
  DrawRectangleAndCircle();
  Run("CC", {QStringLiteral("cell"), QStringLiteral("1,1")});
  // R replaces the drawn objects with a placement of CELL, which is why exactly one placement
  // follows.
  H().Type(QStringLiteral("R"));
  H().ProcessEvents();
  ASSERT_EQ(Placements().size(), 1u);
  // Highlighting selects the CELL placement as the member of RACK.
  Placements()[0]->SetHighlighted(true);
  Run("CC", {QStringLiteral("rack"), QStringLiteral("0,0")});
  // Plain Enter leaves the CELL placement in the drawing, so it stays first in the list ahead of
  // the three RACK placements.
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  ASSERT_TRUE(Doc().HasComponentDefinition(QStringLiteral("RACK")));
  CAttribute tag;
  tag.SetName(QStringLiteral("TAG"));
  tag.AddField(QStringLiteral("VALUE"), QStringLiteral("R-0"));
  tag.SetOffset(CFPoint(0, -1));
  // Added before any RACK is placed, since a placement gets its attributes when it is made.
  Doc().GetDefinitions().Find(QStringLiteral("RACK"))->GetAttributeDefinitions().push_back(tag);
  H().Set(&CConfiguration::AtbEditFields, 1);
  H().Set(&CConfiguration::ComponentScaleX, 1.5);
  H().Set(&CConfiguration::ComponentScaleY, 0.5);
  H().Set(&CConfiguration::ComponentRotate, kPi / 6);
  const QString erase(8, QLatin1Char('\b'));
  const struct {
    const char* keys;
    const char* at;
    const char* value;
  } placements[] = {{"", "10,10", "R-1"}, {"X", "-5,2", "R-2"}, {"XY", "7,-3", "R-3"}};
  for (const auto& p : placements) {
    Run("CP", {QStringLiteral("rack")});
    H().Type(QString::fromLatin1(p.keys));
    Run("", {QString::fromLatin1(p.at)});
    H().ProcessEvents();
    Run("", {erase + QString::fromLatin1(p.value)});
    H().ProcessEvents();
    ASSERT_EQ(Running(), nullptr) << p.at;
  }
  ASSERT_EQ(Placements().size(), 4u);

  for (int version : {4, 11}) {
    SCOPED_TRACE(version);
    const QString path = Folder() + QStringLiteral("rack%1.zqd").arg(version);
    ASSERT_TRUE(Doc().SaveDrawingFile(path, false, version));
    // A fresh document, so CELL and RACK can come only from the file.
    CVantroDoc loaded;
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    EXPECT_TRUE(loaded.HasComponentDefinition(QStringLiteral("CELL")));
    EXPECT_TRUE(loaded.HasComponentDefinition(QStringLiteral("RACK")));
    const auto written = Placements();
    std::vector<CComponentPlace*> read;
    for (const auto& object : loaded.GetObjects())
      if (object->GetTypeCode() == EntityType::kComponentPlacement) {
        // Set before exploding, so that the names are looked up among the loaded definitions.
        object->SetDocument(&loaded);
        read.push_back(static_cast<CComponentPlace*>(object.get()));
      }
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(read[i]->GetName(), written[i]->GetName());
      EXPECT_EQ(read[i]->GetScale(), written[i]->GetScale());
      EXPECT_NEAR(read[i]->GetAngle(), written[i]->GetAngle(), 1e-12);
      ExpectNearPoint(read[i]->GetInsertionPoint(), written[i]->GetInsertionPoint());
      ASSERT_EQ(read[i]->GetAttributeCount(), written[i]->GetAttributeCount());
      // The first placement, CELL, carries no attribute, so there is no index 0 to read.
      if (read[i]->HasAttributes()) {
        EXPECT_EQ(read[i]->GetAttributeAt(0)->GetValue(0), written[i]->GetAttributeAt(0)->GetValue(0));
      }
      CDrawObjectArray x;
      ExplodeAll(*written[i], x);
      CDrawObjectArray y;
      ExplodeAll(*read[i], y);
      // Four sides of the rectangle and the circle. RACK holds one CELL, so nesting does not
      // change the number.
      ASSERT_EQ(x.GetSize(), 5);
      ASSERT_EQ(y.GetSize(), x.GetSize());
      for (qsizetype k = 0; k < x.GetSize(); ++k)
        for (int v = 0; v < x[k]->GetVertexCount(); ++v)
          ExpectNearPoint(y[k]->Vertex(v), x[k]->Vertex(v), 1e-9);
    }
    // Index 0 is CELL, so 3 is the last RACK, placed with "XY", and 2 is the one flipped by "X"
    // from 1.5 to -1.5.
    EXPECT_EQ(read[3]->GetAttributeAt(0)->GetValue(0), QStringLiteral("R-3"));
    EXPECT_EQ(read[2]->GetScale(), CFSize(-1.5, 0.5));
  }
}

}  // namespace component_round_trip_test
