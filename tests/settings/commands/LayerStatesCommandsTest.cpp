// The layer-state commands: "YA" from a macro saving and loading state files
// (names with commas, missing and unwritable files), how its fields name the
// file and kind, "/COPYLAYERS" and "/PASTELAYERS", and "YY".
#include "layers/ui/LayerCommandFixture.h"
#include "settings/commands/LayerStatesCommands.h"

#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "util/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace layer_states_commands_test {

class BeepCounter : public layer_command_fixture::WindowedServices {
public:
  void MessageBeep(unsigned /*beepType*/) override { ++beeps; }
  int beeps = 0;
};

class LayerStatesCommandsTest : public layer_command_fixture::LayerCommandTest {
protected:
  LayerStatesCommandsTest() : m_previous(SetConfigServices(&m_beeps)) {
    m_beeps.table = &Table();
    m_beeps.document = &H().Document();
  }
  ~LayerStatesCommandsTest() override {
    GetMacroProcessor().SetActive(false);
    SetConfigServices(m_previous);
  }
  LayerStatesCommandsTest(const LayerStatesCommandsTest&) = delete;
  LayerStatesCommandsTest& operator=(const LayerStatesCommandsTest&) = delete;

  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  // "YA" with the fields as a macro gives them.
  void RunMacro(const QStringList& fields) {
    GetMacroProcessor().SetActive(true);
    Run("YA", fields);
    GetMacroProcessor().SetActive(false);
    H().ProcessEvents();
  }
  QStringList States() {
    QStringList lines;
    Table().WriteLayerStates(lines);
    return lines;
  }

  QTemporaryDir m_dir;
  BeepCounter m_beeps;

private:
  ConfigServices* m_previous;
};

// Twenty layers saved from a macro, commas in names among them, come back
// whole into a fresh table; only a file that was written or read beeps.
TEST_F(LayerStatesCommandsTest, MacroSaveAndLoadRoundTripTwentyLayers) {
  for (int layer = 0; layer < 20; ++layer) {
    Table().SetLayerName(layer, layer % 3 == 0 ? QStringLiteral("Walls, level %1").arg(layer)
                                               : QStringLiteral("L%1").arg(layer));
    Table().SetDisplayed(layer, layer % 4 != 1);
    Table().SetProtected(layer, layer % 5 == 2);
    Table().SetLocked(layer, layer == 13);
    Table().SetNoPrint(layer, layer % 6 == 3);
    Table().SetByLayerColor(layer, layer + 1);
    Table().SetByLayerLineType(layer, layer % 7);
    Table().SetByLayerWidth(layer, layer % 3);
  }
  H().Document().SetCurrentLayer(8);
  const QStringList before = States();

  RunMacro({QStringLiteral("S"), Path("plan")});
  ASSERT_TRUE(QFile::exists(Path("plan.dat")));
  EXPECT_EQ(m_beeps.beeps, 1);
  EXPECT_EQ(Running(), nullptr);

  Table().Init();
  for (int layer = 0; layer < 20; ++layer)
    Table().SetLayerName(layer, QString());
  H().Document().SetCurrentLayer(0);
  ASSERT_NE(States(), before);
  H().Set(&CConfiguration::LayerStateLoadMethod, 1);
  RunMacro({QStringLiteral("L"), QStringLiteral("B"), Path("plan")});
  EXPECT_EQ(States(), before);
  EXPECT_EQ(m_beeps.beeps, 2);
  EXPECT_TRUE(m_boxes.Shown().empty());

  // A missing file and a folder that cannot take one: a message each, no beep, nothing changed.
  RunMacro({QStringLiteral("L"), QStringLiteral("B"), Path("missing")});
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("File < %1 > does not exist").arg(Path("missing.dat")));
  RunMacro({QStringLiteral("S"), Path("no/such/folder/plan")});
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Problem accessing %1").arg(Path("no/such/folder/plan.dat")));
  EXPECT_EQ(m_beeps.beeps, 2);
  EXPECT_EQ(States(), before);
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(LayerStatesCommandsTest, FieldsNameTheFileAndItsKind) {
  const QString folder = m_dir.path() + QLatin1Char('/');
  QFile names(Path("only.nam"));
  ASSERT_TRUE(names.open(QIODevice::WriteOnly));
  names.close();
  using Operation = LayerStateRequest::Operation;
  struct Case {
    QStringList fields;
    Operation operation;
    const char* kind;
    const char* path;  // in the folder; empty: none
    bool pickFile;
  };
  const Case cases[] = {
      {{"L", "S", "plan"}, Operation::kLoad, "sta", "plan.sta", false},
      {{"L", "N", "plan"}, Operation::kLoad, "nam", "plan.nam", false},
      {{"L", "b", "plan"}, Operation::kLoad, "dat", "plan.dat", false},
      {{"L", "plan"}, Operation::kLoad, "dat", "plan.dat", false},
      {{"L", "only"}, Operation::kLoad, "nam", "only.nam", false},
      {{"L", "S", "plan.dat"}, Operation::kLoad, "sta", "plan.dat", false},
      {{"S", "plan"}, Operation::kSave, "dat", "plan.dat", false},
      {{"s", "B", "plan"}, Operation::kSave, "dat", "plan.dat", false},
      {{"L", "B", "~"}, Operation::kLoad, "dat", "", true},
      {{"L", "S", "~"}, Operation::kLoad, "sta", "", true},
      {{"S", "~"}, Operation::kSave, "dat", "", true},
      {{"S", "B"}, Operation::kSave, "dat", "", true},
      {{"X", "S"}, Operation::kDialog, "sta", "", false},
      {{}, Operation::kDialog, "dat", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.join(QLatin1Char(',')).toStdString());
    const LayerStateRequest request = ReadLayerStateFields(c.fields, folder);
    EXPECT_EQ(request.operation, c.operation);
    EXPECT_EQ(request.kind, QString::fromLatin1(c.kind));
    EXPECT_EQ(request.path, *c.path ? folder + QString::fromLatin1(c.path) : QString());
    EXPECT_EQ(request.pickFile, c.pickFile);
  }
  // A name with its own folder stays there.
  EXPECT_EQ(ReadLayerStateFields({"L", "B", Path("sub/plan")}, folder).path, Path("sub/plan.dat"));
}

// A states-only load leaves names alone; a names-only load leaves flags and the current layer.
TEST_F(LayerStatesCommandsTest, StatesAndNamesFilesApplyOnlyTheirPart) {
  Table().SetLayerName(2, QStringLiteral("Doors"));
  Table().SetDisplayed(3, false);
  H().Document().SetCurrentLayer(5);
  RunMacro({QStringLiteral("S"), Path("plan")});
  ASSERT_TRUE(QFile::copy(Path("plan.dat"), Path("plan.sta")));
  ASSERT_TRUE(QFile::copy(Path("plan.dat"), Path("plan.nam")));

  Table().SetLayerName(2, QStringLiteral("Windows"));
  Table().SetDisplayed(3, true);
  H().Document().SetCurrentLayer(0);
  RunMacro({QStringLiteral("L"), QStringLiteral("S"), Path("plan")});
  EXPECT_FALSE(Table().IsDisplayed(3));
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 5);
  EXPECT_EQ(Table().LayerName(2), QStringLiteral("Windows"));

  Table().SetDisplayed(3, true);
  H().Document().SetCurrentLayer(0);
  H().Set(&CConfiguration::LayerStateLoadMethod, 2);  // named layers are renamed too
  RunMacro({QStringLiteral("L"), QStringLiteral("N"), Path("plan")});
  EXPECT_EQ(Table().LayerName(2), QStringLiteral("Doors"));
  EXPECT_TRUE(Table().IsDisplayed(3));
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 0);
}

// Only the display moves: names, flags and the current layer stay.
TEST_F(LayerStatesCommandsTest, CopiedDisplayPastesBack) {
  Table().SetDisplayed(3, false);
  Table().SetDisplayed(6, false);
  Run("/COPYLAYERS", {});
  Table().SetDisplayed(3, true);
  Table().SetDisplayed(6, true);
  Table().SetDisplayed(4, false);
  Table().SetProtected(2, true);
  Table().SetLayerName(1, QStringLiteral("Kept"));
  Run("/PASTELAYERS", {});
  EXPECT_EQ(Hidden(), (std::vector<int>{3, 6}));
  EXPECT_TRUE(Table().IsProtected(2));
  EXPECT_EQ(Table().LayerName(1), QStringLiteral("Kept"));
  EXPECT_FALSE(Drawn(3));
  EXPECT_TRUE(Drawn(4));
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(LayerStatesCommandsTest, SetLayersChoosesEachKindsLayer) {
  H().Set(&CConfiguration::UseCurrentLayerForComponents, 0);
  H().Set(&CConfiguration::ComponentLayer, 1);
  H().Set(&CConfiguration::UseCurrentLayerForHatches, 0);
  H().Set(&CConfiguration::HatchLayer, 2);
  H().TypeCommand(QStringLiteral("YY"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[T]ext(")));
  // A letter acts as it is typed; -1 makes text follow the current layer.
  H().Type(QStringLiteral("T"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Layer Name or Number > "));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[RET]=accept  [-1]=Use.Current.Layer"));
  H().Type(QStringLiteral("-1\r"));
  EXPECT_EQ(GetConfiguration()->UseCurrentLayerForText, 1);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[T]ext(UseCurrent)")));

  // A hidden layer chosen for components is shown.
  Table().SetDisplayed(4, false);
  H().Type(QStringLiteral("C4\r"));
  EXPECT_EQ(GetConfiguration()->ComponentLayer, 4);
  EXPECT_EQ(GetConfiguration()->UseCurrentLayerForComponents, 0);
  EXPECT_TRUE(Table().IsDisplayed(4));

  // Letters that are no kind are dropped; a bad layer or Escape changes nothing.
  H().Type(QStringLiteral("Q"));
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[T]ext(")));
  H().Type(QStringLiteral("Hxyz-not-a-layer\r"));
  EXPECT_EQ(GetConfiguration()->HatchLayer, 2);
  H().PressEscape();
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[T]ext(")));
  H().Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->HatchLayer, 2);
}

}  // namespace layer_states_commands_test
