// "CL", the dump dialog behind "CD" and "DU" through the harness: files
// chosen in the file dialog, those already defined skipped, damaged and
// foreign files reported; the overwrite answers of the dump; definitions no
// object places removed, nested ones kept.
#include "ComponentCommandFixture.h"

#include "components/ui/CComponentDumpDialog.h"
#include "components/ui/ComponentFileCommands.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace component_file_commands_test {

using component_command_fixture::ComponentCommandTest;

// CL takes its file names from the scripted service, so a test queues its answers before it runs
// the command and reads the recorded requests afterwards.
class ComponentFileCommandsTest : public ComponentCommandTest {
protected:
  ComponentFileCommandsTest() : m_dialogs(m_files) {}
  // Written to the folder and taken out of the drawing again.
  QString WriteComponent(const QString& name) {
    Define(name);
    const QString path = Folder() + name + QStringLiteral(".zqc");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a QString.
    EXPECT_TRUE(Doc().SaveComponentFile(path));
    Doc().DeleteComponentDefinition(name);
    return path;
  }

  // Must stay declared ahead of m_dialogs: members are built in declaration order and destroyed in
  // reverse, so the service exists before the scope takes it and outlives the scope.
  ScriptedFileDialogService m_files;

private:
  FileDialogServiceScope m_dialogs;
};

TEST_F(ComponentFileCommandsTest, LoadTakesTheChosenFilesOnce) {
  const QString a = WriteComponent(QStringLiteral("ALPHA"));
  const QString b = WriteComponent(QStringLiteral("BETA"));
  Define(QStringLiteral("BETA"), CFPoint(0, 7));  // defined already: not read again
  QFile damaged(Folder() + QStringLiteral("GAMMA.zqc"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("damaged");
  damaged.close();
  // A file that defines another name.
  const QString other = Folder() + QStringLiteral("OTHER.zqc");
  ASSERT_TRUE(QFile::copy(a, other));
  // One answer with four paths, one for each outcome: ALPHA is read, BETA is skipped, GAMMA cannot
  // be read, and OTHER.zqc is a copy of ALPHA's file, so no definition OTHER comes out of it.
  m_files.QueueAnswer(QStringList{a, b, damaged.fileName(), other});
  Run("CL", {});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_files.Requests().size(), 1u);
  EXPECT_EQ(m_files.Requests()[0].title, QStringLiteral("Component Load"));
  EXPECT_TRUE(m_files.Requests()[0].multiSelect);
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("ALPHA")));
  // The end point tells the two BETAs apart: the file was written with Define's default line, so
  // (0, 7) survives only if the file was skipped.
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("BETA"))->GetObjectAt(0)->Vertex(1), CFPoint(0, 7));
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("GAMMA")));
  EXPECT_TRUE(BoxShown(QStringLiteral("Error loading component ") + damaged.fileName()));
  EXPECT_TRUE(BoxShown(QStringLiteral("The following components did not load: \n\n") + other + QLatin1Char('\n')));
  // The macro string ends as the name of the last chosen file, though that file did not load.
  EXPECT_EQ(GetMacroProcessor().LastString(), QStringLiteral("OTHER"));

  // Cancel loads nothing.
  m_boxes.ClearShown();
  const int before = Doc().GetDefinitionCount();
  // No answer is queued for this run; the used-up script stands for Cancel.
  Run("CL", {});
  H().ProcessEvents();
  EXPECT_EQ(Doc().GetDefinitionCount(), before);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ComponentFileCommandsTest, DumpWritesTheChosenDefinitionsAndAsksBeforeOverwriting) {
  Define(QStringLiteral("DOOR"));
  Define(QStringLiteral("WINDOW"));
  Define(QStringLiteral("__GROUP__CURVETABLE12"));
  // The second argument picks the mode: with kCD the button stays disabled until a name is
  // selected, while the dialog built with 0 further down takes an empty selection as all names.
  CComponentDumpDialog save(Doc(), CommandIds::kCD);
  EXPECT_EQ(save.NameList().count(), 2);  // curve tables are not offered
  EXPECT_EQ(save.OkButton().text(), QStringLiteral("&Save"));
  EXPECT_FALSE(save.OkButton().isEnabled());
  save.NameList().item(0)->setSelected(true);
  EXPECT_TRUE(save.OkButton().isEnabled());
  EXPECT_EQ(save.Apply(), 1);
  EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("DOOR.zqc")));
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("WINDOW.zqc")));

  // An existing file: No keeps it and goes on with the next name.
  const qint64 size = QFileInfo(Folder() + QStringLiteral("DOOR.zqc")).size();
  // The extra line makes DOOR larger in memory than in its file, so the file size shows whether it
  // was rewritten: unchanged after No, greater after the dump at the end.
  Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->AddObject(
      std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0, 9)), true);
  m_boxes.QueueAnswer(IDNO);
  EXPECT_EQ(CComponentDumpDialog::SaveComponentFiles(Doc(), {QStringLiteral("DOOR"), QStringLiteral("WINDOW")},
                                                     Folder(), false),
            1);
  EXPECT_TRUE(BoxShown(QStringLiteral("DOOR.zqc exists, Overwrite?")));
  EXPECT_EQ(QFileInfo(Folder() + QStringLiteral("DOOR.zqc")).size(), size);
  EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("WINDOW.zqc")));

  // Dump mode with nothing selected asks about every name; Cancel stops the run.
  CComponentDumpDialog dump(Doc(), 0);
  EXPECT_EQ(dump.OkButton().text(), QStringLiteral("&Dump All"));
  m_boxes.ClearShown();
  // DOOR uses up both Yes answers, as its file exists by now; the third box is the first for
  // WINDOW, and Cancel there leaves the count at 1.
  m_boxes.QueueAnswers({IDYES, IDYES, IDCANCEL});
  EXPECT_EQ(dump.Apply(), 1);
  ASSERT_EQ(m_boxes.Shown().size(), 3u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Save DOOR.zqc ?"));
  EXPECT_EQ(m_boxes.Shown()[2].text, QStringLiteral("Save WINDOW.zqc ?"));
  EXPECT_GT(QFileInfo(Folder() + QStringLiteral("DOOR.zqc")).size(), size);
}

TEST_F(ComponentFileCommandsTest, UnloadRemovesWhatNoObjectPlaces) {
  Define(QStringLiteral("LEAF"));
  auto mid = std::make_unique<CComponentDefinition>(QStringLiteral("MID"));
  // The lower-case name must still count as a use of LEAF, whose only placement is this one inside
  // MID.
  mid->AddObject(std::make_unique<CComponentPlace>(QStringLiteral("leaf"), 0, CFSize(1, 1), 0.0, CFPoint()), true);
  ASSERT_EQ(Doc().AddComponentDefinition(mid), 0);
  Define(QStringLiteral("SPARE"));
  Add(std::make_unique<CComponentPlace>(QStringLiteral("MID"), 0, CFSize(1, 1), 0.0, CFPoint(2, 2)));
  // Text and hatch choices remove no definition.
  Run("DU", {});
  H().Type(QStringLiteral("T"));
  H().ProcessEvents();
  EXPECT_EQ(Doc().GetDefinitionCount(), 3);
  Run("DU", {});
  H().Type(QStringLiteral("c"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Doc().GetDefinitionCount(), 2);
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("SPARE")));
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("LEAF")));
  EXPECT_TRUE(BoxShown(QStringLiteral("Component Definitions Removed:\nSPARE\n")));
}

TEST_F(ComponentFileCommandsTest, DefinitionExamineHandsNamesToMacros) {
  Define(QStringLiteral("DOOR"));
  Define(QStringLiteral("WINDOW"));
  Doc().GetLayerTable().SetLayerName(4, QStringLiteral("Walls"));
  CMacroProcessor& macro = GetMacroProcessor();
  // Runs one query. Both results are preset to values no query here returns, so a result left by
  // the query before cannot pass. "<Esc>" is a marker of this test that presses the key instead of
  // typing a number.
  const auto examine = [&](const char* kind, const QString& number) {
    macro.SetStringResult(QStringLiteral("unset"));
    macro.SetValue(-1);
    Run("/DEF", {QString::fromLatin1(kind)});
    if (number == QStringLiteral("<Esc>"))
      H().PressEscape();
    else
      Run("", {number});
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
  };
  // Numbers count from 1, so 2 is the second definition, and 0 in the next query matches none and
  // leaves the string as it was.
  examine("C", QStringLiteral("2"));
  EXPECT_EQ(macro.LastString(), QStringLiteral("WINDOW"));
  examine("c", QStringLiteral("0"));
  EXPECT_EQ(macro.LastString(), QStringLiteral("unset"));
  // Leaving without a number still sets the value, here to the count of definitions, 2.
  examine("C", QStringLiteral("<Esc>"));
  EXPECT_EQ(macro.LastValue(), 2.0);
  examine("N", QStringLiteral("1"));
  EXPECT_EQ(macro.LastString(), QStringLiteral("Walls"));
  EXPECT_EQ(macro.LastValue(), 4.0);
  examine("U", QStringLiteral("5"));
  EXPECT_EQ(macro.LastValue(), 5.0);  // layers 0-3 and 5 are the first five without a name
  // Past the last unnamed layer the value is 0, which is also the number of layer 0, so the value
  // alone does not tell the two apart.
  examine("U", QStringLiteral("99999"));
  EXPECT_EQ(macro.LastValue(), 0.0);
}

}  // namespace component_file_commands_test
